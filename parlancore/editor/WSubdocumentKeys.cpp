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

// The text region's words as the CML store holds them: each word's key
// (what a picword made for it must match), the keys kept per paragraph and
// made again per changed sentence, and following the store's replacements;
// making the picwords from the keys and laying them out is in
// WSubdocumentLayout.cpp.

using namespace subdocument;

namespace subdocument {

namespace {
// Equal word keys share one string: the master keeps a key for every word
// of the document, and a long text repeats the same few hundred words in
// the same formatting. Keys live in the GUI thread only; strings that only
// the pool still holds leave it whenever it has doubled since the last look.
QString sharedKey(QString key)
{
    static QSet<QString> pool;
    static qsizetype looked = 1024;
    const auto it = pool.constFind(key);
    if (it != pool.constEnd())
        return *it;
    if (pool.size() >= 2 * looked) {
        pool.removeIf([](const QString& held) { return held.isDetached(); });
        looked = qMax<qsizetype>(1024, pool.size());
    }
    key.squeeze();
    pool.insert(key);
    return key;
}
} // namespace


} // namespace subdocument

QString WSubdocument::picwordSignature(const QString& text, const QList<int>& path, const WCml& cml) const
{
    // What a picword shows: its text and its concepts; an equal signature
    // lets the old picword stay. A wordlist word is told apart by its entry
    // (two pictures given to one word have no concept code of their own).
    // The reading's part of speech and tags are part of it: they decide the
    // qualifiers, and a later reading of the same word with the same code
    // ("sat" read as a past tense while typed, as a participle once the
    // sentence is whole) must show its own, as the saved document will.
    QString signature = text;
    if (const WCmlCMap* word = wordAt(cml, path))
        for (int c = 0; c < word->concepts().size(); ++c) {
            const WCmlCC& cc = word->concepts().at(c);
            signature += QLatin1Char('\x1f') + cc.conceptCode() + QLatin1Char('\x1e') + cc.pos()
                         + QLatin1Char('\x1e') + cc.tags().join(QLatin1Char('+'));
            if (!cc.wordlistEntry().isNull())
                signature += cc.wordlistEntry().toString();
        }
    return signature;
}

QString WSubdocument::wordKey(const WCml& cml, const QList<int>& starts, const QList<int>& path, bool closing,
                              bool typed, int& flat, bool& bare) const
{
    // The paragraph's last word is its closing picword: no space after it.
    // While a word is typed at the end of a paragraph it is that word and
    // shows no symbols yet; a space or return leaves an empty word there,
    // and a sentence mark finishes the word in place. Any other last word
    // is finished: read from a file, pasted with its words, or left by the
    // cursor.
    const WCmlCMap* word = wordAt(cml, path);
    QString text = word ? word->text() : QString();
    if (!closing)
        text += QLatin1Char(' ');
    bare = closing && !WSentenceMark::ends(text) && typed;
    flat = flatIndexIn(cml, starts, path);
    return picwordSignature(text, path, cml) + QLatin1Char('\x1f') + formattingFingerprint(flat);
}

WCmlParserIndex WSubdocument::indexOfPath(const QList<int>& path) const
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || path.isEmpty())
        return WCmlParserIndex();
    return store->indexOfPath(path);
}

void WSubdocument::linkPicword(WPicword* picword, const KeyPath& path) const
{
    // An unmade word is no word to look at (the cursor coming, or a layout
    // reaching it, makes it whole and links that): it holds no tracked
    // index, which would cost its making and letting go as much as the
    // rest of it (a paste before a later page's start leaves every word it
    // brings unmade in that page's body).
    if (!picword || picword->unmade())
        return;
    // Still the word's own node: nothing to do (making tracked indexes
    // again for every word at every rebuild would cost the store's merges
    // as much again).
    // (The store is asked once for the node at that path: a walk up the
    // word's parents for each word of a long paragraph was a fifth of a
    // Return's cost.)
    const WCmlParserIndex& known = picword->cmapIndex();
    const WDocumentCmlStore* store = cmlStore();
    if (store && known.isTracked() && known.parser() == store && store->holdsNodeAt(known.nodeId(), path.data(), path.size()))
        return;
    // The picword knows the CML word it shows, so the symbol chooser and
    // the word's formatting find it; the picword is redrawn here, from the
    // store, so it does not redraw itself when the word changes.
    picword->linkCmapIndex(indexOfPath(path));
}

namespace {
// A word's path as a table's key, its steps held in the key (a word's path
// has five at most: one in a list of alternatives).
struct WordPath
{
    static constexpr qsizetype kLongest = 5;
    static bool fits(const QList<int>& path) { return path.size() <= kLongest; }
    explicit WordPath(const QList<int>& path) : size(int(qMin(path.size(), kLongest)))
    {
        std::copy_n(path.cbegin(), size, steps);
        // A longer path is never kept, so never found.
        if (!fits(path))
            size = -1;
    }
    bool operator==(const WordPath& other) const
    {
        return size == other.size && std::equal(steps, steps + qMax(0, size), other.steps);
    }
    int steps[kLongest] = {};
    int size = 0;
};

size_t qHash(const WordPath& path, size_t seed = 0)
{
    return qHashRange(path.steps, path.steps + qMax(0, path.size), seed);
}
} // namespace

qint64 WSubdocument::knownSymbols(const QList<int>& path, const WCml& cml) const
{
    WPicwordSymbolSource* source = symbolSource();
    // Every region that shows a paragraph asks for the same words' symbols
    // while they follow one change or one answer together (a long
    // paragraph spans pages): each word's are worked out once for them all
    // (those of a long paragraph's words at most: a whole document keyed
    // in one round would keep a table of every word until the next).
    constexpr qsizetype kWordsKept = 4096;
    struct Known
    {
        const WDocumentCmlStore* store = nullptr;
        const WPicwordSymbolSource* source = nullptr;
        const WCml* cml = nullptr;
        quint64 change = 0;
        quint64 round = 0;
        // By path, held in the key itself: a table of lists let go a block
        // for each word at the next round's first word.
        QHash<WordPath, qint64> symbols;
    };
    static Known known;
    const WDocumentCmlStore* store = cmlStore();
    const quint64 round = store && &store->cml() == &cml ? store->completionRound() : 0;
    if (round == 0) {
        if (known.round != 0)
            known = Known{};
    } else if (known.round != round || known.store != store || known.source != source || known.cml != &cml
               || known.change != store->changeCount()) {
        known = Known{store, source, &cml, store->changeCount(), round, {}};
    } else if (const auto it = known.symbols.constFind(WordPath(path)); it != known.symbols.cend()) {
        return it.value();
    }
    // Which pictures, not only how many: a word whose concept stays but
    // whose reading changes (a plural, a tense) shows other qualifiers.
    size_t seed = 0;
    int n = 0;
    if (const WCmlCMap* word = wordAt(cml, path); word && source)
        for (int c = 0; c < word->concepts().size(); ++c) {
            // Read in place where the source lends them: only hashed here.
            const WCmlSymbolList* kept = source->keptSymbolsForConcept(word->concepts().at(c));
            const WCmlSymbolList copied = kept ? WCmlSymbolList() : source->symbolsForConcept(word->concepts().at(c));
            const WCmlSymbolList& symbols = kept ? *kept : copied;
            for (int i = 0; i < symbols.size(); ++i) {
                const WCmlSymbol& s = symbols.at(i);
                seed = qHashMulti(seed, s.main(), s.topleft(), s.topright(), s.bottomleft(), s.bottomright(),
                                  s.fullleft(), s.fullright(), s.top(), s.extra());
                ++n;
            }
        }
    // No symbols reads 0; anything else a positive number.
    const qint64 stamp = n == 0 ? 0 : qint64(seed & 0x3fffffffffffffffULL) + 1;
    if (round != 0 && known.symbols.size() < kWordsKept && WordPath::fits(path))
        known.symbols.insert(WordPath(path), stamp);
    return stamp;
}

void WSubdocument::syncParagraph(int paragraph, bool newSymbols)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || !store->hasDocument())
        return;
    if (paragraph < 0 || m_paragraphs.size() != store->cml().body().elements().size()
        || m_paragraphChangeAt >= 0) {
        if (!followReplacement(newSymbols ? paragraph : -1))
            syncWithStore(newSymbols ? paragraph : -1);
        return;
    }
    rebuildParagraph(paragraph, newSymbols);
    followedChange();
}

WTextChange WSubdocument::changeFollowed() const
{
    const WDocumentCmlStore* store = cmlStore();
    if (!store)
        return WTextChange::whole();
    // A change inside a paragraph is followed as it is made (this region
    // was in step before it) or again after it; a replacement once this
    // region took in its paragraphs (followReplacement).
    const WTextChange c = store->lastChange();
    const bool inStep = c.replaces() ? m_seenChange == c.change
        : c.kind == WTextChange::Paste ? m_seenChange + 1 == c.change
        : c.kind == WTextChange::Typing && (m_seenChange + 1 == c.change || m_seenChange == c.change);
    return inStep ? c : WTextChange::whole();
}

WSubdocument::Remake WSubdocument::remakeFollowing(int index, bool newSymbols) const
{
    Remake how;
    how.change = changeFollowed();
    how.newSymbols = newSymbols;
    // What this region worked out for the change as it followed it.
    if (!m_splitKeys.isEmpty() || m_splitKeysFor >= 0) {
        how.splitKeys = &m_splitKeys;
        how.splitFor = m_splitKeysFor;
        how.splitAdded = m_splitAdded;
    }
    const WSubdocument* master = m_pageBody ? masterBody() : this;
    if (master && how.change.replaces() && master->m_keysJoinedAwayIn == how.change.change)
        how.joinedAway = &master->m_keysJoinedAway;
    how.wordsHandedTo = m_wordsHandedTo;
    how.keysTaken = index == m_keysTakenFor;
    how.waking = m_waking;
    how.keysLater = m_leaveKeysForLater;
    how.ahead = m_makingAhead;
    how.wordsDropped = m_wordsDropped;
    how.unmadeIn = m_unmadeIn;
    how.unmadeFrom = m_unmadeFrom;
    return how;
}

void WSubdocument::followedChange()
{
    // Only a region that had followed every change before this one is in
    // step after it; one that had not waits for a whole comparison.
    const WDocumentCmlStore* store = cmlStore();
    if (store && m_seenChange + 1 == store->changeCount())
        m_seenChange = store->changeCount();
}

bool WSubdocument::inStepWithStore() const
{
    const WDocumentCmlStore* store = cmlStore();
    return store && store->hasDocument() && m_paragraphChangeAt < 0 && m_seenChange == store->changeCount()
           && m_paragraphs.size() == store->cml().body().elements().size()
           && m_keys.size() == m_paragraphs.size();
}

WSubdocument::KeyPath::KeyPath(const QList<int>& path)
    : m_size(int(qMin<qsizetype>(path.size(), kLongest)))
{
    // Word paths are made by appendSentenceWordPaths: never longer.
    Q_ASSERT(path.size() <= kLongest);
    std::copy_n(path.constData(), m_size, m_at);
}

bool WSubdocument::KeyPath::operator==(const KeyPath& other) const
{
    return m_size == other.m_size && std::equal(m_at, m_at + m_size, other.m_at);
}

const QList<WSubdocument::PicwordKey>& WSubdocument::keysAt(int index) const
{
    renumberKeys(index);
    return m_keys.at(index);
}

void WSubdocument::renumberKeys(int index) const
{
    if (index < m_keysRenumberFrom || index >= m_keys.size())
        return;
    const QList<PicwordKey>& keys = std::as_const(m_keys).at(index);
    // A paragraph that moved moved whole: its first key tells. (A list a
    // join is putting together holds the second paragraph's keys after the
    // first's own; they are not this paragraph's words yet.)
    if (keys.isEmpty() || keys.first().path.isEmpty() || keys.first().path.at(0) == index)
        return;
    const int was = keys.first().path.at(0);
    for (PicwordKey& key : m_keys[index])
        if (!key.path.isEmpty() && key.path.at(0) == was)
            key.path[0] = index;
}

bool WSubdocument::followReplacement(int force)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || !store->hasDocument())
        return false;
    const WCmlParser::ParagraphReplacement r = store->lastReplacement();
    // Followed already (the region that made the edit is told twice).
    if (r.isValid() && m_seenChange == r.change && force < 0) {
        m_paragraphChangeAt = -1;
        return true;
    }
    if (!r.isValid() || m_seenChange + 1 != r.change)
        return false;
    // The paragraphs the change removes give their picwords to the ones it
    // makes (see rebuildParagraph).
    PicwordPoolScope pooling(this);
    const auto poolPicwordsOf = [this](int index) {
        WParagraph* gone = m_paragraphs.value(index);
        PicwordPool* pool = PicwordPool::of(this);
        if (!gone || !pool || index >= m_keys.size() || gone->wordsPending() || gone->listPicwords().isEmpty())
            return;
        QStringList signatures;
        QList<qint64> symbols;
        for (const PicwordKey& key : keysAt(index)) {
            signatures << key.signature;
            symbols << key.symbols;
        }
        pool->takeParagraph(*gone, signatures, symbols);
    };
    const int count = int(store->cml().body().elements().size());
    const int before = count - r.added + r.count;
    if (r.first < 0 || r.first + r.added > count || m_keys.size() != m_paragraphs.size())
        return false;
    // The paragraphs replaced keep their drawables, as many as came back,
    // in order; the others go, or new ones come, after them.
    const int changeAt = r.first + qMin(r.count, r.added);
    if (m_paragraphs.size() == before && before != count) {
        if (m_pageBody) {
            // A page's body takes the master's paragraphs where the master
            // puts them (followMasterParagraphs); until then it waits.
            WSubdocument* master = masterBody();
            if (master && master->m_paragraphs.size() != count)
                return true;
            if (master)
                return false;
        }
        m_paragraphChangeAt = -1;
        for (int k = r.count; k < r.added; ++k) {
            m_paragraphs.insert(changeAt, newParagraph());
            m_keys.insert(changeAt, {});
        }
        if (r.added > r.count)
            emit masterParagraphsCreated(changeAt, r.added - r.count);
        if (r.count == 2 && r.added == 1) {
            if (!m_pageBody) {
                m_keysJoinedAway = keysAt(r.first + 1);
                m_keysJoinedAwayIn = r.change;
            }
            handOverJoinedWords(r.first);
        }
        // Paragraphs put in place of several by one (a range deleted, a
        // join) take words from the first, kept in place, and the last
        // only: the words of those between go with them, not through the
        // pool (taking each out of its paragraph first cost as much again).
        // Those between go whole, their words in them, at the next turn.
        // The lists close up over their places once, after them (closing
        // them up after each moved the places of every later paragraph).
        bool held = false;
        for (int k = r.added; k < r.count; ++k) {
            const int at = changeAt + k - r.added;
            const bool pooled = r.added != 1 || k + 1 == r.count;
            if (pooled)
                poolPicwordsOf(at);
            if (!pooled && letParagraphGoLater(at, r.first + k)) {
                held = true;
                continue;
            }
            WParagraph* paragraph = std::exchange(m_paragraphs[at], nullptr);
            if (!isStandIn(paragraph))
                deleteParagraph(paragraph);
        }
        if (r.count > r.added) {
            m_paragraphs.remove(changeAt, r.count - r.added);
            m_keys.remove(changeAt, r.count - r.added);
        }
        if (held)
            sealWordsGoingLater();
        if (r.count > r.added)
            emit masterParagraphsDeleted(changeAt, r.count - r.added);
    } else if (m_paragraphs.size() != count) {
        return false;
    }
    m_paragraphChangeAt = -1;
    // The words after the change are the same words, one place on or back:
    // their keys take their new paragraph number when they are next read
    // (keysAt), not all of them here. As many paragraphs as went (a paste
    // inside one) move none.
    if (r.added != r.count)
        m_keysRenumberFrom = qMin(m_keysRenumberFrom, r.first + r.added);
    m_seenChange = r.change;
    m_wordsHandedTo = -1;
    // A page's body that shows none of the paragraphs the change made (the
    // stand-in in each of their places: every page but the one or two the
    // change is on) makes nothing for them, with no picword pooled to wake
    // one with: no keys to split, no words to hand over or take.
    if (m_pageBody && force < 0 && !m_waking) {
        const PicwordPool* pool = PicwordPool::of(this);
        bool standIns = !pool || pool->isEmpty();
        for (int i = r.first; standIns && i < r.first + r.added; ++i)
            standIns = isStandIn(std::as_const(m_paragraphs).at(i));
        if (standIns) {
            for (int i = r.first; i < r.first + r.added; ++i)
                m_keys.replace(i, {});
            return true;
        }
    }
    // Only a Return makes one paragraph two with sentences kept: the new
    // paragraph's keys come from the old one's, not from all its words again.
    if (r.count == 1 && r.added == 2 && r.keptSentences > 0) {
        m_splitKeys = splitKeysFor(r.first, r.keptSentences);
        m_splitKeysFor = m_splitKeys.isEmpty() ? -1 : r.first + 1;
    }
    // A redo of a Return or an undo of a join puts back sentences between
    // the document's own at both ends: the new paragraph's last sentences
    // are the old one's, moved whole, and only those before them are keyed.
    if (r.count == 1 && r.added == 2 && r.keptTail > 0 && m_splitKeys.isEmpty()) {
        m_splitKeys = keptEndsKeysFor(r.first + 1, 0, r.keptTail, {}, keysAt(r.first), &m_splitAdded);
        m_splitKeysFor = m_splitKeys.isEmpty() ? -1 : r.first + 1;
        if (m_splitKeys.isEmpty())
            m_splitAdded = 0;
    }
    if (r.count == 1 && r.added == 2)
        handOverSplitWords(r.first);
    const WCml& cml = store->cml();
    // Counted once per change by the store, for every region.
    int flat = store->paragraphFlatStart(r.first);
    for (int i = r.first; i < r.first + r.added; ++i) {
        rebuildParagraph(i, i == force, flat);
        flat += elementCount(cml, i);
    }
    // Words a page's body handed on that no paragraph took go as this
    // region's let-go words do, at the next turn.
    if (PicwordPool* pool = PicwordPool::of(this); pooling.opened() && pool && pool->tookFromOthers())
        letPicwordsGoLater(pool->takeAll());
    m_wordsHandedTo = -1;
    m_splitKeysFor = -1;
    m_splitKeys.clear();
    m_splitAdded = 0;
    m_keysJoinedAway.clear();
    if (force >= 0 && (force < r.first || force >= r.first + r.added))
        rebuildParagraph(force, true);
    return true;
}

void WSubdocument::syncWithStore(int force)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || !store->hasDocument())
        return;
    const int count = int(store->cml().body().elements().size());
    if (m_pageBody && m_paragraphs.size() != count) {
        m_paragraphChangeAt = -1;
        // Paragraphs come and go as the master's do; until the master has
        // caught up the body waits for it. A body that has lost step (or a
        // new one) starts again with no words.
        WSubdocument* master = masterBody();
        if (master && !m_paragraphs.isEmpty() && master->m_paragraphs.size() != count)
            return;
        for (int i = 0; i < m_paragraphs.size(); ++i)
            releaseParagraph(i);
        // Exactly as many places as the document has paragraphs: grown one
        // by one, each of a long document's page bodies would keep room for
        // up to twice as many.
        m_paragraphs.reserve(count);
        m_keys.reserve(count);
        while (m_paragraphs.size() < count) {
            m_paragraphs.append(standIn());
            m_keys.append(QList<PicwordKey>());
        }
        while (m_paragraphs.size() > count) {
            dropParagraphAt(int(m_paragraphs.size()) - 1);
            m_keys.removeLast();
        }
        if (m_synchroniser)
            m_synchroniser->reconstructor()->requestReconstruct();
    }
    // Paragraphs added or removed since: where the edit says they are (all
    // of them there, one after another), else the first paragraphs that
    // differ in text take them, so the rest keep their picwords. Matching
    // by text alone would give paragraphs pasted in front of paragraphs
    // alike in text those paragraphs' drawables, and with them their
    // layouts.
    // Paragraphs are told apart by their words' texts below: every
    // paragraph's keys are needed.
    if (m_paragraphs.size() != count)
        makeKeysLeftForLater(-1);
    int hint = m_paragraphChangeAt;
    m_paragraphChangeAt = -1;
    while (m_paragraphs.size() < count) {
        int at = int(m_paragraphs.size());
        if (hint >= 0 && hint <= at) {
            m_paragraphs.insert(hint, m_pageBody ? standIn() : newParagraph());
            m_keys.insert(hint, {});
            emit masterParagraphsCreated(hint, 1);
            ++hint;
            continue;
        }
        for (int i = 0; i < m_paragraphs.size(); ++i) {
            const WCmlCP* cp = cmlParagraph(store->cml(), i);
            QString shown;
            for (const PicwordKey& k : keysAt(i))
                shown += k.signature.section(QLatin1Char('\x1f'), 0, 0);
            if (!cp || cp->text() != shown) {
                at = i + 1;
                break;
            }
        }
        m_paragraphs.insert(at, m_pageBody ? standIn() : newParagraph());
        m_keys.insert(at, {});
        emit masterParagraphsCreated(at, 1);
    }
    while (m_paragraphs.size() > count) {
        int at = int(m_paragraphs.size()) - 1;
        if (hint >= 0 && hint < m_paragraphs.size()) {
            dropParagraphAt(hint);
            m_keys.removeAt(hint);
            emit masterParagraphsDeleted(hint, 1);
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const WCmlCP* cp = cmlParagraph(store->cml(), i);
            QString shown;
            for (const PicwordKey& k : keysAt(i))
                shown += k.signature.section(QLatin1Char('\x1f'), 0, 0);
            if (!cp || cp->text() != shown) {
                at = i + 1 < m_paragraphs.size() ? i + 1 : i;
                break;
            }
        }
        dropParagraphAt(at);
        m_keys.removeAt(at);
        emit masterParagraphsDeleted(at, 1);
    }
    // The flat place of each paragraph is counted on the way, not again
    // from the top for each one.
    int flat = 0;
    for (int i = 0; i < count; ++i) {
        rebuildParagraph(i, i == force, flat);
        flat += elementCount(store->cml(), i);
    }
    m_seenChange = store->changeCount();
}

QList<WSubdocument::PicwordKey> WSubdocument::makeKeys(int index, int flatStart, QList<int>& flats,
                                                      QList<bool>& bareAt) const
{
    QList<PicwordKey> keys;
    flats.clear();
    bareAt.clear();
    const WDocumentCmlStore* store = cmlStore();
    if (!store)
        return keys;
    const WCml& cml = store->cml();
    if (flatStart < 0)
        flatStart = store->paragraphFlatStart(index);
    // The first page's body and each page's body that shows the paragraph
    // key it alike after a change (a long paragraph spans pages): while
    // they follow one change together, the keys are made once. Any other
    // change, or a later round, makes them again. A change makes more than
    // one paragraph (a Return the two halves), and each region keys them
    // all in turn: the keys of each are kept for the round.
    struct Made
    {
        const WDocumentCmlStore* store = nullptr;
        const WDocumentSynchroniser* document = nullptr;
        quint64 change = 0;
        quint64 round = 0;
        int index = -1;
        int flatStart = -1;
        bool typed = false;
        QList<PicwordKey> keys;
        QList<int> flats;
        QList<bool> bareAt;
    };
    static QList<Made> made;
    constexpr int kParagraphsKept = 4;
    const bool typed = typedInParagraph(m_synchroniser, index);
    const quint64 round = store->completionRound();
    const quint64 change = store->changeCount();
    if (round == 0 || made.isEmpty() || made.first().round != round || made.first().store != store
        || made.first().change != change) {
        made.clear();
    }
    for (const Made& m : std::as_const(made)) {
        if (m.document == m_synchroniser && m.index == index && m.flatStart == flatStart && m.typed == typed) {
            flats = m.flats;
            bareAt = m.bareAt;
            return m.keys;
        }
    }
    const QList<QList<int>> paths = wordPaths(cml, index);
    const QList<int> starts = sentenceStarts(cml, index, flatStart);
    keys.reserve(paths.size());
    flats.reserve(paths.size());
    for (int k = 0; k < paths.size(); ++k) {
        int flat = -1;
        bool bare = false;
        const QString key = wordKey(cml, starts, paths.at(k), k + 1 == paths.size(), typed, flat, bare);
        bareAt.append(bare);
        flats.append(flat);
        keys.append({sharedKey(key), paths.at(k), -1});
    }
    if (round != 0) {
        if (made.size() >= kParagraphsKept)
            made.removeFirst();
        made.append(Made{store, m_synchroniser, change, round, index, flatStart, typed, keys, flats, bareAt});
    }
    return keys;
}

bool WSubdocument::makeSentenceKeys(int index, int sentence, const QList<PicwordKey>& old, QList<PicwordKey>& keys,
                                    QList<int>& flats, QList<bool>& bareAt, int& first, int& end, int added,
                                    QList<PicwordKey>* spare) const
{
    Q_ASSERT(!spare || spare == &old);
    const WDocumentCmlStore* store = cmlStore();
    if (!store || old.isEmpty())
        return false;
    const WCml& cml = store->cml();
    // The old keys hold the paragraph's words in order, sentence by
    // sentence; the changed sentence's are one run of them.
    int from = 0;
    int to = 0;
    for (int k = 0; k < old.size(); ++k) {
        const KeyPath& path = old.at(k).path;
        if (path.size() < 3 || path.at(0) != index || (k > 0 && path.at(1) < old.at(k - 1).path.at(1)))
            return false;
        if (path.at(1) < sentence)
            from = to = k + 1;
        else if (path.at(1) == sentence)
            to = k + 1;
    }
    // Every region that shows the paragraph (the first page's body and the
    // bodies of the pages it runs over) keys the changed sentences' words
    // alike while they follow one change together: those keys are made once
    // for all of them.
    struct Made
    {
        const WDocumentCmlStore* store = nullptr;
        const WDocumentSynchroniser* document = nullptr;
        quint64 change = 0;
        quint64 round = 0;
        int index = -1;
        int sentence = -1;
        int added = 0;
        bool typed = false;
        bool closesParagraph = false;
        qsizetype sentences = 0; // the paragraph's
        QList<PicwordKey> keys;
        QList<int> flats;
        QList<bool> bareAt;
    };
    // A change makes more than one paragraph (a Return the two halves), and
    // each region keys them in turn: the keys of each are kept for the
    // change, not only the last one's.
    static QList<Made> kept;
    constexpr int kSentencesKept = 4;
    const bool typed = typedInParagraph(m_synchroniser, index);
    const bool closesParagraph = to == old.size();
    const quint64 round = store->completionRound();
    if (round == 0 || kept.isEmpty() || kept.first().round != round || kept.first().store != store
        || kept.first().change != store->changeCount() || kept.first().document != m_synchroniser)
        kept.clear();
    qsizetype known = 0;
    while (known < kept.size()
           && !(kept.at(known).index == index && kept.at(known).sentence == sentence
                && kept.at(known).added == added && kept.at(known).typed == typed
                && kept.at(known).closesParagraph == closesParagraph))
        ++known;
    if (known < kept.size()) {
        kept.move(known, 0);
    } else {
        if (kept.size() >= kSentencesKept)
            kept.removeLast();
        kept.prepend(Made{store, m_synchroniser, store->changeCount(), round, index, sentence, added, typed,
                          closesParagraph, 0, {}, {}, {}});
        Made& made = kept.first();
        QList<QList<int>> paths;
        for (int s = sentence; s <= sentence + added; ++s)
            appendSentenceWordPaths(cml, index, s, paths);
        const QList<int> starts = sentenceStarts(cml, index, store->paragraphFlatStart(index));
        made.sentences = starts.size();
        made.keys.reserve(paths.size());
        for (int k = 0; k < paths.size(); ++k) {
            int flat = -1;
            bool bare = false;
            const QString key = wordKey(cml, starts, paths.at(k), closesParagraph && k + 1 == paths.size(), typed,
                                        flat, bare);
            made.bareAt.append(bare);
            made.flats.append(flat);
            made.keys.append({key, paths.at(k), -1});
        }
    }
    const Made& made = kept.first();
    // A sentence left with no word, or one that had none, may move the
    // paragraph's closing word (no space after it) to another sentence.
    if (made.keys.isEmpty() || from == to)
        return false;
    if (sentence + added >= made.sentences)
        return false;
    // The later sentences' words are where they were, as many sentences on.
    if (added > 0 && to < old.size() && old.constLast().path.at(1) + added >= made.sentences)
        return false;
    const qsizetype total = old.size() - (to - from) + made.keys.size();
    if (spare) {
        // The caller's own list: the changed sentence's keys change places
        // in it, the others stay.
        keys = std::move(*spare);
        spare->clear();
        keys.remove(from, to - from);
        keys.insert(from, made.keys.size(), PicwordKey());
        std::copy(made.keys.cbegin(), made.keys.cend(), keys.begin() + from);
    } else {
        // Each key is copied once, into a list of its whole size (a long
        // paragraph's were copied twice over at each edit).
        keys.clear();
        keys.reserve(total);
        for (qsizetype k = 0; k < from; ++k)
            keys.append(old.at(k));
        keys.append(made.keys);
        for (qsizetype k = to; k < old.size(); ++k)
            keys.append(old.at(k));
    }
    Q_ASSERT(keys.size() == total);
    flats = QList<int>(from, -1);
    bareAt = QList<bool>(from, false);
    flats.append(made.flats);
    bareAt.append(made.bareAt);
    first = from;
    end = from + int(made.keys.size());
    // The later sentences' words are as many sentences on (their paths
    // are held in the keys: moving them on makes nothing).
    if (added > 0)
        for (qsizetype k = end; k < keys.size(); ++k)
            keys[k].path[1] += added;
    flats.resize(keys.size(), -1);
    bareAt.resize(keys.size(), false);
    return true;
}

bool WSubdocument::makeKeysLeftForLater(int budget)
{
    WDocumentCmlStore* store = cmlStore();
    if (!m_keysLater || !store || !store->hasDocument())
        return true;
    const WCml& cml = store->cml();
    const int count = int(qMin(m_paragraphs.size(), m_keys.size()));
    int flat = 0;
    int made = 0;
    for (int i = 0; i < count; ++i) {
        const WParagraph* paragraph = m_paragraphs.at(i);
        if (paragraph && paragraph->wordsPending() && keysAt(i).isEmpty()) {
            if (budget >= 0 && made >= budget)
                return false;
            // The paragraph was marked changed when it was read in: the
            // pages are not laid out again for its keys.
            QList<int> flats;
            QList<bool> bareAt;
            m_keys[i] = makeKeys(i, flat, flats, bareAt);
            ++made;
        }
        flat += elementCount(cml, i);
    }
    m_keysLater = false;
    return true;
}
