#pragma once
#include "WAbstractSymbolItemDelegate.h"

// Paints a chooser item: its composed symbol picture centred in the cell,
// with a rounded highlight frame when selected.
class WSymbolChooserItemDelegate : public WAbstractSymbolItemDelegate
{
    Q_OBJECT
public:
    explicit WSymbolChooserItemDelegate(QObject* parent = nullptr);
    ~WSymbolChooserItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawSelectionDecoration(QPainter* painter, const QStyleOptionViewItem& option) const;
};
