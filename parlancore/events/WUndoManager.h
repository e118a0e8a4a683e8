#pragma once
#include "PellixGuiApp.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QUndoCommand;
class QUndoGroup;
class QUndoStack;

// The one place every undoable edit passes through. It owns the undo group
// whose active stack belongs to the current environment or document, offers
// the Undo and Redo actions, pushes the commands that documents, drawables
// and managers emit as actions, groups several commands into one step
// (macros), lets one object take exclusive access so that edits from
// everywhere else are refused while it works, and hands out the merge ids
// of the command classes.
//
// One per GUI program, made by the GUI application object and reached
// through mgr(); it is never created on demand.
class WUndoManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WUndoManager* mgr();

    ~WUndoManager() override;

    QAction* undoAction() const { return m_undoAction; }
    QAction* redoAction() const { return m_redoAction; }

    // The active stack's answers; false while no stack is active.
    bool canUndo() const;
    bool canRedo() const;

    // Everything pushed between the two is one step of the active stack,
    // shown with the macro's text. Nothing happens without an active stack.
    void macroBegin(const QString& text);
    void macroEnd();

    // The active stack of the group; none is possible.
    QUndoStack* currentUndoStack() const;

    // The merge id of a command class: its position in the list of class
    // names met so far, a new name taking the next free number.
    int undoCommandId(const QString& name) const;

signals:
    // A command emitted by pSender while another object held exclusive
    // access; it is deleted as soon as the receivers have seen it.
    void actionDenied(QUndoCommand* pAction, QObject* pSender);

public slots:
    void undo();
    void redo();
    // Gives the actions their icons and empties the current environment's
    // history; the word processor calls it while it sets up its main window.
    void initialiseUndo();
    // Where every action signal ends: the command is pushed on the active
    // stack (which runs it at once), or refused while another object holds
    // exclusive access. The manager takes ownership of the command.
    void action(QUndoCommand* pAction);
    // The same for a command a drawable sends by a call rather than a
    // signal: refused while another object holds exclusive access.
    void actionFrom(QUndoCommand* pAction, QObject* pSender);
    // Makes the stack the active one (none allowed); a stack not yet in the
    // group joins it.
    void setCurrentUndoStack(QUndoStack* pStack);
    // The object (none releases) whose actions alone are accepted; a
    // destroyed holder releases by itself.
    void setExclusiveAccess(QObject* pObject);
    void releaseExclusiveAccess();

protected slots:
    // Empties the current environment's history and ends exclusive access;
    // the modes themselves are not looked at.
    void handleApplicationModeChange(PellixGuiApp::ApplicationMode oldMode,
                                     PellixGuiApp::ApplicationMode newMode);

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WUndoManager(QObject* parent);

    // The history of the current environment is emptied when there is one.
    // Environments are not part of this library yet, so none is ever
    // current and there is nothing to empty.
    void clearCurrentEnvironmentUndoStack();

    QPointer<QUndoGroup> m_undoGroup;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QPointer<QObject> m_exclusiveHolder;
};
