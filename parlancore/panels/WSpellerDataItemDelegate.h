#pragma once
#include "WAbstractSymbolItemDelegate.h"

// Paints a spelling suggestion: its symbol at the left and its word beside
// it; a selected row is filled with the palette's mid colour.
class WSpellerDataItemDelegate : public WAbstractSymbolItemDelegate
{
    Q_OBJECT
public:
    explicit WSpellerDataItemDelegate(QObject* parent = nullptr);
    ~WSpellerDataItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawSelectionDecoration(QPainter* painter, const QStyleOptionViewItem& option) const;
    void drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                     const QString& text) const;
};
