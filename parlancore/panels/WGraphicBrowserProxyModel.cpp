#include "WGraphicBrowserProxyModel.h"

#include "WFileBrowserModel.h"
#include "private/WPanelServices.h"

#include <QFileInfo>

const QStringList& WGraphicBrowserProxyModel::pictureSuffixes()
{
    static const QStringList suffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("emf"),
                                         QStringLiteral("svg"), QStringLiteral("png"),  QStringLiteral("gif"),
                                         QStringLiteral("wmf")};
    return suffixes;
}

WGraphicBrowserProxyModel::WGraphicBrowserProxyModel(QObject* parent)
    : WFileBrowserProxyModel(parent)
{
}

WGraphicBrowserProxyModel::~WGraphicBrowserProxyModel() = default;

bool WGraphicBrowserProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!WFileBrowserProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    auto* files = qobject_cast<WFileBrowserModel*>(sourceModel());
    if (!files)
        return true;
    const QModelIndex row = files->index(sourceRow, filterKeyColumn(), sourceParent);
    // Folders, and the folders on the way to the one shown (which the
    // model has not read yet), are not filtered.
    const QFileInfo info = files->fileInfo(row);
    if (!info.isFile())
        return true;
    // Pictures only. The file model could filter names itself, but it
    // compiles a pattern per name and per file, which for a large folder
    // held the GUI thread far longer than this.
    const QString name = info.fileName().toLower();
    const QString suffix = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    if (!pictureSuffixes().contains(suffix))
        return false;
    if (suffix != QLatin1String("emf") && suffix != QLatin1String("wmf"))
        return true;
    const QString path = sourceFilePath(sourceRow, sourceParent).toLower();
    for (WDir::DirectoryIdentifier id : {WDir::PelResources, WDir::PellixPictures, WDir::ThirdPartyResources}) {
        const QString folder = nsPanelServices::directory(id).toLower();
        if (!folder.isEmpty() && path.contains(folder))
            return true;
    }
    return path.contains(QLatin1String("pellix_symbols"));
}

#include "moc_WGraphicBrowserProxyModel.cpp"
