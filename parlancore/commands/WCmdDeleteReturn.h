#pragma once
#include "WCursorPosition.h"
#include "WSubdocumentUndoCommand.h"

namespace nsCmdSubdocument {

// A paragraph break removed, backwards (1) or forwards (0): the paragraphs
// are joined; undo breaks them again at the same place.
class WCmdDeleteReturn : public WSubdocumentUndoCommand
{
public:
    explicit WCmdDeleteReturn(int direction);
    ~WCmdDeleteReturn() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdDeleteReturn"); }

private:
    WCursorPosition m_start;
    WCursorPosition m_end;
    int m_direction;
};

} // namespace nsCmdSubdocument
