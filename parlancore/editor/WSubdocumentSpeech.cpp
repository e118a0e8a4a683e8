/*
 * Speaks letters, words, sentences, paragraphs and ranges through the speech manager, or a
 * recorded letter where one is playable. Each speaking method checks the speech switches, joins
 * the manager's signals with connectSpeech, notes where the cursor belongs and then hands over its
 * text. A sentence asked for at the cursor goes by way of the manager's queue and is looked up
 * only when its turn comes. Where words are followed, the cursor must stand at the start of the
 * text before say is called, because highlightNextWord finds each word from the cursor alone. What
 * was last spoken is kept in m_repeatType, with m_lastSpoken or m_repeatRange, for repeatSpeech.
 */
#include "WSubdocument.h"
#include "WSubdocumentInternals.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WSound.h"
#include "WSpeechManager.h"
#include "WTextSpeechSwitches.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WText.h"

#include <algorithm>
#include <charconv>
#include <memory>

// The text region's speech: letters, words and sentences as they are
// typed, and speaking a range with the words highlighted as heard.

using namespace subdocument;

// Called before every utterance given to the manager, so the connections are unique: a second one
// to speakingWord would move the highlight two words for each word heard. False means there is no
// speech manager, and the echo methods then stop before changing what is repeated.
bool WSubdocument::connectSpeech(bool followWords)
{
    // The speech manager's reports: its end (and start) hold and release
    // the key queue; with followWords every word heard moves the highlight.
    WSpeechManager* speech = speechManager();
    if (!speech)
        return false;
    connect(speech, qOverload<bool>(&WSpeechManager::isSpeaking), this, &WSubdocument::startEndSpeaking, Qt::UniqueConnection);
    if (followWords)
        connect(speech, &WSpeechManager::speakingWord, this, &WSubdocument::highlightNextWord, Qt::UniqueConnection);
    m_speechFollowsWords = followWords;
    return true;
}

void WSubdocument::speakLetter(const QString& letter)
{
    if (!WTextSpeechSwitches::echoLetter())
        return;
    // A recorded letter where the installation has one for the language;
    // keys typed while it plays wait for its end.
    const QString recording = WTextSpeechSwitches::sampledLetterFile(letter);
    if (!m_letterSound && !recording.isEmpty())
        m_letterSound = new WSound(this);
    // Set even when this letter has no recording, since the sound object outlives the letter and
    // would otherwise still name the previous letter's file.
    if (m_letterSound)
        m_letterSound->setFilename(recording);
    if (m_letterSound && m_letterSound->playable()) {
        // Queued: the letter being typed is still going in when a play that
        // fails at once reports its end, and the keys after it must wait.
        connect(m_letterSound, &WSound::isPlaying, this, &WSubdocument::endOfSound,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        // A recording does not go through the speech manager, so its start report cannot set the
        // hold; it is set here, before play.
        m_speakingHold = true;
        m_lastSpoken = letter;
        m_repeatType = RepeatLetter;
        m_letterSound->play();
        return;
    }
    if (!connectSpeech(false))
        return;
    m_lastSpoken = letter;
    m_repeatType = RepeatLetter;
    if (m_synchroniser)
        m_synchroniser->setSpeechUpdateCursor(false);
    speechManager()->say(letter, true);
}

// Trailing white space, however long, becomes one space: "cat" followed by three spaces is spoken,
// and kept for repeating, as "cat" and one space. connectSpeech stands last in the test so that
// nothing is connected while word echo is off.
void WSubdocument::speakPicword(const WPicword* picword)
{
    if (!picword || !WTextSpeechSwitches::echoWord() || !connectSpeech(false))
        return;
    QString text = picword->getAllText();
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    text += QLatin1Char(' ');
    m_lastSpoken = text;
    m_repeatType = RepeatWord;
    if (m_synchroniser)
        m_synchroniser->setSpeechUpdateCursor(false);
    speechManager()->say(text, true);
}

void WSubdocument::speakTypedSentence()
{
    if (WTextSpeechSwitches::echoSentence())
        speakSentence(true);
}

bool WSubdocument::speakSentence(bool fromTyping)
{
    WSpeechManager* speech = speechManager();
    if (!WTextSpeechSwitches::isSpeechOn() || !speech)
        return false;
    // The request waits its turn in the speech manager's queue, behind
    // what is being said; the answer comes back to speakSentenceNow.
    connect(this, &WSubdocument::speakSentenceLater, speech, &WSpeechManager::queueSpeakSentence,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(speech, &WSpeechManager::speakSentence, this, &WSubdocument::speakSentenceNow,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    emit speakSentenceLater(fromTyping);
    // The answer comes before the queued request has run, so it tells only whether the cursor's
    // paragraph has text. It is false in an empty paragraph even if the request then goes on to
    // speak a neighbouring one.
    const int p = cursorParagraph();
    return p >= 0 && !paragraphText(p).trimmed().isEmpty();
}

// The cursor is read afresh because it may have moved or left this region while the request
// waited. The position is kept as the last cursor position, from which repeatSpeakSentence finds
// the same sentence again.
void WSubdocument::speakSentenceNow(bool fromTyping)
{
    const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
    if (!WTextSpeechSwitches::isSpeechOn() || !cursor.isValid() || cursor.subdocument() != this)
        return;
    if (m_synchroniser)
        m_synchroniser->setLastCursorPos(cursor);
    m_repeatType = RepeatSentence;
    speakSentence(cursor, true, fromTyping, true);
}

// Gives a paragraph and a picword, where picword -1 means the sentence runs to the paragraph's
// end. With picwords "One. ", "Two ", "three. " and an empty one, a search from 1 finds the end at
// 2 and gives 3. Inside, search answers -2 for no sentence end at all, kept apart from -1, a
// sentence end on the last picword, which must not send the search on to the next paragraph.
QPair<int, int> WSubdocument::getStartNextSentence(int paragraph, int picword) const
{
    // The picword after the first one, from `picword` on, that ends a
    // sentence; past the paragraph's end the next paragraph is searched
    // from its start.
    auto search = [this](int p, int from) -> int {
        const WParagraph* para = m_paragraphs.value(p);
        if (!para)
            return -2;
        const QList<QPointer<WPicword>>& words = para->listPicwords();
        for (int k = qMax(0, from); k < words.size(); ++k)
            if (words.at(k) && words.at(k)->isSentenceEnd(listAbbrevs()))
                return k + 1 < words.size() ? k + 1 : -1;
        return -2;
    };
    const int found = search(paragraph, picword);
    if (found != -2)
        return qMakePair(paragraph, found);
    const WParagraph* para = m_paragraphs.value(paragraph);
    // Only from the last picword, or outside the list, does the search go on below; an unfinished
    // sentence in mid-paragraph stays in its own paragraph.
    const bool wasLast = !para || picword < 0 || picword >= para->listPicwords().size() - 1;
    if (wasLast && paragraph + 1 < m_paragraphs.size()) {
        const int next = search(paragraph + 1, 0);
        return qMakePair(paragraph + 1, next == -2 ? -1 : next);
    }
    return qMakePair(paragraph, -1);
}

// Walks back to the nearest sentence end before the picword and gives the one after it, or 0 when
// there is none, or -1 for a paragraph without picwords. The picword itself is not tested, as a
// word that ends a sentence belongs to it. With "One. ", "Two ", "three. " and an empty picword, 3
// steps back to 2, meets the end at 0 and gives 1.
int WSubdocument::getStartThisSentence(int paragraph, int picword) const
{
    const WParagraph* para = m_paragraphs.value(paragraph);
    if (!para || para->listPicwords().isEmpty())
        return -1;
    const QList<QPointer<WPicword>>& words = para->listPicwords();
    int k = qBound(0, picword, int(words.size()) - 1);
    // The closing picword belongs to the sentence before it.
    if (k == words.size() - 1 && k > 0)
        --k;
    for (int n = k - 1; n >= 0; --n)
        if (words.at(n) && words.at(n)->isSentenceEnd(listAbbrevs()))
            return n + 1;
    return 0;
}

void WSubdocument::speakSentence(const WCursorPosition& position, bool followWords, bool fromTyping, bool recordEnd)
{
    WSpeechManager* speech = speechManager();
    if (!WTextSpeechSwitches::isSpeechOn() || !speech || !position.isValid())
        return;
    const int p = position.paraIndex();
    const int k = position.picwordIndex();
    bool stored = false;
    // The cursor in the empty word after a finished sentence: typing goes
    // on there once the sentence has been spoken.
    if (const WText* run = position.text(); run && run->text().isEmpty() && fromTyping && m_synchroniser) {
        m_synchroniser->setSpeechCursorPos(position);
        stored = true;
    }
    // Three cases follow. A paragraph without text passes the turn to the paragraph below, or,
    // when typing, to the last sentence above. If the next sentence lies in this paragraph, or the
    // one below is blank, the sentence at the cursor is spoken. Otherwise the cursor stood on the
    // last picword with no sentence end there, and the first sentence below is spoken.
    const QPair<int, int> next = getStartNextSentence(p, k);
    auto hasText = [this](int paragraph) { return !paragraphText(paragraph).trimmed().isEmpty(); };
    int chosen = -1;
    int start = -1;
    if (!hasText(p)) {
        if (!fromTyping) {
            if (p + 1 < m_paragraphs.size()) {
                chosen = p + 1;
                start = 0;
            }
        } else if (p > 0) {
            // A return just typed: the last sentence of the paragraph above.
            chosen = p - 1;
            start = getStartThisSentence(chosen, paragraphPicwordCount(chosen) - 1);
        }
    } else if (next.first == p || !hasText(next.first)) {
        chosen = p;
        start = getStartThisSentence(p, k);
    } else {
        chosen = next.first;
        start = 0;
    }
    if (chosen < 0 || start < 0 || (chosen != p && !hasText(chosen))) {
        if (chosen >= 0)
            WCursorKeeper::current()->newCursor(fromTyping ? position : WCursorPosition(this, chosen, 0), true, true);
        emit hasSpeechToSay(false);
        return;
    }
    const WParagraph* para = m_paragraphs.value(chosen);
    // The end found counts only if it lies in the chosen paragraph; for the paragraph above, after
    // a return, the sentence runs to that paragraph's end.
    const int end = next.first == chosen && next.second >= 0 ? next.second : int(para->listPicwords().size());
    // The text before the sentence is gathered too, because its length is the sentence's offset in
    // the paragraph. With "One. ", "Two ", "three. " and start 1, the cursor goes to 5 and the
    // recorded end is 5 + 11 = 16.
    QString before;
    QString sentence;
    for (int n = 0; n < para->listPicwords().size() && n < end; ++n) {
        const QString text = para->listPicwords().at(n) ? para->listPicwords().at(n)->getAllText() : QString();
        (n < start ? before : sentence) += text;
    }
    if (followWords)
        WCursorKeeper::current()->newCursor(WCursorPosition(this, chosen, int(before.size())), true, false);
    if (!stored && recordEnd && m_synchroniser)
        m_synchroniser->setSpeechCursorPos(WCursorPosition(this, chosen, int(before.size() + sentence.size())));
    connectSpeech(followWords);
    if (m_synchroniser)
        m_synchroniser->setSpeechUpdateCursor(true);
    speech->say(sentence, !followWords);
}

int WSubdocument::paragraphPicwordCount(int paragraph) const
{
    const WParagraph* p = m_paragraphs.value(paragraph);
    return p ? int(p->listPicwords().size()) : 0;
}

void WSubdocument::repeatSpeakSentence()
{
    if (!WTextSpeechSwitches::isSpeechOn() || !m_synchroniser)
        return;
    m_synchroniser->setSpeechUpdateCursor(true);
    // The present cursor is recorded as the place for after the speech, so the call below passes
    // false for recordEnd; otherwise the sentence's end would replace it.
    m_synchroniser->setSpeechCursorPos(WCursorKeeper::current()->cursorPosition());
    speakSentence(m_synchroniser->lastCursorPos(), true, false, false);
}

void WSubdocument::repeatSpeech()
{
    if (!WTextSpeechSwitches::isSpeechOn())
        return;
    switch (m_repeatType) {
    case RepeatSentence:
        repeatSpeakSentence();
        return;
    case RepeatLetter:
    case RepeatWord:
        if (WSpeechManager* speech = speechManager())
            speech->say(m_lastSpoken, true);
        return;
    case RepeatRange:
        if (rangeStillThere(m_repeatRange)) {
            setHighlightedRange(m_repeatRange);
            speakRange(m_repeatRange, true);
        } else {
            m_repeatType = RepeatNothing;
            m_repeatRange = WDocumentRange();
        }
        return;
    default:
        return;
    }
}

// Checks that both ends still fit their paragraphs, the very end of a paragraph included, and that
// the range is not empty. The text itself is not compared.
bool WSubdocument::rangeStillThere(const WDocumentRange& range) const
{
    // A range whose text has gone since it was spoken is no longer valid.
    if (!range.isValid() || range.start().subdocument() != this || range.end().subdocument() != this)
        return false;
    for (const WCursorPosition* end : {&range.start(), &range.end()}) {
        if (end->paraIndex() >= m_paragraphs.size() || end->cursorParaIndex() > paragraphLength(end->paraIndex()))
            return false;
    }
    return range.start() < range.end();
}

// Returns the text handed to speech, or an empty string when speech is off or the cursor is not in
// this region.
QString WSubdocument::speakPara()
{
    WSpeechManager* speech = speechManager();
    const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
    if (!WTextSpeechSwitches::isSpeechOn() || !speech || !cursor.isValid() || cursor.subdocument() != this)
        return QString();
    if (m_synchroniser)
        m_synchroniser->setSpeechCursorPos(cursor);
    const int p = cursor.paraIndex();
    WCursorKeeper::current()->newCursor(WCursorPosition(this, p, 0), true, false);
    const QString text = paragraphText(p);
    connectSpeech(true);
    if (m_synchroniser)
        m_synchroniser->setSpeechUpdateCursor(true);
    speech->say(text, false);
    return text;
}

void WSubdocument::speakRange(const WDocumentRange& given, bool remember)
{
    WSpeechManager* speech = speechManager();
    if (!WTextSpeechSwitches::isSpeechOn() || !speech || !given.isValid())
        return;
    const WDocumentRange range = given.normalised();
    if (remember) {
        m_repeatType = RepeatRange;
        m_repeatRange = range;
    }
    if (m_synchroniser)
        m_synchroniser->setSpeechCursorPos(range.end());
    WCursorKeeper::current()->newCursor(range.start(), true, false);
    const QString text = getTextOverRange(range);
    connectSpeech(true);
    if (m_synchroniser)
        m_synchroniser->setSpeechUpdateCursor(true);
    speech->say(text, false);
}

// Works in whole runs: the first is taken from its beginning wherever the range starts in it, and
// the last is added whole unless the range ends at its index 0. With runs "The ", "cat ", "sat ",
// a range from "cat " to index 2 of "sat " gives "cat sat ", and to index 0 gives "cat ".
QString WSubdocument::getTextOverRange(const WDocumentRange& given) const
{
    if (!given.isValid())
        return QString();
    const WDocumentRange range = given.normalised();
    WText* run = range.start().text();
    WText* last = range.end().text();
    if (!run)
        return QString();
    QString text;
    while (run && run != last) {
        text += run->text();
        run = getNextText(run);
    }
    if (last && range.end().cursorIndex() != 0)
        text += last->text();
    return text;
}

void WSubdocument::highlightNextWord()
{
    // A word heard: it is highlighted and the cursor stands after it.
    const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
    if (!cursor.isValid() || cursor.subdocument() != this)
        return;
    int p = cursor.paraIndex();
    int c = cursor.cursorParaIndex();
    if (c >= paragraphLength(p) && p + 1 < m_paragraphs.size()) {
        ++p;
        c = 0;
    }
    const QString text = paragraphText(p);
    auto afterSpace = [&text](int from) {
        const int i = text.indexOf(QLatin1Char(' '), from);
        return i < 0 ? int(text.size()) : i + 1;
    };
    // A cursor at 0 or just after a space is already at a word; one inside a word skips to the
    // next. In "The cat sat", 4 stays 4 and the word ends at 8, while 5 moves on to 8. The size is
    // tested before the character is read.
    int first = c == 0 || (c <= text.size() && text.at(c - 1) == QLatin1Char(' ')) ? c : afterSpace(c);
    int second = afterSpace(first);
    // White space alone is no word.
    while (first < text.size() && text.mid(first, second - first).trimmed().isEmpty() && second > first) {
        first = second;
        second = afterSpace(first);
    }
    // The end of this word is where the next report starts looking, so the cursor moves even when
    // no word was left to highlight.
    WCursorKeeper::current()->newCursor(WCursorPosition(this, p, second), true, false);
    if (second > first)
        setHighlightedRange(WDocumentRange(WCursorPosition(this, p, first), WCursorPosition(this, p, second)));
}
