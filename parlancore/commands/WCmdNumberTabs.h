#pragma once
#include "WParagraphUndoCommand.h"

namespace nsCmdSubdocument {

// The number of tab columns of a paragraph, the highlighted ones or all.
// The paragraphs it covered and each one's value before are recorded at
// redo, and undo gives exactly those paragraphs exactly those values back.
class WCmdNumberTabs : public WParagraphUndoCommand
{
public:
    WCmdNumberTabs(WParagraph* paragraph, int value, bool allParagraphs = false);
    ~WCmdNumberTabs() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdNumberTabs"); }

private:
    int m_value;
    QList<int> m_covered;
    QList<int> m_old;
};

} // namespace nsCmdSubdocument
