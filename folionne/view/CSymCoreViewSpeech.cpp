/*
 * Reads text aloud and keeps the page in step with the voice. Single words go through SpeakText,
 * which asks for no callbacks. Sentences and selections go through SpeakStretch, which builds the
 * spoken text, notes where its words stand in the paragraphs and turns input off. The voice then
 * calls back into onSpokenWord, which selects the word being heard, and at the end into
 * onSpeechEnded, which places the caret and turns input on again. While m_speechSub is set, a
 * second stretch is refused.
 */
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSpeech.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

namespace {

// Selects a voice only while none is named: the stored profile entry, or the default voice when
// that entry is empty.
CSpeech* voice()
{
    CSpeech* speech = CSpeech::Instance();
    if (speech->VoiceName().isEmpty()) {
        const QString stored =
            CAppEnvironment::GetProfileString(QStringLiteral("Speech"), QStringLiteral("Voice"), QString());
        speech->SelectVoice(stored.isEmpty() ? CSpeech::DefaultVoiceName() : stored, false);
    }
    return speech;
}

// A word's text without the blanks that end it.
QString spokenText(const CPicsWord* w)
{
    QString t = w->GetText();
    while (t.endsWith(QLatin1Char(' ')) || t.endsWith(QLatin1Char('\t')))
        t.chop(1);
    return t;
}

} // namespace

QString CSymCoreView::NoSpeechText()
{
    return QStringLiteral("No se puede leer en voz alta: la voz del ordenador no funciona o no está instalada. "
                          "El texto se puede seguir escribiendo.");
}

QString CSymCoreView::UnheardSpeechText()
{
    return QStringLiteral("No se oye la voz: el ordenador no tiene salida de sonido. "
                          "El texto se puede seguir escribiendo.");
}

void CSymCoreView::speechFailed()
{
    // Said once in a window, not at every letter typed.
    if (m_bToldNoSpeech)
        return;
    m_bToldNoSpeech = true;
    tellPerson(NoSpeechText());
}

void CSymCoreView::speechUnheard()
{
    // The flag is shared with speechFailed, so whichever message comes first silences the other as
    // well.
    if (m_bToldNoSpeech)
        return;
    m_bToldNoSpeech = true;
    tellPerson(UnheardSpeechText());
}

void CSymCoreView::SpeakText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    if (!voice()->Speak(text))
        speechFailed();
    else if (!voice()->Audible())
        speechUnheard();
}

void CSymCoreView::OnSpeakWord()
{
    CSubDocument* sub = m_pCurSubDoc;
    if (!m_pTracker || !sub)
        return;
    const QString word = sub->GetWordTextAt(sub->Cursor(), nullptr, nullptr).trimmed();
    if (word.isEmpty())
        return;
    // A fresh record drops the sentence flag of an earlier stretch, so that OnRepeatSpoken takes
    // its word branch.
    m_lastSpoken = LastSpoken();
    m_lastSpoken.word = word;
    SpeakText(word);
}

void CSymCoreView::OnSpeakSentence()
{
    CSubDocument* sub = m_pCurSubDoc;
    if (!m_pTracker || !sub || IsSpeakingWords())
        return;
    CTextPos a, b;
    const bool atCaret = sub->IsSelectionEmpty();
    if (!atCaret) {
        a = sub->SelectionStart();
        b = sub->SelectionEnd();
        // A selection can run backwards, and SpeakStretch needs its two positions in text order.
        if (a.IsAfter(b))
            std::swap(a, b);
    } else {
        sub->GetSentenceAt(sub->Cursor(), &a, &b);
    }
    // The record changes only once the voice has started, so a refused stretch leaves the earlier
    // one to be repeated.
    if (!SpeakStretch(a, b))
        return;
    m_lastSpoken = LastSpoken();
    m_lastSpoken.from = a;
    m_lastSpoken.to = b;
    m_lastSpoken.sentence = true;
    // The sentence at the caret heard, the caret goes on to the next one,
    // so that F7 steps through the text; a selection heard comes back.
    m_bSpeechStepsOn = atCaret;
    m_speechSentenceEnd = b;
}

// A stretch is kept as positions, not as text, so it is read from the paragraphs as they stand
// now.
void CSymCoreView::OnRepeatSpoken()
{
    CSubDocument* sub = m_pCurSubDoc;
    if (!m_pTracker || !sub || IsSpeakingWords())
        return;
    if (!m_lastSpoken.sentence) {
        SpeakText(m_lastSpoken.word);
        return;
    }
    // Heard again, and the caret comes back to where it was.
    SpeakStretch(m_lastSpoken.from, m_lastSpoken.to);
}

// Returns false, with no run started, when one is under way, no word is found or the voice
// refuses. For "La casa azul" the recorded counts are 0, 1 and 2.
bool CSymCoreView::SpeakStretch(const CTextPos& from, const CTextPos& to)
{
    CSubDocument* sub = m_pCurSubDoc;
    if (!sub || IsSpeakingWords())
        return false;
    // The words the stretch touches, each with the count of spaces before
    // it in the spoken text: the voice reports a word by that count.
    m_spokenWords.clear();
    QString text;
    for (int pi = qMax(0, from.m_nPara); pi <= to.m_nPara && pi < sub->Paragraphs().size(); ++pi) {
        const CParagraph* p = sub->Paragraphs().at(pi);
        int first = pi == from.m_nPara ? qMax(0, from.m_nWord) : 0;
        // A bulleted paragraph heard from its start says so first.
        if (p->Bullets() && first <= 1 && !p->Words().isEmpty() && p->IsBulletMarker(p->Words().first())) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            m_spokenWords.append(SpokenWord{pi, 0, int(text.count(QLatin1Char(' ')))});
            text += QStringLiteral("bullet");
        }
        // A stretch that starts after the last letter of a word (the
        // blank after a sentence's end) starts at the next word.
        if (pi == from.m_nPara && first < p->Words().size()) {
            // With a first word "casa. " in one run and a start at character 5, only the blank is
            // left, so reading begins at the next word. A start at run 0, character 0 keeps the
            // word.
            const CPicsWord* w = p->Words().at(first);
            QString rest;
            for (int r = qMax(0, from.m_nRun); r < w->Runs().size(); ++r)
                rest += r == from.m_nRun ? w->Runs().at(r)->m_strText.mid(qMax(0, from.m_nChar))
                                         : w->Runs().at(r)->m_strText;
            if (rest.trimmed().isEmpty() && (from.m_nRun > 0 || from.m_nChar > 0))
                ++first;
        }
        int last = pi == to.m_nPara ? to.m_nWord : int(p->Words().size()) - 1;
        // An end at the very start of a word does not touch it: from word 2 to the start of word
        // 5, words 2 to 4 are read. A stretch within one word is kept.
        if (pi == to.m_nPara && to.m_nRun == 0 && to.m_nChar == 0 && last > first)
            --last;
        for (int wi = first; wi <= last && wi < p->Words().size(); ++wi) {
            const CPicsWord* w = p->Words().at(wi);
            if (w->IsMarkerWord() || w->IsBulletWord())
                continue;
            const QString t = spokenText(w);
            if (t.isEmpty())
                continue;
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            SpokenWord spoken;
            spoken.para = pi;
            spoken.word = wi;
            // Counted in the text, not taken from the list's length, since a word can hold blanks
            // itself: after "Nueva York" as first word the next gets 2.
            spoken.spacesBefore = int(text.count(QLatin1Char(' ')));
            m_spokenWords.append(spoken);
            text += t;
        }
    }
    if (m_spokenWords.isEmpty())
        return false;
    // Set before the voice starts, so that a callback finds it ready; onSpokenWord will overwrite
    // the selection saved here.
    m_speechSub = sub;
    m_speechSelStart = sub->SelectionStart();
    m_speechSelEnd = sub->SelectionEnd();
    m_speechCursor = sub->Cursor();
    const bool started = voice()->SpeakWithCallback(text, this, [this](int event, int value) {
        if (event == CSpeech::WordSpoken)
            onSpokenWord(value);
        else if (event == CSpeech::SpeechEnded)
            onSpeechEnded();
    });
    // If m_speechSub stayed set, the view would count as speaking and refuse later stretches.
    // Input is still on here.
    if (!started) {
        m_spokenWords.clear();
        m_speechSub = nullptr;
        speechFailed();
        return false;
    }
    // Keys wait until the sentence has been heard.
    CAppContext::app().inputEnabled = false;
    if (!voice()->Audible())
        speechUnheard();
    return true;
}

bool CSymCoreView::IsSpeakingWords() const
{
    return m_speechSub != nullptr;
}

void CSymCoreView::onSpokenWord(int spacesBefore)
{
    CSubDocument* sub = m_speechSub;
    // The text spoken may have gone (another document shown): nothing to
    // highlight then.
    if (!sub || sub != m_pCurSubDoc)
        return;
    // Takes the last word whose count does not exceed the reported one. With counts 0 and 2, a
    // report of 1 is still inside the first word.
    int index = -1;
    for (int i = 0; i < m_spokenWords.size(); ++i)
        if (m_spokenWords.at(i).spacesBefore <= spacesBefore)
            index = i;
    if (index < 0)
        return;
    const SpokenWord& spoken = m_spokenWords.at(index);
    const CParagraph* p = sub->GetParagraph(spoken.para);
    const CPicsWord* w = p && spoken.para < sub->Paragraphs().size() ? p->GetWord(spoken.word) : nullptr;
    if (!w || w->Runs().isEmpty())
        return;
    CTextPos start;
    start.m_nPara = spoken.para;
    start.m_nWord = spoken.word;
    CTextPos end = start;
    end.m_nRun = int(w->Runs().size()) - 1;
    QString last = w->Runs().last()->m_strText;
    while (last.endsWith(QLatin1Char(' ')) || last.endsWith(QLatin1Char('\t')))
        last.chop(1);
    end.m_nChar = int(last.size());
    sub->SetSelectionStart(start);
    sub->SetSelectionEnd(end);
    Refresh();
    viewport()->update();
    emit wordSpoken(index, spokenText(w));
}

void CSymCoreView::onSpeechEnded()
{
    CSubDocument* sub = m_speechSub;
    // The run's state and the input lock are released even if another document is shown by now;
    // just the caret and selection depend on the spoken text still being current.
    m_speechSub = nullptr;
    m_spokenWords.clear();
    CAppContext::app().inputEnabled = true;
    if (sub && sub == m_pCurSubDoc) {
        if (m_bSpeechStepsOn) {
            sub->SetCursor(afterSentence(sub, m_speechSentenceEnd));
            sub->CollapseSelectionToCursor();
        } else {
            sub->SetSelectionStart(m_speechSelStart);
            sub->SetSelectionEnd(m_speechSelEnd);
            sub->SetCursor(m_speechCursor);
        }
        sub->ClampPosition(sub->Cursor());
        Refresh();
        viewport()->update();
    }
    m_bSpeechStepsOn = false;
    // Sent last, with the run's state cleared, so that a listener can start another stretch at
    // once.
    emit speechEnded();
}

// Reads the sentence that the word before the caret has just closed. It sets neither m_lastSpoken
// nor m_bSpeechStepsOn, so the caret returns to its place afterwards.
void CSymCoreView::speakFinishedSentence(CSubDocument* sub)
{
    CTextPos at = sub->Cursor();
    if (at.m_nWord < 1)
        return;
    // The word just finished is the one before the caret.
    at.m_nWord -= 1;
    at.m_nRun = at.m_nChar = 0;
    const CParagraph* p = sub->GetParagraph(at.m_nPara);
    const CPicsWord* w = p ? p->GetWord(at.m_nWord) : nullptr;
    if (!w)
        return;
    const QString text = spokenText(w);
    if (text.isEmpty() || !QStringLiteral(".!?").contains(text.back()))
        return;
    // Asked at the word's end: a length above 0 marks an abbreviation, whose full stop ends no
    // sentence.
    CTextPos end = at;
    end.m_nRun = int(w->Runs().size()) - 1;
    end.m_nChar = w->Runs().isEmpty() ? 0 : int(w->Runs().last()->m_strText.size()) - 1;
    if (sub->GetAbbreviationLength(end) > 0)
        return;
    CTextPos a, b;
    sub->GetSentenceAt(at, &a, &b);
    // The stretch ends at the start of the word after the finished one, which SpeakStretch leaves
    // out; b is not used.
    CTextPos last = at;
    last.m_nWord += 1;
    SpeakStretch(a, last);
}

void CSymCoreView::speakLastSentenceOf(CSubDocument* sub, int paragraph)
{
    CTextPos end;
    end.m_nPara = paragraph;
    sub->MoveToParagraphEnd(end);
    // Back over the end and the blank or mark before it, into the last
    // sentence.
    CTextPos inside = end;
    sub->MovePrev(inside);
    sub->MovePrev(inside);
    // In a very short paragraph the two steps back can leave it, and then nothing is read.
    if (inside.m_nPara != paragraph)
        return;
    CTextPos a, b;
    sub->GetSentenceAt(inside, &a, &b);
    if (a.m_nPara != paragraph)
        return;
    SpeakStretch(a, end);
}

CTextPos CSymCoreView::afterSentence(const CSubDocument* sub, CTextPos end) const
{
    // At a paragraph's end: the next paragraph's start; at the end of a
    // word's text: the next word's start.
    sub->ClampPosition(end);
    if (sub->IsAtParagraphEnd(end)) {
        if (end.m_nPara + 1 < sub->Paragraphs().size()) {
            end.m_nPara += 1;
            end.m_nWord = end.m_nRun = end.m_nChar = 0;
        }
        return end;
    }
    const CParagraph* p = sub->GetParagraph(end.m_nPara);
    const CPicsWord* w = p ? p->GetWord(end.m_nWord) : nullptr;
    if (w && w->IsAtEnd(end.m_nRun, end.m_nChar) && end.m_nWord + 1 < p->Words().size()) {
        end.m_nWord += 1;
        end.m_nRun = end.m_nChar = 0;
    }
    return end;
}
