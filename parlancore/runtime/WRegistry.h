#pragma once

#include <QObject>
#include <QString>

// Per-user values under the maker's key of the registry, for code that needs
// a value outside the XML settings store. Keys are relative paths below
// "Software\Pellix\Vantrel\" (the product branch is translatable) in the
// per-user hive; sub-key names are joined with backslashes.
//
// No operation reports an error: a failed write leaves the registry as it
// was, a failed read yields the default.
class WRegistry : public QObject
{
    Q_OBJECT
public:
    WRegistry();

    void setUserRegistryInt(const QString& subKey, const QString& valueName, int value);
    int getUserRegistryInt(const QString& subKey, const QString& valueName, int defaultValue,
                           bool writeDefault);

    void setUserRegistryString(const QString& subKey, const QString& valueName, const QString& value);
    QString getUserRegistryString(const QString& subKey, const QString& valueName,
                                  const QString& defaultValue, bool writeDefault);

    // The full key path a sub-key stands for.
    static QString userKeyPath(const QString& subKey);
};
