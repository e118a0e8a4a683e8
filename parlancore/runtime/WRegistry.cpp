/*
 * Reads and writes integers and strings below one branch of the current user's registry hive.
 * userKeyPath() builds the full path for each access, and WRegistryStore does the work. A getter
 * returns the stored value when it can be read as the wanted type, and otherwise the default. On
 * request it also stores that default, but only where no value exists yet.
 */
#include "WRegistry.h"

#include "WCallStackGuard.h"
#include "WRegistryStore.h"

WRegistry::WRegistry() = default;

QString WRegistry::userKeyPath(const QString& subKey)
{
    // The product branch is translated at each call, so a value is found again only under a
    // translation that gives the same branch as when it was written.
    return QStringLiteral("Software\\Pellix\\") + tr("Vantrel\\") + subKey;
}

void WRegistry::setUserRegistryInt(const QString& subKey, const QString& valueName, int value)
{
    W_CALLSTACK("WRegistry::setUserRegistryInt");
    // The store takes an unsigned number, and the cast keeps the bits: -1 is written as
    // 0xFFFFFFFF, and the cast in getUserRegistryInt() turns it back into -1.
    WRegistryStore::writeDword(WRegistryStore::CurrentUser, userKeyPath(subKey), valueName,
                               static_cast<quint32>(value));
}

int WRegistry::getUserRegistryInt(const QString& subKey, const QString& valueName, int defaultValue,
                                  bool writeDefault)
{
    W_CALLSTACK("WRegistry::getUserRegistryInt");
    const QString key = userKeyPath(subKey);
    quint32 value = static_cast<quint32>(defaultValue);
    // The result is the stored number even when it equals the default, so a caller cannot tell the
    // two cases apart.
    if (WRegistryStore::readDword(WRegistryStore::CurrentUser, key, valueName, &value))
        return static_cast<int>(value);
    // Only a missing value is filled in: a value of another type is somebody's
    // data and is not overwritten.
    if (writeDefault && WRegistryStore::valueType(WRegistryStore::CurrentUser, key, valueName)
                            == WRegistryStore::NoValue)
        WRegistryStore::writeDword(WRegistryStore::CurrentUser, key, valueName,
                                   static_cast<quint32>(defaultValue));
    return defaultValue;
}

void WRegistry::setUserRegistryString(const QString& subKey, const QString& valueName, const QString& value)
{
    W_CALLSTACK("WRegistry::setUserRegistryString");
    WRegistryStore::writeString(WRegistryStore::CurrentUser, userKeyPath(subKey), valueName, value);
}

QString WRegistry::getUserRegistryString(const QString& subKey, const QString& valueName,
                                         const QString& defaultValue, bool writeDefault)
{
    W_CALLSTACK("WRegistry::getUserRegistryString");
    const QString key = userKeyPath(subKey);
    QString value;
    // Values of any length are read whole.
    if (WRegistryStore::readString(WRegistryStore::CurrentUser, key, valueName, &value))
        return value;
    // The default is stored exactly as the caller gave it, before the trimming below.
    if (writeDefault && WRegistryStore::valueType(WRegistryStore::CurrentUser, key, valueName)
                            == WRegistryStore::NoValue)
        WRegistryStore::writeString(WRegistryStore::CurrentUser, key, valueName, defaultValue);
    QString result = defaultValue;
    // One trailing backslash is taken off the returned default, so "C:\Data\" comes back as
    // "C:\Data". A stored value is returned above without this step, and an empty default passes
    // unchanged.
    if (result.endsWith(QLatin1Char('\\')))
        result.chop(1);
    return result;
}

// The meta-object code of this class, compiled with it.
#include "moc_WRegistry.cpp"
