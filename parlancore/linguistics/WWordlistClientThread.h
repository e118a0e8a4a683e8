#pragma once

#include <functional>

#include "WClientRequestThread.h"

class WAbstractWordlistStore;

// Base of the asynchronous wordlist client's threads: each operation's own
// thread adds its arguments and results and runs its call through
// runOnStore().
class WWordlistClientThread : public WClientRequestThread
{
    Q_OBJECT
public:
    ~WWordlistClientThread() override;

protected:
    WWordlistClientThread(const WSymboliserCredentials& credentials, int userData);

    // Makes the call on the application's wordlist store, keeps its answer
    // and error text (a clear error when there is no store), then emits
    // dataReady().
    void runOnStore(const std::function<bool(WAbstractWordlistStore& store, QString& error)>& call);
};
