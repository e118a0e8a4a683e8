/*
 * Tests the dialogs that create and configure grids, from their single pages up to a whole dialog
 * that is shown, filled in and accepted with its OK button. The page tests need no environment:
 * they set values directly and watch the signals and the values read back. The dialog tests first
 * build a text engine, the services and a shown, current environment, then open the dialog, change
 * its pages and check both the preview and the resulting grid. The undo stack in the services ties
 * the editing tests together, since they count what lands on it and undo it to get the old values
 * back.
 */
#include "WTestRegistry.h"
#include "WModalAnswer.h"
#include "WEnvironmentTestSupport.h"
#include "WGridFixture.h"

#include "WCommandBox.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WFrame.h"
#include "WFrameAppearanceWidget.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WGridConfigurationDialog.h"
#include "WGridCreatorDialog.h"
#include "WGridLayoutWidget.h"
#include "WGridPreviewWidget.h"
#include "WStackStore.h"
#include "WStackableIdentityWidget.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WToggleColorPicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {
// Commands go on the test's undo stack, macros included.
class WDialogTestServices : public WStageTestServices
{
public:
    // Commands pushed between beginMacro and endMacro become children of one stack entry, so a
    // single undo() reverts them all. The two calls have to be paired; editingTheSelectedCellsOnly
    // relies on this when it expects the count to grow by exactly one.
    void macroBegin(const QString& text) override { undoStack.beginMacro(text); }
    void macroEnd() override { undoStack.endMacro(); }
};

// A shown environment with one stage, made current, for tests whose dialogs work against existing
// stacks and grids. The environment is owned here; stage is a plain pointer obtained from it.
struct GridEnvironment {
    GridEnvironment()
    {
        environment = std::make_unique<WEnvironment>(false);
        environment->resize(1000, 700);
        stage = environment->addStageWidget(WBorderLayout::South);
        environment->show();
        environment->setCurrent();
        // Handles the events queued by show() and resize() before a test goes on to open its
        // dialog.
        QCoreApplication::processEvents();
    }
    // Adds a named grid in a new stack on the stage. Columns come before rows here, while cellOf()
    // takes the row first: grid(3, 2, ...) has its last cell at cellOf(g, 1, 2).
    WGrid* grid(int columns, int rows, const QString& name)
    {
        auto* s = new WDrawableStack(stage->stageFrame());
        s->setGeometry(QRect(10, 10, 300, 200));
        stage->stageFrame()->addChildContainer(s);
        // The template is a local that dies on return, so it serves only while the grid is being
        // constructed.
        WGridCell templateCell(QRect(0, 0, 60, 60), nullptr, true);
        auto* g = new WGrid(nullptr, columns, rows, 60, 60, &templateCell);
        g->setDisplayName(name);
        s->addDrawable(g);
        return g;
    }
    std::unique_ptr<WEnvironment> environment;
    WStage* stage = nullptr;
};

// Row and column count from zero. The result is null if there is no WGridCell at that place, and
// callers dereference it unchecked, so they must stay within the grid.
WGridCell* cellOf(WGrid* g, int row, int column) { return qobject_cast<WGridCell*>(g->cellAt(row, column)); }
} // namespace

// Creating grids and editing their cells' look, name and notes.
class tst_GridDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the function of the same name without _data once per row. The dimension set
    // last is kept and the other gives way: 11 x 13 would be 143 cells, so the rows drop to 10,
    // giving 130. The limit is not a hard cut, as 11 x 12 with 132 cells is left alone.
    void rowsAndColumnsStayNearTheCellLimit_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("setColumnsLast");
        QTest::addColumn<int>("expectedRows");
        QTest::addColumn<int>("expectedColumns");
        QTest::newRow("11 x 12 rounds to stay") << 11 << 12 << true << 11 << 12;
        QTest::newRow("11 x 13 lowers the rows") << 11 << 13 << true << 10 << 13;
        QTest::newRow("40 rows limit the columns") << 40 << 10 << false << 40 << 3;
        QTest::newRow("40 columns limit the rows") << 10 << 40 << true << 3 << 40;
        QTest::newRow("small grids stay") << 3 << 4 << true << 3 << 4;
    }
    void rowsAndColumnsStayNearTheCellLimit()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(bool, setColumnsLast);
        QFETCH(int, expectedRows);
        QFETCH(int, expectedColumns);
        WGridLayoutWidget page;
        // The order of the setters is part of the case, because the second call is the one that
        // lowers the value set by the first.
        if (setColumnsLast) {
            page.setRowCount(rows);
            page.setColumnCount(columns);
        } else {
            page.setColumnCount(columns);
            page.setRowCount(rows);
        }
        QCOMPARE(page.rowCount(), expectedRows);
        QCOMPARE(page.columnCount(), expectedColumns);
    }

    // A new page starts with symbols and text and with default commands on. The clicks go through
    // the real buttons, so each spy sees one signal for one user action.
    void layoutPageReportsItsChoices()
    {
        WGridLayoutWidget page;
        QSignalSpy shape(&page, &WGridLayoutWidget::cellShapeChanged);
        QSignalSpy commands(&page, &WGridLayoutWidget::defaultCommandsChanged);
        QCOMPARE(page.cellShape(), WGridLayoutWidget::SymbolsAndText);
        QVERIFY(page.defaultCommandsAdded());
        page.textRadioButton()->click();
        QCOMPARE(shape.count(), 1);
        QCOMPARE(page.cellShape(), WGridLayoutWidget::JustText);
        page.setCellShape(WGridLayoutWidget::SymbolsAndText);
        QCOMPARE(page.cellShape(), WGridLayoutWidget::SymbolsAndText);
        page.defaultCommandsCheckBox()->click();
        QCOMPARE(commands.count(), 1);
        QVERIFY(!page.defaultCommandsAdded());
    }

    // Each case fits a grid into a 240 pixel square. Four square columns give 240 / 4 = 60. Text
    // cells keep a 3:1 shape: two columns allow a width of 120 and so a height of 40, and four
    // rows of 40 fit. With ten rows only 24 pixels of height remain for each, which makes the
    // width 72. At 300 by 300 a cell gets less than one pixel, and the size becomes 0 x 0.
    void cellDimensions_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("square");
        QTest::addColumn<QSize>("cell");
        QTest::newRow("square cells") << 2 << 4 << true << QSize(60, 60);
        QTest::newRow("text cells three times as wide") << 4 << 2 << false << QSize(120, 40);
        QTest::newRow("text cells limited by width") << 10 << 2 << false << QSize(72, 24);
        QTest::newRow("too many for a pixel") << 300 << 300 << true << QSize(0, 0);
    }
    void cellDimensions()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(bool, square);
        QFETCH(QSize, cell);
        QCOMPARE(WGridCreatorDialog::calculateCellDimensions(240, rows, columns, square), cell);
    }

    // No colour (alpha 0) shows as its colour with the toggle up and reads
    // back as no colour, so an untouched page issues no command.
    void appearanceKeepsNoColour()
    {
        WFrame frame(nullptr);
        frame.setBgColor(QColor(10, 20, 30, 0));
        frame.setBorderColor(QColor(200, 0, 0));
        frame.setCornerRadius(30);
        WFrameAppearanceWidget page;
        QSignalSpy radius(&page, &WFrameAppearanceWidget::cornerRadiusChanged);
        // The second argument blocks the page's signals while it is filled, so loading a frame is
        // not mistaken for an edit.
        page.setValuesFromFrame(&frame, true);
        QCOMPARE(radius.count(), 0);
        QVERIFY(!page.backgroundPicker()->isToggledOn());
        QCOMPARE(page.backgroundPicker()->color(), QColor(10, 20, 30));
        QCOMPARE(page.backgroundColor().alpha(), 0);
        QCOMPARE(page.borderColor(), QColor(200, 0, 0));
        QCOMPARE(page.internalMargin(), 0);
        QCOMPARE(page.linkedCellsColor(), QColor(0, 0, 0, 0));
        // Writing the page into a fresh frame proves the round trip: alpha 0 and radius 30 arrive
        // unchanged.
        WFrame copy(nullptr);
        page.updateFrameWithValues(&copy);
        QCOMPARE(copy.bgColor().alpha(), 0);
        QCOMPARE(copy.cornerRadius(), 30);
        // Unblocked, a changed spin box reports once.
        frame.setCornerRadius(45);
        page.setValuesFromFrame(&frame, false);
        QCOMPARE(radius.count(), 1);
        QCOMPARE(page.cornerRadiusSpinBox()->maximum(), 100);
        QCOMPARE(page.borderWidthSpinBox()->maximum(), 99);
    }

    // Copying compares the two cells and emits doAction only for properties that differ: equal
    // cells give none, a changed radius and linked colour give two. No macro surrounds them, so
    // each needs its own undo().
    void cellPropertiesAreCopiedAsCommands()
    {
        WDialogTestServices services;
        WGridCell source(QRect(0, 0, 40, 40), nullptr, false);
        WGridCell target(QRect(0, 0, 40, 40), nullptr, false);
        WGridConfigurationDialog dialog(nullptr);
        QSignalSpy actions(&dialog, &WDrawableConfigurationDialog::doAction);
        dialog.copyCellProperties(&source, &target);
        QCOMPARE(actions.count(), 0);
        source.setCornerRadius(target.cornerRadius() + 5);
        source.setLinkedBgColor(QColor(1, 2, 3));
        dialog.copyCellProperties(&source, &target);
        QCOMPARE(actions.count(), 2);
        QCOMPARE(target.cornerRadius(), source.cornerRadius());
        QCOMPARE(target.linkedBgColor(), QColor(1, 2, 3));
        services.undoStack.undo();
        services.undoStack.undo();
        QCOMPARE(target.cornerRadius(), source.cornerRadius() - 5);
    }

    // Runs the creator from the proposed name to the finished grid. The engine, services and
    // environment are declared before the dialog and therefore outlive it, as locals are destroyed
    // in reverse order.
    void creatorBuildsTheGrid()
    {
        WFakeTextEngine engine;
        WDialogTestServices services;
        GridEnvironment env;
        WGridCreatorDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The first grid of an environment is proposed as "Home".
        QCOMPARE(dialog.advancedWidget()->name(), QStringLiteral("Home"));
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("Create"));
        WGridLayoutWidget* page = dialog.layoutWidget();
        QVERIFY(page);
        page->setRowCount(3);
        page->setColumnCount(4);
        page->textRadioButton()->click();
        WGrid* preview = dialog.previewGrid();
        QVERIFY(preview);
        QCOMPARE(preview->rows(), 3);
        QCOMPARE(preview->columns(), 4);
        const QRect first = preview->cellAt(0, 0)->geometry();
        // Text cells are three times as wide as high. Sizes are whole pixels, so the ratio is only
        // close to 3, as with 100 x 33, and needs a tolerance.
        QVERIFY(qAbs(double(first.width()) / first.height() - 3.0) < 0.2);
        dialog.appearanceWidget()->setCornerRadius(40);
        // Row 2, column 3 is the last of the 3 x 4 cells, so the new radius must have reached the
        // far end of the preview.
        QCOMPARE(cellOf(preview, 2, 3)->cornerRadius(), 40);
        dialog.okButton()->click();
        auto* grid = qobject_cast<WGrid*>(dialog.newDrawable());
        QVERIFY(grid);
        // Ownership is taken before the next checks because a failing QCOMPARE or QVERIFY returns
        // from the function at once; the grid is then still deleted.
        std::unique_ptr<WGrid> owned(grid);
        QCOMPARE(grid->displayName(), QStringLiteral("Home"));
        QCOMPARE(grid->gridCells().size(), 12);
        for (WGridCell* cell : grid->gridCells()) {
            QVERIFY(cell->subdocument());
            QVERIFY(cell->commandBox() && cell->commandBox()->sendCommand());
            QCOMPARE(cell->cornerRadius(), 40);
        }
        // The dialog no longer owns it.
        QVERIFY(!dialog.previewGrid());
    }

    // A refused name leaves the dialog open with no result, and the same dialog can then be
    // accepted under another name. As a grid already exists, the proposed name is empty here
    // instead of "Home".
    void creatorRefusesATakenName()
    {
        WFakeTextEngine engine;
        WDialogTestServices services;
        GridEnvironment env;
        env.grid(2, 2, QStringLiteral("food"));
        WGridCreatorDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.advancedWidget()->name(), QString());
        dialog.advancedWidget()->setName(QStringLiteral("food"));
        {
            // The store's message box is closed.
            const WModalAnswer<QMessageBox> answering([](QMessageBox& box) { box.close(); });
            // The answering object must exist before this click, since the message box appears
            // while the click is being handled. The braces end its life before the second,
            // accepted attempt.
            dialog.okButton()->click();
        }
        QVERIFY(!dialog.newDrawable());
        QVERIFY(dialog.isVisible());
        dialog.advancedWidget()->setName(QStringLiteral("drinks"));
        dialog.layoutWidget()->defaultCommandsCheckBox()->setChecked(false);
        dialog.okButton()->click();
        std::unique_ptr<WDrawable> grid(dialog.newDrawable());
        QVERIFY(grid);
        QVERIFY(!qobject_cast<WGrid*>(grid.get())->gridCells().first()->commandBox()->sendCommand());
    }

    // Highlighted cells are the ones edited: of the 3 x 2 = 6 cells two are highlighted, and the
    // other four are covered in the preview. Changes stay in the dialog until OK, which is why the
    // grid's radius is still the old one before the click.
    void editingTheSelectedCellsOnly()
    {
        WFakeTextEngine engine;
        WDialogTestServices services;
        GridEnvironment env;
        WGrid* grid = env.grid(3, 2, QStringLiteral("food"));
        cellOf(grid, 0, 0)->setHighlighted(true);
        cellOf(grid, 1, 2)->setHighlighted(true);
        const int radius = cellOf(grid, 0, 1)->cornerRadius();
        WGridConfigurationDialog dialog(grid);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* preview = qobject_cast<WGridPreviewWidget*>(dialog.previewWidget());
        QVERIFY(preview);
        QCOMPARE(preview->editedCells().size(), 2);
        QCOMPARE(preview->coverCount(), 4);
        QVERIFY(preview->grid() != grid);
        // The copy has no text regions; the grid keeps its own.
        QVERIFY(!cellOf(preview->grid(), 0, 0)->subdocument());
        QVERIFY(cellOf(grid, 0, 0)->subdocument());
        dialog.appearanceWidget()->setCornerRadius(radius + 10);
        dialog.advancedWidget()->setNotes(QStringLiteral("lunch"));
        QCOMPARE(cellOf(grid, 0, 0)->cornerRadius(), radius);
        const int before = services.undoStack.count();
        dialog.okButton()->click();
        // The radius of two cells and the notes change together but make one entry, so the single
        // undo() below has to restore both.
        QCOMPARE(services.undoStack.count(), before + 1);
        QCOMPARE(services.undoStack.undoText(), QStringLiteral("edit grid properties"));
        QCOMPARE(cellOf(grid, 0, 0)->cornerRadius(), radius + 10);
        QCOMPARE(cellOf(grid, 1, 2)->cornerRadius(), radius + 10);
        QCOMPARE(cellOf(grid, 0, 1)->cornerRadius(), radius);
        QCOMPARE(grid->notes(), QStringLiteral("lunch"));
        services.undoStack.undo();
        QCOMPARE(cellOf(grid, 0, 0)->cornerRadius(), radius);
        QCOMPARE(grid->notes(), QString());
    }

    void acceptingUnchangedIssuesNothing()
    {
        WFakeTextEngine engine;
        WDialogTestServices services;
        GridEnvironment env;
        WGrid* grid = env.grid(2, 2, QStringLiteral("food"));
        WGridConfigurationDialog dialog(grid);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The spy is attached after the dialog is filled and shown, so it counts only what
        // accepting causes. With nothing edited, OK closes the dialog without a command.
        QSignalSpy actions(&dialog, &WDrawableConfigurationDialog::doAction);
        dialog.okButton()->click();
        QCOMPARE(actions.count(), 0);
        QVERIFY(!dialog.isVisible());
    }
};

// The class uses Q_OBJECT in a source file instead of a header, so the moc output has to be
// included below, after the class definition, for its meta-object code to be compiled.
PARLANCE_TEST(tst_GridDialogs)
#include "tst_GridDialogs.moc"
