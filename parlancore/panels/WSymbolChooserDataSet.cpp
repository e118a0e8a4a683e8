/*
 * Collects one item per alternative, orders the items by weight and gives each the symbols of its
 * word under the cursor. Items go in first through addCAlt; finaliseDataSet then sorts them, has
 * fetchSymbols look up the symbols and drop items that fail the checks, and marks the data ready.
 * Adding another item clears the ready flag, so finaliseDataSet has to run again.
 */
#include "WSymbolChooserDataSet.h"

#include "WCmlContentElementList.h"
#include "WDocumentCmlStore.h"

#include <algorithm>

WSymbolChooserDataSet::WItem::WItem(const WCmlCMap& cmap, const WCmlCAlt& alternative, int elementIndex,
                                    int alternativeIndex, QObject* parent)
    : WAbstractSymbolDataSet::WItem(cmap, parent)
    , m_alternative(alternative)
    , m_elementIndex(elementIndex)
    , m_alternativeIndex(alternativeIndex)
{
}

WSymbolChooserDataSet::WSymbolChooserDataSet(WDocumentCmlStore* store, const WCmlSymbol& noSymbol, QObject* parent)
    : WAbstractSymbolDataSet(parent)
    , m_store(store)
    , m_noSymbol(noSymbol)
{
}

WSymbolChooserDataSet::~WSymbolChooserDataSet() = default;

// An index out of range, or an element that is not a word, adds nothing, so an alternative can end
// up without an item.
void WSymbolChooserDataSet::addCAlt(int elementIndex, const WCmlCAlt& alternative, int alternativeIndex)
{
    const WCmlContentElementList& elements = alternative.elements();
    if (elementIndex < 0 || elementIndex >= elements.size())
        return;
    const auto* word = dynamic_cast<const WCmlCMap*>(elements.at(elementIndex));
    if (!word)
        return;
    m_items.append(new WItem(*word, alternative, elementIndex, alternativeIndex, this));
    m_ready = false;
}

bool WSymbolChooserDataSet::dataItemLessThan(const WAbstractSymbolDataSet::WItem* a,
                                             const WAbstractSymbolDataSet::WItem* b)
{
    const auto* x = dynamic_cast<const WItem*>(a);
    const auto* y = dynamic_cast<const WItem*>(b);
    // Two failed casts compare equal, which keeps this the strict weak ordering std::stable_sort
    // requires.
    if (!x || !y)
        return !x && y;
    return x->alternative().weight() < y->alternative().weight();
}

void WSymbolChooserDataSet::finaliseDataSet()
{
    // Stable, so that alternatives of equal priority keep the list's order.
    std::stable_sort(m_items.begin(), m_items.end(), dataItemLessThan);
    fetchSymbols();
    markDataReady(true);
}

void WSymbolChooserDataSet::fetchSymbols()
{
    for (int i = 0; i < m_items.size();) {
        auto* item = dynamic_cast<WItem*>(m_items.at(i));
        if (!item) {
            ++i;
            continue;
        }
        const WCmlContentElementList& elements = item->alternative().elements();
        bool acceptable = true;
        WCmlSymbolList own;
        // With bad symbols being removed, the other words count too: one that fails checkSymbol
        // rejects the whole alternative, although its symbols are never shown.
        for (int c = 0; c < elements.size() && acceptable; ++c) {
            const auto* word = dynamic_cast<const WCmlCMap*>(elements.at(c));
            if (!word)
                continue;
            WCmlSymbolList symbols;
            if (word->concepts().isEmpty()) {
                symbols.append(m_noSymbol);
            } else if (m_store) {
                for (const WCmlCC* cc : word->concepts()) {
                    const WCmlSymbolList found = m_store->symbol(*cc);
                    for (const WCmlSymbol* s : found)
                        symbols.append(*s);
                }
            }
            // Uniqueness is tested just for the word under the cursor, once its symbols pass
            // checkSymbol. With removeBadSymbols off, duplicates stay as well.
            if (removeBadSymbols()) {
                if (!checkSymbol(symbols))
                    acceptable = false;
                else if (c == item->elementIndex() && removeDuplicates() && !checkUnique(symbols))
                    acceptable = false;
            }
            if (acceptable && c == item->elementIndex())
                own = symbols;
        }
        if (!acceptable) {
            // Removal moves the next item into position i, so i must not advance here.
            m_items.removeAt(i);
            continue;
        }
        item->setSymbols(own);
        ++i;
    }
}

#include "moc_WSymbolChooserDataSet.cpp"
