#include "WApplicationRegistry.h"
#include "parlancore.h"

#include <QThread>
#include <QUuid>

QString WApplicationRegistry::createUuid()
{
    // The id is a handle; only its low 32 bits are shown, as on the
    // platform the format was made for.
    const quint32 thread = quint32(quintptr(QThread::currentThreadId()) & 0xffffffffu);
    return QUuid::createUuid().toString() + QStringLiteral("::") + parlancore::appHandle()
           + QStringLiteral("::0x") + QStringLiteral("%1").arg(thread, 8, 16, QLatin1Char('0'));
}

QList<WApplicationInfo> WApplicationRegistry::runningApplications()
{
    return {};
}
