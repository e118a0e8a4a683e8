/*
 * Turns one element of the CML sentence into picwords in the master paragraph and keeps them
 * matched to the chosen alternative. createPicwords lists the alternatives in
 * m_alternativeIndexes, selectPreferredAlternative picks one of them, and setAlternative drops the
 * old picwords and makes new ones through cmapInserted and createPicword. A single word skips the
 * choice and gets its picword straight from m_index. Edits of the CML are made on a parser copy
 * and handed back to the store with takeCmlFromParser. Entries of m_alternativeIndexes stand in
 * the order of the list's children, so insertions and removals must keep both in step.
 */
#include "WParagraphSentenceElement.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlElementFormattingInfo.h"
#include "WCmlParser.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WPicwordSymbolSource.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"

namespace {
// Whether path a lies before path b in document order, compared over
// their common length (a word inside an earlier element lies before).
bool pathBefore(const QList<int>& a, const QList<int>& b)
{
    // Paths that agree over the common length count as not before: [0,2] against [0,2,1] gives
    // false both ways, while [0,1,3] lies before [0,2] because 1 < 2 settles it at the second
    // step.
    const int n = int(qMin(a.size(), b.size()));
    for (int i = 0; i < n; ++i)
        if (a.at(i) != b.at(i))
            return a.at(i) < b.at(i);
    return false;
}
} // namespace

WParagraphSentenceElement::WParagraphSentenceElement(WParagraph* masterParagraph, WCmlParser* store,
                                                     const WCmlParserIndex& element)
    : QObject(nullptr), m_index(element), m_sentenceIndex(element.getParent()), m_store(store),
      m_master(masterParagraph)
{
    // The type is fixed here for the element's life. Without a store it falls to AlternativeList,
    // and the other methods then stop at their own store checks.
    m_type = store && store->typeOf(element) == WCmlParser::WordType ? SingleWord : AlternativeList;
    if (m_type == AlternativeList) {
        connect(&m_index, &WCmlParserIndex::childInserted, this, &WParagraphSentenceElement::alternativeInserted);
        connect(&m_index, &WCmlParserIndex::childRemoved, this, &WParagraphSentenceElement::alternativeRemoved);
    }
    // These connections are made once to the member itself, not for each alternative chosen, so
    // setAlternative has no connecting to do when it assigns another one.
    connect(&m_selectedAlternative, &WCmlParserIndex::childInserted, this, &WParagraphSentenceElement::cmapInserted);
    connect(&m_selectedAlternative, &WCmlParserIndex::childRemoved, this, &WParagraphSentenceElement::cmapRemoved);
}

// The indexes were made with new and belong to the element. The picwords are left alone here; a
// caller that wants them gone calls deletePicwords first.
WParagraphSentenceElement::~WParagraphSentenceElement() { qDeleteAll(m_alternativeIndexes); }

int WParagraphSentenceElement::alternativeNo() const
{
    // The last step of the path is the alternative's place in its list. A result of 0 can
    // therefore also mean that the first alternative is selected.
    if (!m_selectedAlternative.isValid() || m_selectedAlternative.numericalIndex().isEmpty())
        return 0;
    return m_selectedAlternative.numericalIndex().last();
}

bool WParagraphSentenceElement::containsPicword(const WPicword* picword) const
{
    for (const QPointer<WPicword>& p : m_picwords)
        if (p == picword)
            return true;
    return false;
}

void WParagraphSentenceElement::insertPicword(int position, WPicword* picword)
{
    // Records the picword with the element and does not put it in the paragraph. A position out of
    // range is pulled to the nearest end.
    m_picwords.insert(qBound(0, position, int(m_picwords.size())), picword);
}

int WParagraphSentenceElement::cmapCount() const
{
    if (m_type == SingleWord)
        return 1;
    if (!m_store)
        return 0;
    // With nothing selected yet the first alternative stands in, so a count can be given before
    // the choice is made. Children that are not words are left out.
    WCmlParserIndex alternative = m_selectedAlternative;
    if (!alternative.isValid()) {
        if (m_store->childCount(m_index) == 0)
            return 0;
        alternative = m_index.getChild(0);
    }
    int n = 0;
    for (int i = 0; i < m_store->childCount(alternative); ++i)
        n += m_store->typeOf(alternative.getChild(i)) == WCmlParser::WordType ? 1 : 0;
    return n;
}

void WParagraphSentenceElement::createPicwords()
{
    if (!m_store)
        return;
    if (m_type == SingleWord) {
        createPicword(m_index, 0);
        return;
    }
    // Every alternative is new to the element.
    qDeleteAll(m_alternativeIndexes);
    // The inserting slot adds to this list and replaces nothing, so old entries left here would
    // stand beside the new ones and shift the numbers used by the choice.
    m_alternativeIndexes.clear();
    // This ends in selectPreferredAlternative, which makes the picwords.
    alternativesInserted(0, m_store->childCount(m_index));
}

void WParagraphSentenceElement::deletePicwords()
{
    // Goes from the back because cmapRemoved takes the entry out, which would shift the places
    // still to be visited.
    for (int i = int(m_picwords.size()) - 1; i >= 0; --i)
        cmapRemoved(i);
}

bool WParagraphSentenceElement::formatting(WCmlElementFormattingInfo& out) const
{
    // The cast gives null both for a missing store and for a store that offers no symbols, so
    // either case returns false.
    auto* source = dynamic_cast<WPicwordSymbolSource*>(m_store.data());
    return source && source->wordFormatting(m_index, out);
}

bool WParagraphSentenceElement::updateFormatting(const WCmlElementFormattingInfo& record)
{
    auto* source = dynamic_cast<WPicwordSymbolSource*>(m_store.data());
    return source && source->setWordFormatting(m_index, record);
}

// Picks the alternative with the lowest weight whose pictures are there, except that a preferred
// one wins whatever its weight or pictures. It first drops its own connections, so a merge or a
// picture load starts it once per request; the load connection is made again below if a picture is
// still missing.
void WParagraphSentenceElement::selectPreferredAlternative()
{
    if (m_store)
        disconnect(m_store, &WCmlParser::mergeComplete, this, &WParagraphSentenceElement::selectPreferredAlternative);
    WResourceCache* cache = WServiceRegistry::get<WResourceCache>();
    if (cache)
        disconnect(cache, &WResourceCache::asyncLoadComplete, this, &WParagraphSentenceElement::onAsyncLoadComplete);
    m_pendingPictures.clear();
    if (!m_store)
        return;
    auto* symbols = m_master ? dynamic_cast<WPicwordSymbolSource*>(m_store.data()) : nullptr;
    int best = -1;
    // Weights must lie below this bound to be considered. With complete alternatives of weights 5,
    // 2 and 9 the bound falls to 5 and then 2, so number 1 is chosen; on equal weights the earlier
    // one stays.
    int bestWeight = 65536;
    for (int i = 0; i < m_alternativeIndexes.size(); ++i) {
        const auto* alternative = dynamic_cast<const WCmlCAlt*>(m_store->element(*m_alternativeIndexes.at(i)));
        if (!alternative)
            continue;
        if (!alternative->preferred() && alternative->weight() >= bestWeight)
            continue;
        // Every symbol of its words must name a picture that is there.
        bool complete = true;
        const WCmlContentElementList& elements = alternative->elements();
        // Without a master paragraph or a symbol source the loop does not run, complete stays true
        // and the weight alone decides.
        for (int e = 0; e < elements.size() && symbols; ++e) {
            const auto* map = dynamic_cast<const WCmlCMap*>(elements.at(e));
            if (!map)
                continue;
            for (int c = 0; c < map->concepts().size(); ++c) {
                const WCmlChildObjectList<WCmlSymbol> found = symbols->symbolsForConcept(map->concepts().at(c));
                // The first missing picture ends the check for this alternative, so at most one
                // name per alternative is waited for. When it arrives the whole choice runs again
                // and can find the next one.
                for (int s = 0; s < found.size() && complete; ++s) {
                    const QString main = found.at(s).main();
                    if (main.isEmpty()) {
                        complete = false;
                    } else if (cache) {
                        const QString decoded = cache->decodeGraphicPath(main, true);
                        if (cache->isUnavailable(decoded)) {
                            complete = false;
                            // Several alternatives may lack pictures; the unique connection keeps
                            // one load from starting the choice several times.
                            connect(cache, &WResourceCache::asyncLoadComplete, this,
                                    &WParagraphSentenceElement::onAsyncLoadComplete, Qt::UniqueConnection);
                            m_pendingPictures.insert(decoded);
                        }
                    }
                }
            }
        }
        if (!complete && !alternative->preferred())
            continue;
        best = i;
        // At -1 no ordinary alternative with a weight of -1 or more can take the place again, but
        // a later one that is also preferred still does.
        bestWeight = alternative->preferred() ? -1 : alternative->weight();
    }
    // If nothing qualified the first alternative is shown. For an empty list setAlternative turns
    // 0 away as out of range.
    setAlternative(best < 0 ? 0 : best);
}

void WParagraphSentenceElement::setAlternative(int idx)
{
    if (!m_store || idx < 0 || idx >= m_store->childCount(m_index))
        return;
    const WCmlParserIndex child = m_index.getChild(idx);
    // The shown alternative stays as it is, unless its picwords are gone.
    if (m_selectedAlternative.isValid() && child.nodeId() == m_selectedAlternative.nodeId() && !m_picwords.isEmpty())
        return;
    // The old picwords must go before the selection changes, because the loop below fills
    // m_picwords from position 0 and each position is found from the picword before it.
    deletePicwords();
    m_selectedAlternative = child;
    for (int i = 0; i < m_store->childCount(m_selectedAlternative); ++i)
        cmapInserted(i);
}

void WParagraphSentenceElement::setPreferredAlternative(int idx)
{
    // Two path steps are the least that will do, since they tell takeCmlFromParser below which
    // place in the CML has changed.
    if (!m_store || idx < 0 || idx >= m_store->childCount(m_index) || m_index.numericalIndex().size() < 2)
        return;
    // The work is done on a copy, so the store's own tree is not altered piece by piece while this
    // element's indexes and slots follow it.
    WCmlParser copy(m_store->cml());
    auto* chosen = dynamic_cast<WCmlCAlt*>(copy.element(copy.indexFor(m_index.getChild(idx))));
    auto* list = dynamic_cast<WCmlAltList*>(copy.element(copy.indexFor(m_index)));
    if (!chosen || !list)
        return;
    // Marks are taken off the whole list first, which leaves the chosen alternative as the one
    // preferred entry.
    for (int i = 0; i < list->alternatives().size(); ++i) {
        WCmlCAlt* alternative = list->alternatives().pointerAt(i);
        alternative->setPreferred(false);
        alternative->clearNodeHash();
    }
    WCmlElementFormattingInfo record;
    if (formatting(record)) {
        record.setOverridden(true);
        // The hash is read while the alternative is still unmarked, before its node hash is
        // cleared again below. Without a formatting record the choice is kept in the CML alone.
        record.setAlternativeHashes(chosen->alternativeHash());
        updateFormatting(record);
    }
    chosen->setPreferred(true);
    chosen->clearNodeHash();
    const QList<int>& path = m_index.numericalIndex();
    m_store->takeCmlFromParser(copy, false, path.at(0), path.at(1));
}

int WParagraphSentenceElement::addProtectedAlternative(const QList<WCmlCMap>& maps, bool preferred)
{
    const QList<int>& path = m_index.numericalIndex();
    if (!m_store || path.size() < 3)
        return -1;
    WCmlParser copy(m_store->cml());
    WCmlCAlt added;
    for (const WCmlCMap& map : maps)
        added.elements().append(new WCmlCMap(map));
    // The words are copies of the caller's maps, so ids are made anew once they are in place.
    added.regenIds(true);
    added.setPreferred(preferred);
    added.setProtected(true);
    added.clearNodeHash();
    int result = -1;
    WCmlNode* node = copy.element(copy.indexFor(m_index));
    auto* sentence = dynamic_cast<WCmlCS*>(copy.element(copy.indexFor(m_sentenceIndex)));
    const int place = path.last();
    // A single word is turned into a list at the same place. The word must be copied into the
    // first alternative before takeAt deletes it, and the node pointer may not be used afterwards.
    // Weights 0 and 1 keep the old reading ahead unless the new one is preferred.
    if (auto* word = dynamic_cast<WCmlCMap*>(node); word && sentence && place < sentence->elements().size()) {
        WCmlCAlt was;
        was.elements().append(new WCmlCMap(*word));
        was.setWeight(0);
        added.setWeight(1);
        auto* list = new WCmlAltList;
        list->alternatives().append(was);
        list->alternatives().append(added);
        list->regenIds(true);
        list->clearNodeHash();
        delete sentence->elements().takeAt(place);
        sentence->elements().insert(place, list);
        result = 1;
    } else if (auto* list = dynamic_cast<WCmlAltList*>(node)) {
        // Starting at -1 makes the new weight 0 in an empty list; with weights 0 and 3 it becomes
        // 4. The new reading is thus last by weight and shows first only when preferred.
        int heaviest = -1;
        for (int i = 0; i < list->alternatives().size(); ++i) {
            WCmlCAlt* alternative = list->alternatives().pointerAt(i);
            heaviest = qMax(heaviest, alternative->weight());
            if (preferred) {
                alternative->setPreferred(false);
                alternative->clearNodeHash();
            }
        }
        added.setWeight(heaviest + 1);
        list->alternatives().append(added);
        list->clearNodeHash();
        result = list->alternatives().size() - 1;
    }
    m_store->takeCmlFromParser(copy, false, path.at(0), path.at(1));
    return result;
}

int WParagraphSentenceElement::addProtectedAlternative(const WCmlCMap& map, bool preferred)
{
    return addProtectedAlternative(QList<WCmlCMap>{map}, preferred);
}

void WParagraphSentenceElement::cmapInserted(int idx)
{
    if (m_selectedAlternative.isValid())
        createPicword(m_selectedAlternative.getChild(idx), idx);
}

void WParagraphSentenceElement::cmapRemoved(int idx)
{
    if (idx < 0 || idx >= m_picwords.size())
        return;
    // The entry leaves the list before the picword goes. One that was deleted elsewhere reads as
    // null here and needs nothing more.
    QPointer<WPicword> picword = m_picwords.takeAt(idx);
    if (!picword)
        return;
    // The paragraph removes a picword it holds, so its own list stays right; one it does not hold
    // is deleted directly.
    if (m_master && m_master->indexOfPicword(picword) >= 0)
        m_master->removePicword(m_master->indexOfPicword(picword));
    else
        delete picword.data();
}

// Needs a master paragraph, which createPicword checks first. If bullet, A, B and a second part of
// B stand at 0 to 3, the place after B is 4, because both parts share a node id.
int WParagraphSentenceElement::masterPositionFor(int position) const
{
    const QList<QPointer<WPicword>>& all = m_master->listPicwords();
    if (position > 0 && position - 1 < m_picwords.size() && m_picwords.at(position - 1)) {
        const WPicword* before = m_picwords.at(position - 1);
        int p = m_master->indexOfPicword(before) + 1;
        // The continuation of a word the layout split follows it.
        while (p < all.size() && all.at(p) && all.at(p)->cmapIndex().isValid()
               && all.at(p)->cmapIndex().nodeId() == before->cmapIndex().nodeId())
            ++p;
        return p;
    }
    // After the bullet and every picword of an earlier element.
    int p = 0;
    // For an element at [0,1,2], words at [0,1,0] and [0,1,1,0] are passed and one at [0,1,3]
    // stops the scan, giving 2 when no bullet leads the line.
    while (p < all.size() && all.at(p)
           && (all.at(p)->isBulletDot()
               || (all.at(p)->cmapIndex().isValid()
                   && pathBefore(all.at(p)->cmapIndex().numericalIndex(), m_index.numericalIndex()))))
        ++p;
    return p;
}

void WParagraphSentenceElement::createPicword(const WCmlParserIndex& cmap, int position)
{
    if (!m_master || !cmap.isValid())
        return;
    // The place is worked out before m_picwords changes, since it depends on the neighbour at
    // position - 1.
    const int p = masterPositionFor(position);
    auto* picword = new WPicword(m_master);
    picword->setupEmpty(m_master->textOnTop(), m_master->showSymbols());
    picword->setCmapIndex(cmap);
    m_master->insertPicword(p, picword);
    m_picwords.insert(qBound(0, position, int(m_picwords.size())), picword);
    // Comes last, when the picword has its index and stands both in the paragraph and in
    // m_picwords.
    picword->cmapModified();
}

void WParagraphSentenceElement::alternativeInserted(int idx)
{
    auto* index = new WCmlParserIndex(m_index.getChild(idx));
    m_alternativeIndexes.insert(qBound(0, idx, int(m_alternativeIndexes.size())), index);
    connect(index, &WCmlParserIndex::dataChanged, this, &WParagraphSentenceElement::selectPreferredAlternative);
    // A single insertion can be one of several in a merge, so the choice is put off here, whereas
    // alternativesInserted chooses at once.
    invalidateAlternative();
}

void WParagraphSentenceElement::alternativesInserted(int idx, int count)
{
    for (int i = idx; i < idx + count; ++i) {
        auto* index = new WCmlParserIndex(m_index.getChild(i));
        m_alternativeIndexes.insert(qBound(0, i, int(m_alternativeIndexes.size())), index);
        connect(index, &WCmlParserIndex::dataChanged, this, &WParagraphSentenceElement::selectPreferredAlternative);
    }
    selectPreferredAlternative();
}

void WParagraphSentenceElement::alternativeRemoved(int idx)
{
    if (idx < 0 || idx >= m_alternativeIndexes.size())
        return;
    WCmlParserIndex* gone = m_alternativeIndexes.takeAt(idx);
    // The node ids must be compared before the index is deleted. Removing an alternative that is
    // not shown leaves the picwords as they are.
    const bool wasSelected = m_selectedAlternative.isValid() && gone->nodeId() == m_selectedAlternative.nodeId();
    delete gone;
    if (wasSelected)
        invalidateAlternative();
}

void WParagraphSentenceElement::alternativesRemoved(int idx, int count)
{
    // The end is cut to the list, so idx 2 with count 5 in a list of 4 removes 3 and then 2. Going
    // backwards keeps the remaining numbers right.
    for (int i = qMin(idx + count, int(m_alternativeIndexes.size())) - 1; i >= idx && i >= 0; --i) {
        WCmlParserIndex* gone = m_alternativeIndexes.takeAt(i);
        if (m_selectedAlternative.isValid() && gone->nodeId() == m_selectedAlternative.nodeId())
            m_selectedAlternative = WCmlParserIndex();
        delete gone;
    }
    if (!m_selectedAlternative.isValid())
        selectPreferredAlternative();
}

void WParagraphSentenceElement::invalidateAlternative()
{
    // The picwords of the old alternative stay in the paragraph for now; setAlternative removes
    // them at the next choice, as an invalid selection does not pass for the one shown.
    m_selectedAlternative = WCmlParserIndex();
    // The choice waits until the store has merged the new CML.
    if (m_store)
        connect(m_store, &WCmlParser::mergeComplete, this, &WParagraphSentenceElement::selectPreferredAlternative,
                Qt::UniqueConnection);
}

void WParagraphSentenceElement::onAsyncLoadComplete(const QString& filename)
{
    // Loads of pictures this element does not wait for are ignored. The names compared are the
    // decoded ones stored during the choice.
    if (m_pendingPictures.contains(filename))
        selectPreferredAlternative();
}

#include "moc_WParagraphSentenceElement.cpp"
