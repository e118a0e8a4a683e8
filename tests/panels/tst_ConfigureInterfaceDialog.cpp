/*
 * Works the configure-interface dialog as a user would and compares the real tool bars of a main
 * window with the expected arrangement. init() builds a window with five actions, a tool-bar
 * manager and one default bar; a test then opens a scripted dialog on them, edits through the
 * lists and slots, and reads the result as text. The dialog holds on to the manager and the
 * window, so it is opened after them and destroyed before them. Template files go into a temporary
 * folder. The last tests cover the load/save file dialog by itself.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "QtFullToolBarManager.h"
#include "QtToolBarManager.h"
#include "WConfigureInterfaceDialog.h"
#include "WLoadSaveInterfaceDialog.h"
#include "WSimpleFileWidget.h"
#include "WToolBar.h"
#include "WToolBarManager.h"
#include "WEnvironment.h"
#include "WEnvironmentWindow.h"
#include "WUserEventManager.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// The tool bars of a window as "objectName: action action | action", one
// per tool bar, sorted by name; "|" is a separator.
QStringList arrangementOf(const QMainWindow& window)
{
    // The result for the window that init() builds is one entry, "Main: save | open".
    QStringList out;
    const QList<QToolBar*> bars = window.findChildren<QToolBar*>();
    for (const QToolBar* bar : bars) {
        // Bars that are children of the window but not laid out in it are left out, so a bar taken
        // out of the layout counts as gone.
        if (window.toolBarArea(const_cast<QToolBar*>(bar)) == Qt::NoToolBarArea)
            continue;
        QStringList parts;
        for (const QAction* a : bar->actions())
            parts << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        out << bar->objectName() + QStringLiteral(": ") + parts.join(QLatin1Char(' '));
    }
    // findChildren() follows the order of the child list, which changes when bars are made anew;
    // sorting makes lists from before and after comparable.
    out.sort();
    return out;
}

// Gives the same notation for one bar without its name. A trailing separator stays visible, as in
// "save |", and an empty bar gives an empty string.
QString toolBarShape(const QToolBar* bar)
{
    QStringList parts;
    for (const QAction* a : bar->actions())
        parts << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return parts.join(QLatin1Char(' '));
}

// The dialog with its file chooser and message boxes replaced: the names
// to choose are queued, the messages recorded.
class ScriptedConfigureDialog : public WConfigureInterfaceDialog
{
public:
    using WConfigureInterfaceDialog::WConfigureInterfaceDialog;
    // Taken from the front, one name for each time the chooser is opened.
    QStringList toChoose;
    QStringList messages;
    // The type passed at each opening, in order, so a test can tell saving from opening.
    QList<int> chooserTypes;

protected:
    QString chooseTemplateFile(int type) override
    {
        chooserTypes << type;
        // With the queue empty the answer is an empty name, which is how a test plays a cancelled
        // chooser.
        return toChoose.isEmpty() ? QString() : toChoose.takeFirst();
    }
    void showCritical(const QString& text) override { messages << text; }
};

// Answers the removal question from a variable and counts questions and failures, so that no
// message box stops the test.
class ConfirmingLoadSaveDialog : public WLoadSaveInterfaceDialog
{
public:
    using WLoadSaveInterfaceDialog::WLoadSaveInterfaceDialog;
    bool answer = true;
    int asked = 0;
    int failures = 0;

protected:
    bool confirmRemoval() override
    {
        ++asked;
        return answer;
    }
    void reportRemovalFailed() override { ++failures; }
};
} // namespace

// The tool bars a user edits in the configure-interface dialog: every step
// shows on the real tool bars at once, and a rejection brings back the
// arrangement from the opening.
class tst_ConfigureInterfaceDialog : public QObject
{
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_window;
    // Works on the window's tool bars, so it is made after the window and destroyed before it.
    std::unique_ptr<QtToolBarManager> m_model;
    std::unique_ptr<ScriptedConfigureDialog> m_dialog;
    std::unique_ptr<QTemporaryDir> m_folders;
    // Looks actions up by object name. The window is their parent and deletes them; the hash only
    // borrows the pointers.
    QHash<QString, QAction*> m_actions;
    // Becomes null by itself if the bar is deleted, which lets a test check that the default bar
    // survived.
    QPointer<WToolBar> m_main;

    QtFullToolBarManager* manager() const { return m_model->fullManager(); }

    // Makes an action the current entry of the tree, ready for rightClicked(). The name has to be
    // one that init() registered, or "|" for the separator entry.
    void selectAction(const QString& name)
    {
        QTreeWidget* tree = m_dialog->actionTree();
        if (name == QLatin1String("|")) {
            tree->setCurrentItem(tree->findItems(QStringLiteral("< SEPARATOR >"), Qt::MatchExactly).value(0));
            return;
        }
        // The tree shows texts without the mnemonic mark, so "Cu&t" is looked up as "Cut";
        // remove() works on a copy and leaves the action's text alone. The search is recursive
        // because actions sit below their category.
        const QList<QTreeWidgetItem*> found =
            tree->findItems(m_actions.value(name)->text().remove(QLatin1Char('&')), Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY2(found.size() == 1, qPrintable(name));
        tree->setCurrentItem(found.first());
    }
    void selectToolBar(const QString& name)
    {
        const QList<QListWidgetItem*> found = m_dialog->toolBarList()->findItems(name, Qt::MatchExactly);
        // Exactly one match is required, so a test cannot go on with the wrong one of two bars of
        // the same name.
        QVERIFY2(found.size() == 1, qPrintable(name));
        m_dialog->toolBarList()->setCurrentItem(found.first());
    }
    // Types the name into the in-place editor that a new tool bar opens
    // and confirms it, as a user does.
    void renameCurrent(const QString& name)
    {
        QListWidget* list = m_dialog->toolBarList();
        // A bar just made has its editor open already. Otherwise renameClicked() opens one for the
        // current entry.
        if (!list->findChild<QLineEdit*>())
            m_dialog->renameClicked();
        auto* editor = list->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits after the key, from the event loop.
        QTRY_COMPARE(list->currentItem()->text(), name);
    }
    // Reads the dialog's list of buttons, not the tool bar itself; comparing both shows whether
    // they agree. Separators appear here as "< SEPARATOR >".
    QStringList buttonTexts() const
    {
        QStringList out;
        for (int i = 0; i < m_dialog->currentToolBarList()->count(); ++i)
            out << m_dialog->currentToolBarList()->item(i)->text();
        return out;
    }
    // Looks the bar up afresh, so checks after a restored arrangement do not depend on it being
    // the same object as before.
    QToolBar* toolBarNamed(const QString& name) const
    {
        for (QToolBar* bar : m_window->findChildren<QToolBar*>())
            if (bar->objectName() == name)
                return bar;
        return nullptr;
    }
    // Folders, mode and manager are all set before show(), so the dialog has them when the session
    // starts. Mode 2 is the document interface, 1 the launcher interface. Calling it again
    // replaces the former dialog.
    void openDialog(int modeType = 2)
    {
        m_dialog = std::make_unique<ScriptedConfigureDialog>(m_window.get());
        m_dialog->setTemplateFolder(m_folders->filePath(QStringLiteral("templates")));
        m_dialog->setUserInterfaceFolder(m_folders->filePath(QStringLiteral("user")));
        m_dialog->setModeType(modeType);
        m_dialog->setToolBarManager(m_model.get());
        m_dialog->show();
    }

private slots:
    void init()
    {
        m_folders = std::make_unique<QTemporaryDir>();
        // Only the template folder is made; the "user" folder is left out, so a test can see
        // whether something was written there.
        QVERIFY(QDir().mkpath(m_folders->filePath(QStringLiteral("templates"))));
        m_window = std::make_unique<QMainWindow>();
        m_window->resize(800, 600);
        m_model = std::make_unique<QtToolBarManager>();
        manager()->setMainWindow(m_window.get());
        // The former window deleted the actions these pointers referred to.
        m_actions.clear();
        const QList<std::pair<const char*, const char*>> file{{"save", "&Save"}, {"open", "&Open"}, {"print", "&Print"}};
        const QList<std::pair<const char*, const char*>> edit{{"cut", "Cu&t"}, {"copy", "&Copy"}};
        // Puts save, open and print under "File", cut and copy under "Edit". The object name
        // identifies an action in the tests, while the text is what the dialog shows.
        for (const auto& [category, list] : {std::pair{"File", file}, std::pair{"Edit", edit}}) {
            for (const auto& [name, text] : list) {
                auto* action = new QAction(QString::fromLatin1(text), m_window.get());
                action->setObjectName(QString::fromLatin1(name));
                m_actions.insert(action->objectName(), action);
                manager()->addAction(action, QString::fromLatin1(category));
            }
        }
        m_main = new WToolBar(QStringLiteral("Main"), m_window.get());
        // Only two of the five actions go on the bar; print, cut and copy remain for the tests to
        // add.
        m_main->addAction(m_actions.value("save"));
        m_main->addSeparator();
        m_main->addAction(m_actions.value("open"));
        // A known starting size, which the button-size and rejection tests compare against.
        m_main->setIconSize(QSize(24, 24));
        m_window->addToolBar(Qt::TopToolBarArea, m_main);
        // The manager is told about the bar once its actions are in place and the window has it.
        manager()->addToolBarActions(m_main);
    }
    void cleanup()
    {
        // The dialog goes first because it points to both the manager and the window. The folders
        // go last, after whatever was given paths into them.
        m_dialog.reset();
        m_model.reset();
        m_window.reset();
        m_folders.reset();
    }

    void listsShowCategoriesAndToolBars()
    {
        openDialog();
        QTreeWidget* tree = m_dialog->actionTree();
        // Sorted by text: the separator entry sorts among the categories.
        QStringList top;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            top << tree->topLevelItem(i)->text(0);
        QCOMPARE(top, (QStringList{"< SEPARATOR >", "Edit", "File"}));
        // Index 2 is "File", as the sorted list just compared shows.
        QTreeWidgetItem* fileEntry = tree->topLevelItem(2);
        QStringList children;
        for (int i = 0; i < fileEntry->childCount(); ++i)
            children << fileEntry->child(i)->text(0);
        // Sorted as well: init() added them as save, open, print.
        QCOMPARE(children, (QStringList{"Open", "Print", "Save"}));

        QCOMPARE(m_dialog->toolBarList()->count(), 1);
        QListWidgetItem* mainEntry = m_dialog->toolBarList()->item(0);
        QCOMPARE(mainEntry->text(), QStringLiteral("Main"));
        // Without the editable flag the name cannot be changed in place by a double click either.
        QVERIFY(!(mainEntry->flags() & Qt::ItemIsEditable));
        QCOMPARE(buttonTexts(), (QStringList{"Save", "< SEPARATOR >", "Open"}));
        // A default tool bar is neither removed nor renamed.
        QVERIFY(!m_dialog->findChild<QToolButton*>(QStringLiteral("removeButton"))->isEnabled());
        QVERIFY(!m_dialog->findChild<QToolButton*>(QStringLiteral("renameButton"))->isEnabled());
        QVERIFY(m_main->highlight());
        // The slot is called although its button is disabled, so the refusal to remove a default
        // bar has to be in the slot too.
        m_dialog->removeClicked();
        QVERIFY(m_main);
        QCOMPARE(toolBarShape(m_main), QStringLiteral("save | open"));
    }

    // Each step names the button tree entry to add ("+name", "+|" for a
    // separator), a row to select ("@row"), or a button ("<", "up", "down").
    void buttonEdits_data()
    {
        // The dialog opens with the last entry selected, so rows without an "@" step start at row
        // 2 of "save | open". Thus "+print" lands at 3 and "+cut" at 4.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("toolBar");
        QTest::addColumn<int>("selected");
        QTest::newRow("add behind the selection") << QStringList{"@0", "+print"} << "save print | open" << 1;
        QTest::newRow("add at the end") << QStringList{"+print", "+cut"} << "save | open print cut" << 4;
        // Separators may repeat, unlike actions: with row 0 selected the first goes to 1 and the
        // second to 2, in front of the one that was there.
        QTest::newRow("separator, twice") << QStringList{"@0", "+|", "+|"} << "save | | | open" << 2;
        // Save leaves row 0, which gives "| open", and then goes behind the selected open, to row
        // 2.
        QTest::newRow("an action already there moves") << QStringList{"@2", "+save"} << "| open save" << 2;
        QTest::newRow("re-adding the selected one changes nothing") << QStringList{"@0", "+save"} << "save | open" << 0;
        QTest::newRow("remove the last: the one before is selected") << QStringList{"<"} << "save |" << 1;
        QTest::newRow("remove the first") << QStringList{"@0", "<"} << "| open" << 0;
        // Three entries and four removals: the last one meets an empty list and has to do nothing.
        // No row is then selected, which is -1.
        QTest::newRow("remove everything") << QStringList{"<", "<", "<", "<"} << "" << -1;
        QTest::newRow("up") << QStringList{"up"} << "save open |" << 1;
        // Open goes from row 2 to 1 to 0, and the third step leaves it there.
        QTest::newRow("up stops at the first") << QStringList{"up", "up", "up"} << "open save |" << 0;
        QTest::newRow("down") << QStringList{"@0", "down"} << "| save open" << 1;
        QTest::newRow("down stops at the last") << QStringList{"down"} << "save | open" << 2;
    }
    void buttonEdits()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, toolBar);
        QFETCH(int, selected);
        openDialog();
        // Listens only after the opening, so signals sent while the dialog fills its lists do not
        // count as edits.
        QSignalSpy applied(m_dialog.get(), &WConfigureInterfaceDialog::changesApplied);
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1Char('+'))) {
                selectAction(step.mid(1));
                m_dialog->rightClicked();
            } else if (step.startsWith(QLatin1Char('@'))) {
                m_dialog->currentToolBarList()->setCurrentRow(step.mid(1).toInt());
            } else if (step == QLatin1String("<")) {
                m_dialog->leftClicked();
            } else if (step == QLatin1String("up")) {
                m_dialog->upClicked();
            } else if (step == QLatin1String("down")) {
                m_dialog->downClicked();
            }
        }
        // The real tool bar follows at once, and the list mirrors it.
        QCOMPARE(toolBarShape(m_main), toolBar);
        // The manager's own record has to keep up with the bar and the list, separators included.
        QCOMPARE(manager()->toolBarActions(m_main).size(), m_dialog->currentToolBarList()->count());
        QCOMPARE(m_dialog->currentToolBarList()->currentRow(), selected);
        // A row that ends in the opening arrangement may have changed nothing, so only the others
        // need a signal.
        QVERIFY(!applied.isEmpty() || toolBar == QLatin1String("save | open"));
        const int count = m_dialog->currentToolBarList()->count();
        // The buttons follow the selected row: in a list of three, row 0 allows only down, row 1
        // both, row 2 only up. With -1 none of the three is enabled.
        QCOMPARE(m_dialog->findChild<QPushButton*>(QStringLiteral("upButton"))->isEnabled(), selected > 0);
        QCOMPARE(m_dialog->findChild<QPushButton*>(QStringLiteral("downButton"))->isEnabled(),
                 selected >= 0 && selected < count - 1);
        QCOMPARE(m_dialog->findChild<QPushButton*>(QStringLiteral("leftButton"))->isEnabled(), selected >= 0);
    }

    void createRenameAndDeleteToolBar()
    {
        openDialog();
        // Set before the bar is made, so that 32 on the new bar can only come from the slider and
        // not from the 24 of the main one.
        m_dialog->iconSizeSlider()->setValue(32);
        m_dialog->newClicked();
        // The new tool bar is in the window at once, with the slider's size.
        QPointer<QToolBar> created = m_dialog->currentToolBar();
        QVERIFY(created);
        QCOMPARE(created->parentWidget(), m_window.get());
        QCOMPARE(m_window->toolBarArea(created), Qt::TopToolBarArea);
        QCOMPARE(created->windowTitle(), QStringLiteral("Custom Toolbar"));
        QCOMPARE(created->iconSize(), QSize(32, 32));
        QVERIFY(manager()->customToolBars().contains(created));
        QVERIFY(m_dialog->findChild<QToolButton*>(QStringLiteral("removeButton"))->isEnabled());

        // Renamed in place: the tool bar takes the name at the next step.
        renameCurrent(QStringLiteral("Mine"));
        // Adding a button is the step that carries the new name over to the bar. It also shows
        // that the edit goes to the new bar and leaves the main one alone.
        selectAction(QStringLiteral("print"));
        m_dialog->rightClicked();
        QCOMPARE(created->objectName(), QStringLiteral("Mine"));
        QCOMPARE(created->windowTitle(), QStringLiteral("Mine"));
        QCOMPARE(toolBarShape(created), QStringLiteral("print"));
        QCOMPARE(toolBarShape(m_main), QStringLiteral("save | open"));

        // Selecting another tool bar moves the highlight.
        QVERIFY(qobject_cast<WToolBar*>(created.data())->highlight());
        selectToolBar(QStringLiteral("Main"));
        QVERIFY(!qobject_cast<WToolBar*>(created.data())->highlight());
        QVERIFY(m_main->highlight());

        selectToolBar(QStringLiteral("Mine"));
        m_dialog->removeClicked();
        // The bar is deleted at once, without waiting for the event loop, and the selection falls
        // back to the main bar with its buttons listed.
        QVERIFY(!created);
        QCOMPARE(m_dialog->toolBarList()->count(), 1);
        QCOMPARE(m_dialog->toolBarList()->currentItem()->text(), QStringLiteral("Main"));
        QCOMPARE(buttonTexts(), (QStringList{"Save", "< SEPARATOR >", "Open"}));

        // OK keeps what was made.
        m_dialog->newClicked();
        QPointer<QToolBar> kept = m_dialog->currentToolBar();
        m_dialog->okClicked();
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(kept);
        // The highlight marks the bar being edited, so it has to be off once the dialog is closed.
        QVERIFY(!qobject_cast<WToolBar*>(kept.data())->highlight());
    }

    void buttonSizeForOneOrAll()
    {
        openDialog();
        m_dialog->newClicked();
        QToolBar* created = m_dialog->currentToolBar();
        // With this choice the slider changes the current bar only, so the main one keeps its 24.
        m_dialog->findChild<QRadioButton*>(QStringLiteral("selectedBarsRadioBtn"))->setChecked(true);
        m_dialog->iconSizeSlider()->setValue(64);
        QCOMPARE(created->iconSize(), QSize(64, 64));
        QCOMPARE(m_main->iconSize(), QSize(24, 24));
        m_dialog->allBarsButton()->setChecked(true);
        // A value other than 64, since a slider sends no change signal when set to the value it
        // already has.
        m_dialog->iconSizeSlider()->setValue(48);
        QCOMPARE(created->iconSize(), QSize(48, 48));
        QCOMPARE(m_main->iconSize(), QSize(48, 48));
        QCOMPARE(m_dialog->findChild<QLabel*>(QStringLiteral("iconSizeIndicator"))->text(), QStringLiteral("48"));
    }

    void rejectionRestoresTheOpeningArrangement_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Re-load my default") << "reload";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("window closed") << "close";
    }
    void rejectionRestoresTheOpeningArrangement()
    {
        QFETCH(QString, how);
        openDialog();
        // Taken after the opening and before the first edit: this is the state a rejection has to
        // bring back.
        const QStringList before = arrangementOf(*m_window);
        // The edits cover both sides of the restoring: a bar that has to disappear, and the
        // default bar with a button taken off and another put on.
        m_dialog->newClicked();
        renameCurrent(QStringLiteral("Mine"));
        selectAction(QStringLiteral("cut"));
        m_dialog->rightClicked();
        selectToolBar(QStringLiteral("Main"));
        m_dialog->leftClicked();
        selectAction(QStringLiteral("print"));
        m_dialog->rightClicked();
        QVERIFY(arrangementOf(*m_window) != before);

        // However it goes, the user event manager hears once that a
        // dialog was quit.
        std::unique_ptr<QSignalSpy> quitted;
        if (WUserEventManager::mgr())
            quitted = std::make_unique<QSignalSpy>(WUserEventManager::mgr(), &WUserEventManager::dialogQuitted);
        // Cancel calls the slot directly, while the others go through a real click, a key press
        // and the close event. The arrangement must come out the same by all four.
        if (how == QLatin1String("cancel"))
            m_dialog->cancelClicked();
        else if (how == QLatin1String("reload"))
            QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("reloadDefaultButton")), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        else
            m_dialog->close();
        QVERIFY(!m_dialog->isVisible());
        if (quitted)
            QCOMPARE(quitted->size(), 1);
        QCOMPARE(arrangementOf(*m_window), before);
        // Looked up by name, since the restored bar need not be the object m_main pointed to.
        QToolBar* main = toolBarNamed(QStringLiteral("Main"));
        QVERIFY(main);
        QVERIFY(!qobject_cast<WToolBar*>(main)->highlight());
        QCOMPARE(main->iconSize(), QSize(24, 24));
    }

    // Closing the window of the environment current at the showing closes
    // the dialog and takes its edits back; a window closed after the
    // dialog was shown again for another environment no longer does.
    void closingTheEnvironmentWindowClosesTheDialog()
    {
        auto* first = new WEnvironment(false);
        WEnvironmentWindow firstWindow(*first);
        // The environment has to be current before the dialog is shown, because the showing
        // decides which window the dialog follows.
        first->setCurrent();
        QCOMPARE(WEnvironment::current(), first);
        openDialog();
        const QStringList before = arrangementOf(*m_window);
        selectAction(QStringLiteral("print"));
        m_dialog->rightClicked();
        // The signal is sent by hand and the window stays as it is, so the same window can send it
        // again below.
        emit firstWindow.closing();
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(arrangementOf(*m_window), before);

        auto* second = new WEnvironment(false);
        WEnvironmentWindow secondWindow(*second);
        second->setCurrent();
        // The same dialog object is shown again, which has to replace its tie to the first window
        // with one to the second.
        m_dialog->show();
        emit firstWindow.closing();
        QVERIFY(m_dialog->isVisible());
        emit secondWindow.closing();
        QVERIFY(!m_dialog->isVisible());
    }

    // The person closes the document window (nothing unsaved, so nothing is
    // asked) while the configurator is up for it: the configurator goes
    // with the window and takes its edits back; shown again for another
    // window, it goes with that one. Before, it stayed on screen editing
    // the tool bars of a window that was no more.
    void theConfiguratorGoesWithItsWindow()
    {
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        auto* first = new WEnvironment(false);
        QPointer<WEnvironmentWindow> firstWindow = new WEnvironmentWindow(*first, &area);
        // The window is to be deleted by its closing, so the dialog faces a window that is really
        // gone and not just hidden.
        firstWindow->setAttribute(Qt::WA_DeleteOnClose);
        area.addSubWindow(firstWindow);
        firstWindow->show();
        first->setCurrent();
        openDialog();
        const QStringList before = arrangementOf(*m_window);
        selectAction(QStringLiteral("print"));
        m_dialog->rightClicked();
        QVERIFY(arrangementOf(*m_window) != before);
        QVERIFY(firstWindow->close());
        // Qt defers the deletion on close to the event loop, so this waits for the pointer to
        // become null.
        QTRY_VERIFY(firstWindow.isNull());
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(arrangementOf(*m_window), before);

        auto* second = new WEnvironment(false);
        auto* secondWindow = new WEnvironmentWindow(*second, &area);
        area.addSubWindow(secondWindow);
        secondWindow->show();
        second->setCurrent();
        m_dialog->show();
        QVERIFY(m_dialog->isVisible());
        QVERIFY(secondWindow->close());
        // Checked right after close(), with no wait in between: the dialog has to be hidden by
        // then.
        QVERIFY(!m_dialog->isVisible());
    }

    void reopeningStartsFromThePresentToolBars()
    {
        openDialog();
        selectAction(QStringLiteral("print"));
        m_dialog->rightClicked();
        m_dialog->okClicked();
        // OK has accepted "save | open print", and showing the dialog again makes that the state
        // to return to.
        m_dialog->show();
        QCOMPARE(buttonTexts(), (QStringList{"Save", "< SEPARATOR >", "Open", "Print"}));
        m_dialog->leftClicked();
        m_dialog->cancelClicked();
        // Cancel goes back to the second opening, not the first.
        QCOMPARE(toolBarShape(toolBarNamed(QStringLiteral("Main"))), QStringLiteral("save | open print"));
    }

    void templateRoundTrip_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // The extension is added when missing, compared without regard to case, and put behind a
        // foreign one instead of replacing it: "mine.xml" becomes "mine.xml.wi".
        QTest::newRow("extension added") << "mine" << "mine.wi";
        QTest::newRow("extension kept, any case") << "mine.WI" << "mine.WI";
        QTest::newRow("another extension gets ours") << "mine.xml" << "mine.xml.wi";
    }
    void templateRoundTrip()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        const QString folder = m_folders->filePath(QStringLiteral("templates")) + QLatin1Char('/');
        openDialog();
        m_dialog->newClicked();
        renameCurrent(QStringLiteral("Mine"));
        selectAction(QStringLiteral("copy"));
        m_dialog->rightClicked();
        // Taken after the edits, so the template has to hold a custom bar as well as the default
        // one.
        const QStringList saved = arrangementOf(*m_window);
        m_dialog->toChoose << folder + typed;
        m_dialog->saveTemplateClicked();
        // Type 1 is the saving chooser, as in the load/save dialog, where 1 gives the "Save a file
        // ..." title.
        QCOMPARE(m_dialog->chooserTypes, QList<int>{1});
        QVERIFY2(QFile::exists(folder + written), qPrintable(written));
        QVERIFY(m_dialog->messages.isEmpty());

        // Change everything, then open the template: the saved tool bars
        // come back and the lists show them.
        m_dialog->removeClicked();
        selectToolBar(QStringLiteral("Main"));
        m_dialog->leftClicked();
        QVERIFY(arrangementOf(*m_window) != saved);
        // The file is opened by the name it was written under, which may differ from the typed
        // one.
        m_dialog->toChoose << folder + written;
        m_dialog->loadTemplateClicked();
        QCOMPARE(arrangementOf(*m_window), saved);
        QStringList listed;
        for (int i = 0; i < m_dialog->toolBarList()->count(); ++i)
            listed << m_dialog->toolBarList()->item(i)->text();
        listed.sort();
        QCOMPARE(listed, (QStringList{"Main", "Mine"}));
        QVERIFY(m_dialog->messages.isEmpty());
        // Accepting after a load has to keep the loaded bars and not return to those of the
        // opening.
        m_dialog->okClicked();
        QCOMPARE(arrangementOf(*m_window), saved);
    }

    void templateFailuresAreReported()
    {
        openDialog();
        const QString folder = m_folders->filePath(QStringLiteral("templates")) + QLatin1Char('/');
        QFile broken(folder + QStringLiteral("broken.wi"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The elements are never closed, so the file exists and can be read but is not well-formed
        // XML.
        broken.write("<interface><toolBars>");
        broken.close();
        const QStringList before = arrangementOf(*m_window);
        m_dialog->toChoose << broken.fileName();
        m_dialog->loadTemplateClicked();
        // The message names the file without its folder.
        QCOMPARE(m_dialog->messages, QStringList{"Unable to load interface file: broken.wi"});
        QCOMPARE(arrangementOf(*m_window), before);
        // The lists still show the present tool bars.
        QCOMPARE(m_dialog->toolBarList()->count(), 1);

        // Cancelling the chooser opens and saves nothing.
        m_dialog->messages.clear();
        // The one queued name has been used, so both choosers now answer with an empty name.
        m_dialog->loadTemplateClicked();
        m_dialog->saveTemplateClicked();
        QVERIFY(m_dialog->messages.isEmpty());
        // The broken file is still the only one, so the cancelled saving wrote nothing.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"broken.wi"});

        // The folder is named but not made. The message has to come from that, as no file name is
        // queued either.
        m_dialog->setTemplateFolder(m_folders->filePath(QStringLiteral("none")));
        m_dialog->loadTemplateClicked();
        QCOMPARE(m_dialog->messages, QStringList{"Interface directory does not exist!"});
    }

    void defaultInterfaceSavedForOwnInterfaces_data()
    {
        QTest::addColumn<int>("modeType");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("offered");
        // Each row gives the mode, the file its default is saved in, and whether saving is
        // offered. In launcher mode no file is expected.
        QTest::newRow("document interface") << 2 << "docicfg.wi" << true;
        QTest::newRow("launcher interface") << 1 << "" << false;
    }
    void defaultInterfaceSavedForOwnInterfaces()
    {
        QFETCH(int, modeType);
        QFETCH(QString, file);
        QFETCH(bool, offered);
        // The mode is set before the dialog opens, so what the dialog offers does not depend on a
        // mode left by an earlier test.
        if (PellixGuiApp::exists())
            PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        openDialog(modeType);
        auto* saveDefault = m_dialog->findChild<QPushButton*>(QStringLiteral("saveAsDefaultButton"));
        QCOMPARE(saveDefault->isVisible(), offered);
        QCOMPARE(m_dialog->findChild<QPushButton*>(QStringLiteral("saveTemplateButton"))->isVisible(), offered);
        // Opening a template stays possible in both modes; only the saving buttons depend on the
        // mode.
        QVERIFY(m_dialog->findChild<QPushButton*>(QStringLiteral("openTemplateButton"))->isVisible());
        QSignalSpy asked(m_dialog.get(), &WConfigureInterfaceDialog::saveLocalUserInterface);
        // Wired as the tool-bar service wires it.
        connect(m_dialog.get(), SIGNAL(saveLocalUserInterface(int)), m_dialog.get(), SLOT(writeLocalUserInterface(int)));
        selectAction(QStringLiteral("print"));
        m_dialog->rightClicked();
        // Called in both modes, although the button is hidden in launcher mode; there the slot
        // itself has to send no signal and write nothing.
        m_dialog->saveAsDefaultClicked();
        const QString folder = m_folders->filePath(QStringLiteral("user"));
        if (!offered) {
            QVERIFY(asked.isEmpty());
            // Not made at all or made but empty: both mean that no interface was saved.
            QVERIFY(!QDir(folder).exists() || QDir(folder).isEmpty());
            return;
        }
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first().toInt(), modeType);
        // The saved default brings the tool bars back after they changed.
        const QStringList saved = arrangementOf(*m_window);
        m_dialog->okClicked();
        // Called on the class with the manager alone, so the saved file is read without help from
        // the dialog that wrote it.
        QVERIFY(WConfigureInterfaceDialog::loadToolBars(*manager(), folder + QLatin1Char('/') + file));
        QCOMPARE(arrangementOf(*m_window), saved);
    }

    void launcherPageOnlyInOwnInterfaces()
    {
        auto* page = new QWidget;
        openDialog(1);
        m_dialog->setLauncherPage(page);
        // In mode 1 the page is accepted and named, but gets no tab until the mode changes.
        QCOMPARE(m_dialog->tabWidget()->count(), 1);
        QCOMPARE(page->objectName(), QStringLiteral("launcherTab"));
        m_dialog->setModeType(4);
        QCOMPARE(m_dialog->tabWidget()->count(), 2);
        QCOMPARE(m_dialog->tabWidget()->widget(1), page);
        QCOMPARE(m_dialog->tabWidget()->tabText(1), QStringLiteral("Launc&her"));
        // On the launcher tab no tool bar is highlighted; back on the first
        // tab the current one is again.
        m_dialog->tabWidget()->setCurrentIndex(1);
        QVERIFY(!m_main->highlight());
        m_dialog->tabWidget()->setCurrentIndex(0);
        QVERIFY(m_main->highlight());
        m_dialog->setModeType(1);
        QCOMPARE(m_dialog->tabWidget()->count(), 1);
        // Back in mode 1 the page has no tab any more. Removing a tab does not delete its page in
        // Qt, so the test does.
        delete page;
    }

    void withoutManagerNothingIsEditable()
    {
        // Made here and not through openDialog(), which would set a manager.
        m_dialog = std::make_unique<ScriptedConfigureDialog>(m_window.get());
        m_dialog->show();
        QCOMPARE(m_dialog->actionTree()->topLevelItemCount(), 0);
        for (const char* name : {"newButton", "removeButton", "renameButton"})
            QVERIFY2(!m_dialog->findChild<QToolButton*>(QLatin1String(name))->isEnabled(), name);
        for (const char* name : {"upButton", "downButton", "leftButton", "rightButton"})
            QVERIFY2(!m_dialog->findChild<QPushButton*>(QLatin1String(name))->isEnabled(), name);
        // The buttons are disabled, but the slots can still be called and have to cope without a
        // manager. Cancelling must not try to restore an arrangement either.
        m_dialog->newClicked();
        m_dialog->rightClicked();
        m_dialog->cancelClicked();
        QCOMPARE(arrangementOf(*m_window), QStringList{"Main: save | open"});
    }

    void loadSaveDialogModes()
    {
        WLoadSaveInterfaceDialog open(0);
        // isHidden() asks for the button's own state. Neither dialog is shown, so isVisible()
        // would be false for both and tell nothing.
        QVERIFY(open.deleteButton()->isHidden());
        QCOMPARE(open.windowTitle(), QStringLiteral("Open a file ..."));
        QVERIFY(open.buttonBox()->button(QDialogButtonBox::Open));
        WLoadSaveInterfaceDialog save(1);
        QVERIFY(!save.deleteButton()->isHidden());
        QCOMPARE(save.windowTitle(), QStringLiteral("Save a file ..."));
        QVERIFY(save.buttonBox()->button(QDialogButtonBox::Save));
    }

    void loadSaveDialogChoosesAndDeletes()
    {
        const QString folder = m_folders->filePath(QStringLiteral("templates")) + QLatin1Char('/');
        // An empty file is enough, since this dialog only names or deletes files and does not read
        // them.
        QFile file(folder + QStringLiteral("old.wi"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        ConfirmingLoadSaveDialog dialog(1);
        dialog.setTargetDirectory(folder);
        dialog.setFileFilter(QStringLiteral("*.wi"));
        dialog.show();
        // Cancelled: nothing chosen, even with a name typed.
        dialog.fileWidget()->nameEdit()->setText(QStringLiteral("old.wi"));
        dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(dialog.selectedFile().isEmpty());

        dialog.answer = false;
        // The question is asked but answered with no, so the count goes up and the file stays.
        dialog.deleteButton()->click();
        QCOMPARE(dialog.asked, 1);
        QVERIFY(file.exists());
        dialog.answer = true;
        dialog.deleteButton()->click();
        QVERIFY(!file.exists());
        dialog.fileWidget()->nameEdit()->setText(QStringLiteral("old.wi"));
        // The file is already gone. The question comes a third time, the removal fails, and the
        // failure is reported once.
        dialog.deleteButton()->click();
        QCOMPARE(dialog.failures, 1);

        dialog.fileWidget()->nameEdit()->clear();
        dialog.deleteButton()->click();
        // Still three: with no name typed there is nothing to delete, so nothing is asked.
        QCOMPARE(dialog.asked, 3);
        dialog.show();
        dialog.buttonBox()->button(QDialogButtonBox::Save)->click();
        // Saving without a name chooses nothing.
        QVERIFY(dialog.selectedFile().isEmpty());
        dialog.show();
        dialog.fileWidget()->nameEdit()->setText(QStringLiteral("new"));
        dialog.buttonBox()->button(QDialogButtonBox::Save)->click();
        // The name is returned as typed inside the target folder. The filter adds no ".wi" here;
        // in the template test it is the configure dialog's saving that does.
        QCOMPARE(dialog.selectedFile(), folder + QStringLiteral("new"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

PARLANCE_TEST(tst_ConfigureInterfaceDialog)
#include "tst_ConfigureInterfaceDialog.moc"
