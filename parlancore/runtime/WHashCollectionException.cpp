/*
 * Carries a reason code and turns it into the explanation for the crash report, while the base
 * class keeps the message lines and the call stack.
 */
#include "WHashCollectionException.h"

WHashCollectionException::WHashCollectionException(Reason reason, const QStringList& lines)
    : WException(lines), m_reason(reason)
{
}

// Accepts codes outside the enumeration too; displayInfo() answers those with the general text.
WHashCollectionException::WHashCollectionException(int reason, const QStringList& lines)
    : WException(lines), m_reason(reason)
{
}

QString WHashCollectionException::displayInfo() const
{
    if (m_reason == OutOfAlgorithms)
        return QStringLiteral(
            "The hash collection experienced too many hash collisions, and has been recalculated "
            "so many times that it has run out of available hashing algorithms. If this ever "
            "happens, let us know and we'll add more algorithms. It should be pretty hard to do.");
    return QStringLiteral("The hash collection failed with an undefined error. Sorry.");
}
