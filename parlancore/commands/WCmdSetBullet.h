#pragma once
#include "WParagraphUndoCommand.h"

namespace nsCmdSubdocument {

// Whether a paragraph starts with a bullet. Undo gives back the value the paragraph had when the command
// was built.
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
};

} // namespace nsCmdSubdocument
