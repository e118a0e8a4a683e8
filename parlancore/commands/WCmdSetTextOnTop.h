#pragma once
#include "WParagraphUndoCommand.h"

namespace nsCmdSubdocument {

// Whether a paragraph's text is drawn above its symbols. Undo gives the
// paragraph the setting it had before the redo, whatever the new one was.
class WCmdSetTextOnTop : public WParagraphUndoCommand
{
public:
    WCmdSetTextOnTop(WParagraph* paragraph, bool textOnTop);
    ~WCmdSetTextOnTop() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdSetTextOnTop"); }

private:
    bool m_textOnTop;
    bool m_old = false;
    bool m_done = false;
};

} // namespace nsCmdSubdocument
