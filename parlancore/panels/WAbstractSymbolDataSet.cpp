/*
 * Keeps the ordered words of a symbol display and the checks that subclasses apply to their
 * symbols. Adding a word makes the set not ready; finaliseDataSet removes repeated words and hands
 * over to the subclass's fetchSymbols, and markDataReady announces the end. Pictures still being
 * loaded are remembered by path until the resource cache reports them.
 */
#include "WAbstractSymbolDataSet.h"

#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WSymbolPictureSource.h"

#include <QDebug>

WAbstractSymbolDataSet::WItem::WItem(const WCmlCMap& cmap, QObject* parent)
    : QObject(parent)
    , m_cmap(cmap)
{
}

WAbstractSymbolDataSet::WItem::~WItem() = default;

WAbstractSymbolDataSet::WAbstractSymbolDataSet(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<WCmlSymbolList>();
    qRegisterMetaType<WCmlCMap>();
    // Without a registered cache no load is ever reported, and the set works without that
    // connection.
    if (WResourceCache* cache = WServiceRegistry::get<WResourceCache>())
        connect(cache, &WResourceCache::asyncLoadComplete, this, &WAbstractSymbolDataSet::resourceCacheLoadedAsync);
}

WAbstractSymbolDataSet::~WAbstractSymbolDataSet() = default;

void WAbstractSymbolDataSet::addCMap(const WCmlCMap& cmap)
{
    m_items.append(new WItem(cmap, this));
    m_ready = false;
}

WCmlCMap WAbstractSymbolDataSet::cmapAt(int index) const
{
    // A bad index and an entry that is still null both give an empty word.
    if (index < 0 || index >= m_items.size() || !m_items.at(index))
        return WCmlCMap();
    return m_items.at(index)->cmap();
}

WCmlSymbolList WAbstractSymbolDataSet::data(int index) const
{
    if (index < 0 || index >= m_items.size() || !m_items.at(index))
        return WCmlSymbolList();
    return m_items.at(index)->symbols();
}

QList<WAbstractSymbolDataSet::WItem*> WAbstractSymbolDataSet::dataSet() const
{
    // Only warns: the items are returned even when the set is not ready.
    if (!m_ready)
        qWarning() << "WAbstractSymbolDataSet::dataSet(): Data is dirty! Call finaliseDataSet before using this "
                      "function.";
    return m_items;
}

void WAbstractSymbolDataSet::markDataReady(bool ready)
{
    m_ready = ready;
    if (ready)
        emit dataSetComplete();
}

void WAbstractSymbolDataSet::finaliseDataSet()
{
    // The first occurrence stays, so A, B, A becomes A, B. The index advances only when nothing
    // was removed, because removal moves the next item into the current place; null entries are
    // kept.
    if (m_removeDuplicates && !m_items.isEmpty()) {
        QList<WCmlCMap> seen;
        for (int i = 0; i < m_items.size();) {
            WItem* item = m_items.at(i);
            if (!item) {
                ++i;
                continue;
            }
            const WCmlCMap word = item->cmap();
            bool repeated = false;
            for (const WCmlCMap& s : seen)
                if (s == word) {
                    repeated = true;
                    break;
                }
            if (repeated) {
                m_items.removeAt(i);
            } else {
                seen.append(word);
                ++i;
            }
        }
    }
    // Runs for an empty set too; the ready flag is not set here.
    fetchSymbols();
}

bool WAbstractSymbolDataSet::checkSymbol(const WCmlSymbolList& symbols)
{
    // An empty list fails the check.
    bool ok = !symbols.isEmpty();
    WResourceCache* cache = WServiceRegistry::get<WResourceCache>();
    for (const WCmlSymbol* symbol : symbols) {
        const QString path = WResourceCache::fileForStoredPath(symbol->main(), true);
        // Without the cache the picture is read from its file.
        const bool missing = cache ? cache->getPicture(path).isNull() && cache->getPixmap(path).isNull()
                                   : WSymbolPictureSource::current().naturalSize(path).isEmpty();
        if (!missing)
            continue;
        // A path in braces names an embedded picture that may still arrive, so it is noted as
        // pending and does not fail the check.
        if (path.startsWith(QLatin1Char('{'))) {
            m_pendingPictures.append(path);
            continue;
        }
        qWarning() << "Invalid or missing symbol: " << path;
        ok = false;
    }
    return ok;
}

// Call this before storing the symbols in an item of this set, or the list will match itself.
bool WAbstractSymbolDataSet::checkUnique(const WCmlSymbolList& symbols) const
{
    for (const WItem* item : m_items)
        if (item && item->symbols() == symbols)
            return false;
    return true;
}

void WAbstractSymbolDataSet::resourceCacheLoadedAsync(const QString& filename)
{
    if (m_pendingPictures.contains(filename)) {
        // A picture used by several symbols is noted several times; all are removed together and
        // one signal is sent.
        m_pendingPictures.removeAll(filename);
        emit dataSetChanged();
    }
}

#include "moc_WAbstractSymbolDataSet.cpp"
