#include "WSdbSymboliser.h"

#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WSymbolDatabase.h"
#include "WSymbolDatabaseManager.h"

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

WConceptList WSdbSymboliser::conceptsFromWord(const QString& word, WCml::Language language)
{
    return m_manager->masterDatabase(language)->conceptsFromWord(word);
}

WCmlSymbol WSdbSymboliser::cmlCCToSymbol(WCml::Language language, const WCmlCC& cc,
                                         WConcept::Symset symset,
                                         const WSymboliserQualifierOptions& options)
{
    return m_manager->masterDatabase(language)->cmlCCToSymbol(cc, symset, this, options);
}

bool WSdbSymboliser::conceptCodeKnown(const QString& code, WCml::Language language)
{
    return !m_manager->masterDatabase(language)->codeIndexValues(code).isEmpty();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSdbSymboliser.cpp"
