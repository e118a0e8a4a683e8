/*
 * Draws the grids and trays of a stack store as a column of thumbnails with name and badges, and
 * lets the name be edited in place. An index is first traced through the proxy to the grid model,
 * which yields the stackable by its id. calculateRects() is the one source of geometry: the size
 * hint, the painting and the placing of the editor all use it, so they agree as long as they get
 * the same option width. Finished thumbnails are kept in a cache limited in bytes and keyed by
 * stackable id; invalidate() must be called for a changed stackable, or its old picture stays.
 */
#include "WEnvironmentBuilderItemDelegate.h"

#include "WAbstractStackable.h"
#include "WDrawableEnvironments.h"
#include "WEnvironmentGridModel.h"
#include "WIconProvider.h"
#include "WServiceRegistry.h"
#include "WStackStore.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QAbstractProxyModel>
#include <QLineEdit>
#include <QPainter>
#include <QUuid>

namespace {
// 1 / golden ratio: the thumbnail's height over its width.
constexpr double builderThumbnailAspect = 0.6180469715698392;
const QString builderCacheKey = QStringLiteral("/defaults/environmentBuilder/cacheSizeMb");

// Unwraps a single proxy; an index that comes straight from the source model is returned as it is.
QModelIndex builderSourceIndex(const QModelIndex& index)
{
    auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model());
    return proxy ? proxy->mapToSource(index) : index;
}

// Null when the index is invalid or its source is some other kind of model, so callers have to
// check.
const WEnvironmentGridModel* builderGridModel(const QModelIndex& index)
{
    auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model());
    const QAbstractItemModel* model = proxy ? proxy->sourceModel() : index.model();
    return qobject_cast<const WEnvironmentGridModel*>(model);
}
} // namespace

WEnvironmentBuilderItemDelegate::WEnvironmentBuilderItemDelegate(QObject* parent) : QAbstractItemDelegate(parent)
{
    // Megabytes to bytes: 5 gives 5242880. The widening to qint64 comes before the product, since
    // 2048 MB would already overflow an int. The setting is read once, here, so a later change
    // does not reach an existing delegate.
    m_cache.setMaxCost(qint64(cacheSizeMb()) * 1048576);
}

WEnvironmentBuilderItemDelegate::~WEnvironmentBuilderItemDelegate() = default;

// Without settings the default of 5 is returned and nothing is written. A stored value that is
// missing, not a number or below 1 is replaced by 5 in the local settings.
int WEnvironmentBuilderItemDelegate::cacheSizeMb()
{
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return 5;
    WXmlSettings& settings = parlancore::pcl->settings();
    const int stored = settings.readValue(builderCacheKey).toInt();
    if (stored >= 1)
        return stored;
    settings.writeLocalValue(builderCacheKey, QStringLiteral("5"));
    return 5;
}

// Lays the item out from the width of option.rect alone; its height is a result, not an input. For
// example, with I = 20, M = 10, S = 4 and a first row 300 wide starting at 0, the box runs from 10
// to 289, the thumbnail is 280 - 48 = 232 wide and 143 high, and the whole is 14 + 163 + 4 = 181
// high. A later row of the stack has only S above it and is 171 high.
WEnvironmentBuilderItemDelegate::ItemRects
WEnvironmentBuilderItemDelegate::calculateRects(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = option.rect;
    const int I = m_iconSize, M = m_itemMargin, S = m_spacing, H = m_spacing / 2;
    ItemRects x;
    x.box.setLeft(r.left() + M);
    x.box.setRight(r.right() - M);
    const int thumbWidth = x.box.width() - 2 * (I + S);
    const bool first = isFirstInStack(index);
    x.topGap = QRect(r.left(), r.top(), r.width(), first ? M + S : S);
    // Only the first box of a stack is set off by the margin; the others start at the very top of
    // their row, so that the boxes of one stack join without a gap.
    x.box.setTop(first ? r.top() + M : r.top());
    const int stripHeight = I + int(thumbWidth * builderThumbnailAspect);
    x.leftStrip = QRect(M + S, x.topGap.bottom() + 1, I, stripHeight);
    x.thumbnail = QRect(x.leftStrip.right() + 1, x.topGap.bottom() + 1, thumbWidth,
                        qRound(thumbWidth * builderThumbnailAspect));
    x.rightStrip = QRect(x.thumbnail.right() + 1, x.leftStrip.top(), I, stripHeight);
    x.homeBadge = QRect(x.thumbnail.left() + I, x.thumbnail.bottom() + H, I, I);
    x.linkedBadge = QRect(x.rightStrip.left() - 2 * I, x.thumbnail.bottom() + H, I, I);
    x.text = QRect(QPoint(x.homeBadge.right() + H, x.thumbnail.bottom() + H),
                   QPoint(x.linkedBadge.left() - H, x.linkedBadge.bottom()));
    x.bottomGap = QRect(r.left(), x.leftStrip.bottom() + 1, r.width(), S);
    x.box.setBottom(x.bottomGap.bottom());
    x.whole = QRect(x.topGap.topLeft(), x.bottomGap.bottomRight());
    return x;
}

QSize WEnvironmentBuilderItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return calculateRects(option, index).whole.size();
}

// Null for a row whose UserRole holds no valid id, which paint() and createEditor() take as
// nothing to draw or edit.
WAbstractStackable* WEnvironmentBuilderItemDelegate::stackableFromIndex(const QModelIndex& index) const
{
    const QUuid id(index.data(Qt::UserRole).toString());
    const WEnvironmentGridModel* model = builderGridModel(index);
    if (id.isNull() || !model)
        return nullptr;
    return model->findStackableById(WExplicitUuid(id));
}

bool WEnvironmentBuilderItemDelegate::isFirstInStack(const QModelIndex& index) const
{
    const QModelIndex source = builderSourceIndex(index);
    // A stack's own blank row starts its group as well.
    return !source.isValid() || !source.parent().isValid() || source.row() == 0;
}

// A top-level row counts as last as well as first, so its box is closed on both sides. Otherwise
// the rows of the source model count: in a stack of three, row 2 is last.
bool WEnvironmentBuilderItemDelegate::isLastInStack(const QModelIndex& index) const
{
    const QModelIndex source = builderSourceIndex(index);
    if (!source.isValid() || !source.parent().isValid())
        return true;
    return source.row() == source.model()->rowCount(source.parent()) - 1;
}

// Needs a non-null stackable. Only a WStackStore knows links, so with another grid model the
// answer is false.
bool WEnvironmentBuilderItemDelegate::isLinkedTo(WAbstractStackable* stackable, const QModelIndex& index) const
{
    auto* store = qobject_cast<const WStackStore*>(builderGridModel(index));
    return store && !store->getLinksTo(stackable->stackableId()).isEmpty();
}

// One size is kept per stackable: a request for another size draws it again, and the insert
// replaces the old entry.
QPixmap WEnvironmentBuilderItemDelegate::getStackableThumbnail(WAbstractStackable* stackable, const QSize& size) const
{
    if (!stackable || size.isEmpty())
        return QPixmap();
    const WExplicitUuid key = stackable->stackableId();
    if (QPixmap* cached = m_cache.object(key)) {
        if (cached->size() == size)
            return *cached;
    }
    auto* pixmap = new QPixmap(size);
    // The contents of a new QPixmap are undefined, and the selection tint painted earlier has to
    // show through.
    pixmap->fill(Qt::transparent);
    stackable->drawToPixmap(*pixmap, true);
    // The copy is taken before the insert, because QCache owns the pixmap from then on and deletes
    // it at once if it costs more than the whole limit. At 200 by 124 pixels and 32 bits the cost
    // is 99200 bytes, so 5 MB hold 52 such thumbnails.
    const QPixmap result = *pixmap;
    // Counted at its size in memory, so that the limit in bytes means what
    // it says (a pixmap too large for the whole cache is simply not kept).
    const qint64 cost = qint64(pixmap->width()) * pixmap->height() * qMax(1, pixmap->depth()) / 8;
    m_cache.insert(key, pixmap, cost);
    return result;
}

void WEnvironmentBuilderItemDelegate::invalidate(const QModelIndex& index)
{
    const QUuid id(index.data(Qt::UserRole).toString());
    if (!id.isNull())
        m_cache.remove(WExplicitUuid(id));
}

// The order matters: the background would cover the rest, and the translucent selection colour
// belongs under the thumbnail, not over it.
void WEnvironmentBuilderItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    WAbstractStackable* stackable = stackableFromIndex(index);
    if (!stackable)
        return;
    const ItemRects x = calculateRects(option, index);
    const bool selected = option.state & QStyle::State_Selected;
    drawBackground(painter, option, x.box, isFirstInStack(index), isLastInStack(index));
    if (selected) {
        painter->save();
        QColor c = option.palette.color(QPalette::Highlight);
        c.setAlphaF(0.25f);
        painter->setPen(c);
        painter->setBrush(c);
        painter->drawRoundedRect(x.thumbnail, 25, 25, Qt::RelativeSize);
        painter->restore();
    }
    painter->drawPixmap(x.thumbnail.topLeft(), getStackableThumbnail(stackable, x.thumbnail.size()));
    auto* environments = WDrawableEnvironments::current();
    if (environments && environments->isHomeStackable(stackable))
        drawHomeIcon(painter, x.homeBadge);
    if (isLinkedTo(stackable, index))
        drawLinkedToIcon(painter, x.linkedBadge);
    drawText(painter, option, x.text, stackable->displayName());
}

void WEnvironmentBuilderItemDelegate::drawBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                                     const QRect& box, bool first, bool last) const
{
    painter->save();
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
    painter->fillRect(box, option.palette.brush(group, QPalette::AlternateBase));
    painter->setPen(QPen(option.palette.color(group, QPalette::Dark), 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    // The sides are drawn for each row but top and bottom only at the ends of a stack, so its rows
    // look like one frame.
    if (first)
        painter->drawLine(box.topLeft(), box.topRight());
    if (last)
        painter->drawLine(box.bottomLeft(), box.bottomRight());
    painter->drawLine(box.topLeft(), box.bottomLeft());
    painter->drawLine(box.topRight(), box.bottomRight());
    painter->restore();
}

namespace {
void drawBuilderBadge(QPainter* painter, const QRect& badge, const QString& name)
{
    auto* icons = WServiceRegistry::get<WIconProvider>();
    if (!icons)
        return;
    // An icon may supply a pixmap smaller than asked for; drawing into the rectangle scales it up
    // to the badge.
    const QPixmap p = icons->icon(name).pixmap(badge.size(), QIcon::Normal, QIcon::Off);
    if (!p.isNull())
        painter->drawPixmap(badge, p);
}
} // namespace

void WEnvironmentBuilderItemDelegate::drawHomeIcon(QPainter* painter, const QRect& badge) const
{
    drawBuilderBadge(painter, badge, QStringLiteral("home"));
}

void WEnvironmentBuilderItemDelegate::drawLinkedToIcon(QPainter* painter, const QRect& badge) const
{
    drawBuilderBadge(painter, badge, QStringLiteral("linkedto"));
}

// Cuts characters off the end until the rest and the dots are narrower than the width. If each
// character took 10 pixels, "Animals and food" in 80 would become "Anim...", 70 wide. A name that
// fits exactly stays whole, and the result is empty when the dots alone do not fit.
QString WEnvironmentBuilderItemDelegate::elidedName(const QString& name, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    const QString dots = QStringLiteral("...");
    if (metrics.horizontalAdvance(dots) >= width)
        return QString();
    QString rest = name;
    while (!rest.isEmpty() && metrics.horizontalAdvance(rest + dots) >= width)
        rest.chop(1);
    return rest + dots;
}

void WEnvironmentBuilderItemDelegate::drawText(QPainter* painter, const QStyleOptionViewItem& option,
                                               const QRect& rect, const QString& text) const
{
    painter->save();
    const QPalette& pal = option.palette;
    painter->fillRect(rect, pal.brush(QPalette::Light));
    painter->setPen(QPen(pal.color(QPalette::Dark), 0, Qt::DashLine));
    painter->drawRect(rect);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        painter->fillRect(rect, pal.brush(QPalette::Highlight));
        painter->setPen(pal.color(QPalette::HighlightedText));
    } else {
        painter->setPen(pal.color(QPalette::Text));
    }
    if (option.state & QStyle::State_Editing) {
        painter->save();
        painter->setPen(QPen(pal.color(QPalette::Text), 0));
        // drawRect() puts its right and bottom lines one pixel outside the rectangle; the
        // adjustment keeps them inside.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    painter->setFont(option.font);
    // Measured with the font set on the painter just above, or the cut would not match what is
    // drawn.
    const QString shown = elidedName(text, QFontMetrics(option.font), rect.width());
    if (!shown.isEmpty())
        painter->drawText(rect, int(option.displayAlignment), shown);
    painter->restore();
}

QWidget* WEnvironmentBuilderItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                       const QModelIndex& index) const
{
    if (!stackableFromIndex(index))
        return nullptr;
    auto* edit = new QLineEdit(parent);
    connect(edit, &QLineEdit::editingFinished, this, &WEnvironmentBuilderItemDelegate::editingFinished);
    return edit;
}

void WEnvironmentBuilderItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(index.data(Qt::DisplayRole).toString());
}

// Writes under DisplayRole, the role setEditorData() reads, so the model has to accept changes for
// that role.
void WEnvironmentBuilderItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                   const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::DisplayRole);
}

void WEnvironmentBuilderItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                           const QModelIndex& index) const
{
    // The editor takes the place of the painted name, leaving thumbnail and badges in view.
    editor->setGeometry(calculateRects(option, index).text);
}

// Works only as a slot, since the editor is found through sender(); a direct call finds none and
// does nothing. The commit comes before the close, because the view still needs the editor to pass
// its text to setModelData().
void WEnvironmentBuilderItemDelegate::editingFinished()
{
    auto* editor = qobject_cast<QWidget*>(sender());
    if (!editor)
        return;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

#include "moc_WEnvironmentBuilderItemDelegate.cpp"
