#pragma once

#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

#include <QMultiMap>
#include <QObject>
#include <QUuid>

class WWordlistStoreClient;

// Finds a compiled wordlist's identifier by name and context in two
// asynchronous steps over a store client of its own: an enumeration kept by
// name, then one wordlist's description. Requests and answers are matched by
// the caller's number alone.
class WWordlistRequester : public QObject
{
    Q_OBJECT
public:
    explicit WWordlistRequester(QObject* parent = nullptr);

    void requestWordlists(int userData);
    void requestWordlistInfo(const QUuid& id, int userData);
    QUuid wordlistUuid(const QString& name, WWordlistInfo::Context context) const;

signals:
    void wordlistEnumerateRequestComplete(int userData);
    void wordlistInfoRequestComplete(const WWordlistInfo& info, int userData);

private slots:
    void receivedEnumeratedWordlistData(const WWordlistInfoList& list, int userData, bool success,
                                        const QString& error);
    void receivedWordlistInfo(const WWordlistInfo& info, int userData, bool success, const QString& error);

private:
    WWordlistStoreClient* m_client;
    QMultiMap<QString, WWordlistInfo> m_byName;
};
