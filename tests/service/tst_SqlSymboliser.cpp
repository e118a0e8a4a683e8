/*
 * Tests the look-ups from a word to its concepts and from a concept code to its pictures, then
 * compares whole documents from two symbolisers. Setting up starts and seeds the server but leaves
 * the SQL manager unconnected, because the first test needs that state; it connects as its last
 * step, and the tests after it rely on that. The last test writes a symbol database from the same
 * tables and reads it with the other symboliser, so both sides work from the same data.
 */
#include "WTestRegistry.h"

#include "WPrivateMariaDb.h"
#include "WServiceFixture.h"
#include "WSymbolTables.h"

#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WSdbGenerator.h"
#include "WSdbSymboliser.h"
#include "WSqlDatabaseManager.h"
#include "WSqlSymboliser.h"
#include "WSymbolDatabaseManager.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserQualifierOptions.h"
#include "WSymboliserWordlistOptions.h"

#include <QTemporaryDir>
#include <QTest>

using namespace service_test;

namespace {

// The using-declarations make the two look-ups public, so the tests can call them directly instead
// of going through a whole document.
class Symboliser : public WSqlSymboliser
{
public:
    using WSqlSymboliser::cmlCCToSymbol;
    using WSqlSymboliser::conceptsFromWord;
};

} // namespace

// The symboliser over the SQL symbol tables, against a private MariaDB
// server: its two look-ups, its refusal without a connection, and the same
// documents as the symbol-database symboliser gives from the database made
// of the same tables.
class tst_SqlSymboliser : public QObject
{
    Q_OBJECT
    PrivateMariaDb m_server;
    // Owned by this class: created in initTestCase and deleted in cleanupTestCase. It stays null
    // if the server fails to start, and deleting null does nothing.
    Symboliser* m_symboliser = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        QVERIFY2(seedSymbolTables(m_server), qPrintable(m_server.error()));
        m_symboliser = new Symboliser;
        // Initialising has to succeed without a connection, which is opened later, in the first
        // test.
        QVERIFY(m_symboliser->initialize());
    }

    void cleanupTestCase()
    {
        // The symboliser goes before the connection it reads through, and the connection before
        // the server.
        delete m_symboliser;
        WSqlDatabaseManager::mgr().db_disconnect();
        m_server.stop();
    }

    void refusedWithoutAConnection()
    {
        // The manager is one object for the process, so a connection left open elsewhere would
        // show up here.
        QVERIFY(!WSqlDatabaseManager::mgr().connected());
        WCml cml;
        // A snapshot of the untouched document, to show that a refused call leaves it as it was.
        const QString before = cmlWithoutIds(cml);
        QString error;
        QVERIFY(!m_symboliser->textToCML(WSymboliserCredentials(), english(), WSymboliserWordlistOptions(),
                                         QStringLiteral("The dog runs."), cml, error));
        QCOMPARE(error, QStringLiteral("Not connected to SQL database"));
        QCOMPARE(cmlWithoutIds(cml), before);
        // Cleared so that the same message below can come from the second call alone.
        error.clear();
        QString dump;
        QVERIFY(!m_symboliser->testXelda(WSymboliserCredentials(), english(), QStringLiteral("dog"), dump, error));
        QCOMPARE(error, QStringLiteral("Not connected to SQL database"));
        QVERIFY(dump.isEmpty());

        // The later tests use this connection. A failed check above returns before this line, and
        // they then fail as well.
        QVERIFY2(connectSymbolTables(m_server), qPrintable(WSqlDatabaseManager::mgr().lastError()));
    }

    void conceptsOfAWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("language");
        // Each concept as "code weight main-picture".
        QTest::addColumn<QStringList>("concepts");
        const int uk = WCml::English_UK;
        // The expected text joins three parts with spaces: the code, the weight 0 and the path
        // animals\dog.emf, whose backslash is doubled in the source.
        QTest::newRow("one") << "dog" << uk << QStringList{codes::dog + " 0 animals\\dog.emf"};
        QTest::newRow("capitals find the same rows") << "DOG" << uk << QStringList{codes::dog + " 0 animals\\dog.emf"};
        QTest::newRow("a word stored with capitals") << "apple" << uk << QStringList{codes::apple + " 0 food\\apple.emf"};
        // Two concepts for one word: the verb has weight 0 and comes first, the noun has weight 1.
        QTest::newRow("ranked by number") << "run" << uk
                                          << QStringList{codes::runVerb + " 0 actions\\run.emf",
                                                         codes::runNoun + " 1 sport\\a run.emf"};
        QTest::newRow("no Pelpavix picture, no concept") << "ghost" << uk << QStringList{};
        // The text ends in a space because the main picture is empty; picturesOfAConcept checks
        // where the picture went instead.
        QTest::newRow("a short first piece is a position") << "mark" << uk << QStringList{codes::mark + " 0 "};
        QTest::newRow("unknown word") << "unicorn" << uk << QStringList{};
        // The same word gives a different code and picture here, so the language does choose the
        // table.
        QTest::newRow("another language's table") << "dog" << int(WCml::English_US)
                                                   << QStringList{codes::usDog + " 0 animals\\us dog.emf"};
        QTest::newRow("a language without a table") << "dog" << int(WCml::English_GENERIC) << QStringList{};
    }
    void conceptsOfAWord()
    {
        QFETCH(QString, word);
        QFETCH(int, language);
        QFETCH(QStringList, concepts);
        QStringList found;
        // The language travels through the test data as a plain int and is cast back to the enum
        // here.
        for (const WConcept& item : m_symboliser->conceptsFromWord(word, WCml::Language(language))) {
            found.append(item.conceptCode() + QLatin1Char(' ') + QString::number(item.weight()) + QLatin1Char(' ')
                         + item.symbol(WConcept::Pelpavix, WConcept::Main));
            // The word as asked, the language of the table.
            QCOMPARE(item.word(), word);
            QCOMPARE(int(item.language()), language);
        }
        // Compares whole lists, so the order of the concepts counts as well as their content.
        QCOMPARE(found, concepts);
    }

    void picturesOfAConcept()
    {
        const WConceptList dog = m_symboliser->conceptsFromWord(QStringLiteral("dog"), WCml::English_UK);
        QCOMPARE(dog.size(), 1);
        // One row of the table supplies pictures for several positions and for more than one
        // symbol set.
        QCOMPARE(dog.first().symbol(WConcept::Pelpavix, WConcept::TopLeft), QStringLiteral("q\\small.emf"));
        QCOMPARE(dog.first().symbol(WConcept::VOV2, WConcept::Main), QStringLiteral("vov2\\dog.emf"));
        const WConceptList mark = m_symboliser->conceptsFromWord(QStringLiteral("mark"), WCml::English_UK);
        QCOMPARE(mark.size(), 1);
        // The key list must hold the top right position and nothing else, so no empty main entry
        // may be stored beside it.
        QCOMPARE(mark.first().symbols().value(WConcept::Pelpavix).keys(), QList<WConcept::SymbolPosition>{WConcept::TopRight});
        const WConceptList ing = m_symboliser->conceptsFromWord(QStringLiteral("ing"), WCml::English_UK);
        QCOMPARE(ing.size(), 1);
        QVERIFY(ing.first().morphOnly());
        QVERIFY(!dog.first().morphOnly());
    }

    void symbolOfAConcept_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("symset");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("topleft");
        // Paths found by code keep their leading "2\", whereas conceptsFromWord gives the same
        // picture as animals\dog.emf.
        QTest::newRow("main and a position") << codes::dog << int(WConcept::Pelpavix) << "2\\animals\\dog.emf"
                                             << "2\\q\\small.emf";
        QTest::newRow("another set's column") << codes::dog << int(WConcept::VOV2) << "2\\vov2\\dog.emf" << "";
        // This code belongs to the word that gave no concept above; here it gives a symbol with no
        // paths.
        QTest::newRow("an empty cell") << codes::ghost << int(WConcept::Pelpavix) << "" << "";
        QTest::newRow("the later of two symbols") << codes::twice << int(WConcept::Pelpavix) << "2\\second.emf" << "";
        QTest::newRow("unknown code") << "99999999999999999" << int(WConcept::Pelpavix) << "" << "";
    }
    void symbolOfAConcept()
    {
        QFETCH(QString, code);
        QFETCH(int, symset);
        QFETCH(QString, main);
        QFETCH(QString, topleft);
        WCmlCC cc;
        cc.setConceptCode(code);
        const WCmlSymbol symbol = m_symboliser->cmlCCToSymbol(WCml::English_UK, cc, WConcept::Symset(symset),
                                                              WSymboliserQualifierOptions());
        QCOMPARE(symbol.main(), main);
        QCOMPARE(symbol.topleft(), topleft);
        // Holds for the unknown code too: the symbol comes back without pictures but still names
        // the set that was asked for.
        QCOMPARE(int(symbol.symset()), symset);
    }

    void sameDocumentsAsTheGeneratedDatabase()
    {
        // The database generated from the same tables, read by the
        // symbol-database symboliser.
        QTemporaryDir folder;
        WSdbGenerator generator;
        QVERIFY2(generator.writeSdb(WCml::English_UK, WConcept::Pelpavix, WSymbolDatabase::SDB,
                                    folder.filePath(QStringLiteral("English_UK.sdb")), QStringList()),
                 qPrintable(generator.lastError()));
        WSdbSymboliser fromFile;
        // Points the second symboliser at the folder holding the file just written, so it reads no
        // other database.
        fromFile.databaseManager()->setDatabaseFolder(folder.path());
        QVERIFY(fromFile.initialize());

        // Chosen to cover inflected words, capitals, punctuation, a word without a concept and an
        // empty text, which both symbolisers must accept.
        const QStringList sentences{
            QStringLiteral("The dog runs."),
            QStringLiteral("Big dogs chase the cat!"),
            QStringLiteral("The Apple and the run."),
            QStringLiteral("A unicorn."),
            QString(),
        };
        int concepts = 0;
        for (const QString& text : sentences) {
            // Fresh documents for each sentence, so nothing carries over from the one before.
            WCml fromTables;
            WCml fromDatabase;
            QString error;
            QVERIFY2(m_symboliser->textToCML(WSymboliserCredentials(), english(), WSymboliserWordlistOptions(), text,
                                             fromTables, error),
                     qPrintable(error));
            QVERIFY2(fromFile.textToCML(WSymboliserCredentials(), english(), WSymboliserWordlistOptions(), text,
                                        fromDatabase, error),
                     qPrintable(error));
            // Ids are left out so that the comparison is about content.
            const QString xml = cmlWithoutIds(fromTables);
            QCOMPARE(xml, cmlWithoutIds(fromDatabase));
            // Two of the sentences mention a dog, so its code is a simple sign that words were
            // really symbolised.
            concepts += int(xml.count(codes::dog));
        }
        // The comparison is about symbolised words, not empty documents.
        QVERIFY(concepts > 0);
    }
};

PARLANCE_TEST(tst_SqlSymboliser)
#include "tst_SqlSymboliser.moc"
