#pragma once
#include "WUndoCommand.h"

#include <QRect>

class WGraphic;
class WParagraph;

namespace nsCmdSubdocument {

// A graphic taken out of a paragraph's text. It is saved as XML when the
// command is built, so undo can make it again at its old place among the
// paragraph's graphics.
class WCmdRemoveParagraphGraphic : public WUndoCommand
{
public:
    explicit WCmdRemoveParagraphGraphic(WGraphic* graphic, QUndoCommand* parent = nullptr);
    ~WCmdRemoveParagraphGraphic() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdRemoveParagraphGraphic"); }

private:
    WParagraph* paragraph() const;

    QUuid m_subdocument;
    int m_paragraph = -1;
    QString m_xml;
    QRect m_geometry;
    int m_index = -1;
    bool m_align = false;
};

} // namespace nsCmdSubdocument
