#include "WSymboliserAccess.h"

#include "WAbstractSymboliser.h"
#include "parlancore.h"

#include <QCoreApplication>
#include <QReadLocker>
#include <QWriteLocker>

namespace {
WAbstractSymboliser* s_override = nullptr; // guarded by the lifetime lock
}

QReadWriteLock& WSymboliserAccess::lifetimeLock()
{
    static QReadWriteLock lock;
    return lock;
}

bool WSymboliserAccess::call(const std::function<bool(WAbstractSymboliser&, QString&)>& call, QString& error)
{
    QReadLocker locker(&lifetimeLock());
    WAbstractSymboliser* symboliser = s_override;
    if (!symboliser && parlancore::pcl)
        symboliser = &parlancore::pcl->symboliser();
    if (!symboliser) {
        error = QCoreApplication::translate("WSymboliserAccess", "Engine not initialised.");
        return false;
    }
    return call(*symboliser, error);
}

void WSymboliserAccess::setSymboliserOverride(WAbstractSymboliser* symboliser)
{
    QWriteLocker locker(&lifetimeLock());
    s_override = symboliser;
}
