#include "WTestRegistry.h"
#include "WContainerFixture.h"

#include "WDrawableStack.h"
#include "WDropCommands.h"
#include "WGraphic.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WPage.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include <QTest>
#include <memory>

namespace {
// The editor's stand-in managers, in design or use mode.
class WDropServices : public WContainerServices
{
public:
    bool design = false;
    int dropInSize = 50;
    bool designMode() const override { return design; }
    int defaultDropInGraphicSize() const override { return dropInSize; }
};

// The drop of one picture: "user" a user picture, "symbol" one that stands
// for a symbol, "plain" a plain graphic, "paragraph" no picture at all.
QString picture(const QString& name);

QString dropOf(const QString& kind, const QString& file = picture(QStringLiteral("dog")))
{
    std::unique_ptr<WDrawable> d;
    if (kind == QLatin1String("paragraph")) {
        d = std::make_unique<WParagraph>();
    } else if (kind == QLatin1String("plain")) {
        auto g = std::make_unique<WGraphic>();
        g->setFilename(file);
        d = std::move(g);
    } else {
        auto g = std::make_unique<WUserGraphic>();
        g->setFilename(file);
        g->setSymbolGraphic(kind == QLatin1String("symbol"));
        d = std::move(g);
    }
    QString xml;
    WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(d.get())});
    return xml;
}

// Replaces symbols with a command that records what it was given, and
// records the words symbolised again.
class WRecordedReplace : public QUndoCommand
{
public:
    explicit WRecordedReplace(QStringList* log) : m_log(log) {}
    void redo() override { *m_log << QStringLiteral("replace"); }
    void undo() override { *m_log << QStringLiteral("unreplace"); }

private:
    QStringList* m_log;
};

class WSymbolReplacingCommands : public WDropCommands
{
public:
    QStringList log;
    QUndoCommand* replaceSymbol(const WCursorPosition&, const QString& xml) override
    {
        log << (xml.contains(QLatin1String("WUserGraphic")) ? QStringLiteral("built") : QStringLiteral("no picture"));
        return new WRecordedReplace(&log);
    }
    bool canReplaceSymbols() const override { return true; }
    void resymboliseWord(WParagraph*, const QString& word) override { log << QStringLiteral("again:") + word; }
};

// A program without a symbol replacement command: a symbol picture dropped
// on text goes in as a picture.
class WNonReplacingCommands : public WDropCommands
{
public:
    QUndoCommand* replaceSymbol(const WCursorPosition&, const QString&) override { return nullptr; }
    bool canReplaceSymbols() const override { return false; }
};

// Provides the commands over the program's own while it lives.
class WProvided
{
public:
    explicit WProvided(WDropCommandFactory* commands) : m_commands(commands)
    {
        WServiceRegistry::provide<WDropCommandFactory>(commands);
    }
    ~WProvided() { WServiceRegistry::withdraw<WDropCommandFactory>(m_commands); }

private:
    WDropCommandFactory* m_commands;
};

// Pictures of the shipped symbol set (square ones).
QString picture(const QString& name)
{
    return QStringLiteral(PARLANCE_SOURCE_DIR "/data/symbols/mulberry/EN/") + name + QStringLiteral(".svg");
}
} // namespace

// Pictures dropped on text and on grid cells: where each kind is taken, in
// which mode, and that every drop is one undoable step whose undo and redo
// give back exactly the saved form there was.
class tst_PictureDrops : public QObject
{
    Q_OBJECT

    std::unique_ptr<WDropServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;

    WParagraph* para(int i) const { return m_doc->listParagraphs().value(i); }
    QString docXml() const { return WContainerTest::xmlOf(m_doc.get()); }

private slots:
    void init()
    {
        m_services = std::make_unique<WDropServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 9000, 4000);
        m_doc->setDocumentWidth(9000);
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("the cat sat\non the mat\n"));
        // The queued layout places the words.
        QCoreApplication::processEvents();
    }
    void cleanup()
    {
        m_services->stack.clear();
        m_doc.reset();
        m_services.reset();
    }

    void whatIsTakenWhere_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("design");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("accepted");
        // The program replaces symbols, unless a row says "cannot replace".
        // Text takes pictures in either mode; a symbol picture anywhere, as
        // it goes onto a word.
        QTest::newRow("text: user picture") << "text" << false << "user" << "WUserGraphic" << true;
        QTest::newRow("text: symbol picture") << "text" << false << "symbol" << "WUserGraphic" << true;
        QTest::newRow("text: plain picture") << "text" << true << "plain" << "WGraphic" << true;
        QTest::newRow("text: paragraph") << "text" << false << "paragraph" << "WParagraph" << false;
        QTest::newRow("text: named a picture, holds a paragraph")
            << "text" << false << "paragraph" << "WUserGraphic" << false;
        QTest::newRow("text: picture known by name only") << "text" << false << "" << "WUserGraphic" << true;
        QTest::newRow("no pictures in text: user picture") << "closed text" << false << "user" << "WUserGraphic"
                                                           << false;
        QTest::newRow("no pictures in text: symbol picture")
            << "closed text" << false << "symbol" << "WUserGraphic" << true;
        QTest::newRow("no pictures in text: symbol picture, cannot replace")
            << "closed text" << false << "symbol" << "WUserGraphic" << false;
        QTest::newRow("text: symbol picture, cannot replace") << "text" << false << "symbol" << "WUserGraphic"
                                                              << true;
        QTest::newRow("no pictures in text: by name only") << "closed text" << false << "" << "WUserGraphic"
                                                           << false;
        // A cell's text leaves pictures to the cell, even where its region
        // would take them; a symbol still goes onto its word.
        QTest::newRow("cell text: user picture") << "cell text" << true << "user" << "WUserGraphic" << false;
        QTest::newRow("cell text: by name only") << "cell text" << true << "" << "WUserGraphic" << false;
        QTest::newRow("cell text: symbol picture") << "cell text" << true << "symbol" << "WUserGraphic" << true;
        // The cell takes user pictures while designed.
        QTest::newRow("cell, design: user picture") << "cell" << true << "user" << "WUserGraphic" << true;
        QTest::newRow("cell, design: symbol picture") << "cell" << true << "symbol" << "WUserGraphic" << true;
        QTest::newRow("cell, design: by name only") << "cell" << true << "" << "WUserGraphic" << true;
        QTest::newRow("cell, design: plain picture") << "cell" << true << "plain" << "WGraphic" << false;
        QTest::newRow("cell, design: named a user picture, holds a plain one")
            << "cell" << true << "plain" << "WUserGraphic" << false;
        QTest::newRow("cell, design: paragraph") << "cell" << true << "paragraph" << "WParagraph" << false;
        QTest::newRow("cell, use: user picture") << "cell" << false << "user" << "WUserGraphic" << false;
        QTest::newRow("cell, use: by name only") << "cell" << false << "" << "WUserGraphic" << false;
    }
    void whatIsTakenWhere()
    {
        QFETCH(QString, place);
        QFETCH(bool, design);
        QFETCH(QString, dropped);
        QFETCH(QString, className);
        m_services->design = design;
        WSymbolReplacingCommands commands;
        WNonReplacingCommands without;
        const bool cannotReplace = QByteArray(QTest::currentDataTag()).endsWith("cannot replace");
        WProvided provided(cannotReplace ? static_cast<WDropCommandFactory*>(&without) : &commands);
        WGridCell cell(QRect(0, 0, 100, 50), nullptr, true);
        WDrawable* target = para(0);
        if (place == QLatin1String("closed text")) {
            m_doc->setAllowWrapables(false);
        } else if (place == QLatin1String("cell")) {
            target = &cell;
        } else if (place == QLatin1String("cell text")) {
            WAbstractSubdocument* text = cell.subdocument();
            QVERIFY(text);
            // Even a region that would take pictures.
            text->setAllowWrapables(true);
            target = new WParagraph(text);
        }
        QVERIFY(target);
        const QString data = dropped.isEmpty() ? QString() : dropOf(dropped);
        QTEST(target->willAcceptDrop(className, data), "accepted");
    }

    // A picture dropped into text without pictures is aligned by where it
    // falls, and the text flows on its other side; when the paragraph had
    // that layout already the drop is a single command, otherwise a macro of
    // three.
    void droppedPictureJoinsTheText_data()
    {
        QTest::addColumn<int>("centreX");
        QTest::addColumn<int>("wrapBefore");
        QTest::addColumn<int>("alignBefore");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("wrap");
        QTest::addColumn<int>("steps");
        // The region is 9000 wide: thirds at 3000 and 6000.
        QTest::newRow("left third") << 1000 << 0 << 0 << 0 << 1 << 3;
        QTest::newRow("middle") << 4500 << 0 << 0 << 1 << 1 << 3;
        QTest::newRow("right third") << 8000 << 1 << 0 << 2 << 0 << 3;
        QTest::newRow("right third, layout already so") << 8000 << 0 << 2 << 2 << 0 << 0;
    }
    void droppedPictureJoinsTheText()
    {
        QFETCH(int, centreX);
        QFETCH(int, wrapBefore);
        QFETCH(int, alignBefore);
        QFETCH(int, steps);
        m_doc->setDropInGrSize(8);
        WParagraph* p = para(0);
        p->setWordWrap(nsParagraph::WrapType(wrapBefore));
        p->setGraphicAlign(nsParagraph::AlignGraphics(alignBefore));
        const QString before = docXml();

        // The drop rectangle is in the paragraph's coordinates.
        QRect drop(0, 0, 300, 150);
        drop.moveCenter(QPoint(centreX - p->left(), 75));
        QVERIFY(p->willAcceptDrop(QStringLiteral("WUserGraphic"), dropOf("user")));
        p->acceptDrop(dropOf("user"), drop);
        QCOMPARE(m_services->stack.count(), 1);
        QCOMPARE(m_services->stack.command(0)->childCount(), steps);
        QCOMPARE(p->listWrapables().size(), 1);
        // Fitted, square, into the drop size of 160 x 80.
        QCOMPARE(p->getGraphic(0)->size(), QSize(80, 80));
        QTEST(int(p->graphicAlign()), "align");
        QTEST(int(p->wordWrap()), "wrap");
        const QString after = docXml();

        m_services->stack.undo();
        QCOMPARE(docXml(), before);
        QVERIFY(para(0)->listWrapables().isEmpty());
        m_services->stack.redo();
        QCOMPARE(docXml(), after);

        // The saved document brings the picture back, as a picture in text.
        WSubdocument loaded(nullptr, nullptr, true);
        WXmlSerializer in(after);
        in.setCurrentNode(in.firstChildDrawableNode());
        QVERIFY(loaded.deserialize(in));
        WParagraph* back = loaded.listParagraphs().value(0);
        QVERIFY(back);
        QCOMPARE(back->listWrapables().size(), 1);
        QCOMPARE(back->getGraphic(0)->filename(), picture(QStringLiteral("dog")));
        QCOMPARE(back->getGraphic(0)->metaObject()->className(), "WGraphic");
        QTEST(int(back->graphicAlign()), "align");
        QTEST(int(back->wordWrap()), "wrap");
    }

    // The words of the lines beside a dropped picture keep clear of it: the
    // picture sits at the top of the paragraph and the text flows on its
    // other side, below it when the line has no room left.
    void wordsKeepClearOfADroppedPicture_data()
    {
        QTest::addColumn<int>("centreX");
        // The text is 3000 wide.
        QTest::newRow("left third") << 300;
        QTest::newRow("right third") << 2700;
    }
    void wordsKeepClearOfADroppedPicture()
    {
        QFETCH(int, centreX);
        // A narrow text whose first lines are full.
        WSubdocument doc(nullptr, nullptr, true);
        doc.setGeometry(0, 0, 3000, 6000);
        doc.setDocumentWidth(3000);
        doc.setDropInGrSize(100);
        doc.placeCursor(0, 0);
        doc.processStringInput(QStringLiteral("the cat sat on the mat and the dog ran in the park and the bird "
                                              "flew over the big red house by the sea\n"));
        QCoreApplication::processEvents();
        WParagraph* p = doc.listParagraphs().value(0);
        QVERIFY(p);
        QVERIFY(p->isWrapped());
        QRect drop(0, 0, 300, 150);
        drop.moveCenter(QPoint(centreX, 75));
        p->acceptDrop(dropOf("user"), drop);
        QCOMPARE(p->listWrapables().size(), 1);
        QCoreApplication::processEvents();
        const QRect picture = p->getGraphic(0)->geometry();
        QCOMPARE(picture.height(), 1000);
        int beside = 0;
        for (int i = 0; i < p->listPicwords().size(); ++i) {
            WPicword* w = p->getPicword(i);
            if (w->getAllText().trimmed().isEmpty())
                continue;
            QVERIFY2(!w->geometry().intersects(picture),
                     qPrintable(QStringLiteral("\"%1\" at %2,%3 %4x%5 over the picture at %6,%7 %8x%9")
                                    .arg(w->getAllText().trimmed())
                                    .arg(w->left()).arg(w->top()).arg(w->width()).arg(w->height())
                                    .arg(picture.left()).arg(picture.top()).arg(picture.width())
                                    .arg(picture.height())));
            beside += w->top() < picture.bottom() ? 1 : 0;
        }
        // Some words stand beside the picture, not all below it.
        QVERIFY(beside > 0);
    }

    // New text takes the user's size for pictures dropped into it: a
    // picture dropped there is ten times that high.
    void newTextTakesTheUsersDropInSize()
    {
        m_services->dropInSize = 37;
        WSubdocument doc(nullptr, nullptr, true);
        QCOMPARE(doc.dropInGrSize(), 37);
        doc.setGeometry(0, 0, 9000, 4000);
        doc.setDocumentWidth(9000);
        doc.placeCursor(0, 0);
        doc.processStringInput(QStringLiteral("the cat\n"));
        QCoreApplication::processEvents();
        WParagraph* p = doc.listParagraphs().value(0);
        QVERIFY(p);
        p->acceptDrop(dropOf("user"), QRect(100, 0, 300, 150));
        QCOMPARE(p->listWrapables().size(), 1);
        QCOMPARE(p->getGraphic(0)->height(), 370);
    }

    // A picture let go anywhere on a page goes into the page's text: into
    // the paragraph at the drop, or the last one when dropped below the
    // text; none is lost.
    void aDropOnThePageGoesIntoItsText_data()
    {
        QTest::addColumn<int>("dropY");
        QTest::addColumn<int>("paragraph");
        QTest::newRow("on the first line") << -1 << 0;
        QTest::newRow("below the text") << 2500 << 2;
    }
    void aDropOnThePageGoesIntoItsText()
    {
        QFETCH(int, dropY);
        QFETCH(int, paragraph);
        WPage page(QSize(2100, 2970), Qt::white, QRect(QPoint(100, 100), QPoint(100, 100)), nullptr);
        auto* body = new WSubdocument(&page, nullptr, true);
        page.setMargins(QRect(QPoint(100, 100), QPoint(100, 100)));
        body->setDocumentWidth(body->width());
        body->placeCursor(0, 0);
        body->processStringInput(QStringLiteral("the cat sat\non the mat\n"));
        QCoreApplication::processEvents();
        const QList<WParagraph*> paragraphs = body->listParagraphs();
        QCOMPARE(paragraphs.size(), 3);
        const int y = dropY >= 0 ? dropY : body->top() + paragraphs.first()->top() + 10;
        QVERIFY(page.willAcceptDrop(QStringLiteral("WUserGraphic"), dropOf("user")));
        page.acceptDrop(dropOf("user"), QRect(200, y, 80, 40));
        for (int i = 0; i < paragraphs.size(); ++i)
            QCOMPARE(paragraphs.at(i)->listWrapables().size(), i == paragraph ? 1 : 0);
        QCOMPARE(m_services->stack.count(), 1);
        // Dropped near the left edge: the picture on the left.
        QCOMPARE(int(paragraphs.at(paragraph)->graphicAlign()), int(nsParagraph::GraphicsLeft));
    }

    // A second picture takes the height of the one there and keeps its own
    // proportions; the paragraph keeps its layout, so it is one command.
    void secondPictureTakesTheRowsHeight()
    {
        m_doc->setDropInGrSize(8);
        WParagraph* p = para(1);
        QVERIFY(p->addGraphicInline(dropOf("user"), QSize(160, 80), nsParagraph::GraphicsLeft));
        QVERIFY(p->addGraphicInline(dropOf("user", picture(QStringLiteral("cat"))), QSize(50, 100),
                                    nsParagraph::GraphicsLeft));
        QCOMPARE(m_services->stack.count(), 2);
        QCOMPARE(m_services->stack.command(1)->childCount(), 0);
        QCOMPARE(p->listWrapables().size(), 2);
        QCOMPARE(p->getGraphic(1)->size(), QSize(40, 80));
        const QString two = docXml();
        m_services->stack.undo();
        QCOMPARE(p->listWrapables().size(), 1);
        m_services->stack.redo();
        QCOMPARE(docXml(), two);
    }

    void dropsThatAddNothing()
    {
        // Without snapping the picture is taken but not put in the text.
        m_doc->setSnapMode(0);
        para(0)->acceptDrop(dropOf("user"), QRect(0, 0, 300, 150));
        QCOMPARE(m_services->stack.count(), 0);
        QVERIFY(para(0)->listWrapables().isEmpty());
        m_doc->setSnapMode(1);
        // A drop that holds no picture.
        para(0)->acceptDrop(dropOf("paragraph"), QRect(0, 0, 300, 150));
        QVERIFY(!para(0)->addGraphicInline(dropOf("paragraph"), QSize(10, 10), nsParagraph::GraphicsLeft));
        QCOMPARE(m_services->stack.count(), 0);
        // A paragraph in a grid takes no picture into its text.
        WDrawableStack stack;
        WGrid* grid = WContainerTest::gridInStack(stack, 2, 1);
        auto* cell = qobject_cast<WGridCell*>(grid->cellAt(0, 0));
        QVERIFY(cell && cell->subdocument());
        auto* inCell = new WParagraph(cell->subdocument());
        QVERIFY(!inCell->addGraphicInline(dropOf("user"), QSize(10, 10), nsParagraph::GraphicsLeft));
        QCOMPARE(m_services->stack.count(), 0);
        QVERIFY(inCell->listWrapables().isEmpty());
    }

    // A symbol picture goes onto the word under it: shown and replaced in
    // one step when its symbols were hidden, and the word symbolised again
    // everywhere. A program that cannot replace symbols takes it as a picture.
    void symbolPictureGoesOntoTheWord()
    {
        WParagraph* p = para(0);
        WPicword* cat = p->getPicword(1);
        QVERIFY(cat);
        QCOMPARE(cat->getAllText().trimmed(), QStringLiteral("cat"));
        QVERIFY(cat->geometry().left() > 0 && cat->width() > 0);
        QPoint onCat = cat->geometry().center() + p->geometry().topLeft();
        QRect drop(0, 0, 20, 20);
        drop.moveCenter(cat->geometry().center());

        // A program that cannot replace symbols takes it as a picture.
        {
            WNonReplacingCommands without;
            WProvided providedWithout(&without);
            p->acceptDrop(dropOf("symbol"), drop);
            QCOMPARE(m_services->stack.count(), 1);
            QCOMPARE(p->listWrapables().size(), 1);
            QVERIFY(!p->addGraphicSymbol(dropOf("symbol"), onCat));
            QCOMPARE(m_services->stack.count(), 1);
            m_services->stack.undo();
            m_services->stack.clear();
            QVERIFY(p->listWrapables().isEmpty());
        }

        WSymbolReplacingCommands commands;
        WProvided provided(&commands);
        // Symbols shown: the replacement alone.
        p->acceptDrop(dropOf("symbol"), drop);
        QCOMPARE(m_services->stack.count(), 1);
        QCOMPARE(m_services->stack.command(0)->childCount(), 0);
        QCOMPARE(commands.log, QStringList({"built", "replace", "again:cat"}));
        // Symbols hidden: shown again in the same step.
        m_services->stack.push(commands.showSymbols(cat, false));
        QVERIFY(!p->getPicword(1)->showSymbols());
        commands.log.clear();
        cat = p->getPicword(1);
        onCat = cat->geometry().center() + p->geometry().topLeft();
        QVERIFY(p->addGraphicSymbol(dropOf("symbol"), onCat));
        QCOMPARE(m_services->stack.count(), 3);
        QCOMPARE(m_services->stack.command(2)->childCount(), 2);
        QVERIFY(p->getPicword(1)->showSymbols());
        QCOMPARE(commands.log, QStringList({"built", "replace", "again:cat"}));
        m_services->stack.undo();
        QVERIFY(!p->getPicword(1)->showSymbols());
        // No word there: an empty paragraph.
        QVERIFY(para(2) && para(2)->getAllText().trimmed().isEmpty());
        QVERIFY(!para(2)->addGraphicSymbol(dropOf("symbol"), para(2)->geometry().center()));
        QCOMPARE(m_services->stack.count(), 3);
    }

    // A picture dropped on a cell while designing is one undoable command:
    // added where there was none, replacing the one there was.
    void cellDropsAreUndoable()
    {
        m_services->design = true;
        WFakeTextEngine engine;
        WDrawableStack stack;
        WGrid* grid = WContainerTest::gridInStack(stack, 2, 1);
        auto* cell = qobject_cast<WGridCell*>(grid->cellAt(0, 1));
        QVERIFY(cell);
        const QString empty = WContainerTest::xmlOf(grid);
        // Only the user picture of a mixed drop is made.
        QString mixed;
        WGraphic plain;
        WUserGraphic dog;
        dog.setFilename(picture(QStringLiteral("dog")));
        WXmlSerializer::serializeDrawables(mixed, {QPointer<WDrawable>(&plain), QPointer<WDrawable>(&dog)});
        cell->acceptDrop(mixed, QRect());
        QCOMPARE(m_services->stack.count(), 1);
        QVERIFY(cell->cellGraphic());
        QCOMPARE(cell->cellGraphic()->filename(), picture(QStringLiteral("dog")));
        const QString withDog = WContainerTest::xmlOf(grid);

        cell->acceptDrop(dropOf("user", picture(QStringLiteral("cat"))), QRect());
        QCOMPARE(m_services->stack.count(), 2);
        QCOMPARE(cell->cellGraphic()->filename(), picture(QStringLiteral("cat")));
        const QString withCat = WContainerTest::xmlOf(grid);

        m_services->stack.undo();
        QCOMPARE(WContainerTest::xmlOf(grid), withDog);
        m_services->stack.undo();
        QCOMPARE(WContainerTest::xmlOf(grid), empty);
        m_services->stack.redo();
        QCOMPARE(WContainerTest::xmlOf(grid), withDog);
        m_services->stack.redo();
        QCOMPARE(WContainerTest::xmlOf(grid), withCat);

        // In use mode a drop changes nothing.
        m_services->design = false;
        cell->acceptDrop(dropOf("user"), QRect());
        QCOMPARE(m_services->stack.count(), 2);
        QCOMPARE(cell->cellGraphic()->filename(), picture(QStringLiteral("cat")));
    }
};

PARLANCE_TEST(tst_PictureDrops)
#include "tst_PictureDrops.moc"
