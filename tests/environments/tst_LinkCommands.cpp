#include "WTestRegistry.h"
#include "WGridFixture.h"
#include "WShownStage.h"

#include "WAbstractSubdocument.h"
#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmdChangeLinkTarget.h"
#include "WCmdCreateSimpleGridLink.h"
#include "WCmdCreateSimpleTrayLink.h"
#include "WCmdDeleteFromStack.h"
#include "WCmdNewGrid.h"
#include "WCmdNewTray.h"
#include "WCommandBox.h"
#include "WDocumentCellActionTarget.h"
#include "WDocumentCmlStore.h"
#include "WDrawableStack.h"
#include "WCellLinkAnchor.h"
#include "WEnvironment.h"
#include "WEnvironmentBuilderListView.h"
#include "WEnvironmentBuilderProxyModel.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WLinkCommand.h"
#include "WServiceRegistry.h"
#include "WStackStore.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WSubdocument.h"
#include "WTray.h"
#include "WTrayButton.h"
#include "WTrayCell.h"
#include "WXmlSerializer.h"
#include "nsCmdContainer_WCmdDelete.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {
QString xmlOf(const WDrawable* d)
{
    QString xml;
    WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(const_cast<WDrawable*>(d))});
    return xml;
}

nsUserCommand::WLinkCommand* onlyLink(const WGridCell* cell)
{
    const WCommandBox* box = cell ? cell->commandBox() : nullptr;
    if (!box || box->countCommands() != 1)
        return nullptr;
    return qobject_cast<nsUserCommand::WLinkCommand*>(box->listCommands().first().data());
}

WGridCell* gridCellAt(const WGrid* g, int row, int column) { return qobject_cast<WGridCell*>(g->cellAt(row, column)); }

// The first concept of a word in the cell's text.
const WCmlCC* firstConcept(const WGridCell* cell)
{
    const auto* words = cell ? qobject_cast<const WSubdocument*>(cell->subdocument()) : nullptr;
    if (!words || !words->cmlStore())
        return nullptr;
    QList<const WCmlNode*> nodes;
    const auto& body = words->cmlStore()->cml().body().elements();
    for (int i = 0; i < body.size(); ++i)
        nodes << body.at(i);
    while (!nodes.isEmpty()) {
        const WCmlNode* n = nodes.takeFirst();
        if (const auto* word = dynamic_cast<const WCmlCMap*>(n); word && !word->concepts().isEmpty())
            return &word->concepts().at(0);
        nodes = n->childNodes() + nodes;
    }
    return nullptr;
}
} // namespace

// Links made from a cell to a new grid or tray, and what deleting a grid
// or tray does to the links that lead to it: on a real environment with
// real grids, trays and link actions, every step undone and redone against
// the saved form of the stacks.
class tst_LinkCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<WShownStage> m_stage;
    std::unique_ptr<WDocumentCellActionTarget> m_target;
    WStageFrame* m_frame = nullptr;
    QUndoStack m_undo;

    WDrawableStack* newStack(int y) { return m_stage->addStack(QRect(10, y, 300, 150)); }
    WGrid* grid(WDrawableStack* s, const QString& name)
    {
        WGridCell templateCell(QRect(0, 0, 60, 60), nullptr, true);
        auto* g = new WGrid(nullptr, 2, 2, 60, 60, &templateCell);
        g->setDisplayName(name);
        s->addDrawable(g);
        return g;
    }
    WTray* tray(WDrawableStack* s, const QString& name)
    {
        auto* t = new WTray(nullptr);
        t->setDisplayName(name);
        s->addDrawable(t);
        return t;
    }
    // Every stack of the stage, saved.
    QString state() const
    {
        QString all;
        for (WDrawableStack* s : m_frame->findChildren<WDrawableStack*>(Qt::FindDirectChildrenOnly))
            all += xmlOf(s);
        return all;
    }
    WStackStore& store() const { return m_stage->environment()->stackStore(); }
    QUuid idOf(const WAbstractStackable* s) const { return s->stackableId().uuid(); }
    // A link action in the cell to the stackable, registered as the program
    // makes them.
    nsUserCommand::WLinkCommand* link(WGridCell* cell, const WAbstractStackable* to)
    {
        auto* l = new nsUserCommand::WLinkCommand(idOf(to), cell->commandBox());
        cell->commandBox()->addCommand(l);
        return l;
    }
    // Undoes everything, checks the starting state, redoes everything,
    // checks the state after, and undoes again.
    void undoRedoUndo(const QString& before, const QString& after)
    {
        while (m_undo.canUndo())
            m_undo.undo();
        QCOMPARE(state(), before);
        while (m_undo.canRedo())
            m_undo.redo();
        QCOMPARE(state(), after);
        while (m_undo.canUndo())
            m_undo.undo();
        QCOMPARE(state(), before);
    }

private slots:
    void initTestCase() { WTestStackable::registerClass(); }
    void init()
    {
        m_stage = std::make_unique<WShownStage>(true);
        m_frame = m_stage->frame();
        m_target = std::make_unique<WDocumentCellActionTarget>();
        WServiceRegistry::provide<WCellActionTarget>(m_target.get());
    }
    void cleanup()
    {
        m_undo.clear();
        WServiceRegistry::withdraw<WCellActionTarget>(m_target.get());
        m_stage.reset();
        m_target.reset();
    }

    // A cell asks for a new grid: in one step the stack gets a grid, the
    // cell's actions become one link to it, and the new grid's first cell
    // leads back with the word "back". Undo gives back both grids exactly
    // (the cell's old actions included, and the link another stack's cell
    // has to the cell's grid, which undo replaces by its copy); redo gives
    // back the linked grids exactly.
    void aNewGridLinkedFromACell()
    {
        WDrawableStack* s = newStack(10);
        WGrid* home = grid(s, QStringLiteral("home"));
        const QUuid homeId = idOf(home);
        WGridCell* cell = gridCellAt(home, 1, 1);
        link(cell, home); // an action the link replaces
        WGrid* other = grid(newStack(200), QStringLiteral("other"));
        link(gridCellAt(other, 0, 1), home);
        const QString before = state();
        m_undo.beginMacro(QString());
        m_undo.push(new nsCmdContainer::WCmdNewGrid(s));
        auto* made = qobject_cast<WGrid*>(s->stackables().last().data());
        QVERIFY(made && made != home);
        m_undo.push(new nsCmdContainer::WCmdCreateSimpleGridLink(cell, made));
        m_undo.endMacro();
        QCOMPARE(m_undo.count(), 1);

        nsUserCommand::WLinkCommand* there = onlyLink(cell);
        QVERIFY(there);
        QCOMPARE(there->targetStackable(), idOf(made));
        WGridCell* back = gridCellAt(made, 0, 0);
        nsUserCommand::WLinkCommand* backLink = onlyLink(back);
        QVERIFY(backLink);
        QCOMPARE(backLink->targetStackable(), idOf(home));
        QCOMPARE(back->subdocument()->getAllText().trimmed(), QStringLiteral("back"));
        // The word's picture is looked up by its concept in the language the
        // cell is written in (a concept of no language finds no picture).
        const WCmlCC* backConcept = firstConcept(back);
        QVERIFY(backConcept);
        QCOMPARE(backConcept->conceptCode(), QStringLiteral("40300010580000000"));
        QCOMPARE(backConcept->language(), WCml::Language(WDocumentCmlStore::programLanguage()));
        QVERIFY(store().getLinksTo(made->stackableId()).contains(there));
        QVERIFY(store().getLinksTo(home->stackableId()).contains(backLink));
        const QString after = state();

        undoRedoUndo(before, after);
        // The cell's own action is back, and leads where it did; the other
        // stack's link to home still leads there, known to the environment.
        home = qobject_cast<WGrid*>(store().findStackableById(WStackableId(homeId)));
        QVERIFY(home);
        QVERIFY(onlyLink(gridCellAt(home, 1, 1)));
        QCOMPARE(onlyLink(gridCellAt(home, 1, 1))->targetStackable(), homeId);
        QCOMPARE(s->countDrawables(), 1);
        nsUserCommand::WLinkCommand* toHome = onlyLink(gridCellAt(other, 0, 1));
        QVERIFY(toHome);
        QCOMPARE(toHome->targetStackable(), homeId);
        QVERIFY(store().getLinksTo(WStackableId(homeId)).contains(toHome));
    }

    // A tray cell asks for a new tray: the new tray gets a button that leads
    // back, of the asking button's place and size, or 100 x 100 at (5, 5)
    // when the cell is no button; a later redo brings back the same button.
    void aNewTrayLinkedFromACell_data()
    {
        QTest::addColumn<bool>("button");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("from a button") << true << QRect(20, 30, 80, 60);
        QTest::newRow("from a plain cell") << false << QRect(5, 5, 100, 100);
    }
    void aNewTrayLinkedFromACell()
    {
        QFETCH(bool, button);
        QFETCH(QRect, expected);
        WDrawableStack* s = newStack(10);
        WTray* home = tray(s, QStringLiteral("home"));
        WGridCell* cell = button ? new WTrayButton(home) : new WTrayCell(home);
        cell->setGeometry(QRect(20, 30, 80, 60));
        home->addChildContainer(cell);
        const QString before = state();
        m_undo.beginMacro(QString());
        m_undo.push(new nsCmdContainer::WCmdNewTray(s));
        auto* made = qobject_cast<WTray*>(s->stackables().last().data());
        QVERIFY(made && made != home);
        m_undo.push(new nsCmdContainer::WCmdCreateSimpleTrayLink(cell, made));
        m_undo.endMacro();

        QVERIFY(onlyLink(cell));
        QCOMPARE(onlyLink(cell)->targetStackable(), idOf(made));
        // The new tray is a copy of the old one; the new button is the one
        // that leads back.
        const QUuid homeId = idOf(home);
        auto backButtons = [homeId](const WTray* t) {
            QList<WTrayButton*> found;
            for (WTrayButton* b : t->findChildren<WTrayButton*>())
                if (onlyLink(b) && onlyLink(b)->targetStackable() == homeId)
                    found.append(b);
            return found;
        };
        const QList<WTrayButton*> buttons = backButtons(made);
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->geometry(), expected);
        QCOMPARE(buttons.first()->subdocument()->getAllText().trimmed(), QStringLiteral("back"));
        const QUuid madeButton = buttons.first()->guid();
        const QString after = state();

        undoRedoUndo(before, after);
        m_undo.redo();
        made = qobject_cast<WTray*>(s->stackables().last().data());
        QVERIFY(made);
        QCOMPARE(backButtons(made).size(), 1);
        QCOMPARE(backButtons(made).first()->guid(), madeButton);
    }

    // A cell outside any environment's grid links nothing, and undo then
    // changes nothing either.
    void aLooseCellLinksNothing()
    {
        WDrawableStack* s = newStack(10);
        WGrid* home = grid(s, QStringLiteral("home"));
        WGridCell loose(QRect(0, 0, 60, 60), nullptr, true);
        const QString before = state();
        m_undo.push(new nsCmdContainer::WCmdCreateSimpleGridLink(&loose, home));
        QCOMPARE(state(), before);
        QVERIFY(!onlyLink(&loose));
        m_undo.undo();
        QCOMPARE(state(), before);
    }

    // A cell's link pointed at another grid: it leads there and the
    // environment knows it as a link there (and no longer to the old grid);
    // undo points it back. A cell whose go-to action is no link keeps its
    // actions as they are.
    void changingWhereALinkLeads_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("a link to food") << true;
        QTest::newRow("no link") << false;
    }
    void changingWhereALinkLeads()
    {
        QFETCH(bool, linked);
        WDrawableStack* s = newStack(10);
        WGrid* home = grid(s, QStringLiteral("home"));
        WGrid* food = grid(s, QStringLiteral("food"));
        WGrid* drinks = grid(newStack(200), QStringLiteral("drinks"));
        WGridCell* cell = gridCellAt(home, 0, 1);
        nsUserCommand::WLinkCommand* l = linked ? link(cell, food) : nullptr;
        const QString before = state();
        auto* change = new nsCmdContainer::WCmdChangeLinkTarget(cell->commandBox(), drinks);
        QCOMPARE(change->newTarget(), drinks->stackableId());
        QCOMPARE(change->oldTarget(), linked ? food->stackableId() : WStackableId());
        m_undo.push(change);
        if (linked) {
            QCOMPARE(onlyLink(cell), l);
            QCOMPARE(l->targetStackable(), idOf(drinks));
            QVERIFY(store().getLinksTo(drinks->stackableId()).contains(l));
            QVERIFY(!store().getLinksTo(food->stackableId()).contains(l));
            QVERIFY(state() != before);
        } else {
            QCOMPARE(cell->commandBox()->countCommands(), 0);
            QCOMPARE(state(), before);
        }
        const QString after = state();
        undoRedoUndo(before, after);
        if (linked) {
            QCOMPARE(l->targetStackable(), idOf(food));
            QVERIFY(store().getLinksTo(food->stackableId()).contains(l));
            QVERIFY(!store().getLinksTo(drinks->stackableId()).contains(l));
        }
    }

    // A link dragged from a cell and dropped on another grid, on the stage
    // or on the environment builder's list, is one step of the undo
    // history: the cell gets a link there, or its link is pointed there; a
    // cell that leads there already makes no step. Undo and redo give back
    // the stacks' saved form exactly, and the environment knows where the
    // link leads at each step.
    void droppedLinksAreSteps_data()
    {
        QTest::addColumn<bool>("onList");
        QTest::addColumn<QString>("leads"); // where the cell leads before the drop
        for (bool list : {false, true}) {
            const char* where = list ? "builder list" : "stage";
            QTest::addRow("%s: a cell with no link", where) << list << QString();
            QTest::addRow("%s: a link to food", where) << list << QStringLiteral("food");
            QTest::addRow("%s: a link there already", where) << list << QStringLiteral("drinks");
        }
    }
    void droppedLinksAreSteps()
    {
        QFETCH(bool, onList);
        QFETCH(QString, leads);
        WStage* stage = m_stage->stage();
        m_stage->drawOneToOne();
        WDrawableStack* first = m_stage->addStack(QRect(10, 10, 300, 150));
        WGrid* home = grid(first, QStringLiteral("home"));
        WGrid* food = grid(first, QStringLiteral("food"));
        first->setCurrentDrawable(home);
        WDrawableStack* second = m_stage->addStack(QRect(400, 10, 300, 150));
        WGrid* drinks = grid(second, QStringLiteral("drinks"));
        WGridCell* cell = gridCellAt(home, 0, 1);
        WCommandBox* box = cell->commandBox();
        box->addCommand(new WLogCommand(QStringLiteral("say"), false));
        if (!leads.isEmpty())
            link(cell, leads == QLatin1String("food") ? food : drinks);
        const auto leadsTo = [box]() -> QUuid {
            auto* l = qobject_cast<nsUserCommand::WLinkCommand*>(box->gotoCommand());
            return l ? l->targetStackable() : QUuid();
        };
        QMimeData data;
        data.setData(WCellLinkAnchor::userLinkMimeType(), box->guid().toString().toUtf8());
        WEnvironmentBuilderProxyModel proxy;
        WEnvironmentBuilderListView view;
        if (onList) {
            proxy.setSourceModel(&store());
            view.resize(300, 600);
            view.setModel(&proxy);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
        }
        const QString before = state();
        const QUuid leadBefore = leadsTo();
        QUndoStack& history = m_stage->services.undoStack;
        history.clear();
        if (onList) {
            int row = 0;
            while (row < proxy.rowCount() && proxy.index(row, 0).data().toString() != QLatin1String("drinks"))
                ++row;
            QVERIFY(row < proxy.rowCount());
            QVERIFY(WShownStage::dropLink(view.viewport(), &data, view.visualRect(proxy.index(row, 0)).center()));
        } else {
            QVERIFY(WShownStage::dropLink(stage, &data, QPoint(550, 85)));
        }

        const bool step = leads != QLatin1String("drinks");
        QCOMPARE(history.count(), step ? 1 : 0);
        QCOMPARE(leadsTo(), idOf(drinks));
        QCOMPARE(box->countCommands(), 2);
        QVERIFY(store().getLinksTo(drinks->stackableId()).contains(box->gotoCommand()));
        if (!step) {
            QCOMPARE(state(), before);
            return;
        }
        QVERIFY(!store().getLinksTo(food->stackableId()).contains(box->gotoCommand()));
        const QString after = state();
        QVERIFY(after != before);
        for (int round = 0; round < 2; ++round) {
            history.undo();
            QCOMPARE(state(), before);
            QCOMPARE(leadsTo(), leadBefore);
            QCOMPARE(box->countCommands(), leads.isEmpty() ? 1 : 2);
            if (!leads.isEmpty())
                QVERIFY(store().getLinksTo(food->stackableId()).contains(box->gotoCommand()));
            history.redo();
            QCOMPARE(state(), after);
            QCOMPARE(leadsTo(), idOf(drinks));
            QVERIFY(store().getLinksTo(drinks->stackableId()).contains(box->gotoCommand()));
        }
    }

    // Deleting a grid or tray takes the links of other cells that lead to
    // it out of their cells (no cell leads to something gone); undo puts
    // each back at its place among the cell's actions. Links inside what is
    // deleted go and come back with it.
    void deletingTakesTheLinksToIt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("one of two grids") << "grid";
        QTest::newRow("a stack's only grid (the stack goes)") << "stack";
    }
    void deletingTakesTheLinksToIt()
    {
        QFETCH(QString, how);
        WDrawableStack* first = newStack(10);
        WGrid* home = grid(first, QStringLiteral("home"));
        WDrawableStack* second = newStack(200);
        WGrid* food = grid(second, QStringLiteral("food"));
        WGrid* drinks = nullptr;
        if (how == QLatin1String("grid")) {
            drinks = grid(second, QStringLiteral("drinks"));
            second->setCurrentDrawable(food);
        }
        // Two links to food in one cell, between other actions, one in
        // another cell; food's own cell leads home.
        WGridCell* a = gridCellAt(home, 0, 0);
        link(a, home);
        auto* toFood1 = link(a, food);
        link(a, home);
        auto* toFood2 = link(a, food);
        auto* toFood3 = link(gridCellAt(home, 1, 0), food);
        link(gridCellAt(food, 0, 0), home);
        QPointer<QObject> gone[] = {toFood1, toFood2, toFood3};
        const QString before = state();

        if (how == QLatin1String("grid"))
            m_undo.push(new nsCmdContainer::WCmdDeleteFromStack(second));
        else
            m_undo.push(new nsCmdContainer::WCmdDelete(second));
        QVERIFY(!store().findStackableByName(QStringLiteral("food")));
        for (const QPointer<QObject>& l : gone)
            QVERIFY(!l);
        QCOMPARE(a->commandBox()->countCommands(), 2);
        QCOMPARE(gridCellAt(home, 1, 0)->commandBox()->countCommands(), 0);
        const QString after = state();

        undoRedoUndo(before, after);
        // The links put back lead to food again and are known to the
        // environment, so a second deletion takes them too.
        WAbstractStackable* back = store().findStackableByName(QStringLiteral("food"));
        QVERIFY(back);
        QCOMPARE(store().linksLeadingTo(back->stackableId()).size(), 3);
        QCOMPARE(store().getLinksTo(back->stackableId()).size(), 3);
        Q_UNUSED(drinks)
    }
};

PARLANCE_TEST(tst_LinkCommands)
#include "tst_LinkCommands.moc"
