// The page view paints what the document holds: the pages fitted or zoomed,
// the background by edit mode, facing pages with the spine, frames of the
// shown page only, their boxes, texts, pictures, selections and spelling
// marks; and the application's current view never dangles.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CMisspelling.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

// A document of some pages with text frames on chosen pages, and a view
// painting it into an image of the window's size.
struct PvPage {
    // Members are destroyed in reverse order, so the view goes first, then the document it points
    // to, then the fixture. Moving a declaration changes that order.
    WFolionneFixture fx;
    std::unique_ptr<CSymCoreDoc> doc;
    // The view gets only the raw pointer to doc through SetDocument; ownership stays with the
    // struct.
    std::unique_ptr<CSymCoreView> view;

    // The layout is set before the document and view are made, and 2 stands for single pages here.
    // A test that wants facing pages has to set pageLayout to 3 after building its PvPage, because
    // this constructor overwrites an earlier value.
    explicit PvPage(int pages = 1)
    {
        CAppContext::app().pageLayout = 2;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        // The count is written straight into the field, so ComputePageBreaks has to follow it.
        // textFrame places its frames from m_pageTops and needs the tops of the pages set here.
        doc->m_nPageCount = pages;
        doc->ComputePageBreaks();
        view = std::make_unique<CSymCoreView>();
        view->SetDocument(doc.get());
    }
    // A text frame at (x, y) of its page, white inside, with the words
    // given, laid out.
    CFrame* textFrame(int page, int x, int y, const QStringList& words, int w = 5000, int h = 2000)
    {
        CSubDocument* main = doc->m_pMainSubDoc;
        // Pages count from 1 and m_pageTops from 0, hence page - 1. For an index outside the list
        // value() gives 0, so a frame on page 10000 in a document of 4 pages is placed at y
        // itself, as on page 1.
        CFrame* f = main->AddFrame(0, w, h, 1, x, y + doc->m_pageTops.value(page - 1));
        f->CreateContent(-1, 0xFFFFFF, 0, 0, 0, 0);
        f->SetPage(page);
        main->AppendFrame(f);
        CSubDocument* text = f->Content();
        // Clearing the content first makes the paragraph added below the only one, which is why
        // tests can reach it with Paragraphs().first().
        text->DeleteParagraphs();
        CParagraph* p = text->NewParagraph(text->Width());
        p->SetPictureMode(0);
        for (const QString& s : words) {
            CPicsWord* word = p->NewWord(true, text->CurrentFont());
            // The text goes into the first run that the new word already has. Words carry their
            // own trailing space, as in "dos ". With an empty list the loop does nothing and the
            // frame holds a paragraph without words.
            word->Runs().first()->m_strText = s;
            word->SetPageIndex(page);
            p->AppendWord(word);
        }
        text->AppendParagraph(p);
        // Layout comes last, when the words are in the paragraph and the paragraph is in the text.
        // A test that changes the content afterwards has to call FormatWords again, as
        // picturesArePainted does.
        text->FormatWords(text->Width());
        return f;
    }
    // Calls OnDraw directly, so no window has to be shown and the image's size plays the part of
    // the window's. In facing-pages layout the page argument is the number of a spread, not of a
    // page.
    QImage paint(int page = 1, QSize size = QSize(800, 600))
    {
        view->SetCurrentPage(page);
        QImage image(size, QImage::Format_RGB32);
        // A new QImage has undefined pixels. Black makes an area that OnDraw left unpainted differ
        // from the white page and from the background colours, and isDark counts it.
        image.fill(Qt::black);
        QPainter painter(&image);
        view->OnDraw(painter, image.rect());
        return image;
    }
    // Where a frame lies on the window, as the last paint placed it.
    QRect deviceRect(const CFrame* f) const
    {
        CRect r = view->GetFrameRect(f);
        // The rectangle starts in coordinates of the whole document. This call changes r in place
        // to where the frame lies among the shown pages, and the transform then takes it to
        // pixels.
        view->OffsetFrameRectForPage(f, r);
        // A CRect's right and bottom lie one past the last unit, while a QRect built from two
        // points includes both. A frame from 1000 to 6000 therefore ends at 5999.
        return view->PageTransform().mapRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    }
};

// Counts the pixels of the area for which the predicate holds. The area is cut to the image first,
// so pixelColor is not asked for a point outside it; an area wholly outside gives 0.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& wanted)
{
    int n = 0;
    // right() and bottom() of a QRect are its last column and row, hence <= in the loops. For an
    // empty intersection they lie before left() and top(), and the loops do not run.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (wanted(image.pixelColor(x, y)))
                ++n;
    return n;
}

// The limits leave room for smoothed glyph edges while excluding the colours around them: the
// text-editing background (0, 165, 188) fails on green, and the spine's grey of 200 fails on all
// three channels.
bool isDark(QColor c)
{
    return c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

// The colour of selected text. Green must exceed 200, which keeps out the text-editing background
// with its 165; white fails on red.
bool isCyan(QColor c)
{
    return c.red() < 60 && c.green() > 200 && c.blue() > 200;
}

// Matches red frame fills, spelling marks and the test picture alike, so a test should have just
// one source of red in the area it counts.
bool isRed(QColor c)
{
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data exists. The rows are read back by QFETCH, whose variable names must equal the column
// names.
class tst_PageView : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test and each data row, when the test's local PvPage is already destroyed.
    // Resetting the shared context keeps pageLayout, editMode and markErrors of one row from
    // reaching the next.
    void cleanup() { CAppContext::app() = CAppContext(); }

    void fittedPageGeometry_data()
    {
        QTest::addColumn<QSize>("window");
        // Tells which pair of bands is compared: left and right when true, top and bottom when
        // false.
        QTest::addColumn<bool>("wider");
        QTest::newRow("wide window: equal side bands") << QSize(1000, 500) << true;
        QTest::newRow("tall window: equal top and bottom bands") << QSize(400, 900) << false;
    }
    void fittedPageGeometry()
    {
        QFETCH(QSize, window);
        QFETCH(bool, wider);
        PvPage pv;
        const QImage image = pv.paint(1, window);
        const QRect page = pv.view->WindowTransform().mapRect(
            QRect(QPoint(pv.view->PageRect().left, pv.view->PageRect().top),
                  QPoint(pv.view->PageRect().right - 1, pv.view->PageRect().bottom - 1)));
        const int leftBand = page.left();
        // Counts the columns after the page. With a window 1000 wide and a page on columns 250 to
        // 749, this is 999 - 749 = 250, equal to the left band.
        const int rightBand = window.width() - 1 - page.right();
        const int topBand = page.top();
        const int bottomBand = window.height() - 1 - page.bottom();
        if (wider) {
            // Two pixels of difference are allowed because the page's edges are rounded to whole
            // pixels.
            QVERIFY2(qAbs(leftBand - rightBand) <= 2, qPrintable(QStringLiteral("%1 %2").arg(leftBand).arg(rightBand)));
            // Only the axis with room to spare is centred. On the other the page keeps its fixed
            // margin in document units: 600 at the top, or 200 at the left for the tall window.
            QCOMPARE(pv.view->PageRect().top, 600);
        } else {
            QVERIFY2(qAbs(topBand - bottomBand) <= 2, qPrintable(QStringLiteral("%1 %2").arg(topBand).arg(bottomBand)));
            QCOMPARE(pv.view->PageRect().left, 200);
        }
        // The page keeps the paper's shape.
        const double shape = double(pv.doc->m_nPaperWidth) / pv.doc->m_nPaperHeight;
        // Both sides are compared as doubles, since integer division would lose the fraction. The
        // 0.01 allows for whole-number edges.
        QVERIFY(qAbs(double(pv.view->PageRect().Width()) / pv.view->PageRect().Height() - shape) < 0.01);
        QCOMPARE(image.pixelColor(page.center()), QColor(Qt::white));
        QCOMPARE(pv.view->ScrollX(), 0);
        QCOMPARE(pv.view->ScrollY(), 0);
    }

    void zoomedPageKeepsItsMargins()
    {
        PvPage pv;
        pv.view->SetZoom(4.0);
        pv.paint(1, QSize(300, 200));
        // A window smaller than the paper: the page starts at the margins.
        QCOMPARE(pv.view->PageRect().left, 200);
        QCOMPARE(pv.view->PageRect().top, 600);
        // Zoom leaves the page rectangle at the paper's size in document units; the enlargement
        // shows in the viewport extent checked below.
        QCOMPARE(pv.view->PageRect().Width(), pv.doc->m_nPaperWidth);
        PvPage fit;
        fit.paint(1, QSize(300, 200));
        // Both views paint into the same window size, so the fitted extent is the base for the
        // factor 4. The 1 allows for rounding.
        QVERIFY(pv.view->ViewportExtent() >= 4 * fit.view->ViewportExtent() - 1);
    }

    void backgroundFollowsTheEditMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("text editing") << 1 << QColor(0x00, 0xA5, 0xBC);
        QTest::newRow("frame editing") << 2 << QColor(0x00, 0xBC, 0x7E);
    }
    void backgroundFollowsTheEditMode()
    {
        QFETCH(int, mode);
        QFETCH(QColor, colour);
        PvPage pv;
        CAppContext::app().pageLayout = 2;
        // Set after the view was made and before it paints, so the colour has to follow the mode
        // in force at painting.
        CAppContext::app().editMode = mode;
        const QImage image = pv.paint();
        // Pixel (2, 2) lies in the window's corner, in the band outside the page.
        QCOMPARE(image.pixelColor(2, 2), colour);
    }

    void facingPages_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("spread");
        QTest::addColumn<bool>("greyRight");
        // From spread 2 on, spread s holds pages 2s - 2 and 2s - 1. Spread 3 thus needs pages 4
        // and 5, and with 4 pages its right side is grey; with 5 pages it is white.
        QTest::newRow("4 pages, last spread has no right page") << 4 << 3 << true;
        QTest::newRow("4 pages, spread 2 is full") << 4 << 2 << false;
        QTest::newRow("5 pages, last spread is full") << 5 << 3 << false;
    }
    void facingPages()
    {
        QFETCH(int, pages);
        QFETCH(int, spread);
        QFETCH(bool, greyRight);
        PvPage pv(pages);
        // Has to come after PvPage, whose constructor sets layout 2, and before the paint.
        CAppContext::app().pageLayout = 3;
        const QImage image = pv.paint(spread, QSize(1000, 600));
        // The right rectangle exists even when there is no page to fill it, which is what lets the
        // missing page be painted grey.
        QVERIFY(!pv.view->PageRect2().IsRectEmpty());
        const QTransform t = pv.view->WindowTransform();
        const CRect& l = pv.view->PageRect();
        const CRect& r = pv.view->PageRect2();
        // The two pages share an edge, with no gap for the spine: it is shaded onto the pages
        // themselves.
        QCOMPARE(l.right, r.left);
        const QPoint leftCentre = t.map(QPoint((l.left + l.right) / 2, (l.top + l.bottom) / 2));
        const QPoint rightCentre = t.map(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        QCOMPARE(image.pixelColor(leftCentre), QColor(Qt::white));
        QCOMPARE(image.pixelColor(rightCentre), greyRight ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white));
        // The spine is darkest at the fold.
        const int fold = t.mapRect(QRect(QPoint(l.left, l.top), QPoint(l.right, l.bottom))).right();
        QCOMPARE(image.pixelColor(fold, leftCentre.y()), QColor(200, 200, 200));
        // Seven pixels from the fold the grey has risen from 200 to 249, nearly the white of the
        // page.
        QCOMPARE(image.pixelColor(fold - 7, leftCentre.y()), QColor(249, 249, 249));

        // The first spread shows page 1 alone, as a single page.
        pv.paint(1, QSize(1000, 600));
        QVERIFY(pv.view->PageRect2().IsRectEmpty());
    }

    // A masterSide of 0 sets no limit by side, 1 keeps a copy to even pages and 2 to odd ones. So
    // a frame on page 3 with side 1 stays hidden even when page 3 is shown. Page 10000 marks the
    // layer drawn on every page.
    void framesOfTheShownPageOnly_data()
    {
        QTest::addColumn<int>("framePage");
        QTest::addColumn<int>("masterSide");
        QTest::addColumn<int>("shownPage");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("own page") << 2 << 0 << 2 << true;
        QTest::newRow("other page") << 2 << 0 << 1 << false;
        QTest::newRow("every-page layer on page 1") << 10000 << 0 << 1 << true;
        QTest::newRow("every-page layer on page 3") << 10000 << 0 << 3 << true;
        QTest::newRow("even-page copy on page 3") << 3 << 1 << 3 << false;
        QTest::newRow("even-page copy on page 4") << 4 << 1 << 4 << true;
        QTest::newRow("odd-page copy on page 3") << 3 << 2 << 3 << true;
        QTest::newRow("odd-page copy on page 4") << 4 << 2 << 4 << false;
    }
    void framesOfTheShownPageOnly()
    {
        QFETCH(int, framePage);
        QFETCH(int, masterSide);
        QFETCH(int, shownPage);
        QFETCH(bool, drawn);
        PvPage pv(4);
        CFrame* f = pv.textFrame(framePage, 1000, 1000, {QStringLiteral("perro ")});
        // Frame colours hold red in the low byte, so 0x0000FF is red and 0xFF0000 blue.
        f->SetFillColour(0x0000FF);
        f->SetMasterSide(masterSide);
        const QImage image = pv.paint(shownPage);
        // Three pixels are taken off each side so that the frame's edge and rounding do not enter
        // the count.
        const QRect where = pv.deviceRect(f).adjusted(3, 3, -3, -3);
        const int red = countPixels(image, where, isRed);
        // A drawn frame needs red on more than half the area, not all of it, because its word is
        // painted over the fill. A hidden one may not leave a single red pixel.
        QVERIFY2(drawn ? red > where.width() * where.height() / 2 : red == 0, qPrintable(QString::number(red)));
    }

    void framePlacementOnFacingPages()
    {
        PvPage pv(6);
        CAppContext::app().pageLayout = 3;
        // Page 5 is the right page of spread 3, which holds pages 4 and 5, so the frame must move
        // sideways as well as up.
        CFrame* f = pv.textFrame(5, 1000, 1000, {QStringLiteral("casa ")});
        pv.paint(3, QSize(1000, 600));
        CRect r = pv.view->GetFrameRect(f);
        const CRect before = r;
        pv.view->OffsetFrameRectForPage(f, r);
        // The frame moves right by the distance between the two page rectangles, since its own x
        // is counted as if its page stood on the left.
        QCOMPARE(r.left - before.left, pv.view->PageRect2().left - pv.view->PageRect().left);
        // textFrame added entry 4 of m_pageTops to place the frame on page 5; the offset takes the
        // page's top away again.
        QCOMPARE(before.top - r.top, pv.view->GetPageTop(4));
        // Spread 2 shows pages 2 and 3: not this frame.
        f->SetFillColour(0x0000FF);
        const QImage shown = pv.paint(3, QSize(1000, 600));
        const QImage hidden = pv.paint(2, QSize(1000, 600));
        QVERIFY(countPixels(shown, shown.rect(), isRed) > 100);
        QCOMPARE(countPixels(hidden, hidden.rect(), isRed), 0);
    }

    void frameBoxColours()
    {
        PvPage pv;
        // The empty word list keeps text out of the frame, so the pixel at its centre shows the
        // fill alone.
        CFrame* f = pv.textFrame(1, 1000, 1000, {}, 6000, 4000);
        f->SetBorderColour(0x0000FF); // red band
        f->SetBorderWidth(400);
        f->SetFillColour(0xFF0000);   // blue inside
        f->SetLineColour(-1);
        QImage image = pv.paint();
        const QRect where = pv.deviceRect(f);
        QVERIFY(isRed(image.pixelColor(where.left() + 2, where.center().y())));
        const QColor inside = image.pixelColor(where.center());
        QVERIFY2(inside.blue() > 200 && inside.red() < 60, qPrintable(inside.name()));

        // No colours: nothing but the white page shows.
        f->SetLineColour(-1);
        // Each colour is set from the getter of the one before, so the -1 for no colour must come
        // back unchanged from LineColour and FillColour.
        f->SetFillColour(f->LineColour());
        f->SetBorderColour(f->FillColour());
        image = pv.paint();
        QCOMPARE(countPixels(image, where, [](QColor c) { return c != QColor(Qt::white); }), 0);
    }

    void wordsArePainted()
    {
        PvPage pv;
        CFrame* f = pv.textFrame(1, 1000, 1000, {QStringLiteral("El "), QStringLiteral("niño "), QStringLiteral("come")});
        const CPicsWord* first = f->Content()->Paragraphs().first()->Words().first();
        // Checks the layout first: a word with an empty box would make the count below fail for a
        // reason that has nothing to do with painting.
        QVERIFY(first->Box().Width() > 0);
        const QImage image = pv.paint();
        const QRect where = pv.deviceRect(f);
        // A low bound is used because the exact number of dark pixels depends on the font.
        QVERIFY(countPixels(image, where, isDark) > 20);
        // Another page shows none of it.
        PvPage other(2);
        CFrame* g = other.textFrame(2, 1000, 1000, {QStringLiteral("El "), QStringLiteral("niño")});
        const QImage page1 = other.paint(1);
        // The image of page 1 is already taken. Turning to page 2 now makes deviceRect give the
        // place the frame has on its own page, and that place must be free of text in the earlier
        // image.
        other.view->SetCurrentPage(2);
        QCOMPARE(countPixels(page1, other.deviceRect(g), isDark), 0);
    }

    void selectionIsHighlighted()
    {
        PvPage pv;
        CFrame* f = pv.textFrame(1, 1000, 1000, {QStringLiteral("uno "), QStringLiteral("dos "), QStringLiteral("tres")});
        CSubDocument* text = f->Content();
        // The highlight belongs to the text being edited, so this text has to be made current
        // before its selection can show.
        pv.view->SetCurrentText(text);
        QImage image = pv.paint();
        const QRect where = pv.deviceRect(f);
        QCOMPARE(countPixels(image, where, isCyan), 0);

        // "dos" selected (backwards, as a drag to the left leaves it).
        text->SelectionStart().m_nWord = 2;
        // The start lies after the end here. Going from the beginning of word 2 back to the
        // beginning of word 1 covers word 1, "dos", and painting has to put the two ends in order
        // itself.
        text->SelectionEnd().m_nWord = 1;
        image = pv.paint();
        const int cyan = countPixels(image, where, isCyan);
        QVERIFY(cyan > 20);
        // Inside one run only the selected characters: "os" of "dos".
        text->SelectionStart().m_nWord = 1;
        text->SelectionStart().m_nChar = 1;
        text->SelectionEnd().m_nWord = 1;
        // The end is exclusive: in "dos" the letters are 0, 1 and 2, so 1 to 3 takes "o" and "s".
        text->SelectionEnd().m_nChar = 3;
        image = pv.paint();
        const int part = countPixels(image, where, isCyan);
        QVERIFY2(part > 0 && part < cyan, qPrintable(QStringLiteral("%1 of %2").arg(part).arg(cyan)));
        // The selection of a text not being edited is not shown.
        pv.view->SetCurrentText(pv.doc->m_pMainSubDoc);
        image = pv.paint();
        QCOMPARE(countPixels(image, where, isCyan), 0);
    }

    void misspellingsAreBoxed()
    {
        PvPage pv;
        CFrame* f = pv.textFrame(1, 1000, 1000, {QStringLiteral("cassa "), QStringLiteral("bonita")});
        CPicsWord* word = f->Content()->Paragraphs().first()->Words().first();
        CMisspelling m;
        m.m_nStartRun = 0;
        m.m_nStartChar = 0;
        m.m_nEndRun = 0;
        // The letters of "cassa" are characters 0 to 4, and 5 is the space after them, where the
        // mark ends.
        m.m_nEndChar = 5;
        word->AddMisspelling(m);
        const QRect where = pv.deviceRect(f);
        CAppContext::app().markErrors = 1;
        QVERIFY(countPixels(pv.paint(), where, isRed) > 10);
        // The mark stays on the word; turning the setting off is enough to hide it at the next
        // paint.
        CAppContext::app().markErrors = 0;
        QCOMPARE(countPixels(pv.paint(), where, isRed), 0);
    }

    void picturesArePainted()
    {
        PvPage pv;
        // The colour passed to png() is 0xFF0000 for red, the opposite byte order to the frame
        // colours above.
        const QString red = pv.fx.writeFile(QStringLiteral("pics/rojo.png"), WFolionneFixture::png(40, 40, 0xFF0000));
        CFrame* f = pv.textFrame(1, 1000, 1000, {QStringLiteral("rojo ")}, 5000, 4000);
        CParagraph* p = f->Content()->Paragraphs().first();
        p->SetPictureMode(1);
        CPicsWord* word = p->Words().first();
        word->AppendGraphic(word->AddGraphic(1440, 0, red, false, 0));
        // textFrame laid the words out before the picture was there. This second pass, with
        // picture mode on, gives the graphic the rectangle checked next.
        f->Content()->FormatWords(f->Content()->Width());
        QVERIFY(!word->Graphics().first()->m_rect.IsRectEmpty());
        const QImage image = pv.paint();
        QVERIFY(countPixels(image, pv.deviceRect(f), isRed) > 50);
    }

    void qualifierPicturesFollowTheSettings_data()
    {
        QTest::addColumn<QString>("file");
        // The word's own choice goes before the document's: 0 follows the document, 1 hides the
        // plural sign and 2 shows it.
        QTest::addColumn<int>("wordPlural");
        QTest::addColumn<bool>("showPlurals");
        QTest::addColumn<bool>("showTense");
        // Says whether the position 7 condition holds; in these rows it matters only for the past
        // tense picture, which is hidden when tense is off and this is true.
        QTest::addColumn<bool>("position7");
        QTest::addColumn<bool>("shown");
        QTest::newRow("plural, document shows") << "q/plural.emf" << 0 << true << true << false << true;
        QTest::newRow("plural, document hides") << "q/plural.emf" << 0 << false << true << false << false;
        QTest::newRow("plural, word always") << "q/plural.emf" << 2 << false << true << false << true;
        QTest::newRow("plural, word never") << "q/plural.emf" << 1 << true << true << false << false;
        // The file "More" counts as a plural sign too, so the document's plural setting hides it.
        QTest::newRow("more.wmf, document hides") << "q/More.wmf" << 0 << false << true << false << false;
        QTest::newRow("the shipped plural, document shows")
            << "2\\qualifiers\\ppavix\\p\\plural.svg" << 0 << true << true << false << true;
        QTest::newRow("the shipped plural, document hides")
            << "2\\qualifiers\\ppavix\\p\\plural.svg" << 0 << false << true << false << false;
        // Having "plural" somewhere in the name is not enough: this picture stays although both
        // the word and the document hide plural signs.
        QTest::newRow("a plural noun's own picture") << "p/dogs plural.emf" << 1 << false << true << false << true;
        QTest::newRow("past tense hidden with a position 7") << "q/past tense.emf" << 0 << true << false << true << false;
        QTest::newRow("past tense kept without one") << "q/past tense.emf" << 0 << true << false << false << true;
        QTest::newRow("future shown when tense is on") << "q/future.emf" << 0 << true << true << true << true;
        QTest::newRow("a plain picture") << "p/casa.png" << 1 << false << false << true << true;
    }
    // Asks the view directly and paints nothing. The path serves only as a name, so no picture
    // file is written.
    void qualifierPicturesFollowTheSettings()
    {
        QFETCH(QString, file);
        QFETCH(int, wordPlural);
        QFETCH(bool, showPlurals);
        QFETCH(bool, showTense);
        QFETCH(bool, position7);
        QFETCH(bool, shown);
        PvPage pv;
        pv.doc->m_bShowPlurals = showPlurals;
        pv.doc->m_bShowTense = showTense;
        CPicsWord word;
        word.SetPluralDisplay(wordPlural);
        CGraphic g;
        g.m_strPath = file;
        // The word's plural choice is reached through this pointer, so the word must outlive the
        // graphic's use; as a local declared earlier, it does.
        g.m_pWord = &word;
        QCOMPARE(pv.view->IsWordPictureShown(&g, position7), shown);
    }

    void runTextShownOnThePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("shown");
        // The mark # becomes the page less the offset: page 5 with offset 1 gives 4.
        QTest::newRow("page number") << "Página #" << 5 << 1 << "Página 4";
        // The first # is replaced and the second stays as typed.
        QTest::newRow("first mark only") << "#/#" << 3 << 0 << "3/#";
        QTest::newRow("trailing space") << "casa " << 1 << 0 << "casa";
        QTest::newRow("plain") << "casa" << 1 << 0 << "casa";
    }
    void runTextShownOnThePage()
    {
        QFETCH(QString, text);
        QFETCH(int, page);
        QFETCH(int, offset);
        QFETCH(QString, shown);
        PvPage pv;
        pv.doc->m_nPageNumberOffset = offset;
        CText run;
        run.m_strText = text;
        QCOMPARE(pv.view->RunDisplayText(&run, page), shown);
    }

    void selectedFrameShowsItsHandles()
    {
        PvPage pv;
        CFrame* f = pv.textFrame(1, 1000, 1000, {}, 4000, 3000);
        // With line, border and fill all set to no colour, the frame itself paints nothing dark,
        // so dark pixels found later come from the handles.
        f->SetLineColour(-1);
        f->SetBorderColour(f->LineColour());
        f->SetFillColour(f->BorderColour());
        CAppContext::app().editMode = 2;
        // Widened by 12 pixels because the handles lie outside the frame; without a selection this
        // whole area must be free of dark pixels.
        const QRect where = pv.deviceRect(f).adjusted(-12, -12, 12, 12);
        QCOMPARE(countPixels(pv.paint(), where, isDark), 0);
        pv.view->SelectFrame(f);
        const QImage image = pv.paint();
        // A filled handle just outside each corner.
        const QRect frame = pv.deviceRect(f);
        for (const QPoint& corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
            const int dx = corner.x() == frame.left() ? -4 : 4;
            const int dy = corner.y() == frame.top() ? -4 : 4;
            // A 5 by 5 square centred 4 pixels outside the corner. For a top left corner at (100,
            // 100) the centre is (96, 96) and the square runs from 94 to 98; 9 dark pixels of its
            // 25 are enough.
            const QRect around(corner.x() + dx - 2, corner.y() + dy - 2, 5, 5);
            QVERIFY2(countPixels(image, around, isDark) >= 9, qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
        }
    }

    void currentViewNeverDangles()
    {
        WFolionneFixture fx;
        auto a = std::make_unique<CSymCoreView>();
        auto b = std::make_unique<CSymCoreView>();
        auto c = std::make_unique<CSymCoreView>();
        // The view made last becomes the current one.
        QCOMPARE(CSymCoreView::Current(), c.get());
        // Closing the current one of several documents hands over to
        // another open view (the idle autosave reaches the view through it).
        c.reset();
        // Which of the two open views takes over is left free; what counts is that it is one of
        // them.
        QVERIFY(CSymCoreView::Current() == a.get() || CSymCoreView::Current() == b.get());
        CSymCoreView* still = CSymCoreView::Current();
        // Closing a view that is not current leaves the current one.
        (still == a.get() ? b : a).reset();
        QCOMPARE(CSymCoreView::Current(), still);
        // One of the two is already empty, and reset() on an empty pointer does nothing. The other
        // destroys the last view, after which nothing may be current.
        a.reset();
        b.reset();
        QCOMPARE(CSymCoreView::Current(), nullptr);
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc include after it has to stay and match the
// file's name.
PARLANCE_TEST(tst_PageView)
#include "tst_PageView.moc"
