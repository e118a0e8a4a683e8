#pragma once
#include <QApplication>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>

#include "WBridgeMessage.h"

class QStyle;
class QTranslator;
class WAbstractSymboliser;
class WAbstractWordlistStore;
class WBridgeCommunicationThread;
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

    // Services and state. The runtime's own services belong to this object;
    // the others are made by the start-up layer (WApplicationAssembly) and
    // found through WServiceRegistry: null while they do not exist.
    WXmlSettings& settings() const { return *m_settings; }
    bool hasSettings() const { return m_settings != nullptr; }
    WDirectoryProvider* directoryProvider() const { return m_directoryProvider; }
    bool hasDirectoryProvider() const { return m_directoryProvider != nullptr; }
    WLogger* logger() const { return m_logger; }
    bool loggingActive() const { return m_logger != nullptr; }
    WStringTable* stringTable() const { return m_stringTable; }
    WResourceCache* resourceCache() const;
    WPictureRenderer* pictureRenderer() const;
    WImageResourceDecoder* imageResourceDecoder() const;
    WIconProvider* iconProvider() const;
    WInstructionDispatcher* instructionDispatcher() const;
    WSpeechManager& speechManager() const;
    bool hasSpeechManager() const;
    WSpeller& speller() const;
    bool hasSpeller() const;
    WListKeeper* listKeeper() const;
    WCmlNodeHashManager* nodeHashManager() const;
    WCmlGarbageDump* cmlDump() const;
    WOrvantoServerThread* symbolServer() const;
    WBridgeCommunicationThread* bridgeThread() const;
    int symboliserType() const { return m_symboliserType; }
    int serviceFlags() const { return m_services; }
    int constructionFlags() const { return m_flags; }
    QString applicationUuid() const { return m_applicationUuid; }
    void setApplicationUuid(const QString& uuid) { m_applicationUuid = uuid; }
    QString moduleName() const { return m_moduleName; }
    bool bridgeAvailable() const { return m_bridgeAvailable; }
    void setBridgeAvailable(bool available) { m_bridgeAvailable = available; }
    int compatibilityFlags() const { return m_compatibilityFlags; }
    Qt::HANDLE mainThreadId() const { return m_mainThreadId; }
    QStringList argumentList() const { return m_arguments; }
    QString interfaceLocale() const { return m_interfaceLocale; }
    bool startupDone() const { return m_startupDone; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Announces a start-up step: splashMessage() and a log line.
    void announce(const QString& message);

signals:
    void splashMessage(const QString& message);
    void bridgeLost();
    void bridgeFound();

public slots:
    void shutdownServices();
    // The bridge may ask a program to end ("quit").
    virtual void bridgeMessageRecieved(WBridgeMessage message);
    virtual void threadLostBridge();
    virtual void threadFoundBridge();

protected:
    void registerApplicationNames();
    int readCompatibilityFlags() const;

private:
    static int& prepareQt(int& argc, int flags);
    void teardown();

    WDirectoryProvider* m_directoryProvider = nullptr;
    WXmlSettings* m_settings = nullptr;
    WLogger* m_logger = nullptr;
    WStringTable* m_stringTable = nullptr;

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
