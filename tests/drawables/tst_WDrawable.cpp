/*
 * Checks the tree of drawables: how a change to one is told to its listeners and parents, how its
 * coordinates map through parents to the widget, and how children are ordered, moved and
 * destroyed. The tests build small trees with the parent passed to the constructor and then
 * compare matrices, lists of children or counts from signal spies. Where creating or placing a
 * drawable could itself signal, the spy is made afterwards, so the order of those lines matters.
 * The last test is defined below the class because it uses a container type declared in between.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDrawable.h"
#include "WDrawableFactory.h"
#include "WDrawableWidget.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QUndoCommand>

// The drawable tree: geometry, matrices and the five scale modes, rotation,
// mirroring, z-order, hit testing, visibility and identity.
class tst_WDrawable : public QObject
{
    Q_OBJECT
private slots:
    void newDrawableDefaults()
    {
        WDrawable d;
        // An empty QRect has its right edge one left of its left edge: width is -1 - 0 + 1 = 0.
        QCOMPARE(d.geometry(), QRect(QPoint(0, 0), QPoint(-1, -1)));
        QCOMPARE(d.width(), 0);
        QCOMPARE(d.height(), 0);
        QVERIFY(d.visible());
        QVERIFY(!d.selectable() && !d.textSelectable() && !d.clickable() && !d.doubleClickable()
                && !d.dragable() && !d.wheelable());
        QCOMPARE(d.angle(), 0.0);
        QCOMPARE(d.scaleMode(), WDrawable::ScaleNone);
        QVERIFY(!d.guid().isNull());
        // A drawable can be looked up by its identifier as soon as it is constructed, with no
        // separate call to register it.
        QCOMPARE(WDrawableFactory::instance().getDrawableByGUID(d.guid()).data(), &d);
    }

    void identifiersAreUniqueAndForgotten()
    {
        // Made on the heap so that it can be deleted halfway through the test while b lives on.
        auto* a = new WDrawable;
        WDrawable b;
        QVERIFY(a->guid() != b.guid());
        // Copied before the delete, since the lookup afterwards needs the identifier of a drawable
        // that no longer exists.
        const QUuid id = a->guid();
        QVERIFY(WDrawableFactory::instance().getDrawableByGUID(id));
        delete a;
        QVERIFY(WDrawableFactory::instance().getDrawableByGUID(id).isNull());
        QVERIFY(WDrawableFactory::instance().getDrawableByGUID(b.guid()));
    }

    void reassignToIdentifierInUseIsRefused()
    {
        WDrawable a;
        WDrawable b;
        const QUuid old = b.guid();
        // The identifier belongs to a, so the call returns false. The next reassignment still
        // passes the old one as the current identifier of b and succeeds, which shows that the
        // refusal left b registered as before.
        QVERIFY(!WDrawableFactory::instance().reassignGUID(&b, old, a.guid()));
        const QUuid fresh = QUuid::createUuid();
        QVERIFY(WDrawableFactory::instance().reassignGUID(&b, old, fresh));
        QCOMPARE(WDrawableFactory::instance().getDrawableByGUID(fresh).data(), &b);
        // The old identifier has to be dropped along with the change, or two identifiers would
        // lead to the same drawable.
        QVERIFY(WDrawableFactory::instance().getDrawableByGUID(old).isNull());
    }

    void setGeometryWithSameRectangleSignalsNothing()
    {
        WDrawable d;
        d.setGeometry(QRect(10, 20, 30, 40));
        // The spies start after the first setGeometry, so the real change from the empty rectangle
        // is not counted.
        QSignalSpy geometry(&d, &WDrawable::geometryChanged);
        QSignalSpy contents(&d, &WDrawable::contentsWereChanged);
        d.setGeometry(QRect(10, 20, 30, 40));
        QCOMPARE(geometry.count(), 0);
        QCOMPARE(contents.count(), 0);
        d.setGeometry(QRect(11, 20, 30, 40));
        QCOMPARE(geometry.count(), 1);
        QCOMPARE(d.oldGeometry(), QRect(10, 20, 30, 40));
        // A move keeps the content: nothing is damaged.
        QCOMPARE(contents.count(), 0);
        // The size goes from 30 x 40 to 5 x 5, and unlike a move this does damage the content.
        d.setSize(5, 5);
        QCOMPARE(contents.count(), 1);
    }

    // Moves tell geometryChanged to whoever is connected however the
    // connections came and went: one receiver destroyed or disconnected
    // wholesale leaves the others listening, and a drawable nobody listens
    // to any more may start again.
    void geometryListenersComeAndGo_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("a receiver destroyed") << "destroyed";
        QTest::newRow("a receiver disconnected wholesale") << "wholesale";
        QTest::newRow("a receiver disconnected from the signal") << "signal";
    }
    void geometryListenersComeAndGo()
    {
        QFETCH(QString, way);
        WDrawable d;
        // The receiver is the context object of the connection. Deleting it makes Qt drop the
        // connection, and one of the rows needs that to happen before the others are done.
        auto* first = new QObject;
        QObject second;
        int heardFirst = 0;
        int heardSecond = 0;
        // The handle is kept because a connection to a lambda cannot be named again by its
        // function; the row "signal" disconnects through it.
        const QMetaObject::Connection a =
            connect(&d, &WDrawable::geometryChanged, first, [&heardFirst](QRect) { ++heardFirst; });
        connect(&d, &WDrawable::geometryChanged, &second, [&heardSecond](QRect) { ++heardSecond; });
        d.setGeometry(QRect(1, 2, 3, 4));
        QCOMPARE(heardFirst, 1);
        QCOMPARE(heardSecond, 1);
        if (way == "destroyed")
            delete first;
        else if (way == "wholesale")
            disconnect(&d, nullptr, first, nullptr);
        else
            disconnect(a);
        // Whichever way the first receiver left, its count stays at 1 while the second goes on to
        // 2.
        d.moveTo(5, 6);
        QCOMPARE(heardSecond, 2);
        QCOMPARE(heardFirst, 1);
        // Nobody is connected now. The next move must reach no one, and the spy made after it must
        // hear again, so losing the last listener may not switch the signal off for good.
        disconnect(&d, nullptr, &second, nullptr);
        d.moveTo(7, 8);
        QCOMPARE(heardSecond, 2);
        QSignalSpy spy(&d, &WDrawable::geometryChanged);
        // Turning counts as a geometry change too: the angle and the size give one signal each.
        d.setAngle(30);
        d.setSize(9, 9);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().first().toRect(), d.geometry());
        // In the destroyed row the object is already gone, and a second delete would be undefined
        // behaviour.
        if (way != "destroyed")
            delete first;
    }

    void setters_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QRect>("expected");
        // Start: (10,20) 30 x 40, corners (10,20)-(39,59).
        QTest::newRow("setLeft") << "setLeft" << 5 << 0 << QRect(QPoint(5, 20), QPoint(39, 59));
        // Setting one edge leaves the opposite edge where it is, so the size changes; moveTo and
        // moveBy keep the size and shift both edges.
        QTest::newRow("setRight") << "setRight" << 49 << 0 << QRect(QPoint(10, 20), QPoint(49, 59));
        QTest::newRow("setTop") << "setTop" << 0 << 0 << QRect(QPoint(10, 0), QPoint(39, 59));
        QTest::newRow("setBottom") << "setBottom" << 99 << 0 << QRect(QPoint(10, 20), QPoint(39, 99));
        QTest::newRow("moveTo") << "moveTo" << 0 << 0 << QRect(0, 0, 30, 40);
        QTest::newRow("moveBy") << "moveBy" << -5 << 5 << QRect(5, 25, 30, 40);
        QTest::newRow("setWidth") << "setWidth" << 7 << 0 << QRect(10, 20, 7, 40);
        QTest::newRow("setHeight") << "setHeight" << 9 << 0 << QRect(10, 20, 30, 9);
        QTest::newRow("setSize") << "setSize" << 1 << 2 << QRect(10, 20, 1, 2);
        // The right edge is left + width - 1, here 10 - 10 - 1 = -1. The left edge stays at 10,
        // and a negative width is stored as it is, not normalized.
        QTest::newRow("negative width mirrors") << "setWidth" << -10 << 0
                                                << QRect(QPoint(10, 20), QPoint(-1, 59));
    }
    void setters()
    {
        QFETCH(QString, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QRect, expected);
        WDrawable d;
        d.setGeometry(10, 20, 30, 40);
        if (op == "setLeft") d.setLeft(a);
        else if (op == "setRight") d.setRight(a);
        else if (op == "setTop") d.setTop(a);
        else if (op == "setBottom") d.setBottom(a);
        else if (op == "moveTo") d.moveTo(a, b);
        else if (op == "moveBy") d.moveBy(a, b);
        else if (op == "setWidth") d.setWidth(a);
        else if (op == "setHeight") d.setHeight(a);
        else if (op == "setSize") d.setSize(a, b);
        else QFAIL("unknown operation");
        QCOMPARE(d.geometry(), expected);
    }

    void mirroredGeometry()
    {
        WDrawable d;
        // The stored width is 10 - 50 + 1 = -39. The height is 30 - 10 + 1 = 21, so only the
        // horizontal direction is mirrored.
        d.setGeometry(QRect(QPoint(50, 10), QPoint(10, 30))); // right left of left
        QVERIFY(d.reflected());
        QVERIFY(!d.inverted());
        QVERIFY(d.width() <= 0);
        // Qt's normalized form of the corners (50,10)-(10,30).
        QCOMPARE(d.absoluteGeometry(), QRect(QPoint(11, 10), QPoint(49, 30)));
        QVERIFY(d.absoluteGeometry().width() > 0);
        // Content point (0,0) lies at the stored left edge; content runs left.
        QCOMPARE(d.localMatrix().map(QPoint(0, 0)), QPoint(50, 10));
        // Ten units to the right in the content are ten to the left in the parent: 50 - 10 = 40.
        QCOMPARE(d.localMatrix().map(QPoint(10, 0)), QPoint(40, 10));
    }

    void scaleModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QPointF>("scale");
        // The box that the content is scaled to; the expected factors come from its 200 and 100
        // divided by the width and height of the content.
        const QRect g(0, 0, 200, 100); // W/H = 2
        QTest::newRow("none") << int(WDrawable::ScaleNone) << QSize(50, 50) << g << QPointF(1, 1);
        // One side decides the factor for both axes: 200 / 50 = 4 here, and 100 / 10 = 10 in the
        // height row, even if the other side then runs past the box.
        QTest::newRow("width") << int(WDrawable::ScaleWidth) << QSize(50, 10) << g << QPointF(4, 4);
        QTest::newRow("height") << int(WDrawable::ScaleHeight) << QSize(50, 10) << g << QPointF(10, 10);
        // Content wider than the box: fitted by width.
        QTest::newRow("max wide content") << int(WDrawable::ScaleMax) << QSize(400, 100) << g << QPointF(0.5, 0.5);
        // Content taller than the box: fitted by height.
        QTest::newRow("max tall content") << int(WDrawable::ScaleMax) << QSize(100, 200) << g << QPointF(0.5, 0.5);
        // With equal aspect ratios both sides give the same factor, 200 / 20 = 100 / 10 = 10, so
        // the choice between width and height makes no difference.
        QTest::newRow("max same aspect") << int(WDrawable::ScaleMax) << QSize(20, 10) << g << QPointF(10, 10);
        // Each axis is scaled on its own, 200 / 50 = 4 and 100 / 10 = 10, which distorts the
        // content. The mirrored row has a stored width of -200, so its factor becomes -4.
        QTest::newRow("full") << int(WDrawable::ScaleFull) << QSize(50, 10) << g << QPointF(4, 10);
        // Mirrored geometry: the normalized size is used, the sign flips.
        QTest::newRow("full mirrored") << int(WDrawable::ScaleFull) << QSize(50, 10)
                                       << QRect(QPoint(200, 0), QPoint(-1, 99)) << QPointF(-4, 10);
    }
    void scaleModes()
    {
        QFETCH(int, mode);
        QFETCH(QSize, content);
        QFETCH(QRect, geometry);
        QFETCH(QPointF, scale);
        WTestBox box(nullptr, Qt::red, content);
        box.setGeometry(geometry);
        box.setScaleMode(WDrawable::ScaleMode(mode));
        // Only the two diagonal factors are compared; the position of the box does not enter into
        // this test.
        const QTransform m = box.localScalingMatrix();
        QCOMPARE(m.m11(), scale.x());
        QCOMPARE(m.m22(), scale.y());
    }

    void rotationAboutCentre()
    {
        WDrawable d;
        // Odd sides put the centre on a whole pixel, (50, 25), so the quarter turn can be compared
        // exactly, without a rounding step. The bounds swap their sides to 51 x 101.
        d.setGeometry(0, 0, 101, 51);
        d.setAngle(90);
        const QRect b = d.bounds();
        QCOMPARE(b.size(), QSize(51, 101));
        QCOMPARE(b.center(), QRect(0, 0, 101, 51).center());
        // The centre (50, 25) of the content stays in place.
        QCOMPARE(d.localMatrix().map(QPointF(50, 25)), QPointF(50, 25));
        QVERIFY(d.hasRotation());
    }

    void matricesChainToTheWidget()
    {
        WDrawableWidget w;
        w.resize(200, 100);
        // The widget is 200 x 100 for contents of 100 x 50, which gives the factor 2 used in the
        // numbers below.
        w.setContentsSize(QSize(100, 50));
        w.setScaleMode(WDrawable::ScaleFull); // widget scale 2
        auto* outer = new WDrawable(&w);
        outer->setGeometry(10, 10, 50, 30);
        auto* inner = new WDrawable(outer);
        inner->setGeometry(5, 5, 10, 10);
        // Offsets add up from the inside out, and the widget's scale comes last: (10 + 5 + 1) * 2
        // = 32. The next check goes back from 32 to 1.
        QCOMPARE(inner->widgetMatrix().map(QPoint(1, 1)), QPoint((10 + 5 + 1) * 2, (10 + 5 + 1) * 2));
        QCOMPARE(inner->pointFromWidget(QPoint(32, 32)), QPoint(1, 1));
        QCOMPARE(inner->relativeMatrix(outer).map(QPoint(0, 0)), QPoint(5, 5));
        // The point (2, 3) of inner lies at (2 + 5, 3 + 5) in outer. pointFromAncestor is the way
        // back, so the two calls undo each other.
        QCOMPARE(inner->pointFromChild(outer, QPoint(2, 3)), QPoint(7, 8));
        QCOMPARE(inner->pointFromAncestor(outer, QPoint(7, 8)), QPoint(2, 3));
        // The corner is (10 + 5) * 2 = 30 and the side 10 * 2 = 20.
        QCOMPARE(inner->widgetBounds(), QRect(30, 30, 20, 20));
        // The angles are set after the position checks, because turning would change the matrices
        // those checks rely on. The widget angle is the sum along the chain, 30 + 15.
        outer->setAngle(30);
        inner->setAngle(15);
        QCOMPARE(inner->widgetAngle(), 45.0);
        QVERIFY(inner->hasRotation());
    }

    void mirroringAccumulates()
    {
        WDrawable root;
        // Right is left of left, but top is above bottom, so the root is mirrored horizontally
        // only. The child below has both directions reversed.
        root.setGeometry(QRect(QPoint(99, 0), QPoint(0, 99)));
        auto* child = new WDrawable(&root);
        child->setGeometry(QRect(QPoint(9, 9), QPoint(0, 0)));
        auto* leaf = new WDrawable(child);
        leaf->setGeometry(0, 0, 5, 5);
        QVERIFY(!leaf->widgetReflected()); // two mirrors cancel out
        QVERIFY(leaf->widgetInverted());   // one flip
        // The count includes the drawable itself: the child has its own mirror and that of the
        // root, which cancel out, while the root has one.
        QVERIFY(child->widgetReflected() == false && root.widgetReflected());
    }

    void zOrder_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("who");   // index of the drawable moved among a b c d
        QTest::addColumn<int>("other"); // sibling for moveBehind / moveInFrontOf, -1 none, 9 stranger
        QTest::addColumn<QString>("expected");
        // The letters stand for the children in list order, back to front, so the last letter is
        // the topmost one.
        QTest::newRow("front") << "bringToFront" << 0 << -1 << "bcda";
        QTest::newRow("back") << "sendToBack" << 3 << -1 << "dabc";
        QTest::newRow("forward") << "bringForward" << 1 << -1 << "acbd";
        QTest::newRow("forward topmost stays") << "bringForward" << 3 << -1 << "abcd";
        QTest::newRow("backward") << "sendBackward" << 2 << -1 << "acbd";
        QTest::newRow("backward bottom stays") << "sendBackward" << 0 << -1 << "abcd";
        // The drawable lands directly next to its sibling: d goes just before b, giving adbc. In
        // the next row a goes just after c, giving bcad.
        QTest::newRow("behind") << "moveBehind" << 3 << 1 << "adbc";
        QTest::newRow("in front of") << "moveInFrontOf" << 0 << 2 << "bcad";
        QTest::newRow("behind a stranger stays") << "moveBehind" << 1 << 9 << "abcd";
        QTest::newRow("in front of a stranger stays") << "moveInFrontOf" << 2 << 9 << "abcd";
        QTest::newRow("the last in front of the one before it stays") << "moveInFrontOf" << 3 << 2 << "abcd";
        QTest::newRow("the last in front of the first") << "moveInFrontOf" << 3 << 0 << "adbc";
        QTest::newRow("the one before the last in front of the last") << "moveInFrontOf" << 2 << 3 << "abdc";
    }
    void zOrder()
    {
        QFETCH(QString, op);
        QFETCH(int, who);
        QFETCH(int, other);
        QFETCH(QString, expected);
        WDrawable parent;
        WDrawable stranger;
        QList<WDrawable*> kids;
        for (const char* n : {"a", "b", "c", "d"}) {
            auto* k = new WDrawable(&parent);
            k->setObjectName(n);
            kids << k;
        }
        WDrawable* d = kids.at(who);
        // 9 stands for a drawable outside the parent, and a negative number gives null, which the
        // four operations without a sibling do not use.
        const WDrawable* s = other == 9 ? &stranger : other >= 0 ? kids.at(other) : nullptr;
        if (op == "moveBehind")
            d->moveBehind(s);
        else if (op == "moveInFrontOf")
            d->moveInFrontOf(s);
        else
            QVERIFY(QMetaObject::invokeMethod(d, op.toLatin1().constData()));
        // Those four are called by name through the meta-object. The check fails when no method of
        // that name can be invoked, so a misspelt row cannot pass unnoticed.
        QString order;
        for (const auto& c : parent.childDrawables())
            order += c->objectName();
        QCOMPARE(order, expected);
    }

    // A run of children put in the stacking order together goes where
    // moving each in front of the one before would put it; a run it cannot
    // place leaves the order as it was.
    void restackedRuns_data()
    {
        QTest::addColumn<QString>("run");  // names among a b c d e f, in the order given
        QTest::addColumn<QString>("after"); // "" none, "x" a stranger
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("expected");
        // The run is taken out and put back next to the anchor in the order given. Here e and f
        // leave abcd, then go in after a: aefbcd.
        QTest::newRow("the last ones after the first") << "ef" << "a" << "" << true << "aefbcd";
        QTest::newRow("the last ones before the first") << "ef" << "" << "a" << true << "efabcd";
        // Already in place: the answer is true although the order does not change, so true means
        // placed, not moved.
        QTest::newRow("the last ones after the one before them") << "ef" << "d" << "" << true << "abcdef";
        // With neither anchor given, the run goes to the end of the list.
        QTest::newRow("the last ones at the end") << "ef" << "" << "" << true << "abcdef";
        QTest::newRow("the last ones in another order") << "fe" << "b" << "" << true << "abfecd";
        QTest::newRow("from the middle after the last") << "bc" << "f" << "" << true << "adefbc";
        // Members need not be neighbours. Without b and f the list is acde, and putting them
        // before d gives acbfde.
        QTest::newRow("apart, before one between them") << "bf" << "" << "d" << true << "acbfde";
        // The anchor may not be part of the run. This row and the ones after it must be refused
        // with the whole order untouched, not partly changed.
        QTest::newRow("after one of the run") << "ef" << "e" << "" << false << "abcdef";
        QTest::newRow("after a stranger") << "ef" << "x" << "" << false << "abcdef";
        QTest::newRow("a stranger in the run") << "ex" << "a" << "" << false << "abcdef";
        QTest::newRow("one twice") << "bb" << "e" << "" << false << "abcdef";
    }
    void restackedRuns()
    {
        QFETCH(QString, run);
        QFETCH(QString, after);
        QFETCH(QString, before);
        QFETCH(bool, done);
        QFETCH(QString, expected);
        WDrawable parent;
        WDrawable stranger;
        stranger.setObjectName(QStringLiteral("x"));
        // The stranger is in the same map as the children, so a row can use "x" both as an anchor
        // and as a member of the run.
        QHash<QChar, WDrawable*> named{{QLatin1Char('x'), &stranger}};
        for (const QChar n : QStringLiteral("abcdef")) {
            auto* k = new WDrawable(&parent);
            k->setObjectName(n);
            named.insert(n, k);
        }
        QList<WDrawable*> drawables;
        for (const QChar n : run)
            drawables << named.value(n);
        // An empty name means no anchor and gives null, which is not the same as the stranger.
        const auto one = [&](const QString& name) { return name.isEmpty() ? nullptr : named.value(name.at(0)); };
        QCOMPARE(WDrawable::restackChildren(drawables, one(after), one(before)), done);
        QString order;
        for (const auto& c : parent.childDrawables())
            order += c->objectName();
        QCOMPARE(order, expected);
    }

    void hitTestListsParentsBeforeChildrenTopmostLast()
    {
        WDrawable root;
        root.setGeometry(0, 0, 100, 100);
        auto* a = new WDrawable(&root);
        a->setObjectName("a");
        a->setGeometry(0, 0, 50, 50);
        auto* a1 = new WDrawable(a);
        a1->setObjectName("a1");
        a1->setGeometry(10, 10, 10, 10);
        auto* b = new WDrawable(&root);
        b->setObjectName("b");
        b->setGeometry(10, 10, 50, 50);
        auto* hidden = new WDrawable(&root);
        hidden->setGeometry(0, 0, 100, 100);
        hidden->setVisible(false);
        // The second constructor argument marks the drawable as part of the selection layer, which
        // hit testing passes over.
        auto* decoration = new WDrawable(&root, true);
        decoration->setGeometry(0, 0, 100, 100);
        auto* mirrored = new WDrawable(&root);
        mirrored->setObjectName("m");
        // Stored backwards, this covers 13 to 29 once normalized, so (15, 15) lies inside it and
        // the mirrored shape must still be hit.
        mirrored->setGeometry(QRect(QPoint(30, 30), QPoint(12, 12)));

        auto names = [&](const QPoint& p) {
            QStringList n;
            for (const auto& d : root.childrenFromPoint(p))
                n << d->objectName();
            return n.join(' ');
        };
        // The parent a comes before its child a1, and the siblings b and m follow from back to
        // front. The hidden drawable lies between them without a name, so listing it would show as
        // a double space.
        QCOMPARE(names(QPoint(15, 15)), QString("a a1 b m"));
        QCOMPARE(names(QPoint(5, 5)), QString("a"));
        QCOMPARE(names(QPoint(55, 55)), QString("b"));
        // Only the hidden drawable and the decoration reach this far. The root is not part of its
        // own answer either.
        QCOMPARE(names(QPoint(99, 99)), QString(""));
    }

    void hitTestMapsIntoRotatedAndScaledChildren()
    {
        WDrawable top;
        top.setGeometry(0, 0, 200, 200);
        auto& root = *new WTestBox(&top, Qt::red, QSize(10, 10));
        root.setGeometry(0, 0, 100, 100);
        root.setScaleMode(WDrawable::ScaleFull); // content is 10x10 scaled by 10
        auto* inner = new WDrawable(&root);
        inner->setObjectName("inner");
        // On the scale of 10 this covers 50 to 69 in the parent, so (55, 55) hits both drawables
        // and (44, 44) only the outer one.
        inner->setGeometry(5, 5, 2, 2);
        QCOMPARE(top.childrenFromPoint(QPoint(55, 55)).size(), 2);
        QCOMPARE(top.childrenFromPoint(QPoint(44, 44)).size(), 1);
        // Half a turn about the centre of the 100 x 100 box takes 50 to 70 over to 30 to 50. Now
        // (44, 44) hits the inner one and (58, 58) no longer does.
        root.setAngle(180); // content now runs from the far corner
        QCOMPARE(top.childrenFromPoint(QPoint(44, 44)).size(), 2);
        QCOMPARE(top.childrenFromPoint(QPoint(58, 58)).size(), 1);
    }

    void selectionLayerIsNeverHitNorForwardsContents()
    {
        WDrawable parent;
        parent.setGeometry(0, 0, 10, 10);
        auto* deco = new WDrawable(&parent, true);
        deco->setGeometry(0, 0, 10, 10);
        // Made without the selection flag: it counts as part of the selection layer because its
        // parent does.
        auto* handle = new WDrawable(deco);
        QVERIFY(deco->selectionRelated());
        QVERIFY(handle->selectionRelated());
        QVERIFY(!parent.selectionRelated());
        QVERIFY(parent.childrenFromPoint(QPoint(1, 1)).isEmpty());
        QSignalSpy spy(&parent, &WDrawable::contentsWereChanged);
        // The signal is sent directly from the decoration, so the zero shows that its parent does
        // not pass it on, unlike changes of ordinary children.
        emit deco->contentsChanged();
        QCOMPARE(spy.count(), 0);
    }

    void contentsChangeClimbsTheTree()
    {
        WDrawable root;
        auto* mid = new WDrawable(&root);
        auto* leaf = new WDrawable(mid);
        // Made after the children, because adding a child tells the parent of a change too. One
        // damage two levels down arrives at the root once, not once per level.
        QSignalSpy spy(&root, &WDrawable::contentsWereChanged);
        leaf->damage(false);
        QCOMPARE(spy.count(), 1);
        leaf->damage(true); // a redraw does not signal
        QCOMPARE(spy.count(), 1);
    }

    // A child's change reaches its parent once, however the child came to
    // it; its former parent hears nothing, nor does anyone while the child's
    // signals are blocked (a copy being filled in).
    void childChangesReachTheParentOnce_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("parentHears");
        QTest::addColumn<int>("formerParentHears");
        QTest::newRow("made under it") << "make" << 1 << 0;
        QTest::newRow("changed") << "change" << 1 << 0;
        // Arriving at the new parent is one change and the damage is the second. The parent it
        // left is told nothing.
        QTest::newRow("moved to it, then changed") << "move" << 2 << 0;
        QTest::newRow("changed with signals blocked") << "blocked" << 0 << 0;
        QTest::newRow("destroyed") << "destroy" << 1 << 0;
    }
    void childChangesReachTheParentOnce()
    {
        QFETCH(QString, step);
        QFETCH(int, parentHears);
        QFETCH(int, formerParentHears);
        WDrawable former;
        WDrawable parent;
        // The starting parent depends on the step: the former one for a move, none yet for "make",
        // since that child must be created while the spies are listening.
        WDrawable* child = step == "move" ? new WDrawable(&former) : step == "make" ? nullptr : new WDrawable(&parent);
        QSignalSpy heard(&parent, &WDrawable::contentsWereChanged);
        QSignalSpy formerHeard(&former, &WDrawable::contentsWereChanged);
        if (step == "make") {
            child = new WDrawable(&parent);
        } else if (step == "change") {
            child->damage(false);
        } else if (step == "move") {
            child->reparent(&parent);
            child->damage(false);
        } else if (step == "blocked") {
            child->blockSignals(true);
            child->damage(false);
            // Unblocked before the child is destroyed, so the block covers just the one damage
            // call.
            child->blockSignals(false);
        } else if (step == "destroy") {
            delete child;
        }
        QCOMPARE(heard.count(), parentHears);
        QCOMPARE(formerHeard.count(), formerParentHears);
    }

    // A drawable's edit goes to the program's undo history once, and those
    // listening hear of it after; with the drawable's signals blocked the
    // edit is neither run nor kept.
    void anEditRunsOnceThroughTheServices_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<int>("runs");
        QTest::newRow("signals open") << false << 1;
        QTest::newRow("signals blocked") << true << 0;
    }
    void anEditRunsOnceThroughTheServices()
    {
        QFETCH(bool, blocked);
        QFETCH(int, runs);
        // The command reports through pointers to variables of the test, since it may be deleted
        // before they are read. The count shows how often it ran, the flag that it was destroyed.
        struct Edit : QUndoCommand {
            int* ran;
            bool* gone;
            Edit(int* r, bool* g) : ran(r), gone(g) {}
            ~Edit() override { *gone = true; }
            void redo() override { ++*ran; }
        };
        // It is not handed to the drawable, yet the edit has to reach it; its count of actions is
        // compared below.
        WFakeServices services;
        WDrawable drawable;
        QSignalSpy heard(&drawable, &WDrawable::actionRequested);
        int ran = 0;
        bool gone = false;
        drawable.blockSignals(blocked);
        emit drawable.doAction(new Edit(&ran, &gone));
        QCOMPARE(services.actions, runs);
        QCOMPARE(ran, runs);
        QCOMPARE(heard.count(), runs);
        // The command must be gone in both rows. When the signals are blocked nobody takes it
        // over, so it has to be deleted without having run, or it would leak.
        QVERIFY(gone);
    }

    void visibility()
    {
        WDrawable root;
        auto* child = new WDrawable(&root);
        QVERIFY(!child->isHidden());
        root.setVisible(false);
        QVERIFY(child->isHidden());
        // isHidden takes the parents into account, while visible gives only the drawable's own
        // setting, which hiding the root leaves alone.
        QVERIFY(child->visible());
        // Changed while the root is hidden. The child's own setting must be kept, so showing the
        // root again does not bring the child back.
        child->setVisible(false);
        root.setVisible(true);
        QVERIFY(child->isHidden());
    }

    void reparentMovesBetweenParentsAndWidgets()
    {
        WDrawableWidget w;
        WDrawable a;
        auto* d = new WDrawable(&a);
        auto* leaf = new WDrawable(d);
        QCOMPARE(a.childDrawables().size(), 1);
        d->reparent(&w);
        QVERIFY(a.childDrawables().isEmpty());
        QCOMPARE(w.listDrawables().size(), 1);
        // The leaf was not moved itself: the new widget has to be passed down to the whole
        // subtree.
        QCOMPARE(leaf->parentWidget(), &w);
        // A drawable directly in a widget has no parent drawable, and it appears in the widget's
        // own list instead.
        QCOMPARE(d->parentDrawable(), nullptr);
        d->reparent(&a);
        QVERIFY(w.listDrawables().isEmpty());
        QCOMPARE(leaf->parentWidget(), nullptr);
        // The QObject parent moves along with the drawable tree, and it decides who deletes the
        // drawable.
        QCOMPARE(d->parent(), &a);
    }

    // A holder of drawables waiting for their deletion names the widget
    // they were shown in, hidden and outside the widget's own drawables:
    // what moves in keeps naming that widget, unpainted, and names none
    // once the widget goes before it.
    void aHolderNamesTheWidgetOfWhatItHolds_data()
    {
        QTest::addColumn<bool>("widgetFirst");
        QTest::newRow("the held go first") << false;
        QTest::newRow("the widget goes first") << true;
    }
    void aHolderNamesTheWidgetOfWhatItHolds()
    {
        QFETCH(bool, widgetFirst);
        // On the heap, because one of the rows deletes the widget while the holder still exists.
        auto* w = new WDrawableWidget;
        auto* shown = new WDrawable(w);
        QPointer<WDrawable> held = new WDrawable(shown);
        auto* leaf = new WDrawable(held);
        WDrawable holder;
        // From here on the holder names the widget of shown, but it does not become one of the
        // widget's drawables.
        holder.holdForWidgetOf(*shown);
        QCOMPARE(holder.parentWidget(), w);
        QVERIFY(holder.isHidden());
        held->reparent(&holder);
        QCOMPARE(leaf->parentWidget(), w);
        QVERIFY(leaf->isHidden());
        QVERIFY(shown->childDrawables().isEmpty());
        // Still only shown: neither the holder nor what moved into it may be listed by the widget.
        QCOMPARE(w->listDrawables().size(), 1);
        if (widgetFirst) {
            delete w;
            // Both the holder and the leaf two levels below it must forget the widget, or they
            // would keep a pointer to a deleted object.
            QCOMPARE(holder.parentWidget(), nullptr);
            QCOMPARE(leaf->parentWidget(), nullptr);
            // The widget is already deleted in this row, so the checks below must not run on it.
            return;
        }
        // Deleting what is held empties the holder and leaves the widget's own list as it was.
        delete held.data();
        QVERIFY(holder.childDrawables().isEmpty());
        QCOMPARE(w->listDrawables().size(), 1);
        QCOMPARE(w->listDrawables().first().data(), shown);
        delete w;
        QCOMPARE(holder.parentWidget(), nullptr);
    }

    // A child that leaves its parent, from wherever it stands in the
    // parent's list (its ends, near its end, its middle), leaves that list
    // alone: the other children stay, once each, in their order.
    void aLeavingChildTakesOnlyItsOwnEntry_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("deleted");
        // Positions at both ends, in the middle and in a run near the end of the 24 children, each
        // once for a delete and once for a move: 8 x 2 = 16 rows.
        for (const int at : {0, 1, 10, 19, 20, 21, 22, 23})
            for (const bool deleted : {false, true})
                QTest::addRow("child %d of 24, %s", at, deleted ? "deleted" : "moved") << at << deleted;
    }
    void aLeavingChildTakesOnlyItsOwnEntry()
    {
        QFETCH(int, at);
        QFETCH(bool, deleted);
        WDrawable parent;
        WDrawable other;
        QList<WDrawable*> children;
        for (int i = 0; i < 24; ++i)
            children.append(new WDrawable(&parent));
        // Taking the entry out of the test's own list as well leaves exactly the children expected
        // to remain, in their order.
        WDrawable* leaving = children.takeAt(at);
        if (deleted)
            delete leaving;
        else
            leaving->reparent(&other);
        // The guarded pointers are copied as plain ones for the comparison. An entry left behind
        // for a deleted child would appear as null and make the lists differ.
        QList<WDrawable*> left;
        for (const QPointer<WDrawable>& c : parent.childDrawables())
            left.append(c.data());
        QCOMPARE(left, children);
        if (!deleted) {
            QCOMPARE(other.childDrawables().size(), 1);
            QCOMPARE(other.childDrawables().first().data(), leaving);
        }
    }

    void destructionRemovesTheSubtreeLastChildFirst()
    {
        WDrawableWidget w;
        auto* root = new WDrawable(&w);
        QStringList gone;
        for (const char* n : {"x", "y", "z"}) {
            auto* c = new WDrawable(root);
            c->setObjectName(n);
            connect(c, &QObject::objectNameChanged, this, [] {});
            // The overload has to be picked by its argument, since QObject has a destroyed signal
            // of its own. The name is captured by value because the loop variable is gone when the
            // signal arrives.
            connect(c, qOverload<QUuid>(&WDrawable::destroyed), this, [&gone, n](QUuid) { gone << n; });
        }
        delete root;
        // The children were made in the order x, y, z and go in reverse.
        QCOMPARE(gone, QStringList({"z", "y", "x"}));
        QVERIFY(w.listDrawables().isEmpty());
    }

    void ancestryRunsFromTheRoot()
    {
        WDrawable root;
        root.setObjectName("r");
        auto* mid = new WDrawable(&root);
        mid->setObjectName("m");
        auto* leaf = new WDrawable(mid);
        leaf->setObjectName("l");
        QStringList n;
        // The list includes the drawable itself as its last entry, not only its parents.
        for (const auto& d : leaf->ancestry())
            n << d->objectName();
        QCOMPARE(n, QStringList({"r", "m", "l"}));
    }

    void containerResizeInvalidatesOnlyTheStrips();
};

namespace {
// A drawable that reports itself as a mere container, with the constructors of WDrawable. The
// unnamed namespace keeps the type local to this file.
class WContainer : public WDrawable
{
public:
    using WDrawable::WDrawable;
    bool containerOnly() const override { return true; }
};
}

void tst_WDrawable::containerResizeInvalidatesOnlyTheStrips()
{
    WDrawableWidget w;
    w.resize(300, 300);
    auto* c = new WContainer(&w);
    c->setGeometry(0, 0, 100, 100);
    auto* child = new WTestBox(c);
    // The child reaches past the container on both sides, so the strip uncovered by widening the
    // container has content in it.
    child->setGeometry(0, 0, 200, 200);
    c->clearUnrenderedFlag();
    child->clearUnrenderedFlag();
    w.invalidate(QRegion()); // nothing yet
    // The starting point has to be empty; otherwise the bounds measured after the resize would
    // include older damage.
    QVERIFY(w.invalidRegion().isEmpty());
    // Only the width grows, from 100 to 150, and the position and height stay the same.
    c->setGeometry(0, 0, 150, 100);
    // Only the new strip on the right (100..149) is touched, not the old area.
    const QRect r = w.invalidRegion().boundingRect();
    // Two pixels of margin are allowed on either side of 100 to 149. An empty region would have
    // its left at 0 and fail here, so the test also notices when nothing was invalidated.
    QVERIFY2(r.left() >= 98, qPrintable(QString("left %1").arg(r.left())));
    QVERIFY(r.right() <= 151);
}

PARLANCE_TEST(tst_WDrawable)
#include "tst_WDrawable.moc"
