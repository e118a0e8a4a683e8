// The page view's printing: the print dialog, the placement of the pages on
// the paper, the runs of the print loop for the fronts and backs, and each
// printed side drawn through the view's own painting.
#include "CSymCoreView.h"

#include "CAppContext.h"
#include "CPrintPlacement.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The book or pages, sides and reverse choices of the print dialog.
struct PrintOptionsTab {
    // The buttons belong to this widget through their group boxes or directly, so they live only
    // as long as it does. The struct merely points at them.
    QWidget* widget = nullptr;
    QRadioButton* book = nullptr;
    QRadioButton* pages = nullptr;
    QRadioButton* doubleSided = nullptr;
    QRadioButton* singleSided = nullptr;
    QCheckBox* reverse = nullptr;

    PrintOptionsTab()
    {
        widget = new QWidget;
        widget->setWindowTitle(QStringLiteral("Opciones"));
        auto* layout = new QVBoxLayout(widget);
        auto* as = new QGroupBox(QStringLiteral("Imprimir como"), widget);
        auto* asLayout = new QVBoxLayout(as);
        book = new QRadioButton(QStringLiteral("Libro - preparado para doblar"), as);
        pages = new QRadioButton(QStringLiteral("Hojas - una pagina por hoja"), as);
        asLayout->addWidget(book);
        asLayout->addWidget(pages);
        // The two pairs of radio buttons need separate parents: buttons under one parent exclude
        // each other, and choosing the sides would undo the choice of book or pages.
        auto* sides = new QGroupBox(QStringLiteral("Caras"), widget);
        auto* sidesLayout = new QVBoxLayout(sides);
        doubleSided = new QRadioButton(QStringLiteral("Doble cara"), sides);
        singleSided = new QRadioButton(QStringLiteral("Una cara"), sides);
        sidesLayout->addWidget(doubleSided);
        sidesLayout->addWidget(singleSided);
        reverse = new QCheckBox(QStringLiteral("Imprimir segunda cara en orden inverso"), widget);
        layout->addWidget(as);
        layout->addWidget(sides);
        layout->addWidget(reverse);
        layout->addStretch();
    }
};

} // namespace

// Shows the dialog with the last choices and, once accepted, writes the new ones to CAppContext.
// PrintPages and the print runs read them from there, not from the dialog. Cancelling leaves the
// choices as they were.
void CSymCoreView::PrintDocument()
{
    if (!m_pDoc)
        return;
    CAppContext& app = CAppContext::app();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    const int pages = qMax(1, m_pDoc->m_nPageCount);
    dialog.setMinMax(1, pages);
    printer.setFromTo(1, pages);
    printer.setCopyCount(1);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // A document of one page opens on single pages whatever was chosen last, as there is nothing
    // to fold.
    PrintOptionsTab tab;
    (pages == 1 || app.printBookOrPage != 0 ? tab.pages : tab.book)->setChecked(true);
    (app.printDoubleOrSingle == 0 ? tab.doubleSided : tab.singleSided)->setChecked(true);
    tab.reverse->setChecked(app.printReverseSecondHalf);
    dialog.setOptionTabs({tab.widget});
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A first page of 0 means no range was given, and the whole document is printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        app.printFromPage = printer.fromPage();
        // The end never comes before the start: a range of 5 to 3 prints page 5 alone.
        app.printToPage = qMax(printer.fromPage(), printer.toPage());
    } else {
        app.printFromPage = 1;
        app.printToPage = pages;
    }
    app.printDoubleOrSingle = tab.doubleSided->isChecked() ? 0 : 1;
    app.printSingleSided = app.printDoubleOrSingle == 1;
    app.printBookOrPage = tab.book->isChecked() ? 0 : 1;
    app.printReverseSecondHalf = tab.reverse->isChecked();
    PrintPages(printer);
}

// Works out the placement once, keeps it in members for the drawing, then makes one run or two.
// Returns true if at least one run printed. The page range and the side choices must already be in
// CAppContext.
bool CSymCoreView::PrintPages(QPrinter& printer)
{
    if (!m_pDoc || !m_pDoc->m_pMainSubDoc)
        return false;
    CAppContext& app = CAppContext::app();
    // The duplex mode is read again when another printer is chosen.
    if (printer.printerName() != app.printerName || app.firstPrint) {
        app.printerName = printer.printerName();
        // 1 stands for a printer set to no duplex and 2 for any other mode. Only 1 leads to
        // separate runs for fronts and backs.
        app.printerDuplex = printer.duplex() == QPrinter::DuplexNone ? 1 : 2;
        app.firstPrint = false;
    }
    const bool book = app.printBookOrPage == 0;
    // The two settings count opposite ways: a book is 0 in printBookOrPage but 1 in printLayout.
    app.printLayout = book ? 1 : 0;
    // A book of portrait pages goes on landscape paper and the other way
    // round; single pages keep the document's orientation.
    if (book)
        app.printOrientation = m_pDoc->m_nOrientation == 1 ? 2 : 1;
    else
        app.printOrientation = m_pDoc->m_nOrientation == 2 ? 2 : 1;
    // With the full page the painter starts at the paper's corner and not at the printable area,
    // which drawPrintedSide makes up for with its own offsets.
    printer.setFullPage(true);
    printer.setPageOrientation(app.printOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);

    CPrintPlacement place;
    place.book = book;
    place.orientation = m_pDoc->m_nOrientation;
    place.layoutWidth = m_pDoc->m_nLayoutWidth > 0 ? m_pDoc->m_nLayoutWidth : m_pDoc->m_nPaperWidth;
    place.layoutHeight = m_pDoc->m_nLayoutHeight > 0 ? m_pDoc->m_nLayoutHeight : m_pDoc->m_nPaperHeight;
    place.minMargin = m_pDoc->m_nMinMargin;
    place.prnTopOffset = m_pDoc->m_nPrnTopOffset;
    // Document sizes count 1440 to the inch, so a width of 12240 gives 8.5 inches when none is
    // stored.
    place.paperWidthInches = m_pDoc->m_dPaperWidthInches > 0 ? m_pDoc->m_dPaperWidthInches : m_pDoc->m_nPaperWidth / 1440.0;
    place.paperHeightInches =
        m_pDoc->m_dPaperHeightInches > 0 ? m_pDoc->m_dPaperHeightInches : m_pDoc->m_nPaperHeight / 1440.0;
    const QRectF paperPoints = printer.pageLayout().fullRectPoints();
    // A point is 1/72 inch, so 20 units make a point: 612 points become 12240.
    place.paperWidth = qRound(paperPoints.width() * 20);
    place.paperHeight = qRound(paperPoints.height() * 20);
    place.resolutionX = place.resolutionY = printer.resolution();
    const QRect physical = printer.paperRect(QPrinter::DevicePixel).toRect();
    place.physWidth = physical.width();
    place.physHeight = physical.height();
    place.Compute();
    m_dPrintScale = place.scale;
    m_nPrintDx = place.dx;
    m_nPrintDy = place.dy;
    m_rectPrint = place.rectPrint;
    m_rectPrint2 = place.rectPrint2;
    m_nPrintPaperWidth = place.paperWidth;
    m_nPrintPaperHeight = place.paperHeight;
    m_nPrintResX = place.resolutionX;
    m_nPrintResY = place.resolutionY;
    // Cleared for each job, so that the first run takes the file chosen in the dialog and only a
    // later run asks for another.
    m_bPrintedToFile = false;

    bool printed = false;
    // One run is enough when the printer turns the paper itself or only one side is wanted: pass 0
    // for a book, 3 for pages. Otherwise the fronts go first as pass 1 or 4 and the backs follow
    // as 2 or 5.
    if (app.printerDuplex != 1 || app.printSingleSided) {
        m_nPrintPass = book ? 0 : 3;
        printed = RunPrintPass(printer);
    } else {
        m_nPrintPass = book ? 1 : 4;
        printed = RunPrintPass(printer);
        if (m_pDoc->m_nPageCount > 1) {
            // If the chosen range left no front to print, there is no paper to turn and the backs
            // follow without asking.
            if (m_bPassPrinted) {
                const bool goOn = confirmTurnPaper
                                      ? confirmTurnPaper()
                                      : QMessageBox::information(
                                            this, QStringLiteral("Folionne"),
                                            QStringLiteral("Esperar hasta que todas las primeras caras se hayan "
                                                           "imprimido y, luego, dar la vuelta al papel. Después, "
                                                           "pinche en Aceptar para continuar imprimiendo."),
                                            QMessageBox::Ok | QMessageBox::Cancel)
                                            == QMessageBox::Ok;
                if (!goOn)
                    return printed;
            }
            m_nPrintPass = book ? 2 : 5;
            // The run comes before the "or" so that the backs are printed even when the fronts
            // have already given true.
            printed = RunPrintPass(printer) || printed;
        }
    }
    viewport()->update();
    return printed;
}

CPrintPass CSymCoreView::currentPrintPass() const
{
    const CAppContext& app = CAppContext::app();
    CPrintPass pass;
    pass.book = app.printLayout == 1;
    pass.singleSided = app.printSingleSided;
    pass.pass = m_nPrintPass;
    pass.from = app.printFromPage;
    pass.to = app.printToPage;
    pass.reverse = app.printReverseSecondHalf;
    pass.pageCount = m_pDoc ? m_pDoc->m_nPageCount : 1;
    return pass;
}

// Decides for one side whether the current run leaves it out. The number counts sides of the run,
// not pages of the document.
void CSymCoreView::OnPrepareDC(int side)
{
    m_bSkipPrintPage = false;
    m_nPrintedPage = side;
    m_bSkipPrintPage = !currentPrintPass().IsSidePrinted(side);
}

// Prints the sides that belong to the current pass as one job. Returns true only if a side was
// started and no later page failed, so a run with nothing to print returns false without a
// message.
bool CSymCoreView::RunPrintPass(QPrinter& printer)
{
    if (!m_pDoc || !m_pDoc->m_pMainSubDoc)
        return false;
    // Printing to a file: the first run writes the file the print dialog
    // chose; each later run asks for its own, so the backs do not
    // overwrite the fronts.
    if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty()) {
        if (m_bPrintedToFile) {
            const QFileInfo previous(printer.outputFileName());
            // Only the last ending is dropped, so "book.pdf" suggests "book (2).pdf" in the same
            // folder.
            const QString suggested =
                previous.absolutePath() + QLatin1Char('/') + previous.completeBaseName() + QStringLiteral(" (2).pdf");
            const QString file = askPassOutputFile
                                     ? askPassOutputFile(suggested)
                                     : QFileDialog::getSaveFileName(this, QStringLiteral("Imprimir a archivo"),
                                                                    suggested, QStringLiteral("PDF (*.pdf)"));
            // Leaves before the margins or the printing flag are touched, so there is nothing to
            // put back.
            if (file.isEmpty())
                return false;
            printer.setOutputFileName(file);
        }
        m_bPrintedToFile = true;
    }
    QString title = m_pDoc->m_strTitle.isEmpty() ? window()->windowTitle() : m_pDoc->m_strTitle;
    printer.setDocName(title.left(31));

    const CPrintPass pass = currentPrintPass();
    const int sides = pass.SideCount();
    m_bPassPrinted = true;
    int skipped = 0;
    bool started = false;
    bool failed = false;
    QPainter painter;
    // The document's margins carry the placement's shift while it prints.
    const int leftMargin = m_pDoc->m_nLeftMargin;
    const int topMargin = m_pDoc->m_nTopMargin;
    m_pDoc->m_nLeftMargin += m_nPrintDx;
    m_pDoc->m_nTopMargin += m_nPrintDy;
    m_bPrinting = true;
    for (int v = 1; v <= sides; ++v) {
        OnPrepareDC(v);
        if (m_bSkipPrintPage) {
            // Only when every side has been skipped does the run count as not printed, which is
            // what PrintPages looks at before asking to turn the paper.
            if (++skipped == sides)
                m_bPassPrinted = false;
            continue;
        }
        // The job starts with its first printed side: a run that prints
        // nothing sends no empty job.
        if (!started) {
            if (!painter.begin(&printer)) {
                failed = true;
                break;
            }
            started = true;
        } else if (!printer.newPage()) {
            failed = true;
            break;
        }
        drawPrintedSide(painter, pass, v);
    }
    m_bPrinting = false;
    m_nPrintDocPage = 0;
    m_pDoc->m_nLeftMargin = leftMargin;
    m_pDoc->m_nTopMargin = topMargin;
    if (started) {
        // The job is aborted while the painter is still active, so that ending it does not send a
        // half-finished job.
        if (failed)
            printer.abort();
        painter.end();
    }
    if (failed && !started)
        QMessageBox::warning(this, QStringLiteral("Folionne"), QStringLiteral("No se pudo iniciar la impresión."));
    viewport()->update();
    return started && !failed;
}

// Draws up to two document pages on one side of the paper, each with its own clipping and
// transform. It has to be called from within RunPrintPass, which has added the placement's shift
// to the margins used here.
void CSymCoreView::drawPrintedSide(QPainter& painter, const CPrintPass& pass, int side)
{
    int left = 0, right = 0;
    pass.SidePages(side, &left, &right);
    // Turns document units into printer pixels: at 600 dots per inch and a scale of 0.5, 1440
    // units take up 300 pixels.
    const double sx = m_dPrintScale * m_nPrintResX / 1440.0;
    const double sy = m_dPrintScale * m_nPrintResY / 1440.0;
    // The painter's origin is the paper's corner; the placement counts from
    // the printable area's, the smallest printable margin in.
    const double originX = double(m_pDoc->m_nMinMargin) * m_nPrintResX / 1440.0;
    const double originY = double(m_pDoc->m_nPrnTopOffset) * m_nPrintResY / 1440.0;
    const bool landscape = m_pDoc->m_nOrientation == 2;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (int half = 0; half < 2; ++half) {
        const int page = half == 0 ? left : right;
        // A half with no page, or with a number past the end of the document, stays blank.
        if (page < 1 || page > m_pDoc->m_nPageCount)
            continue;
        int shiftX = 0, shiftY = 0;
        // The second page goes below the first for a landscape document and beside it for a
        // portrait one. The shift is applied before the scaling, so it is divided by the scale:
        // paper 15840 wide at 0.5 gives 15840, which lands at 7920, the middle.
        if (half == 1) {
            if (landscape)
                shiftY = int(m_nPrintPaperHeight / (2 * m_dPrintScale));
            else
                shiftX = int(m_nPrintPaperWidth / (2 * m_dPrintScale));
        }
        painter.save();
        // The clipping rectangles are in printer pixels, so they must be set with no transform in
        // force, before the page's own is put on.
        painter.resetTransform();
        if (CAppContext::app().pageClipping) {
            const CRect& r = pass.book && half == 1 ? m_rectPrint2 : m_rectPrint;
            painter.setClipRect(QRectF(originX + r.left, originY + r.top, r.Width(), r.Height()));
        }
        QTransform t;
        // The last step added works on the points first: a page is shifted in document units, then
        // scaled, then moved to the printable area.
        t.translate(originX, originY);
        t.scale(sx, sy);
        t.translate(shiftX - m_pDoc->m_nMinMargin, shiftY - m_pDoc->m_nPrnTopOffset);
        painter.setTransform(t);
        // Set before the drawing for each half, and put back to 0 by RunPrintPass when the run is
        // over.
        m_nPrintDocPage = page;
        DrawSubDocument(m_pDoc->m_nLeftMargin, m_pDoc->m_nTopMargin, m_pDoc->m_pMainSubDoc, painter);
        painter.restore();
    }
}
