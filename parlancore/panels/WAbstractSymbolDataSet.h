#pragma once
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QStringList>

#include "WCmlCMap.h"
#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"

using WCmlSymbolList = WCmlChildObjectList<WCmlSymbol>;

// Item models of symbol lists carry an item's symbols in the decoration
// role and its word in the user role.
Q_DECLARE_METATYPE(WCmlSymbolList)
Q_DECLARE_METATYPE(WCmlCMap)

// An ordered list of words, each with the symbols to show for it. Words are
// added first; finaliseDataSet then drops what must not be shown and
// obtains the symbols, and dataSetComplete says when the set is ready.
class WAbstractSymbolDataSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool removeBadSymbols READ removeBadSymbols WRITE setRemoveBadSymbols)
    Q_PROPERTY(bool removeDuplicates READ removeDuplicates WRITE setRemoveDuplicates)
public:
    class WItem : public QObject
    {
    public:
        WItem(const WCmlCMap& cmap, QObject* parent);
        ~WItem() override;
        virtual WCmlCMap cmap() const { return m_cmap; }
        virtual WCmlSymbolList symbols() const { return m_symbols; }
        virtual void setSymbols(const WCmlSymbolList& symbols) { m_symbols = symbols; }

    private:
        WCmlCMap m_cmap;
        WCmlSymbolList m_symbols;
    };

    explicit WAbstractSymbolDataSet(QObject* parent = nullptr);
    ~WAbstractSymbolDataSet() override;

    void addCMap(const WCmlCMap& cmap);
    int count() const { return int(m_items.size()); }
    WCmlCMap cmapAt(int index) const;
    WCmlSymbolList data(int index) const;
    QList<WItem*> dataSet() const;
    bool dataReady() const { return m_ready; }
    void markDataReady(bool ready);

    bool removeBadSymbols() const { return m_removeBadSymbols; }
    bool removeDuplicates() const { return m_removeDuplicates; }

    virtual void finaliseDataSet();
    virtual void fetchSymbols() = 0;

    // Whether every symbol's main picture can be shown (embedded wordlist
    // pictures still loading count as shown).
    bool checkSymbol(const WCmlSymbolList& symbols);
    // Whether no item holds the same symbols already.
    bool checkUnique(const WCmlSymbolList& symbols) const;
    QStringList pendingPictures() const { return m_pendingPictures; }

signals:
    void dataSetComplete();
    void dataSetChanged();

public slots:
    void setRemoveBadSymbols(bool remove) { m_removeBadSymbols = remove; }
    void setRemoveDuplicates(bool remove) { m_removeDuplicates = remove; }

protected slots:
    void resourceCacheLoadedAsync(const QString& filename);

protected:
    // Entries may be null while answers are awaited.
    QList<WItem*> m_items;
    QStringList m_pendingPictures;
    bool m_ready = false;

private:
    bool m_removeBadSymbols = true;
    bool m_removeDuplicates = true;
};
