/*
 * Keeps the wordlist ids of the shared contexts and picks the Lexical ones by language and symbol
 * set. The pick takes two steps: changeLexicalWordlist() records the language and tag and sends a
 * request, and receiveWordlistData() later filters the answer by them and replaces the Lexical
 * list. Stores ask isGlobalContext() whether their own lists or the ones here apply, so
 * wordlistOptions() reaches these lists through a store's getWordlists().
 */
#include "WListKeeper.h"

#include "WLocalWordlistStore.h"
#include "WSymboliserCredentials.h"
#include "WWordlistStoreClient.h"
#include "parlancore.h"

WListKeeper* WListKeeper::s_instance = nullptr;

WListKeeper* WListKeeper::mgr()
{
    // The keeper held by the parlancore object wins over s_instance; the result is null when
    // neither exists.
    if (parlancore::pcl && parlancore::pcl->listKeeper())
        return parlancore::pcl->listKeeper();
    return s_instance;
}

WListKeeper::WListKeeper(QObject* parent)
    : QObject(parent), m_language(WCml::languageString(WCml::English_UK)), m_symsetTag(QStringLiteral("ZEM"))
{
    // Only the first keeper registers itself; a later one leaves s_instance alone while the first
    // lives.
    if (!s_instance)
        s_instance = this;
}

WListKeeper::~WListKeeper()
{
    if (s_instance == this)
        s_instance = nullptr;
}

WLocalWordlistStore* WListKeeper::currentWordlistStore() const
{
    return nullptr;
}

QList<QUuid> WListKeeper::globalWordlists(WWordlistInfo::Context context) const
{
    return m_globalWordlists.value(context);
}

void WListKeeper::setGlobalWordlists(WWordlistInfo::Context context, const QList<QUuid>& wordlists)
{
    m_globalWordlists.insert(context, wordlists);
}

void WListKeeper::setLanguage(WCml::Language language)
{
    m_language = WCml::languageString(language);
}

WSymboliserParseOptions WListKeeper::parseOptions() const
{
    return WSymboliserParseOptions(false, true, false, WCml::stringToLanguage(m_language));
}

WSymboliserWordlistOptions WListKeeper::wordlistOptions(const WLocalWordlistStore* store) const
{
    WSymboliserWordlistOptions options;
    if (!store)
        store = currentWordlistStore();
    if (!store)
        return options;
    QList<QUuid> wordlists;
    for (WWordlistInfo::Context context :
         { WWordlistInfo::Lexical, WWordlistInfo::ThirdParty, WWordlistInfo::Topic, WWordlistInfo::Temp,
           WWordlistInfo::User, WWordlistInfo::Evanescent })
        wordlists += store->getWordlists(context);
    options.setWordlists(wordlists);
    return options;
}

bool WListKeeper::isGlobalContext(WWordlistInfo::Context context) const
{
    return m_globalContexts.contains(context);
}

void WListKeeper::setGlobalContext(WWordlistInfo::Context context, bool global)
{
    // Only the place of lookup changes: lists already set for the context are not moved between
    // the stores and this object.
    if (global) {
        if (!m_globalContexts.contains(context))
            m_globalContexts.append(context);
    } else {
        m_globalContexts.removeAll(context);
    }
}

void WListKeeper::changeLexicalWordlist(WConcept::Symset symset, WCml::Language language)
{
    m_symsetTag = symset == WConcept::VOV2 ? QStringLiteral("VOV") : QStringLiteral("ZEM");
    m_language = WCml::languageString(language);
    auto* client = new WWordlistStoreClient(this);
    connect(client, &WWordlistStoreClient::enumerateWordlistsComplete, this, &WListKeeper::receiveWordlistData);
    client->enumerateWordlists(WSymboliserCredentials(), 0);
}

void WListKeeper::addLexicalWordlist(WConcept::Symset symset, WCml::Language language)
{
    changeLexicalWordlist(symset, language);
}

void WListKeeper::removeLexicalWordlist(WConcept::Symset, WCml::Language)
{
    // Takes effect at once, but the answer to a request still under way can fill the list again.
    setGlobalWordlists(WWordlistInfo::Lexical, QList<QUuid>());
}

void WListKeeper::receiveWordlistData(const WWordlistInfoList& wordlists, int, bool success, const QString& error)
{
    // Each change owns one short-lived client; it has done its work.
    delete qobject_cast<WWordlistStoreClient*>(sender());
    // A failed listing leaves the earlier Lexical choice in force.
    if (!success) {
        qWarning("The wordlists could not be listed: %s", qPrintable(error));
        return;
    }
    QList<QUuid> lexical;
    for (const WWordlistInfo& info : wordlists) {
        // Both name tests use the language and tag current when the answer arrives, not those of
        // the request. After a change to VOV2 the tag is VOV, so a Lexical wordlist passes when
        // its name contains "vov" in either case and the language string.
        if (info.context() == WWordlistInfo::Lexical && info.name().contains(m_language, Qt::CaseInsensitive)
            && info.name().contains(m_symsetTag, Qt::CaseInsensitive))
            lexical.append(info.uuid());
    }
    setGlobalWordlists(WWordlistInfo::Lexical, lexical);
}

// The meta-object code of this class, compiled with it.
#include "moc_WListKeeper.cpp"
