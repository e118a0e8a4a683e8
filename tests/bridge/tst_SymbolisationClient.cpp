/*
 * Tests how the client queues requests, runs them on worker threads and reports back on the
 * caller's thread, and how the limiter shares its slots among clients. A fake symboliser,
 * installed as the override, holds calls until a test releases them by text or concept code, so a
 * test can look at what runs and what waits in between. A Recorder notes the signals of a client
 * in order of arrival. The limiter and the override are shared by the whole process, so init()
 * expects no running requests, and cleanup() drains the workers before the fake is deleted.
 */
#include "WTestRegistry.h"

#include "WCmlCC.h"
#include "WCmlHead.h"
#include "WCmlSymbol.h"
#include "WFakeSymboliser.h"
#include "WStubSymboliser.h"
#include "WSymbolisationClient.h"
#include "WSymbolisationRequestLimiter.h"
#include "WSymboliserAccess.h"

#include <QPointer>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// One completion signal as the caller saw it: kind, userData, success and
// the result in words (the CML title, the XHTML text, the symbol pictures,
// the lines joined by "/").
struct Delivery
{
    // The Recorder's own names, which match the start of the entries in the fake's call log, such
    // as "textToCML".
    QString kind;
    int userData;
    bool success;
    // For a symbol lookup this holds the pictures, then " for ", then the concept codes: "c1,c2
    // for c1,c2".
    QString result;
};

// Listens to every completion signal of a client.
class Recorder
{
public:
    // The lambdas keep a pointer to this Recorder, while the connections end with the client. The
    // Recorder must therefore stay at its address, and no signal may arrive after it is gone. The
    // tests declare it after its client and run no event loop between the two destructors.
    explicit Recorder(WSymbolisationClient& client)
    {
        QObject::connect(&client, &WSymbolisationClient::symbolisationComplete, &client,
                         [this](const WCml& cml, int userData, bool success) {
                             add("textToCML", userData, success, cml.head().title());
                         });
        QObject::connect(&client, &WSymbolisationClient::htmlToCMLComplete, &client,
                         [this](const WCml& cml, int userData, bool success) {
                             add("htmlToCML", userData, success, cml.head().title());
                         });
        QObject::connect(&client, &WSymbolisationClient::cmlToXHTMLComplete, &client,
                         [this](const QString& xhtml, int userData, bool success) {
                             add("cmlToXHTML", userData, success, xhtml);
                         });
        QObject::connect(&client, &WSymbolisationClient::simplificationComplete, &client,
                         [this](const QString& xhtml, int userData, bool success) {
                             add("htmlToSimpleXHTML", userData, success, xhtml);
                         });
        QObject::connect(&client, &WSymbolisationClient::testXeldaComplete, &client,
                         [this](const QStringList& lines, int userData, bool success) {
                             add("testXelda", userData, success, lines.join(QLatin1Char('/')));
                         });
        QObject::connect(&client, &WSymbolisationClient::symbolLookupComplete, &client,
                         [this](const QList<WCmlSymbolList>& symbols, int userData, const WCmlCCList& concepts,
                                bool success) {
                             // The lists are flattened, so the record does not show which list a
                             // picture came from.
                             QStringList words;
                             for (const WCmlSymbolList& list : symbols)
                                 for (const WCmlSymbol* symbol : list)
                                     words.append(symbol->main());
                             // The codes are taken from the signal and not from the request, so
                             // the record shows which concepts the client itself attached to the
                             // answer.
                             QStringList codes;
                             for (const WCmlCC* cc : concepts)
                                 codes.append(cc->conceptCode());
                             add("conceptToSymbol", userData, success,
                                 words.join(QLatin1Char(',')) + QStringLiteral(" for ") + codes.join(QLatin1Char(',')));
                         });
    }

    QList<Delivery> deliveries;
    int count() const { return int(deliveries.size()); }
    // In order of arrival, which lets a test compare the whole order of answers at once.
    QList<int> userData() const
    {
        QList<int> result;
        for (const Delivery& d : deliveries)
            result.append(d.userData);
        return result;
    }
    QStringList results() const
    {
        QStringList result;
        for (const Delivery& d : deliveries)
            result.append(d.result);
        return result;
    }

private:
    void add(const char* kind, int userData, bool success, const QString& result)
    {
        deliveries.append({ QString::fromLatin1(kind), userData, success, result });
    }
};

// Concepts with nothing but a code; the fake finds a held lookup by that code.
WCmlCCList concepts(const QStringList& codes)
{
    WCmlCCList list;
    for (const QString& code : codes) {
        WCmlCC cc;
        cc.setConceptCode(code);
        list.append(cc);
    }
    return list;
}

// The title is what the Recorder notes for a document, and the fake's XHTML contains it too: "doc"
// comes back inside a paragraph.
WCml titled(const QString& title)
{
    WCml cml;
    cml.head().setTitle(title);
    return cml;
}

// Default values shared by the tests, which tell requests apart by text, concept code and
// userData.
const WSymboliserCredentials kCredentials;
const WSymboliserParseOptions kParse;
const WSymboliserRenderOptions kRender;
const WSymboliserWordlistOptions kWordlists;

}

// The client runs requests on worker threads against the installed
// symboliser and answers on this thread; the limiter bounds the requests of
// all clients together.
class tst_SymbolisationClient : public QObject
{
    Q_OBJECT
private:
    // Made anew by init() and deleted by cleanup(), so the call log and the highest count start
    // fresh for each test and each data row.
    WFakeSymboliser* m_fake = nullptr;
    // One instance for the whole process: a slot left taken by one test would be missing in the
    // next.
    WSymbolisationRequestLimiter& limiter() { return WSymbolisationRequestLimiter::instance(); }

private slots:
    // Checks that the previous test gave back its slots, then installs a fake that holds its
    // calls. Tests that want answers at once turn holding off themselves.
    void init()
    {
        QCOMPARE(limiter().runningRequests(), 0);
        m_fake = new WFakeSymboliser;
        m_fake->hold(true);
        WSymboliserAccess::setSymboliserOverride(m_fake);
    }
    void cleanup()
    {
        // Comes first because a held call would keep its worker and its slot, and the waits below
        // would time out.
        m_fake->releaseAll();
        QTRY_COMPARE_WITH_TIMEOUT(limiter().runningRequests(), 0, 5000);
        QTRY_COMPARE(m_fake->running(), 0);
        // Waits for calls still inside the fake before it goes.
        WSymboliserAccess::setSymboliserOverride(nullptr);
        // sixKindsRunTogether raises the limit; the tests that fill the limiter count on 4.
        limiter().setRequestLimit(4);
        delete m_fake;
        m_fake = nullptr;
    }

    void resultArrivesLaterOnThisThread()
    {
        WSymbolisationClient client;
        Recorder recorder(client);
        QVERIFY(client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("hello"), 1));
        QTRY_COMPARE(m_fake->calls(), QStringList { "textToCML:hello" });
        // The caller's thread never runs the symboliser.
        QVERIFY(m_fake->threadOf(QStringLiteral("hello")) != QThread::currentThread());
        // qWait runs the event loop, so an answer sent before the release would be delivered here
        // and counted below.
        QTest::qWait(20);
        QCOMPARE(recorder.count(), 0);
        m_fake->release(QStringLiteral("hello"));
        QTRY_COMPARE(recorder.count(), 1);
        QCOMPARE(recorder.deliveries.first().userData, 1);
        QVERIFY(recorder.deliveries.first().success);
        QCOMPARE(recorder.deliveries.first().result, QStringLiteral("hello"));
        QVERIFY(!client.isRunning(WSymbolisationClient::TextToCMLKind));
    }

    // Requests are background work: their threads run nicer than the one
    // that asks (on one core they took turns with it while it laid out and
    // painted the edit being symbolised), text and symbol lookups alike.
    void requestsRunNicerThanTheirCaller()
    {
#ifndef Q_OS_LINUX
        QSKIP("Threads have nice values of their own on Linux only.");
#else
        // On Linux getpriority takes a thread id and gives the nice value of that single thread.
        const int caller = getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
        // 19 is the highest nice value, and the comparisons below ask for a strictly higher one.
        if (caller >= 19)
            QSKIP("This thread runs as nice as a thread can.");
        WSymbolisationClient client;
        Recorder recorder(client);
        QVERIFY(client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("background"), 1));
        // A different kind from the text request, so both can run at the same moment without
        // waiting for each other.
        client.conceptToSymbol(kCredentials, kRender, WAbstractSymboliser::LocalPath, kWordlists,
                               concepts({ "c1" }), 2);
        QTRY_COMPARE(m_fake->running(), 2);
        QVERIFY(m_fake->niceOf(QStringLiteral("background")) > caller);
        QVERIFY(m_fake->niceOf(QStringLiteral("c1")) > caller);
        // The caller's own thread keeps its priority.
        QCOMPARE(getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid))), caller);
        m_fake->releaseAll();
        QTRY_COMPARE(recorder.count(), 2);
        QVERIFY(recorder.deliveries.at(0).success && recorder.deliveries.at(1).success);
#endif
    }

    // "first" starts and is held, "second" waits under userData 7, and "third" takes its place.
    // Once released, "first" finishes with a newer request of the same userData pending, so its
    // answer is dropped and a single one arrives.
    void sameUserDataKeepsOnlyTheNewest()
    {
        WSymbolisationClient client;
        Recorder recorder(client);
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("first"), 7);
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("second"), 7);
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("third"), 7);
        QCOMPARE(client.waitingUserData(WSymbolisationClient::TextToCMLKind), QList<int> { 7 });
        // "third" can start only when "first" is through, so the test relies on this letting later
        // calls pass too.
        m_fake->releaseAll();
        QTRY_COMPARE(recorder.count(), 1);
        // The two finished calls are "first" and "third". The wait after it gives a stale answer
        // time to show up before the count is checked again.
        QTRY_COMPARE(m_fake->finishedCalls(), 2);
        QTest::qWait(30);
        // The second never ran; the first ran but its answer was stale.
        QCOMPARE(m_fake->calls(), (QStringList { "textToCML:first", "textToCML:third" }));
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(recorder.deliveries.first().userData, 7);
        QCOMPARE(recorder.deliveries.first().result, QStringLiteral("third"));
    }

    // While 9 runs, the queue goes from 1 and 2 to 2 and 1 when "c" replaces "a", and 3 joins
    // behind them. A replacement thus loses its old place, and "a" is never answered.
    void replacedRequestMovesToTheEnd()
    {
        WSymbolisationClient client;
        Recorder recorder(client);
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("running"), 9);
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("a"), 1);
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("b"), 2);
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("c"), 1);
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("d"), 3);
        QCOMPARE(client.waitingUserData(WSymbolisationClient::TextToCMLKind), (QList<int> { 2, 1, 3 }));
        m_fake->releaseAll();
        QTRY_COMPARE(recorder.count(), 4);
        QCOMPARE(recorder.userData(), (QList<int> { 9, 2, 1, 3 }));
        QCOMPARE(recorder.results(), (QStringList { "running", "b", "c", "d" }));
    }

    void runningTwinIsNotTouched()
    {
        // A request with the userData of the running one waits; the running
        // one's answer is dropped only because the newer one is pending.
        WSymbolisationClient client;
        Recorder recorder(client);
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("old"), 4);
        // Makes sure that "old" is inside the fake before "new" is asked for, so the test covers a
        // running request and not a waiting one.
        QTRY_COMPARE(m_fake->running(), 1);
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("new"), 4);
        QVERIFY(client.isRunning(WSymbolisationClient::TextToCMLKind));
        QCOMPARE(client.waitingUserData(WSymbolisationClient::TextToCMLKind), QList<int> { 4 });
        m_fake->release(QStringLiteral("old"));
        // The second call starts after "old" has come back, and "new" is still held. An answer
        // seen now could only be the stale one.
        QTRY_COMPARE(m_fake->calls().size(), 2);
        QTest::qWait(30);
        QCOMPARE(recorder.count(), 0);
        m_fake->release(QStringLiteral("new"));
        QTRY_COMPARE(recorder.count(), 1);
        QCOMPARE(recorder.results(), QStringList { "new" });
    }

    // The lookup for c1 and c2 runs, c3 waits, and c4 replaces c3. Unlike a text request, the
    // running lookup is delivered although a newer one with the same userData is waiting. That
    // makes two answers, both with userData 3.
    void symbolLookupsAreAllAnswered()
    {
        WSymbolisationClient client;
        Recorder recorder(client);
        client.conceptToSymbol(kCredentials, kRender, WAbstractSymboliser::LocalPath, kWordlists,
                               concepts({ "c1", "c2" }), 3);
        client.conceptToSymbol(kCredentials, kRender, WAbstractSymboliser::LocalPath, kWordlists,
                               concepts({ "c3" }), 3);
        client.conceptToSymbol(kCredentials, kRender, WAbstractSymboliser::LocalPath, kWordlists,
                               concepts({ "c4" }), 3);
        // Like other kinds, a waiting lookup is replaced by a newer one.
        QCOMPARE(client.waitingUserData(WSymbolisationClient::ConceptToSymbolKind), QList<int> { 3 });
        m_fake->releaseAll();
        QTRY_COMPARE(recorder.count(), 2);
        // Leaves time for a third answer, which would mean that the replaced lookup had run after
        // all.
        QTest::qWait(30);
        QCOMPARE(recorder.count(), 2);
        QCOMPARE(recorder.userData(), (QList<int> { 3, 3 }));
        // Each answer carries its own concept codes.
        QCOMPARE(recorder.results(), (QStringList { "c1,c2 for c1,c2", "c4 for c4" }));
    }

    void limiterMakesTheFifthWait()
    {
        // Held by pointer because a QObject cannot be moved and a Recorder must keep its address
        // when the vector grows.
        std::vector<std::unique_ptr<WSymbolisationClient>> clients;
        std::vector<std::unique_ptr<Recorder>> recorders;
        for (int i = 0; i < 5; ++i) {
            clients.push_back(std::make_unique<WSymbolisationClient>());
            recorders.push_back(std::make_unique<Recorder>(*clients.back()));
        }
        for (int i = 0; i < 4; ++i)
            clients[i]->textToCML(kCredentials, kParse, kWordlists, QStringLiteral("r%1").arg(i), i);
        // All four slots have to be taken before the fifth client asks, or its request would start
        // at once.
        QTRY_COMPARE(m_fake->running(), 4);
        QCOMPARE(limiter().runningRequests(), 4);

        // Nothing runs in the fifth client, yet its request must wait.
        clients[4]->textToCML(kCredentials, kParse, kWordlists, QStringLiteral("fifth"), 50);
        QVERIFY(!clients[4]->isRunning(WSymbolisationClient::TextToCMLKind));
        QCOMPARE(clients[4]->waitingUserData(WSymbolisationClient::TextToCMLKind), QList<int> { 50 });

        // The third client has nothing else waiting, so the slot it gives back is free for the
        // fifth.
        m_fake->release(QStringLiteral("r2"));
        QTRY_COMPARE(recorders[2]->count(), 1);
        QTRY_VERIFY(m_fake->calls().contains(QStringLiteral("textToCML:fifth")));
        QVERIFY(clients[4]->waitingUserData(WSymbolisationClient::TextToCMLKind).isEmpty());
        // One call ended and one began, so the count is back at 4.
        QCOMPARE(limiter().runningRequests(), 4);

        m_fake->releaseAll();
        QTRY_COMPARE(recorders[4]->count(), 1);
        for (int i = 0; i < 4; ++i)
            QTRY_COMPARE(recorders[i]->count(), 1);
        // The highest count of the whole test, so even a brief overlap while the slot changed
        // hands would be seen.
        QCOMPARE(m_fake->maxRunning(), 4);
        QTRY_COMPARE(limiter().runningRequests(), 0);
    }

    // The order of the declarators is the order in which the clients are made, and that order is
    // what is tested. Here a asks for its second request before e asks, so order of making and
    // order of asking agree; the next test sets them against each other.
    void freedSlotGoesToTheEarlierClient()
    {
        // a, b, c, d hold the 4 slots; a has a second request waiting, and e
        // (made last) has one waiting as well.
        WSymbolisationClient a, b, c, d, e;
        Recorder ra(a), re(e);
        a.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("a1"), 1);
        b.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("b1"), 1);
        c.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("c1"), 1);
        d.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("d1"), 1);
        QTRY_COMPARE(m_fake->running(), 4);
        a.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("a2"), 2);
        e.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("e1"), 1);

        m_fake->release(QStringLiteral("a1"));
        QTRY_VERIFY(m_fake->calls().contains(QStringLiteral("textToCML:a2")));
        QTRY_COMPARE(ra.count(), 1);
        // Gives e1 the chance to start by mistake before the log is checked.
        QTest::qWait(30);
        QVERIFY(!m_fake->calls().contains(QStringLiteral("textToCML:e1")));
        QCOMPARE(e.waitingUserData(WSymbolisationClient::TextToCMLKind), QList<int> { 1 });

        // b has nothing else to run: e gets b's slot.
        m_fake->release(QStringLiteral("b1"));
        QTRY_VERIFY(m_fake->calls().contains(QStringLiteral("textToCML:e1")));
        m_fake->releaseAll();
        QTRY_COMPARE(re.count(), 1);
        QTRY_COMPARE(ra.count(), 2);
        QCOMPARE(m_fake->maxRunning(), 4);
    }

    // f asks before e, but e was made first. If slots were handed out in order of asking, f1 would
    // be the next call in the log and the wait for e1 would time out. Moving e in the declaration
    // would change what is tested.
    void freedSlotGoesToTheEarlierClientThatAskedLater()
    {
        // e is made before the others but asks last, after f: the slot a
        // gives back still goes to e, the earlier client.
        WSymbolisationClient e, a, b, c, d, f;
        Recorder re(e), rf(f);
        a.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("a1"), 1);
        b.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("b1"), 1);
        c.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("c1"), 1);
        d.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("d1"), 1);
        QTRY_COMPARE(m_fake->running(), 4);
        f.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("f1"), 1);
        e.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("e1"), 1);

        m_fake->release(QStringLiteral("a1"));
        QTRY_VERIFY(m_fake->calls().contains(QStringLiteral("textToCML:e1")));
        // One slot was freed and e1 took it; the pause would let f1 show up if it had started as
        // well.
        QTest::qWait(30);
        QVERIFY(!m_fake->calls().contains(QStringLiteral("textToCML:f1")));
        QCOMPARE(f.waitingUserData(WSymbolisationClient::TextToCMLKind), QList<int> { 1 });

        m_fake->releaseAll();
        QTRY_COMPARE(re.count(), 1);
        QTRY_COMPARE(rf.count(), 1);
        QCOMPARE(m_fake->maxRunning(), 4);
    }

    // With one request of each kind in a single client, six run side by side, so the rule of one
    // at a time holds per kind and not per client.
    void sixKindsRunTogether()
    {
        // Eight slots for six requests leave two free. The seventh request, "text2", then waits
        // because of its kind and not because of the limiter.
        limiter().setRequestLimit(8);
        WSymbolisationClient client;
        Recorder recorder(client);
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("text"), 1);
        client.conceptToSymbol(kCredentials, kRender, WAbstractSymboliser::FullURI, kWordlists, concepts({ "k" }), 2);
        client.cmlToXHTML(kCredentials, kRender, kWordlists, WAbstractSymboliser::DocumentFragment,
                          titled(QStringLiteral("doc")), 3);
        client.htmlToSimpleXHTML(kCredentials, QStringLiteral("<p>s</p>"), 4);
        client.htmlToCML(kCredentials, kParse, kWordlists, QUrl(QStringLiteral("http://example.org/p")), 5);
        client.testXelda(kCredentials, kParse, QStringLiteral("x"), 6);
        QTRY_COMPARE(m_fake->running(), 6);

        // A second request of a kind waits for the first of that kind.
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("text2"), 10);
        QCOMPARE(client.waitingUserData(WSymbolisationClient::TextToCMLKind), QList<int> { 10 });
        QTest::qWait(20);
        QCOMPARE(m_fake->running(), 6);

        m_fake->releaseAll();
        QTRY_COMPARE(recorder.count(), 7);
        // Sorted by userData, since the workers finish in no fixed order.
        QMap<int, QString> byUserData;
        for (const Delivery& d : recorder.deliveries) {
            QVERIFY(d.success);
            byUserData.insert(d.userData, d.kind + QLatin1Char('=') + d.result);
        }
        QCOMPARE(byUserData.value(1), QStringLiteral("textToCML=text"));
        QCOMPARE(byUserData.value(2), QStringLiteral("conceptToSymbol=k for k"));
        QCOMPARE(byUserData.value(3), QStringLiteral("cmlToXHTML=<p>doc</p>1"));
        // The call passes no base address along with the HTML, and the expected text ends in an
        // empty base.
        QCOMPARE(byUserData.value(4), QStringLiteral("htmlToSimpleXHTML=<p>s</p>|base="));
        QCOMPARE(byUserData.value(5), QStringLiteral("htmlToCML=http://example.org/p"));
        QCOMPARE(byUserData.value(6), QStringLiteral("testXelda=x"));
        QCOMPARE(byUserData.value(10), QStringLiteral("textToCML=text2"));
        QCOMPARE(m_fake->maxRunning(), 6);
    }

    // The call column is the entry expected in the fake's log, where "(text)" or "(url)" shows
    // which form of the call reached the symboliser.
    void htmlForms_data()
    {
        QTest::addColumn<bool>("toCml");
        QTest::addColumn<bool>("byUrl");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("result");
        QTest::newRow("simplify text") << false << false << "htmlToSimpleXHTML(text):<b>hi</b>|base="
                                       << "<b>hi</b>|base=";
        QTest::newRow("simplify url") << false << true << "htmlToSimpleXHTML(url):http://example.org/a.html"
                                      << "http://example.org/a.html";
        QTest::newRow("cml text") << true << false << "htmlToCML(text):<b>hi</b>|base=" << "<b>hi</b>|base=";
        QTest::newRow("cml url") << true << true << "htmlToCML(url):http://example.org/a.html"
                                 << "http://example.org/a.html";
    }
    void htmlForms()
    {
        QFETCH(bool, toCml);
        QFETCH(bool, byUrl);
        QFETCH(QString, call);
        QFETCH(QString, result);
        // The calls need not be held, as there is one request and just its way through is checked.
        m_fake->hold(false);
        WSymbolisationClient client;
        Recorder recorder(client);
        const QString html = QStringLiteral("<b>hi</b>");
        const QUrl url(QStringLiteral("http://example.org/a.html"));
        // The type of the argument, QUrl or QString, picks the overload, so the four branches
        // cover both forms of both calls.
        if (toCml && byUrl)
            client.htmlToCML(kCredentials, kParse, kWordlists, url, 8);
        else if (toCml)
            client.htmlToCML(kCredentials, kParse, kWordlists, html, 8);
        else if (byUrl)
            client.htmlToSimpleXHTML(kCredentials, url, 8);
        else
            client.htmlToSimpleXHTML(kCredentials, html, 8);
        QTRY_COMPARE(recorder.count(), 1);
        // Compares the whole log, so a second or a different call would fail too.
        QCOMPARE(m_fake->calls(), QStringList { call });
        QCOMPARE(recorder.deliveries.first().result, result);
        QCOMPARE(recorder.deliveries.first().userData, 8);
    }

    // Lines end at a newline character alone, and empty ones are kept: "x" with a newline after it
    // gives "x" and an empty line.
    void xeldaLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty line kept") << "a\n\nb" << QStringList { "a", "", "b" };
        // An empty text gives a list with one empty line, not an empty list.
        QTest::newRow("empty text") << "" << QStringList { "" };
        QTest::newRow("one line") << "only" << QStringList { "only" };
        QTest::newRow("trailing newline") << "x\n" << QStringList { "x", "" };
        QTest::newRow("carriage return stays") << "a\r\nb" << QStringList { "a\r", "b" };
    }
    void xeldaLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        m_fake->hold(false);
        WSymbolisationClient client;
        // The list is kept as it came. The Recorder joins lines into one string, in which a list
        // with one empty line and an empty list look the same.
        QStringList got;
        int answers = 0;
        connect(&client, &WSymbolisationClient::testXeldaComplete, this,
                [&](const QStringList& result, int, bool) {
                    got = result;
                    ++answers;
                });
        client.testXelda(kCredentials, kParse, text, 0);
        QTRY_COMPARE(answers, 1);
        QCOMPARE(got, lines);
    }

    // Three ways to fail: no symboliser at all, a stub in its place, and a call that reports
    // failure. Each has to end in a signal with success false, or a caller would wait for good.
    void failureStillAnswers_data()
    {
        QTest::addColumn<QString>("symboliser");
        QTest::newRow("none installed, no application") << "none";
        QTest::newRow("placeholder") << "placeholder";
        QTest::newRow("failing call") << "failing";
    }
    void failureStillAnswers()
    {
        QFETCH(QString, symboliser);
        // Lives on the stack, so it must be replaced as the override before this function returns.
        WStubSymboliser stub;
        m_fake->hold(false);
        if (symboliser == QLatin1String("none"))
            WSymboliserAccess::setSymboliserOverride(nullptr);
        else if (symboliser == QLatin1String("placeholder"))
            WSymboliserAccess::setSymboliserOverride(&stub);
        else
            m_fake->setFailing(true);
        WSymbolisationClient client;
        Recorder recorder(client);
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("t"), 1);
        client.testXelda(kCredentials, kParse, QStringLiteral("x"), 2);
        client.conceptToSymbol(kCredentials, kRender, WAbstractSymboliser::FullURI, kWordlists, concepts({ "q" }), 3);
        QTRY_COMPARE(recorder.count(), 3);
        // Put back before the checks below, since a failing check returns at once and would leave
        // the local stub installed.
        WSymboliserAccess::setSymboliserOverride(m_fake);
        for (const Delivery& d : recorder.deliveries) {
            QVERIFY2(!d.success, qPrintable(d.kind));
            // A failed lookup has no pictures but still carries the concepts it was asked for,
            // which leaves " for q". The failed text request gives a document without a title.
            if (d.kind == QLatin1String("testXelda"))
                QCOMPARE(d.result, QString()); // one empty line
            else if (d.kind == QLatin1String("conceptToSymbol"))
                QCOMPARE(d.result, QStringLiteral(" for q"));
            else
                QCOMPARE(d.result, QString());
        }
    }

    // "orphan" is inside the fake and "dropped" waits behind it when the client goes. The running
    // call finishes unheard and gives back its slot; the waiting one does not start.
    void destroyedClientReleasesItsSlotSilently()
    {
        auto* client = new WSymbolisationClient;
        int answers = 0;
        connect(client, &WSymbolisationClient::symbolisationComplete, this, [&answers] { ++answers; });
        client->textToCML(kCredentials, kParse, kWordlists, QStringLiteral("orphan"), 1);
        client->textToCML(kCredentials, kParse, kWordlists, QStringLiteral("dropped"), 2);
        QTRY_COMPARE(m_fake->running(), 1);
        QCOMPARE(limiter().runningRequests(), 1);
        // Taken while the call is held, when the thread surely exists. The QPointer becomes null
        // when the thread object is deleted.
        QPointer<QThread> worker(m_fake->threadOf(QStringLiteral("orphan")));
        QVERIFY(worker);
        // The call is released after this line, so a destructor that waited for its worker would
        // hang here.
        delete client;
        m_fake->releaseAll();
        // The slot must come back although the client that took it no longer exists.
        QTRY_COMPARE(limiter().runningRequests(), 0);
        // The worker reclaims itself once its call is through.
        QTRY_VERIFY(worker.isNull());
        // Long enough for a late signal or for "dropped" to show up in the checks below.
        QTest::qWait(30);
        QCOMPARE(answers, 0);
        QCOMPARE(m_fake->calls(), QStringList { "textToCML:orphan" });
    }

    void receiverMayDeleteTheClient()
    {
        // A caller that is done with its client deletes it from the slot.
        m_fake->hold(false);
        // The QPointer becomes null on deletion, which is what the test waits for.
        QPointer<WSymbolisationClient> client = new WSymbolisationClient;
        int answers = 0;
        connect(client, &WSymbolisationClient::symbolisationComplete, this, [&] {
            ++answers;
            // The client is still emitting its signal here, so after the slot returns its code may
            // not touch its own members.
            delete client.data();
        });
        client->textToCML(kCredentials, kParse, kWordlists, QStringLiteral("once"), 0);
        QTRY_VERIFY(client.isNull());
        QCOMPARE(answers, 1);
    }

    void withoutTheLimiter()
    {
        // Four slots are taken elsewhere; a client that does not use the
        // limiter runs anyway and takes no slot.
        WSymbolisationClient busy[4];
        for (int i = 0; i < 4; ++i)
            busy[i].textToCML(kCredentials, kParse, kWordlists, QStringLiteral("busy%1").arg(i), i);
        // Waits until the four slots are really in use; otherwise w1 could start through the
        // limiter.
        QTRY_COMPARE(m_fake->running(), 4);

        WSymbolisationClient waiting;
        Recorder recorder(waiting);
        waiting.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("w1"), 1);
        QCOMPARE(waiting.waitingUserData(WSymbolisationClient::TextToCMLKind), QList<int> { 1 });
        // Clearing the flag starts what waited for a slot.
        waiting.setUseGlobalRequestLimiter(false);
        QVERIFY(!waiting.useGlobalRequestLimiter());
        // Five calls run with four slots taken, so w1 started beyond the limit and was not
        // counted.
        QTRY_COMPARE(m_fake->running(), 5);
        QCOMPARE(limiter().runningRequests(), 4);
        // Still one request of a kind at a time.
        waiting.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("w2"), 2);
        QCOMPARE(waiting.waitingUserData(WSymbolisationClient::TextToCMLKind), QList<int> { 2 });
        // Ending w1 lets w2 start while all four slots are still taken: the wait was for the kind,
        // not for a slot.
        m_fake->release(QStringLiteral("w1"));
        QTRY_VERIFY(m_fake->calls().contains(QStringLiteral("textToCML:w2")));
        QCOMPARE(limiter().runningRequests(), 4);
        m_fake->release(QStringLiteral("w2"));
        // Both answers are in, so the workers are done with their calls when the slots are counted
        // again.
        QTRY_COMPARE(recorder.count(), 2);
        // Its workers gave back no slot they did not take.
        QCOMPARE(limiter().runningRequests(), 4);
        m_fake->releaseAll();
        QTRY_COMPARE(limiter().runningRequests(), 0);
    }

    void removingTheSymboliserWaitsForItsCalls()
    {
        // Whoever replaces or deletes the symboliser waits until no worker
        // is inside it any more.
        WSymbolisationClient client;
        client.textToCML(kCredentials, kParse, kWordlists, QStringLiteral("slow"), 1);
        // The call has to be inside the fake before the override is removed, or there would be
        // nothing to wait for.
        QTRY_COMPARE(m_fake->running(), 1);
        // Atomic because the helper thread writes it while this thread goes on.
        std::atomic<bool> released { false };
        // The release has to come from another thread, since this one is blocked in
        // setSymboliserOverride until the call ends.
        std::thread releaser([this, &released] {
            // Gives this thread time to enter setSymboliserOverride while the call is still held.
            // Without the pause the call could be over before the removal begins, and the test
            // would show nothing.
            QThread::msleep(100);
            released = true;
            m_fake->releaseAll();
        });
        WSymboliserAccess::setSymboliserOverride(nullptr);
        // Read right after the return and before the join. By the time the helper has finished,
        // the call may have ended anyway, and a removal that did not wait would go unnoticed.
        const bool callEnded = m_fake->finishedCalls() == 1;
        // Joined before the checks, because a failing check returns and a std::thread destroyed
        // while joinable ends the program.
        releaser.join();
        QVERIFY(released);
        QVERIFY(callEnded);
        // Restores the state that init() left, with the fake installed again before cleanup().
        WSymboliserAccess::setSymboliserOverride(m_fake);
    }
};

PARLANCE_TEST(tst_SymbolisationClient)
#include "tst_SymbolisationClient.moc"
