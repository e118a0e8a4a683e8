/*
 * Draws a chooser cell in layers: a highlight frame for a selected item, or a background fill for
 * another that supplies a valid colour, and then the symbol picture on top.
 */
#include "WSymbolChooserItemDelegate.h"

#include <QPainter>

WSymbolChooserItemDelegate::WSymbolChooserItemDelegate(QObject* parent)
    : WAbstractSymbolItemDelegate(parent)
{
}

WSymbolChooserItemDelegate::~WSymbolChooserItemDelegate() = default;

void WSymbolChooserItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const QPixmap pixmap = decoration(option, index.data(Qt::DecorationRole));
    // Half the leftover space goes on each side; a picture larger than the cell gets a negative
    // offset and overhangs equally.
    const QRect target(option.rect.left() + (option.rect.width() - pixmap.width()) / 2,
                       option.rect.top() + (option.rect.height() - pixmap.height()) / 2, pixmap.width(),
                       pixmap.height());
    if (option.state & QStyle::State_Selected) {
        drawSelectionDecoration(painter, option);
    } else {
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.canConvert<QColor>() && background.value<QColor>().isValid())
            painter->fillRect(option.rect, QBrush(background.value<QColor>(), Qt::SolidPattern));
    }
    drawDecoration(painter, option, target, pixmap);
}

void WSymbolChooserItemDelegate::drawSelectionDecoration(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const double w = option.rect.height() * 0.05714285714285714;
    // The pen straddles the rectangle's edge, so insetting by the full pen width keeps the stroke
    // inside the cell: at height 70 the width is 4, and the stroke covers 2 to 6 from the cell's
    // edge.
    const QRectF r = QRectF(option.rect).adjusted(w, w, -w, -w);
    const QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
    painter->save();
    painter->setPen(QPen(option.palette.brush(group, QPalette::Highlight), w, Qt::SolidLine, Qt::RoundCap,
                         Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r);
    painter->restore();
}

#include "moc_WSymbolChooserItemDelegate.cpp"
