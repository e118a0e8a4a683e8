#pragma once
#include "CSymCoreDoc.h"

#include <QPageLayout>
#include <QString>

// The printer the program lays new pages out for, and the page set-up
// record a document keeps from it: the paper's size, what of it the
// printer can print, its resolution, orientation and paper code (the
// Windows codes the documents store: 9 A4, 1 Letter ...).
class CPrinterSetup
{
public:
    // A printer as the program sees it: its name, the paper it prints on by
    // default (the page layout's full page and its unprintable margins) and
    // its resolution; not valid when the computer has no printer.
    struct SPrinter {
        bool valid = false;
        QString name;
        QPageLayout layout;
        int resolution = 0;
    };
    static SPrinter DefaultPrinter();
    // A printer by its name with a paper and orientation (1 portrait, 2
    // landscape) chosen for it. With no such printer the pages are laid
    // out for a PDF file of that paper, keeping the unprintable margins
    // given (twips); its size in printer pixels is not known.
    static SPrinter Printer(const QString& name, QPageSize::PageSizeId paper, int orientation,
                            const QMarginsF& unprintableTwips);

    // The stored paper code of a paper size (0 for one the codes lack).
    static int PaperCode(QPageSize::PageSizeId id);
    // The paper size of a stored paper code (A4 for a code it lacks).
    static QPageSize::PageSizeId PaperId(int paperCode);
    // The A4 papers: A4, A4 small, A4 transverse, A4 plus, A4 rotated.
    static bool IsA4(int paperCode);

    // The record of a printer's paper, with the document's own margins
    // (from margins). A printer that is not valid gives the default record
    // of a computer without one.
    static CPageSetupInfo Record(const SPrinter& printer, const CPageSetupInfo& margins);

    static QString NoPrinterText();
    static QString NotA4Text();

private:
    CPrinterSetup() = delete;
};
