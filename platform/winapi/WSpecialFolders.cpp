/*
 * Maps a folder kind to one normalised path: per-user folders come from Qt's standard locations,
 * program files from an environment variable or a fixed default, and the shared ones from a root
 * that WUserFolders supplies. path may also make the folder. pathToRead swaps in the reading root
 * for the shared kinds and hands the rest to path without creating them.
 */
#include "WSpecialFolders.h"
#include "WUserFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString clean(const QString& p)
{
    QString r = QDir::cleanPath(QDir::fromNativeSeparators(p));
    // The size test keeps the root folder: "/" stays "/" instead of becoming empty.
    while (r.size() > 1 && r.endsWith(QLatin1Char('/')))
        r.chop(1);
    return r;
}

QString userLocation(QStandardPaths::StandardLocation loc, const QString& homeSub)
{
    QString p = QStandardPaths::writableLocation(loc);
    // An unknown location is treated like the home folder itself: with home /home/a and homeSub
    // "Pictures", both cases give /home/a/Pictures.
    if (p.isEmpty() || p == QDir::homePath()) {
        // Some XDG set-ups point Documents/Pictures at the home folder
        // itself; keep the sub-folder so that our files stay together.
        p = QDir::homePath() + QLatin1Char('/') + homeSub;
    }
    return p;
}

QString sharedRoot()
{
    return WUserFolders::sharedRoot();
}

} // namespace

QString WSpecialFolders::pathToRead(Folder folder)
{
    switch (folder) {
    case SharedDocuments: return clean(WUserFolders::sharedRootToRead() + QStringLiteral("/Documents"));
    case SharedApplicationData: return clean(WUserFolders::sharedRootToRead());
    case SharedPictures: return clean(WUserFolders::sharedRootToRead() + QStringLiteral("/Pictures"));
    case SharedDesktop: return clean(WUserFolders::sharedRootToRead() + QStringLiteral("/Desktop"));
    // These kinds have no separate reading root; false keeps the call from making them.
    default: return path(folder, false);
    }
}

QString WSpecialFolders::path(Folder folder, bool create)
{
    QString p;
    switch (folder) {
    case UserApplicationData:
        p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (p.isEmpty())
            p = QDir::homePath() + QStringLiteral("/.local/share");
        break;
    case UserDocuments:
        p = userLocation(QStandardPaths::DocumentsLocation, QStringLiteral("Documents"));
        break;
    case UserPictures:
        p = userLocation(QStandardPaths::PicturesLocation, QStringLiteral("Pictures"));
        break;
    case ProgramFiles:
        p = qEnvironmentVariable("PARLANCE_PROGRAM_FILES");
        if (p.isEmpty())
            p = QStringLiteral("/opt");
        break;
    case SharedDocuments:
        p = sharedRoot() + QStringLiteral("/Documents");
        break;
    case SharedApplicationData:
        p = sharedRoot();
        break;
    case SharedPictures:
        p = sharedRoot() + QStringLiteral("/Pictures");
        break;
    case SharedDesktop:
        p = sharedRoot() + QStringLiteral("/Desktop");
        break;
    }
    p = clean(p);
    // mkpath makes missing parents too and accepts a folder that already exists, so repeated calls
    // do no harm.
    if (create && !p.isEmpty())
        QDir().mkpath(p);
    return p;
}

QString WSpecialFolders::systemTemp()
{
    return clean(QDir::tempPath());
}
