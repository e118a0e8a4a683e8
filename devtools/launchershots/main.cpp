// Shows the launcher dialog, its configuration page, the start-up
// preferences and the export options, and grabs each into a PNG file in
// the folder given as first argument (default: the temporary folder).
// The program runs on a throw-away profile.
#include "ExportOptions.h"
#include "../common/WPrivateProfile.h"
#include "PellixGuiApp.h"
#include "SetupOptions.h"
#include "WCustomInterfaceInfo.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WSettingsAndDefaults.h"
#include "WSymLauncher.h"
#include "WSymLauncherConfigWidget.h"
#include "WSymLauncherDialog.h"
#include "WUserEventManager.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {
int s_failures = 0;

void settle(int ms = 300)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void save(QWidget& w, const QString& folder, const QString& name)
{
    settle();
    const QString path = QDir(folder).filePath(name);
    if (w.grab().save(path))
        std::printf("%s\n", qPrintable(path));
    else {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        ++s_failures;
    }
}
void shootAll(PellixGuiApp& app, const QString& out);
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/launchershots-XXXXXX"));
    usePrivateProfile(home);
    PellixGuiApp& app = PellixGuiApp::initialise(argc, argv, QStringLiteral("Quillpage"),
                                                 parlancore::LocalSymboliser, parlancore::NoServices,
                                                 parlancore::NoBridgeThread);
    const QString out = app.arguments().size() > 1 ? app.arguments().at(1) : QDir::tempPath();
    QDir().mkpath(out);
    // Every window goes before the application object, which goes before
    // the throw-away profile is removed.
    shootAll(app, out);
    PellixGuiApp::destroy();
    return s_failures == 0 ? 0 : 1;
}

namespace {
void shootAll(PellixGuiApp& app, const QString& out)
{

    // A teacher's view: all-user rights and three customised interfaces.
    QDir().mkpath(app.directoryProvider()->path(WDir::SharedDocuments));
    WUserEventManager::mgr()->settings().setAllUserAccessDefault(true, false);
    {
        WSymLauncher launcher;
        launcher.setCustomInterfaces({WCustomInterfaceInfo(QStringLiteral("maths.wi"), QStringLiteral("Maths"),
                                                           QString()),
                                      WCustomInterfaceInfo(QStringLiteral("story.wi"), QStringLiteral("Stories"),
                                                           app.directoryProvider()->path(WDir::ProgramIcons)
                                                               + QStringLiteral("document.svg")),
                                      WCustomInterfaceInfo(QStringLiteral("news.wi"), QStringLiteral("News"),
                                                           QString())});
    }
    WSymLauncherDialog launcherDialog;
    launcherDialog.show();
    save(launcherDialog, out, QStringLiteral("launcher-dialog.png"));
    launcherDialog.hide();

    // The page takes the launcher in as its preview and deletes it.
    auto* configured = new WSymLauncher;
    QWidget* page = configured->launcherConfigurationWidget(nullptr);
    page->resize(640, 560);
    page->show();
    save(*page, out, QStringLiteral("launcher-config.png"));
    delete page;

    SetupOptions setup;
    setup.show();
    for (int i = 0; i < setup.tabControl->count(); ++i) {
        setup.tabControl->setCurrentIndex(i);
        save(setup, out, QStringLiteral("setup-options-%1.png").arg(i + 1));
    }
    setup.reject();

    ExportOptions exportOptions;
    exportOptions.show();
    for (int i = 0; i < exportOptions.tabWidget->count(); ++i) {
        exportOptions.tabWidget->setCurrentIndex(i);
        save(exportOptions, out, QStringLiteral("export-options-%1.png").arg(i + 1));
    }
}
} // namespace
