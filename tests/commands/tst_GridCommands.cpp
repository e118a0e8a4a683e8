/*
 * Checks the commands that alter a grid's rows, columns, merged cells and sizes, and those that
 * set, replace or remove a cell's picture. A structure test selects cells by highlighting them,
 * pushes a command built from a table row, and compares the cell texts and the saved XML after
 * push, undo and redo. A step may put another grid object in the old one's place, so these tests
 * keep the grid's identifier and look the grid up again after each step. Resize and picture tests
 * go on using the pointers they started with.
 */
#include "WTestRegistry.h"
#include "WContainerFixture.h"

#include "WCmdAddCellGraphic.h"
#include "WCmdAddColLeft.h"
#include "WCmdAddColRight.h"
#include "WCmdAddRowAbove.h"
#include "WCmdAddRowBelow.h"
#include "WCmdDeleteCol.h"
#include "WCmdDeleteRow.h"
#include "WCmdExpandToFitGrid.h"
#include "WCmdMergeCells.h"
#include "WCmdRemoveCellGraphic.h"
#include "WCmdReplaceCellGraphic.h"
#include "WCmdResizeColumn.h"
#include "WCmdResizeRow.h"
#include "WCmdSplitCells.h"
#include "WCmdTidyGrid.h"
#include "WDrawableFactory.h"
#include "WDrawableStack.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WUserGraphic.h"

#include <QTest>
#include <functional>
#include <memory>

namespace {
using MakeGridCommand = std::function<QUndoCommand*(WGrid*)>;

// Row by row, the text of the cell at each position ("-" for a cell
// without text), rows joined by "/".
QString cellTexts(const WGrid& grid)
{
    // A merged cell is returned for each position it covers, so its text repeats: a 3 by 3 grid
    // reads "abc/def/ghi", and after merging its upper left four cells "aac/aaf/ghi".
    QStringList lines;
    for (int r = 0; r < grid.rows(); ++r) {
        QString line;
        for (int c = 0; c < grid.columns(); ++c) {
            auto* cell = qobject_cast<WGridCell*>(grid.cellAt(r, c));
            auto* text = cell ? qobject_cast<WFakeSubdocument*>(cell->subdocument()) : nullptr;
            // An empty text, a cell without a text and a position without a WGridCell all give
            // "-", so a line has one character per column as long as the texts are single letters.
            line += text && !text->text.isEmpty() ? text->text : QStringLiteral("-");
        }
        lines << line;
    }
    return lines.join('/');
}

// The commands receive just the grid, so highlighting is how a test tells them which cells are
// meant. A position that holds no WFrame is skipped.
void selectCell(WGrid* grid, int row, int column)
{
    if (auto* f = qobject_cast<WFrame*>(grid->cellAt(row, column)))
        f->setHighlighted(true);
}

// The picture object ends with this function; the picture commands take its XML as a string, so no
// graphic has to outlive the call.
QString pictureXml(const QString& path)
{
    WUserGraphic picture;
    picture.setFilename(path);
    return WContainerTest::xmlOf(&picture);
}

// Gives null for a null cell and for a cell whose content is not the fake text, so callers check
// it before reading the text.
WFakeSubdocument* textOf(WGridCell* cell)
{
    return cell ? qobject_cast<WFakeSubdocument*>(cell->subdocument()) : nullptr;
}

// Fits commands whose constructor needs nothing but the grid. Resizing also needs an index and a
// size, so that test builds its commands itself.
template <typename Command>
MakeGridCommand maker()
{
    return [](WGrid* g) -> QUndoCommand* { return new Command(g); };
}
} // namespace
Q_DECLARE_METATYPE(MakeGridCommand)

// The structure of grids and tables and the pictures of grid cells: every
// command undoes to the grid's exact saved form, keeps the grid's
// identifier and place in its stack, and refuses what it could not undo.
class tst_GridCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<WFakeTextEngine> m_engine;
    std::unique_ptr<WContainerServices> m_services;

    // Gives null when the identifier leads to no drawable or to one that is not a grid. Needed
    // after each structure step, as a pointer from before the step may no longer be the grid in
    // the stack.
    WGrid* gridById(const QUuid& id) const
    {
        return qobject_cast<WGrid*>(WDrawableFactory::instance().getDrawableByGUID(id).data());
    }

private slots:
    void init()
    {
        m_engine = std::make_unique<WFakeTextEngine>();
        m_services = std::make_unique<WContainerServices>();
    }
    void cleanup()
    {
        // The commands go first, while the services and the text engine they may have used still
        // exist.
        m_services->stack.clear();
        m_services.reset();
        m_engine.reset();
    }

    // "select" lists row and column pairs counted from zero, and "after" is what cellTexts() gives
    // for a grid that began as "abc/def/ghi".
    void structureChangesUndoToTheSavedForm_data()
    {
        QTest::addColumn<MakeGridCommand>("make");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("after");
        // Cell 1 1 is "e" in the middle row, so the new empty row takes index 1 and "def" moves
        // down to index 2.
        QTest::newRow("row above") << maker<nsCmdContainer::WCmdAddRowAbove>() << "1 1" << "abc/---/def/ghi";
        QTest::newRow("row below") << maker<nsCmdContainer::WCmdAddRowBelow>() << "1 1" << "abc/def/---/ghi";
        QTest::newRow("column left") << maker<nsCmdContainer::WCmdAddColLeft>() << "0 0" << "-abc/-def/-ghi";
        QTest::newRow("column right") << maker<nsCmdContainer::WCmdAddColRight>() << "0 2" << "abc-/def-/ghi-";
        QTest::newRow("delete row") << maker<nsCmdContainer::WCmdDeleteRow>() << "2 0" << "abc/def";
        QTest::newRow("delete column") << maker<nsCmdContainer::WCmdDeleteCol>() << "0 1" << "ac/df/gi";
        // Highlighting two opposite corners is enough: the merge covers the rectangle they span,
        // here rows 0 to 1 and columns 0 to 1, and keeps the text of its upper left cell.
        QTest::newRow("merge") << maker<nsCmdContainer::WCmdMergeCells>() << "0 0 1 1" << "aac/aaf/ghi";
        QTest::newRow("nothing selected") << maker<nsCmdContainer::WCmdMergeCells>() << ""
                                          << "abc/def/ghi";
    }
    void structureChangesUndoToTheSavedForm()
    {
        QFETCH(MakeGridCommand, make);
        QFETCH(QString, select);
        QFETCH(QString, after);
        WDrawableStack stack;
        // Takes place 0, so the grid under test sits at 1, and an undo that put it back at the
        // front would show.
        WGrid* other = WContainerTest::gridInStack(stack, 1, 1);
        WGrid* grid = WContainerTest::gridInStack(stack, 3, 3);
        const QUuid id = grid->guid();
        QCOMPARE(stack.drawableIndexAt(grid), 1);
        // Skipping empty parts turns "" into no pairs at all. "0 0 1 1" gives four parts, and the
        // loop selects cell 0 0 and then cell 1 1.
        const QStringList s = select.split(' ', Qt::SkipEmptyParts);
        for (int i = 0; i + 1 < s.size(); i += 2)
            selectCell(grid, s.at(i).toInt(), s.at(i + 1).toInt());
        // Taken after the cells are highlighted, so the undo is compared with the grid just as the
        // command found it.
        const QString before = WContainerTest::xmlOf(grid);

        m_services->stack.push(make(grid));
        grid = gridById(id);
        QVERIFY(grid);
        QCOMPARE(cellTexts(*grid), after);
        // The text alone would miss changed sizes or colours, so the redo is compared with this
        // whole saved form.
        const QString changed = WContainerTest::xmlOf(grid);

        m_services->stack.undo();
        grid = gridById(id);
        QVERIFY(grid);
        QCOMPARE(WContainerTest::xmlOf(grid), before);
        QCOMPARE(stack.drawableIndexAt(grid), 1);
        // Still two drawables: the restored grid replaces the changed one and does not join it.
        QCOMPARE(stack.countDrawables(), 2);
        QCOMPARE(stack.drawableIndexAt(other), 0);

        m_services->stack.redo();
        grid = gridById(id);
        QVERIFY(grid);
        QCOMPARE(WContainerTest::xmlOf(grid), changed);
        QCOMPARE(stack.drawableIndexAt(grid), 1);
        // A second undo shows that the redo left the command able to go back again, which one
        // round trip would not prove.
        m_services->stack.undo();
        QCOMPARE(WContainerTest::xmlOf(gridById(id)), before);
    }

    // A table outside a stack has no place its saved copy could go back to:
    // a merge there would be a step that cannot be undone, so it is refused
    // and leaves no step.
    void aTableOutsideAStackIsRefused_data()
    {
        QTest::addColumn<MakeGridCommand>("make");
        QTest::newRow("merge") << MakeGridCommand([](WGrid* g) { return new nsCmdContainer::WCmdMergeCells(g); });
        QTest::newRow("row") << MakeGridCommand([](WGrid* g) { return new nsCmdContainer::WCmdAddRowBelow(g); });
        QTest::newRow("tidy") << MakeGridCommand([](WGrid* g) { return new nsCmdContainer::WCmdTidyGrid(g); });
    }
    void aTableOutsideAStackIsRefused()
    {
        QFETCH(MakeGridCommand, make);
        WGridCell model(QRect(0, 0, 100, 50), nullptr, true);
        // Built directly with a null first argument and a model cell, not through the fixture, so
        // that no stack holds it.
        WGrid grid(nullptr, 3, 3, 100, 50, &model);
        // Two cells are selected so that the merge has something to join and is not turned down
        // for want of a selection.
        selectCell(&grid, 0, 0);
        selectCell(&grid, 1, 1);
        const QString before = WContainerTest::xmlOf(&grid);
        m_services->stack.push(make(&grid));
        // Reaching 0 right after a push means that the stack did not keep the refused command, so
        // the user gets no undo step without effect.
        QCOMPARE(m_services->stack.count(), 0);
        QCOMPARE(WContainerTest::xmlOf(&grid), before);
    }

    void resizeMergesOneDrag_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::newRow("column") << false;
        QTest::newRow("row") << true;
    }
    void resizeMergesOneDrag()
    {
        QFETCH(bool, rows);
        WDrawableStack stack;
        WGrid* grid = WContainerTest::gridInStack(stack, 3, 3);
        const QList<double> widths = grid->colWidths();
        const QList<double> heights = grid->rowHeights();
        // The return type is spelled out because the two branches give pointers to different
        // classes, from which the lambda could not deduce one type.
        auto resize = [&](int index, int size) -> QUndoCommand* {
            if (rows)
                return new nsCmdContainer::WCmdResizeRow(grid, index, size);
            return new nsCmdContainer::WCmdResizeColumn(grid, index, size);
        };
        auto sizes = [&] { return rows ? grid->rowHeights() : grid->colWidths(); };
        // Three sizes for the same index stand for one drag: the later commands merge into the
        // first, leaving one step that ends at 80.
        for (int size : {60, 70, 80})
            m_services->stack.push(resize(1, size));
        QCOMPARE(m_services->stack.count(), 1);
        QCOMPARE(int(sizes().at(1)), 80);
        // Another column starts a step of its own.
        m_services->stack.push(resize(0, 30));
        QCOMPARE(m_services->stack.count(), 2);
        // The first undo takes back index 0, the second the whole drag. The merged step must
        // therefore remember the size from before 60, not the 70 that came just before the end.
        m_services->stack.undo();
        m_services->stack.undo();
        QCOMPARE(grid->colWidths(), widths);
        QCOMPARE(grid->rowHeights(), heights);
        // One redo goes straight to 80, without passing through 60 and 70.
        m_services->stack.redo();
        QCOMPARE(int(sizes().at(1)), 80);
    }

    // A size for a column the table does not have changes nothing.
    void resizeBeyondTheTable()
    {
        WDrawableStack stack;
        WGrid* grid = WContainerTest::gridInStack(stack, 2, 2);
        const QString before = WContainerTest::xmlOf(grid);
        // A grid of two columns has indexes 0 and 1, so 2 is the first one past the end; the row
        // command below tries the other side with -1.
        m_services->stack.push(new nsCmdContainer::WCmdResizeColumn(grid, 2, 40));
        m_services->stack.push(new nsCmdContainer::WCmdResizeRow(grid, -1, 40));
        m_services->stack.undo();
        m_services->stack.undo();
        QCOMPARE(WContainerTest::xmlOf(grid), before);
    }

    void reshapeUndoesToTheSavedForm_data()
    {
        QTest::addColumn<bool>("expand");
        QTest::newRow("tidy") << false;
        QTest::newRow("expand to fit") << true;
    }
    void reshapeUndoesToTheSavedForm()
    {
        QFETCH(bool, expand);
        WDrawableStack stack;
        WGrid* grid = WContainerTest::gridInStack(stack, 3, 2);
        WContainerTest::gridInStack(stack, 1, 1);
        // Read again from place 0 once both grids are in. With another grid behind it, an undo
        // that put this one back at the end of the stack would show.
        grid = qobject_cast<WGrid*>(stack.stackables().value(0).data());
        // Changes one column and one row away from the sizes the grid was made with, so the undo
        // has particular sizes to bring back.
        grid->resizeColumn(0, 40);
        grid->resizeRow(1, 20);
        const QUuid id = grid->guid();
        const QString before = WContainerTest::xmlOf(grid);
        if (expand)
            m_services->stack.push(new nsCmdContainer::WCmdExpandToFitGrid(grid));
        else
            m_services->stack.push(new nsCmdContainer::WCmdTidyGrid(grid));
        // The reshaped sizes themselves are not compared; what counts here is the way back, once
        // after the push and once more after a redo.
        m_services->stack.undo();
        QCOMPARE(WContainerTest::xmlOf(gridById(id)), before);
        QCOMPARE(stack.drawableIndexAt(gridById(id)), 0);
        m_services->stack.redo();
        m_services->stack.undo();
        QCOMPARE(WContainerTest::xmlOf(gridById(id)), before);
    }

    // A picture dropped on a cell with text hides the text; undo brings the
    // text back, redo the picture.
    void cellPictures()
    {
        WDrawableStack stack;
        // The fixture takes columns before rows: 2, 1 gives a single row holding "a" and "b", so
        // cellAt(0, 1), which takes the row first, is "b".
        WGrid* grid = WContainerTest::gridInStack(stack, 2, 1);
        auto* cell = qobject_cast<WGridCell*>(grid->cellAt(0, 1));
        QVERIFY(textOf(cell));
        QCOMPARE(textOf(cell)->text, QStringLiteral("b"));

        m_services->stack.push(new nsCmdContainer::WCmdAddCellGraphic(cell, pictureXml("/p/dog.png")));
        QVERIFY(cell->cellGraphic());
        QCOMPARE(cell->cellGraphic()->filename(), QStringLiteral("/p/dog.png"));
        m_services->stack.undo();
        QVERIFY(!cell->cellGraphic());
        QVERIFY(textOf(cell));
        // The text itself is compared, as an empty new subdocument would pass the check above.
        QCOMPARE(textOf(cell)->text, QStringLiteral("b"));
        m_services->stack.redo();
        QCOMPARE(cell->cellGraphic()->filename(), QStringLiteral("/p/dog.png"));

        m_services->stack.push(new nsCmdContainer::WCmdReplaceCellGraphic(cell, pictureXml("/p/cat.png")));
        QCOMPARE(cell->cellGraphic()->filename(), QStringLiteral("/p/cat.png"));
        m_services->stack.push(new nsCmdContainer::WCmdRemoveCellGraphic(cell));
        QVERIFY(!cell->cellGraphic());
        // The stack now holds add dog, replace with cat and remove. Undoing the removal shows the
        // cat, and undoing the replacement shows the dog, each command restoring the picture it
        // found.
        m_services->stack.undo();
        QCOMPARE(cell->cellGraphic()->filename(), QStringLiteral("/p/cat.png"));
        m_services->stack.undo();
        QCOMPARE(cell->cellGraphic()->filename(), QStringLiteral("/p/dog.png"));

        // XML without a picture sets none; a deleted cell is left alone.
        m_services->stack.push(new nsCmdContainer::WCmdReplaceCellGraphic(cell, QStringLiteral("<nonsense/>")));
        // This push came after two undos, so the stack dropped the cat and the removal; the step
        // now lies directly on the one that added the dog.
        QVERIFY(!cell->cellGraphic());
        m_services->stack.undo();
        QCOMPARE(cell->cellGraphic()->filename(), QStringLiteral("/p/dog.png"));
        // Deleting the grid takes its cell along, so the cell pointer must not be used from here
        // on. The redo and undo that follow have nothing to compare and just have to return.
        stack.deleteDrawable(grid);
        m_services->stack.redo();
        m_services->stack.undo();
    }
};

PARLANCE_TEST(tst_GridCommands)
#include "tst_GridCommands.moc"
