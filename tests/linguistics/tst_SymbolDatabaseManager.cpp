/*
 * Checks how a WSymbolDatabaseManager loads, keeps, reloads and drops the master database of each
 * language. Most tests write small .sdb files into a temporary folder with writeDatabase, then ask
 * a FolderManager that looks there and counts how often it is asked for a path. That count,
 * together with the words found in the returned database, shows whether an answer came from disk
 * or from what was kept. The last test lets lookups in several threads run against reloads and
 * unloads.
 */
#include "WTestRegistry.h"
#include "WLexiconFixture.h"
#include "WSymbolDatabaseManager.h"

#include <QAtomicInt>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtConcurrent>

namespace {
// Reads the master databases from a folder of the test's own.
class FolderManager : public WSymbolDatabaseManager
{
public:
    explicit FolderManager(const QString& folder) : m_folder(folder) {}
    QString databasePath(WCml::Language language) const override
    {
        // Counting here shows whether the manager went looking for a file: if asked() stays the
        // same across a request, the answer came from the kept database.
        m_asked.fetchAndAddOrdered(1);
        return m_folder + QLatin1Char('/') + WCml::languageString(language) + QStringLiteral(".sdb");
    }
    int asked() const { return m_asked.loadAcquire(); }

private:
    QString m_folder;
    // Mutable because databasePath is const, and atomic because masterDatabase, which leads here,
    // is called from several threads in lookupsSurviveConcurrentReloads.
    mutable QAtomicInt m_asked;
};

// Starts from the English fixture, relabels it and adds one concept for the given word. The file
// therefore answers for the fixture's words too, which is why a test can look up "dog". Writing
// the same language again replaces the file, so "second" takes the place of "first".
void writeDatabase(const QString& folder, WCml::Language language, const QString& word)
{
    WSymbolDatabase db = WLexiconFixture::englishDatabase();
    db.setLanguage(language);
    WConcept::SymbolMap symbols;
    symbols[WConcept::Pelpavix][WConcept::Main] = "marker.emf";
    db.addConcept(WConcept(word, "N:" + word, 0, symbols, language, false, QUuid(), QUuid()));
    QVERIFY(db.save(folder + QLatin1Char('/') + WCml::languageString(language) + ".sdb", WSymbolDatabase::SDB));
}
}

class tst_SymbolDatabaseManager : public QObject
{
    Q_OBJECT
private slots:
    void loadsOnceAndKeeps()
    {
        QTemporaryDir dir;
        writeDatabase(dir.path(), WCml::English_UK, "first");
        FolderManager manager(dir.path());
        auto db = manager.masterDatabase(WCml::English_UK);
        QCOMPARE(db->conceptsFromWord("first").size(), 1);
        QCOMPARE(db->language(), WCml::English_UK);
        // Taken after the first load, so that only later path requests can change the number.
        const int asked = manager.asked();
        // The file changes on disk; the kept database does not.
        writeDatabase(dir.path(), WCml::English_UK, "second");
        QVERIFY(manager.masterDatabase(WCml::English_UK)->conceptsFromWord("second").isEmpty());
        QCOMPARE(manager.asked(), asked);
        QCOMPARE(manager.loadedDatabases(), QList<WCml::Language> { WCml::English_UK });

        // Reloading reads it again; the database held before stays usable.
        QVERIFY(manager.reloadDatabase(WCml::English_UK));
        QCOMPARE(manager.masterDatabase(WCml::English_UK)->conceptsFromWord("second").size(), 1);
        QCOMPARE(db->conceptsFromWord("first").size(), 1);

        // Unloading drops it; the next request loads it again.
        QVERIFY(manager.unloadDatabase(WCml::English_UK));
        QVERIFY(manager.loadedDatabases().isEmpty());
        // "dog" comes from the fixture. The handle taken before the reload and the unload still
        // answers, so neither may destroy a database that a caller holds.
        QCOMPARE(db->conceptsFromWord("dog").size(), 2);
        QCOMPARE(manager.masterDatabase(WCml::English_UK)->conceptsFromWord("second").size(), 1);
    }

    void missingOrDamagedFile()
    {
        QTemporaryDir dir;
        FolderManager manager(dir.path());
        // With no file in the folder the caller still gets a database, only an empty one. It is
        // entered like a loaded one, so French is listed below and no second search is made, yet a
        // reload reports failure.
        auto db = manager.masterDatabase(WCml::French);
        QCOMPARE(db->conceptCount(), 0);
        const int asked = manager.asked();
        QCOMPARE(manager.masterDatabase(WCml::French)->conceptCount(), 0);
        QCOMPARE(manager.asked(), asked); // looked for once
        QCOMPARE(manager.loadedDatabases(), QList<WCml::Language> { WCml::French });
        QVERIFY(!manager.reloadDatabase(WCml::French));

        // A damaged file is not entered; reload keeps what was there.
        writeDatabase(dir.path(), WCml::Finnish, "hyvä");
        QCOMPARE(manager.masterDatabase(WCml::Finnish)->conceptsFromWord("hyvä").size(), 1);
        QFile file(dir.filePath("Finnish.sdb"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Cutting the file to half its length leaves it present but unreadable as a whole, which
        // is a different case from a missing file.
        QVERIFY(file.resize(file.size() / 2));
        file.close();
        QVERIFY(!manager.reloadDatabase(WCml::Finnish));
        QCOMPARE(manager.masterDatabase(WCml::Finnish)->conceptsFromWord("hyvä").size(), 1);
    }

    void specialLanguages()
    {
        QTemporaryDir dir;
        FolderManager manager(dir.path());
        // DISABLED also yields an empty database but leaves no entry, unlike French without a
        // file.
        QCOMPARE(manager.masterDatabase(WCml::DISABLED)->conceptCount(), 0);
        QVERIFY(manager.loadedDatabases().isEmpty());
        QVERIFY(!manager.reloadDatabase(WCml::UNKNOWN));
        QVERIFY(!manager.unloadDatabase(WCml::UNKNOWN));
        QVERIFY(manager.reloadDatabase(WCml::German)); // never asked for: nothing to do
        QVERIFY(manager.loadedDatabases().isEmpty());

        writeDatabase(dir.path(), WCml::English_CA, "toque");
        writeDatabase(dir.path(), WCml::Turkish, "merhaba");
        writeDatabase(dir.path(), WCml::Swedish, "hej");
        manager.masterDatabase(WCml::English_CA);
        manager.masterDatabase(WCml::Turkish);
        manager.masterDatabase(WCml::Swedish);
        QVERIFY(manager.reloadDatabase(WCml::ALL));
        QVERIFY(manager.unloadDatabase(WCml::ALL));
        // Unloading ALL drops Swedish but keeps Canadian English and Turkish. The comparison also
        // fixes the order of the list.
        QCOMPARE(manager.loadedDatabases(), (QList<WCml::Language> { WCml::English_CA, WCml::Turkish }));

        // The generic English is the dialect of the system's locale.
        manager.masterDatabase(WCml::English_GENERIC);
        QVERIFY(!manager.loadedDatabases().contains(WCml::English_GENERIC));
    }

    // An explicit folder stands in for the directory provider's; without
    // either the manager says it knows no folder.
    void explicitFolder()
    {
        QTemporaryDir dir;
        writeDatabase(dir.path(), WCml::Danish, "hund");
        WSymbolDatabaseManager manager;
        manager.setDatabaseFolder(dir.path());
        QCOMPARE(manager.databasePath(WCml::Danish), dir.filePath("Danish.sdb"));
        QCOMPARE(manager.masterDatabase(WCml::Danish)->conceptsFromWord("hund").size(), 1);
        QVERIFY(manager.lastError().isEmpty());

        // Clears the explicit folder again, so that only the directory provider could still supply
        // a path.
        manager.setDatabaseFolder(QString());
        if (!manager.databasePath(WCml::Dutch).isEmpty())
            QSKIP("An application object provides the database folder in this process.");
        QCOMPARE(manager.masterDatabase(WCml::Dutch)->conceptCount(), 0);
        QVERIFY2(manager.lastError().contains("Dutch"), qPrintable(manager.lastError()));
    }

    void lookupsSurviveConcurrentReloads()
    {
        QTemporaryDir dir;
        writeDatabase(dir.path(), WCml::English_UK, "x");
        writeDatabase(dir.path(), WCml::French, "y");
        FolderManager manager(dir.path());
        QAtomicInt failures;
        QAtomicInt stop;
        // Each file has its word once, so a lookup finds one concept, or none. Another count would
        // mean that a reader saw a database in a broken state.
        auto reader = [&](WCml::Language language, const QString& word) {
            while (!stop.loadAcquire()) {
                auto db = manager.masterDatabase(language);
                const int n = int(db->conceptsFromWord(word).size());
                if (n != 0 && n != 1)
                    failures.ref();
            }
        };
        // The readers use manager, failures and stop by reference, so they must all have ended
        // before this method returns. That is why the waiting comes before the final comparison.
        QList<QFuture<void>> readers;
        for (int i = 0; i < 3; ++i) {
            readers.append(QtConcurrent::run(reader, WCml::English_UK, QStringLiteral("x")));
            readers.append(QtConcurrent::run(reader, WCml::French, QStringLiteral("y")));
        }
        // What is loaded at each call depends on the readers' timing, so the return values are not
        // checked.
        for (int i = 0; i < 30; ++i) {
            manager.reloadDatabase(WCml::English_UK);
            manager.unloadDatabase(WCml::French);
            manager.unloadDatabase(WCml::ALL);
        }
        // Readers still queued for a pool thread find the flag set when they start and end at
        // once, so waiting works with fewer than six threads too.
        stop.storeRelease(1);
        for (auto& f : readers)
            f.waitForFinished();
        QCOMPARE(failures.loadAcquire(), 0);
    }
};

// The class with Q_OBJECT lives in a .cpp file, so the generated .moc must be included after it.
PARLANCE_TEST(tst_SymbolDatabaseManager)
#include "tst_SymbolDatabaseManager.moc"
