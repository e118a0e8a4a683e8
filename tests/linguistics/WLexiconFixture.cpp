/*
 * Supplies test data for symbolisation: a small English symbol database, a helper for wordlist
 * entries, and a wordlist store that lives in memory. The store's operations first pass through
 * enter(), which counts the call, can hold it at a gate and can make it fail, and then take the
 * lock again to work on the data. Tests steer this from outside with hold(), release() and
 * setFailure(), and look at the outcome through calls(), wordlistIds() and entriesOf(). The list
 * of infos and the map of entries belong together under the wordlist's id, and one mutex guards
 * both.
 */
#include "WLexiconFixture.h"

#include "WSymboliserCredentials.h"

#include <QMutexLocker>

namespace WLexiconFixture {

WSymbolDatabase englishDatabase()
{
    WSymbolDatabase db;
    db.setLanguage(WCml::English_UK);
    struct Row
    {
        const char* word;
        const char* code;
        int weight;
        const char* main;
        // Null for a concept with just a main picture.
        const char* topRight;
    };
    // Includes words with two concepts of different weight, such as run with 0 and 2, and
    // different words that share a picture, such as run and ran. Tests that rely on a word or its
    // order depend on this table.
    static const Row rows[] = {
        { "dog", "N:dog:animal", 0, "animals\\dog.emf", nullptr },
        { "dog", "V:dog:follow", 1, "verbs\\follow.emf", nullptr },
        { "cat", "N:cat:animal", 0, "animals\\cat.emf", nullptr },
        { "cats", "N:cat:animal:pl", 0, "animals\\cat.emf", "qualifiers\\ppavix\\p\\plural.emf" },
        { "house", "N:house:building", 0, "places\\house.emf", nullptr },
        { "run", "V:run:move", 0, "verbs\\run.emf", nullptr },
        { "run", "N:run:race", 2, "sport\\race.emf", nullptr },
        { "ran", "V:run:move:past", 0, "verbs\\run.emf", nullptr },
        { "eat", "V:eat", 0, "verbs\\eat.emf", nullptr },
        { "apple", "N:apple:fruit", 0, "food\\apple.emf", nullptr },
        { "red", "A:red", 0, "colours\\red.emf", nullptr },
        { "big", "A:big", 0, "adjectives\\big.emf", "qualifiers\\size.emf" },
        { "the", "D:the", 0, "grammar\\the.emf", nullptr },
        { "a", "D:a", 0, "grammar\\a.emf", nullptr },
        { "I", "P:I", 0, "people\\me.emf", nullptr },
        { "you", "P:you", 0, "people\\you.emf", nullptr },
        { "we", "P:we", 0, "people\\we.emf", nullptr },
        { "go", "V:go", 0, "verbs\\go.emf", nullptr },
        { "school", "N:school", 0, "places\\school.emf", nullptr },
        { "book", "N:book", 0, "objects\\book.emf", nullptr },
        { "book", "V:book:reserve", 1, "verbs\\reserve.emf", nullptr },
        { "happy", "A:happy", 0, "feelings\\happy.emf", nullptr },
        { "sad", "A:sad", 0, "feelings\\sad.emf", nullptr },
        { "water", "N:water", 0, "food\\water.emf", nullptr },
        { "drink", "V:drink", 0, "verbs\\drink.emf", nullptr },
        { "drink", "N:drink", 1, "food\\drink.emf", nullptr },
        { "café", "N:cafe", 0, "places\\café.emf", nullptr },
        { "Zürich", "N:zurich", 0, "places\\zurich.emf", nullptr },
        { "play", "V:play", 0, "verbs\\play.emf", nullptr },
        { "ball", "N:ball", 0, "toys\\ball.emf", nullptr },
        { "tree", "N:tree", 0, "nature\\tree.emf", nullptr },
        { "sun", "N:sun", 0, "nature\\sun.emf", nullptr },
    };
    for (const Row& row : rows) {
        WConcept::SymbolMap symbols;
        // Decoded as UTF-8 because some words and paths have accented letters, such as café.
        symbols[WConcept::Pelpavix][WConcept::Main] = QString::fromUtf8(row.main);
        if (row.topRight)
            symbols[WConcept::Pelpavix][WConcept::TopRight] = QString::fromUtf8(row.topRight);
        // Every third word also has a picture in a second set.
        if (db.conceptCount() % 3 == 0)
            symbols[WConcept::VOV2][WConcept::Main] = QStringLiteral("vov2\\") + QString::fromUtf8(row.main);
        // The count is read before this concept is added, so it is 0 for the first row and all the
        // remainders are 0: dog as an animal gets the VOV2 picture, the true flag and two ids. At
        // a count of 4 just the two ids are set. Inserting a row shifts these extras for the rows
        // after it. The ids are random and differ from run to run.
        db.addConcept(WConcept(QString::fromUtf8(row.word), QString::fromUtf8(row.code), row.weight, symbols,
                               WCml::English_UK, db.conceptCount() % 5 == 0,
                               db.conceptCount() % 4 == 0 ? QUuid::createUuid() : QUuid(),
                               db.conceptCount() % 4 == 0 ? QUuid::createUuid() : QUuid()));
    }
    // A concept with no pictures at all, and a word with pictures only in VOV2.
    db.addConcept(WConcept(QStringLiteral("nothing"), QStringLiteral("X:nothing"), 0, {}, WCml::English_UK, false,
                           QUuid(), QUuid()));
    WConcept::SymbolMap vovOnly;
    vovOnly[WConcept::VOV2][WConcept::Main] = QStringLiteral("vov2\\only.emf");
    db.addConcept(WConcept(QStringLiteral("only"), QStringLiteral("N:only"), 0, vovOnly, WCml::English_UK, false,
                           QUuid(), QUuid()));
    return db;
}

// Makes an entry with one symbol that has a main picture and nothing else, which is enough for
// tests that tell entries apart by word, priority or picture.
WWordlistEntry entry(const QString& word, const QString& mainPicture, int priority, WConcept::Symset symset)
{
    WWordlistEntry e;
    e.setWord(word);
    e.setPriority(priority);
    WCmlSymbol symbol;
    symbol.setSymset(symset);
    symbol.setMain(mainPicture);
    e.addSymbol(symbol);
    return e;
}

} // namespace WLexiconFixture

// Has no parent that would delete it, so whoever creates the store has to destroy it.
WTestWordlistStore::WTestWordlistStore()
    : QObject(nullptr)
{
}

WTestWordlistStore::~WTestWordlistStore() = default;

// Affects calls that enter from now on. Switching it off does not free calls already waiting at
// the gate; they still need release().
void WTestWordlistStore::hold(bool on)
{
    QMutexLocker locker(&m_mutex);
    m_held = on;
}

// Adds permits to the gate, and unused ones remain: release(2) ahead of two held calls lets both
// pass without waiting. The semaphore does its own locking, so the mutex is not needed.
void WTestWordlistStore::release(int calls)
{
    m_gate.release(calls);
}

// The text becomes the error of the calls that follow, and of those still held at the gate. An
// empty text ends the failing.
void WTestWordlistStore::setFailure(const QString& error)
{
    QMutexLocker locker(&m_mutex);
    m_failure = error;
}

// Counts calls at their start, so held and failed ones are included. An operation never called
// gives 0, and value() does not add it to the map.
int WTestWordlistStore::calls(const QString& operation) const
{
    QMutexLocker locker(&m_mutex);
    return m_calls.value(operation);
}

QList<QUuid> WTestWordlistStore::wordlistIds() const
{
    QMutexLocker locker(&m_mutex);
    QList<QUuid> ids;
    for (const WWordlistInfo& info : m_infos)
        ids.append(info.uuid());
    return ids;
}

// Returns a copy that later calls do not change. An unknown id gives an empty list, just like a
// wordlist without entries.
QList<WWordlistEntry> WTestWordlistStore::entriesOf(const QUuid& wordlist) const
{
    QMutexLocker locker(&m_mutex);
    return m_entries.value(wordlist);
}

// Sets up data without going through enter(), so it is neither counted nor held nor made to fail.
// The info is stored as given; its entry count is not compared with the entries.
void WTestWordlistStore::addWordlist(const WWordlistInfo& info, const QList<WWordlistEntry>& entries)
{
    QMutexLocker locker(&m_mutex);
    m_infos.append(info);
    m_entries.insert(info.uuid(), entries);
}

// Must be called without the mutex, which it takes itself. It returns with the mutex free, so the
// state may change before the caller locks again; that is why callers look up the wordlist after
// their own lock.
bool WTestWordlistStore::enter(const QString& operation, QString& error)
{
    bool held;
    {
        QMutexLocker locker(&m_mutex);
        // Counted before the gate, so a test can wait for calls() to rise and know that the call
        // has got this far.
        ++m_calls[operation];
        held = m_held;
    }
    // Waits with the mutex free. Holding it here would block calls() and setFailure() in the test
    // that is about to release the gate.
    if (held)
        m_gate.acquire();
    // The failure is read after the wait, so a test can still decide the fate of a call that is
    // being held.
    QMutexLocker locker(&m_mutex);
    if (!m_failure.isEmpty()) {
        error = m_failure;
        return false;
    }
    return true;
}

// Takes no lock: the caller must already hold the mutex. Looks in the entries alone, which
// suffices because wordlists are added to and removed from both collections together.
bool WTestWordlistStore::knows(const QUuid& wordlist, QString& error) const
{
    if (m_entries.contains(wordlist))
        return true;
    error = QStringLiteral("No such wordlist.");
    return false;
}

bool WTestWordlistStore::enumerateWordlists(const WSymboliserCredentials&, WWordlistInfoList& wordlists,
                                            QString& error)
{
    if (!enter("enumerateWordlists", error))
        return false;
    QMutexLocker locker(&m_mutex);
    wordlists = m_infos;
    return true;
}

bool WTestWordlistStore::getWordlist(const WSymboliserCredentials&, const QUuid&, WAbstractWordlist*& result,
                                     QString& error)
{
    result = nullptr;
    // The result is ignored because this operation fails in any case. The call is still counted
    // and can be held, and its error is replaced by the one below.
    enter("getWordlist", error);
    error = QStringLiteral("Not offered by the test store.");
    return false;
}

bool WTestWordlistStore::getWordlistInfo(const WSymboliserCredentials&, const QUuid& wordlist, WWordlistInfo& info,
                                         QString& error)
{
    if (!enter("getWordlistInfo", error))
        return false;
    QMutexLocker locker(&m_mutex);
    for (const WWordlistInfo& i : m_infos) {
        if (i.uuid() == wordlist) {
            // The caller's info is written only on a match and stays as it was when the wordlist
            // is unknown.
            info = i;
            return true;
        }
    }
    error = QStringLiteral("No such wordlist.");
    return false;
}

bool WTestWordlistStore::renameWordlist(const WSymboliserCredentials&, const QUuid& wordlist, const QString& newName,
                                        QString& error)
{
    if (!enter("renameWordlist", error))
        return false;
    QMutexLocker locker(&m_mutex);
    // Taken by reference so that the stored info itself is renamed. The new name is not compared
    // with others, as the id is what identifies a wordlist.
    for (WWordlistInfo& i : m_infos) {
        if (i.uuid() == wordlist) {
            i.setName(newName);
            return true;
        }
    }
    error = QStringLiteral("No such wordlist.");
    return false;
}

bool WTestWordlistStore::destroyWordlist(const WSymboliserCredentials&, const QUuid& wordlist, QString& error)
{
    if (!enter("destroyWordlist", error))
        return false;
    QMutexLocker locker(&m_mutex);
    if (!knows(wordlist, error))
        return false;
    m_entries.remove(wordlist);
    for (int i = 0; i < m_infos.size(); ++i) {
        // Stepping back after the removal makes the loop look at the info that moved into the gap;
        // taking out index 0 sets i to -1, and the increment brings it to 0 again.
        if (m_infos.at(i).uuid() == wordlist)
            m_infos.removeAt(i--);
    }
    return true;
}

bool WTestWordlistStore::createWordlist(const WSymboliserCredentials&, const QString& name,
                                        WWordlistInfo::Context context, const QList<WWordlistEntry>& entries,
                                        QUuid& newWordlist, QString& error)
{
    if (!enter("createWordlist", error))
        return false;
    QMutexLocker locker(&m_mutex);
    // A fresh id for each call, so two wordlists may have the same name.
    newWordlist = QUuid::createUuid();
    m_infos.append(WWordlistInfo(context, newWordlist, name, int(entries.size()), QDateTime::currentDateTime()));
    m_entries.insert(newWordlist, entries);
    return true;
}

bool WTestWordlistStore::overwriteWordlist(const WSymboliserCredentials&, const QUuid& wordlist,
                                           const QList<WWordlistEntry>& entries, QString& error)
{
    if (!enter("overwriteWordlist", error))
        return false;
    QMutexLocker locker(&m_mutex);
    if (!knows(wordlist, error))
        return false;
    // Replaces the entries as a whole; the stored info keeps the count and time it already had.
    m_entries[wordlist] = entries;
    return true;
}

// Compares the word exactly, including case. A known wordlist without that word is a success with
// an empty list, whereas an unknown wordlist is an error. The unnamed flag has no effect in this
// store.
bool WTestWordlistStore::getWordlistEntries(const WSymboliserCredentials&, const QUuid& wordlist, const QString& word,
                                            bool, QList<WWordlistEntry>& entries, QString& error)
{
    if (!enter("getWordlistEntries", error))
        return false;
    QMutexLocker locker(&m_mutex);
    if (!knows(wordlist, error))
        return false;
    // Emptied only after the checks, so a failed call leaves the caller's list untouched.
    entries.clear();
    for (const WWordlistEntry& e : m_entries.value(wordlist)) {
        if (e.word() == word)
            entries.append(e);
    }
    return true;
}

bool WTestWordlistStore::getAllWordlistEntries(const WSymboliserCredentials&, const QUuid& wordlist, bool,
                                               QList<WWordlistEntry>& entries, QString& error)
{
    if (!enter("getAllWordlistEntries", error))
        return false;
    QMutexLocker locker(&m_mutex);
    if (!knows(wordlist, error))
        return false;
    entries = m_entries.value(wordlist);
    return true;
}

bool WTestWordlistStore::getWordlistEntry(const WSymboliserCredentials&, const QUuid& wordlist, const QUuid& entryId,
                                          bool, WWordlistEntry& entry, QString& error)
{
    if (!enter("getWordlistEntry", error))
        return false;
    QMutexLocker locker(&m_mutex);
    if (!knows(wordlist, error))
        return false;
    // Walks through a copy of the list that shares its data, and the match is copied out, so the
    // caller's entry cannot alter the store.
    for (const WWordlistEntry& e : m_entries.value(wordlist)) {
        if (e.uuid() == entryId) {
            entry = e;
            return true;
        }
    }
    error = QStringLiteral("No such entry.");
    return false;
}

bool WTestWordlistStore::insertWordlistEntry(const WSymboliserCredentials&, const QUuid& wordlist,
                                             const WWordlistEntry& entry, QString& error)
{
    if (!enter("insertWordlistEntry", error))
        return false;
    QMutexLocker locker(&m_mutex);
    if (!knows(wordlist, error))
        return false;
    // Goes to the end of the list, and no check is made for an entry with the same id.
    m_entries[wordlist].append(entry);
    return true;
}

bool WTestWordlistStore::updateWordlistEntry(const WSymboliserCredentials&, const QUuid& wordlist,
                                             const WWordlistEntry& entry, QString& error)
{
    if (!enter("updateWordlistEntry", error))
        return false;
    QMutexLocker locker(&m_mutex);
    if (!knows(wordlist, error))
        return false;
    // Indexing the map would create a list for an unknown id, which the check above rules out. The
    // entry is replaced in place and so keeps its position.
    for (WWordlistEntry& e : m_entries[wordlist]) {
        if (e.uuid() == entry.uuid()) {
            e = entry;
            return true;
        }
    }
    error = QStringLiteral("No such entry.");
    return false;
}

// Removing an entry that is not there counts as success, unlike updating one. Only an unknown
// wordlist or a set failure gives an error.
bool WTestWordlistStore::removeWordlistEntry(const WSymboliserCredentials&, const QUuid& wordlist,
                                             const QUuid& entryId, QString& error)
{
    if (!enter("removeWordlistEntry", error))
        return false;
    QMutexLocker locker(&m_mutex);
    if (!knows(wordlist, error))
        return false;
    // A reference, so the removal acts on the stored list and not on a copy.
    QList<WWordlistEntry>& list = m_entries[wordlist];
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).uuid() == entryId)
            list.removeAt(i--);
    }
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WLexiconFixture.cpp"
