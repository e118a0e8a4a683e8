#include "WStoreFixture.h"

#include "WSymbolisationClient.h"
#include "WSymboliserAccess.h"

#include <QFileInfo>

WStoreFixture::~WStoreFixture()
{
    if (m_installed) {
        WSymboliserAccess::setSymboliserOverride(nullptr);
        WAbstractSymbolisationClient::setFactory({});
    }
}

bool WStoreFixture::install(QString& why)
{
    const QString path = QStringLiteral(PARLANCE_BINARY_DIR) + QStringLiteral("/bin/sdb/English_UK.sdb");
    if (!QFileInfo::exists(path)) {
        why = QStringLiteral("The English symbol database has not been generated in this build.");
        return false;
    }
    if (!database.load(path, WSymbolDatabase::SDB)) {
        why = QStringLiteral("The English symbol database does not load.");
        return false;
    }
    if (!initialize()) {
        why = QStringLiteral("The linguistic kit could not be opened.");
        return false;
    }
    WSymboliserAccess::setSymboliserOverride(this);
    WAbstractSymbolisationClient::setFactory([] { return new WSymbolisationClient; });
    m_installed = true;
    return true;
}

WConceptList WStoreFixture::conceptsFromWord(const QString& word, WCml::Language)
{
    return database.conceptsFromWord(word);
}

WCmlSymbol WStoreFixture::cmlCCToSymbol(WCml::Language, const WCmlCC& cc, WConcept::Symset symset,
                                        const WSymboliserQualifierOptions& options)
{
    return database.cmlCCToSymbol(cc, symset, this, options);
}
