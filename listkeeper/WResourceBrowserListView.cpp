/*
 * Adds a context menu, a combined select-and-activate step and a jump by typed text to a plain
 * list view. A right click builds a menu, runs it and deletes it, so the next one is made afresh
 * from the current rows. Jumping needs a QStringListModel, since it searches that model's strings,
 * while selecting works with other models too.
 */
#include "WResourceBrowserListView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QStringListModel>

WResourceBrowserListView::WResourceBrowserListView(QWidget* parent) : QListView(parent)
{
    setObjectName(QStringLiteral("listView"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool WResourceBrowserListView::hasRows() const
{
    return model() && model()->rowCount() > 0;
}

// The caller deletes the menu, as contextMenuEvent() does; the guarded pointer then turns null and
// the next call starts a new one. A menu still alive would be reused and get its actions added
// again.
QMenu* WResourceBrowserListView::buildContextMenu()
{
    if (!m_menu)
        m_menu = new QMenu(this);
    if (m_selectAll) {
        QAction* all = m_menu->addAction(tr("Select All"), this, &WResourceBrowserListView::handleSelectAll);
        all->setObjectName(QStringLiteral("actionSelectAll"));
        all->setEnabled(hasRows());
    }
    if (m_menu->actions().isEmpty()) {
        delete m_menu;
        return nullptr;
    }
    return m_menu;
}

void WResourceBrowserListView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    QMenu* menu = buildContextMenu();
    if (!menu)
        return;
    menu->exec(event->globalPos());
    delete menu;
}

void WResourceBrowserListView::handleSelectAll()
{
    if (hasRows())
        selectAll();
}

void WResourceBrowserListView::selectAndActivate(const QModelIndex& index)
{
    if (!selectionModel() || !index.isValid())
        return;
    // The selection is made first; the current row is then moved with NoUpdate, which leaves that
    // selection as it is.
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    setFocus(Qt::OtherFocusReason);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    emit activated(index);
}

void WResourceBrowserListView::jumpTo(const QString& text)
{
    auto* strings = qobject_cast<QStringListModel*>(model());
    // With any other kind of model, or no rows, a jump does nothing, and reached() can rely on a
    // selection model.
    if (!strings || !selectionModel() || strings->rowCount() == 0)
        return;
    if (text.isEmpty()) {
        reached(strings->index(0));
        return;
    }
    const QStringList rows = strings->stringList();
    for (int row = 0; row < rows.size(); ++row) {
        // The first match in row order wins: with rows "apple", "cat", "catalogue", the text "cat"
        // reaches row 1, and "Cat" reaches none.
        if (rows.at(row).startsWith(text)) {
            reached(strings->index(row));
            return;
        }
    }
}

void WResourceBrowserListView::reached(const QModelIndex& index)
{
    scrollTo(index, QAbstractItemView::PositionAtTop);
    // The row becomes both current and selected; unlike selectAndActivate(), a jump leaves the
    // keyboard focus where it is.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (m_activateOnJump)
        emit activated(index);
}

#include "moc_WResourceBrowserListView.cpp"
