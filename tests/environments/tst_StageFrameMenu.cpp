/*
 * Checks that the menu built for a stage offers to move its corners according to the corner
 * preferences of the border layout, and that triggering an entry rewrites those preferences. A new
 * menu is built after a change to see the new state of the entries. The second test covers the
 * cases with nothing to move, and ties the menu to the stage frame, which hands it out only while
 * the design flag of the services is set.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WBorderLayout.h"
#include "WEnvironment.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WStageFrameContextMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>

// The design-mode menu of a stage: its corners and its properties.
class tst_StageFrameMenu : public QObject
{
    Q_OBJECT
private slots:
    void cornersGoForwardAndBack()
    {
        WStageTestServices services;
        auto env = std::make_unique<WEnvironment>(false);
        env->resize(800, 600);
        WStage* top = env->addStageWidget(WBorderLayout::North);
        WStage* left = env->addStageWidget(WBorderLayout::West);
        WStage* right = env->addStageWidget(WBorderLayout::East);
        QVERIFY(top && left && right);
        env->show();
        auto* layout = qobject_cast<WBorderLayout*>(env->layout());
        QVERIFY(layout);
        // The side stages own the top corners.
        layout->setCornerPreference(WBorderLayout::NorthWest, Qt::Vertical);
        layout->setCornerPreference(WBorderLayout::NorthEast, Qt::Vertical);
        {
            WStageFrameContextMenu menu(top);
            // Vertical gives a corner to the side stage and Horizontal gives it to the top one.
            // Both top corners start as Vertical, so the North stage has two to gain and none to
            // give back.
            QCOMPARE(menu.forwardCorners().size(), 2);
            QVERIFY(menu.forwardAction()->isEnabled());
            QVERIFY(!menu.backAction()->isEnabled());
            menu.forwardAction()->trigger();
        }
        QCOMPARE(layout->cornerPreference(WBorderLayout::NorthWest), Qt::Horizontal);
        QCOMPARE(layout->cornerPreference(WBorderLayout::NorthEast), Qt::Horizontal);
        // On the next right-click the two entries have swapped.
        WStageFrameContextMenu again(top);
        QVERIFY(!again.forwardAction()->isEnabled());
        QVERIFY(again.backAction()->isEnabled());
        again.backAction()->trigger();
        QCOMPARE(layout->cornerPreference(WBorderLayout::NorthWest), Qt::Vertical);
    }

    void aLoneStageHasNoCornersToMove()
    {
        WStageTestServices services;
        auto env = std::make_unique<WEnvironment>(false);
        env->resize(800, 600);
        WStage* bottom = env->addStageWidget(WBorderLayout::South);
        env->show();
        // With no West or East stage there is no neighbour to trade a corner with, so both moves
        // are disabled, while the properties entry does not depend on neighbours.
        WStageFrameContextMenu menu(bottom);
        QVERIFY(!menu.forwardAction()->isEnabled());
        QVERIFY(!menu.backAction()->isEnabled());
        QVERIFY(menu.propertiesAction()->isEnabled());
        // Without an environment the menu is empty.
        WStage loose(nullptr, WBorderLayout::South);
        WStageFrameContextMenu none(&loose);
        QVERIFY(none.actions().isEmpty());
        // The stage frame offers it in design mode only.
        std::unique_ptr<QMenu> designMenu(bottom->stageFrame()->contextMenu());
        QVERIFY(qobject_cast<WStageFrameContextMenu*>(designMenu.get()));
        // The flag is looked at when the menu is asked for, so clearing it takes effect on the
        // existing frame. The answer is then null, not an empty menu.
        services.design = false;
        QVERIFY(!bottom->stageFrame()->contextMenu());
    }
};

PARLANCE_TEST(tst_StageFrameMenu)
#include "tst_StageFrameMenu.moc"
