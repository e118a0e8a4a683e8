/*
 * Ties text commands to the cursor and to text regions. Creation details are read from the current
 * cursor keeper on construction and handed back unchanged by restoreCreateDetails(), while
 * masterIdOf() and subdocumentById() translate between a region and the identifier a command can
 * keep.
 */
#include "WSubdocumentUndoCommand.h"

#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentSynchroniser.h"
#include "WSubdocument.h"

WSubdocumentUndoCommand::WSubdocumentUndoCommand(QUndoCommand* parent)
    : WUndoCommand(parent), m_details(WCursorKeeper::current()->createDetails())
{
}

WSubdocumentUndoCommand::~WSubdocumentUndoCommand() = default;

void WSubdocumentUndoCommand::restoreCreateDetails() const
{
    WCursorKeeper::current()->setCreateDetails(m_details);
}

WSubdocument* WSubdocumentUndoCommand::subdocumentOf(const WCursorPosition& position)
{
    return qobject_cast<WSubdocument*>(position.subdocument());
}

void WSubdocumentUndoCommand::moveCursor(const WCursorPosition& position)
{
    WCursorKeeper::current()->newCursor(position, true, true);
}

QUuid WSubdocumentUndoCommand::masterIdOf(WSubdocument* subdocument)
{
    if (!subdocument)
        return {};
    WDocumentSynchroniser* sync = subdocument->synchroniser();
    auto* master = sync ? qobject_cast<WSubdocument*>(sync->masterSubdocument()) : nullptr;
    // A region without a synchroniser, or whose master is no WSubdocument, is named by its own
    // identifier.
    return (master ? master : subdocument)->guid();
}

WSubdocument* WSubdocumentUndoCommand::subdocumentById(const QUuid& id)
{
    return qobject_cast<WSubdocument*>(drawableById(id));
}
