/*
 * Makes a document frame into a grid cell that shows either text or one picture, runs its commands
 * on a click and can be scanned. Setting a picture empties and hides the text, and removing it
 * shows the text again. Clicks depend on the mode: in use mode they trigger commands or play the
 * cell's sound through the scanner, while in design mode they go to the frame for editing. The
 * scanner belongs to the grid or tray around the cell and is known here only as a QObject, so its
 * methods are called by name. The picture is saved as a child apart from the other settings.
 */
#include "WGridCell.h"

#include "PellixGuiApp.h"
#include "WAbstractSubdocument.h"
#include "WCommandBox.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WDrawableUserCommand.h"
#include "WDropCommandFactory.h"
#include "WGrid.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"
#include "WXmlSettings.h"

#include <QAction>
#include <QDomElement>
#include <QMenu>

namespace {
WDrawable* createWGridCell(QObject* parent) { return new WGridCell(parent); }
const bool registeredWGridCell =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WGridCell"), createWGridCell);
const QString userGraphicType = QStringLiteral("WUserGraphic");
const QColor hardLinkedBgColor(0, 255, 127, 255);

// The search starts at the parent, so the drawable itself is not returned even when it has the
// wanted type.
template <class T> T* nearestAncestor(const WDrawable* d)
{
    for (WDrawable* p = d->parentDrawable(); p; p = p->parentDrawable()) {
        if (auto* found = qobject_cast<T*>(p))
            return found;
    }
    return nullptr;
}
} // namespace

WGridCell::WGridCell(QObject* parent) : WDocumentFrame(parent)
{
    constructCell();
    connect(this, &WDocumentFrame::subdocumentChanged, this, &WGridCell::slotSubdocumentChanged);
}

WGridCell::WGridCell(const QRect& geometry, QObject* parent, bool createSubdoc)
    : WDocumentFrame(geometry, parent, createSubdoc)
{
    constructCell();
    connect(this, &WDocumentFrame::subdocumentChanged, this, &WGridCell::slotSubdocumentChanged);
    // A text made by the base constructor came before the connection above, so the slot missed it
    // and the setting is made here.
    if (subdocument())
        subdocument()->setAllowWrapables(false);
}

// Shared by both constructors. The link colour starts invalid and stays so when no application
// exists to read defaults from; painting then falls back to the plain background colour.
void WGridCell::constructCell()
{
    Q_UNUSED(registeredWGridCell)
    m_linkedBgColor = QColor();
    readDefaults();
    setDoubleClickable(true);
    setActive();
    setSizingType(ScaleFit);
    m_actionAfterSelect = MoveToNext;
    m_auditory.setAuditoryMode(WAuditoryScanInfo::AuditoryCellText);
}

WUserGraphic* WGridCell::cellGraphic() const
{
    return m_graphic.data();
}

WGridCell::~WGridCell()
{
    // The pointer is guarded, so a picture that was deleted earlier reads as null here and is not
    // deleted twice.
    delete m_graphic.data();
}

void WGridCell::setLinkedBgColor(const QColor& colour)
{
    m_linkedBgColor = colour;
    damage(false);
    emit contentsChanged();
}

// Puts back the scan settings that constructCell gives a new cell; WGrid::makeExtra uses it for
// the cells it empties.
void WGridCell::clearCellScanProperties()
{
    m_auditory = WAuditoryScanInfo();
    m_auditory.setAuditoryMode(WAuditoryScanInfo::AuditoryCellText);
    m_actionAfterSelect = MoveToNext;
}

// A cell is worth stopping at when it has a go-to command, a picture, visible text, or a custom
// text or sound file to announce. Other commands do not count: an empty cell with only a send
// command is passed over.
bool WGridCell::isScannable() const
{
    if (hasCommands() && commandBox()->gotoCommand())
        return true;
    if (m_graphic)
        return true;
    const WAbstractSubdocument* text = subdocument();
    if (text && !text->isHidden() && !text->getAllText().isEmpty())
        return true;
    const int mode = m_auditory.auditoryMode();
    return (mode == WAuditoryScanInfo::AuditoryCustomText || mode == WAuditoryScanInfo::AuditorySoundFile) &&
           !m_auditory.auditoryField().isEmpty();
}

QColor WGridCell::backgroundColorForPainting() const
{
    QColor colour;
    if (commandBox() && commandBox()->gotoCommand())
        colour = linkedBgColor();
    // An invalid or fully transparent link colour counts as none, so a linked cell then looks like
    // a plain one.
    if (!colour.isValid() || colour.alpha() == 0)
        colour = bgColor();
    // darker(200) halves the brightness, so a selected white cell is painted mid grey.
    return isHighlighted() ? colour.darker(200) : colour;
}

void WGridCell::readDefaults()
{
    WFrame::readDefaults();
    if (!PellixGuiApp::exists())
        return;
    // If the key is missing the hard defaults are written and it is read once more; if that fails
    // too, the colour keeps its earlier value.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString v;
        if (readDefault("linkedBgColor", v)) {
            m_linkedBgColor = WXmlSettings::stringToColor(v);
            return;
        }
        writeHardDefaults();
    }
}

bool WGridCell::writeDefaults() const
{
    const bool frame = WFrame::writeDefaults();
    return writeDefault("linkedBgColor", WXmlSettings::colorToString(m_linkedBgColor)) && frame;
}

// Does not call the base version: a cell writes its own border, spacing and colour values under
// the frame's keys. The border colour has alpha 0, so it is fully transparent.
void WGridCell::writeHardDefaults()
{
    W_TRACER(WLogger::GUI)(WLogger::Warning,
                           "WGridCell: writing hard defaults. Check defaults code if this is not first time run.");
    writeDefault("borderWidth", QStringLiteral("3"));
    writeDefault("lineThickness", QStringLiteral("4"));
    writeDefault("cornerRadius", QStringLiteral("20"));
    writeDefault("internalSpace", QStringLiteral("2"));
    writeDefault("borderColor", WXmlSettings::colorToString(QColor(0, 0, 255, 0)));
    writeDefault("lineColor", WXmlSettings::colorToString(QColor(180, 217, 255, 255)));
    writeDefault("bgColor", WXmlSettings::colorToString(QColor(255, 255, 255, 255)));
    writeDefault("linkedBgColor", WXmlSettings::colorToString(hardLinkedBgColor));
}

QObject* WGridCell::scanner() const
{
    if (WGrid* grid = nearestAncestor<WGrid>(this))
        return grid->currentScanner();
    // A tray's cells are scanned by the tray.
    for (WDrawable* p = parentDrawable(); p; p = p->parentDrawable()) {
        // The tray is recognised by its class name, so its header is not needed here; the cast
        // relies on a tray being a WAbstractStackable.
        if (p->inherits("WTray"))
            return static_cast<WAbstractStackable*>(p)->currentScanner();
    }
    return nullptr;
}

namespace {
// Whether the scanner's announcement of the cell has finished; a scanner
// that cannot tell never holds a click back.
bool scannerSoundFinished(QObject* scanner)
{
    bool finished = true;
    // The method is looked up by its exact signature. If a scanner renamed it, no error would show
    // and clicks would no longer wait for the sound.
    if (scanner && scanner->metaObject()->indexOfMethod("isSoundFinished()") >= 0)
        QMetaObject::invokeMethod(scanner, "isSoundFinished", Qt::DirectConnection, Q_RETURN_ARG(bool, finished));
    return finished;
}
} // namespace

// Returning true means the click was used. In use mode a left click is used even when the cell has
// no commands, but while the scanner is still announcing it falls through to the interact mode
// test at the end.
bool WGridCell::clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    WDrawableServices& services = WDrawableServices::current();
    const bool useMode = !services.designMode();
    QObject* scan = scanner();
    if (useMode && button == Qt::LeftButton && scannerSoundFinished(scan)) {
        if (hasCommands()) {
            // The direct connection runs toggleBusy at once, so the scanner has been told before
            // the commands run.
            if (scan && services.accessibilityMode() == 1)
                QMetaObject::invokeMethod(scan, "toggleBusy", Qt::DirectConnection, Q_ARG(QObject*, this));
            trigger();
        }
        return true;
    }
    if (useMode && button == Qt::RightButton) {
        if (scan && scannerSoundFinished(scan))
            QMetaObject::invokeMethod(scan, "playAuditorySound", Qt::DirectConnection, Q_ARG(QObject*, this));
        // The right click is used up even if no sound could be played.
        return true;
    }
    if (services.interactMode() == 1)
        return WDocumentFrame::clicked(point, button, modifiers);
    return false;
}

bool WGridCell::doubleClicked(const QPoint&, Qt::MouseButton, ModifierState modifiers)
{
    WDrawableServices& services = WDrawableServices::current();
    if (!services.designMode())
        return false;
    // A linked cell follows its link on a double click in design mode, and the new-grid gesture
    // below is then not considered.
    if (commandBox() && commandBox()->gotoCommand()) {
        commandBox()->gotoCommand()->trigger();
        return false;
    }
    WGrid* grid = nearestAncestor<WGrid>(this);
    // The modifiers must be Ctrl alone; Ctrl with Shift does not match.
    if (grid && nearestAncestor<WDrawableStack>(this) && modifiers == ModifierState(CtrlPressed)) {
        // The remembered selection replaces whatever the clicks have left highlighted. This comes
        // before the signal because WGrid::makeExtra decides by the highlights which cells keep
        // their contents.
        grid->restoreSelectedCells();
        if (auto* first = qobject_cast<WFrame*>(grid->cellAt(0, 0)))
            first->setHighlighted(false);
        // The top left cell has been taken out of the selection by now, even if it was among the
        // stored cells.
        emit createNewGrid();
        return true;
    }
    return false;
}

void WGridCell::resized(const QSize& size)
{
    WDocumentFrame::resized(size);
    if (m_graphic)
        sizeGraphicToCell();
}

void WGridCell::slotSubdocumentChanged(WAbstractSubdocument* text)
{
    // No pictures wrapped in the text of a cell.
    if (text)
        text->setAllowWrapables(false);
}

namespace {
// The first user picture of a drop, made without a parent (nothing of any
// other class is made); null when the drop holds none.
WUserGraphic* firstUserPicture(const QString& xml)
{
    QList<QPointer<WDrawable>> made;
    WXmlSerializer::deserializeDrawables(xml, made, nullptr, {userGraphicType});
    WUserGraphic* first = nullptr;
    // Later pictures are deleted at once. The one returned has no parent, so the caller must
    // delete it or give it one.
    for (const QPointer<WDrawable>& d : made) {
        auto* g = qobject_cast<WUserGraphic*>(d.data());
        if (g && !first)
            first = g;
        else
            delete d.data();
    }
    return first;
}
} // namespace

bool WGridCell::willAcceptDrop(const QString& className, const QString& data) const
{
    // A cell takes a picture only while the environment is designed. When
    // the drop is known too, it must hold a picture, not only name one.
    if (className != userGraphicType || !WDrawableServices::current().designMode())
        return false;
    // Without data the class name alone decides.
    if (data.isEmpty())
        return true;
    // The picture is really built from the drop and deleted again, as this is only a test.
    WUserGraphic* picture = firstUserPicture(data);
    const bool holdsOne = picture != nullptr;
    delete picture;
    return holdsOne;
}

void WGridCell::acceptDrop(QString xmlObject, const QRect&, int)
{
    if (!WDrawableServices::current().designMode())
        return;
    WUserGraphic* taken = firstUserPicture(xmlObject);
    if (!taken)
        return;
    if (WDropCommandFactory* commands = WDropCommandFactory::current()) {
        // The command keeps the picture alone, so nothing else in the drop
        // is ever made from it.
        QString xml;
        // The picture is written out before it is deleted, since the command works from the text
        // alone.
        WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(taken)});
        delete taken;
        emit doAction(m_graphic ? commands->replaceCellGraphic(this, xml) : commands->addCellGraphic(this, xml));
        return;
    }
    // With no command factory the picture goes straight into the cell, which then owns it.
    taken->reparent(this);
    setCellGraphic(taken);
}

// The cell takes ownership of the new picture and deletes the old one; null just removes it. The
// text is emptied when a picture comes in, so removing the picture later shows a blank text, not
// the former one.
void WGridCell::setCellGraphic(WUserGraphic* graphic)
{
    // Without this test, setting the same picture again would delete it and then keep using it.
    if (graphic == m_graphic)
        return;
    delete m_graphic.data();
    m_graphic = graphic;
    if (graphic) {
        graphic->setSelectable(false);
        if (graphic->parent() != this)
            graphic->reparent(this);
        // Hidden until sizeGraphicToCell has placed it, which shows it again.
        graphic->setVisible(false);
        if (WAbstractSubdocument* text = subdocument()) {
            text->resetDocumentContents();
            text->setVisible(false);
        }
        graphic->damage(false);
    } else if (WAbstractSubdocument* text = subdocument()) {
        text->setVisible(true);
    }
    sizeGraphicToCell();
    emit contentsChanged();
}

// Fits the picture inside the border, line and inner space, centred with its proportions kept.
// With a cell of 120 by 100 and an inset of 9, 102 by 82 is free; a 200 by 100 picture has aspect
// 2, takes the full width and a height of 51, and lands at (9, 24).
void WGridCell::sizeGraphicToCell()
{
    if (!m_graphic)
        return;
    const int inset = borderWidth() + internalSpace() + lineThickness();
    const int availableWidth = width() - 2 * inset;
    const int availableHeight = height() - 2 * inset;
    QSize picture = m_graphic->originalGraphicSize();
    // A picture without a size takes the shape of the free area, at least 1 by 1, so the aspect
    // never divides by zero.
    if (picture.isEmpty())
        picture = QSize(qMax(1, availableWidth), qMax(1, availableHeight));
    const double aspect = double(picture.width()) / picture.height();
    // The free area is wider than the picture, so the height limits it: a 100 by 200 picture in
    // 102 by 82 becomes 41 wide and starts at x = 39.
    if (availableHeight > 0 && double(availableWidth) / availableHeight > aspect) {
        const int newWidth = int(aspect * availableHeight);
        m_graphic->setGeometry(inset + (availableWidth - newWidth) / 2, inset, newWidth, availableHeight);
    } else {
        const int newHeight = int(availableWidth / aspect);
        m_graphic->setGeometry(inset, inset + (availableHeight - newHeight) / 2, availableWidth, newHeight);
    }
    m_graphic->setVisible(true);
}

void WGridCell::menuRemoveCellGraphic()
{
    setCellGraphic(nullptr);
    // The cursor goes in after the picture is removed, because the text is hidden until then.
    if (WAbstractSubdocument* text = subdocument(); text && WDrawableServices::current().interactMode() == 1)
        text->cursorToFirstVisible();
}

QMenu* WGridCell::contextMenu()
{
    WDrawableServices& services = WDrawableServices::current();
    if (!services.designMode() || services.interactMode() != 1)
        return nullptr;
    if (m_graphic) {
        // The menu has no parent, so whoever receives it must delete it; the action goes with it.
        auto* menu = new QMenu;
        auto* remove = new QAction(tr("Remove the graphic from this cell"), menu);
        remove->setObjectName(QStringLiteral("deletegraphic"));
        connect(remove, &QAction::triggered, this, &WGridCell::menuRemoveCellGraphic);
        menu->addAction(remove);
        return menu;
    }
    return subdocument() ? subdocument()->contextMenu() : nullptr;
}

void WGridCell::addDefaultCommands()
{
    WCommandBox* box = commandBox();
    WAbstractSubdocument* text = subdocument();
    // An existing send command stops this, so repeated calls do not add a second one.
    if (!box || box->sendCommand() || !text)
        return;
    // The kind of command follows the symbol setting at this moment and is not switched when the
    // setting changes later.
    const QString type = text->seeSymbols() ? QStringLiteral("nsUserCommand::WSendCellContentsCommand")
                                            : QStringLiteral("nsUserCommand::WSendTextOnlyCommand");
    QPointer<WDrawable> made = WDrawableFactory::instance().constructDrawable(type, nullptr);
    if (auto* command = qobject_cast<nsUserCommand::WDrawableUserCommand*>(made.data()))
        box->addCommand(command);
    else
        delete made.data();
}

void WGridCell::saveData(WXmlSerializer& s) const
{
    WDocumentFrame::saveData(s);
    s.addDataItem(QStringLiteral("linkColor"), m_linkedBgColor);
    s.addDataItem(QStringLiteral("switchOnSelectAction"), int(m_actionAfterSelect));
    m_auditory.saveData(s);
}

bool WGridCell::loadData(WXmlSerializer& s)
{
    bool ok = WDocumentFrame::loadData(s);
    ok = s.loadDataItem(QStringLiteral("linkColor"), m_linkedBgColor) && ok;
    int action = -1;
    // The action is taken over only if everything read before it succeeded; otherwise the cell
    // keeps the one it has.
    if (s.loadDataItem(QStringLiteral("switchOnSelectAction"), action) && ok)
        m_actionAfterSelect = SelectMode(action);
    else
        ok = false;
    // The scan settings are read first in the expression, so an earlier failure does not skip
    // them.
    return m_auditory.loadData(s) && ok;
}

void WGridCell::saveChildren(WXmlSerializer& s) const
{
    WDocumentFrame::saveChildren(s);
    // The flag is written for cells without a picture too, because loadChildren reports failure
    // when it cannot read it.
    s.addDataItem(QStringLiteral("hasGraphic"), !m_graphic.isNull());
    if (m_graphic)
        m_graphic->serialize(s);
}

bool WGridCell::loadChildren(WXmlSerializer& s)
{
    const QDomElement node = s.currentNode();
    const bool frame = WDocumentFrame::loadChildren(s);
    // Loading the frame's children may move the current node, so it is set back before the flag is
    // looked up, and again at the end for the caller.
    s.setCurrentNode(node);
    bool hasGraphic = false;
    const bool read = s.loadDataItem(QStringLiteral("hasGraphic"), hasGraphic);
    if (hasGraphic) {
        QList<QDomElement> elements;
        s.loadChildDrawables(elements, userGraphicType);
        // A flag without a picture element does not fail the load; the result depends on the
        // frame's children and the flag.
        if (!elements.isEmpty()) {
            delete m_graphic.data();
            auto* g = new WUserGraphic(this);
            m_graphic = g;
            s.setCurrentNode(elements.first());
            g->deserialize(s);
        }
    }
    s.setCurrentNode(node);
    return frame && read;
}

void WGridCell::copyContents(const WDrawable* source)
{
    WDocumentFrame::copyContents(source);
    auto* other = qobject_cast<const WGridCell*>(source);
    if (!other)
        return;
    m_linkedBgColor = other->m_linkedBgColor;
    m_actionAfterSelect = other->m_actionAfterSelect;
    m_auditory = other->m_auditory;
    // The pointer must lead to this cell's own copy of the picture and not to the source's,
    // because the destructor deletes it. The copy is looked up among this cell's children after
    // the base class has copied, and stays null if there is none.
    m_graphic = nullptr;
    if (other->m_graphic) {
        for (const QPointer<WDrawable>& c : childDrawables()) {
            if (auto* g = qobject_cast<WUserGraphic*>(c.data())) {
                m_graphic = g;
                break;
            }
        }
    }
}

#include "moc_WGridCell.cpp"
