/*
 * Both alignments are kept as plain ints and cast to nsParagraph::AlignType when applied. The old
 * one stays 0 if there was no paragraph to read.
 */
#pragma once
#include "WParagraphUndoCommand.h"

namespace nsCmdSubdocument {

// The alignment of a paragraph's lines.
class WCmdAlignText : public WParagraphUndoCommand
{
public:
    WCmdAlignText(WParagraph* paragraph, int value);
    ~WCmdAlignText() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdAlignText"); }

private:
    int m_value;
    int m_old = 0;
};

} // namespace nsCmdSubdocument
