#pragma once

#include <QReadWriteLock>
#include <QString>
#include <functional>

class WAbstractSymboliser;

// How the worker threads of the asynchronous symbolisation client call the
// symboliser of WServiceRegistry. A call runs while holding the symboliser's
// lifetime lock for reading; the application object takes it for writing
// while it creates, replaces or deletes its symboliser, so that no worker
// thread ever calls a symboliser that is being set up or torn down.
// Tools and tests that run without the application object install a
// symboliser of their own.
class WSymboliserAccess
{
public:
    // Runs call on the symboliser the registry answers with. Without one (no
    // application object, or after it is gone) nothing is called: error says
    // so and the result is false.
    static bool call(const std::function<bool(WAbstractSymboliser&, QString&)>& call, QString& error);

    // Provides a symboliser over the application's (null withdraws the one
    // provided here). Not owned. Waits for calls in progress to end first,
    // so the previous one may be deleted as soon as this returns.
    static void setSymboliserOverride(WAbstractSymboliser* symboliser);

    // Held for writing by whoever provides or withdraws a symboliser.
    static QReadWriteLock& lifetimeLock();

private:
    WSymboliserAccess() = delete;
};
