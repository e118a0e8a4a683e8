/*
 * Tests how a text is cut down to the word elements at its start, first on hand-written CML and
 * then through the running symboliser. The free helpers build the CML from the inside out: word
 * elements go into alternatives or sentences, and cmlOf() parses the finished body. described()
 * turns what was found back into short strings, so a whole result can be compared as one list. The
 * hand-written cases call a static function and have their answer at once; the symboliser cases
 * need the fixture installed in initTestCase() and wait for a signal.
 */
#include "WTestRegistry.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>

#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WPanelsFixture.h"
#include "WSimpleCMapFinder.h"

// The word finder the symbol chooser (first word) and the speller (single
// words only) symbolise their texts with.

namespace {

QString map(const QString& text, const QString& code)
{
    // The two-argument arg() fills all markers in one pass: %1 stands twice and gets the text both
    // times. Nothing is escaped, so text and code must hold no XML markup characters.
    return QStringLiteral("<cmap><cc code=\"%2\" language=\"English_UK\" pos=\"NOUN\" base=\"%1\"/><text>%1</text></cmap>")
        .arg(text, code);
}

QString alt(int priority, const QString& maps)
{
    // The number is filled in first and brings no marker of its own, so the second arg() puts the
    // word elements into %2.
    return QStringLiteral("<calt priority=\"%1\">%2</calt>").arg(priority).arg(maps);
}

WCml cmlOf(const QString& body)
{
    QDomDocument document;
    const QString xml = QStringLiteral("<cml><body>%1</body></cml>").arg(body);
    // Bad CML only warns here and below, because the QVERIFY macros leave with a plain return and
    // cannot be used in a function that returns a value. The comparison in the calling test then
    // fails, with the warning beside it.
    if (!document.setContent(xml))
        qWarning("test CML does not parse: %s", qPrintable(xml));
    WCml cml;
    if (!cml.fromXml(document))
        qWarning("test CML is not read: %s", qPrintable(xml));
    return cml;
}

QString sentence(const QString& content)
{
    return QStringLiteral("<cp language=\"English_UK\"><cs>%1</cs></cp>").arg(content);
}

// "text code" of each word element found.
QStringList described(const QList<WCmlCMap>& maps)
{
    QStringList out;
    // Only the first concept is named. An element without concepts gives its text and a trailing
    // space, so it still shows in a failed comparison.
    for (const WCmlCMap& m : maps)
        out << m.text() + QLatin1Char(' ') + (m.concepts().isEmpty() ? QString() : m.concepts().first().conceptCode());
    return out;
}

} // namespace

class tst_SimpleCMapFinder : public QObject
{
    Q_OBJECT

    WPanelsFixture* m_fixture = nullptr;

private slots:
    void initTestCase()
    {
        m_fixture = new WPanelsFixture;
        QString why;
        // Skipping in initTestCase() skips every test function of the class, so the tests may rely
        // on the fixture being installed.
        if (!m_fixture->install(why))
            QSKIP(qPrintable(why));
    }
    void cleanupTestCase()
    {
        delete m_fixture;
    }

    // What a symbolised text gives in each mode: only the first element of
    // the first sentence counts; an alternative list gives each of its
    // alternatives that is one word element, in order.
    void wordsAtTheStart_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("found");
        const QString lift = map(QStringLiteral("lift"), QStringLiteral("30100000000000001"));
        // Differs from lift in its code alone, so the results show which alternative an element
        // came from.
        const QString liftVerb = map(QStringLiteral("lift"), QStringLiteral("20100000000000002"));
        const QString arm = map(QStringLiteral("arm"), QStringLiteral("30100000000000003"));
        // The middle alternative holds two word elements and must be missing from the result,
        // while the ones before and after it stay in order.
        const QString three = QStringLiteral("<altlist>%1%2%3</altlist>")
                                  .arg(alt(0, lift), alt(1, lift + arm), alt(2, liftVerb));
        const int first = WSimpleCMapFinder::FirstWord, single = WSimpleCMapFinder::SingleWordOnly;
        QTest::newRow("one word, single") << sentence(lift) << single << QStringList{"lift 30100000000000001"};
        QTest::newRow("one word, first") << sentence(lift) << first << QStringList{"lift 30100000000000001"};
        // Single mode refuses the whole text as soon as a second word follows; first mode takes
        // "lift" from the same text.
        QTest::newRow("two words, single") << sentence(lift + arm) << single << QStringList{};
        QTest::newRow("two words, first") << sentence(lift + arm) << first << QStringList{"lift 30100000000000001"};
        QTest::newRow("alternatives of one, two and one word")
            << sentence(three) << single << QStringList{"lift 30100000000000001", "lift 20100000000000002"};
        // The alternative list counts as the first element, so first mode returns its one-word
        // alternatives and ignores "arm" after it.
        QTest::newRow("alternatives, then a word, first")
            << sentence(three + arm) << first << QStringList{"lift 30100000000000001", "lift 20100000000000002"};
        QTest::newRow("alternatives, then a word, single") << sentence(three + arm) << single << QStringList{};
        // The body has two words, but the first sentence has one, so single mode accepts it.
        QTest::newRow("a later sentence is not read")
            << QStringLiteral("<cp language=\"English_UK\"><cs>%1</cs><cs>%2</cs></cp>").arg(arm, lift) << single
            << QStringList{"arm 30100000000000003"};
        QTest::newRow("nothing") << QString() << first << QStringList{};
        QTest::newRow("an empty sentence") << sentence(QString()) << first << QStringList{};
    }
    void wordsAtTheStart()
    {
        QFETCH(QString, body);
        QFETCH(int, mode);
        QFETCH(QStringList, found);
        QCOMPARE(described(WSimpleCMapFinder::wordsAtStart(cmlOf(body),
                                                           static_cast<WSimpleCMapFinder::LookupMode>(mode))),
                 found);
    }

    // Through the program's symboliser: done() comes once for every look-up,
    // also when nothing is found, and a second look-up adds to the first.
    void lookUpsThroughTheSymboliser_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("firstWord"); // empty: nothing found
        QTest::newRow("a word, single") << "arm" << int(WSimpleCMapFinder::SingleWordOnly) << "arm";
        QTest::newRow("a phrase, single") << "lift your arm" << int(WSimpleCMapFinder::SingleWordOnly) << "";
        QTest::newRow("a phrase, first") << "lift your arm" << int(WSimpleCMapFinder::FirstWord) << "lift";
        QTest::newRow("empty") << "" << int(WSimpleCMapFinder::FirstWord) << "";
    }
    void lookUpsThroughTheSymboliser()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QString, firstWord);
        WSimpleCMapFinder finder(text);
        // Checked before the mode is set, because this is the default a new finder starts with.
        QCOMPARE(finder.lookupMode(), WSimpleCMapFinder::SingleWordOnly);
        finder.setProperty("lookupMode", mode);
        QSignalSpy done(&finder, &WSimpleCMapFinder::done);
        QVERIFY(finder.findCMap());
        // wait() counts only signals that come after it is called, so this also requires done() to
        // arrive from the event loop and not from inside findCMap().
        QVERIFY(done.wait(20000));
        // Leaves time for a second, unwanted done() to arrive before they are counted.
        QTest::qWait(50);
        QCOMPARE(done.size(), 1);
        if (firstWord.isEmpty()) {
            QVERIFY2(finder.cmaps().isEmpty(), qPrintable(described(finder.cmaps()).join(QLatin1Char(';'))));
            return;
        }
        QVERIFY(!finder.cmaps().isEmpty());
        // One word may give several elements, so the test fixes their text and not their number.
        for (const WCmlCMap& m : finder.cmaps())
            QCOMPARE(m.text(), firstWord);
        // The same finder is asked again without being emptied: if the first look-up gave 2
        // elements, there must be 4 after the second.
        const qsizetype once = finder.cmaps().size();
        QVERIFY(finder.findCMap());
        QVERIFY(done.wait(20000));
        QCOMPARE(finder.cmaps().size(), 2 * once);
    }
};

PARLANCE_TEST(tst_SimpleCMapFinder)
#include "tst_SimpleCMapFinder.moc"
