#include "WSdbSymboliser.h"

#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WSymbolDatabase.h"
#include "WSymbolDatabaseManager.h"

#include <QSharedPointer>
#include <QVarLengthArray>

#include <utility>

namespace {

// The databases that the request running on this thread has used, held
// until it ends. Asking the manager takes its lock and copies a shared
// pointer: done for every word, that makes every thread symbolising at once
// write the same two cache lines. A request also sees one database
// throughout, even when another thread reloads it meanwhile.
struct RequestDatabases
{
    const WSdbSymboliser* owner = nullptr;
    QVarLengthArray<std::pair<WCml::Language, QSharedPointer<const WSymbolDatabase>>, 2> held;
};

thread_local RequestDatabases* t_request = nullptr;

// Marks the extent of one request on this thread (requests may nest).
class RequestScope
{
public:
    explicit RequestScope(const WSdbSymboliser* owner) : m_outer(t_request)
    {
        m_databases.owner = owner;
        t_request = &m_databases;
    }
    ~RequestScope() { t_request = m_outer; }
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

private:
    RequestDatabases m_databases;
    RequestDatabases* m_outer;
};

} // namespace

WSdbSymboliser::WSdbSymboliser() : WInternalSymboliser(), m_manager(new WSymbolDatabaseManager)
{
}

WSdbSymboliser::~WSdbSymboliser() = default;

bool WSdbSymboliser::initialize()
{
    return WInternalSymboliser::initialize();
}

bool WSdbSymboliser::reloadDatabase(WCml::Language language)
{
    return m_manager->reloadDatabase(language);
}

bool WSdbSymboliser::unloadDatabase(WCml::Language language)
{
    return m_manager->unloadDatabase(language);
}

QList<WCml::Language> WSdbSymboliser::loadedDatabases() const
{
    return m_manager->loadedDatabases();
}

WSymbolDatabaseManager* WSdbSymboliser::databaseManager() const
{
    return m_manager.get();
}

bool WSdbSymboliser::tokenizedTextToCML(WCml& cml, WTokenizationResult& result,
                                        const WSymboliserCredentials& credentials,
                                        const WSymboliserWordlistOptions& wordlistOptions,
                                        bool generateBlankAlternatives, bool allowRecursiveAltlists)
{
    RequestScope request(this);
    return WInternalSymboliser::tokenizedTextToCML(cml, result, credentials, wordlistOptions,
                                                   generateBlankAlternatives, allowRecursiveAltlists);
}

// The language's database as the running request holds it; null outside a
// request of this symboliser.
const WSymbolDatabase* WSdbSymboliser::requestDatabase(WCml::Language language)
{
    RequestDatabases* request = t_request;
    if (!request || request->owner != this)
        return nullptr;
    for (const auto& held : std::as_const(request->held)) {
        if (held.first == language)
            return held.second.data();
    }
    request->held.append({language, m_manager->masterDatabase(language)});
    return request->held.last().second.data();
}

WConceptList WSdbSymboliser::conceptsFromWord(const QString& word, WCml::Language language)
{
    if (const WSymbolDatabase* database = requestDatabase(language))
        return database->conceptsFromWord(word);
    return m_manager->masterDatabase(language)->conceptsFromWord(word);
}

const WFixedExpressions* WSdbSymboliser::fixedExpressions(WCml::Language language)
{
    if (const WSymbolDatabase* database = requestDatabase(language))
        return database->expressions();
    return nullptr;
}

void WSdbSymboliser::conceptsOfWord(const QString& word, WCml::Language language, ConceptsFound& found)
{
    if (const WSymbolDatabase* database = requestDatabase(language)) {
        found.owned.clear();
        database->conceptsOfWord(word, found.refs);
        return;
    }
    WInternalSymboliser::conceptsOfWord(word, language, found);
}

WCmlSymbol WSdbSymboliser::cmlCCToSymbol(WCml::Language language, const WCmlCC& cc,
                                         WConcept::Symset symset,
                                         const WSymboliserQualifierOptions& options)
{
    return m_manager->masterDatabase(language)->cmlCCToSymbol(cc, symset, this, options);
}

bool WSdbSymboliser::conceptCodeKnown(const QString& code, WCml::Language language)
{
    if (const WSymbolDatabase* database = requestDatabase(language))
        return !database->codeIndexValues(code).isEmpty();
    return !m_manager->masterDatabase(language)->codeIndexValues(code).isEmpty();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSdbSymboliser.cpp"
