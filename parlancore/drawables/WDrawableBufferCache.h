#pragma once
#include <QCache>
#include <QObject>
#include <QPixmap>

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

private:
    QCache<const WDrawable*, QPixmap> m_cache;
};
