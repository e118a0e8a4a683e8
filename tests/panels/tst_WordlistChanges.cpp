#include "WTestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include "WCmlSymbol.h"
#include "WDummyWordlistStore.h"
#include "WLocalWordlistStore.h"
#include "WWordlistChangesCommitter.h"

namespace {

// A wordlist store that refuses insertions into some wordlists.
class RefusingStore : public WDummyWordlistStore
{
public:
    QSet<QUuid> refused;
    QList<QPair<QUuid, QUuid>> inserted; // wordlist, entry
    bool insertWordlistEntry(const WSymboliserCredentials&, const QUuid& wordlist, const WWordlistEntry& entry,
                             QString& error) override
    {
        if (refused.contains(wordlist)) {
            error = QStringLiteral("read-only");
            return false;
        }
        inserted << qMakePair(wordlist, entry.uuid());
        return true;
    }
};

WWordlistEntry entry(const QString& word)
{
    WWordlistEntry e;
    e.setUuid(QUuid::createUuid());
    e.setWord(word);
    return e;
}

QStringList customWords(const WLocalWordlistStore& store)
{
    QStringList out;
    for (const WWordlistEntry& e : store.customWordlist())
        out << e.word();
    return out;
}

} // namespace

class tst_WordlistChanges : public QObject
{
    Q_OBJECT

private slots:
    // A commit in which one insertion fails: the entries inserted leave the
    // custom list and the document is pointed at their new wordlist; the
    // failed one stays custom and pending; nothing is deleted yet.
    void partialFailureRepointsTheSuccesses()
    {
        WLocalWordlistStore local;
        const WWordlistEntry cat = entry("cat");
        const WWordlistEntry dog = entry("dog");
        const WWordlistEntry owl = entry("owl");
        local.addCustomWordlistEntry(cat);
        local.addCustomWordlistEntry(dog);
        local.addCustomWordlistEntry(owl);
        RefusingStore global;
        const QUuid writable = QUuid::createUuid();
        const QUuid readOnly = QUuid::createUuid();
        global.refused << readOnly;
        WWordlistChangesCommitter committer(&local, &global);
        QSignalSpy moved(&committer, &WWordlistChangesCommitter::entriesMoved);
        committer.addEntry(writable, cat);
        committer.addEntry(readOnly, dog);
        committer.deleteEntry(owl);
        QVERIFY(!committer.commit());
        QCOMPARE(moved.size(), 1);
        const auto moves = moved.at(0).at(0).value<QHash<QUuid, QUuid>>();
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves.value(cat.uuid()), writable);
        QCOMPARE(customWords(local), QStringList({"dog", "owl"}));
        QCOMPARE(committer.pendingEntries(), QList<QUuid>({dog.uuid()}));

        // Committed again to a wordlist that takes it: everything goes.
        committer.addEntry(writable, dog);
        QVERIFY(committer.commit());
        QCOMPARE(moved.size(), 2);
        QVERIFY(customWords(local).isEmpty());
        QVERIFY(committer.pendingEntries().isEmpty());
    }

    // Adding an entry a second time commits it to the second wordlist only.
    void laterTargetWins()
    {
        WLocalWordlistStore local;
        const WWordlistEntry cat = entry("cat");
        local.addCustomWordlistEntry(cat);
        RefusingStore global;
        const QUuid first = QUuid::createUuid();
        const QUuid second = QUuid::createUuid();
        WWordlistChangesCommitter committer(&local, &global);
        committer.addEntry(first, cat);
        committer.addEntry(second, cat);
        QVERIFY(committer.commit());
        QCOMPARE(global.inserted.size(), 1);
        QCOMPARE(global.inserted.at(0).first, second);
    }

    // Repeated clicks on "Make new wordlist" ask once while the first
    // request runs, and a name made once is not made again.
    void newWordlistAskedOnce()
    {
        WWordlistChangesCommitter committer(nullptr, nullptr);
        QVERIFY(committer.beginCreate("Animals"));
        QVERIFY(!committer.beginCreate("Animals"));
        QVERIFY(!committer.beginCreate("Food"));
        committer.createFinished(true);
        QVERIFY(!committer.beginCreate("animals "));
        QVERIFY(committer.beginCreate("Food"));
        committer.createFinished(false);
        QVERIFY(committer.beginCreate("Food"));
        QVERIFY(!committer.beginCreate("  "));
    }
};

PARLANCE_TEST(tst_WordlistChanges)
#include "tst_WordlistChanges.moc"
