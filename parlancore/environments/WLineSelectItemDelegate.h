#pragma once
#include <QItemDelegate>

// Paints a selected row's selection colour behind its icon as well as its
// text.
class WLineSelectItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit WLineSelectItemDelegate(QObject* parent = nullptr);
    ~WLineSelectItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
