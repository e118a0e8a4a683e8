#pragma once

#include <QReadWriteLock>
#include <QString>
#include <functional>

class WAbstractSymboliser;

// Where the worker threads of the asynchronous symbolisation client find the
// application's symboliser. A call runs while holding the symboliser's
// lifetime lock for reading; the application object takes it for writing
// while it creates, replaces or deletes its symboliser, so that no worker
// thread ever calls a symboliser that is being set up or torn down.
// Tools and tests that run without the application object install a
// symboliser of their own.
class WSymboliserAccess
{
public:
    // Runs call on the installed symboliser, else on the application's.
    // Without either (no application object, or after it is gone) nothing
    // is called: error says so and the result is false.
    static bool call(const std::function<bool(WAbstractSymboliser&, QString&)>& call, QString& error);

    // Installs a symboliser to use instead of the application's (null
    // removes it). Not owned. Waits for calls in progress to end first, so
    // the previous one may be deleted as soon as this returns.
    static void setSymboliserOverride(WAbstractSymboliser* symboliser);

    // Held for writing by whoever changes the symboliser that call() reaches.
    static QReadWriteLock& lifetimeLock();

private:
    WSymboliserAccess() = delete;
};
