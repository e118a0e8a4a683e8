#pragma once

#include "WInternalSymboliser.h"
#include "WSymbolDatabase.h"

// The in-process symboliser over one symbol database file, without the
// application object's database manager.
class WBenchSymboliser : public WInternalSymboliser
{
public:
    bool load(const QString& path) { return m_database.load(path, WSymbolDatabase::SDB); }

protected:
    WConceptList conceptsFromWord(const QString& word, WCml::Language) override
    {
        return m_database.conceptsFromWord(word);
    }
    WCmlSymbol cmlCCToSymbol(WCml::Language, const WCmlCC& cc, WConcept::Symset symset,
                             const WSymboliserQualifierOptions& options) override
    {
        return m_database.cmlCCToSymbol(cc, symset, this, options);
    }

private:
    WSymbolDatabase m_database;
};
