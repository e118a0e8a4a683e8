/*
 * Writes symbol databases from SQL tables to a temporary folder, loads them again and compares
 * words, concept codes, weights and pictures with the seeded rows. generate() is the round trip
 * that the tests of good output share, while the failure tests call writeSdb themselves and read
 * lastError(). initTestCase starts and fills the private server but does not connect to it.
 * refusedWithoutAConnection first checks the refusal and then opens the connection that the later
 * tests use, so it has to stay the first test; Qt Test runs them in the order of declaration.
 */
#include "WTestRegistry.h"

#include "WPrivateMariaDb.h"
#include "WSymbolTables.h"

#include "WSdbGenerator.h"
#include "WSqlDatabaseManager.h"
#include "WSymbolDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace service_test;

namespace {

// Each concept of a word as "code weight".
QStringList conceptsOf(const WSymbolDatabase& database, const QString& word)
{
    // Keeps the order in which the database returns the concepts, so a comparison with a list
    // checks order and weight together. A word with no concepts gives an empty list.
    QStringList found;
    for (const WConcept& item : database.conceptsFromWord(word))
        found.append(item.conceptCode() + QLatin1Char(' ') + QString::number(item.weight()));
    return found;
}

// Makes the inherited ccFiltered public, so that wildcardsMatchOneCharacter can call it directly
// with short codes, without a server or a file.
class Generator : public WSdbGenerator
{
public:
    using WSdbGenerator::ccFiltered;
};

} // namespace

// Symbol databases made from the SQL symbol tables of a private MariaDB
// server: a language's own words, its parent's after them, item filters,
// the binary and the text form, and every reason a run fails.
class tst_SdbGenerator : public QObject
{
    Q_OBJECT
    PrivateMariaDb m_server;
    // The folder and all that was generated in it are removed when the test object is destroyed,
    // so the tests delete no files themselves.
    QTemporaryDir m_folder;

    // Writes the tables to a file and loads that file into database; true means that both steps
    // worked. A failed write is logged with the generator's own error, since the caller's QVERIFY
    // would show no more than "false".
    bool generate(WSymbolDatabase& database, WCml::Language language, WConcept::Symset symset,
                  WSymbolDatabase::SymbolDatabaseFormat format, const QStringList& filters = QStringList())
    {
        // Each call writes to the same path, so the file always holds the result of the latest
        // call and no test may count on finding an earlier one.
        const QString path = m_folder.filePath(QStringLiteral("generated.db"));
        WSdbGenerator generator;
        if (!generator.writeSdb(language, symset, format, path, filters)) {
            qWarning("%s", qPrintable(generator.lastError()));
            return false;
        }
        // The text form does not name its language.
        database.setLanguage(language);
        return database.load(path, format, symset);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        QVERIFY2(seedSymbolTables(m_server), qPrintable(m_server.error()));
    }

    void cleanupTestCase()
    {
        // The connection is closed while its server still runs; the server is stopped after that.
        WSqlDatabaseManager::mgr().db_disconnect();
        m_server.stop();
    }

    void refusedWithoutAConnection()
    {
        // Disconnecting first makes the refusal certain, whatever state the shared manager is in.
        WSqlDatabaseManager::mgr().db_disconnect();
        WSdbGenerator generator;
        QVERIFY(!generator.writeSdb(WCml::English_UK, WConcept::Pelpavix, WSymbolDatabase::SDB,
                                    m_folder.filePath(QStringLiteral("x.sdb")), QStringList()));
        QCOMPARE(generator.lastError(), QStringLiteral("Not connected to database."));
        QVERIFY2(connectSymbolTables(m_server), qPrintable(WSqlDatabaseManager::mgr().lastError()));
    }

    void failures_data()
    {
        // The enumerations travel as int, which Qt Test can store without a meta-type declaration;
        // failures() casts them back.
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("symset");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        const int uk = WCml::English_UK;
        const int sdb = WSymbolDatabase::SDB;
        const int pelpavix = WConcept::Pelpavix;
        const QString file = QStringLiteral("out.sdb");
        QTest::newRow("unknown language") << int(WCml::UNKNOWN) << pelpavix << sdb << file
                                          << "Invalid language specified.";
        // Only the text form refuses the user set. In the binary form it is accepted, as the end
        // of theTextFormOfOneSet shows.
        QTest::newRow("text form of a user set") << uk << int(WConcept::User) << int(WSymbolDatabase::TYK) << file
                                                 << "Invalid symset specified.";
        // This row and the next two separate three lookups, each with its own message: the
        // language's word table, the language's entry in the catalogue and the entry of its
        // parent.
        QTest::newRow("no language table") << int(WCml::English_NZ) << pelpavix << sdb << file
                                           << "Failed to load the specified language table";
        QTest::newRow("not in the catalogue") << int(WCml::Polish) << pelpavix << sdb << file
                                              << "Failed to get the properties of the specified language.";
        QTest::newRow("parent not in the catalogue") << int(WCml::English_AU) << pelpavix << sdb << file
                                                     << "Failed to get the properties of the parent language";
        // This set is a valid one as long as its column exists. failures() recognises the row by
        // its name and drops the column first, so the name here and the two comparisons there must
        // stay the same.
        QTest::newRow("text form of a set without a column") << uk << int(WConcept::VOV) << int(WSymbolDatabase::TYK)
                                                             << file << "The primary symset appears to be invalid";
        // The folders in this path do not exist below m_folder, so the file cannot be opened for
        // writing.
        QTest::newRow("unwritable file") << uk << pelpavix << sdb << "no/such/folder/out.sdb"
                                         << "Failed to write the wordlist file.";
    }
    void failures()
    {
        QFETCH(int, language);
        QFETCH(int, symset);
        QFETCH(int, format);
        QFETCH(QString, path);
        QFETCH(QString, error);
        // The last of these tables' columns is dropped for one case only.
        if (QTest::currentDataTag() == QLatin1String("text form of a set without a column")) {
            QVERIFY(m_server.exec(QStringLiteral("ALTER TABLE symtables.symbols DROP COLUMN vov")));
            // The table is loaded again so that the manager works with the columns as they are
            // now, without vov.
            WSqlDatabaseManager::mgr().loadTable(QStringLiteral("symbols"));
        }
        WSdbGenerator generator;
        const QString target = m_folder.filePath(path);
        QVERIFY(!generator.writeSdb(WCml::Language(language), WConcept::Symset(symset),
                                    WSymbolDatabase::SymbolDatabaseFormat(format), target, QStringList()));
        QCOMPARE(generator.lastError(), error);
        // A run that fails must leave no file behind. No successful test writes to these names, so
        // a file found here could come only from a failed run.
        QVERIFY(!QFile::exists(target));
        if (QTest::currentDataTag() == QLatin1String("text form of a set without a column")) {
            // The column comes back at its place after pelpavix_vi, but empty: its values went
            // with the DROP. The tests that follow read the Pelpavix and VOV2 pictures, not those
            // of VOV. The second load lets the manager see the column again.
            QVERIFY(m_server.exec(QStringLiteral("ALTER TABLE symtables.symbols ADD COLUMN vov TEXT AFTER pelpavix_vi")));
            WSqlDatabaseManager::mgr().loadTable(QStringLiteral("symbols"));
        }
    }

    void aLanguageWithoutParent()
    {
        WSymbolDatabase database;
        QVERIFY(generate(database, WCml::English_UK, WConcept::Pelpavix, WSymbolDatabase::SDB));
        QCOMPARE(int(database.language()), int(WCml::English_UK));
        // The weight is the concept's place among those of the same word: the verb comes first
        // with 0, the noun second with 1.
        QCOMPARE(conceptsOf(database, QStringLiteral("run")), (QStringList{codes::runVerb + " 0", codes::runNoun + " 1"}));
        QCOMPARE(conceptsOf(database, QStringLiteral("color")), QStringList());
        // Words are stored lower-cased.
        QCOMPARE(conceptsOf(database, QStringLiteral("apple")), QStringList{codes::apple + " 0"});
        // The lookup does not fold letter case, so the capitalised form finds nothing even though
        // "apple" is there.
        QCOMPARE(conceptsOf(database, QStringLiteral("Apple")), QStringList());
        // The binary form keeps the three sets, with "/" read as "\".
        const WConcept dog = database.conceptsFromWord(QStringLiteral("dog")).value(0);
        // Each "\\" in the source is a single backslash in the stored path. A word that was not
        // found would give a default WConcept from value(0), so the comparison would fail without
        // reading past the list.
        QCOMPARE(dog.symbol(WConcept::Pelpavix, WConcept::Main), QStringLiteral("animals\\dog.emf"));
        QCOMPARE(dog.symbol(WConcept::Pelpavix, WConcept::TopLeft), QStringLiteral("q\\small.emf"));
        QCOMPARE(dog.symbol(WConcept::VOV2, WConcept::Main), QStringLiteral("vov2\\dog.emf"));
        QCOMPARE(database.conceptsFromWord(QStringLiteral("cat")).value(0).symbol(WConcept::Pelpavix, WConcept::Main),
                 QStringLiteral("animals\\cat.emf"));
        // Rows without a Pelpavix picture and morph-only rows stay.
        QCOMPARE(conceptsOf(database, QStringLiteral("ghost")), QStringList{codes::ghost + " 0"});
        QVERIFY(database.conceptsFromWord(QStringLiteral("ing")).value(0).morphOnly());
    }

    void aParentsWordsComeAfterTheLanguagesOwn()
    {
        WSymbolDatabase database;
        QVERIFY(generate(database, WCml::English_US, WConcept::Pelpavix, WSymbolDatabase::SDB));
        // Its own dog first; the parent's after it.
        QCOMPARE(conceptsOf(database, QStringLiteral("dog")), (QStringList{codes::usDog + " 0", codes::dog + " 1"}));
        QCOMPARE(conceptsOf(database, QStringLiteral("color")), QStringList{codes::color + " 0"});
        // The same codes and weights as in the parent's own database, so taking words over from
        // the parent does not change their order.
        QCOMPARE(conceptsOf(database, QStringLiteral("run")), (QStringList{codes::runVerb + " 0", codes::runNoun + " 1"}));
        // The language uses the symbol of "puppy" itself (in a row it leaves
        // out): the parent adds nothing for it.
        QCOMPARE(conceptsOf(database, QStringLiteral("puppy")), QStringList());
        QCOMPARE(conceptsOf(database, QStringLiteral("zzhidden")), QStringList());
        // Every concept is the language's own.
        for (const WConcept& item : database.concepts())
            QCOMPARE(int(item.language()), int(WCml::English_US));
    }

    void filters_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QStringList>("words");
        // In alphabetical order, because filters() sorts what it finds before comparing. A new
        // seeded word has to be added at its sorted place here and in each row below that does not
        // filter it out.
        const QStringList all{"apple", "big", "cat", "chase", "dog", "ghost", "ing", "mark", "puppy", "run", "the", "twice"};
        QTest::newRow("none") << QStringList() << all;
        // A filter names what to leave out, and it matches from the start of a code. "?" fits any
        // first character and the empty filter of the next row fits every code, so both leave no
        // words; the run itself must still succeed.
        QTest::newRow("any character") << QStringList{"?"} << QStringList();
        QTest::newRow("empty filter") << QStringList{""} << QStringList();
        // Of the twelve words, apple, cat, dog, ghost and puppy are left out, as their codes begin
        // with 300.
        QTest::newRow("a prefix") << QStringList{"300"} << QStringList{"big", "chase", "ing", "mark", "run", "the", "twice"};
        // Only chase is left out: its code has a 2, then any character, then a 0 at the start.
        QTest::newRow("a wildcard") << QStringList{"2?0"} << QStringList{"apple", "big", "cat", "dog", "ghost", "ing", "mark", "puppy", "run", "the", "twice"};
        // A concept is left out as soon as one of the filters matches. Together these two remove
        // big and the.
        QTest::newRow("two filters") << QStringList{"101", "400"} << QStringList{"apple", "cat", "chase", "dog", "ghost", "ing", "mark", "puppy", "run", "twice"};
        // One digit longer than the code of dog: all of its characters match but the last, which
        // has nothing to meet, so nothing is left out.
        QTest::newRow("longer than the code") << QStringList{codes::dog + "0"} << all;
    }
    void filters()
    {
        QFETCH(QStringList, filters);
        QFETCH(QStringList, words);
        WSymbolDatabase database;
        QVERIFY(generate(database, WCml::English_UK, WConcept::Pelpavix, WSymbolDatabase::SDB, filters));
        QStringList found;
        // Words are collected once each, since a word such as "run" has several concepts.
        for (const WConcept& item : database.concepts()) {
            if (!found.contains(item.word()))
                found.append(item.word());
        }
        found.sort();
        QCOMPARE(found, words);
    }

    void wildcardsMatchOneCharacter()
    {
        // Traced by position: 1 meets 1, "?" takes the 2, and 3 meets 3. In the next line the code
        // "12" has no third character for the 3 to meet, so the filter does not match.
        QVERIFY(Generator::ccFiltered(QStringLiteral("123"), {QStringLiteral("1?3")}));
        QVERIFY(!Generator::ccFiltered(QStringLiteral("12"), {QStringLiteral("1?3")}));
        // Past the end of the code only "?" matches.
        QVERIFY(Generator::ccFiltered(QStringLiteral("12"), {QStringLiteral("12??")}));
        // The digits 1 and 2 match, but the 3 falls past the end of the code, where a plain digit
        // does not count.
        QVERIFY(!Generator::ccFiltered(QStringLiteral("12"), {QStringLiteral("123")}));
        // An empty filter has no character that could fail, so it matches even an empty code. With
        // no filters at all, as in the next line, nothing is filtered.
        QVERIFY(Generator::ccFiltered(QStringLiteral(""), {QStringLiteral("")}));
        QVERIFY(!Generator::ccFiltered(QStringLiteral("123"), {}));
    }

    void theTextFormOfOneSet()
    {
        WSymbolDatabase database;
        QVERIFY(generate(database, WCml::English_UK, WConcept::Pelpavix, WSymbolDatabase::TYK));
        QCOMPARE(conceptsOf(database, QStringLiteral("dog")), QStringList{codes::dog + " 0"});
        // Morph-only rows and rows without a picture in the set are left out.
        QCOMPARE(conceptsOf(database, QStringLiteral("ing")), QStringList());
        QCOMPARE(conceptsOf(database, QStringLiteral("ghost")), QStringList());

        WSymbolDatabase vov2;
        // The same tables written for another set give other words: ghost has a VOV2 picture but
        // none for Pelpavix, and cat is the reverse. This shows that the set asked for decides
        // which rows go in.
        QVERIFY(generate(vov2, WCml::English_UK, WConcept::VOV2, WSymbolDatabase::TYK));
        QCOMPARE(conceptsOf(vov2, QStringLiteral("ghost")), QStringList{codes::ghost + " 0"});
        QCOMPARE(conceptsOf(vov2, QStringLiteral("cat")), QStringList());

        // The binary form of a user set still holds the three sets.
        WSymbolDatabase user;
        // The set that the text form refuses in failures_data. The binary form does not depend on
        // one chosen set, so the VOV2 picture of dog must be there.
        QVERIFY(generate(user, WCml::English_UK, WConcept::User, WSymbolDatabase::SDB));
        QCOMPARE(user.conceptsFromWord(QStringLiteral("dog")).value(0).symbol(WConcept::VOV2, WConcept::Main),
                 QStringLiteral("vov2\\dog.emf"));
    }
};

// As a class with Q_OBJECT in a .cpp file, it needs its moc output included below.
PARLANCE_TEST(tst_SdbGenerator)
#include "tst_SdbGenerator.moc"
