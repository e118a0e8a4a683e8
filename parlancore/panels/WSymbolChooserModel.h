#pragma once
#include <QAbstractItemModel>
#include <QMap>
#include <QPointer>

#include "WCmlSymbol.h"

class WAbstractSymbolDataSet;
class WCmlAltList;
class WCmlCAlt;
class WCmlCMap;
class WCmlContentElementList;
class WCmlParserIndex;
class WDocumentCmlStore;

// The two-level model behind the symbol chooser: top-level rows are
// categories (for the chooser, the number of words an alternative spans),
// their children the items of one symbol data set per category.
//
// A child's internal identifier is 100 x category row + row + 100, so a
// category can address 100 items; the model shows at most that many of a
// category, so that identifiers never run into the next category's.
class WSymbolChooserModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    static constexpr int maxItemsPerCategory = 100;

    explicit WSymbolChooserModel(QObject* parent = nullptr);
    ~WSymbolChooserModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The child of the category whose word has the same node hash.
    virtual QModelIndex index(const WCmlCMap& word, int category) const;

    // Fills the model with the alternatives of the word under the cursor:
    // the alternative list at elementIndex of the store, whose currently
    // chosen alternative is at selectedAlternative, and the cursor's
    // character position within the list's text.
    virtual void setDataSource(WDocumentCmlStore* store, const WCmlParserIndex& elementIndex,
                               const WCmlParserIndex& selectedAlternative, int characterIndex);
    virtual void clearData();

    void setNoSymbolEntry(const WCmlSymbol& symbol) { m_noSymbol = symbol; }
    WCmlSymbol noSymbolEntry() const { return m_noSymbol; }
    QModelIndex getNextItemIndex(const QModelIndex& current, bool skipNoSymbolEntry) const;
    bool isNoSymbolEntry(const QModelIndex& index) const;
    int categoryFromParentIndex(const QModelIndex& index) const;
    int rowFromCategory(int category) const;
    void addDataSet(WAbstractSymbolDataSet* dataSet, int category);
    WAbstractSymbolDataSet* dataSetForCategory(int category) const;

    static int contentElementFromCharacterIndex(int characterIndex, const WCmlContentElementList& elements);
    static int wordIndexFromCharacterIndex(int characterIndex, const QString& text);

public slots:
    void clear();
    void slotDataSetChanged();

protected:
    void buildDataFromAltList(const WCmlAltList& list, int characterIndex, const WCmlCAlt& current,
                              WDocumentCmlStore* store);
    WAbstractSymbolDataSet* dataSetAtRow(int row) const;
    // Rows of a data set that the model shows.
    int visibleCount(const WAbstractSymbolDataSet* dataSet) const;

    QMap<int, QPointer<WAbstractSymbolDataSet>> m_dataSets;

private:
    WCmlSymbol m_noSymbol;
};
