#pragma once
// Where the panels find the program's shared services; each answers an
// empty value when the running program (or a test) has none.
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WIconProvider.h"
#include "WServiceRegistry.h"
#include "parlancore.h"

#include <QAbstractButton>
#include <QFile>
#include <QGuiApplication>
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

// The icon of that name from the program's icons folder; for the panels'
// own buttons, the picture built into the library when the folder has none.
inline QIcon icon(const QString& name)
{
    if (WIconProvider* icons = WServiceRegistry::get<WIconProvider>()) {
        QIcon found = icons->icon(name);
        if (!found.isNull())
            return found;
    }
    const QString own = QStringLiteral(":/parlance/panels/") + name + QStringLiteral(".svg");
    return QFile::exists(own) ? QIcon(own) : QIcon();
}

// Gives the button the icon of that name, drawn once at the button's icon
// size (and checked, for a checkable button): the pictures are SVG, and
// the icon keeps what it has drawn, so the window's first paint only copies
// them instead of parsing and drawing every button's picture.
inline void setButtonIcon(QAbstractButton* button, const QString& name)
{
    const QIcon shown = icon(name);
    button->setIcon(shown);
    if (shown.isNull())
        return;
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    shown.pixmap(button->iconSize(), ratio, QIcon::Normal, QIcon::Off);
    if (button->isCheckable())
        shown.pixmap(button->iconSize(), ratio, QIcon::Normal, QIcon::On);
}

} // namespace nsPanelServices
