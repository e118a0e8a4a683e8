/*
 * Funnels symboliser calls through one process-wide read-write lock: workers share it and may call
 * at the same time, while replacing the symboliser needs it alone.
 */
#include "WSymboliserAccess.h"

#include "WAbstractSymboliser.h"
#include "WServiceRegistry.h"

#include <QCoreApplication>
#include <QReadLocker>
#include <QWriteLocker>

namespace {
// Kept so that the next replacement can withdraw exactly the symboliser provided here.
WAbstractSymboliser* s_override = nullptr; // guarded by the lifetime lock
}

QReadWriteLock& WSymboliserAccess::lifetimeLock()
{
    static QReadWriteLock lock;
    return lock;
}

bool WSymboliserAccess::call(const std::function<bool(WAbstractSymboliser&, QString&)>& call, QString& error)
{
    // Held until the call has returned. The call itself must not replace the symboliser, as
    // waiting for the write lock under its own read lock would deadlock.
    QReadLocker locker(&lifetimeLock());
    WAbstractSymboliser* symboliser = WServiceRegistry::get<WAbstractSymboliser>();
    if (!symboliser) {
        error = QCoreApplication::translate("WSymboliserAccess", "Engine not initialised.");
        return false;
    }
    return call(*symboliser, error);
}

void WSymboliserAccess::setSymboliserOverride(WAbstractSymboliser* symboliser)
{
    QWriteLocker locker(&lifetimeLock());
    WServiceRegistry::withdraw<WAbstractSymboliser>(s_override);
    s_override = symboliser;
    WServiceRegistry::provide<WAbstractSymboliser>(symboliser);
}
