/*
 * Feeds small HTML pages to WHtmlTidier and checks what comes back, either as plain text or by
 * reading it as XML into a QDomDocument. Most slots go through simplified(), which makes a fresh
 * tidier per call, or body(), which parses that result into one shared document and returns its
 * body element. Slots with a _data twin run once per row, and QFETCH picks up the columns by name,
 * so column names and variable names must agree. The nesting counter and the link policy are
 * called directly, without a tidy run.
 */
#include "WTestRegistry.h"

#include <QDomDocument>
#include <QTest>

#include "WHtmlLinkPolicy.h"
#include "WHtmlTidier.h"

// HTML to tidy XHTML and to simplified XHTML: the kept elements and
// attributes, paragraphs, fragments, and the safety of what comes out.
class tst_HtmlTidier : public QObject
{
    Q_OBJECT

private:
    // The using declaration makes the inherited refragment() callable from the test slots, so
    // marker removal can be tried on hand-made strings instead of on setHtml() output. It
    // overrides nothing: the code under test is the base class's own.
    class OpenTidier : public WHtmlTidier
    {
    public:
        using WHtmlTidier::refragment;
    };

    // The tidier is local, so nothing carries over from one page to the next. With the default
    // empty base, relative links stay relative, which linksAreResolvedAgainstTheBase() relies on
    // for its second half.
    static QString simplified(const QString& html, const QUrl& base = QUrl(),
                              bool allowForms = true, bool allowPlugins = false)
    {
        WHtmlTidier tidier;
        tidier.setHtml(html, base, true, allowForms, allowPlugins);
        return tidier.simplifiedHtml();
    }
    // The body of a simplified page, as a DOM element.
    static QDomElement body(const QString& html, const QUrl& base = QUrl(),
                            bool allowForms = true, bool allowPlugins = false)
    {
        // Static, so that the tree outlives the call and the returned element still has its
        // parents and siblings. The next call parses over the same document, so finish with one
        // element before asking for another.
        static QDomDocument document;
        const QString out = simplified(html, base, allowForms, allowPlugins);
        QString message;
        // A parse error is only logged here, together with the text that caused it. The test does
        // not stop at this point, which is why blocksBecomeParagraphs() checks isNull() before it
        // looks at the children.
        if (!document.setContent(out, &message))
            qWarning("not XML: %s\n%s", qPrintable(message), qPrintable(out));
        return document.documentElement().firstChildElement("body");
    }
    // Lists direct child elements in document order. Text nodes and deeper elements are skipped,
    // so a body holding a p, loose text and another p gives "p", "p".
    static QStringList childNames(const QDomElement& element)
    {
        QStringList names;
        for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names << e.tagName();
        return names;
    }

private slots:
    void fragmentsComeBackAsFragments()
    {
        WHtmlTidier tidier;
        tidier.setHtml("Word", QUrl(), true, true, false);
        QVERIFY(tidier.isFragment());
        QCOMPARE(tidier.simplifiedHtml().trimmed(), QString("Word"));
        QCOMPARE(tidier.tidiedHtml().trimmed(), QString("Word"));
        // The same tidier is used again on purpose: a second setHtml() has to replace the fragment
        // state left by the first. A body tag alone, even in capitals, is enough to make the input
        // a page.
        tidier.setHtml("<BODY>Word</BODY>", QUrl(), true, true, false);
        QVERIFY(!tidier.isFragment());
        QVERIFY(tidier.tidiedHtml().contains("<html"));
    }

    void refragmentKeepsTextWithoutMarkers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The p tags stand outside the two markers, so they go along with them and only the x
        // between remains.
        QTest::newRow("both") << "<p>!!!parlancore_fragment_start!!!x!!!parlancore_fragment_end!!!</p>"
                              << "x";
        // The start marker is 31 characters long. A search that fails returns -1, and -1 + 31 =
        // 30, so skipping the marker without checking for a hit would cut the first thirty
        // characters. The text is longer than that so such a loss shows up in the comparison.
        QTest::newRow("no start") << "<p>some text that is well over thirty characters long"
                                     "!!!parlancore_fragment_end!!!</p>"
                                  << "<p>some text that is well over thirty characters long";
        QTest::newRow("no end") << "!!!parlancore_fragment_start!!!tail" << "tail";
        QTest::newRow("neither") << "plain text" << "plain text";
    }
    void refragmentKeepsTextWithoutMarkers()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        OpenTidier tidier;
        QCOMPARE(tidier.refragment(text), expected);
    }

    void blocksBecomeParagraphs()
    {
        // The four expected paragraphs add up as 1 for the nested divs, 0 for the blank div, 1 for
        // the picture and 2 for the cells. The picture's width of 20 keeps it clear of the size
        // limit that tinyImagesAreDropped() tests.
        QDomElement b = body("<html><body><div>one<div>two</div>three</div>"
                             "<div> </div><div><img src='http://x.test/a.png' width='20'/></div>"
                             "<table><tr><td>c1</td><td>c2</td></tr></table></body></html>");
        QVERIFY(!b.isNull());
        const QStringList names = childNames(b);
        // Nested divs give one p; the empty div none; the picture's div
        // keeps its p; each cell its own.
        QCOMPARE(names, QStringList({"p", "p", "p", "p"}));
        QVERIFY(b.text().contains("one"));
        QVERIFY(b.text().contains("three"));
        QVERIFY(!b.firstChildElement("table").isElement());
        QVERIFY(b.elementsByTagName("img").size() == 1);
    }

    // The limit lies between 5 and 6, and one small side is enough to drop a picture. A missing
    // size counts as large enough, while a percentage does not, so the two cases must stay apart.
    void tinyImagesAreDropped_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("kept");
        QTest::newRow("width 1") << "width='1'" << false;
        QTest::newRow("height 5") << "height='5'" << false;
        QTest::newRow("height 6") << "height='6'" << true;
        QTest::newRow("percentage") << "width='50%'" << false;
        QTest::newRow("no size") << "" << true;
    }
    void tinyImagesAreDropped()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, kept);
        // The letter t gives the paragraph content of its own, so it has something to hold whether
        // or not the picture stays.
        const QDomElement b =
            body("<html><body><p>t<img src='http://x.test/a.png' " + attributes + "/></p></body></html>");
        QCOMPARE(b.elementsByTagName("img").size(), kept ? 1 : 0);
    }

    void linksAreResolvedAgainstTheBase()
    {
        const QString page = "<html><body><p><a href='sub/page.html'>x</a></p></body></html>";
        // Resolving replaces the last path segment of the base: index.html gives way to
        // sub/page.html, and /dir/ stays.
        QDomElement b = body(page, QUrl("http://site.test/dir/index.html"));
        QCOMPARE(b.elementsByTagName("a").at(0).toElement().attribute("href"),
                 QString("http://site.test/dir/sub/page.html"));
        b = body(page);
        QCOMPARE(b.elementsByTagName("a").at(0).toElement().attribute("href"),
                 QString("sub/page.html"));
    }

    void onlySafeAddressesSurvive_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("kept");
        QTest::newRow("http") << "http://a.test/" << true;
        QTest::newRow("https") << "https://a.test/" << true;
        QTest::newRow("mailto") << "mailto:a@b.test" << true;
        QTest::newRow("relative") << "page.html" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("javascript, capitals") << "JavaScript:alert(1)" << false;
        QTest::newRow("javascript, spaced") << "  javascript:alert(1)" << false;
        // The character reference decodes to a tab, so the value becomes "java", a tab and
        // "script:". Browsers ignore tabs inside a URL, so comparing the start of the value with
        // "javascript:" would not be enough.
        QTest::newRow("javascript, tab inside") << "java&#9;script:alert(1)" << false;
        QTest::newRow("data") << "data:text/html;base64,PHNjcmlwdD4=" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("vbscript") << "vbscript:msgbox" << false;
    }
    void onlySafeAddressesSurvive()
    {
        QFETCH(QString, href);
        QFETCH(bool, kept);
        // The same value goes into four places: a link, a picture, a form action and an image
        // button. Two of them are src attributes, hence the count of 2 or 0 below.
        const QString out = simplified("<html><body><p><a href=\"" + href + "\">link</a>"
                                       "<img src=\"" + href + "\" alt='p'/></p>"
                                       "<form action=\"" + href + "\"><input name='q'/>"
                                       "<input type='image' src=\"" + href + "\"/></form>"
                                       "</body></html>",
                                       QUrl("http://site.test/"));
        QCOMPARE(out.contains("href="), kept);
        QVERIFY2(int(out.count("src=")) == (kept ? 2 : 0), qPrintable(out));
        QCOMPARE(out.contains("action="), kept);
        // Searching for "script:" covers javascript: and vbscript: alike, and also the row where a
        // tab splits the scheme before "script".
        QVERIFY(!out.contains("script:", Qt::CaseInsensitive));
        QVERIFY(!out.contains("file:"));
        // Refusing an address must cost only the attribute or element that carries it; the words
        // of the link stay readable.
        QVERIFY(out.contains("link"));
    }

    void codeAndPluginsNeverSurvive()
    {
        // The last argument allows plugins, yet object, embed and applet are still expected to be
        // gone from the simplified form. The words "secret", "hidden" and "color" sit inside
        // script and style bodies, so they show whether the contents went along with the tags.
        const QString out =
            simplified("<html><head><style>p{color:red}</style><script>var secret=1;</script></head>"
                       "<body onload='evil()'><p class='c' style='x' id='i' onclick='evil()'>text"
                       "<script>document.write('hidden')</script></p>"
                       "<object data='http://x.test/a.swf'><param name='a' value='b'/></object>"
                       "<embed src='http://x.test/a.swf'/><applet code='A'></applet>"
                       "<iframe src='http://x.test/'></iframe></body></html>",
                       QUrl(), true, true);
        for (const char* banned : {"secret", "hidden", "color", "onclick", "onload", "class=",
                                   "style=", "id=", "<object", "<embed", "<applet", "<param",
                                   "<script", "<iframe"})
            QVERIFY2(!out.contains(QLatin1String(banned)), banned);
        QVERIFY(out.contains("text"));
    }

    void formsOnRequest()
    {
        const QString page = "<html><body><form action='/go' method='post'>"
                             "<p>Name <input name='n' type='text'/></p>"
                             "<select name='s'><option value='1'>One</option></select>"
                             "<textarea name='t'>words</textarea></form></body></html>";
        QString out = simplified(page, QUrl(), true);
        QVERIFY(out.contains("<form"));
        QVERIFY(out.contains("<input"));
        QVERIFY(out.contains("<select"));
        // Without forms the controls disappear, but the label and the option's words must remain
        // as ordinary text.
        out = simplified(page, QUrl(), false);
        QVERIFY(!out.contains("<form"));
        QVERIFY(!out.contains("<input"));
        QVERIFY(out.contains("Name"));
        QVERIFY(out.contains("One"));
    }

    void brokenRealPageBecomesXml()
    {
        const QString page = QString::fromUtf8(
            "<!DOCTYPE html><html><head><title>Caf\u00e9 &amp; m\u00e5l</title>"
            "<meta charset='utf-8'><script>if (a < b && c) {}</script></head>"
            "<body><h1>Caf\u00e9 \u2014 \u4e2d\u6587</h1><p>one <b>bold <i>both</b> two"
            "<p>para&nbsp;two &copy; <a href=/x>link<ul><li>item<li>item2</ul>"
            "<table><tr><td>cell<td>cell2</table><font color=red>old</font>");
        WHtmlTidier tidier;
        tidier.setHtml(page, QUrl("https://site.test/"), true, true, false);
        QDomDocument document;
        QString message;
        QVERIFY2(document.setContent(tidier.simplifiedHtml(), &message), qPrintable(message));
        const QString text = document.documentElement().text();
        // (Tidy's bare option writes dashes and smart quotes as ASCII.)
        QVERIFY2(text.contains(QString::fromUtf8("Caf\u00e9 - \u4e2d\u6587")),
                 qPrintable(tidier.simplifiedHtml()));
        QVERIFY(text.contains(QString::fromUtf8("two \u00a9")));
        QVERIFY(!text.contains("a < b"));
        QVERIFY(tidier.simplifiedHtml().contains("https://site.test/x"));
        QVERIFY2(document.setContent(tidier.tidiedHtml(), &message), qPrintable(message));
    }

    void hostileInput_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("deep nesting") << QString("<div>").repeated(100000) + "deep"
                + QString("</div>").repeated(100000);
        QTest::newRow("unclosed") << "<html><body>" + QString("<b><i><span>").repeated(20000) + "x";
        // The number ffffff lies beyond 10FFFF, the last Unicode code point, and XML has no
        // character 0, so neither reference can be passed on as it stands.
        QTest::newRow("stray markup") << "<<<>>></></p></div><p <a href=>>&&;&#xffffff;&#0;";
        // The space after \x1f ends the escape. Without it the b would be read as a further hex
        // digit. XML 1.0 does not allow these three control characters.
        QTest::newRow("control characters") << QString("<p>a\x01\x02\x1f b</p>");
    }
    void hostileInput()
    {
        QFETCH(QString, html);
        WHtmlTidier tidier;
        tidier.setHtml(html, QUrl(), true, true, false);
        // Either a result that an XML reader takes, or an error that says why.
        if (tidier.simplifiedHtml().isEmpty()) {
            QVERIFY(!tidier.lastError().isEmpty());
        } else if (!tidier.isFragment()) {
            // Only whole pages are parsed: a fragment may be bare text or several elements side by
            // side, and XML requires a single root.
            QDomDocument document;
            QVERIFY(document.setContent(tidier.simplifiedHtml()));
        }
    }

    void nestingDepth_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("depth");
        QTest::newRow("nested") << "<div><span><b>x</b></span></div>" << 3;
        QTest::newRow("siblings") << "<div>a</div><div>b</div>" << 1;
        // Unclosed paragraphs and list items close one another; void
        // elements hold nothing: a long plain page is not deep.
        QTest::newRow("unclosed paragraphs") << QString("<p>text <br> <img src=x>").repeated(5000) << 0;
        // Only the ul counts here; 5000 unclosed items add no level.
        QTest::newRow("unclosed items") << "<ul>" + QString("<li>item").repeated(5000) + "</ul>" << 1;
        QTest::newRow("self-closed") << QString("<span/>").repeated(5000) << 0;
        QTest::newRow("markup in script and comment")
            << "<script>" + QString("<div>").repeated(5000) + "</script><!--" + QString("<b>").repeated(5000)
                   + "--><i>x</i>"
            << 1;
        // Of 2000 open elements only 1001 are expected, because counting ends once it has passed
        // the limit given as the second argument. A different kMaxNestingDepth needs a different
        // number here.
        QTest::newRow("unclosed inline") << QString("<b>").repeated(2000) << 1001;
    }
    void nestingDepth()
    {
        QFETCH(QString, html);
        QFETCH(int, depth);
        QCOMPARE(WHtmlTidier::nestingDepth(html, WHtmlTidier::kMaxNestingDepth), depth);
    }

    void linkPolicy_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("safe");
        QTest::newRow("http") << "http://a.test" << true;
        // A colon after a slash or a question mark belongs to the path or query and does not end a
        // scheme, so these values count as relative.
        QTest::newRow("path with colon later") << "/a/b:c" << true;
        QTest::newRow("query with colon") << "?q=a:b" << true;
        QTest::newRow("newline in scheme") << "java\nscript:x" << false;
        QTest::newRow("ftp") << "ftp://a.test/" << false;
        QTest::newRow("empty") << "" << true;
    }
    void linkPolicy()
    {
        QFETCH(QString, value);
        QFETCH(bool, safe);
        QCOMPARE(WHtmlLinkPolicy::isSafeLink(value), safe);
    }
};

// The class is declared in a source file, so its generated meta-object code has to be included
// below. QTest finds the slots through it.
PARLANCE_TEST(tst_HtmlTidier)
#include "tst_HtmlTidier.moc"
