/*
 * Answers which wordlists apply in each context for one environment and keeps its custom entries.
 * getWordlists() and setWordlists() turn to the list keeper when a context is global and to
 * m_wordlists otherwise. Custom entries are held in m_customWordlist and repeated in a private
 * wordlist of the application's store, which copies share and the last of them destroys. A default
 * wordlist takes its place only when the enumeration answer has told its context.
 */
#include "WLocalWordlistStore.h"

#include "WAbstractWordlistStore.h"
#include "WListKeeper.h"
#include "WSymboliserCredentials.h"
#include "WUuidGenerator.h"
#include "WServiceRegistry.h"
#include "WWordlistStoreClient.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QMetaEnum>

namespace {

WSymboliserCredentials internalCredentials()
{
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    return credentials;
}

const QString restrictedSymbolsGroup = QStringLiteral("/user");
const QString restrictedSymbolsValue = QStringLiteral("allowRestrictedSymbols");

// The user's choice made while no settings exist (a program without
// settings files): -1 when none was made.
int& restrictedSymbolsWithoutSettings()
{
    static int allowed = -1;
    return allowed;
}

bool restrictedSymbolsByLocale()
{
    return parlancore::pcl && parlancore::pcl->currentLocale() == QLatin1String("Swedish");
}

} // namespace

bool WLocalWordlistStore::userAllowsRestrictedSymbols()
{
    // Without settings the static value decides: 1 allows, 0 refuses, and -1 falls back to the
    // locale.
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return restrictedSymbolsWithoutSettings() >= 0 ? restrictedSymbolsWithoutSettings() == 1
                                                       : restrictedSymbolsByLocale();
    WXmlSettings& settings = parlancore::pcl->settings();
    // The settings object is shared and has one current key, so the previous key is put back after
    // the read.
    const QString previous = settings.setKey(restrictedSymbolsGroup);
    const QString value = settings.readValue(restrictedSymbolsValue).trimmed();
    settings.setKey(previous);
    if (value.isEmpty())
        return restrictedSymbolsByLocale();
    // The setter writes 1 or 0; y and true are accepted too, in either case, and other non-blank
    // text refuses.
    return value == QLatin1String("1") || value.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0
           || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void WLocalWordlistStore::setUserAllowsRestrictedSymbols(bool allowed)
{
    if (!parlancore::pcl || !parlancore::pcl->hasSettings()) {
        restrictedSymbolsWithoutSettings() = allowed ? 1 : 0;
        return;
    }
    WXmlSettings& settings = parlancore::pcl->settings();
    const QString previous = settings.setKey(restrictedSymbolsGroup);
    settings.writeLocalValue(restrictedSymbolsValue, allowed ? QStringLiteral("1") : QStringLiteral("0"));
    settings.setKey(previous);
}

WLocalWordlistStore::WLocalWordlistStore(QObject* parent, const QUuid& defaultWordlist)
    : QObject(parent), m_showingSexEdSymbols(false), m_defaultWordlist(defaultWordlist),
      m_evanescentShares(new int(1))
{
    m_showingSexEdSymbols = restrictedSymbolsByLocale();

    // The caller gives only an id, but lists are kept by context, so the store's wordlists are
    // enumerated and onWordlistEnumerate() finds the context.
    if (!m_defaultWordlist.isNull()) {
        auto* client = new WWordlistStoreClient(this);
        connect(client, &WWordlistStoreClient::enumerateWordlistsComplete, this,
                &WLocalWordlistStore::onWordlistEnumerate);
        client->enumerateWordlists(internalCredentials(), 0);
    }

    if (WAbstractWordlistStore* store = WServiceRegistry::get<WAbstractWordlistStore>()) {
        QString error;
        QUuid created;
        // A generated UUID serves as the name, which keeps the private wordlists of different
        // environments apart. On failure m_evanescentWordlistId stays null.
        if (store->createWordlist(internalCredentials(), WUuidGenerator::generateUuid().toString(),
                                  WWordlistInfo::Evanescent, QList<WWordlistEntry>(), created, error))
            m_evanescentWordlistId = created;
        else
            qWarning("No private wordlist for custom entries: %s", qPrintable(error));
    }
}

// The copy points at the same private wordlist and share count instead of creating its own. The
// count is a plain int, so copies must be made and destroyed on one thread. m_defaultWordlist is
// not copied, and no enumeration is started.
WLocalWordlistStore::WLocalWordlistStore(const WLocalWordlistStore& other, QObject* parent)
    : QObject(parent), m_wordlists(other.m_wordlists), m_showingSexEdSymbols(other.m_showingSexEdSymbols),
      m_evanescentWordlistId(other.m_evanescentWordlistId), m_evanescentShares(other.m_evanescentShares),
      m_customWordlist(other.m_customWordlist)
{
    ++*m_evanescentShares;
}

WLocalWordlistStore::~WLocalWordlistStore()
{
    // With one original and one copy the count is 2: the first destructor lowers it to 1 and
    // returns, the second reaches 0 and frees the counter and the wordlist.
    if (--*m_evanescentShares > 0)
        return;
    delete m_evanescentShares;
    if (WAbstractWordlistStore* store = WServiceRegistry::get<WAbstractWordlistStore>()) {
        QString error;
        store->destroyWordlist(internalCredentials(), m_evanescentWordlistId, error);
    }
}

QList<QUuid> WLocalWordlistStore::getWordlists(WWordlistInfo::Context context) const
{
    QList<QUuid> result;
    WListKeeper* keeper = WListKeeper::mgr();
    if (keeper && keeper->isGlobalContext(context))
        result = keeper->globalWordlists(context);
    else
        result = m_wordlists.value(context);
    // The private wordlist is added at read time and comes after the lists set for the context.
    if (context == WWordlistInfo::Evanescent && !m_evanescentWordlistId.isNull())
        result.append(m_evanescentWordlistId);
    return result;
}

QList<QUuid> WLocalWordlistStore::getAllWordlists() const
{
    QList<QUuid> result;
    // Walks the enumeration's own keys, so a new context is included without a change here.
    const QMetaEnum contexts = QMetaEnum::fromType<WWordlistInfo::Context>();
    for (int i = 0; i < contexts.keyCount(); ++i)
        result += getWordlists(WWordlistInfo::Context(contexts.value(i)));
    return result;
}

void WLocalWordlistStore::setWordlists(WWordlistInfo::Context context, const QList<QUuid>& wordlists)
{
    WListKeeper* keeper = WListKeeper::mgr();
    if (keeper && keeper->isGlobalContext(context))
        keeper->setGlobalWordlists(context, wordlists);
    else
        m_wordlists.insert(context, wordlists);
}

void WLocalWordlistStore::addWordlist(WWordlistInfo::Context context, const QUuid& wordlist)
{
    QList<QUuid> list = getWordlists(context);
    list.append(wordlist);
    setWordlists(context, list);
}

void WLocalWordlistStore::removeWordlist(WWordlistInfo::Context context, const QUuid& wordlist)
{
    QList<QUuid> list = getWordlists(context);
    list.removeAll(wordlist);
    setWordlists(context, list);
}

void WLocalWordlistStore::addCustomWordlistEntry(const WWordlistEntry& entry)
{
    // Keeps the compared word and the priority fixed even when the argument refers to an element
    // of m_customWordlist, which the loop below modifies.
    const WWordlistEntry copy(entry);
    WAbstractWordlistStore* store = WServiceRegistry::get<WAbstractWordlistStore>();
    QString error;

    int k = 0;
    bool present = false;
    for (WWordlistEntry& existing : m_customWordlist) {
        if (existing.hasEqualWordAndSymbolFile(copy)) {
            present = true;
            break;
        }
        if (existing.word() == copy.word()) {
            // Each older entry of the word gets the next number after the new one: with a new
            // priority of 0, two of them become 1 and 2.
            existing.setPriority(copy.priority() + ++k);
            if (store)
                store->updateWordlistEntry(internalCredentials(), m_evanescentWordlistId, existing, error);
        }
    }
    if (present)
        return;
    m_customWordlist.append(copy);
    if (store && !m_evanescentWordlistId.isNull())
        store->insertWordlistEntry(internalCredentials(), m_evanescentWordlistId, copy, error);
}

void WLocalWordlistStore::removeCustomWordlistEntry(const WWordlistEntry& entry)
{
    // The local list drops entries equal to the argument, while the store is given only the
    // entry's id.
    m_customWordlist.removeAll(entry);
    WAbstractWordlistStore* store = WServiceRegistry::get<WAbstractWordlistStore>();
    if (store && !m_evanescentWordlistId.isNull()) {
        QString error;
        store->removeWordlistEntry(internalCredentials(), m_evanescentWordlistId, entry.uuid(), error);
    }
}

void WLocalWordlistStore::setCustomWordlist(const QList<WWordlistEntry>& entries)
{
    m_customWordlist = entries;
    WAbstractWordlistStore* store = WServiceRegistry::get<WAbstractWordlistStore>();
    if (store && !m_evanescentWordlistId.isNull()) {
        QString error;
        store->overwriteWordlist(internalCredentials(), m_evanescentWordlistId, entries, error);
    }
}

void WLocalWordlistStore::clearCustomWordlistEntries()
{
    // Passing an empty list empties the private wordlist as well.
    setCustomWordlist(QList<WWordlistEntry>());
}

void WLocalWordlistStore::onWordlistEnumerate(const WWordlistInfoList& wordlists, int, bool, const QString&)
{
    if (m_defaultWordlist.isNull())
        return;
    bool found = false;
    WWordlistInfo::Context context = WWordlistInfo::Other;
    for (const WWordlistInfo& info : wordlists) {
        if (info.uuid() == m_defaultWordlist) {
            found = true;
            context = info.context();
        }
    }
    // Replaces the context's list by this one id; a default wordlist missing from the answer
    // leaves the lists as they were.
    if (found)
        setWordlists(context, QList<QUuid> { m_defaultWordlist });
}

// The meta-object code of this class, compiled with it.
#include "moc_WLocalWordlistStore.cpp"
