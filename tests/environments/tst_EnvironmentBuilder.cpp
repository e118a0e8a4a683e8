#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"
#include "WGridFixture.h"

#include "WCommandBox.h"
#include "WDocumentCellActionTarget.h"
#include "WDrawableStack.h"
#include "WServiceRegistry.h"
#include "WEnvironment.h"
#include "WEnvironmentBuilderBody.h"
#include "WEnvironmentBuilderItemDelegate.h"
#include "WEnvironmentBuilderListView.h"
#include "WEnvironmentBuilderProxyModel.h"
#include "WEnvironmentBuilderToolbox.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WLinkCommand.h"
#include "WStackStore.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WTray.h"
#include "WTrayCell.h"

#include <QAbstractItemModelTester>
#include <QFrame>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// An environment with one bottom stage, to which tests add stacks from left to right. The stage
// and the stacks live inside the environment, so the plain pointers here are valid only while it
// exists.
struct BuilderFixture {
    BuilderFixture()
    {
        environment = std::make_unique<WEnvironment>(false);
        environment->resize(1000, 700);
        stage = environment->addStageWidget(WBorderLayout::South);
        environment->show();
        // Delivers the events that showing the window queued, so that stacks are placed on a stage
        // that has already been laid out.
        QCoreApplication::processEvents();
    }
    WDrawableStack* stack(const QStringList& names)
    {
        auto* s = new WDrawableStack(stage->stageFrame());
        // Stacks are 200 wide and start 210 apart, at x = 10, 220, 430 and so on, so they never
        // overlap. The position comes from the number of stacks made so far, which is why the new
        // one joins the list only at the end.
        s->setGeometry(QRect(10 + 210 * int(stacks.size()), 10, 200, 100));
        stage->stageFrame()->addChildContainer(s);
        for (const QString& n : names)
            add(s, n);
        stacks.append(s);
        return s;
    }
    WTestStackable* add(WDrawableStack* s, const QString& name)
    {
        auto* g = new WTestStackable(nullptr);
        g->setDisplayName(name);
        // The stack shows the drawable added last, so after stack({"a", "b", "c"}) it is "c" that
        // is in front.
        s->addDrawable(g);
        return g;
    }
    WStackStore& store() { return environment->stackStore(); }
    // The display text of each top-level row in order. A blank row gives an empty string, so it
    // still counts in the comparison.
    QStringList names(const QAbstractItemModel& m) const
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.index(r, 0).data().toString();
        return out;
    }
    std::unique_ptr<WEnvironment> environment;
    WStage* stage = nullptr;
    // In order of creation. A stack that a test deletes is not taken out, so its entry must not be
    // used afterwards.
    QList<WDrawableStack*> stacks;
};

// An enabled item of the given width at the origin, which lets geometry be checked without a view.
// Because the rectangle starts at (0, 0), the expected coordinates are also the offsets inside the
// item.
QStyleOptionViewItem builderOption(int width)
{
    QStyleOptionViewItem o;
    o.rect = QRect(0, 0, width, 400);
    o.state = QStyle::State_Enabled;
    return o;
}
} // namespace

// The builder panel: its flat list of an environment's grids and trays, the
// thumbnails, and the toolbox.
class tst_EnvironmentBuilder : public QObject
{
    Q_OBJECT
private slots:
    void flatListFollowsTheStacks()
    {
        // Declared before the fixture, so it is destroyed after it: the services are still there
        // while the environment is torn down.
        WStageTestServices services;
        BuilderFixture f;
        // A stack without stackables still takes one blank row, so the list starts as row 0 blank,
        // row 1 food, row 2 drinks.
        f.stack({});
        WDrawableStack* food = f.stack({QStringLiteral("food"), QStringLiteral("drinks")});
        WEnvironmentBuilderProxyModel proxy;
        proxy.setSourceModel(&f.store());
        // Catches unpaired or wrong row notifications while stacks change.
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(f.names(proxy), QStringList({QString(), QStringLiteral("food"), QStringLiteral("drinks")}));
        // A stack itself has no row of its own in the flat list; only its stackables, or the blank
        // row of an empty stack, appear there.
        QVERIFY(!proxy.mapFromSource(f.store().index(0, 0)).isValid());
        // Second stackable of the second stack. The blank row of the first stack and "food" come
        // before it, which makes it flat row 2.
        const QModelIndex drinks = f.store().index(1, 0, f.store().index(1, 0));
        QCOMPARE(proxy.mapFromSource(drinks).row(), 2);
        QCOMPARE(proxy.mapToSource(proxy.index(2, 0)), drinks);
        QVERIFY(!proxy.index(3, 0).isValid());

        WTestStackable* snacks = f.add(food, QStringLiteral("snacks"));
        QCOMPARE(f.names(proxy).size(), 4);
        WDrawableStack* third = f.stack({QStringLiteral("play")});
        QCOMPARE(f.names(proxy).last(), QStringLiteral("play"));
        // The first stackable of the empty stack replaces its blank row.
        f.add(f.stacks.first(), QStringLiteral("home"));
        QCOMPARE(f.names(proxy).first(), QStringLiteral("home"));
        // Still five rows, because "home" took over the blank one: home, food, drinks, snacks,
        // play.
        QCOMPARE(proxy.rowCount(), 5);
        food->deleteDrawable(snacks);
        QCOMPARE(proxy.rowCount(), 4);
        // The last stackable of a stack leaves a blank row behind.
        third->deleteDrawable(third->currentDrawable());
        QCOMPARE(proxy.rowCount(), 4);
        QCOMPARE(f.names(proxy).last(), QString());
        // Deleting the stack takes its blank row with it, leaving home, food and drinks, so row 1
        // below is "food".
        delete third;
        QCOMPARE(proxy.rowCount(), 3);

        // Renaming in the list is the model's undoable rename.
        QVERIFY(proxy.setData(proxy.index(1, 0), QStringLiteral("meals"), Qt::DisplayRole));
        QCOMPARE(food->stackables().first()->displayName(), QStringLiteral("meals"));
        // The rename has to arrive on the undo stack of the test services; were it made directly,
        // this undo would not bring "food" back.
        services.undoStack.undo();
        QCOMPARE(food->stackables().first()->displayName(), QStringLiteral("food"));

        // Without a source the proxy must answer as an empty model rather than reach into the
        // store it had before.
        proxy.setSourceModel(nullptr);
        QCOMPARE(proxy.rowCount(), 0);
        QVERIFY(!proxy.data(proxy.index(0, 0)).isValid());
    }

    void itemGeometry()
    {
        WStageTestServices services;
        BuilderFixture f;
        f.stack({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        WEnvironmentBuilderProxyModel proxy;
        proxy.setSourceModel(&f.store());
        WEnvironmentBuilderItemDelegate delegate;
        const QStyleOptionViewItem o = builderOption(300);
        // Thumbnail 220 wide, trunc(220 / 1.618) = 135 high (rounded: 136).
        const auto first = delegate.calculateRects(o, proxy.index(0, 0));
        QCOMPARE(first.thumbnail, QRect(40, 24, 220, 136));
        // The strip occupies x = 24 to 39 and so touches the thumbnail's left edge at 40. It runs
        // from y = 24 to 174, beyond the thumbnail's last line at 159.
        QCOMPARE(first.leftStrip, QRect(24, 24, 16, 151));
        QCOMPARE(first.homeBadge, QRect(56, 163, 16, 16));
        QCOMPARE(first.linkedBadge, QRect(228, 163, 16, 16));
        // The name lies between the badges with three free pixels on either side: the home badge
        // ends at x = 71 and the text starts at 75, the text ends at 224 and the linked badge
        // starts at 228.
        QCOMPARE(first.text, QRect(QPoint(75, 163), QPoint(224, 178)));
        // 183 high for the first item of a stack against 167 for the ones after it. The 16 extra
        // pixels at the top set one stack apart from the next.
        QCOMPARE(delegate.sizeHint(o, proxy.index(0, 0)), QSize(300, 24 + 151 + 8));
        // The others of the stack have no top margin.
        QCOMPARE(delegate.sizeHint(o, proxy.index(1, 0)), QSize(300, 8 + 151 + 8));
        // Three items in one stack: row 0 is the first, row 1 is neither first nor last, and row 2
        // is the last.
        QVERIFY(delegate.isFirstInStack(proxy.index(0, 0)));
        QVERIFY(!delegate.isLastInStack(proxy.index(1, 0)));
        QVERIFY(delegate.isLastInStack(proxy.index(2, 0)));
    }

    void namesAreChopped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("chopped");
        QTest::addColumn<bool>("empty");
        QTest::newRow("fits") << QStringLiteral("food") << 200 << false << false;
        QTest::newRow("too wide") << QStringLiteral("breakfast and lunch things") << 60 << true << false;
        // Three pixels cannot hold even the dots, so the result is an empty string and not a
        // cut-off "..". That is why this row expects empty and not chopped.
        QTest::newRow("no room for dots") << QStringLiteral("breakfast") << 3 << false << true;
        QTest::newRow("empty name") << QString() << 100 << false << true;
    }
    void namesAreChopped()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(bool, chopped);
        QFETCH(bool, empty);
        // The braces matter: with round brackets this line would declare a function instead of a
        // variable.
        const QFontMetrics m{QFont()};
        const QString shown = WEnvironmentBuilderItemDelegate::elidedName(name, m, width);
        QCOMPARE(shown.isEmpty(), empty);
        QCOMPARE(shown.endsWith(QStringLiteral("...")), chopped);
        // The dots count towards the width too, so a chopped name may not run past the space it
        // was given.
        if (!shown.isEmpty())
            QVERIFY(m.horizontalAdvance(shown) <= width);
    }

    // Thumbnails count their bytes against the cache's byte limit, so that a
    // few megabytes hold a few large thumbnails, not thousands.
    void thumbnailCacheCountsBytes()
    {
        WStageTestServices services;
        BuilderFixture f;
        QStringList names;
        for (int i = 0; i < 10; ++i)
            names << QStringLiteral("g%1").arg(i);
        WDrawableStack* s = f.stack(names);
        WEnvironmentBuilderItemDelegate delegate;
        QCOMPARE(delegate.cacheCapacity(), qint64(5) * 1048576);
        delegate.setCacheCapacity(1048576);
        const QSize size(400, 247);
        // The depth is asked of a real pixmap because it depends on the platform. At 32 bits a
        // thumbnail takes 400 * 247 * 4 = 395200 bytes.
        const qint64 bytes = qint64(size.width()) * size.height() * QPixmap(size).depth() / 8;
        for (const QPointer<WAbstractStackable>& g : s->stackables()) {
            const QPixmap p = delegate.getStackableThumbnail(g, size);
            QCOMPARE(p.size(), size);
        }
        QVERIFY(delegate.cacheCost() <= delegate.cacheCapacity());
        // With 395200 bytes each, 1048576 / 395200 leaves room for two, so of the ten thumbnails
        // requested two stay and the cost is 790400.
        QCOMPARE(delegate.cachedThumbnails(), int(1048576 / bytes));
        QCOMPARE(delegate.cacheCost(), delegate.cachedThumbnails() * bytes);
        // A thumbnail of the same size comes from the cache; another size is
        // painted afresh and replaces it.
        WAbstractStackable* last = s->stackables().last();
        const qint64 before = delegate.cacheCost();
        delegate.getStackableThumbnail(last, size);
        QCOMPARE(delegate.cacheCost(), before);
        delegate.getStackableThumbnail(last, QSize(100, 62));
        // At 32 bits the small thumbnail costs 100 * 62 * 4 = 24800, and the total drops from
        // 790400 to 420000. Had the large one been kept beside it, the total would have gone up
        // instead.
        QVERIFY(delegate.cacheCost() < before);
    }

    void repaintsAreCoalesced()
    {
        WStageTestServices services;
        BuilderFixture f;
        f.stack({QStringLiteral("a"), QStringLiteral("b")});
        WEnvironmentBuilderProxyModel proxy;
        proxy.setSourceModel(&f.store());
        WEnvironmentBuilderListView view;
        view.setModel(&proxy);
        WEnvironmentBuilderItemDelegate* delegate = view.itemDelegate();
        const QSize size(120, 74);
        // Fills the cache with both items first, so that the count afterwards tells which changes
        // have been carried out: a flushed change drops its item's thumbnail.
        delegate->getStackableThumbnail(delegate->stackableFromIndex(proxy.index(0, 0)), size);
        delegate->getStackableThumbnail(delegate->stackableFromIndex(proxy.index(1, 0)), size);
        QCOMPARE(delegate->cachedThumbnails(), 2);
        // Two changes of the same item wait together; the thumbnail stays.
        emit proxy.dataChanged(proxy.index(0, 0), proxy.index(0, 0));
        emit proxy.dataChanged(proxy.index(0, 0), proxy.index(0, 0));
        QCOMPARE(view.pendingTopLeft(), proxy.index(0, 0));
        QCOMPARE(delegate->cachedThumbnails(), 2);
        // A change of another item flushes the pending one at once.
        emit proxy.dataChanged(proxy.index(1, 0), proxy.index(1, 0));
        QCOMPARE(delegate->cachedThumbnails(), 1);
        QCOMPARE(view.pendingTopLeft(), proxy.index(1, 0));
        // The last change has no successor to push it out, so it must be flushed from the event
        // loop, which this wait keeps running. The 2000 ms are an upper limit, not the expected
        // delay.
        QTRY_COMPARE_WITH_TIMEOUT(delegate->cachedThumbnails(), 0, 2000);
        QVERIFY(!view.pendingTopLeft().isValid());
    }

    void linkDropsGoToOtherGrids()
    {
        WFakeTextEngine engine;
        WStageTestServices services;
        BuilderFixture f;
        f.environment->setCurrent();
        // Links register with the program's cell-action target.
        WDocumentCellActionTarget target;
        WServiceRegistry::provide<WCellActionTarget>(&target);
        // A failing QVERIFY returns from the test at once, so the withdrawal sits in a destructor.
        // It is declared after the target and therefore runs before the target is destroyed, and
        // the registry is not left pointing at a dead object.
        struct Withdraw {
            WCellActionTarget* t;
            ~Withdraw() { WServiceRegistry::withdraw<WCellActionTarget>(t); }
        } withdraw{&target};
        WDrawableStack* s = f.stack({});
        WGridCell templateCell(QRect(0, 0, 50, 50), nullptr, true);
        auto* source = new WGrid(nullptr, 2, 1, 50, 50, &templateCell);
        source->setDisplayName(QStringLiteral("source"));
        s->addDrawable(source);
        WDrawableStack* other = f.stack({QStringLiteral("target")});
        auto* cell = qobject_cast<WGridCell*>(source->cellAt(0, 0));
        QVERIFY(cell);
        cell->commandBox()->addCommand(new WLogCommand(QStringLiteral("x"), false));
        WCommandBox* box = cell->commandBox();
        QVERIFY(box);

        WEnvironmentBuilderProxyModel proxy;
        proxy.setSourceModel(&f.store());
        WEnvironmentBuilderListView view;
        view.resize(300, 600);
        view.setModel(&proxy);
        view.show();
        // Drop positions are taken from the items' rectangles, so the view has to be on screen and
        // laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QMimeData data;
        // The drag carries no pointer, only the guid of the cell's command box as text, and the
        // view has to find the box by it.
        data.setData(QStringLiteral("text/x-pellix-userlink"), box->guid().toString().toUtf8());
        // Asks which stackable a drop on the middle of a row would link to, without performing the
        // drop. Null means that the drop is refused.
        auto dropOn = [&](int row) {
            const QPoint at = view.visualRect(proxy.index(row, 0)).center();
            QDropEvent drop(at, Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
            return view.getStackableForLinkDrop(&drop);
        };
        QVERIFY(!dropOn(0)); // the grid that holds the cell
        QCOMPARE(dropOn(1), other->stackables().first().data());
        const QPoint at = view.visualRect(proxy.index(1, 0)).center();
        QDropEvent drop(at, Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(view.linkDrop(&drop));
        // The drop adds the link to the dragged cell's box, not to the grid it landed on. That
        // grid is only named as the target by its identifier.
        auto* link = qobject_cast<nsUserCommand::WLinkCommand*>(box->gotoCommand());
        QVERIFY(link);
        QCOMPARE(link->targetStackable(), QUuid(other->stackables().first()->stackableId()));
        QVERIFY(drop.isAccepted());
        // Something that is not a cell's box is refused.
        QMimeData junk;
        // Well-formed data of the right type, but with a new guid that belongs to no box. The
        // position is the one that worked before, so only the guid can be the reason for the
        // refusal.
        junk.setData(QStringLiteral("text/x-pellix-userlink"), QUuid::createUuid().toString().toUtf8());
        QDropEvent bad(at, Qt::LinkAction, &junk, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(!view.getStackableForLinkDrop(&bad));
        QVERIFY(!view.linkDrop(&bad));
        QVERIFY(!bad.isAccepted());
    }

    void selectingItemsShowsThemInTheirStacks()
    {
        WStageTestServices services;
        BuilderFixture f;
        WDrawableStack* first = f.stack({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        WDrawableStack* second = f.stack({QStringLiteral("d"), QStringLiteral("e")});
        WEnvironmentBuilderProxyModel proxy;
        proxy.setSourceModel(&f.store());
        WEnvironmentBuilderListView view;
        view.setModel(&proxy);
        QItemSelection selection;
        // Rows 0 to 2 are a, b and c, rows 3 and 4 are d and e. This selects b and c in the first
        // stack and e in the second.
        selection.select(proxy.index(1, 0), proxy.index(2, 0));
        selection.select(proxy.index(4, 0), proxy.index(4, 0));
        view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        // Of two stackables of one stack the first is shown.
        QCOMPARE(first->currentDrawable()->displayName(), QStringLiteral("b"));
        QCOMPARE(second->currentDrawable()->displayName(), QStringLiteral("e"));
    }

    // A selection and the place of the text cursor can each name what is to be edited. The calls
    // below give one or the other, never both, so nothing here settles which of them would win.
    void currentStackableForEditing()
    {
        WFakeTextEngine engine;
        WStageTestServices services;
        BuilderFixture f;
        WDrawableStack* s = f.stack({});
        WGridCell templateCell(QRect(0, 0, 50, 50), nullptr, true);
        auto* grid = new WGrid(nullptr, 2, 2, 50, 50, &templateCell);
        s->addDrawable(grid);
        auto* cell = qobject_cast<WGridCell*>(grid->cellAt(1, 1));
        QVERIFY(cell && cell->subdocument());
        // A selected stack edits its current grid.
        QCOMPARE(WEnvironmentBuilderToolbox::currentStackableFrom({s}, nullptr), grid);
        QCOMPARE(WEnvironmentBuilderToolbox::currentStackableFrom({grid}, nullptr), grid);
        // The cursor in a grid cell edits the grid, not the cell.
        QCOMPARE(WEnvironmentBuilderToolbox::currentStackableFrom({}, cell->subdocument()), grid);
        // The cursor in a tray cell edits the tray cell.
        WTray tray(nullptr);
        auto* trayCell = new WTrayCell(&tray);
        trayCell->reparent(&tray);
        QCOMPARE(WEnvironmentBuilderToolbox::currentStackableFrom({}, trayCell), trayCell);
        // With nothing selected and no cursor there is nothing to edit, and callers have to expect
        // null.
        QVERIFY(!WEnvironmentBuilderToolbox::currentStackableFrom({}, nullptr));
    }

    void panelShowsItsToolbox()
    {
        WStageTestServices services;
        BuilderFixture f;
        f.stack({QStringLiteral("a")});
        WEnvironmentBuilderBody body;
        body.resize(300, 800);
        // Shown before any check, because a child widget does not count as visible until its
        // parents are shown.
        body.show();
        body.setCurrentEnvironment(f.environment.get());
        QCOMPARE(body.listView()->model()->rowCount(), 1);
        // The toolbox starts hidden and the link button visible. One click swaps the two, and the
        // button's text names what the next click will do.
        QVERIFY(!body.toolboxFrame()->isVisible());
        QVERIFY(body.linkToolButton()->isVisible());
        body.toolboxButton()->click();
        QVERIFY(body.toolboxFrame()->isVisible());
        QVERIFY(!body.linkToolButton()->isVisible());
        QCOMPARE(body.toolboxButton()->text(), QStringLiteral("Hide Toolbox"));
        body.toolboxButton()->click();
        QCOMPARE(body.toolboxButton()->text(), QStringLiteral("Show Toolbox"));
        // Without a manager the stage buttons stay up.
        QToolButton* add = body.toolbox()->button(QStringLiteral("addStageButton"));
        add->click();
        QVERIFY(!add->isChecked());
        // The list empties with the environment.
        f.environment.reset();
        // Gives clean-up that was queued when the environment went a chance to run before the list
        // is examined.
        QCoreApplication::processEvents();
        // Once the environment is destroyed the view has no model at all, whereas setting a null
        // environment gives it a model with no rows. Code that reads the model must allow for
        // both.
        QVERIFY(!body.listView()->model());
        body.setCurrentEnvironment(nullptr);
        QCOMPARE(body.listView()->model()->rowCount(), 0);
    }
};

// The test class is defined in this source file and uses Q_OBJECT, so its moc output has to be
// included after the class, as the next line does.
PARLANCE_TEST(tst_EnvironmentBuilder)
#include "tst_EnvironmentBuilder.moc"
