/*
 * Turns a typed text into symbols for the chooser's list in steps joined by signals.
 * setDataSource() starts a word lookup, symboliseCMaps() takes its answer and feeds the words to a
 * symbol data set, and addSymbolsToModel() swaps the finished set into the list. The last two find
 * their object through sender(), so they do their work only as slots of those signals.
 */
#include "WExtendedSymbolChooserModel.h"

#include "WAsynchronousSymbolDataSet.h"
#include "WListKeeper.h"
#include "WSettingsAndDefaults.h"
#include "WSymboliserQualifierOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WSimpleCMapFinder.h"
#include "WUserEventManager.h"

WExtendedSymbolChooserModel::WExtendedSymbolChooserModel(QObject* parent)
    : WSymbolChooserModel(parent)
{
}

WExtendedSymbolChooserModel::~WExtendedSymbolChooserModel() = default;

void WExtendedSymbolChooserModel::setDataSource(const QString& text)
{
    auto* finder = new WSimpleCMapFinder(text, this);
    finder->setLookupMode(WSimpleCMapFinder::FirstWord);
    if (WListKeeper* keeper = WListKeeper::mgr())
        finder->wordlistOptions = keeper->wordlistOptions();
    // Connected before the lookup starts, so an answer given at once is not missed.
    connect(finder, &WSimpleCMapFinder::done, this, &WExtendedSymbolChooserModel::symboliseCMaps);
    finder->findCMap();
}

void WExtendedSymbolChooserModel::symboliseCMaps()
{
    auto* finder = qobject_cast<WSimpleCMapFinder*>(sender());
    if (!finder)
        return;
    const QList<WCmlCMap> words = finder->cmaps();
    finder->deleteLater();
    // With no words the list keeps its old contents and cmapFound is not emitted, but
    // searchFinished still ends the search.
    if (words.isEmpty()) {
        emit searchFinished();
        return;
    }
    emit cmapFound(words.first().text());
    auto* set = new WAsynchronousSymbolDataSet(this);
    // Queued, so the list is reset from the event loop and not in the middle of finaliseDataSet()
    // below.
    connect(set, &WAbstractSymbolDataSet::dataSetComplete, this, &WExtendedSymbolChooserModel::addSymbolsToModel,
            Qt::QueuedConnection);
    if (WListKeeper* keeper = WListKeeper::mgr())
        set->setWordlistOptions(keeper->wordlistOptions());
    WSymboliserRenderOptions render;
    if (WUserEventManager* events = WUserEventManager::mgr())
        render.setSymset(events->settings().symbolSet());
    render.setQualifierOptions(WSymboliserQualifierOptions(true, true, true, true, true, true));
    render.setLanguageLevel(0);
    render.setBaseSize(50);
    render.setColoredSymbols(true);
    render.setLineColor(QColor(0, 0, 0, 255));
    set->setRenderOptions(render);
    for (const WCmlCMap& word : words)
        set->addCMap(word);
    set->finaliseDataSet();
}

void WExtendedSymbolChooserModel::addSymbolsToModel()
{
    auto* set = qobject_cast<WAbstractSymbolDataSet*>(sender());
    if (!set)
        return;
    // Old data goes and the new set comes within one reset, so views do not see a half-changed
    // list.
    beginResetModel();
    clearData();
    m_dataSets.insert(1, set);
    endResetModel();
    emit searchFinished();
}

#include "moc_WExtendedSymbolChooserModel.cpp"
