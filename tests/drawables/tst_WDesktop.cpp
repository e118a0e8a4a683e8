/*
 * Checks a desktop that lays out pages, the widget that shows and scrolls it, and a drawable
 * filled with one colour. QTest runs each private slot as a test, and a slot ending in _data fills
 * the table whose rows the slot of the same name fetches one at a time. Desktop tests build a
 * WDesktop without a widget and compare page positions, signals or a copy loaded from saved XML.
 * Widget tests reach the desktop through WDesktopWidget, so its viewport and resizing take part.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDrawableViewport.h"
#include "WScrollBar.h"
#include "WPage.h"
#include "WSolidColor.h"
#include "WXmlSerializer.h"

#include <QSignalSpy>
#include <QTest>

// Solid colours, the desktop's page layouts and saved settings, and the
// desktop widget's paper.
class tst_WDesktop : public QObject
{
    Q_OBJECT
private slots:
    void layouts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("places"); // top left of each page, "-" when hidden
        // One page with its padding needs 10 + 100 + 10 = 120 by 220. Three stacked pages share
        // the padding between them: 3 x 200 + 4 x 10 = 640 high, with tops at 10, 220 and 430.
        QTest::addColumn<QSize>("contents");
        // Paper 100 x 200, padding 10.
        QTest::newRow("page break") << 0 << 3 << 1 << 0 << int(Qt::Vertical) << "10,10 10,220 10,430"
                                    << QSize(120, 640);
        QTest::newRow("print one") << 1 << 3 << 1 << 1 << int(Qt::Vertical) << "- 10,10 -" << QSize(120, 220);
        // Page 0 is hidden and takes no room, so page 1 starts at 10 and page 2 at 10 + 100 + 10 =
        // 120.
        QTest::newRow("print two across") << 1 << 3 << 2 << 1 << int(Qt::Horizontal) << "- 10,10 120,10"
                                          << QSize(230, 220);
        QTest::newRow("print two down") << 1 << 3 << 2 << 0 << int(Qt::Vertical) << "10,10 10,220 -"
                                        << QSize(120, 430);
        QTest::newRow("print four, two columns")
            << 1 << 4 << 4 << 0 << int(Qt::Vertical) << "10,10 120,10 10,220 120,220" << QSize(230, 430);
        // Three pages fill a grid of two by two row by row, and the empty fourth cell still counts
        // in the contents size.
        QTest::newRow("print three, two rows")
            << 1 << 3 << 3 << 0 << int(Qt::Horizontal) << "10,10 120,10 10,220" << QSize(230, 430);
        // Three pages are asked for, yet the list of pages must hold a single one: a hidden page
        // would add a dash to the text.
        QTest::newRow("continuous keeps one page") << 2 << 3 << 1 << 0 << int(Qt::Vertical) << "10,10"
                                                   << QSize(120, 220);
    }
    void layouts()
    {
        QFETCH(int, mode);
        QFETCH(int, pages);
        QFETCH(int, display);
        QFETCH(int, first);
        QFETCH(int, orientation);
        QFETCH(QString, places);
        QFETCH(QSize, contents);
        WDesktop d(pages, mode, QSize(100, 200), Qt::white, Qt::gray, QRect(QPoint(5, 5), QPoint(5, 5)), nullptr);
        d.setPagesToDisplay(display);
        d.setOrientation(Qt::Orientation(orientation));
        d.setFirstPage(first);
        QStringList got;
        for (WPage* p : d.listPages())
            got << (p->visible() ? QString("%1,%2").arg(p->left()).arg(p->top()) : QString("-"));
        QCOMPARE(got.join(' '), places);
        QCOMPARE(d.contentsSize(), contents);
    }

    void addAndRemovePagesSignal()
    {
        WDesktop d(1, WDesktop::PageBreakLayout, QSize(100, 200), Qt::white, Qt::gray, QRect(), nullptr);
        QSignalSpy added(&d, &WDesktop::pagesAdded);
        QSignalSpy removed(&d, &WDesktop::pagesRemoved);
        d.addPages(2);
        QCOMPARE(d.pageCount(), 3);
        QCOMPARE(added.first(), QVariantList({2, 2, 3}));
        // A count of -1 takes every page from index 1 on, so three pages become one. The signal
        // passes the -1 on as given and ends with the number of pages left.
        d.removePages(1, -1);
        QCOMPARE(d.pageCount(), 1);
        QCOMPARE(removed.first(), QVariantList({1, -1, 1}));
        d.removePages(5, 1); // out of range: nothing
        QCOMPARE(removed.count(), 1);
    }

    void settingsSurviveSaveAndLoad()
    {
        WDesktop d(2, WDesktop::PrintLayout, QSize(2100, 2970), QColor(250, 250, 240), Qt::darkGray,
                   QRect(QPoint(100, 120), QPoint(130, 140)), nullptr);
        d.setShowPlurals(false);
        d.setShowPronouns(false);
        d.setLineColor(Qt::red);
        d.setSkinTone(3);
        d.setLanguage("French");
        d.setZoomMode(-1);
        d.setRestrictedMode(true);
        WXmlSerializer s;
        d.serialize(s);
        WDrawable holder;
        QList<QPointer<WDrawable>> list;
        QVERIFY(WXmlSerializer::deserializeDrawables(s.toString(), list, &holder));
        // An empty list gives a null pointer here, and so does a drawable of another type, so the
        // check that follows covers both before copy is used.
        auto* copy = qobject_cast<WDesktop*>(list.value(0).data());
        QVERIFY(copy);
        QCOMPARE(copy->paperSize(), QSize(2100, 2970));
        QCOMPARE(copy->paperColor(), QColor(250, 250, 240));
        QCOMPARE(copy->color(), QColor(Qt::darkGray));
        QCOMPARE(copy->viewMode(), int(WDesktop::PrintLayout));
        QCOMPARE(copy->margins(), QRect(QPoint(100, 120), QPoint(130, 140)));
        // The tense setting was not touched, so it has to come back true beside the two that were
        // turned off.
        QVERIFY(!copy->showPlurals() && !copy->showPronouns() && copy->showTense());
        QCOMPARE(copy->lineColor(), QColor(Qt::red));
        QCOMPARE(copy->skinTone(), 3);
        QCOMPARE(copy->language(), QString("French"));
        QCOMPARE(copy->zoomMode(), -1);
        QVERIFY(copy->restrictedMode());
        // Pages are rebuilt, not saved.
        QCOMPARE(copy->pageCount(), 1);
        QCOMPARE(copy->page(0)->paperSize(), QSize(2100, 2970));
    }

    void damagedViewModeFallsBackToPageBreak()
    {
        WDesktop d(1, WDesktop::PageBreakLayout, QSize(100, 100), Qt::white, Qt::gray, QRect(), nullptr);
        WXmlSerializer s;
        d.serialize(s);
        // The node is changed before toString, so the text that is loaded carries view mode 7,
        // outside the 0 to 2 that the layouts rows use.
        s.firstChildDrawableNode().firstChildElement("ViewMode").firstChild().setNodeValue("7");
        WDrawable holder;
        QList<QPointer<WDrawable>> list;
        WXmlSerializer::deserializeDrawables(s.toString(), list, &holder);
        auto* copy = qobject_cast<WDesktop*>(list.value(0).data());
        QCOMPARE(copy->viewMode(), int(WDesktop::PageBreakLayout));
        QVERIFY(copy->contentsSize().isValid());
    }

    void solidColourIsOnePixelStretched()
    {
        WSolidColor c(nullptr, Qt::green);
        QCOMPARE(c.bufferPixmap().size(), QSize(1, 1));
        QVERIFY(c.bufferOverridden());
        QVERIFY(c.bufferProtected());
        c.setColor(Qt::blue);
        QCOMPARE(c.bufferPixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
        // The buffer stays one pixel, but the contents size follows the geometry until a size is
        // set explicitly; from then on the explicit size is reported.
        c.setGeometry(0, 0, 30, 40);
        QCOMPARE(c.contentsSize(), QSize(30, 40));
        c.setContentsSize(QSize(3, 4));
        QCOMPARE(c.contentsSize(), QSize(3, 4));
    }

    // The paper of the stored length and width; a length of none of the
    // four known papers is the paper stored, not one of no size.
    void paperSizes_data()
    {
        // The strings come as length then width, while QSize takes width then height, so the
        // numbers in a row appear swapped.
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QSize>("paper");
        QTest::newRow("A4") << "2970" << "2100" << QSize(2100, 2970);
        QTest::newRow("US Letter") << "2790" << "2160" << QSize(2160, 2790);
        QTest::newRow("US Legal") << "3560" << "2160" << QSize(2160, 3560);
        QTest::newRow("US Executive") << "2670" << "1840" << QSize(1840, 2670);
        QTest::newRow("A5 as stored") << "2100" << "1480" << QSize(1480, 2100);
        QTest::newRow("A3 as stored") << "4200" << "2970" << QSize(2970, 4200);
        QTest::newRow("nothing stored") << "" << "" << QSize(2100, 2970);
        // An unreadable length drops the stored width as well: 1480 is ignored and the result is
        // the same as for nothing stored.
        QTest::newRow("damaged length") << "long" << "1480" << QSize(2100, 2970);
        // An unreadable width is replaced alone. The stored length 2100 stays as the height and
        // the width falls back to 2100, which makes a square.
        QTest::newRow("damaged width") << "2100" << "wide" << QSize(2100, 2100);
    }
    void paperSizes()
    {
        QFETCH(QString, length);
        QFETCH(QString, width);
        QFETCH(QSize, paper);
        const QSize got = WDesktopWidget::paperSizeFor(length, width);
        QCOMPARE(got, paper);
        QVERIFY(got.width() > 0 && got.height() > 0);
    }

    // The desktop is scrolled by the widget's viewport: one page fits the
    // window, more pages in the page-break layout bring the vertical bar.
    void desktopWidgetScrollsTheDesktop()
    {
        WDesktopWidget w;
        w.resize(300, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        WDrawableViewport* v = w.viewport();
        QVERIFY(v);
        QCOMPARE(v->geometry(), QRect(0, 0, 300, 400));
        QCOMPARE(v->scrolledDrawable(), w.desktop());
        QCOMPARE(w.desktop()->parentDrawable(), v->container());
        QVERIFY(!v->vScrollVisible());
        const QRect one = w.desktop()->geometry();
        QVERIFY2(one.height() <= 400 && one.width() <= 300,
                 qPrintable(QStringLiteral("%1x%2").arg(one.width()).arg(one.height())));
        // The desktop now stacks 1 + 3 = 4 pages, taller than the 400 of the window. The
        // horizontal bar must stay away, so the vertical bar may not push the page out of the
        // width.
        w.desktop()->setViewMode(WDesktop::PageBreakLayout);
        w.desktop()->addPages(3);
        QVERIFY(v->vScrollVisible());
        QVERIFY(!v->hScrollVisible());
        QVERIFY(w.desktop()->geometry().height() > 400);
        // Scrolling moves the desktop itself upwards inside the container, which is why its top
        // turns negative.
        v->setScrollY(v->yScrollBar()->maximum());
        QVERIFY(w.desktop()->geometry().top() < 0);
        w.resize(200, 400);
        QCOMPARE(v->geometry(), QRect(0, 0, 200, 400));
    }

    // In the print layout the pages shown follow pages added or removed.
    void printLayoutFollowsPageCount_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("change"); // "add N at I" or "remove I"
        QTest::addColumn<int>("first");
        // There are four pages, 0 to 3, before the change. A page added at 2 becomes the first
        // shown; a removal shows the index before it, 3 - 1 = 2 or 1 - 1 = 0, and removing page 0
        // is held at 0 instead of -1.
        QTest::newRow("added page is shown") << int(WDesktop::PrintLayout) << "add 1 at 2" << 2;
        QTest::newRow("removed page: the one before it") << int(WDesktop::PrintLayout) << "remove 3" << 2;
        QTest::newRow("removed page after the first shown") << int(WDesktop::PrintLayout) << "remove 1" << 0;
        QTest::newRow("removed first page stays at 0") << int(WDesktop::PrintLayout) << "remove 0" << 0;
        QTest::newRow("page break layout does not follow") << int(WDesktop::PageBreakLayout) << "add 1 at 2" << 0;
    }
    void printLayoutFollowsPageCount()
    {
        QFETCH(int, mode);
        QFETCH(QString, change);
        QFETCH(int, first);
        WDesktopWidget w;
        w.resize(300, 400);
        WDesktop* d = w.desktop();
        d->addPages(3);
        d->setViewMode(mode);
        // Set after the pages and the mode, so that each row starts from page 0 whatever the
        // earlier calls did to the first page.
        d->setFirstPage(0);
        const QStringList words = change.split(' ');
        // "add 1 at 2" splits into four words, with the count at 1 and the index at 3. "remove 3"
        // has the index at 1, and the count is fixed at one page.
        if (words.first() == "add")
            d->addPages(words.at(1).toInt(), words.at(3).toInt());
        else
            d->removePages(words.at(1).toInt(), 1);
        QCOMPARE(d->firstPage(), first);
    }

    void desktopWidgetShowsOnePage()
    {
        WDesktopWidget w;
        w.resize(300, 400);
        QVERIFY(w.desktop());
        QCOMPARE(w.desktop()->pageCount(), 1);
        QVERIFY(w.desktop()->paperSize().width() > 0);
        QSignalSpy spy(&w, &WDesktopWidget::currentFilenameChanged);
        w.setCurrentFilename("a.doc");
        // Setting the name it already has must not signal again, so two calls leave one signal.
        w.setCurrentFilename("a.doc");
        QCOMPARE(spy.count(), 1);
    }
};

// A class with Q_OBJECT declared in a .cpp needs its moc output included in the same file, after
// the class; QTest finds the slots through it.
PARLANCE_TEST(tst_WDesktop)
#include "tst_WDesktop.moc"
