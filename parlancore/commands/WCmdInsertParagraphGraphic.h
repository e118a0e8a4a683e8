#pragma once
#include "WUndoCommand.h"

#include <QRect>

class WParagraph;

namespace nsCmdSubdocument {

// A graphic put into a paragraph's text, after the paragraph's other
// graphics. The command keeps the graphic as saved XML and the paragraph by
// its document's master text region and index; undo takes the graphic out.
class WCmdInsertParagraphGraphic : public WUndoCommand
{
public:
    WCmdInsertParagraphGraphic(WParagraph* paragraph, const QString& graphicXml, const QRect& geometry, bool align,
                               QUndoCommand* parent = nullptr);
    ~WCmdInsertParagraphGraphic() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdInsertParagraphGraphic"); }

private:
    WParagraph* paragraph() const;

    QUuid m_subdocument;
    int m_paragraph = -1;
    QString m_xml;
    QRect m_geometry;
    bool m_align;
    int m_index = -1;
};

} // namespace nsCmdSubdocument
