/*
 * Fills the words of a symbol data set by asking a symbolisation client for each word's concepts.
 * fetchSymbols() sends the requests tagged with the word's index, receiveSymbolData() puts each
 * answer into the item at that index, and completeWhenLast() finishes the set. Until then, dropped
 * items leave null slots in m_items, so that the indices of outstanding requests stay right.
 */
#include "WAsynchronousSymbolDataSet.h"

#include "WAbstractSymbolisationClient.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"

WAsynchronousSymbolDataSet::WAsynchronousSymbolDataSet(QObject* parent)
    : WAbstractSymbolDataSet(parent)
    , m_wordlistOptions(new WSymboliserWordlistOptions)
    , m_renderOptions(new WSymboliserRenderOptions)
    , m_client(WAbstractSymbolisationClient::create())
{
    if (m_client) {
        // As a child object the client is deleted together with this data set, and the QPointer
        // turns null if it goes earlier.
        m_client->setParent(this);
        connect(m_client.data(), &WAbstractSymbolisationClient::symbolLookupComplete, this,
                &WAsynchronousSymbolDataSet::receiveSymbolData);
    }
}

WAsynchronousSymbolDataSet::~WAsynchronousSymbolDataSet()
{
    // The option objects are plain pointers owned here; the client is left to its QObject parent.
    delete m_wordlistOptions;
    delete m_renderOptions;
}

void WAsynchronousSymbolDataSet::setWordlistOptions(const WSymboliserWordlistOptions& options)
{
    *m_wordlistOptions = options;
}

WSymboliserWordlistOptions WAsynchronousSymbolDataSet::wordlistOptions() const
{
    return *m_wordlistOptions;
}

void WAsynchronousSymbolDataSet::setRenderOptions(const WSymboliserRenderOptions& options)
{
    *m_renderOptions = options;
}

WSymboliserRenderOptions WAsynchronousSymbolDataSet::renderOptions() const
{
    return *m_renderOptions;
}

void WAsynchronousSymbolDataSet::fetchSymbols()
{
    // -1 stands for "nothing asked" and is tested after the loop.
    m_lastRequest = -1;
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    for (int i = 0; i < m_items.size(); ++i) {
        WItem* item = m_items.at(i);
        if (!item)
            continue;
        const WCmlCMap word = item->cmap();
        if (!word.concepts().isEmpty() && m_client) {
            m_client->conceptToSymbol(credentials, *m_renderOptions, WAbstractSymboliser::LocalPath,
                                      *m_wordlistOptions, word.concepts(), i);
            // This ends as the index of the last word sent. If words 0 and 2 have concepts and
            // word 1 has none, it ends as 2.
            m_lastRequest = i;
        } else if (removeBadSymbols()) {
            // Without a client no word can get symbols: it is dropped like
            // a word without concept codes.
            delete item;
            m_items[i] = nullptr;
        }
    }
    // No request went out, so no answer will come to complete the set; it is finished here.
    if (m_lastRequest == -1) {
        m_items.removeAll(nullptr);
        markDataReady(true);
    }
}

void WAsynchronousSymbolDataSet::receiveSymbolData(const QList<WCmlSymbolList>& symbols, int requestIndex,
                                                   const WCmlCCList& concepts, bool success)
{
    // A failed answer or an index out of range changes no item, but still goes through the
    // completion check below.
    if (success && requestIndex >= 0 && requestIndex < m_items.size()) {
        WCmlSymbolList found;
        for (int k = 0; k < symbols.size(); ++k) {
            // Concepts without a symbol are skipped, so the found list can be shorter than the
            // concept list. Of several candidates the first is taken.
            if (symbols.at(k).isEmpty())
                continue;
            WCmlSymbol symbol = symbols.at(k).first();
            if (k < concepts.size()) {
                // Pictures embedded in a wordlist entry are named by the
                // wordlist, the entry and the attachment together.
                const WCmlCC& cc = concepts.at(k);
                const QString prefix = cc.wordlistSource().toString() + cc.wordlistEntry().toString();
                // Only paths that begin with a brace get the prefix; ordinary paths and empty
                // parts stay as they are. The member pointers let one lambda serve every part.
                auto fix = [&](QString (WCmlSymbol::*get)() const, void (WCmlSymbol::*set)(const QString&)) {
                    const QString path = (symbol.*get)();
                    if (path.startsWith(QLatin1Char('{')))
                        (symbol.*set)(prefix + path);
                };
                fix(&WCmlSymbol::main, &WCmlSymbol::setMain);
                fix(&WCmlSymbol::topleft, &WCmlSymbol::setTopleft);
                fix(&WCmlSymbol::topright, &WCmlSymbol::setTopright);
                fix(&WCmlSymbol::bottomleft, &WCmlSymbol::setBottomleft);
                fix(&WCmlSymbol::bottomright, &WCmlSymbol::setBottomright);
                fix(&WCmlSymbol::fullleft, &WCmlSymbol::setFullleft);
                fix(&WCmlSymbol::fullright, &WCmlSymbol::setFullright);
                fix(&WCmlSymbol::top, &WCmlSymbol::setTop);
                fix(&WCmlSymbol::extra, &WCmlSymbol::setExtra);
            }
            found.append(symbol);
        }
        WItem* item = m_items.at(requestIndex);
        if (item) {
            // Each check counts only when its option is on, and the duplicate check is not reached
            // once the symbol check has refused the list.
            const bool accepted =
                (!removeBadSymbols() || checkSymbol(found)) && (!removeDuplicates() || checkUnique(found));
            if (accepted) {
                item->setSymbols(found);
            } else {
                delete item;
                // The slot is set to null rather than removed, since later answers still address
                // items by index.
                m_items[requestIndex] = nullptr;
            }
        }
    }
    completeWhenLast(requestIndex);
}

void WAsynchronousSymbolDataSet::completeWhenLast(int requestIndex)
{
    // Completion hangs on the answer to the last request sent, not on a count of answers, and is
    // skipped once the set is ready. Only here may the null slots go, as this shifts the indices.
    if (requestIndex == m_lastRequest && !m_ready) {
        m_items.removeAll(nullptr);
        markDataReady(true);
    }
}

WAbstractSymbolisationClient* WAsynchronousSymbolDataSet::client() const
{
    return m_client.data();
}

#include "moc_WAsynchronousSymbolDataSet.cpp"
