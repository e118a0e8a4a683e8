/*
 * Exercises free-cell trays and the stack around them through scan order, saving and loading,
 * drops, double clicks, extra grids and drawing. The order tests share one path: makeTray lays out
 * cells at fixed steps, a test changes the order, and order() reads scanList back as letters
 * worked out from each cell's position. A cell can therefore still be recognised after a trip
 * through XML, as long as its geometry is kept. The tests with a stack put their services or
 * scopes up first, and then build the drawables.
 */
#include "WTestRegistry.h"
#include "WDocumentFixture.h"
#include "WGridFixture.h"

#include "WCommandBox.h"
#include "WDrawableStack.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WTray.h"
#include "WTrayButton.h"
#include "WTrayGraphic.h"
#include "WTrayTextBox.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include <QTest>

namespace {
// A tray of n buttons named a, b, c... side by side.
std::unique_ptr<WTray> makeTray(int n)
{
    // Cell i starts at x = 10 + 60 * i, and order() inverts just this formula, so the two must
    // change together. With n = 3 the tray is 200 wide and the cells start at 10, 70 and 130.
    auto tray = std::make_unique<WTray>();
    tray->setGeometry(0, 0, 60 * n + 20, 80);
    for (int i = 0; i < n; ++i) {
        auto* b = new WTrayButton;
        b->setObjectName(QString(QChar('a' + i)));
        b->setGeometry(10 + 60 * i, 10, 50, 50);
        tray->addChildContainer(b);
    }
    return tray;
}

// The cells in scan order, named by their place (names are not saved).
QString order(const WTray& tray)
{
    // A cell whose left edge is 130 gives (130 - 10) / 60 = 2, hence the letter c. The division
    // drops remainders, so a cell moved by a few pixels to the right keeps its letter.
    QString s;
    for (WGridCell* c : tray.scanList())
        s += QChar('a' + (c->left() - 10) / 60);
    return s;
}

class WListScanner : public QObject
{
public:
    int cells = 0;
};
} // namespace

// Trays: free cells scanned in the order they were added or in the order
// the designer clicked them, saved with that order; and a stack showing a
// grid or a tray.
class tst_WTray : public QObject
{
    Q_OBJECT
private slots:
    void cellsAreScannedInTheOrderAdded()
    {
        int built = 0;
        // The builder is set on the class, not on one tray, so it has to be in place before
        // makeTray adds the first cell.
        WTray::setScannerBuilder([&](WTray*, const QList<WGridCell*>& list) -> QObject* {
            ++built;
            auto* s = new WListScanner;
            s->cells = int(list.size());
            return s;
        });
        auto tray = makeTray(3);
        QCOMPARE(order(*tray), QString("abc"));
        // WListScanner declares no Q_OBJECT, so qobject_cast is not available for it. The
        // static_cast relies on the builder above being the one that made the scanner.
        QCOMPARE(static_cast<WListScanner*>(tray->currentScanner())->cells, 3);
        // Three runs of the builder are expected by this point, for a tray that was given three
        // cells.
        QCOMPARE(built, 3);
        // The lambda holds a reference to the local counter, so the builder is withdrawn before
        // the counter goes out of scope, and before the deletion below changes the list.
        WTray::setScannerBuilder(nullptr);
        auto* b = qobject_cast<WTrayCell*>(tray->childContainers().at(1).data());
        // Places count from 1 while the container index counts from 0, so the cell at index 1 has
        // place 2.
        QCOMPARE(b->scanOrder(), 2);
        // A deleted cell leaves the order.
        delete b;
        QCOMPARE(order(*tray), QString("ac"));
    }

    void designerSetsTheOrderByClicking()
    {
        auto tray = makeTray(4);
        auto cell = [&](int i) { return qobject_cast<WGridCell*>(tray->childContainers().at(i).data()); };
        // Outside the ordering mode a click on a cell is refused; the same call succeeds once the
        // mode is on.
        QVERIFY(!tray->setFrameCellOrder(cell(3)));
        tray->setUserDefScanOrderMode(true);
        QVERIFY(tray->setFrameCellOrder(cell(3)));
        QVERIFY(tray->setFrameCellOrder(cell(2)));
        QVERIFY(tray->setFrameCellOrder(cell(1)));
        QVERIFY(tray->setFrameCellOrder(cell(0)));
        // The clicks went to indexes 3, 2, 1, 0, and each click gave its cell the next place,
        // which yields d, c, b, a.
        QCOMPARE(order(*tray), QString("dcba"));
        // The fifth click starts again at the first place.
        QVERIFY(tray->setFrameCellOrder(cell(1)));
        // The clicked cell is moved to the front, not swapped with the one there: taking b out of
        // dcba leaves d, c, a, and b goes before them. A swap would give bcda.
        QCOMPARE(order(*tray), QString("bdca"));
        // A change of selection ends the mode.
        tray->frameStackableSelectionFocusChanged();
        QVERIFY(!tray->userDefScanOrderMode());
        // The selection change left the mode, so the click is refused as it was before the mode
        // was set.
        QVERIFY(!tray->setFrameCellOrder(cell(0)));
    }

    void storedOrderIsLoadedBack_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        // A row with an empty from leaves the saved text as it is and also asks for an identical
        // second save.
        QTest::newRow("as saved") << "" << "" << "cab";
        // In the order c, a, b, place 2 belongs to a. Once that place is -1, the remaining 1 and 3
        // are not used either, and the cells come back as they were added.
        QTest::newRow("a cell without a place: the order of the cells")
            << "<scanOrder>2</scanOrder>" << "<scanOrder>-1</scanOrder>" << "abc";
    }
    void storedOrderIsLoadedBack()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        auto tray = makeTray(3);
        tray->setUserDefScanOrderMode(true);
        // One click is enough here: c takes the first place and the cells not clicked keep their
        // order behind it, which gives cab.
        tray->setFrameCellOrder(qobject_cast<WGridCell*>(tray->childContainers().at(2).data()));
        tray->setUserDefScanOrderMode(false);
        QCOMPARE(order(*tray), QString("cab"));
        QString xml = WGridTestXml::save(*tray);
        if (!from.isEmpty()) {
            // Without this check a change in the saved format would turn the replacement into a
            // silent no-op, and the row would fail for a misleading reason.
            QVERIFY(xml.contains(from));
            xml.replace(from, to);
        }
        const QString saved = xml;
        // The first tray is destroyed before loading, so the result has to come from the text
        // alone.
        tray.reset();
        bool ok = false;
        std::unique_ptr<WDrawable> back(WGridTestXml::load(xml, &ok));
        auto* loaded = qobject_cast<WTray*>(back.get());
        QVERIFY(loaded);
        QVERIFY(ok);
        QTEST(order(*loaded), "expected");
        // The edited row is left out, because its text was changed by hand and holds a place that
        // is not valid.
        if (from.isEmpty())
            QCOMPARE(WGridTestXml::save(*loaded), saved);
    }

    void aDroppedPictureBecomesAPictureCell()
    {
        WDrawingScope scope;
        WTray tray;
        tray.setGeometry(0, 0, 300, 200);
        WUserGraphic picture;
        picture.setFilename("w40x30 pic");
        picture.setGeometry(0, 0, 40, 30);
        QString clip;
        WXmlSerializer::serializeDrawables(clip, {&picture});
        QVERIFY(tray.willAcceptDrop("WUserGraphic", QString()));
        QVERIFY(!tray.willAcceptDrop("WGrid", QString()));
        // The drop rectangle, in the tray's coordinates, becomes the geometry of the new cell.
        tray.acceptDrop(clip, QRect(20, 30, 40, 30));
        QCOMPARE(tray.childContainers().size(), 1);
        auto* cell = qobject_cast<WTrayGraphic*>(tray.childContainers().first().data());
        QVERIFY(cell);
        QCOMPARE(cell->geometry(), QRect(20, 30, 40, 30));
        QVERIFY(cell->cellGraphic());
        QCOMPARE(cell->cellGraphic()->filename(), QString("w40x30 pic"));
        // The picture inside the cell gets a geometry of its own. The 40 x 30 it had when it was
        // serialized is not carried over.
        QCOMPARE(cell->cellGraphic()->geometry(), QRect(0, 0, 1000, 1000));
    }

    void ctrlDoubleClickAsksForANewCell()
    {
        WModeServices services;
        services.design = true;
        WDrawableStack stack;
        auto* tray = new WTray(&stack);
        auto* cell = new WTrayTextBox;
        tray->addChildContainer(cell);
        int asked = 0;
        connect(cell, &WTrayCell::createNewFrame, this, [&] { ++asked; });
        // A modifier state other than CtrlPressed alone is refused and sends no signal.
        QVERIFY(!cell->doubleClicked(QPoint(), Qt::LeftButton, WDrawable::ModifierState(6)));
        QVERIFY(cell->doubleClicked(QPoint(), Qt::LeftButton, WDrawable::CtrlPressed));
        // While the order is being set, even the Ctrl double click is refused, so the count below
        // stays at 1 after three attempts.
        tray->setUserDefScanOrderMode(true);
        QVERIFY(!cell->doubleClicked(QPoint(), Qt::LeftButton, WDrawable::CtrlPressed));
        QCOMPARE(asked, 1);
    }

    void extraGridKeepsOnlyTheSelectedCells()
    {
        WFakeTextEngine engine;
        WModeServices services;
        services.environment = true;
        WDrawableStack stack;
        stack.setGeometry(0, 0, 200, 100);
        WGridCell cell(QRect(0, 0, 100, 50), nullptr, true);
        auto* grid = new WGrid(nullptr, 2, 2, 100, 50, &cell);
        stack.addDrawable(grid);
        // Every cell gets the same text, so a cell without text in the extra grid can only be one
        // that was not carried over.
        for (WGridCell* c : grid->gridCells())
            qobject_cast<WFakeSubdocument*>(c->subdocument())->text = "word";
        auto* kept = qobject_cast<WGridCell*>(grid->cellAt(0, 1));
        // Of these two commands just the second may reach the copy. The count of 1 and the missing
        // goto command are checked together further down to tell which one stayed.
        kept->commandBox()->addCommand(new WLogCommand("go", false, WLogCommand::GotoSpecial));
        kept->commandBox()->addCommand(new WLogCommand("say", false));
        // Highlighting is what marks this cell as selected for makeExtraGrid; the cell at (1, 1)
        // stays unmarked as the counterexample.
        kept->setHighlighted(true);
        std::unique_ptr<WAbstractStackable> extra(stack.makeExtraGrid());
        auto* made = qobject_cast<WGrid*>(extra.get());
        QVERIFY(made);
        // The new grid must not pass for the one it was made from, so it starts with no id, and
        // its copied cell is not highlighted.
        QVERIFY(made->stackableId().isNull());
        QVERIFY(made->selectedCells().isEmpty());
        auto* copy = qobject_cast<WGridCell*>(made->cellAt(0, 1));
        QCOMPARE(copy->subdocument()->getAllText(), QString("word"));
        QCOMPARE(copy->commandBox()->countCommands(), 1);
        QVERIFY(!copy->hasGotoCommand());
        QCOMPARE(qobject_cast<WGridCell*>(made->cellAt(1, 1))->subdocument()->getAllText(), QString());
        // A stack without a tray makes a plain new one.
        std::unique_ptr<WAbstractStackable> tray(stack.makeExtraTray());
        QVERIFY(qobject_cast<WTray*>(tray.get()));
    }

    void stackShowsAGridOrATray()
    {
        WDrawingScope scope;
        WModeServices services;
        services.environment = true;
        WDrawableStack stack;
        stack.setGeometry(0, 0, 240, 160);

        WGridCell model;
        model.setBgColor(QColor(255, 250, 220));
        model.setLineColor(QColor(40, 90, 200));
        model.setLineThickness(3);
        model.setBorderWidth(3);
        model.setCornerRadius(20);
        model.setLinkedBgColor(QColor(120, 220, 140));
        // Three by two cells of 80 x 80 fill the 240 x 160 of the stack exactly.
        auto* grid = new WGrid(nullptr, 3, 2, 80, 80, &model);
        qobject_cast<WGridCell*>(grid->cellAt(0, 1))
            ->commandBox()
            ->addCommand(new WLogCommand("go", false, WLogCommand::GotoSpecial));
        qobject_cast<WGridCell*>(grid->cellAt(1, 2))->setHighlighted(true);
        stack.addDrawable(grid);

        auto* tray = new WTray;
        tray->setBgColor(QColor(230, 240, 255));
        tray->setLineColor(QColor(0, 0, 120));
        tray->setLineThickness(2);
        auto* button = new WTrayButton;
        // The button ends at x = 80 and the text box starts at 110, so their outlines do not meet
        // in the image.
        button->setGeometry(20, 30, 60, 60);
        button->setCornerRadius(100);
        button->setBgColor(QColor(100, 100, 255));
        button->setLineColor(QColor(0, 0, 150));
        button->setLineThickness(4);
        tray->addChildContainer(button);
        auto* text = new WTrayTextBox;
        text->setGeometry(110, 50, 100, 60);
        text->setCornerRadius(5);
        text->setLineColor(QColor(180, 0, 0));
        text->setLineThickness(2);
        tray->addChildContainer(text);
        stack.addDrawable(tray);

        // The drawable added last is the current one, so the first image shows the tray and the
        // grid needs an explicit switch.
        QCOMPARE(stack.currentDrawable(), tray);
        QString message;
        QVERIFY2(WDocumentImages::matchesReference(WDocumentImages::draw(stack, QSize(240, 160)), "stack-tray-cells",
                                                   40, 40, &message),
                 qPrintable(message));
        stack.setCurrentDrawable(grid);
        QVERIFY(!tray->visible());
        QVERIFY2(WDocumentImages::matchesReference(WDocumentImages::draw(stack, QSize(240, 160)), "stack-grid-cells",
                                                   40, 40, &message),
                 qPrintable(message));
    }
};

PARLANCE_TEST(tst_WTray)
#include "tst_WTray.moc"
