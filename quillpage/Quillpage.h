#pragma once
#include "CustomInterfacePod.h"
#include "FunctionPod.h"
#include "GlobalShortcutsPod.h"
#include "InteractivityPod.h"
#include "PellixGuiApp.h"
#include "WCml.h"
#include "WMainWindow.h"

#include <QPointer>
#include <QString>

#include <functional>

#include "WInterfaceInfo.h"

class MenuBarPod;
class WConfigureInterfaceDialog;
class WSettingsAndDefaults;
class WSplashScreen;
class WSymLauncherDialog;
class WToolBarManager;

// The word processor's main window. It builds itself from pods (functional
// groups, cell-action registrations, shortcuts, side panels, menus), waits
// for the symboliser's warm-up on the splash screen, and then comes up in
// use mode (writing documents) or design mode (designing environments)
// with the interface files chosen for it.
class Quillpage : public WMainWindow
{
    Q_OBJECT
public:
    Quillpage(WSplashScreen* splash, bool noLauncher, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Quillpage() override;

    bool noLauncher() const { return m_noLauncher; }
    MenuBarPod* menuBarPod() const { return m_menuBarPod; }
    WSymLauncherDialog* launcherDialog() const;
    CustomInterfacePod& customInterfacePod() { return m_customInterfacePod; }

    // Writes the first-run defaults when the user has none, then selects
    // the default voice of the interface language.
    void initialiseDefaultSettings();
    // The complete first-run set for a language: fonts, sizes, colours,
    // symbol display, picture folders, speech. Swedish, Greek, Spanish and
    // Romanian have values of their own; every other language the plain ones.
    static void writeFirstRunDefaults(WSettingsAndDefaults& defaults, WCml::Language language,
                                      const QString& picturesA, const QString& picturesB,
                                      const QString& recommendedVoice);

    // The fixed interface files of use and design mode.
    static QString userInterfaceFile() { return QStringLiteral("user.wi"); }
    static QString designerInterfaceFile() { return QStringLiteral("designer.wi"); }

signals:
    void splashMessage(QString message);
    void requestWelcome();
    // The window is up and ready for typing (after each run).
    void ready();
    // The launcher dialog is on the screen, waiting for a choice.
    void launcherShown();

public slots:
    void showAboutBox() override;
    void showWelcomeHelp();
    virtual MenuBarPod* createMenuBarPod();
    virtual void rebuildMenuBar(PellixGuiApp::ApplicationMode oldMode, PellixGuiApp::ApplicationMode applicationMode);
    virtual void showLauncher();
    virtual void runQuillpage(PellixGuiApp::ApplicationMode applicationMode,
                              QString playerInterfaceFile = QString(), QString designerInterfaceFile = QString(),
                              const WInterfaceInfo* pInterfaceInfo = nullptr);
    void setupOptions();
    // Readies the configure-interface dialog for this window: the mode type
    // of the interface in use, and the launcher's page from the launcher
    // that chose it (shown by the dialog in the user's own interfaces).
    void prepareConfigurator(WConfigureInterfaceDialog* dialog);

protected:
    void closeEvent(QCloseEvent* event) override;
    int interfaceModeType() const override { return m_interfaceModeType; }
    // 1 fixed interface, 2 the user's own document interface, 4 the user's
    // own environment interface.
    int m_interfaceModeType = 1;

private:
    bool m_noLauncher;
    bool m_openRequest = false;
    QString m_fileToOpen;
    FunctionPod m_functionPod;
    GlobalShortcutsPod m_globalShortcutsPod;
    InteractivityPod m_interactivityPod;
    MenuBarPod* m_menuBarPod = nullptr;
    CustomInterfacePod m_customInterfacePod;
    QPointer<WSplashScreen> m_splash;
    QPointer<WSymLauncherDialog> m_launcherDialog;
    bool m_modeConnected = false;
    // The command line's interface choice is acted on once only.
    bool m_commandLineUsed = false;
    // The launcher page handed to the configurator, and the launcher it
    // previews: a return to the launcher makes a new one.
    QPointer<QWidget> m_launcherPage;
    QPointer<QWidget> m_launcherOfPage;
    // What opened the configurator before this window installed its own.
    std::function<void(WToolBarManager&, QWidget*)> m_previousConfiguratorOpener;
};
