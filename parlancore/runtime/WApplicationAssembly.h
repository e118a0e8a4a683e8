#pragma once

class QMainWindow;
class QString;
class PellixGuiApp;
class WMainWindowManager;
class WOneTimeHelpPackage;
class parlancore;

// What the application object makes from the layers above the runtime: the
// services (bridge connection, symboliser, wordlist store, resource cache,
// speech, spelling ...) and the GUI managers, with their wiring. The
// application object decides when each step runs; the start-up layer, which
// is built above everything it creates, implements the steps and installs
// itself when the library is loaded.
//
// Every service made here is provided to WServiceRegistry while it exists.
class WApplicationAssembly
{
public:
    virtual ~WApplicationAssembly();

    // The installed assembly, or null in a build without the start-up layer
    // (the application object then runs with its own services only).
    static WApplicationAssembly* installed();
    // Not owned; it must live as long as the process.
    static void install(WApplicationAssembly* assembly);

    // Construction, before the directories: the value types that travel
    // through queued signals, the application's registration id and the
    // placeholder symboliser and wordlist store.
    virtual void construct(parlancore& app) = 0;
    // Construction, once the directories and settings exist: the bridge
    // connection, unless the flags say otherwise.
    virtual void connectBridge(parlancore& app) = 0;

    // Start-up, first steps: reaching the bridge (waits, restarts or fails
    // as the bridge answers).
    virtual void reachBridge(parlancore& app) = 0;
    // Start-up, after the logger: every other service, in order.
    virtual void startServices(parlancore& app) = 0;
    // The application's list keeper (the GUI programs' own kind for them).
    virtual void createListKeeper(parlancore& app) = 0;
    virtual bool symbolServerRunning() const = 0;
    // The symbolisation language of the system locale by name ("English_UK",
    // "French" ...); with dialect, Brazilian Portuguese is "Brazilian".
    virtual QString localeLanguageName(bool dialect) const = 0;

    // On quit: speech, symboliser and wordlist store shut down, the bridge
    // connection stopped.
    virtual void shutdownServices(parlancore& app) = 0;
    // From the destructor: every service still there is deleted, before the
    // application's own settings, directories and logger.
    virtual void destroyServices(parlancore& app) = 0;

    // Registers the meta types of higher layers that queued signals carry
    // (the cursor position), before any manager exists.
    virtual void registerCustomGuiTypes() {}
    // The GUI managers, in their order, with their connections.
    virtual void createGuiManagers(PellixGuiApp& app) = 0;
    // The main window manager of the first main window (once).
    virtual WMainWindowManager& createMainWindowManager(PellixGuiApp& app, QMainWindow* window) = 0;
    // The application mode is changing: what must react before the change
    // is announced.
    virtual void applicationModeChanging(PellixGuiApp& app) = 0;
    // A fault ended the event loop: writes the unsaved work where the next
    // run offers it back, when that can still be done.
    virtual void saveWorkAfterCrash() {}
    // Shows a crash report to the user and returns when it is closed.
    virtual void showCrashReport(const QString& report) = 0;
    // Shows one-time help in its box and returns when it is closed.
    virtual void runHelpBox(const WOneTimeHelpPackage& package) = 0;
};
