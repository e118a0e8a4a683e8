/*
 * Hands the lines to WException and turns the stored reason number into the text shown to the
 * user.
 */
#include "WBridgeException.h"

WBridgeException::WBridgeException(Reason reason, const QStringList& lines)
    : WException(lines), m_reason(reason)
{
}

// Takes numbers without an enumerator too; displayInfo answers those with its last text.
WBridgeException::WBridgeException(int reason, const QStringList& lines)
    : WException(lines), m_reason(reason)
{
}

QString WBridgeException::displayInfo() const
{
    if (m_reason == NotFound)
        return QStringLiteral("Could not connect to the Bridge because it was not found, or not "
                              "responding. Restarting your computer may fix the problem.");
    return QStringLiteral("The connection to the Bridge failed with an undefined error. Sorry.");
}
