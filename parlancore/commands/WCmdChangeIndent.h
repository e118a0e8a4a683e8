/*
 * Declares the undo step that swaps a paragraph's indent between two whole-number levels.
 */
#pragma once
#include "WParagraphUndoCommand.h"

namespace nsCmdSubdocument {

// The indent level of a paragraph.
class WCmdChangeIndent : public WParagraphUndoCommand
{
public:
    WCmdChangeIndent(WParagraph* paragraph, int value);
    ~WCmdChangeIndent() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeIndent"); }

private:
    int m_value;
    // Read in the constructor, before redo can change it; stays 0 for a null paragraph.
    int m_old = 0;
};

} // namespace nsCmdSubdocument
