#pragma once
#include "parlancore.h"
#include <QPointer>
#include <QSystemTrayIcon>

class LinkwellAboutDlg;
#include <QMenu>
class WApplicationRegistry;
class WBridgeMessenger;
class WSdbSymboliser;
class QTimer;

// The bridge program's application object: the library started with the
// symbol-database symboliser and the local symbolisation server, the bridge
// side of the application registry and of the messenger, and a tray icon
// (where the desktop offers a tray) whose menu reloads or unloads a
// language's symbol database. It quits when the last other program has
// left, unless it was started with "--persistent".
class Linkwell : public parlancore
{
    Q_OBJECT
public:
    Linkwell(int& argc, char** argv);
    ~Linkwell() override;

    void startup() override;

    bool isPersistent() const { return m_persistent; }
    WApplicationRegistry* registry() const { return m_registry; }
    WBridgeMessenger* messenger() const { return m_messenger; }
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    QMenu* reloadMenu() const { return m_reloadMenu; }
    QMenu* unloadMenu() const { return m_unloadMenu; }
    LinkwellAboutDlg* aboutBox() const { return m_about; }

    // Whether any argument (the program's path included) is exactly
    // "--persistent".
    static bool persistentArgument(const QStringList& arguments);

public slots:
    void showAbout();
    void bridgeMessageRecieved(WBridgeMessage message) override;
    void hideIcon();
    void showIcon();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void reloadLanguage();
    void unloadLanguage();
    void registrationCountChanged(int count);
    void lastAppDetached();

private:
    WSdbSymboliser* databaseSymboliser() const;
    void fillLanguageMenus();
    QString toolTip(int count) const;
    // Ends the bridge: first taken out of the session, then quit.
    void end();
    // Readies the user's language for the first request, on a thread of its own.
    void warmUp();
    // Whether a program other than this one is registered.
    bool anotherProgramRuns() const;

    bool m_persistent = false;
    WApplicationRegistry* m_registry = nullptr;
    WBridgeMessenger* m_messenger = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_menu = nullptr;
    QPointer<QMenu> m_reloadMenu;
    QPointer<QMenu> m_unloadMenu;
    LinkwellAboutDlg* m_about = nullptr;
    // Runs between the last program's leaving and the end.
    QTimer* m_ending = nullptr;
};
