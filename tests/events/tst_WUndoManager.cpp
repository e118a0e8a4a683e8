/*
 * Checks how the undo manager handles commands: it runs them on the active stack, refuses those
 * emitted by another object while one object holds exclusive access, and without a stack runs and
 * frees them at once. JournalCommand logs its redo, undo and deletion, so a test reads order,
 * number of runs and ownership from m_journal. ActionSender delivers commands by signal, while
 * tests also call action() directly; the two ways differ under exclusive access. init() and
 * cleanup() give each run a stack of its own on the one shared manager.
 */
#include "PellixGuiApp.h"
#include "WTestRegistry.h"
#include "WUndoManager.h"

#include <QAction>
#include <QKeySequence>
#include <QPointer>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QUndoCommand>
#include <QUndoStack>
#include <memory>

namespace {

// A command that writes what happens to it into a shared journal.
class JournalCommand : public QUndoCommand
{
public:
    JournalCommand(const QString& name, QStringList* journal) : QUndoCommand(name), m_name(name), m_journal(journal) {}
    // A delete entry shows when the command is freed: none while a stack keeps it, one as soon as
    // the manager drops it.
    ~JournalCommand() override { m_journal->append(QStringLiteral("delete ") + m_name); }
    void redo() override { m_journal->append(QStringLiteral("redo ") + m_name); }
    void undo() override { m_journal->append(QStringLiteral("undo ") + m_name); }

private:
    QString m_name;
    QStringList* m_journal;
};

} // namespace

// Emits actions the way documents, drawables and managers do.
class ActionSender : public QObject
{
    Q_OBJECT
public:
    explicit ActionSender(WUndoManager* manager)
    {
        // Sender and manager live in one thread, so the connection is direct: the slot has
        // finished when send() returns and the journal can be read at once.
        connect(this, &ActionSender::doAction, manager, &WUndoManager::action);
    }
    void send(QUndoCommand* command) { emit doAction(command); }
signals:
    void doAction(QUndoCommand*);
};

class tst_WUndoManager : public QObject
{
    Q_OBJECT

    WUndoManager* m_manager = nullptr;
    QStringList m_journal;
    // Declared after m_journal and so destroyed before it, since deleting the stack deletes its
    // commands, and their destructors still write to the journal.
    std::unique_ptr<QUndoStack> m_stack;

private slots:
    void initTestCase()
    {
        if (!PellixGuiApp::exists())
            QSKIP("The undo manager belongs to the GUI application object, which this runner does not make.");
        m_manager = WUndoManager::mgr();
        QVERIFY2(m_manager, "The GUI application object holds no undo manager.");
    }

    // Runs before each test and each data row. Clearing the journal also removes the delete
    // entries that the last cleanup() caused by resetting the stack.
    void init()
    {
        m_journal.clear();
        m_stack = std::make_unique<QUndoStack>();
        m_manager->releaseExclusiveAccess();
        m_manager->setCurrentUndoStack(m_stack.get());
    }

    void cleanup()
    {
        m_manager->releaseExclusiveAccess();
        m_manager->setCurrentUndoStack(nullptr);
        m_stack.reset();
    }

    void actionsCarryTheirNamesAndShortcuts()
    {
        QAction* undo = m_manager->undoAction();
        QAction* redo = m_manager->redoAction();
        QVERIFY(undo && redo);
        QCOMPARE(undo->objectName(), QStringLiteral("Undo"));
        QCOMPARE(redo->objectName(), QStringLiteral("Redo"));
        QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(redo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));

        // The actions follow the active stack.
        QVERIFY(!undo->isEnabled());
        m_manager->action(new JournalCommand(QStringLiteral("Type"), &m_journal));
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo Type"));
        QVERIFY(!redo->isEnabled());
        m_manager->undo();
        QCOMPARE(redo->text(), QStringLiteral("&Redo Type"));
        QVERIFY(redo->isEnabled());
    }

    void exclusiveAccess_data()
    {
        QTest::addColumn<QString>("holder");  // "", "A", "gone" (destroyed), "released"
        QTest::addColumn<QString>("emitter"); // "A", "B" or "direct"
        QTest::addColumn<bool>("accepted");

        QTest::newRow("no holder, B emits") << "" << "B" << true;
        QTest::newRow("holder emits") << "A" << "A" << true;
        QTest::newRow("other object emits") << "A" << "B" << false;
        // A direct call has no emitting object to compare with the holder and is let through,
        // while the same command emitted by B would be refused.
        QTest::newRow("direct call while held") << "A" << "direct" << true;
        QTest::newRow("holder destroyed") << "gone" << "B" << true;
        QTest::newRow("access released") << "released" << "B" << true;
    }

    void exclusiveAccess()
    {
        QFETCH(QString, holder);
        QFETCH(QString, emitter);
        QFETCH(bool, accepted);

        // On the heap, so that the gone row can destroy the holder in mid-test; b lives to the end
        // of the test.
        auto a = std::make_unique<ActionSender>(m_manager);
        ActionSender b(m_manager);
        if (!holder.isEmpty())
            m_manager->setExclusiveAccess(a.get());
        if (holder == QLatin1String("gone"))
            a.reset();
        else if (holder == QLatin1String("released"))
            m_manager->releaseExclusiveAccess();

        // Receivers of the refusal must still see the command alive.
        QStringList journalAtDenial;
        QUndoCommand* deniedCommand = nullptr;
        QObject* deniedSender = nullptr;
        // The lambda holds locals by reference, so the connection is cut below right after the
        // command is sent; the context object outlives this function and would not end it in time.
        connect(m_manager, &WUndoManager::actionDenied, this,
                [&](QUndoCommand* command, QObject* sender) {
                    deniedCommand = command;
                    deniedSender = sender;
                    // A copy taken during the signal. Empty means that the command was neither run
                    // nor freed yet; the delete entry follows once the receivers have returned.
                    journalAtDenial = m_journal;
                    QCOMPARE(command->text(), QStringLiteral("Edit"));
                });

        // The manager takes ownership in either case. A refused command is already freed when the
        // checks below run, so its pointer is compared but not read.
        auto* command = new JournalCommand(QStringLiteral("Edit"), &m_journal);
        if (emitter == QLatin1String("A"))
            a->send(command);
        else if (emitter == QLatin1String("B"))
            b.send(command);
        else
            m_manager->action(command);
        disconnect(m_manager, &WUndoManager::actionDenied, this, nullptr);

        if (accepted) {
            QCOMPARE(m_journal, QStringList{QStringLiteral("redo Edit")});
            QCOMPARE(m_stack->count(), 1);
            QVERIFY(!deniedCommand);
        } else {
            // No redo entry stands before the deletion, so the refused change was not made at all.
            QCOMPARE(m_journal, QStringList{QStringLiteral("delete Edit")});
            QCOMPARE(m_stack->count(), 0);
            QCOMPARE(deniedCommand, command);
            QCOMPARE(deniedSender, static_cast<QObject*>(&b));
            QVERIFY(journalAtDenial.isEmpty());
        }
    }

    void withoutActiveStackCommandsRunAndAreNotKept()
    {
        m_manager->setCurrentUndoStack(nullptr);
        QVERIFY(!m_manager->currentUndoStack());
        QVERIFY(!m_manager->canUndo());
        QVERIFY(!m_manager->canRedo());
        m_manager->undo();
        m_manager->redo();
        m_manager->macroBegin(QStringLiteral("Nothing"));
        m_manager->macroEnd();

        // With nothing to keep it on, the change is still made: run once,
        // then freed, and kept nowhere.
        ActionSender sender(m_manager);
        sender.send(new JournalCommand(QStringLiteral("Unkept"), &m_journal));
        QCOMPARE(m_journal, (QStringList{QStringLiteral("redo Unkept"), QStringLiteral("delete Unkept")}));
        QCOMPARE(m_stack->count(), 0);
    }

    void destroyedStackIsNoLongerActive()
    {
        m_manager->action(new JournalCommand(QStringLiteral("One"), &m_journal));
        QVERIFY(m_manager->canUndo());
        m_stack.reset();
        QVERIFY(!m_manager->currentUndoStack());
        QVERIFY(!m_manager->canUndo());
        m_manager->undo();
        // Run and freed, kept on no stack.
        m_manager->action(new JournalCommand(QStringLiteral("Two"), &m_journal));
        // The journal is redo One, delete One, redo Two, delete Two; mid(4 - 2) picks the last
        // two.
        QCOMPARE(m_journal.mid(m_journal.size() - 2),
                 (QStringList{QStringLiteral("redo Two"), QStringLiteral("delete Two")}));
    }

    void activeStackDecidesWhereEditsGo()
    {
        QUndoStack other;
        m_manager->action(new JournalCommand(QStringLiteral("First"), &m_journal));
        m_manager->setCurrentUndoStack(&other);
        QCOMPARE(m_manager->currentUndoStack(), &other);
        QVERIFY(!m_manager->canUndo());
        m_manager->action(new JournalCommand(QStringLiteral("Second"), &m_journal));
        m_manager->undo();
        QCOMPARE(m_journal.last(), QStringLiteral("undo Second"));
        // Index 1 means First is still applied there: the undo went to the other stack.
        QCOMPARE(m_stack->index(), 1);

        m_manager->setCurrentUndoStack(m_stack.get());
        QVERIFY(m_manager->canUndo());
        QVERIFY(!m_manager->canRedo());
        m_manager->undo();
        QCOMPARE(m_journal.last(), QStringLiteral("undo First"));
        m_manager->setCurrentUndoStack(nullptr);
    }

    void macroIsOneStep()
    {
        m_manager->action(new JournalCommand(QStringLiteral("Before"), &m_journal));
        m_manager->macroBegin(QStringLiteral("Paste"));
        m_manager->action(new JournalCommand(QStringLiteral("a"), &m_journal));
        m_manager->action(new JournalCommand(QStringLiteral("b"), &m_journal));
        m_manager->macroEnd();

        // Before is one entry and the macro Paste is the other; a and b are inside it.
        QCOMPARE(m_stack->count(), 2);
        QCOMPARE(m_manager->undoAction()->text(), QStringLiteral("&Undo Paste"));

        m_journal.clear();
        m_manager->undo();
        // Undoing goes backwards through the macro, b before a, and the redo below goes forwards,
        // since a later part may build on an earlier one.
        QCOMPARE(m_journal, (QStringList{QStringLiteral("undo b"), QStringLiteral("undo a")}));
        QVERIFY(m_manager->canUndo());
        QCOMPARE(m_manager->redoAction()->text(), QStringLiteral("&Redo Paste"));

        m_journal.clear();
        m_manager->redo();
        QCOMPARE(m_journal, (QStringList{QStringLiteral("redo a"), QStringLiteral("redo b")}));
    }

    // The tool buttons keep their label and size whatever the step is
    // called ("Undo Choose symbol" pushed every button after it along);
    // the menu entry and the tool tip name the step.
    void toolButtonsKeepTheirSize()
    {
        QToolBar bar;
        // With the text shown, a label that grew with the step's name would widen the button's
        // size hint.
        bar.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        bar.addAction(m_manager->undoAction());
        bar.addAction(m_manager->redoAction());
        bar.show();
        QWidget* undoButton = bar.widgetForAction(m_manager->undoAction());
        QWidget* redoButton = bar.widgetForAction(m_manager->redoAction());
        QVERIFY(undoButton && redoButton);
        const QSize undoSize = undoButton->sizeHint();
        const QSize redoSize = redoButton->sizeHint();
        m_manager->action(new JournalCommand(QStringLiteral("Choose symbol and a long name"), &m_journal));
        m_manager->action(new JournalCommand(QStringLiteral("Change the symbol size of every word"), &m_journal));
        // One undo after two commands leaves a long name on both sides: the first command to undo,
        // the second to redo.
        m_manager->undo();
        QCOMPARE(m_manager->undoAction()->text(), QStringLiteral("&Undo Choose symbol and a long name"));
        QCOMPARE(m_manager->undoAction()->toolTip(), QStringLiteral("Undo Choose symbol and a long name"));
        QCOMPARE(m_manager->redoAction()->toolTip(), QStringLiteral("Redo Change the symbol size of every word"));
        QCOMPARE(static_cast<QToolButton*>(undoButton)->text(), QStringLiteral("Undo"));
        QCOMPARE(static_cast<QToolButton*>(redoButton)->text(), QStringLiteral("Redo"));
        QCOMPARE(undoButton->sizeHint(), undoSize);
        QCOMPARE(redoButton->sizeHint(), redoSize);
    }

    void undoCommandIdsAreStable()
    {
        const int first = m_manager->undoCommandId(QStringLiteral("tst_WUndoManager::First"));
        // QUndoCommand uses -1 as the id that rules out merging, so an id handed out for commands
        // must not be negative.
        QVERIFY(first >= 0);
        QCOMPARE(m_manager->undoCommandId(QStringLiteral("tst_WUndoManager::First")), first);
        const int second = m_manager->undoCommandId(QStringLiteral("tst_WUndoManager::Second"));
        // Ids are handed out in sequence, and asking again for a known name does not use one up:
        // two requests for First still leave second at first + 1.
        QCOMPARE(second, first + 1);
        QCOMPARE(m_manager->undoCommandId(QStringLiteral("tst_WUndoManager::First")), first);
    }

    void modeChangeEndsExclusiveAccess_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("to design mode") << int(PellixGuiApp::DesignMode);
        QTest::newRow("to use mode") << int(PellixGuiApp::UseMode);
    }

    void modeChangeEndsExclusiveAccess()
    {
        QFETCH(int, mode);
        PellixGuiApp& app = PellixGuiApp::app();
        const PellixGuiApp::ApplicationMode before = app.applicationMode();

        ActionSender holder(m_manager);
        ActionSender other(m_manager);
        m_manager->setExclusiveAccess(&holder);
        // A row whose mode is already set is not skipped, so setting the same mode again must end
        // the access too.
        app.setApplicationMode(PellixGuiApp::ApplicationMode(mode));
        other.send(new JournalCommand(QStringLiteral("After"), &m_journal));
        QCOMPARE(m_journal, QStringList{QStringLiteral("redo After")});
        QCOMPARE(m_stack->count(), 1);
        // The history made in one mode is not undone from the other: it
        // goes with the change of mode, and the stack is clean again.
        m_stack->setClean();
        // The clean mark was set after one command, at index 1; Later moves the index to 2, so the
        // stack counts as changed until the mode change below clears it.
        other.send(new JournalCommand(QStringLiteral("Later"), &m_journal));
        QVERIFY(!m_stack->isClean());
        app.setApplicationMode(before);
        // Delete entries without undo entries: the commands are dropped in the order they were
        // pushed, and their changes stay made.
        QCOMPARE(m_journal,
                 (QStringList{"redo After", "redo Later", "delete After", "delete Later"}));
        QCOMPARE(m_stack->count(), 0);
        QVERIFY(m_stack->isClean());
    }
};

PARLANCE_TEST(tst_WUndoManager)
#include "tst_WUndoManager.moc"
