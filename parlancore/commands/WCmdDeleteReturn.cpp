#include "WCmdDeleteReturn.h"

#include "WCursorKeeper.h"
#include "WSubdocument.h"

namespace nsCmdSubdocument {

WCmdDeleteReturn::WCmdDeleteReturn(int direction) : m_direction(direction)
{
    m_start = WCursorKeeper::current()->cursorPosition();
    setCanMerge(false);
}

WCmdDeleteReturn::~WCmdDeleteReturn() = default;

void WCmdDeleteReturn::redo()
{
    WSubdocument* subdocument = subdocumentOf(m_start);
    if (!subdocument)
        return;
    restoreCreateDetails();
    moveCursor(m_start);
    subdocument->processDelete(m_direction);
    m_end = WCursorKeeper::current()->cursorPosition();
}

void WCmdDeleteReturn::undo()
{
    WSubdocument* subdocument = subdocumentOf(m_end);
    if (!subdocument)
        return;
    moveCursor(m_end);
    subdocument->processSpace(WSubdocument::ReturnWhitespace);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
