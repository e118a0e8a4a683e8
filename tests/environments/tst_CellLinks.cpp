#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WDocumentCellActionTarget.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WLinkCommand.h"
#include "WLinkToPreviousGridCommand.h"
#include "WServiceRegistry.h"
#include "WStackStore.h"
#include "WStage.h"
#include "WStageFrame.h"

#include <QTest>
#include <memory>

// Link cells run through the program's cell-action target on a real
// environment: two stacks, the first showing "home" (having shown "food"
// while it was built), the second "drinks" (having shown "toys"). A cell's actions live inside its grid, so an action
// made a child of a grid belongs to that grid's environment and stack.
class tst_CellLinks : public QObject
{
    Q_OBJECT

    std::unique_ptr<WStageTestServices> m_services;
    std::unique_ptr<WEnvironment> m_environment;
    std::unique_ptr<WDocumentCellActionTarget> m_target;
    QPointer<WDrawableStack> m_first;
    QPointer<WDrawableStack> m_second;

    WDrawableStack* stack(const QStringList& names, int y)
    {
        WStage* stage = m_environment->stage(WBorderLayout::South);
        auto* s = new WDrawableStack(stage->stageFrame());
        s->setGeometry(QRect(10, y, 200, 40));
        stage->stageFrame()->addChildContainer(s);
        for (const QString& n : names) {
            auto* g = new WTestStackable(nullptr);
            g->setDisplayName(n);
            s->addDrawable(g);
        }
        return s;
    }
    WAbstractStackable* named(const QString& name) const
    {
        return m_environment->stackStore().findStackableByName(name);
    }
    QUuid id(const QString& name) const { return named(name)->stackableId().uuid(); }
    // What the two stacks show.
    QString shown() const
    {
        auto name = [](const WDrawableStack* s) {
            return s && s->currentDrawable() ? s->currentDrawable()->displayName() : QStringLiteral("-");
        };
        return name(m_first) + QLatin1Char('/') + name(m_second);
    }
    // A cell's place: a child of the named grid.
    QObject* cellIn(const QString& grid) const { return new QObject(named(grid)); }

private slots:
    void init()
    {
        WTestStackable::registerClass();
        m_services = std::make_unique<WStageTestServices>();
        m_environment = std::make_unique<WEnvironment>(false);
        m_environment->resize(1000, 700);
        QVERIFY(m_environment->addStageWidget(WBorderLayout::South));
        m_environment->show();
        // Names are looked up in the current environment, the one designed.
        m_environment->setCurrent();
        m_first = stack({QStringLiteral("food"), QStringLiteral("home")}, 10);
        m_second = stack({QStringLiteral("toys"), QStringLiteral("drinks")}, 60);
        QCoreApplication::processEvents();
        m_target = std::make_unique<WDocumentCellActionTarget>();
        WServiceRegistry::provide<WCellActionTarget>(m_target.get());
        QCOMPARE(shown(), QStringLiteral("home/drinks"));
    }
    void cleanup()
    {
        WServiceRegistry::withdraw<WCellActionTarget>(m_target.get());
        m_environment.reset();
        m_target.reset();
        m_services.reset();
    }

    // A link brings its target to the front of the target's own stack,
    // whichever stack the cell is in.
    void linksShowTheirTarget_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("after");
        QTest::newRow("same stack") << "home" << "food" << "food/drinks";
        QTest::newRow("other stack") << "home" << "toys" << "home/toys";
        QTest::newRow("already shown") << "home" << "drinks" << "home/drinks";
    }
    void linksShowTheirTarget()
    {
        QFETCH(QString, holder);
        QFETCH(QString, target);
        QFETCH(QString, after);
        auto* link = new nsUserCommand::WLinkCommand(id(target), cellIn(holder));
        // Registered with the environment as it was made.
        QVERIFY(m_environment->stackStore().getLinksTo(WStackableId(id(target))).contains(link));
        link->trigger();
        QCOMPARE(shown(), after);
        QVERIFY(!link->isBad());
    }

    // The link keeps working when its target is renamed, and its property
    // names the target by its current name; names pick targets.
    void targetsByName()
    {
        auto* link = new nsUserCommand::WLinkCommand(cellIn(QStringLiteral("home")));
        link->setTargetStackableByName(QStringLiteral("toys"));
        QCOMPARE(link->targetStackable(), id(QStringLiteral("toys")));
        link->setTargetStackableByName(QStringLiteral("nothing of that name"));
        QCOMPARE(link->targetStackable(), id(QStringLiteral("toys")));
        named(QStringLiteral("toys"))->setDisplayName(QStringLiteral("games"));
        QCOMPARE(m_target->stackableName(link->targetStackable()), QStringLiteral("games"));
        link->trigger();
        QCOMPARE(shown(), QStringLiteral("home/games"));
    }

    // A link whose target has gone turns bad when run and shows nothing.
    void aLinkToNothingTurnsBad()
    {
        auto* link = new nsUserCommand::WLinkCommand(QUuid::createUuid(), cellIn(QStringLiteral("home")));
        QVERIFY(!link->isBad());
        link->trigger();
        QVERIFY(link->isBad());
        QCOMPARE(shown(), QStringLiteral("home/drinks"));
    }

    // "Go to previous grid" in a stack that showed home and then food shows
    // home, then food again; a stack that never showed another does
    // nothing.
    void previousGrid()
    {
        auto* link = new nsUserCommand::WLinkCommand(id(QStringLiteral("food")), cellIn(QStringLiteral("home")));
        link->trigger();
        QCOMPARE(shown(), QStringLiteral("food/drinks"));
        auto* back = new nsUserCommand::WLinkToPreviousGridCommand(cellIn(QStringLiteral("food")));
        back->trigger();
        QCOMPARE(shown(), QStringLiteral("home/drinks"));
        back->trigger();
        QCOMPARE(shown(), QStringLiteral("food/drinks"));
        // The other stack is untouched throughout.
        QCOMPARE(m_second->getStackHistory().size(), 1);
        WDrawableStack* solo = stack({QStringLiteral("solo")}, 110);
        auto* alone = new nsUserCommand::WLinkToPreviousGridCommand(cellIn(QStringLiteral("solo")));
        QVERIFY(!m_target->showPreviousStackable(alone));
        QCOMPARE(solo->currentDrawable()->displayName(), QStringLiteral("solo"));
    }

    // A removed stackable is skipped on the way back.
    void previousSkipsRemovedGrids()
    {
        auto* third = new WTestStackable(nullptr);
        third->setDisplayName(QStringLiteral("third"));
        m_first->addDrawable(third);
        QCOMPARE(shown(), QStringLiteral("third/drinks"));
        m_first->deleteDrawable(named(QStringLiteral("home")));
        auto* back = new nsUserCommand::WLinkToPreviousGridCommand(cellIn(QStringLiteral("third")));
        back->trigger();
        QCOMPARE(shown(), QStringLiteral("food/drinks"));
    }
};

PARLANCE_TEST(tst_CellLinks)
#include "tst_CellLinks.moc"
