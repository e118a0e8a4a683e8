#include "WExcludeFilterProxyModel.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>

WExcludeFilterProxyModel::WExcludeFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

QString WExcludeFilterProxyModel::comparable(const QString& path)
{
    if (path.isEmpty())
        return QString();
    // The file system model lists folders under their real names: a
    // wordlist folder reached through a link is compared where it lies.
    const QString real = QFileInfo(path).canonicalFilePath();
    QString result = QDir::fromNativeSeparators(real.isEmpty() ? QDir::cleanPath(path) : real);
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

void WExcludeFilterProxyModel::setFolders(const QStringList& wordlistFolders, const QStringList& applicationDataFolders)
{
    const auto normalised = [](const QStringList& folders) {
        QStringList result;
        for (const QString& folder : folders) {
            if (!folder.isEmpty())
                result << comparable(folder);
        }
        return result;
    };
    m_wordlists = normalised(wordlistFolders);
    m_applicationData = normalised(applicationDataFolders);
    invalidateFilter();
}

bool WExcludeFilterProxyModel::acceptsFolder(const QString& input) const
{
    // Letter case counts: on this file system "topic wordlists" is another
    // folder than "Topic Wordlists".
    QString path = QDir::fromNativeSeparators(input);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    bool inside = false;
    for (const QString& data : m_applicationData) {
        if (data.startsWith(path))
            return true; // on the way to an application-data folder, or that folder
        inside = inside || path.startsWith(data);
    }
    if (!inside)
        return false;
    for (const QString& wordlists : m_wordlists) {
        // A wordlist folder, what it holds, or a folder on the way to it.
        if (path.startsWith(wordlists) || wordlists.startsWith(path))
            return true;
    }
    return false;
}

bool WExcludeFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    const auto* folders = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!folders || sourceRow < 0)
        return false;
    return acceptsFolder(folders->filePath(folders->index(sourceRow, 0, sourceParent)));
}

#include "moc_WExcludeFilterProxyModel.cpp"
