/*
 * Turns a printer, or a paper chosen without one, into the page set-up record of a document.
 * DefaultPrinter and Printer fill an SPrinter from Qt's printer classes; Record then measures its
 * layout in pixels at its resolution and converts the result to twips. PaperCode and PaperId
 * translate between Qt's paper sizes and the stored codes. The methods are static and share no
 * state, so the SPrinter carries all that passes from one step to the next.
 */
#include "CPrinterSetup.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

CPrinterSetup::SPrinter CPrinterSetup::DefaultPrinter()
{
    SPrinter p;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return p;
    QPrinter printer(info, QPrinter::HighResolution);
    p.valid = true;
    p.name = info.printerName();
    p.layout = printer.pageLayout();
    p.resolution = printer.resolution();
    return p;
}

CPrinterSetup::SPrinter CPrinterSetup::Printer(const QString& name, QPageSize::PageSizeId paper, int orientation,
                                                const QMarginsF& unprintableTwips)
{
    SPrinter p;
    // Valid even when no printer of that name is found, so that Record still measures the paper;
    // the name then stays empty.
    p.valid = true;
    const QPageLayout::Orientation turn = orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setPageSize(QPageSize(paper));
        printer.setPageOrientation(turn);
        p.name = info.printerName();
        p.layout = printer.pageLayout();
        p.resolution = printer.resolution();
        return p;
    }
    // Twips as the pixels of a 1440-dpi device: the record keeps them as
    // they are.
    p.layout = QPageLayout(QPageSize(paper), turn, unprintableTwips / 20.0, QPageLayout::Point);
    // One point is 20 twips, so at this resolution a pixel is a twip: a margin of 360 twips
    // becomes 18 points, then 360 pixels, and Record gives 360 again.
    p.resolution = 1440;
    return p;
}

int CPrinterSetup::PaperCode(QPageSize::PageSizeId id)
{
    switch (id) {
    case QPageSize::Letter:
        return 1;
    case QPageSize::Tabloid:
        return 3;
    case QPageSize::Ledger:
        return 4;
    case QPageSize::Legal:
        return 5;
    case QPageSize::Executive:
        return 7;
    case QPageSize::A3:
        return 8;
    case QPageSize::A4:
        return 9;
    case QPageSize::A5:
        return 11;
    case QPageSize::B4:
        return 12;
    case QPageSize::B5:
        return 13;
    case QPageSize::Folio:
        return 14;
    case QPageSize::A4Plus:
        return 60;
    default:
        return 0;
    }
}

// Runs each known size through PaperCode, so the codes stand in one place. A size added to that
// switch must join this list too, or its code reads back as A4. A size without a code is stored as
// 0, which also comes back as A4.
QPageSize::PageSizeId CPrinterSetup::PaperId(int paperCode)
{
    static const QPageSize::PageSizeId known[] = {QPageSize::Letter, QPageSize::Tabloid, QPageSize::Ledger,
                                                  QPageSize::Legal, QPageSize::Executive, QPageSize::A3,
                                                  QPageSize::A4, QPageSize::A5, QPageSize::B4,
                                                  QPageSize::B5, QPageSize::Folio, QPageSize::A4Plus};
    for (QPageSize::PageSizeId id : known)
        if (PaperCode(id) == paperCode)
            return id;
    return QPageSize::A4;
}

// PaperCode gives only 9 and 60 of these; for 10, 55 and 77 PaperId falls back to plain A4.
bool CPrinterSetup::IsA4(int paperCode)
{
    return paperCode == 9 || paperCode == 10 || paperCode == 55 || paperCode == 60 || paperCode == 77;
}

CPageSetupInfo CPrinterSetup::Record(const SPrinter& printer, const CPageSetupInfo& margins)
{
    CPageSetupInfo r;
    r.left = margins.left;
    r.top = margins.top;
    r.right = margins.right;
    r.bottom = margins.bottom;
    // The margins alone are kept in this case, and the divisions below never meet a resolution of
    // zero.
    if (!printer.valid || printer.resolution <= 0)
        return r;
    // Printer pixels to twips, cut towards zero as the stored record has
    // them.
    const double dpi = printer.resolution;
    // At 600 dpi, 99 pixels are 237.6 twips and become 237.
    const auto twips = [dpi](double pixels) { return int(pixels * 1440.0 / dpi); };
    const QRect full = printer.layout.fullRectPixels(printer.resolution);
    const QRect paint = printer.layout.paintRectPixels(printer.resolution);
    r.unprintableLeft = twips(paint.left() - full.left());
    r.unprintableTop = twips(paint.top() - full.top());
    // QRect's right and bottom are the last pixel inside, one less than left plus width; both
    // rectangles count that way, so the difference is exact.
    r.unprintableRight = twips(full.right() - paint.right());
    r.unprintableBottom = twips(full.bottom() - paint.bottom());
    r.paperWidth = twips(full.width());
    r.paperHeight = twips(full.height());
    r.printableWidth = twips(paint.width());
    r.printableHeight = twips(paint.height());
    // Taken from the pixels, not from the cut twips, so the fraction stays: 4960 pixels at 600 dpi
    // give about 8.267 inches.
    r.paperWidthInches = full.width() * 1440.0 / dpi / 1440.0;
    r.paperHeightInches = full.height() * 1440.0 / dpi / 1440.0;
    r.physWidth = full.width();
    r.physHeight = full.height();
    r.orientation = printer.layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    r.paperCode = PaperCode(printer.layout.pageSize().id());
    r.resolutionX = r.resolutionY = printer.resolution;
    return r;
}

QString CPrinterSetup::NoPrinterText()
{
    return QStringLiteral("No hay controlador de impresora. Por favor, instale un controlador de impresora.");
}

QString CPrinterSetup::NotA4Text()
{
    return QStringLiteral("Su impresora tiene un tamaño de papel predeterminado americano. Seguramente quiera cambiarlo a A4.");
}
