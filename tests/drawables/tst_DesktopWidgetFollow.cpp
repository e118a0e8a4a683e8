#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDrawableViewport.h"
#include "WPage.h"

#include <QSignalSpy>
#include <QTest>

// The document widget in the print layout follows the text cursor from
// page to page, and a copy of it finds its own viewport and desktop.
class tst_DesktopWidgetFollow : public QObject
{
    Q_OBJECT
private slots:
    void followsTheCursor_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("fromPage");
        QTest::addColumn<int>("toPage");
        QTest::addColumn<int>("firstPage");
        QTest::newRow("two shown, down to a hidden page") << 2 << 0 << 3 << 2;
        QTest::newRow("one shown, down to a hidden page") << 1 << 0 << 3 << 3;
        QTest::newRow("to a page already shown") << 2 << 0 << 1 << 0;
    }
    void followsTheCursor()
    {
        QFETCH(int, shown);
        QFETCH(int, fromPage);
        QFETCH(int, toPage);
        QFETCH(int, firstPage);
        WDesktopWidget w;
        w.resize(600, 400);
        w.show();
        WDesktop* desktop = w.desktop();
        desktop->addPages(3);
        desktop->setPagesToDisplay(shown);
        desktop->setViewMode(WDesktop::PrintLayout);
        desktop->setFirstPage(0);
        // Stand-ins for the text bodies on two pages.
        auto* from = new WDrawable(desktop->page(fromPage));
        auto* to = new WDrawable(desktop->page(toPage));
        w.pageDocumentChanged(from, to);
        QCOMPARE(desktop->firstPage(), firstPage);
        // And back up again.
        w.pageDocumentChanged(to, from);
        QCOMPARE(desktop->firstPage(), firstPage == 0 ? 0 : fromPage);
    }

    void onlyInThePrintLayout()
    {
        WDesktopWidget w;
        w.show();
        WDesktop* desktop = w.desktop();
        desktop->addPages(3);
        desktop->setViewMode(WDesktop::PageBreakLayout);
        auto* from = new WDrawable(desktop->page(0));
        auto* to = new WDrawable(desktop->page(3));
        w.pageDocumentChanged(from, to);
        QCOMPARE(desktop->firstPage(), 0);
        w.pageDocumentChanged(nullptr, to);
        QCOMPARE(desktop->firstPage(), 0);
    }

    // A zoom scales the page shown: at 100 the document's width fills the
    // window, at 200 the page is twice as large, at 50 half; the whole page
    // fills the window's height. The desktop keeps the zoom; 0 changes
    // nothing.
    void zoomScalesThePage_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<double>("widthOfWindow");
        QTest::addColumn<double>("heightOfWindow");
        // The window is 1000 x 800; an A4 page is about 0.7 as wide as high.
        QTest::newRow("100") << 100 << 0.97 << -1.0;
        QTest::newRow("200") << 200 << 1.94 << -1.0;
        QTest::newRow("50") << 50 << 0.485 << -1.0;
        QTest::newRow("whole page") << -1 << -1.0 << 1.0;
    }
    void zoomScalesThePage()
    {
        QFETCH(int, zoom);
        QFETCH(double, widthOfWindow);
        QFETCH(double, heightOfWindow);
        WDesktopWidget w;
        w.resize(1000, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        WDesktop* desktop = w.desktop();
        QCOMPARE(desktop->pageCount(), 1);
        w.zoomTo(zoom);
        QCOMPARE(desktop->zoomMode(), zoom);
        const QSize shown = desktop->geometry().size();
        if (widthOfWindow > 0)
            QVERIFY2(qAbs(shown.width() / 1000.0 - widthOfWindow) < 0.03 * widthOfWindow,
                     qPrintable(QStringLiteral("%1 px wide").arg(shown.width())));
        if (heightOfWindow > 0)
            QVERIFY2(qAbs(shown.height() / 800.0 - heightOfWindow) < 0.03,
                     qPrintable(QStringLiteral("%1 px high").arg(shown.height())));
        // Kept when the window changes its shape.
        w.resize(1200, 800);
        QCOMPARE(desktop->zoomMode(), zoom);
        if (widthOfWindow > 0)
            QVERIFY2(qAbs(desktop->geometry().width() / 1200.0 - widthOfWindow) < 0.03 * widthOfWindow,
                     qPrintable(QStringLiteral("%1 px wide").arg(desktop->geometry().width())));
        const QRect before = desktop->geometry();
        w.zoomTo(0);
        QCOMPARE(desktop->zoomMode(), zoom);
        QCOMPARE(desktop->geometry(), before);
    }

    void copyFindsItsMembers()
    {
        WDesktopWidget w;
        w.setCurrentFilename(QStringLiteral("/docs/story.pdoc"));
        w.setDocumentTitle(QStringLiteral("Story"));
        w.desktop()->addPages(1);
        WDesktopWidget copy(w, true);
        QVERIFY(copy.viewport());
        QVERIFY(copy.desktop());
        QVERIFY(copy.viewport() != w.viewport());
        QVERIFY(copy.desktop() != w.desktop());
        QCOMPARE(copy.desktop()->pageCount(), 2);
        QCOMPARE(copy.currentFilename(), QStringLiteral("/docs/story.pdoc"));
        QCOMPARE(copy.documentTitle(), QStringLiteral("Story"));
        QSignalSpy renamed(&copy, &WDesktopWidget::currentFilenameChanged);
        copy.setCurrentFilename(QStringLiteral("/docs/story.pdoc"));
        QCOMPARE(renamed.count(), 0);
    }
};

PARLANCE_TEST(tst_DesktopWidgetFollow)
#include "tst_DesktopWidgetFollow.moc"
