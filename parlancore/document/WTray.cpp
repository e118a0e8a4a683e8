/*
 * Keeps a board of freely placed cells and the order in which a scanner visits them. List order,
 * stored positions and the designer's clicks all end in useScanList(), which keeps the list and
 * lets the installed builder make a scanner from it. A layout signal from the frame brings back
 * list order, while finalizeLoad() chooses between that and the positions the cells were loaded
 * with. Dropped XML is made into temporary drawables, written out again and handed to a paste
 * command.
 */
#include "WTray.h"

#include "WTrayPasteCommand.h"

#include "PellixGuiApp.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WGraphic.h"
#include "WLogger.h"
#include "WSymbolPictureSource.h"
#include "WTracer.h"
#include "WTrayCell.h"
#include "WTrayDecorations.h"
#include "WTrayGraphic.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"
#include "WXmlSettings.h"

#include <QPainter>
#include <QPainterPath>

namespace {
WDrawable* createWTray(QObject* parent) { return new WTray(parent); }
const bool registeredWTray = WDrawableFactory::instance().registerDrawable(QStringLiteral("WTray"), createWTray);

WTray::ScannerBuilder& trayScannerBuilder()
{
    // A local static is built at first use, so installing a builder does not depend on the order
    // in which globals are initialised.
    static WTray::ScannerBuilder builder;
    return builder;
}
} // namespace

void WTray::setScannerBuilder(ScannerBuilder builder)
{
    // One builder serves all trays. A new one takes effect when a tray next builds its scan list;
    // scanners already made are not touched here.
    trayScannerBuilder() = std::move(builder);
}

WTray::WTray(QObject* parent) : WFrame(parent)
{
    Q_UNUSED(registeredWTray)
    readDefaults();
    setAllowStacking();
    // When the frame signals a layout change, the scan list is rebuilt from the child containers,
    // which replaces a stored or clicked order with list order.
    connect(this, &WFrame::frameLayoutChanged, this, &WTray::createDefaultSwitchScanner);
}

WTray::~WTray() = default;

void WTray::initialiseFrom(const WTray* model)
{
    if (!model)
        return;
    assignFrom(model);
    // Must follow the copy, so that no name taken from the model survives.
    setDisplayName(QString());
}

WAbstractStackable* WTray::makeExtra() const
{
    // Made without a parent, so the caller has to take ownership.
    auto* tray = new WTray;
    tray->initialiseFrom(this);
    tray->setStackableId(WStackableId());
    return tray;
}

WDecorations* WTray::decorationsInStack(QObject* parent, WDrawable* stack) const
{
    return new WTrayDecorations(parent, stack, 12);
}

void WTray::setBackgroundGraphic(const QString& filename)
{
    m_backgroundGraphic = filename;
    damage(false);
    emit contentsChanged();
}

void WTray::clearBackgroundGraphic()
{
    setBackgroundGraphic(QString());
}

QList<WGridCell*> WTray::scanList() const
{
    QList<WGridCell*> list;
    for (const QPointer<WGridCell>& c : m_scanList) {
        // A deleted cell leaves a null pointer behind. Skipping it closes the gap: with A, B, C
        // listed and B deleted, C moves from place 3 to place 2.
        if (c)
            list.append(c);
    }
    return list;
}

int WTray::scanOrderOf(const WGridCell* cell) const
{
    const int i = int(scanList().indexOf(const_cast<WGridCell*>(cell)));
    // indexOf() counts from 0, so the first cell gives 1; a null or unlisted cell gives -1.
    return i < 0 ? -1 : i + 1;
}

void WTray::useScanList(const QList<WGridCell*>& list)
{
    m_scanList.clear();
    for (WGridCell* c : list)
        m_scanList.append(c);
    // Without a builder the order is still kept and scanOrderOf() answers from it; just no scanner
    // is made.
    const ScannerBuilder& builder = trayScannerBuilder();
    if (builder)
        setCurrentScanner(builder(this, list));
}

void WTray::createDefaultSwitchScanner()
{
    QList<WGridCell*> list;
    for (const QPointer<WDrawable>& c : childContainers()) {
        auto* cell = qobject_cast<WGridCell*>(c.data());
        if (cell && !list.contains(cell))
            list.append(cell);
    }
    useScanList(list);
}

void WTray::createStoredSwitchScanner()
{
    const QList<QPointer<WDrawable>>& containers = childContainers();
    // One place for each container, filled by stored position: cells A, B, C stored as 3, 1, 2
    // come out as B, C, A.
    QList<WGridCell*> places(containers.size(), nullptr);
    for (const QPointer<WDrawable>& c : containers) {
        auto* cell = qobject_cast<WTrayCell*>(c.data());
        const int p = cell ? cell->storedScanOrder() : -1;
        // Positions count from 1. One outside 1 to the number of containers, -1 included, gives
        // the cell no place, and of two cells with the same position the later container takes it.
        if (p >= 1 && p <= places.size())
            places[p - 1] = cell;
    }
    QList<WGridCell*> list;
    for (WGridCell* c : places) {
        if (c && !list.contains(c))
            list.append(c);
    }
    useScanList(list);
}

void WTray::setUserDefScanOrderMode(bool on)
{
    // Turning the mode on or off restarts the count, so the next round of clicks begins at the
    // first place.
    m_nextScanPosition = 0;
    m_userDefScanOrderMode = on;
    emit decorationLayoutChanged();
    emit userDefScanModeChanged(on);
}

bool WTray::setFrameCellOrder(WGridCell* cell)
{
    const int n = int(childContainers().size());
    QList<WGridCell*> list = scanList();
    if (!m_userDefScanOrderMode || !cell || n == 0 || !list.contains(cell))
        return false;
    // Counts from 0 and wraps: with three containers, successive clicks take 0, 1, 2 and then 0
    // again. Refused clicks have returned above and use up no position.
    const int position = m_nextScanPosition % n;
    ++m_nextScanPosition;
    // The cell moves to its new place; the others keep their order.
    list.removeOne(cell);
    // From A, B, C, clicking C gives C, A, B, and clicking B next gives C, B, A. The limit matters
    // because n counts all containers: the scan list may be shorter, and the cell then goes to its
    // end.
    list.insert(qMin(position, int(list.size())), cell);
    useScanList(list);
    return true;
}

void WTray::frameStackableSelectionFocusChanged()
{
    setUserDefScanOrderMode(false);
}

bool WTray::draggableFromPoint(const QPoint& point) const
{
    // A tray is dragged by its empty parts only.
    for (const QPointer<WDrawable>& c : childContainers()) {
        // A container that cannot be selected counts as empty ground and does not stop the drag.
        if (c && c->selectable() && c->geometry().normalized().contains(point))
            return false;
    }
    return WFrame::draggableFromPoint(point);
}

bool WTray::willAcceptDrop(const QString& className, const QString&) const
{
    // The class is judged by a throwaway instance, so subclasses of the accepted types pass
    // without a list of names. A null probe fails both casts, and deleting null does nothing.
    QPointer<WDrawable> probe = WDrawableFactory::instance().constructDrawable(className, nullptr);
    const bool ok = qobject_cast<WTrayCell*>(probe.data()) || qobject_cast<WGraphic*>(probe.data());
    delete probe.data();
    return ok;
}

void WTray::acceptDrop(QString xmlObject, const QRect& localGeometry, int)
{
    // Only the classes a tray holds are made from dropped XML.
    QStringList held;
    for (const QString& type : WXmlSerializer::drawableTypes(xmlObject))
        if (!held.contains(type) && willAcceptDrop(type, QString()))
            held.append(type);
    QList<QPointer<WDrawable>> made;
    WXmlSerializer::deserializeDrawables(xmlObject, made, this, held);
    // Written again from the objects actually made, so the XML passed on describes those alone.
    xmlObject.clear();
    WXmlSerializer::serializeDrawables(xmlObject, made);
    // A dropped picture becomes a picture cell of its size.
    if (!made.isEmpty()) {
        if (auto* picture = qobject_cast<WUserGraphic*>(made.first().data())) {
            // The cell holds the picture from here on. Off the list, the picture is not deleted
            // directly by the loop below, which deletes the cell instead.
            made.removeFirst();
            auto* cell = new WTrayGraphic(this);
            cell->setGeometry(picture->geometry());
            cell->setCellGraphic(picture);
            made.append(cell);
            xmlObject.clear();
            WXmlSerializer::serializeDrawables(xmlObject, made);
        }
    }
    const bool nothing = made.isEmpty();
    // These objects served to produce the XML, which is all the command gets of them, so they go
    // before it is issued.
    for (const QPointer<WDrawable>& d : std::as_const(made))
        delete d.data();
    if (nothing)
        return;
    // One undo step; without an undo manager it happens at once.
    emit doAction(new WTrayPasteCommand(xmlObject, this, localGeometry));
}

void WTray::saveData(WXmlSerializer& s) const
{
    WFrame::saveData(s);
    s.addDataItem(QStringLiteral("Filename"), m_backgroundGraphic, !m_backgroundGraphic.isEmpty());
}

bool WTray::loadData(WXmlSerializer& s)
{
    const bool frame = WFrame::loadData(s);
    QString stored;
    const bool read = s.loadDataItem(QStringLiteral("Filename"), stored);
    // Without a stored item the present background stays.
    if (read)
        m_backgroundGraphic = stored;
    return frame && read;
}

void WTray::finalizeLoad()
{
    // A single cell without a stored position sends the whole tray back to list order; stored
    // positions are used when no tray cell lacks one.
    bool needDefault = false;
    for (const QPointer<WDrawable>& c : childContainers()) {
        if (auto* cell = qobject_cast<WTrayCell*>(c.data()); cell && cell->storedScanOrder() == -1)
            needDefault = true;
    }
    // Emitting the signal reaches createDefaultSwitchScanner() through the connection made in the
    // constructor.
    if (needDefault)
        emit frameLayoutChanged();
    else
        createStoredSwitchScanner();
}

void WTray::drawBackground(QPainter& painter, const QPainterPath& path)
{
    // The frame paints first, so the picture lies over its background.
    WFrame::drawBackground(painter, path);
    if (m_backgroundGraphic.isEmpty())
        return;
    painter.save();
    // Confines the picture to the given outline; the save and restore around it keep the clip from
    // later painting.
    painter.setClipPath(path);
    QRect border;
    getBorderRect(border);
    WSymbolPictureSource& pictures = WSymbolPictureSource::current();
    pictures.draw(painter, QRectF(border), pictures.resolve(m_backgroundGraphic, true));
    painter.restore();
}

void WTray::writeHardDefaults()
{
    W_TRACER(WLogger::GUI)(WLogger::Warning,
                           "WTray: writing hard defaults. Check defaults code if this is not first time run.");
    writeDefault("borderWidth", QStringLiteral("2"));
    writeDefault("lineThickness", QStringLiteral("1"));
    writeDefault("cornerRadius", QStringLiteral("15"));
    writeDefault("internalSpace", QStringLiteral("2"));
    // The last value is alpha: 0 makes the border fully transparent, while the line and background
    // below are opaque.
    writeDefault("borderColor", WXmlSettings::colorToString(QColor(0, 0, 255, 0)));
    writeDefault("lineColor", WXmlSettings::colorToString(QColor(180, 217, 255, 255)));
    writeDefault("bgColor", WXmlSettings::colorToString(QColor(255, 255, 255, 255)));
}

void WTray::copyContents(const WDrawable* source)
{
    auto* other = qobject_cast<const WTray*>(source);
    if (!other)
        return;
    WFrame::copyContents(source);
    m_backgroundGraphic = other->m_backgroundGraphic;
    m_userDefScanOrderMode = other->m_userDefScanOrderMode;
    m_nextScanPosition = other->m_nextScanPosition;
    // The scan list points at the source's own cells, so it is rebuilt from this tray's containers
    // instead of being copied.
    createDefaultSwitchScanner();
}

#include "moc_WTray.cpp"
