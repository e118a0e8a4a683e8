#include "parlancore.h"

#include "WAppCrashException.h"
#include "WApplicationAssembly.h"
#include "WCallStack.h"
#include "WCallStackGuard.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WException.h"
#include "WExceptionRecord.h"
#include "WFatalSignalHandler.h"
#include "WLogger.h"
#include "WServiceRegistry.h"
#include "WStringTable.h"
#include "WTracer.h"
#include "WXmlSettings.h"

#include <QDateTime>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QTranslator>
#include <QWriteLocker>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcParlanceStartup, "parlance.startup", QtWarningMsg)

parlancore* parlancore::pcl = nullptr;
const QString parlancore::PARLANCORE_MODULENAME = QStringLiteral("parlancore");
const QString parlancore::QT_LANG_TS_PREFIX = QStringLiteral("qt");

namespace {

WTracer systemTracer(int line)
{
    return WTracer(__FILE__, line, WLogger::SYSTEM);
}

WApplicationAssembly* assembly()
{
    return WApplicationAssembly::installed();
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
    // Random seed, main thread, the one application object.
    std::srand(unsigned(QDateTime::currentSecsSinceEpoch()));
    m_mainThreadId = QThread::currentThreadId();
    pcl = this;
    WCallStack::setMainThread(m_mainThreadId);
    WCallStack::resetSnapshot();
    W_CALLSTACK("parlancore::parlancore");

    qCInfo(lcParlanceStartup, "Creating the application object for %s", qUtf8Printable(m_moduleName));
    // The argument list, program path included.
    for (int i = 0; i < argc; ++i)
        m_arguments << QString::fromLocal8Bit(argv[i]);

    // This process's registration id; placeholders, so
    // symboliser() and wordlistStore() answer at once; value types that
    // travel through queued signals.
    if (assembly())
        assembly()->construct(*this);
    else
        qCWarning(lcParlanceStartup, "This build has no start-up layer: no services beyond the runtime");

    // Directories.
    qCInfo(lcParlanceStartup, "Reading the directory manifest");
    m_directoryProvider = new WDirectoryProvider(m_moduleName, (m_flags & CreateDirectories) != 0, this);

    // Settings and the interface locale.
    qCInfo(lcParlanceStartup, "Opening the settings");
    m_settings = new WXmlSettings(this);
    {
        const QString previous = m_settings->setKey(QString());
        m_interfaceLocale = m_settings->readValue(QStringLiteral("/system/interfacelocale"));
        m_settings->setKey(previous);
    }

    // Translations of the library and of Qt.
    qCInfo(lcParlanceStartup, "Loading translations");
    const QString localeDir = m_directoryProvider->path(WDir::ProgramLocale);
    initializeLocalization(this, localeDir + PARLANCORE_MODULENAME, m_interfaceLocale);
    initializeLocalization(this, localeDir + QT_LANG_TS_PREFIX, m_interfaceLocale);

    // Display names.
    registerApplicationNames();
    setApplicationName(applicationName(m_moduleName));

    // Directories that depend on the locale and the name.
    qCInfo(lcParlanceStartup, "Resolving the locale-dependent directories");
    m_directoryProvider->buildDelayedDirectoryList((m_flags & CreateDirectories) != 0);

    // The bridge connection.
    if (assembly())
        assembly()->connectBridge(*this);

    // Tear-down on quit.
    connect(this, &QCoreApplication::aboutToQuit, this, &parlancore::shutdownServices,
            Qt::DirectConnection);

    // A program without windows starts its services now; a windowed one
    // calls startup() itself (its splash screen shows the progress).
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

    // The bridge.
    if (assembly())
        assembly()->reachBridge(*this);

    // Qt 6 reads C strings as UTF-8 already.
    // Metafile reading belongs to the drawable framework's picture
    //    readers; Qt 6 has no picture I/O registry to install them in.

    // Settings-derived flags and the string table.
    announce(tr("Loading settings"));
    m_compatibilityFlags = readCompatibilityFlags();
    m_stringTable = new WStringTable(m_directoryProvider->path(WDir::ProgramStrings));

    // The logger.
    announce(tr("Starting logger"));
    {
        WLogger* logger = new WLogger(this);
        QWriteLocker lock(&WLogger::instanceLock());
        m_logger = logger;
    }
    m_logger->start();

    // Pictures, wordlists, symboliser, symbol server, spelling,
    // speech.
    if (assembly())
        assembly()->startServices(*this);

    // Names by which the instruction dispatcher finds the services.
    //     (The start-up layer names its own services.)
    m_settings->setObjectName(QStringLiteral("_settings"));
    m_directoryProvider->setObjectName(QStringLiteral("_directoryprovider"));
    m_logger->setObjectName(QStringLiteral("_logger"));

    qCInfo(lcParlanceStartup, "Start-up complete");
    m_startupDone = true;
    systemTracer(__LINE__)(WLogger::Critical, "Parlanlcore Application %s started", qPrintable(m_moduleName));
}

void parlancore::createListKeeper()
{
    if (assembly())
        assembly()->createListKeeper(*this);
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
            QStringList lines;
            if (record.signal == SIGABRT)
                lines << QStringLiteral("The program stopped itself (signal SIGABRT): a check failed or an error "
                                        "was not handled.");
            throw WAppCrashException(&pointers, lines);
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
    return assembly() && assembly()->symbolServerRunning();
}

WAbstractSymboliser& parlancore::symboliser() const
{
    // The placeholder is there from construction to the end.
    return *WServiceRegistry::get<WAbstractSymboliser>();
}

WAbstractWordlistStore& parlancore::wordlistStore() const
{
    return *WServiceRegistry::get<WAbstractWordlistStore>();
}

WResourceCache* parlancore::resourceCache() const { return WServiceRegistry::get<WResourceCache>(); }
WPictureRenderer* parlancore::pictureRenderer() const { return WServiceRegistry::get<WPictureRenderer>(); }
WImageResourceDecoder* parlancore::imageResourceDecoder() const { return WServiceRegistry::get<WImageResourceDecoder>(); }
WIconProvider* parlancore::iconProvider() const { return WServiceRegistry::get<WIconProvider>(); }
WInstructionDispatcher* parlancore::instructionDispatcher() const { return WServiceRegistry::get<WInstructionDispatcher>(); }
WSpeechManager& parlancore::speechManager() const { return *WServiceRegistry::get<WSpeechManager>(); }
bool parlancore::hasSpeechManager() const { return WServiceRegistry::get<WSpeechManager>() != nullptr; }
WSpeller& parlancore::speller() const { return *WServiceRegistry::get<WSpeller>(); }
bool parlancore::hasSpeller() const { return WServiceRegistry::get<WSpeller>() != nullptr; }
WListKeeper* parlancore::listKeeper() const { return WServiceRegistry::get<WListKeeper>(); }
WCmlNodeHashManager* parlancore::nodeHashManager() const { return WServiceRegistry::get<WCmlNodeHashManager>(); }
WCmlGarbageDump* parlancore::cmlDump() const { return WServiceRegistry::get<WCmlGarbageDump>(); }
WOrvantoServerThread* parlancore::symbolServer() const { return WServiceRegistry::get<WOrvantoServerThread>(); }
WBridgeCommunicationThread* parlancore::bridgeThread() const { return WServiceRegistry::get<WBridgeCommunicationThread>(); }

QString parlancore::currentLocale() const
{
    return assembly() ? assembly()->localeLanguageName(false) : QString();
}

QString parlancore::currentLocaleDialect() const
{
    if (!m_interfaceLocale.isEmpty())
        return m_interfaceLocale;
    return assembly() ? assembly()->localeLanguageName(true) : QString();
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
    // The settings record that this run ended cleanly.
    if (m_settings)
        m_settings->markShutdownClean();
    // Speech, symboliser, wordlist store, bridge connection.
    if (assembly())
        assembly()->shutdownServices(*this);
    // A plain style from here on; the remembered one stays available.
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
    qCInfo(lcParlanceStartup, "Destroying the application object");
    systemTracer(__LINE__)(WLogger::Critical, "Parlanlcore Application %s terminating", qPrintable(m_moduleName));
    // What the start-up layer made goes first: its services may still use
    // the settings, directories and logger while they go.
    if (assembly())
        assembly()->destroyServices(*this);
    delete m_directoryProvider;
    m_directoryProvider = nullptr;
    delete m_settings;
    m_settings = nullptr;
    delete m_stringTable;
    m_stringTable = nullptr;
    if (m_logger) {
        m_logger->quit();
        m_logger->wait();
        // Lines still queued are written now rather than lost.
        m_logger->flushLog();
        QWriteLocker lock(&WLogger::instanceLock());
        delete m_logger;
        m_logger = nullptr;
    }
    qDeleteAll(m_translators);
    m_translators.clear();
    delete m_styleAtShutdown.data();
    // Nothing may reach the object once it is gone.
    {
        QWriteLocker lock(&WLogger::instanceLock());
        if (pcl == this)
            pcl = nullptr;
    }
    WCallStack::setMainThread(nullptr);
}

// The meta-object code of this class, compiled with it.
#include "moc_parlancore.cpp"
