/*
 * Checks how a border layout divides a rectangle among four edge strips and a centre. Items of a
 * fixed size are added at their positions, corner preferences are set, and setGeometry() then
 * places the items, whose rectangles are compared. The remaining tests cover a centre without
 * strips, the strips that meet a given edge, the names of corners and indexes out of range.
 */
#include "WTestRegistry.h"

#include "WBorderLayout.h"

#include <QSpacerItem>
#include <QTest>

namespace {
QSpacerItem* strip(int w, int h) { return new QSpacerItem(w, h); }
}

// The border layout of an environment window: strips, corners and sizes.
class tst_WBorderLayout : public QObject
{
    Q_OBJECT
private slots:
    void corners_data()
    {
        // The orientations travel as plain int and are cast back in the test. Horizontal gives a
        // corner to the north or south strip, vertical to the west or east one.
        QTest::addColumn<int>("northWest");
        QTest::addColumn<int>("southEast");
        QTest::addColumn<QRect>("north");
        QTest::addColumn<QRect>("south");
        QTest::addColumn<QRect>("west");
        QTest::addColumn<QRect>("east");
        QTest::addColumn<QRect>("centre");
        const int h = Qt::Horizontal, v = Qt::Vertical;
        // North and south take the full width of 1000. West and east get the height left between
        // them, 700 - 100 - 100 = 500, and the centre the width left between those, 1000 - 100 -
        // 100 = 800.
        QTest::newRow("defaults") << h << h << QRect(0, 0, 1000, 100) << QRect(0, 600, 1000, 100)
                                  << QRect(0, 100, 100, 500) << QRect(900, 100, 100, 500) << QRect(100, 100, 800, 500);
        // West now starts at the top and is 100 + 500 = 600 high, while north begins at x = 100
        // and shrinks to 900. The centre does not change, as only the corner changes hands.
        QTest::newRow("north-west to the west strip")
            << v << h << QRect(100, 0, 900, 100) << QRect(0, 600, 1000, 100) << QRect(0, 0, 100, 600)
            << QRect(900, 100, 100, 500) << QRect(100, 100, 800, 500);
        // East reaches down to 700, so its height is 600, and south loses the last 100 of its
        // width.
        QTest::newRow("south-east to the east strip")
            << h << v << QRect(0, 0, 1000, 100) << QRect(0, 600, 900, 100) << QRect(0, 100, 100, 500)
            << QRect(900, 100, 100, 600) << QRect(100, 100, 800, 500);
    }
    void corners()
    {
        QFETCH(int, northWest);
        QFETCH(int, southEast);
        QFETCH(QRect, north);
        QFETCH(QRect, south);
        QFETCH(QRect, west);
        QFETCH(QRect, east);
        QFETCH(QRect, centre);
        WBorderLayout layout(0);
        QSpacerItem* items[5] = {strip(100, 100), strip(100, 100), strip(100, 100), strip(100, 100), strip(100, 100)};
        layout.add(items[0], WBorderLayout::North);
        layout.add(items[1], WBorderLayout::South);
        layout.add(items[2], WBorderLayout::West);
        layout.add(items[3], WBorderLayout::East);
        layout.add(items[4], WBorderLayout::Center);
        layout.setCornerPreference(WBorderLayout::NorthWest, Qt::Orientation(northWest));
        layout.setCornerPreference(WBorderLayout::SouthEast, Qt::Orientation(southEast));
        // The items are placed here, so they and the corner preferences have to be set before.
        layout.setGeometry(QRect(0, 0, 1000, 700));
        QCOMPARE(items[0]->geometry(), north);
        QCOMPARE(items[1]->geometry(), south);
        QCOMPARE(items[2]->geometry(), west);
        QCOMPARE(items[3]->geometry(), east);
        QCOMPARE(items[4]->geometry(), centre);
    }

    void centreAloneTakesEverything()
    {
        WBorderLayout layout(0);
        QSpacerItem* c = strip(200, 100);
        layout.add(c, WBorderLayout::Center);
        layout.setGeometry(QRect(0, 0, 640, 480));
        QCOMPARE(c->geometry(), QRect(0, 0, 640, 480));
        // The hint is one less than the item in each direction: 200 x 100 gives 199 x 99.
        QCOMPARE(layout.sizeHint(), QSize(199, 99));
    }

    void intersectionsAndCornerNames()
    {
        WBorderLayout layout(0);
        // The list starts with an entry that does not belong in the answer, to show that the call
        // empties it first.
        QList<WBorderLayout::Position> result{WBorderLayout::Center};
        layout.getIntersections(WBorderLayout::North, result);
        QVERIFY(result.isEmpty());
        layout.add(strip(10, 10), WBorderLayout::West);
        layout.add(strip(10, 10), WBorderLayout::East);
        layout.getIntersections(WBorderLayout::North, result);
        // East comes before west although west was added first, so the order does not follow that
        // of adding.
        QCOMPARE(result, QList<WBorderLayout::Position>({WBorderLayout::East, WBorderLayout::West}));
        QCOMPARE(WBorderLayout::cornerPosition(WBorderLayout::East, WBorderLayout::North), WBorderLayout::NorthEast);
        QCOMPARE(WBorderLayout::cornerPosition(WBorderLayout::West, WBorderLayout::South), WBorderLayout::SouthWest);
        // An index on either side of the valid range, -1 or count(), gives a null pointer.
        QCOMPARE(layout.itemAt(-1), nullptr);
        QCOMPARE(layout.takeAt(layout.count()), nullptr);
    }
};

PARLANCE_TEST(tst_WBorderLayout)
#include "tst_WBorderLayout.moc"
