#pragma once
#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <functional>
#include <vector>

class QPainter;
class QRect;
class QTransform;
class WDrawable;

// The one cache of the drawables' paint buffers. A buffer costs its pixel
// bytes; the least recently used ones make room for new ones, and a buffer
// larger than the whole cache is not kept (its drawable is then redrawn on
// every paint). Each drawable keeps the place of its entry, so a paint
// finds its buffer without a look-up by key: the entry it reads anyway is
// the only memory a found buffer costs before its pixels.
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
    // The drawable's buffer itself, or null, as operator[] finds it: valid
    // until the cache next changes.
    const QPixmap* find(const WDrawable* drawable);
    // Keeps a deep copy of the pixmap as the drawable's buffer.
    virtual void replace(const WDrawable* drawable, const QPixmap& pixmap);
    // Keeps the pixmap itself (nobody paints into it again) as the
    // drawable's buffer.
    void keep(const WDrawable* drawable, const QPixmap& pixmap);
    // Forgets the drawable's buffer; every drawable calls it when it goes.
    virtual void destroy(const WDrawable* drawable);
    virtual void clearCache();

    int totalCost() const { return int(m_ownCost); }
    bool contains(const WDrawable* drawable) const;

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
    int sharedCost() const { return int(m_shared.totalCost() + m_sharedRuns.totalCost()); }
    // Looks that begin with this byte are those of runs of text: many small
    // buffers, whose keys and pixmap records weigh as much as their pixels.
    // They are kept apart, charged for all of that, within a small bound,
    // so that the words of a page can find theirs without the runs of all
    // the pages painted before staying in memory.
    static constexpr char runLookMark = '\x01';
    static constexpr int sharedRunsMaximumCost = 1048576;
    static constexpr int runEntryOverhead = 384;

    // A buffer of that size painted by `paint` from a transparent start,
    // with a painter clipped to the buffer. Buffers up to a bound are
    // painted on one scratch image the cache keeps, whose paint engine
    // serves every buffer, and copied out; the buffer returned has no paint
    // engine of its own. Null for a larger size, or while the scratch image
    // is being painted already: the caller then paints a pixmap itself.
    QPixmap paintBuffer(const QSize& size, const std::function<void(QPainter&)>& paint);
    static constexpr int scratchMaximumSide = 512;

private:
    // A drawable's buffer. A free entry has no owner; an entry whose owner
    // no longer keeps its place (it was given another cache's meanwhile)
    // is found by nobody and goes as the others do.
    struct Entry
    {
        QPixmap pixmap;
        const WDrawable* owner = nullptr;
        qsizetype cost = 0;
        quint64 lastUse = 0;
    };
    Entry* entryOf(const WDrawable* drawable);
    const Entry* entryOf(const WDrawable* drawable) const;
    void insert(const WDrawable* drawable, const QPixmap& pixmap, qsizetype cost);
    void release(Entry& entry);
    void makeRoom(qsizetype cost);

    QImage m_scratch;
    bool m_scratchBusy = false;
    std::vector<Entry> m_entries;
    std::vector<qint32> m_freeEntries;
    qsizetype m_ownCost = 0;
    quint64 m_uses = 0;
    QCache<QByteArray, QPixmap> m_shared;
    QCache<QByteArray, QPixmap> m_sharedRuns;
};
