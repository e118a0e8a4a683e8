/*
 * Checks the item model that WStackStore puts over an environment's stacks and their stackables,
 * along with its lookup by name, its registry of links and the choice of a home stackable. A
 * fixture builds an environment with one stage at the bottom and fills it with stacks; the store
 * is then read or changed, and signals, undo steps and surviving objects are compared. Stacks are
 * the top rows of the model and stackables their children, in the order they were added.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WStackStore.h"
#include "WStage.h"
#include "WStageFrame.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Owns the environment and through it the stage, stacks and grids, so the stage pointer is
// borrowed and good as long as the fixture. Tests declare their WStageTestServices first, which
// makes the fixture go before the services.
struct Fixture {
    Fixture()
    {
        environment = std::make_unique<WEnvironment>(false);
        environment->resize(1000, 700);
        stage = environment->addStageWidget(WBorderLayout::South);
        environment->show();
        QCoreApplication::processEvents();
    }
    // The stack is put on the frame while it is still empty and receives its grids one by one, so
    // the store has to follow both a new stack and each stackable added later. An empty list of
    // names gives a stack without children.
    WDrawableStack* stack(const QStringList& names)
    {
        auto* s = new WDrawableStack(stage->stageFrame());
        s->setGeometry(QRect(10, 10, 200, 100));
        stage->stageFrame()->addChildContainer(s);
        for (const QString& n : names) {
            auto* g = new WTestStackable(nullptr);
            g->setDisplayName(n);
            s->addDrawable(g);
        }
        return s;
    }
    WStackStore& store() { return environment->stackStore(); }
    std::unique_ptr<WEnvironment> environment;
    WStage* stage = nullptr;
};
} // namespace

// The model over an environment's stacks and the registry of links.
class tst_WStackStore : public QObject
{
    Q_OBJECT
private slots:
    void rowsOfStacksAndStackables()
    {
        WStageTestServices services;
        Fixture f;
        f.stack({});
        WDrawableStack* second = f.stack({QStringLiteral("food"), QStringLiteral("drinks")});
        WStackStore& store = f.store();
        QCOMPARE(store.rowCount(), 2);
        const QModelIndex empty = store.index(0, 0);
        QVERIFY(!store.hasChildren(empty));
        QCOMPARE(store.rowCount(empty), 0);
        QVERIFY(!store.data(empty, Qt::DisplayRole).isValid());
        // The user role carries the stack's id as text: a UUID of 36 characters and a pair of
        // braces make 38.
        QCOMPARE(store.data(empty, Qt::UserRole).toString().size(), 38);
        const QModelIndex s = store.index(1, 0);
        QCOMPARE(store.rowCount(s), 2);
        const QModelIndex drinks = store.index(1, 0, s);
        // The internal id tells the model which stack a child row belongs to. The first stackable
        // of the second stack has 2 * 1000 + 1 = 2001, from which parent() finds its way back to
        // the stack's row.
        QCOMPARE(drinks.internalId(), quintptr(2 * 1000 + 1));
        QCOMPARE(store.data(drinks).toString(), QStringLiteral("drinks"));
        QCOMPARE(store.parent(drinks), s);
        QCOMPARE(store.index(second), s);
        QVERIFY(!store.index(5, 0).isValid());
        QVERIFY(!store.index(2, 0, s).isValid());
    }

    void renamingIsUndoable()
    {
        WStageTestServices services;
        Fixture f;
        f.stack({QStringLiteral("food")});
        WStackStore& store = f.store();
        const QModelIndex food = store.index(0, 0, store.index(0, 0));
        QSignalSpy changed(&store, &QAbstractItemModel::dataChanged);
        QVERIFY(store.setData(food, QStringLiteral("meals"), Qt::DisplayRole));
        QCOMPARE(store.data(food).toString(), QStringLiteral("meals"));
        QVERIFY(changed.count() >= 1);
        services.undoStack.undo();
        QCOMPARE(store.data(food).toString(), QStringLiteral("food"));
        QVERIFY(store.setData(food, QStringLiteral("a note"), Qt::ToolTipRole));
        QCOMPARE(store.data(food, Qt::ToolTipRole).toString(), QStringLiteral("a note"));
        // Stacks and other roles change nothing.
        QVERIFY(!store.setData(store.index(0, 0), QStringLiteral("x"), Qt::DisplayRole));
        QVERIFY(!store.setData(food, QStringLiteral("x"), Qt::DecorationRole));
        // QUndoStack still counts a command that has been undone, and drops it when the next one
        // is pushed. The undone rename and a note pushed after it would therefore not add up to 2,
        // while a further command from the refused calls on top of that note would.
        QCOMPARE(services.undoStack.count(), 1);
    }

    void namesAreUnique_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("its own name") << "food" << true;
        QTest::newRow("a new name") << "toys" << true;
        QTest::newRow("another's name") << "drinks" << false;
    }
    void namesAreUnique()
    {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        WStageTestServices services;
        Fixture f;
        f.stack({QStringLiteral("food"), QStringLiteral("drinks")});
        WAbstractStackable* food = f.store().findStackableByName(QStringLiteral("food"));
        // The stackable being named is passed along so that its own current name isn't taken for a
        // clash; "food" is fine for food, but "drinks" belongs to another.
        QCOMPARE(f.store().validateStackableName(name, food, true), ok);
    }

    void linksToARemovedStackableGo()
    {
        WStageTestServices services;
        Fixture f;
        WDrawableStack* s = f.stack({QStringLiteral("food"), QStringLiteral("drinks")});
        WAbstractStackable* drinks = f.store().findStackableByName(QStringLiteral("drinks"));
        WAbstractStackable* food = f.store().findStackableByName(QStringLiteral("food"));
        const WStackableId target = drinks->stackableId();
        // The parents decide what each pointer shows. first and second belong to food, which
        // survives, so first can vanish only because it is still a registered link to drinks,
        // while second was unregistered and must stay. other belongs to drinks and dies with it,
        // and its link to food has to leave the registry too.
        QPointer<QObject> first = new QObject(food);
        QPointer<QObject> second = new QObject(food);
        QPointer<QObject> other = new QObject(drinks);
        f.store().registerGridLink(target, first);
        f.store().registerGridLink(target, second);
        f.store().registerGridLink(food->stackableId(), other);
        QCOMPARE(f.store().getLinksTo(target).size(), 2);
        f.store().unregisterGridLink(target, second);
        QCOMPARE(f.store().getLinksTo(target).size(), 1);
        QSignalSpy gone(&f.store(), &WStackStore::signalStackableDestroyed);
        s->deleteDrawable(drinks);
        QCOMPARE(gone.count(), 1);
        QVERIFY(!first);
        QVERIFY(second);
        QVERIFY(f.store().getLinksTo(target).isEmpty());
        QCOMPARE(f.store().getLinksTo(food->stackableId()).size(), 0);
        delete second.data();
    }

    void aNewStackAnnouncesItsFirstStackable()
    {
        WStageTestServices services;
        Fixture f;
        QSignalSpy spy(&f.store(), &WStackStore::newStackable);
        WDrawableStack* s = f.stack({QStringLiteral("food")});
        QVERIFY(spy.count() >= 1);
        QCOMPARE(QUuid(spy.last().at(0).value<WStackableId>()),
                 QUuid(s->stackables().first()->stackableId()));
    }

    void resetShowsTheHomeStackable()
    {
        WStageTestServices services;
        Fixture f;
        WDrawableStack* s = f.stack({QStringLiteral("food"), QStringLiteral("drinks")});
        WAbstractStackable* drinks = f.store().findStackableByName(QStringLiteral("drinks"));
        // No home was set here, so the first stackable is home and the reset shows food. Once
        // drinks is home, the same call has to bring it to the front of its stack.
        f.store().resetStacks();
        QCOMPARE(s->currentDrawable()->displayName(), QStringLiteral("food"));
        f.environment->setHomeStackableId(drinks->stackableId());
        f.store().resetStacks();
        QCOMPARE(s->currentDrawable(), drinks);
    }

    // Scanning starts from the home grid or tray: an environment that has
    // grids always has one, the first grid of the first stack unless the
    // designer chose another, and a home that goes gives way to the first.
    void theFirstStackableIsHomeUnlessAnotherIs_data()
    {
        QTest::addColumn<QStringList>("first");  // the first stack's grids
        QTest::addColumn<QStringList>("second"); // the second stack's
        QTest::addColumn<QString>("chosen");     // set as home, or none
        QTest::addColumn<QString>("deleted");    // then taken away, or none
        QTest::addColumn<QString>("home");       // "" for none
        QTest::newRow("no grid: no home") << QStringList{} << QStringList{} << "" << "" << "";
        QTest::newRow("one grid") << QStringList{"food"} << QStringList{} << "" << "" << "food";
        QTest::newRow("first of the first stack") << QStringList{"food", "drinks"} << QStringList{"people"} << ""
                                                  << "" << "food";
        QTest::newRow("chosen stays") << QStringList{"food", "drinks"} << QStringList{"people"} << "people" << ""
                                      << "people";
        QTest::newRow("chosen deleted") << QStringList{"food", "drinks"} << QStringList{"people"} << "people"
                                        << "people" << "food";
        QTest::newRow("first deleted") << QStringList{"food", "drinks"} << QStringList{} << "" << "food" << "drinks";
        // The home is looked for in the first stack alone: with that stack empty there is none,
        // even though the second one holds a grid.
        QTest::newRow("an empty first stack: none") << QStringList{} << QStringList{"people"} << "" << "" << "";
    }
    void theFirstStackableIsHomeUnlessAnotherIs()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, chosen);
        QFETCH(QString, deleted);
        QFETCH(QString, home);
        WStageTestServices services;
        Fixture f;
        // The first stack is made even without grids, so that "an empty first stack" differs from
        // no stack at all; the second is made only when it has grids.
        f.stack(first);
        if (!second.isEmpty())
            f.stack(second);
        WStackStore& store = f.store();
        if (!chosen.isEmpty())
            f.environment->setHomeStackableId(store.findStackableByName(chosen)->stackableId().uuid());
        if (!deleted.isEmpty()) {
            WAbstractStackable* gone = store.findStackableByName(deleted);
            QVERIFY(gone);
            // A stackable is removed through the stack that holds it, and the index test finds
            // that stack. The list holds QPointers, which turn null when a stack is destroyed,
            // hence the check before use.
            for (const QPointer<WDrawableStack>& s : store.listStacks())
                if (s && s->drawableIndexAt(gone) >= 0)
                    s->deleteDrawable(gone);
            QVERIFY(!store.findStackableByName(deleted));
        }
        // The home id is looked up again in the store, so an id left over from a deleted stackable
        // would be found out: it gives null here and doesn't match the expected name.
        const WAbstractStackable* found = store.findStackableById(WStackableId(f.environment->homeStackableId()));
        QCOMPARE(f.environment->hasHomeStackable(), !home.isEmpty());
        QCOMPARE(found ? found->displayName() : QString(), home);
    }
};

PARLANCE_TEST(tst_WStackStore)
#include "tst_WStackStore.moc"
