/*
 * Keeps wordlists in a hash keyed by uuid, which tests fill through addWordlist and then addEntry,
 * using the uuid the first call returned. Code under test reads them back through getWordlistInfo
 * and getWordlistEntries, and the latter also logs each query for asked and askedWords to report.
 * One mutex guards both the lists and the log. The remaining store operations in this file fail
 * with a fixed error and leave the lists and the log alone.
 */
#include "WFakeWordlistStore.h"

#include <QDateTime>
#include <QMutexLocker>

QUuid WFakeWordlistStore::addWordlist(WWordlistInfo::Context context, const QString& name)
{
    QMutexLocker lock(&m_mutex);
    const QUuid uuid = QUuid::createUuid();
    m_lists.insert(uuid, List{context, name, {}});
    return uuid;
}

QUuid WFakeWordlistStore::addEntry(const QUuid& wordlist, const QString& word, const QString& code,
                                   int priority)
{
    // The uuid should come from addWordlist: operator[] below inserts an unnamed list for an
    // unknown key instead of failing.
    QMutexLocker lock(&m_mutex);
    WWordlistEntry entry;
    entry.setWord(word);
    entry.setConceptcode(code);
    entry.setPriority(priority);
    entry.setUuid(QUuid::createUuid());
    m_lists[wordlist].entries << entry;
    return entry.uuid();
}

QString WFakeWordlistStore::nameOf(const QUuid& wordlist) const
{
    QMutexLocker lock(&m_mutex);
    // value() yields a default List for an unknown uuid, so the result is then an empty string and
    // nothing is inserted.
    return m_lists.value(wordlist).name;
}

QList<QPair<QString, QString>> WFakeWordlistStore::asked() const
{
    QMutexLocker lock(&m_mutex);
    return m_asked;
}

QStringList WFakeWordlistStore::askedWords() const
{
    QStringList words;
    // Takes no lock here because asked() locks and returns a copy; QMutex is not recursive by
    // default, so holding it across that call would deadlock.
    for (const auto& call : asked())
        words << call.second;
    return words;
}

void WFakeWordlistStore::clearAsked()
{
    // Only the log is emptied; wordlists and entries stay, so a test can check a second round of
    // queries separately.
    QMutexLocker lock(&m_mutex);
    m_asked.clear();
}

bool WFakeWordlistStore::unsupported(QString& error)
{
    // Returns false every time, so callers can set the error and return in one statement.
    error = QStringLiteral("Not supported by the test store.");
    return false;
}

bool WFakeWordlistStore::getWordlistInfo(const WSymboliserCredentials&, const QUuid& wordlist,
                                         WWordlistInfo& info, QString& error)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_lists.constFind(wordlist);
    if (it == m_lists.constEnd()) {
        error = QStringLiteral("Unknown wordlist %1").arg(wordlist.toString());
        return false;
    }
    // The entry count is taken at call time, and the timestamp is the current time, so it differs
    // between calls.
    info = WWordlistInfo(it->context, wordlist, it->name, int(it->entries.size()),
                         QDateTime::currentDateTimeUtc());
    return true;
}

bool WFakeWordlistStore::getWordlistEntries(const WSymboliserCredentials&, const QUuid& wordlist,
                                            const QString& word, bool,
                                            QList<WWordlistEntry>& entries, QString& error)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_lists.constFind(wordlist);
    // Logged before the unknown-uuid check, so failed queries count too, with an empty list name.
    m_asked << qMakePair(it == m_lists.constEnd() ? QString() : it->name, word);
    if (it == m_lists.constEnd()) {
        error = QStringLiteral("Unknown wordlist %1").arg(wordlist.toString());
        return false;
    }
    // Reached only for a known list: a failed call leaves the caller's entries as they were, while
    // a word without matches gives an empty list and true.
    entries.clear();
    for (const WWordlistEntry& entry : it->entries)
        if (entry.word().toLower() == word.toLower())
            entries << entry;
    return true;
}

bool WFakeWordlistStore::enumerateWordlists(const WSymboliserCredentials&, WWordlistInfoList&,
                                            QString& error)
{
    return unsupported(error);
}

bool WFakeWordlistStore::getWordlist(const WSymboliserCredentials&, const QUuid&,
                                     WAbstractWordlist*& result, QString& error)
{
    // Cleared so the caller does not keep a stale pointer after the failure.
    result = nullptr;
    return unsupported(error);
}

bool WFakeWordlistStore::renameWordlist(const WSymboliserCredentials&, const QUuid&,
                                        const QString&, QString& error)
{
    return unsupported(error);
}

bool WFakeWordlistStore::destroyWordlist(const WSymboliserCredentials&, const QUuid&,
                                         QString& error)
{
    return unsupported(error);
}

bool WFakeWordlistStore::createWordlist(const WSymboliserCredentials&, const QString&,
                                        WWordlistInfo::Context, const QList<WWordlistEntry>&,
                                        QUuid&, QString& error)
{
    return unsupported(error);
}

bool WFakeWordlistStore::overwriteWordlist(const WSymboliserCredentials&, const QUuid&,
                                           const QList<WWordlistEntry>&, QString& error)
{
    return unsupported(error);
}

bool WFakeWordlistStore::getAllWordlistEntries(const WSymboliserCredentials&, const QUuid&, bool,
                                               QList<WWordlistEntry>&, QString& error)
{
    // Unlike getWordlistEntries, this leaves no trace in the log.
    return unsupported(error);
}

bool WFakeWordlistStore::getWordlistEntry(const WSymboliserCredentials&, const QUuid&,
                                          const QUuid&, bool, WWordlistEntry&, QString& error)
{
    return unsupported(error);
}

bool WFakeWordlistStore::insertWordlistEntry(const WSymboliserCredentials&, const QUuid&,
                                             const WWordlistEntry&, QString& error)
{
    return unsupported(error);
}

bool WFakeWordlistStore::updateWordlistEntry(const WSymboliserCredentials&, const QUuid&,
                                             const WWordlistEntry&, QString& error)
{
    return unsupported(error);
}

bool WFakeWordlistStore::removeWordlistEntry(const WSymboliserCredentials&, const QUuid&,
                                             const QUuid&, QString& error)
{
    return unsupported(error);
}
