// The numbers of the page model: font and picture size steps, text areas
// of frames and callouts, growing frames and vertical alignment, scaling,
// child edges and snapping, tab stops, positions and their moves, copies,
// typed page lists and the strokes and arrowheads of line segments.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CLineSegment.h"
#include "CPageList.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"
#include "CTextPos.h"

#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A paragraph of words with the texts, one run each.
CParagraph* pmParagraph(CSubDocument* owner, const QStringList& words)
{
    // Nothing here deletes the paragraph or its words and runs once they are handed on, so a
    // caller passes an owner that outlives its use of the returned pointer.
    auto* p = new CParagraph;
    p->SetOwner(owner);
    for (const QString& text : words) {
        auto* w = new CPicsWord;
        w->SetParagraph(p);
        // AddTextRun makes the run but does not put it in the word's list; AppendRun below does
        // that. Leave one out and the word has no text. wordPieces shows it: two such pairs after
        // "ab" give ab|cd|ef, with no run doubled.
        CText* t = w->AddTextRun(CLogFont(), 0, 0);
        t->m_strText = text;
        w->AppendRun(t);
        p->AppendWord(w);
    }
    // The paragraph's index in a CTextPos is the order of these calls, so tests that build two
    // paragraphs rely on calling this helper in reading order.
    owner->AppendParagraph(p);
    return p;
}

// A character number is a place between letters, not a letter: in "ab " the places run from 0 to
// 3. The m_pSubDoc of the position is left as the constructor makes it.
CTextPos pmPos(int para, int word, int run, int character)
{
    CTextPos p;
    p.m_nPara = para;
    p.m_nWord = word;
    p.m_nRun = run;
    p.m_nChar = character;
    return p;
}

// Writes the four numbers in the order pmPos takes them, so a failed comparison reads as one
// place, such as 0.1.0.2. m_pSubDoc is left out and must be checked apart where it matters.
QString pmText(const CTextPos& p)
{
    return QStringLiteral("%1.%2.%3.%4").arg(p.m_nPara).arg(p.m_nWord).arg(p.m_nRun).arg(p.m_nChar);
}

} // namespace

// Most tests build a small model by hand, call one method and compare integers. The expected
// values are exact results with their rounding, so a change from truncating to rounding in the
// model shows up here as a difference of one.
class tst_PageModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the rows by name: a slot X runs once for each row that X_data makes, and a
    // slot without such a partner runs once. Renaming one of a pair without the other leaves the
    // test without its data.
    void fontSizeSteps_data();
    void fontSizeSteps();
    void pictureSizeSteps_data();
    void pictureSizeSteps();
    void calloutTextAreas_data();
    void calloutTextAreas();
    void frameInset();
    void growingFrameHeight();
    void verticalAlignment_data();
    void verticalAlignment();
    void scaleRounding_data();
    void scaleRounding();
    void childEdgesAndSnapping();
    void tabStops_data();
    void tabStops();
    void wrappedLinesStartAtTheIndent_data();
    void wrappedLinesStartAtTheIndent();
    void overWideWordsAreCut_data();
    void overWideWordsAreCut();
    void joiningAtAPosition_data();
    void joiningAtAPosition();
    void wordsThatTouch_data();
    void wordsThatTouch();
    void wordPieces_data();
    void wordPieces();
    void lettersFromAPosition_data();
    void lettersFromAPosition();
    void theEndOfAWordsText();
    void paragraphCopyKeepsEveryField();
    void positionOrder();
    void cursorMoves_data();
    void cursorMoves();
    void paragraphMoves();
    void addFrameClipping_data();
    void addFrameClipping();
    void tableCellMinimum_data();
    void tableCellMinimum();
    void pageTops();
    void undoSnapshots();
    void pageLists_data();
    void pageLists();
    void lineSegments_data();
    void lineSegments();
    void lineStrokesMoveAcross();
    void lineHandles_data();
    void lineHandles();
};

// Heights are in twips, 20 to the point, so 12 pt is 240. From there one step up is 280 (14 pt)
// and one step down is 220 (11 pt).
void tst_PageModel::fontSizeSteps_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");
    QTest::newRow("12 pt") << 240 << 280 << 220;
    // 72 pt is the top step: growing leaves it alone, while shrinking goes to 960, which is 48 pt.
    QTest::newRow("72 pt") << 1440 << 1440 << 960;
    // Below the smallest step, 8 pt, shrinking returns the height as it is, but growing still
    // reaches 160.
    QTest::newRow("7.5 pt") << 150 << 160 << 150;
    QTest::newRow("8 pt") << 160 << 180 << 160;
    // The half point does not count when stepping down: 12.5 pt goes to 220 just as 12 pt does,
    // not to the nearer 240. In the next row 13.5 pt does go to 240.
    QTest::newRow("12.5 pt") << 250 << 280 << 220;
    QTest::newRow("13.5 pt") << 270 << 280 << 240;
    // A size beyond the top step is not pulled back when growing; one step of shrinking brings it
    // to 1440.
    QTest::newRow("100 pt") << 2000 << 2000 << 1440;
    // A negative height comes back unchanged from both methods.
    QTest::newRow("-1 pt") << -20 << -20 << -20;
}

void tst_PageModel::fontSizeSteps()
{
    QFETCH(int, height);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    QCOMPARE(CText::NextLargerSize(height), larger);
    QCOMPARE(CText::NextSmallerSize(height), smaller);
}

void tst_PageModel::pictureSizeSteps_data()
{
    QTest::addColumn<int>("millimetres");
    QTest::addColumn<int>("larger");
    QTest::addColumn<int>("smaller");
    // The rows are in millimetres, though StepGraphicSize works in twips. Sizes outside the steps
    // behave as the font sizes do: 5 mm will not shrink, 100 mm will not grow, and each moves to
    // the nearest step the other way.
    QTest::newRow("24 mm") << 24 << 34 << 16;
    QTest::newRow("76 mm") << 76 << 76 << 60;
    QTest::newRow("8 mm") << 8 << 12 << 8;
    QTest::newRow("5 mm") << 5 << 8 << 5;
    QTest::newRow("100 mm") << 100 << 100 << 76;
}

void tst_PageModel::pictureSizeSteps()
{
    QFETCH(int, millimetres);
    QFETCH(int, larger);
    QFETCH(int, smaller);
    // The cast drops the fraction: 24 mm is 1360.6 twips and becomes 1360.
    const int twips = int(millimetres * 1440 / 25.4);
    // Adding one makes up for the fraction lost on the way to twips: 1360 twips are 23.99 mm, cut
    // to 23, plus 1 is 24. This holds for the sizes in the table, but not for a length that is a
    // whole number of twips: 127 mm is exactly 7200 and would read as 128.
    const auto mm = [](int t) { return int(t * 25.4 / 1440) + 1; };
    QCOMPARE(mm(CSubDocument::StepGraphicSize(twips, true)), larger);
    QCOMPARE(mm(CSubDocument::StepGraphicSize(twips, false)), smaller);
}

// x and y are the insets of the text from the bubble's left and top. They differ from shape to
// shape, so each has its own row.
void tst_PageModel::calloutTextAreas_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // A bubble 800 wide and 900 high.
    QTest::newRow("1") << 1 << 100 << 230;
    QTest::newRow("2") << 2 << 145 << 200;
    QTest::newRow("3") << 3 << 160 << 225;
    QTest::newRow("4") << 4 << 40 << 150;
    QTest::newRow("5") << 5 << 114 << 210;
    QTest::newRow("6") << 6 << 200 << 180;
    QTest::newRow("7") << 7 << 80 << 150;
    QTest::newRow("8") << 8 << 88 << 180;
    QTest::newRow("9") << 9 << 200 << 225;
}

void tst_PageModel::calloutTextAreas()
{
    QFETCH(int, shape);
    QFETCH(int, x);
    QFETCH(int, y);
    CFrame f;
    f.SetCallout(1);
    f.SetCalloutShape(shape);
    f.SetWidth(800);
    f.SetHeight(900);
    // Index 0 is the horizontal value and index 1 the vertical one, in both arrays.
    int offset[2] = {}, size[2] = {};
    f.GetTextArea(offset, size);
    QCOMPARE(offset[0], x);
    QCOMPARE(offset[1], y);
    // The same inset is taken off both sides, so the text area sits in the middle of the bubble.
    // Shape 1 leaves 800 - 200 = 600 by 900 - 460 = 440.
    QCOMPARE(size[0], 800 - 2 * x);
    QCOMPARE(size[1], 900 - 2 * y);
}

void tst_PageModel::frameInset()
{
    CFrame f;
    f.SetBorderWidth(200);
    f.SetLineThickness(1);
    f.SetInnerSpacing(0);
    // The radius takes part in the inset too: a rounded corner reaches into the box, and text at
    // the corner has to clear the arc.
    f.SetCornerRadius(100);
    f.SetWidth(2000);
    f.SetHeight(1000);
    int offset[2] = {}, size[2] = {};
    f.GetTextArea(offset, size);
    QCOMPARE(offset[0], 230);
    QCOMPARE(size[0], 2000 - 460);
    QCOMPARE(size[1], 1000 - 460);
    // A rotated frame measures its rotated box.
    f.SetRotated(1);
    // The plain width is still the 2000 set above, so the 3000 read back can only be the rotated
    // one.
    f.SetRotatedWidth(3000);
    QCOMPARE(f.GetWidth(), 3000);
}

void tst_PageModel::growingFrameHeight()
{
    // Declared before the model objects, so it is destroyed after them. Keep this order in the
    // other tests that use the fixture.
    WFolionneFixture fx;
    CFrame frame;
    // Zero lets the frame follow its text; verticalAlignment sets 1 to hold the frame's height
    // still.
    frame.SetFixedSize(0);
    frame.SetBorderWidth(136);
    frame.SetLineThickness(34);
    frame.SetInnerSpacing(45);
    frame.SetCornerRadius(226);
    auto* content = new CSubDocument;
    content->SetOwnerFrame(&frame);
    // The x of the origin is passed back unchanged; the y of 100 appears as its own term in the
    // expected height.
    content->SetOrigin(content->Origin().x, 100);
    frame.SetContent(content);
    CParagraph* p = pmParagraph(content, {QStringLiteral("a")});
    p->SetTop(0);
    // The paragraph's height is set by hand, so the result does not depend on the fonts of the
    // machine.
    p->SetBottom(2000);
    content->LayoutAndGrowFrame(0, 0);
    // The terms are border, corner, line thickness, inner spacing, origin and text, 2381 in all.
    // The 66 is the corner's share of the radius 226, by the same measure as in frameInset: 226 x
    // 0.2929 = 66.2. The inset is counted once here, not once above and once below.
    QCOMPARE(frame.Height(), 136 + 66 + 34 + 45 + 100 + 2000);
    QCOMPARE(content->Height(), 2000);
}

void tst_PageModel::verticalAlignment_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<int>("firstTop");
    // The free height is 4000 - 1000 = 3000. Bottom alignment puts all of it above the text,
    // middle alignment half of it.
    QTest::newRow("bottom") << 2 << 1 << 3000;
    QTest::newRow("middle") << 1 << 1 << 1500;
    QTest::newRow("top") << 0 << 1 << 0;
    // Three paragraphs of 333: the text is 999 high.
    QTest::newRow("bottom, three paragraphs") << 2 << 3 << 3001;
}

void tst_PageModel::verticalAlignment()
{
    QFETCH(int, align);
    QFETCH(int, paragraphs);
    QFETCH(int, firstTop);
    CFrame frame;
    frame.SetFixedSize(1);
    frame.SetVerticalAlignment(align);
    // With no border and no line the text has the frame's full 4000, which keeps the expected tops
    // simple.
    frame.SetBorderWidth(0);
    frame.SetLineThickness(0);
    frame.SetWidth(4000);
    frame.SetHeight(4000);
    auto* content = new CSubDocument;
    content->SetOwnerFrame(&frame);
    frame.SetContent(content);
    for (int i = 0; i < paragraphs; ++i) {
        CParagraph* p = pmParagraph(content, {QStringLiteral("a")});
        // Each paragraph starts at 0 and so overlaps the others; stacking them is left to
        // LayoutParagraphs.
        p->SetTop(0);
        p->SetBottom(1000 / paragraphs);
    }
    // The layout has to keep each paragraph's height and set its top. With three paragraphs of 333
    // the first lands at 4000 - 999 = 3001 and the second at 3334.
    content->LayoutParagraphs(0, 0);
    QCOMPARE(content->Paragraphs().first()->Top(), firstTop);
    // The rows with one paragraph have no second one to look at, and at(1) would be out of range.
    if (paragraphs > 1)
        QCOMPARE(content->Paragraphs().at(1)->Top(), firstTop + 1000 / paragraphs);
}

void tst_PageModel::scaleRounding_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("result");
    // 240 x 20 / 21 is 228.57 and rounds to 229, where plain integer division would give 228.
    QTest::newRow("240 x 20/21") << 240 << 20 << 21 << 229;
    QTest::newRow("240 x 21/20") << 240 << 21 << 20 << 252;
    // 5 x 1 / 2 is 2.5 and gives 2, so adding half the denominator before dividing would not do:
    // it gives 3.
    QTest::newRow("an exact half rounds down") << 5 << 1 << 2 << 2;
    // The sign does not change the size of the result: -228.57 goes to -229, the mirror of the
    // first row.
    QTest::newRow("negative") << -240 << 20 << 21 << -229;
    // With a denominator of zero the value comes back unscaled, and no division takes place.
    QTest::newRow("no denominator") << 7 << 1 << 0 << 7;
}

void tst_PageModel::scaleRounding()
{
    QFETCH(int, value);
    QFETCH(int, n);
    QFETCH(int, d);
    QFETCH(int, result);
    QCOMPARE(CSubDocument::ScaleRounded(value, n, d), result);
}

void tst_PageModel::childEdgesAndSnapping()
{
    CFrame group;
    group.SetHasChildren(1);
    auto* content = new CSubDocument;
    content->SetOwnerFrame(&group);
    group.SetContent(content);
    // Each cell is left, top, width and height. The fourth begins at 1040, a little off the edge
    // at 1000, and ends at 2000 like the second.
    const int cells[][4] = {{0, 0, 1000, 500}, {1000, 0, 1000, 500}, {2000, 0, 1000, 500}, {1040, 500, 960, 500}};
    for (const auto& c : cells) {
        auto* f = new CFrame;
        f->SetLeft(c[0]);
        f->SetTop(c[1]);
        f->SetWidth(c[2]);
        f->SetHeight(c[3]);
        // The parent link and the list entry are set separately; a child needs both.
        f->SetParent(content);
        content->AppendFrame(f);
    }
    // The stored counts are the table's own: a merged cell hides edges.
    group.SetColumns(4);
    group.SetRows(2);
    group.CollectGuideLines();
    // The left edge at 1040 gets no guide of its own: it is 40 from 1000 and is merged into it. So
    // the edges mark off three columns.
    QCOMPARE(group.EdgesX(), QList<int>({0, 1000, 2000, 3000}));
    // Collecting the guides must not write the three columns it finds over the stored 4.
    QCOMPARE(group.Columns(), 4);
    QCOMPARE(group.Rows(), 2);
    // 1099 is 99 from the edge and snaps to it.
    QCOMPARE(group.SnapX(1099), 1000);
    // At a distance of exactly 100 nothing is near enough, and the answer is 0. That is also the
    // first edge in the list, so the result alone does not tell a miss from a snap to the left
    // edge.
    QCOMPARE(group.SnapX(1100), 0);
    QCOMPARE(group.SnapX(2950), 3000);
    // This uses the edges gathered by CollectGuideLines above, so the order of the two calls
    // matters.
    group.SnapChildrenToGuides();
    QCOMPARE(content->Frames().at(3)->Left(), 1000);
    // The right edge stays at 2000 while the left moves from 1040 to 1000, so the width grows from
    // 960 to 1000. Moving the left alone would leave a gap of 40 on the right.
    QCOMPARE(content->Frames().at(3)->Width(), 1000);
    // Scaling by exactly one changes nothing, not even the reference size.
    group.SetWidth(3000);
    group.SetHeight(1000);
    // The reference size is set equal to the frame's size, so the first call below has a factor of
    // exactly one.
    group.SetReferenceWidth(3000);
    group.SetReferenceHeight(1000);
    group.ScaleChildren(3000, 1000);
    QCOMPARE(content->Frames().at(1)->Left(), 1000);
    // 6000 against 3000 doubles positions and widths alike: the second cell goes from 1000 wide at
    // 1000 to 2000 wide at 2000. The height keeps its factor of one.
    group.ScaleChildren(6000, 1000);
    QCOMPARE(content->Frames().at(1)->Left(), 2000);
    QCOMPARE(content->Frames().at(1)->Width(), 2000);
}

// A paragraph too long for its width wraps: every later line starts where
// the first one does, at the indent (1000 twips a level), or, with
// bullets, after the bullet and its gap, not at the paragraph's margin.
void tst_PageModel::wrappedLinesStartAtTheIndent_data()
{
    QTest::addColumn<int>("indent");
    QTest::addColumn<bool>("bullets");
    QTest::newRow("indented one level") << 1 << false;
    QTest::newRow("indented three levels") << 3 << false;
    QTest::newRow("bulleted") << 0 << true;
    QTest::newRow("bulleted and indented") << 2 << true;
}

void tst_PageModel::wrappedLinesStartAtTheIndent()
{
    QFETCH(int, indent);
    QFETCH(bool, bullets);
    WFolionneFixture fx;
    CSubDocument owner;
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QStringLiteral("palabra ");
    // The paragraph ends in an empty word after the forty full ones, so its last word is one
    // without letters.
    words << QString();
    CParagraph* p = pmParagraph(&owner, words);
    CLogFont font;
    font.lfHeight = 400;
    font.lfFaceName = QStringLiteral("Comic Sans MS");
    // as_const keeps the range loop from detaching the Qt list, which would copy it if it is
    // shared.
    for (CPicsWord* w : std::as_const(p->Words()))
        w->Runs().first()->m_logFont = font;
    if (bullets) {
        auto* marker = new CPicsWord;
        marker->SetParagraph(p);
        CLogFont glyph = font;
        glyph.lfFaceName = QStringLiteral("Wingdings");
        CText* t = marker->AddTextRun(glyph, 0, 0);
        t->m_strText = QStringLiteral("l ");
        marker->AppendRun(t);
        marker->MarkAsBullet();
        // The marker becomes word 0 and pushes the text up by one index, which is why the loop
        // over the lines starts at 1 for bulleted paragraphs.
        p->InsertWord(0, marker);
        p->SetBullets(1);
    }
    p->SetIndentLevel(indent);
    // Layout places words by their boxes, so every word, the marker included, is measured after
    // its font is set and before Layout runs.
    for (CPicsWord* w : std::as_const(p->Words()))
        w->Measure();
    p->Layout(8000);

    int lineStart = indent * 1000;
    if (bullets) {
        const CPicsWord* marker = p->Words().first();
        QCOMPARE(marker->Box().left, indent * 1000);
        // The gap after the bullet is a share of the marker's height, in integer arithmetic: the
        // product comes first and the division drops the fraction. It is worked out from the box
        // as laid out, so no font size is fixed in the test.
        lineStart = marker->Box().right + marker->Box().Height() * CAppContext::app().wordGapPercent / 100;
    }
    int wrapped = 0;
    for (int k = bullets ? 1 : 0; k < p->Words().size(); ++k) {
        const CPicsWord* w = p->Words().at(k);
        if (!w->IsFirstOnLine())
            continue;
        // Both sides are integers and the match is exact; the message names the line, because one
        // paragraph is checked at several places.
        QVERIFY2(w->Box().left == lineStart, qPrintable(QStringLiteral("line %1 starts at %2, not %3")
                                                             .arg(w->LineNumber())
                                                             .arg(w->Box().left)
                                                             .arg(lineStart)));
        // Line numbers start at 0, so the first line is checked above but not counted as a wrapped
        // one.
        if (w->LineNumber() > 0)
            ++wrapped;
    }
    // Guards the test itself: if all the words fitted on one line, the loop would pass without
    // having looked at any later line.
    QVERIFY2(wrapped >= 2, "the paragraph wraps onto further lines");
}

// A word of text wider than a growing frame's paragraph is cut into
// pieces that fit (the last word too), the caret staying on its character;
// a single character too wide widens the frame instead.
void tst_PageModel::overWideWordsAreCut_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");
    QTest::newRow("a long word") << QStringLiteral("supercalifragilisticoespialidoso") << 1500 << true;
    QTest::newRow("a long word with its blank") << QStringLiteral("electroencefalografista ") << 1200 << true;
    // One character cannot be divided, so at a width of 60 the frame has to give way.
    QTest::newRow("one wide character") << QStringLiteral("W") << 60 << false;
}

void tst_PageModel::overWideWordsAreCut()
{
    QFETCH(QString, word);
    QFETCH(int, width);
    QFETCH(bool, cut);
    WFolionneFixture fx;
    CFrame frame;
    // The frame must be free to grow, or the row with the single wide character could not widen
    // it.
    frame.SetFixedSize(0);
    frame.SetWidth(width);
    auto* content = new CSubDocument;
    content->SetOwnerFrame(&frame);
    frame.SetContent(content);
    // The short word in front makes the long one word 1, so the pieces are counted from there.
    CParagraph* p = pmParagraph(content, {QStringLiteral("el "), word});
    CLogFont font;
    font.lfHeight = 400;
    font.lfFaceName = QStringLiteral("Comic Sans MS");
    for (CPicsWord* w : std::as_const(p->Words())) {
        w->Runs().first()->m_logFont = font;
        // The boxes have to hold the width of the text before Layout can tell that a word is too
        // wide.
        w->Measure();
    }
    // The caret on the long word's last letter.
    content->Cursor().m_nWord = 1;
    // The caret stands before the last letter. The blank is trimmed off first:
    // "electroencefalografista " has 23 letters, so the place is 22, not 23.
    content->Cursor().m_nChar = int(word.trimmed().size()) - 1;
    p->Layout(width);
    QString text;
    // Joined again, the pieces must give the word back with nothing lost or doubled, the trailing
    // blank included.
    for (int i = 1; i < p->Words().size(); ++i)
        text += p->Words().at(i)->GetText();
    QCOMPARE(text, word);
    if (!cut) {
        QCOMPARE(p->Words().size(), 2);
        // The word is still whole here, so the extra width has to come from the frame.
        QVERIFY(frame.Width() > width);
        return;
    }
    // More than three words means "el " and at least three pieces, so the cutting was repeated and
    // did not stop after one cut.
    QVERIFY2(p->Words().size() > 3, qPrintable(QString::number(p->Words().size())));
    for (const CPicsWord* w : std::as_const(p->Words()))
        QVERIFY2(w->Box().Width() <= width, qPrintable(w->GetText()));
    QCOMPARE(frame.Width(), width);
    const CTextPos& c = content->Cursor();
    // Layout has to renumber the caret as it cuts. It began as word 1 with a large character
    // number and must now name the same letter inside a shorter piece.
    QCOMPARE(content->GetCharAt(c), word.trimmed().right(1));
    // The last letter is in the last piece, so the word index must have moved on by the number of
    // cuts. A blank at the end stays in that piece with it.
    QCOMPARE(c.m_nWord, int(p->Words().size()) - 1);
}

// The boundary between a word and its neighbour taken away, backwards
// (Backspace at a word's start) or forwards (Delete at a word's end), with
// or without the blank between them; the position at the join; a bullet
// left alone.
void tst_PageModel::joiningAtAPosition_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("at");
    // "el " loses its blank and takes in "perro ", and the place is after the two letters that are
    // left. With the blank kept, in the next row, the same join is at 3.
    QTest::newRow("backwards, the blank taken") << 1 << true << true << "elperro |come" << "0.0.0.2";
    QTest::newRow("backwards, the blank kept") << 1 << true << false << "el perro |come" << "0.0.0.3";
    // Forwards, the word at the position loses its own blank and takes in the next one: "perro "
    // and "come" become "perrocome", joined at 5.
    QTest::newRow("forwards, the blank taken") << 1 << false << true << "el |perrocome" << "0.1.0.5";
    // With no neighbour on that side, neither the words nor the position change.
    QTest::newRow("backwards from the first word") << 0 << true << true << "el |perro |come" << "0.0.0.0";
    QTest::newRow("forwards from the last word") << 2 << false << true << "el |perro |come" << "0.2.0.0";
}

void tst_PageModel::joiningAtAPosition()
{
    QFETCH(int, word);
    QFETCH(bool, backwards);
    QFETCH(bool, separator);
    QFETCH(QString, words);
    QFETCH(QString, at);
    WFolionneFixture fx;
    CSubDocument owner;
    CParagraph* p = pmParagraph(&owner, {QStringLiteral("el "), QStringLiteral("perro "), QStringLiteral("come")});
    // The character is 0 in every row, even for the forward joins, so the word index picks the
    // boundary. JoinAtPosition writes the place of the join back into pos.
    CTextPos pos = pmPos(0, word, 0, 0);
    p->JoinAtPosition(pos, backwards, separator);
    QStringList texts;
    for (const CPicsWord* w : std::as_const(p->Words()))
        texts << w->GetText();
    QCOMPARE(texts.join(QLatin1Char('|')), words);
    QCOMPARE(pmText(pos), at);
}

void tst_PageModel::wordsThatTouch_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("touch");
    // Two words touch when there is no blank on either side of the boundary: "ab" and "cd" do,
    // while "ab " and "cd" or "ab" and " cd" do not.
    QTest::newRow("typed without a blank") << QStringList{"ab", "cd"} << 0 << false << false << true;
    QTest::newRow("the same, backwards") << QStringList{"ab", "cd"} << 1 << true << false << true;
    QTest::newRow("a blank between") << QStringList{"ab ", "cd"} << 0 << false << false << false;
    QTest::newRow("the next begins with a blank") << QStringList{"ab", " cd"} << 0 << false << false << false;
    // The texts are those of the first row; the flag on the first word alone is enough to part
    // them.
    QTest::newRow("a kept picture") << QStringList{"ab", "cd"} << 0 << false << true << false;
    QTest::newRow("no word before the first") << QStringList{"ab", "cd"} << 0 << true << false << false;
    QTest::newRow("no word after the last") << QStringList{"ab", "cd"} << 1 << false << false << false;
}

void tst_PageModel::wordsThatTouch()
{
    QFETCH(QStringList, texts);
    QFETCH(int, word);
    QFETCH(bool, backwards);
    QFETCH(bool, fixed);
    QFETCH(bool, touch);
    WFolionneFixture fx;
    CSubDocument owner;
    CParagraph* p = pmParagraph(&owner, texts);
    // The flag goes on the first word, which is the word at the position in the row that sets it.
    p->Words().first()->SetKeepPictures(fixed ? 1 : 0);
    QCOMPARE(p->WordsTouch(pmPos(0, word, 0, 0), backwards), touch);
}

// A word's head before a place and its tail from there, as new words:
// the runs wholly on one side go over themselves, the run cut is copied.
void tst_PageModel::wordPieces_data()
{
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("character");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");
    // The cut falls inside "cd": the head ends with a copy holding "c" and the tail begins with
    // one holding "d". "ab" and "ef" are not copied.
    QTest::newRow("inside the middle run") << 1 << 1 << "ab|c" << "d|ef";
    // At a run's start nothing is split, and the head must not end in an empty run.
    QTest::newRow("at a run's start") << 1 << 0 << "ab" << "cd|ef";
    QTest::newRow("at the word's start") << 0 << 0 << "" << "ab|cd|ef";
    // Place 2 of run 2 is behind the last letter, so the tail is a word without runs.
    QTest::newRow("at the word's end") << 2 << 2 << "ab|cd|ef" << "";
}

void tst_PageModel::wordPieces()
{
    QFETCH(int, run);
    QFETCH(int, character);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    WFolionneFixture fx;
    CSubDocument owner;
    CParagraph* p = pmParagraph(&owner, {QStringLiteral("ab")});
    CPicsWord* w = p->Words().first();
    for (const char* t : {"cd", "ef"}) {
        CText* r = w->AddTextRun(CLogFont(), 0, 0);
        r->m_strText = QString::fromLatin1(t);
        w->AppendRun(r);
    }
    // A number that would not turn up by itself, so finding it in the head shows that the word's
    // own fields are copied with the runs.
    w->SetGraphicSizeValue(777);
    // The bars between the runs show where one ends and the next begins. A word without runs gives
    // an empty string.
    const auto texts = [](const CPicsWord* word) {
        QStringList out;
        for (const CText* t : word->Runs())
            out << t->m_strText;
        return out.join(QLatin1Char('|'));
    };
    // The new word belongs to the caller, and the word's own run list stays as it was.
    std::unique_ptr<CPicsWord> first(w->CopyHead(run, character));
    QCOMPARE(texts(first.get()), head);
    QCOMPARE(first->GraphicSize(), 777);
    // The runs handed over stand in both words: the head's go back before
    // the tail is made from the word.
    for (CText* t : w->Runs())
        if (first->Runs().contains(t)) {
            // Taken out of the head and pointed back at w, a run is listed by one word again. The
            // loop goes over w's list, so removing from the head's list does not disturb it. The
            // copied half of a cut run is not in w and stays with the head.
            first->RemoveRun(t);
            t->m_pWord = w;
        }
    std::unique_ptr<CPicsWord> second(w->CopyTail(run, character));
    QCOMPARE(texts(second.get()), tail);
    for (CText* t : w->Runs())
        if (second->Runs().contains(t)) {
            // The same return is due before the test ends, since the tail is destroyed with its
            // unique_ptr while w still lists these runs.
            second->RemoveRun(t);
            t->m_pWord = w;
        }
}

// The letters of a word from a position, for speech and spelling: the
// marks around them left off, the position after the last letter.
void tst_PageModel::lettersFromAPosition_data()
{
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("after");
    // The mark in front takes place 0 and the five letters places 1 to 5, so the position after
    // the last letter is 6, ahead of the closing mark.
    QTest::newRow("in marks") << QStringList{QStringLiteral("¿perro? ")} << "perro" << "0.6";
    QTest::newRow("a comma and a blank") << QStringList{QStringLiteral("perro, ")} << "perro" << "0.5";
    // The letters are gathered across the run boundary, and the position counts within the second
    // run: two letters in, not five.
    QTest::newRow("over two runs") << QStringList{QStringLiteral("per"), QStringLiteral("ro. ")} << "perro" << "1.2";
    // With no letters to find, both marks are passed and the position stops in front of the blank.
    QTest::newRow("marks only") << QStringList{QStringLiteral("¡! ")} << "" << "0.2";
}

void tst_PageModel::lettersFromAPosition()
{
    QFETCH(QStringList, runs);
    QFETCH(QString, letters);
    QFETCH(QString, after);
    WFolionneFixture fx;
    CSubDocument owner;
    // The empty second word keeps the word under test from being the paragraph's last, for which
    // the end of the text goes by the caret, as theEndOfAWordsText shows.
    CParagraph* p = pmParagraph(&owner, {runs.first(), QString()});
    CPicsWord* w = p->Words().first();
    for (int i = 1; i < runs.size(); ++i) {
        CText* r = w->AddTextRun(CLogFont(), 0, 0);
        r->m_strText = runs.at(i);
        w->AppendRun(r);
    }
    int run = 0, character = 0;
    // Both arguments are moved by the call, so the comparison below reads the place where it
    // stopped.
    QCOMPARE(w->GetTextFromPos(run, character), letters);
    QCOMPARE(QStringLiteral("%1.%2").arg(run).arg(character), after);
}

// The end of a word's text: past its last run, or at that run's end; in
// the paragraph's last word only just after the caret.
void tst_PageModel::theEndOfAWordsText()
{
    WFolionneFixture fx;
    CSubDocument owner;
    CParagraph* p = pmParagraph(&owner, {QStringLiteral("el "), QStringLiteral("perro")});
    const CPicsWord* first = p->Words().first();
    const CPicsWord* last = p->Words().last();
    // "el " has three characters with its blank, so place 3 is the end of its only run. Run 1 does
    // not exist and counts as past the end.
    QVERIFY(first->IsAtWordEnd(0, 3));
    QVERIFY(first->IsAtWordEnd(1, 0));
    QVERIFY(!first->IsAtWordEnd(0, 2));
    owner.SetCursor(pmPos(0, 1, 0, 2));
    // Place 5 is the end of "perro", but the caret is at 2, so it does not count.
    QVERIFY(!last->IsAtWordEnd(0, 5));
    // Place 3 is just after the caret but not at the end of the text. Both conditions have to
    // hold, as they do below with the caret at 4.
    QVERIFY(!last->IsAtWordEnd(0, 3));
    owner.SetCursor(pmPos(0, 1, 0, 4));
    QVERIFY(last->IsAtWordEnd(0, 5));
}

void tst_PageModel::tabStops_data()
{
    QTest::addColumn<QList<int>>("stops");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("advance");
    // -1 marks a stop that is not set; ten entries are needed because the test fills all ten.
    const QList<int> defaults{3000, 6000, 9000, -1, -1, -1, -1, -1, -1, -1};
    const QList<int> ten{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};
    // The next stop after 3500 is 6000, and the answer is the distance to it, 2500, not the stop
    // itself.
    QTest::newRow("default stops") << defaults << 3500 << 2500;
    QTest::newRow("before the first") << defaults << 0 << 3000;
    // A stop at x itself does not count as the next one: 9000 is the last stop, and from there the
    // answer is -1.
    QTest::newRow("past the last") << defaults << 9000 << -1;
    QTest::newRow("ten stops") << ten << 3500 << 500;
    QTest::newRow("ten stops, past the last") << ten << 10000 << -1;
    // With no stop set the answer is x itself, 700, and not the -1 that stands for being past the
    // last one.
    QTest::newRow("no stops") << QList<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1} << 700 << 700;
}

void tst_PageModel::tabStops()
{
    QFETCH(QList<int>, stops);
    QFETCH(int, x);
    QFETCH(int, advance);
    CParagraph p;
    for (int i = 0; i < 10; ++i)
        p.SetTabStop(i, stops.at(i));
    QCOMPARE(p.TabAdvance(x), advance);
}

void tst_PageModel::paragraphCopyKeepsEveryField()
{
    CSubDocument owner;
    CParagraph* p = pmParagraph(&owner, {QStringLiteral("uno "), QStringLiteral("dos")});
    p->SetIndentLevel(3);
    p->SetStyleIndex(4);
    p->SetAlignment(2);
    p->SetBullets(1);
    // The index and the value are unusual ones, so a copy that kept its own defaults would not
    // match.
    p->SetTabStop(3, 12000);
    p->SetReserved(5, 9);
    p->SetReservedText(2, QStringLiteral("kept"));
    p->Words().at(1)->SetPageIndex(4);
    CParagraph copy;
    // A page index of 0 or more is given to the copied words in place of their own: 4 becomes 7.
    copy.CopyFrom(*p, 7);
    QCOMPARE(copy.IndentLevel(), 3);
    QCOMPARE(copy.StyleIndex(), 4);
    QCOMPARE(copy.Alignment(), 2);
    QCOMPARE(copy.Bullets(), 1);
    QCOMPARE(copy.TabStop(3), 12000);
    QCOMPARE(copy.Reserved(5), 9);
    QCOMPARE(copy.ReservedText(2), QStringLiteral("kept"));
    QCOMPARE(copy.Words().size(), 2);
    QCOMPARE(copy.Words().at(1)->PageIndex(), 7);
    CParagraph keep;
    // -1 asks for the words to keep the page index they have.
    keep.CopyFrom(*p, -1);
    QCOMPARE(keep.Words().at(1)->PageIndex(), 4);
    // The words are copied, not shared, so a change to one paragraph's words leaves the other's
    // alone.
    QVERIFY(keep.Words().at(0) != p->Words().at(0));
}

void tst_PageModel::positionOrder()
{
    const CTextPos a = pmPos(1, 2, 0, 3);
    const CTextPos b = pmPos(1, 2, 0, 4);
    // a and b differ in the character alone, which IsSameRun ignores and IsEqual does not.
    QVERIFY(a.IsSameRun(b));
    QVERIFY(!a.IsEqual(b));
    QVERIFY(a.IsBefore(b));
    QVERIFY(b.IsAfter(a));
    QVERIFY(!a.IsAfter(a));
    // The two flags let the start and the end of the range count as inside. When both ends are the
    // same place, either flag is enough.
    QVERIFY(!a.IsBetween(a, a, false, false));
    QVERIFY(a.IsBetween(a, a, true, false));
    QVERIFY(a.IsBetween(a, a, false, true));
    // The ends are given in reverse order, and the position lies beyond both of them.
    QVERIFY(!pmPos(1, 3, 0, 0).IsBetween(b, a, false, false));
    // The paragraph is compared first: 1 lies between 0 and 2, whatever the large numbers after
    // the 0 say.
    QVERIFY(pmPos(1, 2, 0, 3).IsBetween(pmPos(0, 9, 9, 9), pmPos(2, 0, 0, 0), false, false));
    CSubDocument other;
    CTextPos mine;
    mine.m_pSubDoc = &other;
    // Assign takes over the four numbers but not the document, so mine still belongs to other.
    // IsEqual looks at the numbers alone and calls the two equal.
    mine.Assign(a);
    QCOMPARE(mine.m_pSubDoc, &other);
    QVERIFY(mine.IsEqual(a));
}

void tst_PageModel::cursorMoves_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("moved");
    // Paragraph 0: "ab " "cd " "ef"; paragraph 1: "gh".
    QTest::newRow("left from a word's start") << "0.2.0.0" << "left" << "0.1.0.2" << true;
    QTest::newRow("right inside a run") << "0.1.0.0" << "right" << "0.1.0.1" << true;
    QTest::newRow("right over the blank") << "0.1.0.2" << "right" << "0.2.0.0" << true;
    // At either end of the text the move returns false and leaves the position as it was.
    QTest::newRow("right at the end") << "1.0.0.2" << "right" << "1.0.0.2" << false;
    QTest::newRow("left at the start") << "0.0.0.0" << "left" << "0.0.0.0" << false;
    QTest::newRow("next across paragraphs") << "0.2.0.2" << "next" << "1.0.0.0" << true;
    QTest::newRow("previous across paragraphs") << "1.0.0.0" << "prev" << "0.2.0.2" << true;
    QTest::newRow("word end") << "0.0.0.3" << "wordend" << "0.1.0.0" << true;
    // Each number too large is brought down to the last one there is: the last paragraph, its only
    // word and run, and the place after "gh".
    QTest::newRow("clamp past the end") << "5.9.9.9" << "clamp" << "1.0.0.2" << true;
}

void tst_PageModel::cursorMoves()
{
    QFETCH(QString, from);
    QFETCH(QString, move);
    QFETCH(QString, to);
    QFETCH(bool, moved);
    CSubDocument s;
    pmParagraph(&s, {QStringLiteral("ab "), QStringLiteral("cd "), QStringLiteral("ef")});
    pmParagraph(&s, {QStringLiteral("gh")});
    const QStringList f = from.split(QLatin1Char('.'));
    CTextPos p = pmPos(f.at(0).toInt(), f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt());
    // The word end and clamp moves set no result here, so their rows expect true.
    bool result = true;
    if (move == QLatin1String("left"))
        result = s.CursorLeft(p);
    else if (move == QLatin1String("right"))
        result = s.CursorRight(p);
    else if (move == QLatin1String("next"))
        result = s.MoveNext(p);
    else if (move == QLatin1String("prev"))
        result = s.MovePrev(p);
    else if (move == QLatin1String("wordend"))
        s.MoveToWordEnd(p);
    else
        s.ClampPosition(p);
    QCOMPARE(result, moved);
    QCOMPARE(pmText(p), to);
}

void tst_PageModel::paragraphMoves()
{
    CSubDocument s;
    pmParagraph(&s, {QStringLiteral("ab "), QStringLiteral("cd")});
    CParagraph* second = pmParagraph(&s, {QStringLiteral("ef "), QStringLiteral("gh")});
    CTextPos p = pmPos(1, 1, 0, 1);
    // The first call goes to the start of the paragraph the position is in; the second, already at
    // a start, goes on to the paragraph before.
    QVERIFY(s.MoveToPrevParagraphStart(p));
    QCOMPARE(pmText(p), QStringLiteral("1.0.0.0"));
    QVERIFY(s.MoveToPrevParagraphStart(p));
    QCOMPARE(pmText(p), QStringLiteral("0.0.0.0"));
    QVERIFY(!s.MoveToPrevParagraphStart(p));
    // Forwards it is the same: the end of the own paragraph comes first, then the end of the next.
    QVERIFY(s.MoveToNextParagraphEnd(p));
    QCOMPARE(pmText(p), QStringLiteral("0.1.0.2"));
    QVERIFY(s.MoveToNextParagraphEnd(p));
    QCOMPARE(pmText(p), QStringLiteral("1.1.0.2"));
    QVERIFY(!s.MoveToNextParagraphEnd(p));
    // A run boundary: the end of run 0 steps past the next run's first
    // character.
    CText* extra = second->Words().at(1)->AddTextRun(CLogFont(), 0xFF, 0);
    extra->m_strText = QStringLiteral("ij");
    second->Words().at(1)->AppendRun(extra);
    CTextPos q = pmPos(1, 1, 0, 2);
    QVERIFY(s.MoveNext(q));
    QCOMPARE(pmText(q), QStringLiteral("1.1.1.1"));
}

void tst_PageModel::addFrameClipping_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("frameTop");
    QTest::addColumn<int>("frameHeight");
    // 9000 + 2000 goes past the 10000 of the area, so the height is cut to the 1000 that are left.
    QTest::newRow("shortened") << 9000 << 2000 << 9000 << 1000;
    // With 400 left the frame is not cut down to that: it moves to the top and takes the whole
    // height.
    QTest::newRow("whole height") << 9600 << 2000 << 0 << 10000;
    QTest::newRow("inside") << 1000 << 2000 << 1000 << 2000;
}

void tst_PageModel::addFrameClipping()
{
    QFETCH(int, y);
    QFETCH(int, height);
    QFETCH(int, frameTop);
    QFETCH(int, frameHeight);
    CSubDocument s;
    s.SetFixedSize(1);
    s.SetHeight(10000);
    s.SetWidth(5000);
    // The test owns the frame it gets back. The frames are declared after s and so are destroyed
    // before it.
    std::unique_ptr<CFrame> f(s.AddFrame(0, 1000, height, 1, 0, y));
    QCOMPARE(f->Top(), frameTop);
    QCOMPARE(f->Height(), frameHeight);
    // The area has a fixed size, so a frame that would run past its end does not stretch it.
    QCOMPARE(s.Height(), 10000);
    std::unique_ptr<CFrame> right(s.AddFrame(2, 1000, 100, 1, 0, 0));
    // An alignment of 2 puts the frame against the right edge, 5000 - 1000; 3 centres it, with
    // half of the 4000 left over on each side.
    QCOMPARE(right->Left(), 4000);
    std::unique_ptr<CFrame> centre(s.AddFrame(3, 1000, 100, 1, 0, 0));
    QCOMPARE(centre->Left(), 2000);
}

void tst_PageModel::tableCellMinimum_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("space");
    QTest::addColumn<bool>("enough");
    QTest::addColumn<int>("fitting");
    QTest::newRow("large") << 2000 << 100 << 0 << true << 0;
    // The value offered instead fits half the side less 204, that is the 200 and twice the 2
    // passed below: 250 - 204 = 46.
    QTest::newRow("radius too big") << 500 << 300 << 0 << false << 46;
    // The same sum gives 200 - 204 = -4, so a caller can be handed a negative value when the side
    // is too short even for the border.
    QTest::newRow("too small") << 400 << 300 << 0 << false << -4;
    QTest::newRow("space counts half again") << 1100 << 100 << 200 << true << 0;
    // With this radius and space the limit lies between 1000 and 1100. The space does not enter
    // the value offered: 500 - 204 = 296.
    QTest::newRow("space makes it too small") << 1000 << 100 << 200 << false << 296;
}

void tst_PageModel::tableCellMinimum()
{
    QFETCH(int, side);
    QFETCH(int, radius);
    QFETCH(int, space);
    QFETCH(bool, enough);
    QFETCH(int, fitting);
    int fit = 0;
    QCOMPARE(CSymCoreDoc::CellSideLargeEnough(side, radius, space, 200, 2, &fit), enough);
    // The fitting value is compared for rejected sides alone, so the 0 in the other rows says
    // nothing.
    if (!enough)
        QCOMPARE(fit, fitting);
}

void tst_PageModel::pageTops()
{
    WFolionneFixture fx;
    CSymCoreDoc doc;
    QVERIFY(doc.OnNewDocument());
    QCOMPARE(doc.m_nPaperWidth, 11880);
    QCOMPARE(doc.m_nPaperHeight, 16776);
    // The page is 1440 twips, one inch, shorter than the paper, and the content is narrower by the
    // same amount.
    QCOMPARE(doc.m_nPageHeight, 15336);
    QCOMPARE(doc.m_nContentWidth, 10440);
    doc.m_nPageCount = 3;
    doc.ComputePageBreaks();
    // Three pages have four entries: the last is the end of page three, 3 x 15336 = 46008. Code
    // that takes the list's size for the page count would be one too high.
    QCOMPARE(doc.m_pageTops, QList<int>({0, 15336, 30672, 46008}));
    // The main wordlist setting is written with the default list's name.
    QCOMPARE(CAppEnvironment::GetProfileString(QStringLiteral("Text/Graphics features"), QStringLiteral("Main Word List"), QString()),
             QStringLiteral("2.00\\Wordlist\\Pellix A.mox"));
}

void tst_PageModel::undoSnapshots()
{
    WFolionneFixture fx;
    CAppContext::app().maxUndoLevel = 25;
    CSymCoreDoc doc;
    QVERIFY(doc.OnNewDocument());
    // SaveUndoState takes a new snapshot when this flag is 0, so the tests clear it before each
    // state they want kept.
    doc.m_bUndoSaved = 0;
    QCOMPARE(doc.SaveUndoState(), 1);
    // One snapshot is the present state, and there is nothing before it to go back to.
    QCOMPARE(doc.Undo(), 0);
    // Makes one undoable step: the state before, the change, then the flag cleared so that the
    // state after is kept as well. The page count serves as the visible mark of each state.
    const auto change = [&doc](int page) {
        doc.SaveUndoState();
        doc.m_nPageCount = page;
        doc.m_bUndoSaved = 0;
        doc.SaveUndoState();
    };
    change(2);
    change(3);
    // One first save and two changes make three snapshots. The save that opens each change
    // therefore added none, as the state was already kept.
    QCOMPARE(doc.m_nUndoPos, 3);
    QCOMPARE(doc.Undo(), 1);
    QCOMPARE(doc.m_nPageCount, 2);
    QCOMPARE(doc.Redo(), 1);
    QCOMPARE(doc.m_nPageCount, 3);
    QCOMPARE(doc.Redo(), 0);
    doc.Undo();
    doc.Undo();
    QCOMPARE(doc.m_nPageCount, 1);
    // After two undos the document is at its first snapshot. A new change drops the two that lay
    // ahead, which leaves the states 1 and 5 and nothing to redo.
    change(5);
    QCOMPARE(doc.Redo(), 0);
    QCOMPARE(doc.m_undoList.size(), 2);
    for (int i = 0; i < 30; ++i)
        change(10 + i);
    // The 2 snapshots and 30 more would make 32; the list is held to the 25 levels plus the
    // present state.
    QCOMPARE(doc.m_undoList.size(), 26);
    // A snapshot brings back every paragraph field, the indent level too.
    CParagraph* p = doc.m_pMainSubDoc->Paragraphs().first();
    doc.SaveUndoState();
    p->SetIndentLevel(2);
    doc.m_bUndoSaved = 0;
    doc.SaveUndoState();
    p = doc.m_pMainSubDoc->Paragraphs().first();
    // The live paragraph is set to 0 without a snapshot, so the 2 found after the redo can only
    // come from the saved state.
    p->SetIndentLevel(0);
    doc.Undo();
    doc.Redo();
    // The paragraph is fetched again and p is not used, since a pointer kept over Undo and Redo
    // would rely on the paragraph objects surviving them.
    QCOMPARE(doc.m_pMainSubDoc->Paragraphs().first()->IndentLevel(), 2);
}

namespace {

// Both ends are included, and a last page before the first gives an empty list.
QList<int> pmRange(int first, int last)
{
    QList<int> pages;
    for (int p = first; p <= last; ++p)
        pages << p;
    return pages;
}

} // namespace

void tst_PageModel::pageLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<bool>("cut");
    // A range without an end at the close of the text runs to the page count: "8-" of 10 pages
    // gives 8, 9 and 10.
    QTest::newRow("numbers and ranges") << QStringLiteral("1,3-5,8-") << 10 << QList<int>({1, 3, 4, 5, 8, 9, 10}) << false;
    QTest::newRow("backwards range") << QStringLiteral("5-3") << 10 << QList<int>() << false;
    QTest::newRow("one page") << QStringLiteral("2") << 10 << QList<int>({2}) << false;
    // An end of 0 in the last range counts as no end, so it runs to page 4.
    QTest::newRow("last range ending at 0") << QStringLiteral("3-0") << 4 << QList<int>({3, 4}) << false;
    // A range is left open at the end of the text alone: in front of a comma "2-" gives no pages,
    // and the list goes on with 4.
    QTest::newRow("open range before a comma") << QStringLiteral("2-,4") << 9 << QList<int>({4}) << false;
    QTest::newRow("blanks") << QStringLiteral(" 7, 9 - 10") << 12 << QList<int>({7, 9, 10}) << false;
    // A text without digits reads as the number 0, which is not dropped though it is no page; an
    // empty text gives no entry at all.
    QTest::newRow("no digits") << QStringLiteral("x") << 3 << QList<int>({0}) << false;
    QTest::newRow("empty") << QString() << 3 << QList<int>() << false;
    // The list holds 200 pages: a text naming more is cut there.
    QTest::newRow("exactly 200") << QStringLiteral("1-200") << 200 << pmRange(1, 200) << false;
    QTest::newRow("range over 200") << QStringLiteral("1-500") << 600 << pmRange(1, 200) << true;
    // The limit counts entries, not page numbers: 101 to 300 are 200 pages, and the rest up to 400
    // is cut.
    QTest::newRow("open range over 200") << QStringLiteral("101-") << 400 << pmRange(101, 300) << true;
    // Repeated pages are kept, and so is page 9 of a document with 5. After the 9 there is room
    // for 199 of the 250 ones.
    QTest::newRow("items over 200") << QStringLiteral("9,") + QStringLiteral("1,").repeated(250) << 5
                                    << QList<int>({9}) + QList<int>(199, 1) << true;
    // The end does not fit in an int and must neither overflow nor be walked to. The range is not
    // held to the 5 pages either: the 5 and the pages 1 to 199 fill the list.
    QTest::newRow("range to the largest int") << QStringLiteral("5,1-99999999999") << 5 << QList<int>({5}) + pmRange(1, 199) << true;
}

void tst_PageModel::pageLists()
{
    QFETCH(QString, text);
    QFETCH(int, pageCount);
    QFETCH(QList<int>, pages);
    QFETCH(bool, cut);
    // Starts as the opposite of what is expected, so Parse has to write the flag in both cases to
    // pass.
    bool wasCut = !cut;
    QCOMPARE(CPageList::Parse(text, pageCount, &wasCut), pages);
    QCOMPARE(wasCut, cut);
}

void tst_PageModel::lineSegments_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<int>("arrows");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<QList<QPolygon>>("arrowheads");
    // Polygons compare point by point, so the tip comes first and the two base corners follow in a
    // fixed order.
    const auto tri = [](QPoint tip, QPoint a, QPoint b) { return QPolygon({tip, a, b}); };
    // The tip is one unit past the end of the line, and the base lies 400 behind the tip with 120
    // to each side.
    QTest::newRow("thin, arrow at the end") << QPoint(0, 0) << QPoint(1000, 0) << 1 << 1 << 1
                                           << QList<QPolygon>{tri({1001, 0}, {601, 120}, {601, -120})};
    // A thick line pushes the tip out by one and a half times its thickness, 80 x 1.5 = 120, and
    // has a longer head: 700 long and 210 to each side. The strokes number one less than the
    // thickness.
    QTest::newRow("thickest") << QPoint(0, 0) << QPoint(1000, 0) << 80 << 1 << 79
                              << QList<QPolygon>{tri({1120, 0}, {420, 210}, {420, -210})};
    // An arrows value of 2 means the start of the line, so the head points against the line's
    // direction: up, to -75.
    QTest::newRow("down, arrow at the start") << QPoint(0, 0) << QPoint(0, 1000) << 50 << 2 << 49
                                              << QList<QPolygon>{tri({0, -75}, {-180, 525}, {180, 525})};
    // The middle of the base is (282, 282), which is 400 back from the tip along the diagonal: 400
    // / 1.414 = 282.8, with the fraction dropped.
    QTest::newRow("diagonal backwards") << QPoint(1000, 1000) << QPoint(0, 0) << 1 << 1 << 1
                                        << QList<QPolygon>{tri({0, 0}, {366, 198}, {198, 366})};
    // 3 asks for both heads, the one at the end first in the list.
    QTest::newRow("both ends") << QPoint(0, 0) << QPoint(1000, 0) << 30 << 3 << 29
                               << QList<QPolygon>{tri({1045, 0}, {645, 120}, {645, -120}),
                                                  tri({-45, 0}, {355, 120}, {355, -120})};
    // Ends that coincide have no direction: the strokes are drawn, no
    // arrowhead, and nothing is divided by the missing length.
    QTest::newRow("no length, thin") << QPoint(500, 500) << QPoint(500, 500) << 1 << 3 << 1 << QList<QPolygon>();
    QTest::newRow("no length, thick") << QPoint(500, 500) << QPoint(500, 500) << 30 << 3 << 29 << QList<QPolygon>();
}

void tst_PageModel::lineSegments()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, thickness);
    QFETCH(int, arrows);
    QFETCH(int, strokes);
    QFETCH(QList<QPolygon>, arrowheads);
    const CLineSegment segment = CLineSegment::Make(from, to, thickness, arrows);
    QCOMPARE(segment.m_strokes.size(), strokes);
    // The first stroke is the line itself, unmoved; the others are laid beside it.
    QCOMPARE(segment.m_strokes.first(), QLine(from, to));
    QCOMPARE(segment.m_arrowheads, arrowheads);
}

void tst_PageModel::lineStrokesMoveAcross()
{
    // Half as steep as it is long: each stroke is moved i units up or down
    // and corrected along the line by i / 2, truncated.
    const CLineSegment segment = CLineSegment::Make(QPoint(0, 0), QPoint(1000, 500), 6, 0);
    // A thickness of 6 makes five strokes: the line, one to each side, then two to each side.
    // Moved by 1, the correction is 1 / 2, cut to 0; moved by 2, it is 1, against the move, so the
    // offset (1, -2) is at right angles to the line.
    QCOMPARE(segment.m_strokes,
             QList<QLine>({QLine(0, 0, 1000, 500), QLine(0, -1, 1000, 499), QLine(0, 1, 1000, 501),
                           QLine(1, -2, 1001, 498), QLine(-1, 2, 999, 502)}));
    // Steeper than long: moved sideways instead.
    const CLineSegment steep = CLineSegment::Make(QPoint(0, 0), QPoint(-500, 1000), 6, 0);
    // The first three strokes are skipped because their correction is cut to 0. This line runs
    // down to the left, so the correction has the same sign as the sideways move: (-2, -1) and (2,
    // 1).
    QCOMPARE(steep.m_strokes.mid(3), QList<QLine>({QLine(-2, -1, -502, 999), QLine(2, 1, -498, 1001)}));
}

void tst_PageModel::lineHandles_data()
{
    // The frame is (1000, 2000) to (4000, 3000).
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QPoint>("centre");
    QTest::newRow("inside") << QPoint(2000, 2500) << QPoint(2000, 2500);
    // A corner is near two edges, and x and y are each moved inwards by 50.
    QTest::newRow("top left corner") << QPoint(1000, 2000) << QPoint(1050, 2050);
    QTest::newRow("bottom right corner") << QPoint(4000, 3000) << QPoint(3950, 2950);
    // An end nearer than 50 is moved by 50, not just up to the limit: 1049 becomes 1099 and not
    // 1050.
    QTest::newRow("near the left edge") << QPoint(1049, 2500) << QPoint(1099, 2500);
    // At exactly 50 from the edge the end already counts as inside and stays where it is.
    QTest::newRow("50 from the right edge") << QPoint(3950, 2500) << QPoint(3950, 2500);
}

void tst_PageModel::lineHandles()
{
    QFETCH(QPoint, end);
    QFETCH(QPoint, centre);
    CRect frame;
    // The four numbers are left, top, right and bottom, not a width and height.
    frame.SetRect(1000, 2000, 4000, 3000);
    QCOMPARE(CLineSegment::HandleCentre(end, frame), centre);
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it; without that its meta-object, through which Qt Test finds the slots, is not defined.
PARLANCE_TEST(tst_PageModel)
#include "tst_PageModel.moc"
