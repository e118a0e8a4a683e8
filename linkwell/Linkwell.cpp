#include "Linkwell.h"

#include "LinkwellAboutDlg.h"
#include "LinkwellDatabaseReloadThread.h"
#include "LinkwellDatabaseUnloadThread.h"
#include "QtSharedMemory.h"
#include "WAbstractSymboliser.h"
#include "WApplicationRegistry.h"
#include "WBridgeCommunicationThread.h"
#include "WBridgeLayout.h"
#include "WBridgeMessenger.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WDocumentCmlStore.h"
#include "WLogger.h"
#include "WOrvantoServerThread.h"
#include "WSdbSymboliser.h"
#include "WSymboliserAccess.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WTracer.h"
#include "WXmlSettings.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QThread>
#include <QTimer>

namespace {

// How long a bridge that no program has reached waits before it ends.
constexpr int kNobodyCameMs = 60000;
// How long the bridge waits, once the last program has left, for one to
// come again before it ends.
constexpr int kEndingGraceMs = 2000;

WTracer linkwellTracer(int line)
{
    return WTracer(__FILE__, line, WLogger::SYMBOLISER);
}

} // namespace

bool Linkwell::persistentArgument(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--persistent"), Qt::CaseSensitive);
}

Linkwell::Linkwell(int& argc, char** argv)
    : parlancore(argc, argv, QStringLiteral("Linkwell"), LocalSymboliser, SymbolServerService,
                 GuiProgram | CreateDirectories)
{
    QString locale;
    if (hasSettings())
        locale = settings().readValue(QStringLiteral("/system/interfacelocale"));
    initializeLocalization(this, directoryProvider()->path(WDir::ProgramLocale) + moduleName(), locale);
    m_persistent = persistentArgument(argumentList());
    connect(this, &QCoreApplication::aboutToQuit, this, &Linkwell::hideIcon);
    // The bridge registers in its own registry like any program, but never
    // starts a bridge: ending, it takes the registry out of the session
    // before its connection stops, and a beat in between would start a new
    // bridge (which, nobody coming, would end and start the next).
    if (WBridgeCommunicationThread* own = bridgeThread())
        own->setBridgeProgram(QString());
}

Linkwell::~Linkwell()
{
    delete m_registry;
    m_registry = nullptr;
    delete m_messenger;
    m_messenger = nullptr;
    delete m_trayIcon;
    m_trayIcon = nullptr;
    delete m_menu;
    m_menu = nullptr;
    delete m_about;
    m_about = nullptr;
    if (directoryProvider())
        directoryProvider()->removeTempPathContents();
}

void Linkwell::startup()
{
    // The defaults the services write on a first run go to the settings
    // file in one save: programs wait for this bridge's start.
    if (hasSettings())
        settings().holdWrites();
    parlancore::startup();
    if (hasSettings())
        settings().releaseWrites();
    m_registry = new WApplicationRegistry;
    m_messenger = new WBridgeMessenger;
    if (!m_registry->isValid() || !m_messenger->isValid()) {
        linkwellTracer(__LINE__)(1, "The application registry or the messenger cannot be set up");
        delete m_registry;
        m_registry = nullptr;
        delete m_messenger;
        m_messenger = nullptr;
        return;
    }
    connect(m_registry, &WApplicationRegistry::registrationCountChanged, this, &Linkwell::registrationCountChanged);
    connect(m_registry, &WApplicationRegistry::lastAppDetached, this, &Linkwell::lastAppDetached);
    showIcon();
    m_about = new LinkwellAboutDlg;
    // A bridge started for a program that never came (it ended first) does
    // not wait for it for ever.
    QTimer::singleShot(kNobodyCameMs, this, [this] {
        if (!m_persistent && m_registry && !m_registry->hasSeenOther()) {
            linkwellTracer(__LINE__)(WLogger::Critical, "No program came: Linkwell ends");
            end();
        }
    });
    linkwellTracer(__LINE__)(WLogger::Critical, "Linkwell serving%s", m_persistent ? " (persistent)" : "");
    warmUp();
}

void Linkwell::warmUp()
{
    // The program that started this bridge asks it first to symbolise a
    // short text in the user's language (its start-up waits for that
    // answer): the database, the kit's analysers and a tokenizer of that
    // language are made ready meanwhile, beside the serving threads.
    WCml::Language language =
        WAbstractSymboliser::defaultLanguageForLocale(WAbstractSymboliser::getLocaleFromWindows());
    if (language == WCml::UNKNOWN)
        language = WCml::Language(WDocumentCmlStore::programLanguage());
    QThread* thread = QThread::create([language] {
        WSymboliserCredentials credentials;
        credentials.setInternalConnection(true);
        const WSymboliserParseOptions parseOptions(true, false, true, language);
        const WSymboliserWordlistOptions wordlistOptions;
        QString error;
        WSymboliserAccess::call(
            [&](WAbstractSymboliser& symboliser, QString& failure) {
                WCml result;
                return symboliser.textToCML(credentials, parseOptions, wordlistOptions, QStringLiteral("ab"), result,
                                            failure);
            },
            error);
        qCInfo(lcParlanceStartup, "The user's language is loaded");
    });
    thread->setObjectName(QStringLiteral("LinkwellWarmUp"));
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::LowPriority);
}

WSdbSymboliser* Linkwell::databaseSymboliser() const
{
    return dynamic_cast<WSdbSymboliser*>(&symboliser());
}

QString Linkwell::toolTip(int count) const
{
    return tr("Vantrel Bridge: %1 applications running").arg(count);
}

void Linkwell::showIcon()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // No tray on this desktop (or no desktop): the bridge runs headless.
        linkwellTracer(__LINE__)(WLogger::Warning, "No system tray: Linkwell runs without its icon");
        return;
    }
    if (!m_trayIcon) {
        m_trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/linkwell.png")));
        connect(m_trayIcon, &QSystemTrayIcon::activated, this, &Linkwell::iconActivated);
        m_menu = new QMenu;
        m_reloadMenu = m_menu->addMenu(tr("Reload Database"));
        m_unloadMenu = m_menu->addMenu(tr("Unload Database"));
        m_menu->addSeparator();
        QAction* about = m_menu->addAction(tr("About Linkwell"));
        QFont bold = about->font();
        bold.setBold(true);
        about->setFont(bold);
        connect(about, &QAction::triggered, this, &Linkwell::showAbout);
        m_trayIcon->setContextMenu(m_menu);
        // The submenus are filled each time the menu opens.
        connect(m_menu, &QMenu::aboutToShow, this, &Linkwell::fillLanguageMenus);
    }
    m_trayIcon->setToolTip(toolTip(m_registry ? m_registry->registrationCount() : 0));
    m_trayIcon->show();
}

void Linkwell::hideIcon()
{
    if (m_trayIcon)
        m_trayIcon->hide();
}

void Linkwell::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Context)
        fillLanguageMenus();
}

void Linkwell::fillLanguageMenus()
{
    if (!m_reloadMenu || !m_unloadMenu)
        return;
    m_reloadMenu->clear();
    m_unloadMenu->clear();
    QList<WCml::Language> loaded;
    if (WSdbSymboliser* sdb = databaseSymboliser())
        loaded = sdb->loadedDatabases();
    for (WCml::Language language : std::as_const(loaded)) {
        QAction* reload = m_reloadMenu->addAction(WCml::languageString(language));
        reload->setData(int(language));
        connect(reload, &QAction::triggered, this, &Linkwell::reloadLanguage);
        QAction* unload = m_unloadMenu->addAction(WCml::languageString(language));
        unload->setData(int(language));
        connect(unload, &QAction::triggered, this, &Linkwell::unloadLanguage);
    }
    if (loaded.isEmpty()) {
        m_reloadMenu->addAction(tr("Nothing Loaded"))->setEnabled(false);
        m_unloadMenu->addAction(tr("Nothing Loaded"))->setEnabled(false);
    }
}

void Linkwell::reloadLanguage()
{
    auto* action = qobject_cast<QAction*>(sender());
    WSdbSymboliser* sdb = databaseSymboliser();
    if (!action || !sdb)
        return;
    auto* thread = new LinkwellDatabaseReloadThread(sdb, WCml::Language(action->data().toInt()));
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}

void Linkwell::unloadLanguage()
{
    auto* action = qobject_cast<QAction*>(sender());
    WSdbSymboliser* sdb = databaseSymboliser();
    if (!action || !sdb)
        return;
    auto* thread = new LinkwellDatabaseUnloadThread(sdb, WCml::Language(action->data().toInt()));
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}

void Linkwell::bridgeMessageRecieved(WBridgeMessage message)
{
    // Only a database reload is acted on; "quit" and every other message
    // leave the bridge alone.
    if (message.message() != QLatin1String("reload_db"))
        return;
    const WCml::Language language =
        message.parameters().isEmpty() ? WCml::UNKNOWN : WCml::stringToLanguage(message.parameters().first());
    WSdbSymboliser* sdb = databaseSymboliser();
    if (!sdb)
        return;
    linkwellTracer(__LINE__)(3, "Reloading the database of %s", qPrintable(WCml::languageString(language)));
    auto* thread = new LinkwellDatabaseReloadThread(sdb, language);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}

void Linkwell::registrationCountChanged(int count)
{
    if (m_trayIcon)
        m_trayIcon->setToolTip(toolTip(count));
}

void Linkwell::lastAppDetached()
{
    if (m_persistent || (m_ending && m_ending->isActive()))
        return;
    // A program started again at once (a person closing the word processor
    // and opening it anew) finds the bridge serving with its databases
    // loaded, rather than one that is shutting down.
    linkwellTracer(__LINE__)(WLogger::Critical, "The last program has left: Linkwell ends unless one comes");
    if (!m_ending) {
        m_ending = new QTimer(this);
        m_ending->setSingleShot(true);
        connect(m_ending, &QTimer::timeout, this, [this] {
            if (anotherProgramRuns()) {
                linkwellTracer(__LINE__)(WLogger::Critical, "A program came: Linkwell serves on");
                return;
            }
            linkwellTracer(__LINE__)(WLogger::Critical, "No program came again: Linkwell ends");
            end();
        });
    }
    m_ending->start(kEndingGraceMs);
}

bool Linkwell::anotherProgramRuns() const
{
    for (const WApplicationInfo& info : WApplicationRegistry::runningApplications()) {
        if (info.uuid() != applicationUuid())
            return true;
    }
    return false;
}

void Linkwell::end()
{
    // A program that starts while this bridge shuts down (its databases
    // unloaded, its threads stopped) must not find it: it would register
    // with a bridge that no longer serves and wait for it. Without the
    // registry and the messenger in the session it starts a bridge of its
    // own at once, which can make them anew; this one keeps what it has
    // mapped until it is gone.
    QtSharedMemory(QLatin1String(WBridgeLayout::RegistryKey)).destroy(QtSharedMemory::Force);
    QtSharedMemory(QLatin1String(WBridgeLayout::MessengerKey)).destroy(QtSharedMemory::Force);
    // Its symbol server's port goes free for that bridge as soon as can be.
    if (WOrvantoServerThread* server = symbolServer())
        server->exitLoop();
    quit();
}

void Linkwell::showAbout()
{
    if (!m_about)
        return;
    m_about->refresh(databaseSymboliser());
    m_about->show();
    m_about->raise();
}

// The meta-object code of this class, compiled with it.
#include "moc_Linkwell.cpp"
