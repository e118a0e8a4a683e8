/*
 * Keeps a wordlist's entries in a map sorted by display key, beside the wordlist's identifier and
 * the backup identifiers of copied entries. Two separate marks record changes: the modified flag,
 * which setModified() can reset, and the revision, which only counts up. Changes to entries raise
 * the revision, while changes to identifiers alone set just the flag. Large maps being dropped are
 * handed to WListDisposer.
 */
#include "WResourceData.h"

#include "WListDisposer.h"

WResourceData::WResourceData(QObject* parent) : WAbstractResourceData(parent) {}

// A QObject cannot be copied, so the base is built anew under the same parent, which thus owns the
// copy too; the assignment then brings over the data.
WResourceData::WResourceData(const WResourceData& other) : WAbstractResourceData(other.parent())
{
    *this = other;
}

WResourceData& WResourceData::operator=(const WResourceData& other)
{
    if (this == &other)
        return *this;
    m_wordlistId = other.m_wordlistId;
    m_entries = other.m_entries;
    m_backupIds = other.m_backupIds;
    m_modified = other.m_modified;
    // Counted on from this object's own value, not copied: at revision 5, assigning from an object
    // at revision 2 gives 6. Taking over the 2 could make an outdated search result look current.
    ++m_revision;
    return *this;
}

void WResourceData::reset()
{
    m_wordlistId = QUuid();
    WListDisposer::dispose(m_entries);
    m_backupIds.clear();
    m_modified = true;
    ++m_revision;
}

// Unlike reset(), this keeps the wordlist identifier.
void WResourceData::clearEntries()
{
    WListDisposer::dispose(m_entries);
    m_backupIds.clear();
    m_modified = true;
    ++m_revision;
}

void WResourceData::setContents(const QUuid& id, const EntryMap& entries, const QMap<QString, QString>& backupIds)
{
    m_wordlistId = id;
    // The entries replaced are freed beside the window, unless still shared.
    EntryMap replaced = entries;
    // Copying the map only shares its data; after the swap m_entries holds the new entries and the
    // local one the old.
    replaced.swap(m_entries);
    WListDisposer::dispose(replaced);
    m_backupIds = backupIds;
    m_modified = true;
    ++m_revision;
}

void WResourceData::setWordlistId(const QUuid& id)
{
    m_wordlistId = id;
    m_modified = true;
}

void WResourceData::insertEntry(const QString& key, const Pair& pair)
{
    m_modified = true;
    ++m_revision;
    const WResourceDataKey k(key);
    auto it = m_entries.find(k);
    // Keys are equal by word and number, not by text: inserting "cat [0]" over "cat" replaces the
    // pair, but keys() still lists "cat".
    if (it != m_entries.end())
        it.value() = pair;
    else
        m_entries.insert(k, pair);
}

WResourceData::Pair WResourceData::entry(const QString& key) const
{
    // A missing key gives a default-made pair, so use contains() to tell the two apart.
    return m_entries.value(WResourceDataKey(key));
}

WResourceData::Pair& WResourceData::entryReference(const QString& key)
{
    // The caller may write through the reference, so the revision is raised beforehand; fetch it
    // anew for each change, since later writes are not counted. A missing key is inserted with a
    // default-made pair.
    ++m_revision;
    return m_entries[WResourceDataKey(key)];
}

bool WResourceData::contains(const QString& key) const
{
    return m_entries.contains(WResourceDataKey(key));
}

int WResourceData::removeEntry(const QString& key)
{
    const int removed = int(m_entries.remove(WResourceDataKey(key)));
    // Removing an unknown key changes neither mark. The entry's backup identifier is kept
    // separately and stays.
    if (removed) {
        m_modified = true;
        ++m_revision;
    }
    return removed;
}

QStringList WResourceData::keys() const
{
    QStringList list;
    list.reserve(m_entries.size());
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        list << it.key().key;
    return list;
}

bool WResourceData::containsEntryId(const QUuid& id) const
{
    // Entries are sorted by key, not by identifier, so this walks the whole map; for many lookups,
    // build entryIds() once.
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        if (it.value().second.uuid() == id)
            return true;
    return false;
}

QSet<QUuid> WResourceData::entryIds() const
{
    QSet<QUuid> ids;
    ids.reserve(m_entries.size());
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        ids.insert(it.value().second.uuid());
    return ids;
}

QList<WWordlistEntry> WResourceData::entryList() const
{
    QList<WWordlistEntry> list;
    list.reserve(m_entries.size());
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        list << it.value().second;
    return list;
}

void WResourceData::setBackupWordlistId(const QString& entryId, const QString& wordlistId)
{
    m_modified = true;
    m_backupIds.insert(entryId, wordlistId);
}

int WResourceData::removeBackupWordlistId(const QString& entryId)
{
    const int removed = int(m_backupIds.remove(entryId));
    if (removed)
        m_modified = true;
    return removed;
}

#include "moc_WResourceData.cpp"
