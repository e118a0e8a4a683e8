#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDrawableBufferCache.h"
#include "WDrawableFactory.h"
#include "WDrawableWidget.h"
#include "WServiceRegistry.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {
// A widget with a painted tree, drawn offscreen through its own paint path.
// The resize that a first grab delivers protects the buffers for a while;
// these tests look at settled widgets.
// Paints nothing of its own: its area is what its children cover.
class WTestContainer : public WDrawable
{
public:
    using WDrawable::WDrawable;
    bool containerOnly() const override { return true; }
};

QImage grabWidget(WDrawableWidget& w)
{
    const QImage img = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    w.setBufferProtected(false);
    return img;
}
}

// Painting through buffers: damage, invalidation, the unrendered state,
// buffer protection, mirrored buffers and the unbuffered drawing paths.
class tst_DrawablePainting : public QObject
{
    Q_OBJECT
    WDrawableBufferCache* m_cache = nullptr;
private slots:
    void init()
    {
        m_cache = new WDrawableBufferCache;
        WServiceRegistry::provide<WDrawableBufferCache>(m_cache);
    }
    void cleanup()
    {
        WServiceRegistry::withdraw<WDrawableBufferCache>(m_cache);
        delete m_cache;
    }

    void unrenderedDrawableDoesNotInvalidate()
    {
        WDrawableWidget w;
        w.resize(100, 100);
        auto* box = new WTestBox(&w);
        box->setGeometry(10, 10, 20, 20);
        QVERIFY(!box->rendered());
        QVERIFY(!box->invalidate());
        QVERIFY(w.invalidRegion().isEmpty());
        // The first paint releases it; from then on it invalidates.
        WDrawableFactory::instance().invalidateUnrenderedDrawables(&w);
        QVERIFY(box->rendered());
        QVERIFY(w.invalidRegion().intersects(QRect(10, 10, 20, 20)));
    }

    // However a drawable came to count as drawn (or never did), once it
    // is deleted, or gives its identifier up, nothing of it waits for the
    // next paint: the count of drawables waiting is what it was before.
    void aDrawableThatGoesLeavesNothingWaiting_data()
    {
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<bool>("withdrawn");
        for (const char* drawn : {"never", "released by a paint", "counted as drawn"})
            for (bool withdrawn : {false, true})
                QTest::addRow("%s, %s", drawn, withdrawn ? "withdrawn" : "deleted") << QString::fromLatin1(drawn)
                                                                                     << withdrawn;
    }
    void aDrawableThatGoesLeavesNothingWaiting()
    {
        QFETCH(QString, drawn);
        QFETCH(bool, withdrawn);
        WDrawableFactory& factory = WDrawableFactory::instance();
        WDrawableWidget w;
        w.resize(100, 100);
        factory.invalidateUnrenderedDrawables(&w);
        const int before = factory.unrenderedCount();
        auto* box = new WTestBox(&w);
        auto* child = new WTestBox(box);
        box->setGeometry(10, 10, 20, 20);
        QCOMPARE(factory.unrenderedCount(), before + 2);
        if (drawn == QLatin1String("released by a paint")) {
            factory.invalidateUnrenderedDrawables(&w);
            QVERIFY(box->rendered() && child->rendered());
            QCOMPARE(factory.unrenderedCount(), before);
        } else if (drawn == QLatin1String("counted as drawn")) {
            // As decorations are, which draw with their owner.
            box->clearUnrenderedFlag();
            child->clearUnrenderedFlag();
            QCOMPARE(factory.unrenderedCount(), before);
        }
        if (withdrawn)
            box->withdrawIdentifiers();
        delete box;
        QCOMPARE(factory.unrenderedCount(), before);
        // One made after them still waits for its paint, and is released.
        auto* next = new WTestBox(&w);
        QCOMPARE(factory.unrenderedCount(), before + 1);
        factory.invalidateUnrenderedDrawables(&w);
        QVERIFY(next->rendered());
        QCOMPARE(factory.unrenderedCount(), before);
    }

    void aDrawableGivenAnotherOnesIdentifierIsStillReleasedByItsPaint()
    {
        // A picture put back: the old drawable gives its identifier up while
        // it is kept, a new one takes it, and the old one goes afterwards.
        WDrawableFactory& factory = WDrawableFactory::instance();
        WDrawableWidget w;
        w.resize(100, 100);
        factory.invalidateUnrenderedDrawables(&w);
        const int before = factory.unrenderedCount();
        auto* old = new WTestBox(&w);
        old->setGeometry(10, 10, 20, 20);
        const QUuid identifier = old->guid();
        old->withdrawIdentifiers();
        auto* back = new WTestBox(&w);
        back->setGeometry(40, 10, 20, 20);
        QVERIFY(back->takeSavedIdentifier(identifier));
        QCOMPARE(back->guid(), identifier);
        delete old;
        QCOMPARE(factory.unrenderedCount(), before + 1);
        factory.invalidateUnrenderedDrawables(&w);
        QVERIFY(back->rendered());
        QCOMPARE(factory.unrenderedCount(), before);
        QCOMPARE(factory.getDrawableByGUID(identifier).data(), back);
    }

    // A drawable not drawn yet that moves, with its child, to another
    // widget before a paint is released by the paint of the widget it is
    // in now, not by the one it left, however it moved there.
    void aMovedDrawableIsReleasedByItsNewWidgetsPaint_data()
    {
        QTest::addColumn<QString>("route");
        for (const char* route : {"from no widget", "from widget to widget", "into a drawable of the other widget",
                                  "among drawables' children", "through no widget", "made in the widget it stays in"})
            QTest::newRow(route) << QString::fromLatin1(route);
    }
    void aMovedDrawableIsReleasedByItsNewWidgetsPaint()
    {
        QFETCH(QString, route);
        WDrawableFactory& factory = WDrawableFactory::instance();
        WDrawableWidget left;
        WDrawableWidget right;
        left.resize(100, 100);
        right.resize(100, 100);
        auto* leftHolder = new WTestBox(&left);
        auto* rightHolder = new WTestBox(&right);
        leftHolder->setGeometry(0, 0, 100, 100);
        rightHolder->setGeometry(0, 0, 100, 100);
        factory.invalidateUnrenderedDrawables(&left);
        factory.invalidateUnrenderedDrawables(&right);
        const int before = factory.unrenderedCount();

        const bool stays = route == QLatin1String("made in the widget it stays in");
        QObject* start = &left;
        if (route == QLatin1String("from no widget"))
            start = nullptr;
        else if (route == QLatin1String("among drawables' children"))
            start = leftHolder;
        auto* box = new WTestBox(start);
        auto* child = new WTestBox(box);
        box->setGeometry(10, 10, 20, 20);
        QCOMPARE(factory.unrenderedCount(), before + 2);
        if (route == QLatin1String("from no widget") || route == QLatin1String("from widget to widget")) {
            box->reparent(&right);
        } else if (route == QLatin1String("into a drawable of the other widget")) {
            box->reparent(rightHolder);
        } else if (route == QLatin1String("among drawables' children")) {
            QVERIFY(WDrawable::moveChildren({box}, rightHolder, nullptr, nullptr));
        } else if (route == QLatin1String("through no widget")) {
            box->reparent(nullptr);
            factory.invalidateUnrenderedDrawables(&left);
            QVERIFY(!box->rendered());
            box->reparent(&right);
        }
        QCOMPARE(box->parentWidget(), stays ? &left : &right);
        QCOMPARE(child->parentWidget(), box->parentWidget());
        QCOMPARE(factory.unrenderedCount(), before + 2);

        WDrawableWidget& other = stays ? right : left;
        WDrawableWidget& home = stays ? left : right;
        factory.invalidateUnrenderedDrawables(&other);
        QVERIFY(!box->rendered());
        QVERIFY(!child->rendered());
        QCOMPARE(factory.unrenderedCount(), before + 2);
        factory.invalidateUnrenderedDrawables(&home);
        QVERIFY(box->rendered());
        QVERIFY(child->rendered());
        QCOMPARE(factory.unrenderedCount(), before);
    }

    // Drawables made since the last paint, under parents placed apart in
    // the window and under one another (a word's runs inside a new word),
    // ask for their areas together: each is painted at the next paint,
    // where it is in the window.
    void drawablesMadeTogetherAreEachPaintedWhereTheyAre()
    {
        WDrawableWidget w;
        w.resize(400, 400);
        auto* left = new WTestBox(&w);
        left->setGeometry(10, 10, 150, 300);
        auto* right = new WTestBox(&w);
        right->setGeometry(200, 150, 150, 200);
        WDrawableFactory::instance().invalidateUnrenderedDrawables(&w);
        grabWidget(w);
        QVERIFY(w.invalidRegion().isEmpty());
        QList<QPair<WTestBox*, QRect>> made;
        for (int i = 0; i < 4; ++i) {
            auto* a = new WTestBox(left, Qt::black);
            a->setGeometry(5, 10 + i * 60, 30, 20);
            made.append({a, QRect(15, 20 + i * 60, 30, 20)});
            auto* b = new WTestBox(right, Qt::black);
            b->setGeometry(100, 5 + i * 40, 20, 15);
            made.append({b, QRect(300, 155 + i * 40, 20, 15)});
            auto* inner = new WTestBox(b, Qt::black);
            inner->setGeometry(2, 3, 6, 4);
            made.append({inner, QRect(302, 158 + i * 40, 6, 4)});
        }
        WDrawableFactory::instance().invalidateUnrenderedDrawables(&w);
        for (const auto& [box, inWindow] : std::as_const(made)) {
            QVERIFY(box->rendered());
            QVERIFY2(QRegion(inWindow).subtracted(w.invalidRegion()).isEmpty(),
                     qPrintable(QStringLiteral("box at %1,%2").arg(inWindow.x()).arg(inWindow.y())));
        }
        // The old parents' areas away from them are not asked for.
        QVERIFY(!w.invalidRegion().intersects(QRect(100, 20, 40, 200)));
    }

    void manyChangesQueueOneRelease()
    {
        WDrawableWidget w;
        QSignalSpy spy(&WDrawableFactory::instance(),
                       &WDrawableFactory::requestQueuedUnrenderedDrawableInvalidation);
        auto* a = new WTestBox(&w);
        auto* b = new WTestBox(&w);
        for (int i = 0; i < 5; ++i) {
            a->damage();
            b->damage();
        }
        QCOMPARE(spy.count(), 1);
        QCoreApplication::processEvents();
        QVERIFY(a->rendered());
        QVERIFY(b->rendered());
    }

    void buffersAreReusedUntilDamaged()
    {
        WDrawableWidget w;
        w.resize(100, 100);
        auto* box = new WTestBox(&w, Qt::blue);
        box->setGeometry(10, 10, 20, 20);
        grabWidget(w);
        QCOMPARE(box->paints, 1);
        QVERIFY(m_cache->contains(box));
        box->moveBy(5, 5); // a move reuses the buffer
        grabWidget(w);
        QCOMPARE(box->paints, 1);
        box->damage(true); // a redraw drops it, silently
        QVERIFY(!m_cache->contains(box));
        grabWidget(w);
        QCOMPARE(box->paints, 2);
        box->setSize(30, 30); // a new size needs a new buffer
        grabWidget(w);
        QCOMPARE(box->paints, 3);
    }

    void damageRedrawEmitsNothing()
    {
        WTestBox box;
        QSignalSpy spy(&box, &WDrawable::contentsWereChanged);
        box.damage(true);
        QCOMPARE(spy.count(), 0);
        box.damage(false);
        QCOMPARE(spy.count(), 1);
    }

    void protectedBufferKeepsDamagePending_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ownFlagTaken");
        QTest::newRow("max") << int(WDrawable::ScaleMax) << true;
        QTest::newRow("full") << int(WDrawable::ScaleFull) << true;
        QTest::newRow("none") << int(WDrawable::ScaleNone) << false;
    }
    void protectedBufferKeepsDamagePending()
    {
        QFETCH(int, mode);
        QFETCH(bool, ownFlagTaken);
        WDrawableWidget w;
        w.resize(100, 100);
        auto* box = new WTestBox(&w, Qt::green, QSize(10, 10));
        box->setGeometry(0, 0, 40, 40);
        box->setScaleMode(WDrawable::ScaleMode(mode));
        grabWidget(w);
        QVERIFY(!box->bufferProtected());
        QVERIFY(m_cache->contains(box));
        box->setBufferProtected(true);
        QCOMPARE(box->bufferProtected(), ownFlagTaken);
        w.setBufferProtected(true); // the widget's protection counts for all
        QVERIFY(box->bufferProtected());
        box->damage();
        QVERIFY(box->damagePending());
        QVERIFY(m_cache->contains(box));
        w.setBufferProtected(false);
        QSignalSpy spy(box, &WDrawable::contentsWereChanged);
        box->setBufferProtected(false);
        QVERIFY(!box->damagePending());
        QVERIFY(!m_cache->contains(box));
        QCOMPARE(spy.count(), 1);
    }

    void mirroringFlipsTheBufferInsteadOfRepainting()
    {
        WDrawableWidget w;
        w.resize(60, 20);
        w.setAutoFillBackground(false);
        auto* box = new WTestBox(&w);
        box->setGeometry(0, 0, 40, 10);
        // Left half red, right half blue, drawn once.
        struct Half : WTestBox {
            using WTestBox::WTestBox;
            void drawContents(QPainter& p) override
            {
                ++paints;
                p.fillRect(0, 0, 20, 10, Qt::red);
                p.fillRect(20, 0, 20, 10, Qt::blue);
            }
        };
        delete box;
        // The mirror is the parent's: the child's content is unchanged.
        auto* parent = new WDrawable(&w);
        parent->setGeometry(0, 0, 40, 10);
        auto* half = new Half(parent);
        half->setGeometry(0, 0, 40, 10);
        QImage before = grabWidget(w);
        QCOMPARE(before.pixelColor(2, 5), QColor(Qt::red));
        parent->setGeometry(QRect(QPoint(39, 0), QPoint(-2, 9))); // 40 wide, mirrored
        QVERIFY(parent->reflected());
        QImage after = grabWidget(w);
        QCOMPARE(half->paints, 1);
        QCOMPARE(after.pixelColor(2, 5), QColor(Qt::blue));
        QCOMPARE(after.pixelColor(37, 5), QColor(Qt::red));
    }

    void childrenAreClippedToTheirParent()
    {
        WDrawableWidget w;
        w.resize(50, 50);
        auto* parent = new WTestBox(&w, Qt::white);
        parent->setGeometry(0, 0, 20, 20);
        auto* child = new WTestBox(parent, Qt::black);
        child->setGeometry(10, 10, 30, 30);
        const QImage img = grabWidget(w);
        QCOMPARE(img.pixelColor(15, 15), QColor(Qt::black));
        QVERIFY(img.pixelColor(25, 25) != QColor(Qt::black));
    }

    // A region of several rectangles is painted one rectangle at a time,
    // each clipped to itself: inside the region every pixel is what a
    // paint of the whole widget gives (a child clipped by its parent, a
    // box across two rectangles, one inside a rectangle), and nothing is
    // painted outside it.
    void aRegionOfSeveralRectanglesPaintsAsTheWholeWidget_data()
    {
        QTest::addColumn<QList<QRect>>("rects");
        QTest::newRow("one rectangle") << QList<QRect>{QRect(5, 5, 60, 40)};
        QTest::newRow("two apart") << QList<QRect>{QRect(0, 0, 30, 30), QRect(70, 40, 40, 30)};
        QTest::newRow("across a clipped child") << QList<QRect>{QRect(12, 12, 10, 30), QRect(30, 15, 50, 8)};
        QTest::newRow("an L of three") << QList<QRect>{QRect(0, 0, 100, 10), QRect(0, 10, 15, 60), QRect(50, 30, 60, 40)};
    }
    void aRegionOfSeveralRectanglesPaintsAsTheWholeWidget()
    {
        QFETCH(QList<QRect>, rects);
        WDrawableWidget w;
        w.resize(120, 80);
        auto* parent = new WTestBox(&w, Qt::white);
        parent->setGeometry(10, 10, 40, 40);
        auto* clipped = new WTestBox(parent, Qt::black);
        clipped->setGeometry(20, 20, 50, 10);
        auto* across = new WTestBox(&w, Qt::blue);
        across->setGeometry(5, 55, 100, 20);
        auto* inside = new WTestBox(&w, Qt::green);
        inside->setGeometry(75, 45, 10, 10);
        WDrawableFactory::instance().invalidateUnrenderedDrawables(&w);
        const QImage whole = grabWidget(w);

        QRegion region;
        for (const QRect& r : std::as_const(rects))
            region += r;
        QImage part(w.size(), QImage::Format_ARGB32);
        part.fill(Qt::magenta);
        // The region is drawn with its corner at the offset given.
        w.render(&part, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x) {
                const QColor expected = region.contains(QPoint(x, y)) ? whole.pixelColor(x, y) : QColor(Qt::magenta);
                QVERIFY2(part.pixelColor(x, y) == expected, qPrintable(QStringLiteral("pixel %1,%2: %3, not %4").arg(x).arg(y).arg(part.pixelColor(x, y).name(QColor::HexArgb), expected.name(QColor::HexArgb))));
            }
    }

    void childInvalidationReachesTheWidgetButReportsFalse()
    {
        WDrawableWidget w;
        w.resize(100, 100);
        auto* parent = new WTestBox(&w);
        parent->setGeometry(0, 0, 50, 50);
        auto* child = new WTestBox(parent);
        child->setGeometry(10, 10, 5, 5);
        WDrawableFactory::instance().invalidateUnrenderedDrawables(&w);
        w.grab();
        QVERIFY(!child->invalidate());
        QVERIFY(w.invalidRegion().intersects(QRect(10, 10, 5, 5)));
        QVERIFY(parent->invalidate());
    }

    // Every word of a page moved at once (a Return at its top): each box's
    // old and new place must be painted again, yet the region asked for
    // stays a handful of rectangles however many boxes moved.
    void manyMovedDrawablesAreAllPaintedAgain()
    {
        WDrawableWidget w;
        w.resize(400, 400);
        QList<WTestBox*> boxes;
        for (int row = 0; row < 20; ++row)
            for (int column = 0; column < 10; ++column) {
                auto* box = new WTestBox(&w, Qt::black);
                box->setGeometry(column * 40 + 5, row * 19 + 2, 20, 10);
                boxes.append(box);
            }
        WDrawableFactory::instance().invalidateUnrenderedDrawables(&w);
        grabWidget(w);
        QVERIFY(w.invalidRegion().isEmpty());
        for (WTestBox* box : std::as_const(boxes))
            box->setGeometry(box->geometry().translated(3, 5));
        for (WTestBox* box : std::as_const(boxes)) {
            const QRect now = box->geometry();
            const QRect before = now.translated(-3, -5);
            const QRegion missed = (QRegion(now) + QRegion(before)).subtracted(w.invalidRegion());
            QVERIFY2(missed.isEmpty(),
                     qPrintable(QStringLiteral("box at %1,%2").arg(now.x()).arg(now.y())));
        }
        QVERIFY(w.invalidRegion().rectCount() <= 16);
        // Painted where they are now, and no longer where they were.
        const QImage img = grabWidget(w);
        QCOMPARE(img.pixelColor(5 + 3 + 1, 2 + 5 + 1), QColor(Qt::black));
        QCOMPARE(img.pixelColor(9 * 40 + 5 + 3 + 10, 19 * 19 + 2 + 5 + 5), QColor(Qt::black));
        QVERIFY(img.pixelColor(5 + 1, 2 + 1) != QColor(Qt::black));
    }

    // Children handed to another parent in one block (the words after a
    // Return going to the new paragraph) ask for their places together:
    // the region must still take in each one's old place under the parent
    // it left and its new place under the one it joined, both parents
    // placed elsewhere in the window.
    void childrenMovedToAnotherParentArePaintedAgainAtBothPlaces()
    {
        WDrawableWidget w;
        w.resize(400, 400);
        auto* from = new WTestBox(&w);
        from->setGeometry(20, 10, 300, 100);
        auto* to = new WTestBox(&w);
        to->setGeometry(40, 200, 300, 100);
        auto* last = new WTestBox(to, Qt::black);
        last->setGeometry(250, 60, 20, 10);
        QList<WDrawable*> children;
        for (int i = 0; i < 6; ++i) {
            auto* child = new WTestBox(from, Qt::black);
            child->setGeometry(i * 40 + 5, 10 + i * 7, 20, 10);
            children.append(child);
        }
        WDrawableFactory::instance().invalidateUnrenderedDrawables(&w);
        grabWidget(w);
        QVERIFY(w.invalidRegion().isEmpty());
        const QList<WDrawable*> moved = children.mid(2, 3);
        QVERIFY(WDrawable::moveChildren(moved, to, nullptr, last));
        for (WDrawable* child : moved) {
            const QRect before = child->geometry().translated(from->geometry().topLeft());
            const QRect now = child->geometry().translated(to->geometry().topLeft());
            const QRegion missed = (QRegion(now) + QRegion(before)).subtracted(w.invalidRegion());
            QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("child at %1,%2").arg(now.x()).arg(now.y())));
            QCOMPARE(child->parentDrawable(), to);
        }
        // In the stacking order before the child named, and painted there.
        QCOMPARE(to->childDrawables().size(), 4);
        QCOMPARE(to->childDrawables().last().data(), last);
        QCOMPARE(from->childDrawables().size(), 3);
        const QImage img = grabWidget(w);
        const QRect third = moved.first()->geometry().translated(to->geometry().topLeft());
        QCOMPARE(img.pixelColor(third.center()), QColor(Qt::black));
        const QRect gone = moved.first()->geometry().translated(from->geometry().topLeft());
        QVERIFY(img.pixelColor(gone.center()) != QColor(Qt::black));
    }

    // A container that moves asks for the areas its children cover where it
    // was and where it goes, not for the space between them; a later move of
    // it, or another container's, asks for the children they have then.
    void movedContainerAsksForItsChildrenAtBothPlaces_data()
    {
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<bool>("childBetween");
        QTest::addColumn<bool>("otherBetween");
        QTest::newRow("to the right") << QPoint(60, 0) << false << false;
        QTest::newRow("down, over its old place") << QPoint(0, 30) << false << false;
        QTest::newRow("again, a child come since") << QPoint(40, 40) << true << false;
        QTest::newRow("again, another container moved since") << QPoint(40, 40) << false << true;
    }

    void movedContainerAsksForItsChildrenAtBothPlaces()
    {
        QFETCH(QPoint, by);
        QFETCH(bool, childBetween);
        QFETCH(bool, otherBetween);
        WDrawableWidget w;
        w.resize(500, 500);
        auto* c = new WTestContainer(&w);
        c->setGeometry(0, 0, 200, 200);
        auto* other = new WTestContainer(&w);
        other->setGeometry(300, 300, 150, 150);
        QList<WDrawable*> children;
        const auto addChild = [&children](WDrawable* to, const QRect& r) {
            auto* child = new WTestBox(to);
            child->setGeometry(r);
            children << child;
        };
        addChild(c, QRect(10, 10, 40, 30));
        addChild(c, QRect(10, 60, 40, 30));
        auto* far = new WTestBox(other);
        far->setGeometry(100, 100, 40, 40);
        const auto areaOf = [](const WDrawable* child) { return child->geometry().translated(child->parentDrawable()->geometry().topLeft()); };
        if (childBetween || otherBetween) {
            c->setGeometry(c->geometry().translated(by));
            if (childBetween)
                addChild(c, QRect(120, 120, 40, 40));
            if (otherBetween)
                other->setGeometry(other->geometry().translated(-20, -20));
        }
        WDrawableFactory::instance().invalidateUnrenderedDrawables(&w);
        grabWidget(w);
        QVERIFY(w.invalidRegion().isEmpty());
        QList<QRect> before;
        for (const WDrawable* child : std::as_const(children))
            before << areaOf(child);
        const QPoint empty = c->geometry().topLeft() + QPoint(190, 5);
        c->setGeometry(c->geometry().translated(by));
        const QRegion asked = w.invalidRegion();
        const auto covers = [&asked](const QRect& r) { return QRegion(r).subtracted(asked).isEmpty(); };
        for (int k = 0; k < children.size(); ++k) {
            QVERIFY2(covers(before.at(k)), qPrintable(QStringLiteral("child %1 where it was").arg(k)));
            QVERIFY2(covers(areaOf(children.at(k))), qPrintable(QStringLiteral("child %1 where it is").arg(k)));
        }
        QVERIFY(!asked.contains(empty));
        QVERIFY(!asked.contains(empty + by));
        QVERIFY(!asked.intersects(areaOf(far)));
    }

    // Whichever children move, as a run of them or not, the parent keeps the
    // others in their order, and the new parent takes the moved ones in the
    // order given.
    void childrenMovedLeaveTheOthersInOrder_data()
    {
        QTest::addColumn<QList<int>>("moved");
        QTest::newRow("a run at the front") << QList<int>{0, 1, 2};
        QTest::newRow("a run in the middle") << QList<int>{2, 3};
        QTest::newRow("a run at the end") << QList<int>{4, 5};
        QTest::newRow("all of them") << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("one here, one there") << QList<int>{1, 4};
        QTest::newRow("a run in the other order") << QList<int>{3, 2};
    }
    void childrenMovedLeaveTheOthersInOrder()
    {
        QFETCH(QList<int>, moved);
        WDrawableWidget w;
        auto* from = new WTestBox(&w);
        auto* to = new WTestBox(&w);
        QList<WDrawable*> children;
        for (int i = 0; i < 6; ++i)
            children.append(new WTestBox(from, Qt::black));
        QList<WDrawable*> moving;
        for (int i : moved)
            moving.append(children.at(i));
        QVERIFY(WDrawable::moveChildren(moving, to, nullptr, nullptr));
        const auto listed = [](const WDrawable* parent) {
            QList<WDrawable*> out;
            for (const QPointer<WDrawable>& c : parent->childDrawables())
                out.append(c.data());
            return out;
        };
        QList<WDrawable*> staying;
        for (int i = 0; i < children.size(); ++i)
            if (!moved.contains(i))
                staying.append(children.at(i));
        QCOMPARE(listed(from), staying);
        QCOMPARE(listed(to), moving);
        for (WDrawable* d : std::as_const(moving))
            QCOMPARE(d->parent(), static_cast<QObject*>(to));
    }

    // Children moved in stand last among the new parent's object children,
    // wherever they go among its drawables (words a join's undo puts at a
    // paragraph's start). Moved out again, alone, with others or in
    // another order, each is its new parent's object child once, the old
    // parent keeps every other object child (a plain object among them),
    // and each goes with its parent, once.
    void childrenMovedInAndOutAgainAreEachParentsOnce_data()
    {
        QTest::addColumn<QList<int>>("moved");
        // Places in the drawable order a b c 0 1 2 3 4 5, a b c moved in.
        QTest::newRow("the run moved in") << QList<int>{0, 1, 2};
        QTest::newRow("part of the run moved in") << QList<int>{1, 2};
        QTest::newRow("the run moved in and one after") << QList<int>{0, 1, 2, 8};
        QTest::newRow("the run moved in, the other way round") << QList<int>{2, 1, 0};
        QTest::newRow("children it had only") << QList<int>{4, 5};
        QTest::newRow("all of them") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
    }
    void childrenMovedInAndOutAgainAreEachParentsOnce()
    {
        QFETCH(QList<int>, moved);
        WDrawableWidget w;
        auto* from = new WTestBox(&w);
        auto* other = new WTestBox(&w);
        auto* to = new WTestBox(&w);
        QList<WDrawable*> own;
        for (int i = 0; i < 6; ++i) {
            own.append(new WTestBox(from, Qt::black));
            if (i == 2)
                new QObject(from);
        }
        const QList<WDrawable*> in{new WTestBox(other), new WTestBox(other), new WTestBox(other)};
        QVERIFY(WDrawable::moveChildren(in, from, nullptr, own.first()));
        const QList<WDrawable*> order = in + own;
        QList<WDrawable*> moving;
        for (int i : moved)
            moving.append(order.at(i));
        QVERIFY(WDrawable::moveChildren(moving, to, nullptr, nullptr));

        const auto listed = [](const WDrawable* parent) {
            QList<WDrawable*> out;
            for (const QPointer<WDrawable>& c : parent->childDrawables())
                out.append(c.data());
            return out;
        };
        QList<WDrawable*> staying;
        for (int i = 0; i < order.size(); ++i)
            if (!moved.contains(i))
                staying.append(order.at(i));
        QCOMPARE(listed(from), staying);
        QCOMPARE(listed(to), moving);
        const auto objects = [](const QObject* parent) {
            QList<const QObject*> out;
            for (const QObject* o : parent->children())
                if (qobject_cast<const WDrawable*>(o))
                    out.append(o);
            return out;
        };
        const auto sorted = [](QList<const QObject*> list) {
            std::sort(list.begin(), list.end());
            return list;
        };
        const auto asObjects = [](const QList<WDrawable*>& list) {
            return QList<const QObject*>(list.cbegin(), list.cend());
        };
        QCOMPARE(sorted(objects(from)), sorted(asObjects(staying)));
        QCOMPARE(sorted(objects(to)), sorted(asObjects(moving)));
        QCOMPARE(from->children().size(), staying.size() + 1);
        QCOMPARE(to->children().size(), moving.size());
        for (WDrawable* d : std::as_const(moving))
            QCOMPARE(d->parent(), static_cast<QObject*>(to));

        QList<QPointer<WDrawable>> all(order.cbegin(), order.cend());
        delete from;
        delete to;
        for (const QPointer<WDrawable>& d : std::as_const(all))
            QVERIFY(d.isNull());
        QVERIFY(other->children().isEmpty());
    }

    void cacheEvictsLeastRecentlyUsedBuffer()
    {
        // 1024 x 1024 at depth 32 costs 4,194,304: the third evicts the first.
        WDrawable a, b, c;
        QPixmap pm(1024, 1024);
        if (pm.depth() != 32)
            QSKIP("pixmaps are not 32 bits deep here");
        m_cache->replace(&a, pm);
        m_cache->replace(&b, pm);
        QVERIFY(m_cache->contains(&a));
        m_cache->replace(&c, pm);
        QVERIFY(!m_cache->contains(&a));
        QVERIFY(m_cache->contains(&b) && m_cache->contains(&c));
    }

    void drawToPixmapFitsTheRootCentred()
    {
        WTestBox root(nullptr, Qt::transparent, QSize(100, 50));
        root.setGeometry(0, 0, 100, 50);
        auto* child = new WTestBox(&root, Qt::red);
        child->setGeometry(0, 0, 100, 50);
        QPixmap pm(100, 100);
        root.drawToPixmap(pm, true);
        const QImage img = pm.toImage();
        // Fitted to the width, centred vertically: rows 25..74 are red.
        QCOMPARE(img.pixelColor(50, 10).alpha(), 0);
        QCOMPARE(img.pixelColor(50, 50), QColor(Qt::red));
        QCOMPARE(img.pixelColor(50, 90).alpha(), 0);
    }

    void printSkipsHiddenAndSelectionLayer()
    {
        WTestBox root(nullptr, Qt::white, QSize(20, 20));
        root.setGeometry(0, 0, 20, 20);
        auto* shown = new WTestBox(&root, Qt::red);
        shown->setGeometry(0, 0, 5, 5);
        auto* hidden = new WTestBox(&root, Qt::green);
        hidden->setGeometry(5, 0, 5, 5);
        hidden->setVisible(false);
        auto* deco = new WTestBox(&root, Qt::blue);
        delete deco;
        QImage img(20, 20, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        root.printContents(p);
        p.end();
        QCOMPARE(shown->paints, 1);
        QCOMPARE(hidden->paints, 0);
        QCOMPARE(img.pixelColor(2, 2), QColor(Qt::red));
    }

    void compositePixmapHoldsTheSubtree()
    {
        WDrawableWidget w;
        w.resize(100, 100);
        auto* box = new WTestBox(&w, Qt::yellow);
        box->setGeometry(20, 20, 10, 10);
        auto* child = new WTestBox(box, Qt::black);
        child->setGeometry(0, 0, 5, 5);
        const QImage img = box->compositePixmap().toImage();
        QCOMPARE(img.size(), QSize(10, 10));
        QCOMPARE(img.pixelColor(1, 1), QColor(Qt::black));
        QCOMPARE(img.pixelColor(8, 8), QColor(Qt::yellow));
    }
};

PARLANCE_TEST(tst_DrawablePainting)
#include "tst_DrawablePainting.moc"
