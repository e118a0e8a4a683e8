#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

// How a text region places its paragraphs one under the other and keeps
// its lines clear of the drawables laid over it.
class tst_TextLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    // The region's parent; the obstacles are its other children.
    std::unique_ptr<WGraphic> m_parent;
    WSubdocument* m_doc = nullptr;

    void settle()
    {
        WDocumentReconstructor* r = m_doc->synchroniser()->reconstructor();
        QCoreApplication::processEvents();
        QTRY_VERIFY(!r->isPending());
    }
    // Every shown picword's rectangle in the region's coordinates.
    QList<QRect> picwordRects() const
    {
        QList<QRect> rects;
        for (WParagraph* p : m_doc->listParagraphs())
            for (const QPointer<WPicword>& w : p->listPicwords())
                if (w && w->visible() && !w->getAllText().trimmed().isEmpty())
                    rects.append(w->geometry().translated(p->geometry().topLeft()));
        return rects;
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_parent = std::make_unique<WGraphic>();
        m_parent->setGeometry(0, 0, 3000, 3000);
        m_doc = new WSubdocument(m_parent.get(), nullptr, true);
        m_doc->setGeometry(0, 0, 2000, 2000);
        m_doc->placeCursor(0, 0);
    }
    void cleanup()
    {
        m_services->stack.clear();
        m_parent.reset();
        m_doc = nullptr;
        m_services.reset();
    }

    // The gap under a paragraph is its last line's text height scaled by
    // the leading: none at 0, one text line at 20, two at 40.
    void interParagraphLeading_data()
    {
        QTest::addColumn<int>("leading");
        QTest::addColumn<double>("lines");
        QTest::newRow("none") << 0 << 0.0;
        QTest::newRow("half a line") << 10 << 0.5;
        QTest::newRow("one line") << 20 << 1.0;
        QTest::newRow("two lines") << 40 << 2.0;
    }
    void interParagraphLeading()
    {
        QFETCH(int, leading);
        QFETCH(double, lines);
        m_doc->setIPLeadingDirect(leading);
        m_doc->processStringInput(QStringLiteral("ab cd\nef gh\nij"));
        settle();
        const QList<WParagraph*> ps = m_doc->listParagraphs();
        QCOMPARE(ps.size(), 3);
        const int textHeight = ps.at(0)->lastTextHeight();
        QVERIFY(textHeight > 0);
        for (int i = 1; i < ps.size(); ++i) {
            const int gap = ps.at(i)->top() - (ps.at(i - 1)->top() + ps.at(i - 1)->height());
            QCOMPARE(gap, int(ps.at(i - 1)->lastTextHeight() * lines));
        }
        // No gap under the last paragraph.
        int overflowParagraph = 0, overflowPicword = 0;
        QSet<WParagraph*> laidOut;
        bool wrapped = false;
        QCOMPARE(m_doc->reconstruct(0, 0, {}, overflowParagraph, overflowPicword, laidOut, -1, wrapped, false),
                 ps.at(2)->top() + ps.at(2)->height());
    }

    // Changing the leading moves the paragraphs below at the next pass.
    void changedLeadingMovesTheParagraphs()
    {
        m_doc->processStringInput(QStringLiteral("ab\ncd"));
        settle();
        const WParagraph* second = m_doc->listParagraphs().at(1);
        const int before = second->top();
        m_doc->setIPLeadingDirect(60);
        settle();
        QVERIFY(second->top() > before);
        m_doc->setIPLeadingDirect(20);
        settle();
        QCOMPARE(second->top(), before);
    }

    // An obstacle beside, at the start of or below the text: no shown word
    // overlaps its area, and lines move only where they must.
    void linesKeepClearOfObstacles_data()
    {
        QTest::addColumn<QRect>("obstacle");
        QTest::addColumn<int>("snapMode");
        QTest::addColumn<bool>("moves");
        QTest::newRow("over the middle of the first line") << QRect(500, 0, 300, 200) << 0 << true;
        QTest::newRow("over the start of the text") << QRect(0, 0, 300, 100) << 0 << true;
        QTest::newRow("far below the text") << QRect(0, 1800, 300, 100) << 0 << false;
        QTest::newRow("snapped drawables are not avoided") << QRect(500, 0, 300, 200) << 1 << false;
    }
    void linesKeepClearOfObstacles()
    {
        QFETCH(QRect, obstacle);
        QFETCH(int, snapMode);
        QFETCH(bool, moves);
        m_doc->processStringInput(QStringLiteral("one two three four five six seven eight nine ten eleven twelve"));
        settle();
        const QList<QRect> free = picwordRects();
        const int freeHeight = m_doc->listParagraphs().at(0)->height();
        QVERIFY(free.size() >= 12);

        auto* block = new WGraphic(m_parent.get());
        block->setGeometry(obstacle);
        m_doc->setSnapMode(snapMode);
        m_doc->rewrapAroundBlocks();
        settle();
        const QList<QRect> placed = picwordRects();
        // PARLANCE_SCREENSHOT_DIR set: a plan of the words round the
        // obstacle (red) and its no-go area (dashed) to look at.
        if (const QString shots = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR"); !shots.isEmpty()) {
            QImage plan(800, 400, QImage::Format_RGB32);
            plan.fill(Qt::white);
            QPainter painter(&plan);
            painter.scale(0.4, 0.4);
            painter.fillRect(obstacle, QColor(255, 180, 180));
            painter.setPen(Qt::DashLine);
            for (const QRect& r : m_doc->noGoRects())
                painter.drawRect(r);
            painter.setPen(Qt::black);
            QFont font = painter.font();
            font.setPixelSize(40);
            painter.setFont(font);
            for (WParagraph* p : m_doc->listParagraphs())
                for (const QPointer<WPicword>& w : p->listPicwords())
                    if (w && w->visible() && !w->getAllText().trimmed().isEmpty()) {
                        const QRect r = w->geometry().translated(p->geometry().topLeft());
                        painter.drawRect(r);
                        painter.drawText(r, Qt::AlignCenter, w->getAllText().trimmed());
                    }
            painter.end();
            plan.save(shots + QStringLiteral("/textlayout-")
                      + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
                      + QStringLiteral(".png"));
        }
        QCOMPARE(placed.size(), free.size());
        QCOMPARE(placed != free, moves);
        if (snapMode == 0) {
            QCOMPARE(m_doc->noGoRects().size(), 1);
            QCOMPARE(m_doc->noGoRects().first(), obstacle.adjusted(-40, -40, 40, 40));
            for (const QRect& r : placed)
                QVERIFY2(!r.intersects(obstacle), qPrintable(QStringLiteral("a word at %1,%2 %3x%4")
                                                                 .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        } else {
            QVERIFY(m_doc->noGoRects().isEmpty());
        }
        // An obstacle under the text does not stretch the paragraph.
        if (!moves)
            QCOMPARE(m_doc->listParagraphs().at(0)->height(), freeHeight);

        // Taken away again, the text flows back.
        delete block;
        m_doc->rewrapAroundBlocks();
        settle();
        QCOMPARE(picwordRects(), free);
    }

    // A later paragraph meets an obstacle in its own coordinates: the
    // areas move with the paragraph's place in the region.
    void obstaclesMeetLaterParagraphsWhereTheyLie()
    {
        m_doc->processStringInput(QStringLiteral("ab\ncd ef gh"));
        settle();
        const WParagraph* second = m_doc->listParagraphs().at(1);
        const QRect line = second->geometry();
        auto* block = new WGraphic(m_parent.get());
        block->setGeometry(QRect(0, line.top(), 200, 50));
        m_doc->setSnapMode(0);
        m_doc->rewrapAroundBlocks();
        settle();
        QCOMPARE(second->noGoAreas().size(), 1);
        QCOMPARE(second->noGoAreas().first().top(), -40);
        for (const QRect& r : picwordRects())
            QVERIFY(!r.intersects(block->geometry()));
        // The first paragraph, above the obstacle, did not move.
        QCOMPARE(m_doc->listParagraphs().at(0)->listPicwords().at(0)->geometry().left(), 0);
    }

    void noGoAreasScale()
    {
        m_doc->setNoGoRects({QRect(QPoint(10, 20), QPoint(110, 220)), QRect(QPoint(-5, 0), QPoint(5, 9))});
        m_doc->scaleNoGoAreas(0.5);
        QCOMPARE(m_doc->noGoRects(),
                 (QList<QRect>{QRect(QPoint(5, 10), QPoint(55, 110)), QRect(QPoint(-2, 0), QPoint(2, 4))}));
    }
};

PARLANCE_TEST(tst_TextLayout)
#include "tst_TextLayout.moc"
