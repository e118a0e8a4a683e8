/*
 * Each paint works on a copy of the const option with showDecorationSelected turned on, then
 * leaves all the drawing to QItemDelegate.
 */
#include "WLineSelectItemDelegate.h"

WLineSelectItemDelegate::WLineSelectItemDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

WLineSelectItemDelegate::~WLineSelectItemDelegate() = default;

void WLineSelectItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    copy.showDecorationSelected = true;
    QItemDelegate::paint(painter, copy, index);
}

#include "moc_WLineSelectItemDelegate.cpp"
