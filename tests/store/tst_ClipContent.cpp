#include "WTestRegistry.h"

#include "WClipContent.h"
#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlElementFormattingInfo.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QTest>

namespace {
// A clip as a copy writes it: the words of one paragraph, one sentence
// each "|"-separated group, and a formatting record per word unless told
// how many to give.
QByteArray clipOf(const QString& text, int records = -1)
{
    WCml cml;
    auto* paragraph = new WCmlCP;
    int words = 0;
    QStringList texts;
    for (const QString& sentenceText : text.split(QLatin1Char('|'))) {
        WCmlCS sentence;
        for (const QString& word : sentenceText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto* map = new WCmlCMap;
            map->setText(word);
            sentence.elements().append(map);
            texts << word;
            ++words;
        }
        paragraph->sentences().append(sentence);
    }
    cml.body().elements().append(paragraph);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("pk_clipboard_data"));
    document.appendChild(root);
    QDomElement cmlElement = document.createElement(QStringLiteral("cml"));
    cml.toXml(cmlElement);
    root.appendChild(cmlElement);
    QDomElement formatting = document.createElement(QStringLiteral("formatting"));
    for (int i = 0; i < (records < 0 ? words : records); ++i) {
        WCmlElementFormattingInfo record;
        WCmlElementFormattingInfo::TextFormattingSegment segment;
        segment.text = texts.value(i, QStringLiteral("x"));
        record.setSegments({segment});
        QDomElement e = document.createElement(QStringLiteral("element"));
        record.toXml(e);
        formatting.appendChild(e);
    }
    root.appendChild(formatting);
    return document.toString(1).toUtf8();
}

QStringList wordsOf(const WClipContent& clip)
{
    QStringList out;
    for (const WCmlBodyElement* b : clip.cml().body().elements())
        if (const auto* cp = dynamic_cast<const WCmlCP*>(b))
            for (int s = 0; s < cp->sentences().size(); ++s) {
                QStringList sentence;
                for (const WCmlContentElement* e : cp->sentences().at(s).elements())
                    if (const auto* map = dynamic_cast<const WCmlCMap*>(e))
                        sentence << map->text();
                out << sentence.join(QLatin1Char(' '));
            }
    return out;
}
} // namespace

// A copied clip read for pasting: what it holds, what is refused, and the
// one clip kept so that a clip pasted again is not read again.
class tst_ClipContent : public QObject
{
    Q_OBJECT

private slots:
    void readsTheWordsAndRecords()
    {
        const std::shared_ptr<const WClipContent> clip = WClipContent::fromXml(clipOf("the cats|sat down"));
        QVERIFY(clip);
        QCOMPARE(wordsOf(*clip), (QStringList{"the cats", "sat down"}));
        QCOMPARE(clip->records().size(), 4);
        QCOMPARE(clip->readable(), (QList<bool>{true, true, true, true}));
        QCOMPARE(clip->records().at(1).text(), QStringLiteral("cats"));
        // A clip whose records do not match its words still reads: the
        // paste gives its elements default records.
        const std::shared_ptr<const WClipContent> fewer = WClipContent::fromXml(clipOf("a b c", 1));
        QVERIFY(fewer);
        QCOMPARE(fewer->records().size(), 1);
    }

    // Nothing that is no clip with words reads, and a text that does not
    // read leaves the clip kept before it where it was.
    void refusesWhatIsNoClip_data()
    {
        QTest::addColumn<QByteArray>("xml");
        const QByteArray good = clipOf("the cats");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not XML") << QByteArray("the cats");
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("another root") << QByteArray("<cml><body><cp><cs/></cp></body></cml>");
        QTest::newRow("no cml") << QByteArray("<pk_clipboard_data><formatting/></pk_clipboard_data>");
        QTest::newRow("no words")
            << QByteArray("<pk_clipboard_data><cml><body><cp><cs/></cp><cp/></body></cml></pk_clipboard_data>");
        QByteArray deep = "<pk_clipboard_data><cml><body>";
        for (int i = 0; i < 100000; ++i)
            deep += "<cp>";
        QTest::newRow("nested far too deep") << deep;
    }
    void refusesWhatIsNoClip()
    {
        QFETCH(QByteArray, xml);
        const QByteArray good = clipOf("kept before");
        const std::shared_ptr<const WClipContent> before = WClipContent::fromXml(good);
        QVERIFY(before);
        QVERIFY(!WClipContent::fromXml(xml));
        QVERIFY(!WClipContent::kept(xml));
        QCOMPARE(WClipContent::kept(good), before);
    }

    // The last clip read is kept by its exact text: the same text gives
    // the same clip, any other text its own.
    void keepsTheLastClipRead()
    {
        const QByteArray cats = clipOf("the cats");
        const QByteArray dogs = clipOf("the dogs");
        const std::shared_ptr<const WClipContent> first = WClipContent::fromXml(cats);
        QCOMPARE(WClipContent::fromXml(cats), first);
        QCOMPARE(WClipContent::kept(cats), first);
        const std::shared_ptr<const WClipContent> other = WClipContent::fromXml(dogs);
        QVERIFY(other && other != first);
        QCOMPARE(wordsOf(*other), QStringList{"the dogs"});
        QVERIFY(!WClipContent::kept(cats));
        // Read again, it is read afresh and alike.
        const std::shared_ptr<const WClipContent> again = WClipContent::fromXml(cats);
        QVERIFY(again && again != first);
        QCOMPARE(wordsOf(*again), wordsOf(*first));
        // Only one clip is kept, and one read from an element is not.
        QDomDocument document;
        QVERIFY(document.setContent(dogs));
        QVERIFY(WClipContent::fromElement(document.documentElement()));
        QCOMPARE(WClipContent::kept(cats), again);
    }

    // A copy is read at the next turn of the event loop, the newest of
    // several copies only; one too long for a turn is left for its paste.
    void aCopyIsReadAtTheNextTurn()
    {
        const QByteArray first = clipOf("first copy");
        const QByteArray second = clipOf("second copy");
        WClipContent::readLater(first);
        WClipContent::readLater(second);
        QVERIFY(!WClipContent::kept(second));
        QCoreApplication::processEvents();
        QVERIFY(!WClipContent::kept(first));
        const std::shared_ptr<const WClipContent> read = WClipContent::kept(second);
        QVERIFY(read);
        QCOMPARE(wordsOf(*read), QStringList{"second copy"});
        QCOMPARE(WClipContent::fromXml(second), read);

        QString many;
        for (int i = 0; i < 8000; ++i)
            many += QStringLiteral("word%1 ").arg(i);
        const QByteArray longClip = clipOf(many);
        QVERIFY(longClip.size() > 512 * 1024);
        WClipContent::readLater(longClip);
        QCoreApplication::processEvents();
        QVERIFY(!WClipContent::kept(longClip));
        QCOMPARE(WClipContent::kept(second), read);
        // Read when pasted, it is kept after all.
        QVERIFY(WClipContent::fromXml(longClip));
        QVERIFY(WClipContent::kept(longClip));
    }
};

PARLANCE_TEST(tst_ClipContent)
#include "tst_ClipContent.moc"
