// The text region's picwords as its page shows them: a word made whole,
// and the unmade words a later page's body holds for the part of a
// paragraph another page shows.
#include "WSubdocument.h"
#include "WSubdocumentInternals.h"

#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlSentenceWords.h"
#include "WDocumentCmlStore.h"
#include "WParagraph.h"
#include "WPicword.h"

#include <QHash>
#include <QSignalBlocker>

using namespace subdocument;

WPicword* WSubdocument::makePicword(WParagraph* paragraph, const WCml& cml, const PicwordKey& key, int flat,
                                    bool bare) const
{
    // Made with no parent and whole before the paragraph adopts it: each
    // run, symbol and picture it is given would otherwise tell every
    // drawable up to the window of a change, hundreds of calls a word, and
    // a child of the paragraph first would be looked for along all of the
    // paragraph's children when it went on to its place. The picword sizes
    // itself once, at the end.
    auto* p = new WPicword(nullptr);
    {
        const QSignalBlocker quiet(p);
        const bool textOnTop = paragraph->textOnTop();
        p->setupEmptyFor(paragraph, textOnTop, paragraph->showSymbols());
        const WCmlCMap* word = wordAt(cml, key.path);
        WCmlCMap shown(word ? *word : WCmlCMap());
        shown.setText(key.signature.section(QLatin1Char('\x1f'), 0, 0));
        if (bare)
            shown.setConcepts(WCmlChildObjectList<WCmlCC>()); // the word still typed
        const StoredSymbolSettings settings = applyStoredFormatting(p, flat, key.path, shown.text());
        p->updateFromCmap(shown, symbolSource(), textOnTop);
        applyStoredSymbolSettings(p, settings);
    }
    p->contentsChanged();
    return p;
}

WPicword* WSubdocument::unmadeWord(WParagraph* paragraph, const PicwordKey& key) const
{
    // Made with no parent: the paragraph's list adopts it straight into
    // its place, where one made as the paragraph's child would first leave
    // the paragraph's children, a walk of every word and place it holds
    // (a long paragraph's join makes dozens). It reads nothing from the
    // region nor from the paragraph, and holds no run: never laid out nor
    // shown, it is made whole anew before it is, and only its text (the
    // cursor counts its characters) is read of it.
    Q_UNUSED(paragraph);
    auto* p = new WPicword(nullptr);
    const QSignalBlocker quiet(p);
    p->setVisible(false);
    // The signature's first field is the word's text.
    const qsizetype end = key.signature.indexOf(QLatin1Char('\x1f'));
    p->setAllText(end < 0 ? key.signature : key.signature.left(end));
    p->setUnmade(true);
    return p;
}

// A later page's body that takes up a paragraph from the middle (an edit
// on an earlier page pushed its end onto this page) makes the words from
// there on; the ones before it, which the page before shows, stay unmade
// (WPicword::unmade) until the page starts earlier in the paragraph, or
// the cursor comes, and the layout asks for them here. No layout passes
// over an unmade word: each page's layout makes those of the part it lays
// out first, so the break it finds is the one the whole paragraph made
// gives.
bool WSubdocument::makeUnmadeWords(int index, int from, int to)
{
    WParagraph* paragraph = m_paragraphs.value(index);
    WDocumentCmlStore* store = cmlStore();
    if (!paragraph || !store || isStandIn(paragraph) || paragraph->wordsPending()
        || !paragraph->mayHoldUnmadeWords())
        return false;
    const QList<QPointer<WPicword>>& words = paragraph->listPicwords();
    const int n = int(words.size());
    const int end = to > from ? qMin(to, n) : n;
    // Every word looked at (or made): none is left unmade after.
    const bool whole = from <= 0 && end == n;
    const auto unmadeAt = [&words](int k) { return k < words.size() && words.at(k) && words.at(k)->unmade(); };
    bool any = unmadeAt(0);
    for (int k = qMax(0, from); !any && k < end; ++k)
        any = unmadeAt(k);
    if (!any) {
        if (whole)
            paragraph->setNoUnmadeWords();
        return false;
    }
    // Which word each picword shows (the pieces of a word cut over lines
    // follow their first), and which are made now: each picword read once
    // (a long paragraph's picwords, each read again by every walk of them,
    // cost more than the few dozen words made). Only the words made now
    // are keyed from the store (a later page's body taking up a long
    // paragraph near its end keyed every word of it to make a few dozen);
    // the others' keys stay as they are.
    QList<int> wordOf;
    wordOf.reserve(n);
    QList<bool> wantedAt(n, false);
    int word = -1;
    for (int k = 0; k < n; ++k) {
        const WPicword* picword = words.at(k);
        if (!picword || !continuesAWord(picword))
            ++word;
        wordOf.append(word);
        wantedAt[k] = picword && picword->unmade() && (k == 0 || (k >= from && k < end));
    }
    const auto wanted = [&wantedAt](int k) { return wantedAt.at(k); };
    const WCml& cml = store->cml();
    // The paths of the words made now alone, each word of the store's
    // paragraph counted (a long paragraph's every word's path was made to
    // make the few dozen a page shows of it).
    QList<bool> wantedWord(word + 1, false);
    for (int k = 0; k < n; ++k)
        if (wantedAt.at(k))
            wantedWord[wordOf.at(k)] = true;
    QList<QList<int>> paths;
    paths.reserve(word + 1);
    if (const WCmlCP* cp = cmlParagraph(cml, index))
        for (int s = 0; s < cp->sentences().size(); ++s)
            forEachSentenceWord(cp->sentences().at(s), index, s,
                                [&paths, &wantedWord](const WCmlCMap&, std::initializer_list<int> path) {
                                    paths.append(wantedWord.value(paths.size()) ? QList<int>(path) : QList<int>());
                                });
    renumberKeys(index);
    QList<PicwordKey>& own = m_keys[index].edit();
    bool inStep = paths.size() == own.size() && word + 1 == paths.size();
    const QList<int> starts = inStep ? sentenceStarts(cml, index, store->paragraphFlatStart(index)) : QList<int>();
    const bool typed = typedInParagraph(m_synchroniser, index);
    QHash<int, PicwordKey> keys;
    QHash<int, int> flats;
    QHash<int, bool> bareAt;
    for (int k = 0; inStep && k < n; ++k) {
        const int w = wordOf.at(k);
        if (!wanted(k) || keys.contains(w))
            continue;
        int flat = -1;
        bool bare = false;
        const QString key = wordKey(cml, starts, paths.at(w), w + 1 == paths.size(), typed, flat, bare);
        inStep = key == own.at(w).signature;
        keys.insert(w, {key, paths.at(w), -1});
        flats.insert(w, flat);
        bareAt.insert(w, bare);
    }
    if (!inStep) {
        // Keyed otherwise than the store holds them: as the whole
        // paragraph's keys for this change tell (those the regions that
        // follow it together made, when they did).
        QList<int> allFlats;
        QList<bool> allBare;
        const QList<PicwordKey> all = makeKeys(index, -1, allFlats, allBare);
        inStep = all.size() == own.size() && word + 1 == all.size();
        keys.clear();
        for (int k = 0; inStep && k < n; ++k)
            if (const int w = wordOf.at(k); wanted(k)) {
                inStep = all.at(w).signature == own.at(w).signature;
                keys.insert(w, all.at(w));
                flats.insert(w, allFlats.at(w));
                bareAt.insert(w, allBare.value(w));
            }
    }
    if (!inStep) {
        // Not keyed as the store holds it: made again whole, every word.
        if (!m_pageBody)
            return false;
        m_paragraphs.replace(index, standIn());
        m_keys.replace(index, {});
        deleteParagraph(paragraph);
        wakeParagraph(index);
        return true;
    }
    // A run at a time: the run's unmade words leave in one block, to be
    // deleted at the next turn with the other words let go, and the words
    // made for them go in together (each taken out and put in alone, its
    // place was looked for along all of a long paragraph's children).
    for (int k = 0; k < n;) {
        if (!wanted(k)) {
            ++k;
            continue;
        }
        int runEnd = k;
        while (runEnd < n && wanted(runEnd))
            ++runEnd;
        QList<WPicword*> made;
        made.reserve(runEnd - k);
        for (int j = k; j < runEnd; ++j) {
            const int w = wordOf.at(j);
            const PicwordKey& key = keys[w];
            WPicword* p = makePicword(paragraph, cml, key, flats.value(w), bareAt.value(w));
            own[w].symbols = bareAt.value(w) ? 0 : knownSymbols(key.path, cml);
            linkPicword(p, key.path);
            made.append(p);
        }
        WParagraph& holder = holderOfWordsGoingLater();
        if (paragraph->movePicwordsTo(k, runEnd - k, holder, int(holder.listPicwords().size()))) {
            paragraph->insertPicwords(k, made);
        } else {
            for (int j = k; j < runEnd; ++j) {
                delete paragraph->takePicword(j);
                paragraph->insertPicword(j, made.at(j - k));
            }
        }
        k = runEnd;
    }
    if (whole)
        paragraph->setNoUnmadeWords();
    return true;
}

int WSubdocument::unmadeTailFrom(int index, int from) const
{
    const WParagraph* paragraph = m_paragraphs.value(index);
    if (!paragraph || isStandIn(paragraph))
        return -1;
    const QList<QPointer<WPicword>>& words = paragraph->listPicwords();
    int k = int(words.size());
    while (k > 0 && words.at(k - 1) && words.at(k - 1)->unmade())
        --k;
    return k > from && k < words.size() ? k : -1;
}
