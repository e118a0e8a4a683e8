/*
 * Turns the drawables on a stage into one band rectangle that the stage scales to fit, and turns
 * dropped XML into undoable pastes. Adding or deleting a child, or finishing a drag, throws the
 * cached band away and computes it again, while a load takes the saved band and finalizeLoad hands
 * it to the stage. Dropped XML is filtered by class, rebuilt, written out again and sent on as a
 * paste command, which comes back through addChildContainer and keepStackablesInView. The display
 * settings start from the user's defaults and give way to what a loaded or copied frame carries.
 */
#include "WStageFrame.h"

#include "WStageFrameContextMenu.h"

#include "WAbstractStackable.h"
#include "WConcept.h"
#include "WCml.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WSettingsAndDefaults.h"
#include "WStage.h"
#include "WStageFramePasteCommand.h"
#include "WUserEventManager.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

namespace {
WDrawable* createWStageFrame(QObject* parent) { return new WStageFrame(parent); }
// Set during static initialisation, so the factory can build a stage frame from its class name
// without any code having made one first. The constructor mentions the flag just so that it counts
// as used.
const bool registeredWStageFrame =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WStageFrame"), createWStageFrame);

const QString stageFrameSettingsGroup = QStringLiteral("/defaults/userEventManager");
// The width of a selection frame's border round a pasted stackable.
constexpr int stagePasteDecorationWidth = 12;

// Null while there is no user event manager, so each caller below brings its own fallback value.
WSettingsAndDefaults* userSettings()
{
    WUserEventManager* events = WUserEventManager::mgr();
    return events ? &events->settings() : nullptr;
}

// UK English stands in when the settings can't be reached. The result is a name, which is the form
// saveData writes and storedLanguage passes through.
QString userLanguage()
{
    WSettingsAndDefaults* s = userSettings();
    return WCml::languageString(s ? s->language() : WCml::English_UK);
}

QString userSymset()
{
    WSettingsAndDefaults* s = userSettings();
    return WConcept::symsetToString(s ? s->symbolSet() : WConcept::Pelpavix);
}

// A stored language: a name as it is; older files store numbers, where
// "none recognised" (21) and 23 mean the user's own language.
QString storedLanguage(const QString& stored)
{
    bool number = false;
    // toInt clears the flag for text that is not a whole number, so a name comes back unchanged
    // and empty text ends at the user's language.
    const int n = stored.toInt(&number);
    if (!number)
        return stored.isEmpty() ? userLanguage() : stored;
    // Zero and negative numbers are turned away before the cast to the enum. A positive number
    // that has no name falls back after the lookup below.
    if (n == int(WCml::UNKNOWN) || n == 23 || n <= 0)
        return userLanguage();
    const QString name = WCml::languageString(WCml::Language(n));
    return name.isEmpty() ? userLanguage() : name;
}

// Works like storedLanguage, but checks a number against the enum's range before the cast:
// Pelpavix is the lowest value taken as it is, and User itself already falls outside and gives the
// user's own set.
QString storedSymset(const QString& stored)
{
    bool number = false;
    const int n = stored.toInt(&number);
    if (!number)
        return stored.isEmpty() ? userSymset() : stored;
    if (n < int(WConcept::Pelpavix) || n >= int(WConcept::User))
        return userSymset();
    return WConcept::symsetToString(WConcept::Symset(n));
}
} // namespace

WStageFrame::WStageFrame(QObject* parent) : WGradientFrame(parent)
{
    Q_UNUSED(registeredWStageFrame)
    readUserSettings();
    // These are starting values; loadData and copyContents replace them.
    m_language = userLanguage();
    m_symset = userSymset();
    // The cast gives null for a parent that is not a drawable widget, and the frame then does
    // without the update after a drag.
    if (WDrawableWidget* widget = qobject_cast<WDrawableWidget*>(parent))
        connect(widget, &WDrawableWidget::dragFinished, this, &WStageFrame::recalculateEffectiveRect);
    setUsingGradient(false);
    damage(false);
}

WStageFrame::~WStageFrame()
{
    // The children go with the drawable base; their destroyed() must not
    // reach this half-destroyed frame.
    for (const QPointer<WDrawable>& d : childDrawables()) {
        if (d)
            disconnect(d.data(), nullptr, this, nullptr);
    }
}

// Fills the display settings in two layers: first the user's defaults, or fixed values without
// them, then any key present in the settings group. Each member is assigned before the early
// return, so none depends on the settings file being there.
void WStageFrame::readUserSettings()
{
    WSettingsAndDefaults* defaults = userSettings();
    m_showPlurals = defaults ? defaults->showPluralsGridDefault() : true;
    m_showErEst = defaults ? defaults->showErEstGridDefault() : true;
    m_showTense = defaults ? defaults->showTenseGridDefault() : true;
    m_showPronouns = defaults ? defaults->showPronounsGridDefault() : true;
    m_showDiminutives = defaults ? defaults->showDiminutivesGridDefault() : true;
    m_showDemonstratives = defaults ? defaults->showDemonstrativesGridDefault() : true;
    m_showInColour = true;
    m_lineColour = QColor(0, 0, 0, 255);
    m_skinTone = 0;
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return;
    WXmlSettings& settings = parlancore::pcl->settings();
    // setKey moves the shared settings object to another group and returns the group it was in.
    // That group has to be put back at the end, or later readers would look up their keys in the
    // wrong place.
    const QString previous = settings.setKey(stageFrameSettingsGroup);
    // A key counts as missing when its value is empty.
    auto flag = [&settings](const char* key, bool& value) {
        // The value is read as a number, so 0 and text that is not a number both switch the flag
        // off, while a missing key leaves the default from above.
        const QString v = settings.readValue(QLatin1String(key));
        if (!v.isEmpty())
            value = v.toInt() != 0;
    };
    flag("showPluralsGrid", m_showPlurals);
    flag("showErEstGrid", m_showErEst);
    flag("showTenseGrid", m_showTense);
    flag("showPronounsGrid", m_showPronouns);
    flag("showDiminutivesGrid", m_showDiminutives);
    flag("showDemonstrativesGrid", m_showDemonstratives);
    flag("showInColorGrid", m_showInColour);
    const QString colour = settings.readValue(QStringLiteral("grColorGrid"));
    if (!colour.isEmpty())
        m_lineColour = WXmlSettings::stringToColor(colour);
    const QString skin = settings.readValue(QStringLiteral("skinTone"));
    if (!skin.isEmpty())
        m_skinTone = skin.toInt();
    settings.setKey(previous);
}

WStage* WStageFrame::stage() const { return qobject_cast<WStage*>(parentWidget()); }

// A negative width or height means that no contents size has been set, and the frame's own size is
// used. A size of zero counts as set.
QSize WStageFrame::contentsSize() const
{
    if (m_contentsSize.width() >= 0 && m_contentsSize.height() >= 0)
        return m_contentsSize;
    return absoluteGeometry().size();
}

// Returns the cached band while it is valid and otherwise computes and stores it. Code that moves
// or removes children must therefore go through recalculateEffectiveRect or move the band itself,
// as shiftContentsTo does, or the old band is returned.
QRect WStageFrame::getCurrentEffectiveRect()
{
    if (m_effectiveRect.isValid())
        return m_effectiveRect;
    const WStage* s = stage();
    const QList<QPointer<WDrawable>>& containers = childContainers();
    // Across the strip the band is the whole frame, and more where a
    // stackable reaches beyond it (placed by a drop point near the edge,
    // or kept from a larger stage), so that fitting the band to the strip
    // leaves no part of it out of view.
    if (s && s->orientation() == Qt::Vertical) {
        // m is the largest distance from the frame's middle to an edge of a container, and the
        // band reaches that far to both sides. In a frame 600 high, c is 300; one container from
        // 100 to 349 gives m = 200 and a band from 100 to 500. Without containers m stays 0 and
        // the band shrinks to the middle line, which is still a valid rectangle.
        const int c = height() / 2;
        int m = 0;
        int left = 0;
        int right = width();
        for (const QPointer<WDrawable>& d : containers) {
            if (!d)
                continue;
            const QRect g = d->absoluteGeometry();
            m = qMax(m, qMax(std::abs(c - g.top()), std::abs(c - g.bottom())));
            left = qMin(left, g.left());
            right = qMax(right, g.right());
        }
        m_effectiveRect = QRect(QPoint(left, c - m), QPoint(right, c + m));
    } else {
        // The same calculation with the axes swapped: the band is centred on the middle of the
        // width and covers at least the full height.
        const int c = width() / 2;
        int m = 0;
        int top = 0;
        int bottom = height();
        for (const QPointer<WDrawable>& d : containers) {
            if (!d || d->selectionRelated())
                continue;
            const QRect g = d->absoluteGeometry();
            m = qMax(m, qMax(std::abs(c - g.left()), std::abs(c - g.right())));
            top = qMin(top, g.top());
            bottom = qMax(bottom, g.bottom());
        }
        m_effectiveRect = QRect(QPoint(c - m, top), QPoint(c + m, bottom));
    }
    return m_effectiveRect;
}

void WStageFrame::recalculateEffectiveRect()
{
    // These corners give a rectangle of zero width and height, which isValid() rejects, so the
    // next call computes the band instead of returning the cached one.
    m_effectiveRect = QRect(QPoint(0, 0), QPoint(-1, -1));
    getCurrentEffectiveRect();
}

// Moves the containers by the distance between the band's present corner and the wanted one. With
// the band at (0, 100) and a target of (0, 0), each container moves up by 100.
void WStageFrame::shiftContentsTo(const QPoint& topLeft)
{
    const QPoint d = topLeft - getCurrentEffectiveRect().topLeft();
    if (d.isNull())
        return;
    // The loop walks its own copy of the list, so a change to the frame's list while geometries
    // are being set does not disturb it.
    const QList<QPointer<WDrawable>> containers = childContainers();
    for (const QPointer<WDrawable>& c : containers) {
        if (c)
            c->setGeometry(c->geometry().translated(d));
    }
    // The band is moved along instead of being recomputed, because a fresh calculation would
    // centre it on the frame's middle again and lose the shift.
    m_effectiveRect.translate(d);
}

void WStageFrame::addChildContainer(WDrawable* pDrawable)
{
    if (!pDrawable)
        return;
    WGradientFrame::addChildContainer(pDrawable);
    // Qt clears QPointers before it emits destroyed(), so the recalculation finds a null entry for
    // the dying child and skips it. The unique connection keeps a child that is added again, or
    // also connected by loadChildren, from triggering the slot twice.
    connect(pDrawable, &QObject::destroyed, this, &WStageFrame::recalculateEffectiveRect, Qt::UniqueConnection);
    recalculateEffectiveRect();
}

bool WStageFrame::keepStackablesInView()
{
    // A frame being loaded is fitted when the load finishes; a stage not
    // shown yet fits its band when it is shown.
    WStage* s = stage();
    if (!s || serializing() || !s->isVisible())
        return false;
    const QRect band = getCurrentEffectiveRect();
    // Both rectangles are built from corner points, which QRect counts as inside. In a frame 800
    // wide the band of a vertical stage reaches x = 800, whereas a rectangle made from the size
    // would end at 799 and report the band as sticking out on every call.
    if (QRect(QPoint(0, 0), QPoint(width(), height())).contains(band))
        return false;
    s->doSmartResize(band);
    return true;
}

bool WStageFrame::loadChildren(WXmlSerializer& s)
{
    const bool ok = WGradientFrame::loadChildren(s);
    // Connects the loaded children as addChildContainer does, so that deleting one later updates
    // the band. The band itself is left alone here, since loadData may have restored it.
    for (const QPointer<WDrawable>& d : childContainers()) {
        if (d)
            connect(d.data(), &QObject::destroyed, this, &WStageFrame::recalculateEffectiveRect,
                    Qt::UniqueConnection);
    }
    return ok;
}

void WStageFrame::drawExtraIndicators(QPainter& painter, const QPainterPath& path)
{
    WGradientFrame::drawExtraIndicators(painter, path);
    // Drawn after the base class's indicators, so the black at 60 percent opacity (alpha 153)
    // darkens those as well.
    if (isHighlighted())
        painter.fillRect(QRect(QPoint(0, 0), size()), QColor(0, 0, 0, int(0.6 * 255)));
}

QMenu* WStageFrame::contextMenu()
{
    // The stage's own menu (corners, background) is a design tool; outside
    // design mode there is none.
    WStage* s = stage();
    if (!s || !WDrawableServices::current().designMode())
        return nullptr;
    // Each call makes a new menu. The stage is its parent, so it is deleted with the stage at the
    // latest.
    return new WStageFrameContextMenu(s);
}

void WStageFrame::finalizeLoad()
{
    // The base class finishes first. The corner radius, line and border are then set to zero
    // whatever was loaded, and the stage is fitted last, using the saved band if that is valid.
    WGradientFrame::finalizeLoad();
    setCornerRadius(0);
    setLineThickness(0);
    setBorderWidth(0);
    if (WStage* s = stage())
        s->doSmartResize(getCurrentEffectiveRect());
}

void WStageFrame::copyContents(const WDrawable* source)
{
    WGradientFrame::copyContents(source);
    // A source of another class gives the frame just what the base class copies; the settings
    // below keep their values.
    auto* o = qobject_cast<const WStageFrame*>(source);
    if (!o)
        return;
    m_effectiveRect = o->m_effectiveRect;
    m_showPlurals = o->m_showPlurals;
    m_showTense = o->m_showTense;
    m_showErEst = o->m_showErEst;
    m_showPronouns = o->m_showPronouns;
    m_showDiminutives = o->m_showDiminutives;
    m_showDemonstratives = o->m_showDemonstratives;
    m_showInColour = o->m_showInColour;
    m_skinTone = o->m_skinTone;
    m_lineColour = o->m_lineColour;
    m_contentsSize = o->m_contentsSize;
    m_symset = o->m_symset;
    m_language = o->m_language;
}

void WStageFrame::saveData(WXmlSerializer& s) const
{
    WGradientFrame::saveData(s);
    if (const WStage* st = stage())
        s.addDataItem(QStringLiteral("stageSize"), st->size());
    QRect effective = m_effectiveRect;
    // The calculation stores its result in the frame, hence the cast in this const method. A band
    // that is already valid is written as it stands.
    if (!effective.isValid())
        effective = const_cast<WStageFrame*>(this)->getCurrentEffectiveRect();
    s.addDataItem(QStringLiteral("effectiveRect"), effective);
    s.addDataItem(QStringLiteral("seePl"), m_showPlurals);
    s.addDataItem(QStringLiteral("seeTense"), m_showTense);
    s.addDataItem(QStringLiteral("seeEr"), m_showErEst);
    s.addDataItem(QStringLiteral("seeInCol"), m_showInColour);
    s.addDataItem(QStringLiteral("skin"), m_skinTone);
    s.addDataItem(QStringLiteral("lineCol"), m_lineColour);
    // The user's current language and symbol set, which the stage's grids
    // follow.
    s.addDataItem(QStringLiteral("lang"), userLanguage());
    s.addDataItem(QStringLiteral("symset"), userSymset());
    s.addDataItem(QStringLiteral("seePronoun"), m_showPronouns);
    s.addDataItem(QStringLiteral("seeDims"), m_showDiminutives);
    s.addDataItem(QStringLiteral("seeDemos"), m_showDemonstratives);
}

// Reads the items saveData wrote. The items joined into ok are required; the pronoun, diminutive
// and demonstrative flags, the language and the symbol set may be missing without failing the
// load, and then keep their present values.
bool WStageFrame::loadData(WXmlSerializer& s)
{
    bool ok = WGradientFrame::loadData(s);
    // The load call stands before ok in each of these lines so that it still runs after an earlier
    // item failed. With the operands swapped, one missing item would skip all the required ones
    // after it.
    ok = s.loadDataItem(QStringLiteral("effectiveRect"), m_effectiveRect) && ok;
    ok = s.loadDataItem(QStringLiteral("seePl"), m_showPlurals) && ok;
    ok = s.loadDataItem(QStringLiteral("seeTense"), m_showTense) && ok;
    ok = s.loadDataItem(QStringLiteral("seeEr"), m_showErEst) && ok;
    ok = s.loadDataItem(QStringLiteral("seeInCol"), m_showInColour) && ok;
    ok = s.loadDataItem(QStringLiteral("skin"), m_skinTone) && ok;
    ok = s.loadDataItem(QStringLiteral("lineCol"), m_lineColour) && ok;
    s.loadDataItem(QStringLiteral("seePronoun"), m_showPronouns);
    s.loadDataItem(QStringLiteral("seeDims"), m_showDiminutives);
    s.loadDataItem(QStringLiteral("seeDemos"), m_showDemonstratives);
    QString text;
    if (s.loadDataItem(QStringLiteral("lang"), text))
        m_language = storedLanguage(text);
    if (s.loadDataItem(QStringLiteral("symset"), text))
        m_symset = storedSymset(text);
    return ok;
}

// Decides by building a parentless instance of the class and asking it, since stackability is a
// property of the object and can't be read from the name. A class the factory can't build is
// refused. The XML argument is not used.
bool WStageFrame::willAcceptDrop(const QString& drawableClass, const QString&) const
{
    QPointer<WDrawable> probe = WDrawableFactory::instance().constructDrawable(drawableClass, nullptr);
    if (!probe)
        return false;
    bool accepted = false;
    if (auto* stackable = qobject_cast<WAbstractStackable*>(probe.data()))
        accepted = stackable->allowStacking();
    // A stackable that does not allow stacking can still pass here as a tray cell, stack or
    // picture.
    accepted = accepted || probe->inherits("WTrayCell") || qobject_cast<WDrawableStack*>(probe.data())
               || qobject_cast<WUserGraphic*>(probe.data());
    // The probe has no parent to delete it, so every path after its creation has to come through
    // here.
    delete probe.data();
    return accepted;
}

// Makes the rectangle as large as the contents allow inside the margin, and uses the given one
// just for its centre. With contents of 1000 by 200, a = 2 and w = 12, f is 5, so the height is
// 176 and the width 352. For a given centre at x = 100, left comes out as -76 and is moved to 12.
// Empty contents or an aspect of zero or less return the given rectangle unchanged.
QRect WStageFrame::fitPastedRect(const QRect& given, double a, const QSize& contents, int w)
{
    const int cw = contents.width();
    const int ch = contents.height();
    if (cw <= 0 || ch <= 0 || a <= 0)
        return given;
    const double f = double(cw) / ch;
    const double aw = cw - 2 * w;
    const double ah = ch - 2 * w;
    const QPointF centre = QRectF(given).center();
    double left, top, width, height;
    // Contents narrower in proportion than the stackable limit its width; otherwise the height is
    // the limit. The free axis is centred on the given rectangle.
    if (f < a) {
        width = aw;
        height = aw / a;
        top = centre.y() - height / 2;
        left = w;
    } else {
        height = ah;
        width = ah * a;
        left = centre.x() - width / 2;
        top = w;
    }
    // The margins change the proportions of the inner area, so the free side can come out too
    // long. With contents of 1000 by 200 and a = 5.1, the height would be 191 where 176 fits, and
    // the cap then wins over the aspect ratio.
    width = qMin(width, aw);
    height = qMin(height, ah);
    QRect r{int(left), int(top), int(width), int(height)};
    if (r.left() < w)
        r.moveLeft(w);
    else if (r.right() > cw)
        r.moveRight(cw - w);
    if (r.top() < w)
        r.moveTop(w);
    else if (r.bottom() > ch)
        r.moveBottom(ch - w);
    return r;
}

void WStageFrame::acceptDrop(QString xmlObject, const QRect& localGeometry, int pasteFlags)
{
    // Only the classes a stage holds are made from dropped XML, and only
    // they are pasted.
    QStringList held;
    for (const QString& type : WXmlSerializer::drawableTypes(xmlObject))
        if (!held.contains(type) && willAcceptDrop(type, QString()))
            held.append(type);
    QList<QPointer<WDrawable>> dropped;
    WXmlSerializer::deserializeDrawables(xmlObject, dropped, nullptr, held);
    // The XML is written anew from the objects that were built, so the paste command carries what
    // passed the class filter and not the text that was dropped.
    xmlObject.clear();
    WXmlSerializer::serializeDrawables(xmlObject, dropped);
    // The first drawable alone decides how the whole drop is handled; the others travel along in
    // the same XML.
    WDrawable* first = dropped.isEmpty() ? nullptr : dropped.first().data();
    auto* stackable = qobject_cast<WAbstractStackable*>(first);
    if (stackable && stackable->allowStacking()) {
        QRect target = localGeometry;
        // Bit 1 of the flags asks for the stackable to be enlarged or reduced to fit the stage. A
        // height of zero would make the aspect undefined, so 1.0 is used.
        if (pasteFlags & 1) {
            const QRect g = stackable->absoluteGeometry();
            const double aspect = g.height() > 0 ? double(g.width()) / g.height() : 1.0;
            target = fitPastedRect(localGeometry, aspect, contentsSize(), stagePasteDecorationWidth);
        }
        emit doAction(new WStageFramePasteCommand(xmlObject, this, target, nullptr, true));
        if (WUserEventManager* events = WUserEventManager::mgr())
            events->setInteractMode(WUserEventManager::InteractMode(0));
    } else if (first
               && (first->inherits("WTrayCell") || qobject_cast<WDrawableStack*>(first)
                   || qobject_cast<WUserGraphic*>(first))) {
        QString xml = xmlObject;
        if (qobject_cast<WUserGraphic*>(first)) {
            // A picture on a stage lives in a tray graphic, where the tray
            // classes are there to hold it.
            QPointer<WDrawable> wrapper = WDrawableFactory::instance().constructDrawable(
                QStringLiteral("WTrayGraphic"), this);
            // The tray class is reached by name through the meta-object, so this file needs no
            // header for it. indexOfMethod gives -1 when the method isn't there, and the picture
            // is then pasted without a wrapper.
            if (wrapper && wrapper->metaObject()->indexOfMethod("setCellGraphic(WDrawable*)") >= 0) {
                wrapper->setGeometry(first->geometry());
                first->reparent(wrapper);
                QMetaObject::invokeMethod(wrapper, "setCellGraphic", Qt::DirectConnection,
                                          Q_ARG(WDrawable*, first));
                // Putting the wrapper in the picture's place makes both the XML and the deletion
                // at the end work on the wrapper.
                dropped.first() = wrapper;
                WXmlSerializer::serializeDrawables(xml, dropped);
            } else {
                delete wrapper.data();
            }
        }
        emit doAction(new WStageFramePasteCommand(xml, this, localGeometry));
        if (WUserEventManager* events = WUserEventManager::mgr())
            events->setInteractMode(WUserEventManager::InteractMode(0));
    }
    // The objects built here served to inspect and rewrite the XML. The command makes its own from
    // the text in redo(), so these have to go.
    for (const QPointer<WDrawable>& d : std::as_const(dropped))
        delete d.data();
}

// The meta-object code of this class, compiled with it.
#include "moc_WStageFrame.cpp"
