#pragma once
#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QStringList>

#include "WAbstractSymbolDataSet.h"

class WSpeller;

// The spelling suggestions of one word, each with its symbol: the speller is
// asked for suggestions, which are then symbolised one after another; rows
// with symbols stay ahead of rows without. finished() follows the last.
class WSpellerDataModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit WSpellerDataModel(QObject* parent = nullptr);
    ~WSpellerDataModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QString suggestionText(const QModelIndex& index) const;
    WCmlSymbolList suggestionSymbol(const QModelIndex& index) const;
    QStringList suggestionWords() const { return m_suggestions; }

    bool sexEducationFilter() const { return m_sexEdFilter; }
    void setSexEducationFilter(bool on) { m_sexEdFilter = on; }
    // The concept filter the suggestions' look-ups send.
    QStringList conceptFilter() const;
    // The speller asked; the program's when none is set.
    void setSpeller(WSpeller* speller) { m_speller = speller; }
    // Whether a look-up for the word's suggestions is still on its way
    // (finished() follows it); false once nothing more can arrive.
    bool busy() const;

signals:
    void finished();

public slots:
    void createSuggestionsFrom(const QString& word);

protected slots:
    void symboliseNextSuggestion();
    void processCMaps();
    void processSymbols();

private:
    struct Row
    {
        WCmlSymbolList symbols;
        WCmlCMap word;
    };
    WSpeller* speller() const;
    QString currentSuggestion() const;

    QList<QPointer<QObject>> m_pending;
    QList<Row> m_rows;
    QStringList m_suggestions;
    int m_next = 0;
    int m_rowsWithoutSymbols = 0;
    bool m_sexEdFilter = true;
    QPointer<WSpeller> m_speller;
};
