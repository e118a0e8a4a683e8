#include "WDrawableBufferCache.h"

#include "WDrawable.h"
#include "WLogger.h"
#include "WTracer.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstring>
#include <utility>
#include <QTransform>

namespace {
qsizetype costOf(const QPixmap& pixmap)
{
    return qsizetype(pixmap.depth()) * pixmap.height() * pixmap.width() / 8;
}
} // namespace

WDrawableBufferCache::WDrawableBufferCache(QObject* parent) : QObject(parent)
{
    m_shared.setMaxCost(sharedMaximumCost);
    m_sharedRuns.setMaxCost(sharedRunsMaximumCost);
    W_TRACER(WLogger::GUI)(WLogger::Info, "Drawable buffer cache size is: %d", maximumCost);
}

WDrawableBufferCache::~WDrawableBufferCache() = default;

WDrawableBufferCache::Entry* WDrawableBufferCache::entryOf(const WDrawable* drawable)
{
    return const_cast<Entry*>(std::as_const(*this).entryOf(drawable));
}

const WDrawableBufferCache::Entry* WDrawableBufferCache::entryOf(const WDrawable* drawable) const
{
    if (!drawable)
        return nullptr;
    const qint32 slot = drawable->m_bufferSlot;
    if (slot < 0 || size_t(slot) >= m_entries.size())
        return nullptr;
    const Entry& entry = m_entries[size_t(slot)];
    return entry.owner == drawable ? &entry : nullptr;
}

const QPixmap* WDrawableBufferCache::find(const WDrawable* drawable)
{
    Entry* entry = entryOf(drawable);
    if (!entry)
        return nullptr;
    entry->lastUse = ++m_uses;
    return &entry->pixmap;
}

QPixmap WDrawableBufferCache::operator[](const WDrawable* drawable)
{
    const QPixmap* cached = find(drawable);
    return cached ? *cached : QPixmap();
}

bool WDrawableBufferCache::contains(const WDrawable* drawable) const { return entryOf(drawable) != nullptr; }

void WDrawableBufferCache::insert(const WDrawable* drawable, const QPixmap& pixmap, qsizetype cost)
{
    // One larger than the whole cache is not kept (the caller has let the
    // drawable's old entry go already).
    if (!drawable || cost > maximumCost)
        return;
    makeRoom(cost);
    qint32 slot;
    if (!m_freeEntries.empty()) {
        slot = m_freeEntries.back();
        m_freeEntries.pop_back();
    } else {
        slot = qint32(m_entries.size());
        m_entries.emplace_back();
    }
    Entry& entry = m_entries[size_t(slot)];
    entry.pixmap = pixmap;
    entry.owner = drawable;
    entry.cost = cost;
    entry.lastUse = ++m_uses;
    drawable->m_bufferSlot = slot;
    m_ownCost += cost;
}

void WDrawableBufferCache::release(Entry& entry)
{
    m_ownCost -= entry.cost;
    entry = Entry();
    m_freeEntries.push_back(qint32(&entry - m_entries.data()));
}

void WDrawableBufferCache::makeRoom(qsizetype cost)
{
    if (m_ownCost + cost <= maximumCost)
        return;
    // The least recently used go first, found by one sort of the entries'
    // last uses; they go until an eighth of the cache is free beyond the
    // new buffer, so that one sort makes room for many buffers painted
    // after it, not for one.
    const qsizetype target = std::max<qsizetype>(0, maximumCost - maximumCost / 8 - cost);
    std::vector<std::pair<quint64, qint32>> order;
    order.reserve(m_entries.size() - m_freeEntries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].owner)
            order.emplace_back(m_entries[i].lastUse, qint32(i));
    std::sort(order.begin(), order.end());
    for (const auto& [use, slot] : order) {
        if (m_ownCost <= target)
            break;
        release(m_entries[size_t(slot)]);
    }
}

void WDrawableBufferCache::replace(const WDrawable* drawable, const QPixmap& pixmap)
{
    // The caller goes on painting into its own pixmap; the cache keeps what
    // it was given, not what it becomes. A copy too large to keep is not
    // kept, and then the old entry must not stay either.
    destroy(drawable);
    insert(drawable, pixmap.copy(), costOf(pixmap));
}

void WDrawableBufferCache::keep(const WDrawable* drawable, const QPixmap& pixmap)
{
    destroy(drawable);
    insert(drawable, pixmap, costOf(pixmap));
}

void WDrawableBufferCache::destroy(const WDrawable* drawable)
{
    if (Entry* entry = entryOf(drawable))
        release(*entry);
}

void WDrawableBufferCache::clearCache()
{
    m_entries.clear();
    m_freeEntries.clear();
    m_ownCost = 0;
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
    destroy(drawable);
    insert(drawable, pixmap, cost);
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
