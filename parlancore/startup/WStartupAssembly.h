/*
 * Implements the WApplicationAssembly hooks through which the application object brings its
 * services up and takes them down. Hooks given a parlancore serve the core application, and those
 * given a PellixGuiApp serve the GUI. The private steps work on the same object, so what one hook
 * stores in the service pointers is there for later hooks and for teardown. The service types are
 * only forward-declared, so including this header does not pull in theirs, but code that creates
 * or deletes a service needs its full definition.
 */
#pragma once

#include "WApplicationAssembly.h"

#include <QString>

class WAbstractSymboliser;
class WAbstractWordlistStore;
class WBridgeCommunicationThread;
class WCmlGarbageDump;
class WCmlNodeHashManager;
class WDocumentCellActionTarget;
class WIconProvider;
class WImageResourceDecoder;
class WInstructionDispatcher;
class WListKeeper;
class WOrvantoServerThread;
class WPictureRenderer;
class WResourceCache;
class WSpeechManager;
class WSpeller;

// Makes and wires the services of the running program, in the order the
// application object asks for them, and owns them until it tears them
// down. One per process; it installs itself when the library is loaded.
class WStartupAssembly : public WApplicationAssembly
{
public:
    WStartupAssembly();
    ~WStartupAssembly() override;

    void construct(parlancore& app) override;
    void connectBridge(parlancore& app) override;
    void reachBridge(parlancore& app) override;
    void startServices(parlancore& app) override;
    void createListKeeper(parlancore& app) override;
    // Being const, this query and the next cannot repoint the service members, so asking does not
    // store a new service in them.
    bool symbolServerRunning() const override;
    QString localeLanguageName(bool dialect) const override;
    void shutdownServices(parlancore& app) override;
    void destroyServices(parlancore& app) override;

    void registerCustomGuiTypes() override;
    void createGuiManagers(PellixGuiApp& app) override;
    WMainWindowManager& createMainWindowManager(PellixGuiApp& app, QMainWindow* window) override;
    void applicationModeChanging(PellixGuiApp& app) override;
    void saveWorkAfterCrash() override;
    void showCrashReport(const QString& report) override;
    void runHelpBox(const WOneTimeHelpPackage& package) override;

private:
    // The application object is passed to each step, not kept as a member, so a step that needs it
    // must be called from code that already has it.
    void waitForBridge(parlancore& app);
    void restartForBridge(parlancore& app);
    void waitForBridgeAcknowledgement(parlancore& app);
    void startSymbolServer(parlancore& app);
    void createWordlistStore(parlancore& app);
    void createSymboliser(parlancore& app);
    void startSpeechEngine();
    void stopBridgeThread();

    // Shares its abstract type with m_symboliser, so code written against that interface can take
    // either. Setting one pointer leaves the other as it was.
    WAbstractSymboliser* m_stubSymboliser = nullptr;
    WAbstractWordlistStore* m_dummyWordlistStore = nullptr;
    // A plain pointer, like its neighbours: destroying the assembly does not free the object by
    // itself, and declaration order gives no teardown order. A service added here needs its
    // release written out.
    WBridgeCommunicationThread* m_bridgeThread = nullptr;
    WIconProvider* m_iconProvider = nullptr;
    WInstructionDispatcher* m_instructionDispatcher = nullptr;
    WPictureRenderer* m_pictureRenderer = nullptr;
    WResourceCache* m_resourceCache = nullptr;
    WImageResourceDecoder* m_imageResourceDecoder = nullptr;
    WAbstractWordlistStore* m_wordlistStore = nullptr;
    WListKeeper* m_listKeeper = nullptr;
    WCmlNodeHashManager* m_nodeHashManager = nullptr;
    WCmlGarbageDump* m_cmlDump = nullptr;
    WAbstractSymboliser* m_symboliser = nullptr;
    WOrvantoServerThread* m_soapServer = nullptr;
    WSpeller* m_speller = nullptr;
    WSpeechManager* m_speechManager = nullptr;
    WDocumentCellActionTarget* m_cellActionTarget = nullptr;
};
