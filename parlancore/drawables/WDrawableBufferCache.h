#pragma once
#include <QByteArray>
#include <QCache>
#include <QObject>
#include <QPixmap>

class QRect;
class QTransform;
class WDrawable;

// The one cache of the drawables' paint buffers. A buffer costs its pixel
// bytes; the least recently used ones make room for new ones, and a buffer
// larger than the whole cache is not kept (its drawable is then redrawn on
// every paint).
class WDrawableBufferCache : public QObject
{
    Q_OBJECT
public:
    static constexpr int maximumCost = 10485760;
    // The buffers shared between equal drawables are mostly those of the
    // drawables' own buffers too; what they keep beyond those is bounded
    // apart.
    static constexpr int sharedMaximumCost = maximumCost / 2;

    explicit WDrawableBufferCache(QObject* parent = nullptr);
    ~WDrawableBufferCache() override;

    // A copy of the drawable's buffer, or a null pixmap; the entry becomes
    // the most recently used.
    virtual QPixmap operator[](const WDrawable* drawable);
    // Keeps a deep copy of the pixmap as the drawable's buffer.
    virtual void replace(const WDrawable* drawable, const QPixmap& pixmap);
    // Forgets the drawable's buffer; every drawable calls it when it goes.
    virtual void destroy(const WDrawable* drawable);
    virtual void clearCache();

    int totalCost() const { return int(m_cache.totalCost()); }
    bool contains(const WDrawable* drawable) const { return m_cache.contains(drawable); }

    // Buffers shared between equal drawables (the same picture in the same
    // colours, at the same scale and place within a pixel): a word made
    // again, or a second word with a symbol already painted, takes the
    // buffer instead of drawing its picture again. A drawable's look gives
    // the first part of the key; where and how it lands on the widget the
    // rest.
    static QByteArray sharedKey(const QByteArray& look, const QTransform& widgetMatrix, const QRect& widgetBounds,
                                bool reflected, bool inverted);
    // The buffer kept under the key, or a null pixmap.
    QPixmap shared(const QByteArray& key);
    // Keeps the pixmap (not a copy: nobody paints into it again) under the
    // key, and as the drawable's own buffer. Give it one no painter opened:
    // a pixmap keeps the engine that painted it while it lives.
    void keepShared(const QByteArray& key, const WDrawable* drawable, const QPixmap& pixmap);
    int sharedCost() const { return int(m_shared.totalCost()); }

private:
    QCache<const WDrawable*, QPixmap> m_cache;
    QCache<QByteArray, QPixmap> m_shared;
};
