#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "WAbstractWordlistStore.h"
#include "WSymbolDatabase.h"
#include "WWordlistEntry.h"
#include "WWordlistInfoList.h"

// Shared fixtures of the lexicon tests.
namespace WLexiconFixture {

// A small English database built through addConcept: a few dozen words, some
// with several concepts, pictures in two symbol sets and qualifier pictures.
WSymbolDatabase englishDatabase();

// An entry with one symbol of the given set whose main picture is the path.
WWordlistEntry entry(const QString& word, const QString& mainPicture, int priority = 0,
                     WConcept::Symset symset = WConcept::User);

} // namespace WLexiconFixture

// An in-memory wordlist store that counts its calls and can hold every call
// until released, so that tests decide when a worker's request finishes.
class WTestWordlistStore : public QObject, public WAbstractWordlistStore
{
    Q_OBJECT
public:
    WTestWordlistStore();
    ~WTestWordlistStore() override;

    // While held, every call waits until release() lets one through.
    void hold(bool on);
    void release(int calls = 1);
    // Fails every call with this text when not empty.
    void setFailure(const QString& error);

    int calls(const QString& operation) const;
    QList<QUuid> wordlistIds() const;
    QList<WWordlistEntry> entriesOf(const QUuid& wordlist) const;
    void addWordlist(const WWordlistInfo& info, const QList<WWordlistEntry>& entries = {});

    bool initialize() override { return true; }
    void uninitialize() override {}
    bool enumerateWordlists(const WSymboliserCredentials&, WWordlistInfoList& wordlists, QString& error) override;
    bool getWordlist(const WSymboliserCredentials&, const QUuid&, WAbstractWordlist*& result, QString& error) override;
    bool getWordlistInfo(const WSymboliserCredentials&, const QUuid& wordlist, WWordlistInfo& info,
                         QString& error) override;
    bool renameWordlist(const WSymboliserCredentials&, const QUuid& wordlist, const QString& newName,
                        QString& error) override;
    bool destroyWordlist(const WSymboliserCredentials&, const QUuid& wordlist, QString& error) override;
    bool createWordlist(const WSymboliserCredentials&, const QString& name, WWordlistInfo::Context context,
                        const QList<WWordlistEntry>& entries, QUuid& newWordlist, QString& error) override;
    bool overwriteWordlist(const WSymboliserCredentials&, const QUuid& wordlist, const QList<WWordlistEntry>& entries,
                           QString& error) override;
    bool getWordlistEntries(const WSymboliserCredentials&, const QUuid& wordlist, const QString& word,
                            bool includeCustomGraphics, QList<WWordlistEntry>& entries, QString& error) override;
    bool getAllWordlistEntries(const WSymboliserCredentials&, const QUuid& wordlist, bool includeCustomGraphics,
                               QList<WWordlistEntry>& entries, QString& error) override;
    bool getWordlistEntry(const WSymboliserCredentials&, const QUuid& wordlist, const QUuid& entryId,
                          bool includeCustomGraphics, WWordlistEntry& entry, QString& error) override;
    bool insertWordlistEntry(const WSymboliserCredentials&, const QUuid& wordlist, const WWordlistEntry& entry,
                             QString& error) override;
    bool updateWordlistEntry(const WSymboliserCredentials&, const QUuid& wordlist, const WWordlistEntry& entry,
                             QString& error) override;
    bool removeWordlistEntry(const WSymboliserCredentials&, const QUuid& wordlist, const QUuid& entryId,
                             QString& error) override;

private:
    // Counts the call, waits while held; false (with the error) when failing.
    bool enter(const QString& operation, QString& error);
    bool knows(const QUuid& wordlist, QString& error) const;

    mutable QMutex m_mutex;
    QSemaphore m_gate;
    bool m_held = false;
    QString m_failure;
    QHash<QString, int> m_calls;
    QList<WWordlistInfo> m_infos;
    QHash<QUuid, QList<WWordlistEntry>> m_entries;
};
