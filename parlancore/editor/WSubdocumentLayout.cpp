#include "WSubdocument.h"
#include "WSubdocumentInternals.h"
#include "WSentenceMark.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableServices.h"
#include "WCmlSymbol.h"
#include "WParagraph.h"
#include "PellixGuiApp.h"
#include "WPicword.h"
#include "WText.h"
#include "WXmlSerializer.h"

#include <QSet>
#include <QSignalBlocker>

#include <algorithm>
#include <charconv>
#include <memory>

// The text region's layout: making paragraphs and picwords again from the
// CML store and laying them out (on pages too); the words' keys and the
// following of the store are in WSubdocumentKeys.cpp, the leading between
// paragraphs in WSubdocumentLeading.cpp.

using namespace subdocument;

namespace {
// The fewest words a page's body makes on at once past those it made of a
// paragraph, when its layout reaches the unmade ones.
constexpr int kWordsMadeOnAtLeast = 64;
} // namespace


WParagraph* WSubdocument::newParagraph()
{
    auto* p = new WParagraph(this);
    p->setGeometry(0, 0, documentWidth() > 0 ? documentWidth() : qMax(width(), 100), 10);
    if (m_synchroniser) {
        WDocumentReconstructor* flow = m_synchroniser->reconstructor();
        connect(p, &WParagraph::modified, flow, &WDocumentReconstructor::paragraphModified);
        // Its stored overflow goes with it, so that no later paragraph made
        // at the same address takes it over.
        connect(p, &QObject::destroyed, flow, &WDocumentReconstructor::paragraphDestroyed);
    }
    return p;
}

void WSubdocument::rebuildParagraph(int index, const Remake& how, int flatStart)
{
    WDocumentCmlStore* store = cmlStore();
    WParagraph* paragraph = m_paragraphs.value(index);
    if (!store || !paragraph)
        return;
    // The master's words made here, past its page's break too (a look at a
    // far paragraph's words), are let go by its next layout's walk.
    const auto made = qScopeGuard([this, index] {
        const qsizetype released = m_paragraphs.mark();
        const WParagraph* p = m_pageBody || released < 0 || released > index ? nullptr : m_paragraphs.value(index);
        if (p && !p->wordsPending())
            m_paragraphs.setMark(index + 1);
    });
    // A page body's paragraph shown on another page is left with no words:
    // the page that shows it made them. One that a change made here out of
    // paragraphs this body showed takes their picwords (below).
    PicwordPool* pool = PicwordPool::of(this);
    const bool dormant = !how.waking && m_pageBody && paragraph->listPicwords().isEmpty();
    if (dormant && (!pool || pool->isEmpty())) {
        m_keys.replace(index, {});
        return;
    }
    // The master region laid out as pages makes the words of the paragraphs
    // its own page shows; the others wait until they are laid out or looked
    // at (their keys are kept, for the paragraphs' places).
    const bool pending = leavesWordsPending(index);
    if (pending && how.keysLater && keysAt(index).isEmpty() && (!pool || pool->isEmpty())) {
        // Read in off the first page: shown nowhere yet, it is laid out
        // on the later pages by their own bodies; its keys come later.
        showNothingUntilLaidOut(paragraph);
        m_keysLater = true;
        if (m_synchroniser)
            m_synchroniser->reconstructor()->markParagraphModified(paragraph);
        return;
    }
    KeyPlan plan = planKeys(index, how, *paragraph, flatStart);
    paragraph = wordsShownFor(index, how, plan, dormant, pending);
    if (!paragraph)
        return;
    if (paragraph->wordsPending())
        paragraph->setWordsPending(false);
    // Its words are shown: their symbols are asked for before those of
    // paragraphs still waiting off the page.
    store->askSymbolsFirst(index);
    // With new symbols, which ones each word has now (only for words made).
    if (how.newSymbols)
        for (int k = 0; k < plan.keys.size(); ++k)
            plan.keys[k].symbols = plan.bareAt.at(k) ? 0 : knownSymbols(plan.keys.at(k).path, store->cml());
    // An undo putting back a range's paragraphs takes back those its
    // deletion kept, rather than making their words again.
    if (!takeKeptParagraph(index, plan, paragraph) && !relinkUnchanged(index, how, plan, *paragraph, flatStart))
        placeChangedWords(index, how, plan, *paragraph, flatStart);
}

WSubdocument::KeyPlan WSubdocument::planKeys(int index, const Remake& how, const WParagraph& paragraph,
                                             int flatStart) const
{
    KeyPlan plan;
    const WTextChange& c = how.change;
    // Only a region following the store's change takes its shortcuts: it
    // keys again the words of the sentences the change names, the others
    // keep theirs.
    const bool follows = !how.newSymbols && c.kind != WTextChange::Whole && c.kind != WTextChange::Formatting
        && c.kind != WTextChange::Symbols;
    // After words were pasted into the paragraph in place, the pasted
    // sentences' words are keyed and those after them move on: the keys of
    // a long paragraph are not all made again.
    const bool editedOnly = follows && c.kind == WTextChange::Paste && c.paragraph == index
        && makeSentenceKeys(index, c.sentence, keysAt(index), plan.keys, plan.flats, plan.bareAt, plan.linkFrom,
                            plan.linkEnd, c.sentencesAdded);
    if (follows && !editedOnly && c.replaces() && c.paragraph == index)
        keysAfterReplacement(index, how, plan);
    // After a Return or a join the words from the kept sentences on are
    // linked again; after a join whose second paragraph's sentences moved
    // whole, only the sentence joined into. After a paste in place only the
    // pasted sentences' are: the sentences after them are the nodes they
    // were, whose tracked indexes find their new paths themselves.
    if (plan.keptOnly && !plan.joinedOnly)
        plan.linkEnd = int(plan.keys.size());
    // A Return's new paragraph: its first sentence (the rest of the one
    // split) is keyed and linked again; the words of the later ones are the
    // nodes they were, moved whole, their tracked indexes finding their new
    // paths themselves (see linkedHere).
    plan.splitOnly = follows && !editedOnly && !plan.keptOnly && how.splitKeys && index == how.splitFor
        && makeSentenceKeys(index, 0, *how.splitKeys, plan.keys, plan.flats, plan.bareAt, plan.linkFrom, plan.linkEnd,
                            how.splitAdded);
    // After typing in a sentence only that sentence's words are keyed and
    // linked again ([linkFrom, linkEnd)): the merge left every other word
    // of the paragraph the node it was, where it was.
    plan.sentenceOnly = editedOnly || plan.keptOnly || plan.splitOnly
        || (follows && c.kind == WTextChange::Typing && c.paragraph == index
            && makeSentenceKeys(index, c.sentence, keysAt(index), plan.keys, plan.flats, plan.bareAt, plan.linkFrom,
                                plan.linkEnd));
    plan.editedOnly = editedOnly;
    // Words taken whole from another region, keys and all (takeWordsFromPages).
    plan.taken = follows && !plan.sentenceOnly && how.keysTaken
        && keysAt(index).size() == paragraph.listPicwords().size() && !keysAt(index).isEmpty();
    if (plan.taken)
        plan.keys = keysAt(index);
    else if (!plan.sentenceOnly)
        plan.keys = makeKeys(index, flatStart, plan.flats, plan.bareAt);
    return plan;
}

void WSubdocument::keysAfterReplacement(int index, const Remake& how, KeyPlan& plan) const
{
    // After a Return or a join this region follows, the first paragraph's
    // words before the sentence split or joined into are the nodes they
    // were, where they were (keptSentences): only the sentences from that
    // one on are keyed and linked again, from the keys it had for them.
    // After a join whose second paragraph's words this region handed on
    // (handOverJoinedWords), the sentences of that paragraph after its
    // first are the nodes they were, moved whole: they keep their keys, at
    // their new places, and only the sentence joined into is keyed again.
    const WTextChange& r = how.change;
    if (r.keptSentences == 0) {
        plan.keptOnly = plan.joinedOnly = keysKeptEnds(index, how, plan);
        return;
    }
    const QList<PicwordKey>& had = keysAt(index);
    int own = 0;
    while (own < had.size() && had.at(own).path.size() >= 3 && had.at(own).path.at(0) == index
           && had.at(own).path.at(1) <= r.keptSentences)
        ++own;
    const WCmlCP* cp = cmlParagraph(cmlStore()->cml(), index);
    if (!cp || own == 0 || cp->sentences().size() <= r.keptSentences)
        return;
    // (Shared while it is all of them: copied once, as the second
    // paragraph's keys join it, and keyed in place.)
    QList<PicwordKey> old = own == had.size() ? had : had.mid(0, own);
    int after = int(cp->sentences().size()) - 1 - r.keptSentences;
    QList<PicwordKey> moved;
    if (r.removed == 2 && r.added == 1) {
        // A region without keys of its own for the second paragraph takes
        // those the master held for it before the join.
        const bool theirs = own == had.size() && how.joinedAway;
        moved = joinedKeysFor(index, r.keptSentences, theirs ? *how.joinedAway : had.mid(own));
    }
    if (!moved.isEmpty()) {
        old.append(moved);
        after = 0;
    }
    if (moved.isEmpty() && keysKeptEnds(index, how, plan)) {
        plan.keptOnly = plan.joinedOnly = true;
        return;
    }
    plan.keptOnly = makeSentenceKeys(index, r.keptSentences, old, plan.keys, plan.flats, plan.bareAt, plan.linkFrom,
                                     plan.linkEnd, after, &old);
    plan.joinedOnly = plan.keptOnly && !moved.isEmpty();
}

bool WSubdocument::keysKeptEnds(int index, const Remake& how, KeyPlan& plan) const
{
    // After an undo or a redo that put sentences back between the document's
    // own at both ends of one paragraph (keptSentences and keptTail), only
    // those between are keyed and linked again: the head's words are the
    // nodes they were, and the tail's moved whole (see keptEndsKeysFor).
    const WTextChange& r = how.change;
    if (r.added != 1 || r.keptTail <= 0 || (r.removed != 1 && r.removed != 2))
        return false;
    const QList<PicwordKey>& had = keysAt(index);
    QList<PicwordKey> headKeys = had;
    QList<PicwordKey> lastKeys = had;
    if (r.removed == 2) {
        // Handed on (handOverJoinedWords): the first paragraph's keys,
        // then the second's; without those, the master's.
        int own = 0;
        while (own < had.size() && !had.at(own).path.isEmpty() && had.at(own).path.at(0) == index)
            ++own;
        headKeys = had.mid(0, own);
        lastKeys = had.mid(own);
        if (lastKeys.isEmpty() && how.joinedAway)
            lastKeys = *how.joinedAway;
    }
    int added = 0;
    const QList<PicwordKey> old = keptEndsKeysFor(index, r.keptSentences, r.keptTail, headKeys, lastKeys, &added);
    return !old.isEmpty()
        && makeSentenceKeys(index, r.keptSentences, old, plan.keys, plan.flats, plan.bareAt, plan.linkFrom,
                            plan.linkEnd, added);
}

WPicword* WSubdocument::linkedHere(const KeyPlan& plan, const WParagraph& paragraph, int k, int at) const
{
    // After a split or a join, a word outside the sentence keyed again is
    // linked only when its picword is not tracked by this store at all.
    // The picword is read only where its key alone does not tell (a long
    // paragraph's every word was read for nothing after a key typed in one
    // sentence), from the paragraph's list as it is then: the paragraph may
    // be made, or taken apart, on the way.
    if (!plan.sentenceOnly || (k >= plan.linkFrom && k < plan.linkEnd))
        return paragraph.listPicwords().at(at);
    if (!(plan.splitOnly || plan.joinedOnly))
        return nullptr;
    WPicword* picword = paragraph.listPicwords().at(at);
    if (!picword)
        return nullptr;
    const WCmlParserIndex& known = picword->cmapIndex();
    return !known.isTracked() || known.parser() != cmlStore() ? picword : nullptr;
}

WParagraph* WSubdocument::wordsShownFor(int index, const Remake& how, const KeyPlan& plan, bool dormant,
                                        bool pending)
{
    // Worth waking only when most of its words are there to be taken.
    const PicwordPool* pool = PicwordPool::of(this);
    const auto mostPooled = [&] {
        if (index == how.wordsHandedTo)
            return true;
        if (!pool || pool->isEmpty() || plan.keys.isEmpty())
            return false;
        int pooled = 0;
        for (const PicwordKey& key : plan.keys)
            pooled += pool->contains(key.signature) ? 1 : 0;
        return pooled * 2 >= plan.keys.size();
    };
    if (dormant && !mostPooled()) {
        m_keys.replace(index, {});
        return nullptr;
    }
    // Woken here: the body makes its own paragraph in the stand-in's place.
    WParagraph* paragraph = makeParagraphAt(index);
    if (!pending || mostPooled())
        return paragraph;
    // Off the page, it shows nothing until a layout puts it on one.
    showNothingUntilLaidOut(paragraph);
    // Its words changed (or it is new): the pages are laid out again, as
    // they would be for a paragraph with its words made, so that text
    // added off the first page still fills and adds pages.
    bool changed = keysAt(index).size() != plan.keys.size();
    for (int k = 0; !changed && k < plan.keys.size(); ++k)
        changed = keysAt(index).at(k).signature != plan.keys.at(k).signature;
    m_keys[index] = plan.keys;
    if (changed && m_synchroniser)
        m_synchroniser->reconstructor()->markParagraphModified(paragraph);
    return nullptr;
}

bool WSubdocument::relinkUnchanged(int index, const Remake& how, KeyPlan& plan, const WParagraph& paragraph,
                                   int flatStart)
{
    const QList<PicwordKey>& old = keysAt(index);
    // A paragraph with no word is never the same: it is given its empty
    // picword (a new one has none yet).
    bool same = !plan.keys.isEmpty() && old.size() == plan.keys.size()
        && paragraph.listPicwords().size() == plan.keys.size();
    for (int k = 0; same && k < plan.keys.size(); ++k)
        same = old.at(k).signature == plan.keys.at(k).signature
            && (!how.newSymbols || old.at(k).symbols == plan.keys.at(k).symbols);
    // (Words taken with their keys are the same words; any other change
    // needs each word's record.)
    if (plan.taken && !same)
        plan.keys = makeKeys(index, flatStart, plan.flats, plan.bareAt);
    if (!same)
        return false;
    const WDocumentCmlStore* store = cmlStore();
    for (int k = 0; k < plan.keys.size(); ++k) {
        plan.keys[k].symbols = old.at(k).symbols;
        // Symbolisation replaces the nodes of the words it changed: every
        // picword is linked to its word as the store has it now. Words
        // taken whole from a region in step with the store, keyed alike,
        // are the nodes they were there: only one this store does not track
        // (a word a range untied) is linked again, not each word of a long
        // paragraph looked up.
        WPicword* p = linkedHere(plan, paragraph, k, k);
        if (p && plan.taken && p->cmapIndex().isTracked() && p->cmapIndex().parser() == store)
            continue;
        if (p)
            linkPicword(p, plan.keys.at(k).path);
    }
    m_keys[index] = plan.keys;
    return true;
}

WPicword* WSubdocument::wordFor(int index, const Remake& how, KeyPlan& plan, WParagraph& paragraph, int k,
                                Reusable& reusable, bool off) const
{
    PicwordKey& key = plan.keys[k];
    WPicword* p = nullptr;
    for (auto it = reusable.find(key.signature); it != reusable.end() && it.key() == key.signature; ++it)
        if (!how.newSymbols || it.value().second == key.symbols) {
            p = it.value().first;
            key.symbols = it.value().second;
            reusable.erase(it);
            break;
        }
    if (PicwordPool* pool = PicwordPool::of(this); !p && pool) {
        qint64 madeWith = 0;
        p = pool->take(key.signature, how.newSymbols ? key.symbols : -1, paragraph.textOnTop(),
                       paragraph.showSymbols(), madeWith);
        if (p)
            key.symbols = madeWith;
    }
    if (!p) {
        // Off the part of the paragraph this page's body shows: left unmade.
        off = off || (index == how.unmadeIn.first && k > 0 && k < how.unmadeIn.second)
            || (index == how.unmadeFrom.first && k >= how.unmadeFrom.second);
        const WCml& cml = cmlStore()->cml();
        p = off ? unmadeWord(&paragraph, key) : makePicword(&paragraph, cml, key, plan.flats.at(k), plan.bareAt.value(k));
        key.symbols = plan.bareAt.value(k) ? 0 : knownSymbols(key.path, cml);
    }
    // The picword knows its word, so the symbol chooser and F9 find it.
    linkPicword(p, key.path);
    return p;
}

void WSubdocument::placeChangedWords(int index, const Remake& how, KeyPlan& plan, WParagraph& given, int flatStart)
{
    // Picwords whose signature (and, with new symbols, symbol count) is
    // unchanged are kept; the others are made again from their words.
    Reusable reusable;
    WParagraph* paragraph = &given;
    // A later page's body whose page breaks inside the paragraph, changed
    // only well past the break (a join brought the next paragraph's words
    // on, unmade here), shows what it showed, and is not laid out again.
    bool pastTheBreak = false;
    if (paragraph->listPicwords().size() == keysAt(index).size() && !plan.keys.isEmpty()) {
        paragraph = replaceWordsBetween(index, how, plan, *paragraph, reusable, pastTheBreak);
    } else {
        // Every picword may be made here: each word's record is needed.
        if (plan.sentenceOnly)
            plan.keys = makeKeys(index, flatStart, plan.flats, plan.bareAt);
        remakeAllWords(index, how, plan, *paragraph, reusable);
    }
    const bool textOnTop = paragraph->textOnTop();
    if (plan.keys.isEmpty()) {
        // A paragraph with no word still shows an empty picword to type into.
        auto* p = new WPicword(paragraph);
        p->setupEmpty(textOnTop, paragraph->showSymbols());
        p->reconstruct();
        paragraph->appendPicword(p);
    }
    PicwordPool* pool = PicwordPool::of(this);
    for (auto it = reusable.cbegin(); it != reusable.cend(); ++it) {
        if (pool)
            pool->put(it.key(), it.value().first, it.value().second, textOnTop, paragraph->showSymbols());
        else
            delete it.value().first;
    }
    m_keys[index] = plan.keys;
    // Words made ahead for a dropped page ask for no layout pass: the page
    // is laid out with them when it wakes.
    if (m_synchroniser && !how.ahead && !(pastTheBreak && paragraph == &given))
        m_synchroniser->reconstructor()->markParagraphModified(paragraph);
}

WParagraph* WSubdocument::replaceWordsBetween(int index, const Remake& how, KeyPlan& plan, WParagraph& given,
                                              Reusable& reusable, bool& pastTheBreak)
{
    // The picwords before and after the changed ones stay where they are,
    // so typing in a word leaves the rest of its paragraph alone.
    const QList<PicwordKey>& old = keysAt(index);
    QList<PicwordKey>& keys = plan.keys;
    const auto sameKey = [&how](const PicwordKey& was, const PicwordKey& now) {
        return was.signature == now.signature && (!how.newSymbols || was.symbols == now.symbols);
    };
    int first = 0;
    while (first < old.size() && first < keys.size() && sameKey(old.at(first), keys.at(first)))
        ++first;
    int tail = 0;
    while (tail < old.size() - first && tail < keys.size() - first
           && sameKey(old.at(old.size() - 1 - tail), keys.at(keys.size() - 1 - tail)))
        ++tail;
    constexpr int kWordsPastTheBreak = 64;
    // The page's numbers hold only while its last paragraph is still at its
    // break's number (no paragraph before it came or went).
    pastTheBreak = m_pageBody && !cursorHere() && index == m_shownPage.overflowParagraph
        && m_shownPage.overflowPicword > 0 && first >= m_shownPage.overflowPicword + kWordsPastTheBreak
        && !m_shownPage.paragraphs.isEmpty()
        && m_paragraphs.value(m_shownPage.overflowParagraph) == m_shownPage.paragraphs.last();
    // The words that went for good (no other paragraph of the change takes
    // them: a range or a join made this one of several, or no change lends
    // them on) leave in one block.
    const bool none = !PicwordPool::of(this)
        || (how.change.replaces() && how.change.paragraph == index && how.change.added == 1);
    WParagraph* paragraph = takeReplacedPicwords(
        index, given, first, int(old.size()) - tail - first, old, keys.mid(first, keys.size() - tail - first), none,
        [&reusable](WPicword* p, const PicwordKey& key) { reusable.insert(key.signature, qMakePair(p, key.symbols)); });
    for (int k = 0; k < first; ++k) {
        keys[k].symbols = old.at(k).symbols;
        if (WPicword* p = linkedHere(plan, *paragraph, k, k))
            linkPicword(p, keys.at(k).path);
    }
    for (int k = 0; k < tail; ++k) {
        const int o = int(old.size()) - tail + k;
        const int n = int(keys.size()) - tail + k;
        keys[n].symbols = old.at(o).symbols;
        if (WPicword* p = linkedHere(plan, *paragraph, n, first + k))
            linkPicword(p, keys.at(n).path);
    }
    // Words pasted before the start of the part of the paragraph this later
    // page shows are left unmade, as the words before a page's start are:
    // the page before shows them (but for the paragraph's first word, made
    // whole wherever it is shown). So are the words a Return remade in a
    // paragraph whose first half ends before the page's start, and those a
    // join (a Return's undo) brought in front of the paragraph the page
    // starts in, which now stands at the first half's place.
    const bool startsPage = index == m_shownPage.startParagraph
        || (!m_shownPage.paragraphs.isEmpty() && m_shownPage.paragraphs.first() == &given);
    const bool beforePage = (plan.editedOnly || plan.keptOnly) && m_pageBody && !how.wordsDropped && !cursorHere()
        && startsPage && old.size() - tail <= m_shownPage.startPicword;
    // Put in together: the words after them (a thousand in a long
    // paragraph) move once, not once for each word pasted.
    QList<WPicword*> made;
    made.reserve(keys.size() - tail - first);
    for (int k = first; k < keys.size() - tail; ++k)
        made.append(wordFor(index, how, plan, *paragraph, k, reusable, beforePage && k > 0));
    paragraph->insertPicwords(first, made);
    return paragraph;
}

void WSubdocument::remakeAllWords(int index, const Remake& how, KeyPlan& plan, WParagraph& paragraph,
                                  Reusable& reusable)
{
    // The pieces of a word broken over lines are made again whole; the
    // other picwords are found by the word they show.
    const QList<PicwordKey>& old = keysAt(index);
    const int shown = int(paragraph.listPicwords().size());
    const QList<int> wordOf = wordOfEachPicword(paragraph);
    for (int k = shown - 1; k >= 0; --k) {
        WPicword* p = paragraph.takePicword(k);
        const int w = wordOf.at(k);
        if (p && p->partialCmapStartChar() < 0 && w >= 0 && w < old.size())
            reusable.insert(old.at(w).signature, qMakePair(p, old.at(w).symbols));
        else
            delete p;
    }
    paragraph.clearPicwords();
    QList<WPicword*> made;
    made.reserve(plan.keys.size());
    for (int k = 0; k < plan.keys.size(); ++k)
        made.append(wordFor(index, how, plan, paragraph, k, reusable, false));
    paragraph.insertPicwords(int(paragraph.listPicwords().size()), made);
}

int WSubdocument::reconstruct(int startParagraph, int startPicword, const QSet<WParagraph*>& clean,
                              int& overflowParagraph, int& overflowPicword, QSet<WParagraph*>& laidOut, int width,
                              bool& wrapped, bool apply)
{
    overflowParagraph = -1;
    overflowPicword = -1;
    wrapped = false;
    const int w = width > 0 ? width : (documentWidth() > 0 ? documentWidth() : qMax(this->width(), 100));
    if (apply && displayMode() == PageDisplay)
        return reconstructPage(qMax(0, startParagraph), qMax(0, startPicword), clean, overflowParagraph,
                               overflowPicword, laidOut, w, wrapped);
    Q_UNUSED(startPicword);
    // Shown whole, its paragraphs are no longer as a walk past a page's
    // break left them.
    if (apply)
        m_paragraphs.setMark(-1);
    int top = 0;
    int previousHeight = 0;
    const WParagraph* previous = nullptr;
    int widest = 0;
    // A framed region that keeps its size shows what fits above its foot;
    // the reconstructor makes one that ran past it fit its frame.
    const bool framed = displayMode() == FrameDisplay;
    const int foot = framed && sizingType() != ScaleFit && availableHeight() > 0
        ? int(scalingRatio() * availableHeight())
        : -1;
    for (int i = qMax(0, startParagraph); i < m_paragraphs.size(); ++i) {
        WParagraph* p = m_paragraphs.at(i);
        if (!p)
            continue;
        if (apply && framed && overflowParagraph >= 0) {
            // Past the foot: not shown.
            p->overflow(0, 0);
            p->setVisible(false);
            continue;
        }
        top += previousHeight;
        // The gap under a paragraph follows its last line's text: a leading
        // of 20 leaves one line of that text.
        if (top > 0 && previous)
            top += interParagraphGap(*previous);
        int h = p->height();
        if (!apply) {
            previousHeight = qMax(h, 1);
            previous = p;
            continue;
        }
        const bool areasChanged = placeNoGoAreas(p, top);
        if (p->top() != top || p->width() != w)
            p->setGeometry(0, top, w, qMax(h, 1));
        // Shown whole, every paragraph needs its words.
        const bool woken = p->wordsPending();
        if (woken)
            wakeParagraph(i);
        if (!clean.contains(p) || areasChanged || woken) {
            h = p->layout();
            laidOut.insert(p);
            // Moved and new picwords invalidate their own places.
            p->setVisible(true);
        }
        if (framed) {
            const int past = p->overflow(0, foot < 0 ? -1 : foot - top);
            if (past >= 0 && foot >= 0) {
                overflowParagraph = i;
                overflowPicword = past;
                p->setVisible(past > 0);
            } else {
                p->setVisible(true);
            }
        }
        wrapped = wrapped || p->isWrapped();
        widest = qMax(widest, p->longestLine());
        previousHeight = qMax(h, 1);
        previous = p;
    }
    const int height = top + previousHeight;
    if (apply) {
        m_contentsWidth = qMax(widest, w);
        if (height != m_contentsHeight) {
            m_contentsHeight = height;
            emit contentsHeightChanged(height);
        }
        emit contentsChanged();
    }
    return height;
}

// The region's no-go areas in the coordinates of a paragraph placed at
// top; true when they differ from those of its last layout, which must then
// be laid out again even when its text did not change.
bool WSubdocument::placeNoGoAreas(WParagraph* p, int top) const
{
    QList<QRect> areas;
    areas.reserve(m_noGoRects.size());
    for (const QRect& r : std::as_const(m_noGoRects))
        areas.append(r.translated(0, -top));
    if (areas == p->noGoAreas())
        return false;
    p->setNoGoAreas(areas);
    return true;
}

// Whether the page would come out as it did at the last layout: it starts
// at the same place, at the same size, over the same paragraphs, none of
// them changed since. A keystroke on one page then lays out that page, not
// every page after it; and paragraphs added or removed on an earlier page
// that leave this page's start where it was (the same paragraph, now at
// another number) leave this page and the ones after it as they were.
bool WSubdocument::pageUnchanged(int startParagraph, int startPicword, int w, const QSet<WParagraph*>& clean) const
{
    const ShownPage& last = m_shownPage;
    if (!showedPageFrom(startParagraph, startPicword) || last.width != w || last.available != availableHeight()
        || !m_noGoRects.isEmpty() || (m_wordsDropped && m_droppedPageStale))
        return false;
    // The last page runs to the text's end: no paragraph may have come after.
    if (last.overflowParagraph < 0 && startParagraph + last.paragraphs.size() != m_paragraphs.size())
        return false;
    for (int k = 0; k < last.paragraphs.size(); ++k) {
        WParagraph* p = shownParagraphAt(startParagraph + k);
        if (!p || p != last.paragraphs.at(k) || !clean.contains(p))
            return false;
    }
    return true;
}

// What a page's layout carries from one paragraph to the next: where it
// started, the room it has, how far down it came, and what it reports back
// (the break, the paragraphs laid out, whether a line wrapped).
struct WSubdocument::PageWalk
{
    const int startParagraph;
    const int startPicword;
    const int width;
    const QSet<WParagraph*>& clean;
    int& overflowParagraph;
    int& overflowPicword;
    QSet<WParagraph*>& laidOut;
    bool& wrapped;
    WDocumentReconstructor* flow = nullptr;
    int available = -1;
    // The cursor's paragraph, visited wherever it is (-1 when the cursor is
    // elsewhere), and for the master where its last layout left every
    // paragraph from there on hidden and pending (-1 on a page's body).
    int cursorAt = -1;
    int releasedFrom = -1;
    int lastHeld = -1;
    int top = 0;
    int previousHeight = 0;
    const WParagraph* previous = nullptr;
    int widest = 0;
    int height = 0;
    int wordsShown = 0;
    bool broken = false;
};

int WSubdocument::reconstructPage(int startParagraph, int startPicword, const QSet<WParagraph*>& clean,
                                  int& overflowParagraph, int& overflowPicword, QSet<WParagraph*>& laidOut, int w,
                                  bool& wrapped)
{
    PageWalk walk{startParagraph, startPicword, w, clean, overflowParagraph, overflowPicword, laidOut, wrapped};
    walk.flow = m_synchroniser ? m_synchroniser->reconstructor() : nullptr;
    if (int height = 0; keepsLastPageLayout(walk, height))
        return height;
    m_wordsDropped = false;
    m_droppedPageStale = false;
    m_droppedSymbolsChanged = false;
    m_shownPage = ShownPage();
    m_wordsLookedAt = false;
    // Past the break the master walks only as far as its last layout left
    // a paragraph shown or holding words (the list's mark: paragraphs put
    // in or taken out before it move it, new ones past it and words made
    // since move it past them); the cursor's paragraph is visited wherever
    // it is. Every paragraph after is hidden, keeps no overflow and has its
    // words pending: visiting it would change nothing.
    walk.cursorAt = cursorHere() ? WCursorKeeper::current()->cursorPosition().paraIndex() : -1;
    walk.releasedFrom = m_pageBody ? -1 : int(m_paragraphs.mark());
    if (!m_pageBody)
        m_paragraphs.setMark(0);
    walk.available = availableHeight();
    for (int i = 0; i < m_paragraphs.size(); ++i) {
        if (!m_paragraphs.at(i))
            continue;
        // Paragraphs before this page's start or after its break belong to
        // other pages.
        if (i < startParagraph || walk.broken) {
            i = passParagraphOffPage(walk, i);
            continue;
        }
        if (!placeParagraphOnPage(walk, i)) {
            m_paragraphs.setMark(-1);
            return -1;
        }
    }
    // How many words a pixel of this page holds, for the next layouts to
    // judge how many of a long paragraph's words a page can show.
    if (walk.broken && walk.height > 0 && walk.wordsShown > 0)
        m_wordsPerPixel = double(walk.wordsShown) / walk.height;
    m_contentsWidth = qMax(walk.widest, w);
    if (walk.height != m_contentsHeight) {
        m_contentsHeight = walk.height;
        emit contentsHeightChanged(walk.height);
    }
    if (!m_pageBody)
        m_paragraphs.setMark(qMax(int(m_paragraphs.mark()), walk.lastHeld + 1));
    rememberShownPage(walk);
    emit contentsChanged();
    return walk.height;
}

bool WSubdocument::keepsLastPageLayout(PageWalk& walk, int& height)
{
    if (pageUnchanged(walk.startParagraph, walk.startPicword, walk.width, walk.clean)) {
        // Its paragraphs may have moved to other numbers: the break moves
        // with them.
        const int moved = walk.startParagraph - m_shownPage.startParagraph;
        m_shownPage.startParagraph = walk.startParagraph;
        if (m_shownPage.overflowParagraph >= 0)
            m_shownPage.overflowParagraph += moved;
        walk.overflowParagraph = m_shownPage.overflowParagraph;
        walk.overflowPicword = m_shownPage.overflowPicword;
        if (m_wordsLookedAt && !m_wordsDropped)
            releaseWordsOffPage();
        height = m_contentsHeight;
        return true;
    }
    // A page whose words were dropped and whose start moved finds its new
    // break from the lines its paragraphs were laid out in, without making
    // its words; when it cannot, it is laid out with them again.
    return m_wordsDropped
           && breakFromKeptLines(walk.startParagraph, walk.startPicword, walk.width, walk.overflowParagraph,
                                 walk.overflowPicword, walk.laidOut, height);
}

int WSubdocument::passParagraphOffPage(PageWalk& walk, int i)
{
    WParagraph* p = m_paragraphs.at(i);
    const bool edge = (i == walk.startParagraph - 1
                       || (walk.broken && i == walk.overflowParagraph + (walk.overflowPicword > 0 ? 1 : 0)))
                      && (cursorHere() || !m_pageBody);
    if (walk.broken && walk.releasedFrom >= 0 && i >= walk.releasedFrom && !edge && i != walk.cursorAt)
        return walk.cursorAt <= i ? int(m_paragraphs.size()) : walk.cursorAt - 1;
    // Nothing of it is made here.
    if (isStandIn(p) && !edge)
        return i;
    // Its place is emptied and it is hidden.
    if (p->visible()) {
        if (!p->wordsPending())
            p->overflow(int(p->listPicwords().size()), 0);
        p->setVisible(false);
    }
    if (walk.flow)
        walk.flow->removeParagraphOverflow(p);
    // The paragraphs just before and after the page keep their
    // words, so that the cursor and deletions at the page's edges
    // (a Backspace joining paragraphs) find the words next door;
    // on a later page only while the cursor is there (see
    // wakePageEdges). The first page's body with the cursor makes
    // the words of the one after its page a turn later, as a later
    // page does: a range deleted from it brings a paragraph there
    // that it left pending, whose words it made while the key
    // waited, and the first look at them makes them sooner.
    if (edge && !(!m_pageBody && cursorHere() && p->wordsPending()))
        wakeParagraph(i);
    else if (!edge)
        releaseParagraph(i);
    if (const WParagraph* left = m_paragraphs.at(i);
        left && (left->visible() || (!left->wordsPending() && !left->listPicwords().isEmpty())))
        walk.lastHeld = i;
    return i;
}

bool WSubdocument::placeParagraphOnPage(PageWalk& walk, int i)
{
    walk.lastHeld = i;
    const int first = i == walk.startParagraph ? walk.startPicword : 0;
    bool madeNow = false;
    const int tail = makeWordsForPage(walk, i, first, madeNow);
    walk.top += walk.previousHeight;
    if (walk.top > 0 && walk.previous)
        walk.top += interParagraphGap(*walk.previous);
    const int h = layOutOnPage(walk, i, first, tail, madeNow);
    if (h < 0)
        return false;
    breakOrShowOnPage(walk, i, first, h);
    return true;
}

int WSubdocument::makeWordsForPage(const PageWalk& walk, int i, int first, bool& madeNow)
{
    // Shown from its start here: a later page's body may hold its words.
    if (!m_pageBody || first <= 0)
        takeWordsFromPages(i);
    // A later page's body taking up a paragraph from the middle makes
    // only the words from there on (see makeUnmadeWords), and of a long
    // one only about as many as its page can show: the rest, shown by
    // the next page, stay unmade as an unmade tail, made only if this
    // layout reaches them (layOutOnPage).
    const QPair<int, int> wasFrom = m_unmadeFrom;
    if (m_pageBody && !cursorHere()) {
        if (first > 0)
            m_unmadeIn = {i, first};
        const int gap = walk.top + walk.previousHeight > 0 && walk.previous ? interParagraphGap(*walk.previous) : 0;
        const int room = walk.available < 0 ? -1 : walk.available - walk.top - walk.previousHeight - gap;
        if (const int fit = wordsThatMayFit(room); fit >= 0)
            m_unmadeFrom = {i, first + fit};
    }
    wakeParagraph(i);
    m_unmadeIn = {-1, 0};
    m_unmadeFrom = wasFrom;
    // With the cursor here, the words before the start too. Without it,
    // an unmade tail (the words a join brought from a paragraph another
    // page shows) is made only when this layout reaches it.
    const int tail = m_pageBody && !cursorHere() ? unmadeTailFrom(i, first) : -1;
    madeNow = makeUnmadeWords(i, m_pageBody && cursorHere() ? 0 : first, tail);
    return tail;
}

int WSubdocument::layOutOnPage(PageWalk& walk, int i, int first, int tail, bool madeNow)
{
    WParagraph* p = m_paragraphs.at(i);
    const int w = walk.width;
    const int room = walk.available < 0 ? -1 : qMax(0, walk.available - walk.top);
    const bool areasChanged = placeNoGoAreas(p, walk.top);
    if (p->top() != walk.top || p->width() != w)
        p->setGeometry(0, walk.top, w, qMax(p->height(), 1));
    // Only a paragraph shown whole at its last layout keeps its lines:
    // one that broke there has lines after the break never laid out.
    const bool keep = !madeNow && walk.clean.contains(p) && !areasChanged && p->visible()
                      && !(walk.flow && walk.flow->paragraphOverflowChanged(p, first, -1));
    if (keep) {
        walk.wrapped = walk.wrapped || p->isWrapped();
        return p->height();
    }
    int h = p->reconstruct(first, room, w, walk.wrapped, true);
    // The word after the last line laid out was measured too.
    const auto reached = [&p, first] {
        const QList<WLaidLine>& lines = p->laidLines();
        return lines.isEmpty() ? first : lines.last().first + lines.last().count;
    };
    // Reached, the unmade tail is made on, each time as many words
    // again as were made, until the layout stops short of it.
    while (tail >= 0 && reached() >= tail) {
        const int upTo = tail + qMax(kWordsMadeOnAtLeast, tail - first);
        if (!makeUnmadeWords(i, tail, upTo))
            break;
        p = m_paragraphs.at(i);
        if (p->top() != walk.top || p->width() != w)
            p->setGeometry(0, walk.top, w, qMax(p->height(), 1));
        h = p->reconstruct(first, room, w, walk.wrapped, true);
        tail = unmadeTailFrom(i, first);
    }
    walk.laidOut.insert(p);
    if (h > 0 && h != p->height())
        p->setHeight(h);
    // Kept for the master's paragraph, which every region numbers
    // alike: pages that drop their words break by them.
    if (walk.flow)
        if (const WParagraph* key = keyParagraphAt(i))
            walk.flow->keepLines(key, *p, w);
    return h;
}

void WSubdocument::breakOrShowOnPage(PageWalk& walk, int i, int first, int h)
{
    WParagraph* p = m_paragraphs.at(i);
    const int room = walk.available < 0 ? -1 : qMax(0, walk.available - walk.top);
    int over = p->overflow(first, room);
    // An empty paragraph under the page's foot goes on as well.
    if (over < 0 && room == 0 && i != walk.startParagraph)
        over = first;
    // Words at the top of a page that are taller than the page are
    // shown there rather than passed on from page to page for ever.
    if (over == first && i == walk.startParagraph)
        over = p->overflow(first, -1);
    if (over >= 0 && over == first) {
        p->overflow(int(p->listPicwords().size()), 0);
        p->setVisible(false);
        if (walk.flow)
            walk.flow->removeParagraphOverflow(p);
        walk.overflowParagraph = i;
        walk.overflowPicword = first;
        walk.broken = true;
        return;
    }
    if (walk.flow)
        walk.flow->storeParagraphOverflow(p, first, over);
    p->setVisible(true);
    walk.widest = qMax(walk.widest, p->longestLine());
    walk.previousHeight = qMax(h, 1);
    walk.previous = p;
    walk.height = walk.top + walk.previousHeight;
    walk.wordsShown += (over >= 0 ? over : int(p->listPicwords().size())) - first;
    if (over >= 0) {
        walk.overflowParagraph = i;
        walk.overflowPicword = over;
        walk.broken = true;
    }
}

void WSubdocument::rememberShownPage(const PageWalk& walk)
{
    m_shownPage.startParagraph = walk.startParagraph;
    m_shownPage.startPicword = walk.startPicword;
    m_shownPage.overflowParagraph = walk.overflowParagraph;
    m_shownPage.overflowPicword = walk.overflowPicword;
    m_shownPage.width = walk.width;
    m_shownPage.available = walk.available;
    const int end = walk.overflowParagraph < 0 ? int(m_paragraphs.size()) - 1 : walk.overflowParagraph;
    for (int i = walk.startParagraph; i <= end && i < m_paragraphs.size(); ++i)
        m_shownPage.paragraphs.append(m_paragraphs.at(i));
}

int WSubdocument::wordsThatMayFit(int room) const
{
    // From what a full page of this region (or, before its first, of the
    // first page) held, with room to spare: a guess short of the page's
    // break costs a second layout of the paragraph once its tail is made,
    // one far past it only the words made for nothing.
    const WSubdocument* master = masterBody();
    const double perPixel = m_wordsPerPixel > 0 ? m_wordsPerPixel : master ? master->m_wordsPerPixel : 0;
    if (room < 0 || perPixel <= 0)
        return -1;
    constexpr double kMargin = 1.5;
    constexpr int kWordsAtLeast = 64;
    return kWordsAtLeast + int(room * perPixel * kMargin);
}

bool WSubdocument::shownPageStart(int& paragraph, int& picword) const
{
    const ShownPage& page = m_shownPage;
    const WParagraph* first = page.paragraphs.isEmpty() ? nullptr : page.paragraphs.first().data();
    // A page that dropped its words shows the master's paragraphs.
    const WSubdocument* holder = m_wordsDropped ? masterBody() : this;
    if (!first || !holder)
        return false;
    const auto& list = holder->m_paragraphs;
    const auto it = std::find_if(list.cbegin(), list.cend(),
                                 [first](const QPointer<WParagraph>& p) { return p.data() == first; });
    if (it == list.cend())
        return false;
    paragraph = int(it - list.cbegin());
    picword = page.startPicword;
    return true;
}

int WSubdocument::interParagraphGap(const WParagraph& above) const
{
    return int(above.lastTextHeight() * m_ipLeading * 0.05);
}

void WSubdocument::rewrapAroundBlocks()
{
    // Text flows round what lies over it only where drawables are placed
    // freely; snapped drawables sit in the text instead.
    if (snapMode() != 0)
        return;
    QList<QRect> areas;
    if (WDrawable* parent = parentDrawable()) {
        const QTransform intoRegion = relativeMatrix(parent).inverted();
        const int shift = intoRegion.map(QPoint(geometry().left(), 0)).x();
        for (const QPointer<WDrawable>& child : parent->childDrawables()) {
            // The region itself is no obstacle to its own text.
            if (!child || child == this || !child->visible())
                continue;
            const QRect bounds = child->geometry();
            QPoint a = intoRegion.map(bounds.topLeft());
            QPoint b = intoRegion.map(bounds.bottomRight());
            a.rx() -= shift;
            b.rx() -= shift;
            areas.append(QRect(a, b).normalized().adjusted(-40, -40, 40, 40));
        }
    }
    if (areas == m_noGoRects)
        return;
    m_noGoRects = areas;
    emit docNeedsReconstruct();
    emit contentsChanged();
}

void WSubdocument::setSymFontSizes(int symbolSize, int fontSize, int weight, int italic, int underline, int shadow,
                                   const QColor& colour, const QString& face)
{
    // Sizes live in the creation details of new text; the words of the
    // document take them when they are made again.
    WCreateDetails d = WCreateDetails::current();
    if (symbolSize >= 0)
        d.symbolHeight = d.potentialSymbolHeight = symbolSize;
    if (fontSize >= 0)
        d.size = fontSize;
    if (weight >= 0)
        d.weight = weight;
    if (italic >= 0)
        d.italic = italic != 0;
    if (underline >= 0)
        d.underline = underline != 0;
    if (shadow >= 0)
        d.shadow = shadow != 0;
    if (colour.isValid())
        d.colour = colour;
    if (!face.isEmpty())
        d.face = face;
    WCursorKeeper::current()->setCreateDetails(d);
}

// ---------------------------------------------------------------- layout

void WSubdocument::insertPara(int index, WParagraph* paragraph)
{
    m_paragraphs.insert(qBound(0, index, int(m_paragraphs.size())), paragraph);
    m_keys.insert(qBound(0, index, int(m_keys.size())), QList<PicwordKey>());
}

void WSubdocument::appendPara(WParagraph* paragraph, bool)
{
    m_paragraphs.append(paragraph);
    m_keys.append(QList<PicwordKey>());
}

void WSubdocument::removeParaAt(int index)
{
    if (index < 0 || index >= m_paragraphs.size())
        return;
    m_paragraphs.removeAt(index);
    if (index < m_keys.size())
        m_keys.removeAt(index);
}

double WSubdocument::getBestAspect(double a, double b, double target)
{
    auto distance = [target](double c) {
        if (c <= 0 || target <= 0)
            return 1e300;
        return qMax(c, target) / qMin(c, target) - 1;
    };
    return distance(a) < distance(b) ? a : b;
}

void WSubdocument::scaleNoGoAreas(double factor)
{
    for (QRect& r : m_noGoRects)
        r = QRect(QPoint(int(r.left() * factor), int(r.top() * factor)),
                  QPoint(int(r.right() * factor), int(r.bottom() * factor)));
}

WPicword* WSubdocument::getFirstVisiblePicword() const
{
    for (const QPointer<WParagraph>& p : m_paragraphs)
        if (p && p->visible())
            for (const QPointer<WPicword>& w : p->listPicwords())
                if (w && w->visible())
                    return w;
    return nullptr;
}

WPicword* WSubdocument::getLastVisiblePicword() const
{
    for (int i = int(m_paragraphs.size()) - 1; i >= 0; --i) {
        const WParagraph* p = m_paragraphs.at(i);
        if (!p || !p->visible())
            continue;
        for (int k = int(p->listPicwords().size()) - 1; k >= 0; --k)
            if (p->listPicwords().at(k) && p->listPicwords().at(k)->visible())
                return p->listPicwords().at(k);
    }
    return nullptr;
}

void WSubdocument::cursorToFirstVisible()
{
    WPicword* w = getFirstVisiblePicword();
    if (w && !w->listTexts().isEmpty() && w->listTexts().first())
        WCursorKeeper::current()->newCursor(w->listTexts().first(), 0, true, false);
}

bool WSubdocument::inGridCell() const
{
    for (const QObject* o = parent(); o; o = o->parent())
        if (o->inherits("WGridCell"))
            return true;
    return false;
}

bool WSubdocument::cellActsOnClicks() const
{
    return !WDrawableServices::current().designMode() && inGridCell();
}
