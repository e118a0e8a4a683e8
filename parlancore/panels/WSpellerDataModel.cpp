/*
 * Turns one misspelt word into list rows, one suggestion at a time and without blocking.
 * createSuggestionsFrom() empties the model and fills m_suggestions; each entry then goes through
 * a finder, processCMaps(), a symbol set and processSymbols(), which moves m_next on and starts
 * the next entry. m_next therefore names the suggestion in work for the whole chain. m_pending
 * holds the worker now running, so that a new word can delete it and busy() can report it.
 */
#include "WSpellerDataModel.h"

#include "WAsynchronousSymbolDataSet.h"
#include "WListKeeper.h"
#include "WServiceRegistry.h"
#include "WSpeller.h"
#include "WSymboliserQualifierOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WSimpleCMapFinder.h"
#include "WUserEventManager.h"
#include "WSettingsAndDefaults.h"

namespace {
// The most suggestions asked for one word.
constexpr int maxSuggestions = 10;
}

WSpellerDataModel::WSpellerDataModel(QObject* parent)
    : QAbstractItemModel(parent)
{
    qRegisterMetaType<WCmlSymbolList>();
    qRegisterMetaType<WCmlCMap>();
}

WSpellerDataModel::~WSpellerDataModel() = default;

WSpeller* WSpellerDataModel::speller() const
{
    // A speller that was set wins; once it is destroyed its QPointer is null and the registry's
    // speller answers again.
    return m_speller ? m_speller.data() : WServiceRegistry::get<WSpeller>();
}

int WSpellerDataModel::rowCount(const QModelIndex&) const
{
    return int(m_rows.size());
}

int WSpellerDataModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QModelIndex WSpellerDataModel::index(int row, int column, const QModelIndex& parent) const
{
    // The list is flat, so nothing lies below a valid parent. The upper bound is not checked here
    // but in data().
    if (parent.isValid() || row < 0)
        return QModelIndex();
    return createIndex(row, column, quintptr(row));
}

QModelIndex WSpellerDataModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

QVariant WSpellerDataModel::data(const QModelIndex& index, int role) const
{
    // An index kept from before a reset may point past the present rows; it gets an empty value.
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.word.text();
    case Qt::DecorationRole:
        return QVariant::fromValue(row.symbols);
    case Qt::UserRole:
        return QVariant::fromValue(row.word);
    default:
        return QVariant();
    }
}

QString WSpellerDataModel::suggestionText(const QModelIndex& index) const
{
    return data(index, Qt::DisplayRole).toString();
}

WCmlSymbolList WSpellerDataModel::suggestionSymbol(const QModelIndex& index) const
{
    return data(index, Qt::DecorationRole).value<WCmlSymbolList>();
}

QStringList WSpellerDataModel::conceptFilter() const
{
    // The flag is read anew for each suggestion, so a change during a run counts from the next
    // symbol look-up on.
    return m_sexEdFilter ? QStringList{QStringLiteral("??02010"), QStringLiteral("??03071")} : QStringList();
}

QString WSpellerDataModel::currentSuggestion() const
{
    return m_next < m_suggestions.size() ? m_suggestions.at(m_next) : QString();
}

bool WSpellerDataModel::busy() const
{
    // A worker destroyed elsewhere leaves a null pointer in the list, which does not count as
    // work.
    for (const QPointer<QObject>& worker : m_pending)
        if (worker)
            return true;
    return false;
}

void WSpellerDataModel::createSuggestionsFrom(const QString& word)
{
    beginResetModel();
    m_rowsWithoutSymbols = 0;
    m_rows.clear();
    m_suggestions.clear();
    m_next = 0;
    // Results for an earlier word never reach the rows.
    for (const QPointer<QObject>& worker : std::as_const(m_pending))
        delete worker.data();
    m_pending.clear();
    endResetModel();

    WSpeller* s = speller();
    // With no speller, or with a word it accepts, the model stays empty and finished() is not
    // emitted.
    if (!s || s->checkWord(word))
        return;
    s->suggestions(word, m_suggestions);
    // The cut comes before the entries with a blank are dropped, and the gaps are not refilled:
    // ten suggestions of which two have a blank leave eight. The loop runs backwards so that a
    // removal does not move entries still to be looked at.
    m_suggestions = m_suggestions.mid(0, maxSuggestions);
    for (int i = int(m_suggestions.size()) - 1; i >= 0; --i)
        if (m_suggestions.at(i).contains(QLatin1Char(' ')))
            m_suggestions.removeAt(i);
    symboliseNextSuggestion();
}

void WSpellerDataModel::symboliseNextSuggestion()
{
    // An empty suggestion list ends here as well, so finished() can be emitted before
    // createSuggestionsFrom() returns.
    if (m_next >= m_suggestions.size()) {
        emit finished();
        return;
    }
    auto* finder = new WSimpleCMapFinder(currentSuggestion(), this);
    // The finder is listed and connected before findCMap() starts it, so an answer given during
    // that call is not missed.
    m_pending.append(finder);
    if (WListKeeper* keeper = WListKeeper::mgr())
        finder->wordlistOptions = keeper->wordlistOptions();
    connect(finder, &WSimpleCMapFinder::done, this, &WSpellerDataModel::processCMaps);
    finder->findCMap();
}

void WSpellerDataModel::processCMaps()
{
    auto* finder = qobject_cast<WSimpleCMapFinder*>(sender());
    if (!finder)
        return;
    auto* set = new WAsynchronousSymbolDataSet(this);
    WSymboliserWordlistOptions wordlistOptions;
    if (WListKeeper* keeper = WListKeeper::mgr())
        wordlistOptions = keeper->wordlistOptions();
    set->setWordlistOptions(wordlistOptions);
    WSymboliserRenderOptions render;
    if (WUserEventManager* events = WUserEventManager::mgr())
        render.setSymset(events->settings().symbolSet());
    render.setColoredSymbols(true);
    render.setLineColor(QColor(0, 0, 0, 255));
    render.setBaseSize(50);
    render.setLanguageLevel(0);
    render.setQualifierOptions(WSymboliserQualifierOptions(true, true, true, true, true, true));
    render.setConceptFilter(conceptFilter());
    set->setRenderOptions(render);
    // One suggestion can have several meanings; each is added to the same set and may become a row
    // of its own.
    for (const WCmlCMap& word : finder->cmaps())
        set->addCMap(word);
    // The set takes the finder's place in the list within the same call, so busy() does not drop
    // to false between the two stages.
    m_pending.removeAll(QPointer<QObject>(finder));
    m_pending.append(set);
    // The queued connection lets this method finish before processSymbols() runs, even if the set
    // completes inside finaliseDataSet().
    connect(set, &WAbstractSymbolDataSet::dataSetComplete, this, &WSpellerDataModel::processSymbols,
            Qt::QueuedConnection);
    // The finder is still emitting done() at this point, so it may not be deleted outright.
    finder->deleteLater();
    set->finaliseDataSet();
}

void WSpellerDataModel::processSymbols()
{
    auto* set = qobject_cast<WAbstractSymbolDataSet*>(sender());
    if (set) {
        const QList<WAbstractSymbolDataSet::WItem*> items = set->dataSet();
        if (items.isEmpty()) {
            // A suggestion that yields no symbols is still offered, as its text with an empty
            // symbol. It goes to the very end and is counted, which is how the other branch finds
            // where these rows begin.
            Row row;
            row.symbols.append(WCmlSymbol());
            row.word.setText(currentSuggestion());
            beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size()));
            m_rows.append(row);
            endInsertRows();
            ++m_rowsWithoutSymbols;
        } else {
            // Rows with symbols go ahead of the rows without.
            const int at = int(m_rows.size()) - m_rowsWithoutSymbols;
            // With five rows, two of them without symbols, at is 3: two new items become rows 3
            // and 4, and the plain rows move to 5 and 6. The last row given to beginInsertRows()
            // is inclusive, hence the 1 taken off.
            beginInsertRows(QModelIndex(), at, at + int(items.size()) - 1);
            for (int i = 0; i < items.size(); ++i)
                m_rows.insert(at + i, Row{items.at(i)->symbols(), items.at(i)->cmap()});
            endInsertRows();
        }
        m_pending.removeAll(QPointer<QObject>(set));
        set->deleteLater();
    }
    // Only now may m_next move, since the branch for an empty set reads currentSuggestion().
    ++m_next;
    symboliseNextSuggestion();
}

#include "moc_WSpellerDataModel.cpp"
