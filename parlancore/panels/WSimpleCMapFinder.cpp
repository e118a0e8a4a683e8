/*
 * Hands a short text to a symbolisation client and gathers the word elements that open the reply.
 * findCMap() settles the parse options and sends the text; receiveCmlResult() takes the reply,
 * lets wordsAtStart() pick from it and emits done(). The language and wordlists are read when a
 * look-up starts, the lookup mode only when its reply arrives.
 */
#include "WSimpleCMapFinder.h"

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

#include <QTimer>

WSimpleCMapFinder::WSimpleCMapFinder(const QString& sourceString, QObject* parent)
    : QObject(parent)
    , m_sourceString(sourceString)
{
}

WSimpleCMapFinder::WSimpleCMapFinder(const QString& sourceString, const WSymboliserParseOptions& parseOptions,
                                     QObject* parent)
    : QObject(parent)
    , m_sourceString(sourceString)
    , m_ownParseOptions(true)
    , m_parseOptions(parseOptions)
{
}

WSimpleCMapFinder::~WSimpleCMapFinder() = default;

bool WSimpleCMapFinder::findCMap()
{
    m_finished = false;
    // The client is made and connected once and kept for later look-ups; connecting at each call
    // would add every reply's words more than once.
    if (!m_client) {
        m_client = WAbstractSymbolisationClient::create();
        if (m_client) {
            m_client->setParent(this);
            connect(m_client.data(), &WAbstractSymbolisationClient::symbolisationComplete, this,
                    &WSimpleCMapFinder::receiveCmlResult);
        }
    }
    if (!m_client) {
        m_finished = true;
        // Sent from the event loop, so a caller that connects to done() just after this call
        // returns still hears it.
        QTimer::singleShot(0, this, &WSimpleCMapFinder::done);
        return false;
    }
    WSymboliserParseOptions parseOptions = m_parseOptions;
    // Options given to the constructor are used untouched, so setLanguage() has no effect on them.
    if (!m_ownParseOptions) {
        if (WListKeeper* keeper = WListKeeper::mgr())
            parseOptions = keeper->parseOptions();
        parseOptions.setLanguage(m_language);
    }
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    return m_client->textToCML(credentials, parseOptions, wordlistOptions, m_sourceString, 0);
}

QList<WCmlCMap> WSimpleCMapFinder::wordsAtStart(const WCml& cml, LookupMode mode)
{
    QList<WCmlCMap> out;
    const WCmlBodyElementList& elements = cml.body().elements();
    if (elements.isEmpty())
        return out;
    const auto* cp = dynamic_cast<const WCmlCP*>(elements.first());
    if (!cp || cp->sentences().isEmpty())
        return out;
    const WCmlContentElementList& content = cp->sentences().first().elements();
    if (content.isEmpty() || (mode == SingleWordOnly && content.size() > 1))
        return out;
    const WCmlContentElement* first = content.first();
    if (const auto* word = dynamic_cast<const WCmlCMap*>(first)) {
        out << *word;
    } else if (const auto* list = dynamic_cast<const WCmlAltList*>(first)) {
        // Every reading the word may have, so that the chooser offers each.
        for (const WCmlCAlt* alt : list->alternatives()) {
            // A reading made of several elements is passed over: alternatives of one, two and one
            // words give two results.
            if (alt->elements().size() != 1)
                continue;
            if (const auto* word = dynamic_cast<const WCmlCMap*>(alt->elements().first()))
                out << *word;
        }
    }
    return out;
}

void WSimpleCMapFinder::receiveCmlResult(const WCml& result, int, bool)
{
    m_cmaps += wordsAtStart(result, m_lookupMode);
    // Set before the signal, so that a slot on done() already finds finished() true.
    m_finished = true;
    emit done();
}

#include "moc_WSimpleCMapFinder.cpp"
