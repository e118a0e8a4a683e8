/*
 * Posts SOAP envelopes over a real socket to a server thread that lives for the whole run, and
 * checks the HTTP status and fragments of the answer's bytes. initTestCase makes the symboliser
 * and then the server, and the tests reach that server through port(). Tables of request bodies
 * feed answers and numbersWithSpaceAroundThem, while failureDetailByCaller skips the network and
 * calls the operations class with a hand-made context. Because the tests share one server, those
 * that strain it finish by checking that a plain testXelda request is still answered with 200.
 */
#include "WServiceFixture.h"
#include "WTestRegistry.h"

#include "WOrvantoOperations.h"
#include "WSoapServerLexicalWordlistMap.h"
#include "WWebServiceAuthProvider.h"

#include "stdsoap2.h"

#include <atomic>
#include <thread>

using namespace service_test;

// The service's operations as any SOAP toolkit meets them: envelopes posted
// to the real server thread over a socket, answers read as bytes.
class tst_OrvantoWire : public QObject
{
    Q_OBJECT

private:
    // Both pointers start as null because initTestCase can stop half way: if the symboliser is not
    // ok, no server is made, and cleanupTestCase, which Qt Test still runs, then deletes a null
    // pointer, which does nothing.
    ProvidedSymboliser* m_symboliser = nullptr;
    Server* m_server = nullptr;

    // Asks the thread each time instead of keeping the number, so it may be called only after
    // initTestCase has made m_server.
    quint16 port() const { return quint16(m_server->thread.port()); }

private slots:
    void initTestCase()
    {
        // The symboliser is made before the server and deleted after it, so that it exists for as
        // long as the server thread can take requests.
        m_symboliser = new ProvidedSymboliser;
        // A failed check returns from initTestCase at once, and Qt Test then runs none of the test
        // functions, so none of them meets a null m_server.
        QVERIFY2(m_symboliser->ok, "The symboliser needs the kit and the build's English database.");
        m_server = new Server;
        QVERIFY(m_server->thread.isListening());
    }
    void cleanupTestCase()
    {
        // The server goes first, in the reverse of the order of creation, so that no request can
        // be running when the symboliser is deleted.
        delete m_server;
        delete m_symboliser;
    }

    // Every request element gets the answer of its operation; missing parts
    // get the fault that says so, and no operation "succeeds" without its
    // input.
    void answers_data()
    {
        // The body column holds only what goes inside the SOAP body, as answers() adds the
        // envelope. Each entry of expected must occur somewhere in the answer; their order does
        // not matter.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArrayList>("expected");
        // Two sets of options serve the rows: the operations that read text or HTML get just a
        // language, those that produce symbols or XHTML get the symbol settings.
        const QByteArray parse = "<options><language>English_UK</language></options>";
        const QByteArray render = "<options><symset>Pelpavix</symset><coloredSymbols>true</coloredSymbols>"
                                  "<basesize>50</basesize><languageLevel>0</languageLevel></options>";
        // These texts are matched literally, so a change to the wording of the service's fault has
        // to be made here and in soap12IsAnsweredIn12 as well.
        const QByteArray missing = "Parameter(s) missing.";
        const QByteArray missingDetail = "You did not supply all the necessary data for the operation.";

        // The rows use the prefix "o" without declaring it, so the envelope has to bind it to the
        // service namespace. The space in "<cc " asks for a start tag with attributes; a bare
        // "<cc>" would not match.
        QTest::newRow("textToCML") << QByteArray("<o:textToCMLRequest>" + creds() + parse
                                                 + "<text>The cat sat on the mat.</text></o:textToCMLRequest>")
                                   << 200 << QByteArrayList{"textToCMLResponse", "cat", "<cc "};
        // A missing part is reported with the Server code, whereas an unknown element or a bad
        // pathFormat further down gets Client. Callers can tell the two apart by that code.
        QTest::newRow("textToCML without options")
            << QByteArray("<o:textToCMLRequest>" + creds() + "<text>cat</text></o:textToCMLRequest>") << 500
            << QByteArrayList{missing, missingDetail, "SOAP-ENV:Server"};
        QTest::newRow("textToCML without creds")
            << QByteArray("<o:textToCMLRequest>" + parse + "<text>cat</text></o:textToCMLRequest>") << 500
            << QByteArrayList{missing};
        // The request element is there but declared nil, so there is nothing inside it to read. It
        // must end in the same fault as a request that lacks some of its parts.
        QTest::newRow("textToCML nil") << QByteArray("<o:textToCMLRequest xmlns:xsi=\"http://www.w3.org/2001/"
                                                     "XMLSchema-instance\" xsi:nil=\"true\"/>")
                                       << 500 << QByteArrayList{missing};
        // An operation is chosen by namespace and local name, not by prefix. This row and the next
        // send the same prefix "x" and the same content; just the namespace bound to it differs,
        // and that alone turns 200 into "not implemented".
        QTest::newRow("another prefix for the service namespace")
            << QByteArray("<x:textToCMLRequest xmlns:x=\"http://schemas.parlance.invalid/orvanto\">" + creds() + parse
                          + "<text>dog</text></x:textToCMLRequest>")
            << 200 << QByteArrayList{"textToCMLResponse", "dog"};
        QTest::newRow("the same name in another namespace")
            << QByteArray("<x:textToCMLRequest xmlns:x=\"urn:elsewhere\">" + creds() + parse
                          + "<text>dog</text></x:textToCMLRequest>")
            << 500 << QByteArrayList{"not implemented", "SOAP-ENV:Client"};
        // The fault repeats the element's name with the prefix the caller sent, hence "o:" in the
        // expected text.
        QTest::newRow("an element no operation has")
            << QByteArray("<o:translateRequest>" + creds() + "</o:translateRequest>") << 500
            << QByteArrayList{"Method 'o:translateRequest' not implemented"};
        // Two concepts are sent in one request, the second with code "0", and the call as a whole
        // must still succeed. The row asks for a <symbols> element, not for a particular picture.
        QTest::newRow("conceptToSymbol") << QByteArray("<o:conceptToSymbolRequest>" + creds() + render
                                                       + "<pathFormat>LocalPath</pathFormat>"
                                                         "<concept code=\"10100000000000001\" pos=\"\" base=\"the\" "
                                                         "language=\"English_UK\"/>"
                                                         "<concept code=\"0\" pos=\"\" base=\"x\" "
                                                         "language=\"English_UK\"/>"
                                                         "</o:conceptToSymbolRequest>")
                                         << 200 << QByteArrayList{"conceptToSymbolResponse", "<symbols>"};
        // pathFormat is accepted as a name or as a number. This row and the next mark the upper
        // end of the range: 1 is served, 2 is refused with a Client fault.
        QTest::newRow("pathFormat by number") << QByteArray("<o:conceptToSymbolRequest>" + creds() + render
                                                            + "<pathFormat>1</pathFormat><concept code=\"1\" pos=\"\" "
                                                              "base=\"x\" language=\"English_UK\"/>"
                                                              "</o:conceptToSymbolRequest>")
                                              << 200 << QByteArrayList{"conceptToSymbolResponse"};
        QTest::newRow("pathFormat out of range") << QByteArray("<o:conceptToSymbolRequest>" + creds() + render
                                                               + "<pathFormat>2</pathFormat><concept code=\"1\" "
                                                                 "pos=\"\" base=\"x\" language=\"English_UK\"/>"
                                                                 "</o:conceptToSymbolRequest>")
                                                 << 500 << QByteArrayList{"SOAP-ENV:Client"};
        // Names of the enumeration are compared with their letter case: "LocalPath" is served
        // above, "localpath" is refused as no value at all.
        QTest::newRow("pathFormat in other letter case")
            << QByteArray("<o:conceptToSymbolRequest>" + creds() + render
                          + "<pathFormat>localpath</pathFormat><concept code=\"1\" pos=\"\" base=\"x\" "
                            "language=\"English_UK\"/></o:conceptToSymbolRequest>")
            << 500 << QByteArrayList{"SOAP-ENV:Client"};
        // The options and the path format are complete here, so the empty list of concepts is what
        // counts as the missing part.
        QTest::newRow("conceptToSymbol without a concept")
            << QByteArray("<o:conceptToSymbolRequest>" + creds() + render
                          + "<pathFormat>FullURI</pathFormat></o:conceptToSymbolRequest>")
            << 500 << QByteArrayList{missing};
        // The HTML travels escaped, as the text of encodedHtml: the XML reader turns "&lt;p&gt;"
        // back into "<p>", and the operation then gets "<p>The dog runs.</p>" as one string.
        QTest::newRow("htmlToSimpleXHTML by text")
            << QByteArray("<o:htmlToSimpleXHTMLRequest>" + creds()
                          + "<encodedHtml>&lt;p&gt;The dog runs.&lt;/p&gt;</encodedHtml></o:htmlToSimpleXHTMLRequest>")
            << 200 << QByteArrayList{"htmlToSimpleXHTMLResponse", "dog runs"};
        // Either a page or the text itself will do as input, so the fault is due only when both
        // are absent. The same rule is checked for htmlToCML below.
        QTest::newRow("htmlToSimpleXHTML with neither page nor text")
            << QByteArray("<o:htmlToSimpleXHTMLRequest>" + creds() + "</o:htmlToSimpleXHTMLRequest>") << 500
            << QByteArrayList{missing, missingDetail};
        QTest::newRow("htmlToCML by text")
            << QByteArray("<o:htmlToCMLRequest>" + creds() + "<encodedHtml>&lt;p&gt;The dog.&lt;/p&gt;</encodedHtml>"
                          + parse + "</o:htmlToCMLRequest>")
            << 200 << QByteArrayList{"htmlToCMLResponse", "dog"};
        QTest::newRow("htmlToCML without options")
            << QByteArray("<o:htmlToCMLRequest>" + creds()
                          + "<encodedHtml>&lt;p&gt;dog&lt;/p&gt;</encodedHtml></o:htmlToCMLRequest>")
            << 500 << QByteArrayList{missing};
        QTest::newRow("htmlToCML with neither page nor text")
            << QByteArray("<o:htmlToCMLRequest>" + creds() + parse + "</o:htmlToCMLRequest>") << 500
            << QByteArrayList{missing};
        // The document holds one paragraph with one word, and the answer must still contain that
        // word, so the text has to survive the way from CML to XHTML.
        QTest::newRow("cmlToXHTML")
            << QByteArray("<o:cmlToXHTMLRequest>" + creds() + render
                          + "<cml><body><cp language=\"English_UK\"><cs><cmap><text>dog</text></cmap></cs></cp>"
                            "</body></cml><outputformat>DocumentFragment</outputformat></o:cmlToXHTMLRequest>")
            << 200 << QByteArrayList{"cmlToXHTMLResponse", "dog"};
        QTest::newRow("cmlToXHTML without cml")
            << QByteArray("<o:cmlToXHTMLRequest>" + creds() + render
                          + "<outputformat>FullDocument</outputformat></o:cmlToXHTMLRequest>")
            << 500 << QByteArrayList{missing};
        QTest::newRow("testXelda") << QByteArray("<o:testXeldaRequest>" + creds() + parse
                                                 + "<text>dogs</text></o:testXeldaRequest>")
                                   << 200 << QByteArrayList{"testXeldaResponse"};
        // The wordlist rows match the whole faultcode element, so the code must be exactly
        // SOAP-ENV:Client. The absence of a reason is checked in wordlistFaultsCarryNoReason.
        QTest::newRow("renameWordlist") << QByteArray("<o:renameWordlistRequest>" + creds()
                                                      + "<wordlistid>{00000000-0000-0000-0000-000000000001}"
                                                        "</wordlistid><name>x</name></o:renameWordlistRequest>")
                                        << 500 << QByteArrayList{"<faultcode>SOAP-ENV:Client</faultcode>"};
        QTest::newRow("enumerateWordlists") << QByteArray("<o:enumerateWordlistsRequest>" + creds()
                                                          + "</o:enumerateWordlistsRequest>")
                                            << 500 << QByteArrayList{"<faultcode>SOAP-ENV:Client</faultcode>"};
        QTest::newRow("createWordlist with a context out of range")
            << QByteArray("<o:createWordlistRequest>" + creds()
                          + "<context>50</context><name>x</name></o:createWordlistRequest>")
            << 500 << QByteArrayList{"SOAP-ENV:Client"};
    }
    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArrayList, expected);
        const Answer answer = post(port(), envelope(body));
        // The answer's body is the failure message, so that a wrong status shows the fault the
        // service gave and not just two numbers.
        QVERIFY2(answer.status == status, answer.body.constData());
        for (const QByteArray& text : expected)
            QVERIFY2(answer.body.contains(text), qPrintable(text + " not in " + answer.body));
    }

    // A wordlist operation's fault says nothing: no reason, no detail.
    void wordlistFaultsCarryNoReason()
    {
        const Answer answer = post(port(), envelope("<o:destroyWordlistRequest>" + creds()
                                                    + "<wordlistid>x</wordlistid></o:destroyWordlistRequest>"));
        QCOMPARE(answer.status, 500);
        // A fault without a faultstring element and one with an empty element both count as giving
        // no reason.
        QVERIFY2(!answer.body.contains("<faultstring>") || answer.body.contains("<faultstring></faultstring>"),
                 answer.body.constData());
        QVERIFY(!answer.body.contains("<detail>"));
    }

    // Asked in SOAP 1.2, the service answers in 1.2: its faults carry the
    // 1.2 code, reason and detail.
    void soap12IsAnsweredIn12()
    {
        // This namespace, passed as the envelope's third argument, is what makes the request SOAP
        // 1.2; the content type application/soap+xml goes with it. The empty second argument means
        // that no header entries are sent.
        const QByteArray v12 = "http://www.w3.org/2003/05/soap-envelope";
        const Answer ok = post(port(),
                               envelope("<o:testXeldaRequest>" + creds()
                                            + "<options><language>English_UK</language></options>"
                                              "<text>dog</text></o:testXeldaRequest>",
                                        QByteArray(), v12),
                               "application/soap+xml; charset=utf-8");
        QCOMPARE(ok.status, 200);
        // The 1.2 namespace must come back in the answer, so it is not enough that the service
        // accepts the request and replies in 1.1.
        QVERIFY2(ok.body.contains(v12), ok.body.constData());
        const Answer fault =
            post(port(), envelope("<o:textToCMLRequest>" + creds() + "<text>x</text></o:textToCMLRequest>",
                                  QByteArray(), v12),
                 "application/soap+xml; charset=utf-8");
        QVERIFY2(fault.body.contains(v12), fault.body.constData());
        // SOAP 1.2 calls the code Receiver where 1.1 says Server. The request lacks its options,
        // as in "textToCML without options", so both versions are seen to report the same case.
        QVERIFY2(fault.body.contains("Receiver"), fault.body.constData());
        QVERIFY(fault.body.contains("Parameter(s) missing."));
        QVERIFY(fault.body.contains("You did not supply all the necessary data for the operation."));
    }

    // A header entry the service must understand but cannot fails the
    // request; one without the mark is skipped.
    void mustUnderstand()
    {
        // Both requests carry the same body and the same Trace entry, so the mustUnderstand mark
        // is the one thing that can change the result.
        const QByteArray body = "<o:testXeldaRequest>" + creds()
                                + "<options><language>English_UK</language></options>"
                                  "<text>dog</text></o:testXeldaRequest>";
        const Answer refused = post(port(), envelope(body, "<t:Trace xmlns:t=\"urn:t\" "
                                                           "SOAP-ENV:mustUnderstand=\"1\">x</t:Trace>"));
        QCOMPARE(refused.status, 500);
        QVERIFY2(refused.body.contains("MustUnderstand"), refused.body.constData());
        const Answer served = post(port(), envelope(body, "<t:Trace xmlns:t=\"urn:t\">x</t:Trace>"));
        QCOMPARE(served.status, 200);
    }

    // Outside the trusted loopback thread, an account no one created is
    // refused, a symboliser failure reaches the caller as a general sentence
    // while the trusted local caller gets the whole text.
    void untrustedCallersAreChecked()
    {
        // Emptied first, so that nothing the provider kept from earlier requests can decide on the
        // account used below.
        WWebServiceAuthProvider::instance().clearCache();
        // A second server with its own port, made without trust in loopback callers. The shared
        // m_server does trust them, so it could not show the refusal.
        Server untrusted(false);
        QVERIFY(untrusted.thread.isListening());
        QVERIFY(!untrusted.thread.trustsLoopback());
        const QByteArray body = "<o:textToCMLRequest>" + creds("nobody", "nothing")
                                + "<options><language>English_UK</language></options>"
                                  "<text>dog</text></o:textToCMLRequest>";
        // The request is complete, with options and text, so the account is what leads to the
        // fault.
        const Answer denied = post(quint16(untrusted.thread.port()), envelope(body));
        QCOMPARE(denied.status, 500);
        QVERIFY2(denied.body.contains("Access Denied"), denied.body.constData());
        QVERIFY(denied.body.contains("The account details you supplied were not accepted."));

        // The word FAIL in the text makes the test symboliser fail on purpose. Sent to the shared
        // server, which trusts loopback, the fault must carry the symboliser's text in full. What
        // other callers get is checked in failureDetailByCaller.
        const QByteArray failing = "<o:textToCMLRequest>" + creds()
                                   + "<options><language>English_UK</language></options>"
                                     "<text>FAIL now</text></o:textToCMLRequest>";
        const Answer trusted = post(port(), envelope(failing));
        QVERIFY2(trusted.body.contains("Processing failed"), trusted.body.constData());
        QVERIFY(trusted.body.contains(TestSymboliser::failureText().toUtf8()));
    }
    // The detail of a symboliser failure by caller: only a trusted caller
    // on 127.0.0.1 sees the symboliser's own text.
    void failureDetailByCaller_data()
    {
        QTest::addColumn<bool>("trust");
        // The peer is an IPv4 address as one number, highest byte first: in 0x7F000001 the bytes
        // are 127, 0, 0 and 1.
        QTest::addColumn<quint32>("peer");
        QTest::addColumn<bool>("whole");
        QTest::newRow("trusted, 127.0.0.1") << true << quint32(0x7F000001) << true;
        QTest::newRow("trusted, 127.0.0.2") << true << quint32(0x7F000002) << false;
        QTest::newRow("trusted, remote") << true << quint32(0x0A000001) << false;
        QTest::newRow("untrusted, 127.0.0.1") << false << quint32(0x7F000001) << false;
    }
    void failureDetailByCaller()
    {
        QFETCH(bool, trust);
        QFETCH(quint32, peer);
        QFETCH(bool, whole);
        // A bare gSOAP context with no connection behind it, so that any peer address can be
        // tried. Address and trust are set after soap_init, because that call gives the context
        // its starting state.
        struct soap context;
        soap_init(&context);
        context.ip = peer;
        WOrvantoOperations::setTrustLoopback(&context, trust);
        const QString detail = WOrvantoOperations::processingFailedDetail(&context, TestSymboliser::failureText());
        // Compares a comparison with the flag: where whole is false the detail must differ from
        // the symboliser's text, and the next check still demands that it is not empty.
        QCOMPARE(detail == TestSymboliser::failureText(), whole);
        QVERIFY(!detail.isEmpty());
        soap_done(&context);
    }

    // A client that sends half a request and goes costs the server its
    // receive time-out at most, and the next caller is served.
    void halfARequestCostsNothing()
    {
        {
            // The inner block ends the client's socket before the next request is posted. The
            // header promises 5000 bytes of body but just 18 follow, so the server is left waiting
            // for 4982 more.
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port());
            QVERIFY(socket.waitForConnected(10000));
            socket.write("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n<SOAP-ENV:Envelope");
            // abort() throws away what is still in the socket's buffer, so the bytes have to be
            // written out first or the server might see no request at all.
            socket.waitForBytesWritten(1000);
            socket.abort();
        }
        const Answer answer = post(port(), envelope("<o:testXeldaRequest>" + creds()
                                                    + "<options><language>English_UK</language></options>"
                                                      "<text>dog</text></o:testXeldaRequest>"));
        QCOMPARE(answer.status, 200);
    }

    // A program's own server serves one request at a time, yet a caller
    // that sends its request a byte at a time (or sends half of one and
    // waits) holds up no other caller: the server takes a request in whole
    // before it serves it. (Before, such a caller held the server for as
    // long as it kept sending.)
    void aSlowCallerHoldsUpNoOne()
    {
        // Connected before the other caller starts, so that the slow connection is the one the
        // server meets first.
        QTcpSocket slow;
        slow.connectToHost(QHostAddress::LocalHost, port());
        QVERIFY(slow.waitForConnected(10000));
        // The head has no blank line at its end, so the server cannot take it for a complete
        // request. At one byte every 100 ms, about 30 bytes go out in 3 s, which ends inside the
        // Host line, as the first two lines alone are 34 bytes long.
        const QByteArray head = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nX-Slow: ";
        QElapsedTimer clock;
        clock.start();
        // Both threads use done while they run, so it is atomic. answered and took are plain
        // variables: the caller thread writes them, and this thread reads them only after join().
        std::atomic<bool> done{false};
        QByteArray answered;
        qint64 took = -1;
        // The second caller needs a thread of its own because post() returns only with the answer,
        // while this thread has to go on sending bytes. The checks stay in the test's thread,
        // after the join.
        std::thread caller([&] {
            QElapsedTimer own;
            own.start();
            const Answer answer = post(port(), envelope("<o:testXeldaRequest>" + creds()
                                                        + "<options><language>English_UK</language></options>"
                                                          "<text>dog</text></o:testXeldaRequest>"));
            took = own.elapsed();
            answered = QByteArray::number(answer.status);
            // Set last, after the results are stored, and it ends the sending loop before its 3 s
            // are up.
            done = true;
        });
        // One byte every 100 ms, for 3 s or until the other caller is served.
        for (int i = 0; clock.elapsed() < 3000 && !done; ++i) {
            // The modulo starts the head again if the loop ever runs longer than the head, so
            // there is always a byte to send.
            slow.write(head.mid(i % head.size(), 1));
            slow.waitForBytesWritten(100);
            QTest::qWait(100);
        }
        // The thread must be joined before anything can return from this function: destroying a
        // std::thread that is still joinable ends the program. That is why no check stands between
        // its start and this line.
        caller.join();
        QCOMPARE(answered, QByteArray("200"));
        // The limit is half the 3 s for which the slow caller may go on. A server that waited for
        // the slow caller would answer only after those 3 s and fail here, even with status 200.
        QVERIFY2(took < 1500, qPrintable(QStringLiteral("the other caller waited %1 ms").arg(took)));
    }

    // Numbers with white space around them, as XML allows, are read as
    // numbers; four or more spaces before one once corrupted the heap in the
    // toolkit's reader and ended the host. Text that is no number is read as
    // 0, as the service always has. Whatever comes, the server goes on
    // answering.
    void numbersWithSpaceAroundThem_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The level is placed in the element exactly as given, so its white space reaches the
        // service's reader unchanged.
        const auto render = [](const QByteArray& level) {
            return QByteArray("<options><symset>Pelpavix</symset><coloredSymbols>true</coloredSymbols>"
                              "<basesize>50</basesize><languageLevel>" + level + "</languageLevel></options>");
        };
        const auto toSymbol = [&](const QByteArray& level) {
            return QByteArray("<o:conceptToSymbolRequest>" + creds() + render(level)
                              + "<pathFormat>1</pathFormat><concept code=\"1\" pos=\"\" base=\"x\" "
                                "language=\"English_UK\"/></o:conceptToSymbolRequest>");
        };
        QTest::newRow("none") << toSymbol("0");
        QTest::newRow("three spaces") << toSymbol("   0");
        // Three and four spaces stand on either side of the length at which the reader once
        // failed; the rows of 33 and 4,000 go far past it.
        QTest::newRow("four spaces") << toSymbol("    0");
        QTest::newRow("33 spaces") << toSymbol(QByteArray(33, ' ') + "0");
        QTest::newRow("spaces after") << toSymbol("0    ");
        // Uses all four characters that XML counts as white space: space, tab, line feed and
        // carriage return.
        QTest::newRow("tabs and new lines") << toSymbol("\t\n\r \t 0 \n\t");
        QTest::newRow("4,000 spaces") << toSymbol(QByteArray(4000, ' ') + "0");
        // There is no digit at all here. Like "zero" in the next row, it must be read as 0 and
        // served, not refused.
        QTest::newRow("spaces only") << toSymbol("      ");
        QTest::newRow("no number") << toSymbol("    zero");
        // Elements and attributes both hold numbers, so this row pads each kind: languageLevel has
        // four spaces in front, the attribute size five and the attribute priority six.
        QTest::newRow("attributes of a document")
            << QByteArray("<o:cmlToXHTMLRequest>" + creds() + render("    0")
                          + "<cml><body><cp language=\"English_UK\" size=\"     12\"><cs><cmap><text>dog</text>"
                            "<calt priority=\"      1\" preferred=\"true\"><text>dog</text></calt></cmap></cs></cp>"
                            "</body></cml><outputformat>DocumentFragment</outputformat></o:cmlToXHTMLRequest>");
    }
    void numbersWithSpaceAroundThem()
    {
        QFETCH(QByteArray, body);
        const Answer answer = post(port(), envelope(body));
        QVERIFY2(answer.status == 200, answer.body.constData());
        // Damage to the heap may show only after the answer has gone out, so a second, ordinary
        // request checks that the server is still there.
        const Answer after = post(port(), envelope("<o:testXeldaRequest>" + creds()
                                                   + "<options><language>English_UK</language></options>"
                                                     "<text>dog</text></o:testXeldaRequest>"));
        QCOMPARE(after.status, 200);
    }

    // A request that nests deeper than the service allows is refused with
    // a fault; the server goes on.
    void hostileRequestsAreBounded()
    {
        // The 5000 elements are opened and closed in equal number, so the XML is well formed. It
        // is also short, 3 bytes for each start tag and 4 for each end tag, 35,000 in all, so its
        // depth is what makes it unusual.
        QByteArray deep;
        for (int i = 0; i < 5000; ++i)
            deep += "<a>";
        for (int i = 0; i < 5000; ++i)
            deep += "</a>";
        const Answer nested = post(port(), envelope("<o:textToCMLRequest>" + creds() + deep
                                                    + "</o:textToCMLRequest>"));
        QCOMPARE(nested.status, 500);
        const Answer after = post(port(), envelope("<o:testXeldaRequest>" + creds()
                                                   + "<options><language>English_UK</language></options>"
                                                     "<text>dog</text></o:testXeldaRequest>"));
        QCOMPARE(after.status, 200);
    }
};

// The class has Q_OBJECT in a .cpp file, so the code that moc makes for it must be included below;
// without it the test's slots could not be found or linked.
PARLANCE_TEST(tst_OrvantoWire)
#include "tst_OrvantoWire.moc"
