/*
 * Swaps a command box's whole action list as one undoable step. The constructor copies the present
 * list and the wanted one into two private boxes; redo and undo each empty the target and refill
 * it from one of them.
 */
#include "WReplaceCellActionsCommand.h"

#include "WCommandBox.h"
#include "WDrawableFactory.h"
#include "WDrawableUserCommand.h"

using nsUserCommand::WDrawableUserCommand;

namespace {
void copyActionsInto(WCommandBox* into, const QList<QPointer<WDrawableUserCommand>>& actions)
{
    for (const QPointer<WDrawableUserCommand>& a : actions) {
        // A QPointer turns null once its action is deleted; such entries are left out, so the copy
        // can be shorter than the list.
        if (!a)
            continue;
        if (auto* copy = qobject_cast<WDrawableUserCommand*>(a->createOneOf(nullptr))) {
            copy->assignFrom(a);
            into->addCommand(copy, -1);
        }
    }
}
} // namespace

WReplaceCellActionsCommand::WReplaceCellActionsCommand(WCommandBox* target,
                                                       const QList<QPointer<WDrawableUserCommand>>& actions,
                                                       QUndoCommand* parent)
    : QUndoCommand(QObject::tr("change cell actions"), parent),
      m_box(target ? target->guid() : QUuid()),
      m_old(new WCommandBox(nullptr)),
      m_new(new WCommandBox(nullptr))
{
    // Must run before the first redo, which clears the target's list.
    if (target)
        copyActionsInto(m_old, target->listCommands());
    copyActionsInto(m_new, actions);
}

WReplaceCellActionsCommand::~WReplaceCellActionsCommand()
{
    delete m_old;
    delete m_new;
}

void WReplaceCellActionsCommand::apply(WCommandBox* from)
{
    auto* box = qobject_cast<WCommandBox*>(WDrawableFactory::instance().getDrawableByGUID(m_box).data());
    if (!box)
        return;
    box->clearCommands();
    // Copies afresh, leaving the held box intact for the next undo or redo.
    copyActionsInto(box, from->listCommands());
}

void WReplaceCellActionsCommand::redo() { apply(m_new); }

void WReplaceCellActionsCommand::undo() { apply(m_old); }
