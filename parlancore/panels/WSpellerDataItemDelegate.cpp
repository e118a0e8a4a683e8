/*
 * Draws and measures one row of a suggestion list. paint() derives a picture box and a text box
 * from the row's height, lays down the row's fill, then draws the picture through the base class
 * and the word through drawDisplay(). The fill has to come first, since it covers the whole row.
 * sizeHint() sets the height that those margins are worked out from.
 */
#include "WSpellerDataItemDelegate.h"

#include <QPainter>

WSpellerDataItemDelegate::WSpellerDataItemDelegate(QObject* parent)
    : WAbstractSymbolItemDelegate(parent)
{
}

WSpellerDataItemDelegate::~WSpellerDataItemDelegate() = default;

void WSpellerDataItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const QPixmap picture = decoration(option, index.data(Qt::DecorationRole));
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(option.font);
    // One margin serves above, left of and beside the picture: a 64-pixel row with a 48-pixel
    // picture gives 8, so the picture starts at 8 and the word at 64. right() is the last pixel
    // inside the rectangle, hence the extra 1.
    const int m = int((option.rect.height() - picture.height()) * 0.5);
    const QRect pictureRect(option.rect.left() + m, option.rect.top() + m, picture.width(), picture.height());
    const int t = int((option.rect.height() - metrics.height()) * 0.5);
    const QRect textRect(pictureRect.right() + 1 + m, option.rect.top() + t, metrics.horizontalAdvance(text),
                         metrics.height());
    if (option.state & QStyle::State_Selected) {
        drawSelectionDecoration(painter, option);
    } else {
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.canConvert<QColor>() && background.value<QColor>().isValid())
            painter->fillRect(option.rect, background.value<QColor>());
    }
    drawDecoration(painter, option, pictureRect, picture);
    drawDisplay(painter, option, textRect, text);
}

QSize WSpellerDataItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QFontMetrics metrics(option.font);
    // The word is not measured for the width: 48-pixel icons with a lower font give 192 by 64.
    return QSize(4 * option.decorationSize.width(),
                 qMax(option.decorationSize.height(), metrics.height()) + 16);
}

void WSpellerDataItemDelegate::drawSelectionDecoration(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const QPalette::ColorGroup group = (option.state & QStyle::State_Raised) ? QPalette::Active : QPalette::Disabled;
    painter->fillRect(option.rect, option.palette.brush(group, QPalette::Mid));
}

void WSpellerDataItemDelegate::drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                           const QString& text) const
{
    const QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
    // The view paints its other rows with this same painter, so the pen and font are put back
    // afterwards.
    const QPen pen = painter->pen();
    const QFont font = painter->font();
    painter->setPen(option.palette.color(group, QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(rect, int(option.displayAlignment), text);
    painter->setPen(pen);
    painter->setFont(font);
}

#include "moc_WSpellerDataItemDelegate.cpp"
