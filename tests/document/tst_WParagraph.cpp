#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCreateDetails.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSymbol.h"
#include "WText.h"
#include "WXmlSerializer.h"

#include <QTest>
#include <memory>

namespace {
// A CML paragraph of one sentence: words, each with one concept, spaces
// after all but the last.
WCmlCP sentence(const QStringList& words)
{
    WCmlCS cs;
    for (int i = 0; i < words.size(); ++i) {
        auto* map = new WCmlCMap;
        map->setText(words.at(i) + (i + 1 < words.size() ? " " : ""));
        WCmlChildObjectList<WCmlCC> concepts;
        WCmlCC cc;
        cc.setConceptCode(words.at(i).startsWith('-') ? QString() : "c");
        concepts.append(cc);
        map->setConcepts(concepts);
        cs.elements().append(map);
    }
    WCmlCP cp;
    WCmlChildObjectList<WCmlCS> sentences;
    sentences.append(cs);
    cp.setSentences(sentences);
    return cp;
}

QList<int> lineTops(const WParagraph& p)
{
    QList<int> tops;
    for (const QPointer<WPicword>& w : p.listPicwords())
        if (tops.isEmpty() || tops.last() != w->top())
            tops << w->top();
    return tops;
}

// The lines and word places of a layout against those of a fresh one.
void compareLayouts(const WParagraph& laid, const WParagraph& fresh)
{
    const QList<WLaidLine>& now = laid.laidLines();
    const QList<WLaidLine>& expected = fresh.laidLines();
    QCOMPARE(now.size(), expected.size());
    QCOMPARE(laid.lastTextHeight(), fresh.lastTextHeight());
    QCOMPARE(laid.lastLineLeading(), fresh.lastLineLeading());
    for (int k = 0; k < now.size(); ++k) {
        const QString which = QStringLiteral("line %1").arg(k);
        QVERIFY2(now.at(k).first == expected.at(k).first, qPrintable(which));
        QVERIFY2(now.at(k).count == expected.at(k).count, qPrintable(which));
        QVERIFY2(now.at(k).height == expected.at(k).height, qPrintable(which));
        QVERIFY2(now.at(k).leading == expected.at(k).leading, qPrintable(which));
        QVERIFY2(now.at(k).textHeight == expected.at(k).textHeight, qPrintable(which));
        for (int i = now.at(k).first; i < now.at(k).first + now.at(k).count; ++i)
            QVERIFY2(laid.getPicword(i)->geometry() == fresh.getPicword(i)->geometry(),
                     qPrintable(QStringLiteral("%1, word %2 \"%3\"").arg(which).arg(i).arg(laid.getPicword(i)->getAllText())));
    }
}
} // namespace

// Paragraphs: picwords broken into lines with leading, indents, tabs,
// alignment and wrapping round pictures; the paragraph's saved form, and
// what may be dropped or pasted into it.
class tst_WParagraph : public QObject
{
    Q_OBJECT
    WCreateDetails m_saved;
    std::unique_ptr<WDrawingScope> m_scope;
    WTableSymbols m_symbols;

    std::unique_ptr<WParagraph> paragraph(const QStringList& words, int width)
    {
        auto p = std::make_unique<WParagraph>();
        p->setGeometry(0, 0, width, 100);
        p->setFromCml(sentence(words), &m_symbols);
        return p;
    }

private slots:
    void init()
    {
        m_saved = WCreateDetails::current();
        // Text 10 and symbols 40 drawable units high.
        WCreateDetails::current().size = 125;
        WCreateDetails::current().symbolHeight = 500;
        WCreateDetails::current().potentialSymbolHeight = 500;
        m_scope = std::make_unique<WDrawingScope>();
        m_symbols.table.clear();
        m_symbols.add("c", "w500x500 square");
    }
    void cleanup()
    {
        m_scope.reset();
        WCreateDetails::current() = m_saved;
    }

    void wrapAreas_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QRect>("result");
        QTest::newRow("none") << 0 << 10 << QList<QRect>{} << QRect(QPoint(-1, -1), QPoint(-2, -2));
        QTest::newRow("met, grown by 40") << 0 << 10 << QList<QRect>{QRect(100, 0, 50, 50)}
                                          << QRect(QPoint(60, -40), QPoint(189, 89));
        QTest::newRow("two met join sideways") << 0 << 10
            << QList<QRect>{QRect(100, 0, 50, 50), QRect(300, 0, 20, 200)} << QRect(QPoint(60, -40), QPoint(359, 239));
        QTest::newRow("below the band: only the bottom") << 0 << 10 << QList<QRect>{QRect(0, 200, 10, 10)}
                                                         << QRect(QPoint(-1, -1), QPoint(-2, 249));
    }
    void wrapAreas()
    {
        QFETCH(int, y);
        QFETCH(int, height);
        QFETCH(QList<QRect>, areas);
        QTEST(WParagraph::nonRenderingArea(y, height, areas), "result");
    }

    void tabStops_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("stop");
        QTest::newRow("first") << 0 << 124;
        QTest::newRow("next") << 130 << 248;
        QTest::newRow("none left: past the line") << 995 << 1008;
    }
    void tabStops()
    {
        QFETCH(int, x);
        WParagraph p;
        p.setGeometry(0, 0, 1000, 100);
        p.setTabColumns(8);
        QTEST(p.getNextTabPosition(x, 1000), "stop");
    }

    void tabStepTooSmallDoesNotLoop()
    {
        WParagraph p;
        p.setGeometry(0, 0, 10, 100);
        p.setTabColumns(20);
        QCOMPARE(p.getNextTabPosition(0, 10), 30);
    }

    void leadingLevels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("vertical");
        QTest::addColumn<int>("horizontal");
        QTest::newRow("level 0") << 0 << 0 << 0;
        QTest::newRow("level 3") << 3 << 20 << 40;
        QTest::newRow("level 5") << 5 << 40 << 100;
        QTest::newRow("level 6") << 6 << 0 << 0;
    }
    void leadingLevels()
    {
        QFETCH(int, level);
        WParagraph p;
        p.setVertLeading(level);
        p.setHorzLeading(level);
        QTEST(p.vertLeading(), "vertical");
        QTEST(p.horzLeading(), "horizontal");
    }

    void lineLeadingFromTextAndSymbolHeights()
    {
        // vertLeading 20, text 10 and symbols 40 high: 5 + 10.
        auto p = paragraph({"cat", "dog"}, 2000);
        p->setVertLeading(3);
        int textHeight = 0;
        p->reconstructLine(0, 1, -1, -2, 2000, &textHeight);
        QCOMPARE(textHeight, 10);
        QCOMPARE(p->lastLineLeading(), 15);
        QCOMPARE(p->vertLeadingFromBase(), 3);
    }

    void wordsWrapIntoLines()
    {
        auto p = paragraph({"one", "two", "three", "four", "five", "six", "seven", "eight"}, 120);
        const int height = p->layout();
        const QList<int> tops = lineTops(*p);
        QVERIFY2(tops.size() >= 3, qPrintable(QString::number(tops.size())));
        QVERIFY(p->isWrapped());
        // Every line: its picwords side by side inside the width.
        for (const QPointer<WPicword>& w : p->listPicwords()) {
            QVERIFY(w->visible());
            QVERIFY2(w->geometry().right() < 120 || w->getAllText().isEmpty(), qPrintable(w->getAllText()));
            QCOMPARE(w->height(), 50);
        }
        // Line pitch: 50 high plus 15 leading; the last line without it.
        QCOMPARE(tops.at(1) - tops.at(0), 65);
        QCOMPARE(height, tops.last() + 50);
        QVERIFY(p->inBottomLine(p->listPicwords().last()));
        QCOMPARE(p->getIndexFirstPicOnLine(p->listPicwords().last()), p->indexOfPicword(
            [&] { WPicword* first = nullptr; for (auto& w : p->listPicwords()) if (w->top() == tops.last()) { first = w; break; } return first; }()));
    }

    void alignment_data()
    {
        QTest::addColumn<int>("align");
        QTest::newRow("left") << 0;
        QTest::newRow("centre") << 1;
        QTest::newRow("right") << 2;
    }
    void alignment()
    {
        QFETCH(int, align);
        auto p = paragraph({"cat", "dog"}, 1000);
        p->setAlign(nsParagraph::AlignType(align));
        p->layout();
        WPicword* first = p->getPicword(0);
        WPicword* second = p->getPicword(1);
        const int right = second->left() + second->widthSpecial();
        const int expectedLeft = align == 0 ? 0 : align == 1 ? (1000 - (right - first->left())) / 2 : 1000 - (right - first->left());
        QVERIFY2(qAbs(first->left() - expectedLeft) <= 1,
                 qPrintable(QString("%1 vs %2").arg(first->left()).arg(expectedLeft)));
    }

    // The word that carried a bulleted paragraph's bullet, moved to another
    // paragraph (words handed over after a Return or a join), carries it
    // there only while it is that one's first word and that one has a
    // bullet: the layout of a plain paragraph takes it away, even with no
    // other bullet left anywhere.
    void aMovedWordCarriesABulletOnlyFirstInABulletedParagraph_data()
    {
        QTest::addColumn<bool>("intoBulleted");
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<bool>("sourceGone");
        QTest::addColumn<bool>("bullet");
        QTest::newRow("to a plain paragraph's start") << false << true << false << false;
        QTest::newRow("to a plain paragraph's end") << false << false << false << false;
        QTest::newRow("to a plain paragraph, its own gone") << false << true << true << false;
        QTest::newRow("to a bulleted paragraph's start") << true << true << false << true;
        QTest::newRow("to a bulleted paragraph's end") << true << false << true << false;
    }
    void aMovedWordCarriesABulletOnlyFirstInABulletedParagraph()
    {
        QFETCH(bool, intoBulleted);
        QFETCH(bool, atStart);
        QFETCH(bool, sourceGone);
        QFETCH(bool, bullet);
        auto source = paragraph({"one", "two", "three"}, 400);
        source->setBullet(true);
        source->layout();
        QVERIFY(source->getPicword(0)->isBullet());
        auto target = paragraph({"four", "five"}, 400);
        target->layout();
        if (intoBulleted) {
            target->setBullet(true);
            target->layout();
        }
        WPicword* moved = source->takePicword(0);
        target->insertPicword(atStart ? 0 : int(target->listPicwords().size()), moved);
        if (sourceGone)
            source.reset();
        target->layout();
        QCOMPARE(moved->isBullet(), bullet);
        // Only the first word of a bulleted paragraph carries the bullet.
        for (int k = 0; k < target->listPicwords().size(); ++k)
            QCOMPARE(target->getPicword(k)->isBullet(), intoBulleted && k == 0);
    }

    void indentAndBulletHang()
    {
        auto plain = paragraph({"one", "two", "three", "four", "five", "six"}, 200);
        plain->layout();
        auto indented = std::make_unique<WParagraph>();
        indented->setGeometry(0, 0, 200, 100);
        indented->setIndent(1);
        indented->setFromCml(sentence({"one", "two", "three", "four", "five", "six"}), &m_symbols);
        indented->layout();
        const int hang = indented->indentHang();
        QVERIFY(hang > 0);
        QCOMPARE(indented->getPicword(0)->left(), hang);
        // A bullet: a dot first, continuation lines one more step in.
        auto bulleted = std::make_unique<WParagraph>();
        bulleted->setGeometry(0, 0, 200, 100);
        bulleted->setBullet(true);
        bulleted->setFromCml(sentence({"one", "two", "three", "four", "five", "six"}), &m_symbols);
        QVERIFY(bulleted->getPicword(0)->isBullet());
        QCOMPARE(bulleted->getPicword(0)->getAllText(), QString());
        bulleted->layout();
        const QList<int> tops = lineTops(*bulleted);
        QVERIFY(tops.size() >= 2);
        for (const QPointer<WPicword>& w : bulleted->listPicwords()) {
            if (w->top() == tops.at(1)) {
                QCOMPARE(w->left(), bulleted->indentHang());
                break;
            }
        }
    }

    void tabMovesToTheNextStop()
    {
        auto p = paragraph({"a", "b"}, 1000);
        p->setTabColumns(4);
        p->getPicword(0)->setTab(true);
        p->layout();
        // Stops every 249 units: the word after the tab starts on one.
        QCOMPARE(p->getPicword(1)->left(), 249);
    }

    void textBesideAPicture_data()
    {
        QTest::addColumn<int>("wrap");
        QTest::addColumn<QRect>("picture");
        QTest::newRow("right of a left picture") << 1 << QRect(0, 0, 200, 100);
        QTest::newRow("left of a right picture") << 0 << QRect(600, 0, 200, 100);
        QTest::newRow("none beside") << 3 << QRect(0, 0, 200, 100);
    }
    void textBesideAPicture()
    {
        QFETCH(int, wrap);
        QFETCH(QRect, picture);
        auto p = paragraph({"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"}, 800);
        p->setWordWrap(nsParagraph::WrapType(wrap));
        p->setGraphicAlign(picture.left() > 0 ? nsParagraph::GraphicsRight : nsParagraph::GraphicsLeft);
        auto* g = new WGraphic;
        g->setFilename("w200x100 pic");
        g->setGeometry(picture);
        p->addGraphic(g);
        const int height = p->layout();
        QCOMPARE(g->geometry(), picture);
        const int pictureBottom = picture.bottom() + 40;
        for (const QPointer<WPicword>& w : p->listPicwords()) {
            if (w->getAllText().isEmpty())
                continue;
            if (w->top() > pictureBottom)
                continue;
            if (wrap == 1)
                QVERIFY2(w->left() >= picture.right() + 40, qPrintable(w->getAllText()));
            else if (wrap == 0)
                QVERIFY2(w->geometry().right() < picture.left() - 40, qPrintable(w->getAllText()));
            else
                QFAIL("a line beside the picture");
        }
        QVERIFY(height >= picture.height());
    }

    void picturesTooWideShareTheRowScaled()
    {
        WParagraph p;
        p.setGeometry(0, 0, 300, 100);
        for (int i = 0; i < 2; ++i) {
            auto* g = new WGraphic;
            g->setGeometry(0, 0, 300, 100);
            p.addGraphic(g);
        }
        p.alignWrapables(-1, 0);
        QCOMPARE(p.getGraphic(0)->geometry(), QRect(0, 0, 150, 50));
        QCOMPARE(p.getGraphic(1)->geometry(), QRect(150, 0, 150, 50));
    }

    void centredPictureNextToAWideFirstWordGoesLeft()
    {
        WParagraph p;
        p.setGeometry(0, 0, 300, 100);
        p.setGraphicAlign(nsParagraph::GraphicsCentre);
        auto* g = new WGraphic;
        g->setGeometry(0, 0, 100, 50);
        p.addGraphic(g);
        p.alignWrapables(-1, 10);
        QCOMPARE(g->left(), 100);
        QCOMPARE(p.graphicAlign(), nsParagraph::GraphicsCentre);
        p.alignWrapables(-1, 100);
        QCOMPARE(g->left(), 0);
        QCOMPARE(p.graphicAlign(), nsParagraph::GraphicsLeft);
    }

    void overflowHidesWhatDoesNotFit()
    {
        auto p = paragraph({"one", "two", "three", "four", "five", "six", "seven", "eight"}, 200);
        p->layout();
        const QList<int> tops = lineTops(*p);
        QCOMPARE(p->overflow(0, -1), -1);
        const int first = p->overflow(0, tops.at(1) + 10);
        QVERIFY(first > 0);
        QCOMPARE(p->getPicword(first)->top(), tops.at(1));
        QVERIFY(p->getPicword(first - 1)->visible());
        QVERIFY(!p->getPicword(first)->visible());
    }

    // A walk asked again after the last one shows exactly the words a walk
    // of every place shows: whatever changed in between (the limit, the
    // layout, the words, where the walk starts) is seen.
    void overflowAskedAgainSeesWhatChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the same limit again") << QStringLiteral("same");
        QTest::newRow("a limit after no limit") << QStringLiteral("limit");
        QTest::newRow("a limit at the lowest foot") << QStringLiteral("lowest");
        QTest::newRow("a limit a unit above the lowest foot") << QStringLiteral("under lowest");
        QTest::newRow("laid out narrower, same limit") << QStringLiteral("narrower");
        QTest::newRow("a word added, same limit") << QStringLiteral("added");
        QTest::newRow("a word removed, same limit") << QStringLiteral("removed");
        QTest::newRow("a later first word") << QStringLiteral("later start");
        // After a walk that hid the words past its limit.
        QTest::newRow("a limit under the one before") << QStringLiteral("higher then lower");
        QTest::newRow("a limit past the one before") << QStringLiteral("lower then higher");
        QTest::newRow("no limit after one") << QStringLiteral("lower then none");
        QTest::newRow("words moved out from the front, same limit") << QStringLiteral("moved out");
        QTest::newRow("words moved in at the front, a limit under") << QStringLiteral("moved in");
        QTest::newRow("a word added past the limit, no limit") << QStringLiteral("added past");
        QTest::newRow("the words either side of the limit removed") << QStringLiteral("removed across");
        QTest::newRow("a later first word, same limit") << QStringLiteral("later start, limit");
    }
    void overflowAskedAgainSeesWhatChanged()
    {
        QFETCH(QString, change);
        auto p = paragraph({"one", "two", "three", "four", "five", "six", "seven", "eight"}, 200);
        p->layout();
        const auto lowestFoot = [&p] {
            int lowest = 0;
            for (const QPointer<WPicword>& w : p->listPicwords())
                lowest = qMax(lowest, w->geometry().bottom());
            return lowest;
        };
        const QList<int> tops = lineTops(*p);
        QVERIFY(tops.size() >= 2);
        const int lowest = lowestFoot();
        int first = 0;
        int limit = lowest;
        if (change == QLatin1String("same")) {
            limit = tops.at(1) + 10;
            p->overflow(0, limit);
        } else if (change == QLatin1String("limit")) {
            p->overflow(0, -1);
            limit = tops.at(1) + 10;
        } else if (change == QLatin1String("lowest")) {
            p->overflow(0, -1);
        } else if (change == QLatin1String("under lowest")) {
            p->overflow(0, -1);
            limit = lowest - 1;
        } else if (change == QLatin1String("narrower")) {
            QCOMPARE(p->overflow(0, limit), -1);
            p->setGeometry(0, 0, 120, 100);
            p->layout();
            QVERIFY(lowestFoot() > lowest);
        } else if (change == QLatin1String("added")) {
            QCOMPARE(p->overflow(0, limit), -1);
            p->insertPicword(0, *p->getPicword(1));
        } else if (change == QLatin1String("removed")) {
            QCOMPARE(p->overflow(0, limit), -1);
            p->removePicword(0);
        } else if (change.startsWith(QLatin1String("higher then"))) {
            QVERIFY(p->overflow(0, lowest - 1) > 0);
            limit = tops.at(1) + 10;
        } else if (change.startsWith(QLatin1String("lower then"))) {
            QVERIFY(p->overflow(0, tops.at(1) + 10) > 0);
            limit = change.endsWith(QLatin1String("none")) ? -1 : lowest - 1;
        } else if (change == QLatin1String("moved out") || change == QLatin1String("moved in")) {
            // In: the words before the last line shown, two more come
            // before them, and the limit then falls after the first line.
            limit = tops.at(1) + 10;
            auto other = paragraph({"nine", "ten"}, 200);
            other->layout();
            if (change == QLatin1String("moved out")) {
                QVERIFY(p->overflow(0, limit) > 0);
                QVERIFY(p->movePicwordsTo(0, 2, *other, 0));
            } else {
                // (Three lines at least: words of the second one come after
                // the limit.)
                p->setGeometry(0, 0, 110, 100);
                p->layout();
                const QList<int> narrow = lineTops(*p);
                QVERIFY(narrow.size() >= 3);
                QVERIFY(p->overflow(0, narrow.last() + 1) > 1);
                QVERIFY(other->movePicwordsTo(0, 2, *p, 0));
                limit = narrow.at(1) + 10;
            }
        } else if (change == QLatin1String("added past")) {
            QVERIFY(p->overflow(0, tops.at(1) + 10) > 0);
            p->insertPicword(int(p->listPicwords().size()) - 1, *p->getPicword(1));
            limit = -1;
        } else if (change == QLatin1String("removed across")) {
            limit = tops.at(1) + 10;
            const int cut = p->overflow(0, limit);
            QVERIFY(cut > 1);
            p->removePicword(cut);
            p->removePicword(cut - 1);
        } else if (change == QLatin1String("later start, limit")) {
            limit = tops.at(1) + 10;
            QVERIFY(p->overflow(0, limit) > 0);
            first = 2;
        } else {
            QCOMPARE(p->overflow(0, -1), -1);
            first = 2;
            limit = -1;
        }
        const int over = p->overflow(first, limit);
        // What a walk of every place finds: the first word whose foot is
        // past the limit, and the words before it shown from `first` on.
        int expected = -1;
        const QList<QPointer<WPicword>>& words = p->listPicwords();
        for (int i = 0; i < words.size() && expected < 0 && limit != -1; ++i)
            if (words.at(i)->geometry().bottom() > limit)
                expected = i;
        QCOMPARE(over, expected);
        for (int i = 0; i < words.size(); ++i)
            QVERIFY2(words.at(i)->visible() == (i >= first && (expected < 0 || i < expected)),
                     qPrintable(QStringLiteral("word %1 \"%2\"").arg(i).arg(words.at(i)->getAllText())));
    }

    // A layout after an edit keeps the lines of the last layout that come
    // out the same (before the edit, and after it once a line ends at the
    // word it ended at); every line and word must stand where a layout of
    // the edited words made afresh puts them. A layout from a later word
    // with a limit is a page's part of a paragraph that spans pages.
    void layoutAfterAnEditIsAFreshLayout_data()
    {
        QTest::addColumn<QString>("edit");
        // The line edited (of the first layout) and the word in it.
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("where");
        // The layout starts at the first word of this line, with room for
        // `room` lines (0: no limit).
        QTest::addColumn<int>("fromLine");
        QTest::addColumn<int>("room");
        QTest::newRow("a word put in at a line's start") << "insert" << 3 << "start" << 0 << 0;
        QTest::newRow("a word put in in a line's middle") << "insert" << 3 << "middle" << 0 << 0;
        QTest::newRow("a word put in at a line's end") << "insert" << 3 << "end" << 0 << 0;
        QTest::newRow("a line's first word taken out") << "remove" << 3 << "start" << 0 << 0;
        QTest::newRow("a line's last word taken out") << "remove" << 3 << "end" << 0 << 0;
        QTest::newRow("a word grown to wrap onto the next line") << "longer" << 3 << "end" << 0 << 0;
        QTest::newRow("a word wrapped onto the next line and back") << "longer and back" << 3 << "end" << 0 << 0;
        QTest::newRow("a word that goes back up a line") << "remove" << 4 << "start" << 0 << 0;
        QTest::newRow("a line's first word made short enough to go up") << "shorter" << 4 << "start" << 0 << 0;
        QTest::newRow("a word put in in the first line") << "insert" << 0 << "middle" << 0 << 0;
        QTest::newRow("the first word taken out") << "remove" << 0 << "start" << 0 << 0;
        QTest::newRow("a word put in before the closing one") << "insert" << -1 << "end" << 0 << 0;
        QTest::newRow("a word's text made larger") << "larger" << 3 << "middle" << 0 << 0;
        // The same picwords, measured anew: the line loses its symbols' height.
        QTest::newRow("a line's symbols hidden in place") << "hide symbols" << 3 << "start" << 0 << 0;
        QTest::newRow("a page's part: a line's symbols hidden in place") << "hide symbols" << 3 << "start" << 2 << 3;
        QTest::newRow("laid out narrower") << "narrower" << 3 << "middle" << 0 << 0;
        QTest::newRow("the leading changed") << "leading" << 3 << "middle" << 0 << 0;
        QTest::newRow("a page's part: a word put in") << "insert" << 3 << "middle" << 2 << 3;
        QTest::newRow("a page's part: a line's first word taken out") << "remove" << 2 << "start" << 2 << 3;
        QTest::newRow("a page's part: a word grown on its last line") << "longer" << 4 << "end" << 2 << 3;
        QTest::newRow("a page's part: a word after its foot") << "insert" << 6 << "middle" << 2 << 3;
        QTest::newRow("a page's part: a word on the page before") << "insert" << 1 << "middle" << 2 << 3;
    }
    void layoutAfterAnEditIsAFreshLayout()
    {
        QFETCH(QString, edit);
        QFETCH(int, line);
        QFETCH(QString, where);
        QFETCH(int, fromLine);
        QFETCH(int, room);
        QStringList words;
        const QStringList pool{"one", "three", "a", "seventeen", "of", "twenty", "in", "-elsewhere", "and", "six"};
        for (int i = 0; i < 60; ++i)
            words << pool.at((i * 7) % pool.size());
        const int width = 420;
        auto p = paragraph(words, width);
        // Words to put in: a long one and a short one.
        auto donor = paragraph({"-extraordinarily", "-a"}, width);
        donor->layout();
        const WPicword& longWord = *donor->getPicword(0);
        const WPicword& shortWord = *donor->getPicword(1);

        bool wrapped = false;
        p->reconstruct(0, -1, width, wrapped, true);
        const QList<WLaidLine> lines = p->laidLines();
        QVERIFY(lines.size() > 7);
        const int from = lines.at(fromLine).first;
        int limit = -1;
        if (room > 0)
            limit = lines.at(0).height * room + lines.at(0).leading * (room - 1) + lines.at(0).height / 2;
        p->reconstruct(from, limit, width, wrapped, true);
        QVERIFY(p->laidLines().size() >= qMin(room, 1));

        const WLaidLine edited = lines.at(line < 0 ? lines.size() - 1 : line);
        int at = edited.first;
        if (where == QLatin1String("middle"))
            at += edited.count / 2;
        else if (where == QLatin1String("end"))
            at += edited.count - 1;
        int layoutWidth = width;
        if (edit == QLatin1String("insert")) {
            p->insertPicword(at, at % 2 ? shortWord : longWord);
        } else if (edit == QLatin1String("remove")) {
            p->removePicword(at);
        } else if (edit == QLatin1String("longer")) {
            p->removePicword(at);
            p->insertPicword(at, longWord);
        } else if (edit == QLatin1String("shorter")) {
            p->removePicword(at);
            p->insertPicword(at, shortWord);
        } else if (edit == QLatin1String("longer and back")) {
            WPicword* was = p->takePicword(at);
            p->insertPicword(at, longWord);
            p->reconstruct(from, limit, width, wrapped, true);
            p->removePicword(at);
            p->insertPicword(at, was);
        } else if (edit == QLatin1String("larger")) {
            // The same word in a text twice as large: its line grows taller.
            const QString text = p->getPicword(at)->getAllText().trimmed();
            WCreateDetails::current().size *= 2;
            auto larger = paragraph({text}, width);
            WCreateDetails::current().size /= 2;
            larger->layout();
            p->removePicword(at);
            p->insertPicword(at, *larger->getPicword(0));
        } else if (edit == QLatin1String("hide symbols")) {
            for (int i = edited.first; i < edited.first + edited.count; ++i)
                p->getPicword(i)->setShowSymbols(false);
        } else if (edit == QLatin1String("narrower")) {
            layoutWidth = width - 37;
        } else if (edit == QLatin1String("leading")) {
            p->setHorzLeading(4);
        }
        bool editedWrapped = false;
        const int height = p->reconstruct(from, limit, layoutWidth, editedWrapped, true);

        // The same words, each copied into a paragraph of its own laid out once.
        WParagraph fresh(*p, nullptr, true);
        fresh.setGeometry(0, 0, width, 100);
        for (const QPointer<WPicword>& word : p->listPicwords())
            fresh.appendPicword(*word);
        bool freshWrapped = false;
        const int freshHeight = fresh.reconstruct(from, limit, layoutWidth, freshWrapped, true);

        QCOMPARE(height, freshHeight);
        QCOMPARE(editedWrapped, freshWrapped);
        compareLayouts(*p, fresh);
        if (QTest::currentTestFailed())
            return;
        // The short word fits at the end of the line before.
        if (edit == QLatin1String("shorter"))
            QCOMPARE(fresh.getPicword(at)->top(), fresh.getPicword(at - 1)->top());
        // The lines before the one in front of the edit were kept, not laid
        // out again; nothing is kept under other settings.
        if (edit == QLatin1String("narrower") || edit == QLatin1String("leading"))
            QCOMPARE(p->linesKept(), 0);
        else if (line - 1 > fromLine)
            QVERIFY2(p->linesKept() >= line - 1 - fromLine, qPrintable(QString::number(p->linesKept())));
    }

    // A page's part of a paragraph laid out again from another word (words
    // put in or taken out on the page before move its start) keeps the
    // lines of the last layout that start at the same word as before and
    // hold the same words: it comes out as a fresh layout from the new
    // start does, those lines moved up or down as a whole.
    void aPageStartThatMovesKeepsTheLines_data()
    {
        // The layout starts at the first word of line `fromLine` of the
        // first layout, then again `moved` words on (back, when less than
        // 0) after `inserted` words were put in on the line before it;
        // with room for `room` lines (0: no limit), in a paragraph with a
        // bullet or not; at least `kept` lines are kept.
        QTest::addColumn<int>("fromLine");
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("bullet");
        QTest::addColumn<int>("kept");
        // (moved 100: to the start of the line before; -100: of the line after.)
        QTest::newRow("the start moves back a line") << 3 << 100 << 0 << 0 << false << 1;
        QTest::newRow("the start moves on a line") << 3 << -100 << 0 << 0 << false << 1;
        QTest::newRow("the start moves into the middle of a line") << 3 << 2 << 0 << 0 << false << 0;
        QTest::newRow("words put in before, the start moving on with them") << 3 << 3 << 3 << 0 << false << 1;
        QTest::newRow("words put in before, the start staying") << 3 << 0 << 3 << 0 << false << 0;
        QTest::newRow("the start moves back to the first word") << 1 << 100 << 0 << 0 << false << 1;
        QTest::newRow("a bulleted paragraph's start moves back to its first word") << 1 << 100 << 0 << 0 << true << 1;
        QTest::newRow("a bulleted paragraph's start moves back a line") << 3 << 100 << 0 << 0 << true << 1;
        QTest::newRow("a page's part: the start moves back a line") << 3 << 100 << 0 << 4 << false << 1;
        QTest::newRow("a page's part: words put in before, the start moving on") << 3 << 3 << 3 << 4 << false << 1;
        QTest::newRow("a page's part: words put in before, the start staying") << 3 << 0 << 3 << 4 << false << 0;
    }
    void aPageStartThatMovesKeepsTheLines()
    {
        QFETCH(int, fromLine);
        QFETCH(int, moved);
        QFETCH(int, inserted);
        QFETCH(int, room);
        QFETCH(bool, bullet);
        QFETCH(int, kept);
        QStringList words;
        const QStringList pool{"one", "three", "a", "seventeen", "of", "twenty", "in", "-elsewhere", "and", "six"};
        for (int i = 0; i < 90; ++i)
            words << pool.at((i * 7) % pool.size());
        const int width = 420;
        auto p = paragraph(words, width);
        p->setBullet(bullet);
        auto donor = paragraph({"-a", "seventeen", "of"}, width);
        donor->layout();
        bool wrapped = false;
        p->reconstruct(0, -1, width, wrapped, true);
        const QList<WLaidLine> lines = p->laidLines();
        QVERIFY(lines.size() > fromLine + 4);
        const int from = lines.at(fromLine).first;
        int limit = -1;
        if (room > 0)
            limit = lines.at(0).height * room + lines.at(0).leading * (room - 1) + lines.at(0).height / 2;
        p->reconstruct(from, limit, width, wrapped, true);
        const QList<QRect> before = [&] {
            QList<QRect> places;
            for (const QPointer<WPicword>& word : p->listPicwords())
                places << word->geometry();
            return places;
        }();

        const int at = lines.at(fromLine - 1).first + 1;
        for (int k = 0; k < inserted; ++k)
            p->insertPicword(at, *donor->getPicword(k % 3));
        int start = from + moved;
        if (moved == 100)
            start = lines.at(fromLine - 1).first;
        else if (moved == -100)
            start = lines.at(fromLine + 1).first;
        bool movedWrapped = false;
        const int height = p->reconstruct(start, limit, width, movedWrapped, true);

        // The same paragraph made afresh, with the same words put in, laid
        // out once from the new start.
        auto fresh = paragraph(words, width);
        fresh->setBullet(bullet);
        for (int k = 0; k < inserted; ++k)
            fresh->insertPicword(at, *donor->getPicword(k % 3));
        bool freshWrapped = false;
        // (A bulleted paragraph's first word measures its hang at its first
        // layout: a trial, which keeps no lines, gives it that.)
        fresh->reconstruct(0, -1, width, freshWrapped, false);
        freshWrapped = false;
        const int freshHeight = fresh->reconstruct(start, limit, width, freshWrapped, true);
        QCOMPARE(fresh->linesKept(), 0);
        QCOMPARE(height, freshHeight);
        QCOMPARE(movedWrapped, freshWrapped);
        compareLayouts(*p, *fresh);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(p->linesKept() >= kept, qPrintable(QString::number(p->linesKept())));
        // Words put in before a start that moved on with them leave every
        // word of the page where it was.
        if (inserted > 0 && moved == inserted) {
            const WLaidLine& last = p->laidLines().last();
            for (int i = start; i < last.first + last.count; ++i)
                QCOMPARE(p->getPicword(i)->geometry(), before.at(i - inserted));
        }
    }

    // Words moved from a paragraph's front into one without words (a
    // Return's first half, moved to the paragraph in front) keep the lines
    // they lay wholly in, with the word after each among them: both
    // paragraphs come out as fresh layouts of their words do.
    void wordsMovedFromTheFrontKeepTheirLines_data()
    {
        // The line of the first layout the words moved end in, where in it,
        // and how many lines the paragraph they go to keeps.
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("kept");
        QTest::newRow("up to a line's middle") << 4 << "middle" << 4;
        QTest::newRow("up to a line's start") << 4 << "start" << 3;
        QTest::newRow("up to the second line's start") << 1 << "start" << 0;
        QTest::newRow("up to the first line's middle") << 0 << "middle" << 0;
    }
    void wordsMovedFromTheFrontKeepTheirLines()
    {
        QFETCH(int, line);
        QFETCH(QString, where);
        QFETCH(int, kept);
        QStringList words;
        const QStringList pool{"one", "three", "a", "seventeen", "of", "twenty", "in", "-elsewhere", "and", "six"};
        for (int i = 0; i < 60; ++i)
            words << pool.at((i * 7) % pool.size());
        const int width = 420;
        auto p = paragraph(words, width);
        bool wrapped = false;
        p->reconstruct(0, -1, width, wrapped, true);
        const QList<WLaidLine> lines = p->laidLines();
        QVERIFY(lines.size() > 5);
        const int count = lines.at(line).first + (where == QLatin1String("middle") ? lines.at(line).count / 2 : 0);

        WParagraph front(*p, nullptr, true);
        front.setGeometry(0, 0, width, 100);
        QVERIFY(p->movePicwordsTo(0, count, front, 0));
        QCOMPARE(front.listPicwords().size(), count);
        const auto freshOf = [width](WParagraph& laid) {
            auto fresh = std::make_unique<WParagraph>(laid, nullptr, true);
            fresh->setGeometry(0, 0, width, 100);
            for (const QPointer<WPicword>& word : laid.listPicwords())
                fresh->appendPicword(*word);
            bool freshWrapped = false;
            fresh->reconstruct(0, -1, width, freshWrapped, true);
            return fresh;
        };
        front.reconstruct(0, -1, width, wrapped, true);
        compareLayouts(front, *freshOf(front));
        QCOMPARE(front.linesKept(), kept);
        p->reconstruct(0, -1, width, wrapped, true);
        compareLayouts(*p, *freshOf(*p));
    }

    // A paragraph given the layout settings it has already (a Return's new
    // paragraph takes those of the one it was split from) keeps every line
    // of its last layout; text put on top of the symbols moves every word,
    // and nothing is kept.
    void settingsAsTheyWereKeepTheLines_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("changed");
        QTest::newRow("text on top, as it was") << "text on top" << false;
        QTest::newRow("text on top, now on") << "text on top" << true;
        QTest::newRow("the layout copied from a like paragraph") << "copied" << false;
    }
    void settingsAsTheyWereKeepTheLines()
    {
        QFETCH(QString, setting);
        QFETCH(bool, changed);
        QStringList words;
        const QStringList pool{"one", "three", "a", "seventeen", "of", "twenty", "in", "-elsewhere", "and", "six"};
        for (int i = 0; i < 60; ++i)
            words << pool.at((i * 7) % pool.size());
        const int width = 420;
        auto p = paragraph(words, width);
        bool wrapped = false;
        p->reconstruct(0, -1, width, wrapped, true);
        const int lines = int(p->laidLines().size());
        QVERIFY(lines > 5);
        if (setting == QLatin1String("copied")) {
            const auto like = paragraph({"other"}, width);
            p->setHorzLeading(like->horzLeadingFromBase(), true);
            p->setVertLeading(like->vertLeadingFromBase(), true);
            p->setTabColumns(like->tabColumns());
            p->setTextOnTop(like->textOnTop());
            p->setAlign(like->align());
            p->setIndent(like->indent());
            p->setBullet(like->bullet());
        } else {
            p->setTextOnTop(changed ? !p->textOnTop() : p->textOnTop());
        }
        p->reconstruct(0, -1, width, wrapped, true);
        QCOMPARE(p->linesKept(), changed ? 0 : lines);
        WParagraph fresh(*p, nullptr, true);
        fresh.setGeometry(0, 0, width, 100);
        for (const QPointer<WPicword>& word : p->listPicwords())
            fresh.appendPicword(*word);
        bool freshWrapped = false;
        fresh.reconstruct(0, -1, width, freshWrapped, true);
        compareLayouts(*p, fresh);
        // Text on top stands above the symbol, under it otherwise.
        const WPicword& first = *p->getPicword(0);
        QVERIFY(!first.listTexts().isEmpty() && !first.listSymbols().isEmpty());
        const bool textAbove = first.listTexts().first()->geometry().top() < first.listSymbols().first()->geometry().top();
        QCOMPARE(textAbove, p->textOnTop());
    }

    // A paragraph tells whether a word of it may be unmade (a page's body
    // makes those when its layout reaches them): whichever way such a word
    // comes in, and until it is told none is left.
    void knowsWhenItMayHoldUnmadeWords_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("unmade");
        QTest::newRow("made words, one at a time") << "one" << false;
        QTest::newRow("an unmade word, one at a time") << "one" << true;
        QTest::newRow("made words, together") << "together" << false;
        QTest::newRow("an unmade word among others, together") << "together" << true;
        QTest::newRow("made words moved in from another paragraph") << "moved" << false;
        QTest::newRow("an unmade word moved in from another paragraph") << "moved" << true;
        QTest::newRow("a view of a paragraph with made words") << "view" << false;
        QTest::newRow("a view of a paragraph with an unmade word") << "view" << true;
    }
    void knowsWhenItMayHoldUnmadeWords()
    {
        QFETCH(QString, how);
        QFETCH(bool, unmade);
        auto p = paragraph({"one", "two"}, 420);
        QVERIFY(!p->mayHoldUnmadeWords());
        const auto word = [unmade](const QString& text) {
            auto* w = new WPicword(nullptr);
            w->setAllText(text);
            w->setUnmade(unmade);
            return w;
        };
        if (how == QLatin1String("one")) {
            p->insertPicword(1, word("three "));
        } else if (how == QLatin1String("together")) {
            auto* made = new WPicword(nullptr);
            made->setAllText("four ");
            p->insertPicwords(1, {made, word("three ")});
        } else if (how == QLatin1String("view")) {
            // The view shares the words of the paragraph it shows.
            auto source = paragraph({"one"}, 420);
            source->appendPicword(word("three "));
            p = std::make_unique<WParagraph>(*source, nullptr);
            QCOMPARE(p->listPicwords().size(), source->listPicwords().size());
        } else {
            WParagraph other(*p, nullptr, true);
            other.setGeometry(0, 0, 420, 100);
            other.appendPicword(word("three "));
            QCOMPARE(other.mayHoldUnmadeWords(), unmade);
            QVERIFY(other.movePicwordsTo(0, 1, *p, 0));
        }
        QCOMPARE(p->mayHoldUnmadeWords(), unmade);
        // Told none is left, it holds none until one comes again.
        p->setNoUnmadeWords();
        p->appendPicword(word("five"));
        QCOMPARE(p->mayHoldUnmadeWords(), unmade);
    }

    // Each line's words are placed on the centre and baseline its own words'
    // sizes give, whichever word is the tallest: the larger word that
    // starts the next line counts for that line, not for this one.
    void linesTakeTheSizesOfTheirOwnWords_data()
    {
        QTest::addColumn<QList<int>>("larger");
        QTest::newRow("none larger") << QList<int>{};
        QTest::newRow("one larger in a line") << QList<int>{9};
        QTest::newRow("larger ones here and there") << QList<int>{0, 7, 8, 22, 39};
    }
    void linesTakeTheSizesOfTheirOwnWords()
    {
        QFETCH(QList<int>, larger);
        QStringList words;
        const QStringList pool{"one", "three", "a", "seventeen", "of", "twenty", "in", "-elsewhere", "and", "six"};
        for (int i = 0; i < 40; ++i)
            words << pool.at((i * 7) % pool.size());
        const int width = 420;
        auto p = paragraph(words, width);
        for (int at : larger) {
            const QString text = p->getPicword(at)->getAllText().trimmed();
            WCreateDetails::current().size *= 2;
            auto big = paragraph({text}, width);
            WCreateDetails::current().size /= 2;
            big->layout();
            p->removePicword(at);
            p->insertPicword(at, *big->getPicword(0));
        }
        bool wrapped = false;
        p->reconstruct(0, -1, width, wrapped, true);
        const QList<WLaidLine> lines = p->laidLines();
        QVERIFY(lines.size() > 3);
        for (const WLaidLine& line : lines) {
            int s = 0, t = 0, a = 0, m = 0, picture = 0, scaled = 0;
            p->getMaxPicwordSizes(line.first, line.first + line.count - 1, &s, &t, &a, &m, &picture, &scaled);
            int centre = 0, baseline = 0;
            p->getBaseLines(s, t, a, m, &centre, &baseline);
            for (int i = line.first; i < line.first + line.count; ++i) {
                const WPicword* w = p->getPicword(i);
                const QString which = QStringLiteral("word %1 \"%2\"").arg(i).arg(w->getAllText());
                QVERIFY2(w->symbolCentre() == centre, qPrintable(which));
                QVERIFY2(w->textBaseline() == baseline, qPrintable(which));
            }
        }
    }

    void trialLayoutRefusesAWordWiderThanTheLine()
    {
        auto p = paragraph({"cat"}, 1000);
        p->layout();
        bool wrapped = false;
        QCOMPARE(p->reconstruct(0, -1, 5, wrapped, false), -1);
    }

    void longWordIsCutIntoPieces()
    {
        WCreateDetails::current().size = 1000;
        auto p = paragraph({"-antidisestablishmentarianism"}, 300);
        p->layout();
        QVERIFY(p->listPicwords().size() > 2);
        QString joined;
        for (const QPointer<WPicword>& w : p->listPicwords()) {
            joined += w->getAllText();
            QVERIFY2(w->width() <= 300, qPrintable(w->getAllText()));
        }
        QCOMPARE(joined, QString("-antidisestablishmentarianism"));
    }

    void nearestTextUnderAPoint()
    {
        auto p = paragraph({"cat", "dog"}, 1000);
        p->layout();
        WPicword* dog = p->getPicword(1);
        int index = -1;
        WText* t = p->getNearestTextOnLine(QPoint(dog->left() + 1, dog->geometry().bottom() - 2), &index, -1);
        QCOMPARE(t, dog->getText(0));
        QCOMPARE(index, 0);
        QCOMPARE(p->getNearestTextOnLine(QPoint(-5, dog->geometry().bottom() - 2), &index, -1), p->getPicword(0)->getText(0));
    }

    void savedPropertiesRoundTrip()
    {
        WParagraph p;
        p.setAlign(nsParagraph::AlignRight);
        p.setWordWrap(nsParagraph::NoTextBesideGraphics);
        p.setGraphicAlign(nsParagraph::GraphicsCentre);
        p.setTextOnTop(true);
        p.setBullet(true);
        p.setIndent(2);
        p.setTabColumns(5);
        p.setVertLeading(4);
        auto* g = new WGraphic;
        g->setFilename("w10x10 kept");
        g->setGeometry(1, 2, 30, 40);
        p.addGraphic(g);
        WXmlSerializer out;
        p.serialize(out);
        QVERIFY(out.toString().contains("paraData"));
        WXmlSerializer in(out.toString());
        in.setCurrentNode(in.firstChildDrawableNode());
        WParagraph back;
        QVERIFY(back.deserialize(in));
        QCOMPARE(back.align(), nsParagraph::AlignRight);
        QCOMPARE(back.wordWrap(), nsParagraph::NoTextBesideGraphics);
        QCOMPARE(back.graphicAlign(), nsParagraph::GraphicsCentre);
        QVERIFY(back.textOnTop());
        QVERIFY(back.bullet());
        QCOMPARE(back.indent(), 2);
        QCOMPARE(back.tabColumns(), 5);
        QCOMPARE(back.vertLeading(), 30);
        QCOMPARE(back.listWrapables().size(), 1);
        QCOMPARE(back.getGraphic(0)->filename(), QString("w10x10 kept"));
        QCOMPARE(back.getGraphic(0)->geometry(), QRect(1, 2, 30, 40));
    }

    void damagedPropertiesComeBackInRange()
    {
        WParagraph p;
        WXmlSerializer out;
        p.serialize(out);
        QString xml = out.toString();
        WXmlSerializer in(xml);
        in.setCurrentNode(in.firstChildDrawableNode());
        QDomElement para = in.currentNode().firstChildElement("paraData");
        para.firstChildElement("TabCols").firstChild().setNodeValue("0");
        para.firstChildElement("Align").firstChild().setNodeValue("9");
        WParagraph back;
        back.deserialize(in);
        QCOMPARE(back.tabColumns(), 1);
        QCOMPARE(back.align(), nsParagraph::AlignRight);
    }

    void propertyKeys_data()
    {
        // The properties of a paragraph as saved by this version and as
        // written by older ones; both load to the same paragraph.
        QTest::addColumn<QString>("items");
        QTest::addColumn<bool>("complete");
        QTest::newRow("saved keys")
            << "<WordWrap>3</WordWrap><Align>2</Align><TextOnTop>y</TextOnTop><IndentL>7</IndentL>"
               "<IndentR>0</IndentR><LeadingH>40</LeadingH><LeadingV>30</LeadingV><GrAlign>1</GrAlign>"
               "<RetStart>n</RetStart><RetEnd>n</RetEnd><TabCols>5</TabCols><Bullet>y</Bullet>"
               "<Indent>2</Indent><IndentHand>9</IndentHand>"
            << true;
        QTest::newRow("older keys")
            << "<wordWrap>3</wordWrap><align>2</align><graphicAlign>1</graphicAlign><textOnTop>y</textOnTop>"
               "<leftIndent>7</leftIndent><horzLeading>40</horzLeading><vertLeading>30</vertLeading>"
               "<tabColumns>5</tabColumns><bullet>y</bullet><indent>2</indent>"
            << true;
    }

    void propertyKeys()
    {
        QFETCH(QString, items);
        QFETCH(bool, complete);
        WParagraph p;
        p.setAlign(nsParagraph::AlignRight);
        p.setWordWrap(nsParagraph::NoTextBesideGraphics);
        p.setGraphicAlign(nsParagraph::GraphicsCentre);
        p.setTextOnTop(true);
        p.setBullet(true);
        p.setIndent(2);
        p.setTabColumns(5);
        p.setVertLeading(4);
        p.setHorzLeading(3);
        p.setLeftIndent(7);
        QCOMPARE(p.vertLeading(), 30);
        QCOMPARE(p.horzLeading(), 40);
        WXmlSerializer out;
        p.serialize(out);
        WXmlSerializer in(out.toString());
        in.setCurrentNode(in.firstChildDrawableNode());
        QDomElement para = in.currentNode().firstChildElement("paraData");
        QStringList written;
        for (QDomElement e = para.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            written << e.tagName();
        QCOMPARE(written, QStringList({"WordWrap", "Align", "TextOnTop", "IndentL", "IndentR", "LeadingH",
                                       "LeadingV", "GrAlign", "RetStart", "RetEnd", "TabCols", "Bullet",
                                       "Indent", "IndentHand"}));

        // Replace the saved items by the row's and load them.
        while (!para.firstChild().isNull())
            para.removeChild(para.firstChild());
        QDomDocument fragment;
        QVERIFY(fragment.setContent("<x>" + items + "</x>"));
        for (QDomElement e = fragment.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            para.appendChild(para.ownerDocument().importNode(e, true));
        WParagraph back;
        QCOMPARE(back.loadData(in), complete);
        QCOMPARE(back.wordWrap(), nsParagraph::NoTextBesideGraphics);
        QCOMPARE(back.align(), nsParagraph::AlignRight);
        QCOMPARE(back.graphicAlign(), nsParagraph::GraphicsCentre);
        QVERIFY(back.textOnTop());
        QVERIFY(back.bullet());
        QCOMPARE(back.indent(), 2);
        QCOMPARE(back.tabColumns(), 5);
        QCOMPARE(back.leftIndent(), 7);
        QCOMPARE(back.vertLeading(), 30);
        QCOMPARE(back.horzLeading(), 40);
    }

    void aMissingKeyStopsTheReading()
    {
        // Without "GrAlign" the keys before it are read, the later ones
        // leave their fields alone, and the load reports the failure.
        WParagraph p;
        p.setAlign(nsParagraph::AlignCentre);
        p.setVertLeading(2);
        p.setGraphicAlign(nsParagraph::GraphicsRight);
        p.setTabColumns(6);
        WXmlSerializer out;
        p.serialize(out);
        WXmlSerializer in(out.toString());
        in.setCurrentNode(in.firstChildDrawableNode());
        QDomElement para = in.currentNode().firstChildElement("paraData");
        para.removeChild(para.firstChildElement("GrAlign"));
        WParagraph back;
        back.setTabColumns(3);
        QVERIFY(!back.loadData(in));
        QCOMPARE(back.align(), nsParagraph::AlignCentre);
        QCOMPARE(back.vertLeading(), p.vertLeading());
        QCOMPARE(back.graphicAlign(), WParagraph().graphicAlign());
        QCOMPARE(back.tabColumns(), 3);
    }

    void theSavedHangIsTheLaidOutOne()
    {
        auto savedHang = [](const WParagraph& p) {
            WXmlSerializer out;
            p.serialize(out);
            WXmlSerializer in(out.toString());
            in.setCurrentNode(in.firstChildDrawableNode());
            return in.currentNode().firstChildElement("paraData").firstChildElement("IndentHand").text().toInt();
        };
        auto p = paragraph({"one", "two", "three"}, 1000);
        p->setIndent(1);
        // Saved before layout has run, the hang is already the one layout
        // gives: two saves of the same words agree.
        const int beforeLayout = savedHang(*p);
        p->layout();
        const int hang = p->indentHang();
        QVERIFY(hang > 0);
        QCOMPARE(beforeLayout, hang);
        QCOMPARE(savedHang(*p), hang);

        // A loaded hang holds until the next layout works it out again from
        // the words; it never pins the indent.
        WXmlSerializer out;
        p->serialize(out);
        WXmlSerializer in(out.toString());
        in.setCurrentNode(in.firstChildDrawableNode());
        in.currentNode().firstChildElement("paraData").firstChildElement("IndentHand").firstChild().setNodeValue(
            QString::number(hang + 77));
        QVERIFY(p->loadData(in));
        QCOMPARE(p->indentHang(), hang + 77);
        p->layout();
        QCOMPARE(p->indentHang(), hang);
        QCOMPARE(p->getPicword(0)->left(), hang);
        // A paragraph without words keeps the hang it was given.
        WParagraph empty;
        WXmlSerializer again(out.toString());
        again.setCurrentNode(again.firstChildDrawableNode());
        QVERIFY(empty.loadData(again));
        QCOMPARE(empty.indentHang(), hang);
        QCOMPARE(savedHang(empty), hang);
    }

    void onlyPicturesAreDroppedIn()
    {
        // Clipboard text naming a picture and two other registered classes.
        WParagraph source;
        auto* g = new WGraphic(&source);
        g->setFilename("w10x10 dropped");
        g->setGeometry(0, 0, 10, 10);
        auto* other = new WParagraph(&source);
        auto* word = new WPicword(&source);
        Q_UNUSED(word)
        QString clip;
        WXmlSerializer::serializeDrawables(clip, {g, other, word});
        QVERIFY(clip.contains("\"WParagraph\""));
        WParagraph target;
        QVERIFY(target.willAcceptDrop("WGraphic", QString()));
        QVERIFY(!target.willAcceptDrop("WParagraph", QString()));
        target.acceptDrop(clip, QRect());
        QCOMPARE(target.listWrapables().size(), 1);
        QCOMPARE(target.getGraphic(0)->filename(), QString("w10x10 dropped"));
        // Nothing else was made: the paragraph shows the picture alone.
        QCOMPARE(target.childDrawables().size(), 1);
        QCOMPARE(target.getGraphic(0)->parentDrawable(), target.childDrawables().first().data());
    }

    void nestedDrawablesInAPictureAreNotMade()
    {
        WGraphic g;
        g.setFilename("w10x10 outer");
        WXmlSerializer out;
        g.serialize(out);
        QString xml = out.toString();
        // A picture whose saved form smuggles a child in.
        xml.replace("</Drawable>", "<Drawable type=\"WParagraph\" z-order=\"0\" angle=\"0\" selectable=\"n\" "
                                   "clickable=\"n\" draggable=\"n\" wheelable=\"n\" visible=\"y\" scale=\"ScaleNone\"/></Drawable>");
        WXmlSerializer in(xml);
        in.setCurrentNode(in.firstChildDrawableNode());
        WGraphic back;
        QVERIFY(back.deserialize(in));
        QVERIFY(back.childDrawables().isEmpty());
    }
};

PARLANCE_TEST(tst_WParagraph)
#include "tst_WParagraph.moc"
