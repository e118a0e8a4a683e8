/*
 * Composes symbols out of separate part pictures and paints them into a pixmap that a view can
 * show. decoration() takes the item's value and, for a symbol list, passes a transparent pixmap to
 * drawSymbol(). That method works in two passes: the first loads the parts through drawPicture()
 * and places them with getGraphicRect() in grid units, the second paints them once the total
 * width, and with it the scale, is known. The drawing helpers are static and keep no state between
 * calls.
 */
#include "WAbstractSymbolItemDelegate.h"

#include "WAbstractSymbolDataSet.h"
#include "WPictureRenderer.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPicture>

WAbstractSymbolItemDelegate::WAbstractSymbolItemDelegate(QObject* parent)
    : QAbstractItemDelegate(parent)
{
}

WAbstractSymbolItemDelegate::~WAbstractSymbolItemDelegate() = default;

QSize WAbstractSymbolItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The hint is the room the view already gave the item, whatever the index holds.
    return option.rect.size();
}

void WAbstractSymbolItemDelegate::drawDecoration(QPainter* painter, const QStyleOptionViewItem&, const QRect& rect,
                                                 const QPixmap& pixmap) const
{
    // A QRect of zero width has right() equal to left() - 1, so these tests catch empty rectangles
    // as well as inverted ones. The pixmap is then drawn at its own size, without scaling to rect.
    if (pixmap.isNull() || rect.right() < rect.left() || rect.bottom() < rect.top())
        return;
    painter->drawPixmap(rect.topLeft(), pixmap);
}

QPixmap WAbstractSymbolItemDelegate::decoration(const QStyleOptionViewItem& option, const QVariant& value) const
{
    // Only this exact type is composed here. Any other value goes to the QPixmap conversion at the
    // end, which gives a null pixmap when the variant holds nothing convertible.
    if (value.metaType() == QMetaType::fromType<WCmlSymbolList>()) {
        QPixmap pixmap(option.decorationSize);
        // A new QPixmap has undefined contents, so it is cleared to alpha 0 first. An empty symbol
        // list then yields a fully transparent pixmap.
        pixmap.fill(QColor(255, 255, 255, 0));
        const WCmlSymbolList symbols = value.value<WCmlSymbolList>();
        if (!symbols.isEmpty())
            drawSymbol(symbols, pixmap);
        return pixmap;
    }
    return value.value<QPixmap>();
}

void WAbstractSymbolItemDelegate::drawPicture(const QString& path, QPicture& picture, int width, int height)
{
    // Clearing first means that each early return leaves a null picture, which drawSymbol() takes
    // as a missing part.
    picture = QPicture();
    WResourceCache* cache = WServiceRegistry::get<WResourceCache>();
    if (!cache || path.isEmpty())
        return;
    const QString decoded = cache->decodeGraphicPath(path, true);
    const QString format = cache->formatForFilename(path);
    // Vector files stay pictures and scale without loss later. Other formats are drawn as a pixmap
    // into the picture, so both kinds can be painted the same way.
    if (WPictureRenderer::vectorFormats().contains(format)) {
        picture = cache->getPicture(decoded);
        return;
    }
    const QPixmap pixmap = cache->getPixmap(decoded);
    if (pixmap.isNull())
        return;
    // The aspect ratio is kept inside the box: a 200 x 100 image in a 50 x 50 box becomes 50 x 25.
    const QPixmap scaled = pixmap.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
    // The recording ends when this painter is destroyed on return, so the picture is complete for
    // the caller.
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, scaled);
}

QRect WAbstractSymbolItemDelegate::getGraphicRect(const QPicture& picture, int size, int x, int y)
{
    // Size is the wanted height and the width follows the picture's proportions: 300 x 600 at size
    // 500 gives a rectangle 250 wide and 500 high.
    const QRect bounds = picture.boundingRect();
    // A picture without extent takes no room.
    const int width = bounds.height() > 0 ? int(double(bounds.width()) / bounds.height() * size) : 0;
    return QRect(x, y, width, size);
}

namespace {

// Part order for loading and painting: later parts paint over earlier ones.
enum SymbolPart { Main, FullLeft, TopLeft, BottomLeft, FullRight, TopRight, BottomRight, Top, PartCount };

// Both arrays are indexed by SymbolPart. The rectangles are in grid units, not pixels.
struct ComposedSymbol
{
    QPicture pictures[PartCount];
    QRect rects[PartCount];
};

} // namespace

void WAbstractSymbolItemDelegate::drawSymbol(const WCmlSymbolList& symbols, QPixmap& pixmap)
{
    if (pixmap.isNull())
        return;
    QList<ComposedSymbol> composed;
    int x = 0;
    for (const WCmlSymbol* symbol : symbols) {
        ComposedSymbol c;
        // The order must match the SymbolPart enum, because the index alone ties a path to its
        // picture and rectangle.
        const QString paths[PartCount] = {symbol->main(),     symbol->fullleft(), symbol->topleft(),
                                          symbol->bottomleft(), symbol->fullright(), symbol->topright(),
                                          symbol->bottomright(), symbol->top()};
        for (int p = 0; p < PartCount; ++p) {
            drawPicture(paths[p], c.pictures[p], pixmap.width(), pixmap.height());
            c.rects[p] = QRect(0, 0, 0, 0);
        }
        auto has = [&](int p) { return !c.pictures[p].isNull(); };
        // Left column.
        int columnWidth = 0;
        // The corner parts take half the height each, at y 0 and 500, and start at the same x. The
        // column is as wide as the wider one: widths 300 and 200 move x on by 300.
        if (has(TopLeft)) {
            c.rects[TopLeft] = getGraphicRect(c.pictures[TopLeft], 500, x, 0);
            columnWidth = c.rects[TopLeft].width();
        }
        if (has(BottomLeft)) {
            c.rects[BottomLeft] = getGraphicRect(c.pictures[BottomLeft], 500, x, 500);
            columnWidth = qMax(columnWidth, c.rects[BottomLeft].width());
        }
        x += columnWidth;
        if (has(FullLeft)) {
            c.rects[FullLeft] = getGraphicRect(c.pictures[FullLeft], 1000, x, 0);
            x += c.rects[FullLeft].width();
        }
        // Centre: the main picture, under the top part when there is one.
        if (has(Top)) {
            // The top part takes the upper 200 units and the main picture the 800 below, which
            // together fill the 1000 units of height.
            c.rects[Top] = getGraphicRect(c.pictures[Top], 200, x, 0);
            c.rects[Main] = getGraphicRect(c.pictures[Main], 800, x, 200);
        } else {
            c.rects[Main] = getGraphicRect(c.pictures[Main], 1000, x, 0);
        }
        const int mainWidth = c.rects[Main].width();
        const int topWidth = has(Top) ? c.rects[Top].width() : 0;
        // The narrower of the two is centred on the wider, and x moves on by the wider. With a
        // main width of 600 and a top width of 200, the top part shifts right by 200.
        if (topWidth < mainWidth) {
            x += mainWidth;
            if (has(Top))
                c.rects[Top].translate((mainWidth - topWidth) / 2, 0);
        } else {
            x += topWidth;
            c.rects[Main].translate((topWidth - mainWidth) / 2, 0);
        }
        if (has(FullRight)) {
            c.rects[FullRight] = getGraphicRect(c.pictures[FullRight], 1000, x, 0);
            x += c.rects[FullRight].width();
        }
        columnWidth = 0;
        if (has(TopRight)) {
            c.rects[TopRight] = getGraphicRect(c.pictures[TopRight], 500, x, 0);
            columnWidth = c.rects[TopRight].width();
        }
        if (has(BottomRight)) {
            c.rects[BottomRight] = getGraphicRect(c.pictures[BottomRight], 500, x, 500);
            columnWidth = qMax(columnWidth, c.rects[BottomRight].width());
        }
        x += columnWidth;
        composed.append(c);
    }
    const double total = x;
    // No part had any width, so there is nothing to paint, and the division by total below is
    // avoided.
    if (total <= 0)
        return;
    double scale, dx = 0, dy = 0;
    // A row narrower than 1000 units fills the height and is centred across; a wider one fills the
    // width and is centred down. In a 100 x 100 pixmap, a total of 500 gives scale 0.1 and dx 25,
    // while 2000 gives scale 0.05 and dy 25.
    if (total * 0.001 < 1) {
        scale = pixmap.height() * 0.001;
        dx = (pixmap.width() - total * scale) * 0.5;
    } else {
        scale = pixmap.width() / total;
        dy = (pixmap.height() - 1000 * scale) * 0.5;
    }
    for (const ComposedSymbol& c : composed) {
        QPainter painter(&pixmap);
        painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing |
                               QPainter::Antialiasing);
        for (int p = 0; p < PartCount; ++p) {
            const QPicture& picture = c.pictures[p];
            const QRect bounds = picture.boundingRect();
            // Parts without extent are skipped, as the factors below divide by the bounds.
            if (picture.isNull() || bounds.width() <= 0 || bounds.height() <= 0)
                continue;
            const QRect& r = c.rects[p];
            const double fx = double(r.width()) / bounds.width();
            const double fy = double(r.height()) / bounds.height();
            // Each part starts from a clean transform; otherwise the scales of earlier parts would
            // pile up.
            painter.resetTransform();
            painter.translate(dx, dy);
            painter.scale(fx, fy);
            painter.scale(scale, scale);
            painter.scale(double(picture.logicalDpiX()) / pixmap.logicalDpiX(),
                          double(picture.logicalDpiY()) / pixmap.logicalDpiY());
            // The picture's own origin may not be (0, 0).
            const double ux = double(picture.logicalDpiX()) / pixmap.logicalDpiX();
            const double uy = double(picture.logicalDpiY()) / pixmap.logicalDpiY();
            // The offset is divided by the factors already in the transform, so that the part
            // lands at its grid position. With r.left() 300, fx 2 and ux 1 the offset is 150,
            // which the transform turns back into 300 grid units before the common scale.
            painter.drawPicture(QPointF(r.left() / fx / ux - bounds.left(), r.top() / fy / uy - bounds.top()),
                                picture);
        }
    }
}

#include "moc_WAbstractSymbolItemDelegate.cpp"
