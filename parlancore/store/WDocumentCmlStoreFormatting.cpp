/*
 * Keeps one formatting record per content element of the document in m_formatting, in reading
 * order, and turns an index into the tree into a position in that flat list. Reads and writes of
 * single records go through this mapping, so the list and the tree must stay the same length. A
 * chosen reading is stored in the record by its hashes, not its position. Edits made on a copy of
 * the CML come back through a merge of one sentence, and the choices recorded here are applied to
 * the lists again afterwards.
 */
#include "WDocumentCmlStore.h"
#include "WDocumentCmlStoreInternals.h"

#include "parlancore.h"
#include "WAbstractSubdocument.h"
#include "WCallStack.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlContentElementList.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlSymbol.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WUnstableDocumentException.h"

#include <algorithm>
#include <memory>

// WDocumentCmlStore: the formatting layer, chosen alternatives and the
// symbols the user gave a word.

using namespace cmlstore;

// Counts the elements that precede the indexed one. With 5 elements in paragraph 0 and 4 in the
// first sentence of paragraph 1, the path 1, 1, 2 gives 5 + 4 + 2 = 11. Parts of the path after
// the third are ignored, so a word inside an alternative list gets the position of the list.
// Anything out of range gives -1.
int WDocumentCmlStore::flatIndexOf(const WCmlParserIndex& index) const
{
    const QList<int>& path = index.numericalIndex();
    if (path.size() < 3)
        return -1;
    const WCmlBodyElementList& body = cml().body().elements();
    if (path.at(0) < 0 || path.at(0) >= body.size())
        return -1;
    int flat = 0;
    for (int p = 0; p <= path.at(0); ++p) {
        const auto* cp = dynamic_cast<const WCmlCP*>(body.at(p));
        // Body elements that are not paragraphs have no records and add nothing. If the indexed
        // one is such an element, the loop runs out and the result is -1.
        if (!cp)
            continue;
        const int sentences = p == path.at(0) ? path.at(1) : cp->sentences().size();
        if (p == path.at(0) && (path.at(1) < 0 || path.at(1) >= cp->sentences().size()))
            return -1;
        for (int s = 0; s < sentences; ++s)
            flat += cp->sentences().at(s).elements().size();
        if (p == path.at(0)) {
            if (path.at(2) < 0 || path.at(2) >= cp->sentences().at(path.at(1)).elements().size())
                return -1;
            return flat + path.at(2);
        }
    }
    return -1;
}

// The reference points into m_formatting, so it must not be held across a merge, which can resize
// or replace that list.
WCmlElementFormattingInfo& WDocumentCmlStore::formattingFor(const WCmlParserIndex& index)
{
    const int at = flatIndexOf(index);
    if (at < 0 || at >= m_formatting.size())
        throw WUnstableDocumentException(WUnstableDocumentException::FormattingMismatch,
                                         symbolisationHistory(index), QStringList());
    return m_formatting[at];
}

// Leaves `out` as the caller set it when the index has no record, where the other overload throws.
void WDocumentCmlStore::formattingFor(const WCmlParserIndex& index, WCmlElementFormattingInfo& out) const
{
    const int at = flatIndexOf(index);
    if (at >= 0 && at < m_formatting.size())
        out = m_formatting.at(at);
}

bool WDocumentCmlStore::wordFormatting(const WCmlParserIndex& index, WCmlElementFormattingInfo& out)
{
    const int at = flatIndexOf(index);
    if (at < 0 || at >= m_formatting.size())
        return false;
    out = m_formatting.at(at);
    return true;
}

// Replaces an existing record only. The list can't grow here, because a merge throws
// FormattingMismatch when the counts of records and elements differ.
bool WDocumentCmlStore::setFormatting(int flatIndex, const WCmlElementFormattingInfo& record)
{
    if (flatIndex < 0 || flatIndex >= m_formatting.size())
        return false;
    m_formatting[flatIndex] = record;
    return true;
}

// Changes the live list directly, without a merge. Everything is checked before the first write,
// so a false result means nothing changed.
bool WDocumentCmlStore::chooseAlternative(const WCmlParserIndex& index, int alternative)
{
    const int at = flatIndexOf(index);
    auto* list = dynamic_cast<WCmlAltList*>(element(indexFor(index)));
    if (at < 0 || at >= m_formatting.size() || !list || alternative < 0
        || alternative >= list->alternatives().size())
        return false;
    for (int i = 0; i < list->alternatives().size(); ++i) {
        WCmlCAlt* alt = list->alternatives().pointerAt(i);
        alt->setPreferred(i == alternative);
        alt->clearNodeHash();
    }
    list->clearNodeHash();
    // Both settings are needed: applyPreferredAlternatives skips a record that is not overridden
    // or has no hashes.
    m_formatting[at].setAlternativeHashes(list->alternatives().at(alternative).alternativeHash());
    m_formatting[at].setOverridden(true);
    return true;
}

bool WDocumentCmlStore::chooseAlternative(const WCmlParserIndex& index, const QList<unsigned int>& alternativeHashes)
{
    const QList<int>& path = index.numericalIndex();
    if (m_unstable || path.size() < 3 || alternativeHashes.isEmpty())
        return false;
    // An index inside the list (a word of one of its readings) names the
    // list too.
    const WCmlParserIndex listIndex = rootIndex().getChild(path.at(0)).getChild(path.at(1)).getChild(path.at(2));
    const int at = flatIndexOf(listIndex);
    const auto* list = dynamic_cast<const WCmlAltList*>(element(indexFor(listIndex)));
    if (at < 0 || at >= m_formatting.size() || !list)
        return false;
    // The position is found in the live list but used on the copy below, which has the same
    // readings in the same order.
    const int found = int(list->alternativeHashes().indexOf(alternativeHashes));
    if (found < 0)
        return false;
    // Through a merge of the sentence, so whatever shows the word follows.
    WCml edited(cml());
    auto* cp = dynamic_cast<WCmlCP*>(edited.body().elements().at(path.at(0)));
    auto* copy = dynamic_cast<WCmlAltList*>(cp->sentences().pointerAt(path.at(1))->elements().at(path.at(2)));
    for (int i = 0; i < copy->alternatives().size(); ++i) {
        WCmlCAlt* alt = copy->alternatives().pointerAt(i);
        alt->setPreferred(i == found);
        alt->clearNodeHash();
    }
    copy->clearNodeHash();
    // Recorded before the merge, which ends by applying the recorded choices: an older record
    // would bring the former reading back.
    m_formatting[at].setAlternativeHashes(alternativeHashes);
    m_formatting[at].setOverridden(true);
    WCmlParser edit(edited);
    try {
        takeCmlFromParser(edit, false, path.at(0), path.at(1));
    } catch (const WUnstableDocumentException& e) {
        markUnstable(e.exceptionInformation());
        return false;
    }
    return true;
}

// Accepts a plain word (three path parts) or a word within a reading of a list (five: paragraph,
// sentence, element, reading, word). The two output pointers may be null and are written only on
// success.
bool WDocumentCmlStore::replaceWordSymbol(const WCmlParserIndex& word, const WCmlCC& conceptCode,
                                          const WCmlSymbolList& symbols, QList<unsigned int>* oldAlternative,
                                          QList<unsigned int>* newAlternative)
{
    const QList<int> path = word.numericalIndex();
    if (m_unstable || symbols.isEmpty() || (path.size() != 3 && path.size() != 5))
        return false;
    const int at = flatIndexOf(word);
    if (at < 0 || at >= m_formatting.size())
        return false;
    WCml edited(cml());
    auto* cp = dynamic_cast<WCmlCP*>(edited.body().elements().at(path.at(0)));
    if (!cp)
        return false;
    WCmlCS* sentence = cp->sentences().pointerAt(path.at(1));
    WCmlContentElement* element = sentence->elements().at(path.at(2));
    auto* list = dynamic_cast<WCmlAltList*>(element);
    const WCmlCMap* had = nullptr;
    // A three-part path that names a list leaves `had` null and is refused, since it doesn't say
    // which word is meant.
    if (path.size() == 3) {
        had = dynamic_cast<const WCmlCMap*>(element);
    } else if (list && path.at(3) >= 0 && path.at(3) < list->alternatives().size()) {
        const WCmlContentElementList& words = list->alternatives().at(path.at(3)).elements();
        if (path.at(4) >= 0 && path.at(4) < words.size())
            had = dynamic_cast<const WCmlCMap*>(words.at(path.at(4)));
    }
    if (!had)
        return false;

    auto* given = new WCmlCMap(*had);
    WCmlChildObjectList<WCmlCC> concepts;
    concepts.append(conceptCode);
    given->setConcepts(concepts);
    // The user's reading comes first and is kept whatever the symboliser
    // answers for this stretch of text later.
    WCmlCAlt own;
    QList<unsigned int> before;
    if (path.size() == 3) {
        own.elements().append(given);
        // A plain word becomes a list of two readings: the word as it was, with weight 1, and the
        // user's, put before it with weight 0.
        WCmlCAlt was;
        was.elements().append(new WCmlCMap(*had));
        was.setWeight(1);
        was.regenIds(true);
        was.clearNodeHash();
        before = was.alternativeHash();
        list = new WCmlAltList;
        list->alternatives().append(was);
        list->regenIds(true);
        // This frees the word `had` points to, so both copies of it are made earlier. The list
        // goes in at the same place, which keeps the element count and therefore `at` valid.
        delete sentence->elements().takeAt(path.at(2));
        sentence->elements().insert(path.at(2), list);
    } else {
        const WCmlCAlt& shown = list->alternatives().at(path.at(3));
        before = shown.alternativeHash();
        // The user's reading is a copy of the shown one with a single word exchanged. The shown
        // reading stays in the list, no longer preferred.
        own = shown;
        delete own.elements().takeAt(path.at(4));
        own.elements().insert(path.at(4), given);
        for (int i = 0; i < list->alternatives().size(); ++i) {
            WCmlCAlt* alt = list->alternatives().pointerAt(i);
            alt->setPreferred(false);
            alt->clearNodeHash();
        }
    }
    own.setWeight(0);
    own.setPreferred(true);
    // keepProtectedReadings looks for this flag when a later answer arrives, and keeps the whole
    // list where the answer covers the same text.
    own.setProtected(true);
    own.regenIds(true);
    own.clearNodeHash();
    // Taken once the reading is complete, as this value must match the list's own hashes when the
    // choice is looked up again.
    const QList<unsigned int> after = own.alternativeHash();
    list->alternatives().insert(0, own);
    list->clearNodeHash();

    setUserSymbols(conceptCode, symbols);
    // The record is set before the merge (which re-applies recorded
    // choices) and again after it (a new element takes its predecessor's
    // formatting without its choice).
    const auto recordChoice = [this, at, &after] {
        // Checked on each call, since the merge between the two calls can change the number of
        // records.
        if (at >= m_formatting.size())
            return;
        m_formatting[at].setAlternativeHashes(after);
        m_formatting[at].setOverridden(true);
    };
    recordChoice();
    WCmlParser edit(edited);
    try {
        takeCmlFromParser(edit, false, path.at(0), path.at(1));
    } catch (const WUnstableDocumentException& e) {
        // The user's symbols and the record set above stay in place when the merge fails.
        markUnstable(e.exceptionInformation());
        return false;
    }
    recordChoice();
    if (oldAlternative)
        *oldAlternative = before;
    if (newAlternative)
        *newAlternative = after;
    emit symbolsLoaded(path.at(0));
    return true;
}

// An empty list removes the entry, so a concept without symbols of the user's has no key here.
void WDocumentCmlStore::setUserSymbols(const WCmlCC& conceptCode, const WCmlSymbolList& symbols)
{
    if (symbols.isEmpty())
        m_userSymbols.remove(conceptCode);
    else
        m_userSymbols.insert(conceptCode, symbols);
}

void WDocumentCmlStore::readPreferredAlternatives()
{
    applyPreferredAlternatives(flatElements(&cml(), nullptr), 0);
}

// Element i belongs to record first + i: with `first` 12, element 3 reads record 15. The elements
// must therefore be consecutive and in document order.
void WDocumentCmlStore::applyPreferredAlternatives(const QList<const WCmlContentElement*>& elements, int first)
{
    for (int i = 0; i < elements.size() && first + i < m_formatting.size(); ++i) {
        // The elements come as const pointers but are nodes of the live document, whose preferred
        // flags are written here.
        auto* list = const_cast<WCmlAltList*>(dynamic_cast<const WCmlAltList*>(elements.at(i)));
        const WCmlElementFormattingInfo& record = m_formatting.at(first + i);
        if (!list || !record.isOverridden() || record.alternativeHashes().isEmpty())
            continue;
        const QList<QList<unsigned int>> hashes = list->alternativeHashes();
        // If the recorded reading is no longer in the list, `found` is -1 and the loop clears the
        // flag on every reading.
        const int found = int(hashes.indexOf(record.alternativeHashes()));
        // This `i` counts readings and hides the outer one, which counts elements.
        for (int i = 0; i < list->alternatives().size(); ++i) {
            WCmlCAlt* alt = list->alternatives().pointerAt(i);
            alt->setPreferred(i == found);
            alt->clearNodeHash();
        }
        list->clearNodeHash();
    }
}
