#include "WStartupAssembly.h"

#include "PellixGuiApp.h"
#include "WAbstractSymboliser.h"
#include "WAbstractWordlistStore.h"
#include "WAccessibilityManager.h"
#include "WApplicationRegistry.h"
#include "WBridgeCommunicationThread.h"
#include "WBridgeContext.h"
#include "WBridgeException.h"
#include "WBridgeMessage.h"
#include "WBridgeSymboliser.h"
#include "WBridgeWordlistStore.h"
#include "WCallStackGuard.h"
#include "WClipboardManager.h"
#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlChildObjectList.h"
#include "WCmlGarbageDump.h"
#include "WCmlNodeHashManager.h"
#include "WCmlSymbol.h"
#include "WCrashReportDlg.h"
#include "WCommandRegistry.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentCellActionTarget.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WDrawableBufferCache.h"
#include "WDummyWordlistStore.h"
#include "WEnvironment.h"
#include "WGUIListKeeper.h"
#include "WHighlightManager.h"
#include "WHunSpeller.h"
#include "WSpeller.h"
#include "WIconProvider.h"
#include "WImageResourceDecoder.h"
#include "WInstructionDispatcher.h"
#include "WInterfaceManager.h"
#include "WInternalWordlistStore.h"
#include "WListKeeper.h"
#include "WLogger.h"
#include "WMainWindowManager.h"
#include "WDrawableStack.h"
#include "WDrawableWidget.h"
#include "WEnvironmentDialogs.h"
#include "WGrid.h"
#include "WGridStackContextMenu.h"
#include "WAbstractSubdocument.h"
#include "WTopicMergeBox.h"
#include "WTray.h"
#include "WGridCell.h"
#include "WTrayCell.h"
#include "WTrayCellContextMenu.h"
#include "WTrayGraphic.h"
#include "WTrayGraphicContextMenu.h"
#include "WTrayStackContextMenu.h"
#include "WEnvironmentFiles.h"
#include "WInterfacePanels.h"
#include "WManagerServices.h"
#include "WOneTimeHelpBox.h"
#include "WOrvantoServerThread.h"
#include "WPictureRenderer.h"
#include "WPrintManager.h"
#include "WQuantumManager.h"
#include "WResourceCache.h"
#include "WRuntimeFunctions.h"
#include "WSQLWordlistStore.h"
#include "WSdbSymboliser.h"
#include "WSelectionManager.h"
#include "WServiceRegistry.h"
#include "WActionDialogProviders.h"
#include "WSoapSymboliser.h"
#include "WSoapWordlistStore.h"
#include "WSpeechManagerWin.h"
#include "WTextSpeechSwitches.h"
#include "WSqlSymboliser.h"
#include "WStubSymboliser.h"
#include "WSubdocument.h"
#include "WSymbolisationClient.h"
#include "WEnvironmentStageSettings.h"
#include "WSwitchScannerFactory.h"
#include "WScanController.h"
#include "WSymboliserAccess.h"
#include "WToolBarManager.h"
#include "WConfigureInterfaceDialog.h"
#include "WDrawableContextMenus.h"
#include "WSubdocumentContextMenu.h"
#include "WTracer.h"
#include "WUndoManager.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"
#include "WWordlistClientThread.h"
#include "WXmlSettings.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QMetaType>
#include <QProcess>
#include <QThread>
#include <QUuid>
#include <QWriteLocker>
#include <cstdlib>

namespace {

const int kBridgeMessageSeconds = 10;
const int kBridgeRestartSeconds = 30;
const int kBridgeGiveUpSeconds = 60;
// A program that works on alone without the bridge waits this long for a
// bridge it has just started before it goes on by itself.
const int kBridgeAloneSeconds = 8;
const int kDefaultSoapPort = 16627;

// The bridge program's executable; the process look-up also matches it
// in any case.
const char* const kBridgeExecutable = "linkwell";

WStartupAssembly s_assembly;

WTracer systemTracer(int line)
{
    return WTracer(__FILE__, line, WLogger::SYSTEM);
}

QString tr(const char* text)
{
    return parlancore::tr(text);
}

// The locale the symboliser language is taken from: the system's, or for
// English the platform's default locale.
QLocale symboliserLocale()
{
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::English)
        locale = WAbstractSymboliser::getLocaleFromWindows();
    return locale;
}

QString languageNameOf(const QLocale& locale)
{
    return WCml::languageString(WAbstractSymboliser::defaultLanguageForLocale(locale));
}

// The user's stored default language by name; empty when none is stored.
QString storedLanguageName(WXmlSettings& settings)
{
    const QString previous = settings.setKey(QStringLiteral("/defaults/userEventManager"));
    bool ok = false;
    const int number = settings.readValue(QStringLiteral("language")).trimmed().toInt(&ok, 10);
    settings.setKey(previous);
    return ok && WCml::isLanguage(number) ? WCml::languageString(WCml::Language(number)) : QString();
}

// Provides a service and withdraws it once it is destroyed, whoever
// destroys it (the GUI managers go with their application object).
template <class T>
T* provideWhileAlive(T* service)
{
    WServiceRegistry::provide<T>(service);
    QObject::connect(service, &QObject::destroyed, [service] { WServiceRegistry::withdraw<T>(service); });
    return service;
}

// Withdraws a service and deletes it.
template <class T>
void destroy(T*& service)
{
    if (!service)
        return;
    WServiceRegistry::withdraw<T>(service);
    delete service;
    service = nullptr;
}

} // namespace

WStartupAssembly::WStartupAssembly()
{
    install(this);
}

WStartupAssembly::~WStartupAssembly()
{
    if (m_cellActionTarget) {
        WServiceRegistry::withdraw<WCellActionTarget>(m_cellActionTarget);
        delete m_cellActionTarget;
    }
    if (installed() == this)
        install(nullptr);
}

void WStartupAssembly::construct(parlancore& app)
{
    // This process's registration id.
    app.setApplicationUuid(WApplicationRegistry::createUuid());

    // Placeholders, so that symboliser() and wordlistStore() answer at once.
    m_dummyWordlistStore = new WDummyWordlistStore;
    WServiceRegistry::provide<WAbstractWordlistStore>(m_dummyWordlistStore);
    m_stubSymboliser = new WStubSymboliser;
    {
        QWriteLocker lifetime(&WSymboliserAccess::lifetimeLock());
        WServiceRegistry::provide<WAbstractSymboliser>(m_stubSymboliser);
    }

    // Documents symbolise their paragraphs through clients of this kind.
    WAbstractSymbolisationClient::setFactory([] { return new WSymbolisationClient; });

    // Value types that travel through queued signals.
    qRegisterMetaType<WCml>("WCml");
    qRegisterMetaType<WCmlCC>("WCmlCC");
    qRegisterMetaType<WCmlCMap>("WCmlCMap");
    qRegisterMetaType<WCmlSymbol>("WCmlSymbol");
    qRegisterMetaType<WCmlChildObjectList<WCmlSymbol>>("WCmlSymbolList");
    qRegisterMetaType<WBridgeMessage>("WBridgeMessage");
    qRegisterMetaType<QUuid>("QUuid");
}

void WStartupAssembly::connectBridge(parlancore& app)
{
    if (app.constructionFlags() & parlancore::NoBridgeThread)
        return;
    qCInfo(lcParlanceStartup, "Starting the bridge connection");
    m_bridgeThread = new WBridgeCommunicationThread(app.moduleName(), app.applicationUuid());
    WServiceRegistry::provide<WBridgeCommunicationThread>(m_bridgeThread);
    QObject::connect(m_bridgeThread, &WBridgeCommunicationThread::bridgeLost, &app, &parlancore::threadLostBridge,
                     Qt::QueuedConnection);
    QObject::connect(m_bridgeThread, &WBridgeCommunicationThread::bridgeFound, &app, &parlancore::threadFoundBridge,
                     Qt::QueuedConnection);
    QObject::connect(m_bridgeThread, &WBridgeCommunicationThread::messageRecieved, &app,
                     &parlancore::bridgeMessageRecieved, Qt::QueuedConnection);
    // After a restart, start-up starts it once the old bridge is gone.
    if (!app.argumentList().contains(QStringLiteral("--restart")))
        m_bridgeThread->start();
}

void WStartupAssembly::reachBridge(parlancore& app)
{
    // The speller's dictionary is read meanwhile: the wait for the bridge
    // and the services made before the speller overlap it.
    if (app.hasService(parlancore::SpellCheckerService) && app.hasSettings())
        WHunSpeller::preload(WSpeller::chooseLanguage(app.currentLocaleDialect(), storedLanguageName(app.settings())));
    app.announce(tr("Registering application"));
    if (app.argumentList().contains(QStringLiteral("--restart"))) {
        app.announce(tr("Registering application... Restarting the Bridge"));
        QThread::sleep(5);
        if (m_bridgeThread)
            m_bridgeThread->start();
    }
    waitForBridge(app);
    const bool available = m_bridgeThread && m_bridgeThread->isRegistered();
    app.setBridgeAvailable(available);
    // The bridge clients read it from worker threads: they follow the
    // application's view through an atomic of their own.
    WBridgeContext::followApplication(available);
    QObject::connect(&app, &parlancore::bridgeLost, [] { WBridgeContext::setTracked(false); });
    QObject::connect(&app, &parlancore::bridgeFound, [] { WBridgeContext::setTracked(true); });
    if (available && (app.constructionFlags() & parlancore::WaitForBridgeAcknowledgement))
        waitForBridgeAcknowledgement(app);
}

void WStartupAssembly::waitForBridge(parlancore& app)
{
    const bool alone = app.constructionFlags() & WBridgeContext::WorkAloneWithoutBridge;
    // Woken as soon as the registration goes through (or the thread ends),
    // looked at every 50 ms at least, counted in whole seconds.
    int seconds = 0;
    QElapsedTimer second;
    second.start();
    while (m_bridgeThread && m_bridgeThread->isRunning()
           && m_bridgeThread->initState() == WBridgeCommunicationThread::Pending) {
        m_bridgeThread->waitWhilePending(50);
        if (second.elapsed() < 1000)
            continue;
        second.restart();
        ++seconds;
        if (alone) {
            // The program goes on with its own symboliser; it takes the
            // bridge when the bridge registers it later.
            if (seconds >= kBridgeAloneSeconds) {
                systemTracer(__LINE__)(WLogger::Warning, "No bridge answered: working on alone");
                return;
            }
            continue;
        }
        if (seconds == kBridgeMessageSeconds) {
            app.announce(tr("Registering application... Waiting for the Bridge to become available"));
        } else if (seconds == kBridgeRestartSeconds) {
            killProcessesByName(QString::fromLatin1(kBridgeExecutable));
            if (!app.argumentList().contains(QStringLiteral("--restart")))
                restartForBridge(app);
            app.announce(
                tr("Registering application... Unable to connect to %1").arg(QString::fromLatin1(kBridgeExecutable)));
        } else if (seconds >= kBridgeGiveUpSeconds) {
            throw WBridgeException(WBridgeException::NotFound, QStringList());
        }
    }
}

void WStartupAssembly::restartForBridge(parlancore& app)
{
    QStringList arguments = app.argumentList().mid(1);
    arguments << QStringLiteral("--restart");
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments)) {
        systemTracer(__LINE__)(WLogger::Error, "Could not restart %s to reach the Bridge",
                               qPrintable(QCoreApplication::applicationFilePath()));
        return;
    }
    systemTracer(__LINE__)(WLogger::Warning, "Restarting to reach the Bridge");
    if (app.logger())
        app.logger()->flushLog();
    std::_Exit(1);
}

void WStartupAssembly::waitForBridgeAcknowledgement(parlancore& app)
{
    bool haveFirst = false;
    int remembered = 0;
    for (int seconds = 0; seconds < kBridgeGiveUpSeconds; ++seconds) {
        const QList<WApplicationInfo> running = WApplicationRegistry::runningApplications();
        for (const WApplicationInfo& info : running) {
            if (info.uuid() != app.applicationUuid())
                continue;
            const int idle = info.idleTime();
            if (!haveFirst) {
                haveFirst = true;
                remembered = idle;
            } else if (idle < remembered) {
                return;
            } else {
                remembered = idle;
            }
        }
        QThread::sleep(1);
    }
}

void WStartupAssembly::startServices(parlancore& app)
{
    W_CALLSTACK("WStartupAssembly::startServices");
    WDirectoryProvider* directories = app.directoryProvider();

    app.announce(tr("Loading icon engine"));
    m_iconProvider = new WIconProvider(&app);
    WServiceRegistry::provide<WIconProvider>(m_iconProvider);
    m_instructionDispatcher = new WInstructionDispatcher(&app);
    WServiceRegistry::provide<WInstructionDispatcher>(m_instructionDispatcher);
    m_pictureRenderer = new WPictureRenderer(&app);
    WServiceRegistry::provide<WPictureRenderer>(m_pictureRenderer);
    m_resourceCache = new WResourceCache(&app);
    WServiceRegistry::provide<WResourceCache>(m_resourceCache);

    if (app.hasService(parlancore::PictureCacheService)) {
        app.announce(tr("Creating picture cache"));
        m_resourceCache->initialise();
    }

    app.announce(tr("Preparing symbol graphics"));
    m_imageResourceDecoder = new WImageResourceDecoder;
    WServiceRegistry::provide<WImageResourceDecoder>(m_imageResourceDecoder);
    m_imageResourceDecoder->LoadResourceListing(
        directories->path(WDir::PelResources).replace(QLatin1Char('\\'), QLatin1Char('/')), true);
    m_imageResourceDecoder->LoadResourceListing(
        directories->path(WDir::ThirdPartyResources).replace(QLatin1Char('\\'), QLatin1Char('/')), true);

    app.announce(tr("Preparing wordlists"));
    createWordlistStore(app);
    app.createListKeeper();

    app.announce(tr("Loading symbol database"));
    m_nodeHashManager = new WCmlNodeHashManager;
    WServiceRegistry::provide<WCmlNodeHashManager>(m_nodeHashManager);
    m_cmlDump = new WCmlGarbageDump;
    WServiceRegistry::provide<WCmlGarbageDump>(m_cmlDump);
    createSymboliser(app);

    const int type = app.symboliserType();
    if ((type == parlancore::LocalSymboliser || type == parlancore::SqlSymboliser)
        && app.hasService(parlancore::SymbolServerService))
        startSymbolServer(app);

    auto* speller = new WHunSpeller;
    m_speller = speller;
    WServiceRegistry::provide<WSpeller>(m_speller);
    if (app.hasService(parlancore::SpellCheckerService)) {
        app.announce(tr("Starting spellchecker"));
        // The dictionary read ahead while the bridge was reached is taken
        // when the first word is checked: the window does not wait for it.
        speller->setTakePreloadAtFirstUse(true);
        // A C or unfamiliar locale names no language the suite spells;
        // the user's own language, else English (UK), stands in.
        m_speller->initialise(
            WSpeller::chooseLanguage(app.currentLocaleDialect(), storedLanguageName(app.settings())));
    }

    QString speechDebugFile;
    if (app.argumentList().contains(QStringLiteral("-debugspeech")))
        speechDebugFile = directories->path(WDir::UserDocuments) + QStringLiteral("speechdebug.txt");
    m_speechManager = new WSpeechManagerWin(&app, speechDebugFile);
    // Recommended voices start from the defaults the user-event manager
    // keeps, once it exists.
    m_speechManager->setDefaultVoiceLookup([](WSpeechManager::DefaultVoice which, const QString& language) {
        WUserEventManager* manager = WUserEventManager::mgr();
        if (!manager)
            return QString();
        WSettingsAndDefaults& defaults = manager->settings();
        switch (which) {
        case WSpeechManager::UserDefaultVoice:
            return defaults.speechDefaultVoice(language);
        case WSpeechManager::ShippedDefaultVoice:
            return defaults.shippedDefaultVoice(language);
        case WSpeechManager::OnlyDefaultVoice:
            return defaults.onlyDefaultVoice();
        }
        return QString();
    });
    WServiceRegistry::provide<WSpeechManager>(m_speechManager);

    if (app.hasService(parlancore::SpeechService)) {
        app.announce(tr("Starting speech engine"));
        startSpeechEngine();
    }

    // Names by which the instruction dispatcher finds the services.
    m_resourceCache->setObjectName(QStringLiteral("_resourcecache"));
    m_speechManager->setObjectName(QStringLiteral("_speech"));
    m_iconProvider->setObjectName(QStringLiteral("_iconprovider"));
}

void WStartupAssembly::startSymbolServer(parlancore& app)
{
    app.announce(tr("Starting symbol server"));
    QString bindAddress = QStringLiteral("127.0.0.1");
    int port = kDefaultSoapPort;
    {
        WXmlSettings& settings = app.settings();
        const QString previous = settings.setKey(QStringLiteral("/networking"));
        bool ok = false;
        const int stored = settings.readValue(QStringLiteral("soap-port")).toInt(&ok, 10);
        if (ok)
            port = stored;
        settings.setKey(previous);
    }
    const QStringList arguments = app.argumentList();
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--soap-port=")))
            port = argument.mid(12).toInt(nullptr, 10); // unreadable text gives 0
        else if (argument.startsWith(QLatin1String("--soap-bind=")))
            bindAddress = argument.mid(12);
    }
    m_soapServer = new WOrvantoServerThread(port, bindAddress, &app);
    WServiceRegistry::provide<WOrvantoServerThread>(m_soapServer);
    m_soapServer->start();
    while (m_soapServer->isRunning() && !m_soapServer->isListening())
        QThread::msleep(1);
    m_soapServer->ensureServerIsAcceptingConnections();
}

void WStartupAssembly::createWordlistStore(parlancore& app)
{
    switch (app.symboliserType()) {
    case parlancore::LocalSymboliser:
    case parlancore::SqlSymboliser: m_wordlistStore = new WInternalWordlistStore(0); break;
    case parlancore::SoapSymboliser: m_wordlistStore = new WSoapWordlistStore; break;
    case parlancore::BridgeSymboliser: {
        auto* bridge = new WBridgeWordlistStore;
        QObject::connect(&app, &parlancore::bridgeLost, bridge, &WBridgeWordlistStore::resetClients);
        // The wordlist folders are the same in every program of the user:
        // without the bridge this program reads and writes them itself.
        if (app.constructionFlags() & WBridgeContext::WorkAloneWithoutBridge)
            bridge->setStandIn([] { return new WInternalWordlistStore(0); });
        m_wordlistStore = bridge;
        break;
    }
    default: break; // the placeholder stays in use
    }
    if (m_wordlistStore) {
        WServiceRegistry::provide<WAbstractWordlistStore>(m_wordlistStore);
        m_wordlistStore->initialize();
    }
}

void WStartupAssembly::createSymboliser(parlancore& app)
{
    // Worker threads reach the symboliser under this lock.
    QWriteLocker lifetime(&WSymboliserAccess::lifetimeLock());
    switch (app.symboliserType()) {
    case parlancore::LocalSymboliser: m_symboliser = new WSdbSymboliser; break;
    case parlancore::SoapSymboliser: m_symboliser = new WSoapSymboliser; break;
    case parlancore::BridgeSymboliser: {
        auto* bridge = new WBridgeSymboliser;
        QObject::connect(&app, &parlancore::bridgeLost, bridge, &WBridgeSymboliser::resetClients);
        // Made the first time no bridge answers: the symbol databases are
        // read in this program only then.
        if (app.constructionFlags() & WBridgeContext::WorkAloneWithoutBridge)
            bridge->setStandIn([] { return new WSdbSymboliser; });
        m_symboliser = bridge;
        break;
    }
    case parlancore::SqlSymboliser: m_symboliser = new WSqlSymboliser; break;
    default: break; // the placeholder stays in use
    }
    if (m_symboliser) {
        WServiceRegistry::provide<WAbstractSymboliser>(m_symboliser);
        m_symboliser->initialize();
    }
}

void WStartupAssembly::createListKeeper(parlancore& app)
{
    WListKeeper* keeper = app.applicationType() == parlancore::GuiApplication ? new WGUIListKeeper(&app)
                                                                               : new WListKeeper(&app);
    destroy(m_listKeeper);
    m_listKeeper = keeper;
    WServiceRegistry::provide<WListKeeper>(m_listKeeper);
}

bool WStartupAssembly::symbolServerRunning() const
{
    return m_soapServer && m_soapServer->isRunning() && m_soapServer->isListening();
}

QString WStartupAssembly::localeLanguageName(bool dialect) const
{
    const QLocale locale = symboliserLocale();
    if (dialect && locale.language() == QLocale::Portuguese && locale.territory() == QLocale::Brazil)
        return QStringLiteral("Brazilian");
    return languageNameOf(locale);
}

void WStartupAssembly::startSpeechEngine()
{
    if (!m_speechManager || !m_speechManager->initialise())
        return;
    const QString language = languageNameOf(QLocale::system());
    m_speechManager->selectVoice(m_speechManager->getRecommendedVoice(language));
}

void WStartupAssembly::stopBridgeThread()
{
    if (!m_bridgeThread)
        return;
    m_bridgeThread->quit();
    m_bridgeThread->wait();
    destroy(m_bridgeThread);
}

void WStartupAssembly::shutdownServices(parlancore&)
{
    if (m_speechManager) {
        m_speechManager->uninitialise();
        destroy(m_speechManager);
    }
    if (m_symboliser) {
        QWriteLocker lifetime(&WSymboliserAccess::lifetimeLock());
        m_symboliser->uninitialize();
        destroy(m_symboliser);
    }
    if (m_wordlistStore) {
        // Worker threads call the store under this lock.
        QWriteLocker lifetime(&WWordlistClientThread::storeLifetimeLock());
        m_wordlistStore->uninitialize();
        destroy(m_wordlistStore);
    }
    stopBridgeThread();
}

void WStartupAssembly::destroyServices(parlancore&)
{
    WAbstractSymbolisationClient::setFactory({});
    // The symbol server stops first, outside the lifetime lock: a request it
    // is serving takes that lock to reach the symboliser, so waiting for the
    // server while holding it would leave both waiting and the caller
    // without an answer.
    if (m_soapServer) {
        m_soapServer->setKeepRunning(false);
        m_soapServer->wait(15000);
        destroy(m_soapServer);
    }
    {
        // Held until the application stops answering symboliser() at all;
        // the wordlist stores' lock after it (no wordlist worker reaches
        // the symboliser, so the two are never waited for the other way).
        QWriteLocker lifetime(&WSymboliserAccess::lifetimeLock());
        QWriteLocker storesLifetime(&WWordlistClientThread::storeLifetimeLock());
        destroy(m_symboliser);
        destroy(m_cmlDump);
        destroy(m_nodeHashManager);
        destroy(m_wordlistStore);
        destroy(m_listKeeper);
        destroy(m_resourceCache);
        destroy(m_iconProvider);
        destroy(m_speechManager);
        destroy(m_speller);
        destroy(m_dummyWordlistStore);
        destroy(m_stubSymboliser);
    }
    destroy(m_instructionDispatcher);
    destroy(m_pictureRenderer);
    if (m_imageResourceDecoder) {
        m_imageResourceDecoder->Close();
        destroy(m_imageResourceDecoder);
    }
    stopBridgeThread();
}

void WStartupAssembly::registerCustomGuiTypes()
{
    qRegisterMetaType<WCursorPosition>("WCursorPosition");
}

void WStartupAssembly::createGuiManagers(PellixGuiApp& app)
{
    W_CALLSTACK("WStartupAssembly::createGuiManagers");
    // The order matters: later managers reach earlier ones through their
    // mgr() accessors while they are built.
    auto* undo = provideWhileAlive(new WUndoManager(&app));
    auto* selection = provideWhileAlive(new WSelectionManager(&app));
    auto* clipboard = provideWhileAlive(new WClipboardManager(&app));
    auto* userEvents = provideWhileAlive(new WUserEventManager(&app));
    auto* interface = provideWhileAlive(new WInterfaceManager(&app));
    provideWhileAlive(new WAccessibilityManager(&app));
    // Grids and trays made from now on get real switch scanners.
    WSwitchScannerFactory::install();
    // Switch access has one path: the scan controller follows the
    // accessibility manager's mode, settings and presses.
    provideWhileAlive(new WScanController(&app))->followManager(WAccessibilityManager::mgr());
    // A document (as an environment) that carries a topic wordlist asks
    // the user before it changes the installed one all users share.
    static WTopicMergeBox topicMergeBox;
    WServiceRegistry::withdraw<WTopicMergeQuestion>(&topicMergeBox);
    WServiceRegistry::provide<WTopicMergeQuestion>(&topicMergeBox);
    auto* cursor = provideWhileAlive(new WCursorManager(&app));
    provideWhileAlive(new WQuantumManager(&app));
    provideWhileAlive(new WPrintManager(&app));
    auto* toolBars = provideWhileAlive(new WToolBarManager(&app));
    provideWhileAlive(new WDrawableBufferCache(&app));
    auto* highlight = provideWhileAlive(new WHighlightManager(&app));
    // The drawable tree reaches the managers through these services.
    auto* services = new WManagerServices(&app);
    WServiceRegistry::provide<WDrawableServices>(services);
    QObject::connect(services, &QObject::destroyed,
                     [services] { WServiceRegistry::withdraw<WDrawableServices>(services); });
    // Speaking from the text follows the speech switch and the user's
    // echo settings, for as long as the user event manager lives.
    auto* speechSwitches = new WTextSpeechSwitches;
    speechSwitches->speechOn = [] { return WUserEventManager::mgr() && WUserEventManager::mgr()->speechOnOff() != 0; };
    speechSwitches->afterLetter = [] {
        return WUserEventManager::mgr() && WUserEventManager::mgr()->settings().speechAfterLetter();
    };
    speechSwitches->afterWord = [] {
        return WUserEventManager::mgr() && WUserEventManager::mgr()->settings().speechAfterWord();
    };
    speechSwitches->afterSentence = [] {
        return WUserEventManager::mgr() && WUserEventManager::mgr()->settings().speechAfterSentence();
    };
    speechSwitches->designMode = [&app] { return app.designMode(); };
    // Recorded letters: the settings' "no sampled speech" (0) is type 3.
    speechSwitches->sampledSpeechType = [] {
        const int type = WUserEventManager::mgr() ? int(WUserEventManager::mgr()->settings().sampledSpeechType()) : 0;
        return type == 0 ? 3 : type;
    };
    speechSwitches->sampledLettersFolder = [&app] {
        WUserEventManager* uem = WUserEventManager::mgr();
        if (!uem || !app.hasDirectoryProvider())
            return QString();
        const WCml::Language language = uem->currentSpeechLanguage();
        if (!uem->sampledSpeechAvailable(language))
            return QString();
        return app.directoryProvider()->path(WDir::SampledSpeechResources) + WCml::languageString(language);
    };
    WServiceRegistry::provide<WTextSpeechSwitches>(speechSwitches);
    QObject::connect(userEvents, &QObject::destroyed, [speechSwitches] { delete speechSwitches; });

    toolBars->addUndoActions(undo->undoAction(), undo->redoAction());
    WToolBarManager::setConfiguratorOpener(&WConfigureInterfaceDialog::showFor);
    // Right clicks on text and on misspelt words open the panels' menus;
    // while designing, a tray's cell (or its text, in object mode) opens
    // the tray cell's menu, and the text of a grid's cell in object mode
    // none, so that the click reaches the menu of the grid's stack (with
    // the cell actions) instead of the text's.
    WDrawableContextMenus::install([](WDrawable* drawable, QWidget* parent) -> QMenu* {
        if (PellixGuiApp::exists() && PellixGuiApp::app().designMode()) {
            WDrawable* cell = drawable;
            const WUserEventManager* events = WUserEventManager::mgr();
            const bool objectMode = events && events->interactMode() == WUserEventManager::ArrowMode;
            if (qobject_cast<WAbstractSubdocument*>(drawable) && objectMode)
                cell = drawable->parentDrawable();
            if (qobject_cast<WTrayGraphic*>(cell))
                return new WTrayGraphicContextMenu(cell, parent);
            if (qobject_cast<WTrayCell*>(cell))
                return new WTrayCellContextMenu(cell, parent);
            if (objectMode && qobject_cast<WGridCell*>(cell))
                return nullptr;
        }
        return WSubdocumentContextMenu::forDrawable(drawable, parent);
    });

    // The building and switch actions open the shell's environment dialogs, for as
    // long as the user event manager lives.
    auto* environmentDialogs = new WEnvironmentDialogs;
    WServiceRegistry::provide<WAbstractEnvironmentDialogs>(environmentDialogs);
    QObject::connect(userEvents, &QObject::destroyed, [environmentDialogs] {
        WServiceRegistry::withdraw<WAbstractEnvironmentDialogs>(environmentDialogs);
        delete environmentDialogs;
        WDrawableStack::setContextMenuBuilder(nullptr);
    });
    // The wordlist store a wordlist assignment or a word's own picture
    // goes to: the current environment's.
    WGUIListKeeper::setEnvironmentStoreFinder([]() -> WLocalWordlistStore* {
        WEnvironment* environment = WEnvironment::current();
        return environment ? &environment->wordlistStore() : nullptr;
    });
    QObject::connect(userEvents, &QObject::destroyed, [] { WGUIListKeeper::setEnvironmentStoreFinder(nullptr); });
    // The places symbol display and qualifier settings apply to.
    auto* stageSettings = new WEnvironmentStageSettings;
    WServiceRegistry::provide<WAbstractStageSettings>(stageSettings);
    QObject::connect(userEvents, &QObject::destroyed, [stageSettings] {
        WServiceRegistry::withdraw<WAbstractStageSettings>(stageSettings);
        delete stageSettings;
    });
    // A right click on a grid's or a tray's stack while designing opens its
    // menu.
    WDrawableStack::setContextMenuBuilder([](WDrawableStack* stack) -> QMenu* {
        if (!PellixGuiApp::exists() || !PellixGuiApp::app().designMode())
            return nullptr;
        if (qobject_cast<WGrid*>(stack->currentDrawable()))
            return new WGridStackContextMenu(stack->parentWidget(), stack);
        if (qobject_cast<WTray*>(stack->currentDrawable()))
            return new WTrayStackContextMenu(stack->parentWidget(), stack);
        return nullptr;
    });
    // The side panels and the cell-action editor, which the interface
    // manager makes.
    auto* interfacePanels = new WInterfacePanels;
    WServiceRegistry::provide<WAbstractInterfacePanels>(interfacePanels);
    QObject::connect(userEvents, &QObject::destroyed, [interfacePanels] {
        WServiceRegistry::withdraw<WAbstractInterfacePanels>(interfacePanels);
        delete interfacePanels;
    });
    // The panels' dialogs that actions open by name.
    WActionDialogProviders::provideAll();
    QObject::connect(userEvents, &QObject::destroyed, [] { WActionDialogProviders::withdrawAll(); });

    // Cell actions reach the document at the cursor through this target;
    // the editors offer the prototypes of the registry.
    if (!m_cellActionTarget) {
        m_cellActionTarget = new WDocumentCellActionTarget;
        WServiceRegistry::provide<WCellActionTarget>(m_cellActionTarget);
    }
    if (WCommandRegistry::instance().commandCategories().isEmpty())
        WCommandRegistry::registerWordProcessorCommands(WCommandRegistry::instance());

    QObject::connect(&app, qOverload<PellixGuiApp::ApplicationMode, PellixGuiApp::ApplicationMode>(
                               &PellixGuiApp::applicationModeChanged),
                     &app, qOverload<>(&PellixGuiApp::applicationModeChanged));
    QObject::connect(clipboard, &WClipboardManager::doAction, undo, &WUndoManager::action);
    QObject::connect(userEvents, &WUserEventManager::doAction, undo, &WUndoManager::action);
    QObject::connect(interface, &WInterfaceManager::doAction, undo, &WUndoManager::action);
    QObject::connect(userEvents, &WUserEventManager::interactModeChanged, selection,
                     &WSelectionManager::interactModeChanged);
    QObject::connect(userEvents, &WUserEventManager::interactModeChanged, cursor,
                     &WCursorManager::handleInteractModeChange);
    // A retext that is given up is undone once the event that ended it is
    // over, not in the middle of it.
    QObject::connect(userEvents, &WUserEventManager::retextAborted, undo, &WUndoManager::undo,
                     Qt::QueuedConnection);
    // F11 typed into a text region begins a retext in the current environment.
    WSubdocument::setRetextKeyHandler(userEvents, [userEvents] { userEvents->processF11(); });
    QObject::connect(&app, qOverload<>(&PellixGuiApp::applicationModeChanged), highlight,
                     &WHighlightManager::clearHighlight);
}

WMainWindowManager& WStartupAssembly::createMainWindowManager(PellixGuiApp& app, QMainWindow* window)
{
    W_CALLSTACK("WStartupAssembly::createMainWindowManager");
    if (WMainWindowManager* existing = WServiceRegistry::get<WMainWindowManager>())
        return *existing;
    emit app.splashMessage(PellixGuiApp::tr("Creating workspace"));
    auto* manager = provideWhileAlive(new WMainWindowManager(window, &app));
    // The manager opens and saves environments through the environments
    // layer, for as long as it lives.
    auto* environmentFiles = new WEnvironmentFiles;
    WServiceRegistry::provide<WAbstractEnvironmentFiles>(environmentFiles);
    QObject::connect(manager, &QObject::destroyed, [environmentFiles] {
        WServiceRegistry::withdraw<WAbstractEnvironmentFiles>(environmentFiles);
        delete environmentFiles;
    });
    WInterfaceManager* interface = WInterfaceManager::mgr();
    QObject::connect(manager, &WMainWindowManager::documentLoaded, interface,
                     &WInterfaceManager::addToRecentDocumentsMenu);
    QObject::connect(manager, &WMainWindowManager::documentSaved, interface,
                     &WInterfaceManager::addToRecentDocumentsMenu);
    QObject::connect(manager, &WMainWindowManager::environmentLoaded, interface,
                     &WInterfaceManager::addToRecentEnvironmentsMenu);
    QObject::connect(manager, &WMainWindowManager::environmentSaved, interface,
                     &WInterfaceManager::addToRecentEnvironmentsMenu);
    if (WUserEventManager* events = WUserEventManager::mgr())
        QObject::connect(events, &WUserEventManager::fileNotFound, interface, &WInterfaceManager::removeBadFile);
    QObject::connect(manager, &WMainWindowManager::environmentActivated, WHighlightManager::mgr(),
                     &WHighlightManager::clearHighlight);
    QObject::connect(manager, &WMainWindowManager::environmentActivated, interface,
                     &WInterfaceManager::environmentActivated);
    WSelectionManager::mgr()->initialise();
    return *manager;
}

void WStartupAssembly::applicationModeChanging(PellixGuiApp&)
{
    if (WUserEventManager* userEvents = WUserEventManager::mgr())
        userEvents->handleApplicationModeChange();
}

void WStartupAssembly::saveWorkAfterCrash()
{
    if (WUserEventManager* userEvents = WUserEventManager::mgr())
        userEvents->saveRecoveryAfterCrash();
}

void WStartupAssembly::showCrashReport(const QString& report)
{
    WCrashReportDlg dialog(report);
    dialog.execSafely();
}

void WStartupAssembly::runHelpBox(const WOneTimeHelpPackage& package)
{
    W_CALLSTACK("WStartupAssembly::runHelpBox");
    WOneTimeHelpBox box(&package);
    box.exec();
}
