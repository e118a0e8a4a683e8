#pragma once
#include "WParagraphUndoCommand.h"
#include "WSubdocument.h"

namespace nsCmdSubdocument {

// Whether a paragraph starts with a bullet. Undo gives back the value the paragraph had when the command
// was built. The first word's formatting carries the bullet too, so a document written out and read
// back shows it.
class WCmdSetBullet : public WParagraphUndoCommand
{
public:
    WCmdSetBullet(WParagraph* paragraph, bool value);
    ~WCmdSetBullet() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdSetBullet"); }

private:
    bool m_value;
    bool m_old{};
    // The first word's formatting before the command, to put back on undo.
    WSubdocument::FormattingState m_before;
};

} // namespace nsCmdSubdocument
