/*
 * Lends pooled bridge clients to callers for one operation at a time. run() asks the pool for a
 * client under key(), performs the operation and then either releases the client for reuse or
 * discards it, depending on the state the call left it in. The two static functions given to the
 * base class make and dispose of clients.
 */
#include "WBridgeClientPool.h"

#include "WBlockingBridgeSymboliserClient.h"
#include "parlancore.h"

#include <QCoreApplication>
#include <QThread>

WBridgeClientPool::WBridgeClientPool() : WObjectPool(&WBridgeClientPool::createClient, &WBridgeClientPool::deleteClient)
{
}

Qt::HANDLE WBridgeClientPool::key()
{
    // A GUI program's threads share its clients; each thread of a program
    // with the plain application object keeps its own.
    if (parlancore::pcl && parlancore::pcl->applicationType() == parlancore::GuiApplication)
        return nullptr;
    return QThread::currentThreadId();
}

WBlockingBridgeSymboliserClient* WBridgeClientPool::createClient()
{
    auto* client = new WBlockingBridgeSymboliserClient;
    // A client that fails to initialise is deleted here without uninitialize() and never comes
    // into use.
    if (!client->initialize()) {
        delete client;
        return nullptr;
    }
    return client;
}

void WBridgeClientPool::deleteClient(WBlockingBridgeSymboliserClient* client)
{
    if (!client)
        return;
    client->uninitialize();
    delete client;
}

WBridgeClientPool::Outcome WBridgeClientPool::run(
    const std::function<bool(WBlockingBridgeSymboliserClient&, QString&)>& op, bool& result, QString& error,
    bool* timedOut)
{
    if (timedOut)
        *timedOut = false;
    WBlockingBridgeSymboliserClient* client = acquire(key());
    if (!client) {
        error = QCoreApplication::translate("WBridgeSymboliser", "Unable to obtain Linkwell client.");
        result = false;
        return NoClient;
    }
    result = op(*client, error);
    // Read before the client is given up: after discard() it may be deleted, after release() it
    // may already serve another thread.
    const bool answered = client->lastCallAnswered();
    if (client->isBroken()) {
        if (timedOut)
            *timedOut = client->lastCallTimedOut();
        discard(client);
    } else {
        release(client);
    }
    return answered ? Answered : NotAnswered;
}

void WBridgeClientPool::reset()
{
    for (WBlockingBridgeSymboliserClient* client : objects())
        client->tearDown();
    clear();
}
