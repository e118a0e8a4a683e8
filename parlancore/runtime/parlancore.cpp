#include "parlancore.h"

#include "WAppCrashException.h"
#include "WApplicationRegistry.h"
#include "WBridgeCommunicationThread.h"
#include "WBridgeException.h"
#include "WBridgeMessage.h"
#include "WCallStack.h"
#include "WCallStackGuard.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WException.h"
#include "WExceptionRecord.h"
#include "WFatalSignalHandler.h"
#include "WFile.h"
#include "WHunSpeller.h"
#include "WIconProvider.h"
#include "WImageResourceDecoder.h"
#include "WInstructionDispatcher.h"
#include "WLogger.h"
#include "WOrvantoServerThread.h"
#include "WPictureRenderer.h"
#include "WResourceCache.h"
#include "WSpeechManagerWin.h"
#include "WTracer.h"

#include <QDateTime>
#include <QLocale>
#include <QMetaType>
#include <QProcess>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QTranslator>
#include <QUuid>
#include <QWriteLocker>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Services of other parts of the library.
#include "WAbstractSymboliser.h"
#include "WAbstractWordlistStore.h"
#include "WBridgeSymboliser.h"
#include "WBridgeWordlistStore.h"
#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlChildObjectList.h"
#include "WCmlGarbageDump.h"
#include "WCmlNodeHashManager.h"
#include "WCmlSymbol.h"
#include "WDummyWordlistStore.h"
#include "WInternalWordlistStore.h"
#include "WListKeeper.h"
#include "WRuntimeFunctions.h"
#include "WSQLWordlistStore.h"
#include "WSdbSymboliser.h"
#include "WSoapSymboliser.h"
#include "WSoapWordlistStore.h"
#include "WSqlSymboliser.h"
#include "WStringTable.h"
#include "WStubSymboliser.h"
#include "WXmlSettings.h"
// Worker threads reach the symboliser under this lock; it is held for
// writing while the symboliser is created or deleted.
#include "WSymboliserAccess.h"
#define W_SYMBOLISER_LIFETIME_GUARD QWriteLocker symboliserLifetimeGuard(&WSymboliserAccess::lifetimeLock())

Q_LOGGING_CATEGORY(lcParlanceStartup, "parlance.startup", QtWarningMsg)

parlancore* parlancore::pcl = nullptr;
const QString parlancore::PARLANCORE_MODULENAME = QStringLiteral("parlancore");
const QString parlancore::QT_LANG_TS_PREFIX = QStringLiteral("qt");

namespace {

const int kBridgeMessageSeconds = 10;
const int kBridgeRestartSeconds = 30;
const int kBridgeGiveUpSeconds = 60;
const int kDefaultSoapPort = 16627;

// The bridge program's executable; the process look-up also matches it
// without the suffix and in any case.
const char* const kBridgeExecutable = "linkwell.exe";

WTracer systemTracer(int line)
{
    return WTracer(__FILE__, line, WLogger::SYSTEM);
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

} // namespace

int& parlancore::prepareQt(int& argc, int flags)
{
    // A program without windows must start where no display exists.
    if (!(flags & GuiProgram) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

parlancore::parlancore(int& argc, char** argv, const QString& moduleName, int symboliserType,
                       int services, int flags)
    : QApplication(prepareQt(argc, flags), argv),
      m_symboliserType(symboliserType),
      m_services(services),
      m_flags(flags),
      m_moduleName(moduleName)
{
    // 2. Random seed, main thread, the one application object.
    std::srand(unsigned(QDateTime::currentSecsSinceEpoch()));
    m_mainThreadId = QThread::currentThreadId();
    pcl = this;
    WCallStack::setMainThread(m_mainThreadId);
    WCallStack::resetSnapshot();
    W_CALLSTACK("parlancore::parlancore");

    qCInfo(lcParlanceStartup, "Creating the application object for %s", qUtf8Printable(m_moduleName));
    // 3. This process's registration id.
    m_applicationUuid = WApplicationRegistry::createUuid();

    // 4. The argument list, program path included.
    for (int i = 0; i < argc; ++i)
        m_arguments << QString::fromLocal8Bit(argv[i]);

    // 5. Placeholders, so symboliser() and wordlistStore() answer at once.
    m_dummyWordlistStore = new WDummyWordlistStore;
    m_stubSymboliser = new WStubSymboliser;

    // 6. Value types that travel through queued signals.
    registerCustomTypes();

    // 7. Directories.
    qCInfo(lcParlanceStartup, "Reading the directory manifest");
    m_directoryProvider = new WDirectoryProvider(m_moduleName, (m_flags & CreateDirectories) != 0, this);

    // 8. Settings and the interface locale.
    qCInfo(lcParlanceStartup, "Opening the settings");
    m_settings = new WXmlSettings(this);
    {
        const QString previous = m_settings->setKey(QString());
        m_interfaceLocale = m_settings->readValue(QStringLiteral("/system/interfacelocale"));
        m_settings->setKey(previous);
    }

    // 9. Translations of the library and of Qt.
    qCInfo(lcParlanceStartup, "Loading translations");
    const QString localeDir = m_directoryProvider->path(WDir::ProgramLocale);
    initializeLocalization(this, localeDir + PARLANCORE_MODULENAME, m_interfaceLocale);
    initializeLocalization(this, localeDir + QT_LANG_TS_PREFIX, m_interfaceLocale);

    // 10. Display names.
    registerApplicationNames();
    setApplicationName(applicationName(m_moduleName));

    // 11. Directories that depend on the locale and the name.
    qCInfo(lcParlanceStartup, "Resolving the locale-dependent directories");
    m_directoryProvider->buildDelayedDirectoryList((m_flags & CreateDirectories) != 0);

    // 12. The bridge connection.
    if (!(m_flags & NoBridgeThread)) {
        qCInfo(lcParlanceStartup, "Starting the bridge connection");
        m_bridgeThread = new WBridgeCommunicationThread(m_moduleName, m_applicationUuid);
        connect(m_bridgeThread, &WBridgeCommunicationThread::bridgeLost, this,
                &parlancore::threadLostBridge, Qt::QueuedConnection);
        connect(m_bridgeThread, &WBridgeCommunicationThread::bridgeFound, this,
                &parlancore::threadFoundBridge, Qt::QueuedConnection);
        connect(m_bridgeThread, &WBridgeCommunicationThread::messageRecieved, this,
                &parlancore::bridgeMessageRecieved, Qt::QueuedConnection);
        // After a restart, start-up starts it once the old bridge is gone.
        if (!m_arguments.contains(QStringLiteral("--restart")))
            m_bridgeThread->start();
    }

    // 13. Tear-down on quit.
    connect(this, &QCoreApplication::aboutToQuit, this, &parlancore::shutdownServices,
            Qt::DirectConnection);

    // 14.
    if (!(m_flags & GuiProgram)) {
        try {
            startup();
        } catch (...) {
            // The object will never be complete, so its destructor will not
            // run: tear down what exists before the exception goes on to the
            // program.
            shutdownServices();
            teardown();
            throw;
        }
    }
}

void parlancore::announce(const QString& message)
{
    emit splashMessage(message);
    qCInfo(lcParlanceStartup, "%s", qUtf8Printable(message));
    systemTracer(__LINE__)(WLogger::Info, "Start-up: %s", qPrintable(message));
}

void parlancore::startup()
{
    W_CALLSTACK("parlancore::startup");
    // A second run would create every service again beside the first.
    if (m_startupDone || m_logger) {
        systemTracer(__LINE__)(WLogger::Warning, "Start-up has already run");
        return;
    }

    // 1-5. The bridge.
    announce(tr("Registering application"));
    if (m_arguments.contains(QStringLiteral("--restart"))) {
        announce(tr("Registering application... Restarting the Bridge"));
        QThread::sleep(5);
        if (m_bridgeThread)
            m_bridgeThread->start();
    }
    waitForBridge();
    m_bridgeAvailable = m_bridgeThread && m_bridgeThread->initState() == WBridgeCommunicationThread::Registered;
    if (m_bridgeAvailable && (m_flags & WaitForBridgeAcknowledgement))
        waitForBridgeAcknowledgement();

    // 6. Qt 6 reads C strings as UTF-8 already.
    // 7. Metafile reading belongs to the drawable framework's picture
    //    readers; Qt 6 has no picture I/O registry to install them in.

    // 8. Settings-derived flags and the string table.
    announce(tr("Loading settings"));
    m_compatibilityFlags = readCompatibilityFlags();
    m_stringTable = new WStringTable(m_directoryProvider->path(WDir::ProgramStrings));

    // 9. The logger.
    announce(tr("Starting logger"));
    {
        WLogger* logger = new WLogger(this);
        QWriteLocker lock(&WLogger::instanceLock());
        m_logger = logger;
    }
    m_logger->start();

    // 10.
    announce(tr("Loading icon engine"));
    m_iconProvider = new WIconProvider(this);
    m_instructionDispatcher = new WInstructionDispatcher(this);
    m_pictureRenderer = new WPictureRenderer(this);
    m_resourceCache = new WResourceCache(this);

    // 11.
    if (hasService(PictureCacheService)) {
        announce(tr("Creating picture cache"));
        m_resourceCache->initialise();
    }

    // 12.
    announce(tr("Preparing symbol graphics"));
    m_imageResourceDecoder = new WImageResourceDecoder;
    m_imageResourceDecoder->LoadResourceListing(
        m_directoryProvider->path(WDir::PelResources).replace(QLatin1Char('\\'), QLatin1Char('/')), true);
    m_imageResourceDecoder->LoadResourceListing(
        m_directoryProvider->path(WDir::ThirdPartyResources).replace(QLatin1Char('\\'), QLatin1Char('/')),
        true);

    // 13.
    announce(tr("Preparing wordlists"));
    createWordlistStore();
    createListKeeper();

    // 14.
    announce(tr("Loading symbol database"));
    m_nodeHashManager = new WCmlNodeHashManager;
    m_cmlDump = new WCmlGarbageDump;
    createSymboliser();

    // 15.
    if ((m_symboliserType == LocalSymboliser || m_symboliserType == SqlSymboliser)
        && hasService(SymbolServerService))
        startSymbolServer();

    // 16.
    m_speller = new WHunSpeller;
    if (hasService(SpellCheckerService)) {
        announce(tr("Starting spellchecker"));
        m_speller->initialise(currentLocaleDialect());
    }

    // 17.
    QString speechDebugFile;
    if (m_arguments.contains(QStringLiteral("-debugspeech")))
        speechDebugFile = m_directoryProvider->path(WDir::UserDocuments) + QStringLiteral("speechdebug.txt");
    m_speechManager = new WSpeechManagerWin(this, speechDebugFile);

    // 18.
    if (hasService(SpeechService)) {
        announce(tr("Starting speech engine"));
        startSpeechEngine();
    }

    // 19. Names by which the instruction dispatcher finds the services.
    m_settings->setObjectName(QStringLiteral("_settings"));
    m_directoryProvider->setObjectName(QStringLiteral("_directoryprovider"));
    m_resourceCache->setObjectName(QStringLiteral("_resourcecache"));
    m_speechManager->setObjectName(QStringLiteral("_speech"));
    m_logger->setObjectName(QStringLiteral("_logger"));
    m_iconProvider->setObjectName(QStringLiteral("_iconprovider"));

    // 20.
    qCInfo(lcParlanceStartup, "Start-up complete");
    m_startupDone = true;
    systemTracer(__LINE__)(WLogger::Critical, "Parlanlcore Application %s started", qPrintable(m_moduleName));
}

void parlancore::waitForBridge()
{
    // Polled finely, counted in whole seconds.
    int seconds = 0;
    qint64 waitedMs = 0;
    while (m_bridgeThread && m_bridgeThread->isRunning()
           && m_bridgeThread->initState() == WBridgeCommunicationThread::Undecided) {
        QThread::msleep(50);
        waitedMs += 50;
        if (waitedMs < 1000)
            continue;
        waitedMs = 0;
        ++seconds;
        if (seconds == kBridgeMessageSeconds) {
            announce(tr("Registering application... Waiting for the Bridge to become available"));
        } else if (seconds == kBridgeRestartSeconds) {
            killProcessesByName(QString::fromLatin1(kBridgeExecutable));
            if (!m_arguments.contains(QStringLiteral("--restart")))
                restartForBridge();
            announce(tr("Registering application... Unable to connect to %1").arg(QString::fromLatin1(kBridgeExecutable)));
        } else if (seconds >= kBridgeGiveUpSeconds) {
            throw WBridgeException(WBridgeException::NotFound, QStringList());
        }
    }
}

void parlancore::restartForBridge()
{
    QStringList arguments = m_arguments.mid(1);
    arguments << QStringLiteral("--restart");
    if (!QProcess::startDetached(applicationFilePath(), arguments)) {
        systemTracer(__LINE__)(WLogger::Error, "Could not restart %s to reach the Bridge",
                               qPrintable(applicationFilePath()));
        return;
    }
    systemTracer(__LINE__)(WLogger::Warning, "Restarting to reach the Bridge");
    if (m_logger)
        m_logger->flushLog();
    std::_Exit(1);
}

void parlancore::waitForBridgeAcknowledgement()
{
    bool haveFirst = false;
    int remembered = 0;
    for (;;) {
        const QList<WApplicationInfo> running = WApplicationRegistry::runningApplications();
        for (const WApplicationInfo& info : running) {
            if (info.uuid() != m_applicationUuid)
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

void parlancore::startSymbolServer()
{
    announce(tr("Starting symbol server"));
    QString bindAddress = QStringLiteral("127.0.0.1");
    int port = kDefaultSoapPort;
    {
        const QString previous = m_settings->setKey(QStringLiteral("/networking"));
        bool ok = false;
        const int stored = m_settings->readValue(QStringLiteral("soap-port")).toInt(&ok, 10);
        if (ok)
            port = stored;
        m_settings->setKey(previous);
    }
    for (const QString& argument : std::as_const(m_arguments)) {
        if (argument.startsWith(QLatin1String("--soap-port=")))
            port = argument.mid(12).toInt(nullptr, 10); // unreadable text gives 0
        else if (argument.startsWith(QLatin1String("--soap-bind=")))
            bindAddress = argument.mid(12);
    }
    m_soapServer = new WOrvantoServerThread(port, bindAddress, this);
    m_soapServer->start();
    while (m_soapServer->isRunning() && !m_soapServer->isListening())
        QThread::msleep(1);
    m_soapServer->ensureServerIsAcceptingConnections();
}

void parlancore::createWordlistStore()
{
    switch (m_symboliserType) {
    case LocalSymboliser:
    case SqlSymboliser: m_wordlistStore = new WInternalWordlistStore(0); break;
    case SoapSymboliser: m_wordlistStore = new WSoapWordlistStore; break;
    case BridgeSymboliser: m_wordlistStore = new WBridgeWordlistStore; break;
    default: break; // the placeholder stays in use
    }
    if (m_wordlistStore)
        m_wordlistStore->initialize();
}

void parlancore::createSymboliser()
{
    W_SYMBOLISER_LIFETIME_GUARD;
    switch (m_symboliserType) {
    case LocalSymboliser:
        m_symboliser = new WSdbSymboliser;
        break;
    case SoapSymboliser: m_symboliser = new WSoapSymboliser; break;
    case BridgeSymboliser: {
        auto* bridge = new WBridgeSymboliser;
        connect(this, &parlancore::bridgeLost, bridge, &WBridgeSymboliser::resetClients);
        m_symboliser = bridge;
        break;
    }
    case SqlSymboliser: m_symboliser = new WSqlSymboliser; break;
    default: break; // the placeholder stays in use
    }
    if (m_symboliser)
        m_symboliser->initialize();
}

void parlancore::createListKeeper()
{
    setListKeeper(new WListKeeper(this));
}

void parlancore::setListKeeper(WListKeeper* keeper)
{
    if (m_listKeeper == keeper)
        return;
    delete m_listKeeper;
    m_listKeeper = keeper;
}

int parlancore::readCompatibilityFlags() const
{
    int flags = 0;
    if (!m_settings)
        return 0;
    const QString previous = m_settings->setKey(QStringLiteral("/compatibility"));
    if (m_settings->readValue(QStringLiteral("nosapi4")) == QLatin1String("1"))
        flags |= NoSapi4;
    if (m_settings->readValue(QStringLiteral("nosapi5")) == QLatin1String("1"))
        flags |= NoSapi5;
    if (m_settings->readValue(QStringLiteral("nospeech")) == QLatin1String("1"))
        flags |= NoSpeech;
    m_settings->setKey(previous);
    return flags;
}

void parlancore::startSpeechEngine()
{
    if (!m_speechManager || !m_speechManager->initialise())
        return;
    const QString language = languageNameOf(QLocale::system());
    m_speechManager->selectVoice(m_speechManager->getRecommendedVoice(language));
}

void parlancore::registerCustomTypes()
{
    qRegisterMetaType<WCml>("WCml");
    qRegisterMetaType<WCmlCC>("WCmlCC");
    qRegisterMetaType<WCmlCMap>("WCmlCMap");
    qRegisterMetaType<WCmlSymbol>("WCmlSymbol");
    qRegisterMetaType<WCmlChildObjectList<WCmlSymbol>>("WCmlSymbolList");
    qRegisterMetaType<WBridgeMessage>("WBridgeMessage");
    qRegisterMetaType<QUuid>("QUuid");
}

void parlancore::registerApplicationNames()
{
    m_names.insert(QStringLiteral("Linkwell"), tr("Linkwell", "name of the bridge program"));
    m_names.insert(QStringLiteral("Quillpage"), tr("Quillpage", "name of the word processor"));
    m_names.insert(QStringLiteral("ListKeeper"), tr("ListKeeper", "name of the wordlist program"));
    m_names.insert(QStringLiteral("Clipquill"), QStringLiteral("Clipquill"));
}

QString parlancore::applicationName(const QString& module) const
{
    const QString name = m_names.value(module);
    return name.isEmpty() ? module : name;
}

bool parlancore::initializeLocalization(QApplication* app, const QString& filePrefix, QString locale)
{
    if (!app)
        return false;
    if (locale.isEmpty())
        locale = currentLocaleDialect();
    auto* translator = new QTranslator;
    if (translator->load(filePrefix + QLatin1Char('_') + locale)) {
        m_translators.append(translator);
        app->installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

int parlancore::applicationType() const
{
    return PlainApplication;
}

void parlancore::dumpCrash(const WException& exception)
{
    const QByteArray text = exception.exceptionInformation().toLocal8Bit();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

int parlancore::runApplication()
{
    systemTracer(__LINE__)(WLogger::Info, "Application loop starting");
    int result = -1;
    try {
        WExceptionRecord record;
        const bool completed = WFatalSignalHandler::runGuarded([&] { result = exec(); }, record);
        if (!completed) {
            // The event loop's frames were abandoned: nothing may drive that
            // loop again; report and let the program end.
            m_crashed = true;
            result = -1;
            WExceptionRecord::Pointers pointers;
            pointers.record = &record;
            throw WAppCrashException(&pointers, QStringList());
        }
    } catch (const WException& exception) {
        result = -1;
        dumpCrash(exception);
    }
    return result;
}

bool parlancore::notify(QObject* receiver, QEvent* event)
{
    WCallStack::releaseHoldStep();
    return QApplication::notify(receiver, event);
}

bool parlancore::hasService(int service) const
{
    if (service == AllServices) {
        const int all = PictureCacheService | SpeechService | SpellCheckerService | SymbolServerService;
        return (m_services & all) == all;
    }
    return (m_services & service) != 0;
}

bool parlancore::hasRunningSymbolServer() const
{
    return m_soapServer && m_soapServer->isRunning() && m_soapServer->isListening();
}

WAbstractSymboliser& parlancore::symboliser() const
{
    return m_symboliser ? *m_symboliser : *m_stubSymboliser;
}

WAbstractWordlistStore& parlancore::wordlistStore() const
{
    return m_wordlistStore ? *m_wordlistStore : *m_dummyWordlistStore;
}

QString parlancore::currentLocale() const
{
    return languageNameOf(symboliserLocale());
}

QString parlancore::currentLocaleDialect() const
{
    if (!m_interfaceLocale.isEmpty())
        return m_interfaceLocale;
    const QLocale locale = symboliserLocale();
    if (locale.language() == QLocale::Portuguese && locale.territory() == QLocale::Brazil)
        return QStringLiteral("Brazilian");
    return languageNameOf(locale);
}

QString parlancore::appHandle()
{
    return QStringLiteral("0x%1").arg(quint64(::getpid()), 8, 16, QLatin1Char('0'));
}

QString parlancore::buildId()
{
    return QStringLiteral("9570");
}

int parlancore::officialBuildId()
{
    return officialBuildId(buildId());
}

int parlancore::officialBuildId(const QString& id)
{
    if (id.contains(QLatin1Char(' ')))
        return 0;
    return id.toInt(nullptr, 10);
}

QString parlancore::baseVersion()
{
    return QStringLiteral("1.1");
}

QString parlancore::parlancore_baseName()
{
    return PARLANCORE_MODULENAME;
}

QString parlancore::trUtf8(const char* text, const char* comment, int n)
{
    return QCoreApplication::translate("parlancore", text, comment, n);
}

void parlancore::bridgeMessageRecieved(WBridgeMessage message)
{
    if (message.message() == QLatin1String("quit"))
        QCoreApplication::quit();
}

void parlancore::threadLostBridge()
{
    m_bridgeAvailable = false;
    emit bridgeLost();
}

void parlancore::threadFoundBridge()
{
    m_bridgeAvailable = true;
    emit bridgeFound();
}

void parlancore::shutdownServices()
{
    W_CALLSTACK("parlancore::shutdownServices");
    qCInfo(lcParlanceStartup, "Shutting down the services");
    // 1.
    if (m_settings)
        m_settings->markShutdownClean();
    // 2.
    if (m_speechManager) {
        m_speechManager->uninitialise();
        delete m_speechManager;
        m_speechManager = nullptr;
    }
    // 3.
    if (m_symboliser) {
        W_SYMBOLISER_LIFETIME_GUARD;
        m_symboliser->uninitialize();
        delete m_symboliser;
        m_symboliser = nullptr;
    }
    // 4.
    if (m_wordlistStore) {
        m_wordlistStore->uninitialize();
        delete m_wordlistStore;
        m_wordlistStore = nullptr;
    }
    // 5.
    if (m_bridgeThread) {
        m_bridgeThread->quit();
        m_bridgeThread->wait();
        delete m_bridgeThread;
        m_bridgeThread = nullptr;
    }
    // 6. A plain style from here on; the remembered one stays available.
    if (m_flags & GuiProgram) {
        m_styleAtShutdown = style();
        if (QStyle* plain = QStyleFactory::create(QStringLiteral("Windows"))) {
            // setStyle() would delete the current style; keep it alive for
            // windows that still refer to it.
            m_styleAtShutdown->setParent(nullptr);
            setStyle(plain);
        }
    }
}

parlancore::~parlancore()
{
    teardown();
    if (m_crashed) {
        // A fault inside the event loop abandoned Qt's own frames of that
        // loop; the application's base clean-up would walk them. Our services
        // are shut down and the report is written: end the process with the
        // loop's result instead.
        std::fflush(nullptr);
        std::_Exit(-1);
    }
}

void parlancore::teardown()
{
    // Held to the end, when the object stops answering symboliser() at all.
    W_SYMBOLISER_LIFETIME_GUARD;
    qCInfo(lcParlanceStartup, "Destroying the application object");
    systemTracer(__LINE__)(WLogger::Critical, "Parlanlcore Application %s terminating", qPrintable(m_moduleName));
    delete m_symboliser;
    m_symboliser = nullptr;
    delete m_cmlDump;
    m_cmlDump = nullptr;
    delete m_nodeHashManager;
    m_nodeHashManager = nullptr;
    delete m_wordlistStore;
    m_wordlistStore = nullptr;
    if (m_soapServer) {
        m_soapServer->setKeepRunning(false);
        m_soapServer->wait(15000);
        delete m_soapServer;
        m_soapServer = nullptr;
    }
    delete m_resourceCache;
    m_resourceCache = nullptr;
    delete m_directoryProvider;
    m_directoryProvider = nullptr;
    delete m_iconProvider;
    m_iconProvider = nullptr;
    delete m_speechManager;
    m_speechManager = nullptr;
    delete m_speller;
    m_speller = nullptr;
    delete m_settings;
    m_settings = nullptr;
    delete m_stringTable;
    m_stringTable = nullptr;
    delete m_dummyWordlistStore;
    m_dummyWordlistStore = nullptr;
    delete m_stubSymboliser;
    m_stubSymboliser = nullptr;
    if (m_logger) {
        m_logger->quit();
        m_logger->wait();
        // Lines still queued are written now rather than lost.
        m_logger->flushLog();
        QWriteLocker lock(&WLogger::instanceLock());
        delete m_logger;
        m_logger = nullptr;
    }
    if (m_imageResourceDecoder) {
        m_imageResourceDecoder->Close();
        delete m_imageResourceDecoder;
        m_imageResourceDecoder = nullptr;
    }
    qDeleteAll(m_translators);
    m_translators.clear();
    if (m_bridgeThread) {
        m_bridgeThread->quit();
        m_bridgeThread->wait();
        delete m_bridgeThread;
        m_bridgeThread = nullptr;
    }
    delete m_styleAtShutdown.data();
    // Nothing may reach the object once it is gone.
    {
        QWriteLocker lock(&WLogger::instanceLock());
        if (pcl == this)
            pcl = nullptr;
    }
    WCallStack::setMainThread(nullptr);
}
