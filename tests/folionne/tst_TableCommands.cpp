// The table commands on a real page: a table made from a frame, rows and
// columns inserted and deleted at the selected cell, cells merged and
// split again, the table's size changed; each one undo step. Cells are
// named by their text (new cells are empty, "_") and written row by row
// in cell units, so a cell that lands in the wrong place shows.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QTest>

#include <algorithm>
#include <memory>

namespace {

struct TablePage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    QStringList messages;
    CSymCoreView::CTableRequest answer;

    TablePage()
    {
        CAppContext::app().pageLayout = 2;
        CAppContext::app().editMode = 1;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 1000);
        view->SetDocument(doc.get());
        view->showMessage = [this](const QString& m) { messages << m; };
        view->askCreateTable = [this](CSymCoreView::CTableRequest& r) {
            const double w = r.widthMm, h = r.heightMm;
            r = answer;
            if (r.widthMm <= 0) {
                r.widthMm = w;
                r.heightMm = h;
            }
            return true;
        };
        view->OnInitialUpdate();
        view->ComputePageGeometry(view->viewport()->size());
    }
    // A fixed-size frame of w x h millimetres with the text given.
    CFrame* frame(double wMm, double hMm, const QString& text = QStringLiteral("x"))
    {
        CSubDocument* main = doc->m_pMainSubDoc;
        const int w = int(wMm * 14400 / 254), h = int(hMm * 14400 / 254);
        CFrame* f = main->AddFrame(0, w, h, 1, doc->m_nLeftMargin + 500, doc->m_nTopMargin + 500);
        f->SetFixedSize(1);
        f->CreateContent(0, 0xFFFFFF, 0, 40, 1, 0);
        f->SetPage(1);
        main->AppendFrame(f);
        CSubDocument* sub = f->Content();
        CParagraph* p = sub->NewParagraph(sub->Width());
        p->SetPictureMode(0);
        CPicsWord* word = p->NewWord(true, sub->CurrentFont());
        word->Runs().first()->m_strText = text;
        word->SetPageIndex(1);
        p->AppendWord(word);
        sub->AppendParagraph(p);
        doc->m_bUndoSaved = 0;
        doc->SaveUndoState();
        return f;
    }
    // A table of columns x rows made from a 100 x 60 mm frame, its cells
    // named a, b, c... column by column.
    CFrame* table(int columns, int rows)
    {
        CFrame* f = frame(100, 60);
        view->SelectFrame(f);
        f->SetSelectionState(2);
        answer = CSymCoreView::CTableRequest();
        answer.columns = columns;
        answer.rows = rows;
        answer.widthMm = 100;
        answer.heightMm = 60;
        CFrame* t = view->OnCreateTable();
        if (!t)
            return nullptr;
        int n = 0;
        for (CFrame* cell : sorted(t))
            setName(cell, QString(QChar('a' + n++)));
        doc->m_bUndoSaved = 0;
        doc->SaveUndoState();
        return t;
    }
    static QList<CFrame*> sorted(const CFrame* table)
    {
        QList<CFrame*> cells = table->Content()->Frames();
        std::sort(cells.begin(), cells.end(), [](const CFrame* a, const CFrame* b) {
            return a->Left() != b->Left() ? a->Left() < b->Left() : a->Top() < b->Top();
        });
        return cells;
    }
    static QString nameOf(const CFrame* cell)
    {
        const QList<CParagraph*>& ps = cell->Content()->Paragraphs();
        const QString text = ps.isEmpty() || ps.first()->Words().isEmpty() ? QString() : ps.first()->Words().first()->GetText();
        return text.isEmpty() ? QStringLiteral("_") : text;
    }
    static void setName(CFrame* cell, const QString& name)
    {
        cell->Content()->Paragraphs().first()->Words().first()->Runs().first()->m_strText = name;
    }
    CFrame* onlyTable() const
    {
        for (CFrame* f : doc->m_pMainSubDoc->Frames())
            if (f->IsTable())
                return f;
        return nullptr;
    }
    CFrame* cellNamed(const QString& name) const
    {
        const CFrame* t = onlyTable();
        for (CFrame* c : t->Content()->Frames())
            if (nameOf(c) == name)
                return c;
        return nullptr;
    }
    // Rows of cells by their top, each cell as name@column,row in units
    // of the first cell's size, with :wxh when it spans more than one.
    QString layout(int unitW, int unitH, const CFrame* table = nullptr) const
    {
        const CFrame* t = table ? table : onlyTable();
        if (!t)
            return QStringLiteral("(no table)");
        QList<CFrame*> cells = t->Content()->Frames();
        std::sort(cells.begin(), cells.end(), [](const CFrame* a, const CFrame* b) {
            return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
        });
        QStringList rows;
        QStringList row;
        int rowTop = INT_MIN;
        for (const CFrame* c : cells) {
            if (c->Top() != rowTop && !row.isEmpty()) {
                rows << row.join(QLatin1Char(' '));
                row.clear();
            }
            rowTop = c->Top();
            QString s = nameOf(c) + QLatin1Char('@') + QString::number(qRound(double(c->Left()) / unitW))
                        + QLatin1Char(',') + QString::number(qRound(double(c->Top()) / unitH));
            const int w = qRound(double(c->Width()) / unitW), h = qRound(double(c->Height()) / unitH);
            if (w != 1 || h != 1)
                s += QStringLiteral(":%1x%2").arg(w).arg(h);
            row << s;
        }
        if (!row.isEmpty())
            rows << row.join(QLatin1Char(' '));
        return rows.join(QStringLiteral(" / "));
    }
    // The table box holds its cells exactly.
    static bool fitsCells(const CFrame* t)
    {
        int r = 0, b = 0, l = INT_MAX, top = INT_MAX;
        for (const CFrame* c : t->Content()->Frames()) {
            l = qMin(l, c->Left());
            top = qMin(top, c->Top());
            r = qMax(r, c->Left() + c->Width());
            b = qMax(b, c->Top() + c->Height());
        }
        return l == 0 && top == 0 && t->Width() == r && t->Height() == b;
    }
    void selectCell(const QString& name)
    {
        CFrame* c = cellNamed(name);
        view->SelectFrame(c);
        c->SetSelectionState(1);
    }
};

constexpr int CellW = 2835; // 50 mm
constexpr int CellH = 1134; // 20 mm

} // namespace

class tst_TableCommands : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // A 100 x 60 mm frame with the offered 2 columns and 3 rows: two
    // columns of 50 mm, three rows of 20 mm, one table; undo gives the
    // frame back.
    void aFrameBecomesATable()
    {
        WFolionneFixture fx;
        TablePage page;
        CFrame* t = page.table(2, 3);
        QVERIFY(t);
        QVERIFY(t->IsTable() && t->HasChildren());
        QCOMPARE(t->Columns(), 2);
        QCOMPARE(t->Rows(), 3);
        QCOMPARE(page.layout(CellW, CellH), QStringLiteral("a@0,0 d@1,0 / b@0,1 e@1,1 / c@0,2 f@1,2"));
        QCOMPARE(page.cellNamed(QStringLiteral("a"))->Width(), CellW);
        QCOMPARE(page.cellNamed(QStringLiteral("a"))->Height(), CellH);
        QVERIFY(TablePage::fitsCells(t));
        QCOMPARE(page.view->TrackedFrame(), t);
        QCOMPARE(page.doc->m_bTablePending, 0);
        page.view->OnEditUndo(); // the names
        page.view->OnEditUndo(); // the table
        QCOMPARE(page.doc->m_pMainSubDoc->Frames().size(), 1);
        QVERIFY(!page.doc->m_pMainSubDoc->Frames().first()->HasChildren());
    }

    // "Crear una tabla..." greyed says which frame it needs; usable, it is
    // its own name.
    void createTableSaysWhatItNeeds_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("text");
        QTest::newRow("a fixed-size text frame") << "fixed" << "Crear una tabla...";
        QTest::newRow("nothing selected")
            << "none" << "Crear una tabla... (seleccione antes un marco de texto de tamaño fijo)";
        QTest::newRow("a frame that grows with its text")
            << "growing" << "Crear una tabla... (el marco crece con su texto: necesita un marco de tamaño fijo)";
        QTest::newRow("a line") << "line" << "Crear una tabla... (solo en un marco de texto de tamaño fijo)";
        QTest::newRow("a master element") << "master" << "Crear una tabla... (no en un elemento maestro)";
        QTest::newRow("a table's cell") << "cell" << "Crear una tabla... (no dentro de una tabla o un grupo)";
    }
    void createTableSaysWhatItNeeds()
    {
        QFETCH(QString, selected);
        QFETCH(QString, text);
        TablePage page;
        if (selected == QLatin1String("cell")) {
            QVERIFY(page.table(2, 2));
            page.selectCell(QStringLiteral("a"));
        } else if (selected != QLatin1String("none")) {
            CFrame* f = page.frame(60, 40);
            f->SetFixedSize(selected == QLatin1String("growing") ? 0 : 1);
            f->SetLine(selected == QLatin1String("line") ? 1 : 0);
            f->SetLinkId(selected == QLatin1String("master") ? 0 : -1);
            page.view->SelectFrame(f);
        }
        QCOMPARE(page.view->CanCreateTable(), selected == QLatin1String("fixed"));
        QCOMPARE(page.view->CreateTableMenuText(), text);
    }

    void tooSmallCellsAreRefused()
    {
        WFolionneFixture fx;
        TablePage page;
        CFrame* f = page.frame(10, 10);
        page.view->SelectFrame(f);
        page.answer.columns = page.answer.rows = 50;
        const int width = f->Width();
        QVERIFY(page.view->CanCreateTable());
        QVERIFY(!page.view->OnCreateTable());
        QCOMPARE(page.messages, QStringList{QStringLiteral("La tabla no se ha creado porque las celdas serían muy pequeñas.")});
        QCOMPARE(page.doc->m_pMainSubDoc->Frames().size(), 1);
        QCOMPARE(f->Width(), width);
    }

    // Each cell command at a cell of a 2 x 3 table: a b c down the first
    // column, d e f down the second.
    void cellCommands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("row above the first")
            << int(CSymCoreView::InsertRowAbove) << "a" << "_@0,0 _@1,0 / a@0,1 d@1,1 / b@0,2 e@1,2 / c@0,3 f@1,3" << 2 << 4;
        QTest::newRow("row below the middle")
            << int(CSymCoreView::InsertRowBelow) << "e" << "a@0,0 d@1,0 / b@0,1 e@1,1 / _@0,2 _@1,2 / c@0,3 f@1,3" << 2 << 4;
        QTest::newRow("row below the last")
            << int(CSymCoreView::InsertRowBelow) << "c" << "a@0,0 d@1,0 / b@0,1 e@1,1 / c@0,2 f@1,2 / _@0,3 _@1,3" << 2 << 4;
        QTest::newRow("column left of the second")
            << int(CSymCoreView::InsertColumnLeft) << "e" << "a@0,0 _@1,0 d@2,0 / b@0,1 _@1,1 e@2,1 / c@0,2 _@1,2 f@2,2" << 3 << 3;
        QTest::newRow("column right of the last")
            << int(CSymCoreView::InsertColumnRight) << "f" << "a@0,0 d@1,0 _@2,0 / b@0,1 e@1,1 _@2,1 / c@0,2 f@1,2 _@2,2" << 3 << 3;
        QTest::newRow("the middle row deleted") << int(CSymCoreView::DeleteRow) << "b" << "a@0,0 d@1,0 / c@0,1 f@1,1" << 2 << 2;
        QTest::newRow("the last row deleted") << int(CSymCoreView::DeleteRow) << "f" << "a@0,0 d@1,0 / b@0,1 e@1,1" << 2 << 2;
        QTest::newRow("the first column deleted") << int(CSymCoreView::DeleteColumn) << "b" << "d@0,0 / e@0,1 / f@0,2" << 1 << 3;
    }
    void cellCommands()
    {
        QFETCH(int, command);
        QFETCH(QString, at);
        QFETCH(QString, expected);
        QFETCH(int, columns);
        QFETCH(int, rows);
        WFolionneFixture fx;
        TablePage page;
        QVERIFY(page.table(2, 3));
        const QString before = page.layout(CellW, CellH);
        page.selectCell(at);
        QVERIFY(page.view->CanRunTableCommand(command));
        page.view->OnTableCommand(command);
        QCOMPARE(page.layout(CellW, CellH), expected);
        CFrame* t = page.onlyTable();
        QCOMPARE(t->Columns(), columns);
        QCOMPARE(t->Rows(), rows);
        QVERIFY(TablePage::fitsCells(t));
        // Selected as a whole; no cell command until a cell is chosen.
        QCOMPARE(page.view->TrackedFrame(), t);
        QVERIFY(!page.view->CanRunTableCommand(command));
        page.view->OnEditUndo();
        QCOMPARE(page.layout(CellW, CellH), before);
        page.view->OnEditRedo();
        QCOMPARE(page.layout(CellW, CellH), expected);
    }

    // A row or column deleted at a merged cell that reaches over further:
    // the merged cell loses that one row (column) and keeps the rest, so
    // no hole is left where it was; the others close up.
    void deletingAtASpanningCell_data()
    {
        QTest::addColumn<QStringList>("merged");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("row at a cell two rows high")
            << QStringList{"a", "b"} << int(CSymCoreView::DeleteRow) << "a@0,0:1x2 d@1,0 / e@1,1 / c@0,2 f@1,2"
            << "a@0,0 e@1,0 / c@0,1 f@1,1" << 2 << 2;
        QTest::newRow("column at a cell two columns wide")
            << QStringList{"a", "d"} << int(CSymCoreView::DeleteColumn) << "a@0,0:2x1 / b@0,1 e@1,1 / c@0,2 f@1,2"
            << "a@0,0 / e@0,1 / f@0,2" << 1 << 3;
        // No cell has an edge between the first two rows: the row is still
        // one grid row high.
        QTest::newRow("row at a block hiding the edge below it")
            << QStringList{"a", "b", "d", "e"} << int(CSymCoreView::DeleteRow) << "a@0,0:2x2 / c@0,2 f@1,2"
            << "a@0,0:2x1 / c@0,1 f@1,1" << 2 << 2;
    }
    void deletingAtASpanningCell()
    {
        QFETCH(QStringList, merged);
        QFETCH(int, command);
        QFETCH(QString, before);
        QFETCH(QString, expected);
        QFETCH(int, columns);
        QFETCH(int, rows);
        WFolionneFixture fx;
        TablePage page;
        QVERIFY(page.table(2, 3));
        page.selectCell(merged.first());
        for (const QString& name : merged.mid(1))
            page.view->SelectFrame(page.cellNamed(name), true);
        page.view->OnTableCommand(CSymCoreView::MergeCells);
        QCOMPARE(page.layout(CellW, CellH), before);
        page.selectCell(QStringLiteral("a"));
        QVERIFY(page.view->CanRunTableCommand(command));
        page.view->OnTableCommand(command);
        QCOMPARE(page.layout(CellW, CellH), expected);
        CFrame* t = page.onlyTable();
        QCOMPARE(t->Columns(), columns);
        QCOMPARE(t->Rows(), rows);
        QVERIFY(TablePage::fitsCells(t));
        // The merged cell's text is laid out for its new size.
        CFrame* a = page.cellNamed(QStringLiteral("a"));
        int offset[2] = {}, size[2] = {};
        a->GetTextArea(offset, size);
        QCOMPARE(a->Content()->Width(), size[0]);
        page.view->OnEditUndo();
        QCOMPARE(page.layout(CellW, CellH), before);
    }

    // A table made a master element: its copy on the other page follows
    // every cell command and the text typed into a cell, whichever copy
    // the command is given on; deleting its last row takes every copy.
    void masterTableCopiesFollow()
    {
        WFolionneFixture fx;
        TablePage page;
        CFrame* t = page.table(2, 2);
        QVERIFY(t);
        page.view->GoToPage(2);
        page.view->SetCurrentPage(1);
        page.view->SelectFrame(t);
        page.view->askMasterElement = [](CSymCoreView::CMasterRequest& r) {
            r.lock = 0;
            return true;
        };
        page.view->OnCreateMasterElement();
        const auto tables = [&page] {
            QList<CFrame*> found;
            for (CFrame* f : page.doc->m_pMainSubDoc->Frames())
                if (f->IsTable())
                    found << f;
            return found;
        };
        QCOMPARE(tables().size(), 2);
        CFrame* copy = tables().at(1);
        QCOMPARE(copy->Page(), 2);
        QCOMPARE(page.layout(CellW, CellH * 3 / 2, copy), QStringLiteral("a@0,0 c@1,0 / b@0,1 d@1,1"));

        page.selectCell(QStringLiteral("b"));
        page.view->OnTableCommand(CSymCoreView::InsertRowBelow);
        QCOMPARE(page.layout(CellW, CellH * 3 / 2, t), QStringLiteral("a@0,0 c@1,0 / b@0,1 d@1,1 / _@0,2 _@1,2"));
        QCOMPARE(page.layout(CellW, CellH * 3 / 2, copy), page.layout(CellW, CellH * 3 / 2, t));
        QCOMPARE(copy->Rows(), 3);
        for (const CFrame* c : copy->Content()->Frames()) {
            QCOMPARE(c->Page(), 2);
            QCOMPARE(c->Parent(), copy->Content());
            QCOMPARE(c->Content()->OwnerFrame(), c);
        }

        // Given on the copy, the original follows.
        CFrame* copiedA = nullptr;
        for (CFrame* c : copy->Content()->Frames())
            if (TablePage::nameOf(c) == QLatin1String("a"))
                copiedA = c;
        QVERIFY(copiedA);
        page.view->SelectFrame(copiedA);
        copiedA->SetSelectionState(1);
        page.view->OnTableCommand(CSymCoreView::DeleteColumn);
        QCOMPARE(page.layout(CellW, CellH * 3 / 2, copy), QStringLiteral("c@0,0 / d@0,1 / _@0,2"));
        QCOMPARE(page.layout(CellW, CellH * 3 / 2, t), page.layout(CellW, CellH * 3 / 2, copy));

        // Text typed into a cell of the original reaches the copy's cell.
        CFrame* c = page.cellNamed(QStringLiteral("c"));
        page.view->SelectFrame(c);
        page.view->SetCurrentText(c->Content());
        c->Content()->Cursor().Reset();
        page.view->HandleEditKey(QLatin1Char('z'), CSymCoreView::EditCharacter, c->Content());
        QCOMPARE(TablePage::nameOf(c), QStringLiteral("zc"));
        QCOMPARE(page.layout(CellW, CellH * 3 / 2, copy), page.layout(CellW, CellH * 3 / 2, t));

        // Undo brings both back as they were together.
        page.view->OnEditUndo();
        page.view->OnEditUndo();
        QCOMPARE(tables().size(), 2);
        QCOMPARE(page.layout(CellW, CellH * 3 / 2, tables().at(1)), page.layout(CellW, CellH * 3 / 2, tables().at(0)));

        // The one column's rows deleted one by one: the last takes both.
        t = tables().at(0);
        while (!tables().isEmpty() && tables().at(0)->Content()->Frames().size() > 0) {
            CFrame* cell = tables().at(0)->Content()->Frames().first();
            page.view->SelectFrame(cell);
            cell->SetSelectionState(1);
            if (!page.view->CanRunTableCommand(CSymCoreView::DeleteColumn))
                break;
            page.view->OnTableCommand(CSymCoreView::DeleteColumn);
        }
        QVERIFY(tables().isEmpty());
    }

    // A table of one row loses it: the table goes, and comes back on undo.
    void deletingTheOnlyRowTakesTheTable()
    {
        WFolionneFixture fx;
        TablePage page;
        QVERIFY(page.table(2, 1));
        page.selectCell(QStringLiteral("b"));
        page.view->OnTableCommand(CSymCoreView::DeleteRow);
        QVERIFY(page.doc->m_pMainSubDoc->Frames().isEmpty());
        QVERIFY(!page.view->TrackedFrame());
        page.view->OnEditUndo();
        QVERIFY(page.onlyTable());
        QCOMPARE(page.onlyTable()->Content()->Frames().size(), 2);
    }

    // Cells chosen with Ctrl+click merge into the first; the merged cell
    // blocks a row or column through it, and splits back into grid cells.
    void mergeAndSplit()
    {
        WFolionneFixture fx;
        TablePage page;
        QVERIFY(page.table(2, 3));
        page.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
        const auto centre = [&page](const QString& name) {
            return page.view->FrameDeviceRect(page.cellNamed(name)).center();
        };
        // A click on a cell gives it the caret; Ctrl+click adds another.
        QTest::mouseClick(page.view->viewport(), Qt::LeftButton, Qt::NoModifier, centre(QStringLiteral("a")));
        QCOMPARE(page.view->SelectedCell(), page.cellNamed(QStringLiteral("a")));
        QVERIFY(!page.view->CanRunTableCommand(CSymCoreView::MergeCells));
        QTest::mouseClick(page.view->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(QStringLiteral("e")));
        QCOMPARE(page.view->SelectedFrames().size(), 2);
        QVERIFY(page.view->CanRunTableCommand(CSymCoreView::MergeCells));
        page.view->OnTableCommand(CSymCoreView::MergeCells);
        QCOMPARE(page.layout(CellW, CellH), QStringLiteral("a@0,0:2x2 / c@0,2 f@1,2"));
        QVERIFY(TablePage::fitsCells(page.onlyTable()));

        // Between the merged cell's rows no row goes; below it one does.
        page.selectCell(QStringLiteral("a"));
        QVERIFY(page.view->CanRunTableCommand(CSymCoreView::InsertRowAbove));
        page.selectCell(QStringLiteral("c"));
        QVERIFY(page.view->CanRunTableCommand(CSymCoreView::InsertRowAbove));
        QVERIFY(!page.view->CanRunTableCommand(CSymCoreView::InsertColumnRight));
        QVERIFY(!page.view->CanRunTableCommand(CSymCoreView::DeleteColumn));

        page.selectCell(QStringLiteral("a"));
        QVERIFY(page.view->CanRunTableCommand(CSymCoreView::SplitCells));
        page.view->OnTableCommand(CSymCoreView::SplitCells);
        QCOMPARE(page.layout(CellW, CellH), QStringLiteral("a@0,0 _@1,0 / _@0,1 _@1,1 / c@0,2 f@1,2"));
        // A full grid has nothing to split.
        page.selectCell(QStringLiteral("c"));
        page.view->OnTableCommand(CSymCoreView::SplitCells);
        QCOMPARE(page.layout(CellW, CellH), QStringLiteral("a@0,0 _@1,0 / _@0,1 _@1,1 / c@0,2 f@1,2"));

        page.view->OnEditUndo();
        QCOMPARE(page.layout(CellW, CellH), QStringLiteral("a@0,0:2x2 / c@0,2 f@1,2"));
    }

    // A row cannot go where a merged cell crosses its line.
    void aMergedCellBlocksTheLineThroughIt()
    {
        WFolionneFixture fx;
        TablePage page;
        QVERIFY(page.table(2, 3));
        page.selectCell(QStringLiteral("a"));
        page.view->SelectFrame(page.cellNamed(QStringLiteral("b")), true);
        page.view->OnTableCommand(CSymCoreView::MergeCells);
        QCOMPARE(page.layout(CellW, CellH), QStringLiteral("a@0,0:1x2 d@1,0 / e@1,1 / c@0,2 f@1,2"));
        page.selectCell(QStringLiteral("d"));
        QVERIFY(!page.view->CanRunTableCommand(CSymCoreView::InsertRowBelow));
        QVERIFY(!page.view->CanRunTableCommand(CSymCoreView::DeleteRow));
        QVERIFY(page.view->CanRunTableCommand(CSymCoreView::InsertRowAbove));
        const QString before = page.layout(CellW, CellH);
        page.view->OnTableCommand(CSymCoreView::InsertRowBelow);
        QCOMPARE(page.layout(CellW, CellH), before);
    }

    // A cell's side handle moves its column or row edge: the cells sharing
    // the edge follow, those after it move along, the table grows; an
    // inner left side is the right side of the cell before it; a corner
    // moves nothing.
    void cellSidesMoveTheGrid_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("wider"); // first column's growth, in pixels dragged
        QTest::addColumn<int>("taller"); // second row's growth
        QTest::newRow("right side of a") << "a" << 5 << 1 << 0;
        QTest::newRow("left side of e") << "e" << 4 << 1 << 0;
        QTest::newRow("bottom of e") << "e" << 7 << 0 << 1;
        QTest::newRow("corner of e") << "e" << 8 << 0 << 0;
    }
    void cellSidesMoveTheGrid()
    {
        QFETCH(QString, cell);
        QFETCH(int, handle);
        QFETCH(int, wider);
        QFETCH(int, taller);
        WFolionneFixture fx;
        TablePage page;
        QVERIFY(page.table(2, 3));
        page.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
        QWidget* port = page.view->viewport();
        // Into the cell, then its handle.
        QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(port, Qt::LeftButton, {}, page.view->FrameDeviceRect(page.cellNamed(cell)).center());
        QCOMPARE(page.view->SelectedCell(), page.cellNamed(cell));
        const QRect r = page.view->FrameDeviceRect(page.cellNamed(cell));
        const int h = CSymCoreView::HandleSize / 2 + 1;
        const QPoint at = handle == 5 ? QPoint(r.right() + h, r.center().y())
                          : handle == 4 ? QPoint(r.left() - h, r.center().y())
                          : handle == 7 ? QPoint(r.center().x(), r.bottom() + h)
                                        : r.bottomRight() + QPoint(h, h);
        QCOMPARE(page.view->HandleHit(page.cellNamed(cell), at), handle);
        const QPoint by(30, 20);
        QTest::mousePress(port, Qt::LeftButton, {}, at);
        QTest::mouseMove(port, at + by / 2);
        QTest::mouseMove(port, at + by);
        QTest::mouseRelease(port, Qt::LeftButton, {}, at + by);
        const int dx = wider ? page.view->DeviceToLogicalX(by.x()) : 0;
        const int dy = taller ? page.view->DeviceToLogicalX(by.y()) : 0;
        const CFrame* a = page.cellNamed(QStringLiteral("a"));
        const CFrame* d = page.cellNamed(QStringLiteral("d"));
        const CFrame* e = page.cellNamed(QStringLiteral("e"));
        const CFrame* f = page.cellNamed(QStringLiteral("f"));
        QCOMPARE(a->Width(), CellW + dx);
        QCOMPARE(d->Left(), CellW + dx);
        QCOMPARE(d->Width(), CellW);
        QCOMPARE(e->Height(), CellH + dy);
        QCOMPARE(f->Top(), 2 * CellH + dy);
        QVERIFY(TablePage::fitsCells(page.onlyTable()));
    }

    // The table's size: cells scaled with it; too small refused.
    void tableSize()
    {
        WFolionneFixture fx;
        TablePage page;
        CFrame* t = page.table(2, 3);
        QVERIFY(t);
        page.view->SelectFrame(t);
        QVERIFY(page.view->CanEditTableSize());
        double w = 200, h = 90;
        bool centre = true;
        page.view->askTableSize = [&w, &h, &centre](CSymCoreView::CTableSizeRequest& r) {
            r.widthMm = w;
            r.heightMm = h;
            r.centreContent = centre;
            return true;
        };
        page.view->OnEditTableSize();
        // Centred across and down in every cell.
        for (const CFrame* c : page.onlyTable()->Content()->Frames()) {
            QCOMPARE(c->VerticalAlignment(), 1);
            QCOMPARE(c->Content()->Paragraphs().first()->Alignment(), 1);
        }
        QCOMPARE(page.layout(2 * CellW, int(30.0 * 14400 / 254)), QStringLiteral("a@0,0 d@1,0 / b@0,1 e@1,1 / c@0,2 f@1,2"));
        QCOMPARE(t->Width(), int(200.0 * 14400 / 254 + 0.05));
        w = 2;
        h = 2;
        page.view->SelectFrame(t);
        page.view->OnEditTableSize();
        QCOMPARE(page.messages, QStringList{QStringLiteral("The table has not been modified as the cells would be too small.")});
        QCOMPARE(page.layout(2 * CellW, int(30.0 * 14400 / 254)), QStringLiteral("a@0,0 d@1,0 / b@0,1 e@1,1 / c@0,2 f@1,2"));
        page.view->OnEditUndo();
        QCOMPARE(page.onlyTable()->Content()->Frames().first()->Width(), CellW);
    }
};

PARLANCE_TEST(tst_TableCommands)
#include "tst_TableCommands.moc"
