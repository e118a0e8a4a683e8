#pragma once
#include <QList>

#include <memory>

#include "WInternalSymboliser.h"

class WSymbolDatabase;
class WSymbolDatabaseManager;

// The symboliser over each language's master symbol database: the whole
// in-process pipeline, with concepts and symbols answered by the databases.
// A language's database is loaded the first time a request needs it.
class WSdbSymboliser : public WInternalSymboliser
{
    Q_OBJECT
public:
    WSdbSymboliser();
    ~WSdbSymboliser() override;

    bool initialize() override;

    bool reloadDatabase(WCml::Language language);
    bool unloadDatabase(WCml::Language language);
    QList<WCml::Language> loadedDatabases() const;

    // The manager that holds the databases (for tools and tests that load a
    // database of their own).
    WSymbolDatabaseManager* databaseManager() const;

protected:
    // Keeps each database the request uses for the whole request.
    bool tokenizedTextToCML(WCml& cml, WTokenizationResult& result, const WSymboliserCredentials& credentials,
                            const WSymboliserWordlistOptions& wordlistOptions, bool generateBlankAlternatives,
                            bool allowRecursiveAltlists) override;
    WConceptList conceptsFromWord(const QString& word, WCml::Language language) override;
    // Those of the request's database (read beside its file).
    const WFixedExpressions* fixedExpressions(WCml::Language language) override;
    // Inside a request, pointers into the database the request holds.
    void conceptsOfWord(const QString& word, WCml::Language language, ConceptsFound& found) override;
    WCmlSymbol cmlCCToSymbol(WCml::Language language, const WCmlCC& cc, WConcept::Symset symset,
                             const WSymboliserQualifierOptions& options) override;
    bool conceptCodeKnown(const QString& code, WCml::Language language) override;

private:
    const WSymbolDatabase* requestDatabase(WCml::Language language);

    std::unique_ptr<WSymbolDatabaseManager> m_manager;
};
