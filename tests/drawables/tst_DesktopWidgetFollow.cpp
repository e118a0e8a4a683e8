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
