#pragma once
#include "WInternalSymboliser.h"
#include "WSymbolDatabase.h"

#include <QMutex>
#include <QString>
#include <QStringList>

// The in-process symboliser over the shipped English database, installed
// for the asynchronous clients while the fixture lives.
class WStoreFixture : public WInternalSymboliser
{
public:
    WStoreFixture() = default;
    ~WStoreFixture() override;
    // False (with the reason) when the database or the kit is missing.
    bool install(QString& why);

    WSymbolDatabase database;

    // The texts sent to be symbolised since the last look, in the order
    // they came (from the clients' threads).
    QStringList takeTextsAsked();
    bool textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& cml,
                   QString& error) override;

protected:
    WConceptList conceptsFromWord(const QString& word, WCml::Language) override;
    WCmlSymbol cmlCCToSymbol(WCml::Language, const WCmlCC& cc, WConcept::Symset symset,
                             const WSymboliserQualifierOptions& options) override;

private:
    bool m_installed = false;
    QMutex m_askedLock;
    QStringList m_asked;
};

class WDocumentCmlStore;

// No symbolisation client of the store has a request running or waiting.
bool symbolisationIdle(const WDocumentCmlStore& store);
// Waits (up to 30 s) until every paragraph sent for symbolisation has come
// back with its symbols; false when it is still busy then.
bool settleSymbolisation(const WDocumentCmlStore& store);
