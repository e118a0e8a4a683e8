#include "WTestRegistry.h"
#include "WDocumentFixture.h"
#include "WEditorFixture.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlSymbol.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableWidget.h"
#include "WGraphic.h"
#include "WPage.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WSymbol.h"

#include <QDir>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <memory>

namespace {
// Every concept shows a main picture and a qualifier mark beside it, as a
// plural noun does; the pictures are plain colours (see WTestPictures).
class QualifiedSymbols : public WPicwordSymbolSource
{
public:
    WCmlChildObjectList<WCmlSymbol> symbolsForConcept(const WCmlCC& cc) override
    {
        WCmlChildObjectList<WCmlSymbol> out;
        WCmlSymbol s;
        s.setMain(QStringLiteral("w40x40 main ") + cc.conceptCode());
        s.setTopright(QStringLiteral("w20x20 mark"));
        out.append(s);
        return out;
    }
};

// A window with a page and a text region on it, showing a document of
// words that each have a concept.
class Window
{
public:
    Window(QualifiedSymbols& symbols, const WCml& document)
    {
        widget.resize(700, 500);
        auto* page = new WPage(widget.size(), Qt::white, QRect(), &widget);
        page->setScaleMode(WDrawable::ScaleNone);
        page->setGeometry(QRect(QPoint(0, 0), widget.size()));
        region = new WSubdocument(page, nullptr, true);
        region->setSymbolSource(&symbols);
        region->setGeometry(10, 10, 680, 480);
        region->setDocumentWidth(680);
        region->cmlStore()->setCml(document);
        region->syncWithStore();
        settle();
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    ~Window()
    {
        if (WCursorKeeper::current()->cursorSubdocument() == region)
            WCursorKeeper::current()->clearCursor();
    }
    void settle()
    {
        WDocumentReconstructor* flow = region->synchroniser()->reconstructor();
        QCoreApplication::processEvents();
        flow->reconstructNow();
        QTRY_VERIFY(!flow->isPending());
    }
    // What the screen shows of the window now (what its repaints left
    // there), and the window painted again whole.
    QImage screen() const { return widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32); }
    QImage painted() { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    WDrawableWidget widget;
    WSubdocument* region = nullptr;
};
} // namespace

// Words an edit moves to another paragraph (a Return splitting one, a
// Backspace joining two, a range deleted over two) are kept, not made
// again: they must then be shown by the paragraph they went to and paint
// as words that never moved, their symbols' qualifier marks included, on
// the screen as the edit's own repaint leaves it.
class tst_MovedWords : public QObject
{
    Q_OBJECT
    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WDrawingScope> m_scope;
    QualifiedSymbols m_symbols;
    WCreateDetails m_saved;

private slots:
    void init()
    {
        m_saved = WCreateDetails::current();
        WCreateDetails::current().size = 200;
        WCreateDetails::current().symbolHeight = 400;
        WCreateDetails::current().potentialSymbolHeight = 400;
        WCreateDetails::current().face = QStringLiteral("DejaVu Sans");
        m_services = std::make_unique<WEditorServices>();
        m_scope = std::make_unique<WDrawingScope>();
    }
    void cleanup()
    {
        m_services->stack.clear();
        m_scope.reset();
        m_services.reset();
        WCreateDetails::current() = m_saved;
    }

    void movedWordsPaintTheirParts_data()
    {
        QTest::addColumn<QString>("edit");
        // The word the edit makes of two (it has no symbol until it is
        // symbolised); every other word keeps its own.
        QTest::addColumn<QString>("madeNew");
        QTest::newRow("Return in a paragraph") << QStringLiteral("return") << QString();
        QTest::newRow("Backspace joining paragraphs") << QStringLiteral("join") << QStringLiteral("p0w5p1w0");
        QTest::newRow("range over two paragraphs deleted") << QStringLiteral("range") << QString();
        // The paragraphs between its ends go whole, highlighted until then.
        QTest::newRow("range over four paragraphs deleted") << QStringLiteral("long range") << QString();
        // The words after its end are those it took of the first paragraph,
        // which stay where they were, shown by the picwords that showed
        // them highlighted.
        QTest::newRow("range whose words come back in place") << QStringLiteral("range back in place") << QString();
        // Three words of another paragraph put in the middle of one (the
        // last joins the word after it): the words after them move along
        // the line and onto the next.
        QTest::newRow("words pasted into a paragraph") << QStringLiteral("paste") << QStringLiteral("p2w2p0w3");
    }
    void movedWordsPaintTheirParts()
    {
        QFETCH(QString, edit);
        QFETCH(QString, madeNew);
        const bool longRange = edit == QLatin1String("long range");
        WCml document = paragraphsOf(longRange ? QList<int>{6, 6, 6, 6, 6} : QList<int>{6, 6, 6});
        if (edit == QLatin1String("range back in place")) {
            // The second paragraph ends with the first one's last three
            // words: "p1w0 p1w1 p1w2 p0w3 p0w4 p0w5".
            auto* second = static_cast<WCmlCP*>(document.body().elements().at(1));
            WCmlContentElementList& words = second->sentences().pointerAt(0)->elements();
            for (int w = 3; w < 6; ++w) {
                delete words.takeAt(w);
                auto* map = new WCmlCMap;
                map->setText(QStringLiteral("p0w%1").arg(w));
                WCmlChildObjectList<WCmlCC> concepts;
                WCmlCC cc;
                cc.setConceptCode(QStringLiteral("c0-%1").arg(w));
                concepts.append(cc);
                map->setConcepts(concepts);
                words.insert(w, map);
            }
        }
        Window edited(m_symbols, document);
        WSubdocument* region = edited.region;
        // Drawn once before the edit, as the screen was.
        edited.screen();
        // The end of the third word of a paragraph ("pNw0 pNw1 pNw2").
        const auto afterThirdWord = [region](int paragraph) {
            int character = 0;
            for (int k = 0; k < 3; ++k)
                character += WCursorPosition::picwordLength(region->listParagraphs().at(paragraph)->listPicwords().at(k));
            return character;
        };
        if (edit == QLatin1String("return")) {
            region->placeCursor(0, afterThirdWord(0));
            region->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
        } else if (edit == QLatin1String("join")) {
            region->placeCursor(1, 0);
            region->inputText(QString(), WSubdocument::KeyBackspace);
        } else if (edit == QLatin1String("paste")) {
            QMimeData clip;
            region->copyRange(WDocumentRange(WCursorPosition(region, 2, 0), WCursorPosition(region, 2, afterThirdWord(2))),
                              clip);
            QVERIFY(clip.hasFormat(WSubdocument::CONTENT_MIME_TYPE));
            region->placeCursor(0, afterThirdWord(0));
            region->paste(&clip);
        } else {
            const int last = longRange ? 3 : 1;
            region->placeCursor(last, afterThirdWord(last));
            region->setHighlightedRange(WDocumentRange(WCursorPosition(region, 0, afterThirdWord(0)),
                                                       WCursorPosition(region, last, afterThirdWord(last))));
            // Painted highlighted, as the screen showed it.
            edited.settle();
            edited.screen();
            region->inputText(QString(), WSubdocument::KeyBackspace);
        }
        edited.settle();
        QCOMPARE(m_services->stack.count(), 1);
        WCursorKeeper::current()->clearCursor();
        edited.settle();

        // Each word is shown by the paragraph that holds it, with its
        // symbol and the symbol's mark.
        const QList<WParagraph*> paragraphs = region->listParagraphs();
        const int paragraphsLeft = edit == QLatin1String("return") ? 4 : edit == QLatin1String("paste") ? 3 : 2;
        QCOMPARE(paragraphs.size(), paragraphsLeft);
        for (WParagraph* paragraph : paragraphs)
            for (const QPointer<WPicword>& word : paragraph->listPicwords()) {
                QVERIFY(word);
                const QString text = word->getAllText();
                QCOMPARE(WParagraph::showing(word), paragraph);
                if (text.trimmed().isEmpty())
                    continue;
                if (!madeNew.isEmpty() && text.trimmed() == madeNew) {
                    QVERIFY2(word->listSymbols().isEmpty(), qPrintable(text));
                    continue;
                }
                QVERIFY2(word->listSymbols().size() == 1, qPrintable(text));
                const WSymbol* symbol = word->listSymbols().first();
                QVERIFY2(symbol->getGraphic(WSymbol::TopRight) && symbol->getGraphic(WSymbol::TopRight)->visible(),
                         qPrintable(text));
            }

        // A window showing the document the edit left, made afresh, looks
        // the same: on the screen after the edit, and painted again whole.
        Window fresh(m_symbols, region->cmlStore()->cml());
        QCOMPARE(fresh.region->getAllText(), region->getAllText());
        const QImage expected = fresh.painted();
        const QImage screen = edited.screen();
        const QImage painted = edited.painted();
        const int onScreen = WDocumentImages::differingPixels(screen, expected, 24);
        const int repainted = WDocumentImages::differingPixels(painted, expected, 24);
        if (onScreen != 0 || repainted != 0) {
            const QString folder = qEnvironmentVariable("PARLANCE_TEST_TMP", QDir::tempPath());
            QDir().mkpath(folder);
            screen.save(folder + QStringLiteral("/moved-words-%1-screen.png").arg(edit));
            painted.save(folder + QStringLiteral("/moved-words-%1-painted.png").arg(edit));
            expected.save(folder + QStringLiteral("/moved-words-%1-expected.png").arg(edit));
        }
        QVERIFY2(repainted == 0, qPrintable(QStringLiteral("%1 pixels differ when painted whole").arg(repainted)));
        QVERIFY2(onScreen == 0, qPrintable(QStringLiteral("%1 pixels differ on the screen").arg(onScreen)));
    }

    // The undo of a range deleted over paragraphs gives back exactly the
    // document before it: its words, formatting and layouts, the caret at
    // the range's end, and on the screen what a window showing that
    // document afresh shows (no word of it painted still highlighted). The
    // paragraphs between the range's ends come back shown by the very
    // words the deletion let go, not by words made again.
    void anUndoneRangeShowsTheDocumentAsBefore_data()
    {
        QTest::addColumn<int>("firstParagraph");
        QTest::addColumn<int>("lastParagraph");
        // Paragraph 2 bold and red, paragraph 3 without symbols, paragraph
        // 1 centred.
        QTest::addColumn<bool>("formats");
        // Words in sentences of three, cut in the third sentence of the
        // first paragraph and the second of the last.
        QTest::addColumn<bool>("sentences");
        // The words between the ends come back as they were let go. (A
        // formatting change frozen into the records of the words around
        // it, which kept their words, has those words made again.)
        QTest::addColumn<bool>("wordsComeBack");
        QTest::newRow("inside one paragraph") << 1 << 1 << false << true << true;
        QTest::newRow("across five paragraphs") << 0 << 4 << false << true << true;
        QTest::newRow("across five paragraphs of different formats") << 0 << 4 << true << true << false;
        QTest::newRow("across two paragraphs") << 0 << 1 << false << true << true;
        QTest::newRow("across five paragraphs put back whole") << 0 << 4 << true << false << false;
    }
    void anUndoneRangeShowsTheDocumentAsBefore()
    {
        QFETCH(int, firstParagraph);
        QFETCH(int, lastParagraph);
        QFETCH(bool, formats);
        QFETCH(bool, sentences);
        QFETCH(bool, wordsComeBack);
        Window edited(m_symbols, sentences ? sentencesOf({12, 12, 12, 12, 12}, 3) : paragraphsOf({6, 6, 6, 6, 6}));
        WSubdocument* region = edited.region;
        const auto startOf = [region](int paragraph, int word) {
            int character = 0;
            for (int k = 0; k < word; ++k)
                character += WCursorPosition::picwordLength(region->listParagraphs().at(paragraph)->listPicwords().at(k));
            return character;
        };
        const auto wholeParagraph = [&](int paragraph) {
            return WDocumentRange(WCursorPosition(region, paragraph, 0),
                                  WCursorPosition(region, paragraph, region->paragraphLength(paragraph)));
        };
        if (formats) {
            WSubdocument::FontChange bold;
            bold.weight = 75;
            bold.colour = Qt::red;
            region->applyFontChange(bold, wholeParagraph(2));
            WSubdocument::FontChange noSymbols;
            noSymbols.showSymbols = 0;
            region->applyFontChange(noSymbols, wholeParagraph(3));
            region->listParagraphs().at(1)->setAlign(nsParagraph::AlignCentre);
            region->synchroniser()->reconstructor()->markParagraphModified(region->listParagraphs().at(1));
        }
        edited.settle();
        m_services->stack.clear();
        WCursorKeeper::current()->clearCursor();
        edited.settle();
        const QString xml = documentXml(*region);
        const QString layouts = paragraphLayouts(*region);
        const QImage expected = edited.painted();
        const QString text = region->getAllText();

        const bool inOne = firstParagraph == lastParagraph;
        const WCursorPosition from(region, firstParagraph, startOf(firstParagraph, inOne ? 1 : sentences ? 7 : 2));
        const WCursorPosition to(region, lastParagraph, startOf(lastParagraph, inOne ? 8 : 4));
        QList<QList<QPointer<WPicword>>> between;
        for (int p = firstParagraph + 1; p < lastParagraph; ++p) {
            between.append(QList<QPointer<WPicword>>());
            for (const QPointer<WPicword>& w : region->listParagraphs().at(p)->listPicwords())
                between.last().append(w);
        }
        region->placeCursor(to.paraIndex(), to.cursorParaIndex());
        region->setHighlightedRange(WDocumentRange(from, to));
        // Painted highlighted, as the screen showed it.
        edited.settle();
        edited.screen();
        region->inputText(QString(), WSubdocument::KeyBackspace);
        edited.settle();
        QCOMPARE(m_services->stack.count(), 1);
        QVERIFY(region->getAllText() != text);
        m_services->stack.undo();
        edited.settle();

        QCOMPARE(documentXml(*region), xml);
        QCOMPARE(paragraphLayouts(*region), layouts);
        QCOMPARE(region->getAllText(), text);
        const WCursorPosition caret = WCursorKeeper::current()->cursorPosition();
        QCOMPARE(caret.subdocument(), region);
        QCOMPARE(caret.paraIndex(), to.paraIndex());
        QCOMPARE(caret.cursorParaIndex(), to.cursorParaIndex());
        QVERIFY(!region->isHighlight());
        for (int p = firstParagraph + 1; wordsComeBack && p < lastParagraph; ++p) {
            const WParagraph* paragraph = region->listParagraphs().at(p);
            const QList<QPointer<WPicword>>& was = between.at(p - firstParagraph - 1);
            QCOMPARE(paragraph->listPicwords().size(), was.size());
            for (int k = 0; k < was.size(); ++k) {
                QVERIFY2(was.at(k) && paragraph->listPicwords().at(k) == was.at(k),
                         qPrintable(QStringLiteral("paragraph %1, word %2 made again").arg(p).arg(k)));
                QCOMPARE(WParagraph::showing(was.at(k)), paragraph);
            }
        }
        WCursorKeeper::current()->clearCursor();
        edited.settle();
        const QImage screen = edited.screen();
        const QImage painted = edited.painted();
        const int onScreen = WDocumentImages::differingPixels(screen, expected, 24);
        const int repainted = WDocumentImages::differingPixels(painted, expected, 24);
        if (onScreen != 0 || repainted != 0) {
            const QString folder = qEnvironmentVariable("PARLANCE_TEST_TMP", QDir::tempPath());
            QDir().mkpath(folder);
            const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
            screen.save(folder + QStringLiteral("/undone-range-%1-screen.png").arg(name));
            painted.save(folder + QStringLiteral("/undone-range-%1-painted.png").arg(name));
            expected.save(folder + QStringLiteral("/undone-range-%1-expected.png").arg(name));
        }
        QVERIFY2(repainted == 0, qPrintable(QStringLiteral("%1 pixels differ when painted whole").arg(repainted)));
        QVERIFY2(onScreen == 0, qPrintable(QStringLiteral("%1 pixels differ on the screen").arg(onScreen)));
    }
};

PARLANCE_TEST(tst_MovedWords)
#include "tst_MovedWords.moc"
