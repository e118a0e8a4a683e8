#pragma once

#include <functional>

#include "WClientRequestThread.h"

class QReadWriteLock;
class WAbstractWordlistStore;

// Base of the asynchronous wordlist client's threads: each operation's own
// thread adds its arguments and results and runs its call through
// runOnStore().
class WWordlistClientThread : public WClientRequestThread
{
    Q_OBJECT
public:
    ~WWordlistClientThread() override;

    // Held for reading while a worker calls the store, and for writing by
    // whoever withdraws, shuts down or deletes a wordlist store the
    // application provides: no store is torn down under a call in progress.
    static QReadWriteLock& storeLifetimeLock();

protected:
    WWordlistClientThread(const WSymboliserCredentials& credentials, int userData);

    // Makes the call on the application's wordlist store (holding its
    // lifetime lock), keeps its answer and error text (a clear error when
    // there is no store), then emits dataReady().
    void runOnStore(const std::function<bool(WAbstractWordlistStore& store, QString& error)>& call);
};
