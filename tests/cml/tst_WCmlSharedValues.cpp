#include "WCmlTestFixture.h"
#include "WTestRegistry.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCmlSharedValues.h"

#include <QDomDocument>
#include <QTest>

#include <functional>

using namespace WCmlTestFixture;

namespace {
// The words of a document in order, those inside alternatives too.
void collectCmaps(const WCmlNode *node, QList<const WCmlCMap *> &words)
{
    if (const auto *word = dynamic_cast<const WCmlCMap *>(node)) {
        words.append(word);
        return;
    }
    for (const WCmlNode *child : node->childNodes())
        collectCmaps(child, words);
}

QList<const WCmlCMap *> cmapsIn(const WCml &cml)
{
    QList<const WCmlCMap *> words;
    collectCmaps(&cml, words);
    return words;
}

// Every word's readings are given tags of their own strings.
void tagEveryReading(WCml &cml)
{
    for (const WCmlCMap *word : cmapsIn(cml))
        for (WCmlCC *cc : const_cast<WCmlCMap *>(word)->concepts().pointers())
            cc->setTags(QStringLiteral("sg+nom").split(QLatin1Char('+')));
}

// The "zebra"s of a long text: in the same sentence, another paragraph,
// an alternative.
WCml zebraText()
{
    WCml cml = document({QStringLiteral("zebra sees zebra"), QStringLiteral("a zebra")});
    auto *cs = new WCmlCS;
    cs->elements().append(altList({{QStringLiteral("zebra")}, {QStringLiteral("zebras")}}, 0));
    auto *cp = new WCmlCP;
    cp->sentences().appendPointer(cs);
    cml.body().elements().append(cp);
    tagEveryReading(cml);
    return cml;
}

// A reading's values as its stored form writes them.
QString xmlOf(const WCmlCC &cc)
{
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("cc"));
    cc.toXml(element);
    doc.appendChild(element);
    return doc.toString(-1);
}

// Which words named "zebra" hold strings of their own: none once shared.
QStringList ownStrings(const WCml &cml)
{
    QStringList own;
    const WCmlCMap *first = nullptr;
    const QList<const WCmlCMap *> words = cmapsIn(cml);
    for (int i = 0; i < words.size(); ++i) {
        const WCmlCMap *w = words.at(i);
        if (w->text() != QLatin1String("zebra"))
            continue;
        if (!first) {
            first = w;
            continue;
        }
        const WCmlCC &a = first->concepts().at(0);
        const WCmlCC &b = w->concepts().at(0);
        const QString at = QString::number(i) + QLatin1Char(':');
        if (!w->text().isSharedWith(first->text()))
            own.append(at + QLatin1String("text"));
        if (!b.conceptCode().isSharedWith(a.conceptCode()))
            own.append(at + QLatin1String("code"));
        if (!b.baseWord().isSharedWith(a.baseWord()))
            own.append(at + QLatin1String("base"));
        if (!b.tags().isSharedWith(a.tags()))
            own.append(at + QLatin1String("tags"));
    }
    return own;
}
} // namespace

// Equal values of the CML that comes into a document share one string.
class tst_WCmlSharedValues : public QObject
{
    Q_OBJECT

private slots:
    // Words spelt alike and their readings share their strings, wherever
    // they are; what the document says stays as it was.
    void equalValuesShareOneString()
    {
        WCml cml = zebraText();
        const QString before = toXmlText(cml);
        QVERIFY(!ownStrings(cml).isEmpty());
        WCmlSharedValues values;
        values.share(cml);
        QVERIFY2(ownStrings(cml).isEmpty(), qPrintable(ownStrings(cml).join(QLatin1Char(' '))));
        QCOMPARE(toXmlText(cml), before);
        // A second document takes the strings the first left.
        WCml more = zebraText();
        values.share(more);
        QVERIFY(cmapsIn(more).first()->text().isSharedWith(cmapsIn(cml).first()->text()));
        QCOMPARE(toXmlText(more), before);
    }

    // Readings with equal values hold one record, which a copy shares too;
    // a change of any value reaches the reading changed alone, and leaves
    // its copies and the table's readings as they were.
    void aChangedReadingLeavesTheOthersAlone_data()
    {
        using Change = std::function<void(WCmlCC &)>;
        QTest::addColumn<Change>("change");
        QTest::newRow("concept code") << Change([](WCmlCC &cc) { cc.setConceptCode(QStringLiteral("99")); });
        QTest::newRow("part of speech") << Change([](WCmlCC &cc) { cc.setPos(QStringLiteral("VB")); });
        QTest::newRow("tags") << Change([](WCmlCC &cc) { cc.setTags({QStringLiteral("pl")}); });
        QTest::newRow("base word") << Change([](WCmlCC &cc) { cc.setBaseWord(QStringLiteral("zebu")); });
        QTest::newRow("wordlist source") << Change([](WCmlCC &cc) { cc.setWordlistSource(QUuid::createUuid()); });
        QTest::newRow("wordlist entry") << Change([](WCmlCC &cc) { cc.setWordlistEntry(QUuid::createUuid()); });
        QTest::newRow("language") << Change([](WCmlCC &cc) { cc.setLanguage(WCml::Language(int(cc.language()) + 1)); });
        QTest::newRow("every field at once") << Change([](WCmlCC &cc) {
            cc.setFields(QStringLiteral("7"), QString(), {}, QStringLiteral("b"), cc.language(), QUuid(), QUuid());
        });
    }
    void aChangedReadingLeavesTheOthersAlone()
    {
        QFETCH(std::function<void(WCmlCC &)>, change);
        WCml cml = zebraText();
        WCmlSharedValues values;
        values.share(cml);
        const QList<const WCmlCMap *> words = cmapsIn(cml);
        auto *first = const_cast<WCmlCC *>(&words.at(0)->concepts().at(0));
        auto *second = const_cast<WCmlCC *>(&words.at(2)->concepts().at(0));
        QCOMPARE(words.at(2)->text(), words.at(0)->text());
        QVERIFY(first->valuesRecord());
        QCOMPARE(second->valuesRecord().data(), first->valuesRecord().data());
        const QString firstXml = xmlOf(*first);
        const WCmlCC copy(*second);
        QCOMPARE(copy.valuesRecord().data(), second->valuesRecord().data());
        const quint32 hashBefore = second->nodeHash(false).value();

        change(*second);
        QVERIFY(*second != copy);
        QVERIFY(*second != *first);
        QVERIFY(second->nodeHash(false).value() != hashBefore);
        QCOMPARE(xmlOf(*first), firstXml);
        QCOMPARE(xmlOf(copy), firstXml);
        QVERIFY(copy == *first);
        // A later document's equal readings take the table's record, not
        // the changed one's values.
        WCml more = zebraText();
        values.share(more);
        const WCmlCC &again = cmapsIn(more).at(0)->concepts().at(0);
        QCOMPARE(again.valuesRecord().data(), first->valuesRecord().data());
        QCOMPARE(xmlOf(again), firstXml);
    }

    // A whole document put into a parser (one made from a long text, one
    // read in) keeps its equal values shared, those it had before too.
    void aDocumentPutInWholeKeepsThemShared()
    {
        WCmlParser parser(document({QStringLiteral("an ox"), QStringLiteral("a yak")}));
        const WCml put = zebraText();
        parser.setCml(put, false, -1, -1);
        QCOMPARE(toXmlText(parser.cml()), toXmlText(put));
        QVERIFY2(ownStrings(parser.cml()).isEmpty(), qPrintable(ownStrings(parser.cml()).join(QLatin1Char(' '))));
    }

    // Values that only the table still holds leave it as it grows: a
    // long session of documents put in and gone does not keep them all.
    void valuesOfDocumentsGoneLeaveTheTable()
    {
        WCmlSharedValues values;
        qsizetype given = 0;
        for (int round = 0; round < 6; ++round) {
            QStringList words;
            for (int i = 0; i < 400; ++i)
                words.append(QStringLiteral("r%1w%2").arg(round).arg(i));
            WCml cml = document({words.join(QLatin1Char(' '))});
            values.share(cml);
            // Each word's text, concept code and base word.
            given += 3 * words.size();
        }
        QVERIFY2(values.size() < given / 2, qPrintable(QStringLiteral("%1 of %2").arg(values.size()).arg(given)));
        QVERIFY(values.size() > 0);
    }
};

PARLANCE_TEST(tst_WCmlSharedValues)
#include "tst_WCmlSharedValues.moc"
