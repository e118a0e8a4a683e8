#pragma once
#include "WCml.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class PellixGuiApp;
#include <QUndoCommand>
#include "WHelpModule.h"
class WSettingsAndDefaults;
class QThread;
class QTimer;
class WEnvironment;

// Carries out the user's actions: menus, tool bars, keys and cells call its
// slots; every change it makes to a document leaves as an undoable command
// through doAction(). It also owns the user settings and defaults and the
// one-time help module. One per GUI program, made by the GUI application
// object and reached through mgr().
class WUserEventManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(InteractMode interactMode READ interactMode WRITE setInteractMode NOTIFY interactModeChanged)
public:
    // Arrow (object) mode: the mouse selects and moves drawables. Text mode:
    // the mouse places the text cursor.
    enum InteractMode { ArrowMode = 0, TextMode = 1 };
    Q_ENUM(InteractMode)

    // The instance the GUI application object holds; null in programs
    // without one.
    static WUserEventManager* mgr();

    ~WUserEventManager() override;

    WSettingsAndDefaults& settings() const { return *m_settings; }
    WHelpModule* helpModule() const { return m_helpModule; }

    InteractMode interactMode() const { return m_interactMode; }
    bool arrowMode() const { return m_interactMode == ArrowMode; }
    bool textMode() const { return m_interactMode == TextMode; }

    // The auto-save file of a document or environment is this base, a dot
    // and its extension.
    QString recoveryFileBase() const { return m_recoveryFileBase; }

    bool drawGrid() const { return m_drawGrid; }
    void setDrawGrid(bool draw) { m_drawGrid = draw; }
    int nudgeAmount() const { return m_nudgeAmount; }
    void setNudgeAmount(int amount) { m_nudgeAmount = amount; }
    bool allowDrawableRotation() const { return m_allowDrawableRotation; }
    void setAllowDrawableRotation(bool allow) { m_allowDrawableRotation = allow; }
    bool enforceDrawableMinimumSizes() const { return m_enforceDrawableMinimumSizes; }
    void setEnforceDrawableMinimumSizes(bool enforce) { m_enforceDrawableMinimumSizes = enforce; }
    bool restrictedDesktops() const { return m_restrictedDesktops; }
    void setRestrictedDesktops(bool restricted) { m_restrictedDesktops = restricted; }
    bool switchAccess() const { return m_switchAccessStarted; }

signals:
    void desktopCreated();
    void dialogQuitted();
    void skinToneChanged(int);
    void userDefScanModeChanged(bool);
    void dialectChanged(int);
    void spellErrorChanged();
    void speechAfterLetterChanged();
    void speechAfterWordChanged();
    void speechOnOffChanged();
    void speechAfterSentenceChanged();
    void interactModeChanged(WUserEventManager::InteractMode newMode);
    void retextBegin();
    void retextEnd();
    void retextAborted();
    void allowAccessChanged(bool);
    void desktopViewModeChanged(int);
    void zoomChanged(int);
    void fileNotFound(QString filePath);
    void showPluralsChanged(bool);
    void showTenseChanged(bool);
    void showErEstChanged(bool);
    void showPronounsChanged(bool);
    void showDiminutivesChanged(bool);
    void showDemonstrativesChanged(bool);
    void desktopViewModeStartup(int);
    void doAction(QUndoCommand*);
    void printLater(bool continuous);
    void continuousLater();
    void returnToLauncherRequest();
    void symbolisationModeChanged(int);

public slots:
    // ---- Documents and environments: the File menu ----
    // New, open and save choose names with the file dialogs and leave the
    // reading and writing to the main window manager. A successful save
    // removes the auto-save file of its kind.
    void newDocument();
    bool loadDocument();
    bool loadRecentDocument(const QString& filename);
    bool saveDocument();
    bool saveDocumentAs();
    void newEnvironment();
    bool newEnvironmentFromTemplate();
    bool loadEnvironment();
    void loadRecentEnvironment(const QString& filename);
    bool saveEnvironment();
    bool saveEnvironmentAs();
    void closeCurrentWindow();
    // Asks, closes every window and announces returnToLauncherRequest.
    void returnToLauncher();
    // True when the program may end: every unsaved window agreed to close,
    // or the user confirmed.
    bool requestQuit();

    // ---- Auto-save and recovery ----
    void doAutoSave() { doAutoSave(nullptr); }
    // Writes the current (or given) environment, when its window holds
    // unsaved changes, to the recovery file of the application mode, in
    // the background; never two at once.
    void doAutoSave(WEnvironment* pEnvironment);
    // Offers to open the recovery file left by a run that did not end
    // cleanly; true when a file was recovered.
    bool doFileRecovery();
    // The auto-save file of documents (use mode) or of environments.
    QString recoveryFile(bool useMode) const;
    // The running auto-save timer, or null while auto-save is off.
    QTimer* autoSaveTimer() const;
    bool autoSaveRunning() const;

    // Emits interactModeChanged only when the mode really changes.
    void setInteractMode(WUserEventManager::InteractMode mode);
    // The user's right inside the program to change what all users share:
    // the folders must allow it and the setting "hasAccess" must be on.
    bool hasAllUserAccess() const;
    void toggleAllowAccess();
    int speechOnOff() const;
    void setSpeechOnOff(int type);
    // The language of the speech manager's current voice; UNKNOWN without one.
    WCml::Language currentSpeechLanguage() const;
    // ALL: whether recorded speech is configured at all; otherwise whether
    // the language has its own folder of recordings.
    bool sampledSpeechAvailable(WCml::Language language) const;
    void emitDialogQuitted();
    // Applies the zoom level of the defaults to the current document; there
    // is nothing to zoom while no document is open.
    void zoom();

protected slots:
    void autoSaveSettingsChanged(bool enabled, int interval);
    void autoSaveComplete();
    void imageCacheSizeChanged(int sizeInK);
    void handleLanguageChange(int language);

protected:
    friend class WStartupAssembly; // makes the one instance
    friend class WSettingsAndDefaults;
    explicit WUserEventManager(QObject* parent);

    // Follows a change of application mode, before the application announces it.
    void handleApplicationModeChange();

    // The environment a document action goes into when the current one is
    // a design environment (after the user agreed to replace its
    // document); null for a document window of its own.
    WEnvironment* getEnvironmentForMerge(bool& proceed);

private:
    QString documentFilter() const;
    QString environmentFilter() const;
    QString extension(bool document) const;
    void saveFailed() const;
    QWidget* dialogParent() const;

    QPointer<QTimer> m_autoSaveTimer;
    QPointer<QThread> m_autoSaveThread;

    // Re-announces the speak-after settings and the symbolisation mode once
    // the defaults have been read.
    void notifyGlobalObservers();

    QPointer<WHelpModule> m_helpModule;
    InteractMode m_interactMode = TextMode;
    QString m_recoveryFileBase;
    bool m_drawGrid = true;
    int m_nudgeAmount = 0;
    bool m_allowDrawableRotation = true;
    bool m_enforceDrawableMinimumSizes = false;
    bool m_restrictedDesktops = false;
    std::unique_ptr<WSettingsAndDefaults> m_settings;
    bool m_switchAccessStarted = false;
};
