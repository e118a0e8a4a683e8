#pragma once
#include "WExplicitUuid.h"

#include <QAbstractItemDelegate>
#include <QCache>
#include <QPixmap>
#include <QRect>

class WAbstractStackable;

// Draws one stackable of the builder list: a thumbnail in a box framed with
// the other stackables of its stack, the home and linked-to badges and the
// name, which is edited in place. Thumbnails are cached by stackable, each
// counted at its size in bytes against the cache's limit.
class WEnvironmentBuilderItemDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    // The rectangles of one item, inclusive as Qt's QRect is.
    struct ItemRects {
        QRect box, topGap, leftStrip, thumbnail, rightStrip, homeBadge, linkedBadge, text, bottomGap, whole;
    };

    explicit WEnvironmentBuilderItemDelegate(QObject* parent = nullptr);
    ~WEnvironmentBuilderItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    ItemRects calculateRects(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    WAbstractStackable* stackableFromIndex(const QModelIndex& index) const;
    bool isFirstInStack(const QModelIndex& index) const;
    bool isLastInStack(const QModelIndex& index) const;
    QPixmap getStackableThumbnail(WAbstractStackable* stackable, const QSize& size) const;

    // The cache's limit and use, in bytes, and its number of thumbnails.
    qint64 cacheCapacity() const { return m_cache.maxCost(); }
    qint64 cacheCost() const { return m_cache.totalCost(); }
    int cachedThumbnails() const { return int(m_cache.count()); }
    void setCacheCapacity(qint64 bytes) { m_cache.setMaxCost(bytes); }
    // The settings' "cacheSizeMb" (5 when missing or below 1, written back).
    static int cacheSizeMb();
    // The name as drawn into a rectangle of that width: chopped with "..."
    // when too wide, empty when not even "..." fits.
    static QString elidedName(const QString& name, const QFontMetrics& metrics, int width);

public slots:
    void invalidate(const QModelIndex& index);

protected slots:
    void editingFinished();

private:
    void drawBackground(QPainter* painter, const QStyleOptionViewItem& option, const QRect& box, bool first,
                        bool last) const;
    void drawHomeIcon(QPainter* painter, const QRect& badge) const;
    void drawLinkedToIcon(QPainter* painter, const QRect& badge) const;
    void drawText(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                  const QString& text) const;
    bool isLinkedTo(WAbstractStackable* stackable, const QModelIndex& index) const;

    mutable QCache<WExplicitUuid, QPixmap> m_cache;
    const int m_iconSize = 16;
    const int m_itemMargin = 16;
    const int m_spacing = 8;
};
