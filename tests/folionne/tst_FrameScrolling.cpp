// A frame's own scroll bar: a fixed frame with its bar keeps its size when
// its text grows past it; the text scrolls inside the frame, painted only
// inside its text area; a click lands on the word drawn under it, the
// caret follows the text, and typing keeps the caret inside the frame.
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

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// A page in writing mode with text frames of one-word lines ("linea0",
// "linea1", ...), black text on white inside a black border.
struct ScrollPage {
    WFolionneFixture fx;
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    bool exposed = false;

    ScrollPage()
    {
        CAppContext::app().pageLayout = 2;
        CAppContext::app().editMode = 1;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        doc->m_nPageCount = 2;
        doc->ComputePageBreaks();
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 1000);
        view->SetDocument(doc.get());
        view->show();
        exposed = QTest::qWaitForWindowExposed(view.get());
    }
    // A frame of the given kind (fixed with its bar, fixed without, or
    // growing) holding lines one-word lines, laid out as typing lays it.
    CFrame* addFrame(int page, int y, int lines, bool fixed = true, bool bar = true)
    {
        CSubDocument* main = doc->m_pMainSubDoc;
        CFrame* f = main->AddFrame(0, 6000, 2000, 1, 1000, y + doc->m_pageTops.value(page - 1));
        f->CreateContent(0, 0xFFFFFF, -1, 100, 0, 0);
        f->SetPage(page);
        f->SetFixedSize(fixed ? 1 : 0);
        f->SetScrollBar(bar ? 1 : 0);
        main->AppendFrame(f);
        CSubDocument* text = f->Content();
        text->DeleteParagraphs();
        for (int i = 0; i < lines; ++i)
            appendLine(f, QStringLiteral("linea%1").arg(i));
        text->FormatWords(text->Width());
        text->LayoutAndGrowFrame(0, 0);
        return f;
    }
    void appendLine(CFrame* f, const QString& word)
    {
        CSubDocument* text = f->Content();
        CParagraph* p = text->NewParagraph(text->Width());
        p->SetPictureMode(0);
        CPicsWord* w = p->NewWord(true, text->CurrentFont());
        w->Runs().first()->m_strText = word;
        w->SetPageIndex(f->Page());
        p->AppendWord(w);
        text->AppendParagraph(p);
    }
    // The frame's text being written, the caret at a paragraph's start.
    void write(CFrame* f, int paragraph)
    {
        view->SelectFrame(f);
        f->SetSelectionState(1);
        view->SetCurrentText(f->Content());
        f->Content()->Cursor().Reset();
        f->Content()->Cursor().m_nPara = paragraph;
        view->ResetSelectionToCaret();
    }
    QImage paint() const
    {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view->OnDraw(painter, image.rect());
        return image;
    }
    // The frame's text area on the screen, one pixel in from its edges.
    QRect textArea(const CFrame* f) const
    {
        return view->PageTransform().mapRect(view->FrameTextClip(f)).adjusted(1, 1, -1, -1);
    }
    // The middle of each band of rows holding dark pixels inside a box.
    static QList<int> inkRows(const QImage& image, const QRect& box)
    {
        QList<int> middles;
        int start = -1;
        for (int y = box.top(); y <= box.bottom() + 1; ++y) {
            bool dark = false;
            for (int x = box.left(); y <= box.bottom() && x <= box.right() && !dark; ++x)
                dark = qGray(image.pixel(x, y)) < 128;
            if (dark && start < 0)
                start = y;
            if (!dark && start >= 0) {
                middles << (start + y - 1) / 2;
                start = -1;
            }
        }
        return middles;
    }
    static int darkPixels(const QImage& image, const QRect& box)
    {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    }
};

} // namespace

class tst_FrameScrolling : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // Text longer than its frame: a fixed frame with its own bar keeps its
    // size and its text's size (the rest is scrolled to); a fixed frame
    // without shrinks the text into itself; a growing frame grows.
    void overflowingTextKeepsItsSizeUnderABar_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<bool>("frameKept");
        QTest::addColumn<bool>("textKept");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("fixed with its bar") << true << true << true << true << true;
        QTest::newRow("fixed without a bar") << true << false << true << false << false;
        QTest::newRow("growing") << false << false << false << true << false;
    }
    void overflowingTextKeepsItsSizeUnderABar()
    {
        QFETCH(bool, fixed);
        QFETCH(bool, bar);
        QFETCH(bool, frameKept);
        QFETCH(bool, textKept);
        QFETCH(bool, scrolls);
        ScrollPage page;
        CFrame* f = page.addFrame(1, 1000, 2, fixed, bar);
        const int height = f->Height();
        const int font = f->Content()->Paragraphs().first()->Words().first()->Runs().first()->m_logFont.lfHeight;
        QCOMPARE(f->ContentScrollRange(), 0);
        for (int i = 2; i < 14; ++i)
            page.appendLine(f, QStringLiteral("linea%1").arg(i));
        f->Content()->FormatWords(f->Content()->Width());
        f->Content()->LayoutAndGrowFrame(0, 0);
        QCOMPARE(f->Height() == height, frameKept);
        const int after = f->Content()->Paragraphs().first()->Words().first()->Runs().first()->m_logFont.lfHeight;
        QCOMPARE(after == font, textKept);
        QCOMPARE(f->ContentScrollRange() > 0, scrolls);
        page.view->UpdateFrameScrollBars();
        QCOMPARE(page.view->FrameScrollBar(f) != nullptr, scrolls);
        // A frame without the bar, made lower than its text (a resize that
        // leaves the text as it is), gets none: its text is refitted at
        // the next edit.
        if (!bar) {
            f->SetHeight(600);
            page.view->UpdateFrameScrollBars();
            QCOMPARE(page.view->FrameScrollBar(f), nullptr);
            QCOMPARE(page.view->ContentScroll(f->Content()), 0);
        }
    }

    // The bar stands inside the frame's right edge with the text's range;
    // it goes (the scroll back to the top) when the text fits again, and a
    // frame of a page not shown has none.
    void theBarFollowsTheText()
    {
        ScrollPage page;
        QVERIFY(page.exposed);
        CFrame* f = page.addFrame(1, 1000, 14);
        CFrame* other = page.addFrame(2, 1000, 14);
        const int range = f->ContentScrollRange();
        int offset[2] = {}, size[2] = {};
        f->GetTextArea(offset, size);
        // The whole text minus the shown part, in points.
        const int bottom = f->Content()->Paragraphs().last()->Bottom();
        QVERIFY(bottom > size[1]);
        QCOMPARE(range, (bottom - size[1] + 19) / 20);
        page.view->UpdateFrameScrollBars();
        QScrollBar* bar = page.view->FrameScrollBar(f);
        QVERIFY(bar);
        QCOMPARE(page.view->FrameScrollBar(other), nullptr);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), range);
        QCOMPARE(bar->pageStep(), size[1] / 20);
        QTRY_VERIFY(bar->isVisible());
        const QRect frameOnScreen = page.view->FrameDeviceRect(f);
        QVERIFY2(frameOnScreen.contains(bar->geometry()), "the bar lies inside the frame");
        QCOMPARE(bar->geometry().right(), frameOnScreen.right());

        bar->setValue(range);
        QCOMPARE(f->ContentScroll(), range);
        // Lines deleted until the text fits: no bar, the text at its top.
        while (f->Content()->Paragraphs().size() > 2)
            delete f->Content()->TakeParagraph(f->Content()->Paragraphs().size() - 1);
        f->Content()->LayoutAndGrowFrame(0, 0);
        QCOMPARE(page.view->ContentScroll(f->Content()), 0);
        page.view->UpdateFrameScrollBars();
        QCOMPARE(page.view->FrameScrollBar(f), nullptr);
        QCOMPARE(f->ContentScroll(), 0);

        // The other page shown: its frame gets the bar.
        page.view->SetCurrentPage(2);
        page.view->UpdateFrameScrollBars();
        QVERIFY(page.view->FrameScrollBar(other));
    }

    // Each frame's bar scrolls its own frame, whichever comes first on the
    // page.
    void eachBarScrollsItsOwnFrame()
    {
        ScrollPage page;
        CFrame* first = page.addFrame(1, 1000, 14);
        CFrame* second = page.addFrame(1, 5000, 14);
        page.view->UpdateFrameScrollBars();
        QVERIFY(page.view->FrameScrollBar(first) && page.view->FrameScrollBar(second));
        page.view->FrameScrollBar(second)->setValue(30);
        QCOMPARE(second->ContentScroll(), 30);
        QCOMPARE(first->ContentScroll(), 0);
        page.view->FrameScrollBar(first)->setValue(10);
        QCOMPARE(first->ContentScroll(), 10);
        QCOMPARE(second->ContentScroll(), 30);
    }

    // Painted, the text shows inside the text area only, from where it is
    // scrolled to; a click on a line drawn there puts the caret in that
    // line, at the top, in the middle and at the end of the scroll.
    void paintingAndClicksFollowTheScroll_data()
    {
        QTest::addColumn<int>("fraction"); // of the range, in quarters
        QTest::newRow("top") << 0;
        QTest::newRow("middle") << 2;
        QTest::newRow("end") << 4;
    }
    void paintingAndClicksFollowTheScroll()
    {
        QFETCH(int, fraction);
        ScrollPage page;
        QVERIFY(page.exposed);
        CFrame* f = page.addFrame(1, 1000, 14);
        const int lines = int(f->Content()->Paragraphs().size());
        const QRect frameOnScreen = page.view->FrameDeviceRect(f);
        const QRect area = page.textArea(f);
        const QRect below(frameOnScreen.left() + 4, frameOnScreen.bottom() + 3, frameOnScreen.width() - 8,
                          qMin(200, page.view->viewport()->height() - frameOnScreen.bottom() - 4));
        QVERIFY(below.height() > 40);
        page.view->SetFrameScroll(f, f->ContentScrollRange() * fraction / 4);
        const QImage image = page.paint();
        // Nothing of the text below the frame, though it reaches there.
        QCOMPARE(ScrollPage::darkPixels(image, below), 0);
        // Left of the bar.
        const QRect words(area.left(), area.top(), area.width() / 2, area.height());
        const QList<int> rows = ScrollPage::inkRows(image, words);
        QVERIFY2(rows.size() >= 2 && rows.size() < lines, qPrintable(QString::number(rows.size())));
        // The lines shown follow one another; at the end the last is shown.
        int previous = -1, first = -1;
        for (int i = 0; i < rows.size(); ++i) {
            // A band cut by the area's top edge is no whole line.
            if (rows.at(i) <= area.top() + 2 || rows.at(i) >= area.bottom() - 2)
                continue;
            page.write(f, 0);
            QTest::mouseClick(page.view->viewport(), Qt::LeftButton, {}, QPoint(words.left() + 6, rows.at(i)));
            QCOMPARE(page.view->CurrentText(), f->Content());
            const int hit = f->Content()->Cursor().m_nPara;
            QVERIFY2(previous < 0 || hit == previous + 1, qPrintable(QStringLiteral("%1 after %2").arg(hit).arg(previous)));
            previous = hit;
            if (first < 0)
                first = hit;
        }
        QVERIFY(previous >= 0);
        if (fraction == 0)
            QCOMPARE(first, 0);
        else
            QVERIFY(first > 0);
        if (fraction == 4)
            QCOMPARE(previous, lines - 1);
        // The click left the scroll where it was.
        QCOMPARE(f->ContentScroll(), f->ContentScrollRange() * fraction / 4);
    }

    // The caret stands at its line where it is drawn, and not at all while
    // its line is scrolled out of the frame.
    void theCaretFollowsTheScroll()
    {
        ScrollPage page;
        CFrame* f = page.addFrame(1, 1000, 14);
        page.write(f, 1);
        const QRect area = page.textArea(f);
        const QRect atTop = page.view->CaretRect();
        QVERIFY(!atTop.isEmpty());
        QVERIFY(area.adjusted(-2, -2, 2, 2).contains(atTop));
        page.view->SetFrameScroll(f, 5);
        const QRect scrolled = page.view->CaretRect();
        // Five points (100 twips) higher, to a pixel's rounding.
        const int pixels = page.view->LogicalToDeviceX(100);
        QVERIFY2(qAbs(atTop.top() - pixels - scrolled.top()) <= 1,
                 qPrintable(QStringLiteral("%1 -> %2").arg(atTop.top()).arg(scrolled.top())));
        page.view->SetFrameScroll(f, f->ContentScrollRange());
        QVERIFY(page.view->CaretRect().isEmpty());
    }

    // Typing at the text's end, out of sight, scrolls the frame until the
    // caret is inside it; new lines at the end keep it there; going back to
    // the text's start scrolls back to the top.
    void typingKeepsTheCaretInTheFrame()
    {
        ScrollPage page;
        QVERIFY(page.exposed);
        CFrame* f = page.addFrame(1, 1000, 14);
        const int last = int(f->Content()->Paragraphs().size()) - 1;
        page.write(f, last);
        f->Content()->Cursor().m_nChar = 7;
        page.view->ResetSelectionToCaret();
        QVERIFY(page.view->CaretRect().isEmpty());
        QTest::keyClicks(page.view.get(), QStringLiteral("x"));
        QCOMPARE(f->Content()->Paragraphs().at(last)->Words().first()->GetText(), QStringLiteral("linea13x"));
        const auto caretInside = [&] {
            const QRect caret = page.view->CaretRect();
            return !caret.isEmpty() && page.textArea(f).adjusted(-2, -2, 2, 2).contains(caret)
                   && caret.height() >= page.view->LogicalToDeviceX(150);
        };
        QVERIFY(caretInside());
        const int scrolled = f->ContentScroll();
        QVERIFY(scrolled > 0);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(page.view.get(), Qt::Key_Return);
        QTest::keyClicks(page.view.get(), QStringLiteral("fin"));
        QCOMPARE(f->Content()->Paragraphs().size(), last + 4);
        QVERIFY(caretInside());
        QVERIFY(f->ContentScroll() > scrolled);
        QTest::keyClick(page.view.get(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(f->Content()->Cursor().m_nPara, 0);
        QVERIFY(caretInside());
        QCOMPARE(f->ContentScroll(), 0);

        // The frame selected as a whole: the arrows move it, and its text
        // stays scrolled where it was (no caret to follow).
        page.view->SetFrameScroll(f, f->ContentScrollRange());
        f->SetSelectionState(2);
        const int top = f->Top();
        QTest::keyClick(page.view.get(), Qt::Key_Down);
        QCOMPARE(f->Top(), top + 20);
        QCOMPARE(f->ContentScroll(), f->ContentScrollRange());
    }
};

PARLANCE_TEST(tst_FrameScrolling)
#include "tst_FrameScrolling.moc"
