#pragma once
#include "WAbstractWordlist.h"
#include "WSymboliserCredentials.h"
#include <QObject>
#include <QPointer>

class WBridgeWordlistStore;

// One wordlist as the bridge wordlist store hands it out: every call
// becomes a call of the store for this wordlist's id. The four information
// getters use the credentials the wordlist was opened with and report only
// their failure values; the others use the caller's.
class WBridgeWordlist : public QObject, public WAbstractWordlist
{
    Q_OBJECT
    friend class WBridgeWordlistStore;

public:
    ~WBridgeWordlist() override;

    QUuid uuid() override;
    QString name() override;
    QDateTime lastChangeTime() override;
    int count() override;
    bool entries(const WSymboliserCredentials& credentials, const QString& word, bool includeCustomGraphics,
                 QList<WWordlistEntry>& result, QString& error) override;
    bool allEntries(const WSymboliserCredentials& credentials, bool includeCustomGraphics,
                    QList<WWordlistEntry>& result, QString& error) override;
    bool entry(const WSymboliserCredentials& credentials, const QUuid& entryId, bool includeCustomGraphics,
               WWordlistEntry& result, QString& error) override;
    bool insert(const WSymboliserCredentials& credentials, const WWordlistEntry& entry, QString& error) override;
    bool update(const WSymboliserCredentials& credentials, const WWordlistEntry& entry, QString& error) override;
    bool remove(const WSymboliserCredentials& credentials, const QUuid& entryId, QString& error) override;

protected:
    WBridgeWordlist(const QUuid& id, const WSymboliserCredentials& credentials, WBridgeWordlistStore* store);

private:
    bool info(WWordlistInfo& result);

    QUuid m_id;
    WSymboliserCredentials m_credentials;
    QPointer<WBridgeWordlistStore> m_store;
};
