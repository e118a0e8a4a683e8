#pragma once
// Where the panels find the program's shared services; each answers an
// empty value when the running program (or a test) has none.
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WIconProvider.h"
#include "WServiceRegistry.h"
#include "parlancore.h"

#include <QIcon>
#include <QString>

namespace nsPanelServices {

// A well-known directory with a trailing "/", or empty.
inline QString directory(WDir::DirectoryIdentifier id)
{
    const parlancore* app = parlancore::pcl;
    if (!app || !app->directoryProvider())
        return QString();
    QString path = app->directoryProvider()->path(id);
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

inline QIcon icon(const QString& name)
{
    if (WIconProvider* icons = WServiceRegistry::get<WIconProvider>())
        return icons->icon(name);
    return QIcon();
}

} // namespace nsPanelServices
