#pragma once
#include <QPoint>
#include <QTabBar>

class QTimer;

// A tab bar whose tabs are reordered by dragging one past the middle of its
// neighbour, which switches to the tab under a drag-and-drop after a second,
// and which can offer to undock a tab.
class WTabBar : public QTabBar
{
    Q_OBJECT
    Q_PROPERTY(bool allowUndock READ allowsUndock WRITE setAllowUndock)
    Q_PROPERTY(bool allowTabDragging READ allowsTabDragging WRITE setAllowTabDragging)
    Q_PROPERTY(bool allowDragSwitching READ allowsDragSwitching WRITE setAllowDragSwitching)
public:
    explicit WTabBar(QWidget* parent = nullptr);
    ~WTabBar() override;

    bool allowsUndock() const { return m_allowUndock; }
    void setAllowUndock(bool allow) { m_allowUndock = allow; }
    bool allowsTabDragging() const { return m_allowTabDragging; }
    void setAllowTabDragging(bool allow) { m_allowTabDragging = allow; }
    bool allowsDragSwitching() const { return m_allowDragSwitching; }
    void setAllowDragSwitching(bool allow) { m_allowDragSwitching = allow; }

    int tabAtPoint(const QPoint& point) const;
    void shiftLeft(int index);
    void shiftRight(int index);
    void resetSrcDstTabIndex();
    void broadcastSwappedTabIndex();
    int hoverIndex() const { return m_hoverIndex; }

signals:
    void undockRequest(int index);
    void swappedOnRelease(int from, int to);
    void swappedOnMove(int from, int to);

public slots:
    void dragSwitchTimeout();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Moves the tab at from to to inside the owning tab widget.
    void moveTab(int from, int to);

    QPoint m_pressPos{-1, -1};
    int m_srcIndex = -1;
    int m_dstIndex = -1;
    int m_hoverIndex = -1;
    QTimer* m_switchTimer;
    bool m_allowUndock = false;
    bool m_allowTabDragging = true;
    bool m_allowDragSwitching = true;
};
