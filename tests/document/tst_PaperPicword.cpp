/*
 * Tests the paper side of a picword, first as a plain box and a copyable record, then as the
 * source of line values for placing contents. The main test lays a picword out, copies the result
 * to its paper, shifts two of the paper's values and has the contents placed again. Comparing
 * positions from before and after shows that text follows one value and symbols the other. Each
 * test runs inside its own drawing scope with fixed creation sizes.
 */
#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCreateDetails.h"
#include "WPaperPicword.h"
#include "WPicword.h"
#include "WSymbol.h"
#include "WText.h"

#include <QTest>
#include <memory>

namespace {
WCmlCMap paperWord(const QString& text, const QStringList& codes)
{
    WCmlCMap map;
    map.setText(text);
    WCmlChildObjectList<WCmlCC> concepts;
    // One concept is made for each code, in the order given; an empty list leaves a map with text
    // only.
    for (const QString& c : codes) {
        WCmlCC cc;
        cc.setConceptCode(c);
        concepts.append(cc);
    }
    map.setConcepts(concepts);
    return map;
}
} // namespace

// The paper copy of a picword: its geometry helpers, its copy, and the
// placing of the picword's contents against the paper's line values.
class tst_PaperPicword : public QObject
{
    Q_OBJECT
    WCreateDetails m_saved;
    std::unique_ptr<WDrawingScope> m_scope;
private slots:
    void init()
    {
        // The current details are changed in place and outlive the test, so they are saved here
        // for cleanup() to put back.
        m_saved = WCreateDetails::current();
        WCreateDetails::current().symbolHeight = 500;
        WCreateDetails::current().potentialSymbolHeight = 500;
        m_scope = std::make_unique<WDrawingScope>();
    }
    void cleanup()
    {
        // The scope ends before the old details return, so it sees the test's sizes for its whole
        // life.
        m_scope.reset();
        WCreateDetails::current() = m_saved;
    }

    void geometryHelpers()
    {
        WPaperPicword paper;
        paper.moveTo(10, 4);
        paper.width = 5;
        paper.setHeight(7);
        // 10 + 5 = 15, the first column past the box; QRect::right() would give 14 for the same
        // box.
        QCOMPARE(paper.right(), 15);
        paper.moveBy(2, -1);
        QCOMPARE(paper.geometry(), QRect(12, 3, 5, 7));
        // This paper has no picword behind it, so there is nothing to place and the result is 0.
        QCOMPARE(paper.repositionContentsOnly(), 0);
    }

    void copyKeepsItsOwnPicword()
    {
        WPicword a;
        WPicword b;
        a.paperPicword()->textBaseline = 77;
        // The values are copied but the link to the owning picword is not: b's paper must go on
        // naming b.
        b.paperPicword()->copyPaperPicword(a.paper());
        QCOMPARE(b.paper().textBaseline, 77);
        QCOMPARE(b.paper().picword(), &b);
    }

    // Against new line values the contents move as the picword's own
    // layout would place them there, and the picword's layout results stay.
    void repositionFollowsThePaper_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("symbols");
        QTest::newRow("symbols wider") << "a" << QStringList{"w100x500 one", "w50x500 two"};
        QTest::newRow("text wider") << "elephants " << QStringList{"w50x500 s"};
        QTest::newRow("no symbols") << "cat" << QStringList{};
    }
    void repositionFollowsThePaper()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, symbols);
        WTableSymbols table;
        QStringList codes;
        for (int i = 0; i < symbols.size(); ++i) {
            // The index serves as both table key and concept code, which is how each concept finds
            // its picture.
            table.add(QString::number(i), symbols.at(i));
            codes << QString::number(i);
        }
        WPicword p;
        p.setupEmpty(false, true);
        p.updateFromCmap(paperWord(text, codes), &table, false);
        const int own = p.reconstruct();
        const bool wider = p.textWider();
        p.setPaperFromPicword();
        WPaperPicword& paper = *p.paperPicword();
        QCOMPARE(paper.picword(), &p);
        // The two shifts differ, 40 and 60, so that mixing up the symbol and text values would
        // show in the checks below.
        paper.symbolCentre = p.symbolCentre() + 40;
        paper.textBaseline = p.textBaseline() + 60;
        // Positions must be noted before repositionContentsOnly(), which moves these same objects.
        QList<QRect> runsBefore;
        for (const QPointer<WText>& t : p.listTexts())
            runsBefore << t->geometry();
        QList<QRect> symbolsBefore;
        for (WSymbol* s : p.listSymbols())
            symbolsBefore << s->geometry();
        QCOMPARE(paper.repositionContentsOnly(), own);
        QCOMPARE(p.textWider(), wider);
        for (int i = 0; i < runsBefore.size(); ++i)
            QCOMPARE(p.listTexts().at(i)->geometry(), runsBefore.at(i).translated(0, 60));
        for (int i = 0; i < symbolsBefore.size(); ++i)
            QCOMPARE(p.listSymbols().at(i)->geometry(), symbolsBefore.at(i).translated(0, 40));
    }
};

PARLANCE_TEST(tst_PaperPicword)
#include "tst_PaperPicword.moc"
