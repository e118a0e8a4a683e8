#include "WSubdocumentUndoCommand.h"

#include "WCursorKeeper.h"
#include "WCursorPosition.h"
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
