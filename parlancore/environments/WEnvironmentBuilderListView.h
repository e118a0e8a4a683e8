#pragma once
#include <QListView>
#include <QPersistentModelIndex>
#include <QTimer>

class QDropEvent;
class WAbstractStackable;
class WEnvironmentBuilderItemDelegate;
class WEnvironmentBuilderProxyModel;

// The builder's list of every grid and tray of the current environment,
// one below the other with thumbnails and names. Selecting items shows the
// stackables in their stacks; dropping a cell's link on an item links the
// cell to that stackable. Repeated changes of a stackable repaint it once,
// half a second after the last.
class WEnvironmentBuilderListView : public QListView
{
    Q_OBJECT
public:
    explicit WEnvironmentBuilderListView(QWidget* parent = nullptr);
    ~WEnvironmentBuilderListView() override;

    WEnvironmentBuilderItemDelegate* itemDelegate() const;
    WEnvironmentBuilderProxyModel* model() const;
    void setModel(QAbstractItemModel* proxy) override;
    WAbstractStackable* stackableAtPoint(const QPoint& point) const;
    WAbstractStackable* getStackableForLinkDrop(QDropEvent* event) const;
    // Links the dropped cell to the stackable under the drop; false (and the
    // event left unaccepted) when there is none to link.
    bool linkDrop(QDropEvent* event);
    // The range whose repaint waits for the timer (invalid when none).
    QModelIndex pendingTopLeft() const { return m_pendingTopLeft; }
    QModelIndex pendingBottomRight() const { return m_pendingBottomRight; }

signals:
    void itemSelectionChanged();

public slots:
    void reset() override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    // A click on an item's name (a line of its own under the thumbnail)
    // starts editing the name, whose line edit then takes the keys; a click
    // elsewhere on the item selects it and shows it in its stack.
    void mouseReleaseEvent(QMouseEvent* event) override;

protected slots:
    void listSelectionChanged();
    void environmentSelectionChanged();
    void actionDataChanged();

private:
    void selectStackables();
    WAbstractStackable* stackableAt(const QModelIndex& index) const;

    WEnvironmentBuilderItemDelegate* m_delegate;
    QTimer m_timer;
    QPersistentModelIndex m_pendingTopLeft;
    QPersistentModelIndex m_pendingBottomRight;
};
