/*
 * Passes requests to a WWordlistStoreClient and turns its answers into signals of its own. An
 * enumeration fills m_byName, which wordlistUuid then searches without asking the store again, so
 * a lookup belongs after wordlistEnumerateRequestComplete.
 */
#include "WWordlistRequester.h"

#include "WSymboliserCredentials.h"
#include "WWordlistStoreClient.h"

namespace {
WSymboliserCredentials requesterCredentials()
{
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    return credentials;
}
} // namespace

WWordlistRequester::WWordlistRequester(QObject* parent) : QObject(parent), m_client(new WWordlistStoreClient(this))
{
    connect(m_client, &WWordlistStoreClient::enumerateWordlistsComplete, this,
            &WWordlistRequester::receivedEnumeratedWordlistData);
    connect(m_client, &WWordlistStoreClient::getWordlistInfoComplete, this, &WWordlistRequester::receivedWordlistInfo);
}

void WWordlistRequester::requestWordlists(int userData)
{
    // Emptied when the request is made, so names from the last enumeration cannot be found while
    // the new one is awaited.
    m_byName.clear();
    m_client->enumerateWordlists(requesterCredentials(), userData);
}

void WWordlistRequester::requestWordlistInfo(const QUuid& id, int userData)
{
    m_client->getWordlistInfo(requesterCredentials(), id, userData);
}

QUuid WWordlistRequester::wordlistUuid(const QString& name, WWordlistInfo::Context context) const
{
    // Wordlists may share a name, and the map keeps equal keys next to each other: the loop walks
    // through them until the context fits. A null identifier means no match.
    for (auto it = m_byName.constFind(name); it != m_byName.cend() && it.key() == name; ++it)
        if (it.value().context() == context)
            return it.value().uuid();
    return QUuid();
}

void WWordlistRequester::receivedEnumeratedWordlistData(const WWordlistInfoList& list, int userData, bool, const QString&)
{
    // The map is filled before the signal, so a receiver can call wordlistUuid at once.
    for (const WWordlistInfo& info : list)
        m_byName.insert(info.name(), info);
    emit wordlistEnumerateRequestComplete(userData);
}

void WWordlistRequester::receivedWordlistInfo(const WWordlistInfo& info, int userData, bool, const QString&)
{
    emit wordlistInfoRequestComplete(info, userData);
}

#include "moc_WWordlistRequester.cpp"
