/*
 * Prints a five-page document to PDF and holds the result against one expected page list at three
 * points: the pages the manager picks, the pages that paint themselves, and the pages found in the
 * file. Each page carries a drawable that logs its name when painted, and that log is shared by
 * the whole file, so it is emptied before every test. Further tests cover printing before a print
 * device is set up and the orientation handed to the printer.
 */
#include "PellixGuiApp.h"
#include "WTestRegistry.h"

#include "WDesktop.h"
#include "WPage.h"
#include "WPrintManager.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// Notes the order in which pages print their content.
QStringList& printed()
{
    // One list lives for the whole run, so names from an earlier test stay until init() clears
    // them.
    static QStringList list;
    return list;
}

class PrintMark : public WDrawable
{
public:
    using WDrawable::WDrawable;
    void drawContents(QPainter& painter) override
    {
        // Every paint adds an entry, so a page painted twice shows up as a duplicate and fails the
        // comparison.
        printed().append(objectName());
        painter.fillRect(QRect(QPoint(0, 0), contentsSize()), Qt::black);
    }
};

// Counts page objects by searching the raw file. The lookahead keeps "/Type /Pages", the page tree
// node, out of the count. A file that cannot be opened gives -1, which no expected list size can
// equal.
int pdfPageCount(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so binary streams in the PDF cannot break the
    // conversion.
    const QString text = QString::fromLatin1(f.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}
} // namespace

// Printing a document's pages to a PDF file in the range and order chosen.
class tst_WPrintManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<WPrintManager> m_manager;
    std::unique_ptr<WDesktop> m_desktop;
    QTemporaryDir m_dir;

private slots:
    void init()
    {
        m_manager = std::make_unique<WPrintManager>();
        m_desktop = std::make_unique<WDesktop>(5, WDesktop::PageBreakLayout, QSize(2100, 2970), QColor(Qt::white),
                                               QColor(Qt::gray), QRect(100, 100, 100, 100), nullptr);
        for (int i = 0; i < m_desktop->pageCount(); ++i) {
            auto* mark = new PrintMark(m_desktop->page(i));
            // Names count from 1 as print ranges do: the page at index 0 logs "1".
            mark->setObjectName(QString::number(i + 1));
            mark->setGeometry(200, 200, 300, 300);
        }
        // Cleared last, so anything painted while the document was being built is not counted.
        printed().clear();
    }

    void cleanup()
    {
        m_desktop.reset();
        m_manager.reset();
    }

    void pagesFollowTheRangeAndOrder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QStringList>("pages");
        // A "from" of 0 means that the test sets no range at all.
        QTest::newRow("all") << 0 << 0 << false << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("all reversed") << 0 << 0 << true << QStringList{"5", "4", "3", "2", "1"};
        QTest::newRow("2-4 reversed") << 2 << 4 << true << QStringList{"4", "3", "2"};
        QTest::newRow("4-9") << 4 << 9 << false << QStringList{"4", "5"};
        // The range is cut to the five existing pages before it is reversed, so printing starts at
        // 5, not 9.
        QTest::newRow("4-9 reversed") << 4 << 9 << true << QStringList{"5", "4"};
    }
    void pagesFollowTheRangeAndOrder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, reverse);
        QFETCH(QStringList, pages);
        // Setup comes first because the range, order and output file are set on the printer it
        // prepares.
        QVERIFY(m_manager->setupPrintDevice(m_desktop.get()));
        QPrinter* printer = m_manager->printer();
        // The row name becomes the file name, so each row counts the pages of its own PDF.
        const QString file = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        if (from > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(from, to);
        }
        printer->setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        QStringList chosen;
        // A page missing from the desktop's list would have index -1 and appear as "0", which
        // matches no row.
        for (WPage* page : m_manager->pagesToPrint(*m_desktop))
            chosen.append(QString::number(m_desktop->listPages().indexOf(page) + 1));
        QCOMPARE(chosen, pages);

        m_manager->printDocument(m_desktop.get());
        QVERIFY(!m_manager->isPrinting());
        QCOMPARE(printed(), pages);
        QCOMPARE(pdfPageCount(file), int(pages.size()));
    }

    void printingWithoutAPrinterDoesNothing()
    {
        // The expected warning must be announced before the call, and the test fails if it never
        // arrives.
        QTest::ignoreMessage(QtWarningMsg,
                             "WPrintManager::printDocument: Attempted to print without setting up print device.");
        m_manager->printDocument(m_desktop.get());
        QVERIFY(printed().isEmpty());
        QPainter painter;
        QTest::ignoreMessage(QtWarningMsg, "WPrintManager::configurePainter called when current page is invalid");
        m_manager->configurePainter(*m_desktop, painter);
    }

    void theOrientationFollowsTheDocument()
    {
        m_desktop->setOrientation(Qt::Horizontal);
        QVERIFY(m_manager->setupPrintDevice(m_desktop.get()));
        QCOMPARE(m_manager->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        m_desktop->setOrientation(Qt::Vertical);
        // Setup runs again after the change, since that is the step expected to carry the
        // document's orientation to the printer.
        QVERIFY(m_manager->setupPrintDevice(m_desktop.get()));
        QCOMPARE(m_manager->printer()->pageLayout().orientation(), QPageLayout::Portrait);
        QVERIFY(!m_manager->setupPrintDevice(nullptr));
    }
};

PARLANCE_TEST(tst_WPrintManager)
#include "tst_WPrintManager.moc"
