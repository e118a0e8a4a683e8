/*
 * Shows matches that cannot be edited in place, and lets code choose one of them.
 */
#include "WSearchListView.h"

WSearchListView::WSearchListView(QWidget* parent) : QListView(parent)
{
    setObjectName(QStringLiteral("WSearchListViewClass"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void WSearchListView::setIndex(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    setFocus(Qt::OtherFocusReason);
    setCurrentIndex(index);
    // Sent last, so receivers already find the match current.
    emit activated(index);
}

#include "moc_WSearchListView.cpp"
