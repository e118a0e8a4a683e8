/*
 * Starts one server for the whole class and sends it requests through the SOAP client. Most
 * comparisons follow one pattern: call the symboliser directly, make the same call through
 * client(), then compare the two results, so no expected output has to be written down here. The
 * other tests cover building the endpoint from arguments, refused and failing calls, the wordlist
 * store, and one client used from several threads. The symboliser and the server are shared by the
 * tests, made once in initTestCase and deleted in cleanupTestCase.
 */
#include "WFunctionThread.h"
#include "WServiceFixture.h"
#include "WTestRegistry.h"

#include "WCmlCC.h"
#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"
#include "WSoapSymboliser.h"
#include "WSoapWordlistStore.h"
#include "WSymboliserRenderOptions.h"
#include "WWordlistInfoList.h"

using namespace service_test;

// The SOAP client symboliser against the real server thread: every
// operation gives what the symboliser itself gives when called directly.
class tst_SoapSymboliser : public QObject
{
    Q_OBJECT

private:
    // Both pointers are owned by this class and start null, so that cleanupTestCase can delete
    // them even if initTestCase stopped early.
    ProvidedSymboliser* m_symboliser = nullptr;
    Server* m_server = nullptr;

    // Makes a new client for each call and sets only the port, since the default host is already
    // 127.0.0.1. The test object is passed as parent and takes care of deletion, so callers must
    // not delete the result.
    WSoapSymboliser* client()
    {
        auto* c = new WSoapSymboliser(this);
        c->setPort(m_server->thread.port());
        return c;
    }

private slots:
    void initTestCase()
    {
        m_symboliser = new ProvidedSymboliser;
        // A failed check returns at once, before the server is made. Qt Test then runs none of the
        // test functions, so they can rely on both pointers.
        QVERIFY2(m_symboliser->ok, "The symboliser needs the kit and the build's English database.");
        m_server = new Server;
        QVERIFY(m_server->thread.isListening());
    }
    void cleanupTestCase()
    {
        // Reverse order of creation: the server goes while the symboliser still exists.
        delete m_server;
        delete m_symboliser;
    }

    // The path is appended as given, with its own leading slash, and without one the endpoint ends
    // after the port. A port that is not a number becomes 0 and does not fall back to 16627.
    void endpointFromOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("endpoint");
        QTest::newRow("defaults") << QStringList{"program"} << QByteArray("http://127.0.0.1:16627");
        QTest::newRow("all three") << QStringList{"--soap-server=example.org", "--soap-port=8080",
                                                  "--soap-path=/symbolisation"}
                                   << QByteArray("http://example.org:8080/symbolisation");
        // The second server replaces the first, while the port that was not given keeps its
        // default.
        QTest::newRow("later wins") << QStringList{"--soap-server=a", "--soap-server=b"}
                                    << QByteArray("http://b:16627");
        QTest::newRow("port not a number") << QStringList{"--soap-port=abc"} << QByteArray("http://127.0.0.1:0");
        QTest::newRow("prefix in other letter case ignored") << QStringList{"--SOAP-PORT=1"}
                                                             << QByteArray("http://127.0.0.1:16627");
    }
    // Only the address is put together here; no request is sent, so the hosts need not exist.
    void endpointFromOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, endpoint);
        WSoapSymboliser symboliser;
        symboliser.applyArguments(arguments);
        QCOMPARE(symboliser.endpoint(), endpoint);
    }

    // The rows aim at what XML transport can damage: characters that need escaping, such as & and
    // <, and characters outside a single-byte set, such as the long dash and curly quotes. Empty
    // text must succeed as well.
    void textToCMLIsTheDirectResult_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("sentence") << "The cat sat on the mat.";
        QTest::newRow("two sentences") << "Dogs run fast. I like green apples!";
        QTest::newRow("markup characters") << "Tom & Jerry <3 \"cheese\"";
        QTest::newRow("beyond Latin-1") << "The café serves crème brûlée — “nice”.";
        QTest::newRow("empty") << "";
    }
    void textToCMLIsTheDirectResult()
    {
        QFETCH(QString, text);
        WCml direct;
        QString error;
        QVERIFY2(m_symboliser->symboliser.textToCML(WSymboliserCredentials(), english(), WSymboliserWordlistOptions(),
                                                    text, direct, error),
                 qPrintable(error));
        WCml remote;
        QVERIFY2(client()->textToCML(WSymboliserCredentials(), english(), WSymboliserWordlistOptions(), text, remote,
                                     error),
                 qPrintable(error));
        // Comparing the XML forms covers the whole document tree in one check.
        QCOMPARE(xmlOf(remote), xmlOf(direct));
    }

    // The lists carry no code of their own in this check, so position is what ties a result to its
    // request: list i of the direct call must match list i + 1 of the remote one.
    void conceptToSymbolAppendsOneListPerCode()
    {
        WCmlChildObjectList<WCmlCC> codes;
        for (const char* code : {"10100000000000001", "0", "12345"}) {
            WCmlCC cc;
            cc.setConceptCode(QString::fromLatin1(code));
            cc.setLanguage(WCml::English_UK);
            codes.append(cc);
        }
        QList<WCmlChildObjectList<WCmlSymbol>> direct;
        QString error;
        QVERIFY(m_symboliser->symboliser.conceptToSymbol(WSymboliserCredentials(), WSymboliserRenderOptions(),
                                                         WAbstractSymboliser::LocalPath, WSymboliserWordlistOptions(),
                                                         codes, direct, error));
        QList<WCmlChildObjectList<WCmlSymbol>> remote;
        remote.append(WCmlChildObjectList<WCmlSymbol>()); // kept: the client appends
        QVERIFY2(client()->conceptToSymbol(WSymboliserCredentials(), WSymboliserRenderOptions(),
                                           WAbstractSymboliser::LocalPath, WSymboliserWordlistOptions(), codes,
                                           remote, error),
                 qPrintable(error));
        // The placeholder counts too: if the direct call gives three lists, the remote one must
        // hold four.
        QCOMPARE(remote.size(), 1 + direct.size());
        for (int i = 0; i < direct.size(); ++i) {
            // Must come before the inner loop: a failed comparison returns here, so at(j) cannot
            // run past a shorter remote list.
            QCOMPARE(remote.at(i + 1).size(), direct.at(i).size());
            for (int j = 0; j < direct.at(i).size(); ++j)
                QCOMPARE(remote.at(i + 1).at(j).main(), direct.at(i).at(j).main());
        }
    }

    void htmlAndXhtmlAreTheDirectResults()
    {
        const QString html = "<html><body><p>The <b>dog</b> runs.</p><p>A red car.</p></body></html>";
        QString directXhtml, remoteXhtml, error;
        QVERIFY(m_symboliser->symboliser.htmlToSimpleXHTML(WSymboliserCredentials(), html, QUrl(), directXhtml,
                                                           error));
        QVERIFY2(client()->htmlToSimpleXHTML(WSymboliserCredentials(), html, QUrl(), remoteXhtml, error),
                 qPrintable(error));
        QCOMPARE(remoteXhtml, directXhtml);

        WCml directCml, remoteCml;
        QVERIFY(m_symboliser->symboliser.htmlToCML(WSymboliserCredentials(), english(), WSymboliserWordlistOptions(),
                                                   html, QUrl(), directCml, error));
        QVERIFY2(client()->htmlToCML(WSymboliserCredentials(), english(), WSymboliserWordlistOptions(), html, QUrl(),
                                     remoteCml, error),
                 qPrintable(error));
        QCOMPARE(xmlOf(remoteCml), xmlOf(directCml));

        QString directOut, remoteOut;
        QVERIFY(m_symboliser->symboliser.cmlToXHTML(WSymboliserCredentials(), WSymboliserRenderOptions(),
                                                    WSymboliserWordlistOptions(), directCml,
                                                    WAbstractSymboliser::DocumentFragment, directOut, error));
        // The client is given directCml, not remoteCml, so that both calls start from the same
        // document and this step is judged on its own.
        QVERIFY2(client()->cmlToXHTML(WSymboliserCredentials(), WSymboliserRenderOptions(),
                                      WSymboliserWordlistOptions(), directCml, WAbstractSymboliser::DocumentFragment,
                                      remoteOut, error),
                 qPrintable(error));
        QCOMPARE(remoteOut, directOut);

        QString directDump, remoteDump;
        QVERIFY(m_symboliser->symboliser.testXelda(WSymboliserCredentials(), english(), "The dogs ran.", directDump,
                                                   error));
        QVERIFY2(client()->testXelda(WSymboliserCredentials(), english(), "The dogs ran.", remoteDump, error),
                 qPrintable(error));
        QCOMPARE(remoteDump, directDump);
    }

    // A page address is fetched by the server under its own limits: a
    // service caller cannot make it read a page on this machine.
    void pageAddressesOfThisMachineAreRefused()
    {
        // A marker value: a refused call must leave the output string as it was.
        QString xhtml = "untouched";
        QString error;
        // Uses the test server's own port, where something is known to listen, so the refusal
        // cannot be mistaken for a closed port.
        QVERIFY(!client()->htmlToSimpleXHTML(WSymboliserCredentials(),
                                             QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server->thread.port())),
                                             xhtml, error));
        // The second part of the prefix shows that the server answered with a fault, as opposed to
        // the client failing to connect.
        QVERIFY2(error.startsWith("Soap Fault: Processing failed\n"), qPrintable(error));
        QCOMPARE(xhtml, QStringLiteral("untouched"));
        QVERIFY(!client()->htmlToSimpleXHTML(WSymboliserCredentials(), QUrl(QStringLiteral("file:///etc/passwd")),
                                             xhtml, error));
    }

    // A failure inside the symboliser arrives as a fixed first line followed by the symboliser's
    // own text, and the two are compared in full.
    void failuresAreFaultTexts()
    {
        WCml cml;
        QString error;
        QVERIFY(!client()->textToCML(WSymboliserCredentials(), english(), WSymboliserWordlistOptions(), "FAIL",
                                     cml, error));
        QCOMPARE(error, QStringLiteral("Soap Fault: Processing failed\n") + TestSymboliser::failureText());

        // No server is expected at this port. The rest of the message depends on the system, so
        // only the prefix is checked.
        WSoapSymboliser nowhere;
        nowhere.setPort(freePort());
        QVERIFY(!nowhere.testXelda(WSymboliserCredentials(), english(), "dog", error, error));
        QVERIFY2(error.startsWith("Soap Fault: "), qPrintable(error));
    }

    // Both calls must return false, and the listing must also give a reason, so that a caller has
    // something to show.
    void wordlistStoreAsksNothing()
    {
        WSoapWordlistStore store;
        QVERIFY(!store.initialize());
        WWordlistInfoList lists;
        QString error;
        QVERIFY(!store.enumerateWordlists(WSymboliserCredentials(), lists, error));
        QVERIFY(!error.isEmpty());
    }

    // Calls from many threads at once each get their own answer.
    void concurrentCalls()
    {
        // One client is shared by all four threads, which is the point of the test. It is made
        // before they start and outlives them.
        WSoapSymboliser* c = client();
        QList<QThread*> threads;
        QAtomicInt good = 0;
        for (int t = 0; t < 4; ++t) {
            // The thread number is captured by value because the loop variable changes while the
            // threads run. The counter is shared by reference and therefore atomic.
            threads << WFunctionThread::create([c, t, &good] {
                for (int i = 0; i < 5; ++i) {
                    QString result, error;
                    // Each text is unique, for example dog2x3 for thread 2 and round 3, so an
                    // answer that belongs to another call does not count as good.
                    const QString text = QStringLiteral("dog%1x%2").arg(t).arg(i);
                    if (c->testXelda(WSymboliserCredentials(), english(), text, result, error)
                        && result.contains(text))
                        good.fetchAndAddRelaxed(1);
                }
            });
            threads.last()->start();
        }
        for (QThread* t : threads) {
            // A QThread must have finished before it is deleted. Waiting also makes the relaxed
            // read of the counter below see every increment.
            QVERIFY(t->wait(120000));
            delete t;
        }
        // Four threads with five calls each make 20.
        QCOMPARE(good.loadRelaxed(), 20);
    }
};

PARLANCE_TEST(tst_SoapSymboliser)
#include "tst_SoapSymboliser.moc"
