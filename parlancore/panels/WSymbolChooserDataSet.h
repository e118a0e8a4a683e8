#pragma once
#include "WAbstractSymbolDataSet.h"

#include <QPointer>

#include "WCmlCAlt.h"

class WDocumentCmlStore;

// The alternatives of one word as a symbol data set: each item is the word
// of one alternative that lies under the cursor, and its symbols come at
// once from the document store's symbol cache.
class WSymbolChooserDataSet : public WAbstractSymbolDataSet
{
    Q_OBJECT
public:
    class WItem : public WAbstractSymbolDataSet::WItem
    {
    public:
        WItem(const WCmlCMap& cmap, const WCmlCAlt& alternative, int elementIndex, int alternativeIndex,
              QObject* parent);
        const WCmlCAlt& alternative() const { return m_alternative; }
        int elementIndex() const { return m_elementIndex; }
        int alternativeIndex() const { return m_alternativeIndex; }

    private:
        WCmlCAlt m_alternative;
        int m_elementIndex;
        int m_alternativeIndex;
    };

    WSymbolChooserDataSet(WDocumentCmlStore* store, const WCmlSymbol& noSymbol, QObject* parent = nullptr);
    ~WSymbolChooserDataSet() override;

    void addCAlt(int elementIndex, const WCmlCAlt& alternative, int alternativeIndex);
    void finaliseDataSet() override;
    void fetchSymbols() override;

    // Ascending by the alternatives' priority; a null item first.
    static bool dataItemLessThan(const WAbstractSymbolDataSet::WItem* a, const WAbstractSymbolDataSet::WItem* b);

private:
    QPointer<WDocumentCmlStore> m_store;
    WCmlSymbol m_noSymbol;
};
