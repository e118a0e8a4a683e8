#include "WDrawableBufferCache.h"

#include "WLogger.h"
#include "WTracer.h"

WDrawableBufferCache::WDrawableBufferCache(QObject* parent) : QObject(parent)
{
    m_cache.setMaxCost(maximumCost);
    W_TRACER(WLogger::GUI)(WLogger::Info, "Drawable buffer cache size is: %d", maximumCost);
}

WDrawableBufferCache::~WDrawableBufferCache() = default;

QPixmap WDrawableBufferCache::operator[](const WDrawable* drawable)
{
    const QPixmap* cached = m_cache.object(drawable);
    return cached ? *cached : QPixmap();
}

void WDrawableBufferCache::replace(const WDrawable* drawable, const QPixmap& pixmap)
{
    // The caller goes on painting into its own pixmap; the cache keeps what
    // it was given, not what it becomes.
    auto* copy = new QPixmap(pixmap.copy());
    const qsizetype cost = qsizetype(pixmap.depth()) * pixmap.height() * pixmap.width() / 8;
    // insert() deletes the copy itself when it is too large to keep, and
    // then the old entry must not stay either.
    m_cache.remove(drawable);
    m_cache.insert(drawable, copy, cost);
}

void WDrawableBufferCache::destroy(const WDrawable* drawable)
{
    m_cache.remove(drawable);
}

void WDrawableBufferCache::clearCache()
{
    m_cache.clear();
}

// The meta-object code of this class, compiled with it.
#include "moc_WDrawableBufferCache.cpp"
