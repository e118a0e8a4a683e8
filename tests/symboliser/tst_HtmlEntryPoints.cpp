/*
 * Runs the symboliser's HTML calls end to end, on page text and on pages fetched from a local test
 * server, and then checks refused fetches, rendering to XHTML and the analysis dump. One
 * symboliser and one server are made in initTestCase(), shared by the tests through two member
 * pointers and deleted in cleanupTestCase(). The server's answers are set up once and left alone
 * afterwards. realPage() is both passed in as text and served as /page.html, so both ways in are
 * tested on the same input.
 */
#include "WTestRegistry.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTest>

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlHR.h"
#include "WCmlHead.h"
#include "WCmlLink.h"
#include "WFixtureSymboliser.h"
#include "WHtmlPageFetcher.h"
#include "WHtmlTestServer.h"

// The symboliser's HTML entry points over the linguistic kit: pages by text
// and by address, the safety of fetching, hostile pages, CML to XHTML and
// the analysis dump.
class tst_HtmlEntryPoints : public QObject
{
    Q_OBJECT

private:
    // Both pointers are owned by the test object and start as null. Deleting null is harmless, so
    // cleanupTestCase() also works when initTestCase() stops before the server is made.
    WFixtureSymboliser* m_symboliser = nullptr;
    WHtmlTestServer* m_server = nullptr;

    // Credentials of a caller on an internal connection. The tests need them to read from their
    // own server, since the same page is refused to remote().
    static WSymboliserCredentials local()
    {
        WSymboliserCredentials c;
        c.setInternalConnection(true);
        return c;
    }
    // The caller's address is from a block reserved for documentation, so it belongs to no real
    // host. The internal flag is not set here, and that is what the "remote" rows of
    // refusedFetches() are about.
    static WSymboliserCredentials remote()
    {
        WSymboliserCredentials c("remote", "key", QHostAddress("203.0.113.7"));
        return c;
    }
    static WSymboliserParseOptions english()
    {
        WSymboliserParseOptions options;
        options.setLanguage(WCml::English_UK);
        return options;
    }
    // Every word of the document with its marks: *bold*, _italic_, [link].
    static QStringList marked(const WCmlContentElementList& elements, const QString& link = {})
    {
        // The marks are put on from the inside out, italic, then bold, then link, so a word that
        // is bold and italic reads *_and_* and a bold linked word reads [*x*].
        QStringList out;
        for (const WCmlContentElement* e : elements) {
            if (const auto* w = dynamic_cast<const WCmlCMap*>(e)) {
                QString t = w->text();
                if (w->italic())
                    t = "_" + t + "_";
                if (w->bold())
                    t = "*" + t + "*";
                // A word counts as linked when the address passed down is not empty, so words
                // inside a link without an address get no brackets.
                if (!link.isEmpty())
                    t = "[" + t + "]";
                out << t;
            } else if (const auto* l = dynamic_cast<const WCmlLink*>(e)) {
                // The words of a link come from a recursive call that passes its address down; for
                // a link within a link the inner address counts.
                out << marked(l->elements(), l->uri().toString());
            }
        }
        return out;
    }
    // Runs the words of all paragraphs and sentences together into one flat list. The number of
    // rules is added to the caller's counter, which therefore has to start at 0.
    static QStringList marked(const WCml& cml, int* rules = nullptr)
    {
        QStringList out;
        for (const WCmlBodyElement* e : cml.body().elements()) {
            if (rules && dynamic_cast<const WCmlHR*>(e))
                ++*rules;
            if (const auto* cp = dynamic_cast<const WCmlCP*>(e))
                for (const WCmlCS* cs : cp->sentences())
                    out << marked(cs->elements());
        }
        return out;
    }

    // One page with many troubles at once: p, li and td without end tags, b and i that overlap, a
    // script containing "<" and "&&", a style sheet, an event attribute, a javascript link and a
    // textarea. The tests look for particular words of it, so a change here has to be matched in
    // their lists of expected and banned words.
    static QString realPage()
    {
        return QString::fromUtf8(
            "<!DOCTYPE html>\n<html lang='en'><head><meta charset='utf-8'>"
            "<title>The Caf\u00e9 page</title>"
            "<style>body { font: 12px sans-serif } p > b { color: red }</style>"
            "<script>var x = 1; if (x < 2 && x > 0) { document.write('<p>injected</p>'); }</script>"
            "</head><body onload='init()'>"
            "<h1>Cats and dogs</h1>"
            "<p>The <b>cat</b> sat on the <i>mat</i>. A <a href='/dogs.html'>dog ran</a> home."
            "<p>Unclosed paragraph with a <b>bold <i>and italic</b> mix"
            "<hr>"
            "<form action='/search' method='POST'><p>Find <input name='q'>"
            "<textarea name='t'>hidden words</textarea></form>"
            "<table><tr><td>The cell<td>Another cell</table>"
            "<p>Caf\u00e9 cr\u00e8me \u2014 <a href='javascript:alert(1)'>bad link</a>"
            "<ul><li>one<li>two</ul>"
            "</body></html>");
    }

private slots:
    void initTestCase()
    {
        m_symboliser = new WFixtureSymboliser;
        // The kit ships with the build: failing to open it is a fault.
        QVERIFY2(m_symboliser->initialize(), "The linguistic kit could not be opened.");
        m_symboliser->addConcept("cat", "30000000000000001");
        m_symboliser->addConcept("dog", "30000000000000002");
        m_server = new WHtmlTestServer;
        QVERIFY(m_server->listen());
        WHtmlTestServer::Answer page;
        // The bytes have to be UTF-8 to agree with the charset named in the page's own meta tag;
        // the accented title is compared after the fetch.
        page.body = realPage().toUtf8();
        m_server->setAnswer("/page.html", page);
        WHtmlTestServer::Answer empty;
        m_server->setAnswer("/empty.html", empty);
        WHtmlTestServer::Answer big;
        // 6 MB of body, which is over the 5 MB named in the rows of refusedFetches().
        big.body = QByteArray(6 * 1024 * 1024, 'a');
        m_server->setAnswer("/big.html", big);
        // The same body is offered again without an announced length, so the limit also has to
        // hold while the data comes in and can't rest on the header alone.
        big.withLength = false;
        m_server->setAnswer("/stream.html", big);
        // A chain of eight redirects: /hop0 leads to /hop1, and so on until /hop7 leads to /hop8.
        for (int i = 0; i < 8; ++i) {
            WHtmlTestServer::Answer hop;
            hop.status = 302;
            hop.location = m_server->url(QStringLiteral("/hop%1").arg(i + 1)).toEncoded();
            m_server->setAnswer(QStringLiteral("/hop%1").arg(i), hop);
        }
        WHtmlTestServer::Answer toFile;
        toFile.status = 302;
        // The first address is plain http and just the redirect names a local file, so a check of
        // the first address alone would not stop it.
        toFile.location = "file:///etc/passwd";
        m_server->setAnswer("/tofile", toFile);
        WHtmlTestServer::Answer silent;
        silent.silent = true;
        m_server->setAnswer("/silent", silent);
    }
    void cleanupTestCase()
    {
        delete m_server;
        delete m_symboliser;
    }

    void realPageToSimpleXhtml()
    {
        QString xhtml, error;
        QVERIFY2(m_symboliser->htmlToSimpleXHTML(local(), realPage(), QUrl("https://site.test/a/"),
                                                 xhtml, error),
                 qPrintable(error));
        QDomDocument dom;
        // Reading the result back as XML shows that it is well formed, although the page has
        // unclosed and overlapping tags.
        QVERIFY(dom.setContent(xhtml));
        // The base address ends in /a/, but the link starts with a slash and so resolves from the
        // root of the host; the /a/ must not show up in it.
        QVERIFY(xhtml.contains("https://site.test/dogs.html"));
        QVERIFY(xhtml.contains("<form"));
        // One sample per source: the script tag, the text it writes, the style sheet, a link
        // address and an event attribute. The word is also the failure message, so it is clear
        // which of them came through.
        for (const char* banned : {"<script", "injected", "font:", "javascript", "onload"})
            QVERIFY2(!xhtml.contains(QLatin1String(banned)), banned);
    }

    void realPageToCml()
    {
        WCml cml;
        QString error;
        QVERIFY2(m_symboliser->htmlToCML(local(), english(), WSymboliserWordlistOptions(),
                                         realPage(), QUrl("https://site.test/a/"), cml, error),
                 qPrintable(error));
        QCOMPARE(cml.head().title(), QString::fromUtf8("The Caf\u00e9 page"));
        QCOMPARE(cml.head().forms().size(), 1);
        QCOMPARE(cml.head().forms().at(0).method(), WCmlForm::POST);
        // The page gives the action as /search; it is stored as an absolute address, worked out
        // from the base passed in.
        QCOMPARE(cml.head().forms().at(0).action(), QUrl("https://site.test/search"));
        int rules = 0;
        const QStringList words = marked(cml, &rules);
        const QString all = words.join(' ');
        QCOMPARE(rules, 1);
        QVERIFY2(words.contains("*Cats*"), qPrintable(all));
        QVERIFY2(words.contains("*cat*"), qPrintable(all));
        // The closing underscore is left out on purpose, so it makes no difference whether the
        // full stop after "mat" counts as part of the word.
        QVERIFY2(all.contains("_mat"), qPrintable(all));
        QVERIFY2(all.contains("[dog]") && all.contains("[ran]"), qPrintable(all));
        // In the page, b ends before the i opened inside it. "and" lies within both and has to
        // carry both marks.
        QVERIFY2(all.contains("*_and_*"), qPrintable(all));
        QVERIFY2(all.contains(QString::fromUtf8("cr\u00e8me")), qPrintable(all));
        // "[bad]" is banned with its brackets: the words of the javascript link may stay as text
        // but must not be linked.
        for (const char* banned : {"injected", "hidden", "font", "javascript", "[bad]"})
            QVERIFY2(!all.contains(QLatin1String(banned)), banned);
        // The linked words point at the page's own address, made absolute.
        bool linked = false;
        for (const WCmlBodyElement* e : cml.body().elements())
            if (const auto* cp = dynamic_cast<const WCmlCP*>(e))
                for (const WCmlCS* cs : cp->sentences())
                    for (const WCmlContentElement* c : cs->elements())
                        if (const auto* l = dynamic_cast<const WCmlLink*>(c))
                            linked = linked || l->uri() == QUrl("https://site.test/dogs.html");
        QVERIFY(linked);
    }

    void hostilePages_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("errorPart");
        // "<p>word " has 8 characters, so 10 * 1024 * 1024 / 8 = 1310720 repeats give exactly
        // 10485760 characters.
        QTest::newRow("10 MB") << QString("<p>word ").repeated(10 * 1024 * 1024 / 8) << "too large";
        QTest::newRow("100000 nested") << QString("<div>").repeated(100000) + "x" << "nests";
        // An empty errorPart is contained in whatever message comes back, so this row asks just
        // for a failure with some error text. The 400 levels are far fewer than in the row above.
        QTest::newRow("deeper than the reader")
            << "<html><body><p>before</p>" + QString("<div>").repeated(400) + "x</body></html>"
            << "";
    }
    void hostilePages()
    {
        QFETCH(QString, html);
        QFETCH(QString, errorPart);
        QElapsedTimer clock;
        clock.start();
        WCml cml;
        QString error, xhtml;
        QVERIFY(!m_symboliser->htmlToCML(local(), english(), WSymboliserWordlistOptions(), html,
                                         QUrl(), cml, error));
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(errorPart), qPrintable(error));
        // Rows without an expected message say nothing about the XHTML call, so it is made just
        // for the pages that must be refused by size or depth.
        if (!errorPart.isEmpty()) {
            QVERIFY(!m_symboliser->htmlToSimpleXHTML(local(), html, QUrl(), xhtml, error));
            QVERIFY2(error.contains(errorPart), qPrintable(error));
        }
    }

    void pageByAddress()
    {
        WCml cml;
        QString error, xhtml;
        // This overload takes an address in place of the text and base. The page's own address
        // then serves as the base for its links.
        QVERIFY2(m_symboliser->htmlToCML(local(), english(), WSymboliserWordlistOptions(),
                                         m_server->url("/page.html"), cml, error),
                 qPrintable(error));
        QCOMPARE(cml.head().title(), QString::fromUtf8("The Caf\u00e9 page"));
        QVERIFY2(m_symboliser->htmlToSimpleXHTML(local(), m_server->url("/page.html"), xhtml,
                                                 error),
                 qPrintable(error));
        // Relative links are resolved against the page's own address.
        QVERIFY(xhtml.contains(m_server->url("/dogs.html").toString()));
    }

    void refusedFetches_data()
    {
        // An address that starts with a slash is a path on the test server; others are used as
        // they stand. "fromRemote" picks the credentials, and "reachesServer" tells whether the
        // refusal comes after a request or before one is sent.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("fromRemote");
        QTest::addColumn<bool>("reachesServer");
        QTest::newRow("empty body") << "/empty.html" << false << true;
        QTest::newRow("not found") << "/missing.html" << false << true;
        QTest::newRow("over 5 MB, announced") << "/big.html" << false << true;
        QTest::newRow("over 5 MB, streamed") << "/stream.html" << false << true;
        QTest::newRow("too many redirects") << "/hop0" << false << true;
        QTest::newRow("redirect to a file") << "/tofile" << false << true;
        // pageByAddress() reads this very page with local() credentials, so it is the caller and
        // not the page that leads to the refusal.
        QTest::newRow("loopback from a remote caller") << "/page.html" << true << false;
        QTest::newRow("file address") << "file:///etc/passwd" << false << false;
        QTest::newRow("file address, remote") << "file:///etc/passwd" << true << false;
        QTest::newRow("javascript address") << "javascript:alert(1)" << false << false;
        QTest::newRow("ftp address") << "ftp://127.0.0.1/x" << false << false;
        QTest::newRow("private address, remote") << "http://10.1.2.3/" << true << false;
        QTest::newRow("link-local address, remote") << "http://169.254.169.254/latest" << true
                                                    << false;
        QTest::newRow("IPv6 loopback, remote") << "http://[::1]/" << true << false;
        // The IPv4 loopback address written in IPv6 form; a check that looks at plain IPv4 and at
        // the IPv6 loopback alone would let it pass.
        QTest::newRow("mapped loopback, remote") << "http://[::ffff:127.0.0.1]/" << true << false;
        // The host is a name and not a number, so looking at literal addresses is not enough to
        // refuse it.
        QTest::newRow("localhost by name, remote") << "http://localhost/" << true << false;
    }
    void refusedFetches()
    {
        QFETCH(QString, address);
        QFETCH(bool, fromRemote);
        QFETCH(bool, reachesServer);
        const QUrl url = address.startsWith('/') ? m_server->url(address) : QUrl(address);
        // The server is shared with the other tests, so its count is compared with the value from
        // just before the calls and not with 0.
        const int before = m_server->requestCount();
        WCml cml;
        QString error, xhtml;
        const WSymboliserCredentials credentials = fromRemote ? remote() : local();
        QVERIFY(!m_symboliser->htmlToSimpleXHTML(credentials, url, xhtml, error));
        QVERIFY(!error.isEmpty());
        // A refused fetch must leave no partial output behind, even where the server did send
        // data, as with the pages over 5 MB.
        QVERIFY(xhtml.isEmpty());
        QVERIFY(!m_symboliser->htmlToCML(credentials, english(), WSymboliserWordlistOptions(),
                                         url, cml, error));
        QVERIFY(!error.isEmpty());
        // The password file usually has a line starting with "root:"; finding that text would mean
        // that a file address had been read.
        QVERIFY(!cml.body().text().contains("root:"));
        // Compares two booleans: rows that reach the server need at least one new request, the
        // others need none at all from both calls together.
        QCOMPARE(m_server->requestCount() > before, reachesServer);
    }

    void silentServerEndsWithinTheTimeOut()
    {
        QByteArray page;
        QString error;
        // The last argument is the time-out in milliseconds. The message has to name the same
        // figure, which tells a time-out from other failures.
        QVERIFY(!WHtmlPageFetcher::fetch(m_server->url("/silent"), local(), page, error, 500));
        QVERIFY(page.isEmpty());
        QVERIFY2(error.contains("500 ms"), qPrintable(error));
    }

    void publicAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("isPublic");
        QTest::newRow("public v4") << "93.184.216.34" << true;
        QTest::newRow("public v6") << "2606:2800:220:1:248:1893:25c8:1946" << true;
        // Samples of loopback, private, link-local, shared, unspecified, multicast and broadcast
        // ranges in IPv4, their IPv6 counterparts, and IPv4 addresses mapped into IPv6. The
        // private /12 block is tested at its very last address too, where a mask of the wrong
        // width would show.
        for (const char* a : {"127.0.0.1", "10.0.0.1", "172.16.5.4", "172.31.255.255",
                              "192.168.1.1", "169.254.169.254", "100.64.0.1", "0.0.0.0",
                              "224.0.0.1", "255.255.255.255", "::1", "::", "fe80::1", "fd00::1",
                              "::ffff:10.0.0.1", "::ffff:127.0.0.1"})
            QTest::newRow(a) << a << false;
    }
    void publicAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, isPublic);
        QCOMPARE(WHtmlPageFetcher::isPublicAddress(QHostAddress(address)), isPublic);
    }

    void cmlToXhtmlForms()
    {
        WCml cml;
        QString error;
        QVERIFY(m_symboliser->textToCML(local(), english(), WSymboliserWordlistOptions(),
                                        "The cat sat.", cml, error));
        QString document, fragment;
        // Both forms are rendered from the same CML with the same options, so what differs between
        // the two strings comes from the requested form.
        QVERIFY(m_symboliser->cmlToXHTML(local(), WSymboliserRenderOptions(),
                                         WSymboliserWordlistOptions(), cml,
                                         WAbstractSymboliser::FullDocument, document, error));
        QVERIFY(m_symboliser->cmlToXHTML(local(), WSymboliserRenderOptions(),
                                         WSymboliserWordlistOptions(), cml,
                                         WAbstractSymboliser::DocumentFragment, fragment, error));
        QDomDocument dom;
        QVERIFY(dom.setContent(document));
        QVERIFY(document.contains("<html"));
        QVERIFY(!fragment.contains("<html"));
        QVERIFY(!fragment.contains("<body"));
        // A fragment may have several elements side by side, which XML doesn't allow at the top
        // level. The made-up <r> gives it the single root that the reader needs.
        QVERIFY(dom.setContent("<r>" + fragment + "</r>"));
        QVERIFY(fragment.contains("cml_cmap"));
        QVERIFY(fragment.contains("cat"));
    }

    void analysisDump()
    {
        QString dump, error;
        // The blank line in the text divides it into two paragraphs, the first with two sentences
        // and the second with one.
        QVERIFY2(m_symboliser->testXelda(local(), english(), "The cat sat. It ran.\n\nDogs bark.",
                                         dump, error),
                 qPrintable(error));
        const QStringList lines = dump.split('\n');
        // value() gives an empty string past the end where at() would assert, so a dump that is
        // too short leads to a failed check and not to a crash.
        QVERIFY2(lines.value(0).startsWith("Detected Language: "), qPrintable(dump));
        QCOMPARE(lines.value(1), QString());
        QVERIFY(lines.contains("Paragraph 1, Sentence 1"));
        QVERIFY(lines.contains("Paragraph 1, Sentence 2"));
        // The next paragraph's first heading restarts the sentence count.
        int dogs = int(lines.indexOf("  Word: Dogs"));
        QVERIFY2(dogs > 0, qPrintable(dump));
        // Steps back from the word to the nearest heading above it. indexOf() gives -1 for a
        // missing word, which the check before has already ruled out.
        while (dogs > 0 && !lines.at(dogs).startsWith("Paragraph "))
            --dogs;
        // The comma in "Paragraph 1," keeps a number such as 10 from matching. The heading must
        // belong to a later paragraph and start again at sentence 1; the number of that paragraph
        // is left open.
        QVERIFY2(lines.at(dogs).endsWith(", Sentence 1") && !lines.at(dogs).startsWith("Paragraph 1,"),
                 qPrintable(lines.at(dogs)));
        // The lines below a word come in a fixed order, so they are read by their distance from
        // it. For the last three just the labels are compared, and what the linguistic data puts
        // after them is left open.
        const int word = int(lines.indexOf("  Word: cat"));
        QVERIFY2(word > 0, qPrintable(dump));
        QCOMPARE(lines.value(word + 1), QString("    Morpheme: 1"));
        QCOMPARE(lines.value(word + 2), QString("      Text: cat"));
        QCOMPARE(lines.value(word + 3), QString("      Sense 1"));
        QVERIFY(lines.value(word + 4).startsWith("        Root Form: "));
        QVERIFY(lines.value(word + 5).startsWith("        Part of speech: "));
        QVERIFY(lines.value(word + 6).startsWith("        Morpho Tags: "));
    }
};

PARLANCE_TEST(tst_HtmlEntryPoints)
#include "tst_HtmlEntryPoints.moc"
