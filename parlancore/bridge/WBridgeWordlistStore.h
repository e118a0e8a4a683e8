#pragma once
#include "WAbstractWordlistStore.h"
#include <QMutex>
#include <QObject>
#include <functional>

class WBridgeClientPool;

// The wordlist store of programs that reach wordlists through the bridge
// program: the twelve operations that have a request travel over a pooled
// blocking bridge client (a pool of its own, separate from the bridge
// symboliser's); getWordlist answers at once with a WBridgeWordlist that
// turns its calls into store calls.
//
// With a stand-in (a store of this process over the same wordlist folders)
// every call the bridge cannot answer is answered here instead, so wordlists
// stay usable while the bridge is absent or dead.
class WBridgeWordlistStore : public QObject, public WAbstractWordlistStore
{
    Q_OBJECT
public:
    explicit WBridgeWordlistStore(QObject* parent = nullptr);
    ~WBridgeWordlistStore() override;

    bool initialize() override;
    void uninitialize() override;
    bool enumerateWordlists(const WSymboliserCredentials& credentials, WWordlistInfoList& wordlists,
                            QString& error) override;
    bool getWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, WAbstractWordlist*& result,
                     QString& error) override;
    bool getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& wordlist, WWordlistInfo& info,
                         QString& error) override;
    bool renameWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& newName,
                        QString& error) override;
    bool destroyWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, QString& error) override;
    bool createWordlist(const WSymboliserCredentials& credentials, const QString& name,
                        WWordlistInfo::Context context, const QList<WWordlistEntry>& entries, QUuid& newWordlist,
                        QString& error) override;
    bool overwriteWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                           const QList<WWordlistEntry>& entries, QString& error) override;
    bool getWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& word,
                            bool includeCustomGraphics, QList<WWordlistEntry>& entries, QString& error) override;
    bool getAllWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                               bool includeCustomGraphics, QList<WWordlistEntry>& entries, QString& error) override;
    bool getWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId,
                          bool includeCustomGraphics, WWordlistEntry& entry, QString& error) override;
    bool insertWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                             const WWordlistEntry& entry, QString& error) override;
    bool updateWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                             const WWordlistEntry& entry, QString& error) override;
    bool removeWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId,
                             QString& error) override;

    // The stand-in, made (and initialised) the first time it is needed and
    // owned from then on.
    void setStandIn(std::function<WAbstractWordlistStore*()> make);
    int bridgeCalls() const { return m_bridgeCalls.load(); }
    int standInCalls() const { return m_standInCalls.load(); }

public slots:
    // The bridge was lost: every pooled client is torn down and disposed of.
    void resetClients();

private:
    bool forward(const std::function<bool(WAbstractWordlistStore&, QString&)>& op, QString& error);
    WAbstractWordlistStore* standIn();

    WBridgeClientPool* m_pool = nullptr;
    mutable QMutex m_mutex;
    std::function<WAbstractWordlistStore*()> m_makeStandIn;
    WAbstractWordlistStore* m_standIn = nullptr;
    std::atomic<int> m_bridgeCalls{0};
    std::atomic<int> m_standInCalls{0};
};
