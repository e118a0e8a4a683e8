#pragma once
#include <QApplication>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>

class QStyle;
class QTranslator;
class WAbstractSymboliser;
class WAbstractWordlistStore;
class WBridgeCommunicationThread;
class WBridgeMessage;
class WCmlGarbageDump;
class WCmlNodeHashManager;
class WDirectoryProvider;
class WException;
class WIconProvider;
class WImageResourceDecoder;
class WInstructionDispatcher;
class WListKeeper;
class WLogger;
class WOrvantoServerThread;
class WPictureRenderer;
class WResourceCache;
class WSpeechManager;
class WSpeller;
class WStringTable;
class WXmlSettings;

// Start-up and shut-down steps, in order, as diagnostics (category
// "parlance.startup", info level, off by default).
Q_DECLARE_LOGGING_CATEGORY(lcParlanceStartup)

// The library's application object. Every program of the suite creates
// exactly one; through it every part of the library finds the shared
// services (settings, directories, logger, string table, resource cache,
// picture renderer, icon provider, symboliser, wordlist store, speller,
// speech manager, bridge connection).
//
// Construction creates settings, directories, translations and placeholder
// symboliser and wordlist store; startup() creates every other service in a
// fixed order, announcing each step through splashMessage(); runApplication()
// runs the event loop and turns a library exception or a processor fault
// that escapes it into a crash report; shutdownServices() (on aboutToQuit)
// and the destructor tear the services down in a fixed order.
class parlancore : public QApplication
{
    Q_OBJECT
public:
    enum SymboliserType { LocalSymboliser = 0, SoapSymboliser = 1, BridgeSymboliser = 2, SqlSymboliser = 3 };
    enum Service {
        NoServices = 0,
        PictureCacheService = 1,
        SpellCheckerService = 2,
        SpeechService = 4,
        SymbolServerService = 8,
        AllServices = -1
    };
    enum ParlancoreFlags {
        NoFlags = 0,
        GuiProgram = 1,
        CreateDirectories = 2,
        NoBridgeThread = 4,
        WaitForBridgeAcknowledgement = 8
    };
    enum CompatibilityFlag { NoSapi4 = 1, NoSapi5 = 2, NoSpeech = 3 };
    enum ApplicationType { GuiApplication = 0, PlainApplication = 1 };

    // The one application object (null before it exists and once it is gone).
    static parlancore* pcl;

    // symboliserType: a SymboliserType; services: Service flags; flags:
    // ParlancoreFlags. Without GuiProgram the application has no windows:
    // it runs on Qt's "offscreen" platform unless QT_QPA_PLATFORM says
    // otherwise.
    parlancore(int& argc, char** argv, const QString& moduleName, int symboliserType, int services,
               int flags);
    ~parlancore() override;

    // Creates the services; see the class comment. Runs once.
    virtual void startup();
    virtual bool initializeLocalization(QApplication* app, const QString& filePrefix, QString locale);
    virtual int applicationType() const;
    virtual void createListKeeper();
    // Writes the crash-report text to the standard error stream.
    virtual void dumpCrash(const WException& exception);

    // Runs the event loop; its exit code, or -1 when a library exception or
    // a processor fault ended it (after dumpCrash).
    int runApplication();

    bool hasService(int service) const;
    bool hasRunningSymbolServer() const;

    WAbstractSymboliser& symboliser() const;
    WAbstractWordlistStore& wordlistStore() const;

    QString currentLocale() const;
    QString currentLocaleDialect() const;

    using QApplication::applicationName;
    QString applicationName(const QString& module) const;

    static QString appHandle();
    static QString buildId();
    static int officialBuildId();
    static int officialBuildId(const QString& buildId);
    static QString baseVersion();
    static QString parlancore_baseName();
    static QString trUtf8(const char* text, const char* comment = nullptr, int n = -1);

    // Services and state.
    WXmlSettings& settings() const { return *m_settings; }
    bool hasSettings() const { return m_settings != nullptr; }
    WDirectoryProvider* directoryProvider() const { return m_directoryProvider; }
    bool hasDirectoryProvider() const { return m_directoryProvider != nullptr; }
    WLogger* logger() const { return m_logger; }
    bool loggingActive() const { return m_logger != nullptr; }
    WStringTable* stringTable() const { return m_stringTable; }
    WResourceCache* resourceCache() const { return m_resourceCache; }
    WPictureRenderer* pictureRenderer() const { return m_pictureRenderer; }
    WImageResourceDecoder* imageResourceDecoder() const { return m_imageResourceDecoder; }
    WIconProvider* iconProvider() const { return m_iconProvider; }
    WInstructionDispatcher* instructionDispatcher() const { return m_instructionDispatcher; }
    WSpeechManager& speechManager() const { return *m_speechManager; }
    bool hasSpeechManager() const { return m_speechManager != nullptr; }
    WSpeller& speller() const { return *m_speller; }
    bool hasSpeller() const { return m_speller != nullptr; }
    WListKeeper* listKeeper() const { return m_listKeeper; }
    WCmlNodeHashManager* nodeHashManager() const { return m_nodeHashManager; }
    WCmlGarbageDump* cmlDump() const { return m_cmlDump; }
    WOrvantoServerThread* symbolServer() const { return m_soapServer; }
    WBridgeCommunicationThread* bridgeThread() const { return m_bridgeThread; }
    int symboliserType() const { return m_symboliserType; }
    int serviceFlags() const { return m_services; }
    int constructionFlags() const { return m_flags; }
    QString applicationUuid() const { return m_applicationUuid; }
    QString moduleName() const { return m_moduleName; }
    bool bridgeAvailable() const { return m_bridgeAvailable; }
    int compatibilityFlags() const { return m_compatibilityFlags; }
    Qt::HANDLE mainThreadId() const { return m_mainThreadId; }
    QStringList argumentList() const { return m_arguments; }
    QString interfaceLocale() const { return m_interfaceLocale; }
    bool startupDone() const { return m_startupDone; }

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    void splashMessage(const QString& message);
    void bridgeLost();
    void bridgeFound();

public slots:
    void shutdownServices();
    virtual void bridgeMessageRecieved(WBridgeMessage message);
    virtual void threadLostBridge();
    virtual void threadFoundBridge();

protected:
    void setListKeeper(WListKeeper* keeper);
    void registerCustomTypes();
    void registerApplicationNames();
    int readCompatibilityFlags() const;
    void startSpeechEngine();

    // Announces a start-up step: splashMessage() and a log line.
    void announce(const QString& message);

private:
    static int& prepareQt(int& argc, int flags);
    void waitForBridge();
    void waitForBridgeAcknowledgement();
    void startSymbolServer();
    void createWordlistStore();
    void createSymboliser();
    void restartForBridge();
    void teardown();

    WPictureRenderer* m_pictureRenderer = nullptr;
    WResourceCache* m_resourceCache = nullptr;
    WDirectoryProvider* m_directoryProvider = nullptr;
    WXmlSettings* m_settings = nullptr;
    WLogger* m_logger = nullptr;
    WInstructionDispatcher* m_instructionDispatcher = nullptr;
    WIconProvider* m_iconProvider = nullptr;
    WOrvantoServerThread* m_soapServer = nullptr;
    WStringTable* m_stringTable = nullptr;
    WAbstractSymboliser* m_symboliser = nullptr;
    WAbstractWordlistStore* m_wordlistStore = nullptr;
    WListKeeper* m_listKeeper = nullptr;
    WAbstractSymboliser* m_stubSymboliser = nullptr;
    WAbstractWordlistStore* m_dummyWordlistStore = nullptr;
    WCmlGarbageDump* m_cmlDump = nullptr;
    WCmlNodeHashManager* m_nodeHashManager = nullptr;
    WBridgeCommunicationThread* m_bridgeThread = nullptr;
    WSpeechManager* m_speechManager = nullptr;
    WSpeller* m_speller = nullptr;
    WImageResourceDecoder* m_imageResourceDecoder = nullptr;

    QStringList m_arguments;
    QString m_applicationUuid;
    int m_symboliserType;
    int m_services;
    int m_flags;
    int m_compatibilityFlags = 0;
    bool m_bridgeAvailable = false;
    bool m_startupDone = false;
    bool m_crashed = false;
    QString m_moduleName;
    QList<QTranslator*> m_translators;
    QHash<QString, QString> m_names;
    Qt::HANDLE m_mainThreadId = nullptr;
    QString m_interfaceLocale;
    QPointer<QStyle> m_styleAtShutdown;

    static const QString PARLANCORE_MODULENAME;
    static const QString QT_LANG_TS_PREFIX;
};
