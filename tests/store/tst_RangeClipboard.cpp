#include "WTestRegistry.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WDocumentCmlStore.h"

#include <QDomDocument>
#include <QTest>

namespace {
// A document of paragraphs ("|") of words (" "), one sentence each.
WCml documentOf(const QString& text)
{
    WCml document;
    for (const QString& paragraphText : text.split(QLatin1Char('|'))) {
        WCmlCS sentence;
        for (const QString& word : paragraphText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto* map = new WCmlCMap;
            map->setText(word);
            sentence.elements().append(map);
        }
        WCmlCP paragraph;
        paragraph.sentences().append(sentence);
        document.body().elements().append(new WCmlCP(paragraph));
    }
    return document;
}

// Words joined by ",", sentences by ";", paragraphs by "|".
QString wordsOf(const WCml& cml)
{
    QStringList paragraphs;
    for (const WCmlBodyElement* b : cml.body().elements()) {
        const auto* cp = dynamic_cast<const WCmlCP*>(b);
        if (!cp)
            continue;
        QStringList sentences;
        for (int s = 0; s < cp->sentences().size(); ++s) {
            QStringList words;
            for (const WCmlContentElement* e : cp->sentences().at(s).elements())
                words.append(e->text());
            sentences.append(words.join(QLatin1Char(',')));
        }
        paragraphs.append(sentences.join(QLatin1Char(';')));
    }
    return paragraphs.join(QLatin1Char('|'));
}

int conceptCount(const WCml& cml)
{
    int n = 0;
    for (const WCmlBodyElement* b : cml.body().elements())
        if (const auto* cp = dynamic_cast<const WCmlCP*>(b))
            for (int s = 0; s < cp->sentences().size(); ++s)
                for (const WCmlContentElement* e : cp->sentences().at(s).elements())
                    if (const auto* map = dynamic_cast<const WCmlCMap*>(e))
                        n += map->concepts().size();
    return n;
}

struct Clip
{
    QDomDocument document;
    QDomElement root;
    QString text;
    bool copied = false;
};

Clip copy(const WDocumentCmlStore& store, const QList<int>& from, int fromOffset, const QList<int>& to,
          int toOffset)
{
    Clip clip;
    clip.root = clip.document.createElement(QStringLiteral("pk_clipboard_data"));
    clip.document.appendChild(clip.root);
    clip.copied = store.copyRangeToXml(from, fromOffset, to, toOffset, clip.root, clip.text);
    return clip;
}

QStringList recordTexts(const QDomElement& root)
{
    QStringList texts;
    const QDomElement formatting = root.firstChildElement(QStringLiteral("formatting"));
    for (QDomElement e = formatting.firstChildElement(QStringLiteral("element")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("element"))) {
        WCmlElementFormattingInfo record;
        record.fromXml(e);
        texts.append(record.text());
    }
    return texts;
}

bool layerFits(const WDocumentCmlStore& store)
{
    int elements = 0;
    for (const WCmlBodyElement* b : store.cml().body().elements())
        if (const auto* cp = dynamic_cast<const WCmlCP*>(b))
            for (int s = 0; s < cp->sentences().size(); ++s)
                elements += cp->sentences().at(s).elements().size();
    return elements == store.formattingLayer().size();
}
} // namespace

// Copying a stretch of a document into the clipboard form and pasting such
// a clip into a word: the words cut at the ends, the plain text, the
// formatting records, and where pasted paragraphs go.
class tst_RangeClipboard : public QObject
{
    Q_OBJECT

private slots:
    void copyCutsTheEndWords()
    {
        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("house and garden")));
        const Clip clip = copy(store, {0, 0, 0}, 2, {0, 0, 2}, 3);
        QVERIFY(clip.copied);
        QCOMPARE(clip.text, QStringLiteral("use and gar"));
        WCml copied;
        QVERIFY(copied.fromXml(clip.root.firstChildElement(QStringLiteral("cml"))));
        QCOMPARE(wordsOf(copied), QStringLiteral("use,and,gar"));
        QCOMPARE(recordTexts(clip.root), (QStringList{"use", "and", "gar"}));
        QVERIFY(!clip.root.firstChildElement(QStringLiteral("formatting")).attribute(QStringLiteral("build")).isNull());
    }

    void copyAcrossParagraphsBreaksTheLine()
    {
        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("one two|three four")));
        const Clip clip = copy(store, {0, 0, 1}, 0, {1, 0, 0}, 5);
        QVERIFY(clip.copied);
        QCOMPARE(clip.text, QStringLiteral("two\r\nthree"));
        WCml copied;
        QVERIFY(copied.fromXml(clip.root.firstChildElement(QStringLiteral("cml"))));
        QCOMPARE(wordsOf(copied), QStringLiteral("two|three"));
    }

    void copyRefusesEmptyBackwardAndForeignRanges_data()
    {
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<int>("fromOffset");
        QTest::addColumn<QList<int>>("to");
        QTest::addColumn<int>("toOffset");
        QTest::newRow("backward") << QList<int>{0, 0, 2} << 0 << QList<int>{0, 0, 0} << 1;
        QTest::newRow("empty") << QList<int>{0, 0, 1} << 2 << QList<int>{0, 0, 1} << 2;
        QTest::newRow("no such word") << QList<int>{0, 0, 0} << 0 << QList<int>{0, 0, 7} << 1;
        QTest::newRow("no such paragraph") << QList<int>{0, 0, 0} << 0 << QList<int>{4, 0, 0} << 1;
        QTest::newRow("short path") << QList<int>{0, 0} << 0 << QList<int>{0, 0, 1} << 1;
    }
    void copyRefusesEmptyBackwardAndForeignRanges()
    {
        QFETCH(QList<int>, from);
        QFETCH(int, fromOffset);
        QFETCH(QList<int>, to);
        QFETCH(int, toOffset);
        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("house and garden")));
        const Clip clip = copy(store, from, fromOffset, to, toOffset);
        QVERIFY(!clip.copied);
    }

    void pasteJoinsTheTargetWord_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QList<int>>("last");
        QTest::addColumn<int>("lastLength");
        QTest::newRow("one word at the start") << "cat" << "big" << QList<int>{0, 0, 0} << 0 << "bigcat"
                                               << QList<int>{0, 0, 0} << 3;
        QTest::newRow("two words inside") << "houses" << "red car" << QList<int>{0, 0, 0} << 3 << "houred,carses"
                                          << QList<int>{0, 0, 1} << 3;
        QTest::newRow("at the end") << "a cat" << "big" << QList<int>{0, 0, 1} << 3 << "a,catbig"
                                    << QList<int>{0, 0, 1} << 6;
        QTest::newRow("two paragraphs split the target") << "one two three" << "x|y" << QList<int>{0, 0, 1} << 1
                                                         << "one,tx|ywo,three" << QList<int>{1, 0, 0} << 1;
        QTest::newRow("three paragraphs") << "ab" << "x|m n|y" << QList<int>{0, 0, 0} << 1 << "ax|m,n|yb"
                                          << QList<int>{2, 0, 0} << 1;
    }
    void pasteJoinsTheTargetWord()
    {
        QFETCH(QString, document);
        QFETCH(QString, copied);
        QFETCH(QList<int>, at);
        QFETCH(int, offset);
        QFETCH(QString, result);
        QFETCH(QList<int>, last);
        QFETCH(int, lastLength);
        WDocumentCmlStore source;
        source.setCml(documentOf(copied));
        const QStringList paragraphs = copied.split(QLatin1Char('|'));
        const int lastWord = int(paragraphs.last().split(QLatin1Char(' ')).size()) - 1;
        const Clip clip = copy(source, {0, 0, 0}, 0, {int(paragraphs.size()) - 1, 0, lastWord},
                               int(paragraphs.last().split(QLatin1Char(' ')).last().size()));
        QVERIFY(clip.copied);

        WDocumentCmlStore store;
        store.setCml(documentOf(document));
        QList<int> lastInserted;
        int length = -1;
        QVERIFY(store.insertClipboardXml(clip.root, at, offset, true, &lastInserted, &length));
        QCOMPARE(wordsOf(store.cml()), result);
        QCOMPARE(lastInserted, last);
        QCOMPARE(length, lastLength);
        QVERIFY(layerFits(store));
        QCOMPARE(conceptCount(store.cml()), 0);
    }

    void pasteWithoutFormattingTakesTheTypingFormatting()
    {
        WDocumentCmlStore source;
        source.setCml(documentOf(QStringLiteral("red car")));
        WCmlElementFormattingInfo::TextFormattingSegmentData bold;
        bold.weight = 75;
        WCmlElementFormattingInfo record;
        record.segments().append(WCmlElementFormattingInfo::TextFormattingSegment(bold, QStringLiteral("red")));
        QVERIFY(source.setFormatting(0, record));
        const Clip clip = copy(source, {0, 0, 0}, 0, {0, 0, 1}, 3);
        QVERIFY(clip.copied);

        for (const bool keep : {true, false}) {
            WDocumentCmlStore store;
            store.setCml(documentOf(QStringLiteral("houses")));
            QVERIFY(store.insertClipboardXml(clip.root, {0, 0, 0}, 3, keep, nullptr, nullptr));
            QCOMPARE(store.formattingLayer().size(), 2);
            QCOMPARE(store.formattingLayer().at(0).text(), QStringLiteral("houred"));
            QCOMPARE(store.formattingLayer().at(1).text(), QStringLiteral("carses"));
            bool anyBold = false;
            for (const auto& segment : store.formattingLayer().at(0).segments())
                anyBold = anyBold || segment.data.weight == 75;
            QCOMPARE(anyBold, keep);
            if (!keep)
                QCOMPARE(store.formattingLayer().at(1).segments().size(), 1);
        }
    }

    void aBadClipChangesNothing_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QList<int>>("at");
        QTest::newRow("no cml") << "<pk_clipboard_data/>" << QList<int>{0, 0, 0};
        QTest::newRow("no words") << "<pk_clipboard_data><cml><body/></cml></pk_clipboard_data>"
                                  << QList<int>{0, 0, 0};
        QTest::newRow("no such word") << "" << QList<int>{0, 0, 5};
    }
    void aBadClipChangesNothing()
    {
        QFETCH(QString, xml);
        QFETCH(QList<int>, at);
        QDomDocument document;
        QDomElement root;
        if (xml.isEmpty()) {
            WDocumentCmlStore source;
            source.setCml(documentOf(QStringLiteral("big")));
            Clip clip = copy(source, {0, 0, 0}, 0, {0, 0, 0}, 3);
            document = clip.document;
            root = clip.root;
        } else {
            QVERIFY(document.setContent(xml));
            root = document.documentElement();
        }
        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("cat dog")));
        QVERIFY(!store.insertClipboardXml(root, at, 1, true, nullptr, nullptr));
        QCOMPARE(wordsOf(store.cml()), QStringLiteral("cat,dog"));
        QVERIFY(layerFits(store));
    }
};

PARLANCE_TEST(tst_RangeClipboard)
#include "tst_RangeClipboard.moc"
