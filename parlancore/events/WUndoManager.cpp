#include "WUndoManager.h"
#include "WUndoCommand.h"
#include "WServiceRegistry.h"

#include "WCursorManager.h"
#include "WIconProvider.h"
#include "parlancore.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QUndoCommand>
#include <QUndoGroup>
#include <QUndoStack>

WUndoManager* WUndoManager::mgr()
{
    return WServiceRegistry::get<WUndoManager>();
}

WUndoManager::WUndoManager(QObject* parent) : QObject(parent)
{
    m_undoGroup = new QUndoGroup(this);

    // The group keeps the texts current: the prefix, then the text of the
    // command or macro that would be undone or redone.
    m_undoAction = m_undoGroup->createUndoAction(this, tr("&Undo"));
    m_undoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    m_undoAction->setObjectName(QStringLiteral("Undo"));

    m_redoAction = m_undoGroup->createRedoAction(this, tr("&Redo"));
    m_redoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));
    m_redoAction->setObjectName(QStringLiteral("Redo"));

    // A tool button shows the icon text, which stays put: a button whose
    // label grew with each command's name moved every button after it. The
    // menu entry and the tool tip still name the step.
    m_undoAction->setIconText(tr("Undo"));
    m_redoAction->setIconText(tr("Redo"));

    if (auto* app = qobject_cast<PellixGuiApp*>(parent))
        connect(app,
                qOverload<PellixGuiApp::ApplicationMode, PellixGuiApp::ApplicationMode>(
                    &PellixGuiApp::applicationModeChanged),
                this, &WUndoManager::handleApplicationModeChange);
}

WUndoManager::~WUndoManager() = default;

bool WUndoManager::canUndo() const
{
    const QUndoStack* stack = currentUndoStack();
    return stack && stack->canUndo();
}

bool WUndoManager::canRedo() const
{
    const QUndoStack* stack = currentUndoStack();
    return stack && stack->canRedo();
}

void WUndoManager::undo()
{
    if (QUndoStack* stack = currentUndoStack())
        stack->undo();
}

void WUndoManager::redo()
{
    if (QUndoStack* stack = currentUndoStack())
        stack->redo();
}

void WUndoManager::macroBegin(const QString& text)
{
    if (QUndoStack* stack = currentUndoStack())
        stack->beginMacro(text);
}

void WUndoManager::macroEnd()
{
    if (QUndoStack* stack = currentUndoStack())
        stack->endMacro();
}

void WUndoManager::initialiseUndo()
{
    WIconProvider* icons = parlancore::pcl ? parlancore::pcl->iconProvider() : nullptr;
    if (icons) {
        m_undoAction->setIcon(icons->icon(QStringLiteral("undo")));
        m_redoAction->setIcon(icons->icon(QStringLiteral("redo")));
    }

    clearCurrentEnvironmentUndoStack();

    // The tool bars' "Undo/Redo" function container is not made here: the
    // shell has no function container widget yet, and the tool-bar manager
    // already offers both actions in its "Undo" category.
}

void WUndoManager::action(QUndoCommand* pAction)
{
    actionFrom(pAction, sender());
}

void WUndoManager::actionFrom(QUndoCommand* pAction, QObject* pSender)
{
    if (!pAction)
        return;

    if (m_exclusiveHolder && pSender && pSender != m_exclusiveHolder) {
        // Receivers see the command before it goes; it never runs.
        emit actionDenied(pAction, pSender);
        delete pAction;
        if (WCursorManager* cursors = WCursorManager::mgr())
            cursors->recheckStyles();
        return;
    }

    QUndoStack* stack = currentUndoStack();
    if (!stack) {
        // Nothing to keep it on: the user's change is still made, but it
        // cannot be undone.
        pAction->redo();
        delete pAction;
        return;
    }
    // Runs the command's redo at once and may merge it with the last one.
    WUndoCommand::push(*stack, pAction);
}

QUndoStack* WUndoManager::currentUndoStack() const
{
    return m_undoGroup ? m_undoGroup->activeStack() : nullptr;
}

void WUndoManager::setCurrentUndoStack(QUndoStack* pStack)
{
    if (!m_undoGroup)
        return;
    if (pStack && !m_undoGroup->stacks().contains(pStack))
        m_undoGroup->addStack(pStack);
    m_undoGroup->setActiveStack(pStack);
}

void WUndoManager::setExclusiveAccess(QObject* pObject)
{
    m_exclusiveHolder = pObject;
}

void WUndoManager::releaseExclusiveAccess()
{
    setExclusiveAccess(nullptr);
}

void WUndoManager::handleApplicationModeChange(PellixGuiApp::ApplicationMode oldMode,
                                               PellixGuiApp::ApplicationMode newMode)
{
    Q_UNUSED(oldMode);
    Q_UNUSED(newMode);
    clearCurrentEnvironmentUndoStack();
    releaseExclusiveAccess();
}

int WUndoManager::undoCommandId(const QString& name) const
{
    // One numbering for the program: the commands number their classes the
    // same way when they are made mergeable.
    return WUndoCommand::commandId(name);
}

void WUndoManager::clearCurrentEnvironmentUndoStack()
{
    // The active stack is the current environment's (it makes its own stack
    // the active one when it becomes current). A history made in the other
    // mode is not undone from this one: the designer's edits are no steps of
    // the pupil's writing, and the pupil's first change then marks the
    // document as changed.
    if (QUndoStack* stack = currentUndoStack())
        stack->clear();
}

// The meta-object code of this class, compiled with it.
#include "moc_WUndoManager.cpp"
