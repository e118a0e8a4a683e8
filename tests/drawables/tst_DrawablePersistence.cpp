/*
 * Checks how drawables travel through XML text, copying and self-assignment, using coloured
 * WTestBox objects. Most tests save a box with saveOne or a WXmlSerializer, sometimes alter the
 * document in between, then load it through loadOne under a separate WDrawable and compare the
 * result; childNames reduces a set of children to their colours in order. Other tests start from
 * handwritten XML to pin down what is skipped and what still loads. Identifier tests depend on
 * object lifetime, because whether a saved identifier is reused turns on its first owner being
 * destroyed before the load.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDrawableFactory.h"
#include "WXmlSerializer.h"

#include <QDomElement>
#include <QSignalSpy>
#include <QTest>

namespace {
QString saveOne(const WDrawable& d)
{
    WXmlSerializer s;
    d.serialize(s);
    return s.toString();
}

// Loads the first drawable of the text under a fresh parent.
WDrawable* loadOne(const QString& xml, QObject* parent, bool* ok = nullptr)
{
    // The result flag and the returned pointer are independent: a load can report false and still
    // yield a drawable, as the "no type" row of badElementsAreSkipped expects. Callers that care
    // about the flag must pass ok.
    QList<QPointer<WDrawable>> list;
    const bool result = WXmlSerializer::deserializeDrawables(xml, list, parent);
    if (ok)
        *ok = result;
    return list.isEmpty() ? nullptr : list.first().data();
}

// Every child must be a WTestBox, since the cast result is dereferenced unchecked. The names come
// in childDrawables() order and have the form #rrggbb, so a difference in alpha alone does not
// show here.
QString childNames(const WDrawable* d)
{
    QStringList n;
    for (const auto& c : d->childDrawables())
        n << qobject_cast<const WTestBox*>(c.data())->colour.name();
    return n.join(' ');
}
} // namespace

// Saving into the XML form, loading back, copying and the defaults hooks.
class tst_DrawablePersistence : public QObject
{
    Q_OBJECT
private slots:
    void roundTripKeepsEveryCommonAttribute()
    {
        WTestBox box(nullptr, QColor(1, 2, 3, 4), QSize(7, 9));
        // QRect built from two corners has width right - left + 1, here 5 - 30 + 1 = -24, while
        // the height is 40 - 10 + 1 = 31. The negative width has to survive as text, or the copy
        // would come back unmirrored.
        box.setGeometry(QRect(QPoint(30, 10), QPoint(5, 40))); // mirrored: negative width saved
        box.setAngle(12.5);
        box.setSelectable(true);
        box.setDragable(true);
        box.setWheelable(true);
        box.setScaleMode(WDrawable::ScaleMax);
        box.setVisible(false);
        auto* a = new WTestBox(&box, Qt::red);
        a->setGeometry(1, 1, 2, 2);
        new WTestBox(&box, Qt::green);
        new WTestBox(&box, Qt::blue);
        const QString xml = saveOne(box);
        QVERIFY(xml.contains("width=\"-24\""));

        WDrawable holder;
        auto* copy = qobject_cast<WTestBox*>(loadOne(xml, &holder));
        // A failed QVERIFY returns from the test function, so the lines below may dereference
        // copy.
        QVERIFY(copy);
        QCOMPARE(copy->geometry(), box.geometry());
        QVERIFY(copy->reflected());
        QCOMPARE(copy->angle(), 12.5);
        // Clickable is deliberately the one flag left unset above, so a loader that mixed up the
        // flags or set them all would be caught.
        QVERIFY(copy->selectable() && copy->dragable() && copy->wheelable() && !copy->clickable());
        QVERIFY(!copy->visible());
        QCOMPARE(copy->scaleMode(), WDrawable::ScaleMax);
        // Comparing the QColor itself also covers the alpha of 4, which childNames would lose.
        QCOMPARE(copy->colour, QColor(1, 2, 3, 4));
        QCOMPARE(copy->content, QSize(7, 9));
        QCOMPARE(childNames(copy), childNames(&box));
        QCOMPARE(copy->childDrawables().first()->geometry(), QRect(1, 1, 2, 2));
        // The original still lives: the loaded copy keeps a fresh identifier.
        QVERIFY(copy->guid() != box.guid());
    }

    void savedIdentifierIsTakenWhenFree()
    {
        QString xml;
        QUuid id;
        {
            // The inner scope destroys the box before anything is loaded, which frees its
            // identifier. If the box lived on, the first load would get a fresh one, as in
            // roundTripKeepsEveryCommonAttribute.
            WTestBox box;
            id = box.guid();
            xml = saveOne(box);
        }
        WDrawable holder;
        WDrawable* first = loadOne(xml, &holder);
        QCOMPARE(first->guid(), id);
        // The same text loaded again while first is alive: the identifier is taken now, so the
        // second drawable needs another, and the factory must go on finding first under the old
        // one.
        WDrawable* second = loadOne(xml, &holder);
        QVERIFY(second->guid() != id);
        QCOMPARE(WDrawableFactory::instance().getDrawableByGUID(id).data(), first);
    }

    // An identifier first handed out by the saving names its drawable: a
    // copy read back while the drawable lives gets one of its own.
    void anIdentifierSavedIsHeldByItsDrawable()
    {
        // guid() is not called before saving here, unlike in savedIdentifierIsTakenWhenFree. An
        // earlier call would hand out the identifier itself and the saving would no longer be what
        // is tested.
        WTestBox box;
        const QString xml = saveOne(box);
        WDrawable holder;
        WDrawable* copy = loadOne(xml, &holder);
        QVERIFY(copy->guid() != box.guid());
        QCOMPARE(WDrawableFactory::instance().getDrawableByGUID(box.guid()).data(), &box);
        QCOMPARE(WDrawableFactory::instance().getDrawableByGUID(copy->guid()).data(), copy);
    }

    void zOrderRestoresPaintingOrder()
    {
        WTestBox box;
        for (QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
            new WTestBox(&box, c);
        WXmlSerializer s;
        box.serialize(s);
        QDomElement e = s.firstChildDrawableNode();
        // Reverse the children in the document; their z-orders stay.
        QList<QDomElement> kids;
        // The elements are collected before any is moved, because insertBefore relocates a node
        // and would upset a walk along its siblings. The list holds handles to the live nodes, not
        // copies.
        for (QDomElement c = e.firstChildElement("Drawable"); !c.isNull(); c = c.nextSiblingElement("Drawable"))
            kids << c;
        QCOMPARE(kids.size(), 3);
        QCOMPARE(kids.at(2).attribute("z-order"), QString("2"));
        // Moving each element to the front in turn gives red, then green red, then blue green red,
        // so the document order now carries z-orders 2, 1, 0. Loading must sort by z-order to get
        // red, green, blue back.
        for (QDomElement& c : kids)
            e.insertBefore(c, e.firstChild());
        WDrawable holder;
        WDrawable* copy = loadOne(s.toString(), &holder);
        QCOMPARE(childNames(copy), QString("#ff0000 #00ff00 #0000ff"));
    }

    void attributeReading_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selectable");
        // The expected scale is the enum's integer value: the exact name ScaleFull gives 4, while
        // a wrong case or an unknown word falls back to 0. Each row alters one attribute and
        // expects the other to keep its default.
        QTest::addColumn<int>("scale");
        QTest::newRow("capital Y") << "selectable" << "Y" << true << 0;
        QTest::newRow("word with y") << "selectable" << "yes" << true << 0;
        QTest::newRow("n") << "selectable" << "n" << false << 0;
        QTest::newRow("empty") << "selectable" << "" << false << 0;
        QTest::newRow("scale exact") << "scale" << "ScaleFull" << false << 4;
        QTest::newRow("scale lower case") << "scale" << "scalefull" << false << 0;
        QTest::newRow("scale junk") << "scale" << "big" << false << 0;
    }
    void attributeReading()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, text);
        QFETCH(bool, selectable);
        QFETCH(int, scale);
        WTestBox box;
        WXmlSerializer s;
        box.serialize(s);
        // QDomElement is a shared handle, so setting the attribute here changes the document that
        // toString() writes out below.
        s.firstChildDrawableNode().setAttribute(attribute, text);
        WDrawable holder;
        WDrawable* copy = loadOne(s.toString(), &holder);
        QCOMPARE(copy->selectable(), selectable);
        QCOMPARE(int(copy->scaleMode()), scale);
    }

    void sameZOrderLoadsTheLaterElement()
    {
        // Both children carry z-order 1, red first and blue second. The expected result is the
        // single name #0000ff, so the earlier element is dropped altogether and not merely placed
        // behind.
        const QString xml = R"(<PellixClip><Drawable type="WTestBox" angle="0" selectable="n" clickable="n" draggable="n" wheelable="n" visible="y" scale="ScaleNone" z-order="0">
<Drawable type="WTestBox" angle="0" selectable="n" clickable="n" draggable="n" wheelable="n" visible="y" scale="ScaleNone" z-order="1"><colour r="255" g="0" b="0" a="255"/></Drawable>
<Drawable type="WTestBox" angle="0" selectable="n" clickable="n" draggable="n" wheelable="n" visible="y" scale="ScaleNone" z-order="1"><colour r="0" g="0" b="255" a="255"/></Drawable>
</Drawable></PellixClip>)";
        WDrawable holder;
        WDrawable* d = loadOne(xml, &holder);
        QCOMPARE(childNames(d), QString("#0000ff"));
    }

    // Bad saved elements are skipped with a logged reason; the rest loads.
    void badElementsAreSkipped_data()
    {
        QTest::addColumn<QString>("badChild");
        // The expected result of the load as a whole. An unknown class or unreadable values still
        // count as success, while a missing type or z-order makes it false, even though the good
        // siblings load in every row.
        QTest::addColumn<bool>("loadOk");
        QTest::newRow("unknown class")
            << R"(<Drawable type="WNoSuchThing" angle="0" selectable="n" clickable="n" draggable="n" wheelable="n" visible="y" scale="ScaleNone" z-order="1"/>)"
            << true;
        QTest::newRow("no type")
            << R"(<Drawable angle="0" selectable="n" clickable="n" draggable="n" wheelable="n" visible="y" scale="ScaleNone" z-order="1"/>)"
            << false;
        QTest::newRow("no z-order")
            << R"(<Drawable type="WTestBox" angle="0" selectable="n" clickable="n" draggable="n" wheelable="n" visible="y" scale="ScaleNone"/>)"
            << false;
        // The angle is not a number and the red of 300 is beyond the 0 to 255 range, yet the child
        // is expected to load, with its angle at 0.
        QTest::newRow("damaged values")
            << R"(<Drawable type="WTestBox" angle="wide" z-order="1"><Geometry x="a" y="1" width="2" height="3"/><id>nonsense</id><colour r="300" g="0" b="0" a="0"/></Drawable>)"
            << true;
    }
    void badElementsAreSkipped()
    {
        QFETCH(QString, badChild);
        QFETCH(bool, loadOk);
        const QString good = R"(<Drawable type="WTestBox" angle="0" selectable="n" clickable="n" draggable="n" wheelable="n" visible="y" scale="ScaleNone" z-order="%1"><colour r="0" g="255" b="0" a="255"/></Drawable>)";
        // The good children take z-orders 0 and 2, leaving 1 for the bad child between them. This
        // avoids a clash, which would drop a good child for the reason shown in
        // sameZOrderLoadsTheLaterElement, and shows that loading goes on past the bad element.
        const QString xml = "<PellixClip><Drawable type=\"WTestBox\" angle=\"0\" selectable=\"n\" clickable=\"n\" "
                            "draggable=\"n\" wheelable=\"n\" visible=\"y\" scale=\"ScaleNone\" z-order=\"0\">"
                            "<colour r=\"0\" g=\"0\" b=\"0\" a=\"255\"/>" + good.arg(0) + badChild + good.arg(2) + "</Drawable></PellixClip>";
        WDrawable holder;
        bool ok = true;
        WDrawable* d = loadOne(xml, &holder, &ok);
        QVERIFY(d);
        QCOMPARE(ok, loadOk);
        // Both good children are there; a damaged one loads with defaults.
        QStringList colours = childNames(d).split(' ');
        // Counts the green children instead of comparing the whole list, because the damaged row
        // adds a third child with a colour of its own.
        QCOMPARE(colours.count("#00ff00"), 2);
        for (const auto& c : d->childDrawables())
            QCOMPARE(c->angle(), 0.0);
    }

    void damagedXmlLoadsNothing()
    {
        QList<QPointer<WDrawable>> list;
        WDrawable holder;
        // Both the list and the parent are checked afterwards, since a half-done load could leave
        // a child under the holder without listing it.
        QVERIFY(!WXmlSerializer::deserializeDrawables("<PellixClip><Drawable", list, &holder));
        QVERIFY(list.isEmpty());
        QVERIFY(holder.childDrawables().isEmpty());
    }

    void copiesGetNewIdentifiersAndNoDecorations()
    {
        WDrawable target;
        WTestBox box(nullptr, Qt::cyan);
        box.setGeometry(0, 0, 10, 10);
        auto* child = new WTestBox(&box, Qt::magenta);
        child->setGeometry(2, 2, 3, 3);
        new WDrawable(&box, true); // a decoration
        box.copyTo(&target, 10, 20);
        QCOMPARE(target.childDrawables().size(), 1);
        auto* copy = qobject_cast<WTestBox*>(target.childDrawables().first().data());
        QVERIFY(copy);
        QCOMPARE(copy->geometry(), QRect(10, 20, 10, 10));
        QVERIFY(copy->guid() != box.guid());
        QCOMPARE(copy->childDrawables().size(), 1); // the decoration is not copied
        QVERIFY(copy->childDrawables().first()->guid() != child->guid());
        QCOMPARE(qobject_cast<WTestBox*>(copy->childDrawables().first().data())->colour, QColor(Qt::magenta));

        WDrawable target2;
        // Only the children go over, each shifted by the offset: the child at (2, 2) lands at (2 +
        // 10, 2 + 20) = (12, 22) directly under target2. The box itself and its decoration stay
        // behind.
        box.copyChildrenTo(&target2, 10, 20);
        QCOMPARE(target2.childDrawables().size(), 1);
        QCOMPARE(target2.childDrawables().first()->geometry(), QRect(12, 22, 3, 3));
    }

    void assignFromSelfDoesNothing()
    {
        WTestBox box;
        new WTestBox(&box);
        // The spy is attached after the child is added, so that only signals from the assignment
        // count. The child also guards against an assignment that clears the target first, which
        // would empty the source too when both are the same object.
        QSignalSpy spy(&box, &WDrawable::contentsWereChanged);
        box.assignFrom(&box);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(box.childDrawables().size(), 1);
    }

    void serializingFlagDuringSaveAndLoad()
    {
        // Records what serializing() returns at the moment the save and load hooks run, then
        // passes on to WTestBox so that the data is still written and read.
        struct Watch : WTestBox {
            using WTestBox::WTestBox;
            // Mutable because saveData is const.
            mutable bool seenSaving = false;
            bool seenLoading = false;
            void saveData(WXmlSerializer& s) const override { seenSaving = serializing(); WTestBox::saveData(s); }
            bool loadData(WXmlSerializer& s) override { seenLoading = serializing(); return WTestBox::loadData(s); }
        };
        Watch w;
        WXmlSerializer s;
        w.serialize(s);
        QVERIFY(w.seenSaving);
        QVERIFY(!w.serializing());
        Watch loaded;
        WXmlSerializer r(s.toString());
        // The reader has to stand on the drawable's element before deserialize is called on an
        // existing object. Loading straight into a Watch is what lets its loadData override run.
        r.setCurrentNode(r.firstChildDrawableNode());
        loaded.deserialize(r);
        QVERIFY(loaded.seenLoading);
        QVERIFY(!loaded.serializing());
    }

    void dataItemEncodings()
    {
        WXmlSerializer s;
        s.addDataItem("t", QString("x < y"), true);
        s.addDataItem("i", 42);
        s.addDataItem("d", 1.5);
        s.addDataItem("b", true);
        s.addDataItem("c", QColor(10, 20, 30, 40));
        s.addDataItem("p", QPen(QBrush(Qt::red), 3, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin));
        s.addDataItem("br", QBrush(Qt::blue, Qt::Dense3Pattern));
        s.addDataItem("nb", QBrush(Qt::NoBrush));
        // Reading from the text, not from s, makes each value pass through its written form,
        // including the escaping of the < in "x < y".
        WXmlSerializer r(s.toString());
        QString t;
        int i = 0;
        double d = 0;
        bool b = false;
        QColor c;
        QPen p;
        QBrush br;
        // Starts as a solid red brush, because a default QBrush already has the style NoBrush and
        // would pass the check below even if nothing were stored into it.
        QBrush nb(Qt::red);
        QVERIFY(r.loadDataItem("t", t) && t == "x < y");
        QVERIFY(r.loadDataItem("i", i) && i == 42);
        QVERIFY(r.loadDataItem("d", d) && d == 1.5);
        QVERIFY(r.loadDataItem("b", b) && b);
        QVERIFY(r.loadDataItem("c", c) && c == QColor(10, 20, 30, 40));
        QVERIFY(r.loadDataItem("p", p));
        QCOMPARE(p.style(), Qt::DashLine);
        QCOMPARE(p.widthF(), 3.0);
        QCOMPARE(p.capStyle(), Qt::RoundCap);
        QCOMPARE(p.joinStyle(), Qt::BevelJoin);
        QCOMPARE(p.color(), QColor(Qt::red));
        QVERIFY(r.loadDataItem("br", br));
        QCOMPARE(br.style(), Qt::Dense3Pattern);
        QCOMPARE(br.color(), QColor(Qt::blue));
        QVERIFY(r.loadDataItem("nb", nb));
        QCOMPARE(nb.style(), Qt::NoBrush);
        // A failed lookup must leave the caller's variable alone, so a value set beforehand works
        // as the default.
        int missing = 7;
        QVERIFY(!r.loadDataItem("missing", missing));
        QCOMPARE(missing, 7);
    }
};

// The class has Q_OBJECT inside a .cpp file, so its generated moc code has to be included here,
// after the class definition.
PARLANCE_TEST(tst_DrawablePersistence)
#include "tst_DrawablePersistence.moc"
