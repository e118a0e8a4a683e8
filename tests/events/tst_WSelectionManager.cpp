/*
 * Drives the process-wide WSelectionManager from outside: each test changes the selection, then
 * looks at the selection list, the decorations and the recorded signals. Before every test
 * function init builds a widget with three selectable boxes and enters arrow mode; cleanup empties
 * the selection before it destroys the widget. The manager, the interact mode and the rotation
 * setting outlive a single test, so they are set anew each time instead of being taken as found.
 * Spies are attached just before the calls they should count. Without a GUI application object the
 * whole class is skipped.
 */
#include "PellixGuiApp.h"
#include "WTestRegistry.h"

#include "WDecorations.h"
#include "WDrawable.h"
#include "WDrawableWidget.h"
#include "WSelectionManager.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QUndoStack>

#include <QSignalSpy>
#include <QTest>
#include <memory>

// The selection through its one manager: which drawables are selected and
// decorated, the signals that report it, and nudging by the arrow keys.
class tst_WSelectionManager : public QObject
{
    Q_OBJECT

    WSelectionManager* m_manager = nullptr;
    // The boxes are created with this widget as their parent. m_boxes holds plain pointers and
    // deletes nothing, so a box that dies early has to be taken out of the list by the test that
    // deletes it.
    std::unique_ptr<WDrawableWidget> m_widget;
    QList<WDrawable*> m_boxes;

    // Indexes follow the list as it stands now: once a test has taken box 0 out, box(0) is the
    // former box 1.
    WDrawable* box(int i) const { return m_boxes.at(i); }
    // The spy must have recorded at least one signal, since last() may not be called on an empty
    // list.
    static QList<QVariant> lastArguments(const QSignalSpy& spy) { return spy.last(); }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test function, so those can use m_manager without
        // testing it for null.
        if (!PellixGuiApp::exists())
            QSKIP("The selection manager belongs to the GUI application object.");
        m_manager = WSelectionManager::mgr();
        QVERIFY(m_manager);
    }

    void init()
    {
        // In text mode setSelected would pass over these boxes, because they are selectable but
        // not text selectable.
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::ArrowMode);
        WUserEventManager::mgr()->setAllowDrawableRotation(true);
        m_widget = std::make_unique<WDrawableWidget>();
        m_widget->resize(400, 300);
        m_boxes.clear();
        for (int i = 0; i < 3; ++i) {
            auto* d = new WDrawable(m_widget.get());
            // The boxes stand at x = 10, 110 and 210, each 80 wide, so they neither touch nor
            // leave the 400 x 300 widget.
            d->setGeometry(10 + 100 * i, 10, 80, 60);
            d->setSelectable(true);
            m_boxes.append(d);
        }
    }

    void cleanup()
    {
        // The selection lives in the manager, not in the widget, so it is emptied while the boxes
        // still exist.
        m_manager->deselect();
        m_boxes.clear();
        m_widget.reset();
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
    }

    void selectingReplacesUnlessMultiple()
    {
        QSignalSpy selected(m_manager, &WSelectionManager::drawableSelected);
        QSignalSpy changed(m_manager, &WSelectionManager::selectionChanged);
        m_manager->setSelected(box(0));
        m_manager->setSelected(box(1), true);
        QCOMPARE(m_manager->selection().size(), 2);
        // The second argument carries the guids of the whole selection in the order of selecting,
        // not just the drawable that was added.
        QCOMPARE(lastArguments(selected).at(1).value<QUuidList>(), (QUuidList{box(0)->guid(), box(1)->guid()}));
        QVERIFY(m_manager->decorations(box(0)));
        QVERIFY(m_manager->decorations(box(1)));
        m_manager->setSelected(box(2));
        QCOMPARE(m_manager->selection().size(), 1);
        QVERIFY(m_manager->isSelected(box(2)));
        QVERIFY(!m_manager->isSelected(box(0)));
        // Only a lower bound is checked: further selectionChanged signals during a replacement do
        // not fail the test.
        QVERIFY(changed.count() >= selected.count());
    }

    void selectingTheSelectedChangesNothing()
    {
        m_manager->setSelected(box(0));
        m_manager->setSelected(box(1), true);
        QSignalSpy any(m_manager, &WSelectionManager::selectionChanged);
        // The call asks for a single selection, yet box 0 is already selected, so box 1 is not
        // dropped and nothing is reported.
        m_manager->setSelected(box(0), false);
        QCOMPARE(m_manager->selection().size(), 2);
        QCOMPARE(any.count(), 0);
    }

    void anUnselectableDrawableStillClearsTheSelection()
    {
        m_manager->setSelected(box(0));
        box(1)->setSelectable(false);
        // The request cannot select box 1, but as a replacing request it still drops box 0
        // together with its decorations.
        m_manager->setSelected(box(1), false);
        QVERIFY(!m_manager->hasSelection());
        QVERIFY(!m_manager->decorations(box(0)));
    }

    void textModeSelectsOnlyTextSelectableDrawables()
    {
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
        m_manager->setSelected(box(0));
        QVERIFY(!m_manager->hasSelection());
        box(1)->setTextSelectable(true);
        m_manager->setSelected(box(1));
        QVERIFY(m_manager->isSelected(box(1)));
    }

    void deselectingOneKeepsTheOthersDecorated()
    {
        for (WDrawable* d : std::as_const(m_boxes))
            m_manager->setSelected(d, true);
        QSignalSpy deselected(m_manager, &WSelectionManager::drawableDeselected);
        // The QPointer turns null when the decorations are destroyed. No events are processed
        // before it is checked, so they have to be deleted within deselect itself; a deleteLater
        // would come too late.
        QPointer<WDecorations> gone = m_manager->decorations(box(1));
        m_manager->deselect(box(1));
        QCOMPARE(deselected.count(), 1);
        QCOMPARE(deselected.last().at(0).toUuid(), box(1)->guid());
        QCOMPARE(deselected.last().at(1).value<QUuidList>(), (QUuidList{box(0)->guid(), box(2)->guid()}));
        QVERIFY(!m_manager->isSelected(box(1)));
        QVERIFY(gone.isNull());
        QVERIFY(m_manager->decorations(box(0)));
        QVERIFY(m_manager->decorations(box(2)));
        // With the middle entry gone, box 2 must still find its own decorations and not those of a
        // neighbour.
        QCOMPARE(m_manager->decorations(box(2))->target(), box(2));
    }

    void deselectingEverythingReportsEachWithAnEmptyList()
    {
        QSignalSpy deselected(m_manager, &WSelectionManager::drawableDeselected);
        m_manager->deselect();
        QCOMPARE(deselected.count(), 0);
        m_manager->setSelected(box(0));
        m_manager->setSelected(box(2), true);
        m_manager->deselect();
        QCOMPARE(deselected.count(), 2);
        QCOMPARE(deselected.at(0).at(0).toUuid(), box(0)->guid());
        // Even the first of the two signals carries an empty list, although the one for box 2 is
        // still to come: the report describes the selection after the whole call.
        QVERIFY(deselected.at(0).at(1).value<QUuidList>().isEmpty());
        QVERIFY(deselected.at(1).at(1).value<QUuidList>().isEmpty());
    }

    void aDestroyedDrawableDropsOut()
    {
        m_manager->setSelected(box(0));
        m_manager->setSelected(box(1), true);
        // The manager is not told of this deletion. Its entry for box 0 stays in the list as null
        // until the next deselect, which reports only the drawable that is still alive.
        delete m_boxes.takeAt(0);
        QCOMPARE(m_manager->selection().size(), 2); // a guarded null and box 1
        QSignalSpy deselected(m_manager, &WSelectionManager::drawableDeselected);
        m_manager->deselect();
        QCOMPARE(deselected.count(), 1);
    }

    void selectNextFollowsTheListAndWraps_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("expected");
        // The number is a box index with two special values: -1 selects nothing beforehand and 3
        // selects the outsider, which is missing from the list handed to selectNext.
        QTest::newRow("nothing selected") << -1 << 0;
        QTest::newRow("after the first") << 0 << 1;
        QTest::newRow("last wraps") << 2 << 0;
        QTest::newRow("not in the list") << 3 << 0;
    }
    void selectNextFollowsTheListAndWraps()
    {
        QFETCH(int, selected);
        QFETCH(int, expected);
        auto* outsider = new WDrawable(m_widget.get());
        outsider->setSelectable(true);
        outsider->setGeometry(10, 200, 30, 30);
        QList<QPointer<WDrawable>> list{box(0), box(1), box(2)};
        if (selected == 3)
            m_manager->setSelected(outsider);
        else if (selected >= 0)
            m_manager->setSelected(box(selected));
        // The next one replaces the selection: with box 2 selected the search wraps to box 0, and
        // box 2 does not stay selected beside it.
        m_manager->selectNext(list);
        QCOMPARE(m_manager->selection().size(), 1);
        QCOMPARE(m_manager->selection().first().data(), box(expected));
    }

    void decorationWidthOfAnUnselectedDrawableIsTwelve()
    {
        QCOMPARE(m_manager->decorationWidth(box(0)), 12);
        QCOMPARE(m_manager->decorationWidth(nullptr), 12);
    }

    void laterSelectsOnTheNextTurnOfTheEventLoop()
    {
        m_manager->setSelected(box(0), false, true);
        QVERIFY(!m_manager->hasSelection());
        // QTRY_VERIFY runs the event loop while it waits, which gives the postponed selection its
        // turn.
        QTRY_VERIFY(m_manager->isSelected(box(0)));
    }

    // The drawable of a selection left for later is deleted before the
    // event loop comes round: nothing is selected, and what was selected
    // stays so.
    void laterSelectionOfADeletedDrawableIsDropped()
    {
        m_manager->setSelected(box(1));
        WDrawable* gone = box(0);
        m_manager->setSelected(gone, false, true);
        // The pointer leaves m_boxes before the delete, so box(0) below means the former box 1,
        // the one selected at the start.
        m_boxes.removeOne(gone);
        delete gone;
        // Two rounds, so that something posted during the first one gets its turn as well.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(m_manager->selection().size(), 1);
        QVERIFY(m_manager->isSelected(box(0)));
    }

    void rotateModeOnlyWhenRotationIsAllowed()
    {
        m_manager->setSelected(box(0));
        WUserEventManager::mgr()->setAllowDrawableRotation(false);
        m_manager->setRotateMode(true);
        QVERIFY(!m_manager->decorations(box(0))->rotateMode());
        WUserEventManager::mgr()->setAllowDrawableRotation(true);
        // The permission is looked at when the mode is requested: the refused request is not
        // remembered, so it has to be made again.
        m_manager->setRotateMode(true);
        QVERIFY(m_manager->decorations(box(0))->rotateMode());
    }

    void decorationsOfAMovedDrawableIgnoreClicks()
    {
        m_manager->setSelected(box(0));
        const QPoint inside(40, 40);
        QVERIFY(m_manager->handleClick(m_widget.get(), inside, Qt::LeftButton, 0));
        // The point (40, 40) lies inside box 0, which spans 10 to 89 by 10 to 69. After the move
        // its parent is box 1 and no longer the widget, so the same click is not taken.
        box(0)->reparent(box(1));
        QVERIFY(!m_manager->handleClick(m_widget.get(), inside, Qt::LeftButton, 0));
    }

    void textModeEndsTheSelection()
    {
        m_manager->setSelected(box(0));
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
        QVERIFY(!m_manager->hasSelection());
    }

    void nudgingHonoursTheParentsZoom_data()
    {
        QTest::addColumn<bool>("inParent");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("no parent left") << false << 1.0 << int(Qt::Key_Left) << QPoint(-10, 0);
        QTest::newRow("parent 100% down") << true << 1.0 << int(Qt::Key_Down) << QPoint(0, 10);
        // The nudge amount is 10 as seen on screen. A parent shown at 200% needs only 10 / 2 = 5
        // of its own units for that.
        QTest::newRow("parent 200% right") << true << 2.0 << int(Qt::Key_Right) << QPoint(5, 0);
        QTest::newRow("parent 200% up") << true << 2.0 << int(Qt::Key_Up) << QPoint(0, -5);
        QTest::newRow("other key") << true << 1.0 << int(Qt::Key_A) << QPoint(0, 0);
    }
    void nudgingHonoursTheParentsZoom()
    {
        QFETCH(bool, inParent);
        QFETCH(double, zoom);
        QFETCH(int, key);
        QFETCH(QPoint, moved);
        WUserEventManager::mgr()->setNudgeAmount(10);
        WDrawable* target = box(0);
        // The widget shows its 400 x 300 content at the zoom.
        m_widget->setContentsSize(QSize(int(400 / zoom), int(300 / zoom)));
        // For zoom 2 the contents size is 200 x 150, which ScaleFull stretches to the widget's 400
        // x 300.
        m_widget->setScaleMode(WDrawable::ScaleFull);
        if (inParent) {
            auto* parent = new WDrawable(m_widget.get());
            parent->setGeometry(0, 0, 150, 100);
            target = new WDrawable(parent);
            target->setSelectable(true);
            target->setGeometry(20, 20, 30, 30);
        }
        const QRect before = target->geometry();
        m_manager->setSelected(target);
        m_manager->nudgeSelection(key);
        QCOMPARE(target->geometry().topLeft() - before.topLeft(), moved);
        QCOMPARE(target->geometry().size(), before.size());
    }

    // Nudges go through the undo stack: a run of nudges of one drawable is
    // one step, several selected drawables move together as one step, and
    // undo puts every one back.
    void nudgesAreUndoable_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("nudges");
        QTest::addColumn<int>("steps");
        QTest::newRow("one drawable, one nudge") << 1 << 1 << 1;
        QTest::newRow("one drawable, a run of three") << 1 << 3 << 1;
        QTest::newRow("two drawables, one nudge") << 2 << 1 << 1;
        // Steps of several drawables are not merged: two nudges of two boxes make two steps, while
        // three nudges of one box make one.
        QTest::newRow("two drawables, two nudges") << 2 << 2 << 2;
    }
    void nudgesAreUndoable()
    {
        QFETCH(int, selected);
        QFETCH(int, nudges);
        QFETCH(int, steps);
        QUndoStack stack;
        WUndoManager::mgr()->setCurrentUndoStack(&stack);
        WUserEventManager::mgr()->setNudgeAmount(5);
        QList<QRect> before;
        for (int i = 0; i < selected; ++i) {
            before << box(i)->geometry();
            m_manager->setSelected(box(i), i > 0);
        }
        for (int n = 0; n < nudges; ++n)
            m_manager->nudgeSelection(Qt::Key_Right);
        for (int i = 0; i < selected; ++i)
            QCOMPARE(box(i)->geometry(), before.at(i).translated(5 * nudges, 0));
        QCOMPARE(stack.count(), steps);
        while (stack.canUndo())
            stack.undo();
        for (int i = 0; i < selected; ++i)
            QCOMPARE(box(i)->geometry(), before.at(i));
        // The stack is a local variable, so the undo manager has to let go of it before the
        // function ends.
        WUndoManager::mgr()->setCurrentUndoStack(nullptr);
    }
};

PARLANCE_TEST(tst_WSelectionManager)
#include "tst_WSelectionManager.moc"
