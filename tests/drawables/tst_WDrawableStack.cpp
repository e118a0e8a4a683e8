/*
 * Exercises a stack of drawables that shows one current stackable at a time: inserting, choosing
 * the next current one after a deletion, saving, loading and copying. A small stackable class is
 * registered with the drawable factory so that it can be created from its name in saved XML. Fake
 * services are set up before each test and dropped after it, and a stack records its stackables
 * only while they offer an environment. The loading tests save a stack, alter the XML in place,
 * read it back under a separate holder and inspect the result.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WAbstractStackable.h"
#include "WDrawableFactory.h"
#include "WDrawableStack.h"
#include "WXmlSerializer.h"

#include <QDomElement>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// A stackable as grids and trays are: it allows stacking.
class WTestStackable : public WAbstractStackable
{
    Q_OBJECT
public:
    explicit WTestStackable(QObject* parent = nullptr) : WAbstractStackable(parent) { setAllowStacking(); }
    WDrawable* createOneOf(QObject* parent) const override { return new WTestStackable(parent); }
};
WDrawable* createTestStackable(QObject* parent) { return new WTestStackable(parent); }
// The initialiser does the registering, while globals are set up and before a test runs. The name
// must equal the type attribute of saved elements, because loading finds the class by it.
const bool registeredTestStackable =
    WDrawableFactory::instance().registerDrawable("WTestStackable", createTestStackable);

// The stackable is made without a parent and the stack becomes its parent drawable when it is
// added. Callers get a plain pointer for checks and need not delete it.
WTestStackable* named(WDrawableStack& stack, const QString& name)
{
    auto* s = new WTestStackable;
    s->setDisplayName(name);
    stack.addDrawable(s);
    return s;
}

// Joins the display names in stack order, so that order and count are compared in one string such
// as "b a". An entry whose object has been destroyed appears as "-" instead of being dereferenced.
QString names(const WDrawableStack& stack)
{
    QStringList n;
    for (const auto& s : stack.stackables())
        n << (s ? s->displayName() : "-");
    return n.join(' ');
}
} // namespace

// The drawable stack: order, current stackable, removal, saving and loading.
class tst_WDrawableStack : public QObject
{
    Q_OBJECT
    std::unique_ptr<WFakeServices> m_services;
private slots:
    void init()
    {
        // The flag matters only for its initialiser; naming it here keeps compilers from warning
        // that it is unused.
        Q_UNUSED(registeredTestStackable)
        m_services = std::make_unique<WFakeServices>(); // stacks live in an environment
    }
    // Runs after a failed test too. The stacks are locals of the test functions, so they are
    // destroyed before the services they rely on.
    void cleanup() { m_services.reset(); }

    void insertingMakesCurrentAndKeepsOrder()
    {
        WDrawableStack stack;
        stack.setGeometry(0, 0, 200, 100);
        auto* a = named(stack, "a");
        QCOMPARE(stack.currentDrawable(), a);
        auto* b = new WTestStackable;
        b->setDisplayName("b");
        // Inserting at 0 moves a to index 1. It also makes b current, hides a, gives b the whole
        // area of the stack and puts a, the one shown until now, into the history.
        stack.insertDrawable(b, 0);
        QCOMPARE(names(stack), QString("b a"));
        QCOMPARE(stack.currentDrawable(), b);
        QVERIFY(!a->visible());
        QCOMPARE(b->geometry(), QRect(0, 0, 200, 100));
        QCOMPARE(stack.getStackHistory().size(), 1);
        QCOMPARE(stack.getStackHistory().first().data(), a);
        QVERIFY(!a->stackableId().isNull() && a->stackableId() != b->stackableId());
        QCOMPARE(stack.getDrawableById(a->stackableId().uuid()), a);
        QCOMPARE(stack.getDrawableByName("a"), a);
        QCOMPARE(stack.getDrawableByName(""), nullptr);
        QCOMPARE(stack.drawableIndexAt(a), 1);
    }

    void withoutAnEnvironmentNothingIsRecorded()
    {
        m_services->environment = false;
        WDrawableStack stack;
        auto* a = new WTestStackable;
        // The stackable still becomes a child of the stack, but it is hidden and not counted.
        // Having the stack as parent is therefore no proof that the stack has recorded it.
        stack.addDrawable(a);
        QCOMPARE(stack.countDrawables(), 0);
        QCOMPARE(a->parentDrawable(), &stack);
        QVERIFY(!a->visible());
    }

    void deletingTheCurrentMakesTheNextCurrent_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("next");
        QTest::newRow("first") << 0 << "b";
        QTest::newRow("middle") << 1 << "c";
        QTest::newRow("last wraps to first") << 2 << "a";
    }
    // The stackable that moves into the freed index becomes current. Deleting b at 1 leaves a and
    // c, with c now at 1. Deleting c at 2 leaves nothing at 2, so the choice goes back to index 0.
    void deletingTheCurrentMakesTheNextCurrent()
    {
        QFETCH(int, current);
        QFETCH(QString, next);
        WDrawableStack stack;
        QList<WTestStackable*> s{named(stack, "a"), named(stack, "b"), named(stack, "c")};
        stack.setCurrentDrawable(s.at(current));
        QSignalSpy about(&stack, &WDrawableStack::drawableAboutToBeDeleted);
        QSignalSpy deleted(&stack, &WDrawableStack::drawableDeleted);
        // A QPointer turns null when its object is destroyed, so this shows that deleteDrawable
        // destroys the stackable before it returns and does not leave it to the event loop.
        QPointer<WTestStackable> gone = s.at(current);
        stack.deleteDrawable(s.at(current));
        QVERIFY(gone.isNull());
        QCOMPARE(stack.currentDrawable()->displayName(), next);
        QCOMPARE(about.count(), 1);
        // The second argument of the signal is the index the stackable had before its removal.
        QCOMPARE(deleted.first().at(1).toInt(), current);
    }

    void deletingTheOnlyStackableLeavesNoneCurrent()
    {
        WDrawableStack stack;
        auto* a = named(stack, "a");
        QSignalSpy deleted(&stack, &WDrawableStack::drawableDeleted);
        stack.deleteDrawable(a);
        QCOMPARE(stack.currentDrawable(), nullptr);
        // The signal is sent even when the stack ends up empty, with the index a had.
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().at(1).toInt(), 0);
    }

    void stackableDestroyedElsewhereIsCleanedUp()
    {
        WDrawableStack stack;
        named(stack, "a");
        auto* b = named(stack, "b");
        // This goes round deleteDrawable, so the stack must notice the destruction by itself. A
        // null entry left in its list would make names give "a -".
        delete b;
        QCOMPARE(stack.countDrawables(), 1);
        QCOMPARE(names(stack), QString("a"));
    }

    // A stackable destroyed before saving must not leave a gap in the saved
    // indexes, and a file that has gaps loads every stacked element.
    void savedIndexesHaveNoGaps()
    {
        WDrawableStack stack;
        named(stack, "a");
        auto* b = named(stack, "b");
        named(stack, "c");
        named(stack, "d");
        delete b;
        WXmlSerializer s;
        stack.serialize(s);
        QStringList indexes;
        const QDomElement e = s.firstChildDrawableNode();
        for (QDomElement c = e.firstChildElement("Stackable"); !c.isNull(); c = c.nextSiblingElement("Stackable"))
            indexes << c.attribute("index");
        // The saved indexes are the places among the three that remain, not the 0, 2 and 3 that a,
        // c and d had before b was destroyed.
        QCOMPARE(indexes, QStringList({"0", "1", "2"}));
    }

    void loadsEveryStackedElementInIndexOrder_data()
    {
        QTest::addColumn<QStringList>("indexes"); // index attribute of a, b, c, d in document order
        QTest::addColumn<QString>("loaded");
        QTest::newRow("consecutive") << QStringList({"0", "1", "2", "3"}) << "a b c d";
        QTest::newRow("gap after two") << QStringList({"0", "1", "3", "5"}) << "a b c d";
        // The index only ranks the elements, so 2, 4, 6 and 8 load as places 0 to 3.
        QTest::newRow("no zero") << QStringList({"2", "4", "6", "8"}) << "a b c d";
        // Here a has 3, b has 0, c has 2 and d has 1, which sorts to b, d, c, a.
        QTest::newRow("document order differs") << QStringList({"3", "0", "2", "1"}) << "b d c a";
        // An index that is not a number costs only its own element; the rest load in order.
        QTest::newRow("damaged index skipped") << QStringList({"0", "x", "2", "3"}) << "a c d";
    }
    void loadsEveryStackedElementInIndexOrder()
    {
        QFETCH(QStringList, indexes);
        QFETCH(QString, loaded);
        WDrawableStack stack;
        WAbstractStackable* shown = nullptr;
        for (const char* n : {"a", "b", "c", "d"}) {
            WAbstractStackable* made = named(stack, n);
            if (QByteArray(n) == "c")
                shown = made;
        }
        // The choice falls on c because it is loaded in every row. The last row drops b, which
        // could not be checked as the one shown.
        stack.setCurrentDrawable(shown);
        WXmlSerializer s;
        stack.serialize(s);
        QDomElement e = s.firstChildDrawableNode();
        int i = 0;
        // The elements come in the order a to d, matching the columns of the row. Each row needs
        // an index for every element, as at() does not allow a place past the end of the list.
        for (QDomElement c = e.firstChildElement("Stackable"); !c.isNull(); c = c.nextSiblingElement("Stackable"))
            c.setAttribute("index", indexes.at(i++));
        WDrawable holder;
        QList<QPointer<WDrawable>> list;
        WXmlSerializer::deserializeDrawables(s.toString(), list, &holder);
        auto* copy = qobject_cast<WDrawableStack*>(list.value(0).data());
        QVERIFY(copy);
        QCOMPARE(names(*copy), loaded);
        // The one shown when the stack was saved is shown after loading.
        QCOMPARE(copy->currentDrawable()->displayName(), QStringLiteral("c"));
    }

    // A file whose stack shows nothing (or whose shown element was
    // skipped) opens showing its first element, and only that one.
    void aStackThatShowedNothingShowsItsFirst()
    {
        WDrawableStack stack;
        for (const char* n : {"a", "b", "c"})
            named(stack, n);
        WXmlSerializer s;
        stack.serialize(s);
        // The search covers the descendants of the stack's element but not that element itself, so
        // the stacked drawables are marked hidden and the stack is not.
        const QDomNodeList drawables = s.firstChildDrawableNode().elementsByTagName("Drawable");
        for (int i = 0; i < drawables.size(); ++i)
            drawables.at(i).toElement().setAttribute("visible", "n");
        WDrawable holder;
        QList<QPointer<WDrawable>> list;
        WXmlSerializer::deserializeDrawables(s.toString(), list, &holder);
        auto* copy = qobject_cast<WDrawableStack*>(list.value(0).data());
        QVERIFY(copy);
        QCOMPARE(copy->currentDrawable()->displayName(), QStringLiteral("a"));
        int visible = 0;
        for (const auto& stacked : copy->stackables())
            visible += stacked && stacked->visible() ? 1 : 0;
        // Counting shows that b and c stayed hidden, which currentDrawable() alone would not tell.
        QCOMPARE(visible, 1);
    }

    void loadedDuplicateIdsAreMadeUnique()
    {
        WDrawableStack stack;
        auto* a = named(stack, "a");
        named(stack, "b");
        WXmlSerializer s;
        stack.serialize(s);
        // Give b the id of a.
        QDomElement e = s.firstChildDrawableNode();
        QDomElement second = e.firstChildElement("Stackable").nextSiblingElement("Stackable");
        QDomElement id = second.firstChildElement("Drawable").firstChildElement("internalId");
        // The text of an element is a child node of its own, so the value is set on that child. It
        // exists only because b was saved with an id; on a null node the call would do nothing.
        id.firstChild().setNodeValue(a->stackableId().toString());
        WDrawable holder;
        QList<QPointer<WDrawable>> list;
        WXmlSerializer::deserializeDrawables(s.toString(), list, &holder);
        auto* copy = qobject_cast<WDrawableStack*>(list.value(0).data());
        QCOMPARE(copy->countDrawables(), 2);
        const auto loaded = copy->stackables();
        QVERIFY(loaded.at(0)->stackableId() != loaded.at(1)->stackableId());
    }

    void nonStackableElementIsSkipped()
    {
        WDrawableStack stack;
        named(stack, "a");
        WXmlSerializer s;
        stack.serialize(s);
        QDomElement e = s.firstChildDrawableNode();
        QDomElement tag = e.firstChildElement("Stackable");
        tag.firstChildElement("Drawable").setAttribute("type", "WTestBox");
        // cloneNode copies the whole subtree, so the changes to extra leave tag as it is. One
        // element then names a class that does not stack and the other, at index 1, a class that
        // does.
        QDomElement extra = tag.cloneNode().toElement();
        extra.setAttribute("index", "1");
        extra.firstChildElement("Drawable").setAttribute("type", "WTestStackable");
        e.appendChild(extra);
        WDrawable holder;
        QList<QPointer<WDrawable>> list;
        WXmlSerializer::deserializeDrawables(s.toString(), list, &holder);
        auto* copy = qobject_cast<WDrawableStack*>(list.value(0).data());
        QCOMPARE(copy->countDrawables(), 1);
        // The refused drawable must not stay behind as a child of the stack either, which the
        // count of stackables would not reveal.
        QCOMPARE(copy->childDrawables().size(), 1);
    }

    void copyGivesFreshIds()
    {
        WDrawableStack stack;
        auto* a = named(stack, "a");
        named(stack, "b");
        WDrawable target;
        stack.copyTo(&target, 0, 0);
        auto* copy = qobject_cast<WDrawableStack*>(target.childDrawables().value(0).data());
        QVERIFY(copy);
        QCOMPARE(names(*copy), QString("a b"));
        // The copy keeps names and order but not ids, so an id tells the original from its copy.
        QVERIFY(copy->stackables().first()->stackableId() != a->stackableId());
    }

    void acceptsOnlyStackingClasses()
    {
        WDrawableStack stack;
        QVERIFY(stack.willAcceptDrop("WTestStackable", QString()));
        // The class name decides here, with the second argument left empty: a class that does not
        // stack is refused, and so is an unknown name.
        QVERIFY(!stack.willAcceptDrop("WTestBox", QString()));
        QVERIFY(!stack.willAcceptDrop("WNoSuchClass", QString()));
    }
};

// Classes with Q_OBJECT are defined in this .cpp, so their moc code is included below, after the
// definitions it needs.
PARLANCE_TEST(tst_WDrawableStack)
#include "tst_WDrawableStack.moc"
