/*
 * Drops a user link on a stage and checks which stackable, if any, receives it. The link travels
 * as mime data holding the guid of a command box as text, and the target must end up with a
 * pointer to that very box. The first test asks the stage which stackable it would pick and then
 * performs the drop, and the two answers must agree. The second test shows that a good target is
 * not enough when the cell has no commands.
 */
#include "WTestRegistry.h"
#include "WShownStage.h"

#include "WCellLinkAnchor.h"
#include "WCommandBox.h"
#include "WDrawableUserCommand.h"
#include "WGridCell.h"
#include "WDrawableFactory.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WStage.h"
#include "WStageFrame.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace {
// A cell action that does nothing: a cell with one has commands.
class WStageLinkTestCommand : public nsUserCommand::WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WStageLinkTestCommand(QObject* parent = nullptr) : WDrawableUserCommand(parent) {}
    QString shortlistDisplayName() const override { return QStringLiteral("Nothing"); }
    QString displayName() const override { return QStringLiteral("nothing"); }
    QString commandDescription() const override { return QString(); }
    // A fresh command of the same class is enough of a copy, as this one holds no settings of its
    // own.
    WDrawable* createOneOf(QObject* parent) const override { return new WStageLinkTestCommand(parent); }

protected:
    void execute() override {}
};

// A stackable that records the command box a link was dropped from.
class WLinkTarget : public WTestStackable
{
    Q_OBJECT
public:
    explicit WLinkTarget(QObject* parent = nullptr) : WTestStackable(parent) {}
    // Q_INVOKABLE lets this be called by name through the meta-object system, so a caller need not
    // know this class. The stored pointer is only compared, never owned.
    Q_INVOKABLE void setLinkedFrom(QObject* box) { linkedFrom = box; }
    QObject* linkedFrom = nullptr;
};
} // namespace

// Links dragged from a cell and dropped on a stackable of a stage.
class tst_StageLinkDrops : public QObject
{
    Q_OBJECT
private slots:
    void linkDrops_data()
    {
        QTest::addColumn<QString>("dropOn");
        QTest::addColumn<bool>("found");
        QTest::newRow("another stack's grid") << "other" << true;
        QTest::newRow("the grid holding the box") << "own" << false;
        QTest::newRow("the bare frame") << "frame" << false;
    }
    void linkDrops()
    {
        QFETCH(QString, dropOn);
        QFETCH(bool, found);
        WShownStage shown;
        WStage* stage = shown.stage();
        shown.drawOneToOne();
        // Two stacks, one grid each; the first grid holds the dragged box.
        WLinkTarget* grids[2] = {nullptr, nullptr};
        for (int i = 0; i < 2; ++i) {
            // The stacks cover x from 50 to 349 and from 450 to 749, both with y from 20 to 169,
            // which leaves a gap between them.
            WDrawableStack* stack = shown.addStack(QRect(50 + i * 400, 20, 300, 150));
            grids[i] = new WLinkTarget(nullptr);
            stack->addDrawable(grids[i]);
        }
        auto* cell = new WGridCell(grids[0]);
        cell->setGeometry(QRect(0, 0, 100, 50));
        WCommandBox* box = cell->commandBox();
        // The box needs a command for its link to be accepted, as the other test shows.
        box->addCommand(new WStageLinkTestCommand);
        // The points rely on the one-to-one drawing set above. (200, 95) is the middle of the
        // first stack, 50 + 150 and 20 + 75, and (600, 95) is the middle of the second. (980, 200)
        // lies to the right of both and below them.
        const QPoint at = dropOn == QLatin1String("own")     ? QPoint(200, 95)
                          : dropOn == QLatin1String("other") ? QPoint(600, 95)
                                                             : QPoint(980, 200);
        QMimeData data;
        data.setData(WCellLinkAnchor::userLinkMimeType(), box->guid().toString().toUtf8());
        // The probe asks for the target without dropping anything, so linkedFrom is still null
        // when the real drop follows.
        QDropEvent probe(QPointF(at), Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(stage->getStackableForLinkDrop(&probe) != nullptr, found);
        QCOMPARE(WShownStage::dropLink(stage, &data, at), found);
        // In the refused rows linkedFrom stays null, so both sides are false. The grid that holds
        // the box must stay unlinked in all rows.
        QCOMPARE(grids[1]->linkedFrom == box, found && dropOn == QLatin1String("other"));
        QCOMPARE(grids[0]->linkedFrom, nullptr);
    }

    void aCellWithoutCommandsLinksNothing()
    {
        WShownStage shown;
        WStage* stage = shown.stage();
        shown.drawOneToOne();
        WDrawableStack* stack = shown.addStack(QRect(450, 20, 300, 150));
        auto* target = new WLinkTarget(nullptr);
        stack->addDrawable(target);
        WGridCell loose(nullptr);
        WCommandBox* box = loose.commandBox();
        QVERIFY(!loose.hasCommands());
        QMimeData data;
        data.setData(WCellLinkAnchor::userLinkMimeType(), box->guid().toString().toUtf8());
        // This is the middle of the target's stack, the same place where the other test's drop
        // succeeds, so the position cannot be the reason for the refusal.
        QVERIFY(!WShownStage::dropLink(stage, &data, QPoint(600, 95)));
        QCOMPARE(target->linkedFrom, nullptr);
    }
};

PARLANCE_TEST(tst_StageLinkDrops)
#include "tst_StageLinkDrops.moc"
