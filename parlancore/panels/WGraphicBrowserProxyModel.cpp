#include "WGraphicBrowserProxyModel.h"

#include "WFileBrowserModel.h"
#include "private/WPanelServices.h"

WGraphicBrowserProxyModel::WGraphicBrowserProxyModel(QObject* parent)
    : WFileBrowserProxyModel(parent)
{
}

WGraphicBrowserProxyModel::~WGraphicBrowserProxyModel() = default;

bool WGraphicBrowserProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!WFileBrowserProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    if (!qobject_cast<WFileBrowserModel*>(sourceModel()))
        return true;
    const QString path = sourceFilePath(sourceRow, sourceParent).toLower();
    if (!path.endsWith(QLatin1String(".emf")) && !path.endsWith(QLatin1String(".wmf")))
        return true;
    for (WDir::DirectoryIdentifier id : {WDir::PelResources, WDir::PellixPictures, WDir::ThirdPartyResources}) {
        const QString folder = nsPanelServices::directory(id).toLower();
        if (!folder.isEmpty() && path.contains(folder))
            return true;
    }
    return path.contains(QLatin1String("pellix_symbols"));
}

#include "moc_WGraphicBrowserProxyModel.cpp"
