#pragma once
#include "WDrawable.h"

#include <QList>
#include <QPointer>
#include <QRegion>
#include <QWidget>

class QKeyEvent;
class QTimer;
class QUndoCommand;

// The widget that hosts a tree of drawables: it owns the top-level
// drawables, scales their content coordinates to its own size, keeps the
// region that needs repainting and paints it from the drawables' buffers.
//
// Key events are queued and a run of plain letters and digits merges into
// one event; the queue is handed to the input manager once the event loop
// has delivered the burst, or before any mouse, focus, drag or resize event
// is handled, so keys and mouse actions keep their order. Mouse events go to
// the selection's decorations first, then to the drawables under the
// pointer, topmost first, until one takes them.
class WDrawableWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QSize contentsSize READ contentsSize WRITE setContentsSize)
    Q_PROPERTY(QRegion invalidRegion READ invalidRegion)
public:
    enum DrawableType {
        WheelableDrawable = 0,
        ClickableDrawable,
        DoubleClickableDrawable,
        DragableDrawable,
        SelectableDrawable,
        AnyDrawable
    };

    explicit WDrawableWidget(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    // A copy of another widget's drawable tree.
    WDrawableWidget(const WDrawableWidget& other, bool dataStructureOnly = false, QWidget* parent = nullptr,
                    Qt::WindowFlags f = Qt::WindowFlags());
    ~WDrawableWidget() override;
    WDrawableWidget& operator=(const WDrawableWidget& other);
    void copyDrawablesFrom(const WDrawableWidget& other);

    // The widget scale; an invalid size stands for the contents size.
    QTransform localMatrix(const QSize& size) const;
    QList<QPointer<WDrawable>> childrenFromPoint(const QPoint& widgetPoint);
    static WDrawable* findTopDrawable(const QList<QPointer<WDrawable>>& list, DrawableType type);
    WDrawable* selectNextDrawable(const QList<QPointer<WDrawable>>& list);
    WDrawable::ModifierState modifiersPressed() const;

    void invalidate(const QRegion& region) { m_invalidRegion += region; }
    const QRegion& invalidRegion() const { return m_invalidRegion; }
    bool hasPendingKeyEvents() const { return !m_keyQueue.isEmpty(); }
    // The queued key events (merged), oldest first.
    QList<const QKeyEvent*> pendingKeyEvents() const;
    void flushKeyEvents();

    Qt::MouseButton mouseButtonDown() const { return m_mouseButtonDown; }
    WDrawable::ScaleMode scaleMode() const { return m_scaleMode; }
    QSize contentsSize() const { return m_contentsSize; }
    bool bufferProtected() const { return m_bufferProtected; }
    bool dataStructureOnly() const { return m_dataStructureOnly; }
    QList<QPointer<WDrawable>> listDrawables() const { return m_drawables; }
    QObject* capturedObject() const { return m_captured; }

    virtual bool willAcceptDrop(const QString& className, const QString& data) const;
    virtual WDrawable* findTargetDrawableForDrop(const QPoint& pos, WDrawable* dropped);

signals:
    void doAction(QUndoCommand* pNewCommand);
    void mouseEntered(WDrawableWidget* widget);
    void mouseExited(WDrawableWidget* widget);
    void gainedFocus(WDrawableWidget* widget);
    void lostFocus(WDrawableWidget* widget);
    void dragFinished(WDrawable* pDraggedDrawable);
    void resizeComplete();
    void keyEventPending();

public slots:
    virtual void setContentsSize(const QSize& size);
    virtual void setScaleMode(WDrawable::ScaleMode mode);
    void setBufferProtected(bool on) { m_bufferProtected = on; }
    virtual void childContentsChanged() {}
    virtual void protectBuffer(int msecs = 200);

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    virtual void drawBuffers();

private slots:
    void readyForScaledRedraw();
    void receiveKeyEvent();

private:
    friend class WDrawable;
    void setUp(bool withEventFilter);
    void queueKey(QKeyEvent* copy);
    // Forgets the button held, ending a drag's undo step.
    void endGesture();
    void offerDrag(const QList<QPointer<WDrawable>>& list, const QPoint& pos, Qt::MouseButton button);
    void captureDragged(const QPoint& pos, Qt::MouseButton button);

    QPoint m_pressPosition;
    Qt::MouseButton m_mouseButtonDown = Qt::NoButton;
    QPointer<QObject> m_captured;
    WDrawable::ScaleMode m_scaleMode = WDrawable::ScaleNone;
    QTimer* m_redrawTimer = nullptr;
    bool m_bufferProtected = false;
    bool m_macroOpen = false;
    int m_selectionCycleIndex = 0;
    QList<QPointer<WDrawable>> m_drawables;
    QList<QPointer<WDrawable>> m_lastClickList;
    QSize m_contentsSize = QSize(-1, -1);
    bool m_dataStructureOnly = false;
    QRegion m_invalidRegion;
    QList<QKeyEvent*> m_keyQueue;
    int m_pendingKeyNotifications = 0;
};
