/*
 * Takes the process id out of an identifier's second part: "{a}::0x1F::0x2" gives 31, "{a}::1F"
 * gives 0.
 */
#include "WBridgeLayout.h"

qint64 WBridgeLayout::processOf(const QString& identifier)
{
    // "{...}::0xPID::0xTID"
    const QStringList parts = identifier.split(QStringLiteral("::"));
    if (parts.size() < 2 || !parts.at(1).startsWith(QLatin1String("0x")))
        return 0;
    bool ok = false;
    const qint64 pid = parts.at(1).mid(2).toLongLong(&ok, 16);
    return ok && pid > 0 ? pid : 0;
}
