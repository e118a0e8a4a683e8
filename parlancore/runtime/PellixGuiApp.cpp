#include "PellixGuiApp.h"

#include "WAccessibilityManager.h"
#include "WCallStackGuard.h"
#include "WClipboardManager.h"
#include "WCrashReportDlg.h"
#include "WCursorManager.h"
#include "WDrawableBufferCache.h"
#include "WException.h"
#include "WGUIListKeeper.h"
#include "WHighlightManager.h"
#include "WInterfaceManager.h"
#include "WLogger.h"
#include "WMainWindowManager.h"
#include "WPrintManager.h"
#include "WQuantumManager.h"
#include "WSelectionManager.h"
#include "WToolBarManager.h"
#include "WTracer.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WXmlSettings.h"

#include <QFileInfo>
#include <QInputDevice>
#include <QPointingDevice>
#include <QMetaObject>

#if __has_include("WCursorPosition.h")
#include "WCursorPosition.h"
#define PARLANCE_HAVE_CURSOR_POSITION 1
#endif

QPointer<PellixGuiApp> PellixGuiApp::m_pInstance;
const QString PellixGuiApp::m_defaultsKeyBase = QStringLiteral("/defaults/drawable/");

PellixGuiApp& PellixGuiApp::initialise(int& argc, char** argv, const QString& moduleName,
                                       parlancore::SymboliserType symboliserType, parlancore::Service services,
                                       parlancore::ParlancoreFlags flags)
{
    static PellixGuiApp instance(argc, argv, moduleName, symboliserType, services, flags);
    m_pInstance = &instance;
    return instance;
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

    createManagers();
}

PellixGuiApp::~PellixGuiApp() = default;

void PellixGuiApp::registerCustomGuiTypes()
{
#ifdef PARLANCE_HAVE_CURSOR_POSITION
    qRegisterMetaType<WCursorPosition>("WCursorPosition");
#endif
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

void PellixGuiApp::createManagers()
{
    W_CALLSTACK("PellixGuiApp::createManagers");
    // The order matters: later managers reach earlier ones through their
    // mgr() accessors while they are built.
    m_undoMgr = new WUndoManager(this);
    m_selectionMgr = new WSelectionManager(this);
    m_clipboardMgr = new WClipboardManager(this);
    m_userEventMgr = new WUserEventManager(this);
    m_interfaceMgr = new WInterfaceManager(this);
    m_accessibilityMgr = new WAccessibilityManager(this);
    m_cursorMgr = new WCursorManager(this);
    m_quantumMgr = new WQuantumManager(this);
    m_printMgr = new WPrintManager(this);
    m_toolBarMgr = new WToolBarManager(this);
    m_bufferCache = new WDrawableBufferCache(this);
    m_highlightMgr = new WHighlightManager(this);

    m_toolBarMgr->addUndoActions(m_undoMgr->undoAction(), m_undoMgr->redoAction());

    connect(this, qOverload<ApplicationMode, ApplicationMode>(&PellixGuiApp::applicationModeChanged), this,
            qOverload<>(&PellixGuiApp::applicationModeChanged));
    connect(m_clipboardMgr, &WClipboardManager::doAction, m_undoMgr, &WUndoManager::action);
    connect(m_userEventMgr, &WUserEventManager::doAction, m_undoMgr, &WUndoManager::action);
    connect(m_interfaceMgr, &WInterfaceManager::doAction, m_undoMgr, &WUndoManager::action);
    connect(m_userEventMgr, &WUserEventManager::interactModeChanged, m_selectionMgr,
            &WSelectionManager::interactModeChanged);
    connect(m_userEventMgr, &WUserEventManager::interactModeChanged, m_cursorMgr,
            &WCursorManager::handleInteractModeChange);
    // A retext that is given up is undone once the event that ended it is
    // over, not in the middle of it.
    connect(m_userEventMgr, &WUserEventManager::retextAborted, m_undoMgr, &WUndoManager::undo, Qt::QueuedConnection);
    connect(this, qOverload<>(&PellixGuiApp::applicationModeChanged), m_highlightMgr,
            &WHighlightManager::clearHighlight);
}

int PellixGuiApp::applicationType() const
{
    return GuiApplication;
}

void PellixGuiApp::createListKeeper()
{
    W_CALLSTACK("PellixGuiApp::createListKeeper");
    setListKeeper(new WGUIListKeeper(this));
}

void PellixGuiApp::dumpCrash(const WException& exception)
{
    WCrashReportDlg dialog(exception.exceptionInformation());
    dialog.exec();
}

WMainWindowManager& PellixGuiApp::createMainWindowManager(QMainWindow* window)
{
    W_CALLSTACK("PellixGuiApp::createMainWindowManager");
    if (m_mainWindowMgr)
        return *m_mainWindowMgr;
    emit splashMessage(tr("Creating workspace"));
    m_mainWindowMgr = new WMainWindowManager(window, this);
    connect(m_mainWindowMgr, &WMainWindowManager::documentLoaded, m_interfaceMgr,
            &WInterfaceManager::addToRecentDocumentsMenu);
    connect(m_mainWindowMgr, &WMainWindowManager::documentSaved, m_interfaceMgr,
            &WInterfaceManager::addToRecentDocumentsMenu);
    connect(m_mainWindowMgr, &WMainWindowManager::environmentLoaded, m_interfaceMgr,
            &WInterfaceManager::addToRecentEnvironmentsMenu);
    connect(m_mainWindowMgr, &WMainWindowManager::environmentSaved, m_interfaceMgr,
            &WInterfaceManager::addToRecentEnvironmentsMenu);
    connect(m_mainWindowMgr, &WMainWindowManager::environmentActivated, m_highlightMgr,
            &WHighlightManager::clearHighlight);
    m_selectionMgr->initialise();
    return *m_mainWindowMgr;
}

void PellixGuiApp::setApplicationMode(PellixGuiApp::ApplicationMode mode)
{
    W_CALLSTACK("PellixGuiApp::setApplicationMode");
    const ApplicationMode oldMode = m_applicationMode;
    m_applicationMode = mode;
    if (m_userEventMgr)
        m_userEventMgr->handleApplicationModeChange();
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
