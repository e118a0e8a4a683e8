#pragma once
#include "WDocumentRange.h"
#include "WSubdocument.h"
#include "WSubdocumentUndoCommand.h"

#include <QPointer>

namespace nsCmdSubdocument {

// A change of fonts, colours, symbol display or qualifiers, over a range
// or at one picword. Redo records the formatting of every element of the
// document before it changes anything, and undo puts exactly those records
// back: each word gets its own former formatting, not one value for all.
class WCmdChangeFormatting : public WSubdocumentUndoCommand
{
public:
    // An invalid range: the picword at the cursor when the command is made.
    WCmdChangeFormatting(WSubdocument* subdocument, const WSubdocument::FontChange& change,
                         const WDocumentRange& range);
    ~WCmdChangeFormatting() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeFormatting"); }

private:
    WPicword* picword() const;

    QPointer<WSubdocument> m_subdocument;
    WSubdocument::FontChange m_change;
    WDocumentRange m_range;
    int m_paragraph = -1;
    int m_picword = -1;
    WSubdocument::FormattingState m_before;
    bool m_recorded = false;
};

} // namespace nsCmdSubdocument
