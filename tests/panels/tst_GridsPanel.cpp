/*
 * Builds a live environment whose south stage holds a stack of grids, and checks what the grid
 * viewer panel makes of it. The way in differs between the two tests: the first hands the
 * environment to a panel already on screen, through its builder body, while the second makes the
 * environment current before the panel exists. Both then read the list view's model, and the first
 * also turns each row back into its grid by position.
 */
#include "WTestRegistry.h"

#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WEnvironmentBuilderBody.h"
#include "WEnvironmentBuilderListView.h"
#include "WEnvironmentBuilderProxyModel.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WGridViewerWidget.h"
#include "WStage.h"
#include "WStageFrame.h"

#include <QAbstractItemModel>
#include <QTest>
#include <memory>

// The "Grids" side panel lists the current environment's grids and finds
// the grid under a point of the panel.
class tst_GridsPanel : public QObject
{
    Q_OBJECT

private slots:
    void listsAndFindsTheGrids()
    {
        auto environment = std::make_unique<WEnvironment>(false);
        environment->resize(1000, 700);
        WStage* stage = environment->addStageWidget(WBorderLayout::South);
        QVERIFY(stage);
        environment->show();
        auto* stack = new WDrawableStack(stage->stageFrame());
        stack->setGeometry(QRect(10, 10, 300, 100));
        stage->stageFrame()->addChildContainer(stack);
        WGridCell model;
        QList<WGrid*> grids;
        for (const char* name : {"Home", "Food"}) {
            auto* grid = new WGrid(nullptr, 2, 2, 100, 50, &model);
            grid->setDisplayName(QString::fromLatin1(name));
            stack->addDrawable(grid);
            grids << grid;
        }
        QCoreApplication::processEvents();

        WGridViewerWidget panel;
        QCOMPARE(panel.tabName(), QStringLiteral("Grids"));
        QVERIFY(panel.builderBody());
        panel.resize(300, 700);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The panel has been given no environment yet, so a point inside it must yield null rather
        // than some grid.
        QVERIFY(!panel.getStackableAtPoint(QPoint(5, 5)));
        panel.builderBody()->setCurrentEnvironment(environment.get());
        QCoreApplication::processEvents();
        WEnvironmentBuilderListView* list = panel.builderBody()->listView();
        QAbstractItemModel* listed = list->model();
        QVERIFY(listed);
        // Rows follow the order in which the grids were added to the stack: row 0 is "Home" and
        // row 1 is "Food", which lets the loop use the row as an index into grids.
        QCOMPARE(listed->rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            // A point of the panel, not of the list: the panel maps it.
            const QPoint inList = list->visualRect(listed->index(row, 0)).center();
            // visualRect() answers in viewport coordinates, so the mapping has to start from the
            // viewport; starting from the list would lose any frame around it.
            const QPoint inPanel = list->viewport()->mapTo(&panel, inList);
            // QCOMPARE wants the same type on both sides, hence the cast to the base class
            // pointer.
            QCOMPARE(panel.getStackableAtPoint(inPanel), static_cast<WAbstractStackable*>(grids.at(row)));
        }
    }

    // A panel opened while an environment is current lists its grids at
    // once, without waiting for the next activation.
    void aNewPanelListsTheCurrentEnvironment()
    {
        auto environment = std::make_unique<WEnvironment>(false);
        environment->resize(1000, 700);
        WStage* stage = environment->addStageWidget(WBorderLayout::South);
        QVERIFY(stage);
        environment->show();
        auto* stack = new WDrawableStack(stage->stageFrame());
        stack->setGeometry(QRect(10, 10, 300, 100));
        stage->stageFrame()->addChildContainer(stack);
        WGridCell model;
        stack->addDrawable(new WGrid(nullptr, 2, 2, 100, 50, &model));
        // This has to come before the panel is built. No events are processed between here and the
        // row count, so a panel that filled its list later would still show no row.
        environment->setCurrent();
        WGridViewerWidget panel;
        QAbstractItemModel* listed = panel.builderBody()->listView()->model();
        QVERIFY(listed);
        QCOMPARE(listed->rowCount(), 1);
    }
};

PARLANCE_TEST(tst_GridsPanel)
#include "tst_GridsPanel.moc"
