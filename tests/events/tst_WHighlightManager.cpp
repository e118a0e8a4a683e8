/*
 * Types a two-paragraph document, sets a highlight on it and checks which ranges the highlight
 * manager reports. Each test gets a fresh subdocument with the same text, selects through its
 * synchroniser or by a drag, and reads the result back from the manager or the synchroniser. The
 * manager is one shared object that outlives these documents, so no drag may be left running when
 * a document goes. Characters count from 0 within their paragraph.
 */
#include "PellixGuiApp.h"
#include "WTestRegistry.h"

#include "WCursorKeeper.h"
#include "WCursorManager.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WHighlightManager.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"
#include "WUserEventManager.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using Span = QPair<int, int>;
// The alias keeps the comma of QPair<int, int> out of this macro and out of QFETCH, which would
// both take it as the end of an argument.
Q_DECLARE_METATYPE(QList<Span>)

// The highlight of a real text region cut into pieces of one formatting,
// cleared, and made by dragging.
class tst_WHighlightManager : public QObject
{
    Q_OBJECT

    WHighlightManager* m_manager = nullptr;
    std::unique_ptr<WSubdocument> m_doc;

    // Neither index is checked, so both must exist in the text typed by init(). Its first
    // paragraph has picwords 0, 1 and 2, which start at characters 0, 3 and 6.
    WPicword* picword(int paragraph, int i) const
    {
        return m_doc->listParagraphs().at(paragraph)->listPicwords().at(i);
    }
    void makeBold(int paragraph, int i)
    {
        for (const QPointer<WText>& run : picword(paragraph, i)->listTexts()) {
            WTextFormattingInfo format = run->getFormatting();
            format.weight = 75;
            run->setFormatting(format);
        }
    }
    void highlight(int p0, int c0, int p1, int c1)
    {
        m_doc->synchroniser()->setDocumentRange(
            WDocumentRange(WCursorPosition(m_doc.get(), p0, c0), WCursorPosition(m_doc.get(), p1, c1)));
    }
    // Each piece as (paragraph * 1000 + character) at its two ends.
    static QList<Span> spans(const QList<WDocumentRange>& pieces)
    {
        QList<Span> out;
        for (const WDocumentRange& r : pieces)
            out.append({r.start().paraIndex() * 1000 + r.start().cursorParaIndex(),
                        r.end().paraIndex() * 1000 + r.end().cursorParaIndex()});
        return out;
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() keeps the test functions from running, so they can use
        // m_manager without testing it for null.
        if (!PellixGuiApp::exists())
            QSKIP("The highlight manager belongs to the GUI application object.");
        m_manager = WHighlightManager::mgr();
        QVERIFY(m_manager);
    }

    void init()
    {
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 3000, 600);
        m_doc->placeCursor(0, 0);
        // Paragraph 0 becomes "aa bb cc", with end position 8, and the line break starts paragraph
        // 1 with "dd ee".
        m_doc->processStringInput(QStringLiteral("aa bb cc\ndd ee"));
    }

    void cleanup()
    {
        // A failed check leaves its test at once, perhaps in mid-drag, so the drag is ended while
        // its document still exists.
        m_manager->endDrag();
        m_doc.reset();
    }

    void piecesFollowTheFormatting_data()
    {
        QTest::addColumn<int>("bold");
        QTest::addColumn<QList<int>>("range");
        QTest::addColumn<QList<Span>>("pieces");
        QTest::newRow("uniform") << -1 << QList<int>{0, 1, 0, 7} << QList<Span>{{1, 7}};
        // The blank belongs to the word before it: with word 1 bold the cuts fall at 3 and 6, not
        // at 3 and 5.
        QTest::newRow("middle word bold") << 1 << QList<int>{0, 0, 0, 8} << QList<Span>{{0, 3}, {3, 6}, {6, 8}};
        QTest::newRow("inside the bold word") << 1 << QList<int>{0, 3, 0, 5} << QList<Span>{{3, 5}};
        // The range stops at 6, exactly where bold word 2 begins, and no empty piece from 6 to 6
        // may follow.
        QTest::newRow("ends at the start of a bold word") << 2 << QList<int>{0, 0, 0, 6} << QList<Span>{{0, 6}};
        QTest::newRow("backwards") << 1 << QList<int>{0, 8, 0, 0} << QList<Span>{{0, 3}, {3, 6}, {6, 8}};
        // The end at paragraph 1, character 0 is expected as character 9 of paragraph 0, one
        // beyond its end position 8, and not as 1000.
        QTest::newRow("ends at a paragraph start") << -1 << QList<int>{0, 3, 1, 0} << QList<Span>{{3, 9}};
        // 1002 stands for paragraph 1, character 2: a paragraph break alone does not cut a piece.
        QTest::newRow("across paragraphs") << -1 << QList<int>{0, 6, 1, 2} << QList<Span>{{6, 1002}};
    }
    void piecesFollowTheFormatting()
    {
        QFETCH(int, bold);
        QFETCH(QList<int>, range);
        QFETCH(QList<Span>, pieces);
        if (bold >= 0)
            makeBold(0, bold);
        highlight(range.at(0), range.at(1), range.at(2), range.at(3));
        QCOMPARE(spans(m_manager->getHighlight(m_doc.get())), pieces);
    }

    void theCursorsRegionIsTheDefault()
    {
        highlight(0, 0, 0, 5);
        // The document keeps its highlight here; without a cursor the call that names no region
        // has nothing to report. Placing the cursor in the document brings the one piece back.
        WCursorManager::mgr()->clearCursor();
        QVERIFY(m_manager->getHighlight().isEmpty());
        m_doc->placeCursor(0, 2);
        QCOMPARE(m_manager->getHighlight().size(), 1);
    }

    void noHighlightGivesNoPieces()
    {
        QVERIFY(m_manager->getHighlight(m_doc.get()).isEmpty());
        QVERIFY(WHighlightManager::splitRange(WDocumentRange()).isEmpty());
    }

    void clearingEmptiesTheCursorsHighlight()
    {
        highlight(0, 0, 0, 5);
        m_doc->placeCursor(0, 1);
        m_manager->clearHighlight();
        QVERIFY(!m_doc->isHighlight());
    }

    void aBackwardDragGivesAForwardHighlight()
    {
        QSignalSpy changed(m_manager, &WHighlightManager::highlightChanged);
        // The drag starts in word 2 at offset 1, character 6 + 1 = 7, and moves back to word 0 at
        // offset 1, character 1. The range must still run from 1 to 7.
        m_manager->startDrag(m_doc->synchroniser(), picword(0, 2), 1);
        QVERIFY(m_manager->isDragging());
        m_manager->updateDrag(picword(0, 0), 1);
        const WDocumentRange r = m_doc->synchroniser()->documentRange();
        QVERIFY(!r.isBackwards());
        QCOMPARE(r.start().cursorParaIndex(), 1);
        QCOMPARE(r.end().cursorParaIndex(), 7);
        QVERIFY(changed.count() > 0);
        // A move over no picword keeps the range reached so far.
        m_manager->updateDrag(nullptr, 3);
        QCOMPARE(m_doc->synchroniser()->documentRange(), r);
        m_manager->endDrag();
        QVERIFY(!m_manager->isDragging());
        QVERIFY(m_doc->isHighlight());
        // After endDrag() a late move must not change the highlight.
        m_manager->updateDrag(picword(0, 1), 0);
        QCOMPARE(m_doc->synchroniser()->documentRange(), r);
    }
};

PARLANCE_TEST(tst_WHighlightManager)
#include "tst_WHighlightManager.moc"
