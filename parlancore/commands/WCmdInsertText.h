#pragma once
#include "WCursorPosition.h"
#include "WParagraphSnapshot.h"
#include "WSubdocumentUndoCommand.h"

namespace nsCmdSubdocument {

// Typed characters at the cursor. Typing on in the same picword, from
// where the last insertion ended, merges into one step. Undo and redo put
// back the paragraph as it was before and after, with its formatting.
class WCmdInsertText : public WSubdocumentUndoCommand
{
public:
    // Takes the case change waiting in the region for the first letter.
    WCmdInsertText(WSubdocument* subdocument, const QString& text);
    ~WCmdInsertText() override;

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdInsertText"); }

    const QString& text() const { return m_text; }
    const WCursorPosition& start() const { return m_start; }
    const WCursorPosition& end() const { return m_end; }

private:
    // Whether keys typed from where `next` starts go on this step's
    // typing: in the same picword of the same paragraph, from where this
    // step left the cursor, this step having kept its one paragraph.
    bool continuedBy(const WCmdInsertText& next) const;

    QString m_text;
    int m_caseModifier = 0;
    WCursorPosition m_start;
    // Typed during a retext: undone and redone under the retext rules.
    bool m_retext = false;
    WCursorPosition m_end;
    WParagraphSnapshot m_before;
    // Pushed to go on the typing of the step before it, which keeps the
    // paragraph as it was: no copy of its own was taken.
    bool m_beforeLeftToStep = false;
    // Taken at the first undo, when the document is again as this command
    // left it (a keystroke then copies its paragraph once, not twice).
    WParagraphSnapshot m_after;
    int m_addedParagraphs = 0;
    // Whether the paragraph's last word was being typed before and after
    // the keys: undo and redo put that back with the text.
    bool m_typingBefore = false;
    bool m_typingAfter = false;
};

} // namespace nsCmdSubdocument
