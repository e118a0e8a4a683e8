/*
 * Answers what the current text looks like and carries out format commands on a page view. The
 * questions read one reference text or the paragraph at the cursor; most commands act on the list
 * from Targets, or on the text being written in. Font changes are handed to the view, while
 * picture, alignment, bullet and indent changes are made on the texts directly and then go through
 * finish, which lays them out and saves one undo step. Commands return false when they had nothing
 * to act on or a limit stopped them.
 */
#include "CViewCommands.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CLogFont.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <cmath>

// The ends, 8 and 72, are also written out as limits in StepFontSize, so a change here has to be
// made there too.
const int CViewCommands::FontSizes[16] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
const int CViewCommands::PictureSizes[8] = {8, 12, 16, 24, 34, 46, 60, 76};

namespace {

// A frame laid out by words: not a picture, table, line or turned frame.
bool isTextFrame(const CFrame* f)
{
    return f && f->Content() && !f->PictureMode() && !f->IsTable() && !f->IsLine() && !f->IsRotated();
}

// The text of the page itself, as opposed to the text in a frame. Other functions compare the
// current text with it to tell the two apart; null without a view or document.
CSubDocument* pageLevel(const CSymCoreView* view)
{
    const CSymCoreDoc* doc = view ? view->GetDocument() : nullptr;
    return doc ? doc->m_pMainSubDoc : nullptr;
}

const CParagraph* cursorParagraph(const CSymCoreView* view)
{
    if (!CViewCommands::HasTextTarget(view))
        return nullptr;
    const CSubDocument* sub = view->CurrentText();
    if (sub->Paragraphs().isEmpty())
        return nullptr;
    // The cursor's paragraph number is held within the list: 5 in a text of three paragraphs gives
    // the last one, at 2.
    return sub->Paragraphs().at(qBound(0, sub->Cursor().m_nPara, int(sub->Paragraphs().size()) - 1));
}

// The first selected letters of a selection: the word and run where it
// starts, or the next ones when it starts at the very end of a run (a
// mouse selection begun just after a word); null words when none.
struct FirstSelected {
    const CPicsWord* word = nullptr;
    const CText* run = nullptr;
};

FirstSelected firstSelected(const CSubDocument* sub)
{
    if (sub->IsSelectionEmpty())
        return {};
    // A selection may have been made backwards, so the earlier end is looked for first.
    const CTextPos& a = sub->SelectionStart().IsBefore(sub->SelectionEnd()) ? sub->SelectionStart() : sub->SelectionEnd();
    const CParagraph* para = sub->GetParagraph(a.m_nPara);
    const CPicsWord* word = para ? para->GetWord(a.m_nWord) : nullptr;
    if (!word || word->Runs().isEmpty())
        return {};
    int r = qBound(0, a.m_nRun, int(word->Runs().size()) - 1);
    // At position 4 of a four-letter run no letter of that run is selected, so the next run is
    // taken, or the first run of the next word. At the paragraph's last word the run stays as it
    // is. Position 0 never moves on, even in an empty run.
    if (a.m_nChar > 0 && a.m_nChar >= word->Runs().at(r)->m_strText.size()) {
        if (r + 1 < word->Runs().size()) {
            ++r;
        } else if (const CPicsWord* next = para->GetWord(a.m_nWord + 1); next && !next->Runs().isEmpty()) {
            word = next;
            r = 0;
        }
    }
    return {word, word->Runs().at(r)};
}

// The first letters of a selection, or null.
const CText* selectionRun(const CSubDocument* sub)
{
    return firstSelected(sub).run;
}

// The text's picture size: the selection's first word's, else what the
// next words get.
int pictureTwips(const CSubDocument* sub)
{
    const CPicsWord* word = firstSelected(sub).word;
    if (word && word->GraphicSize() > 0)
        return word->GraphicSize();
    return sub->CurrentGraphicSize();
}

// After a change: the frames' copies on other pages follow, the document
// is changed, and the change is one step back.
void finish(CSymCoreView* view, const QList<CSubDocument*>& changed)
{
    // Needs a view with a document. Each text is broken into lines and laid out before its frame's
    // linked copies are synchronised, so the copies follow the finished layout.
    CSymCoreDoc* doc = view->GetDocument();
    for (CSubDocument* sub : changed) {
        sub->FormatWords(sub->Width());
        sub->LayoutAndGrowFrame(0, 0);
        if (CFrame* owner = sub->OwnerFrame(); owner && owner->LinkId() >= 0)
            owner->SyncLinkedFrames();
    }
    // Saved once after the loop, so a change to several texts is undone in one step.
    if (!changed.isEmpty()) {
        doc->SetModifiedFlag(true);
        doc->m_bUndoSaved = 0;
        doc->SaveUndoState();
    }
    view->Refresh();
    view->setFocus();
}

} // namespace

// True only for text inside a frame laid out by words. Callers rely on it to go on and use
// CurrentText and its OwnerFrame without testing them again.
bool CViewCommands::HasTextTarget(const CSymCoreView* view)
{
    if (!view || !view->CurrentText() || view->CurrentText() == pageLevel(view))
        return false;
    return isTextFrame(view->CurrentText()->OwnerFrame());
}

bool CViewCommands::FramesSelected(const CSymCoreView* view)
{
    return view && !view->SelectedFrames().isEmpty();
}

// The frame being written in comes before the selection; otherwise the first selected frame is
// taken, and null when there is neither.
CFrame* CViewCommands::EditedFrame(const CSymCoreView* view)
{
    if (!view)
        return nullptr;
    if (view->CurrentText() && view->CurrentText() != pageLevel(view) && view->CurrentText()->OwnerFrame())
        return view->CurrentText()->OwnerFrame();
    return view->SelectedFrames().isEmpty() ? nullptr : view->SelectedFrames().first();
}

// Finds the text whose format is shown, not the texts a command changes; those come from Targets.
// The text being written in comes first, then the selected frames in their order.
CSubDocument* CViewCommands::ReferenceText(const CSymCoreView* view)
{
    if (!view || !view->GetDocument())
        return nullptr;
    CSubDocument* sub = view->CurrentText();
    if (sub && sub != pageLevel(view))
        return sub;
    for (CFrame* f : view->SelectedFrames()) {
        if (isTextFrame(f))
            return f->Content();
        // A group's first cell that holds text.
        if (f->HasChildren() && f->Content())
            for (CFrame* c : std::as_const(f->Content()->Frames()))
                if (isTextFrame(c))
                    return c->Content();
    }
    return nullptr;
}

// The selection's first letters decide. Without a selection it is the text's current font, and
// without any text a default CLogFont.
CLogFont CViewCommands::ReferenceFont(const CSymCoreView* view)
{
    const CSubDocument* sub = ReferenceText(view);
    if (!sub)
        return CLogFont();
    if (const CText* run = selectionRun(sub))
        return run->m_logFont;
    return sub->CurrentFont();
}

bool CViewCommands::StyleOn(const CSymCoreView* view, Style style)
{
    const CSubDocument* sub = ReferenceText(view);
    if (!sub)
        return false;
    const CText* run = selectionRun(sub);
    // In a mixed selection only the first letters count: bold followed by plain reads as bold.
    const CLogFont font = run ? run->m_logFont : sub->CurrentFont();
    switch (style) {
    case Bold:
        return font.lfWeight >= 700;
    case Underline:
        return font.lfUnderline != 0;
    case Italic:
        return font.lfItalic != 0;
    case Shadow:
        // Shadow is no part of the font, so it is read from the run or the text itself.
        return (run ? run->m_bShadow : sub->CurrentShadow()) != 0;
    }
    return false;
}

int CViewCommands::FontPoints(const CSymCoreView* view)
{
    // The height is in twentieths of a point and may carry either sign: -240 gives 12. The
    // division drops any fraction, and 0 means there is no text.
    return ReferenceText(view) ? std::abs(ReferenceFont(view).lfHeight) / 20 : 0;
}

int CViewCommands::PictureMillimetres(const CSymCoreView* view)
{
    const CSubDocument* sub = ReferenceText(view);
    return sub ? TwipsToMillimetres(pictureTwips(sub)) : 0;
}

// Gives -1 when the cursor is in no paragraph of a text frame.
int CViewCommands::ParagraphAlign(const CSymCoreView* view)
{
    const CParagraph* para = cursorParagraph(view);
    return para ? para->Alignment() : -1;
}

bool CViewCommands::ParagraphShowsPictures(const CSymCoreView* view)
{
    const CParagraph* para = cursorParagraph(view);
    return para && para->PictureMode() != 0;
}

bool CViewCommands::ParagraphHasBullets(const CSymCoreView* view)
{
    const CParagraph* para = cursorParagraph(view);
    return para && para->Bullets() != 0;
}

int CViewCommands::VerticalAlign(const CSymCoreView* view)
{
    const CFrame* f = EditedFrame(view);
    return f ? f->VerticalAlignment() : -1;
}

// Empty without a view or document. A list with entries therefore proves that both exist, which
// the picture commands rely on when they call finish.
QList<CSubDocument*> CViewCommands::Targets(CSymCoreView* view)
{
    if (!view || !view->GetDocument())
        return {};
    return view->formatTargets();
}

bool CViewCommands::ToggleStyle(CSymCoreView* view, Style style)
{
    if (!view || !view->GetDocument())
        return false;
    // One new state is chosen for everything, the opposite of what StyleOn reads. A selection that
    // starts bold and goes on plain becomes plain throughout.
    const bool on = !StyleOn(view, style);
    CTextFormatRequest r;
    switch (style) {
    case Bold:
        r.bold = on;
        r.boldChanged = true;
        break;
    case Underline:
        r.underline = on;
        r.underlineChanged = true;
        break;
    case Italic:
        r.italic = on;
        r.italicChanged = true;
        break;
    case Shadow:
        r.shadow = on ? 1 : 0;
        r.shadowChanged = true;
        break;
    }
    // The list only tells whether there is anything to change; the request itself goes to the
    // view.
    const QList<CSubDocument*> targets = Targets(view);
    if (targets.isEmpty())
        return false;
    view->ApplyTextFormat(r);
    view->setFocus();
    return true;
}

bool CViewCommands::ApplyFontName(CSymCoreView* view, const QString& face)
{
    if (!view || face.isEmpty() || Targets(view).isEmpty())
        return false;
    view->SetFontFace(face);
    view->setFocus();
    return true;
}

bool CViewCommands::ApplyFontPoints(CSymCoreView* view, int points)
{
    if (!view || points <= 0 || Targets(view).isEmpty())
        return false;
    view->SetFontSize(points);
    view->setFocus();
    return true;
}

bool CViewCommands::ApplyFontColour(CSymCoreView* view, int colour)
{
    if (!view || Targets(view).isEmpty())
        return false;
    view->SetFontColour(colour);
    view->setFocus();
    return true;
}

bool CViewCommands::StepFontSize(CSymCoreView* view, bool larger)
{
    if (!view || !view->GetDocument())
        return false;
    // A frame whose text is locked is not made smaller.
    if (!larger && view->TrackedFrame() && view->TrackedFrame()->IsContentLocked())
        return false;
    const int points = FontPoints(view);
    // A size of 0 means no text to read it from, so it must not pass for the lower limit. The
    // limits look at the reference size alone: a selection starting at 72 points is not enlarged,
    // even if smaller letters follow.
    if (Targets(view).isEmpty() || (larger && points >= 72) || (!larger && points > 0 && points <= 8))
        return false;
    CTextFormatRequest r;
    // 1 asks for a step up, 2 for a step down.
    r.sizeStep = larger ? 1 : 2;
    view->ApplyTextFormat(r);
    view->setFocus();
    return true;
}

bool CViewCommands::StepPictureSize(CSymCoreView* view, bool larger)
{
    const QList<CSubDocument*> targets = Targets(view);
    if (targets.isEmpty())
        return false;
    for (CSubDocument* sub : targets)
        sub->ChangeGraphicSize(larger, true);
    finish(view, targets);
    return true;
}

// Only a size above 200 fills in the refusal, and that is tested before the targets, so it is
// reported even with nothing to change. Zero and below fail without a text. The refusal pointer
// may be null.
bool CViewCommands::ApplyPictureMillimetres(CSymCoreView* view, int millimetres, QString* refusal)
{
    if (millimetres > 200) {
        if (refusal)
            *refusal = TooLargeText();
        return false;
    }
    if (millimetres <= 0)
        return false;
    const QList<CSubDocument*> targets = Targets(view);
    if (targets.isEmpty())
        return false;
    const int twips = MillimetresToTwips(millimetres);
    for (CSubDocument* sub : targets) {
        sub->SetCurrentGraphicSize(twips);
        sub->SetTextModeGraphicSize(twips);
        // Without a selection the word at the cursor is resized too, provided it has pictures. It
        // is measured last, when both of its size values are in place.
        if (sub->IsSelectionEmpty()) {
            CParagraph* para = sub->GetParagraph(sub->Cursor().m_nPara);
            CPicsWord* word = para ? para->GetWord(sub->Cursor().m_nWord) : nullptr;
            if (word && !word->Graphics().isEmpty()) {
                word->SetGraphicSizeValue(twips);
                word->SetGraphicSize(twips);
                word->Measure();
            }
        } else {
            // The range is passed with its earlier end first, whichever way the selection was
            // made.
            const bool forward = sub->SelectionStart().IsBefore(sub->SelectionEnd());
            sub->SetGraphicSizeInRange(twips, forward ? sub->SelectionStart() : sub->SelectionEnd(),
                                       forward ? sub->SelectionEnd() : sub->SelectionStart());
        }
    }
    finish(view, targets);
    return true;
}

bool CViewCommands::ApplyPictureColour(CSymCoreView* view, int colour)
{
    const QList<CSubDocument*> targets = Targets(view);
    if (targets.isEmpty())
        return false;
    for (CSubDocument* sub : targets) {
        sub->SetCurrentGraphicColour(colour);
        // Without a selection only the current colour is set; unlike with the size, the word at
        // the cursor is left as it is.
        if (sub->IsSelectionEmpty())
            continue;
        const bool forward = sub->SelectionStart().IsBefore(sub->SelectionEnd());
        sub->SetGraphicColourInRange(colour, forward ? sub->SelectionStart() : sub->SelectionEnd(),
                                     forward ? sub->SelectionEnd() : sub->SelectionStart());
    }
    finish(view, targets);
    return true;
}

bool CViewCommands::SetVerticalAlign(CSymCoreView* view, int value)
{
    if (!view || !view->GetDocument())
        return false;
    QList<CFrame*> frames;
    // Collects the frames that can be aligned. A group stands for its cells, each tested for its
    // own lock; pictures and lines are passed over. Whatever is added has content, which the loop
    // below relies on.
    const auto add = [&frames](CFrame* f) {
        if (!f || f->PictureMode() || f->IsLine())
            return;
        if (f->HasChildren() && f->Content()) {
            for (CFrame* c : std::as_const(f->Content()->Frames()))
                if (!c->IsContentLocked() && c->IsPlainFrame() && c->Content())
                    frames << c;
        } else if (!f->IsContentLocked() && f->Content()) {
            frames << f;
        }
    };
    // With fewer than two frames selected, EditedFrame decides, so the frame being written in
    // comes before a single selected one.
    if (view->SelectedFrames().size() >= 2)
        for (CFrame* f : std::as_const(view->SelectedFrames()))
            add(f);
    else
        add(EditedFrame(view));
    if (frames.isEmpty())
        return false;
    QList<CSubDocument*> changed;
    for (CFrame* f : std::as_const(frames)) {
        f->SetVerticalAlignment(value);
        changed << f->Content();
    }
    finish(view, changed);
    return true;
}

bool CViewCommands::ToggleBullets(CSymCoreView* view)
{
    // The order of the tests matters: HasTextTarget makes sure of the text and its frame before
    // the lock is asked for.
    if (!HasTextTarget(view) || view->CurrentText()->OwnerFrame()->IsContentLocked())
        return false;
    view->CurrentText()->ToggleBullets();
    finish(view, {view->CurrentText()});
    return true;
}

bool CViewCommands::Indent(CSymCoreView* view, bool right)
{
    if (!HasTextTarget(view) || view->CurrentText()->OwnerFrame()->IsContentLocked())
        return false;
    if (right)
        view->CurrentText()->IndentRight();
    else
        view->CurrentText()->IndentLeft();
    finish(view, {view->CurrentText()});
    return true;
}

// Writes settings only; the document is neither marked as changed nor given an undo step.
bool CViewCommands::RememberAsDefault(CSymCoreView* view)
{
    if (!HasTextTarget(view))
        return false;
    const CSubDocument* sub = view->CurrentText();
    // Paragraphs with pictures and those without keep separate defaults: the font size goes to
    // "Font Size Frame" for the first and "Font Size Frame(T)" for the second.
    const QString suffix = ParagraphShowsPictures(view) ? QString() : QStringLiteral("(T)");
    const QString graphic = QStringLiteral("Graphic");
    const QString font = QStringLiteral("Font");
    // Name and size come from the selection's first letters when there are any, while both colours
    // are the text's current ones.
    const CLogFont f = ReferenceFont(view);
    const auto set = [](const QString& section, const QString& key, const QString& value) {
        CAppEnvironment::SetCurrentValue(section, key, value);
    };
    set(graphic, QStringLiteral("Graphic Color Frame") + suffix, QString::number(sub->CurrentGraphicColour()));
    // In text mode a size of nothing leaves the remembered size alone.
    if (!suffix.isEmpty() ? pictureTwips(sub) > 0 : true)
        set(graphic, QStringLiteral("Graphic Size Frame") + suffix, QString::number(pictureTwips(sub)));
    set(font, QStringLiteral("Font Size Frame") + suffix, QString::number(std::abs(f.lfHeight) / 20));
    set(font, QStringLiteral("Font Color Frame") + suffix, QString::number(sub->CurrentTextColour()));
    set(font, QStringLiteral("Font Name Frame") + suffix, f.lfFaceName);
    view->setFocus();
    return true;
}

namespace {

// The frames fitting acts on: those selected, or the one being written in;
// each keeps its size and holds text of its own.
QList<CFrame*> fitTargets(const CSymCoreView* view)
{
    QList<CFrame*> frames;
    if (!view || !view->GetDocument())
        return frames;
    // Here a selection comes before the frame being written in, the other way round from
    // EditedFrame.
    QList<CFrame*> chosen = view->SelectedFrames();
    if (chosen.isEmpty())
        if (CFrame* f = CViewCommands::EditedFrame(view))
            chosen << f;
    for (CFrame* f : std::as_const(chosen)) {
        // A group is judged by its cells, one by one; its own size setting and lock are not asked.
        if (f->HasChildren() && f->Content()) {
            for (CFrame* c : std::as_const(f->Content()->Frames()))
                if (c->IsFixedSize() && !c->IsContentLocked() && c->IsPlainFrame() && c->Content())
                    frames << c;
        } else if (f->IsFixedSize() && !f->IsContentLocked() && f->IsPlainFrame() && f->Content()) {
            frames << f;
        }
    }
    return frames;
}

} // namespace

// Uses the same list as FitContentToFrames, so the button and the command agree on when there is
// something to fit. The bar asks this on its timer, so building the list must not change anything.
bool CViewCommands::CanFitContent(const CSymCoreView* view)
{
    return !fitTargets(view).isEmpty();
}

bool CViewCommands::FitContentToFrames(CSymCoreView* view)
{
    const QList<CFrame*> frames = fitTargets(view);
    if (frames.isEmpty())
        return false;
    QList<CSubDocument*> changed;
    for (CFrame* f : frames) {
        int offset[2] = {}, size[2] = {};
        f->GetTextArea(offset, size);
        CSubDocument* text = f->Content();
        // The text is first laid out at the area's width, so that the bottom measured below is up
        // to date.
        text->SetWidth(size[0]);
        text->FormatWords(size[0]);
        text->LayoutParagraphs(0, 0);
        const int bottom = text->Paragraphs().isEmpty() ? 0 : text->Paragraphs().last()->Bottom();
        // With an area 3000 high, a text ending at 3400 is refitted, and one ending at 2600 or
        // exactly at 3000 is grown. An empty text counts as ending at 0.
        if (bottom > size[1])
            text->RefitFrame(size[0], size[1]);
        else
            text->GrowToFitTwice(size[0], size[1]);
        changed << text;
    }
    // The closing steps are those of finish without its new layout, as LayoutAndGrowFrame would
    // lay out again the texts just fitted. Linked copies follow once all the frames are done.
    CSymCoreDoc* doc = view->GetDocument();
    for (CFrame* f : frames)
        if (f->LinkId() >= 0)
            f->SyncLinkedFrames();
    doc->SetModifiedFlag(true);
    doc->m_bUndoSaved = 0;
    doc->SaveUndoState();
    view->Refresh();
    view->setFocus();
    return true;
}

int CViewCommands::MillimetresToTwips(int millimetres)
{
    // Twips are 1440 to the inch, and the fraction is cut off: 10 mm is 566.9 and gives 566.
    return int(millimetres * 1440 * 0.03937007874015748);
}

int CViewCommands::TwipsToMillimetres(int twips)
{
    // The added 1 makes up for the fraction cut off on the way in: 566 twips are 9.98 mm, cut to 9
    // and shown as 10. Zero and below give 0.
    return twips > 0 ? 1 + int(std::trunc(twips * 25.4 / 1440.0)) : 0;
}

QString CViewCommands::TooLargeText()
{
    return QStringLiteral("Ha hecho el gráfico excesivamente grande.");
}
