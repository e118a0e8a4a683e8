/*
 * Builds small CML documents in memory, renders them with WHtmlWriter and a WSplitSymboliser, and
 * examines the XHTML. The usual path is word() and document() to make the input, render() to get
 * the string, and parsed() to read it back as a DOM tree. Structure is checked on the tree, while
 * things that must not appear anywhere are searched for in the raw string. initTestCase() first
 * sets the picture server base, which is static and which the expected picture address depends on.
 */
#include "WTestRegistry.h"

#include <QDomDocument>
#include <QTest>

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBR.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlControl.h"
#include "WCmlHR.h"
#include "WCmlImg.h"
#include "WCmlLink.h"
#include "WHtmlWriter.h"
#include "WInternalSymboliser.h"
#include "WSplitSymboliser.h"

// CML to XHTML: the document and fragment forms, symbol tables, links, and
// that whatever the CML holds comes out as XML with nothing to run.
class tst_HtmlWriter : public QObject
{
    Q_OBJECT

private:
    // Returns a new word that the callers put straight into an element list or document(); nothing
    // in this class deletes it. With an empty code no concept is added at all, which differs from
    // a concept with an empty code and is the case the blank symbol test needs.
    static WCmlCMap* word(const QString& text, const QString& code = QString())
    {
        auto* w = new WCmlCMap;
        w->setText(text);
        if (!code.isEmpty()) {
            WCmlCC cc;
            cc.setConceptCode(code);
            w->concepts().append(cc);
        }
        return w;
    }
    // A document of one paragraph of one sentence holding the elements.
    static WCml document(std::initializer_list<WCmlContentElement*> elements)
    {
        // Built from the inside out: the sentence is filled before it joins the paragraph, and the
        // paragraph before it joins the body, so each container is complete when it is handed on.
        WCml cml;
        WCmlCS sentence;
        for (WCmlContentElement* e : elements)
            sentence.elements().append(e);
        auto* cp = new WCmlCP;
        cp->sentences().append(sentence);
        cml.body().elements().append(cp);
        return cml;
    }
    // The caller owns the symboliser and can load symbols into it first, as symbolTables() does.
    // The writer is given its address, so it must live through the call. The account name set here
    // becomes part of picture addresses.
    static QString render(const WCml& cml, WSplitSymboliser& symboliser, bool fragment = true)
    {
        WHtmlWriter writer;
        writer.setSymboliser(&symboliser);
        WSymboliserCredentials credentials;
        credentials.setAccount("acc");
        return writer.renderCml(cml, credentials, WSymboliserWordlistOptions(), fragment,
                                WSymboliserRenderOptions());
    }
    // The output as XML; a fragment is wrapped in one element first.
    static QDomElement parsed(const QString& xhtml, bool fragment = true)
    {
        // Static so that the returned root keeps its tree after the call. Another call parses over
        // it, so a root should be used up before the next one is requested.
        static QDomDocument dom;
        QString message;
        const QString text = fragment ? "<root>" + xhtml + "</root>" : xhtml;
        // On a parse error the result is a null element, which callers detect with isNull().
        if (!dom.setContent(text, &message)) {
            qWarning("not XML: %s\n%s", qPrintable(message), qPrintable(xhtml));
            return QDomElement();
        }
        return dom.documentElement();
    }
    // Gives one entry per matching element at any depth, in document order. An element that lacks
    // the attribute adds an empty string, so the list length is the number of elements.
    static QStringList attributeValues(const QDomElement& root, const QString& tag,
                                       const QString& attribute)
    {
        QStringList values;
        const QDomNodeList nodes = root.elementsByTagName(tag);
        for (int i = 0; i < nodes.size(); ++i)
            values << nodes.at(i).toElement().attribute(attribute);
        return values;
    }
    // Counts rows that are direct children of the first table or of its tbody. Rows of a table
    // nested in a cell are left out, so an inner symbol table does not raise the number. Without a
    // table the result is 0.
    static int rowsOfFirstTable(const QDomElement& root)
    {
        const QDomElement table = root.elementsByTagName("table").at(0).toElement();
        int rows = 0;
        for (QDomElement tr = table.firstChildElement(); !tr.isNull(); tr = tr.nextSiblingElement()) {
            if (tr.tagName() == "tr")
                ++rows;
            else if (tr.tagName() == "tbody")
                for (QDomElement r = tr.firstChildElement("tr"); !r.isNull();
                     r = r.nextSiblingElement("tr"))
                    ++rows;
        }
        return rows;
    }

private slots:
    void initTestCase()
    {
        // The setting is static, so it applies to symbolisers made in later tests, not to one
        // object. It has to be in place before any picture address is compared.
        WInternalSymboliser::setSymbolServerBase("http://pics.test/");
    }

    void emptyDocument()
    {
        WSplitSymboliser symboliser;
        const QString out = render(WCml(), symboliser, false);
        QVERIFY2(out.contains("XHTML 1.1"), qPrintable(out));
        const QDomElement html = parsed(out, false);
        QVERIFY(!html.isNull());
        const QDomElement link = html.firstChildElement("head").firstChildElement("link");
        QCOMPARE(link.attribute("rel"), QString("stylesheet"));
        // Only the end of the stylesheet address is compared, so the test does not depend on the
        // server part in front of it.
        QVERIFY(link.attribute("href").endsWith("/cml/cml.css"));
        QVERIFY(html.firstChildElement("body").text().trimmed().isEmpty());
    }

    void wordWithoutConceptGetsTheBlankSymbol()
    {
        WSplitSymboliser symboliser;
        const QDomElement root = parsed(render(document({word("hello")}), symboliser));
        // The address joins the base from initTestCase(), the account "acc" from render() and the
        // path of the blank symbol. Comparing whole lists also proves that there is exactly one
        // picture.
        QCOMPARE(attributeValues(root, "img", "src"),
                 QStringList({"http://pics.test/acc/col/50/blank.sym"}));
        QVERIFY(root.text().contains("hello"));
    }

    void symbolTables_data()
    {
        QTest::addColumn<QString>("parts"); // which pictures the symbol has
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("images");
        QTest::addColumn<bool>("inner");
        QTest::newRow("main only") << "main" << 1 << 1 << false;
        QTest::newRow("top") << "main top" << 2 << 2 << true;
        // Two corners are set, but each brings its partner cell: 2 pairs plus the main picture
        // make 5 images in two rows.
        QTest::newRow("corners") << "main topleft bottomright" << 2 << 5 << false;
        // Full-height sides stand beside the main picture in the same row, so 3 images need one
        // row and no rowspan.
        QTest::newRow("full sides") << "main fullleft fullright" << 1 << 3 << false;
    }
    void symbolTables()
    {
        QFETCH(QString, parts);
        QFETCH(int, rows);
        QFETCH(int, images);
        QFETCH(bool, inner);
        WCmlSymbol symbol;
        // Splitting first matters: contains() on a list compares whole entries, so "top" does not
        // match "topleft" as it would in a plain string search.
        const QStringList names = parts.split(' ');
        if (names.contains("main")) symbol.setMain("http://pics.test/m.png");
        if (names.contains("top")) symbol.setTop("http://pics.test/t.png");
        if (names.contains("topleft")) symbol.setTopleft("http://pics.test/tl.png");
        if (names.contains("bottomright")) symbol.setBottomright("http://pics.test/br.png");
        if (names.contains("fullleft")) symbol.setFullleft("http://pics.test/fl.png");
        if (names.contains("fullright")) symbol.setFullright("http://pics.test/fr.png");
        WSplitSymboliser symboliser;
        // The symbol is stored under the same code that the word below carries; with different
        // codes the word would not find it.
        symboliser.setSymbol("30000000000000001", symbol);
        const QString out = render(document({word("cat", "30000000000000001")}), symboliser);
        const QDomElement root = parsed(out);
        QVERIFY(!root.isNull());
        QCOMPARE(rowsOfFirstTable(root), rows);
        // Corner cells are written in pairs: an empty partner picture too.
        QCOMPARE(root.elementsByTagName("img").size(), images);
        QCOMPARE(out.contains("cml_inner_symtable"), inner);
        QCOMPARE(out.contains("rowspan"), rows == 2);
    }

    void linksAlternateAndCarryNoScript()
    {
        auto* first = new WCmlLink;
        first->setUri(QUrl("http://a.test/1"));
        first->elements().append(word("one"));
        auto* second = new WCmlLink;
        second->setUri(QUrl("https://a.test/2"));
        second->elements().append(word("two"));
        WSplitSymboliser symboliser;
        const QString out = render(document({first, second}), symboliser);
        const QDomElement root = parsed(out);
        QVERIFY(!root.isNull());
        // Both names are checked before their order. indexOf() returns -1 for a missing name, and
        // that would pass the "less than" test below. The first link is expected to have the class
        // ending in 2, the second the one ending in 1.
        QVERIFY(out.contains("cml_cmap_link2"));
        QVERIFY(out.contains("cml_cmap_link1"));
        QVERIFY(out.indexOf("cml_cmap_link2") < out.indexOf("cml_cmap_link1"));
        QVERIFY(!out.contains("onclick", Qt::CaseInsensitive));
        QVERIFY(attributeValues(root, "a", "href").contains("http://a.test/1"));
        QVERIFY(attributeValues(root, "a", "href").contains("https://a.test/2"));
    }

    void imageInLinkWithApostrophes()
    {
        auto* image = new WCmlImg;
        image->setSrc(QUrl("http://a.test/p.png"));
        // Holds both kinds of quote and a tag, so neither way of quoting the attribute works
        // without escaping. The parsed value must equal this string again.
        image->setAlt("it's \"quoted\" <b>");
        image->setSize(QSize(10, 20));
        auto* link = new WCmlLink;
        link->setUri(QUrl("http://a.test/"));
        link->elements().append(image);
        WSplitSymboliser symboliser;
        const QDomElement root = parsed(render(document({link}), symboliser));
        const QDomElement img = root.elementsByTagName("img").at(0).toElement();
        QCOMPARE(img.attribute("alt"), QString("it's \"quoted\" <b>"));
        QCOMPARE(img.attribute("width"), QString("10"));
        QCOMPARE(img.parentNode().toElement().attribute("class"), QString("cml_link_image"));
    }

    void hostileValuesAreEscaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("uri");
        QTest::newRow("markup in text") << "<script>alert('x')</script>" << "http://a.test/";
        QTest::newRow("quotes in address") << "w" << "http://a.test/?q=' onmouseover='x";
        // The text already contains "&amp;" as literal characters. Its ampersand has to be escaped
        // once more, or the reader would turn it into a plain "&" and the text comparison would
        // fail.
        QTest::newRow("ampersands") << "a & b &amp; c" << "http://a.test/?a=1&b=2";
        QTest::newRow("javascript link") << "w" << "javascript:alert(1)";
        QTest::newRow("data link") << "w" << "data:text/html,<script>x</script>";
        QTest::newRow("file link") << "w" << "file:///etc/passwd";
    }
    void hostileValuesAreEscaped()
    {
        QFETCH(QString, text);
        QFETCH(QString, uri);
        auto* link = new WCmlLink;
        link->setUri(QUrl(uri));
        link->elements().append(word(text));
        auto* image = new WCmlImg;
        image->setSrc(QUrl(uri));
        image->setAlt(text);
        WSplitSymboliser symboliser;
        const QString out = render(document({link, image}), symboliser);
        const QDomElement root = parsed(out);
        QVERIFY(!root.isNull());
        // Markup given as text may be shown but must not become an element, so this looks at the
        // tree, and the text check further down expects the same characters to be readable.
        QVERIFY(root.elementsByTagName("script").isEmpty());
        QVERIFY(!out.contains("onmouseover='"));
        QVERIFY(!out.contains("javascript:", Qt::CaseInsensitive));
        QVERIFY(!out.contains("data:"));
        QVERIFY(!out.contains("file:"));
        QVERIFY2(root.text().contains(text), qPrintable(out));
        // A link without href would give an empty string here and fail, so a refused address must
        // leave no a element behind. For such rows the loop has nothing to visit.
        for (const QString& href : attributeValues(root, "a", "href"))
            QVERIFY(href.startsWith("http://a.test/"));
    }

    void everyElementKind()
    {
        auto* alternatives = new WCmlAltList;
        auto* a1 = new WCmlCAlt;
        a1->elements().append(word("notme"));
        auto* a2 = new WCmlCAlt;
        // The preferred alternative comes second, so a writer that simply took the first one would
        // print "notme" and fail.
        a2->setPreferred(true);
        a2->elements().append(word("chosen"));
        alternatives->alternatives().appendPointer(a1);
        alternatives->alternatives().appendPointer(a2);
        auto* link = new WCmlLink;
        link->setUri(QUrl("mailto:x@a.test"));
        link->elements().append(word("mail"));
        auto* image = new WCmlImg;
        image->setSrc(QUrl("https://a.test/i.png"));
        auto* bold = word("bold", "30000000000000001");
        bold->setBold(true);
        bold->setItalic(true);
        WCml cml = document({bold, new WCmlBR, alternatives, link, image, new WCmlControl});
        // The rule and the empty paragraph go directly into the body, outside the paragraph made
        // by document(). A paragraph without sentences must still give well-formed output.
        cml.body().elements().append(new WCmlHR);
        cml.body().elements().append(new WCmlCP);
        WSplitSymboliser symboliser;
        // The same document and symboliser are rendered twice, so the first pass must leave them
        // fit for the second. The counts below hold for both forms.
        for (bool fragment : {true, false}) {
            const QString out = render(cml, symboliser, fragment);
            const QDomElement root = parsed(out, fragment);
            QVERIFY2(!root.isNull(), qPrintable(out));
            QVERIFY(root.text().contains("chosen"));
            QVERIFY(!root.text().contains("notme"));
            QCOMPARE(root.elementsByTagName("hr").size(), 1);
            QCOMPARE(root.elementsByTagName("br").size(), 1);
            QCOMPARE(root.elementsByTagName("b").size(), 1);
            QCOMPARE(root.elementsByTagName("i").size(), 1);
            // Checked on the raw output, because parsed() puts a root element of its own around a
            // fragment.
            QCOMPARE(out.contains("<html"), !fragment);
            QVERIFY(attributeValues(root, "a", "href").contains("mailto:x@a.test"));
        }
    }
};

PARLANCE_TEST(tst_HtmlWriter)
#include "tst_HtmlWriter.moc"
