/*
 * Tests how the wordlist client schedules requests on worker threads, drops outdated answers and
 * behaves when the client or the store goes away. Within one operation, one request runs while
 * later ones wait in a queue keyed by user data; different operations do not wait for each other.
 * Before each slot init() installs a fresh store with two entries, and cleanup() unblocks,
 * withdraws and deletes it. Most tests hold the store so that a call blocks inside it, check the
 * queue in that fixed state, then release a number of calls and let the event loop deliver the
 * signals.
 */
#include "WTestRegistry.h"
#include "WClientRequestThread.h"
#include "WLexiconFixture.h"
#include "WSymboliserCredentials.h"
#include "WServiceRegistry.h"
#include "WWordlistClientThread.h"
#include "WWordlistStoreClient.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWriteLocker>
#include <atomic>
#include <thread>

namespace {

// Keeps the worker of a getWordlistInfo call busy for a while after it has
// signalled, as a thread may be while it unwinds.
class WLingeringWordlistStore : public WTestWordlistStore
{
public:
    // Written on the worker thread and read on the test thread, hence atomic. Stays null until a
    // request thread has entered the call.
    std::atomic<QThread*> worker { nullptr };

    bool getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& wordlist, WWordlistInfo& info,
                         QString& error) override
    {
        // The cast gives null on any other kind of thread, and the call then behaves as in the
        // base class. The lambda below is connected without a context object, so it runs in the
        // thread that emits the signal.
        if (auto* thread = qobject_cast<WClientRequestThread*>(QThread::currentThread())) {
            worker = thread;
            // Connected after the client: runs once the client has been told.
            QObject::connect(thread, &WClientRequestThread::dataReady, [] { QThread::msleep(150); });
        }
        return WTestWordlistStore::getWordlistInfo(credentials, wordlist, info, error);
    }
};

}

// The client runs every request on a worker thread against the installed
// store and delivers results by queued signals on this thread.
class tst_WordlistStoreClient : public QObject
{
    Q_OBJECT
private:
    // Owned by the test: created in init() and deleted in cleanup(), after it has been taken out
    // of the registry.
    WTestWordlistStore* m_store = nullptr;
    QUuid m_list;

    // The column is a parameter because signals differ: user data comes first for a rename, but
    // second where a result precedes it.
    static QList<int> userDataOf(const QSignalSpy& spy, int column)
    {
        QList<int> result;
        for (const QList<QVariant>& call : spy)
            result.append(call.at(column).toInt());
        return result;
    }

private slots:
    void init()
    {
        m_store = new WTestWordlistStore;
        m_list = QUuid::createUuid();
        m_store->addWordlist(WWordlistInfo(WWordlistInfo::User, m_list, "mine", 2, QDateTime()),
                             { WLexiconFixture::entry("dog", "a.png"), WLexiconFixture::entry("cat", "b.png") });
        WServiceRegistry::provide<WAbstractWordlistStore>(m_store);
    }
    void cleanup()
    {
        // A test that failed early may have left workers blocked in the store. They are let
        // through first, then the store is withdrawn so that no new call finds it, and it is
        // deleted last.
        m_store->hold(false);
        m_store->release(100);
        WServiceRegistry::withdraw<WAbstractWordlistStore>(m_store);
        // Let finished workers be collected before the store goes.
        QTest::qWait(50);
        delete m_store;
        m_store = nullptr;
    }

    void resultsArriveBySignal()
    {
        WWordlistStoreClient client;
        QSignalSpy entries(&client, &WWordlistStoreClient::getWordlistEntriesComplete);
        QSignalSpy info(&client, &WWordlistStoreClient::getWordlistInfoComplete);
        QSignalSpy created(&client, &WWordlistStoreClient::createWordlistComplete);
        // Three different operations, so none waits for another. The random uuid in the second one
        // is unknown to the store and provokes the failure checked below.
        QVERIFY(client.getWordlistEntries(WSymboliserCredentials(), m_list, "dog", true, 3));
        QVERIFY(client.getWordlistInfo(WSymboliserCredentials(), QUuid::createUuid(), 4));
        QVERIFY(client.createWordlist(WSymboliserCredentials(), "new", WWordlistInfo::Topic, {}, 5));
        // Nothing is delivered before the event loop runs.
        QCOMPARE(entries.count(), 0);
        // QTRY_COMPARE runs the event loop while it waits, which is what lets the queued signals
        // through.
        QTRY_COMPARE(entries.count(), 1);
        QTRY_COMPARE(info.count(), 1);
        QTRY_COMPARE(created.count(), 1);

        const QList<WWordlistEntry> found = entries.first().at(0).value<WWordlistEntryList>();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().word(), QStringLiteral("dog"));
        QCOMPARE(entries.first().at(1).toInt(), 3);
        QCOMPARE(entries.first().at(2).toBool(), true);

        // A failing call arrives as success false with the store's text.
        QCOMPARE(info.first().at(1).toInt(), 4);
        QCOMPARE(info.first().at(2).toBool(), false);
        QCOMPARE(info.first().at(3).toString(), QStringLiteral("No such wordlist."));

        QVERIFY(!created.first().at(0).toUuid().isNull());
        // The uuid in the signal has to be the one the store really filed the new list under.
        QVERIFY(m_store->wordlistIds().contains(created.first().at(0).toUuid()));
    }

    void workerRunsOffTheCallingThread()
    {
        // A store that is held blocks the worker, never the caller.
        m_store->hold(true);
        WWordlistStoreClient client;
        QSignalSpy spy(&client, &WWordlistStoreClient::enumerateWordlistsComplete);
        QVERIFY(client.enumerateWordlists(WSymboliserCredentials(), 1));
        // A held call is counted on entry, so reaching 1 shows that the worker is inside the store
        // and blocked there.
        QTRY_COMPARE(m_store->calls("enumerateWordlists"), 1);
        QTest::qWait(50);
        QCOMPARE(spy.count(), 0);
        m_store->release();
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).value<WWordlistInfoList>().size(), 1);
    }

    void sameUserDataReplacesQueuedAndSuppressesRunning()
    {
        m_store->hold(true);
        WWordlistStoreClient client;
        QSignalSpy spy(&client, &WWordlistStoreClient::getWordlistEntriesComplete);
        // "first" starts at once and blocks. The next three share user data 7, so each takes the
        // place of the one waiting before it, and just "dog" is left in the queue.
        client.getWordlistEntries(WSymboliserCredentials(), m_list, "first", false, 7);
        client.getWordlistEntries(WSymboliserCredentials(), m_list, "second", false, 7);
        client.getWordlistEntries(WSymboliserCredentials(), m_list, "third", false, 7);
        client.getWordlistEntries(WSymboliserCredentials(), m_list, "dog", false, 7);
        QCOMPARE(client.queuedUserData("getWordlistEntries"), QList<int> { 7 });
        // Two calls are let through: "first", whose answer is suppressed because 7 is waiting
        // again, and then "dog".
        m_store->release(2);
        QTRY_COMPARE(spy.count(), 1);
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
        // Only the last request ran after the first, and only its answer came.
        QCOMPARE(m_store->calls("getWordlistEntries"), 2);
        const QList<WWordlistEntry> found = spy.first().at(0).value<WWordlistEntryList>();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().word(), QStringLiteral("dog"));
    }

    void replacedRequestGoesToTheEnd()
    {
        m_store->hold(true);
        WWordlistStoreClient client;
        QSignalSpy spy(&client, &WWordlistStoreClient::renameWordlistComplete);
        // Runs at once and keeps the operation busy, so 9 does not appear in the queue. Then 1 and
        // 2 are queued, and the second request with 1 removes the first and joins at the end,
        // which leaves 2, 1.
        client.renameWordlist(WSymboliserCredentials(), m_list, "running", 9);
        client.renameWordlist(WSymboliserCredentials(), m_list, "a", 1);
        client.renameWordlist(WSymboliserCredentials(), m_list, "b", 2);
        client.renameWordlist(WSymboliserCredentials(), m_list, "c", 1);
        QCOMPARE(client.queuedUserData("renameWordlist"), (QList<int> { 2, 1 }));
        m_store->release(3);
        QTRY_COMPARE(spy.count(), 3);
        QCOMPARE(userDataOf(spy, 0), (QList<int> { 9, 2, 1 }));
    }

    void finishedRequestWithQueuedTwinIsDropped()
    {
        // User data 5 finishes while 5 and 6 wait: 5 starts, nothing is emitted
        // for the finished one.
        m_store->hold(true);
        WWordlistStoreClient client;
        QSignalSpy spy(&client, &WWordlistStoreClient::destroyWordlistComplete);
        client.destroyWordlist(WSymboliserCredentials(), QUuid::createUuid(), 5);
        client.destroyWordlist(WSymboliserCredentials(), QUuid::createUuid(), 6);
        client.destroyWordlist(WSymboliserCredentials(), QUuid::createUuid(), 5);
        QCOMPARE(client.queuedUserData("destroyWordlist"), (QList<int> { 6, 5 }));
        // Three calls reach the store but two signals come out: the first 5 is dropped, then 6 and
        // the second 5 are delivered in queue order.
        m_store->release(3);
        QTRY_COMPARE(spy.count(), 2);
        QTest::qWait(50);
        QCOMPARE(userDataOf(spy, 0), (QList<int> { 6, 5 }));
    }

    void operationsAreIndependent()
    {
        m_store->hold(true);
        WWordlistStoreClient client;
        QSignalSpy removed(&client, &WWordlistStoreClient::removeWordlistEntryComplete);
        QSignalSpy inserted(&client, &WWordlistStoreClient::insertWordlistEntryComplete);
        client.removeWordlistEntry(WSymboliserCredentials(), m_list, QUuid::createUuid(), 1);
        client.removeWordlistEntry(WSymboliserCredentials(), m_list, QUuid::createUuid(), 2);
        // Same user data, other operation: runs at once and is delivered.
        client.insertWordlistEntry(WSymboliserCredentials(), m_list, WLexiconFixture::entry("eel", "e.png"), 2);
        QCOMPARE(client.queuedUserData("insertWordlistEntry"), QList<int>());
        // The sum of 2 is one removal and one insertion held at the same time; the second removal
        // is still waiting behind the first.
        QTRY_COMPARE(m_store->calls("insertWordlistEntry") + m_store->calls("removeWordlistEntry"), 2);
        m_store->release(3);
        QTRY_COMPARE(inserted.count(), 1);
        QTRY_COMPARE(removed.count(), 2);
        // The two entries from init() plus "eel": the removals name random uuids and take nothing
        // away.
        QCOMPARE(m_store->entriesOf(m_list).size(), 3);
    }

    void destroyedClientDeliversNothing()
    {
        m_store->hold(true);
        QPointer<WWordlistStoreClient> client = new WWordlistStoreClient;
        int delivered = 0;
        connect(client, &WWordlistStoreClient::overwriteWordlistComplete, this, [&] { ++delivered; });
        // The first request is running and blocked when the client is deleted; the second is still
        // in the queue.
        client->overwriteWordlist(WSymboliserCredentials(), m_list, {}, 1);
        client->overwriteWordlist(WSymboliserCredentials(), m_list, {}, 2);
        QTRY_COMPARE(m_store->calls("overwriteWordlist"), 1);
        // The store is released only after this line, so a destructor that waited for its worker
        // would hang here.
        delete client;
        // More releases than there are calls, so a queued request that wrongly survived would get
        // through and raise the count checked at the end.
        m_store->release(5);
        // The store still performs the running call; the queued one is dropped.
        QTRY_VERIFY(m_store->entriesOf(m_list).isEmpty());
        QTest::qWait(100);
        QCOMPARE(delivered, 0);
        QCOMPARE(m_store->calls("overwriteWordlist"), 1);
    }

    void receiverMayDeleteTheClient()
    {
        auto* client = new WWordlistStoreClient;
        QPointer<WWordlistStoreClient> guard(client);
        int delivered = 0;
        connect(client, &WWordlistStoreClient::getAllWordlistEntriesComplete, this,
                [&](const WWordlistEntryList& entries, int, bool success) {
                    ++delivered;
                    QCOMPARE(entries.size(), 2);
                    QVERIFY(success);
                    // Deletes the sender from inside its own signal, so the client must not touch
                    // its members after emitting. The guard shows afterwards that the object is
                    // really gone.
                    delete client;
                });
        client->getAllWordlistEntries(WSymboliserCredentials(), m_list, false, 1);
        QTRY_COMPARE(delivered, 1);
        QVERIFY(guard.isNull());
        QTest::qWait(50);
        QCOMPARE(delivered, 1);
    }

    void resultArrivesOnceTheWorkerHasEnded()
    {
        // A receiver may tear down what the request used (the store, say)
        // as soon as the answer is there, so the worker must have ended by
        // then, even one that lingers after signalling.
        WLingeringWordlistStore store;
        // The store is declared before the client, so the client is destroyed first when the slot
        // ends.
        store.addWordlist(WWordlistInfo(WWordlistInfo::User, m_list, "mine", 0, QDateTime()));
        // Has to take precedence over the store from init(), which is still installed. If that one
        // answered, worker would stay null and the test would fail.
        WServiceRegistry::provide<WAbstractWordlistStore>(&store);
        WWordlistStoreClient client;
        int delivered = 0;
        bool workerEnded = false;
        connect(&client, &WWordlistStoreClient::getWordlistInfoComplete, this,
                [&](const WWordlistInfo& info, int userData, bool success) {
                    ++delivered;
                    QThread* worker = store.worker;
                    // Read inside the receiver, because asking later would also pass if the worker
                    // had ended after the delivery. The thread object must therefore still exist
                    // at this point.
                    workerEnded = worker && worker->isFinished();
                    QCOMPARE(info.uuid(), m_list);
                    QCOMPARE(userData, 2);
                    QVERIFY(success);
                });
        client.getWordlistInfo(WSymboliserCredentials(), m_list, 2);
        QTRY_COMPARE(delivered, 1);
        // The store lives on the stack, so it has to leave the registry before the slot returns.
        WServiceRegistry::withdraw<WAbstractWordlistStore>(&store);
        QVERIFY(workerEnded);
    }

    // The application deletes its store holding the stores' lifetime lock
    // for writing: it waits for a call in progress, so a worker never calls
    // a store being torn down.
    void storeOutlivesTheCallOnIt()
    {
        m_store->hold(true);
        WWordlistStoreClient client;
        QSignalSpy spy(&client, &WWordlistStoreClient::enumerateWordlistsComplete);
        QVERIFY(client.enumerateWordlists(WSymboliserCredentials(), 1));
        // Waits until the worker is inside the store; otherwise the writer below could get the
        // lock before the call has begun.
        QTRY_COMPARE(m_store->calls("enumerateWordlists"), 1);
        std::atomic<bool> tornDown { false };
        // Needs its own thread: taking the lock here would block the test before it reached
        // release(), and nothing would ever let the worker go.
        std::thread application([&] {
            QWriteLocker lifetime(&WWordlistClientThread::storeLifetimeLock());
            tornDown = true;
        });
        QTest::qWait(100);
        QVERIFY(!tornDown);
        m_store->release();
        // Joined before the flag is checked, since the thread holds references to locals of this
        // slot.
        application.join();
        QVERIFY(tornDown);
        // The answer still arrives after the lock has been granted and given back.
        QTRY_COMPARE(spy.count(), 1);
    }

    void noStoreGivesAnError()
    {
        // cleanup() withdraws the same store again, so a second withdrawal has to be harmless.
        WServiceRegistry::withdraw<WAbstractWordlistStore>(m_store);
        WWordlistStoreClient client;
        QSignalSpy spy(&client, &WWordlistStoreClient::updateWordlistEntryComplete);
        client.updateWordlistEntry(WSymboliserCredentials(), m_list, WWordlistEntry(), 1);
        // The absence of a store is reported through the usual completion signal, as success false
        // with a text, so callers need no separate error path.
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(1).toBool(), false);
        QVERIFY(!spy.first().at(2).toString().isEmpty());
    }
};

PARLANCE_TEST(tst_WordlistStoreClient)
#include "tst_WordlistStoreClient.moc"
