#include "WSubdocument.h"
#include "WSubdocumentInternals.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlElementFormattingInfo.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WSound.h"
#include "WDrawableServices.h"
#include "WSpeechManager.h"
#include "WUnstableDocumentException.h"
#include "WParagraph.h"
#include "WGraphic.h"
#include "WXmlSerializer.h"
#include "WPicword.h"
#include "WText.h"
#include "WTextCommandFactory.h"

#include <QUndoCommand>

#include <algorithm>
#include <charconv>
#include <memory>

// Typing: the key queue, letters, spaces and returns, and the paragraphs
// an edit saves for its undo.

using namespace subdocument;

void WSubdocument::inputText(const QString& input, int key)
{
    m_keyQueue.append(qMakePair(input, key));
    processKeyInputList();
}

void WSubdocument::processKeyInputList()
{
    while (!m_keyQueue.isEmpty() && !m_speakingHold) {
        const QPair<QString, int> key = m_keyQueue.takeFirst();
        processKey(key.first, key.second);
    }
}

void WSubdocument::startEndSpeaking(bool isSpeaking)
{
    m_speakingHold = isSpeaking;
    if (!isSpeaking) {
        // Speech has ended: its highlight goes, and where speech was asked
        // to bring the cursor back (after a sentence typed or spoken), the
        // cursor goes there before the waiting keys are typed.
        if (WSpeechManager* speech = speechManager()) {
            disconnect(speech, qOverload<bool>(&WSpeechManager::isSpeaking), this, &WSubdocument::startEndSpeaking);
            disconnect(speech, &WSpeechManager::speakingWord, this, &WSubdocument::highlightNextWord);
        }
        if (m_speechFollowsWords)
            setHighlightedRange(WDocumentRange());
        m_speechFollowsWords = false;
        if (m_synchroniser && m_synchroniser->speechUpdateCursor()) {
            WCursorPosition back = m_synchroniser->speechCursorPos();
            if (back.isValid() && back.subdocument() == this && back.paraIndex() < m_paragraphs.size()) {
                back = WCursorPosition(this, back.paraIndex(), qMin(back.cursorParaIndex(), paragraphLength(back.paraIndex())));
                WCursorKeeper::current()->newCursor(back, true, false);
            }
            m_synchroniser->setSpeechUpdateCursor(false);
        }
        processKeyInputList();
    }
}

void WSubdocument::endOfSound(bool isSounding)
{
    m_speakingHold = isSounding;
    if (isSounding)
        return;
    // Every sound reports the end of any playback: the letter sound hears
    // only its own from the next letter on.
    if (m_letterSound)
        disconnect(m_letterSound, &WSound::isPlaying, this, &WSubdocument::endOfSound);
    processKeyInputList();
}

void WSubdocument::emitCommand(QUndoCommand* command)
{
    if (command)
        emit doAction(command);
}

namespace {
// A key the text region hands to whoever registered for it (the symbol
// chooser for F9, the retext for F11); the handler lapses with its owner.
struct KeyHandler
{
    QPointer<QObject> owner;
    std::function<void()> handler;

    void set(QObject* newOwner, const std::function<void()>& newHandler)
    {
        owner = newOwner;
        handler = newOwner ? newHandler : std::function<void()>();
    }
    bool run() const
    {
        if (!owner || !handler)
            return false;
        handler();
        return true;
    }
};

KeyHandler& nextAlternativeKey()
{
    static KeyHandler key;
    return key;
}

KeyHandler& retextKey()
{
    static KeyHandler key;
    return key;
}
} // namespace

void WSubdocument::setNextAlternativeHandler(QObject* owner, const std::function<void()>& handler)
{
    nextAlternativeKey().set(owner, handler);
}

void WSubdocument::setRetextKeyHandler(QObject* owner, const std::function<void()>& handler)
{
    retextKey().set(owner, handler);
}

void WSubdocument::processKey(const QString& input, int keyPress)
{
    if (keyPress == KeyTab)
        keyPress = 0;
    if (WDrawableServices::current().interactMode() == 0 || cursorParagraph() < 0)
        return;
    if (const WDocumentCmlStore* store = cmlStore(); store && store->isUnstable())
        return;
    // A page's body wakes the paragraphs at its edges a turn after the
    // cursor came or its page was laid out (WPageMaker): a key that comes
    // sooner (one that crosses the page's edge, a Backspace joining its
    // first paragraph to the one before) finds their words next door.
    wakePageEdges();
    WTextCommandFactory* commands = WTextCommandFactory::current();
    const bool character = (keyPress & 0x01000000) == 0;
    const WDocumentRange highlight = m_synchroniser ? m_synchroniser->documentRange() : WDocumentRange();
    const bool hasHighlight = highlight.isValid();
    if (m_retexting) {
        // Keys that end or give up the retext; a deletion never reaches
        // back past the start of the word being retexted.
        if (keyPress == KeyReturn || keyPress == KeyEnter || keyPress == KeyF11) {
            emit retextFinishRequested();
            return;
        }
        if (keyPress == KeyEscape) {
            emit retextAbortRequested();
            return;
        }
        if ((keyPress == KeyBackspace || keyPress == KeyDelete) && !hasHighlight
            && WCursorKeeper::current()->cursorPosition().indexIntoPicword() <= 0)
            return;
    }
    if (character) {
        // A key without text (a dead key, say) types nothing.
        if (!commands || input.isEmpty())
            return;
        if (hasHighlight) {
            m_caseModifier = NoCaseModifier;
            WDrawableServices::current().macroBegin(QString());
            emitCommand(commands->deleteHighlight(highlight));
        }
        emitCommand(commands->insertText(this, input));
        if (hasHighlight)
            WDrawableServices::current().macroEnd();
        return;
    }
    const WDrawableServices& services = WDrawableServices::current();
    const int modifiers = (services.shiftPressed() ? int(WDrawable::ShiftPressed) : 0)
        | (services.altPressed() ? int(WDrawable::AltPressed) : 0)
        | (services.ctrlPressed() ? int(WDrawable::CtrlPressed) : 0);
    switch (keyPress) {
    case KeyBackspace:
    case KeyDelete: {
        if (!commands)
            return;
        if (hasHighlight) {
            emitCommand(commands->deleteHighlight(highlight));
            return;
        }
        const int direction = keyPress == KeyBackspace ? 1 : 0;
        const QString letter = getLetterAtCursor(direction);
        if (direction == 0 && letter.isEmpty())
            return; // the end of the document
        // Pictures in a paragraph's text stand before its first word: at
        // that boundary the key takes a picture out before it joins
        // paragraphs (Backspace the paragraph's last picture, Delete the
        // next paragraph's first).
        const bool paragraphStart = WCursorKeeper::current()->cursorPosition().cursorParaIndex() == 0;
        if (!m_retexting && (direction == 1 ? paragraphStart : letter == QLatin1String("return"))) {
            const int p = cursorParagraph();
            const WParagraph* holder = m_paragraphs.value(direction == 1 ? p : p + 1);
            const QList<QPointer<WGraphic>> pictures = holder ? holder->listWrapables() : QList<QPointer<WGraphic>>();
            WGraphic* picture = pictures.isEmpty() ? nullptr : (direction == 1 ? pictures.last() : pictures.first());
            if (picture) {
                emitCommand(commands->removeParagraphGraphic(picture));
                return;
            }
        }
        if (letter == QLatin1String("return"))
            emitCommand(commands->deleteReturn(direction));
        else
            emitCommand(commands->deleteText(direction, letter));
        return;
    }
    case KeyReturn:
    case KeyEnter:
        if (!commands)
            return;
        if (hasHighlight) {
            WDrawableServices::current().macroBegin(QString());
            emitCommand(commands->deleteHighlight(highlight));
            emitCommand(commands->insertReturn());
            WDrawableServices::current().macroEnd();
        } else {
            emitCommand(commands->insertReturn());
        }
        return;
    case KeyHome:
        processCursorHome(modifiers);
        return;
    case KeyEnd:
        processCursorEnd(modifiers);
        return;
    case KeyLeft:
        processCursorLeft(modifiers);
        return;
    case KeyRight:
        processCursorRight(modifiers, false);
        return;
    case KeyUp:
        processCursorUp(modifiers);
        return;
    case KeyDown:
        processCursorDown(modifiers);
        return;
    case KeyPageUp:
    case KeyPageDown:
        processCursorPageMove(modifiers, keyPress == KeyPageDown);
        return;
    case KeyF9:
        nextAlternativeKey().run();
        return;
    case KeyF11:
        retextKey().run();
        return;
    default:
        return;
    }
}

// ----------------------------------------------------------------- editing

void WSubdocument::commit(WCmlParser& local, int paragraph, int sentence)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || store->isUnstable())
        return;
    // An inconsistent document found by the merge or by the picwords built
    // from it ends editing of this document only, never the program.
    try {
        m_committing = true;
        store->takeCmlFromParser(local, false, paragraph, sentence);
        m_committing = false;
        syncParagraph(paragraph);
    } catch (const WUnstableDocumentException& e) {
        m_committing = false;
        store->markUnstable(e.exceptionInformation());
        return;
    }
    WCursorKeeper::current()->refreshCursor();
}

void WSubdocument::commitParagraphs(WCmlParser& local, int first, int count, int n, int keptSentences, int ownLead,
                                    int ownTail)
{
    WDocumentCmlStore* store = cmlStore();
    WCmlBodyElementList& body = const_cast<WCml&>(local.cml()).body().elements();
    if (!store || store->isUnstable() || first < 0 || n < 0 || first + n > body.size())
        return;
    QList<WCmlBodyElement*> fresh;
    for (int i = 0; i < n; ++i)
        fresh.append(body.takeAt(first));
    commitReplacement(fresh, first, count, keptSentences, ownLead, ownTail);
}

void WSubdocument::commitReplacement(const QList<WCmlBodyElement*>& fresh, int first, int count, int keptSentences,
                                     int ownLead, int ownTail)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || store->isUnstable()) {
        qDeleteAll(fresh);
        return;
    }
    try {
        m_committing = true;
        // Nothing here reads the paragraphs handed over again: the store may
        // keep its own nodes of the sentences that move unchanged.
        store->replaceParagraphs(first, count, fresh, keptSentences, true, ownLead, ownTail);
        m_committing = false;
        syncParagraph(-1);
    } catch (const WUnstableDocumentException& e) {
        m_committing = false;
        store->markUnstable(e.exceptionInformation());
        return;
    }
    WCursorKeeper::current()->refreshCursor();
}

void WSubdocument::syncParagraphContained(int paragraph, bool newSymbols)
{
    try {
        syncParagraph(paragraph, newSymbols);
    } catch (const WUnstableDocumentException& e) {
        if (WDocumentCmlStore* store = cmlStore())
            store->markUnstable(e.exceptionInformation());
    }
}

void WSubdocument::paragraphElements(int first, int count, int* flatStart, int* elements) const
{
    int before = 0;
    int inside = 0;
    if (const WDocumentCmlStore* store = cmlStore(); store && store->hasDocument() && count > 0) {
        before = store->paragraphFlatStart(first);
        inside = store->paragraphFlatStart(first + count) - before;
    }
    if (flatStart)
        *flatStart = before;
    if (elements)
        *elements = inside;
}

namespace {
// The number of content elements of sentences [from, to) of a paragraph.
int elementsOfSentences(const WCmlCP& cp, int from, int to)
{
    int n = 0;
    for (int s = qMax(0, from); s < to && s < cp.sentences().size(); ++s)
        n += int(cp.sentences().at(s).elements().size());
    return n;
}
} // namespace

bool WSubdocument::saveParagraphs(int first, int count, WCml& into, QList<WCmlElementFormattingInfo>& records,
                                  QStringList& layouts) const
{
    return saveParagraphsAround(first, count, into, records, layouts, {});
}

bool WSubdocument::saveParagraphsAround(int first, int count, WCml& into, QList<WCmlElementFormattingInfo>& records,
                                        QStringList& layouts, const std::function<void()>& change,
                                        int* sentencesBefore, int* sentencesAfter) const
{
    if (sentencesBefore)
        *sentencesBefore = -1;
    if (sentencesAfter)
        *sentencesAfter = 0;
    WDocumentCmlStore* store = const_cast<WDocumentCmlStore*>(cmlStore());
    if (!store || !store->hasDocument())
        return false;
    const WCmlBodyElementList& body = store->cml().body().elements();
    if (first < 0 || count < 1 || first + count > body.size())
        return false;
    int flat = 0;
    int n = 0;
    paragraphElements(first, count, &flat, &n);
    if (flat + n > store->formattingLayer().size())
        return false;
    WCmlBodyElementList& target = into.body().elements();
    target.clear();
    if (!change) {
        // Kept for an undo, which puts back a copy of the copy: the
        // hashes of a long paragraph's nodes cost as much to copy (and to
        // let go of later) as the nodes themselves.
        const WCmlNode::CopyWithoutHashes bare;
        for (int i = first; i < first + count; ++i)
            target.append(cmlCopyBodyElement(*body.at(i)));
    }
    records = store->formattingLayer().mid(flat, n);
    layouts.clear();
    for (int i = first; i < first + count; ++i)
        layouts.append(keptLayout(i));
    if (change) {
        const int paragraphs = int(body.size());
        store->keepParagraphs(first, count);
        change();
        // The same store: a region's store stays while an edit runs in it.
        const QPair<int, int> standIns = store->keptStandIns();
        const QList<WCmlBodyElement*> kept = store->takeKeptParagraphs();
        for (WCmlBodyElement* paragraph : kept)
            target.append(paragraph);
        if (kept.size() != count)
            return false;
        if (standIns.first <= 0 && standIns.second <= 0)
            return true;
        if (!sentencesBefore || !sentencesAfter)
            return false;
        // The sentences the change kept as they were are the document's
        // now, at the start of the first paragraph it made and the end of
        // the last: the paragraphs kept hold stand-ins there, which go, and
        // so do those sentences' records.
        const WCmlBodyElementList& now = store->cml().body().elements();
        const int last = first + count - 1 + int(now.size()) - paragraphs;
        const auto* head = first < now.size() ? dynamic_cast<const WCmlCP*>(now.at(first)) : nullptr;
        const auto* tail = last >= first && last < now.size() ? dynamic_cast<const WCmlCP*>(now.at(last)) : nullptr;
        auto* keptHead = dynamic_cast<WCmlCP*>(target.at(0));
        auto* keptTail = dynamic_cast<WCmlCP*>(target.at(target.size() - 1));
        if (!head || !tail || !keptHead || !keptTail || standIns.first > head->sentences().size()
            || standIns.second > tail->sentences().size() || standIns.first > keptHead->sentences().size()
            || standIns.second > keptTail->sentences().size())
            return false;
        const int leading = elementsOfSentences(*head, 0, standIns.first);
        const int trailing = elementsOfSentences(*tail, int(tail->sentences().size()) - standIns.second,
                                                 int(tail->sentences().size()));
        if (leading + trailing > records.size())
            return false;
        for (int s = 0; s < standIns.first; ++s)
            keptHead->sentences().removeAt(0);
        for (int s = 0; s < standIns.second; ++s)
            keptTail->sentences().removeAt(keptTail->sentences().size() - 1);
        records = records.mid(leading, records.size() - leading - trailing);
        if (sentencesBefore)
            *sentencesBefore = standIns.first;
        if (sentencesAfter)
            *sentencesAfter = standIns.second;
        return true;
    }
    return true;
}

QString WSubdocument::keptLayout(int index) const
{
    // A page's body that no longer shows a paragraph holds the stand-in in
    // its place; the paragraph's layout is the master's.
    const WParagraph* paragraph = m_paragraphs.value(index);
    if (const WSubdocument* master = masterBody(); isStandIn(paragraph) && master && master != this)
        paragraph = master->m_paragraphs.value(index);
    return paragraphLayoutXml(paragraph);
}

bool WSubdocument::saveSentences(int paragraph, int firstSentence, int count, WCml& into,
                                 QList<WCmlElementFormattingInfo>& records, QStringList& layouts,
                                 int* sentencesAfter) const
{
    const WDocumentCmlStore* store = cmlStore();
    if (!store || !store->hasDocument())
        return false;
    const WCmlCP* cp = cmlParagraph(store->cml(), paragraph);
    if (!cp || firstSentence < 0 || count < 0 || firstSentence + count > cp->sentences().size())
        return false;
    int flat = 0;
    paragraphElements(paragraph, 1, &flat, nullptr);
    const int before = elementsOfSentences(*cp, 0, firstSentence);
    const int inside = elementsOfSentences(*cp, firstSentence, firstSentence + count);
    if (flat + before + inside > store->formattingLayer().size())
        return false;
    WCmlBodyElementList& target = into.body().elements();
    target.clear();
    target.append(cp->copyOfSentences(firstSentence, count));
    records = store->formattingLayer().mid(flat + before, inside);
    layouts = QStringList{keptLayout(paragraph)};
    if (sentencesAfter)
        *sentencesAfter = int(cp->sentences().size()) - firstSentence - count;
    return true;
}

bool WSubdocument::restoreSentences(int first, int count, int sentencesBefore, int sentencesAfter,
                                    const WCml& saved, const QList<WCmlElementFormattingInfo>& records,
                                    const QStringList& layouts, bool symbolise)
{
    WDocumentCmlStore* store = cmlStore();
    const int n = int(saved.body().elements().size());
    if (!store || !store->hasDocument() || store->isUnstable() || count < 1 || sentencesBefore < 0
        || sentencesAfter < 0 || n < 1)
        return false;
    const auto* kept = dynamic_cast<const WCmlCP*>(saved.body().elements().at(0));
    const auto* keptLast = dynamic_cast<const WCmlCP*>(saved.body().elements().at(n - 1));
    const WCmlCP* head = cmlParagraph(store->cml(), first);
    const WCmlCP* tail = cmlParagraph(store->cml(), first + count - 1);
    if (!kept || !keptLast || !head || !tail || sentencesBefore > head->sentences().size()
        || sentencesAfter > tail->sentences().size()
        || (count == 1 && sentencesBefore + sentencesAfter > head->sentences().size()))
        return false;
    int savedElements = 0;
    for (const WCmlBodyElement* b : saved.body().elements())
        if (const auto* cp = dynamic_cast<const WCmlCP*>(b))
            savedElements += elementsOfSentences(*cp, 0, int(cp->sentences().size()));
    if (savedElements != records.size())
        return false;
    const int headElements = elementsOfSentences(*head, 0, sentencesBefore);
    const int tailElements = elementsOfSentences(*tail, int(tail->sentences().size()) - sentencesAfter,
                                                 int(tail->sentences().size()));
    // The paragraphs as they were: the sentences kept, between empty
    // stand-ins for the ones the edit left as they are now, which the
    // document keeps (as a Return or a join leaves them), so that putting
    // back a few sentences of a long paragraph costs those sentences. The
    // words put back get identifiers of their own; each paragraph put in
    // place of one takes that one's.
    QList<WCmlBodyElement*> fresh;
    const WCmlBodyElementList& body = store->cml().body().elements();
    for (int i = 0; i < n; ++i) {
        const auto* cp = dynamic_cast<const WCmlCP*>(saved.body().elements().at(i));
        WCmlCP* copy = cp->copyOfSentences(0, int(cp->sentences().size()));
        for (int s = 0; s < copy->sentences().size(); ++s)
            copy->sentences().pointerAt(s)->regenIds(true);
        if (i == 0)
            for (int s = 0; s < sentencesBefore; ++s)
                copy->sentences().insert(0, WCmlCS());
        if (i == n - 1)
            for (int s = 0; s < sentencesAfter; ++s)
                copy->sentences().append(WCmlCS());
        copy->setNodeUuid(i < count ? body.at(first + i)->nodeUuid() : QUuid());
        fresh.append(copy);
    }
    // Every element put back has exactly its saved record, before any
    // region makes its word.
    store->giveRecordsToNextReplacement(headElements, records);
    if (count != n)
        m_paragraphChangeAt = first + qMin(count, n);
    commitReplacement(fresh, first, count, sentencesBefore, sentencesBefore, sentencesAfter);
    store->giveRecordsToNextReplacement(-1, {});
    if (store->isUnstable())
        return false;
    int flat = 0;
    int now = 0;
    paragraphElements(first, n, &flat, &now);
    if (now != headElements + records.size() + tailElements || flat + now > store->formattingLayer().size()) {
        store->markUnstable(QStringLiteral("restored sentences hold %1 elements for %2 records")
                                .arg(now)
                                .arg(headElements + records.size() + tailElements));
        return false;
    }
    restoreLayouts(first, layouts.mid(0, n));
    WCursorKeeper::current()->refreshCursor();
    if (symbolise)
        for (int p = first; p < first + n; ++p)
            this->symbolise(p);
    return true;
}

void WSubdocument::restoreLayouts(int first, const QStringList& layouts)
{
    // Each paragraph gets back its own layout and pictures: one that comes
    // back after a join is not laid out like the one it follows.
    for (int i = 0; i < layouts.size(); ++i) {
        WParagraph* paragraph = m_paragraphs.value(first + i);
        if (!paragraph || isStandIn(paragraph) || layouts.at(i).isEmpty()
            || paragraphLayoutXml(paragraph) == layouts.at(i))
            continue;
        WXmlSerializer s(layouts.at(i));
        if (!s.isValid())
            continue;
        paragraph->clearGraphics();
        paragraph->loadData(s);
        if (m_synchroniser)
            m_synchroniser->reconstructor()->markParagraphModified(paragraph);
    }
}

bool WSubdocument::restoreParagraphs(int first, int count, const WCml& saved,
                                     const QList<WCmlElementFormattingInfo>& records, const QStringList& layouts,
                                     bool symbolise)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || !store->hasDocument() || store->isUnstable())
        return false;
    const WCmlBodyElementList& source = saved.body().elements();
    const int n = int(source.size());
    int savedElements = 0;
    for (const WCmlBodyElement* b : source)
        if (const auto* cp = dynamic_cast<const WCmlCP*>(b))
            for (int s = 0; s < cp->sentences().size(); ++s)
                savedElements += int(cp->sentences().at(s).elements().size());
    if (first < 0 || count < 1 || n < 1 || first + count > store->cml().body().elements().size()
        || savedElements != records.size())
        return false;
    // In two steps: the paragraphs there become as many empty ones as
    // were saved, then each empty paragraph takes the saved words. Adding
    // words to an empty paragraph leaves the merge nothing to match, so
    // the words come back exactly in their order, where a merge from the
    // words there now could match a word with a like one elsewhere (empty
    // words are all alike) and leave them in another order.
    const WCmlBodyElementList& body = store->cml().body().elements();
    if (count == 1 && n == 1) {
        WCmlParser local;
        WCmlBodyElementList& target = const_cast<WCml&>(local.cml()).body().elements();
        target.clear();
        for (int i = 0; i < body.size(); ++i) {
            auto* stand = new WCmlCP;
            if (i == first)
                stand->setNodeUuid(body.at(i)->nodeUuid());
            target.append(stand);
        }
        commit(local, first, -1);
    } else {
        // Every paragraph a stand-in: the ones replaced are not copied
        // only to be emptied (a long paragraph's copy cost as much as its
        // restoring).
        WCmlParser local;
        copyParagraphsInto(local, store->cml(), first, 0);
        WCmlBodyElementList& target = const_cast<WCml&>(local.cml()).body().elements();
        for (int i = count; i < n; ++i)
            target.insert(first, new WCmlCP);
        for (int i = n; i < count; ++i)
            delete target.takeAt(first);
        if (count != n)
            m_paragraphChangeAt = first + qMin(count, n);
        commitParagraphs(local, first, count, n);
    }
    for (int i = 0; i < n && !store->isUnstable(); ++i) {
        const WCmlBodyElementList& now = store->cml().body().elements();
        if (first + i >= now.size())
            break;
        WCmlParser local;
        WCmlBodyElementList& target = const_cast<WCml&>(local.cml()).body().elements();
        target.clear();
        for (int k = 0; k < now.size(); ++k) {
            if (k != first + i) {
                target.append(new WCmlCP);
                continue;
            }
            WCmlBodyElement* copy = cmlCopyBodyElement(*source.at(i));
            copy->regenIds(true);
            copy->setNodeUuid(now.at(k)->nodeUuid());
            target.append(copy);
        }
        commit(local, first + i, -1);
    }
    if (store->isUnstable())
        return false;
    // The merge gave the words records of its own making; each gets back
    // exactly the one it had.
    int flat = 0;
    int now = 0;
    paragraphElements(first, n, &flat, &now);
    if (now != records.size() || flat + now > store->formattingLayer().size()) {
        store->markUnstable(QStringLiteral("restored paragraphs hold %1 elements for %2 records")
                                .arg(now)
                                .arg(records.size()));
        return false;
    }
    for (int i = 0; i < now; ++i)
        store->setFormatting(flat + i, records.at(i));
    restoreLayouts(first, layouts.mid(0, n));
    for (int p = first; p < first + n; ++p)
        rebuildParagraph(p, false);
    // Other views of the document were made again by the merge, before
    // the records came back.
    if (m_synchroniser) {
        QList<WAbstractSubdocument*> holders = m_synchroniser->views();
        holders.append(m_synchroniser->masterSubdocument());
        for (WAbstractSubdocument* view : std::as_const(holders))
            if (auto* other = qobject_cast<WSubdocument*>(view); other && other != this)
                other->syncWithStore();
    }
    WCursorKeeper::current()->refreshCursor();
    if (symbolise)
        for (int p = first; p < first + n; ++p)
            this->symbolise(p);
    return true;
}

void WSubdocument::symbolise(int paragraph)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || paragraph < 0 || paragraph >= store->cml().body().elements().size())
        return;
    ++m_symbolisationRequests;
    // The sentences the edit changed; those that hold their answers stay.
    store->symboliseChanges(store->rootIndex().getChild(paragraph));
}

void WSubdocument::processStringInput(const QString& text)
{
    for (int n = 0; n < text.size(); ++n) {
        const QChar c = text.at(n);
        // During a retext a space is a letter of the word being retexted.
        if (c == QLatin1Char(' ') && !m_retexting) {
            processSpace(SpaceWhitespace);
            continue;
        }
        if (c == QLatin1Char('\t')) {
            if (m_acceptTabs)
                processSpace(TabWhitespace);
            continue;
        }
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            processSpace(ReturnWhitespace);
            continue;
        }
        const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
        const int p = cursorParagraph();
        const int k = cursor.picwordIndex();
        WDocumentCmlStore* store = cmlStore();
        if (p < 0 || k < 0 || !store)
            continue;
        if (c == QLatin1Char(' ')) {
            // The picword's text counts the space after the word too: a
            // word takes at most three spaces of its own, and a space
            // beyond them drops the rest of the input.
            const WPicword* picword = cursor.picword();
            if (!picword || picword->getAllText().count(QLatin1Char(' ')) > 3)
                break;
        }
        speakLetter(QString(c));
        WCmlParser local;
        QList<int> path = wordPath(p, k);
        // The letter goes into one word: only its sentence is copied.
        if (path.size() >= 3)
            copySentenceInto(local, store->cml(), p, path.at(1));
        else
            copyParagraphInto(local, store->cml(), p);
        // Asked of the store: a copy of one sentence knows no later words.
        bool lastWord = isLastWord(store->cml(), p, path);
        if (path.isEmpty()) {
            // A paragraph without words gets one to type into.
            WCmlCS* sentence = sentenceAt(local.cml(), p, 0);
            WCmlCP* cp = cmlParagraph(local.cml(), p);
            if (!cp)
                continue;
            if (!sentence) {
                cp->sentences().append(WCmlCS());
                sentence = sentenceAt(local.cml(), p, 0);
            }
            sentence->elements().append(emptyWord());
            path = {p, 0, int(sentence->elements().size()) - 1};
            lastWord = isLastWord(local.cml(), p, path); // the whole paragraph was copied
        }
        WCmlCMap* word = wordAt(local.cml(), path);
        if (!word)
            continue;
        const int offset = qBound(0, cursor.indexIntoPicword() + startInWord(p, k), int(word->text().size()));
        auto* list = path.size() == 5
            ? dynamic_cast<WCmlAltList*>(sentenceAt(local.cml(), p, path.at(1))->elements().at(path.at(2)))
            : nullptr;
        if (list) {
            // Every reading that carries the same text takes the letter.
            for (const QPair<WCmlCMap*, int>& at : sameTextPositions(*list, path.at(3), path.at(4), offset)) {
                QString t = at.first->text();
                t.insert(qBound(0, at.second, int(t.size())), c);
                at.first->setText(t);
            }
        } else {
            QString t = word->text();
            t.insert(offset, c);
            word->setText(t);
        }
        if (!m_retexting && lastWord)
            holdTypedWord(m_synchroniser, p);
        commit(local, p, path.at(1));
        // A font or colour chosen here for what is typed next: the letter
        // starts a piece of its own, which the following letters join.
        const bool pending = m_pendingParagraph == p && m_pendingCharacter == cursor.cursorParaIndex()
            && m_pendingDetails == textFieldsOf(WCursorKeeper::current()->createDetails());
        m_pendingParagraph = -1;
        if (pending) {
            const int flat = elementOfPath(path);
            if (flat >= 0) {
                rewriteElement(store, flat, {qMakePair(offset, offset + 1)},
                               changeData(m_pendingTyping, m_pendingQualifiers), false);
                refreshFormatting(p, p);
            }
        }
        WCursorKeeper::current()->newCursor(WCursorPosition(this, p, cursor.cursorParaIndex() + 1), true, true);
        if (!m_retexting)
            symbolise(p);
    }
}

void WSubdocument::processSpace(int kind)
{
    // A retext is one word: nothing closes it.
    if (m_retexting)
        return;
    const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
    const int p = cursorParagraph();
    const int k = cursor.picwordIndex();
    WDocumentCmlStore* store = cmlStore();
    if (p < 0 || k < 0 || !store)
        return;
    // The word just closed is spoken, and the sentence it ends.
    if (const WPicword* closed = cursor.picword()) {
        speakPicword(closed);
        const QString said = closed->getAllText().trimmed();
        if (said.endsWith(QLatin1Char('.')) || said.endsWith(QLatin1Char('!')) || said.endsWith(QLatin1Char('?'))
            || (kind == ReturnWhitespace && !said.isEmpty()))
            speakTypedSentence();
    }
    // A space or tab changes one sentence of a paragraph; a return splits
    // the paragraph in two.
    WCmlParser local;
    QList<int> path = wordPath(p, k);
    // The sentences a return leaves as they are: those before the one
    // before the sentence split and those after the one after it (symbols
    // coming for the halves may join or split them with their neighbours).
    // The document keeps its own; only the others are copied.
    int ownLead = 0;
    int ownTail = 0;
    // A return on a word is committed as the paragraph's halves alone
    // (commitReplacement), which nothing reads past: the copy holds the
    // paragraph alone, at its start (`at`), without an empty stand-in for
    // every paragraph before it (hundreds made and let go on a later page).
    bool alone = false;
    if (kind == ReturnWhitespace && path.size() >= 3 && wordAt(store->cml(), path)) {
        if (const WCmlCP* cp = cmlParagraph(store->cml(), p)) {
            ownLead = qMax(0, path.at(1) - 1);
            ownTail = qMax(0, int(cp->sentences().size()) - path.at(1) - 2);
            alone = true;
        }
    }
    const int at = alone ? 0 : p;
    QList<int> localPath = path;
    if (alone)
        localPath[0] = at;
    if (kind != ReturnWhitespace && path.size() >= 3) {
        copySentenceInto(local, store->cml(), p, path.at(1));
    } else {
        // A return replaces the paragraph with its halves, which nothing
        // compares: a copy of a long paragraph's hashes (and their letting
        // go with the paragraph) cost as much as its nodes.
        const WCmlNode::CopyWithoutHashes bare;
        copyParagraphsLeaving(local, store->cml(), p, 1, ownLead, ownTail, alone);
    }
    const WCml& cml = local.cml();
    WCmlCMap* word = wordAt(cml, localPath);
    int s = path.value(1, 0);
    bool splitInside = false;
    QString before;
    if (word) {
        const QString text = word->text();
        const int split = qBound(0, cursor.indexIntoPicword() + startInWord(p, k), int(text.size()));
        before = text.left(split);
        const QString after = text.mid(split);
        const bool atEnd = text == before;
        const bool bothEmpty = before.isEmpty() && after.isEmpty();
        // At a word's start the word is not split: it moves on whole, with
        // its symbols and their settings, and the new empty word goes
        // before it.
        const bool atStart = before.isEmpty() && !after.isEmpty();
        if (!atEnd && !atStart) {
            word->setText(before);
            word->setConcepts(WCmlChildObjectList<WCmlCC>());
            splitInside = true;
        }
        WCmlCS* sentence = sentenceAt(cml, at, s);
        int e = path.at(2);
        if (path.size() == 5) {
            // A word of one reading: the list becomes the words of its
            // chosen reading, so the new word can sit between them.
            auto* list = dynamic_cast<WCmlAltList*>(sentence->elements().at(e));
            const bool lastOfList = path.at(4) == list->alternatives().at(path.at(3)).elements().size() - 1;
            if (!(lastOfList && atEnd)) {
                const QList<WCmlContentElement*> words = chosenWords(*list);
                delete sentence->elements().takeAt(e);
                for (int i = 0; i < words.size(); ++i)
                    sentence->elements().insert(e + i, words.at(i));
                e += path.at(4);
                if (auto* split = dynamic_cast<WCmlCMap*>(sentence->elements().at(e)); split && !atEnd && !atStart) {
                    split->setText(before);
                    split->setConcepts(WCmlChildObjectList<WCmlCC>());
                }
            }
        }
        // The new word is made in every case, also for a return on an
        // empty word, so that joining the paragraphs again gives back
        // exactly the words there were.
        auto* freshWord = new WCmlCMap;
        freshWord->setText(atStart ? QString() : after);
        sentence->elements().insert(atStart ? e : e + 1, freshWord);
        if (kind == ReturnWhitespace) {
            // Everything after the closed word moves to a new paragraph.
            const int moveFrom = atEnd && !bothEmpty ? e + 2 : e + 1;
            // The sentences after it move as they are, not copied (a copy
            // taken out and copied in again cost twice the moved words).
            WCmlCP* oldParagraph = cmlParagraph(cml, at);
            auto* fresh = new WCmlCP;
            fresh->setLanguage(oldParagraph->language());
            auto* first = new WCmlCS;
            while (moveFrom < sentence->elements().size())
                first->elements().append(sentence->elements().takeAt(moveFrom));
            fresh->sentences().appendPointer(first);
            while (oldParagraph->sentences().size() > s + 1)
                fresh->sentences().appendPointer(oldParagraph->sentences().takePointerAt(s + 1));
            if (splitInside && !before.isEmpty())
                const_cast<WCmlCS&>(oldParagraph->sentences().at(oldParagraph->sentences().size() - 1))
                    .elements()
                    .append(emptyWord());
            if (fresh->sentences().at(0).elements().isEmpty())
                fresh->sentences()[0].elements().append(emptyWord());
            const_cast<WCml&>(cml).body().elements().insert(at + 1, fresh);
        }
    }
    if (kind == ReturnWhitespace && word) {
        m_paragraphChangeAt = p + 1;
        // The sentences before the one split stay as they were.
        if (alone) {
            WCmlBodyElementList& halves = const_cast<WCml&>(cml).body().elements();
            WCmlBodyElement* head = halves.takeAt(at);
            commitReplacement({head, halves.takeAt(at)}, p, 1, s, ownLead, ownTail);
        } else {
            commitParagraphs(local, p, 1, 2, s, ownLead, ownTail);
        }
        // The new paragraph is laid out like the one it was split from.
        WParagraph* from = m_paragraphs.value(p);
        WParagraph* to = m_paragraphs.value(p + 1);
        if (from && to && !isStandIn(to))
            copyParagraphLayout(*from, *to);
    } else {
        // Only a return with a word takes the sentences it left out from
        // the document.
        Q_ASSERT(ownLead == 0 && ownTail == 0);
        commit(local, p, s);
    }
    if (kind == ReturnWhitespace)
        WCursorKeeper::current()->newCursor(WCursorPosition(this, p + 1, 0), true, true);
    else
        WCursorKeeper::current()->newCursor(WCursorPosition(this, p, cursor.cursorParaIndex() + 1), true, true);
    symbolise(p);
    if (kind == ReturnWhitespace)
        symbolise(p + 1);
    emit spacePressed();
}
