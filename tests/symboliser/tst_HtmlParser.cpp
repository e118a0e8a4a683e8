/*
 * Feeds small pages to WHtmlParser and compares two things: the plain text it hands to the
 * symboliser, and the CML with bold, italic, links and rules laid over it. parse() joins a parser
 * to a WSplitSymboliser, from which the test reads the text back, and notation() with words()
 * folds the CML into one line. As the two are compared separately, a failing row shows whether the
 * text was collected wrongly or the marks were misplaced. Forms, failures and a page with very
 * many marks have tests of their own.
 */
#include "WTestRegistry.h"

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
#include "WHtmlParser.h"
#include "WSplitSymboliser.h"

// HTML to symbolised CML: what text is symbolised, and how title, forms,
// rules, bold, italic and links are laid over the result.
class tst_HtmlParser : public QObject
{
    Q_OBJECT

private:
    // The body in a short notation: "|" between paragraphs, "-" for a rule,
    // "/" between sentences; words bold as *w*, italic as _w_, links as
    // [target: words].
    static QString words(const WCmlContentElementList& elements)
    {
        // Italic goes on before bold, so a word with both reads *_w_*. Links are handled by
        // recursion and keep their words together in one pair of brackets; elements of other kinds
        // leave no trace.
        QStringList out;
        for (const WCmlContentElement* element : elements) {
            if (const auto* word = dynamic_cast<const WCmlCMap*>(element)) {
                QString t = word->text();
                if (word->italic())
                    t = "_" + t + "_";
                if (word->bold())
                    t = "*" + t + "*";
                out << t;
            } else if (const auto* link = dynamic_cast<const WCmlLink*>(element)) {
                out << "[" + link->uri().toString() + ": " + words(link->elements()) + "]";
            }
        }
        return out.join(' ');
    }
    // Three separators nest here: blanks between words, "/" between sentences and "|" between
    // paragraphs and rules. A body without elements gives an empty string.
    static QString notation(const WCml& cml)
    {
        QStringList parts;
        for (const WCmlBodyElement* element : cml.body().elements()) {
            if (dynamic_cast<const WCmlHR*>(element)) {
                parts << "-";
            } else if (const auto* cp = dynamic_cast<const WCmlCP*>(element)) {
                QStringList sentences;
                for (const WCmlCS* cs : cp->sentences())
                    sentences << words(cs->elements());
                parts << sentences.join(" / ");
            }
        }
        return parts.join(" | ");
    }
    // Returns what the parser returned. The CML is copied out before the caller can look at that,
    // so it is also filled in after a failure, and unreadablePageFailsButKeepsItsText() depends on
    // this.
    static bool parse(const QString& html, WSplitSymboliser& symboliser, WCml& cml,
                      QString* error = nullptr)
    {
        // The braces matter: with round brackets, the line would be read as the declaration of a
        // function, because its arguments look like unnamed parameters.
        WHtmlParser parser{WSymboliserCredentials(), WSymboliserParseOptions(),
                           WSymboliserWordlistOptions()};
        // Has to come before parse(), which passes the collected text on. The symboliser belongs
        // to the caller and outlives the parser, which is local to this function.
        parser.setSymboliser(&symboliser);
        const bool ok = parser.parse(html);
        cml = parser.cml();
        if (error)
            *error = parser.errorText();
        return ok;
    }

private slots:
    void layout_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");     // as handed to the symboliser
        QTest::addColumn<QString>("expected"); // the CML in short notation
        // In the text for the symboliser a paragraph break is a blank line, "\n\n"; this is what
        // keeps the two paragraphs apart in the CML.
        QTest::newRow("two paragraphs")
            << "<html><body><p>one two</p><p>three</p></body></html>"
            << "one two\n\nthree" << "one two | three";
        // A div starts no paragraph of its own. The blank between the words comes from the blank
        // between the two elements in the page.
        QTest::newRow("divs share a paragraph")
            << "<html><body><div>one</div> <div>two</div></body></html>" << "one two"
            << "one two";
        // Without a body tag the title counts as text as well, and as nothing separates it from
        // the paragraph the result is "Tx".
        QTest::newRow("no body tag: collected from the start")
            << "<html><head><title>T</title></head><p>x</p></html>" << "Tx" << "Tx";
        QTest::newRow("heading is bold, italic follows i")
            << "<html><body><h2>big <i>slanted</i> end</h2><p>after</p></body></html>"
            << "big slanted end\n\nafter" << "*big* *_slanted_* *end* | after";
        QTest::newRow("b inside a heading adds nothing")
            << "<html><body><h1>a <b>b</b> c</h1></body></html>" << "a b c" << "*a* *b* *c*";
        // A heading makes the whole paragraph it ends in bold, including "pre", which stands
        // before the tag. "post" begins a new paragraph and stays plain.
        QTest::newRow("text before a heading is bold with it")
            << "<html><body>pre <h3>head</h3>post</body></html>" << "pre head\n\npost"
            << "*pre* *head* | post";
        QTest::newRow("middle word bold")
            << "<html><body><p>one <b>two</b> three</p></body></html>" << "one two three"
            << "one *two* three";
        // Bold is a switch and not a count: the first end tag turns it off, so "c" is plain
        // although the outer b is still open.
        QTest::newRow("nested b: the first end ends bold")
            << "<html><body><p><b>a <b>b</b> c</b> d</p></body></html>" << "a b c d"
            << "*a* *b* c d";
        QTest::newRow("strong and em")
            << "<html><body><p><strong>s</strong> <em>e</em></p></body></html>" << "s e"
            << "*s* _e_";
        QTest::newRow("two linked words and one more")
            << "<html><body><p><a href='http://a.test/'>one two</a> three</p></body></html>"
            << "one two three" << "[http://a.test/: one two] three";
        // A link element sits inside one sentence, so a link that runs over a full stop becomes
        // two links with the same address.
        QTest::newRow("link over a sentence end")
            << "<html><body><p><a href='http://a.test/'>one. two</a> three</p></body></html>"
            << "one. two three" << "[http://a.test/: one.] / [http://a.test/: two] three";
        QTest::newRow("a without href")
            << "<html><body><p><a name='x'>one</a> two</p></body></html>" << "one two"
            << "one two";
        // The words stay in the text and just the link is left out, as for an a without href.
        QTest::newRow("javascript link opens none")
            << "<html><body><p><a href='javascript:alert(1)'>one</a> two</p></body></html>"
            << "one two" << "one two";
        // The rule leaves no trace in the text, so its place between the paragraphs has to be
        // remembered apart from it.
        QTest::newRow("rule between paragraphs")
            << "<html><body><p>a</p><hr/><p>b</p></body></html>" << "a\n\nb" << "a | - | b";
        // A rule shows up when a paragraph follows it; with none after it, the CML holds just the
        // paragraph.
        QTest::newRow("rule after the last paragraph")
            << "<html><body><p>a</p><hr/></body></html>" << "a" << "a";
        QTest::newRow("textarea, script and style text stay out")
            << "<html><body><p>a<textarea>secret</textarea> b<script>var c;</script>"
               "<style>p{}</style></p></body></html>"
            << "a b" << "a b";
        // Names are matched in lower case, as in XHTML. P and H1 are then unknown elements that
        // give neither a break nor bold, and the texts run together as "ab".
        QTest::newRow("capitals are not elements of HTML")
            << "<html><body><P>a</P><H1>b</H1></body></html>" << "ab" << "ab";
        QTest::newRow("white-space body")
            << "<html><body>   </body></html>" << "" << "";
        QTest::newRow("non-ASCII text")
            << QString::fromUtf8("<html><body><p>\u00e6bler p\u00e5 \u4e2d\u6587</p></body></html>")
            << QString::fromUtf8("\u00e6bler p\u00e5 \u4e2d\u6587")
            << QString::fromUtf8("\u00e6bler p\u00e5 \u4e2d\u6587");
    }
    void layout()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        WSplitSymboliser symboliser;
        WCml cml;
        QString error;
        QVERIFY2(parse(html, symboliser, cml, &error), qPrintable(error));
        QCOMPARE(symboliser.lastText(), text);
        QCOMPARE(notation(cml), expected);
    }

    void titleAndForms()
    {
        WSplitSymboliser symboliser;
        WCml cml;
        QVERIFY(parse("<html><head><title> The  page </title></head><body>"
                      "<form action='http://a.test/go' method='post' enctype='multipart/form-data'>"
                      "<p>x</p></form><form action='javascript:evil()'><p>y</p></form>"
                      "<form action='/rel' method='get'></form></body></html>",
                      symboliser, cml));
        // The title is taken over as written, with the blanks around and inside it.
        QCOMPARE(cml.head().title(), QString(" The  page "));
        const WCmlChildObjectList<WCmlForm>& forms = cml.head().forms();
        QCOMPARE(forms.size(), 3);
        // The ids count the forms in page order, starting from "0".
        QCOMPARE(forms.at(0).id(), QString("0"));
        QCOMPARE(forms.at(0).method(), WCmlForm::POST);
        QCOMPARE(forms.at(0).action(), QUrl("http://a.test/go"));
        QCOMPARE(forms.at(0).enctype(), QString("multipart/form-data"));
        QCOMPARE(forms.at(1).id(), QString("1"));
        // The javascript action is dropped but the form stays in the list, so the ids of the forms
        // after it don't shift.
        QVERIFY(forms.at(1).action().isEmpty());
        QCOMPARE(forms.at(2).method(), WCmlForm::GET);
        // parse() passes no base address, so a relative action stays relative.
        QCOMPARE(forms.at(2).action(), QUrl("/rel"));
    }

    void symboliserFailureIsPassedOn()
    {
        WSplitSymboliser symboliser;
        symboliser.setFailure("kit is down");
        WCml cml;
        QString error;
        QVERIFY(!parse("<html><body><p>a</p></body></html>", symboliser, cml, &error));
        // The symboliser's message arrives word for word, with nothing put before or after it.
        QCOMPARE(error, QString("kit is down"));
        QVERIFY(cml.body().elements().isEmpty());
    }

    void unreadablePageFailsButKeepsItsText()
    {
        WSplitSymboliser symboliser;
        WCml cml;
        QString error;
        // Deeper than the XML reader goes: the reading stops there.
        const QString html = "<html><body><p>before</p>" + QString("<div>").repeated(400)
            + "inside" + QString("</div>").repeated(400) + "</body></html>";
        // Unlike a failing symboliser, a page that can't be read to its end still yields CML for
        // the part before the stop. A caller has to go by the return value and not by whether the
        // body is empty.
        QVERIFY(!parse(html, symboliser, cml, &error));
        QVERIFY(!error.isEmpty());
        // How much text from the deep part gets through is left open; the text just has to begin
        // with the first paragraph.
        QVERIFY2(symboliser.lastText().startsWith("before"), qPrintable(symboliser.lastText()));
        QVERIFY(notation(cml).startsWith("before"));
    }

    void manyMarksStayLinear()
    {
        // Every word in its own b and a: the overlay must not cost words x marks.
        QString html = "<html><body><p>";
        // Each round adds two words, one bold and one linked, which makes 40000 words and 40000
        // marks; comparing each mark with each word would take 1.6 thousand million steps. A
        // single arg(i) is enough, since it replaces every %1 in the string.
        for (int i = 0; i < 20000; ++i)
            html += QStringLiteral("<b>w%1</b> <a href='http://a.test/%1'>l%1</a> ").arg(i);
        html += "</p></body></html>";
        WSplitSymboliser symboliser;
        WCml cml;
        QVERIFY(parse(html, symboliser, cml));
        const QString n = notation(cml);
        // Looks at both ends of the page: a position that slips by a little with each mark would
        // still look right at the start but not at word 19999.
        QVERIFY(n.startsWith("*w0* [http://a.test/0: l0] *w1*"));
        QVERIFY(n.endsWith("[http://a.test/19999: l19999]"));
    }
};

PARLANCE_TEST(tst_HtmlParser)
#include "tst_HtmlParser.moc"
