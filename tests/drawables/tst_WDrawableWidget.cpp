/*
 * Sends mouse, wheel, key and paint events to a drawable widget and reads from logging boxes and
 * fake services where they ended up. Scene stacks three overlapping boxes; each box writes to its
 * own log and to one list shared by all boxes, which shows the order across them. Flags on the
 * fake services set the conditions around the widget before the events are sent. Mouse and wheel
 * events are routed at once, while keys wait in a queue until the event loop, a mouse press or
 * flushKeyEvents empties it.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDrawableBufferCache.h"
#include "WDrawableWidget.h"
#include "WServiceRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <memory>

namespace {
// The point 40,40 lies in all three boxes: bottom covers 0 to 149, middle 20 to 119, and top, at
// 10,10 inside middle, covers 30 to 79 of the widget. Tests pick the receiver by switching off
// abilities or by setting takes to false, which makes a box decline.
struct Scene {
    WDrawableWidget widget;
    WTestBox* bottom;
    WTestBox* middle;
    WTestBox* top;
    Scene()
    {
        widget.resize(200, 200);
        bottom = new WTestBox(&widget, Qt::red);
        bottom->setObjectName("bottom");
        bottom->setGeometry(0, 0, 150, 150);
        middle = new WTestBox(&widget, Qt::green);
        middle->setObjectName("middle");
        middle->setGeometry(20, 20, 100, 100);
        top = new WTestBox(middle, Qt::blue); // a child of middle
        top->setObjectName("top");
        top->setGeometry(10, 10, 50, 50);
        for (WTestBox* b : {bottom, middle, top}) {
            b->setClickable(true);
            b->setDoubleClickable(true);
            b->setDragable(true);
            b->setWheelable(true);
            b->setSelectable(true);
        }
        // The list is shared and outlives the boxes, so entries from an earlier test have to go.
        WTestBox::order().clear();
    }
};

// Puts the turn into the angle delta and leaves the pixel delta empty. sendEvent delivers before
// it returns, so the logs can be read right after the call.
void sendWheel(QWidget* w, QPoint pos, int delta)
{
    QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

// Sends the double-click event alone, as the presses and releases around a real one would add
// their own entries to the log.
void sendDoubleClick(QWidget* w, QPoint pos)
{
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
} // namespace

// Input routing of the drawable widget: clicks, double clicks, drags and
// wheel turns reach the right drawables in order; keys are queued, merged
// and handed to the input manager.
class tst_WDrawableWidget : public QObject
{
    Q_OBJECT
    std::unique_ptr<WFakeServices> m_services;
    std::unique_ptr<WDrawableBufferCache> m_cache;
private slots:
    void init()
    {
        // New fakes for each test and data row, so flags and hooks do not reach the next one.
        m_services = std::make_unique<WFakeServices>();
        m_cache = std::make_unique<WDrawableBufferCache>();
        WServiceRegistry::provide<WDrawableBufferCache>(m_cache.get());
    }
    void cleanup()
    {
        WServiceRegistry::withdraw<WDrawableBufferCache>(m_cache.get());
        m_cache.reset();
        m_services.reset();
    }

    void clickGoesToTopmostAndFallsThroughWhenDeclined()
    {
        Scene s;
        s.top->takes = false;
        QTest::mouseClick(&s.widget, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        // top declines, middle takes it; bottom never sees it. The release
        // offers the final drag (button 0) topmost first, then ends the
        // gesture on the captured drawable (the topmost dragable).
        QCOMPARE(WTestBox::order(), QStringList({"top click", "middle click", "top drag", "middle drag",
                                                 "top drag", "top click"}));
        // Points arrive in each drawable's own coordinates.
        QCOMPARE(s.top->log.first(), QString("click 10,10 b1"));
        // For middle this is 40 - 20 = 20; top starts another 10 further in, hence its 10,10.
        QCOMPARE(s.middle->log.first(), QString("click 20,20 b1"));
        QVERIFY(s.bottom->log.isEmpty());
    }

    // 190,190 is inside the widget but beyond bottom, which ends at 149. A selection is set
    // beforehand, as a null result would otherwise prove nothing.
    void clickOutsideEveryDrawableDeselects()
    {
        Scene s;
        m_services->selected = s.bottom;
        QTest::mouseClick(&s.widget, Qt::LeftButton, Qt::NoModifier, QPoint(190, 190));
        QCOMPARE(m_services->selected, nullptr);
        QVERIFY(WTestBox::order().isEmpty());
    }

    // Without the speaking flag the same click reaches top, as
    // releaseOutsideEnvironmentClearsThePressButton shows, so the flag is what holds it back.
    void clickWhileSpeakingReachesNobody()
    {
        Scene s;
        m_services->speaking = true;
        m_services->environment = false;
        QTest::mouseClick(&s.widget, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        QVERIFY(WTestBox::order().isEmpty());
    }

    // Each Shift click selects the box below the one now selected and starts again at the top
    // after the lowest. The services keep the selection between clicks; with none, the first click
    // picks top.
    void shiftClicksCycleTheSelectionDownTheStack()
    {
        Scene s;
        m_services->environment = false;
        m_services->shift = true;
        QStringList picked;
        for (int i = 0; i < 4; ++i) {
            QTest::mouseClick(&s.widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(40, 40));
            picked << (m_services->selected ? m_services->selected->objectName() : "none");
        }
        QCOMPARE(picked, QStringList({"top", "middle", "bottom", "top"}));
    }

    // top is double-clickable but declines. middle is only clickable, yet it is offered the double
    // click as well and takes it, so bottom sees nothing.
    void doubleClickFallsFromDoubleClickableToClickable()
    {
        Scene s;
        s.top->takes = false;
        s.middle->setDoubleClickable(false);
        sendDoubleClick(&s.widget, QPoint(40, 40));
        QCOMPARE(WTestBox::order(), QStringList({"top double", "middle double"}));
    }

    // Only bottom can be dragged, so it is captured although top lies over the press point and
    // takes the click. That is why bottom's log starts with a drag and holds no click for the
    // press.
    void dragRoutesMovesAndEndsWithButtonZero()
    {
        Scene s;
        s.middle->setDragable(false);
        s.top->setDragable(false);
        QTest::mousePress(&s.widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        QMouseEvent move(QEvent::MouseMove, QPointF(35, 36), QPointF(s.widget.mapToGlobal(QPoint(35, 36))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&s.widget, &move);
        QTest::mouseRelease(&s.widget, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        // bottom is the captured drawable: each move offers the drag to the
        // topmost dragable (bottom itself), then to the captured one.
        QCOMPARE(s.bottom->log,
                 QStringList({"drag 35,36 from 30,30 b1", "drag 35,36 from 30,30 b1", "drag 40,40 from 30,30 b0",
                              "drag 40,40 from 30,30 b0", "click 40,40 b0"}));
        QCOMPARE(s.widget.mouseButtonDown(), Qt::NoButton);
    }

    // top is passed over because it is not wheelable, middle is asked and declines, and bottom
    // takes the turn with its delta unchanged.
    void wheelReachesTopmostWheelableWithAngleDelta()
    {
        Scene s;
        s.top->setWheelable(false);
        s.middle->takes = false;
        sendWheel(&s.widget, QPoint(40, 40), -120);
        QCOMPARE(WTestBox::order(), QStringList({"middle wheel", "bottom wheel"}));
        QCOMPARE(s.bottom->log.last(), QString("wheel 40,40 -120"));
    }

    void outsideAnEnvironmentMovesAndWheelsAreNotRouted()
    {
        Scene s;
        m_services->environment = false;
        sendWheel(&s.widget, QPoint(40, 40), 120);
        QVERIFY(WTestBox::order().isEmpty());
    }

    // A release outside an environment must still end the press, or every
    // later press is ignored as one made while a button is down.
    void releaseOutsideEnvironmentClearsThePressButton()
    {
        Scene s;
        m_services->environment = false;
        QTest::mouseClick(&s.widget, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        QCOMPARE(s.widget.mouseButtonDown(), Qt::NoButton);
        QTest::mouseClick(&s.widget, Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
        // One entry for each click: here the release brings neither the final drag nor the ending
        // click with button 0. The second entry is there only because the first release cleared
        // the pressed button.
        QCOMPARE(WTestBox::order(), QStringList({"top click", "top click"}));
        QCOMPARE(s.top->log.last(), QString("click 10,10 b2"));
    }

    // A release whose handling takes the widget away (a click that removes
    // the stage it was made on) must not touch the widget afterwards: under
    // the address checker a read of the freed widget stops the test.
    void aWidgetTakenAwayByItsOwnReleaseIsLeftAlone_data()
    {
        QTest::addColumn<bool>("byTheEnvironment");
        QTest::newRow("the environment removes it") << true;
        QTest::newRow("the gesture's end removes it") << false;
    }
    void aWidgetTakenAwayByItsOwnReleaseIsLeftAlone()
    {
        QFETCH(bool, byTheEnvironment);
        WTestBox::order().clear();
        // Made on the heap because the release is meant to delete it. The box goes with it, so
        // afterwards only the guard and the shared list may be read.
        auto* widget = new WDrawableWidget;
        widget->resize(100, 100);
        auto* box = new WTestBox(widget);
        box->setObjectName("box");
        box->setGeometry(0, 0, 80, 80);
        box->setClickable(true);
        box->setDragable(true);
        // A QPointer turns null when its object is destroyed, which is how the test sees the
        // deletion. The hooks may capture it by reference because the release is delivered while
        // this function still runs.
        QPointer<WDrawableWidget> guard(widget);
        if (byTheEnvironment) {
            m_services->onRelease = [&guard] {
                delete guard.data();
                return true;
            };
        } else {
            box->onGestureEnd = [&guard] { delete guard.data(); };
        }
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 40), QPointF(widget->mapToGlobal(QPoint(40, 40))),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
        QVERIFY(guard.isNull());
        // The press still reached the box before the widget went.
        QCOMPARE(WTestBox::order().first(), QString("box click"));
    }

    // The first button holds the press until it is released itself; the right button comes and
    // goes without reaching a box or ending it.
    void pressWhileAButtonIsDownIsIgnored()
    {
        Scene s;
        QTest::mousePress(&s.widget, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        QTest::mousePress(&s.widget, Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
        QCOMPARE(WTestBox::order(), QStringList({"top click"}));
        QTest::mouseRelease(&s.widget, Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
        QCOMPARE(s.widget.mouseButtonDown(), Qt::LeftButton); // another button's release is ignored
        QTest::mouseRelease(&s.widget, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        QCOMPARE(s.widget.mouseButtonDown(), Qt::NoButton);
    }

    void keysMerge_data()
    {
        QTest::addColumn<QString>("typed");   // keys separated by spaces; ^ for Shift
        QTest::addColumn<QStringList>("seen");
        // An entry gives the kind, key code, text and number of keys. A merged run has the code 0,
        // so a, b and c become press 0 abc 3, while a key on its own keeps its code, such as 65
        // for a.
        QTest::newRow("letters merge") << "a b c" << QStringList({"press 0 abc 3"});
        QTest::newRow("digits merge") << "1 2" << QStringList({"press 0 12 2"});
        QTest::newRow("shifted letter apart") << "a ^b" << QStringList({"press 65 a 1", "press 66 B 1"});
        QTest::newRow("comma breaks the run")
            << "a , b" << QStringList({"press 65 a 1", "press 44 , 1", "press 66 b 1"});
    }
    void keysMerge()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, seen);
        Scene s;
        for (const QString& k : typed.split(' ')) {
            const bool shift = k.startsWith('^');
            const QString text = shift ? k.mid(1).toUpper() : k;
            const int key = text.at(0).toUpper().unicode();
            // This event is gone at the end of the pass while its key is still queued, so the
            // widget cannot hold on to it.
            QKeyEvent press(QEvent::KeyPress, key, shift ? Qt::ShiftModifier : Qt::NoModifier, text);
            QCoreApplication::sendEvent(&s.widget, &press);
            QKeyEvent release(QEvent::KeyRelease, key, shift ? Qt::ShiftModifier : Qt::NoModifier, text);
            QCoreApplication::sendEvent(&s.widget, &release); // printable releases are not queued
        }
        QVERIFY(s.widget.hasPendingKeyEvents());
        QTRY_VERIFY(!s.widget.hasPendingKeyEvents());
        QCOMPARE(m_services->keys, seen);
    }

    // Unlike the release of a letter, that of a modifier is queued, so two entries wait here.
    void modifierReleaseIsQueuedAndMouseFlushesFirst()
    {
        Scene s;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QCoreApplication::sendEvent(&s.widget, &press);
        QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        QCoreApplication::sendEvent(&s.widget, &shiftUp);
        QCOMPARE(s.widget.pendingKeyEvents().size(), 2);
        // A press flushes the keys before it is routed: keys keep their order.
        QTest::mousePress(&s.widget, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        QVERIFY(!s.widget.hasPendingKeyEvents());
        // The Shift release has no text, which leaves two spaces between its code and the count.
        QCOMPARE(m_services->keys,
                 QStringList({"press 88 x 1", QString("release %1  1").arg(int(Qt::Key_Shift))}));
    }

    // A key reaches the text target only when the input manager does not consume it. The second
    // press is consumed, so the log stays at one entry.
    void unconsumedKeysReachTheTextTarget()
    {
        Scene s;
        m_services->textTarget = s.top;
        m_services->mode = 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
        QCoreApplication::sendEvent(&s.widget, &press);
        s.widget.flushKeyEvents();
        QCOMPARE(s.top->log, QStringList({QString("text q %1").arg(int(Qt::Key_Q))}));
        m_services->consumeKeys = true;
        QCoreApplication::sendEvent(&s.widget, &press);
        s.widget.flushKeyEvents();
        QCOMPARE(s.top->log.size(), 1);
    }

    // QWidget normally turns Tab into a focus change before keyPressEvent sees it, so the widget
    // has to catch the key earlier to queue it.
    void tabIsAKeyNotAFocusMove()
    {
        Scene s;
        QTest::keyPress(&s.widget, Qt::Key_Tab);
        QCOMPARE(s.widget.pendingKeyEvents().size(), 1);
        QCOMPARE(s.widget.pendingKeyEvents().first()->key(), int(Qt::Key_Tab));
    }

    // A paint that arrives while keys are queued is put off, and its area is
    // painted once the keys are processed.
    void paintWhileKeysAreQueuedIsDoneAfterTheFlush()
    {
        Scene s;
        s.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.widget));
        QTRY_VERIFY(s.bottom->paints > 0);
        QTest::qWait(250); // past the resize protection
        // A loaded machine may deliver the protection's end late: wait for it.
        QTRY_VERIFY(!s.widget.bufferProtected());
        // Lets waiting paints happen now, or one of them could raise the count after it is read.
        QCoreApplication::processEvents();
        const int before = s.bottom->paints;
        s.bottom->colour = Qt::black;
        s.bottom->damage();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
        // The event loop must not run between this and the two checks, or the key would be
        // processed and the paint let through. repaint paints at once, while update would wait for
        // the loop.
        QCoreApplication::sendEvent(&s.widget, &press);
        s.widget.repaint(); // dropped: a key is queued
        QCOMPARE(s.bottom->paints, before);
        QVERIFY(!s.widget.invalidRegion().isEmpty());
        QTRY_VERIFY(s.bottom->paints > before);
        QVERIFY(s.widget.invalidRegion().isEmpty());
    }

    // At 5,5 the taker overlaps bottom and, added last, lies above it. At 100,100 bottom and
    // middle are hit but neither accepts, so the result is null.
    void findTargetForDropIsTopmostAccepting()
    {
        Scene s;
        struct Taker : WTestBox {
            using WTestBox::WTestBox;
            bool willAcceptDrop(const QString& c, const QString&) const override { return c == "WTestBox"; }
        };
        auto* taker = new Taker(&s.widget);
        taker->setGeometry(0, 0, 30, 30);
        WTestBox dropped;
        QCOMPARE(s.widget.findTargetDrawableForDrop(QPoint(5, 5), &dropped), taker);
        QCOMPARE(s.widget.findTargetDrawableForDrop(QPoint(100, 100), &dropped), nullptr);
    }
};

PARLANCE_TEST(tst_WDrawableWidget)
#include "tst_WDrawableWidget.moc"
