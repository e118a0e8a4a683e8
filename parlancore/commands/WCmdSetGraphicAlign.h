#pragma once
#include "WParagraphUndoCommand.h"

namespace nsCmdSubdocument {

// Where a paragraph's inline graphics sit across its width. Undo gives back the value the paragraph had when the command
// was built.
class WCmdSetGraphicAlign : public WParagraphUndoCommand
{
public:
    WCmdSetGraphicAlign(WParagraph* paragraph, int value);
    ~WCmdSetGraphicAlign() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdSetGraphicAlign"); }

private:
    int m_value;
    int m_old{};
};

} // namespace nsCmdSubdocument
