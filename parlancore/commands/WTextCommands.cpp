/*
 * Builds the concrete undo commands behind the WTextCommandFactory interface. One static object is
 * handed to the service registry during static initialisation, so users of the interface need not
 * name the command classes. The methods only construct and return a command; running it and
 * pushing it onto a stack are left to the caller.
 */
#include "WTextCommands.h"

#include "WCmdChangeFormatting.h"
#include "WCmdDelete.h"
#include "WCmdDeleteHighlight.h"
#include "WCmdDeleteReturn.h"
#include "WCmdInsertReturn.h"
#include "WCmdInsertText.h"
#include "WCmdPaste.h"
#include "WCmdRemoveParagraphGraphic.h"
#include "WServiceRegistry.h"

namespace {
// Lives as long as the library: provided at load time, never withdrawn.
WTextCommands* provideTextCommands()
{
    // Built on the first call, so the object exists before its address reaches the registry.
    static WTextCommands commands;
    WServiceRegistry::provide<WTextCommandFactory>(&commands);
    return &commands;
}
// Initialising this pointer is what triggers the registration.
WTextCommands* const textCommands = provideTextCommands();
} // namespace

QUndoCommand* WTextCommands::insertText(WSubdocument* subdocument, const QString& text)
{
    // Counts as a use of the pointer, which keeps the compiler from warning about it.
    Q_UNUSED(textCommands);
    return new nsCmdSubdocument::WCmdInsertText(subdocument, text);
}

QUndoCommand* WTextCommands::insertReturn()
{
    return new nsCmdSubdocument::WCmdInsertReturn;
}

QUndoCommand* WTextCommands::deleteText(int direction, const QString& text)
{
    return new nsCmdSubdocument::WCmdDelete(direction, text);
}

QUndoCommand* WTextCommands::deleteReturn(int direction)
{
    return new nsCmdSubdocument::WCmdDeleteReturn(direction);
}

QUndoCommand* WTextCommands::deleteHighlight(const WDocumentRange& range)
{
    return new nsCmdSubdocument::WCmdDeleteHighlight(range);
}

QUndoCommand* WTextCommands::changeFormatting(WSubdocument* subdocument, const WSubdocument::FontChange& change,
                                              const WDocumentRange& range)
{
    return new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, range);
}

QUndoCommand* WTextCommands::paste(const WCursorPosition& position, const QMimeData* data, bool keepFormatting)
{
    return new nsCmdSubdocument::WCmdPaste(position, data, keepFormatting);
}

QUndoCommand* WTextCommands::removeParagraphGraphic(WGraphic* graphic)
{
    // Null in gives null out, so a caller must test the result before pushing it.
    return graphic ? new nsCmdSubdocument::WCmdRemoveParagraphGraphic(graphic) : nullptr;
}
