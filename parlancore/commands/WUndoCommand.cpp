#include "WUndoCommand.h"

#include "WAbstractStackable.h"
#include "WDeletedLinks.h"
#include "WDrawable.h"
#include "WDrawableStack.h"
#include "WDrawableFactory.h"
#include "WXmlSerializer.h"

#include <QPointer>
#include <QStringList>
#include <QUndoStack>

#include <utility>

namespace {
const QUndoCommand* sPushed = nullptr;
const QUndoCommand* sMergeCandidate = nullptr;
} // namespace

WUndoCommand::WUndoCommand(QUndoCommand* parent) : QUndoCommand(parent) {}

WUndoCommand::~WUndoCommand() = default;

void WUndoCommand::setCanMerge(bool on)
{
    m_canMerge = on;
    m_id = on ? commandId(className()) : -1;
}

int WUndoCommand::commandId(const QString& className)
{
    static QStringList names;
    int id = int(names.indexOf(className));
    if (id < 0) {
        names.append(className);
        id = int(names.size()) - 1;
    }
    return id;
}

void WUndoCommand::push(QUndoStack& stack, QUndoCommand* command)
{
    // The stack tries the command just before its place, unless a macro
    // is open (it cannot undo then) or that place is the clean state.
    const QUndoCommand* candidate =
        stack.canUndo() && stack.index() != stack.cleanIndex() ? stack.command(stack.index() - 1) : nullptr;
    struct Scope
    {
        const QUndoCommand* pushed;
        const QUndoCommand* candidate;
        ~Scope()
        {
            sPushed = pushed;
            sMergeCandidate = candidate;
        }
    } scope{std::exchange(sPushed, command), std::exchange(sMergeCandidate, candidate)};
    stack.push(command);
}

const QUndoCommand* WUndoCommand::mergeCandidate(const QUndoCommand* pushed)
{
    return pushed && pushed == sPushed ? sMergeCandidate : nullptr;
}

WDrawable* WUndoCommand::drawableById(const QUuid& id)
{
    if (id.isNull())
        return nullptr;
    return WDrawableFactory::instance().getDrawableByGUID(id).data();
}

QString WUndoCommand::drawableXml(const WDrawable* drawable)
{
    QString xml;
    if (drawable)
        WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(const_cast<WDrawable*>(drawable))});
    return xml;
}

WDrawable* WUndoCommand::drawableFromXml(const QString& xml, QObject* parent)
{
    if (xml.isEmpty())
        return nullptr;
    QList<QPointer<WDrawable>> drawables;
    WXmlSerializer::deserializeDrawables(xml, drawables, parent);
    WDrawable* first = drawables.isEmpty() ? nullptr : drawables.first().data();
    for (int i = 1; i < drawables.size(); ++i)
        delete drawables.at(i).data();
    return first;
}

WAbstractStackable* WUndoCommand::replaceInStack(WDrawableStack* stack, WAbstractStackable* old, const QString& xml,
                                                 int index)
{
    if (!stack)
        return nullptr;
    WAbstractStackable* current = stack->currentDrawable();
    const bool oldShown = !current || current == old;
    QPointer<WAbstractStackable> shown(oldShown ? nullptr : current);
    // Other cells' links to the old one would go with it: they are kept
    // aside and lead to the copy, which takes its identifier.
    WDeletedLinks links;
    links.take(old);
    if (old) {
        QPointer<WAbstractStackable> guard(old);
        stack->deleteDrawable(old);
        // A stackable the stack did not list is its child all the same.
        delete guard.data();
    }
    // Read inside the stack, so that the links its cells hold register with
    // the environment.
    WDrawable* copy = drawableFromXml(xml, stack);
    auto* stackable = qobject_cast<WAbstractStackable*>(copy);
    if (!stackable) {
        delete copy;
        links.putBack();
        return nullptr;
    }
    stack->insertDrawable(stackable, index);
    if (shown)
        stack->setCurrentDrawable(shown);
    links.putBack();
    return stackable;
}
