/*
 * Puts an in-process symboliser behind the asynchronous clients and lets a test wait for their
 * answers. Installing loads the English database, opens the base symboliser, then registers this
 * object and a client factory process-wide. Requests then arrive at textToCML, which logs the text
 * and delegates to the base class, while the two lookup overrides answer from the database.
 * Settling pumps the event loop until the store stays idle.
 */
#include "WStoreFixture.h"

#include "WDocumentCmlStore.h"
#include "WSymbolisationClient.h"
#include "WSymboliserAccess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <utility>

WStoreFixture::~WStoreFixture()
{
    // Set only at the end of a successful install, so a failed one never resets globals it did not
    // set.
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
    // Nothing global changes until the database and kit are both ready, so the early returns need
    // no undoing.
    WSymboliserAccess::setSymboliserOverride(this);
    WAbstractSymbolisationClient::setFactory([] { return new WSymbolisationClient; });
    m_installed = true;
    return true;
}

QStringList WStoreFixture::takeTextsAsked()
{
    const QMutexLocker lock(&m_askedLock);
    // Emptying the list under the same lock means a text appended concurrently lands in this
    // result or the next, never in neither.
    return std::exchange(m_asked, QStringList());
}

bool WStoreFixture::textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                              const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& cml,
                              QString& error)
{
    {
        // The inner scope releases the lock before the parse, so takeTextsAsked never waits for
        // one.
        const QMutexLocker lock(&m_askedLock);
        m_asked.append(text);
    }
    return WInternalSymboliser::textToCML(credentials, parseOptions, wordlistOptions, text, cml, error);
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

bool symbolisationIdle(const WDocumentCmlStore& store)
{
    if (store.symbolsWaitingToBeAsked())
        return false;
    for (int p = 0; p < store.clientCount(); ++p) {
        const auto* c = dynamic_cast<const WSymbolisationClient*>(store.client(p));
        // A client of another type has no state to query here, so it counts as idle.
        if (!c)
            continue;
        for (WSymbolisationClient::Kind k :
             {WSymbolisationClient::TextToCMLKind, WSymbolisationClient::ConceptToSymbolKind})
            if (c->isRunning(k) || !c->waitingUserData(k).isEmpty())
                return false;
    }
    return true;
}

bool settleSymbolisation(const WDocumentCmlStore& store)
{
    QElapsedTimer t;
    t.start();
    int quiet = 0;
    while (t.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // One busy look restarts the count: idle, idle, busy gives 1, 2, 0, and three more idle
        // looks are then needed.
        quiet = symbolisationIdle(store) ? quiet + 1 : 0;
        if (quiet >= 3)
            return true;
        QTest::qWait(5);
    }
    return false;
}
