/*
 * Sends a text to a symbolisation client and keeps the words found in the answer. findCMap starts
 * the request and returns; the client's signal later brings the result to receive, which fills
 * m_results, sets m_finished and emits done(). Callers should therefore wait for done() before
 * reading results.
 */
#include "WTextWordFinder.h"

#include "WAbstractSymbolisationClient.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WListKeeper.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

#include <QTimer>

WTextWordFinder::WTextWordFinder(const QString& text, QObject* parent)
    : QObject(parent)
    , m_text(text)
{
}

WTextWordFinder::~WTextWordFinder() = default;

bool WTextWordFinder::findCMap()
{
    m_results.clear();
    m_finished = false;
    // The client is made once and kept for later calls, so its signal is connected once and each
    // answer is received once.
    if (!m_client) {
        m_client = WAbstractSymbolisationClient::create();
        if (m_client) {
            m_client->setParent(this);
            connect(m_client.data(), &WAbstractSymbolisationClient::symbolisationComplete, this,
                    &WTextWordFinder::receive);
        }
    }
    if (!m_client) {
        m_finished = true;
        // Emitted from the event loop, so a caller that connects right after this call still hears
        // it.
        QTimer::singleShot(0, this, &WTextWordFinder::done);
        return false;
    }
    WSymboliserParseOptions parseOptions;
    WSymboliserWordlistOptions wordlistOptions;
    if (WListKeeper* keeper = WListKeeper::mgr()) {
        parseOptions = keeper->parseOptions();
        wordlistOptions = keeper->wordlistOptions();
    }
    // Set after the keeper's options are copied, which would otherwise overwrite the language.
    parseOptions.setLanguage(m_language);
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    return m_client->textToCML(credentials, parseOptions, wordlistOptions, m_text, 0);
}

// Collects words in text order. Blank words standing directly in a sentence are skipped, and a
// list of alternatives gives only the words of its preferred alternative.
QList<WCmlCMap> WTextWordFinder::wordsOf(const WCml& cml)
{
    QList<WCmlCMap> out;
    for (const WCmlBodyElement* element : cml.body().elements()) {
        const auto* cp = dynamic_cast<const WCmlCP*>(element);
        if (!cp)
            continue;
        for (const WCmlCS* sentence : cp->sentences())
            for (const WCmlContentElement* e : sentence->elements()) {
                if (const auto* word = dynamic_cast<const WCmlCMap*>(e)) {
                    if (!word->text().trimmed().isEmpty())
                        out << *word;
                } else if (const auto* list = dynamic_cast<const WCmlAltList*>(e)) {
                    if (const WCmlCAlt* alt = list->preferredAlternative())
                        for (const WCmlContentElement* w : alt->elements())
                            if (const auto* cmap = dynamic_cast<const WCmlCMap*>(w))
                                out << *cmap;
                }
            }
    }
    return out;
}

// A failed request leaves an empty list but still finishes. The results and the flag are set
// before done(), so its receivers see the final state.
void WTextWordFinder::receive(const WCml& result, int, bool success)
{
    m_results = success ? wordsOf(result) : QList<WCmlCMap>();
    if (m_singleWord && m_results.size() > 1)
        m_results = m_results.mid(0, 1);
    m_finished = true;
    emit done();
}

#include "moc_WTextWordFinder.cpp"
