#pragma once
#include "WParagraphUndoCommand.h"

namespace nsCmdSubdocument {

// The horizontal leading level (1 to 5) of a paragraph, the highlighted ones or all.
// The paragraphs it covered and each one's value before are recorded at
// redo, and undo gives exactly those paragraphs exactly those values back.
class WCmdSetHleading : public WParagraphUndoCommand
{
public:
    WCmdSetHleading(WParagraph* paragraph, int value, bool allParagraphs = false);
    ~WCmdSetHleading() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdSetHleading"); }

private:
    int m_value;
    QList<int> m_covered;
    QList<int> m_old;
};

} // namespace nsCmdSubdocument
