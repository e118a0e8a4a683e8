/*
 * Prints the pages of a desktop on a printer that this class creates and owns. A printer has to be
 * set up first, directly or through the print dialog; its range and order may then be changed, and
 * printDocument reads them back through pagesToPrint. For each page, printDocument records it as
 * the current one, lets configurePainter fit it to the sheet and has it draw its contents. The
 * current page is shared state: configurePainter measures against it and does nothing without it.
 */
#include "WPrintManager.h"
#include "WServiceRegistry.h"

#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDrawableEnvironments.h"
#include "WDrawableServices.h"
#include "WPage.h"
#include "WSubdocument.h"

#include "PellixGuiApp.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QtDebug>

WPrintManager* WPrintManager::mgr()
{
    return WServiceRegistry::get<WPrintManager>();
}

WPrintManager::WPrintManager(QObject* parent) : QObject(parent) {}

WPrintManager::~WPrintManager()
{
    // A QPrinter is no QObject, so no parent would free it.
    delete m_printer;
}

WDesktop* WPrintManager::currentDesktop()
{
    QWidget* environment = WDrawableServices::current().currentEnvironmentWidget();
    const WDrawableEnvironments* environments = WDrawableEnvironments::current();
    if (!environment || !environments)
        return nullptr;
    // A current environment whose document widget is not a desktop widget gives null here, the
    // same as having no document.
    auto* widget = qobject_cast<WDesktopWidget*>(environments->documentWidgetOf(environment));
    return widget ? widget->desktop() : nullptr;
}

bool WPrintManager::setupPrintDevice()
{
    if (!WDrawableServices::current().currentEnvironmentWidget())
        return false;
    return setupPrintDevice(currentDesktop());
}

bool WPrintManager::setupPrintDevice(WDesktop* desktop)
{
    // Each set-up starts afresh, so no range, order or output file carries over from the last one.
    // A pointer taken earlier from printer() is invalid from here on. The printer is replaced even
    // if the method then returns false for want of a desktop.
    delete m_printer;
    m_printer = new QPrinter(QPrinter::ScreenResolution);
    if (!desktop)
        return false;
    // The user's default paper (tenths of a millimetre) chooses the sheet.
    const int height = WDesktopWidget::paperSizeDefault().height();
    // A4 stands for every height not listed. The match is exact: 2790 gives Letter, but 2800 stays
    // A4.
    QPageSize size(QPageSize::A4);
    switch (height) {
    case 2670: size = QPageSize(QPageSize::Executive); break;
    case 3560: size = QPageSize(QPageSize::Legal); break;
    case 2790: size = QPageSize(QPageSize::Letter); break;
    default: break;
    }
    m_printer->setPageSize(size);
    m_printer->setPageOrientation(desktop->orientation() == Qt::Vertical ? QPageLayout::Portrait
                                                                         : QPageLayout::Landscape);
    return true;
}

bool WPrintManager::showPrintDialog()
{
    if (!setupPrintDevice())
        return false;
    const WDesktop* desktop = currentDesktop();
    if (!desktop)
        return false;
    // The dialog works on the printer itself, so the range and order chosen in it are what
    // pagesToPrint finds later.
    QPrintDialog dialog(m_printer, nullptr);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, desktop->pageCount());
    dialog.setFromTo(1, desktop->pageCount());
    return dialog.exec() == QDialog::Accepted;
}

void WPrintManager::printDocument()
{
    if (!m_printer || !WDrawableServices::current().currentEnvironmentWidget()) {
        qWarning("WPrintManager::printDocument: Attempted to print without setting up print device.");
        return;
    }
    if (WDesktop* desktop = currentDesktop())
        printDocument(desktop);
}

void WPrintManager::printDocument(WDesktop* desktop)
{
    if (!m_printer) {
        qWarning("WPrintManager::printDocument: Attempted to print without setting up print device.");
        return;
    }
    if (!desktop)
        return;
    const QList<WPage*> pages = pagesToPrint(*desktop);
    QPainter painter;
    if (!painter.begin(m_printer))
        return;
    m_printing = true;
    bool first = true;
    for (WPage* page : pages) {
        // Beginning the painter has already opened the first sheet; asking for a new one before
        // the first page would put out a blank sheet.
        if (!first)
            m_printer->newPage();
        first = false;
        // Must be set before configurePainter, which takes its sizes from this page.
        m_currentPage = page;
        // Each drawable of the page draws through its matrix relative to
        // the widget; the page's own inverse makes that relative to the
        // page, which the sheet's scale then places.
        // A page far from the screen dropped its words: it makes them for
        // the sheet and lets them go again after it, so that a long
        // document is printed without holding every page's words at once.
        QList<WSubdocument*> dropped;
        // Only regions whose words were missing and could be made are noted, so those that had
        // their words already keep them after printing.
        for (WSubdocument* body : page->findChildren<WSubdocument*>(QString(), Qt::FindDirectChildrenOnly))
            if (body->wordsDropped() && body->wakeWords())
                dropped.append(body);
        configurePainter(*page, painter);
        // In a matrix product the left factor applies first: widget coordinates become page
        // coordinates, and the fit just set by configurePainter takes those to the sheet.
        painter.setTransform(page->inverseWidgetMatrix() * painter.transform());
        page->printContents(painter);
        for (WSubdocument* body : std::as_const(dropped))
            body->dropWords();
    }
    painter.end();
    m_printing = false;
}

void WPrintManager::configurePainter(const WDrawable& drawable, QPainter& painter) const
{
    if (!m_currentPage || !m_printer) {
        qWarning("WPrintManager::configurePainter called when current page is invalid");
        return;
    }
    painter.resetTransform();
    const QRect device = m_printer->pageLayout().paintRectPixels(m_printer->resolution());
    // Width and height are limited separately, so the target area is never larger than the page's
    // own size, however large the sheet.
    const QSize available = device.size().boundedTo(m_currentPage->size());
    const QSize contents = m_currentPage->contentsSize();
    if (contents.isEmpty())
        return;
    const double sx = double(available.width()) / contents.width();
    const double sy = double(available.height()) / contents.height();
    double scale;
    QPoint offset;
    // The smaller scale is taken so that the contents fit both ways, and the spare room is halved.
    // With 600 by 800 available and contents of 600 by 1000, sx is 1 and sy is 0.8; the width
    // shrinks to 480 and the offset is 60 across, 0 down.
    if (sy < sx) {
        scale = sy;
        offset = QPoint((available.width() - int(contents.width() * sy)) / 2, 0);
    } else {
        scale = sx;
        offset = QPoint(0, (available.height() - int(contents.height() * sx)) / 2);
    }
    // QTransform applies the later call first, so points are scaled and then shifted; the offset
    // therefore counts in device pixels and is not scaled.
    QTransform transform;
    transform.translate(offset.x(), offset.y());
    transform.scale(scale, scale);
    painter.setTransform(drawable.relativeMatrix(m_currentPage) * transform);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

QList<WPage*> WPrintManager::pagesToPrint(const WDesktop& desktop) const
{
    QList<WPage*> pages;
    if (!m_printer)
        return pages;
    const int n = desktop.pageCount();
    int from = 1;
    int to = n;
    // A first page of 0 means that no range was given, so the whole document is printed.
    if (m_printer->printRange() == QPrinter::PageRange && m_printer->fromPage() > 0) {
        from = m_printer->fromPage();
        to = m_printer->toPage();
    }
    const bool reverse = m_printer->pageOrder() == QPrinter::LastPageFirst;
    const int step = reverse ? -1 : 1;
    // Page numbers count from 1 here, while the desktop counts from 0. Pages 2 to 4 in reverse
    // order come out as 4, 3, 2; a range of 4 to 9 in a document of 5 pages gives 4 and 5.
    for (int i = reverse ? to : from; reverse ? i >= from : i <= to; i += step) {
        if (i <= 0)
            break;
        if (i <= n)
            if (WPage* page = desktop.page(i - 1))
                pages.append(page);
    }
    return pages;
}

// The meta-object code of this class, compiled with it.
#include "moc_WPrintManager.cpp"
