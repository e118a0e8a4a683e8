// Printing: which document pages each printed side carries in every pass
// (pages or book, single- or double-sided, a chosen range, the backs
// reversed), the placement on the paper, and real documents printed to PDF
// and read back page by page.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CPrintPass.h"
#include "CPrintPlacement.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {

// Checks printing at three levels: the page order CPrintPass works out, the scale and position
// CPrintPlacement computes, and whole documents sent through CSymCoreView::PrintPages. For the
// last, PrintDoc builds pages that each hold a known word, prints the first pass to one PDF and
// answers the view's request for a second, and pdfPages turns each file back into words to
// compare. The print settings travel through the shared CAppContext, so a test sets them before
// printing and cleanup() resets them after.
const QStringList NumberWords = {QStringLiteral("uno"),   QStringLiteral("dos"),   QStringLiteral("tres"),
                                 QStringLiteral("cuatro"), QStringLiteral("cinco"), QStringLiteral("seis"),
                                 QStringLiteral("siete"), QStringLiteral("ocho")};

// The sides a pass prints, as "left|right" (book) or "page" (pages), "-"
// for a side it skips.
QString sidesOf(const CPrintPass& pass)
{
    // One entry is added for each side, skipped ones too, so the position in the string is the
    // side's place in the pass. SidePages is asked only about sides that print.
    QStringList out;
    for (int v = 1; v <= pass.SideCount(); ++v) {
        if (!pass.IsSidePrinted(v)) {
            out << QStringLiteral("-");
            continue;
        }
        int left = 0, right = 0;
        pass.SidePages(v, &left, &right);
        out << (pass.book ? QStringLiteral("%1|%2").arg(left).arg(right) : QString::number(left));
    }
    return out.join(QLatin1Char(' '));
}

// A document of some pages, each with a text frame near its top-left
// corner holding the page's number as a Spanish word.
struct PrintDoc {
    // Members are destroyed last to first, so the view goes before the document it was given, and
    // both go before the fixture whose folder holds the PDFs.
    WFolionneFixture fx;
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    int prompts = 0;
    // The answer given when the view asks for the paper to be turned; false stands for a person
    // who stops there.
    bool turnPaper = true;
    QStringList askedFiles;

    explicit PrintDoc(int pages)
    {
        CAppContext::app().pageLayout = 2;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        doc->m_nPageCount = pages;
        doc->ComputePageBreaks();
        view = std::make_unique<CSymCoreView>();
        view->SetDocument(doc.get());
        // Pages count from 1 and the words from 0. Past the eighth word value() gives an empty
        // string, so a longer document would have pages that read back as blank.
        for (int page = 1; page <= pages; ++page)
            textFrame(page, NumberWords.value(page - 1));
        // Both callbacks hold this, so a PrintDoc must stay where it was built for as long as its
        // view can print.
        view->confirmTurnPaper = [this] {
            ++prompts;
            return turnPaper;
        };
        // The view calls this for the file of the second pass. Recording each request lets a test
        // tell a pass that was never started from one that printed nothing.
        view->askPassOutputFile = [this](const QString&) {
            const QString file = fx.root() + QStringLiteral("/backs.pdf");
            askedFiles << file;
            return file;
        };
    }
    void textFrame(int page, const QString& word)
    {
        CSubDocument* main = doc->m_pMainSubDoc;
        // The top is measured from the start of the document, not of the page: the frame of page 3
        // lies 1000 below m_pageTops[2].
        CFrame* f = main->AddFrame(0, 4000, 1500, 1, 1000, 1000 + doc->m_pageTops.value(page - 1));
        f->CreateContent(-1, 0xFFFFFF, 0, 0, 0, 0);
        f->SetPage(page);
        main->AppendFrame(f);
        CSubDocument* text = f->Content();
        // Clears whatever paragraphs the new content has, so that the single word added below is
        // the only text read back from this frame.
        text->DeleteParagraphs();
        CParagraph* p = text->NewParagraph(text->Width());
        p->SetPictureMode(0);
        CPicsWord* w = p->NewWord(true, text->CurrentFont());
        w->Runs().first()->m_strText = word;
        w->SetPageIndex(page);
        p->AppendWord(w);
        text->AppendParagraph(p);
        // The words are laid out only now, once the paragraph and its word are part of the
        // content.
        text->FormatWords(text->Width());
    }
    QString fronts() const { return fx.root() + QStringLiteral("/fronts.pdf"); }
    bool print()
    {
        // No orientation is set, so the printer starts as portrait A4; the landscape sheets
        // expected of a book must come from PrintPages itself. Only the first pass goes to
        // fronts(), the second to the file askPassOutputFile names.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(fronts());
        return view->PrintPages(printer);
    }
};

QString runTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    // A tool that cannot start, runs past two minutes or ends with an error yields a text naming
    // it and its error output, so the failing comparison shows the cause.
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words on each page of a PDF file, in reading order (left to right
// on a line), one entry a page; "landscape" or "portrait" first.
QStringList pdfPages(const QString& file)
{
    // A missing file gets an entry of its own, which a row can expect when the second pass must
    // not have been printed.
    if (!QFileInfo::exists(file))
        return {QStringLiteral("<no file>")};
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    const QRegularExpression pagesRe(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpression sizeRe(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
    const auto pagesMatch = pagesRe.match(info);
    const auto sizeMatch = sizeRe.match(info);
    // If the page count or size can't be found, the tool's whole output is returned, so it appears
    // in the failed comparison.
    if (!pagesMatch.hasMatch() || !sizeMatch.hasMatch())
        return {info};
    QStringList out;
    out << (sizeMatch.captured(1).toDouble() > sizeMatch.captured(2).toDouble() ? QStringLiteral("landscape")
                                                                                : QStringLiteral("portrait"));
    const int pages = pagesMatch.captured(1).toInt();
    // Each page is extracted by itself, with -f and -l both set to k, so a blank page still gives
    // an entry, an empty string, and later pages keep their place.
    for (int k = 1; k <= pages; ++k) {
        const QString text = runTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(k),
                                      QStringLiteral("-l"), QString::number(k), file, QStringLiteral("-")});
        // simplified() turns line breaks, column gaps and the form feed at the page's end into
        // single spaces, leaving just the words in order.
        out << text.simplified();
    }
    return out;
}

} // namespace

class tst_Printing : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after every data row, so settings left in the shared context by one row
    // can't reach the next.
    void cleanup() { CAppContext::app() = CAppContext(); }

    void sidesOfEachPass_data()
    {
        // The values in each row must follow the order and types of these columns. In the rows,
        // passes 0 to 2 belong to a book (all sides, fronts, backs) and 3 to 5 to single pages
        // (all, odd, even).
        QTest::addColumn<bool>("book");
        QTest::addColumn<bool>("singleSided");
        QTest::addColumn<int>("pass");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QString>("sides");
        // A book: each sheet folded once, four pages a sheet.
        QTest::newRow("book of 6 in one pass: fronts then backs of each sheet")
            << true << false << 0 << 6 << 1 << 6 << false << "8|1 2|7 6|3 4|5";
        // Five pages need two sheets, so the book is counted as eight pages and the two numbers on
        // a side add up to 9: 8|1 and 6|3. Pages 6 to 8 have nothing in the document.
        QTest::newRow("book of 5, fronts") << true << false << 1 << 5 << 1 << 5 << false << "8|1 6|3";
        QTest::newRow("book of 5, backs") << true << false << 2 << 5 << 1 << 5 << false << "2|7 4|5";
        QTest::newRow("book of 5, backs reversed") << true << false << 2 << 5 << 1 << 5 << true << "4|5 2|7";
        // Three sheets make twelve pages and pairs that add up to 13. Reversing changes the order
        // of the sides, while left and right within a side stay put.
        QTest::newRow("book of 12, backs reversed") << true << false << 2 << 12 << 1 << 12 << true
                                                    << "6|7 4|9 2|11";
        // Page 4 is on the back of the second sheet, 4|5, yet the fronts pass must still print
        // 6|3, or the sheet would lack its other side.
        QTest::newRow("book of 5, page 4 alone: fronts of its sheet")
            << true << false << 1 << 5 << 4 << 4 << false << "- 6|3";
        QTest::newRow("book of 5, page 4 alone: backs of its sheet")
            << true << false << 2 << 5 << 4 << 4 << false << "- 4|5";
        // With single-sided printing a sheet carries one side, so nothing else has to come along
        // except page 7, which shares the side with page 2.
        QTest::newRow("book of 8 single-sided, page 2: its side only")
            << true << true << 0 << 8 << 2 << 2 << false << "- 2|7 - -";
        // One page a side.
        QTest::newRow("pages single-sided, 2 to 3") << false << true << 3 << 5 << 2 << 3 << false << "- 2 3 - -";
        // Page 2 is the back of the first sheet and page 3 the front of the second, so both sheets
        // are printed whole, from 1 to 4.
        QTest::newRow("pages both sides by the printer: the range widens to whole sheets")
            << false << false << 3 << 4 << 2 << 3 << false << "1 2 3 4";
        QTest::newRow("pages of 5, fronts") << false << false << 4 << 5 << 1 << 5 << false << "1 3 5";
        // Page 6 doesn't exist, but its blank side is kept so that there are as many backs as
        // fronts. Reversed, that blank side comes first.
        QTest::newRow("pages of 5, backs") << false << false << 5 << 5 << 1 << 5 << false << "2 4 6";
        QTest::newRow("pages of 5, backs reversed") << false << false << 5 << 5 << 1 << 5 << true << "6 4 2";
        QTest::newRow("pages of 3, page 3 alone: its front") << false << false << 4 << 3 << 3 << 3 << false
                                                             << "- 3";
        QTest::newRow("pages of 3, page 3 alone: its blank back") << false << false << 5 << 3 << 3 << 3 << false
                                                                  << "- 4";
    }
    void sidesOfEachPass()
    {
        QFETCH(bool, book);
        QFETCH(bool, singleSided);
        QFETCH(int, pass);
        QFETCH(int, pages);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, reverse);
        QFETCH(QString, sides);
        CPrintPass p;
        p.book = book;
        p.singleSided = singleSided;
        p.pass = pass;
        p.pageCount = pages;
        p.from = from;
        p.to = to;
        p.reverse = reverse;
        QCOMPARE(sidesOf(p), sides);
    }

    void placementOnThePaper_data()
    {
        QTest::addColumn<bool>("book");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("paperWidth");
        QTest::addColumn<int>("paperHeight");
        // Sizes are in twips, 1440 to the inch; orientation 1 is portrait and 2 landscape.
        QTest::newRow("pages on the document's own paper") << false << 1 << 11880 << 16776;
        QTest::newRow("pages on larger paper") << false << 1 << 15840 << 24480;
        QTest::newRow("book of portrait pages on landscape paper") << true << 1 << 16838 << 11906;
        QTest::newRow("book of landscape pages on portrait paper") << true << 2 << 11906 << 16838;
    }
    void placementOnThePaper()
    {
        QFETCH(bool, book);
        QFETCH(int, orientation);
        QFETCH(int, paperWidth);
        QFETCH(int, paperHeight);
        CPrintPlacement place;
        place.book = book;
        place.orientation = orientation;
        // The document's own page, 8.25 by 11.65 inches, turned on its side for landscape. The
        // paper in the printer is set apart from it, further down.
        place.layoutWidth = orientation == 1 ? 11880 : 16776;
        place.layoutHeight = orientation == 1 ? 16776 : 11880;
        place.minMargin = 400;
        place.prnTopOffset = 400;
        place.paperWidthInches = place.layoutWidth / 1440.0;
        place.paperHeightInches = place.layoutHeight / 1440.0;
        place.paperWidth = paperWidth;
        place.paperHeight = paperHeight;
        place.resolutionX = place.resolutionY = 600;
        // The paper in device dots. Multiplying before dividing keeps the integer result exact to
        // the dot: 11880 * 600 / 1440 = 4950.
        place.physWidth = paperWidth * 600 / 1440;
        place.physHeight = paperHeight * 600 / 1440;
        place.Compute();
        if (!book && paperWidth == place.layoutWidth) {
            // The very paper of the document: printed as it is.
            QCOMPARE(place.scale, 1.0);
            QCOMPARE(place.dx, 0);
            QCOMPARE(place.dy, 0);
        }
        // Every printed page fits on the paper: one, or two side by side
        // (one above the other for landscape pages).
        const double pageW = place.layoutWidth * place.scale, pageH = place.layoutHeight * place.scale;
        const int across = book && orientation == 1 ? 2 : 1;
        const int down = book && orientation == 2 ? 2 : 1;
        // Two portrait pages side by side are 23760 wide, so on paper 16838 wide the scale can't
        // pass about 0.709. The extra 1 allows for rounding.
        QVERIFY2(pageW * across <= paperWidth + 1 && pageH * down <= paperHeight + 1,
                 qPrintable(QStringLiteral("scale %1").arg(place.scale)));
        // ... and fills it along one side.
        QVERIFY(pageW * across > 0.95 * paperWidth || pageH * down > 0.95 * paperHeight);
        if (book) {
            // The second page has the same width and starts exactly half the paper further on,
            // across for portrait and down for landscape: 7015 dots / 2 = 3507.
            QCOMPARE(place.rectPrint2.Width(), place.rectPrint.Width());
            if (orientation == 1)
                QCOMPARE(place.rectPrint2.left - place.rectPrint.left, place.physWidth / 2);
            else
                QCOMPARE(place.rectPrint2.top - place.rectPrint.top, place.physHeight / 2);
        } else {
            QVERIFY(place.rectPrint2.IsRectEmpty());
        }
    }

    void printedToPdf_data()
    {
        // bookOrPage is 1 for pages and 0 for a book; doubleOrSingle is 1 for one side and 0 for
        // both. An empty backs list means that no second file may even be asked for.
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("bookOrPage");
        QTest::addColumn<int>("doubleOrSingle");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("turnPaper");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<QStringList>("fronts");
        QTest::addColumn<QStringList>("backs");
        const QString p = QStringLiteral("portrait"), l = QStringLiteral("landscape");
        QTest::newRow("pages 2 to 3, one side")
            << 5 << 1 << 1 << 2 << 3 << false << true << 0 << QStringList{p, "dos", "tres"} << QStringList();
        QTest::newRow("every page, one side")
            << 3 << 1 << 1 << 1 << 3 << false << true << 0 << QStringList{p, "uno", "dos", "tres"} << QStringList();
        // The third back is the blank page 6, printed as an empty page so that the sheet of page 5
        // also goes through the printer.
        QTest::newRow("both sides one at a time: odd pages, turn, even pages")
            << 5 << 1 << 0 << 1 << 5 << false << true << 1 << QStringList{p, "uno", "tres", "cinco"}
            << QStringList{p, "dos", "cuatro", ""};
        QTest::newRow("both sides, backs reversed")
            << 4 << 1 << 0 << 1 << 4 << true << true << 1 << QStringList{p, "uno", "tres"}
            << QStringList{p, "cuatro", "dos"};
        // The question is counted although the answer is no; the fronts are already printed by
        // then and the file of the backs is never written.
        QTest::newRow("both sides, the person stops at the turn")
            << 4 << 1 << 0 << 1 << 4 << false << false << 1 << QStringList{p, "uno", "tres"}
            << QStringList{"<no file>"};
        QTest::newRow("a one-page document asks nothing")
            << 1 << 1 << 0 << 1 << 1 << false << true << 0 << QStringList{p, "uno"} << QStringList();
        // The sides are 8|1, 2|7, 6|3 and 4|5; since pages 6 to 8 don't exist, only the last side
        // shows two words.
        QTest::newRow("book of 5 one side: both halves of each sheet side")
            << 5 << 0 << 1 << 1 << 5 << false << true << 0 << QStringList{l, "uno", "dos", "tres", "cuatro cinco"}
            << QStringList();
        QTest::newRow("book of 5 both sides: fronts, turn, backs")
            << 5 << 0 << 0 << 1 << 5 << false << true << 1 << QStringList{l, "uno", "tres"}
            << QStringList{l, "dos", "cuatro cinco"};
        // Pages 5 and 6 lie on the inner sheet, 6|3 and 4|5, so pages 3 and 4 are printed with
        // them.
        QTest::newRow("book of 8, pages 5 to 6: their sheet only")
            << 8 << 0 << 0 << 5 << 6 << false << true << 1 << QStringList{l, "seis tres"}
            << QStringList{l, "cuatro cinco"};
    }
    void printedToPdf()
    {
        QFETCH(int, pages);
        QFETCH(int, bookOrPage);
        QFETCH(int, doubleOrSingle);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, reverse);
        QFETCH(bool, turnPaper);
        QFETCH(int, prompts);
        QFETCH(QStringList, fronts);
        QFETCH(QStringList, backs);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils) is needed to read printed pages back");
        PrintDoc d(pages);
        CAppContext& app = CAppContext::app();
        app.printBookOrPage = bookOrPage;
        app.printDoubleOrSingle = doubleOrSingle;
        // The two settings describe the same choice and are kept in agreement here.
        app.printSingleSided = doubleOrSingle == 1;
        app.printFromPage = from;
        app.printToPage = to;
        app.printReverseSecondHalf = reverse;
        d.turnPaper = turnPaper;
        // Noted before printing, to be compared with the margins afterwards.
        const int leftMargin = d.doc->m_nLeftMargin, topMargin = d.doc->m_nTopMargin;
        QVERIFY(d.print());
        QCOMPARE(d.prompts, prompts);
        QCOMPARE(pdfPages(d.fronts()), fronts);
        if (backs.isEmpty()) {
            QVERIFY(d.askedFiles.isEmpty());
        } else {
            const QString file = d.fx.root() + QStringLiteral("/backs.pdf");
            QCOMPARE(pdfPages(file), backs);
        }
        // Printing leaves the document as it was.
        QCOMPARE(d.doc->m_nLeftMargin, leftMargin);
        QCOMPARE(d.doc->m_nTopMargin, topMargin);
        QVERIFY(!d.view->IsPrinting());
    }

    // The every-page layer, which the screen shows on every page, is
    // printed on every page at its place, its page number field the
    // printed page's; in a booklet too, on both halves of a sheet side.
    void theEveryPageLayerIsPrinted_data()
    {
        QTest::addColumn<int>("bookOrPage");
        QTest::addColumn<QStringList>("fronts");
        const QString p = QStringLiteral("portrait"), l = QStringLiteral("landscape");
        QTest::newRow("pages") << 1 << QStringList{p, "uno pie 1", "dos pie 2", "tres pie 3"};
        // A booklet of three pages: page 1 on the right of the first side
        // (the empty fourth page beside it prints nothing), pages 2 and 3
        // on the second.
        QTest::newRow("book") << 0 << QStringList{l, "uno pie 1", "dos tres pie 2 pie 3"};
    }
    void theEveryPageLayerIsPrinted()
    {
        QFETCH(int, bookOrPage);
        QFETCH(QStringList, fronts);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils) is needed to read printed pages back");
        PrintDoc d(3);
        // Far below the pages' own frames, in page 1's place.
        d.textFrame(1, QStringLiteral("pie #"));
        // textFrame appends what it makes, so the last frame is the one just added.
        CFrame* layer = d.doc->m_pMainSubDoc->Frames().last();
        // The frame and its word both move from page 1 to number 10000, which puts them in the
        // every-page layer; the "#" in the text should then print as each page's number.
        layer->SetPage(10000);
        layer->SetTop(layer->Top() + 9000);
        layer->Content()->GetParagraph(0)->GetWord(0)->SetPageIndex(10000);
        CAppContext& app = CAppContext::app();
        app.printBookOrPage = bookOrPage;
        app.printDoubleOrSingle = 1;
        app.printSingleSided = true;
        app.printFromPage = 1;
        app.printToPage = 3;
        QVERIFY(d.print());
        // The text is read line by line across the whole sheet side, so in the book the words of
        // pages 2 and 3 come first and the two layer texts, lower down, follow together.
        QCOMPARE(pdfPages(d.fronts()), fronts);
    }

    void printedPageKeepsTheLayout()
    {
        // A document printed one page a side on its own paper: the frame's
        // word stands where it stands on the page, on the printed sheet.
        PrintDoc d(1);
        CAppContext::app().printBookOrPage = 1;
        QVERIFY(d.print());
        // With -bbox the tool lists each word with its box in points, measured from the top left
        // of the sheet.
        const QString bbox = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), d.fronts(), QStringLiteral("-")});
        const QRegularExpression wordRe(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>uno</word>"));
        const auto m = wordRe.match(bbox);
        QVERIFY2(m.hasMatch(), qPrintable(bbox.left(400)));
        // The frame was placed 1000 twips from the paper's corner each way:
        // its text starts there on the sheet, in points, within the small
        // difference between the document's paper and A4 and the word's
        // side bearing.
        const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
        // A point is 20 twips, so the frame's corner is expected at 50 points. The check below
        // takes x between 44 and 56, and y from 48 to just under 70.
        const double expectedX = 1000 / 20.0;
        const double expectedY = 1000 / 20.0;
        QVERIFY2(qAbs(x - expectedX) < 6 && y >= expectedY - 2 && y < expectedY + 20,
                 qPrintable(QStringLiteral("word at %1,%2; frame at %3,%4").arg(x).arg(y).arg(expectedX).arg(expectedY)));
    }
};

PARLANCE_TEST(tst_Printing)
#include "tst_Printing.moc"
