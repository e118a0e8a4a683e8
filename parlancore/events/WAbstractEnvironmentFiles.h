#pragma once
#include <QString>

class QMdiArea;
class QMdiSubWindow;
class QPoint;
class QThread;
class QObject;
class QUndoCommand;
class QWidget;
class WAbstractStackable;
class WCommandBox;
class WDesktopWidget;
class WDrawableWidget;
class WEnvironment;

// What the main window manager and the user event manager need of the
// environments, which live in a layer above them: making an environment in
// its own sub-window, writing and reading its archive, and the few
// questions about a window the file actions ask. The environments layer
// provides the one implementation in the service registry; a test may
// provide its own.
class WAbstractEnvironmentFiles
{
public:
    virtual ~WAbstractEnvironmentFiles();

    // The provided implementation, or null.
    static WAbstractEnvironmentFiles* current();

    // A new environment in a new sub-window of the area; null on failure.
    virtual WEnvironment* create(bool documentOnly, QMdiArea& area) = 0;
    // The environment a sub-window shows, or null for any other window.
    virtual WEnvironment* environmentOf(QMdiSubWindow* window) const = 0;
    virtual QMdiSubWindow* windowOf(WEnvironment* environment) const = 0;
    // The environment of the window that became active: its undo history
    // takes the edits from now on.
    virtual void activate(WEnvironment* environment) = 0;
    virtual bool isDocumentOnly(WEnvironment* environment) const = 0;
    virtual bool hasStages(WEnvironment* environment) const = 0;
    // Whether the environment's store lists any stack (false by default).
    virtual bool listsAnyStack(WEnvironment* environment) const;
    // Adds a stage at a border position (of WBorderLayout).
    virtual void addStage(WEnvironment* environment, int position) = 0;
    // The file name of the environment's window (environments) or of its
    // document (documents); empty while untitled.
    virtual QString environmentFilename(WEnvironment* environment) const = 0;
    virtual QString documentFilename(WEnvironment* environment) const = 0;
    virtual void setEnvironmentFilename(WEnvironment* environment, const QString& file) = 0;
    virtual void setDocumentFilename(WEnvironment* environment, const QString& file) = 0;
    virtual void setEnvironmentSaved(WEnvironment* environment) = 0;
    virtual void setDocumentSaved(WEnvironment* environment) = 0;
    // Marks the window as holding work that is in no file of the user's (a
    // document brought back after a crash), until it is saved. By default
    // only the window's mark is set.
    virtual void markUnsaved(WEnvironment* environment);

    // A fresh empty document in the environment, the cursor at its start.
    virtual void newDocument(WEnvironment* environment, bool clearUndo) = 0;
    virtual void cursorToStart(WEnvironment* environment) = 0;

    // The archives. An error text is given when false is returned.
    virtual bool saveDocument(WEnvironment* environment, const QString& file, const QString& module,
                              QString& error) = 0;
    virtual bool saveEnvironment(WEnvironment* environment, const QString& file, const QString& module,
                                 QString& error) = 0;
    // Reads a document archive into the environment (its wordlists, then its
    // document); false leaves the environment as it was or empty.
    virtual bool loadDocument(WEnvironment* environment, const QString& file, QString& error) = 0;
    // A new environment, with its window in the area, read from an
    // environment archive; null when the file cannot be read.
    virtual WEnvironment* loadEnvironment(const QString& file, QMdiArea& area, QString& error) = 0;

    // Starts writing a copy of the environment to the file on a thread of
    // its own (the document only in use mode); the thread, parented to
    // owner, has been started and finishes when the file is written. Null
    // when nothing could be started.
    virtual QThread* startBackgroundSave(WEnvironment* environment, const QString& file, bool useMode,
                                         const QString& module, QObject* owner) = 0;

    // What the link tool asks of an environment: the widget that shows it,
    // the stage widget under a global point (null off the stages, on the
    // document too), and the undo command that points a cell's command box
    // at a grid or tray (null when none can be made). Nothing by default.
    virtual QWidget* environmentWidget(WEnvironment* environment) const;
    virtual WDrawableWidget* stageWidgetAt(WEnvironment* environment, const QPoint& globalPos) const;
    virtual QUndoCommand* createLink(WCommandBox* source, WAbstractStackable* target) const;
    // The widget that shows the environment's writing document, where the
    // zoom applies; null by default.
    virtual WDesktopWidget* documentWidget(WEnvironment* environment) const;
    // Sends every paragraph of the environment's document to be looked up
    // again in the symbol set in use; nothing by default.
    virtual void lookUpSymbolsAgain(WEnvironment* environment);
};
