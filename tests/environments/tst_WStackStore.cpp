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
struct Fixture {
    Fixture()
    {
        environment = std::make_unique<WEnvironment>(false);
        environment->resize(1000, 700);
        stage = environment->addStageWidget(WBorderLayout::South);
        environment->show();
        QCoreApplication::processEvents();
    }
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
        QCOMPARE(store.data(empty, Qt::UserRole).toString().size(), 38);
        const QModelIndex s = store.index(1, 0);
        QCOMPARE(store.rowCount(s), 2);
        const QModelIndex drinks = store.index(1, 0, s);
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
        f.store().resetStacks();
        QCOMPARE(s->currentDrawable()->displayName(), QStringLiteral("food"));
        f.environment->setHomeStackableId(drinks->stackableId());
        f.store().resetStacks();
        QCOMPARE(s->currentDrawable(), drinks);
    }
};

PARLANCE_TEST(tst_WStackStore)
#include "tst_WStackStore.moc"
