/*
 * Reads one wordlist from a hash file on disk and passes changes on to the store. Each read opens
 * the file anew, collects the raw records under a key and decodes them with QDataStream. Three
 * kinds of key share the file: metadata names, entry identifiers in braces, and words. Inserting,
 * updating and removing write nothing here; they give the store's changeEntries() a function that
 * edits the list of entries in memory.
 */
#include "WDiskBasedWordlist.h"

#include "WDiskBasedWordlistStore.h"
#include "WGenericDiskBasedHash.h"
#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"

#include <QDataStream>
#include <QUuid>

const QString WDiskBasedWordlist::UuidKey = QStringLiteral("wordlist::metadata::uuid");
const QString WDiskBasedWordlist::MtimeKey = QStringLiteral("wordlist::metadata::mtime");
const QString WDiskBasedWordlist::CountKey = QStringLiteral("wordlist::metadata::count");
const QString WDiskBasedWordlist::SrcHashKey = QStringLiteral("wordlist::metadata::srchash");
const QString WDiskBasedWordlist::NameKey = QStringLiteral("wordlist::metadata::name");

namespace {

// Decodes one stored entry; false when the bytes are not one.
bool decodeStoredEntry(const QByteArray& bytes, WWordlistEntry& entry)
{
    QDataStream in(bytes);
    // The stream version is pinned so that the same bytes decode alike whichever Qt release the
    // program runs with; changing it can make existing records unreadable.
    in.setVersion(QDataStream::Qt_6_4);
    in >> entry;
    return in.status() == QDataStream::Ok;
}

// The stream carries no type tag, so T must be the type the value was written as: QString for the
// identifier, name and source hash, QDateTime for the change time, qint32 for the count.
template <class T>
bool decodeStoredValue(const QByteArray& bytes, T& value)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    in >> value;
    return in.status() == QDataStream::Ok;
}

bool isEntryIdKey(const QString& key)
{
    // QUuid::toString() puts braces around the identifier, and entry() looks records up by that
    // text.
    return key.startsWith(QLatin1Char('{'));
}

bool isMetadataKey(const QString& key)
{
    return key.startsWith(QLatin1String("wordlist::"));
}

} // namespace

// Reading needs only the path; the store is used for changes alone, so without one the list can
// still be read but every change is refused.
WDiskBasedWordlist::WDiskBasedWordlist(const QString& path, WDiskBasedWordlistStore* store)
    : m_path(path), m_store(store)
{
}

WDiskBasedWordlist::~WDiskBasedWordlist() = default;

// Returns true only when at least one record was found, so callers may take the first value
// unchecked. False means either that the file did not open or that the key has no record.
bool WDiskBasedWordlist::readValues(const QString& key, QList<QByteArray>& values, QString& error)
{
    WGenericDiskBasedHash hash(m_path);
    if (!hash.open()) {
        error = tr("Failed to open hash file");
        return false;
    }
    const int found = hash.findRecords(key, values);
    hash.close();
    return found > 0;
}

bool WDiskBasedWordlist::metadata(const QString& key, QByteArray& value)
{
    QList<QByteArray> values;
    QString unused;
    // A metadata key must have exactly one record; with two there is no telling which is valid, so
    // the value counts as missing.
    if (!readValues(key, values, unused) || values.size() != 1)
        return false;
    value = values.first();
    return true;
}

// The identifier is stored as text, not as a binary QUuid. A missing record, undecodable bytes or
// malformed text all give a null identifier.
QUuid WDiskBasedWordlist::uuid()
{
    QByteArray bytes;
    QString text;
    if (!metadata(UuidKey, bytes) || !decodeStoredValue(bytes, text))
        return QUuid();
    return QUuid::fromString(text);
}

QString WDiskBasedWordlist::name()
{
    QByteArray bytes;
    QString text;
    if (!metadata(NameKey, bytes) || !decodeStoredValue(bytes, text))
        return QString();
    return text;
}

QDateTime WDiskBasedWordlist::lastChangeTime()
{
    QByteArray bytes;
    QDateTime time;
    if (!metadata(MtimeKey, bytes) || !decodeStoredValue(bytes, time))
        return QDateTime();
    return time;
}

// Returns the stored number without counting entries, so 0 can mean an empty list or an unreadable
// count.
int WDiskBasedWordlist::count()
{
    QByteArray bytes;
    qint32 n = 0;
    if (!metadata(CountKey, bytes) || !decodeStoredValue(bytes, n))
        return 0;
    return n;
}

QString WDiskBasedWordlist::srcHash()
{
    QByteArray bytes;
    QString text;
    if (!metadata(SrcHashKey, bytes) || !decodeStoredValue(bytes, text))
        return QString();
    return text;
}

bool WDiskBasedWordlist::entries(const WSymboliserCredentials&, const QString& word, bool includeCustomGraphics,
                                 QList<WWordlistEntry>& result, QString& error)
{
    QList<QByteArray> values;
    if (!readValues(word, values, error))
        return false;
    // Cleared only after the lookup succeeded, so a failed call leaves the caller's list as it
    // was. With three records of which one is damaged, the call succeeds with two entries.
    result.clear();
    for (const QByteArray& value : std::as_const(values)) {
        WWordlistEntry entry;
        if (!decodeStoredEntry(value, entry))
            continue; // a damaged record is passed over, never half-read
        if (!includeCustomGraphics)
            entry.setCustomGraphics({});
        result.append(entry);
    }
    return true;
}

bool WDiskBasedWordlist::allEntries(const WSymboliserCredentials&, bool includeCustomGraphics,
                                    QList<WWordlistEntry>& result, QString& error)
{
    WGenericDiskBasedHash hash(m_path);
    if (!hash.open()) {
        error = tr("Unable to open wordlist file");
        return false;
    }
    result.clear();
    for (auto it = hash.constBegin(); it != hash.constEnd(); ++it) {
        const QString key = it.key();
        // An entry can be looked up by its word and by its identifier, each key holding a full
        // record. Skipping the identifier keys keeps entries from being listed twice, and metadata
        // values are not entries at all.
        if (isEntryIdKey(key) || isMetadataKey(key))
            continue;
        WWordlistEntry entry;
        if (!decodeStoredEntry(it.data(), entry))
            continue;
        if (!includeCustomGraphics)
            entry.setCustomGraphics({});
        result.append(entry);
    }
    hash.close();
    return true;
}

bool WDiskBasedWordlist::entry(const WSymboliserCredentials&, const QUuid& entryId, bool, WWordlistEntry& result,
                               QString& error)
{
    if (entryId.isNull()) {
        error = tr("Invalid entry ID");
        return false;
    }
    QList<QByteArray> values;
    if (!readValues(entryId.toString(), values, error))
        return false;
    if (values.size() > 1) {
        error = tr("Entry not found");
        return false;
    }
    WWordlistEntry found;
    // Decoded into a local first, so that result stays untouched when the record is damaged.
    if (!decodeStoredEntry(values.first(), found)) {
        error = tr("Entry not found");
        return false;
    }
    result = found;
    return true;
}

bool WDiskBasedWordlist::insert(const WSymboliserCredentials&, const WWordlistEntry& entry, QString& error)
{
    if (!m_store) {
        error = tr("Unable to open wordlist file");
        return false;
    }
    // uuid() reads the identifier from the file to tell the store which list is meant. The
    // function refuses a duplicate identifier before appending; two entries for the same word are
    // fine as long as their identifiers differ.
    return m_store->changeEntries(uuid(), [&](QList<WWordlistEntry>& list, QString& e) {
        for (const WWordlistEntry& existing : std::as_const(list)) {
            if (existing.uuid() == entry.uuid()) {
                e = tr("An entry already exists with that ID");
                return false;
            }
        }
        list.append(entry);
        return true;
    }, error);
}

bool WDiskBasedWordlist::update(const WSymboliserCredentials&, const WWordlistEntry& entry, QString& error)
{
    if (!m_store) {
        error = tr("Unable to open wordlist file");
        return false;
    }
    return m_store->changeEntries(uuid(), [&](QList<WWordlistEntry>& list, QString& e) {
        // Iterates by non-const reference, so the assignment replaces the entry inside the list
        // and keeps its position.
        for (WWordlistEntry& existing : list) {
            if (existing.uuid() == entry.uuid()) {
                existing = entry;
                return true;
            }
        }
        e = tr("Entry not found");
        return false;
    }, error);
}

bool WDiskBasedWordlist::remove(const WSymboliserCredentials&, const QUuid& entryId, QString& error)
{
    if (!m_store) {
        error = tr("Unable to open wordlist file");
        return false;
    }
    return m_store->changeEntries(uuid(), [&](QList<WWordlistEntry>& list, QString& e) {
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).uuid() == entryId) {
                // Returning right after the removal matters: the later entries have moved down by
                // one, and the loop must not go on with the old index.
                list.removeAt(i);
                return true;
            }
        }
        e = tr("Entry not found");
        return false;
    }, error);
}

// The meta-object code of this class, compiled with it.
#include "moc_WDiskBasedWordlist.cpp"
