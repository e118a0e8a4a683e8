#pragma once
#include "WDocumentRange.h"
#include "WSubdocument.h"
#include "WSubdocumentUndoCommand.h"

#include <QPointer>

namespace nsCmdSubdocument {

// A change of fonts, colours, symbol display or qualifiers, over a range
// or at one picword. The first redo records the former formatting of every
// element it changes, and undo puts exactly those records back: each word
// gets its own former formatting, not one value for all. It keeps the
// records it wrote as well, and every later redo puts exactly those back.
class WCmdChangeFormatting : public WSubdocumentUndoCommand
{
public:
    // An invalid range: the picword at the cursor when the command is made.
    WCmdChangeFormatting(WSubdocument* subdocument, const WSubdocument::FontChange& change,
                         const WDocumentRange& range, QUndoCommand* parent = nullptr);
    // At one picword (null: the cursor's), wherever the cursor goes later.
    WCmdChangeFormatting(WSubdocument* subdocument, const WSubdocument::FontChange& change, WPicword* picword,
                         QUndoCommand* parent = nullptr);
    ~WCmdChangeFormatting() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeFormatting"); }

    const WSubdocument::FontChange& change() const { return m_change; }
    const WDocumentRange& range() const { return m_range; }
    // The paragraph and picword index an at-point command acts on.
    int paragraphIndex() const { return m_paragraph; }
    int picwordIndex() const { return m_picword; }

    // The region a picword lies in, when it lies in one.
    static WSubdocument* subdocumentOfPicword(const WPicword* picword);

protected:
    // Undo also takes the highlight away, as the style commands do.
    void setClearsHighlight(bool on) { m_clearsHighlight = on; }
    // Changes what redo applies (before the first redo).
    WSubdocument::FontChange& changeToApply() { return m_change; }
    // Another picword to act on, when the command has no range; null: none,
    // so the command changes nothing.
    void setTarget(WPicword* picword);

private:
    WPicword* picword() const;
    void locate(WPicword* picword);

    QPointer<WSubdocument> m_subdocument;
    WSubdocument::FontChange m_change;
    WDocumentRange m_range;
    int m_paragraph = -1;
    int m_picword = -1;
    WSubdocument::FormattingState m_before;
    WSubdocument::FormattingState m_after;
    // The formatting of new text the first redo left.
    WCreateDetails m_detailsAfter;
    bool m_recorded = false;
    bool m_clearsHighlight = false;
};

} // namespace nsCmdSubdocument
