/*
 * Hosts a tree of drawables in a widget: it paints them and turns Qt input into calls on them.
 * Most handlers first empty the key queue, then ask childrenFromPoint for a bottom-to-top hit list
 * and walk it from the back until a drawable accepts. A mouse press records the button, the
 * captured object and perhaps an open undo macro; moves and the release rely on that state, and
 * the release or endGesture winds it up. Painting gathers areas in m_invalidRegion and is put off
 * while keys wait, so flushKeyEvents must run for those areas to appear.
 */
#include "WDrawableWidget.h"

#include "WDecorations.h"
#include "WDrawableContextMenus.h"
#include "WDrawableFactory.h"
#include "WDrawablePaintArea.h"
#include "WDrawableServices.h"
#include "WTemporaryFile.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include <QContextMenuEvent>
#include <QDomElement>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <QPaintEvent>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

namespace {
const QString xmlDrawablesMimeType = QStringLiteral("text/x-pellix-object");

WDrawableServices& services()
{
    return WDrawableServices::current();
}

// Compares bare addresses, so a null o would match an entry whose drawable has been destroyed. The
// callers test their pointer before asking.
bool contains(const QList<QPointer<WDrawable>>& list, const QObject* o)
{
    for (const QPointer<WDrawable>& d : list) {
        if (d.data() == o)
            return true;
    }
    return false;
}

// Strikes a drawable that refused an event from a list of candidates. The loops around
// findTopDrawable end because of this: without it the same drawable would be found again forever.
void removeAll(QList<QPointer<WDrawable>>& list, const WDrawable* d)
{
    list.removeIf([d](const QPointer<WDrawable>& p) { return p.data() == d; });
}

QPoint eventPos(const QMouseEvent* e)
{
    return e->position().toPoint();
}

// The local picture file a drag carries as its first address, or empty.
QString droppedPictureFile(const QMimeData* data, QSize* size)
{
    if (!data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    // Only the first address counts; a drag of several files is judged by that one alone.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return QString();
    const QString path = urls.first().toLocalFile();
    if (!QFileInfo(path).isFile())
        return QString();
    // Loading is the test for a picture: a file Qt cannot decode gives a null image and is
    // refused.
    const QImage image(path);
    if (image.isNull())
        return QString();
    // dropUsable passes null because it wants only a yes or no.
    if (size)
        *size = image.size();
    return path;
}

// The XML of one picture drawable showing the file at its own size.
QString pictureDrawableXml(const QString& path, const QSize& size)
{
    // The graphic lives on the stack just long enough to be serialized; only the XML text outlives
    // this call.
    WUserGraphic graphic;
    graphic.setFilename(path);
    graphic.setGeometry(QRect(QPoint(0, 0), size));
    graphic.setNativeSize(size);
    QString xml;
    WXmlSerializer::serializeDrawables(xml, QList<QPointer<WDrawable>>() << &graphic);
    return xml;
}

// What a drop brings, as drawables' XML, with the size of its first
// drawable (-1, -1 when unknown); empty when the drag carries nothing a
// drawable can take. An image is written to a temporary file of its own
// first, which stays for the picture drawable to read.
QString dropXml(const QMimeData* data, QSize& size)
{
    // Reset first, because the XML branch returns without setting it. dropEvent takes an invalid
    // size as the sign that it must measure the drawable itself.
    size = QSize(-1, -1);
    if (data->hasFormat(xmlDrawablesMimeType))
        return QString::fromUtf8(data->data(xmlDrawablesMimeType));
    // The order XML, image, file decides when a drag offers several forms. droppedClassName puts
    // XML first as well, so the class asked about during the drag matches what the drop delivers.
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (image.isNull())
            return QString();
        WTemporaryFile file(WTemporaryFSEntry::defaultTemplate() + QStringLiteral(".png"));
        // The XML refers to the file by name, so the file must still exist after this object goes
        // out of scope.
        file.setAutoRemove(false);
        if (!file.open() || !image.save(&file, "PNG"))
            return QString();
        file.close();
        size = image.size();
        return pictureDrawableXml(file.fileName(), size);
    }
    const QString path = droppedPictureFile(data, &size);
    return path.isEmpty() ? QString() : pictureDrawableXml(path, size);
}

// A yes is not a promise: an image may still turn out null or fail to be written, so dropEvent
// checks again for empty XML.
bool dropUsable(const QMimeData* data)
{
    return data->hasFormat(xmlDrawablesMimeType) || data->hasImage() || !droppedPictureFile(data, nullptr).isEmpty();
}

// The class of the first drawable a drop brings.
QString droppedClassName(const QMimeData* data)
{
    // Images and files both pass through pictureDrawableXml, which builds a WUserGraphic, so the
    // class is known here without writing a file.
    if (!data->hasFormat(xmlDrawablesMimeType))
        return QStringLiteral("WUserGraphic");
    WXmlSerializer s(QString::fromUtf8(data->data(xmlDrawablesMimeType)));
    return s.firstChildDrawableNode().attribute(QStringLiteral("type"));
}
} // namespace

WDrawableWidget::WDrawableWidget(QWidget* parent, Qt::WindowFlags f) : QWidget(parent, f)
{
    setUp(true);
}

WDrawableWidget::WDrawableWidget(const WDrawableWidget& other, bool dataStructureOnly, QWidget* parent,
                                 Qt::WindowFlags f)
    : QWidget(parent, f)
{
    // Passing false leaves out the opaque-paint attribute and the queued key notification. Keys
    // sent to a copy therefore wait until some other event flushes them.
    setUp(false);
    m_scaleMode = other.m_scaleMode;
    m_contentsSize = other.m_contentsSize;
    m_dataStructureOnly = dataStructureOnly;
    // Overrides the false set in setUp; the copy lets Qt fill its background.
    setAutoFillBackground(true);
    copyDrawablesFrom(other);
}

// Shared by both constructors and run before anything else, since protectBuffer needs the timer to
// exist.
void WDrawableWidget::setUp(bool primary)
{
    m_redrawTimer = new QTimer(this);
    m_redrawTimer->setSingleShot(true);
    connect(m_redrawTimer, &QTimer::timeout, this, &WDrawableWidget::readyForScaledRedraw);
    // Without tracking, moves arrive only while a button is held, and neither the hover handling
    // nor the cursor choice in mouseMoveEvent would run.
    setMouseTracking(true);
    setAttribute(Qt::WA_KeyCompression);
    // Qt then does not erase the area before a paint event. drawBuffers fills every rectangle
    // itself, and a paint put off for waiting keys does not blank the area first.
    if (primary)
        setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setBackgroundRole(QPalette::Base);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &WDrawableWidget::doAction, this, [](QUndoCommand* c) { services().action(c); });
    // The connection must be queued: the slot then runs from the event loop, after keyPressEvent
    // has returned, which leaves time for a burst of keys to collect and merge.
    if (primary)
        connect(this, &WDrawableWidget::keyEventPending, this, &WDrawableWidget::receiveKeyEvent,
                Qt::QueuedConnection);
}

WDrawableWidget::~WDrawableWidget()
{
    // Drawables are deleted here in the body, while this widget's members still exist; the base
    // class would delete children only after those are gone. Each is taken off the list first, so
    // changes to the list during its destruction cannot upset the loop.
    while (!m_drawables.isEmpty()) {
        QPointer<WDrawable> first = m_drawables.takeFirst();
        delete first.data();
    }
    // Events still waiting are dropped without being processed; the queue owns them.
    qDeleteAll(m_keyQueue);
}

WDrawableWidget& WDrawableWidget::operator=(const WDrawableWidget& other)
{
    // The guard matters: copyDrawablesFrom deletes this widget's drawables before reading the
    // other's, so assigning a widget to itself would empty it. The data-structure flag and the
    // state of a mouse gesture are not taken over.
    if (&other != this) {
        m_scaleMode = other.m_scaleMode;
        m_contentsSize = other.m_contentsSize;
        copyDrawablesFrom(other);
    }
    return *this;
}

// Replaces the whole tree. It must not be given this same widget, whose drawables are gone before
// the source list is read.
void WDrawableWidget::copyDrawablesFrom(const WDrawableWidget& other)
{
    while (!m_drawables.isEmpty()) {
        QPointer<WDrawable> first = m_drawables.takeFirst();
        delete first.data();
    }
    const QList<QPointer<WDrawable>> source = other.m_drawables;
    for (const QPointer<WDrawable>& d : source) {
        // Destroyed entries and those reporting themselves as selection related stay behind, so
        // the source's selection is not carried over.
        if (!d || d->selectionRelated())
            continue;
        // A drawable that yields no new instance is skipped without stopping the copy.
        if (WDrawable* n = d->createOneOf(this))
            n->assignFrom(d);
    }
}

// Maps contents coordinates to widget coordinates. For a widget of 800x600 and contents of
// 400x200, ScaleWidth gives 2 on both axes, ScaleHeight 3 on both, and ScaleFull 2 across and 3
// down. ScaleMax compares 800/600 = 1.33 with 400/200 = 2, finds the width to be the tighter limit
// and gives 2, so the whole contents fit.
QTransform WDrawableWidget::localMatrix(const QSize& requested) const
{
    QSize size = requested;
    // A zero extent counts as absent too, not just a negative one.
    if (size.width() < 1 || size.height() < 1)
        size = m_contentsSize;
    WDrawable::ScaleMode mode = m_scaleMode;
    // Avoids a division by zero below: with contents of no width or height the matrix stays the
    // identity.
    if (size.width() == 0 || size.height() == 0)
        mode = WDrawable::ScaleNone;
    const double ww = width();
    const double wh = height();
    const double cw = size.width();
    const double ch = size.height();
    QTransform t;
    switch (mode) {
    case WDrawable::ScaleWidth: t.scale(ww / cw, ww / cw); break;
    case WDrawable::ScaleHeight: t.scale(wh / ch, wh / ch); break;
    case WDrawable::ScaleMax:
        if (wh > 0 && ww / wh < cw / ch)
            t.scale(ww / cw, ww / cw);
        else
            t.scale(wh / ch, wh / ch);
        break;
    case WDrawable::ScaleFull: t.scale(ww / cw, wh / ch); break;
    default: break;
    }
    return t;
}

// Lists what lies under a point, each drawable followed by its own hits and later top-level
// drawables after earlier ones. With A holding child a, and B painted after A, the list is A, a,
// B. Callers read it from the back to get the topmost first.
QList<QPointer<WDrawable>> WDrawableWidget::childrenFromPoint(const QPoint& widgetPoint)
{
    QList<QPointer<WDrawable>> hits;
    // Top-level geometry is in contents coordinates, so the point is taken back through the scale
    // before the test. Children get the original widget point mapped through their parent's own
    // matrix instead.
    const QPoint p = localMatrix(QSize(-1, -1)).inverted().map(widgetPoint);
    const QList<QPointer<WDrawable>> tops = m_drawables;
    for (const QPointer<WDrawable>& d : tops) {
        if (!d || !d->m_visible || !d->geometry().contains(p) || d->selectionRelated())
            continue;
        hits.append(d);
        hits.append(d->childrenFromPoint(d->inverseWidgetMatrix().map(widgetPoint)));
    }
    return hits;
}

// Returns the last live entry with the wanted ability, which is the topmost in a list from
// childrenFromPoint, or null if there is none.
WDrawable* WDrawableWidget::findTopDrawable(const QList<QPointer<WDrawable>>& list, DrawableType type)
{
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        WDrawable* d = it->data();
        if (!d)
            continue;
        bool wanted = false;
        switch (type) {
        case WheelableDrawable: wanted = d->wheelable(); break;
        case ClickableDrawable: wanted = d->clickable(); break;
        case DoubleClickableDrawable: wanted = d->doubleClickable(); break;
        case DragableDrawable: wanted = d->dragable(); break;
        case SelectableDrawable: wanted = d->selectable(); break;
        case AnyDrawable: wanted = true; break;
        }
        if (wanted)
            return d;
    }
    return nullptr;
}

// Steps down the list from the remembered index, wrapping from the bottom to the top, and selects
// the first entry that allows it. With three entries and the index at 3 it tries 2, 1, 0. The
// index must not exceed the list size on entry, or the lookup runs out of range; setting it to the
// size means starting at the top. Returns null after one full round without success, or for an
// empty list.
WDrawable* WDrawableWidget::selectNextDrawable(const QList<QPointer<WDrawable>>& list)
{
    const int n = int(list.size());
    for (int i = 0; i < n; ++i) {
        if (--m_selectionCycleIndex < 0)
            m_selectionCycleIndex = n - 1;
        WDrawable* d = list.at(m_selectionCycleIndex).data();
        if (d && (d->selectable() || d->textSelectable())) {
            services().setSelected(d, false, false);
            return d;
        }
    }
    return nullptr;
}

WDrawable::ModifierState WDrawableWidget::modifiersPressed() const
{
    WDrawable::ModifierState m;
    const WDrawableServices& s = services();
    if (s.ctrlPressed())
        m |= WDrawable::CtrlPressed;
    if (s.altPressed())
        m |= WDrawable::AltPressed;
    if (s.shiftPressed())
        m |= WDrawable::ShiftPressed;
    return m;
}

// The events still belong to the queue. The pointers die when the queue is flushed, and the last
// one also when a new key merges into it.
QList<const QKeyEvent*> WDrawableWidget::pendingKeyEvents() const
{
    QList<const QKeyEvent*> list;
    for (const QKeyEvent* k : m_keyQueue)
        list.append(k);
    return list;
}

// The drag handlers here do not consult this; they ask the drawables under the pointer.
bool WDrawableWidget::willAcceptDrop(const QString&, const QString&) const
{
    return true;
}

// Finds the topmost drawable at pos that takes the class of the dropped one. With a null dropped
// the question is put with an empty class name, and null comes back when nobody accepts.
WDrawable* WDrawableWidget::findTargetDrawableForDrop(const QPoint& pos, WDrawable* dropped)
{
    const QString className = dropped ? QString::fromLatin1(dropped->metaObject()->className()) : QString();
    const QList<QPointer<WDrawable>> list = childrenFromPoint(pos);
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (*it && (*it)->willAcceptDrop(className, QString()))
            return it->data();
    }
    return nullptr;
}

void WDrawableWidget::setContentsSize(const QSize& size)
{
    m_contentsSize = size;
    update();
}

void WDrawableWidget::setScaleMode(WDrawable::ScaleMode mode)
{
    m_scaleMode = mode;
    update();
}

// Every call restarts the timer, so a series of resizes less than 200 ms apart ends in a single
// resizeComplete, sent 200 ms after the last of them.
void WDrawableWidget::protectBuffer(int msecs)
{
    m_bufferProtected = true;
    m_redrawTimer->start(msecs);
}

void WDrawableWidget::readyForScaledRedraw()
{
    m_bufferProtected = false;
    emit resizeComplete();
    update();
}

// ------------------------------------------------------------------ paint

void WDrawableWidget::paintEvent(QPaintEvent* e)
{
    if (!m_keyQueue.isEmpty()) {
        // The keys will change the content; the area asked for is painted
        // once they are processed.
        m_invalidRegion += e->region();
        return;
    }
    services().createCursor();
    WDrawableFactory::instance().invalidateUnrenderedDrawables(this);
    // Added to what is there, not assigned: invalidate() or a paint that was put off may have left
    // other areas waiting.
    m_invalidRegion += e->region();
    drawBuffers();
    // Cleared only now, because drawBuffers takes its area from this member.
    m_invalidRegion = QRegion();
    services().restoreActiveQuantums();
}

void WDrawableWidget::drawBuffers()
{
    QPainter p(this);
    // A drawable sets the painter's clip to its own area: each one starts
    // again from the area being painted, or the next would show only where
    // the last drawable lay. The drawables are painted one rectangle of the
    // region at a time, clipped to it alone (see WDrawablePaintArea); the
    // rectangles do not overlap, so each pixel is painted once.
    const QList<QPointer<WDrawable>> tops = m_drawables;
    // A copy, so that a drawable calling for invalidation while it paints cannot change the region
    // being walked.
    const QRegion region = m_invalidRegion;
    for (const QRect& r : region) {
        const WDrawablePaintArea area(this, p, r);
        // Nothing else clears the area when the opaque-paint attribute is set, so old pixels would
        // show through without this fill.
        p.fillRect(r, palette().brush(backgroundRole()));
        for (const QPointer<WDrawable>& d : tops) {
            if (!d)
                continue;
            p.save();
            d->drawBuffer(&p, QPoint(0, 0), false);
            p.restore();
        }
    }
    // The caret once over the whole region.
    p.setClipRegion(region);
    services().drawCursorBuffer(p, this);
    // Decorations and highlights over everything; each selection-layer
    // subtree is drawn from its root once, in the order of the object tree.
    const QSet<const WDrawable*>& layers = WDrawable::selectionLayers();
    // The set of selection layers is shared by all widgets. Climbing the parents of each shows
    // whether any belongs here, which spares the search through the whole tree when none does.
    const bool anyHere = std::any_of(layers.cbegin(), layers.cend(), [this](const WDrawable* d) {
        for (const QObject* o = d; o; o = o->parent())
            if (o == this)
                return true;
        return false;
    });
    if (!anyHere)
        return;
    // The tree is searched instead of walking the set because a QSet has no dependable order, and
    // the order decides what is painted on top.
    const QList<WDrawable*> all = findChildren<WDrawable*>();
    for (WDrawable* d : all) {
        if (d->isSelectionLayer() && !(d->parentDrawable() && d->parentDrawable()->selectionRelated())) {
            p.save();
            d->drawBuffer(&p, QPoint(0, 0), true);
            p.restore();
        }
    }
}

// ------------------------------------------------------------------ mouse

void WDrawableWidget::mousePressEvent(QMouseEvent* e)
{
    flushKeyEvents();
    WDrawableServices& s = services();
    s.restoreActiveQuantums();
    if (m_mouseButtonDown != Qt::NoButton) {
        // Another button pressed while one is held belongs to that gesture.
        if (e->buttons() & m_mouseButtonDown)
            return;
        // The button went up elsewhere: a menu opened by its press took the
        // release. That gesture is over, or no press would count again.
        endGesture();
    }
    const QPoint pos = eventPos(e);
    QList<QPointer<WDrawable>> list = childrenFromPoint(pos);
    m_mouseButtonDown = e->button();
    m_pressPosition = pos;
    const WDrawable::ModifierState mods = modifiersPressed();
    // A non-null result means the click was taken: that object becomes the captured one and no
    // drawable is asked.
    if (QObject* decorations = s.handleClick(*this, pos, e->button(), int(mods))) {
        m_captured = decorations;
        auto* frame = qobject_cast<WDecorations*>(decorations);
        // Opens a macro so that the changes made during a frame's drag form one undo step.
        // m_macroOpen records that it must be closed by the release or by endGesture.
        if (frame && frame->dragMode() != WDecorations::None) {
            s.macroBegin(QString());
            m_macroOpen = true;
        }
        return;
    }
    // Other buttons leave the selection as it is at this point.
    if (e->button() == Qt::LeftButton)
        s.deselect(nullptr);
    if (s.shiftPressed()) {
        // Repeated shift clicks on the same pile go downwards. With three selectable drawables, a
        // plain click picks index 2, shift clicks then pick 1 and 0, and the next starts again at
        // 2. A different pile, or an index already at 0, resets to the top.
        if (!(list == m_lastClickList && m_selectionCycleIndex > 0))
            m_selectionCycleIndex = int(list.size());
        selectNextDrawable(list);
    } else {
        m_captured = findTopDrawable(list, DragableDrawable);
        m_selectionCycleIndex = int(list.size());
        // The decorations of the newly selected drawable replace the dragable one as the captured
        // object, so a drag goes to them first.
        if (WDrawable* selected = selectNextDrawable(list)) {
            if (QObject* decorations = s.decorations(selected))
                m_captured = decorations;
        }
        // A captured drawable outside the hit list is put at its end, which makes it the topmost
        // candidate for the click.
        if (m_captured && !contains(list, m_captured)) {
            if (auto* d = qobject_cast<WDrawable*>(m_captured.data()))
                list.append(d);
        }
        // Works on a copy because refusals are struck from it, while m_lastClickList needs the
        // full pile to compare with the next click.
        QList<QPointer<WDrawable>> candidates = list;
        while (WDrawable* d = findTopDrawable(candidates, ClickableDrawable)) {
            if (s.isSpeaking()) {
                // A voice is speaking: the click reaches nobody.
                m_lastClickList = list;
                return;
            }
            if (d->clicked(d->pointFromWidget(pos), e->button(), mods))
                break;
            removeAll(candidates, d);
        }
    }
    m_lastClickList = list;
    if (list.isEmpty())
        s.deselect(nullptr);
}

// Also used when the usual release never reaches the drawables. It tells them nothing and does not
// emit dragFinished.
void WDrawableWidget::endGesture()
{
    m_mouseButtonDown = Qt::NoButton;
    if (m_macroOpen) {
        services().macroEnd();
        m_macroOpen = false;
    }
    m_captured = nullptr;
}

// Offers the drag to the dragable drawables in the list, topmost first, until one takes it. The
// current and the pressed position are both converted to each candidate's own coordinates.
void WDrawableWidget::offerDrag(const QList<QPointer<WDrawable>>& list, const QPoint& pos, Qt::MouseButton button)
{
    QList<QPointer<WDrawable>> candidates = list;
    const WDrawable::ModifierState mods = modifiersPressed();
    while (WDrawable* d = findTopDrawable(candidates, DragableDrawable)) {
        if (d->dragged(d->pointFromWidget(pos), d->pointFromWidget(m_pressPosition), button, mods))
            break;
        removeAll(candidates, d);
    }
}

// Keeps the captured drawable informed even when the pointer has left it. A captured object that
// is no drawable gets nothing here.
void WDrawableWidget::captureDragged(const QPoint& pos, Qt::MouseButton button)
{
    if (auto* d = qobject_cast<WDrawable*>(m_captured.data()))
        d->dragged(d->pointFromWidget(pos), d->pointFromWidget(m_pressPosition), button, modifiersPressed());
}

void WDrawableWidget::mouseMoveEvent(QMouseEvent* e)
{
    WDrawableServices& s = services();
    if (!s.hasWorkspace() || !s.ownedByEnvironment(this))
        return;
    if (s.environmentTrackMouse(this, e->globalPosition().toPoint()))
        return;
    const QPoint pos = eventPos(e);
    // While a button is held, hover handling and cursor changes are skipped, and without a
    // captured object the move has no effect.
    if (e->buttons() != Qt::NoButton) {
        flushKeyEvents();
        if (m_captured) {
            offerDrag(childrenFromPoint(pos), pos, m_mouseButtonDown);
            captureDragged(pos, m_mouseButtonDown);
        }
        return;
    }
    if (s.handleMouseOver(*this, pos))
        return;
    const QList<QPointer<WDrawable>> list = childrenFromPoint(pos);
    if (WDrawable* top = findTopDrawable(list, AnyDrawable))
        setCursor(top->mouseCursor(top->pointFromWidget(pos)));
    else
        setCursor(Qt::ArrowCursor);
}

void WDrawableWidget::mouseReleaseEvent(QMouseEvent* e)
{
    flushKeyEvents();
    WDrawableServices& s = services();
    // The environment may take this very widget away while it handles the
    // release (a click that removes a stage): nothing of it is touched then.
    const QPointer<WDrawableWidget> alive(this);
    // True only when the widget belongs to the environment and the environment did not take the
    // release itself.
    const bool routed = s.hasWorkspace() && s.ownedByEnvironment(this)
                        && !s.environmentMouseRelease(this, e->button(), e->globalPosition().toPoint());
    if (!alive)
        return;
    if (!routed) {
        // The gesture still ends here, or every later press would be
        // taken for one made while a button is down.
        if (e->button() == m_mouseButtonDown)
            endGesture();
        return;
    }
    s.restoreActiveQuantums();
    // Letting go of another button does not end the gesture of the one held.
    if (e->button() != m_mouseButtonDown)
        return;
    const QPoint pos = eventPos(e);
    const QList<QPointer<WDrawable>> list = childrenFromPoint(pos);
    m_mouseButtonDown = Qt::NoButton;
    if (!m_captured)
        return;
    bool dragTookPlace = false;
    // The macro is open only after a press on a frame with a drag mode, so dragFinished is emitted
    // for those gestures alone.
    if (m_macroOpen) {
        s.macroEnd();
        m_macroOpen = false;
        dragTookPlace = true;
    }
    // Passing no button tells the drawables that this is the last call of the drag.
    offerDrag(list, pos, Qt::NoButton);
    // Guarded separately because the calls below may delete the object; the casts then give null
    // and nothing is called on it.
    QPointer<QObject> captured = m_captured;
    captureDragged(pos, Qt::NoButton);
    if (auto* d = qobject_cast<WDrawable*>(captured.data()))
        d->clicked(d->pointFromWidget(pos), Qt::NoButton, modifiersPressed());
    if (!alive)
        return;
    if (dragTookPlace)
        emit dragFinished(qobject_cast<WDrawable*>(captured.data()));
    m_captured = nullptr;
}

void WDrawableWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    flushKeyEvents();
    WDrawableServices& s = services();
    const QPoint pos = eventPos(e);
    QList<QPointer<WDrawable>> list = childrenFromPoint(pos);
    const WDrawable::ModifierState mods = modifiersPressed();
    if (QObject* decorations = s.handleDoubleClick(*this, pos, m_mouseButtonDown, int(mods))) {
        m_captured = decorations;
        return;
    }
    if (m_mouseButtonDown == Qt::LeftButton)
        s.deselect(nullptr);
    m_captured = findTopDrawable(list, DoubleClickableDrawable);
    m_selectionCycleIndex = int(list.size());
    if (WDrawable* selected = selectNextDrawable(list)) {
        if (QObject* decorations = s.decorations(selected))
            m_captured = decorations;
    }
    if (m_captured && !contains(list, m_captured)) {
        if (auto* d = qobject_cast<WDrawable*>(m_captured.data()))
            list.append(d);
    }
    // The topmost double-clickable drawable is asked first, or a clickable one if there is none.
    // After a refusal the search goes on through the clickable ones only.
    WDrawable* d = findTopDrawable(list, DoubleClickableDrawable);
    if (!d)
        d = findTopDrawable(list, ClickableDrawable);
    while (d) {
        if (s.isSpeaking())
            return;
        if (d->doubleClicked(d->pointFromWidget(pos), m_mouseButtonDown, mods))
            break;
        removeAll(list, d);
        d = findTopDrawable(list, ClickableDrawable);
    }
    // Refusals were struck from the list itself, not from a copy as in a press, so it is also
    // empty when everyone under the pointer has refused.
    if (list.isEmpty())
        s.deselect(nullptr);
}

void WDrawableWidget::wheelEvent(QWheelEvent* e)
{
    flushKeyEvents();
    WDrawableServices& s = services();
    if (!s.hasWorkspace() || !s.ownedByEnvironment(this))
        return;
    if (s.environmentTrackMouse(this, e->globalPosition().toPoint()))
        return;
    const QPoint pos = e->position().toPoint();
    // Horizontal movement counts only when there is no vertical one: an angle delta of (0, 120)
    // gives 120, and (-120, 0) gives -120.
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    QList<QPointer<WDrawable>> candidates = childrenFromPoint(pos);
    const WDrawable::ModifierState mods = modifiersPressed();
    while (WDrawable* d = findTopDrawable(candidates, WheelableDrawable)) {
        if (d->wheelled(d->pointFromWidget(pos), Qt::NoButton, mods, delta))
            break;
        removeAll(candidates, d);
    }
}

void WDrawableWidget::contextMenuEvent(QContextMenuEvent* e)
{
    flushKeyEvents();
    const QList<QPointer<WDrawable>> list = childrenFromPoint(e->pos());
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (!*it)
            continue;
        // The drawable's own menu is preferred, then one made for it; a drawable with neither lets
        // the search go on to the one beneath.
        QMenu* menu = (*it)->contextMenu();
        if (!menu)
            menu = WDrawableContextMenus::menuFor(it->data(), this);
        if (menu) {
            menu->exec(e->globalPos());
            e->accept();
            // The menu is deleted whichever source it came from, so contextMenu() must hand over a
            // heap object that nobody else keeps.
            delete menu;
            return;
        }
    }
}

// ------------------------------------------------------------------- keys

bool WDrawableWidget::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // QWidget::event would use Tab and Backtab to move the focus. Going straight to
        // keyPressEvent queues them, and F10, as input.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_F10) {
            keyPressEvent(k);
            return true;
        }
    }
    return QWidget::event(e);
}

// Takes ownership of the event. The counter rises once for each notification sent, which
// receiveKeyEvent depends on.
void WDrawableWidget::queueKey(QKeyEvent* copy)
{
    m_keyQueue.append(copy);
    ++m_pendingKeyNotifications;
    emit keyEventPending();
}

void WDrawableWidget::keyPressEvent(QKeyEvent* e)
{
    if (!m_keyQueue.isEmpty()) {
        QKeyEvent* last = m_keyQueue.last();
        const QString lt = last->text();
        const QString et = e->text();
        // Only plain presses ending in a letter or digit are joined. Typing a, b, c before a flush
        // leaves one event with text "abc", count 3 and key 0, since it stands for no single key.
        // A space or an arrow between them stays separate, which keeps the order.
        if (last->type() == QEvent::KeyPress && last->modifiers() == Qt::NoModifier
            && e->modifiers() == Qt::NoModifier && !lt.isEmpty() && !et.isEmpty() && lt.back().isLetterOrNumber()
            && et.back().isLetterOrNumber()) {
            auto* merged = new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, lt + et, e->isAutoRepeat(),
                                         ushort(lt.size() + et.size()));
            // No new notification is sent, as the one for the replaced event is still due.
            m_keyQueue.last() = merged;
            delete last;
            return;
        }
    }
    // Qt destroys its event after the handler returns, so the queue needs a copy of its own.
    queueKey(new QKeyEvent(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count())));
}

void WDrawableWidget::keyReleaseEvent(QKeyEvent* e)
{
    // Releases of printing keys are dropped. Those of keys such as Ctrl are kept, because
    // flushKeyEvents updates the rotate mode on them.
    if (e->key() == 0 || (!e->text().isEmpty() && e->text().at(0).isPrint()))
        return;
    queueKey(new QKeyEvent(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count())));
}

void WDrawableWidget::receiveKeyEvent()
{
    // Only the last outstanding notification flushes. With three events queued, the first two just
    // count down 3, 2, 1 and the third empties the queue; one arriving when the counter is already
    // 0 does nothing.
    if (m_pendingKeyNotifications > 0 && --m_pendingKeyNotifications == 0)
        flushKeyEvents();
}

void WDrawableWidget::flushKeyEvents()
{
    // Noted before the loop empties the queue: only waiting keys put paints off, so a flush
    // without keys asks for no repaint.
    const bool hadKeys = !m_keyQueue.isEmpty();
    WDrawableServices& s = services();
    // Each event leaves the queue before it is handled, so a flush started from inside a handler
    // goes on with the next one and does not repeat it.
    while (!m_keyQueue.isEmpty()) {
        QKeyEvent* k = m_keyQueue.takeFirst();
        if (s.processInput(k)) {
            delete k;
            continue;
        }
        s.restoreActiveQuantums();
        if (k->type() == QEvent::KeyPress) {
            // In mode 0 keys act on the selected drawables; in mode 1, below, they go to the text
            // input.
            if (s.interactMode() == 0) {
                switch (k->key()) {
                case Qt::Key_Delete: s.deleteSelectedDrawables(); break;
                case Qt::Key_Left:
                case Qt::Key_Up:
                case Qt::Key_Right:
                case Qt::Key_Down: s.nudgeSelection(k->key()); break;
                default: break;
                }
            }
            s.setRotateMode(s.ctrlPressed());
            WDrawable* target = s.firstTextInputParent();
            if (target && s.interactMode() == 1) {
                static const int navigation[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                                 Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
                const bool isNavigation = std::find(std::begin(navigation), std::end(navigation), k->key())
                                          != std::end(navigation);
                const bool ctrlOnly = s.ctrlPressed() && !s.altGrPressed();
                // Ctrl combinations are withheld from the text, except navigation keys: Ctrl+C is
                // not typed, Ctrl+Left gets through. AltGr is checked because it can show up as
                // Ctrl together with Alt, and its characters must still be typed.
                if (!(ctrlOnly && !isNavigation))
                    target->inputText(k->text(), k->key());
            }
        } else {
            s.setRotateMode(s.ctrlPressed());
        }
        delete k;
    }
    m_pendingKeyNotifications = 0;
    // Paints that came while keys were queued were put off: their areas
    // are painted now.
    if (hadKeys && !m_invalidRegion.isEmpty())
        update(m_invalidRegion);
}

// ------------------------------------------------------ focus, hover, size

void WDrawableWidget::focusInEvent(QFocusEvent* e)
{
    flushKeyEvents();
    QWidget::focusInEvent(e);
    emit gainedFocus(this);
}

void WDrawableWidget::focusOutEvent(QFocusEvent* e)
{
    flushKeyEvents();
    // Losing the focus through Tab neither reaches the base handler nor emits lostFocus.
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) {
        e->ignore();
        return;
    }
    QWidget::focusOutEvent(e);
    emit lostFocus(this);
}

void WDrawableWidget::enterEvent(QEnterEvent* e)
{
    flushKeyEvents();
    QWidget::enterEvent(e);
    emit mouseEntered(this);
}

void WDrawableWidget::leaveEvent(QEvent* e)
{
    flushKeyEvents();
    QWidget::leaveEvent(e);
    emit mouseExited(this);
}

void WDrawableWidget::resizeEvent(QResizeEvent* e)
{
    flushKeyEvents();
    QWidget::resizeEvent(e);
    protectBuffer(200);
    // The scale depends on the widget's size, so everything is repainted, not just the newly
    // exposed part.
    update(rect());
}

// ------------------------------------------------------------ drag & drop

void WDrawableWidget::dragEnterEvent(QDragEnterEvent* e)
{
    flushKeyEvents();
    // Only the kind of data is judged here; whether a drawable at the pointer wants it is decided
    // on each move.
    if (dropUsable(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void WDrawableWidget::dragMoveEvent(QDragMoveEvent* e)
{
    flushKeyEvents();
    if (!dropUsable(e->mimeData())) {
        e->ignore();
        return;
    }
    const QString className = droppedClassName(e->mimeData());
    const QList<QPointer<WDrawable>> list = childrenFromPoint(e->position().toPoint());
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        // Only the class is known to the drawable at this stage. dropEvent asks again with the XML
        // itself, so a drop may still be refused after the pointer showed it as possible.
        if (*it && (*it)->willAcceptDrop(className, QString())) {
            e->acceptProposedAction();
            return;
        }
    }
    e->ignore();
}

void WDrawableWidget::dropEvent(QDropEvent* e)
{
    flushKeyEvents();
    if (!dropUsable(e->mimeData()))
        return;
    QSize size;
    const QString xml = dropXml(e->mimeData(), size);
    if (xml.isEmpty())
        return;
    // The target is found by the dropped class and the drop itself (a
    // paragraph tells a symbol picture from another); only what a target
    // takes is ever made from the dropped XML.
    const QStringList types = WXmlSerializer::drawableTypes(xml);
    const QPoint pos = e->position().toPoint();
    WDrawable* target = nullptr;
    const QList<QPointer<WDrawable>> under = childrenFromPoint(pos);
    for (auto it = under.crbegin(); it != under.crend() && !target && !types.isEmpty(); ++it)
        if (*it && (*it)->willAcceptDrop(types.first(), xml))
            target = it->data();
    if (!target)
        return;
    // Pictures bring their size along; for dropped XML the drawable is built briefly to be
    // measured and then deleted. The target receives the XML, not this instance.
    if (!size.isValid()) {
        QList<QPointer<WDrawable>> dropped;
        WXmlSerializer::deserializeDrawables(xml, dropped, nullptr, {types.first()});
        if (!dropped.isEmpty() && dropped.first())
            size = dropped.first()->absoluteGeometry().size();
        for (const QPointer<WDrawable>& d : std::as_const(dropped))
            delete d.data();
    }
    const QPoint at = target->inverseWidgetMatrix().map(pos);
    // Centres the drop on the pointer in the target's coordinates. A size of 100x40 dropped at
    // (200, 100) gives a rectangle with its top left corner at (151, 81), after integer rounding.
    QRect r(QPoint(0, 0), size);
    r.moveCenter(at);
    target->acceptDrop(xml, r, 0);
    e->acceptProposedAction();
}

// The meta-object code of this class, compiled with it.
#include "moc_WDrawableWidget.cpp"
