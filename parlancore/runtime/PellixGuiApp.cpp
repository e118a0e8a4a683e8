#include "PellixGuiApp.h"

#include "WAppCrashException.h"
#include "WApplicationAssembly.h"
#include "WExceptionRecord.h"
#include "WFatalSignalHandler.h"
#include "WCallStackGuard.h"
#include "WException.h"
#include "WLogger.h"
#include "WServiceRegistry.h"
#include "WTracer.h"
#include "WXmlSettings.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QInputDevice>
#include <QPointingDevice>
#include <QMetaObject>

QPointer<PellixGuiApp> PellixGuiApp::m_pInstance;
const QString PellixGuiApp::m_defaultsKeyBase = QStringLiteral("/defaults/drawable/");

PellixGuiApp& PellixGuiApp::initialise(int& argc, char** argv, const QString& moduleName,
                                       parlancore::SymboliserType symboliserType, parlancore::Service services,
                                       parlancore::ParlancoreFlags flags)
{
    // Not a static object: its destructor must run while Qt's own globals
    // still exist, which only an explicit destroy() before exit assures.
    if (!m_pInstance)
        m_pInstance = new PellixGuiApp(argc, argv, moduleName, symboliserType, services, flags);
    return *m_pInstance;
}

void PellixGuiApp::destroy()
{
    delete m_pInstance.data();
}

PellixGuiApp& PellixGuiApp::app()
{
    return *m_pInstance;
}

PellixGuiApp::PellixGuiApp(int& argc, char** argv, const QString& moduleName,
                           parlancore::SymboliserType symboliserType, parlancore::Service services,
                           parlancore::ParlancoreFlags flags)
    : parlancore(argc, argv, moduleName, symboliserType, services,
                 parlancore::ParlancoreFlags(flags | parlancore::GuiProgram))
{
    W_CALLSTACK("PellixGuiApp::PellixGuiApp");
    // This object is destroyed at process exit, and the input devices it
    // owns unregister from Qt's device registry as they go: the registry
    // must be made before this object is complete so that it is destroyed
    // after it. Display servers register their devices now anyway; the
    // offscreen platform makes them on the first key or click otherwise.
    QInputDevice::primaryKeyboard();
    QPointingDevice::primaryPointingDevice();
    registerCustomGuiTypes();

    m_fileTypeSuffixes.insert(QStringLiteral("document"), QStringLiteral("doc"));
    m_fileTypeSuffixes.insert(QStringLiteral("environment"), QStringLiteral("e"));
    m_applicationMode = UseMode;

    m_commandLine.ProcessCommandLine(argc, argv);
    m_startupFile = startupFileFromArguments(argumentList());

    if (WApplicationAssembly* assembly = WApplicationAssembly::installed())
        assembly->createGuiManagers(*this);
}

PellixGuiApp::~PellixGuiApp() = default;

void PellixGuiApp::registerCustomGuiTypes()
{
    // The cursor position belongs to a layer far above this one; the
    // start-up layer, which sees every layer, registers it.
    if (WApplicationAssembly* assembly = WApplicationAssembly::installed())
        assembly->registerCustomGuiTypes();
}

QString PellixGuiApp::startupFileFromArguments(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        QString candidate = arguments.at(i);
        candidate.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (candidate.contains(QLatin1Char('/')) && QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

int PellixGuiApp::applicationType() const
{
    return GuiApplication;
}

namespace {
// A crash report is being made (GUI thread only).
bool reportingCrash = false;
} // namespace

void PellixGuiApp::dumpCrash(const WException& exception)
{
    WApplicationAssembly* assembly = WApplicationAssembly::installed();
    // One report at a time. A fault met while the work is saved for a
    // report or while the report is up goes to the log only: a second
    // report over the first, or a report of the report, could recurse
    // without end over a fault that comes back on every turn of the loop.
    if (!assembly || reportingCrash) {
        parlancore::dumpCrash(exception);
        return;
    }
    reportingCrash = true;
    const auto done = qScopeGuard([] { reportingCrash = false; });
    // The work first: the report waits for the user, who may never close
    // it.
    assembly->saveWorkAfterCrash();
    const QString report = exception.exceptionInformation();
    WExceptionRecord record;
    bool completed = true;
    try {
        completed = WFatalSignalHandler::runGuarded([&] { assembly->showCrashReport(report); }, record);
    } catch (const WException& later) {
        parlancore::dumpCrash(later);
    } catch (...) {
        W_TRACER(WLogger::GUI)(WLogger::Error, "An error that is no library exception ended the crash report");
    }
    if (!completed) {
        // The report's frames were abandoned: it is not shown again.
        WExceptionRecord::Pointers pointers;
        pointers.record = &record;
        parlancore::dumpCrash(
            WAppCrashException(&pointers, {QStringLiteral("A further fault ended the crash report.")}));
    }
}

WMainWindowManager& PellixGuiApp::createMainWindowManager(QMainWindow* window)
{
    return WApplicationAssembly::installed()->createMainWindowManager(*this, window);
}

WUserEventManager* PellixGuiApp::userEventMgr() const { return WServiceRegistry::get<WUserEventManager>(); }
WSelectionManager* PellixGuiApp::selectionMgr() const { return WServiceRegistry::get<WSelectionManager>(); }
WClipboardManager* PellixGuiApp::clipboardMgr() const { return WServiceRegistry::get<WClipboardManager>(); }
WInterfaceManager* PellixGuiApp::interfaceMgr() const { return WServiceRegistry::get<WInterfaceManager>(); }
WAccessibilityManager* PellixGuiApp::accessibilityMgr() const { return WServiceRegistry::get<WAccessibilityManager>(); }
WCursorManager* PellixGuiApp::cursorMgr() const { return WServiceRegistry::get<WCursorManager>(); }
WQuantumManager* PellixGuiApp::quantumMgr() const { return WServiceRegistry::get<WQuantumManager>(); }
WPrintManager* PellixGuiApp::printMgr() const { return WServiceRegistry::get<WPrintManager>(); }
WHighlightManager* PellixGuiApp::highlightMgr() const { return WServiceRegistry::get<WHighlightManager>(); }
WDrawableBufferCache* PellixGuiApp::bufferCache() const { return WServiceRegistry::get<WDrawableBufferCache>(); }
WUndoManager* PellixGuiApp::undoMgr() const { return WServiceRegistry::get<WUndoManager>(); }
WToolBarManager* PellixGuiApp::toolBarMgr() const { return WServiceRegistry::get<WToolBarManager>(); }
WMainWindowManager* PellixGuiApp::mainWindowMgr() const { return WServiceRegistry::get<WMainWindowManager>(); }

void PellixGuiApp::setApplicationMode(PellixGuiApp::ApplicationMode mode)
{
    W_CALLSTACK("PellixGuiApp::setApplicationMode");
    const ApplicationMode oldMode = m_applicationMode;
    m_applicationMode = mode;
    // The user event manager reacts before anything else hears of it.
    if (WApplicationAssembly* assembly = WApplicationAssembly::installed())
        assembly->applicationModeChanging(*this);
    emit applicationModeChanged(oldMode, mode);
}

QString PellixGuiApp::fileTypeExtensionSuffix(const QString& type) const
{
    return m_fileTypeSuffixes.value(type);
}

void PellixGuiApp::addFileTypeExtensionSuffix(const QString& type, const QString& suffix)
{
    m_fileTypeSuffixes.insert(type, suffix);
}

QString PellixGuiApp::fileTypeExtension(const QString& type) const
{
    return m_fileExtensionPrefix + fileTypeExtensionSuffix(type);
}

WDocumentSynchroniser* PellixGuiApp::documentSynchroniser(const QUuid& uuid) const
{
    return m_synchronisers.value(uuid, nullptr);
}

void PellixGuiApp::registerSynchroniser(const QUuid& uuid, WDocumentSynchroniser* synchroniser)
{
    m_synchronisers.insert(uuid, synchroniser);
}

void PellixGuiApp::unregisterSynchroniser(const QUuid& uuid)
{
    m_synchronisers.remove(uuid);
}

bool PellixGuiApp::readDrawableDefault(const QString& className, const QString& key, QString& value)
{
    W_CALLSTACK("PellixGuiApp::readDrawableDefault");
    value.clear();
    const auto cached = m_drawableDefaults.constFind(className);
    if (cached != m_drawableDefaults.constEnd()) {
        value = cached->value(key);
        if (!value.isEmpty())
            return true;
    }
    if (!hasSettings())
        return false;
    WXmlSettings& store = settings();
    store.setKey(m_defaultsKeyBase + className);
    value = store.readValue(key);
    if (!value.isEmpty())
        m_drawableDefaults[className].insert(key, value);
    return !value.isEmpty();
}

bool PellixGuiApp::writeDrawableDefault(const QString& className, const QString& key, const QString& value)
{
    W_CALLSTACK("PellixGuiApp::writeDrawableDefault");
    if (!hasSettings())
        return false;
    WXmlSettings& store = settings();
    store.setKey(m_defaultsKeyBase + className);
    const bool written = store.writeLocalValue(key, value);
    if (written)
        m_drawableDefaults[className].insert(key, value);
    return written;
}

void PellixGuiApp::abortStartup()
{
    W_CALLSTACK("PellixGuiApp::abortStartup");
    shutdownServices();
    quit();
    // quit() does nothing while no loop runs; this ends the loop as soon as
    // the program starts it.
    QMetaObject::invokeMethod(this, &QCoreApplication::quit, Qt::QueuedConnection);
}

QString PellixGuiApp::trUtf8(const char* text, const char* comment, int n)
{
    return QCoreApplication::translate("PellixGuiApp", text, comment, n);
}

// The meta-object code of this class, compiled with it.
#include "moc_PellixGuiApp.cpp"
