/*
 * Runs removeCellGraphics and clearBackgroundGraphic of the user event manager against a small
 * stage and compares picture file names before the action, after it, after undo and after redo.
 * init builds the same grid, tray and pictures for each row, and the row says what gets selected.
 * The five cells are read as one list, so a single comparison shows both what went and what
 * stayed. The count of undo steps is absolute, which works because init makes the environment's
 * undo stack the current one and empties it last.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WSelectionManager.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WTray.h"
#include "WTrayCell.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WUserGraphic.h"

#include <QTest>
#include <QUndoStack>
#include <memory>

// The actions that take pictures away, on a real environment: a tray's
// background picture, and the pictures of the selected grid and tray cells.
// Each is one undo step that gives every picture back; what has no picture
// is left alone and makes no step.
class tst_PictureRemovalActions : public QObject
{
    Q_OBJECT

    WUserEventManager* m_events = nullptr;
    // Owned by the test and destroyed in cleanup. The stage, stack, grid and tray pointers below
    // do not own what they point to.
    std::unique_ptr<WEnvironment> m_environment;
    WStage* m_stage = nullptr;
    QPointer<WDrawableStack> m_gridStack;
    QPointer<WGrid> m_grid;
    QPointer<WDrawableStack> m_trayStack;
    QPointer<WTray> m_tray;
    QList<QPointer<WTrayCell>> m_trayCells;

    QUndoStack* undoStack() const { return m_environment->undoStack(); }
    // The grid has a single row, so i is the column, 0 to 2. The cast gives null for a cell of
    // another type, which pictureOf accepts and givePicture does not.
    WGridCell* gridCell(int i) const { return qobject_cast<WGridCell*>(m_grid->cellAt(0, i)); }
    // The tests compare the name alone and do not check that an image was loaded from it.
    static void givePicture(WGridCell* cell, const QString& file)
    {
        auto* picture = new WUserGraphic;
        picture->setFilename(file);
        cell->setCellGraphic(picture);
    }
    // An empty string stands for a missing cell as well as for a cell without a picture.
    static QString pictureOf(WGridCell* cell)
    {
        return cell && cell->cellGraphic() ? cell->cellGraphic()->filename() : QString();
    }
    // The pictures of grid cells 0..2 and tray cells 0..1, in that order.
    QStringList pictures() const
    {
        // Right after init this gives dog, cat, empty, sun, empty. The "after" column of the data
        // table uses the same five places.
        QStringList out;
        for (int i = 0; i < 3; ++i)
            out << pictureOf(gridCell(i));
        for (const QPointer<WTrayCell>& cell : m_trayCells)
            out << pictureOf(cell.data());
        return out;
    }

private slots:
    void init();
    void cleanup();

    void removeCellGraphics_data();
    void removeCellGraphics();
    void clearBackgroundGraphic_data();
    void clearBackgroundGraphic();
};

void tst_PictureRemovalActions::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    m_events = WUserEventManager::mgr();
    QVERIFY(m_events);
    QVERIFY(WUndoManager::mgr());
    QVERIFY(WSelectionManager::mgr());
    PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
    m_events->setInteractMode(WUserEventManager::ArrowMode);

    m_environment = std::make_unique<WEnvironment>(false);
    m_environment->resize(1000, 700);
    m_stage = m_environment->addStageWidget(WBorderLayout::South);
    QVERIFY(m_stage);
    m_environment->show();

    // A row of three grid cells: the first two with pictures.
    m_gridStack = new WDrawableStack(m_stage->stageFrame());
    m_gridStack->setGeometry(QRect(10, 10, 300, 60));
    m_stage->stageFrame()->addChildContainer(m_gridStack);
    WGridCell model;
    // Three columns and one row, the column count coming first, while cellAt takes the row first.
    m_grid = new WGrid(nullptr, 3, 1, 100, 50, &model);
    m_gridStack->addDrawable(m_grid);
    givePicture(gridCell(0), QStringLiteral("/pictures/dog.png"));
    givePicture(gridCell(1), QStringLiteral("/pictures/cat.png"));

    // A tray with a background and two cells, the first with a picture.
    m_trayStack = new WDrawableStack(m_stage->stageFrame());
    m_trayStack->setGeometry(QRect(340, 10, 300, 120));
    m_stage->stageFrame()->addChildContainer(m_trayStack);
    m_tray = new WTray(nullptr);
    m_trayStack->addDrawable(m_tray);
    m_tray->setBackgroundGraphic(QStringLiteral("/pictures/sea.png"));
    m_trayCells.clear();
    for (int i = 0; i < 2; ++i) {
        auto* cell = new WTrayCell(m_tray);
        // The cells run from x 20 to 100 and from 120 to 200, so they do not overlap.
        cell->setGeometry(QRect(20 + 100 * i, 30, 80, 60));
        m_tray->addChildContainer(cell);
        m_trayCells << cell;
    }
    givePicture(m_trayCells.first(), QStringLiteral("/pictures/sun.png"));
    QCoreApplication::processEvents();

    // Comes after all the building, so that steps left by the setup are dropped and a count of 1
    // later can only come from the action under test.
    WUndoManager::mgr()->setCurrentUndoStack(undoStack());
    undoStack()->clear();
    // Confirms the starting pictures, so that a failure in the setup is not taken for a failure of
    // an action.
    QCOMPARE(pictures(), (QStringList{"/pictures/dog.png", "/pictures/cat.png", QString(), "/pictures/sun.png",
                                      QString()}));
}

void tst_PictureRemovalActions::cleanup()
{
    // The selection and undo managers are program-wide and outlive the environment. Both let go of
    // its widgets and its undo stack here, before reset() destroys them.
    if (WSelectionManager* selection = WSelectionManager::mgr())
        selection->deselect();
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->setCurrentUndoStack(nullptr);
    m_trayCells.clear();
    m_environment.reset();
    if (PellixGuiApp::exists())
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
    if (m_events)
        m_events->setInteractMode(WUserEventManager::TextMode);
}

void tst_PictureRemovalActions::removeCellGraphics_data()
{
    // Grid cells are chosen by highlighting them in the selected grid's
    // stack; tray cells by selecting them.
    QTest::addColumn<QList<int>>("gridCells");
    QTest::addColumn<QList<int>>("trayCells");
    // The expected names after the action, in the order of pictures(). With grid cell 0 chosen the
    // list is empty, cat, empty, sun, empty: dog is gone and the rest stays.
    QTest::addColumn<QStringList>("after");
    const QString dog = QStringLiteral("/pictures/dog.png");
    const QString cat = QStringLiteral("/pictures/cat.png");
    const QString sun = QStringLiteral("/pictures/sun.png");
    QTest::newRow("one grid cell") << QList<int>{0} << QList<int>{} << QStringList{{}, cat, {}, sun, {}};
    QTest::newRow("two grid cells") << QList<int>{0, 1} << QList<int>{} << QStringList{{}, {}, {}, sun, {}};
    // Cell 1 loses its picture and cell 2 had none. The empty cell must not stop the action, and
    // together they still make one step.
    QTest::newRow("a grid cell with and one without a picture")
        << QList<int>{1, 2} << QList<int>{} << QStringList{dog, {}, {}, sun, {}};
    QTest::newRow("a grid cell without a picture") << QList<int>{2} << QList<int>{} << QStringList{dog, cat, {}, sun, {}};
    // The -1 makes the list non-empty, so the stack gets selected, but it is skipped when cells
    // are highlighted. Selecting a grid's stack alone must not remove anything.
    QTest::newRow("grid stack, no cell highlighted") << QList<int>{-1} << QList<int>{}
                                                      << QStringList{dog, cat, {}, sun, {}};
    QTest::newRow("a tray cell") << QList<int>{} << QList<int>{0} << QStringList{dog, cat, {}, {}, {}};
    QTest::newRow("two tray cells, one with a picture") << QList<int>{} << QList<int>{0, 1}
                                                         << QStringList{dog, cat, {}, {}, {}};
    QTest::newRow("a tray cell without a picture") << QList<int>{} << QList<int>{1}
                                                    << QStringList{dog, cat, {}, sun, {}};
    QTest::newRow("nothing selected") << QList<int>{} << QList<int>{} << QStringList{dog, cat, {}, sun, {}};
}

void tst_PictureRemovalActions::removeCellGraphics()
{
    QFETCH(QList<int>, gridCells);
    QFETCH(QList<int>, trayCells);
    QFETCH(QStringList, after);
    WSelectionManager* selection = WSelectionManager::mgr();
    if (!gridCells.isEmpty()) {
        // The stack is what gets selected, not the grid or its cells; the highlight then marks the
        // cells meant. In the tray rows gridCells is empty and this whole block is passed over.
        selection->setSelected(m_gridStack.data());
        for (int i : gridCells)
            if (i >= 0)
                gridCell(i)->setHighlighted(true);
    }
    for (int i : trayCells)
        selection->setSelected(m_trayCells.at(i).data(), true);

    // Read after selecting and just before the action, so the undo check compares with the state
    // the action really found.
    const QStringList before = pictures();
    m_events->removeCellGraphics();
    QCOMPARE(pictures(), after);
    // One step when anything went; none when nothing had a picture.
    QCOMPARE(undoStack()->count(), after == before ? 0 : 1);
    if (after == before)
        return;
    // A single undo must bring back all the pictures. In the row "two grid cells" both dog and cat
    // return at once.
    undoStack()->undo();
    QCOMPARE(pictures(), before);
    undoStack()->redo();
    QCOMPARE(pictures(), after);
}

void tst_PictureRemovalActions::clearBackgroundGraphic_data()
{
    // Qt Test builds the rows before init has made the widgets, so a row names its target with a
    // word and the test turns that into a pointer.
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("cleared");
    // A tray is selected through the stack that shows it.
    QTest::newRow("the tray's stack") << "tray stack" << "/pictures/sea.png" << true;
    QTest::newRow("a tray without a background") << "tray stack" << QString() << false;
    QTest::newRow("a grid's stack") << "grid stack" << "/pictures/sea.png" << false;
    // The cell sits inside the tray that has the background, yet selecting the cell must not count
    // as selecting its tray.
    QTest::newRow("a tray cell") << "tray cell" << "/pictures/sea.png" << false;
    QTest::newRow("nothing") << QString() << "/pictures/sea.png" << false;
}

void tst_PictureRemovalActions::clearBackgroundGraphic()
{
    QFETCH(QString, selected);
    QFETCH(QString, background);
    QFETCH(bool, cleared);
    // Replaces the background from init. The undo stack was emptied before this, so the counts
    // below also rely on this direct call making no undo step.
    m_tray->setBackgroundGraphic(background);
    // Stays null in the row "nothing", where the selection is left untouched and the action has to
    // do nothing.
    WDrawable* target = nullptr;
    if (selected == QLatin1String("tray stack"))
        target = m_trayStack;
    else if (selected == QLatin1String("grid stack"))
        target = m_gridStack;
    else if (selected == QLatin1String("tray cell"))
        target = m_trayCells.first();
    if (target) {
        WSelectionManager::mgr()->setSelected(target);
        // Makes sure the target is the whole selection, so the result cannot be due to something
        // else being selected too.
        QCOMPARE(WSelectionManager::mgr()->selection().size(), 1);
    }
    const QStringList cellPictures = pictures();

    m_events->clearBackgroundGraphic();
    QCOMPARE(m_tray->backgroundGraphic(), cleared ? QString() : background);
    // The cells' pictures are not the background.
    QCOMPARE(pictures(), cellPictures);
    // The row without a background ends with the same empty name whether or not the action did
    // anything; this count is what shows that no empty step was recorded.
    QCOMPARE(undoStack()->count(), cleared ? 1 : 0);
    if (!cleared)
        return;
    undoStack()->undo();
    QCOMPARE(m_tray->backgroundGraphic(), background);
    undoStack()->redo();
    QVERIFY(m_tray->backgroundGraphic().isEmpty());
}

PARLANCE_TEST(tst_PictureRemovalActions)
#include "tst_PictureRemovalActions.moc"
