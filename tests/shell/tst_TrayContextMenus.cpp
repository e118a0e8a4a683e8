/*
 * Builds a real environment before each test, with a tray of two buttons, a text box and a graphic
 * cell, and compares the context menus of its stack and cells with lists of expected entries. Some
 * tests also trigger an entry and look at the tray, the home setting or the undo stack afterwards.
 * Application mode, interaction mode, selection and current undo stack are shared by the whole
 * process, so cleanup() resets them. A test that expects interface actions in a menu has to call
 * loadGroups() before it builds that menu.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WDrawableContextMenus.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WFunctionalGroup.h"
#include "WInterfaceConnector.h"
#include "WSelectionManager.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WTray.h"
#include "WTrayButton.h"
#include "WTrayCellContextMenu.h"
#include "WTrayGraphic.h"
#include "WTrayGraphicContextMenu.h"
#include "WTrayStackContextMenu.h"
#include "WTrayTextBox.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WUserGraphic.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <memory>

namespace {
const QString trayMenuUiFolder = QStringLiteral(PARLANCE_TEST_SOURCE_DIR "/ui");

// The entries as names: an interface action by its action name, a menu's
// own entry by its text (with "(off)" when disabled), "|" for a separator.
QStringList trayMenuEntries(QMenu& menu)
{
    // Polishes the menu without showing it, so that what it sets up at that point is there before
    // its actions are read. Tests that trigger an entry call this function first for that effect
    // alone and drop the result.
    menu.ensurePolished();
    QStringList names;
    for (QAction* a : menu.actions()) {
        if (a->isSeparator()) {
            names << QStringLiteral("|");
            continue;
        }
        // The parent tells the two kinds apart: an entry made by the menu has the menu as parent,
        // an interface action does not. Only own entries show their state, so a disabled one reads
        // "Clear background image (off)", while a disabled addGrid would still read "addGrid".
        const bool own = a->parent() == &menu;
        QString name = own ? a->text() : a->objectName();
        if (own && !a->isEnabled())
            name += QStringLiteral(" (off)");
        names << name;
    }
    return names;
}
} // namespace

// The menus of a tray's stack and of its cells while designing, on a real
// environment with the interface's groups loaded from interface files: a
// tray of a button, a text box and a graphic cell.
class tst_TrayContextMenus : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Lies inside m_dir, which lives as long as the test object. init() writes the file anew each
    // time, and the directory takes it away at the end.
    QString m_picture;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<WEnvironment> m_environment;
    // A plain pointer that init() sets anew for each test. Unlike the guarded pointers below, it
    // does not turn null when its widget goes.
    WStage* m_stage = nullptr;
    // These guarded pointers do not own their widgets. They turn null when the widget is
    // destroyed, which is how graphicBecomesTheBackground() can tell that the cell has gone.
    QPointer<WDrawableStack> m_stack;
    QPointer<WTray> m_tray;
    QPointer<WTrayButton> m_button;
    QPointer<WTrayButton> m_secondButton;
    QPointer<WTrayTextBox> m_textBox;
    QPointer<WTrayGraphic> m_graphic;

    // The groups get no connector, so they supply actions for the menus but nothing is bound to
    // them here.
    void loadGroups(const QStringList& names)
    {
        for (const QString& name : names)
            new WFunctionalGroup(name, nullptr, m_window.get(), trayMenuUiFolder);
    }

private slots:
    void init()
    {
        // A skip in init() keeps the test function from running, but cleanup() still runs. That is
        // why cleanup() asks for each manager before using it.
        if (!PellixGuiApp::exists() || !WUserEventManager::mgr())
            QSKIP("Needs the GUI application object.");
        QVERIFY(m_dir.isValid());
        m_picture = m_dir.filePath(QStringLiteral("picture.png"));
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(m_picture));
        // Designing with the arrow is the state in which the full menus appear. Tests for use mode
        // or text mode switch away from it themselves.
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::ArrowMode);
        m_window = std::make_unique<QMainWindow>();
        m_environment = std::make_unique<WEnvironment>(false);
        m_environment->resize(1000, 700);
        m_stage = m_environment->addStageWidget(WBorderLayout::South);
        QVERIFY(m_stage);
        m_environment->show();
        // The environment's first stack, whose tray is its home: the tray
        // the menus are asked about is not.
        auto* first = new WDrawableStack(m_stage->stageFrame());
        // Spans x 450 to 549, clear of the second stack, which spans 10 to 409.
        first->setGeometry(QRect(450, 10, 100, 100));
        m_stage->stageFrame()->addChildContainer(first);
        auto* home = new WTray(nullptr);
        home->setGeometry(QRect(0, 0, 100, 100));
        first->addDrawable(home);
        m_stack = new WDrawableStack(m_stage->stageFrame());
        m_stack->setGeometry(QRect(10, 10, 400, 120));
        m_stage->stageFrame()->addChildContainer(m_stack);
        m_tray = new WTray(nullptr);
        m_tray->setGeometry(QRect(0, 0, 400, 120));
        m_stack->addDrawable(m_tray);
        // The four cells stand side by side in the 400 wide tray, each 80 wide: button at x 10,
        // text box at 100, graphic at 200, second button at 300. graphicBecomesTheBackground()
        // relies on there being exactly four.
        m_button = new WTrayButton(nullptr);
        m_button->setGeometry(QRect(10, 10, 80, 80));
        m_tray->addChildContainer(m_button);
        m_secondButton = new WTrayButton(nullptr);
        m_secondButton->setGeometry(QRect(300, 10, 80, 80));
        m_tray->addChildContainer(m_secondButton);
        m_textBox = new WTrayTextBox(nullptr);
        m_textBox->setGeometry(QRect(100, 10, 80, 80));
        m_tray->addChildContainer(m_textBox);
        m_graphic = new WTrayGraphic(nullptr);
        m_graphic->setGeometry(QRect(200, 10, 80, 80));
        m_tray->addChildContainer(m_graphic);
        // Gives the graphic cell a file name from the start, since that name is what later becomes
        // the tray's background.
        auto* picture = new WUserGraphic(nullptr);
        picture->setFilename(m_picture);
        m_graphic->setCellGraphic(picture);
        QCoreApplication::processEvents();
        // Building the tray must not count as undoable steps, because a test later expects exactly
        // one. Pending events run before this, so that anything they push is cleared as well.
        WUndoManager::mgr()->setCurrentUndoStack(m_environment->undoStack());
        m_environment->undoStack()->clear();
    }
    void cleanup()
    {
        // The selection is dropped while the selected cells still exist, and the undo manager lets
        // go of the environment's undo stack before the environment is destroyed. Moving the reset
        // up would leave both holding dead objects.
        if (WSelectionManager* selection = WSelectionManager::mgr())
            selection->deselect();
        if (WUndoManager* undo = WUndoManager::mgr())
            undo->setCurrentUndoStack(nullptr);
        m_environment.reset();
        m_window.reset();
        if (PellixGuiApp::exists())
            PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        if (WUserEventManager* events = WUserEventManager::mgr())
            events->setInteractMode(WUserEventManager::TextMode);
    }

    // The stack menu in object mode; in text mode only the home entry.
    void trayStackEntries_data()
    {
        QTest::addColumn<bool>("textMode");
        QTest::addColumn<bool>("background");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("entries");
        const QString home = QStringLiteral("Set this tray to be \"Home\"");
        const QStringList all{"stackableappearance", "stack", "frame", "clipboard"};
        // Of these nine entries, the named ones and "Delete this tray" depend on the loaded
        // groups; the rest belong to the menu.
        QTest::newRow("object mode") << false << false << all
                                     << QStringList{"trayappearance", "addGrid", "addFrame", "|",
                                                    "Clear background image (off)", "frameStackableScanOrder", "|",
                                                    home, "Delete this tray"};
        QTest::newRow("with a background") << false << true << all
                                           << QStringList{"trayappearance", "addGrid", "addFrame", "|",
                                                          "Clear background image", "frameStackableScanOrder", "|",
                                                          home, "Delete this tray"};
        // Without groups the interface actions drop out and "Delete this tray" with them, but the
        // separators stay. Four of the nine entries are left, and the home entry is now the last,
        // which homeEntry() makes use of.
        QTest::newRow("no interface groups") << false << false << QStringList()
                                             << QStringList{"|", "Clear background image (off)", "|", home};
        QTest::newRow("text mode") << true << true << all << QStringList{home};
    }
    void trayStackEntries()
    {
        QFETCH(bool, textMode);
        QFETCH(bool, background);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, entries);
        loadGroups(groups);
        // Background and mode are both set before the menu is made, so the menu meets the state of
        // the row from the start.
        if (background)
            m_tray->setBackgroundGraphic(m_picture);
        if (textMode)
            WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
        WTrayStackContextMenu menu(m_stage, m_stack);
        QCOMPARE(trayMenuEntries(menu), entries);
    }

    // The stack of a tray offers the tray menu while designing, none in use.
    void stacksOfferTheTrayMenu()
    {
        // The caller owns the menu it gets. In use mode the result is null, not an empty menu.
        std::unique_ptr<QMenu> menu(m_stack->contextMenu());
        QVERIFY(qobject_cast<WTrayStackContextMenu*>(menu.get()));
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        std::unique_ptr<QMenu> none(m_stack->contextMenu());
        QVERIFY(!none);
    }

    // The home entry makes the tray home; then it says so, checked and off.
    void homeEntry()
    {
        {
            WTrayStackContextMenu menu(m_stage, m_stack);
            trayMenuEntries(menu);
            // The home entry is last only because this test loads no groups; with them "Delete
            // this tray" would follow it and be triggered instead.
            menu.actions().constLast()->trigger();
        }
        QCOMPARE(m_environment->homeStackableId(), m_tray->stackableId().uuid());
        // A second menu is needed, as it has to be made after the home tray has changed.
        WTrayStackContextMenu again(m_stage, m_stack);
        trayMenuEntries(again);
        QAction* home = again.actions().constLast();
        QCOMPARE(home->text(), QStringLiteral("This tray is \"Home\""));
        QVERIFY(home->isChecked());
        QVERIFY(!home->isEnabled());
    }

    // Each kind of cell names itself; only a button or text box with a
    // picture offers to remove it, never a graphic cell; the scan and sound
    // entries count the tray's selected cells (two buttons at most here).
    void cellEntries_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("entries");
        const QString scanOne = QStringLiteral("Edit scan behaviour for cell ...");
        const QString scanMany = QStringLiteral("Edit scan behaviour for cells ...");
        const QString soundOne = QStringLiteral("Edit auditory scan sound for the selected cell ...");
        const QString soundMany = QStringLiteral("Edit auditory scan sound for the selected cells ...");
        QTest::newRow("button") << "button" << false << 1
                                << QStringList{"traycontentappearance", "|", scanOne, soundOne, "|",
                                               "Delete this button"};
        QTest::newRow("button with a picture")
            << "button" << true << 1
            << QStringList{"traycontentappearance", "Remove the graphic from this button", "|", scanOne, soundOne,
                           "|", "Delete this button"};
        // The menu is asked for the text box while the two buttons are selected. The plural
        // "cells" therefore follows the selection and not the cell under the menu.
        QTest::newRow("text box, two selected") << "text box" << false << 2
                                                << QStringList{"traycontentappearance", "|", scanMany, soundMany,
                                                               "|", "Delete this text box"};
        // With nothing selected the wording is the singular one, just as for one cell. The picture
        // is the one from init().
        QTest::newRow("graphic cell") << "graphic" << true << 0
                                      << QStringList{"Make this graphic the background", "|",
                                                     "traycontentappearance", "|", scanOne, soundOne, "|",
                                                     "Delete this graphic cell"};
    }
    void cellEntries()
    {
        QFETCH(QString, cell);
        QFETCH(bool, picture);
        QFETCH(int, selected);
        QFETCH(QStringList, entries);
        loadGroups({"stackableappearance", "clipboard"});
        // Any name other than "button" and "text box" means the graphic cell. The casts give the
        // three branches one common type.
        WTrayCell* target = cell == QLatin1String("button") ? static_cast<WTrayCell*>(m_button.data())
                            : cell == QLatin1String("text box") ? static_cast<WTrayCell*>(m_textBox.data())
                                                                : static_cast<WTrayCell*>(m_graphic.data());
        // The graphic cell is left out because init() has already given it its picture.
        if (picture && target != m_graphic) {
            auto* graphic = new WUserGraphic(nullptr);
            graphic->setFilename(m_picture);
            target->setCellGraphic(graphic);
        }
        // The cells lie in the tray as the selection knows them.
        WSelectionManager* selection = WSelectionManager::mgr();
        if (selected > 0)
            selection->setSelected(m_button.data());
        // The second argument adds to the selection instead of replacing it; the count checked
        // below would otherwise be 1.
        if (selected > 1)
            selection->setSelected(m_secondButton.data(), true);
        QCOMPARE(int(selection->selection().size()), selected);
        // The kind of menu is chosen here by hand; cellsOfferTheirMenu() checks that the program
        // makes the same choice.
        std::unique_ptr<WTrayCellContextMenu> menu(
            target == m_graphic ? new WTrayGraphicContextMenu(target, m_stage) : new WTrayCellContextMenu(target, m_stage));
        QCOMPARE(trayMenuEntries(*menu), entries);
    }

    // While designing in object mode a right click on a cell's text asks the
    // cell for its menu.
    void cellsOfferTheirMenu()
    {
        std::unique_ptr<QMenu> graphic(WDrawableContextMenus::menuFor(m_graphic, m_stage));
        QVERIFY(qobject_cast<WTrayGraphicContextMenu*>(graphic.get()));
        std::unique_ptr<QMenu> button(WDrawableContextMenus::menuFor(m_button, m_stage));
        QVERIFY(qobject_cast<WTrayCellContextMenu*>(button.get()));
        // The graphic menu is a kind of cell menu, so the cast above would accept it too. This
        // line rules it out for a button.
        QVERIFY(!qobject_cast<WTrayGraphicContextMenu*>(button.get()));
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        std::unique_ptr<QMenu> none(WDrawableContextMenus::menuFor(m_button, m_stage));
        // Use mode may give another menu or none. A cast of null is null, so both pass, and only a
        // cell menu fails.
        QVERIFY(!qobject_cast<WTrayCellContextMenu*>(none.get()));
    }

    // The graphic becomes the tray's background and the cell goes, as one
    // step; undo brings both back.
    void graphicBecomesTheBackground()
    {
        QVERIFY(m_tray->backgroundGraphic().isEmpty());
        // Copied before the trigger, because the cell that holds the name is gone afterwards.
        const QString file = m_graphic->cellGraphic()->filename();
        QVERIFY(!file.isEmpty());
        {
            WTrayGraphicContextMenu menu(m_graphic, m_stage);
            trayMenuEntries(menu);
            // "Make this graphic the background" is the first entry of a graphic cell's menu.
            menu.actions().constFirst()->trigger();
        }
        QCOMPARE(m_tray->backgroundGraphic(), file);
        QVERIFY(!m_graphic);
        QCOMPARE(m_tray->childContainers().size(), 3);
        QUndoStack* undo = m_environment->undoStack();
        // A single step on the stack means one undo must restore the empty background and the cell
        // together, so the tray goes from three cells back to four. m_graphic stays null after
        // that, so the cells are counted in the tray.
        QCOMPARE(undo->count(), 1);
        undo->undo();
        QVERIFY(m_tray->backgroundGraphic().isEmpty());
        QCOMPARE(m_tray->childContainers().size(), 4);
    }
};

PARLANCE_TEST(tst_TrayContextMenus)
#include "tst_TrayContextMenus.moc"
