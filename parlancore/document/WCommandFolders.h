#pragma once
#include "WDir.h"

#include <QHash>
#include <QString>

// The well-known folders the cell actions need (documents, environments,
// sounds), from the program's directory provider. A tool or test may put
// its own folders in place.
class WCommandFolders
{
public:
    // The folder with a trailing "/", or empty when the program knows none.
    static QString path(WDir::DirectoryIdentifier id);
    static void setOverride(WDir::DirectoryIdentifier id, const QString& folder);
    static void clearOverrides();

private:
    WCommandFolders() = delete;
    static QHash<int, QString>& overrides();
};
