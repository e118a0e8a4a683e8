/*
 * Asks the registered WIconProvider for the named icon anew on each call.
 */
#include "WCommandIcon.h"

#include "WIconProvider.h"
#include "WServiceRegistry.h"

QIcon WCommandIcon::get(const QString& name)
{
    if (auto* provider = WServiceRegistry::get<WIconProvider>())
        return provider->icon(name);
    return QIcon();
}
