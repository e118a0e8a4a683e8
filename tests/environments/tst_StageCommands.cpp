/*
 * Checks that the undo commands which add, delete, resize and restyle the stages of a WEnvironment
 * change what they should and put it back on undo. A test makes its services first, then a shown
 * environment, and pushes commands on a QUndoStack, whose push runs the command's redo at once, so
 * results can be read straight after it. Stage and frame state is compared either value by value
 * or through one string that sums up a frame's switches and colours. Tests that delete a stage
 * look it up again by border after the undo, because pointers taken earlier are not relied on past
 * its removal.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WCmdAddStage.h"
#include "WCmdChangeStageDisplaySettings.h"
#include "WCmdChangeStageQualifierSettings.h"
#include "WCmdDeleteStage.h"
#include "WCmdResizeStage.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WStackStore.h"
#include "WStage.h"
#include "WStageFrame.h"

#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {
// A stage frame's qualifier switches, plurals first, then comparatives,
// tense, pronouns, diminutives and demonstratives, as 1 and 0; then its
// colour switch, skin tone and line colour.
QString settings(const WStageFrame* f)
{
    // The result is one comparable string, for instance "101011 colour 2 #0000ff": plurals, tense,
    // diminutives and demonstratives on, comparatives and pronouns off. The six digits come first
    // with nothing before them, which lets a test cut them out with left(6).
    QString s;
    for (bool on : {f->showPlurals(), f->showErEst(), f->showTense(), f->showPronouns(), f->showDiminutives(),
                    f->showDemonstratives()})
        s += on ? QLatin1Char('1') : QLatin1Char('0');
    return s + QStringLiteral(" %1 %2 %3").arg(f->showInColour() ? "colour" : "plain").arg(f->skinTone()).arg(f->symbolLineColour().name());
}

// The window gets a fixed size before it is shown, and the pending events are then handled, so a
// test starts adding stages to an environment that has already taken its show and resize events.
std::unique_ptr<WEnvironment> shown()
{
    auto e = std::make_unique<WEnvironment>(false);
    e->resize(1000, 700);
    e->show();
    QCoreApplication::processEvents();
    return e;
}
} // namespace

// Stages added, deleted and resized as undoable steps.
class tst_StageCommands : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the stackable class is registered before
    // any command deletes or brings back a stage that holds one.
    void initTestCase() { WTestStackable::registerClass(); }

    // The stage's display settings change and come back exactly; a value
    // left alone (-1) stays what it was in both directions, and a frame set
    // by hand to an unusual state is written back as it was found.
    void stageSettings_data()
    {
        // Each row gives the arguments of the two commands in the order their constructors take
        // them, and the string expected from settings() afterwards.
        QTest::addColumn<QList<int>>("qualifiers"); // six, -1 leaves one alone
        QTest::addColumn<QList<int>>("display");    // colour, line switch, skin switch, skin
        QTest::addColumn<QString>("after");
        const QList<int> none{-1, -1, -1, -1, -1, -1};
        // The last number is the skin tone itself, not a switch. With the skin switch at -1 it
        // must be ignored, so rows using this list still expect tone 2 and not 0.
        const QList<int> noDisplay{-1, -1, -1, 0};
        // The frame starts as "101011 colour 2 #0000ff".
        QTest::newRow("plurals off") << QList<int>{0, -1, -1, -1, -1, -1} << noDisplay << "001011 colour 2 #0000ff";
        QTest::newRow("all on") << QList<int>{1, 1, 1, 1, 1, 1} << noDisplay << "111111 colour 2 #0000ff";
        QTest::newRow("nothing asked") << none << noDisplay << "101011 colour 2 #0000ff";
        QTest::newRow("plain") << none << QList<int>{0, -1, -1, 0} << "101011 plain 2 #0000ff";
        // The test passes red as the line colour in every row, so the switch alone decides whether
        // it is taken: 0 applies it and gives #ff0000, while -1 keeps the blue #0000ff.
        QTest::newRow("line colour only") << none << QList<int>{-1, 0, -1, 0} << "101011 colour 2 #ff0000";
        QTest::newRow("skin tone only") << none << QList<int>{-1, -1, 0, 4} << "101011 colour 4 #0000ff";
        // All ten inputs act at once here: six digits drop to 0, colour goes to plain, the tone
        // moves from 2 to 3 and the line from blue to red.
        QTest::newRow("everything") << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{0, 0, 0, 3} << "000000 plain 3 #ff0000";
    }
    void stageSettings()
    {
        QFETCH(QList<int>, qualifiers);
        QFETCH(QList<int>, display);
        QFETCH(QString, after);
        WStageTestServices services;
        auto e = shown();
        WStageFrame* frame = e->addStageWidget(WBorderLayout::North)->stageFrame();
        // The setters share one signature, so a single loop over member pointers can call them.
        // These five go on and the two calls below turn comparatives and pronouns off, which
        // leaves a mixed state that a blanket on or off at undo could not reproduce.
        for (auto set : {&WStageFrame::setShowPlurals, &WStageFrame::setShowTense, &WStageFrame::setShowDiminutives,
                         &WStageFrame::setShowDemonstratives, &WStageFrame::setShowInColour})
            (frame->*set)(true);
        frame->setShowErEst(false);
        frame->setShowPronouns(false);
        frame->setSkinTone(2);
        frame->setSymbolLineColour(Qt::blue);
        const QString before = settings(frame);
        // The expected strings in the data rows are written against this exact start, so a change
        // to the setup above must be carried into them.
        QCOMPARE(before, QStringLiteral("101011 colour 2 #0000ff"));
        QUndoStack undo;
        // The macro joins both commands into one step on the stack, so the single undo below has
        // to revert the qualifiers and the display together, and the single redo has to apply both
        // again.
        undo.beginMacro(QStringLiteral("stage settings"));
        undo.push(new nsCmdSubdocument::WCmdChangeStageQualifierSettings(e.get(), WBorderLayout::North, qualifiers[0],
                                                                         qualifiers[1], qualifiers[2], qualifiers[3],
                                                                         qualifiers[4], qualifiers[5]));
        undo.push(new nsCmdSubdocument::WCmdChangeStageDisplaySettings(e.get(), WBorderLayout::North, display[0],
                                                                       display[1], display[2], display[3], Qt::red));
        undo.endMacro();
        QCOMPARE(settings(frame), after);
        undo.undo();
        QCOMPARE(settings(frame), before);
        // Redo runs the commands a second time, on a frame that undo has just restored, and must
        // give the same string as the first run.
        undo.redo();
        QCOMPARE(settings(frame), after);
    }

    // The dialogs name stages by a mask (2 north, 4 south, 8 east, 16 west);
    // only the named stages that exist change, all in one undo step, and
    // the document bit (1) names no stage.
    void dialogMaskNamesTheStages_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("changed"); // of N S E W, the stages that changed
        QTest::newRow("north") << 2 << "N";
        QTest::newRow("south and west") << (4 | 16) << "SW";
        // The east bit is set too, but the test adds no east stage, so the expected letters are N,
        // S and W only.
        QTest::newRow("every stage") << (2 | 4 | 8 | 16) << "NSW";
        QTest::newRow("east, which is not there") << 8 << "";
        QTest::newRow("the document alone") << 1 << "";
    }
    void dialogMaskNamesTheStages()
    {
        QFETCH(int, mask);
        QFETCH(QString, changed);
        WStageTestServices services;
        auto e = shown();
        // The order of this list fixes the order of letters in the result: mask 4 | 16 is 20,
        // which gives "SW" and not "WS".
        const QList<QPair<QChar, WBorderLayout::Position>> borders{{QLatin1Char('N'), WBorderLayout::North},
                                                                   {QLatin1Char('S'), WBorderLayout::South},
                                                                   {QLatin1Char('W'), WBorderLayout::West}};
        QStringList before;
        for (const auto& border : borders) {
            WStageFrame* frame = e->addStageWidget(border.second)->stageFrame();
            // Everything starts on, and the tone at 2, because the commands below ask for 0 in
            // every switch and tone 5; a stage that was reached is then sure to differ from its
            // earlier string.
            for (auto set : {&WStageFrame::setShowPlurals, &WStageFrame::setShowErEst, &WStageFrame::setShowTense,
                             &WStageFrame::setShowPronouns, &WStageFrame::setShowDiminutives,
                             &WStageFrame::setShowDemonstratives, &WStageFrame::setShowInColour})
                (frame->*set)(true);
            frame->setSkinTone(2);
            before << settings(frame);
        }
        // Rebuilds the letters of the changed stages by comparing each frame with its string in
        // before. An empty result means that all three are as they started, which is what undo
        // must give.
        auto state = [&] {
            QString s;
            for (int i = 0; i < borders.size(); ++i)
                if (settings(e->stage(borders[i].second)->stageFrame()) != before[i])
                    s += borders[i].first;
            return s;
        };
        QUndoStack undo;
        // The first round tries the qualifier command and the second the display command, against
        // the same stages. The second can reuse the strings in before only because the first ends
        // with an undo.
        for (int round = 0; round < 2; ++round) {
            QUndoCommand* command =
                round == 0 ? nsCmdSubdocument::WCmdChangeStageQualifierSettings::forStages(e.get(), mask, 0, 0, 0, 0, 0, 0)
                           : nsCmdSubdocument::WCmdChangeStageDisplaySettings::forStages(e.get(), mask, 0, 0, 0, 5,
                                                                                        Qt::green);
            // forStages must return null when the mask reaches no existing stage, as with 8 or 1
            // here, so a caller has to test the pointer before pushing it.
            QCOMPARE(command != nullptr, !changed.isEmpty());
            if (!command)
                continue;
            undo.push(command);
            QCOMPARE(state(), changed);
            // With "SW" two stages change, yet the stack holds one command, so one undo is enough
            // to bring both back.
            QCOMPARE(undo.count(), 1);
            undo.undo();
            QCOMPARE(state(), QString());
            // Empties the stack so that the count of 1 also holds in the next round.
            undo.clear();
        }
    }

    // Commands for a stage that is not there, or whose frame went, change
    // nothing and do not crash.
    void stageSettingsWithoutTheStage()
    {
        WStageTestServices services;
        auto e = shown();
        QUndoStack undo;
        // Pushed while there is no north stage, so its first redo has no frame to act on and no
        // old values to go back to.
        undo.push(new nsCmdSubdocument::WCmdChangeStageQualifierSettings(e.get(), WBorderLayout::North, 0, 0, 0, 0, 0, 0));
        WStageFrame* frame = e->addStageWidget(WBorderLayout::North)->stageFrame();
        const QString fresh = settings(frame);
        undo.push(new nsCmdSubdocument::WCmdChangeStageDisplaySettings(e.get(), WBorderLayout::North, 0, 0, 0, 3,
                                                                       Qt::red));
        // The qualifiers were asked for before the stage existed: untouched.
        QCOMPARE(settings(frame), fresh.left(6) + QStringLiteral(" plain 3 #ff0000"));
        // The stage is taken away directly and not through the stack, so both commands now stand
        // for a frame that is gone. The two undos and the redo must cope with that, and must not
        // create a stage; frame is not used after this line.
        e->removeStageWidget(WBorderLayout::North);
        undo.undo();
        undo.undo();
        undo.redo();
        QVERIFY(!e->stage(WBorderLayout::North));
    }

    void addAndUndo()
    {
        WStageTestServices services;
        auto e = shown();
        QUndoStack stack;
        // Push already runs the add, so the stage is there without a separate redo; the explicit
        // redo further down checks the second run.
        stack.push(new nsCmdContainer::WCmdAddStage(e.get(), WBorderLayout::East));
        QVERIFY(e->stage(WBorderLayout::East));
        stack.undo();
        QVERIFY(!e->stage(WBorderLayout::East));
        stack.redo();
        QVERIFY(e->stage(WBorderLayout::East));
    }

    // What was put on an added stage survives undoing and redoing the add.
    void addUndoRedoBringsBackWhatWasOnTheStage()
    {
        WStageTestServices services;
        auto e = shown();
        QUndoStack undo;
        auto* add = new nsCmdContainer::WCmdAddStage(e.get(), WBorderLayout::West);
        QCOMPARE(add->className(), QStringLiteral("nsCmdContainer::WCmdAddStage"));
        // An id of -1 tells QUndoStack not to merge the command with its neighbours, so each add
        // stays a step of its own.
        QCOMPARE(add->id(), -1);
        undo.push(add);
        WStage* west = e->stage(WBorderLayout::West);
        QVERIFY(west);
        // The size, the stack and its grid are all put on the stage after the push. The command
        // could not know them when it was made, so they can return on redo only if undo keeps
        // them.
        west->resizeTo(0.3, true);
        auto* stack = new WDrawableStack(west->stageFrame());
        stack->setGeometry(QRect(10, 100, 80, 200));
        west->stageFrame()->addChildContainer(stack);
        auto* grid = new WTestStackable(nullptr);
        grid->setDisplayName(QStringLiteral("places"));
        stack->addDrawable(grid);
        // Copied as a value before the undo, so it can be compared with the frame that redo
        // brings, whether or not that is the same object.
        const QUuid frameId = west->stageFrame()->guid();
        undo.undo();
        QVERIFY(!e->stage(WBorderLayout::West));
        undo.redo();
        WStage* back = e->stage(WBorderLayout::West);
        QVERIFY(back);
        QCOMPARE(back->percentSize(), 0.3);
        QCOMPARE(back->stageFrame()->guid(), frameId);
        QCOMPARE(back->stageFrame()->childContainers().size(), 1);
        QVERIFY(e->stackStore().findStackableByName(QStringLiteral("places")));
    }

    void aStageThatDoesNotFitIsNotAddedNorRemovedOnUndo()
    {
        WStageTestServices services;
        auto e = shown();
        WStage* south = e->addStageWidget(WBorderLayout::South);
        auto* s = new WTestStackable(south->stageFrame());
        // The stackable is 4000 high in a window of 700, and South is also taken to 0.75, which
        // leaves North without the room it needs.
        s->setGeometry(QRect(0, -2000, 50, 4000));
        south->stageFrame()->addChildContainer(s);
        south->resizeTo(0.75, true);
        QUndoStack stack;
        auto* add = new nsCmdContainer::WCmdAddStage(e.get(), WBorderLayout::North);
        stack.push(add);
        // A refused add still sits on the stack as a step, so added() is how the command tells
        // that it did nothing. Its undo must then leave the borders alone, and South must still be
        // the very same object.
        QVERIFY(!add->added());
        QVERIFY(!e->stage(WBorderLayout::North));
        stack.undo();
        QCOMPARE(e->stage(WBorderLayout::South), south);
    }

    void deleteAndUndoBringsTheContentBack()
    {
        WStageTestServices services;
        auto e = shown();
        WStage* west = e->addStageWidget(WBorderLayout::West);
        west->resizeTo(0.3, true);
        auto* stack = new WDrawableStack(west->stageFrame());
        stack->setGeometry(QRect(10, 100, 80, 200));
        west->stageFrame()->addChildContainer(stack);
        auto* grid = new WTestStackable(nullptr);
        grid->setDisplayName(QStringLiteral("people"));
        stack->addDrawable(grid);
        QUndoStack undo;
        undo.push(new nsCmdContainer::WCmdDeleteStage(e.get(), WBorderLayout::West));
        QVERIFY(!e->stage(WBorderLayout::West));
        // Deleting the stage must also take its grid out of the environment's stack store, not
        // just off the screen. The undo has to enter it there again, which the search by name
        // checks.
        QCOMPARE(e->stackStore().rowCount(), 0);
        undo.undo();
        WStage* back = e->stage(WBorderLayout::West);
        QVERIFY(back);
        QCOMPARE(back->percentSize(), 0.3);
        QCOMPARE(back->stageFrame()->childContainers().size(), 1);
        QVERIFY(e->stackStore().findStackableByName(QStringLiteral("people")));
    }

    void resizeAndUndo()
    {
        WStageTestServices services;
        auto e = shown();
        WStage* south = e->addStageWidget(WBorderLayout::South);
        QUndoStack undo;
        // The stage is added at 0.35 and goes to 0.5 here; the command has to remember the 0.35
        // itself, as undo is given no size.
        undo.push(new nsCmdContainer::WCmdResizeStage(e.get(), WBorderLayout::South, 0.5));
        QCOMPARE(south->percentSize(), 0.5);
        undo.undo();
        QCOMPARE(south->percentSize(), 0.35);
    }

    void removeModeReleaseIsOneStep()
    {
        WStageTestServices services;
        auto e = shown();
        WStage* south = e->addStageWidget(WBorderLayout::South);
        south->resizeTo(0.4, true);
        // What a release on the stage in remove-stage mode sends.
        auto* step = new QUndoCommand(QStringLiteral("Delete stage"));
        // Both commands are children of step, which owns them and runs them in order on redo and
        // in reverse on undo. The undo therefore brings the stage back first and only then sets
        // its size; made the other way round, the resize would be undone while no stage was there.
        new nsCmdContainer::WCmdResizeStage(e.get(), WBorderLayout::South, south->percentSize(), step);
        new nsCmdContainer::WCmdDeleteStage(e.get(), WBorderLayout::South, step);
        // This goes on the environment's own undo stack, not a local one as in the other tests.
        e->undoStack()->push(step);
        QVERIFY(!e->stage(WBorderLayout::South));
        e->undoStack()->undo();
        QVERIFY(e->stage(WBorderLayout::South));
        QCOMPARE(e->stage(WBorderLayout::South)->percentSize(), 0.4);
    }
};

PARLANCE_TEST(tst_StageCommands)
#include "tst_StageCommands.moc"
