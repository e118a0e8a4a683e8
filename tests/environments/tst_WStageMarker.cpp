/*
 * Checks the marker widget both on its own over a plain parent and made from an existing stage. A
 * marker takes its place from the border position and a share of the parent's size, and its
 * opacity from a fade that ends in the widget's own deletion. The tests read geometry and alpha
 * through the marker's accessors; only the fill colour is judged by painting into an image.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WEnvironment.h"
#include "WStage.h"
#include "WStageMarker.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

// The translucent preview of a stage: its colours, its size in the
// environment and its fading.
class tst_WStageMarker : public QObject
{
    Q_OBJECT
private slots:
    void defaultColourIsLighterNavy()
    {
        const QColor c = WStageMarker::defaultColor();
        // Compared with the stage's own default rather than a fixed colour, so the two stay tied
        // together if the stage's default is changed.
        QCOMPARE(c, WStage::defaultColor().lighter(150));
    }

    void fillIsTheStageColourPlusForty_data()
    {
        QTest::addColumn<QColor>("stage");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("navy") << QColor(0, 0, 128) << true << QColor(40, 40, 168);
        // 40 is added to each channel and stopped at 255: 250 and 230 would become 290 and 270,
        // while 10 becomes 50.
        QTest::newRow("near white: capped") << QColor(250, 230, 10) << true << QColor(255, 255, 50);
        // The lightening does not apply to a disabled marker: it is plain black, not (40, 40, 40).
        QTest::newRow("disabled: black") << QColor(0, 0, 128) << false << QColor(0, 0, 0);
    }
    void fillIsTheStageColourPlusForty()
    {
        QFETCH(QColor, stage);
        QFETCH(bool, enabled);
        QFETCH(QColor, expected);
        QWidget parent;
        parent.resize(400, 300);
        // Created after its parent, so it is destroyed first and has left the parent's children
        // before the parent deletes them.
        WStageMarker marker(&parent, WBorderLayout::South, enabled, Qt::WindowFlags(), stage);
        // At full opacity the white underneath cannot mix into the colour that is compared.
        marker.setAlpha(1.0);
        QImage image(10, 10, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        marker.fillBackground(QRect(0, 0, 10, 10), p);
        p.end();
        QCOMPARE(QColor(image.pixel(5, 5)), expected);
    }

    void placedAtItsEdge_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QRect>("expected");
        // A parent of 1000 by 800; 0.35 of the height, 0.25 of the width.
        QTest::newRow("south") << int(WBorderLayout::South) << QRect(0, 520, 1000, 280);
        QTest::newRow("north") << int(WBorderLayout::North) << QRect(0, 0, 1000, 280);
        // 0.25 of 1000 is 250, so on the right it starts at 750; the sides run over the full
        // height.
        QTest::newRow("east") << int(WBorderLayout::East) << QRect(750, 0, 250, 800);
        QTest::newRow("west") << int(WBorderLayout::West) << QRect(0, 0, 250, 800);
    }
    void placedAtItsEdge()
    {
        QFETCH(int, position);
        QFETCH(QRect, expected);
        QWidget parent;
        parent.resize(1000, 800);
        WStageMarker marker(&parent, WBorderLayout::Position(position), true);
        marker.applySizeConstraints();
        QCOMPARE(marker.geometry(), expected);
    }

    void fadesInToHalfThenOutAndCloses()
    {
        WStageTestServices services;
        QWidget parent;
        parent.resize(600, 400);
        // Held by a guarded pointer because the marker deletes itself at the end of the fade-out;
        // the pointer turning null is what the last line waits for.
        QPointer<WStageMarker> marker = new WStageMarker(&parent, WBorderLayout::North, true);
        QCOMPARE(marker->alpha(), 0.0);
        parent.show();
        marker->show();
        QTRY_VERIFY(marker->alpha() >= 0.5 - 1e-9);
        // A little more time after reaching 0.5 shows that the fade stops there and does not run
        // on towards full opacity.
        QTest::qWait(30);
        QVERIFY(qAbs(marker->alpha() - 0.5) < 1e-9);
        marker->startFadeOut();
        QTRY_VERIFY(!marker);
    }

    void overAStageStartsAtHalf()
    {
        WStageTestServices services;
        WEnvironment e(false);
        e.resize(1000, 700);
        WStage* stage = e.addStageWidget(WBorderLayout::East);
        stage->resizeTo(0.3, true);
        // A marker made from a stage takes over its position, share and colour, and is half opaque
        // at once instead of fading in from 0.
        WStageMarker marker(*stage, &e);
        QCOMPARE(marker.alpha(), 0.5);
        QCOMPARE(marker.percentSize(), 0.3);
        QCOMPARE(marker.position(), WBorderLayout::East);
        QCOMPARE(marker.stageColour(), stage->stageColour());
    }
};

PARLANCE_TEST(tst_WStageMarker)
#include "tst_WStageMarker.moc"
