// WSubdocument's hand-over after a Return or a join: the words of the
// paragraphs the store replaced move to the new ones instead of being made
// again, and the sentences a Return moved whole take their keys along.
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
#include <QSet>
#include <QSignalBlocker>
#include <algorithm>

namespace {
// Whether a key shows this text (a signature starts with its word's text).
bool showsText(const QString& signature, const QString& text)
{
    return signature.size() > text.size() && signature.at(text.size()) == QLatin1Char('\x1f')
        && QStringView(signature).left(text.size()) == text;
}
} // namespace

QList<WSubdocument::PicwordKey> WSubdocument::splitKeysFor(int first, int sentence) const
{
    const WDocumentCmlStore* store = cmlStore();
    if (!store || sentence <= 0 || first + 1 >= m_keys.size())
        return {};
    const QList<PicwordKey>& had = keysAt(first);
    const WCml& cml = store->cml();
    const WCmlCP* made = cmlParagraph(cml, first + 1);
    const WCmlCP* kept = cmlParagraph(cml, first);
    if (had.isEmpty() || !made || !kept)
        return {};
    // A Return leaves the first paragraph the sentences before the split
    // and the split one's head. An undo of a range over two paragraphs
    // also makes one paragraph two, keeping sentences at both ends, but
    // puts back sentences of its own between them: the old paragraph's
    // later sentences are not the new one's, though as many.
    if (kept->sentences().size() != sentence + 1)
        return {};
    // The old keys run sentence by sentence; those from the split one on
    // are the new paragraph's, its first sentence being the split one's
    // rest (made again by makeSentenceKeys).
    int from = int(had.size());
    while (from > 0 && had.at(from - 1).path.size() >= 3 && had.at(from - 1).path.at(0) == first
           && had.at(from - 1).path.at(1) >= sentence)
        --from;
    if (from == had.size())
        return {};
    // As many sentences on as the new paragraph has, its last word the old
    // one's last: else this region's keys are not the words it had. (A new
    // paragraph of one sentence is keyed whole anyway.)
    if (made->sentences().size() < 2)
        return {};
    const KeyPath& last = had.constLast().path;
    if (last.at(1) - sentence + 1 != made->sentences().size())
        return {};
    QList<int> lastThere = last;
    lastThere[0] = first + 1;
    lastThere[1] -= sentence;
    const WCmlCMap* word = wordAt(cml, lastThere);
    if (!word || !showsText(had.constLast().signature, word->text()))
        return {};
    // Every region that shows the paragraph (the first page's body and each
    // later page's that has its words) held the same keys for it: the keys
    // worked out for the last of them serve the next, their paths not made
    // again for each.
    struct Moved
    {
        int first = -1;
        int sentence = -1;
        QList<PicwordKey> had;
        QList<PicwordKey> keys;
    };
    static Moved before;
    const qsizetype n = had.size() - from;
    bool same = before.first == first && before.sentence == sentence && before.had.size() == n;
    for (qsizetype k = 0; same && k < n; ++k)
        same = before.had.at(k).signature == had.at(from + k).signature
            && before.had.at(k).path == had.at(from + k).path;
    if (same)
        return before.keys;
    QList<PicwordKey> keys = had.mid(from);
    for (PicwordKey& key : keys) {
        key.path[0] = first + 1;
        key.path[1] -= sentence;
        key.symbols = -1;
    }
    before = Moved{first, sentence, had.mid(from), keys};
    return keys;
}

void WSubdocument::handOverSplitWords(int first)
{
    const WDocumentCmlStore* store = cmlStore();
    WParagraph* old = m_paragraphs.value(first);
    WParagraph* made = m_paragraphs.value(first + 1);
    if (!store || !old || !made || isStandIn(old) || old->wordsPending() || first + 1 >= m_keys.size()
        || !keysAt(first + 1).isEmpty() || (!isStandIn(made) && (made->wordsPending() || !made->listPicwords().isEmpty())))
        return;
    const QList<PicwordKey> keys = keysAt(first);
    const int n = int(keys.size());
    // One picword a word: the pieces of a word broken over lines are made
    // again whole, the slow way.
    if (n == 0 || old->listPicwords().size() != n)
        return;
    // The new paragraph's words, from its end: those that the old one's
    // last words show are the ones it takes.
    const WCml& cml = store->cml();
    // After a Return the words of the sentences it moved whole are known
    // (splitKeysFor): only the first sentence's are looked at.
    int later = 0;
    if (m_splitKeysFor == first + 1)
        while (later < m_splitKeys.size() && m_splitKeys.at(m_splitKeys.size() - 1 - later).path.at(1) > 0)
            ++later;
    if (later > n)
        later = 0;
    QList<QList<int>> paths;
    if (later > 0)
        for (int s = 0; s <= m_splitAdded; ++s)
            appendSentenceWordPaths(cml, first + 1, s, paths);
    else
        paths = wordPaths(cml, first + 1);
    const int words = int(paths.size()) + later;
    int taken = later;
    while (taken < words && taken < n) {
        const WCmlCMap* word = wordAt(cml, paths.at(words - 1 - taken));
        QString text = word ? word->text() : QString();
        if (taken > 0)
            text += QLatin1Char(' ');
        if (!showsText(keys.at(n - 1 - taken).signature, text))
            break;
        ++taken;
    }
    // As a page's body wakes a paragraph for its words (rebuildParagraph):
    // only when it gets most of them.
    if (taken == 0 || taken * 2 < words)
        return;
    made = makeParagraphAt(first + 1);
    // The fewer words move, one by one from paragraph to paragraph: when
    // most go to the new one (a Return early in a long paragraph), the old
    // paragraph goes on to the next place with them, and the new one takes
    // its place, its layout and the words that stay. Each ends with the
    // settings it would have had. Pictures stay where they are.
    const int stay = n - taken;
    if (stay > 0 && stay < taken && old->listWrapables().isEmpty()) {
        if (!old->movePicwordsTo(0, stay, *made, 0))
            return;
        old->swapLayoutWith(*made);
        m_paragraphs[first] = made;
        m_paragraphs[first + 1] = old;
    } else if (!old->movePicwordsTo(n - taken, taken, *made, 0)) {
        return;
    }
    m_keys[first] = keys.mid(0, n - taken);
    // The words taken keep their keys. After a Return whose later sentences
    // moved whole those keys are known at their new places already
    // (splitKeysFor): they are taken with the symbols each word had, rather
    // than each path being copied to take its new paragraph number.
    // (One key of those stands for the sentences keyed again after a redo
    // or an undo, keptEndsKeysFor: words taken from there keep their own.)
    if (m_splitKeysFor == first + 1 && taken <= m_splitKeys.size()
        && !m_splitKeys.at(m_splitKeys.size() - taken).signature.isEmpty()) {
        QList<PicwordKey> moved = m_splitKeys.mid(m_splitKeys.size() - taken);
        for (int k = 0; k < taken; ++k)
            moved[k].symbols = keys.at(n - taken + k).symbols;
        m_keys[first + 1] = moved;
    } else {
        m_keys[first + 1] = keys.mid(n - taken);
    }
    m_wordsHandedTo = first + 1;
    // Both are laid out again, even where each word's key stays the same.
    markWordsHandedOver(old);
    markWordsHandedOver(made);
}

QList<WSubdocument::PicwordKey> WSubdocument::joinedKeysFor(int first, int kept,
                                                           const QList<PicwordKey>& second) const
{
    const WDocumentCmlStore* store = cmlStore();
    const WCmlCP* joined = store ? cmlParagraph(store->cml(), first) : nullptr;
    if (!joined || kept <= 0 || second.isEmpty())
        return {};
    // The second paragraph's keys, whole and in order, sentence by sentence:
    // its first sentence went into the one joined into, the others follow
    // it, as many sentences on as the first paragraph kept.
    for (int k = 0; k < second.size(); ++k) {
        const KeyPath& path = second.at(k).path;
        if (path.size() < 3 || path.at(0) != first + 1 || (k > 0 && path.at(1) < second.at(k - 1).path.at(1)))
            return {};
    }
    if (second.constFirst().path.at(1) != 0 || kept + second.constLast().path.at(1) + 1 != joined->sentences().size())
        return {};
    QList<int> lastThere = second.constLast().path;
    lastThere[0] = first;
    lastThere[1] += kept;
    const WCmlCMap* word = wordAt(store->cml(), lastThere);
    if (!word || !showsText(second.constLast().signature, word->text()))
        return {};
    int from = 0;
    while (from < second.size() && second.at(from).path.at(1) == 0)
        ++from;
    QList<PicwordKey> keys = second.mid(from);
    for (PicwordKey& key : keys) {
        key.path[0] = first;
        key.path[1] += kept;
        key.symbols = -1;
    }
    return keys;
}

QList<WSubdocument::PicwordKey> WSubdocument::keptEndsKeysFor(int index, int head, int tail,
                                                             const QList<PicwordKey>& headKeys,
                                                             const QList<PicwordKey>& lastKeys, int* added) const
{
    const WDocumentCmlStore* store = cmlStore();
    const WCmlCP* now = store ? cmlParagraph(store->cml(), index) : nullptr;
    if (!now || head < 0 || tail <= 0 || lastKeys.isEmpty() || (head > 0 && headKeys.isEmpty()))
        return {};
    const int sentences = int(now->sentences().size());
    const int middle = sentences - head - tail;
    if (middle < 1)
        return {};
    // Each list runs sentence by sentence within one paragraph.
    const auto ordered = [](const QList<PicwordKey>& keys) {
        for (int k = 0; k < keys.size(); ++k) {
            const QList<int>& path = keys.at(k).path;
            if (path.size() < 3 || path.at(0) != keys.first().path.at(0)
                || (k > 0 && path.at(1) < keys.at(k - 1).path.at(1)))
                return false;
        }
        return true;
    };
    if (!ordered(lastKeys) || !ordered(headKeys) || (!headKeys.isEmpty() && headKeys.first().path.at(0) != index))
        return {};
    // The tail is the last paragraph's last sentences, its last word
    // closing both: the words from `tailFrom` on, `shift` sentences on.
    const int tailFrom = lastKeys.constLast().path.at(1) + 1 - tail;
    if (tailFrom < 0)
        return {};
    int from = int(lastKeys.size());
    while (from > 0 && lastKeys.at(from - 1).path.at(1) >= tailFrom)
        --from;
    if (from == lastKeys.size())
        return {};
    const int shift = head + middle - tailFrom;
    QList<int> lastThere = lastKeys.constLast().path;
    lastThere[0] = index;
    lastThere[1] += shift;
    const WCmlCMap* word = wordAt(store->cml(), lastThere);
    if (!word || !showsText(lastKeys.constLast().signature, word->text()))
        return {};
    int headEnd = 0;
    while (headEnd < headKeys.size() && headKeys.at(headEnd).path.at(1) < head)
        ++headEnd;
    const int more = middle - 1;
    QList<PicwordKey> keys;
    keys.reserve(headEnd + 1 + lastKeys.size() - from);
    keys.append(headKeys.mid(0, headEnd));
    // The sentences between are keyed again: one key stands for them.
    keys.append(PicwordKey{QString(), KeyPath(QList<int>{index, head, 0}), -1});
    for (qsizetype k = from; k < lastKeys.size(); ++k) {
        PicwordKey key = lastKeys.at(k);
        key.path[0] = index;
        key.path[1] += shift - more;
        key.symbols = -1;
        keys.append(std::move(key));
    }
    if (added)
        *added = more;
    return keys;
}

void WSubdocument::handOverJoinedWords(int first)
{
    const WDocumentCmlStore* store = cmlStore();
    WParagraph* kept = m_paragraphs.value(first);
    WParagraph* gone = m_paragraphs.value(first + 1);
    if (store && kept && gone && isStandIn(gone) && m_pageBody && !isStandIn(kept) && !kept->wordsPending()
        && !cursorHere() && !m_wordsDropped && m_shownPage.overflowParagraph == first
        && m_shownPage.overflowPicword > 0 && kept->listPicwords().size() == m_keys.value(first).size()
        && m_shownPage.overflowPicword < kept->listPicwords().size()) {
        // The page breaks inside the first paragraph and another page
        // shows the second: the words joined on stay unmade here, as the
        // words before a page's start do, until a layout reaches them. So
        // does the word joined into, where the words before it past the
        // break are unmade too.
        const int tail = unmadeTailFrom(first, m_shownPage.overflowPicword);
        m_unmadeFrom = {first, tail > 0 ? tail : int(kept->listPicwords().size())};
        return;
    }
    if (!store || !kept || !gone || isStandIn(gone) || gone->wordsPending() || first + 1 >= m_keys.size()
        || kept->wordsPending())
        return;
    const QList<PicwordKey>& second = keysAt(first + 1);
    const int n = int(second.size());
    if (n == 0 || gone->listPicwords().size() != n)
        return;
    if (isStandIn(kept)) {
        // A page's body that showed only the second paragraph: the joined
        // one is woken here when most of its words are those (as
        // rebuildParagraph wakes one for the words in the pool).
        if (n * 2 < wordPaths(store->cml(), first).size())
            return;
    } else if (kept->listPicwords().size() != keysAt(first).size()) {
        return;
    }
    kept = makeParagraphAt(first);
    const int at = int(kept->listPicwords().size());
    // The fewer words move, as after a split (handOverSplitWords): when the
    // second paragraph holds more (a long paragraph joined onto a short one,
    // the undo of a Return early in a long paragraph), the first one's go
    // to its start and its object takes the first one's place and layout.
    // Pictures stay where they are.
    if (at < n && kept->listWrapables().isEmpty() && gone->listWrapables().isEmpty()) {
        if (at > 0 && !kept->movePicwordsTo(0, at, *gone, 0))
            return;
        kept->swapLayoutWith(*gone);
        m_paragraphs[first] = gone;
        m_paragraphs[first + 1] = kept;
    } else if (!gone->movePicwordsTo(0, n, *kept, at)) {
        return;
    }
    renumberKeys(first);
    m_keys[first].append(second);
    m_keys.replace(first + 1, {});
    markWordsHandedOver(m_paragraphs.at(first));
}

void WSubdocument::markWordsHandedOver(WParagraph* paragraph)
{
    if (m_synchroniser && paragraph)
        m_synchroniser->reconstructor()->markParagraphModified(paragraph);
}
