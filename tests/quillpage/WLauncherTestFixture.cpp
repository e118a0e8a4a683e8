#include "WLauncherTestFixture.h"

#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WLauncherSettings.h"
#include "WSettingsAndDefaults.h"
#include "WSymLauncher.h"
#include "WUserEventManager.h"
#include "parlancore.h"

#include <QDir>
#include <QFile>

namespace {
// The folders shared by all users (where the launcher settings live) are
// otherwise one place for every test program running at the same time:
// this program gets its own, set before its application object reads it.
struct PrivateSharedFolders {
    QTemporaryDir root{QDir::tempPath() + QStringLiteral("/parlance-quillpage-shared-XXXXXX")};
    PrivateSharedFolders()
    {
        if (root.isValid())
            qputenv("PARLANCE_SHARED_ROOT", root.path().toLocal8Bit());
    }
};
const PrivateSharedFolders privateSharedFolders;
} // namespace

WLauncherTestFixture::WLauncherTestFixture()
{
    QDir().mkpath(fallbackDir());
    QDir().mkpath(templateDir());
    QDir().mkpath(userDir());
    clearLauncherSettings();
}

WLauncherTestFixture::~WLauncherTestFixture()
{
    clearLauncherSettings();
}

void WLauncherTestFixture::touch(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("<interface/>");
}

void WLauncherTestFixture::clearLauncherSettings()
{
    WLauncherSettings settings;
    settings.removeKey(QStringLiteral("/launcher"));
    QFile::remove(settings.filePath() + QStringLiteral(".bak"));
}

void WLauncherTestFixture::setAllUserAccess(bool on)
{
    WDirectoryProvider* dirs = parlancore::pcl->directoryProvider();
    const QString shared = dirs->path(WDir::SharedDocuments);
    if (on)
        QDir().mkpath(shared);
    else
        QFile::remove(shared + QStringLiteral("readTest.txt"));
    WUserEventManager::mgr()->settings().setAllUserAccessDefault(on, false);
}

void WLauncherTestFixture::pointAtFolders(WSymLauncher& launcher) const
{
    launcher.setInterfaceFolders(fallbackDir(), templateDir(), userDir());
}
