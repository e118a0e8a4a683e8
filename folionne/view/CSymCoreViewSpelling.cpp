/*
 * Runs the spelling check and feeds its suggestions window. OnSpellCheck starts near the caret and
 * NextMisspelling goes on from there; both leave the word found in the text's SpellStart and
 * SpellEnd, which the other methods read to show, replace or recheck it. Before a replacement the
 * whole paragraph is copied into m_spellReplacements, from where OnSpellRestoreWord puts it back,
 * newest first. EndSpellCheck closes the window and brings back the application settings changed
 * for the check.
 */
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSpellSuggestDlg.h"
#include "CSpeller.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"
#include "CTextCursor.h"
#include "CWordlist.h"
#include "CWordlists.h"

#include <QApplication>
#include <QScreen>

namespace {

const char* const CheckFinished = "Finalizó la corrección gramatical.";

// A wordlist entry's pictures as the suggestions list draws them: the main
// picture's file, then ";k;" and the file of each qualifier picture k.
QString pictureDescription(int index, const CWordlist& list)
{
    QString text = CAppEnvironment::ResolvePicturePath(CWordlists::GetEntryPicture(index, list), 0);
    QStringList qualifiers;
    CWordlists::AddEntryPicturesToList(index, list, qualifiers);
    for (int k = 1; k <= qualifiers.size(); ++k) {
        const QString q = qualifiers.at(k - 1);
        // An empty qualifier is left out but keeps its number: when the first of two is empty, the
        // added text begins with ";2;".
        if (!q.isEmpty())
            text += QLatin1Char(';') + QString::number(k) + QLatin1Char(';')
                    + CAppEnvironment::ResolvePicturePath(q, 0);
    }
    return text;
}

} // namespace

QString CSymCoreView::CheckFinishedText()
{
    return QString::fromUtf8(CheckFinished);
}

bool CSymCoreView::IsSpellChecking() const
{
    return m_pSpellDlg != nullptr;
}

void CSymCoreView::OnSpellCheck()
{
    CSubDocument* sub = m_pCurSubDoc;
    if (!sub || !m_pDoc)
        return;
    CTextPos end;
    sub->GetEndPos(end);
    sub->ClampPosition(sub->Cursor());
    // With the caret at the end of the text there is no word after it to check, so the stretch is
    // reset instead of being started there.
    if (sub->Cursor().IsEqual(end)) {
        sub->SpellStart().Reset();
        sub->SpellEnd().Reset();
    } else {
        // From the word before the caret, so that the word just typed is
        // looked at too.
        if (sub->Cursor().m_nWord > 0) {
            sub->Cursor().m_nWord -= 1;
            sub->Cursor().m_nRun = sub->Cursor().m_nChar = 0;
        }
        sub->SetSpellStart(sub->Cursor());
    }
    CAppContext::app().spellCheckMode = true;
    m_spellReplacements.clear();
    if (!sub->FindNextMisspelling(true)) {
        CAppContext::app().spellCheckMode = false;
        sub->SetCursor(sub->SelectionStart());
        sub->SetSelectionEnd(sub->SelectionStart());
        Refresh();
        tellPerson(CheckFinishedText());
        return;
    }
    // The window is reused when a check starts again while it is open. Saving rememberChoices a
    // second time would store the false set here over the user's own setting, which EndSpellCheck
    // has to bring back.
    if (!m_pSpellDlg) {
        m_bSavedRememberF9 = CAppContext::app().rememberChoices;
        CAppContext::app().rememberChoices = false;
        m_pSpellDlg = new CSpellSuggestDlg(this);
        m_pSpellDlg->adjustSize();
        // At the right edge of the program's window, level with the top of
        // the page.
        const QWidget* top = window();
        const QPoint corner = mapToGlobal(QPoint(0, 0));
        // A window wider than the space up to that edge would get a negative x, which the move
        // below raises to 0.
        const int x = top->geometry().right() - m_pSpellDlg->frameGeometry().width();
        m_pSpellDlg->move(qMax(0, x), corner.y());
        m_pSpellDlg->show();
        m_pSpellDlg->raise();
    }
    sub->SetSelectionStart(sub->SpellStart());
    sub->SetSelectionEnd(sub->SpellEnd());
    sub->SetCursor(sub->SpellEnd());
    Refresh();
    ShowSpellSuggestions();
}

// Shows the next misspelling or ends the check. Replacements are forgotten at this step, so the
// window cannot take them back once another word is shown.
void CSymCoreView::NextMisspelling()
{
    CSubDocument* sub = m_pCurSubDoc;
    if (!sub)
        return;
    // "Deshacer" puts back what was placed for the word being shown.
    m_spellReplacements.clear();
    if (!sub->FindNextMisspelling(false)) {
        CAppContext::app().spellCheckMode = false;
        sub->SetCursor(sub->SelectionStart());
        sub->SetSelectionEnd(sub->SelectionStart());
        tellPerson(CheckFinishedText());
        EndSpellCheck();
        return;
    }
    sub->SetSelectionStart(sub->SpellStart());
    sub->SetSelectionEnd(sub->SpellEnd());
    sub->SetCursor(sub->SpellEnd());
    if (CParagraph* para = sub->GetParagraph(sub->SpellStart().m_nPara))
        if (CPicsWord* w = para->GetWord(sub->SpellStart().m_nWord))
            followPage(w);
    Refresh();
    ShowSpellSuggestions();
}

QString CSymCoreView::SpellStretchText() const
{
    const CSubDocument* sub = m_pCurSubDoc;
    if (!sub)
        return QString();
    const CParagraph* para = sub->GetParagraph(sub->SpellStart().m_nPara);
    if (!para)
        return QString();
    // The characters from the stretch's start up to its end (a closing
    // punctuation mark or the blank stays outside), across the pieces of
    // a word its frame cut.
    const CTextPos& from = sub->SpellStart();
    const CTextPos& to = sub->SpellEnd();
    QString text;
    // For "(hola)" in one run, with the stretch from character 1 to 5 of the same word, start is 1
    // and stop is 5, which gives "hola". Words and runs between the two ends are taken whole.
    for (int wi = from.m_nWord; wi <= qMax(from.m_nWord, to.m_nWord); ++wi) {
        const CPicsWord* word = para->GetWord(wi);
        if (!word)
            break;
        const bool first = wi == from.m_nWord, last = wi >= to.m_nWord;
        for (int run = first ? qMax(0, from.m_nRun) : 0; run < word->Runs().size(); ++run) {
            const QString& t = word->Runs().at(run)->m_strText;
            const int start = first && run == from.m_nRun ? qMax(0, from.m_nChar) : 0;
            const int stop = last && run == to.m_nRun ? qMin(int(t.size()), to.m_nChar) : int(t.size());
            if (start < stop)
                text += t.mid(start, stop - start);
            if (last && run >= to.m_nRun)
                break;
        }
    }
    return text;
}

void CSymCoreView::ShowSpellSuggestions()
{
    if (!m_pSpellDlg || !m_pDoc)
        return;
    m_pSpellDlg->m_strUnknownWord = SpellStretchText();
    m_pSpellDlg->m_strTryWord.clear();
    QStringList suggestions;
    CSpeller::Current()->Suggest(m_pSpellDlg->m_strUnknownWord, suggestions);
    m_pSpellDlg->ClearSuggestions();
    QStringList withoutPictures;
    const CWordlist* list = m_pDoc->m_pWordlist.get();
    CWordlists service;
    for (const QString& s : std::as_const(suggestions)) {
        // Stays -1 unless FindWord sets it, and then the loop over further entries adds nothing.
        int highest = -1;
        int lowest = 0;
        const int index = list ? service.FindWord(s, 0, *list, &highest, &lowest) : -1;
        if (index < 0) {
            withoutPictures.append(s);
            continue;
        }
        m_pSpellDlg->AddSuggestion(s, pictureDescription(index, *list));
        // Further entries of the same spelling carry their number in front, so entry 2 of "casa"
        // goes in as "2;casa". Numbers without an entry are passed over.
        for (int n = 1; n <= highest; ++n) {
            const int other = service.FindWord(s, n, *list, nullptr, nullptr);
            if (other >= 0)
                m_pSpellDlg->AddSuggestion(QString::number(n) + QLatin1Char(';') + s, pictureDescription(other, *list));
        }
    }
    // Words without a wordlist entry come after those with one, each group in the speller's order.
    for (const QString& s : std::as_const(withoutPictures))
        m_pSpellDlg->AddSuggestion(s, QString());
    m_pSpellDlg->UpdateControls();
}

// Makes one word of the pieces from start to end and rewrites end to fit it. With pieces "orde"
// and "nador" and an end after the last letter, the offset is 4 + 5 = 9, which is then found again
// in the joined word.
void CSymCoreView::joinCutPieces(CParagraph* para, const CTextPos& start, CTextPos& end)
{
    // The stretch's end as letters from the first piece's start.
    int offset = 0;
    for (int wi = start.m_nWord; wi < end.m_nWord; ++wi)
        offset += int(para->GetWord(wi)->GetText().size());
    const CPicsWord* last = para->GetWord(end.m_nWord);
    for (int r = 0; r < end.m_nRun && r < last->Runs().size(); ++r)
        offset += int(last->Runs().at(r)->m_strText.size());
    offset += end.m_nChar;
    // The join is made at the same place each time, the start of the word after the first, because
    // every join brings the next piece there.
    for (int k = end.m_nWord; k > start.m_nWord; --k) {
        CTextPos at = start;
        at.m_nWord = start.m_nWord + 1;
        para->JoinAtPosition(at, true, false);
    }
    const CPicsWord* joined = para->GetWord(start.m_nWord);
    end = start;
    // Walks the runs until one holds the offset. With runs of 4 and 5 letters, 9 becomes run 1,
    // character 5; an offset of 4 stays at the end of run 0.
    for (int r = 0; r < joined->Runs().size(); ++r) {
        const int n = int(joined->Runs().at(r)->m_strText.size());
        end.m_nRun = r;
        end.m_nChar = qMin(offset, n);
        if (offset <= n)
            break;
        offset -= n;
    }
    m_pCurSubDoc->SetCursor(end);
}

// Puts word in place of the shown stretch and selects it. The order matters: the copy for
// "Deshacer" is taken before the pieces are joined, as its positions refer to the paragraph still
// cut.
void CSymCoreView::replaceSpellStretch(const QString& word, bool withChoice)
{
    CSubDocument* sub = m_pCurSubDoc;
    if (!sub || !m_pDoc || word.isEmpty())
        return;
    CTextPos start = sub->SpellStart();
    CTextPos end = sub->SpellEnd();
    CParagraph* para = sub->GetParagraph(start.m_nPara);
    if (!para)
        return;
    // Kept apart because joinCutPieces rewrites end, while the copied paragraph needs the old one.
    const CTextPos shownEnd = end;
    // The paragraph as it was, for the window's "Deshacer".
    SpellReplacement before;
    before.paragraph = std::make_unique<CParagraph>();
    before.paragraph->CopyFrom(*para, -1);
    before.index = start.m_nPara;
    before.start = start;
    before.end = shownEnd;
    // The text as it stands is the step undo comes back to.
    m_pDoc->SaveUndoState();
    if (end.m_nWord > start.m_nWord)
        joinCutPieces(para, start, end);
    // When nothing changed, the copy is dropped with this return and "Deshacer" gets no entry for
    // it.
    if (!CTextCursor(sub).ReplaceLetters(start, end, word).changed())
        return;
    m_spellReplacements.push_back(std::move(before));
    if (withChoice && para->PictureMode() && m_pSpellDlg) {
        if (CPicsWord* w = para->GetWord(start.m_nWord)) {
            // NextPictureChoice is stepped with the caret on the new word, once for each step
            // chosen in the window; afterwards the caret goes back to where the replacement left
            // it.
            const CTextPos keep = sub->Cursor();
            sub->SetCursor(start);
            for (int i = 0; i < m_pSpellDlg->m_nPictureChoice; ++i)
                sub->NextPictureChoice(false, CAppContext::app().singleWordLookup);
            sub->SetCursor(keep);
            w->SetCurrentChoice(0);
        }
        m_pSpellDlg->m_nPictureChoice = 0;
    }
    // The new word is selected (across the pieces the layout may have cut
    // it into again).
    CTextPos after = start;
    // Positions without a character are stepped over but not counted as letters. The guard ends
    // the walk if too few letters turn up: for a word of 5 letters it allows at most 28 steps.
    for (int n = 0, guard = 0; n < word.size() && guard < 4 * word.size() + 8; ++guard) {
        const bool letter = !sub->GetCharAt(after).isEmpty();
        if (!sub->MoveNext(after))
            break;
        n += letter ? 1 : 0;
    }
    sub->SetSpellStart(start);
    sub->SetSelectionStart(start);
    sub->SetSelectionEnd(after);
    sub->SetSpellEnd(after);
    saveUndo();
    Refresh();
}

void CSymCoreView::OnSpellChangeWord()
{
    if (!m_pSpellDlg)
        return;
    m_pSpellDlg->TakeControls();
    replaceSpellStretch(m_pSpellDlg->m_strTryWord.trimmed(), true);
}

void CSymCoreView::OnSpellRestoreWord()
{
    // Only a replacement is undone: with nothing placed there is nothing
    // to put back.
    CSubDocument* sub = m_pCurSubDoc;
    if (!sub || !m_pDoc || m_spellReplacements.empty())
        return;
    // Taken off the list before the index is checked, so an entry that no longer fits is dropped
    // and not tried again.
    SpellReplacement last = std::move(m_spellReplacements.back());
    m_spellReplacements.pop_back();
    if (last.index < 0 || last.index >= sub->Paragraphs().size())
        return;
    m_pDoc->SaveUndoState();
    CParagraph* replaced = sub->Paragraphs().at(last.index);
    auto* back = new CParagraph;
    back->CopyFrom(*last.paragraph, -1);
    back->SetOwner(sub);
    sub->TakeParagraph(last.index);
    sub->InsertParagraph(last.index, back);
    // The typing word may belong to the paragraph about to be deleted. Its pointer has to be
    // cleared first, while the old word list can still be searched.
    if (sub->TypingWord() && replaced->Words().contains(sub->TypingWord()))
        sub->SetTypingWord(nullptr);
    delete replaced;
    sub->SetSpellStart(last.start);
    sub->SetSpellEnd(last.end);
    sub->SetSelectionStart(last.start);
    sub->SetSelectionEnd(last.end);
    sub->SetCursor(last.end);
    CTextCursor(sub).LayOut(back);
    // The word put back is the one being shown, marked again (it is no
    // word being typed): "Siguiente error" goes on after it.
    if (CPicsWord* w = back->GetWord(last.start.m_nWord)) {
        // The marks are built afresh, then the one that starts where the restored stretch starts
        // is set as shown; other misspellings in the word are left alone.
        w->ClearSpelling();
        w->CheckSpelling();
        for (int i = 0; i < w->Misspellings().size(); ++i) {
            const CMisspelling& m = w->Misspellings().at(i);
            if (m.m_nStartRun == last.start.m_nRun && m.m_nStartChar == last.start.m_nChar)
                w->SetMisspellingShown(i, true);
        }
    }
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
}

// Checks the word at the stretch's start again, without moving on or refilling the suggestions.
void CSymCoreView::RecheckSpellingWord()
{
    CSubDocument* sub = m_pCurSubDoc;
    if (!sub)
        return;
    if (CParagraph* para = sub->GetParagraph(sub->SpellStart().m_nPara))
        if (CPicsWord* w = para->GetWord(sub->SpellStart().m_nWord))
            w->CheckSpelling();
    Refresh();
}

void CSymCoreView::EndSpellCheck()
{
    m_spellReplacements.clear();
    if (m_pSpellDlg) {
        // The member is cleared before the window is hidden, so IsSpellChecking already answers
        // false if hiding calls back here. deleteLater keeps the object alive until control is
        // back in the event loop, so one of its own handlers can still finish.
        CSpellSuggestDlg* dialog = m_pSpellDlg;
        m_pSpellDlg = nullptr;
        dialog->hide();
        dialog->deleteLater();
        // Restored only along with the window, since the saved value was taken when that window
        // was made.
        CAppContext::app().rememberChoices = m_bSavedRememberF9;
    }
    CAppContext::app().spellCheckMode = false;
    if (CSubDocument* sub = m_pCurSubDoc) {
        sub->SetSelectionStart(sub->Cursor());
        sub->SetSelectionEnd(sub->Cursor());
    }
    Refresh();
}

void CSymCoreView::CheckAllSpelling()
{
    if (m_pDoc && m_pDoc->m_pMainSubDoc)
        m_pDoc->m_pMainSubDoc->CheckAllSpelling();
    viewport()->update();
}
