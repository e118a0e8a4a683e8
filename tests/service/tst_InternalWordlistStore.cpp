/*
 * Checks how the in-process wordlist store finds the store that holds a wordlist id, with its
 * enumeration counter showing when it had to look afresh. Stores are built inside each test over
 * folders below one temporary directory, which init() empties first, so no wordlist carries over.
 * Two stores given the same folders share their wordlists, which is how a second program is
 * imitated. The last test covers a store created for SQL before any SQL store is opened.
 */
#include "WTestRegistry.h"

#include "WDiskBasedWordlistStore.h"
#include "WInternalWordlistStore.h"
#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfoList.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const WSymboliserCredentials kNobody;

WWordlistEntry entry(const QString& word)
{
    WWordlistEntry e;
    e.setWord(word);
    return e;
}

} // namespace

// The store of in-process programs routes each wordlist to the disk store,
// enumerating when it does not know an id yet.
class tst_InternalWordlistStore : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    void useFolders(WDiskBasedWordlistStore* disk)
    {
        for (WWordlistInfo::Context c : {WWordlistInfo::Lexical, WWordlistInfo::Topic, WWordlistInfo::User,
                                         WWordlistInfo::ThirdParty, WWordlistInfo::Evanescent, WWordlistInfo::Temp}) {
            // Named by the context's number, so every store set up here gets the same folder for
            // the same context.
            const QString folder = m_dir.filePath(QString::number(int(c)));
            QDir().mkpath(folder);
            disk->setDirectoryForContext(c, folder);
        }
    }

private slots:
    void init()
    {
        // This removes the directory itself too, so it has to be made again before a test creates
        // folders in it.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void theFirstCallEnumeratesAndNewIdsAreFound()
    {
        WInternalWordlistStore store;
        useFolders(store.diskStore());
        QUuid id;
        QString error;
        QVERIFY(store.createWordlist(kNobody, QStringLiteral("One"), WWordlistInfo::Topic, {entry(QStringLiteral("a"))}, id, error));
        // Creating does not enumerate; the first lookup by id does, even for a wordlist this store
        // has just made.
        QCOMPARE(store.enumerations(), 0);
        WWordlistInfo info;
        QVERIFY(store.getWordlistInfo(kNobody, id, info, error));
        QCOMPARE(store.enumerations(), 1);
        QCOMPARE(info.name(), QStringLiteral("One"));
        // Made behind this store's back (another program): found after one
        // more enumeration.
        WDiskBasedWordlistStore other;
        useFolders(&other);
        QUuid later;
        QVERIFY(other.createWordlist(kNobody, QStringLiteral("Two"), WWordlistInfo::User, {}, later, error));
        // The map was filled before this id existed, so the miss takes the count from 1 to 2; the
        // lookup after it finds the id already mapped.
        QVERIFY(store.insertWordlistEntry(kNobody, later, entry(QStringLiteral("b")), error));
        QCOMPARE(store.enumerations(), 2);
        QVERIFY(store.getWordlistInfo(kNobody, later, info, error));
        QCOMPARE(store.enumerations(), 2);
        // The list was created empty, so one entry proves the insert reached it.
        QCOMPARE(info.entryCount(), 1);
    }

    void anUnknownIdFailsWithItsText()
    {
        WInternalWordlistStore store;
        useFolders(store.diskStore());
        const QUuid nowhere = QUuid::createUuid();
        WWordlistInfo info;
        QString error;
        QVERIFY(!store.getWordlistInfo(kNobody, nowhere, info, error));
        QCOMPARE(error, QStringLiteral("Could not determine data source for the specified wordlist ID. Has the wordlist been removed?"));
        // Once because the map was empty, once for the miss.
        QCOMPARE(store.enumerations(), 2);
        // Asked again at once (every request names it): no more
        // enumerations for a while.
        for (int i = 0; i < 20; ++i)
            QVERIFY(!store.getWordlistInfo(kNobody, nowhere, info, error));
        QCOMPARE(store.enumerations(), 2);
    }

    void noDefaultStoreNoCreation()
    {
        WInternalWordlistStore store(WInternalWordlistStore::SqlStore);
        // With the disk folders in place, the refusal below comes from the chosen default, not
        // from a missing folder.
        useFolders(store.diskStore());
        QUuid id;
        QString error;
        QVERIFY(!store.createWordlist(kNobody, QStringLiteral("X"), WWordlistInfo::Topic, {}, id, error));
        QCOMPARE(error, QStringLiteral("Could not determine default wordlist creation store."));
        QVERIFY(!store.openSQLStore(QStringLiteral("a"), QStringLiteral("b"), error));
    }
};

PARLANCE_TEST(tst_InternalWordlistStore)
#include "tst_InternalWordlistStore.moc"
