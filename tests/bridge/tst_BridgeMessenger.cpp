/*
 * Tests the message queue that programs share, with this process playing the bridge: it creates
 * the registry segment and owns the registry and the messenger. Two registered programs that exist
 * in name only serve as targets, and the tests fetch on their behalf. Most tests send through the
 * static functions and compare what is fetched and how many messages stay queued; the last one
 * starts a real program and reads what it reports.
 */
#include "WTestRegistry.h"
#include "WBridgeTestSupport.h"

#include "QtSharedMemory.h"
#include "WApplicationRegistry.h"
#include "WBridgeLayout.h"
#include "WBridgeMessenger.h"

#include <QUuid>
#include <memory>

namespace {

using L = WBridgeLayout;

} // namespace

// The messenger between programs: what is queued, for whom, in which
// order, what is refused; and delivery to a running program, where "quit"
// and database messages are taken only from registered programs.
class tst_BridgeMessenger : public QObject
{
    Q_OBJECT
    std::unique_ptr<WPrivateSession> m_session;
    // Created and laid out by this process, and held until clean-up so that the registry stays in
    // existence while the tests run.
    std::unique_ptr<QtSharedMemory> m_registry;
    std::unique_ptr<WApplicationRegistry> m_bridge;
    std::unique_ptr<WBridgeMessenger> m_messenger;
    // Holds the client-thread segments of the fake programs until clean-up.
    std::vector<std::unique_ptr<QtSharedMemory>> m_threads;
    const QString m_ghost = QStringLiteral("{00000000-0000-0000-0000-00000000a1a1}::0x00000001::0x00000001");
    const QString m_other = QStringLiteral("{00000000-0000-0000-0000-00000000b2b2}::0x00000001::0x00000001");

    // A registered program that never fetches its messages itself.
    void registerFake(const QString& name, const QString& uuid)
    {
        // The segment named after the id is created before the program registers, so the registry
        // finds it in place. Registration takes effect in the background, hence the poll at the
        // end.
        auto threads = std::make_unique<QtSharedMemory>(QLatin1String(L::ThreadsKeyPrefix) + uuid);
        QVERIFY(threads->create(L::ThreadsSize));
        m_threads.push_back(std::move(threads));
        WApplicationRegistry::registerApplication(name, uuid);
        QTRY_VERIFY_WITH_TIMEOUT(WApplicationRegistry::isRegistered(uuid), 10000);
    }
    int queued()
    {
        // Reads the counter under the segment's lock, so no sender or fetcher changes it
        // meanwhile. It counts messages for all targets. If the lock or the attach fails the
        // result is -1, which matches no expected count.
        QtSharedMemory segment{QLatin1String(L::MessengerKey)};
        if (!segment.lock(5000) || !segment.attach())
            return -1;
        const int n = int(L::u32(segment.constData(), L::MsgCount));
        segment.detach();
        segment.unlock();
        return n;
    }

private slots:
    void initTestCase()
    {
        // The order matters: the session first, then the registry memory with its initial layout,
        // then the objects that work on it. The fake programs come last, because their
        // registration needs a running registry.
        m_session = std::make_unique<WPrivateSession>();
        m_registry = std::make_unique<QtSharedMemory>(QLatin1String(L::RegistryKey));
        QVERIFY(m_registry->create(L::RegistrySize));
        QVERIFY(m_registry->attach());
        QVERIFY(WApplicationRegistry::initShm(*m_registry));
        m_registry->detach();
        m_bridge = std::make_unique<WApplicationRegistry>();
        m_messenger = std::make_unique<WBridgeMessenger>();
        QVERIFY(m_bridge->isValid());
        QVERIFY(m_messenger->isValid());
        registerFake(QStringLiteral("Ghost"), m_ghost);
        registerFake(QStringLiteral("Other"), m_other);
    }

    void cleanupTestCase()
    {
        // Takes things down in the reverse order of their creation, the session last.
        m_messenger.reset();
        m_bridge.reset();
        m_threads.clear();
        m_registry.reset();
        m_session.reset();
    }

    void init()
    {
        // Runs before each test. Fetching removes the messages, so whatever a failed test left for
        // either program is thrown away here; the count of 0 then proves that nothing is queued
        // for anyone else.
        WBridgeMessenger::getMessages(QStringLiteral("Ghost"), m_ghost);
        WBridgeMessenger::getMessages(QStringLiteral("Other"), m_other);
        QCOMPARE(queued(), 0);
    }

    void aSecondMessengerIsInvalid()
    {
        // One messenger at a time can own the queue. The second must notice this itself and must
        // not disturb the first.
        WBridgeMessenger second;
        QVERIFY(!second.isValid());
        QVERIFY(m_messenger->isValid());
    }

    void messagesComeInOrderToTheirTargetOnly()
    {
        // Addresses Ghost once by name and once by id, with a message for Other in between. The
        // fetch must return both of Ghost's in sending order and leave the one in between queued.
        QVERIFY(WBridgeMessenger::sendMessage(WBridgeMessage(QStringLiteral("one")), QStringLiteral("Ghost"), m_other));
        QVERIFY(WBridgeMessenger::sendMessage(WBridgeMessage(QStringLiteral("between")), QStringLiteral("Other"), m_ghost));
        QVERIFY(WBridgeMessenger::sendMessage(WBridgeMessage(QStringLiteral("two"), {QStringLiteral("café"), QString()}),
                                              m_ghost, m_other));
        QCOMPARE(queued(), 3);
        const QList<WBridgeMessenger::Envelope> mine = WBridgeMessenger::fetch(QStringLiteral("Ghost"), m_ghost);
        QCOMPARE(mine.size(), 2);
        QCOMPARE(mine.at(0).message.message(), QStringLiteral("one"));
        QCOMPARE(mine.at(0).target, QStringLiteral("Ghost"));
        QVERIFY(mine.at(0).targetIsName);
        QCOMPARE(mine.at(0).sender, m_other);
        QCOMPARE(mine.at(1).message.message(), QStringLiteral("two"));
        QVERIFY(!mine.at(1).targetIsName);
        QCOMPARE(mine.at(1).target, m_ghost);
        // The accented letter and the empty parameter must both come back; an empty last parameter
        // must not shorten the list.
        QCOMPARE(mine.at(1).message.parameters(), QStringList({QStringLiteral("café"), QString()}));
        QCOMPARE(queued(), 1);
        const QList<WBridgeMessage> others = WBridgeMessenger::getMessages(QStringLiteral("Other"), m_other);
        QCOMPARE(others.size(), 1);
        QCOMPARE(others.first().message(), QStringLiteral("between"));
        QVERIFY(WBridgeMessenger::getMessages(QStringLiteral("Ghost"), m_ghost).isEmpty());
    }

    // What does not fit is refused, never cut: texts are UTF-8 and each
    // must fit its field's bytes.
    void refusals_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<bool>("sent");
        const QString g = QStringLiteral("Ghost");
        // Everything at its limit at once: a name of 64 bytes and 9 parameters of 256 bytes each.
        // The rows below go just past one limit at a time.
        QTest::newRow("fits") << g << QString(64, QLatin1Char('m')) << QStringList(9, QString(256, QLatin1Char('p'))) << true;
        QTest::newRow("unknown name") << QStringLiteral("Nobody") << "x" << QStringList() << false;
        QTest::newRow("unknown uuid") << QStringLiteral("{11111111-0000-0000-0000-000000000000}") << "x" << QStringList() << false;
        QTest::newRow("ten parameters") << g << "x" << QStringList(10, QStringLiteral("p")) << false;
        QTest::newRow("name of 65") << g << QString(65, QLatin1Char('m')) << QStringList() << false;
        // Counted in bytes, not letters: 33 letters of two bytes are 66 and too long, 32 are 64
        // and fit. For parameters, 129 letters make 258 bytes against 256.
        QTest::newRow("name of 33 two-byte letters") << g << QString(33, QChar(0xe9)) << QStringList() << false;
        QTest::newRow("name of 32 two-byte letters") << g << QString(32, QChar(0xe9)) << QStringList() << true;
        QTest::newRow("parameter of 257") << g << "x" << QStringList{QString(257, QLatin1Char('p'))} << false;
        QTest::newRow("parameter of 129 two-byte letters") << g << "x" << QStringList{QString(129, QChar(0xfc))} << false;
        QTest::newRow("parameter of 128 two-byte letters") << g << "x" << QStringList{QString(128, QChar(0xfc))} << true;
        QTest::newRow("target of 66") << QString(66, QLatin1Char('t')) << "x" << QStringList() << false;
    }
    void refusals()
    {
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(QStringList, parameters);
        QFETCH(bool, sent);
        QCOMPARE(WBridgeMessenger::sendMessage(name, parameters, target, m_other), sent);
        // A refused message must leave nothing behind in the queue, not even a part of it.
        QCOMPARE(queued(), sent ? 1 : 0);
        if (!sent)
            return;
        // The rows that expect success all address Ghost, so the message is fetched as Ghost and
        // compared whole.
        const QList<WBridgeMessage> got = WBridgeMessenger::getMessages(QStringLiteral("Ghost"), m_ghost);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().message(), name);
        QCOMPARE(got.first().parameters(), parameters);
    }

    void aFullQueueRefuses()
    {
        // Counts on init() having emptied the queue, so that exactly MaxMessages fit.
        for (int i = 0; i < L::MaxMessages; ++i)
            QVERIFY(WBridgeMessenger::sendMessage(WBridgeMessage(QString::number(i)), QStringLiteral("Ghost"), m_other));
        QVERIFY(!WBridgeMessenger::sendMessage(WBridgeMessage(QStringLiteral("more")), QStringLiteral("Ghost"), m_other));
        const QList<WBridgeMessage> got = WBridgeMessenger::getMessages(QStringLiteral("Ghost"), m_ghost);
        QCOMPARE(got.size(), L::MaxMessages);
        // The last message is still the last one accepted, so the refused one has replaced
        // nothing.
        QCOMPARE(got.last().message(), QString::number(L::MaxMessages - 1));
    }

    // A running program gets its messages within a poll; "quit" and
    // "reload_db" from a sender the registry does not know never reach it.
    void deliveryChecksTheSender()
    {
        WBridgePeer program({QStringLiteral("app"), QStringLiteral("Receiver")});
        QVERIFY(!program.ready().isEmpty());
        const QString stranger = QStringLiteral("{99999999-0000-0000-0000-000000000000}::0x00000001::0x00000001");
        // Sending succeeds even from an unknown sender; the sender is checked on the receiving
        // side. The two messages that must be dropped are queued ahead of "hello", so seeing
        // "hello" as the first line proves that neither got through.
        QVERIFY(WBridgeMessenger::sendMessage(WBridgeMessage(QStringLiteral("quit")), QStringLiteral("Receiver"), stranger));
        QVERIFY(WBridgeMessenger::sendMessage(WBridgeMessage(QStringLiteral("reload_db"), {QStringLiteral("ALL")}),
                                              QStringLiteral("Receiver"), QString()));
        QVERIFY(WBridgeMessenger::sendMessage(WBridgeMessage(QStringLiteral("hello"), {QStringLiteral("a b")}),
                                              QStringLiteral("Receiver"), stranger));
        // The same "quit" from a registered sender is passed on, and "hello" from the stranger was
        // too: the check depends on both the message and its sender.
        QVERIFY(WBridgeMessenger::sendMessage(WBridgeMessage(QStringLiteral("quit")), QStringLiteral("Receiver"), m_ghost));
        QCOMPARE(program.line(), QStringLiteral("message hello a b"));
        QCOMPARE(program.line(), QStringLiteral("message quit"));
    }
};

PARLANCE_TEST(tst_BridgeMessenger)
#include "tst_BridgeMessenger.moc"
