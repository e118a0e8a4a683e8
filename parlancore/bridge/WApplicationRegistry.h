#pragma once
#include "WApplicationInfo.h"
#include <QList>
#include <QString>

// The shared registry of running applications. Start-up form: it makes
// registration ids; the shared segment itself arrives with the bridge, so
// no running application is listed yet.
class WApplicationRegistry
{
public:
    // A new uuid, "::", the application handle, "::", and "0x" with the
    // calling thread's id as 8 lower-case hexadecimal digits.
    static QString createUuid();
    // The live entries of the registry; empty when the registry does not
    // exist.
    static QList<WApplicationInfo> runningApplications();

private:
    WApplicationRegistry() = delete;
};
