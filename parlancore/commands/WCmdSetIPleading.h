#pragma once
#include "WSubdocumentUndoCommand.h"

#include <QUuid>

class WSubdocument;

namespace nsCmdSubdocument {

// The extra space between the paragraphs of a text region, as one of its
// five levels. Redo records the space the region had, and undo gives that
// exact value back, even when it was none of the levels.
class WCmdSetIPleading : public WSubdocumentUndoCommand
{
public:
    WCmdSetIPleading(WSubdocument* subdocument, int level, QUndoCommand* parent = nullptr);
    ~WCmdSetIPleading() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdSetIPleading"); }

private:
    QUuid m_subdocument;
    int m_level;
    int m_old = -1;
};

} // namespace nsCmdSubdocument
