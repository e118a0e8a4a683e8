#pragma once
#include "WParagraphUndoCommand.h"

namespace nsCmdSubdocument {

// How a paragraph's text flows beside its inline graphics. Undo gives back the value the paragraph had when the command
// was built.
class WCmdSetWrap : public WParagraphUndoCommand
{
public:
    WCmdSetWrap(WParagraph* paragraph, int value);
    ~WCmdSetWrap() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdSetWrap"); }

private:
    int m_value;
    int m_old{};
};

} // namespace nsCmdSubdocument
