#pragma once
#include <QByteArray>
#include <QTemporaryDir>

// Points the user's home, configuration, data, cache and registry folders
// into a temporary folder, so a developer program never reads or changes
// the profile of whoever runs it. Returns the folder's path.
inline QByteArray usePrivateProfile(const QTemporaryDir& home)
{
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("PARLANCE_USER_CONFIG_DIR", root + "/registry");
    return root;
}
