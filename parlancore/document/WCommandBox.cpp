/*
 * Keeps an ordered list of commands and runs them one at a time. execute copies the list into
 * m_run, and processNextCommand triggers one entry and returns; the command's executionFinished or
 * destroyed signal calls it again for the next, until the copy is used up and
 * commandBoxExecutionFinished goes out. The lists hold QPointers, so a deleted command turns null
 * in them and is skipped or tidied away. Changes to the list or to a watched command are passed on
 * as commandsModified, which damages the owner drawable.
 */
#include "WCommandBox.h"

#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WDrawableUserCommand.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WXmlSerializer.h"

#include <QDomElement>

using nsUserCommand::WDrawableUserCommand;

namespace {
WDrawable* createWCommandBox(QObject* parent) { return new WCommandBox(parent); }
// Registration happens while static objects are set up, so the factory can make a box from its
// type name without other code calling this file.
const bool registeredWCommandBox =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WCommandBox"), createWCommandBox);
const QString userCommandTag = QStringLiteral("UserCommand");

// The link commands are defined above the document model; they are known by
// their class name (with or without its namespace) anywhere in the class's
// ancestry.
bool isLinkCommand(const QObject* command)
{
    for (const QMetaObject* mo = command->metaObject(); mo; mo = mo->superClass()) {
        const QByteArray name(mo->className());
        if (name == "WLinkCommand" || name.endsWith("::WLinkCommand"))
            return true;
    }
    return false;
}
} // namespace

WCommandBox::WCommandBox(QObject* parent) : WDrawable(parent, false)
{
    Q_UNUSED(registeredWCommandBox)
    setClickable(false);
    setSelectable(false);
    setScaleMode(ScaleNone);
    if (WDrawable* owner = parentDrawable())
        connect(this, &WCommandBox::commandsModified, owner, [owner] { owner->damage(false); });
}

WCommandBox::~WCommandBox()
{
    // The commands go with the box's children; their destroyed() must not
    // reach this half-destroyed box.
    for (const QPointer<Command>& c : std::as_const(m_commands)) {
        if (c)
            disconnect(c, nullptr, this, nullptr);
    }
}

void WCommandBox::watch(Command* command)
{
    // destroyed() is sent after QPointers to the object have been cleared, so tidyCommandList
    // already finds the entry null. The unique connections let a command be watched again without
    // doubled signals.
    connect(command, qOverload<QObject*>(&QObject::destroyed), this, &WCommandBox::tidyCommandList,
            Qt::UniqueConnection);
    connect(command, &WDrawableUserCommand::dataChanged, this, &WCommandBox::commandsModified, Qt::UniqueConnection);
}

void WCommandBox::addCommand(Command* command, int index)
{
    if (!command)
        return;
    // Any index outside 0 to the current size appends; the size itself is also the end.
    if (index < 0 || index > m_commands.size())
        index = int(m_commands.size());
    command->reparent(this);
    watch(command);
    m_commands.insert(index, command);
    emit commandsModified();
}

void WCommandBox::clearCommands()
{
    // Each delete can call tidyCommandList through destroyed(), which changes m_commands. Emptying
    // the list first and walking a copy keeps the loop undisturbed.
    const CommandList old = m_commands;
    m_commands.clear();
    for (const QPointer<Command>& c : old)
        delete c.data();
    emit commandsModified();
}

WCommandBox::Command* WCommandBox::firstOfType(int type) const
{
    for (const QPointer<Command>& c : m_commands) {
        if (c && c->specialCommandType() == type)
            return c;
    }
    return nullptr;
}

WCommandBox::Command* WCommandBox::gotoCommand() const
{
    return firstOfType(WDrawableUserCommand::GotoSpecial);
}

WCommandBox::Command* WCommandBox::sendCommand() const
{
    return firstOfType(WDrawableUserCommand::SendSpecial);
}

bool WCommandBox::hasOtherCommands() const
{
    CommandList rest = m_commands;
    // Only the first go-to and send commands are special; a second one of
    // either counts as another command.
    if (Command* g = gotoCommand())
        rest.removeOne(g);
    if (Command* s = sendCommand())
        rest.removeOne(s);
    return !rest.isEmpty();
}

void WCommandBox::setCommands(const CommandList& commands)
{
    // The new list is in place before the old commands are deleted, so the tidying set off by a
    // delete works on the new list. A command found in both lists survives.
    const CommandList old = m_commands;
    m_commands = commands;
    for (const QPointer<Command>& c : old) {
        if (c && !commands.contains(c))
            delete c.data();
    }
    tidyCommandList();
    emit commandsModified();
}

bool WCommandBox::hasSpeechAfterSend() const
{
    for (const QPointer<Command>& c : m_commands) {
        if (c && c->hasSpeechAfterSend())
            return true;
    }
    return false;
}

void WCommandBox::tidyCommandList()
{
    m_commands.removeIf([](const QPointer<Command>& c) { return c.isNull(); });
}

void WCommandBox::stopWaiting()
{
    // Just the two connections of the run are cut; those made by watch stay. If the command has
    // been deleted the pointer is null and its connections are gone already.
    if (Command* c = m_waitingFor.data()) {
        disconnect(c, &WDrawableUserCommand::executionFinished, this, &WCommandBox::processNextCommand);
        disconnect(c, qOverload<QObject*>(&QObject::destroyed), this, &WCommandBox::processNextCommand);
    }
    m_waitingFor = nullptr;
}

void WCommandBox::execute()
{
    tidyCommandList();
    if (WDrawableServices::current().designMode()) {
        // Links still work while an environment is designed.
        const CommandList commands = m_commands;
        // The copy is walked because a triggered link may change m_commands. Nothing is waited for
        // here, and commandBoxExecutionFinished is not sent.
        for (const QPointer<Command>& c : commands) {
            if (c && isLinkCommand(c))
                c->trigger();
        }
        return;
    }
    // A new run replaces one still waiting for a command that never
    // reported its end.
    stopWaiting();
    // With no commands the call below finds the end at once and reports the run as finished.
    m_run = m_commands;
    m_runPosition = 0;
    m_running = true;
    processNextCommand();
}

void WCommandBox::processNextCommand()
{
    // sender() is null on a plain call. With nothing waited for, any sender may pass: a deleted
    // command has already cleared m_waitingFor, and when a signal started execute, that signal's
    // sender shows up here.
    if (QObject* from = sender()) {
        // Only the command the run waits for moves it on.
        if (from != m_waitingFor.data() && m_waitingFor)
            return;
        stopWaiting();
    }
    if (!m_running)
        return;
    while (m_runPosition < m_run.size()) {
        QPointer<Command> c = m_run.at(m_runPosition++);
        if (!c)
            continue;
        // The wait is set up and the position moved on before the trigger, as a command may finish
        // inside trigger() and call this method again from there. That inner call carries the run
        // on, so the outer one must return after the trigger and not loop.
        m_waitingFor = c;
        connect(c, &WDrawableUserCommand::executionFinished, this, &WCommandBox::processNextCommand,
                Qt::UniqueConnection);
        // A command deleted before it reports its end does not hold the run.
        connect(c, qOverload<QObject*>(&QObject::destroyed), this, &WCommandBox::processNextCommand,
                Qt::UniqueConnection);
        c->trigger();
        return;
    }
    // The run is closed before the signal goes out, so a receiver may call execute again and start
    // a new one.
    m_running = false;
    m_run.clear();
    emit commandBoxExecutionFinished();
}

void WCommandBox::saveChildren(WXmlSerializer& s) const
{
    // Indexes run on without gaps over the live commands, so that a reader
    // that stops at the first missing index still finds them all.
    const QDomElement node = s.currentNode();
    int index = 0;
    for (const QPointer<Command>& c : m_commands) {
        if (!c)
            continue;
        // The tag becomes the current node for the command to write into; the box's own node is
        // put back afterwards so that the next tag lands beside it and not inside it.
        s.setCurrentNode(s.addIndexedTag(userCommandTag, index++));
        c->serialize(s);
        s.setCurrentNode(node);
    }
}

bool WCommandBox::loadChildren(WXmlSerializer& s)
{
    clearCommands();
    const QDomElement node = s.currentNode();
    bool ok = true;
    // Loading stops at the first missing index. A tag without a child element is passed over,
    // while one whose drawable cannot be made or is no command turns the result false; the tags
    // after it are still read.
    for (int n = 0; s.loadIndexedTag(userCommandTag, n); ++n) {
        QList<QDomElement> elements;
        s.loadChildDrawables(elements, QString());
        if (!elements.isEmpty()) {
            s.setCurrentNode(elements.first());
            const QString type = s.loadDrawableType();
            QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(type, this);
            auto* command = qobject_cast<Command*>(d.data());
            if (command) {
                // Watching starts after the data is read, so a dataChanged sent during loading
                // does not come out as commandsModified.
                command->deserialize(s);
                watch(command);
                m_commands.append(command);
            } else {
                ok = false;
                if (d) {
                    W_TRACER(WLogger::GUI)(WLogger::Warning, "A command box cannot hold a drawable of type: %s",
                                           qPrintable(type));
                    delete d.data();
                } else {
                    W_TRACER(WLogger::GUI)(WLogger::Warning, "Failed to load drawable of type: %s",
                                           qPrintable(type));
                }
            }
        }
        s.setCurrentNode(node);
    }
    s.setCurrentNode(node);
    return ok;
}

void WCommandBox::copyContents(const WDrawable* source)
{
    // The old entries are dropped without being deleted, because the list is rebuilt from the
    // box's own children. For each command of the source, in its order, the first equal child
    // still free is taken; a source command with no equal child is left out.
    m_commands.clear();
    if (auto* other = qobject_cast<const WCommandBox*>(source)) {
        QList<QPointer<WDrawable>> unmatched = childDrawables();
        for (const QPointer<Command>& theirs : other->m_commands) {
            if (!theirs)
                continue;
            for (int i = 0; i < unmatched.size(); ++i) {
                auto* mine = qobject_cast<Command*>(unmatched.at(i).data());
                if (mine && *mine == *theirs) {
                    m_commands.append(mine);
                    watch(mine);
                    // A child once matched is taken out, so two equal commands in the source get
                    // two different children and not the same one twice.
                    unmatched.removeAt(i);
                    break;
                }
            }
        }
    }
    tidyCommandList();
}

#include "moc_WCommandBox.cpp"
