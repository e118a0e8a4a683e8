#pragma once
#include "WParagraphSnapshot.h"
#include "WCursorPosition.h"
#include "WUndoCommand.h"

#include <QString>

namespace nsCmdSubdocument {

// Before a retext that starts or ends inside a phrase shown as several
// picwords with one reading (a noun phrase, an idiom), the phrase is split
// into its words: each becomes an alternative list of two readings, the
// word as it was in the phrase and the plain word, in the phrase's order.
// Undo gives back the phrase exactly; later redos exactly the split.
class WCmdSplitElementForF11 : public WUndoCommand
{
public:
    explicit WCmdSplitElementForF11(const WCursorPosition& position, QUndoCommand* parent = nullptr);
    ~WCmdSplitElementForF11() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdSplitElementForF11"); }

private:
    WCursorPosition m_position;
    WParagraphSnapshot m_before;
    WParagraphSnapshot m_after;
};

} // namespace nsCmdSubdocument
