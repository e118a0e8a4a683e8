#pragma once
#include <QString>
#include <QStringList>

// A small stand-in for the Windows registry: two hives, each one JSON file,
// holding keys (backslash-separated paths, names compared without regard to
// case) with REG_DWORD and REG_SZ values.
//
//   CurrentUser  (HKEY_CURRENT_USER):  $PARLANCE_USER_CONFIG_DIR/registry.json,
//                else <XDG config home>/Pellix/registry.json
//   LocalMachine (HKEY_LOCAL_MACHINE): $PARLANCE_SYSTEM_CONFIG_DIR/registry.json,
//                else /etc/Pellix/registry.json
//
// All functions are static and thread-safe; writes are atomic (the old file
// stays intact until the new one is complete) and serialised between
// processes by a lock file beside the hive. A hive file that cannot be
// parsed reads as empty and is never overwritten: writes to it fail.
class WRegistryStore
{
public:
    enum Hive { CurrentUser, LocalMachine };
    enum ValueType { NoValue = 0, Dword, String };

    static QString hiveFile(Hive hive);

    // A key "exists" (can be opened) when it was created or holds a value,
    // or when any key below it exists.
    static bool keyExists(Hive hive, const QString& key);
    static ValueType valueType(Hive hive, const QString& key, const QString& valueName);

    // Reads fail (false, *out unchanged) when the key or value is missing or
    // the value has the other type.
    static bool readDword(Hive hive, const QString& key, const QString& valueName, quint32* out);
    static bool readString(Hive hive, const QString& key, const QString& valueName, QString* out);

    // Writes create the key (and its parents) when missing.
    static bool createKey(Hive hive, const QString& key);
    static bool writeDword(Hive hive, const QString& key, const QString& valueName, quint32 value);
    static bool writeString(Hive hive, const QString& key, const QString& valueName, const QString& value);

    static bool removeValue(Hive hive, const QString& key, const QString& valueName);
    // Removes the key with every key below it.
    static bool removeKey(Hive hive, const QString& key);

    // The value names of a key, and the names of its direct sub-keys.
    static QStringList valueNames(Hive hive, const QString& key);
    static QStringList subKeyNames(Hive hive, const QString& key);

private:
    WRegistryStore() = delete;
};
