/*
 * Checks how stages behave inside a real, shown environment window rather than in isolation. Each
 * test creates its services object, builds an environment through environmentWith, fetches the
 * stage at a position and acts on it. Results are read back as geometry, and shownRect turns a
 * drawable's own coordinates into stage pixels where visibility matters. The data functions feed
 * rows to the test of the same name. Some effects, such as the shift after a resize, arrive
 * through the event loop, so those tests wait or poll before they compare.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WEnvironment.h"
#include "WDrawableStack.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WXmlSerializer.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WStageResizeBar.h"

#include "WStageMarker.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// An environment window of a fixed size, shown, with stages at the given
// positions.
std::unique_ptr<WEnvironment> environmentWith(const QList<WBorderLayout::Position>& positions,
                                              QSize size = QSize(1000, 700))
{
    // The size is set before any stage is added, so the stages join an environment that already
    // has the dimensions the expected numbers are worked out from.
    auto e = std::make_unique<WEnvironment>(false);
    e->resize(size);
    for (WBorderLayout::Position p : positions)
        e->addStageWidget(p);
    e->show();
    // Showing a widget queues events. Running them here lets callers read stage and bar geometry
    // straight after this function returns.
    QCoreApplication::processEvents();
    return e;
}
// A stackable that counts the clicks it is offered.
class WClickCounter : public WTestStackable
{
public:
    explicit WClickCounter(QObject* parent) : WTestStackable(parent) { setClickable(true); }
    bool clicked(const QPoint&, Qt::MouseButton button, ModifierState) override
    {
        // A call with no button is accepted like the others but not counted, so presses holds only
        // calls that name a real button.
        if (button != Qt::NoButton)
            ++presses;
        return true;
    }
    int presses = 0;
};

// A counter placed on a stage's frame, filling the middle of the strip.
WClickCounter* counterOn(WStage* stage)
{
    // The frame is passed as the parent, and the tests keep a plain pointer that they do not
    // delete.
    auto* c = new WClickCounter(stage->stageFrame());
    const QRect frame = stage->stageFrame()->geometry();
    // A quarter of the frame is left free on each side. A frame 400 wide and 200 high gives the
    // rectangle (100, 50, 200, 100), so the centre of the stage hits the counter and a point near
    // a corner misses it.
    c->setGeometry(QRect(frame.width() / 4, frame.height() / 4, frame.width() / 2, frame.height() / 2));
    stage->stageFrame()->addChildContainer(c);
    return c;
}
// Where the stage shows a drawable: its rectangle in the stage widget.
QRectF shownRect(const WDrawable* d)
{
    // Only the size of the geometry goes in, with the origin at (0, 0), because widgetMatrix
    // already carries the drawable's position. Mapping the geometry itself would count the offset
    // twice. Floating-point rectangles keep the fractions that scaling produces.
    return d->widgetMatrix().mapRect(QRectF(QPointF(0, 0), QSizeF(d->geometry().size())));
}

// Lets the environment lay out its stages after a resize.
void settle(QWidget& environment, const QSize& size)
{
    // Nothing happens when the size is already right, so test rows with equal sizes see no extra
    // resize. Otherwise several rounds of events run, because handling one layout event may queue
    // another.
    if (environment.size() != size) {
        environment.resize(size);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
}
} // namespace

// A stage: its size as a share of the environment, its resize bar, the
// scaling of its stackables into the strip, and moving them when it grows.
class tst_WStage : public QObject
{
    Q_OBJECT
private slots:
    // Positions and orientations travel as int and are cast back in the test. The orientation is
    // the direction in which the strip runs, so north and south stages are horizontal and their
    // share is measured on the height.
    void newStage_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("percent");
        QTest::addColumn<int>("orientation");
        // Where the bar lies: the edge that faces the document.
        QTest::addColumn<QString>("barEdge");
        QTest::newRow("north") << int(WBorderLayout::North) << 0.35 << int(Qt::Horizontal) << "bottom";
        QTest::newRow("south") << int(WBorderLayout::South) << 0.35 << int(Qt::Horizontal) << "top";
        QTest::newRow("west") << int(WBorderLayout::West) << 0.25 << int(Qt::Vertical) << "right";
        QTest::newRow("east") << int(WBorderLayout::East) << 0.25 << int(Qt::Vertical) << "left";
    }
    void newStage()
    {
        QFETCH(int, position);
        QFETCH(double, percent);
        QFETCH(int, orientation);
        QFETCH(QString, barEdge);
        // The services object is declared before the environment here and in the other tests.
        // Locals are destroyed in reverse order, so it is still alive while the environment and
        // its stages are torn down.
        WStageTestServices services;
        auto e = environmentWith({WBorderLayout::Position(position)});
        WStage* stage = e->stage(WBorderLayout::Position(position));
        // QVERIFY returns from the test function on failure, which keeps the lines below from
        // using a null stage.
        QVERIFY(stage);
        QCOMPARE(stage->percentSize(), percent);
        QCOMPARE(int(stage->orientation()), orientation);
        QVERIFY(stage->stageFrame());
        WStageResizeBar* bar = stage->resizeBar();
        QVERIFY(bar);
        // 1% of the smaller side of a 1000 by 700 environment.
        const int thickness = orientation == Qt::Horizontal ? bar->height() : bar->width();
        QCOMPARE(thickness, 7);
        const QRect g = bar->geometry();
        // The bar spans the full length of the strip and hugs the edge facing the document. A
        // north stage 245 pixels high has its bar at y = 245 - 7 = 238, while a south stage has it
        // at y = 0.
        if (barEdge == QLatin1String("bottom"))
            QCOMPARE(g, QRect(0, stage->height() - 7, stage->width(), 7));
        else if (barEdge == QLatin1String("top"))
            QCOMPARE(g, QRect(0, 0, stage->width(), 7));
        else if (barEdge == QLatin1String("right"))
            QCOMPARE(g, QRect(stage->width() - 7, 0, 7, stage->height()));
        else
            QCOMPARE(g, QRect(0, 0, 7, stage->height()));
        // The strip takes its share of the environment.
        const int across = orientation == Qt::Horizontal ? stage->height() : stage->width();
        const int extent = orientation == Qt::Horizontal ? e->height() : e->width();
        // A share of 0.35 of 700 gives a strip 245 pixels high, and 0.25 of 1000 gives one 250
        // wide. Rounding matters because a floating-point product can land just below the whole
        // number.
        QCOMPARE(across, qRound(extent * percent));
    }

    // The rectangles are built from two corner points, and QRect counts both as inside. For a size
    // of 400 by 100 the far corner is therefore (399, 99), and cutting 7 pixels from the right
    // leaves 392 as the last column.
    void drawableRectLeavesTheBarOut_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("south: top cut") << int(WBorderLayout::South) << QRect(QPoint(0, 7), QPoint(399, 99));
        QTest::newRow("west: right cut") << int(WBorderLayout::West) << QRect(QPoint(0, 0), QPoint(392, 99));
        QTest::newRow("east: left cut") << int(WBorderLayout::East) << QRect(QPoint(7, 0), QPoint(399, 99));
        QTest::newRow("north: bottom cut") << int(WBorderLayout::North) << QRect(QPoint(0, 0), QPoint(399, 92));
    }
    void drawableRectLeavesTheBarOut()
    {
        QFETCH(int, position);
        QFETCH(QRect, expected);
        WStageTestServices services;
        auto e = environmentWith({WBorderLayout::Position(position)});
        WStage* stage = e->stage(WBorderLayout::Position(position));
        QRect r;
        // The size passed in takes the place of the stage's own, but the bar still costs 7 pixels.
        // That thickness follows from the 1000 by 700 environment; 1% of the smaller side of 400
        // by 100 would be only 1.
        stage->getDrawableRect(r, QSize(400, 100));
        QCOMPARE(r, expected);
    }

    void resizeTo_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("percent");
        QTest::addColumn<bool>("noSignal");
        // How often southEastResize must fire. South and east stages grow at their top or left
        // edge, where the coordinates start, so their contents need shifting. A north stage grows
        // at its far edge, and its contents can keep their coordinates.
        QTest::addColumn<int>("emitted");
        QTest::newRow("same percent: nothing") << int(WBorderLayout::South) << 0.35 << false << 0;
        QTest::newRow("south grows: vertical shift") << int(WBorderLayout::South) << 0.45 << false << 1;
        QTest::newRow("south, silent") << int(WBorderLayout::South) << 0.45 << true << 0;
        QTest::newRow("east grows: horizontal shift") << int(WBorderLayout::East) << 0.3 << false << 1;
        QTest::newRow("north grows: nothing to move") << int(WBorderLayout::North) << 0.45 << false << 0;
    }
    void resizeTo()
    {
        QFETCH(int, position);
        QFETCH(double, percent);
        QFETCH(bool, noSignal);
        QFETCH(int, emitted);
        WStageTestServices services;
        auto e = environmentWith({WBorderLayout::Position(position)});
        WStage* stage = e->stage(WBorderLayout::Position(position));
        // The contents size has to be taken before the resize, since the signal is checked against
        // the difference. The spy must also be in place by then, because its count is read without
        // running the event loop.
        const QSize before = stage->contentsSize();
        QSignalSpy spy(stage, &WStage::southEastResize);
        stage->resizeTo(percent, noSignal);
        QCOMPARE(spy.count(), emitted);
        // This holds for the silent row too: noSignal holds back the signal, not the change of
        // size.
        QCOMPARE(stage->percentSize(), percent);
        if (emitted) {
            // The first argument tells whether the shift is vertical, the second how far it goes.
            // The distance equals the growth of the contents size, which need not be the growth in
            // widget pixels when the stage is scaled.
            const bool vertical = spy.first().at(0).toBool();
            QCOMPARE(vertical, position == int(WBorderLayout::South));
            const QSize after = stage->contentsSize();
            const int d = vertical ? after.height() - before.height() : after.width() - before.width();
            QVERIFY(d > 0);
            QCOMPARE(spy.first().at(1).toInt(), d);
        }
    }

    void growingSouthStageMovesItsStackables()
    {
        WStageTestServices services;
        auto e = environmentWith({WBorderLayout::South});
        WStage* stage = e->stage(WBorderLayout::South);
        auto* s = new WTestStackable(stage->stageFrame());
        s->setGeometry(QRect(100, 50, 200, 100));
        stage->stageFrame()->addChildContainer(s);
        stage->resizeTo(0.5, false);
        // The move waits for the queued signal.
        QCOMPARE(s->geometry().top(), 50);
        // QTRY_VERIFY runs the event loop until the condition holds or its timeout ends, which
        // lets the queued shift through. The left edge must stay put, as a south stage grows only
        // in height.
        QTRY_VERIFY(s->geometry().top() > 50);
        QCOMPARE(s->geometry().left(), 100);
    }

    void nothingMovesWhileTheFrameLoads()
    {
        WStageTestServices services;
        auto e = environmentWith({WBorderLayout::South});
        WStage* stage = e->stage(WBorderLayout::South);
        auto* s = new WTestStackable(stage->stageFrame());
        s->setGeometry(QRect(100, 50, 200, 100));
        stage->stageFrame()->addChildContainer(s);
        // The flag stays set through both the resize and the wait, so the queued signal is
        // delivered while the frame still counts as loading.
        stage->stageFrame()->setSerializing(true);
        stage->resizeTo(0.5, false);
        // Polling cannot show that something does not happen. A fixed wait gives an unwanted move
        // the chance to run before the geometry is compared.
        QTest::qWait(20);
        QCOMPARE(s->geometry(), QRect(100, 50, 200, 100));
        stage->stageFrame()->setSerializing(false);
    }

    void smartResizeFillsTheStrip()
    {
        WStageTestServices services;
        auto e = environmentWith({WBorderLayout::North});
        WStage* stage = e->stage(WBorderLayout::North);
        WStageFrame* frame = stage->stageFrame();
        auto* s = new WTestStackable(frame);
        // Placed off centre on purpose: its middle is near x = 350, so the centring check at the
        // end depends on what the resize does.
        s->setGeometry(QRect(300, 20, 100, 50));
        frame->addChildContainer(s);
        const QRect band = frame->getCurrentEffectiveRect();
        QVERIFY(band.width() > 0);
        stage->doSmartResize(band);
        // The band of stackables fits the strip in one direction and is
        // centred in the other.
        const QTransform scale = stage->localMatrix(QSize(-1, -1));
        // The band is read again after the resize, because fitting may have changed it. Mapping it
        // and the drawable rectangle with the same matrix puts both in widget pixels, where they
        // can be compared.
        const QRect shown = scale.mapRect(frame->getCurrentEffectiveRect());
        QRect strip;
        stage->getDrawableRect(strip, QSize(-1, -1));
        strip = scale.mapRect(strip);
        // Length is compared with the whole stage, since the bar of a north stage takes nothing
        // from it, while depth is compared with the strip without the bar. Two pixels of slack
        // absorb rounding.
        const bool fillsLength = qAbs(shown.width() - stage->width()) <= 2;
        const bool fillsDepth = qAbs(shown.height() - strip.height()) <= 2;
        QVERIFY2(fillsLength || fillsDepth, qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                           .arg(shown.width())
                                                           .arg(shown.height())
                                                           .arg(stage->width())
                                                           .arg(strip.height())));
        // If the band fills the length, this follows from the fit. If it fills the depth instead,
        // this is the check that it is centred along the strip.
        QVERIFY(qAbs(shown.center().x() - stage->width() / 2) <= 2);
    }

    // However large a grid is, wherever it is let go and however the
    // window changes before or after, every cell of it stays inside the
    // part of its stage that can be seen (and clicked or scanned), at a
    // readable size. A grid made with the creator dialog is fitted to the
    // stage; one pasted at the drop point keeps the rectangle it is given.
    void everyCellOfAGridStaysInView_data()
    {
        QTest::addColumn<int>("position");
        // The window is created at shownAt, brought to placedAt before the drop and to endsAt
        // after it. Rows that differ in the first two test a layout made before the grid exists;
        // rows that differ in the last two test refitting a grid already there.
        QTest::addColumn<QSize>("shownAt");
        QTest::addColumn<QSize>("placedAt");
        QTest::addColumn<QSize>("endsAt");
        QTest::addColumn<QSize>("cells");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("fitted");
        QTest::addColumn<QRect>("dropped");
        // Kept as int so that the values streamed into the rows have the type of the position
        // column, which QTest checks.
        const int south = WBorderLayout::South;
        const int north = WBorderLayout::North;
        const int west = WBorderLayout::West;
        const QRect nearTheCorner(10, 0, 100, 80);
        // The window of the designing program: shown large, then laid out
        // smaller before the grid is made.
        QTest::newRow("empty stage made smaller, fitted grid")
            << south << QSize(1400, 950) << QSize(800, 750) << QSize(800, 750) << QSize(3, 2) << 150 << true
            << nearTheCorner;
        QTest::newRow("empty stage made larger, fitted grid")
            << south << QSize(800, 500) << QSize(1200, 900) << QSize(1200, 900) << QSize(3, 2) << 150 << true
            << nearTheCorner;
        // Six rows of 150 make a grid 900 high, for a strip that starts out 245 high.
        QTest::newRow("fitted grid taller than the stage")
            << south << QSize(1000, 700) << QSize(1000, 700) << QSize(1000, 700) << QSize(2, 6) << 150 << true
            << nearTheCorner;
        // Twelve columns of 150 make a grid 1800 long, against a window 1000 wide, so here the
        // length is the limit and not the depth.
        QTest::newRow("fitted grid wider than the stage")
            << south << QSize(1000, 700) << QSize(1000, 700) << QSize(1000, 700) << QSize(12, 1) << 150 << true
            << QRect(400, 50, 100, 80);
        // The rectangle matches the grid's natural size: 4 x 115 = 460 by 2 x 115 = 230. That just
        // fits the 238 pixels left of a 245 pixel strip once the bar is taken off.
        QTest::newRow("grid as deep as the stage")
            << south << QSize(1000, 700) << QSize(1000, 700) << QSize(1000, 700) << QSize(4, 2) << 115 << false
            << QRect(100, 0, 460, 230);
        QTest::newRow("grid smaller than the stage")
            << south << QSize(1000, 700) << QSize(1000, 700) << QSize(1000, 700) << QSize(2, 1) << 60 << false
            << QRect(100, 50, 120, 60);
        QTest::newRow("grid larger than the stage")
            << south << QSize(1000, 700) << QSize(1000, 700) << QSize(1000, 700) << QSize(4, 3) << 150 << false
            << QRect(100, 20, 600, 450);
        // The grid is only 160 high and would fit by itself, but starting at 150 it reaches down
        // to 310. It is the position that pushes it out of view here, not the size.
        QTest::newRow("grid hanging over the stage's edge")
            << south << QSize(1000, 700) << QSize(1000, 700) << QSize(1000, 700) << QSize(3, 2) << 80 << false
            << QRect(300, 150, 240, 160);
        QTest::newRow("window made smaller after the grid")
            << south << QSize(1000, 700) << QSize(1000, 700) << QSize(700, 400) << QSize(3, 2) << 150 << true
            << nearTheCorner;
        QTest::newRow("window made larger after the grid")
            << south << QSize(1000, 700) << QSize(1000, 700) << QSize(1400, 900) << QSize(3, 2) << 150 << true
            << nearTheCorner;
        QTest::newRow("top stage, grid larger than the stage")
            << north << QSize(1000, 700) << QSize(1000, 700) << QSize(1000, 700) << QSize(3, 3) << 150 << false
            << QRect(50, 10, 450, 450);
        // For a side stage the tight direction is the width: three columns of 150 need 450, while
        // the strip starts out 250 wide.
        QTest::newRow("side stage, grid wider than the stage")
            << west << QSize(1000, 700) << QSize(1000, 700) << QSize(1000, 700) << QSize(3, 2) << 150 << false
            << QRect(10, 100, 450, 300);
        QTest::newRow("side stage made narrower, fitted grid")
            << west << QSize(1400, 900) << QSize(900, 900) << QSize(900, 900) << QSize(2, 4) << 100 << true
            << QRect(10, 10, 80, 80);
    }
    void everyCellOfAGridStaysInView()
    {
        QFETCH(int, position);
        QFETCH(QSize, shownAt);
        QFETCH(QSize, placedAt);
        QFETCH(QSize, endsAt);
        QFETCH(QSize, cells);
        QFETCH(int, side);
        QFETCH(bool, fitted);
        QFETCH(QRect, dropped);
        WStageTestServices services;
        const auto where = WBorderLayout::Position(position);
        auto e = environmentWith({where}, shownAt);
        WStage* stage = e->stage(where);
        settle(*e, placedAt);

        // The model cell is declared before the grid that receives its address, so it outlives
        // that grid.
        WGridCell model(QRect(0, 0, side, side), nullptr, true);
        WGrid made(nullptr, cells.width(), cells.height(), side, side, &model);
        QString xml;
        // The grid goes through XML, so the one placed on the stage is a new object and not this
        // local. QPointer does not own what it points to, so wrapping a stack object is harmless.
        WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(&made)});
        // The last argument selects the mode: 1 has the grid fitted to the stage, 0 keeps the
        // rectangle that is passed.
        stage->stageFrame()->acceptDrop(xml, dropped, fitted ? 1 : 0);
        // The frame holds one container however many cells there are: a stack, whose current
        // drawable is the grid.
        QCOMPARE(stage->stageFrame()->childContainers().size(), 1);
        auto* stack = qobject_cast<WDrawableStack*>(stage->stageFrame()->childContainers().first().data());
        QVERIFY(stack);
        auto* grid = qobject_cast<WGrid*>(stack->currentDrawable());
        QVERIFY(grid);
        // Besides checking the round trip through XML, this makes sure that the loop over the
        // cells below is not passing on an empty list.
        QCOMPARE(grid->gridCells().size(), cells.width() * cells.height());
        settle(*e, endsAt);

        // The stage itself lies in the window.
        QVERIFY(e->rect().contains(stage->geometry()));
        // The thin resize bar lies over the frame's inner edge (by a few
        // pixels more where the stage is zoomed out); the rest of the
        // stage shows the frame.
        const QRectF strip = QRectF(stage->rect()).adjusted(-1, -1, 1, 1);
        // Cells are tested one by one in stage pixels, after all resizing is done. The strip was
        // widened by a pixel on each side so that rounding in the matrix does not fail a cell
        // lying exactly on the edge.
        for (const WGridCell* cell : grid->gridCells()) {
            const QRectF shown = shownRect(cell);
            QVERIFY2(strip.contains(shown), qPrintable(QStringLiteral("cell at %1,%2 %3x%4 outside %5,%6 %7x%8")
                                                           .arg(shown.x())
                                                           .arg(shown.y())
                                                           .arg(shown.width())
                                                           .arg(shown.height())
                                                           .arg(strip.x())
                                                           .arg(strip.y())
                                                           .arg(strip.width())
                                                           .arg(strip.height())));
        }
        // Fitted in, not shrunk away: across the strip the grid is shown at
        // least half as deep as the strip or as its own size, the smaller.
        const QRectF shownGrid = shownRect(grid);
        const bool across = stage->orientation() == Qt::Horizontal;
        const double depth = across ? strip.height() : strip.width();
        const double own = across ? grid->geometry().height() : grid->geometry().width();
        const double shownDepth = across ? shownGrid.height() : shownGrid.width();
        // Without a lower limit, a grid scaled down to a dot would pass the loop above. With a
        // strip depth of 247 and a grid 60 deep, at least 30 pixels must show; a grid deeper than
        // the strip must fill at least 123.5.
        QVERIFY2(shownDepth >= 0.5 * qMin(depth, own),
                 qPrintable(QStringLiteral("%1 of %2 (own %3)").arg(shownDepth).arg(depth).arg(own)));
    }

    // A paste that reaches beyond the frame has the stage fit its strip
    // again, moving what was there; undoing the paste shows the stage as
    // before, and redoing it fits it again.
    void pasteBeyondTheFrameIsUndoneExactly()
    {
        WStageTestServices services;
        auto e = environmentWith({WBorderLayout::South});
        WStage* stage = e->stage(WBorderLayout::South);
        WStageFrame* frame = stage->stageFrame();
        // Builds a grid of three columns and two rows and returns only its XML, so the local model
        // and grid can go. A side of 50 gives 150 by 100 and a side of 150 gives 450 by 300, the
        // sizes of the rectangles dropped below.
        const auto gridXml = [](int side) {
            WGridCell model(QRect(0, 0, side, side), nullptr, true);
            WGrid made(nullptr, 3, 2, side, side, &model);
            QString xml;
            WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(&made)});
            return xml;
        };
        frame->acceptDrop(gridXml(50), QRect(100, 20, 150, 100), 0);
        QCOMPARE(frame->childContainers().size(), 1);
        QPointer<WDrawable> first = frame->childContainers().first();
        // These values are recorded after the first paste and before the second. They are the
        // state that a single undo has to bring back.
        const QRect place = first->geometry();
        const QSize contents = stage->contentsSize();
        const WDrawable::ScaleMode mode = stage->scaleMode();
        const QRect frameGeometry = frame->geometry();
        const QRect band = frame->getCurrentEffectiveRect();

        // This rectangle reaches down to 450, far past a strip that starts 245 high, which forces
        // the refit.
        frame->acceptDrop(gridXml(150), QRect(300, 150, 450, 300), 0);
        // Each drop adds exactly one entry to the undo stack, so the paste and the refit it causes
        // are undone together.
        QCOMPARE(services.undoStack.count(), 2);
        // These two checks prove that the second paste really changed the contents size and moved
        // the first grid. If nothing had changed, the comparisons after the undo would pass
        // without showing anything.
        QVERIFY(stage->contentsSize() != contents);
        QVERIFY(first->geometry() != place);
        services.undoStack.undo();
        QCOMPARE(frame->childContainers().size(), 1);
        QCOMPARE(first->geometry(), place);
        QCOMPARE(stage->contentsSize(), contents);
        QCOMPARE(stage->scaleMode(), mode);
        QCOMPARE(frame->geometry(), frameGeometry);
        QCOMPARE(frame->getCurrentEffectiveRect(), band);
        // Redo must repeat the refit as well as the paste, so both grids have to lie inside the
        // strip again.
        services.undoStack.redo();
        QCOMPARE(frame->childContainers().size(), 2);
        const QRectF strip = QRectF(stage->rect()).adjusted(-1, -1, 1, 1);
        for (const QPointer<WDrawable>& d : frame->childContainers())
            QVERIFY(strip.contains(shownRect(d)));
    }

    void useModeDisablesTheBar()
    {
        WStageTestServices services;
        // Set before the environment is built, so the bar is already disabled when the stage is
        // first laid out.
        services.design = false;
        auto e = environmentWith({WBorderLayout::West});
        WStageResizeBar* bar = e->stage(WBorderLayout::West)->resizeBar();
        QVERIFY(!bar->isEnabled());
        QCOMPARE(bar->cursor().shape(), Qt::ArrowCursor);
        services.design = true;
        // After the mode changes, the stage is laid out explicitly, and the bar's state and cursor
        // are checked right after that. The cursor is the horizontal one because the bar of a west
        // stage moves left and right.
        e->stage(WBorderLayout::West)->layoutStage();
        QVERIFY(bar->isEnabled());
        QCOMPARE(bar->cursor().shape(), Qt::SizeHorCursor);
    }

    void minimumPercentSizeFollowsTheStackables()
    {
        WStageTestServices services;
        auto e = environmentWith({WBorderLayout::West});
        WStage* stage = e->stage(WBorderLayout::West);
        // An empty stage can shrink to a tenth of the environment. This is the floor to compare
        // with once a stackable is added.
        QCOMPARE(stage->calculateMinimumPercentSize(), 0.1);
        WStageFrame* frame = stage->stageFrame();
        auto* s = new WTestStackable(frame);
        // Reaching about 40% of the environment's width.
        const QPoint far = frame->widgetMatrix().inverted().map(QPoint(stage->width() - 10, 10));
        // The geometry is in frame coordinates, so the wanted pixel was first mapped back through
        // the inverted matrix. The right edge then shows 10 pixels short of the stage's own: 250 -
        // 10 = 240 of 1000, or about 0.24, inside the range checked below.
        s->setGeometry(QRect(QPoint(0, 0), far));
        frame->addChildContainer(s);
        const double minimum = stage->calculateMinimumPercentSize();
        QVERIFY2(minimum > 0.2 && minimum < 0.3, qPrintable(QString::number(minimum)));
    }

    // Mouse input reaches the stackables of a stage through the drawable
    // widget's routing.
    void pressesReachTheStackables()
    {
        WStageTestServices services;
        auto e = environmentWith({WBorderLayout::South});
        WStage* stage = e->stage(WBorderLayout::South);
        // The counter covers the middle of the strip, and the bar of a south stage lies along the
        // top. The centre therefore hits the counter, and the bottom left corner hits neither of
        // them.
        WClickCounter* counter = counterOn(stage);
        QTest::mouseClick(stage, Qt::LeftButton, Qt::NoModifier, stage->rect().center());
        QCOMPARE(counter->presses, 1);
        // Outside the stackable nothing reaches it.
        QTest::mouseClick(stage, Qt::LeftButton, Qt::NoModifier, QPoint(3, stage->height() - 3));
        QCOMPARE(counter->presses, 1);
    }

    // In use mode a double click counts as one more press, so a quick
    // double tap on a cell chooses it twice.
    void doubleClickInUseModeIsASecondPress()
    {
        WStageTestServices services;
        auto e = environmentWith({WBorderLayout::South});
        WStage* stage = e->stage(WBorderLayout::South);
        WClickCounter* counter = counterOn(stage);
        const QPoint middle = stage->rect().center();
        // Returns how many presses one gesture adds, so the two runs do not depend on the
        // counter's earlier value. The separate release ends the gesture before the next one
        // starts.
        auto gesture = [&]() {
            const int before = counter->presses;
            QTest::mouseDClick(stage, Qt::LeftButton, Qt::NoModifier, middle);
            QTest::mouseRelease(stage, Qt::LeftButton, Qt::NoModifier, middle);
            return counter->presses - before;
        };
        services.design = true;
        const int inDesign = gesture();
        services.design = false;
        const int inUse = gesture();
        // Comparing with the count in design mode, and not with a fixed number, leaves open how
        // many presses the simulated double click itself produces.
        QCOMPARE(inUse, inDesign + 1);
    }

    void pressOnTheBarShowsAMarker()
    {
        WStageTestServices services;
        auto e = environmentWith({WBorderLayout::South});
        WStage* stage = e->stage(WBorderLayout::South);
        // The point is relative to the bar, which is 7 pixels thick here, so y = 2 lies on it.
        QTest::mousePress(stage->resizeBar(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 2));
        // The marker is reached through a static function and not through this environment, which
        // is why its parent is checked as well.
        WStageMarker* marker = WEnvironment::stageMarker();
        QVERIFY(marker);
        QCOMPARE(marker->parentWidget(), e.get());
        QCOMPARE(marker->position(), WBorderLayout::South);
        QCOMPARE(marker->percentSize(), stage->percentSize());
        // The marker dragged to half the height sets the stage's size.
        marker->setGeometry(QRect(0, e->height() / 2, e->width(), e->height() / 2));
        // The marker is 350 high in an environment of 700, so the stage must end up with 350 / 700
        // = 0.5.
        e->resizeStageToMarker(WBorderLayout::South);
        QCOMPARE(stage->percentSize(), 0.5);
        // The marker may go away only once the event loop runs, so its absence is polled for.
        QTRY_VERIFY(!WEnvironment::stageMarker());
    }

    void copyKeepsTheFrameAndTheBar()
    {
        WStageTestServices services;
        auto e = environmentWith({WBorderLayout::South});
        WStage* stage = e->stage(WBorderLayout::South);
        // A share other than the default 0.35 makes sure that the copy's value was taken from the
        // source stage and not just set by default.
        stage->resizeTo(0.3, true);
        auto* s = new WTestStackable(stage->stageFrame());
        s->setGeometry(QRect(10, 10, 50, 40));
        stage->stageFrame()->addChildContainer(s);
        // The copy has no parent and lives on the stack, so it is destroyed before the environment
        // and the services.
        WStage copy(*stage, true, nullptr);
        QVERIFY(copy.stageFrame());
        // The copy must have a frame of its own, holding its own single child, and not share the
        // frame of the source.
        QVERIFY(copy.stageFrame() != stage->stageFrame());
        QCOMPARE(copy.stageFrame()->childContainers().size(), 1);
        QCOMPARE(copy.percentSize(), 0.3);
        QCOMPARE(copy.position(), WBorderLayout::South);
        QVERIFY(copy.resizeBar());
        QCOMPARE(copy.resizeBar()->thicknessFactor(), stage->resizeBar()->thicknessFactor());
    }
};

PARLANCE_TEST(tst_WStage)
#include "tst_WStage.moc"
