// The look of the selected words' pictures: colour or black and white, and
// the skin tone, each chosen for every picture of the words selected (the
// program's defaults change when nothing is selected).
#include "CAppContext.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

// Collects the words the selection touches, in text order, whichever way it was dragged. The ends
// are copied, so swapping them or stepping the end back leaves the selection itself alone. An
// empty result also covers a missing text, which the two callers below rely on.
QList<CPicsWord*> CSymCoreView::selectedWords()
{
    QList<CPicsWord*> words;
    CSubDocument* sub = m_pCurSubDoc;
    if (!sub || sub->IsSelectionEmpty())
        return words;
    CTextPos from = sub->SelectionStart(), to = sub->SelectionEnd();
    if (from.IsAfter(to))
        std::swap(from, to);
    // A word that only begins where the selection ends is not in it.
    if (to.m_nRun == 0 && to.m_nChar == 0)
        sub->MovePrev(to);
    for (int p = from.m_nPara; p <= to.m_nPara && p < sub->Paragraphs().size(); ++p) {
        const CParagraph* para = sub->Paragraphs().at(p);
        const int first = p == from.m_nPara ? from.m_nWord : 0;
        // From word 3 of paragraph 1 to word 1 of paragraph 2, this takes words 3 to the last of
        // the first, then words 0 and 1 of the second.
        const int last = p == to.m_nPara ? to.m_nWord : int(para->Words().size()) - 1;
        for (int w = first; w <= last && w < para->Words().size(); ++w)
            words << para->Words().at(w);
    }
    return words;
}

// Looks only at the word at the earlier end of the selection, preferring its picture at position 0
// and falling back on the last one. The current text is used unchecked, so call it only after
// selectedWords has returned something.
const CGraphic* CSymCoreView::referencePicture() const
{
    const CSubDocument* sub = m_pCurSubDoc;
    CTextPos anchor = sub->SelectionStart();
    if (anchor.IsAfter(sub->SelectionEnd()))
        anchor = sub->SelectionEnd();
    const CParagraph* para = sub->GetParagraph(anchor.m_nPara);
    const CPicsWord* word = para ? para->GetWord(anchor.m_nWord) : nullptr;
    if (!word || word->Graphics().isEmpty())
        return nullptr;
    for (const CGraphic* g : word->Graphics())
        if (g->m_nPosition == 0)
            return g;
    return word->Graphics().last();
}

bool CSymCoreView::ToggleColourOfSelection()
{
    const QList<CPicsWord*> words = selectedWords();
    if (words.isEmpty() || !m_pDoc)
        return false;
    const CGraphic* reference = referencePicture();
    const int followed = 2 - (m_pDoc->m_bColourPictures ? 1 : 0);
    // Mode 1 gives 2 and mode 2 gives 1. Mode 0, or no picture to go by, gives 1 when
    // m_bColourPictures is set and 2 when it is not.
    const int mode = !reference ? followed : reference->m_nColourMode == 1 ? 2 : reference->m_nColourMode == 0 ? followed : 1;
    for (CPicsWord* w : words)
        for (CGraphic* g : std::as_const(w->Graphics()))
            g->m_nColourMode = mode;
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
    return true;
}

bool CSymCoreView::CycleSkinToneOfSelection()
{
    const QList<CPicsWord*> words = selectedWords();
    if (words.isEmpty() || !m_pDoc)
        return false;
    const CGraphic* reference = referencePicture();
    int tone = reference ? reference->m_nSkinTone : 0;
    // Tone 0 is no tone of its own, so the step starts from the program's tone: with that at 3,
    // the words get 4.
    if (tone == 0)
        tone = CAppContext::app().skinTone;
    // Tones run from 1 to 6 and wrap: 6 goes to 1, never back to 0.
    tone = tone + 1 == 7 ? 1 : tone + 1;
    for (CPicsWord* w : words)
        for (CGraphic* g : std::as_const(w->Graphics()))
            g->m_nSkinTone = tone;
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
    return true;
}
