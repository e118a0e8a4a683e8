// The page view's editing: keys typed into the text of the selected frame
// (a Space or Tab completes a word, which is looked up and gets its
// pictures), the caret, frames moved by the arrows in frame editing, hit
// testing of the page; undo and redo. The mouse's gestures are in
// CSymCoreViewMouse.cpp.
#include "CSymCoreView.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CLocalPath.h"
#include "CMetaDataList.h"
#include "CParagraph.h"
#include "CPictureButton.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"
#include "CTextCursor.h"
#include "CTextMeasure.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QPainter>

#include <cmath>

bool CSymCoreView::IsObjectState() const
{
    return (m_pTracker && m_pTracker->SelectionState() == 2) || m_listSelFrames.size() > 1;
}

void CSymCoreView::Refresh()
{
    if (!m_pDoc)
        return;
    if (!m_pCurSubDoc)
        m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    leaveTypedWord(m_pCurSubDoc);
    viewport()->update();
    emit changed();
}

void CSymCoreView::leaveTypedWord(CSubDocument* sub)
{
    // A word whose picture F11 kept while its text was typed anew is
    // finished once the caret stands in another word: the new text and
    // the kept picture become a wordlist entry.
    if (!sub || !sub->TypingWord())
        return;
    const CParagraph* para = sub->GetParagraph(sub->Cursor().m_nPara);
    if (para && para->Words().contains(sub->TypingWord()) && para->GetWord(sub->Cursor().m_nWord) == sub->TypingWord())
        return;
    keepSkinTonedPicture(sub->TypingWord());
    sub->ResymboliseLastWord();
}

void CSymCoreView::keepSkinTonedPicture(CPicsWord* word)
{
    // A metafile shown in a skin tone other than the first is learnt as
    // it is shown: the picture in that tone becomes a file of its own
    // among the recoloured pictures, and the word names it.
    CGraphic* picture = nullptr;
    for (CGraphic* g : std::as_const(word->Graphics()))
        if (g->m_nPosition == 0) {
            picture = g;
            break;
        }
    if (!picture && !word->Graphics().isEmpty())
        picture = word->Graphics().last();
    if (!picture || !(picture->m_nSkinTone > 1 || CAppContext::app().skinTone != 1))
        return;
    const QString source = CAppEnvironment::ResolvePicturePath(picture->m_strPath, picture->m_nColourMode);
    const QString lower = source.toLower();
    if (!lower.endsWith(QLatin1String(".emf")) && !lower.endsWith(QLatin1String(".wmf")))
        return;
    const QString folder = RecolouredPictureFolder();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return;
    const QString target =
        folder + QLatin1Char('/') + RecolouredPictureName(folder, picture->m_strPath, QDateTime::currentDateTime());
    CColourList* colours = picture->m_colourMap.isEmpty() ? nullptr : &picture->m_colourMap;
    const int lineClass = CMetaDataList::WmfLineClass(picture->m_rect.Height() * 100 / 1440);
    const int tone = picture->m_nSkinTone > 0 ? picture->m_nSkinTone : CAppContext::app().skinTone;
    // Not written (a file the player refuses): the word keeps its picture.
    if (!CMetaDataList::SaveRecolouredMetafile(target, source, lineClass, 0xFFFFFF, qMax(0, picture->m_crColour),
                                              colours, false, tone))
        return;
    // The same tone again leaves the toned colours as they are.
    picture->m_strPath = target;
    picture->m_colourMap.clear();
}

void CSymCoreView::ResetSelectionToCaret()
{
    if (!m_pCurSubDoc)
        return;
    m_pCurSubDoc->SetSelectionStart(m_pCurSubDoc->Cursor());
    m_pCurSubDoc->SetSelectionEnd(m_pCurSubDoc->Cursor());
}

void CSymCoreView::saveUndo()
{
    // The step after an edit: the document has changed.
    if (!m_pDoc)
        return;
    m_pDoc->SetModifiedFlag(true);
    m_pDoc->m_bUndoSaved = 0;
    m_pDoc->SaveUndoState();
}

int CSymCoreView::EditKeyFor(QChar ch)
{
    switch (ch.unicode()) {
    case 8:
        return EditBackspace;
    case 9:
    case 32:
        return EditBlank;
    case 13:
        return EditEnter;
    default:
        return EditCharacter;
    }
}

void CSymCoreView::ProcessChar(QChar ch)
{
    if (!m_pTracker || ch.unicode() == 27 || !m_pDoc || !CAppContext::app().inputEnabled)
        return;
    m_pDoc->m_bUndoSaved = 0;
    m_pDoc->SetModifiedFlag(true);
    if (m_pCurSubDoc) {
        HandleEditKey(ch, EditKeyFor(ch), m_pCurSubDoc);
        ResetSelectionToCaret();
    }
    // Undo steps back a word or a sentence at a time.
    static const QString marks = QStringLiteral(".,!?\t");
    if ((ch.unicode() == 13 || ch.unicode() == 8 || marks.contains(ch)) && m_pCurSubDoc && !m_pCurSubDoc->TypingWord())
        saveUndo();
}

void CSymCoreView::OnKeyDown(int key)
{
    if (!CAppContext::app().inputEnabled)
        return;
    switch (key) {
    case Qt::Key_Up:
        HandleEditKey(QChar(), EditUp, m_pCurSubDoc);
        break;
    case Qt::Key_Down:
        HandleEditKey(QChar(), EditDown, m_pCurSubDoc);
        break;
    case Qt::Key_Left:
        HandleEditKey(QChar(), EditLeft, m_pCurSubDoc);
        break;
    case Qt::Key_Right:
        HandleEditKey(QChar(), EditRight, m_pCurSubDoc);
        break;
    case Qt::Key_F11:
        HandleEditKey(QChar(), EditF11, m_pCurSubDoc);
        break;
    case Qt::Key_Delete: {
        // Deleting frames takes its own snapshots.
        const bool frames = EditMode() == 2 || IsObjectState();
        HandleEditKey(QChar(), EditDelete, m_pCurSubDoc);
        if (!frames)
            saveUndo();
        break;
    }
    default:
        break;
    }
}

void CSymCoreView::HandleEditKey(QChar ch, int type, CSubDocument* sub)
{
    if (!m_pDoc)
        return;
    const int mode = EditMode();
    if (type == EditDelete && (mode == 2 || IsObjectState())) {
        DeleteSelectedFrames();
        return;
    }
    if (mode == 1 && sub == m_pDoc->m_pMainSubDoc)
        return;
    switch (type) {
    case EditUp:
    case EditDown:
    case EditLeft:
    case EditRight:
        arrowKey(type, sub);
        return;
    case EditF11:
        keepPictureForNewText(sub);
        return;
    case EditDelete:
        deleteForward(sub);
        return;
    default:
        break;
    }
    if (sub && typeKey(ch, type, sub))
        followLinkedCopies(sub->OwnerFrame());
}

void CSymCoreView::arrowKey(int type, CSubDocument* sub)
{
    CFrame* owner = sub ? sub->OwnerFrame() : nullptr;
    if (m_pTracker && (m_pTracker->SelectionState() == 2 || EditMode() == 2)) {
        // A frame selected as a whole moves 20 twips a press.
        if (!m_pTracker->IsPositionLocked()) {
            const int step = (type == EditUp || type == EditLeft) ? -20 : 20;
            if (type == EditUp || type == EditDown)
                m_pTracker->SetTop(m_pTracker->Top() + step);
            else
                m_pTracker->SetLeft(m_pTracker->Left() + step);
            m_pDoc->SetModifiedFlag(true);
        }
    } else if (sub && owner && owner->IsPlainFrame()) {
        CTextPos& c = sub->Cursor();
        if (type == EditLeft)
            sub->CursorLeft(c);
        else if (type == EditRight)
            sub->CursorRight(c);
        else
            moveCursorLine(sub, type == EditUp ? -1 : 1);
        sub->FollowFormatAt(c);
        ResetSelectionToCaret();
    }
    Refresh();
}

void CSymCoreView::keepPictureForNewText(CSubDocument* sub)
{
    const CFrame* owner = sub ? sub->OwnerFrame() : nullptr;
    if (!sub || EditMode() == 2 || IsObjectState() || (owner && owner->IsContentLocked()))
        return;
    sub->KeepPictureChangeText(sub->Cursor());
    // The word's text is gone, to be written anew: the document changed.
    m_pDoc->SetModifiedFlag(true);
    // The refresh sees no word being typed anew, so the caret does not
    // take this one as left behind.
    CPicsWord* kept = sub->TypingWord();
    sub->SetTypingWord(nullptr);
    sub->FormatWords(sub->Width());
    Refresh();
    sub->SetTypingWord(kept);
}

void CSymCoreView::deleteForward(CSubDocument* sub)
{
    const CFrame* owner = sub ? sub->OwnerFrame() : nullptr;
    if (!sub || (owner && (owner->IsContentLocked() || owner->IsLine() || owner->HasChildren() || owner->PictureMode())))
        return;
    if (sub->IsSelectionEmpty()) {
        // Delete is a step right and a Backspace.
        CTextPos next = sub->Cursor();
        if (sub->CursorRight(next)) {
            sub->SetCursor(next);
            if (CPicsWord* w = wordAtCursor(sub))
                DeleteBackward(w);
        }
    } else {
        DeleteSelectedText();
    }
    Refresh();
}

bool CSymCoreView::typeKey(QChar ch, int type, CSubDocument* sub)
{
    const CFrame* owner = sub->OwnerFrame();
    if (EditMode() == 2 || IsObjectState() || (owner && owner->IsContentLocked()))
        return false;
    if ((type == EditCharacter || type == EditEnter || type == EditBlank) && !sub->IsSelectionEmpty())
        DeleteSelectedText();
    CPicsWord* word = wordAtCursor(sub);
    if (!word || word->IsMarkerWord() || word->IsBulletWord())
        return false;
    switch (type) {
    case EditCharacter:
        TypeCharacter(ch, word);
        if (CAppContext::app().speakLetter)
            SpeakText(QString(ch));
        break;
    case EditBlank: {
        // The word is heard as it is finished, and the sentence a full stop
        // (not an abbreviation's) has just ended.
        const CAppContext& app = CAppContext::app();
        if (app.speakWord)
            SpeakText(sub->GetWordTextAt(sub->Cursor(), nullptr, nullptr).trimmed());
        CompleteWord(ch, word);
        if (app.speakSentence)
            speakFinishedSentence(sub);
        break;
    }
    case EditBackspace:
        DeleteBackward(word);
        break;
    case EditEnter: {
        // The sentence Enter ends is heard (not after an empty paragraph).
        const int para = sub->Cursor().m_nPara;
        const CParagraph* ended = sub->GetParagraph(para);
        const bool empty = !ended || ended->IsEmpty();
        InsertParagraphBreak(word);
        if (CAppContext::app().speakSentence && !empty)
            speakLastSentenceOf(sub, para);
        break;
    }
    default:
        break;
    }
    return true;
}

void CSymCoreView::followLinkedCopies(CFrame* owner)
{
    if (owner && owner->LinkId() >= 0)
        SyncMasterCopies(owner);
    else if (owner && owner->Parent() && owner->Parent()->OwnerFrame())
        // A cell or member of a master element: the same member of each
        // copy follows.
        owner->SyncLinkedFrames();
}

CPicsWord* CSymCoreView::wordAtCursor(CSubDocument* sub) const
{
    return sub ? CTextCursor(sub).WordAtCursor() : nullptr;
}

void CSymCoreView::layoutAfterEdit(CSubDocument* sub, CParagraph* para)
{
    CTextCursor(sub).LayOut(para);
}

void CSymCoreView::lookUp(CSubDocument* sub, CPicsWord* word, CTextPos& at)
{
    CTextCursor(sub).LookUp(word, at);
}

void CSymCoreView::showTextChange(const CTextChange& change, bool refresh)
{
    if (!change.changed())
        return;
    if (change.caretWord)
        followPage(change.caretWord);
    if (refresh)
        Refresh();
}

void CSymCoreView::TypeCharacter(QChar ch, CPicsWord* word)
{
    showTextChange(CTextCursor(m_pCurSubDoc).TypeCharacter(ch, word), m_bCaretVisible);
}

void CSymCoreView::CompleteWord(QChar ch, CPicsWord* word)
{
    showTextChange(CTextCursor(m_pCurSubDoc).CompleteWord(ch, word), true);
}

void CSymCoreView::DeleteBackward(CPicsWord* word)
{
    showTextChange(CTextCursor(m_pCurSubDoc).DeleteBackward(word), true);
}

void CSymCoreView::InsertParagraphBreak(CPicsWord* word)
{
    showTextChange(CTextCursor(m_pCurSubDoc).BreakParagraph(word), true);
}

void CSymCoreView::DeleteSelectedText()
{
    CSubDocument* sub = m_pCurSubDoc;
    if (!sub || sub->IsSelectionEmpty())
        return;
    // The whole stretch goes in one step, laid out once.
    showTextChange(CTextCursor(sub).RemoveSelection(), true);
}

void CSymCoreView::SyncMasterCopies(CFrame* owner)
{
    for (CFrame* f : m_pDoc->m_pMainSubDoc->Frames()) {
        if (f == owner || f->LinkId() != owner->LinkId() || !f->Content())
            continue;
        f->Content()->DeleteContent();
        f->Content()->CopyFrom(*owner->Content(), f->Page());
        f->Content()->SetOwnerFrame(f);
        f->SetHeight(owner->Height());
        f->SetWidth(owner->Width());
    }
    Refresh();
}

void CSymCoreView::followPage(CPicsWord* word)
{
    const int page = WordPage(word);
    if (page != 10000 && page > 2 * m_nCurPage && PageLayout() == 3) {
        ++m_nCurPage;
        viewport()->update();
    }
}

void CSymCoreView::moveCursorLine(CSubDocument* sub, int direction)
{
    // One line up or down: the word on the neighbouring line nearest the
    // caret's x.
    int height = 0;
    const QPoint at = PosToPoint(sub->Cursor(), sub, &height);
    const QPoint target(at.x(), direction < 0 ? at.y() - 10 : at.y() + height + 10);
    CTextPos found;
    if (HitTestText(sub, target, found))
        sub->SetCursor(found);
}

QPoint CSymCoreView::subDocOrigin(const CSubDocument* sub) const
{
    // Where the subdocument's text starts, in page-relative twips.
    if (!m_pDoc || !sub)
        return QPoint();
    const QPoint offset = GetSubDocOffset(sub);
    int x = m_pDoc->m_nLeftMargin + offset.x();
    int y = m_pDoc->m_nTopMargin + offset.y();
    if (sub == m_pDoc->m_pMainSubDoc) {
        x = m_pDoc->m_nLeftMargin;
        y = m_pDoc->m_nTopMargin;
    }
    // A frame's text scrolled inside it is drawn higher up.
    return QPoint(x, y - ContentScroll(sub));
}

QPoint CSymCoreView::PosToPoint(const CTextPos& pos, const CSubDocument* sub, int* height) const
{
    if (height)
        *height = 0;
    const CParagraph* para = sub ? sub->GetParagraph(pos.m_nPara) : nullptr;
    const CPicsWord* word = para ? para->GetWord(pos.m_nWord) : nullptr;
    if (!word)
        return QPoint(-1, -1);
    const QPoint origin = subDocOrigin(sub);
    const int page = WordPage(word);
    int x = origin.x() + para->ReservedA() + word->Box().left;
    int y = origin.y() + para->Top() + word->Box().top - GetPageTop(page - 1);
    if (PageLayout() == 3 && m_nCurPage != 1 && page % 2 == 1)
        x += m_rectPage.Width();
    const CText* run = word->Runs().value(pos.m_nRun);
    if (run) {
        // Runs follow one another from the first run's left.
        x += word->Runs().first()->m_rect.left;
        for (int i = 0; i < pos.m_nRun; ++i)
            x += CTextMeasure::TextWidth(word->Runs().at(i)->m_logFont, word->Runs().at(i)->m_strText);
        x += CTextMeasure::TextWidth(run->m_logFont, run->m_strText.left(pos.m_nChar));
        y += run->m_rect.top;
        if (height)
            *height = qMax(run->m_rect.Height(), qAbs(run->m_logFont.lfHeight));
    } else if (height) {
        *height = qMax(200, word->Box().Height());
    }
    return QPoint(x, y);
}

QRect CSymCoreView::CaretRect() const
{
    if (!m_pCurSubDoc || !m_pDoc || m_pCurSubDoc == m_pDoc->m_pMainSubDoc || !m_pTracker || IsObjectState()
        || EditMode() == 2)
        return QRect();
    int height = 0;
    const QPoint p = PosToPoint(m_pCurSubDoc->Cursor(), m_pCurSubDoc, &height);
    if (p.x() < 0)
        return QRect();
    const QTransform t = PageTransform();
    const QPoint top = t.map(p);
    const QPoint bottom = t.map(QPoint(p.x(), p.y() + height));
    // As wide as a ninth of its height: a thin bar by small letters, a
    // firmer one by large ones.
    const int pixels = qMax(2, bottom.y() - top.y());
    const QRect caret(top.x(), top.y(), qMax(1, pixels / 9), pixels);
    // In a frame that scrolls its text the caret shows only inside the
    // text area, as the text does.
    const QRect clip = FrameTextClip(m_pTracker);
    if (m_pCurSubDoc == m_pTracker->Content() && !clip.isEmpty())
        return caret.intersected(t.mapRect(clip).adjusted(0, 0, 2, 0));
    return caret;
}

bool CSymCoreView::HitTestText(const CSubDocument* sub, QPoint logical, CTextPos& pos) const
{
    if (!sub || sub->Paragraphs().isEmpty())
        return false;
    const QPoint origin = subDocOrigin(sub);
    // The line nearest the point, then the word on it, then the character.
    int bestPara = -1, bestWord = -1;
    qint64 bestDistance = -1;
    for (int p = 0; p < sub->Paragraphs().size(); ++p) {
        const CParagraph* para = sub->Paragraphs().at(p);
        for (int w = 0; w < para->Words().size(); ++w) {
            const CPicsWord* word = para->Words().at(w);
            const int page = WordPage(word);
            QRect r(origin.x() + para->ReservedA() + word->Box().left,
                    origin.y() + para->Top() + word->Box().top - GetPageTop(page - 1), qMax(1, word->Box().Width()),
                    qMax(1, word->Box().Height()));
            if (PageLayout() == 3 && m_nCurPage != 1 && page % 2 == 1)
                r.translate(m_rectPage.Width(), 0);
            const int dy = logical.y() < r.top() ? r.top() - logical.y() : (logical.y() > r.bottom() ? logical.y() - r.bottom() : 0);
            const int dx = logical.x() < r.left() ? r.left() - logical.x() : (logical.x() > r.right() ? logical.x() - r.right() : 0);
            const qint64 d = qint64(dy) * 100000 + dx;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                bestPara = p;
                bestWord = w;
            }
        }
    }
    if (bestPara < 0)
        return false;
    pos.m_nPara = bestPara;
    pos.m_nWord = bestWord;
    pos.m_nRun = pos.m_nChar = 0;
    const CParagraph* para = sub->Paragraphs().at(bestPara);
    const CPicsWord* word = para->Words().at(bestWord);
    int x = origin.x() + para->ReservedA() + word->Box().left;
    const int page = WordPage(word);
    if (PageLayout() == 3 && m_nCurPage != 1 && page % 2 == 1)
        x += m_rectPage.Width();
    for (int r = 0; r < word->Runs().size(); ++r) {
        const CText* run = word->Runs().at(r);
        if (r == 0)
            x += run->m_rect.left;
        const QString& text = run->m_strText;
        for (int k = 0; k <= text.size(); ++k) {
            const int before = CTextMeasure::TextWidth(run->m_logFont, text.left(k));
            const int after = k < text.size() ? CTextMeasure::TextWidth(run->m_logFont, text.left(k + 1)) : before;
            if (logical.x() < x + (before + after) / 2 || k == text.size()) {
                pos.m_nRun = r;
                pos.m_nChar = k;
                if (logical.x() < x + (before + after) / 2)
                    return true;
                break;
            }
        }
        x += CTextMeasure::TextWidth(run->m_logFont, text);
    }
    // Past a word that ends with its blank: before the blank, so typing
    // goes on in the word; the last word of a paragraph takes the end.
    if (!word->Runs().isEmpty()) {
        const CText* last = word->Runs().last();
        pos.m_nRun = int(word->Runs().size()) - 1;
        pos.m_nChar = int(last->m_strText.size());
    }
    return true;
}

QPoint CSymCoreView::DeviceToPage(QPoint device) const
{
    bool ok = false;
    const QTransform inverse = PageTransform().inverted(&ok);
    return ok ? inverse.map(device) : QPoint();
}

CFrame* CSymCoreView::FrameAt(QPoint device, int margin, int fromIndex) const
{
    if (!m_pDoc)
        return nullptr;
    const QList<CFrame*>& frames = m_pDoc->m_pMainSubDoc->Frames();
    const QTransform t = PageTransform();
    // Frames of the every-page layer are drawn on each page but taken
    // only outside the page.
    QRect pages(0, 0, m_rectPage.Width(), m_rectPage.Height());
    if (PageLayout() == 3 && m_nCurPage != 1 && !m_rectPage2.IsRectEmpty())
        pages.setRight(m_rectPage2.right - m_rectPage.left);
    const bool inPage = t.mapRect(pages).contains(device);
    // Later frames lie over earlier ones.
    const int top = fromIndex < 0 ? int(frames.size()) - 1 : qMin(fromIndex, int(frames.size()) - 1);
    for (int i = top; i >= 0; --i) {
        CFrame* f = frames.at(i);
        if (!isPageShown(f->Page()) || (f->MasterSide() == 1 && f->Page() % 2) || (f->MasterSide() == 2 && f->Page() % 2 == 0))
            continue;
        if (f->Page() == 10000 && inPage)
            continue;
        CRect r = GetFrameRect(f);
        OffsetFrameRectForPage(f, r);
        if (f->IsLine() && !f->IsPolyline()) {
            // A straight line is taken only near its stroke, not anywhere
            // in the box it spans.
            if (IsPointOnLine(f, r.left, r.top, r.right, r.bottom, DeviceToPage(device)))
                return f;
            continue;
        }
        const QRect d = t.mapRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized());
        if (d.adjusted(-margin, -margin, margin, margin).contains(device))
            return f;
    }
    return nullptr;
}

bool CSymCoreView::IsPointOnLine(const CFrame* line, int left, int top, int right, int bottom, QPoint p)
{
    // The stroke runs corner to corner, turned over as the line is.
    const double x1 = line->IsFlippedHorizontally() ? right : left;
    const double x2 = line->IsFlippedHorizontally() ? left : right;
    const double y1 = line->IsFlippedVertically() ? bottom : top;
    const double y2 = line->IsFlippedVertically() ? top : bottom;
    if (p.x() < qMin(left, right) - 20000 || p.x() > qMax(left, right) + 20000 || p.y() < qMin(top, bottom) - 20000
        || p.y() > qMax(top, bottom) + 20000)
        return false;
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = dx * dx + dy * dy;
    if (length > 0) {
        const double c = dx * (p.y() - y1) - (p.x() - x1) * dy;
        // The squared distance from the line, in twips.
        if (std::trunc(c * c / length) >= 20001)
            return false;
    }
    QRect box = QRect(QPoint(qMin(left, right), qMin(top, bottom)), QPoint(qMax(left, right), qMax(top, bottom)));
    if (box.height() < 200)
        box.adjust(0, -200, 0, 200);
    if (box.width() < 200)
        box.adjust(-200, 0, 200, 0);
    return box.contains(p);
}

CFrame* CSymCoreView::CellAt(const CFrame* group, QPoint device) const
{
    if (!group || !group->Content())
        return nullptr;
    const QList<CFrame*>& members = group->Content()->Frames();
    for (int i = int(members.size()) - 1; i >= 0; --i)
        if (FrameDeviceRect(members.at(i)).contains(device))
            return members.at(i);
    return nullptr;
}

QRect CSymCoreView::FrameDeviceRect(const CFrame* frame) const
{
    CRect r = GetFrameRect(frame);
    OffsetFrameRectForPage(frame, r);
    return PageTransform().mapRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized());
}

int CSymCoreView::HandleHit(const CFrame* frame, QPoint device) const
{
    // 1 top-left, 2 top, 3 top-right, 4 left, 5 right, 6 bottom-left,
    // 7 bottom, 8 bottom-right, 9 inside, 0 outside.
    const QRect r = FrameDeviceRect(frame);
    const int h = HandleSize;
    const QRect outer = r.adjusted(-h, -h, h, h);
    if (!outer.contains(device))
        return 0;
    const int xs[3] = {outer.left(), outer.left() + (outer.width() - h) / 2, outer.right() - h + 1};
    const int ys[3] = {outer.top(), outer.top() + (outer.height() - h) / 2, outer.bottom() - h + 1};
    static const int codes[3][3] = {{TopLeft, Top, TopRight}, {Left, NoHandle, Right}, {BottomLeft, Bottom, BottomRight}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (codes[row][col] == NoHandle)
                continue;
            if (QRect(xs[col] - 1, ys[row] - 1, h + 2, h + 2).contains(device))
                return codes[row][col];
        }
    return r.contains(device) ? Inside : NoHandle;
}

void CSymCoreView::OnEditUndo()
{
    if (!m_pDoc || !m_pDoc->Undo())
        return;
    // The document is no longer the one saved (nor the one shown before).
    m_pDoc->SetModifiedFlag(true);
    afterSnapshot();
}

void CSymCoreView::OnEditRedo()
{
    if (!m_pDoc || !m_pDoc->Redo())
        return;
    m_pDoc->SetModifiedFlag(true);
    afterSnapshot();
}

void CSymCoreView::afterSnapshot()
{
    // The frames were made again from the snapshot: nothing may keep the
    // old ones.
    m_listSelFrames.clear();
    m_pTracker = nullptr;
    m_pLineInProgress = nullptr;
    m_pHoverFrame = nullptr;
    m_bLineArmed = false;
    m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    // The state shown is the snapshot restored: recording it again would
    // take the place of the steps redo reaches, and a second undo would
    // only come back to it.
    SetCurrentPage(m_nCurPage);
    Refresh();
}

void CSymCoreView::keyPressEvent(QKeyEvent* event)
{
    handleKey(event);
    // The caret the keys moved stays in sight: inside a frame that scrolls
    // its text first, then in the window.
    if (event->isAccepted()) {
        KeepCaretInFrame();
        EnsureCaretVisible();
    }
}

namespace {

// The view's own shortcuts.
enum class ViewKey {
    Undo,
    Redo,
    ZoomIn,
    ZoomOut,
    ZoomFit,
    Copy,
    CopyPicture,
    Cut,
    Duplicate,
    Paste,
    PastePicture,
    Print,
    PreviousPage,
    NextPage,
    SpeakWord,
    SpeakSentence
};

struct ViewShortcut {
    QKeySequence keys;
    ViewKey command;
};

const QList<ViewShortcut>& viewShortcuts()
{
    static const QList<ViewShortcut> table{
        {QKeySequence(Qt::CTRL | Qt::Key_Z), ViewKey::Undo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), ViewKey::Redo},
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), ViewKey::ZoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), ViewKey::ZoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), ViewKey::ZoomOut},
        {QKeySequence(Qt::CTRL | Qt::Key_0), ViewKey::ZoomFit},
        {QKeySequence(Qt::CTRL | Qt::Key_C), ViewKey::Copy},
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), ViewKey::CopyPicture},
        {QKeySequence(Qt::CTRL | Qt::Key_X), ViewKey::Cut},
        {QKeySequence(Qt::CTRL | Qt::Key_D), ViewKey::Duplicate},
        {QKeySequence(Qt::CTRL | Qt::Key_V), ViewKey::Paste},
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V), ViewKey::PastePicture},
        {QKeySequence(Qt::CTRL | Qt::Key_P), ViewKey::Print},
        {QKeySequence(Qt::Key_PageUp), ViewKey::PreviousPage},
        {QKeySequence(Qt::Key_PageDown), ViewKey::NextPage},
        {QKeySequence(Qt::Key_F6), ViewKey::SpeakWord},
        {QKeySequence(Qt::Key_F7), ViewKey::SpeakSentence},
    };
    return table;
}

// The shortcut a key press is, or none. Shift, and then Alt, held with a
// shortcut's keys leave it that shortcut; the page and speech keys work
// with any key held.
const ViewShortcut* shortcutFor(const QKeyEvent* event)
{
    const Qt::Key key = Qt::Key(event->key());
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const Qt::KeyboardModifiers tries[] = {mods, mods & ~Qt::ShiftModifier,
                                           mods & ~(Qt::ShiftModifier | Qt::AltModifier), Qt::NoModifier};
    for (int i = 0; i < 4; ++i) {
        const QKeySequence pressed(QKeyCombination(tries[i], key));
        for (const ViewShortcut& s : viewShortcuts()) {
            const bool plain = s.keys[0].keyboardModifiers() == Qt::NoModifier;
            if ((i < 3 || plain) && pressed.matches(s.keys) == QKeySequence::ExactMatch)
                return &s;
        }
    }
    return nullptr;
}

} // namespace

void CSymCoreView::handleKey(QKeyEvent* event)
{
    if (m_pSpellDlg) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const int key = event->key();
    if (const int caret = CaretCommandFor(key, mods)) {
        // Keys the caret commands do not take (no plain frame being
        // written) go on as plain keys.
        if (CaretCommand(caret) || (mods & Qt::ControlModifier) || key == Qt::Key_Home || key == Qt::Key_End) {
            event->accept();
            return;
        }
    }
    if (const ViewShortcut* shortcut = shortcutFor(event)) {
        runViewShortcut(int(shortcut->command));
        return;
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
    case Qt::Key_F11:
        OnKeyDown(key);
        return;
    case Qt::Key_Backspace:
        ProcessChar(QChar(8));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ProcessChar(QChar(13));
        return;
    case Qt::Key_Tab:
        ProcessChar(QChar(9));
        return;
    case Qt::Key_Escape:
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        for (const QChar ch : text)
            if (ch.isPrint())
                ProcessChar(ch);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CSymCoreView::runViewShortcut(int command)
{
    switch (ViewKey(command)) {
    case ViewKey::Undo:
        OnEditUndo();
        break;
    case ViewKey::Redo:
        OnEditRedo();
        break;
    case ViewKey::ZoomIn:
        ZoomIn();
        break;
    case ViewKey::ZoomOut:
        ZoomOut();
        break;
    case ViewKey::ZoomFit:
        ZoomFit();
        break;
    case ViewKey::Copy:
        OnEditCopy();
        break;
    case ViewKey::CopyPicture:
        OnCopyFramePicture();
        break;
    case ViewKey::Cut:
        OnEditCut();
        break;
    case ViewKey::Duplicate:
        OnDuplicate();
        break;
    case ViewKey::Paste:
        OnEditPaste();
        break;
    case ViewKey::PastePicture:
        OnPastePicture();
        break;
    case ViewKey::Print:
        PrintDocument();
        break;
    case ViewKey::PreviousPage:
        OnPrevPage();
        break;
    case ViewKey::NextPage:
        OnNextPage();
        break;
    case ViewKey::SpeakWord:
        OnSpeakWord();
        break;
    case ViewKey::SpeakSentence:
        OnSpeakSentence();
        break;
    }
}

bool CSymCoreView::focusNextPrevChild(bool)
{
    // Tab completes a word: it never leaves the view.
    return false;
}

void CSymCoreView::ZoomIn()
{
    if (m_dScale <= 2.5)
        m_dScale *= 1.2;
    ++m_nZoomStep;
    SetZoom(m_dScale == 1.0 ? 100.0 : m_dScale);
}

void CSymCoreView::ZoomOut()
{
    if (m_dScale >= 0.4)
        m_dScale *= 0.8333333333333334;
    --m_nZoomStep;
    SetZoom(qAbs(m_dScale - 1.0) < 1e-9 ? 100.0 : m_dScale);
}

void CSymCoreView::ZoomFit()
{
    m_dScale = 1.0;
    m_nZoomStep = 0;
    SetZoom(100.0);
}

void CSymCoreView::drawCaret(QPainter& painter)
{
    const QRect caret = CaretRect();
    if (caret.isEmpty() || !hasFocus())
        return;
    painter.fillRect(caret, Qt::black);
}
