/*
 * Checks how WSdbSymboliser reads, keeps, reloads and drops the database file of each language.
 * writeDatabase() saves a small file into a temporary folder, the database manager is pointed at
 * that folder, and codesOf() and mainPicture() look things up through the symboliser. The word
 * "dog" is stored under dogCode or hundCode, so the code that comes back tells which version of
 * the file is in memory. Look-ups load on demand, so the folder has to be set before the first
 * one.
 */
#include "WTestRegistry.h"

#include <QAtomicInt>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlSymbol.h"
#include "WSdbSymboliser.h"
#include "WSymbolDatabase.h"
#include "WSymbolDatabaseManager.h"

// The symboliser over each language's master database: databases are read
// from their folder on first use, reloaded and unloaded on request, and a
// missing one is an empty database with a clear error, never a crash.
class tst_SdbSymboliser : public QObject
{
    Q_OBJECT

private:
    // Makes the two look-ups callable from the tests and changes no behaviour.
    class Symboliser : public WSdbSymboliser
    {
    public:
        using WSdbSymboliser::cmlCCToSymbol;
        using WSdbSymboliser::conceptsFromWord;
    };

    // Two codes for the same word. A test writes the file with one, overwrites it with the other,
    // and sees from the answer whether the old or the new content is in use.
    static const QString dogCode;
    static const QString hundCode;

    // A database of the language holding "dog" with the given code.
    static bool writeDatabase(const QString& folder, WCml::Language language,
                              const QString& code)
    {
        WSymbolDatabase db;
        db.setLanguage(language);
        WConcept::SymbolMap symbols;
        // The code is part of the picture path, as in "animals\30100000000000001.emf", so a
        // picture look-up shows which database answered just as a word look-up does.
        symbols[WConcept::Pelpavix][WConcept::Main] = "animals\\" + code + ".emf";
        db.addConcept(WConcept("dog", code, 0, symbols, language, false, QUuid(), QUuid()));
        // Gives the first word of "The dog." a concept of its own in the test that runs whole
        // sentences.
        WConcept::SymbolMap the;
        the[WConcept::Pelpavix][WConcept::Main] = "grammar\\the.emf";
        db.addConcept(WConcept("the", "10100000000000001", 0, the, language, false, QUuid(),
                               QUuid()));
        // The file is found by its name, the language string with ".sdb" after it, such as
        // "English_UK.sdb". The result of save() is passed on so that callers can stop when the
        // file was not written.
        return db.save(QDir(folder).filePath(WCml::languageString(language) + ".sdb"),
                       WSymbolDatabase::SDB);
    }
    // Goes through the symboliser and not the database itself, so calling it can load the
    // language. The list is empty when the word is not found or the database is missing.
    static QStringList codesOf(Symboliser& s, WCml::Language language)
    {
        QStringList codes;
        for (const WConcept& c : s.conceptsFromWord("dog", language))
            codes << c.conceptCode();
        return codes;
    }
    static QString mainPicture(Symboliser& s, WCml::Language language, const QString& code)
    {
        // The concept carries only its code and language, so the picture has to come from the
        // loaded database. It is empty when the code is not found there.
        WCmlCC cc;
        cc.setConceptCode(code);
        cc.setLanguage(language);
        return s.cmlCCToSymbol(language, cc, WConcept::Pelpavix, WSymboliserQualifierOptions())
            .main();
    }

private slots:
    void loadedOnFirstUseOnly()
    {
        QTemporaryDir dir;
        QVERIFY(writeDatabase(dir.path(), WCml::English_UK, dogCode));
        Symboliser s;
        s.databaseManager()->setDatabaseFolder(dir.path());
        // Setting the folder reads nothing; the language enters the list with the look-up that
        // follows.
        QVERIFY(s.loadedDatabases().isEmpty());
        QCOMPARE(codesOf(s, WCml::English_UK), QStringList{dogCode});
        QCOMPARE(s.loadedDatabases(), QList<WCml::Language>{WCml::English_UK});
        QCOMPARE(mainPicture(s, WCml::English_UK, dogCode), "animals\\" + dogCode + ".emf");
        QVERIFY(s.databaseManager()->lastError().isEmpty());
    }

    void missingDatabaseIsEmptyWithAClearError()
    {
        QTemporaryDir dir;
        Symboliser s;
        s.databaseManager()->setDatabaseFolder(dir.path());
        // A look-up without a file answers with an empty list, and the reason has to be fetched
        // from the database manager.
        QVERIFY(codesOf(s, WCml::French).isEmpty());
        QVERIFY(mainPicture(s, WCml::French, dogCode).isEmpty());
        const QString error = s.databaseManager()->lastError();
        // The message has to name both the language and the folder searched, so that a user can
        // tell which file to put where.
        QVERIFY2(error.contains("French") && error.contains(dir.path()), qPrintable(error));
        // Unlike a look-up, a reload tells its caller directly that the file could not be read.
        QVERIFY(!s.reloadDatabase(WCml::French));

        // A damaged file is refused with its reason; nothing is entered.
        QFile damaged(QDir(dir.path()).filePath("German.sdb"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a symbol database");
        damaged.close();
        QVERIFY(codesOf(s, WCml::German).isEmpty());
        // lastError() speaks of the latest load, so it now names German and no longer the missing
        // French file.
        QVERIFY2(s.databaseManager()->lastError().contains("German"),
                 qPrintable(s.databaseManager()->lastError()));

        // A later successful load leaves no stale reason behind.
        QVERIFY(writeDatabase(dir.path(), WCml::French, dogCode));
        // French has already been asked for while it had no file, and this reload is what brings
        // in the file written since.
        QVERIFY(s.reloadDatabase(WCml::French));
        QVERIFY2(s.databaseManager()->lastError().isEmpty(),
                 qPrintable(s.databaseManager()->lastError()));
    }

    void reloadReadsTheChangedFile()
    {
        QTemporaryDir dir;
        QVERIFY(writeDatabase(dir.path(), WCml::English_UK, dogCode));
        Symboliser s;
        s.databaseManager()->setDatabaseFolder(dir.path());
        QCOMPARE(codesOf(s, WCml::English_UK), QStringList{dogCode});
        // Replaces the file on disk only; the copy in memory still holds dogCode until the reload.
        QVERIFY(writeDatabase(dir.path(), WCml::English_UK, hundCode));
        // Kept until asked to reload.
        QCOMPARE(codesOf(s, WCml::English_UK), QStringList{dogCode});
        QVERIFY(s.reloadDatabase(WCml::English_UK));
        QCOMPARE(codesOf(s, WCml::English_UK), QStringList{hundCode});
        QCOMPARE(mainPicture(s, WCml::English_UK, hundCode), "animals\\" + hundCode + ".emf");

        // A reload that fails keeps the database that was there.
        QVERIFY(QFile::remove(QDir(dir.path()).filePath("English_UK.sdb")));
        // The failed reload must not clear the language first, or the next look-up would find
        // nothing instead of hundCode.
        QVERIFY(!s.reloadDatabase(WCml::English_UK));
        QCOMPARE(codesOf(s, WCml::English_UK), QStringList{hundCode});
    }

    void unloadKeepsDatabasesCallersHold()
    {
        QTemporaryDir dir;
        QVERIFY(writeDatabase(dir.path(), WCml::English_UK, dogCode));
        Symboliser s;
        s.databaseManager()->setDatabaseFolder(dir.path());
        // The shared pointer keeps this database alive on its own, whatever the symboliser does
        // with its entry for the language.
        QSharedPointer<const WSymbolDatabase> held =
            s.databaseManager()->masterDatabase(WCml::English_UK);
        QVERIFY(s.unloadDatabase(WCml::English_UK));
        // The language counts as unloaded even though held still refers to its database.
        QVERIFY(s.loadedDatabases().isEmpty());
        QCOMPARE(held->conceptsFromWord("dog").size(), 1);
        QCOMPARE(held->conceptsFromWord("dog").at(0).conceptCode(), dogCode);

        // The next request reads the file again, as it is now.
        QVERIFY(writeDatabase(dir.path(), WCml::English_UK, hundCode));
        QCOMPARE(codesOf(s, WCml::English_UK), QStringList{hundCode});
        // Two databases for the language exist at this point: the symboliser answers from the new
        // one, while the held one keeps its old content. A load therefore makes a new object and
        // does not change the one callers hold.
        QCOMPARE(held->conceptsFromWord("dog").at(0).conceptCode(), dogCode);
    }

    // Generic English is served by the variant of the system's locale.
    void genericEnglishUsesTheLocaleVariant()
    {
        QTemporaryDir dir;
        const QList<WCml::Language> variants{WCml::English_AU, WCml::English_UK,
                                             WCml::English_US, WCml::English_NZ,
                                             WCml::English_CA};
        // Each variant gets a code ending in its index, AU in 0, UK in 1, US in 2, NZ in 3 and CA
        // in 4, so the code found tells which file was read.
        for (int i = 0; i < variants.size(); ++i)
            QVERIFY(writeDatabase(dir.path(), variants.at(i),
                                  "3010000000000010" + QString::number(i)));
        Symboliser s;
        s.databaseManager()->setDatabaseFolder(dir.path());
        // Worked out from the locale of the machine running the test, so the test is not tied to
        // one region.
        const WCml::Language expected =
            WAbstractSymboliser::englishLanguageForLocale(WAbstractSymboliser::getLocaleFromWindows());
        // Guards the index below: a language outside the list would give -1 and a code that no
        // file holds.
        QVERIFY(variants.contains(expected));
        QCOMPARE(codesOf(s, WCml::English_GENERIC),
                 QStringList{"3010000000000010" + QString::number(variants.indexOf(expected))});
        // The database is listed under the variant, not under the generic language that was asked
        // for.
        QCOMPARE(s.loadedDatabases(), QList<WCml::Language>{expected});
    }

    void languagesReloadAndUnloadRefuse_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("accepted");
        // Swedish has no file and has not been looked up, and both calls accept it. In
        // missingDatabaseIsEmptyWithAClearError() French was looked up first, and there a reload
        // without a file answers false.
        QTest::newRow("never used") << int(WCml::Swedish) << true;
        // Accepted even when nothing is loaded, since there is then simply nothing to do.
        QTest::newRow("all") << int(WCml::ALL) << true;
        QTest::newRow("unknown") << int(WCml::UNKNOWN) << false;
    }
    void languagesReloadAndUnloadRefuse()
    {
        QFETCH(int, language);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        Symboliser s;
        s.databaseManager()->setDatabaseFolder(dir.path());
        QCOMPARE(s.reloadDatabase(WCml::Language(language)), accepted);
        QCOMPARE(s.unloadDatabase(WCml::Language(language)), accepted);
        // An accepted reload of a language not in use does not load it either.
        QVERIFY(s.loadedDatabases().isEmpty());
    }

    // Look-ups on many threads while the language is reloaded and unloaded:
    // every answer is one of the two databases, never a crash.
    void lookupsDuringReloads()
    {
        // Two folders are used so that the files stay unchanged while readers may be loading them;
        // only the folder setting is switched.
        QTemporaryDir one, two;
        QVERIFY(writeDatabase(one.path(), WCml::English_UK, dogCode));
        QVERIFY(writeDatabase(two.path(), WCml::English_UK, hundCode));
        Symboliser s;
        s.databaseManager()->setDatabaseFolder(one.path());
        QAtomicInt stop, wrong;
        auto reader = [&]() {
            while (!stop.loadAcquire()) {
                const QStringList codes = codesOf(s, WCml::English_UK);
                // An empty answer counts as wrong too. A look-up that falls between an unload and
                // the next load therefore has to load the database itself and not report the word
                // as unknown.
                if (codes != QStringList{dogCode} && codes != QStringList{hundCode})
                    wrong.ref();
            }
        };
        QList<QFuture<void>> readers;
        // Runs on the global thread pool. If it has fewer than four threads free, a reader left
        // waiting starts later, sees stop set and ends at once.
        for (int i = 0; i < 4; ++i)
            readers << QtConcurrent::run(reader);
        for (int i = 0; i < 20; ++i) {
            // Begins with the second folder, as the first is already set, and then alternates, so
            // each reload is pointed at the other content.
            s.databaseManager()->setDatabaseFolder(i % 2 ? one.path() : two.path());
            QVERIFY(s.reloadDatabase(WCml::English_UK));
            // Drops what was just loaded, so that the readers also go through loading on first use
            // and not only through the swap of a reload.
            s.unloadDatabase(WCml::ALL);
        }
        // The readers poll this flag, so it has to be set before waiting for them. The count of
        // wrong answers is read only after they have ended.
        stop.storeRelease(1);
        for (QFuture<void>& f : readers)
            f.waitForFinished();
        QCOMPARE(wrong.loadAcquire(), 0);
    }

    // The whole road: text to CML with the concepts of the folder's
    // database, and a reload seen by the next request.
    void textToCMLUsesTheDatabase()
    {
        QTemporaryDir dir;
        QVERIFY(writeDatabase(dir.path(), WCml::English_UK, dogCode));
        Symboliser s;
        s.databaseManager()->setDatabaseFolder(dir.path());
        // The kit ships with the build: failing to open it is a fault.
        QVERIFY2(s.initialize(), "The linguistic kit could not be opened.");
        WSymboliserParseOptions parse;
        parse.setLanguage(WCml::English_UK);
        // Runs the whole sentence again at each call, so the result reflects the database in use
        // at that moment. It returns the concept code, an empty string for a word without
        // concepts, or a short text such as "no word", which makes a failed comparison explain
        // itself.
        auto dogOf = [&]() {
            WCml cml;
            QString error;
            if (!s.textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(),
                             "The dog.", cml, error))
                return "failed: " + error;
            auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(0));
            const WCmlContentElementList& els = cp->sentences().at(0).elements();
            for (int i = 0; i < els.size(); ++i) {
                const WCmlContentElement* e = els.at(i);
                // A word with several readings is wrapped in a list of alternatives; the first
                // element of the preferred one then stands for the word.
                if (auto* al = dynamic_cast<const WCmlAltList*>(e))
                    e = al->preferredAlternative()->elements().at(0);
                auto* map = dynamic_cast<const WCmlCMap*>(e);
                // Compares the beginning only, as the full stop of the sentence may be attached to
                // the word.
                if (map && map->text().startsWith("dog"))
                    return map->concepts().isEmpty() ? QString()
                                                     : map->concepts().at(0).conceptCode();
            }
            return QString("no word");
        };
        QCOMPARE(dogOf(), dogCode);
        QVERIFY(writeDatabase(dir.path(), WCml::English_UK, hundCode));
        QVERIFY(s.reloadDatabase(WCml::English_UK));
        // The same symboliser is used without a second initialize(), so the reload alone is enough
        // for sentences to follow the new file.
        QCOMPARE(dogOf(), hundCode);
    }
};

// Defined outside the class because a static QString member that is not inline cannot be
// initialised in it.
const QString tst_SdbSymboliser::dogCode = "30100000000000001";
const QString tst_SdbSymboliser::hundCode = "30100000000000002";

PARLANCE_TEST(tst_SdbSymboliser)
#include "tst_SdbSymboliser.moc"
