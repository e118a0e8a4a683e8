#pragma once
#include <QCursor>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <QUuid>

class QMenu;
class QPainter;
class QUndoCommand;
class WDecorations;
class WDrawableBufferCache;
class WDrawableWidget;
class WXmlSerializer;

// Base of everything visible: every drawable belongs to the drawable tree.
//
// A drawable has a rectangle in its parent's coordinates (which may be
// mirrored: right left of left, bottom above top), a rotation about the
// centre of that rectangle, and a scale mode that maps its own content
// coordinates into it. Its children are drawn in list order, the last on
// top. It paints its own content once into a buffer pixmap kept in the
// application's buffer cache; a change of content damages it (the buffer
// goes), a change of place only invalidates the area it covers.
class WDrawable : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int left READ left WRITE setLeft)
    Q_PROPERTY(int top READ top WRITE setTop)
    Q_PROPERTY(int right READ right WRITE setRight)
    Q_PROPERTY(int bottom READ bottom WRITE setBottom)
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int height READ height WRITE setHeight)
    Q_PROPERTY(qreal angle READ angle WRITE setAngle)
    Q_PROPERTY(QSize size READ size WRITE setSize)
    Q_PROPERTY(QRect geometry READ geometry WRITE setGeometry)
    Q_PROPERTY(QRect bounds READ bounds)
    Q_PROPERTY(bool selectable READ selectable WRITE setSelectable)
    Q_PROPERTY(bool textSelectable READ textSelectable WRITE setTextSelectable)
    Q_PROPERTY(bool clickable READ clickable WRITE setClickable)
    Q_PROPERTY(bool doubleClickable READ doubleClickable WRITE setDoubleClickable)
    Q_PROPERTY(bool dragable READ dragable WRITE setDragable)
    Q_PROPERTY(QSize contentsSize READ contentsSize)
    Q_PROPERTY(bool reflected READ reflected)
    Q_PROPERTY(bool inverted READ inverted)
    Q_PROPERTY(ScaleMode scaleMode READ scaleMode WRITE setScaleMode)
    Q_PROPERTY(bool visible READ visible WRITE setVisible)
    Q_PROPERTY(bool serializing READ serializing WRITE setSerializing)

public:
    enum ScaleMode { ScaleNone = 0, ScaleWidth = 1, ScaleHeight = 2, ScaleMax = 3, ScaleFull = 4 };
    Q_ENUM(ScaleMode)
    enum ModifierFlag { NoModifier = 0, ShiftPressed = 1, AltPressed = 2, CtrlPressed = 4 };
    Q_DECLARE_FLAGS(ModifierState, ModifierFlag)

    explicit WDrawable(QObject* parent = nullptr, bool selectionLayer = false);
    ~WDrawable() override;

    // Painting (buffered, printed, unclipped).
    virtual void printContents(QPainter& painter);
    virtual void drawToPixmap(QPixmap& pixmap, bool clear);
    virtual void drawUnclipped(QPainter& painter, const QSize& size, const WDrawable& root);
    virtual void drawBuffer(QPainter* painter, const QPoint& offset, bool force);

    // The size of the drawable's own content space. The plain drawable has
    // the size of its normalized rectangle.
    virtual QSize contentsSize() const;

    // A drawable placed in a place (see setPlacesChild) answers the place's
    // geometry and visibility, and its geometry setters move the place.
    virtual int left() const { const WDrawable* p = place(); return p ? p->left() : m_geometry.left(); }
    virtual int top() const { const WDrawable* p = place(); return p ? p->top() : m_geometry.top(); }
    virtual int right() const { const WDrawable* p = place(); return p ? p->right() : m_geometry.right(); }
    virtual int bottom() const { const WDrawable* p = place(); return p ? p->bottom() : m_geometry.bottom(); }
    virtual int width() const { return right() - left() + 1; }
    virtual int height() const { return bottom() - top() + 1; }
    virtual QSize size() const { return QSize(width(), height()); }
    virtual const QRect& geometry() const { const WDrawable* p = place(); return p ? p->geometry() : m_geometry; }
    virtual const QRect& oldGeometry() const { return m_oldGeometry; }
    virtual QRect absoluteGeometry() const
    {
        const WDrawable* p = place();
        return p ? p->absoluteGeometry() : m_geometry.normalized();
    }
    virtual QRect oldAbsoluteGeometry() const { return m_oldGeometry.normalized(); }

    virtual bool selectable() const { return m_selectable; }
    virtual bool textSelectable() const { return m_textSelectable; }
    virtual bool clickable() const { return m_clickable; }
    virtual bool doubleClickable() const { return m_doubleClickable; }
    virtual bool dragable() const { return m_dragable; }
    virtual bool visible() const { const WDrawable* p = place(); return p ? p->visible() : m_visible; }
    virtual bool wheelable() const { return m_wheelable; }
    // Own visibility or any parent's is off.
    virtual bool isHidden() const;
    virtual bool isActiveQuantum();

    // The rotated bounding rectangle in the parent's coordinates, and the
    // same in widget pixels and relative to an ancestor.
    virtual QRect bounds() const;
    virtual QRect widgetBounds() const;
    virtual QRect relativeBounds(const WDrawable* ancestor) const;
    virtual QRegion widgetRegion() const;

    // A new selection frame for this drawable, beside it (in its parent
    // drawable, or its widget at top level).
    virtual WDecorations* decorate();
    virtual bool draggableFromPoint(const QPoint& point) const;

    virtual WDrawable* parentDrawable() const { return m_parentDrawable; }
    virtual WDrawableWidget* parentWidget() const { return m_parentWidget; }
    virtual const QList<QPointer<WDrawable>>& childDrawables() const { return m_children; }
    virtual double angle() const { return m_angle; }
    // Every drawable under the point (content coordinates), each parent
    // before its descendants, the topmost last.
    virtual QList<QPointer<WDrawable>> childrenFromPoint(const QPoint& point);
    // From the root to this drawable.
    virtual QList<QPointer<WDrawable>> ancestry();
    virtual bool selectionRelated() const;
    virtual bool hasGeometry() const { return true; }

    // Saving and loading.
    virtual void serialize(WXmlSerializer& s) const;
    virtual bool deserialize(WXmlSerializer& s);
    // Takes the identifier a file gave it, as reading the drawable does,
    // unless another drawable has it; false when it keeps its own.
    bool takeSavedIdentifier(const QUuid& id);
    virtual void saveData(WXmlSerializer& s) const;
    virtual void saveChildren(WXmlSerializer& s) const;
    virtual bool loadData(WXmlSerializer& s);
    virtual bool loadChildren(WXmlSerializer& s);
    virtual void finalizeLoad() {}

    virtual bool willAcceptDrop(const QString& className, const QString& data) const;
    virtual QPixmap compositePixmap();
    virtual QMenu* contextMenu() { return nullptr; }
    virtual QUndoCommand* createDeleteCommand(QUndoCommand* parent) const;

    virtual bool bufferProtected() const;
    virtual bool damagePending() const { return m_damagePending; }
    virtual bool containerOnly() const { return false; }
    virtual QCursor mouseCursor(const QPoint& point);
    // Mouse gestures, in content coordinates; true when handled.
    virtual bool clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers);
    virtual bool doubleClicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers);
    virtual bool dragged(const QPoint& point, const QPoint& pressPoint, Qt::MouseButton button,
                         ModifierState modifiers);
    virtual void resized(const QSize& size);
    virtual bool wheelled(const QPoint& point, Qt::MouseButton button, ModifierState modifiers, int delta);
    virtual QPixmap bufferPixmap();
    virtual bool bufferOverridden() { return false; }
    // Paints the drawable's own content in content coordinates.
    virtual void drawContents(QPainter& painter);
    // A new drawable of the same class under that parent.
    virtual WDrawable* createOneOf(QObject* parent) const;
    virtual QRegion unifiedClipRegion() const;
    virtual QPixmap fixBuffer();
    // What the drawable paints, as bytes equal for any drawable that paints
    // the same pixels at the same place within a pixel (its picture, colours
    // and size), so that those share one buffer; empty for a drawable whose
    // painting depends on more than that (it keeps a buffer of its own).
    virtual QByteArray sharedBufferLook() const { return {}; }
    virtual void writeHardDefaults() {}

    // Non-virtual helpers.
    bool reflected() const { return right() < left(); }
    bool inverted() const { return bottom() < top(); }
    bool intersects(const QPoint& p) const { return m_geometry.contains(p); }
    bool intersects(const QRect& r) const { return m_geometry.normalized().intersects(r.normalized()); }
    ScaleMode scaleMode() const { return m_scaleMode; }
    bool serializing() const { return m_serializing; }
    void setSerializing(bool on) const { m_serializing = on; }
    bool rendered() const { return m_rendered; }
    // Counts as drawn already: the factory releases it with no others.
    void clearUnrenderedFlag();
    bool dragging() const { return m_dragging; }
    // The drawable's identifier. Only one that was asked for (or saved) is
    // in the factory's table, to be found by it: most drawables (a word's
    // runs and pictures) are never looked for, and a table of every one
    // cost a lookup each time one was made or deleted.
    QUuid guid() const;
    bool hasRotation() const;
    QPoint pointFromWidget(const QPoint& widgetPoint) const;
    QPoint pointFromAncestor(const WDrawable* ancestor, const QPoint& point) const;
    QPoint pointFromChild(const WDrawable* ancestor, const QPoint& point) const;
    QTransform localMatrix() const { return localMatrix(false); }
    QTransform localScalingMatrix() const { return localMatrix(true); }
    QTransform relativeMatrix(const WDrawable* ancestor) const;
    QTransform inverseRelativeMatrix(const WDrawable* ancestor) const;
    QTransform relativeScalingMatrix(const WDrawable* ancestor) const;
    QTransform inverseRelativeScalingMatrix(const WDrawable* ancestor) const;
    QTransform widgetMatrix() const { return relativeMatrix(nullptr); }
    QTransform inverseWidgetMatrix() const { return inverseRelativeMatrix(nullptr); }
    QTransform scalingWidgetMatrix() const { return relativeScalingMatrix(nullptr); }
    QTransform inverseScalingWidgetMatrix() const { return inverseRelativeScalingMatrix(nullptr); }
    QRegion transformLocalRegion(const QRegion& region) const;
    double widgetAngle() const;
    bool widgetReflected() const;
    bool widgetInverted() const;
    bool isInvalid() const;
    void assignFrom(const WDrawable* source);
    WDrawable& operator=(const WDrawable& source)
    {
        assignFrom(&source);
        return *this;
    }
    bool isSelectionLayer() const { return m_selectionLayer; }

    // What the drawable shows changed: its parent hears of it first
    // (onContentsChanged), then those connected to contentsWereChanged.
    // Called as `emit contentsChanged()`. Not a signal of its own: a
    // connection of every drawable to itself took more memory than many
    // small drawables hold (a long document has hundreds of thousands).
    // Nothing is told while the drawable's signals are blocked.
    void contentsChanged();
    // An edit to run as an undoable command: the drawable services run it,
    // then actionRequested tells those connected. Called as
    // `emit doAction(command)`, like contentsChanged; while the signals are
    // blocked the command is deleted unrun.
    void doAction(QUndoCommand* pAction);
    // Emits geometryChanged with the rectangle when anything may be
    // connected to it. Layouts move thousands of words a pass and next to
    // nothing listens to theirs; asking Qt whether anything does reads the
    // object's connection data, cold for most words, at every move.
    void tellGeometryChanged(const QRect& r)
    {
        if (m_geometryWatchers > 0)
            emit geometryChanged(r);
    }

signals:
    void contentsWereChanged();
    void geometryChanged(QRect localGeometry);
    void actionRequested(QUndoCommand* pAction);
    void destroyed(QUuid guid);

public slots:
    virtual void setLeft(int x);
    virtual void setTop(int y);
    virtual void setRight(int x);
    virtual void setBottom(int y);
    virtual void moveTo(const QPoint& p);
    virtual void moveTo(int x, int y);
    virtual void moveBy(const QPoint& d);
    virtual void moveBy(int dx, int dy);
    virtual void setWidth(int w);
    virtual void setHeight(int h);
    virtual void setSize(const QSize& s);
    virtual void setSize(int w, int h);
    // The one place where the geometry changes.
    virtual void setGeometry(const QRect& r);
    virtual void setGeometry(int x, int y, int w, int h);
    virtual void setOldGeometry(const QRect& r) { m_oldGeometry = r; }
    virtual void setSelectable(bool on) { m_selectable = on; }
    virtual void setTextSelectable(bool on) { m_textSelectable = on; }
    virtual void setClickable(bool on) { m_clickable = on; }
    virtual void setDoubleClickable(bool on) { m_doubleClickable = on; }
    virtual void setDragable(bool on) { m_dragable = on; }
    virtual void setVisible(bool on);
    virtual void setWheelable(bool on) { m_wheelable = on; }
    virtual void rotate(qreal delta) { setAngle(m_angle + delta); }
    virtual void setAngle(qreal angle);
    virtual void bringForward();
    virtual void sendBackward();
    virtual void bringToFront();
    virtual void sendToBack();
    virtual void moveBehind(const WDrawable* sibling);
    virtual void moveInFrontOf(const WDrawable* sibling);
    virtual void copyTo(WDrawable* target, int x = 0, int y = 0) const;
    virtual void copyTo(WDrawable* target, const QPoint& p) const { copyTo(target, p.x(), p.y()); }
    virtual void copyChildrenTo(WDrawable* target, int dx = 0, int dy = 0) const;
    virtual void copyChildrenTo(WDrawable* target, const QPoint& d) const { copyChildrenTo(target, d.x(), d.y()); }
    virtual void setScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    void setBufferProtected(bool on);
    void setDragging(bool on) { m_dragging = on; }
    virtual void damage(bool isRedraw = false);
    virtual bool invalidate(const QRect& rect, bool updateNow, bool firstCall = true);
    virtual bool invalidate();
    virtual bool repaint();
    virtual void inputText(const QString& input, int key);
    virtual void reparent(QObject* parent);
    // A drawable in no tree that holds drawables until they are deleted
    // names the widget of `shown`, hidden: what moves into it from that
    // widget keeps naming it, and is not walked on the way in. Nothing
    // under it reaches the widget (it is none of the widget's drawables),
    // and it names no widget once that widget goes.
    void holdForWidgetOf(const WDrawable& shown);
    // Gives up the identifiers of the drawable and everything below it
    // ahead of a deletion that comes later (see WDrawableFactory::forget):
    // none of them is found by its identifier from now on, nor is anything
    // put below it afterwards, and a drawable made meanwhile may take one
    // of them. Only the drawable is marked, whatever it holds: its
    // descendants leave the table when they are deleted.
    void withdrawIdentifiers() { m_identifiersWithdrawn = true; }
    // This drawable or one above it gave its identifiers up.
    bool identifiersWithdrawn() const;
    // Gives drawables that are children of one drawable, in the order
    // given, to another as reparent would one by one, put in its stacking
    // order right after `after`, else right before `before`, else at the
    // end. Its cost follows the number of children of both parents, not
    // that times the number moved. False, and nothing moved, when they do
    // not share a parent drawable or the sibling named is not a child of
    // `to`.
    static bool moveChildren(const QList<WDrawable*>& drawables, WDrawable* to, const WDrawable* after,
                             const WDrawable* before = nullptr);
    // Puts children of one drawable, in the order given, in its stacking
    // order right after `after`, else right before `before`, else at the
    // end, as moveInFrontOf would one by one. Its cost follows the number
    // of the parent's children, not that times the number put (a run of
    // words pasted into a long paragraph). False, and nothing moved, when
    // they do not share a parent drawable or the sibling named is not one
    // of its other children.
    static bool restackChildren(const QList<WDrawable*>& drawables, const WDrawable* after,
                                const WDrawable* before = nullptr);
    // Whether the drawable's area is all that invalidate() repaints, so
    // that its parent can ask for it together with its siblings'; false
    // where invalidating it repaints other places too.
    virtual bool invalidatesOwnAreaOnly() const { return true; }
    virtual bool acceptsTextInput() const { return false; }
    virtual void acceptDrop(QString xmlObject, const QRect& localGeometry, int pasteFlags = 0);
    virtual void readDefaults() {}
    virtual bool writeDefaults() const { return true; }

protected slots:
    virtual void childContentsChanged();
    virtual void onContentsChanged();

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;
    virtual void copyChildren(const WDrawable* source);
    virtual void copyToNewChild(WDrawable* newChild, const WDrawable* source) const;
    // The class's own data; the plain drawable has none.
    virtual void copyContents(const WDrawable* source);
    bool visibilityChanging() const { return m_visibilityChanging; }

public:
    // While one lives, what the drawables below `owner` ask to have
    // repainted is gathered in the owner, and asked for once when it ends,
    // as the rectangle around it all (a paragraph laid out again moves each
    // of its words, and each would walk its children and then up to the
    // window). The owner's own changes ask as before. Nothing is held back
    // while a selection frame exists, as it is painted unclipped by its
    // ancestors.
    class RepaintBatch
    {
    public:
        explicit RepaintBatch(WDrawable* owner);
        ~RepaintBatch();
        RepaintBatch(const RepaintBatch&) = delete;
        RepaintBatch& operator=(const RepaintBatch&) = delete;

    private:
        QPointer<WDrawable> m_owner;
        bool m_active = false;
        WDrawable* m_outer = nullptr;
        QRect m_outerArea;
    };
    // The place that carries this drawable's geometry and visibility: its
    // parent drawable when that one places its child; else null.
    WDrawable* place() const
    {
        if (!m_placed)
            return nullptr;
        WDrawable* p = m_parentDrawable.data();
        return p && p->m_placesChild ? p : nullptr;
    }
    bool placesChild() const { return m_placesChild; }
    // Marks the drawable as one that a place shows (other children of the
    // place, such as selection frames, keep their own geometry).
    void setPlaced(bool on) { m_placed = on; }
    bool placed() const { return m_placed; }
    // The drawable's own rectangle and visible flag, whatever place it sits
    // in; the setters change them without reaching the place.
    const QRect& selfGeometry() const { return m_geometry; }
    void setSelfGeometry(const QRect& r);
    bool selfVisible() const { return m_visible; }
    void setSelfVisible(bool on);

protected:
    // A place shows one drawable at a time as its child and carries that
    // child's geometry and visibility (the child sits at (0, 0) inside).
    void setPlacesChild(bool on) { m_placesChild = on; }
    // Where this drawable's selection frame lives: beside it, in its parent
    // drawable, or in its widget at top level.
    QObject* decorationOwner() const;

private:
    friend class WDrawableBufferCache;
    friend class WDrawableFactory;
    friend class WDrawableWidget;
    virtual void copyWDrawable(const WDrawable* source);
    QTransform localMatrix(bool scalingOnly) const;
    // The scale localMatrix() ends with, for contents of that size.
    void localScale(const QSize& contents, bool reflected, bool inverted, double& sx, double& sy) const;
    QList<QPointer<WDrawable>>* siblingList() const;
    void changeGUID(const QUuid& guid);
    void setParentWidget(WDrawableWidget* widget);
    void callResized();
    bool invalidateSelectionRelatedChildren(bool repaint);
    static void invalidateSiblings(const QList<WDrawable*>& drawables);
    // Puts children of `parent` first among its object children (see
    // moveChildren).
    static void bringToFrontOfObjects(WDrawable* parent, const QList<WDrawable*>& drawables);
    bool invalidateSelectionRelatedChildren(bool repaint, bool related, const QSet<const WDrawable*>& holders);
    void removeFromParents();
    // What a drawable being painted hands its children: its matrix into the
    // widget, the clip it and its ancestors leave, whether it is mirrored
    // either way, and whether it belongs to a selection layer. Each child
    // works its own out from these instead of walking up to the root. The
    // buffer cache is looked up once for the whole subtree. While every
    // matrix on the way only scaled and moved, the clip is a rectangle
    // (clipRect) and no region is made; a turn makes it a region (clip).
    struct PaintContext
    {
        QTransform matrix;
        QRegion clip;
        QRect clipRect;
        bool rectangular = false;
        bool reflected = false;
        bool inverted = false;
        bool related = false;
        WDrawableBufferCache* cache = nullptr;
    };
    void drawBufferIn(QPainter* painter, const QPoint& offset, bool force, const PaintContext& parent);
    // The children shown, in their order, kept from one paint to the next
    // by a drawable with many children mostly hidden (the first page's
    // text body holds every paragraph of a long document): a paint visits
    // only those, where each hidden one cost it a look. Any change of the
    // children, of their order or of whether one shows lets the list go.
    void keepShownChildren();
    void childrenChanged();
    // Every selection-layer drawable alive, so a widget with none of them
    // need not look through its whole tree for them at each paint.
    static QSet<const WDrawable*>& selectionLayers();
    // A selection layer lies somewhere below this drawable.
    bool holdsSelectionLayer() const;
    // Below the owner of the repaint batch alive (see RepaintBatch): `rect`
    // is added to what the owner asks for at its end.
    bool holdBackRepaint(const QRect& rect) const;
    static inline WDrawable* s_repaintBatchOwner = nullptr;
    // In the owner's own coordinates, as its children's geometry is.
    static inline QRect s_repaintBatchArea;

    QRect m_oldGeometry;
    double m_angle = 0;
    bool m_selectable = false;
    bool m_textSelectable = false;
    bool m_clickable = false;
    bool m_doubleClickable = false;
    bool m_dragable = false;
    bool m_visible = true;
    bool m_wheelable = false;
    // Set by withdrawIdentifiers (in room the flags above leave free).
    bool m_identifiersWithdrawn = false;
    ScaleMode m_scaleMode = ScaleNone;
    // Where the buffer cache keeps this drawable's buffer (its entry says
    // whether it still does).
    mutable qint32 m_bufferSlot = -1;
    QPointer<WDrawable> m_parentDrawable;
    QList<QPointer<WDrawable>> m_children;
    WDrawableWidget* m_parentWidget = nullptr;
    bool m_ownBufferProtected = false;
    bool m_damagePending = false;
    bool m_dragging = false;
    bool m_bufferReflected = false;
    bool m_bufferInverted = false;
    mutable bool m_serializing = false;
    const bool m_selectionLayer;
    bool m_visibilityChanging = false;
    bool m_rendered = false;
    bool m_placesChild = false;
    bool m_placed = false;
    // The constructor is done: changes reach onContentsChanged.
    bool m_made = false;
    // The connections to geometryChanged, as connectNotify and
    // disconnectNotify told them; kManyWatchers once a disconnection of
    // several went untold (never 0 while something is connected).
    static constexpr int kManyWatchers = 1 << 30;
    int m_geometryWatchers = 0;
    QUuid m_guid;
    // The identifier was handed out and is in the factory's table.
    mutable bool m_guidKnown = false;
    // A list of the children shown is kept (keepShownChildren).
    bool m_shownChildrenKept = false;
    QRect m_geometry;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WDrawable::ModifierState)
