#pragma once
#include "WCursorPosition.h"
#include "WParagraphSnapshot.h"
#include "WSubdocumentUndoCommand.h"

namespace nsCmdSubdocument {

// Characters deleted at the cursor, backwards (direction 1) or forwards (0).
// Backspacing or deleting on through one picword merges into one step; a
// forward deletion of a space begins a new one. Undo puts back the
// paragraph as it was, the deleted characters with their own formatting.
class WCmdDelete : public WSubdocumentUndoCommand
{
public:
    WCmdDelete(int direction, const QString& text, QUndoCommand* parent = nullptr);
    ~WCmdDelete() override;

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdDelete"); }

    const QString& text() const { return m_text; }

private:
    // Whether `next`, a deletion from where it starts, goes on this step's
    // backspacing: the same way through the same picword, from where this
    // step left the cursor, this step having kept its one paragraph.
    bool backspacedOnBy(const WCmdDelete& next) const;

    WCursorPosition m_start;
    // Typed during a retext: undone and redone under the retext rules.
    bool m_retext = false;
    WCursorPosition m_end;
    int m_picwordIndex = -1;
    int m_textIndex = -1;
    QString m_text;
    int m_direction;
    WParagraphSnapshot m_before;
    // Pushed to go on the backspacing of the step before it, which keeps
    // the paragraph as it was: no copy of its own was taken.
    bool m_beforeLeftToStep = false;
    // Taken at the first undo, when the document is again as this command
    // left it (a keystroke then copies its paragraph once, not twice).
    WParagraphSnapshot m_after;
    int m_addedParagraphs = 0;
    // Whether the paragraph's last word was being typed before and after
    // the deletion: undo and redo put that back with the text.
    bool m_typingBefore = false;
    bool m_typingAfter = false;
};

} // namespace nsCmdSubdocument
