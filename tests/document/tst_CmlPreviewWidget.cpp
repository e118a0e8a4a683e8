/*
 * Checks how WCmlPreviewWidget lays out CML as picwords and how it names them. Most layout tests
 * build a small fragment with the helpers below, pass it to setCml() and then look picwords up by
 * their path key to compare positions and sizes. Other tests cover the key conversion, mouse
 * signals and picture addresses without any fragment. Around each test, init() and cleanup() keep
 * a drawing scope alive and restore the shared creation settings. The last test needs the English
 * database and is skipped when that cannot be opened.
 */
#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlBody.h"
#include "WCmlCS.h"
#include "WCmlPreviewWidget.h"
#include "WCmlSymbol.h"
#include "WCreateDetails.h"
#include "WPicword.h"
#include "WRectangle.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
WCmlCMap* cmap(const QString& text)
{
    auto* m = new WCmlCMap;
    m->setText(text);
    return m;
}

// Each inner list becomes one alternative with its words in order: {{"ice", "cream"},
// {"icecream"}} gives two alternatives, the first with two maps and the second with one. The list
// is returned as a bare pointer for fragment() to take.
WCmlAltList* alternatives(const QList<QStringList>& alts)
{
    auto* list = new WCmlAltList;
    for (const QStringList& words : alts) {
        WCmlCAlt alt;
        for (const QString& w : words)
            alt.elements().append(cmap(w));
        list->alternatives().append(alt);
    }
    return list;
}

// One paragraph of one sentence holding the elements (it takes them).
WCml fragment(const QList<WCmlContentElement*>& elements)
{
    // With a single sentence in a single paragraph, the expected keys count from the elements of
    // the sentence: the first one is "000", not a path through paragraph and sentence.
    WCmlCS sentence;
    for (WCmlContentElement* e : elements)
        sentence.elements().append(e);
    auto* paragraph = new WCmlCP;
    WCmlChildObjectList<WCmlCS> sentences;
    sentences.append(sentence);
    paragraph->setSentences(sentences);
    WCml cml;
    cml.body().elements().append(paragraph);
    return cml;
}
} // namespace

// The preview of a CML fragment: one column per top-level element, the
// alternatives of a list stacked, their words side by side; keys of
// element paths; left-button signals only; online picture addresses.
class tst_CmlPreviewWidget : public QObject
{
    Q_OBJECT
    std::unique_ptr<WDrawingScope> m_scope;
    // Copy of the settings shared by the whole process, so that a change made during one test does
    // not reach the next.
    WCreateDetails m_saved;
private slots:
    void init()
    {
        // Saved before the drawing scope exists and restored after it is gone, so the scope lives
        // wholly between the two steps.
        m_saved = WCreateDetails::current();
        m_scope = std::make_unique<WDrawingScope>();
    }
    void cleanup()
    {
        m_scope.reset();
        WCreateDetails::current() = m_saved;
    }

    void keys_data()
    {
        QTest::addColumn<QList<int>>("path");
        QTest::addColumn<QString>("key");
        // Numbers are padded to three digits and joined by colons; a larger number such as 1000
        // simply takes four. The empty path and the empty text stand for each other. Both
        // directions are checked on each row.
        QTest::newRow("three levels") << QList<int>{0, 1, 12} << "000:001:012";
        QTest::newRow("four digits") << QList<int>{0, 1000} << "000:1000";
        QTest::newRow("empty") << QList<int>{} << "";
    }
    void keys()
    {
        QFETCH(QList<int>, path);
        QFETCH(QString, key);
        QCOMPARE(WCmlPreviewWidget::stackToString(path), key);
        QCOMPARE(WCmlPreviewWidget::stringToStack(key), path);
    }

    // Keys sort as text: [0, 2] before [0, 10].
    void keysSortAsText()
    {
        // QMap orders by key, so the padding decides: "000:002" comes before "000:010", while
        // unpadded "0:10" would come before "0:2". The order holds for numbers up to 999. The last
        // check shows that "000:1000" begins with "000:100", so a common beginning does not mean
        // that one path lies under the other.
        QMap<QString, int> m;
        m.insert(WCmlPreviewWidget::stackToString({0, 10}), 10);
        m.insert(WCmlPreviewWidget::stackToString({0, 2}), 2);
        QCOMPARE(m.first(), 2);
        QVERIFY(WCmlPreviewWidget::stackToString({0, 1000}).startsWith(WCmlPreviewWidget::stackToString({0, 100})));
    }

    void emptyFragment()
    {
        WCmlPreviewWidget w;
        QSignalSpy sizes(&w, &WCmlPreviewWidget::contentsSizeChanged);
        w.setCml(WCml());
        QCOMPARE(sizes.size(), 1);
        // The size is announced even when there is nothing to show, with width 0 and height -1.
        QCOMPARE(sizes.first().first().toSize(), QSize(0, -1));
        QVERIFY(w.picwords().isEmpty());
    }

    // A word, then two alternatives (one of two words), then a word: three
    // columns; the alternatives stacked, the two words side by side.
    void columnsAndStacks()
    {
        // The list is element 1, and inside it the key goes on with alternative and word: "cream"
        // is the second word of the first alternative, hence "001:000:001". Plain words have a key
        // of one number.
        const QList<WCmlContentElement*> elements{cmap("I"), alternatives({{"ice", "cream"}, {"icecream"}}),
                                                   cmap("melts")};
        WCmlPreviewWidget w;
        QSignalSpy sizes(&w, &WCmlPreviewWidget::contentsSizeChanged);
        w.setCml(fragment(elements));
        QCOMPARE(w.picwords().keys(),
                 QStringList({"000", "001:000:000", "001:000:001", "001:001:000", "002"}));
        QCOMPARE(sizes.size(), 1);
        WPicword* ice = w.picwords().value("001:000:000");
        WPicword* cream = w.picwords().value("001:000:001");
        WPicword* icecream = w.picwords().value("001:001:000");
        WPicword* i = w.picwords().value("000");
        WPicword* melts = w.picwords().value("002");
        QCOMPARE(ice->getAllText(), QString("ice"));
        // Columns side by side.
        QCOMPARE(i->geometry().topLeft(), QPoint(0, 0));
        // Columns follow each other without a gap, and the step is the width of the contents, not
        // of the geometry.
        QCOMPARE(ice->geometry().topLeft(), QPoint(i->contentsSize().width(), 0));
        QCOMPARE(cream->geometry().topLeft(), QPoint(ice->geometry().left() + ice->contentsSize().width(), 0));
        // The second alternative under the first.
        QCOMPARE(icecream->geometry().topLeft(),
                 QPoint(ice->geometry().left(), qMax(ice->contentsSize().height(), cream->contentsSize().height())));
        // The column of alternatives is as wide as its widest row, either "ice" and "cream"
        // together or "icecream" alone. The next column starts behind that width.
        const int middle = qMax(ice->contentsSize().width() + cream->contentsSize().width(),
                                icecream->contentsSize().width());
        QCOMPARE(melts->geometry().left(), i->contentsSize().width() + middle);
        const QSize size = sizes.first().first().toSize();
        QCOMPARE(size.width(), melts->geometry().left() + melts->contentsSize().width());
        QCOMPARE(w.contentsSize(), size);
    }

    // Extras go under their picword, 800 high.
    void extrasUnderThePicword()
    {
        const QList<WCmlContentElement*> elements{cmap("cat")};
        WCmlPreviewWidget w;
        w.setCml(fragment(elements));
        WPicword* cat = w.picwords().value("000");
        QVERIFY(cat);
        auto* box = new WRectangle(&w);
        // The box keeps its proportions when it is brought to a height of 800: 200 grows by 4, so
        // the width of 400 becomes 1600. Its own position is replaced by the lower left of the
        // picword. The total size then adds 300 to the wider of the two, and 900 to the picword's
        // height, which is the box and 100 more.
        box->setGeometry(0, 0, 400, 200);
        w.setFirstExtra("000", box);
        QCOMPARE(box->geometry(), QRect(0, cat->contentsSize().height(), 1600, 800));
        QCOMPARE(w.contentsSize(), QSize(qMax(1600, cat->contentsSize().width()) + 300,
                                         cat->contentsSize().height() + 900));
    }

    void onlyTheLeftButtonSignals()
    {
        WCmlPreviewWidget w;
        w.resize(100, 100);
        QSignalSpy pressed(&w, &WPreviewWidget::mousePressed);
        // The right button comes first, while the count must still be 0, so the one signal counted
        // later can come only from the left press.
        QTest::mousePress(&w, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(pressed.size(), 0);
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(12, 14));
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(pressed.first().first().toPoint(), QPoint(12, 14));
    }

    void onlineAddresses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        // Expected addresses are built on the widget's own base. The rows show backslashes turned
        // into slashes, doubled ones joined, a leading "2" dropped while "x" and "a" stay, "_co"
        // added to the graphics and qualifiers folders, and .emf replaced by .svg while .png
        // stays.
        const QString base = WCmlPreviewWidget::repositoryBase();
        QTest::newRow("numbered root, metafile") << "2\\graphics\\cat.emf" << base + "/graphics_co/cat.svg";
        QTest::newRow("qualifier") << "x/qualifiers/plural.svg" << base + "/x/qualifiers_co/plural.svg";
        QTest::newRow("space encoded") << "/graphics/big cat.png" << base + "/graphics_co/big%20cat.png";
        QTest::newRow("doubled separators") << "a\\\\b.emf" << base + "/a/b.svg";
        QTest::newRow("empty") << "" << "";
    }
    void onlineAddresses()
    {
        QFETCH(QString, path);
        QFETCH(QString, address);
        WCmlPreviewWidget w;
        // Until the online source is chosen, the answer is empty for every row.
        QCOMPARE(w.updatedSymbol(path), QString());
        w.setSymbolSource(WCmlPreviewWidget::OnlineSymbols);
        QCOMPARE(w.updatedSymbol(path), address);
    }

    // A real sentence through the English database: every word gets a
    // picword with its symbols, side by side.
    void realSentence()
    {
        QString why;
        // A null result means the database could not be opened, and the reason goes into the skip
        // message. The symboliser is declared before the widget, which holds a bare pointer to it,
        // and so is destroyed after it.
        std::unique_ptr<WEnglishSymboliser> english = WEnglishSymboliser::open(&why);
        if (!english)
            QSKIP(qPrintable(why));
        WCml cml;
        QVERIFY(english->toCml(QStringLiteral("The cat drinks milk."), cml, &why));
        WCmlPreviewWidget w;
        w.setSymbols(english.get());
        w.setCml(cml);
        QStringList texts;
        int withSymbols = 0;
        // Counts the picwords that have at least one symbol. The checks ask for two of these and
        // for the texts "cat" and "drinks", so a word without a symbol does not fail the test.
        for (WPicword* p : w.picwords()) {
            texts << p->getAllText();
            withSymbols += p->listSymbols().isEmpty() ? 0 : 1;
        }
        QVERIFY2(texts.contains("cat") && texts.contains("drinks"), qPrintable(texts.join(',')));
        QVERIFY(withSymbols >= 2);
        QVERIFY(w.contentsSize().width() > 0);
    }
};

PARLANCE_TEST(tst_CmlPreviewWidget)
#include "tst_CmlPreviewWidget.moc"
