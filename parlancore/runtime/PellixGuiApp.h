#pragma once

#include "WCommandLineProcessor.h"
#include "parlancore.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QUuid>

class QMainWindow;
class WAccessibilityManager;
class WClipboardManager;
class WCursorManager;
class WDocumentSynchroniser;
class WDrawableBufferCache;
class WHighlightManager;
class WInterfaceManager;
class WMainWindowManager;
class WPrintManager;
class WQuantumManager;
class WSelectionManager;
class WToolBarManager;
class WUndoManager;
class WUserEventManager;

// The application object of the GUI programs: a parlancore that also holds
// the application mode (use or design), the document and environment file
// types, the parsed command line and the file named on it, the table of
// document synchronisers and a cache of per-class drawable defaults kept in
// the settings "/defaults/drawable/<class>".
//
// There is one per process, made by initialise() and reached through app().
// Its start-up is deferred: the program runs startup() itself, normally
// through the splash screen.
//
// The GUI managers belong to this object as well: the start-up layer makes
// them with it, in a fixed order, and each manager's mgr() finds its one in
// WServiceRegistry. The main window manager comes later, with the first
// main window.
class PellixGuiApp : public parlancore
{
    Q_OBJECT
    Q_PROPERTY(ApplicationMode applicationMode READ applicationMode WRITE setApplicationMode)
public:
    enum ApplicationMode { UseMode = 0, DesignMode = 1 };
    Q_ENUM(ApplicationMode)

    // Makes the one object on the first call (construction flag GuiProgram is
    // added); later calls return it and ignore their arguments.
    static PellixGuiApp& initialise(int& argc, char** argv, const QString& moduleName,
                                    parlancore::SymboliserType symboliserType, parlancore::Service services,
                                    parlancore::ParlancoreFlags flags);
    // Deletes the object made by initialise(); does nothing when there is
    // none. A program calls it before main() returns: Qt's global objects
    // made while the program ran (the icon cache among them) are destroyed
    // at exit before anything made earlier, and the application object's
    // clean-up still uses them. An object never destroyed is left to the
    // system at exit, without clean-up.
    static void destroy();
    static PellixGuiApp& app();
    // False before initialise() and once the object is gone.
    static bool exists() { return !m_pInstance.isNull(); }

    ~PellixGuiApp() override;

    int applicationType() const override;
    void dumpCrash(const WException& exception) override;
    // Makes the main window manager for the first window; later calls return
    // the first manager unchanged.
    virtual WMainWindowManager& createMainWindowManager(QMainWindow* window);

    bool useMode() const { return m_applicationMode == UseMode; }
    bool designMode() const { return m_applicationMode == DesignMode; }
    ApplicationMode applicationMode() const { return m_applicationMode; }

    QString fileTypeExtensionSuffix(const QString& type) const;
    void addFileTypeExtensionSuffix(const QString& type, const QString& suffix);
    QString applicationFileExtensionPrefix() const { return m_fileExtensionPrefix; }
    void setApplicationFileExtensionPrefix(const QString& prefix) { m_fileExtensionPrefix = prefix; }
    // The prefix followed by the type's suffix.
    QString fileTypeExtension(const QString& type) const;

    QString startupFile() const { return m_startupFile; }
    // The first argument after the program that names an existing file by a
    // path (backslashes count as separators), with forward slashes; empty
    // when there is none.
    static QString startupFileFromArguments(const QStringList& arguments);
    void clearStartupFile() { m_startupFile.clear(); }

    WCommandLineProcessor& commandLineProc() { return m_commandLine; }

    WDocumentSynchroniser* documentSynchroniser(const QUuid& uuid) const;
    void registerSynchroniser(const QUuid& uuid, WDocumentSynchroniser* synchroniser);
    void unregisterSynchroniser(const QUuid& uuid);

    // Per-class drawable defaults, answered from the cache once found.
    bool readDrawableDefault(const QString& className, const QString& key, QString& value);
    bool writeDrawableDefault(const QString& className, const QString& key, const QString& value);

    // Ends a failed start-up: shuts the services down and ends the event
    // loop, also when it has not started yet.
    void abortStartup();

    // The GUI managers, made with this object by the start-up layer; null
    // when they do not exist.
    WUserEventManager* userEventMgr() const;
    WSelectionManager* selectionMgr() const;
    WClipboardManager* clipboardMgr() const;
    WInterfaceManager* interfaceMgr() const;
    WAccessibilityManager* accessibilityMgr() const;
    WCursorManager* cursorMgr() const;
    WQuantumManager* quantumMgr() const;
    WPrintManager* printMgr() const;
    WHighlightManager* highlightMgr() const;
    WDrawableBufferCache* bufferCache() const;
    WUndoManager* undoMgr() const;
    WToolBarManager* toolBarMgr() const;
    WMainWindowManager* mainWindowMgr() const;
    bool hasWorkspace() const { return mainWindowMgr() != nullptr; }

    static QString trUtf8(const char* text, const char* comment = nullptr, int n = -1);

signals:
    void applicationModeChanged();
    void applicationModeChanged(PellixGuiApp::ApplicationMode oldMode, PellixGuiApp::ApplicationMode newMode);

public slots:
    // Emits the change signals even when the mode stays the same.
    void setApplicationMode(PellixGuiApp::ApplicationMode mode);

protected:
    PellixGuiApp(int& argc, char** argv, const QString& moduleName, parlancore::SymboliserType symboliserType,
                 parlancore::Service services, parlancore::ParlancoreFlags flags);
    void registerCustomGuiTypes();

private:
    static QPointer<PellixGuiApp> m_pInstance;
    static const QString m_defaultsKeyBase;

    QString m_fileExtensionPrefix;
    QString m_startupFile;
    QHash<QString, QString> m_fileTypeSuffixes;
    QHash<QString, QHash<QString, QString>> m_drawableDefaults;
    ApplicationMode m_applicationMode = UseMode;
    WCommandLineProcessor m_commandLine;
    QHash<QUuid, WDocumentSynchroniser*> m_synchronisers;
};
