/*
 * Drives the depth guard at two levels. A table of small texts pins down the count itself, for
 * bytes and for characters, and the edge between a depth that passes and one that does not. A
 * second test sends a text one level too deep through each form of setContent, then shows that a
 * text at the limit reaches the parser and that the parser's own errors come through.
 */
#include "WTestRegistry.h"
#include "WXmlDepthGuard.h"

#include <QBuffer>
#include <QDomDocument>
#include <QTest>

// The quick depth count that every reader of XML runs before its parser:
// it counts what the parser would nest, whatever else the text holds, and
// a text nested too deep leaves the document untouched with a message.
class tst_XmlDepthGuard : public QObject
{
    Q_OBJECT

private slots:
    void depthOfTexts_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("depth");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("one element") << QByteArray("<a/>") << 1;
        QTest::newRow("nested") << QByteArray("<a><b><c/></b></a>") << 3;
        // The result is the deepest point reached, not the number of elements: each b closes
        // before the next opens, and only the c inside the third reaches level 3.
        QTest::newRow("siblings do not add") << QByteArray("<a><b/><b></b><b><c/></b></a>") << 3;
        QTest::newRow("empty element with attributes")
            << QByteArray("<a><b x=\"1\" y='2'/></a>") << 2;
        QTest::newRow("'>' and '/>' inside values") << QByteArray("<a x=\"1>2\" y='/>'><b/></a>") << 2;
        QTest::newRow("markup in a comment") << QByteArray("<a><!-- <b><c><d> --><b/></a>") << 2;
        QTest::newRow("markup in CDATA") << QByteArray("<a><![CDATA[<b><c><d>]]><b/></a>") << 2;
        QTest::newRow("processing instructions") << QByteArray("<?xml version=\"1.0\"?><a><?pi <b><c>?></a>") << 1;
        // Neither the tags in the quoted entity value nor the "]>" inside the comment may count or
        // end the subset early; a and b remain, giving 2.
        QTest::newRow("document type with an internal subset")
            << QByteArray("<!DOCTYPE a [ <!ENTITY e \"<b><c>\"> <!-- ]> --> ]><a><b/></a>") << 2;
        QTest::newRow("text with '>'") << QByteArray("<a>1 > 0<b>x</b></a>") << 2;
        // The c counts as soon as its tag begins, although the tag never ends.
        QTest::newRow("cut off inside a tag") << QByteArray("<a><b><c x=\"") << 3;
        // The count must not drop below zero: with two unmatched closing tags taken off, b would
        // come out at -1 instead of 1.
        QTest::newRow("closing tags beyond the opening ones") << QByteArray("</a></a><b/>") << 1;
        QTest::newRow("UTF-8 text") << QByteArray("<a>caf\xC3\xA9<b>\xE2\x82\xAC</b></a>") << 2;
        QTest::newRow("20,000 deep") << QByteArray("<a>").repeated(20000) + QByteArray("</a>").repeated(20000)
                                     << 20000;
    }
    void depthOfTexts()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, depth);
        // This must stay above the deepest row, 20000, or the count would stop early and the
        // comparison fail.
        const int limit = 100000;
        QCOMPARE(WXmlDepthGuard::depth(xml, limit), depth);
        // The same text as characters.
        QCOMPARE(WXmlDepthGuard::depth(QString::fromUtf8(xml), limit), depth);
        // Counting stops just past a limit below the depth.
        if (depth > 1)
            QCOMPARE(WXmlDepthGuard::depth(xml, depth - 1), depth);
        // The limit is inclusive: a text of depth 3 is within 3 but not within 2.
        QVERIFY(WXmlDepthGuard::withinDepth(xml, depth));
        if (depth > 0)
            QVERIFY(!WXmlDepthGuard::withinDepth(xml, depth - 1));
    }

    // Every form of the text is refused past the limit, and the document
    // keeps what it held.
    void tooDeepIsRefusedUntouched_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("bytes") << "bytes";
        QTest::newRow("characters") << "characters";
        QTest::newRow("device") << "device";
    }
    void tooDeepIsRefusedUntouched()
    {
        QFETCH(QString, form);
        const int deep = WXmlDepthGuard::MaxDepth + 1;
        const QByteArray text = QByteArray("<a>").repeated(deep) + QByteArray("</a>").repeated(deep);
        QDomDocument document;
        // This element is the marker that shows later whether the refused text touched the
        // document.
        QVERIFY(document.setContent(QByteArray("<kept/>")));
        // The starting values differ from what a refusal reports, so the checks below prove that
        // the guard set message, line and column itself.
        QString message = QStringLiteral("none");
        int line = -1;
        int column = -1;
        // The buffer is handed over unopened, so opening it is left to setContent.
        QBuffer buffer;
        buffer.setData(text);
        bool ok = true;
        if (form == QLatin1String("bytes"))
            ok = WXmlDepthGuard::setContent(document, text, &message, &line, &column);
        else if (form == QLatin1String("characters"))
            ok = WXmlDepthGuard::setContent(document, QString::fromUtf8(text), &message, &line, &column);
        else
            ok = WXmlDepthGuard::setContent(document, &buffer, &message, &line, &column);
        QVERIFY(!ok);
        QCOMPARE(message, WXmlDepthGuard::tooDeepMessage());
        QVERIFY(message.contains(QString::number(WXmlDepthGuard::MaxDepth)));
        QCOMPARE(line, 0);
        QCOMPARE(column, 0);
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("kept"));

        // At the limit the parser reads it.
        const QByteArray atLimit = QByteArray("<a>").repeated(deep - 1) + QByteArray("</a>").repeated(deep - 1);
        // deep - 1 is exactly MaxDepth. Success here also replaces the kept element, so the limit
        // does not refuse one level too soon.
        QVERIFY(WXmlDepthGuard::setContent(document, atLimit, &message));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("a"));
        // A parse error is the parser's own.
        QVERIFY(!WXmlDepthGuard::setContent(document, QByteArray("<a><b></a>"), &message, &line, &column));
        // The text is only two deep, so it passes the guard and fails in the parser on the
        // mismatched closing tag. The parser gives a real line, where a refusal for depth gives 0.
        QVERIFY(message != WXmlDepthGuard::tooDeepMessage());
        QVERIFY(line > 0);
    }
};

PARLANCE_TEST(tst_XmlDepthGuard)
#include "tst_XmlDepthGuard.moc"
