#include "WDrawableBufferCache.h"

#include "WLogger.h"
#include "WTracer.h"

#include <QPainter>
#include <QRect>
#include <cstring>
#include <QTransform>

namespace {
qsizetype costOf(const QPixmap& pixmap)
{
    return qsizetype(pixmap.depth()) * pixmap.height() * pixmap.width() / 8;
}
} // namespace

WDrawableBufferCache::WDrawableBufferCache(QObject* parent) : QObject(parent)
{
    m_cache.setMaxCost(maximumCost);
    m_shared.setMaxCost(sharedMaximumCost);
    m_sharedRuns.setMaxCost(sharedRunsMaximumCost);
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
    const qsizetype cost = costOf(pixmap);
    // insert() deletes the copy itself when it is too large to keep, and
    // then the old entry must not stay either.
    m_cache.remove(drawable);
    m_cache.insert(drawable, copy, cost);
}

void WDrawableBufferCache::keep(const WDrawable* drawable, const QPixmap& pixmap)
{
    m_cache.remove(drawable);
    m_cache.insert(drawable, new QPixmap(pixmap), costOf(pixmap));
}

void WDrawableBufferCache::destroy(const WDrawable* drawable)
{
    m_cache.remove(drawable);
}

void WDrawableBufferCache::clearCache()
{
    m_cache.clear();
    m_shared.clear();
    m_sharedRuns.clear();
}

QByteArray WDrawableBufferCache::sharedKey(const QByteArray& look, const QTransform& widgetMatrix,
                                           const QRect& widgetBounds, bool reflected, bool inverted)
{
    // The buffer is drawn with the widget matrix moved to the buffer's
    // corner: two drawables whose matrices differ by whole pixels there
    // draw the same pixels. The values are kept exactly; one that differs
    // in its last bit only misses the shared buffer.
    // The values are appended as their bytes: the key is made for every
    // buffer drawn, and a stream's set-up cost more than the rest of it.
    const double values[] = {widgetMatrix.m11(),
                             widgetMatrix.m12(),
                             widgetMatrix.m13(),
                             widgetMatrix.m21(),
                             widgetMatrix.m22(),
                             widgetMatrix.m23(),
                             widgetMatrix.m33(),
                             widgetMatrix.dx() - widgetBounds.left(),
                             widgetMatrix.dy() - widgetBounds.top()};
    const qint32 size[] = {widgetBounds.width(), widgetBounds.height()};
    const char flags[] = {char(reflected), char(inverted)};
    QByteArray key;
    key.reserve(look.size() + qsizetype(sizeof values + sizeof size + sizeof flags));
    key.append(look);
    key.append(reinterpret_cast<const char*>(values), sizeof values);
    key.append(reinterpret_cast<const char*>(size), sizeof size);
    key.append(flags, sizeof flags);
    return key;
}

QPixmap WDrawableBufferCache::shared(const QByteArray& key)
{
    const bool run = key.startsWith(runLookMark);
    const QPixmap* cached = run ? m_sharedRuns.object(key) : m_shared.object(key);
    return cached ? *cached : QPixmap();
}

void WDrawableBufferCache::keepShared(const QByteArray& key, const WDrawable* drawable, const QPixmap& pixmap)
{
    const qsizetype cost = costOf(pixmap);
    if (key.startsWith(runLookMark)) {
        m_sharedRuns.remove(key);
        m_sharedRuns.insert(key, new QPixmap(pixmap), cost + key.size() + runEntryOverhead);
    } else {
        m_shared.remove(key);
        m_shared.insert(key, new QPixmap(pixmap), cost);
    }
    m_cache.remove(drawable);
    m_cache.insert(drawable, new QPixmap(pixmap), cost);
}

QPixmap WDrawableBufferCache::paintBuffer(const QSize& size, const std::function<void(QPainter&)>& paint)
{
    if (m_scratchBusy || size.isEmpty() || size.width() > scratchMaximumSide || size.height() > scratchMaximumSide)
        return QPixmap();
    // A pixmap filled with a transparent colour paints in this format; a
    // new pixmap made for each buffer made a paint engine for each.
    if (m_scratch.width() < size.width() || m_scratch.height() < size.height()) {
        m_scratch = QImage(size.expandedTo(m_scratch.size()), QImage::Format_ARGB32_Premultiplied);
        if (m_scratch.isNull())
            return QPixmap();
    }
    m_scratchBusy = true;
    // Transparent is all bits clear in this format.
    for (int y = 0; y < size.height(); ++y)
        std::memset(m_scratch.scanLine(y), 0, size_t(size.width()) * 4);
    {
        QPainter painter(&m_scratch);
        painter.setClipRect(QRect(QPoint(0, 0), size));
        paint(painter);
    }
    m_scratchBusy = false;
    return QPixmap::fromImage(m_scratch.copy(QRect(QPoint(0, 0), size)), Qt::NoFormatConversion);
}

// The meta-object code of this class, compiled with it.
#include "moc_WDrawableBufferCache.cpp"
