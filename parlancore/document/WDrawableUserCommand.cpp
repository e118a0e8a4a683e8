/*
 * Shared behaviour of cell commands: running them, comparing them and finding the frame they act
 * for. trigger() runs execute() and reports the end of synchronous commands. parentFrame()
 * searches the command's ancestors, then asks a resolver that is shared by the whole program.
 */
#include "WDrawableUserCommand.h"

#include "WFrame.h"

namespace nsUserCommand {

namespace {
WDrawableUserCommand::FrameResolver& editedFrameResolver()
{
    // Built on the first call, so it exists even if a resolver is set during static
    // initialisation.
    static WDrawableUserCommand::FrameResolver resolver;
    return resolver;
}
} // namespace

WDrawableUserCommand::WDrawableUserCommand(QObject* parent)
    : WDrawable(parent)
{
}

WDrawableUserCommand::~WDrawableUserCommand() = default;

bool WDrawableUserCommand::operator==(const WDrawableUserCommand& other) const
{
    return qstrcmp(metaObject()->className(), other.metaObject()->className()) == 0;
}

WFrame* WDrawableUserCommand::parentFrame() const
{
    // The drawable ancestry first: a command inside a cell's command box.
    const QObject* owner = this;
    for (const WDrawable* d = this; d; d = d->parentDrawable()) {
        if (d != this) {
            if (auto* frame = qobject_cast<WFrame*>(const_cast<WDrawable*>(d)))
                return frame;
        }
        // Ends up as the Qt parent of the topmost drawable, which may itself be the frame.
        owner = d->parent();
    }
    if (auto* frame = qobject_cast<WFrame*>(const_cast<QObject*>(owner)))
        return frame;
    // A prototype or an editor's working copy: ask the editor, if any.
    const auto& resolver = editedFrameResolver();
    if (!resolver)
        return nullptr;
    // Nearest ancestor first; the first frame returned wins.
    for (const QObject* o = parent(); o; o = o->parent()) {
        if (WFrame* frame = resolver(o))
            return frame;
    }
    return nullptr;
}

void WDrawableUserCommand::copyContents(const WDrawable* source)
{
    WDrawable::copyContents(source);
    if (auto* other = qobject_cast<const WDrawableUserCommand*>(source)) {
        m_commandIcon = other->m_commandIcon;
        m_perCellLimit = other->m_perCellLimit;
        m_asynchronous = other->m_asynchronous;
        m_specialCommandType = other->m_specialCommandType;
    }
}

void WDrawableUserCommand::setEditedFrameResolver(FrameResolver resolver)
{
    editedFrameResolver() = std::move(resolver);
}

void WDrawableUserCommand::trigger()
{
    execute();
    // A command marked asynchronous has to emit executionFinished() itself, or whoever waits for
    // it never continues.
    if (!asynchronous())
        emit executionFinished();
}

} // namespace nsUserCommand

#include "moc_WDrawableUserCommand.cpp"
