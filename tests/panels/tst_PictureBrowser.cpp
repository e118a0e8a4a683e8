#include "WTestRegistry.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "WFileBrowserModel.h"
#include "WGraphicBrowser.h"
#include "WGraphicBrowserBody.h"
#include "WGraphicBrowserItemDelegate.h"
#include "WFileBrowserProxyModel.h"
#include "WGraphicBrowserProxyModel.h"
#include "WGraphicThumbnailView.h"
#include "WSpeakingThumbnailView.h"
#include "WTabbedDockWidget.h"
#include "WThumbnailWorkerThread.h"
#include "WEmfReader.h"
#include "WSymbolChooser.h"
#include "WSymbolChooserModel.h"
#include <QImage>
#include <QPainter>
#include <QPicture>

namespace {

QByteArray svg(int width, int height)
{
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2'>"
                          "<rect width='%1' height='%2' fill='red'/></svg>")
        .arg(width)
        .arg(height)
        .toUtf8();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList shownNames(const QAbstractItemModel* model, const QModelIndex& root)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(root); ++r)
        out << model->index(r, 0, root).data().toString();
    return out;
}

// Counts a widget's show and hide events.
class ShowHideCounter : public QObject
{
public:
    int changes = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            ++changes;
        return QObject::eventFilter(watched, event);
    }
};

// A list that hands out its rows 20 at a time, as a model that fetches
// more when the view reaches its end.
class FetchingList : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;
    int shown = 20;
    int fetches = 0;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : qMin(shown, QStringListModel::rowCount());
    }
    bool canFetchMore(const QModelIndex& parent) const override
    {
        return !parent.isValid() && shown < QStringListModel::rowCount();
    }
    void fetchMore(const QModelIndex& parent) override
    {
        if (!canFetchMore(parent))
            return;
        ++fetches;
        const int more = qMin(20, QStringListModel::rowCount() - shown);
        beginInsertRows(QModelIndex(), shown, shown + more - 1);
        shown += more;
        endInsertRows();
    }
};

} // namespace

class tst_PictureBrowser : public QObject
{
    Q_OBJECT

private slots:
    // The pictures named from the program's icons folder are shipped and
    // draw: without them every folder in the browser was an empty tile and
    // the chooser's "no symbol" choice showed nothing.
    void programPicturesDraw_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("a folder without its own picture") << WFileBrowserModel().defaultFolderPicture();
        WSymbolChooser chooser;
        chooser.initialise();
        QTest::newRow("no symbol") << chooser.model()->noSymbolEntry().main();
    }
    void programPicturesDraw()
    {
        QFETCH(QString, path);
        // The name the program asks for, in the icons folder this build ships.
        QFile file(QStringLiteral(PARLANCE_BINARY_DIR) + QStringLiteral("/bin/img/") + QFileInfo(path).fileName());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QPicture picture;
        QString error;
        QVERIFY2(WEmfReader::read(file.readAll(), picture, &error), qPrintable(error));
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            const QRect box = picture.boundingRect();
            painter.scale(64.0 / box.width(), 64.0 / box.height());
            painter.drawPicture(-box.topLeft(), picture);
        }
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY2(ink > 64 * 64 / 10, qPrintable(QString::number(ink)));
    }

    // Names as the browser shows them (display) and as tool tips.
    void glossedNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("metafile without gloss") << "other/Cat_01.EMF" << "cat_01" << "cat_01";
        QTest::newRow("raster without gloss") << "other/Dog.PNG" << "dog" << "dog.png";
        QTest::newRow("gloss") << "pics/animals/cat.svg" << "pussy cat" << "pussy cat";
        QTest::newRow("gloss xxx shows the file") << "pics/animals/dog.svg" << "dog" << "dog.svg";
        QTest::newRow("long gloss cut at 25") << "pics/animals/owl.svg" << "abcdefghijklmnopqrstuvwxy"
                                              << "abcdefghijklmnopqrstuvwxy";
        QTest::newRow("line without tab") << "pics/animals/bee.svg" << "Animals/Bee.svg" << "Animals/Bee.svg";
        QTest::newRow("exactly 25 characters") << "other/abcdefghijklmnopqrstuvwxy.svg"
                                               << "abcdefghijklmnopqrstuvwxy" << "abcdefghijklmnopqrstuvwxy";
    }
    void glossedNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, display);
        QFETCH(QString, toolTip);
        QTemporaryDir dir;
        const QString root = dir.path() + "/";
        QVERIFY(write(root + "glosses.txt", "Animals\\Cat.svg\t pussy cat \nanimals/dog.svg\txxx\n"
                                            "animals/owl.svg\tabcdefghijklmnopqrstuvwxyz and more\n"
                                            "Animals/Bee.svg\n"));
        WFileBrowserModel model;
        model.setGlossRoot(root + "pics/");
        QCOMPARE(model.loadGlosses(root + "glosses.txt"), 4);
        QCOMPARE(model.getGlossedFilename(root + file, true), display);
        QCOMPARE(model.getGlossedFilename(root + file, false), toolTip);
    }

    // Folder pictures are hidden (exact name only), folders come first, and
    // metafiles are offered only from the program's picture folders.
    void listingAndFilters()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        QVERIFY(write(root + "/b.svg", svg(10, 10)));
        QVERIFY(write(root + "/a.png", QByteArray()));
        QVERIFY(write(root + "/foldericon.emf", QByteArray()));
        QVERIFY(write(root + "/FolderIcon.emf", QByteArray()));
        QVERIFY(write(root + "/x.wmf", QByteArray()));
        QVERIFY(write(root + "/pellix_symbols/y.wmf", QByteArray()));
        QVERIFY(write(root + "/zfolder/foldericon.emf", QByteArray()));
        WFileBrowserModel files;
        files.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
        WGraphicBrowserProxyModel proxy;
        proxy.setSourceModel(&files);
        proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
        proxy.sort(0);
        QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
        const QModelIndex source = files.setRootPath(root);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        Q_UNUSED(source);
        QTRY_COMPARE(shownNames(&proxy, proxy.mapFromSource(files.index(root))),
                     QStringList({"pellix_symbols", "zfolder", "a", "b"}));
        // The plain proxy hides only the exact folder picture name; the
        // browser's also hides metafiles outside the program's folders.
        WFileBrowserProxyModel plain;
        plain.setSourceModel(&files);
        plain.setSortCaseSensitivity(Qt::CaseInsensitive);
        plain.sort(0);
        QCOMPARE(shownNames(&plain, plain.mapFromSource(files.index(root))),
                 QStringList({"pellix_symbols", "zfolder", "a", "b", "foldericon", "x"}));
        // A folder shows its own picture, else the default one.
        QCOMPARE(files.data(files.index(root + "/zfolder"), Qt::DecorationRole).toString(),
                 root + "/zfolder/foldericon.emf");
        QCOMPARE(files.data(files.index(root + "/pellix_symbols"), Qt::DecorationRole).toString(),
                 files.defaultFolderPicture());
        QCOMPARE(files.data(files.index(root + "/b.svg"), Qt::DecorationRole).toString(), root + "/b.svg");
        files.setRootPath(root + "/pellix_symbols");
        QTRY_COMPARE(shownNames(&proxy, proxy.mapFromSource(files.index(root + "/pellix_symbols"))),
                     QStringList({"y"}));
        // Switched off, the model gives nothing.
        files.setEnabled(false);
        QVERIFY(!files.data(files.index(root + "/b.svg"), Qt::DisplayRole).isValid());
    }

    // The browser offers folders and pictures only, whatever the case of
    // their suffixes; other files are hidden. The listing is the proxy's
    // order (folders first, then names), however the files arrive.
    void browserOffersPicturesOnly()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        for (const char* name : {"notes.txt", "Photo.JPG", "c.gif", "d.jpeg", "README", "b.svg"})
            QVERIFY(write(root + "/" + name, QByteArray("x")));
        QVERIFY(QDir().mkpath(root + "/album"));
        WFileBrowserModel files;
        files.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
        WGraphicBrowserProxyModel proxy;
        proxy.setSourceModel(&files);
        proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
        proxy.setDynamicSortFilter(true);
        proxy.sort(0);
        files.setRootPath(root);
        QTRY_COMPARE(shownNames(&proxy, proxy.mapFromSource(files.index(root))),
                     QStringList({"album", "b", "c", "d", "photo"}));
    }

    // Breaking a name into two lines that fit a cell.
    void nameLines()
    {
        const QFont font;
        const QFontMetrics metrics(font);
        const int word = metrics.horizontalAdvance("wordy");
        QStringList lines;
        WGraphicBrowserItemDelegate::formatTextForDisplay(metrics, 2 * word + metrics.horizontalAdvance("  "),
                                                          "wordy wordy wordy", 2, lines);
        QCOMPARE(lines, QStringList({"wordy wordy", "wordy"}));
        WGraphicBrowserItemDelegate::formatTextForDisplay(metrics, word, "extraordinarily", 2, lines);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.at(0).endsWith(".."));
        QVERIFY(metrics.horizontalAdvance(lines.at(0)) < word);
    }

    // A name too wide for its cell is cut where it stops fitting: the part
    // shown with ".." fits, one letter more would not; a cell too narrow
    // for even one letter shows nothing.
    void longNamesCutWhereTheyStopFitting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("widthOf");
        QTest::newRow("one letter fits") << "extraordinarily" << "e...";
        QTest::newRow("a few letters") << "extraordinarily" << "extra..";
        QTest::newRow("nearly all") << "extraordinarilyWW" << "extraordinarilyW";
        QTest::newRow("wide and narrow letters") << "WiWiWiWiWiWiWiWiWiWi" << "WiWiWiW....";
        QTest::newRow("second line") << "wordy extraordinarily" << "wordy.";
        QTest::newRow("nothing fits") << "extraordinarily" << ".";
    }
    void longNamesCutWhereTheyStopFitting()
    {
        QFETCH(QString, name);
        QFETCH(QString, widthOf);
        const QFont font;
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(widthOf);
        QStringList lines;
        WGraphicBrowserItemDelegate::formatTextForDisplay(metrics, width, name, 2, lines);
        // The words that fit whole, then the cut one.
        const QStringList words = name.split(QLatin1Char(' '));
        QString rest = words.last();
        QVERIFY(metrics.horizontalAdvance(rest) > width);
        QStringList whole = lines.mid(0, words.size() - 1);
        QCOMPARE(whole, words.mid(0, words.size() - 1));
        if (metrics.horizontalAdvance(QStringLiteral("..") + rest.left(1)) >= width) {
            QCOMPARE(lines.size(), words.size() - 1);
            return;
        }
        QCOMPARE(lines.size(), words.size());
        const QString cut = lines.last();
        QVERIFY(cut.endsWith(QStringLiteral("..")));
        const QString shown = cut.chopped(2);
        QVERIFY(!shown.isEmpty());
        QVERIFY(rest.startsWith(shown));
        QVERIFY(shown.size() < rest.size());
        QVERIFY(metrics.horizontalAdvance(cut) < width);
        QVERIFY(metrics.horizontalAdvance(rest.left(shown.size() + 1) + QStringLiteral("..")) >= width);
    }

    // Thumbnails: wide pictures fit the width, tall ones the height;
    // pictures that cannot be read are cached as null and paint nothing.
    void thumbnails()
    {
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath("wide.svg"), svg(200, 100)));
        QVERIFY(write(dir.filePath("broken.svg"), "not a picture"));
        QImage wide(QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
        QVERIFY(WGraphicBrowserItemDelegate::drawImageFromFile(dir.filePath("wide.svg"), wide));
        QCOMPARE(qAlpha(wide.pixel(20, 3)), 0);    // above the picture
        QVERIFY(qRed(wide.pixel(20, 20)) > 200);   // the picture, centred
        QVERIFY(qRed(wide.pixel(1, 20)) > 200);    // as wide as the cell
        QImage broken(QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!WGraphicBrowserItemDelegate::drawImageFromFile(dir.filePath("broken.svg"), broken));

        WGraphicBrowserItemDelegate delegate;
        // A paint's rendering budget that no loaded machine uses up: what
        // a paint renders itself is checked here, not when it stops.
        delegate.setPaintRenderBudget(600000);
        QSignalSpy missing(&delegate, &WGraphicBrowserItemDelegate::pixmapNotInCache);
        QPixmap pixmap(40, 40);
        QVERIFY(!delegate.drawPixmapFromFile(dir.filePath("wide.svg"), pixmap));
        QCOMPARE(missing.size(), 1);
        QVERIFY(delegate.isCached(dir.filePath("wide.svg")));
        QVERIFY(delegate.drawPixmapFromFile(dir.filePath("wide.svg"), pixmap));
        QVERIFY(!delegate.drawPixmapFromFile(dir.filePath("broken.svg"), pixmap));
        QVERIFY(delegate.isCached(dir.filePath("broken.svg")));
        // Known unreadable: a later paint neither reads it again nor asks
        // the workers for it.
        QCOMPARE(missing.size(), 2);
        QVERIFY(QFile::remove(dir.filePath("broken.svg")));
        QVERIFY(write(dir.filePath("broken.svg"), svg(200, 100)));
        QVERIFY(!delegate.drawPixmapFromFile(dir.filePath("broken.svg"), pixmap));
        QCOMPARE(missing.size(), 2);
        // With drawing of missing pictures off, a miss paints white.
        delegate.setDrawMissingPixmaps(false);
        QPixmap blank(40, 40);
        QVERIFY(!delegate.drawPixmapFromFile(dir.filePath("other.svg"), blank));
        QCOMPARE(blank.toImage().pixelColor(20, 20), QColor(Qt::white));
        QVERIFY(!delegate.isCached(dir.filePath("other.svg")));
        // The default cache holds 10 MiB.
        QCOMPARE(delegate.cacheLimitBytes(), qint64(10) << 20);
    }

    // Six workers share the uncached rows, row r to worker r mod 6; cached
    // pictures are not queued; workers fill the cache.
    void workersShareTheRows()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 13; ++i)
            QVERIFY(write(dir.filePath(QString("p%1.svg").arg(i, 2, 10, QChar('0'))), svg(30, 20)));
        WGraphicBrowser browser;
        WGraphicBrowserBody* body = browser.body();
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        body->setCurrentBrowserDir(dir.path());
        WSpeakingThumbnailView* view = body->view();
        QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(view->rootIndex()), 13, 30000);
        view->killWorkers();
        body->delegate()->clearCache();
        view->createWorkers();
        view->startCaching();
        QList<int> counts;
        for (WThumbnailWorkerThread* worker : view->workers())
            counts << worker->paths().size();
        QCOMPARE(counts, QList<int>({3, 2, 2, 2, 2, 2}));
        QVERIFY(view->workers().at(0)->paths().at(1).endsWith("p06.svg"));
        QTRY_VERIFY_WITH_TIMEOUT(!view->anyWorkerRunning(), 30000);
        // The thumbnails reach the cache through the GUI thread's events.
        for (int i = 0; i < 13; ++i)
            QTRY_VERIFY_WITH_TIMEOUT(body->delegate()->isCached(dir.filePath(QString("p%1.svg").arg(i, 2, 10, QChar('0')))), 30000);
        // A paint while the last thumbnails were still on their way to the
        // cache may have queued them once more: let those runs end first.
        QTRY_VERIFY_WITH_TIMEOUT(!view->anyWorkerRunning(), 30000);
        // Everything cached: no worker gets anything.
        view->startCaching();
        for (WThumbnailWorkerThread* worker : view->workers())
            QVERIFY(!worker->isBusy() && !worker->hasWork());
    }

    // Thumbnails the workers have rendered but the GUI thread has not yet
    // taken in are not handed out again: a look at the queues then (a
    // paint's check) would have the workers render them twice. A size
    // change drops those on their way, rendered at the old size.
    void thumbnailsOnTheirWayAreNotRenderedAgain()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < 13; ++i) {
            paths << dir.filePath(QString("p%1.svg").arg(i, 2, 10, QChar('0')));
            QVERIFY(write(paths.last(), svg(30, 20)));
        }
        WGraphicBrowser browser;
        WGraphicBrowserBody* body = browser.body();
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        body->setCurrentBrowserDir(dir.path());
        WSpeakingThumbnailView* view = body->view();
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 13);
        WGraphicBrowserItemDelegate* delegate = body->delegate();
        // Renders every picture and waits for the workers without taking
        // in what they hand back (a GUI thread busy elsewhere).
        const auto renderAllUntaken = [&] {
            view->killWorkers();
            delegate->clearCache();
            view->createWorkers();
            view->startCaching();
            QElapsedTimer clock;
            clock.start();
            while (view->anyWorkerRunning() && clock.elapsed() < 10000)
                QThread::msleep(5);
            QVERIFY(!view->anyWorkerRunning());
            for (const QString& path : std::as_const(paths))
                QVERIFY(!delegate->isCached(path));
        };
        renderAllUntaken();
        view->startCaching();
        for (WThumbnailWorkerThread* worker : view->workers())
            QVERIFY(!worker->isBusy() && !worker->hasWork());
        for (const QString& path : std::as_const(paths))
            QVERIFY(delegate->isCached(path));

        renderAllUntaken();
        delegate->clearCache();
        QCoreApplication::sendPostedEvents(delegate);
        for (const QString& path : std::as_const(paths))
            QVERIFY(!delegate->isCached(path));
    }

#ifdef Q_OS_UNIX
    // A worker handed a list that names the picture it is rendering (the
    // list was made before that thumbnail reached the cache) renders it
    // once. The picture is a pipe, so the worker holds it until the test
    // writes it.
    void pictureInHandIsNotRenderedTwice()
    {
        QTemporaryDir dir;
        const QString held = dir.filePath("held.svg");
        const QString other = dir.filePath("other.svg");
        QVERIFY(write(other, svg(30, 20)));
        QVERIFY(::mkfifo(QFile::encodeName(held).constData(), 0600) == 0);
        WGraphicBrowserItemDelegate delegate;
        WThumbnailWorkerThread worker(QSize(40, 40));
        QStringList made;
        connect(&worker, &WThumbnailWorkerThread::made, this,
                [&made](const QString& path, const QImage&) { made << QFileInfo(path).fileName(); },
                Qt::DirectConnection);
        worker.start(&delegate, {held});
        QElapsedTimer clock;
        clock.start();
        while (worker.hasWork() && clock.elapsed() < 10000)
            QThread::msleep(1);
        QVERIFY(worker.isBusy());
        worker.start(&delegate, {held, other});
        {
            // Opening the pipe waits for the worker to open its end.
            QFile pipe(held);
            QVERIFY(pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            // A second reading would find a file, not wait for the pipe.
            QVERIFY(QFile::remove(held));
            QVERIFY(write(held, svg(30, 20)));
            QCOMPARE(pipe.write(svg(30, 20)), qint64(svg(30, 20).size()));
        }
        clock.restart();
        while (worker.isBusy() && clock.elapsed() < 10000)
            QThread::msleep(5);
        QVERIFY(!worker.isBusy());
        QCOMPARE(made, QStringList({"held.svg", "other.svg"}));
        QCoreApplication::sendPostedEvents(&delegate);
        QVERIFY(delegate.isCached(held));
        QVERIFY(delegate.isCached(other));
    }
#endif

#ifdef Q_OS_UNIX
    // A worker handed a new list while it renders takes that list after the
    // picture in hand, without its caller waiting; the rest of the old list
    // is dropped. The picture in hand is a pipe, so the worker holds it
    // until the test writes it, however slow the machine.
    void runningWorkerTakesANewList()
    {
        QTemporaryDir dir;
        const QString held = dir.filePath("held.svg");
        QVERIFY(::mkfifo(QFile::encodeName(held).constData(), 0600) == 0);
        QStringList first{held};
        for (int i = 0; i < 60; ++i) {
            first << dir.filePath(QString("old%1.svg").arg(i));
            QVERIFY(write(first.last(), svg(300, 200)));
        }
        const QString wanted = dir.filePath("wanted.svg");
        QVERIFY(write(wanted, svg(30, 20)));
        WGraphicBrowserItemDelegate delegate;
        WThumbnailWorkerThread worker(QSize(200, 200));
        worker.start(&delegate, first);
        {
            // Opening the pipe waits for the worker to open its end.
            QFile pipe(held);
            QVERIFY(pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            worker.start(&delegate, {wanted}); // returns while the worker holds the pipe
            QCOMPARE(worker.paths(), QStringList{wanted});
            QCOMPARE(pipe.write(svg(30, 20)), qint64(svg(30, 20).size()));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!worker.isBusy() && !worker.hasWork(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(delegate.isCached(wanted), 30000);
        QVERIFY(delegate.isCached(held));
        int oldOnes = 0;
        for (const QString& path : first.mid(1))
            oldOnes += delegate.isCached(path) ? 1 : 0;
        QCOMPARE(oldOnes, 0);
    }
#endif

    // A worker never writes the cache itself: its thumbnails wait as
    // events of the delegate's thread, so the GUI thread never waits for a
    // lock a worker holds. A delegate deleted meanwhile drops them.
    void workersHandThumbnailsToTheGuiThread()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            paths << dir.filePath(QString("q%1.svg").arg(i));
            QVERIFY(write(paths.last(), svg(30, 20)));
        }
        paths << dir.filePath("gone.svg");
        WGraphicBrowserItemDelegate delegate;
        WThumbnailWorkerThread worker(QSize(40, 40));
        QSignalSpy made(&worker, &WThumbnailWorkerThread::made);
        // Waits without handling events, as a GUI thread busy elsewhere.
        const auto waitUntilIdle = [&worker] {
            QElapsedTimer clock;
            clock.start();
            while (worker.isBusy() && clock.elapsed() < 10000)
                QThread::msleep(5);
        };
        worker.start(&delegate, paths);
        QVERIFY(worker.isBusy());
        waitUntilIdle();
        QVERIFY(!worker.isBusy());
        QVERIFY(!worker.hasWork());
        // Started once: between lists the thread sleeps.
        QVERIFY(worker.isRunning());
        QCOMPARE(made.size(), 4);
        for (const QString& path : std::as_const(paths))
            QVERIFY(!delegate.isCached(path));
        QCoreApplication::sendPostedEvents(&delegate);
        for (const QString& path : std::as_const(paths))
            QVERIFY(delegate.isCached(path));
        QPixmap pixmap(40, 40);
        QVERIFY(delegate.drawPixmapFromFile(paths.first(), pixmap));
        QVERIFY(!delegate.drawPixmapFromFile(paths.last(), pixmap));

        auto* shortLived = new WGraphicBrowserItemDelegate;
        worker.start(shortLived, paths.mid(0, 1));
        waitUntilIdle();
        QCOMPARE(made.size(), 5);
        delete shortLived;
        QCoreApplication::sendPostedEvents();
        worker.finish();
        QVERIFY(worker.isFinished());
    }

    // Scrolling to the end of what a model has shown asks it for more;
    // scrolling elsewhere does not.
    void scrollingToTheEndFetchesMore()
    {
        QStringList names;
        for (int i = 0; i < 100; ++i)
            names << QString("name %1").arg(i);
        FetchingList list(names);
        WGraphicThumbnailView view;
        view.setModel(&list);
        view.setWrapping(true);
        view.setIconSize(QSize(40, 40));
        view.resize(200, 150);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.verticalScrollBar()->maximum() > 0);
        const int fetchesBefore = list.fetches;
        view.verticalScrollBar()->setValue(1);
        QCOMPARE(list.fetches, fetchesBefore);
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        QCOMPARE(list.fetches, fetchesBefore + 1);
        QVERIFY(list.shown > 20);
    }

    // A click on a picture sends it, flagged as a symbol graphic exactly in
    // drop-on-symbol mode; a right click speaks its name and sends nothing.
    void clickSendsAndRightClickSpeaks()
    {
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath("apple.svg"), svg(20, 20)));
        WGraphicBrowser browser;
        browser.resize(300, 500);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        browser.body()->setCurrentBrowserDir(dir.path());
        WSpeakingThumbnailView* view = browser.body()->view();
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
        QSignalSpy sent(&browser, &WGraphicBrowser::sendGraphic);
        QSignalSpy spoken(view, &WSpeakingThumbnailView::spoken);
        const QPoint at = view->visualRect(view->model()->index(0, 0, view->rootIndex())).center();
        QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QCOMPARE(spoken.size(), 1);
        QCOMPARE(spoken.at(0).at(0).toString(), QString("apple"));
        QCOMPARE(sent.size(), 0);
        browser.setInsertGrMode(WGraphicBrowser::DropOnSymbol);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).at(0).toString(), dir.filePath("apple.svg"));
        QCOMPARE(sent.at(0).at(1).toBool(), true);
        browser.setInsertGrMode(WGraphicBrowser::DropInParagraph);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(sent.at(1).at(1).toBool(), false);
    }

    // A press arms a drag only on a picture file; the drag starts beyond 3
    // pixels (Manhattan).
    void dragArming()
    {
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath("apple.svg"), svg(20, 20)));
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        WGraphicBrowser browser;
        browser.resize(300, 500);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        browser.body()->setCurrentBrowserDir(dir.path());
        WSpeakingThumbnailView* view = browser.body()->view();
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
        const QPoint folder = view->visualRect(view->model()->index(0, 0, view->rootIndex())).center();
        const QPoint apple = view->visualRect(view->model()->index(1, 0, view->rootIndex())).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, folder);
        QVERIFY(view->dragOrigin().isNull());
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, folder);
        // The release entered the folder.
        QTRY_COMPARE(browser.currentBrowserDir(), dir.filePath("folder"));
        browser.body()->setCurrentBrowserDir(dir.path());
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, apple);
        QCOMPARE(view->dragOrigin(), apple);
        QMouseEvent move(QEvent::MouseMove, apple + QPoint(2, 1), view->viewport()->mapToGlobal(apple),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QVERIFY(!view->currentlyDragging());
    }

    // Thumbnail sides by setting, and the drop mode at start.
    void sizesAndModes()
    {
        QCOMPARE(WGraphicBrowser::itemBaseSize(2), 0.05);
        QCOMPARE(WGraphicBrowser::itemBaseSize(4), 0.1125);
        QCOMPARE(WGraphicBrowser::itemBaseSize(9), 0.05);
        WGraphicBrowser browser;
        // No settings in a test: insert into the text at start.
        QCOMPARE(browser.insertGrMode(), WGraphicBrowser::DropInParagraph);
        auto* inlineV = browser.findChild<QAbstractButton*>("inlineDropButtonV");
        auto* symbolV = browser.findChild<QAbstractButton*>("symbolDropButtonV");
        QVERIFY(inlineV && symbolV);
        QVERIFY(inlineV->isChecked());
        QVERIFY(!symbolV->isChecked());
        symbolV->click();
        QCOMPARE(browser.insertGrMode(), WGraphicBrowser::DropOnSymbol);
        QVERIFY(browser.findChild<QAbstractButton*>("symbolDropButtonH")->isChecked());
        QVERIFY(!inlineV->isChecked());
    }

    // The view's scroll bar is there from the start and stays while a
    // folder fills the view: a scroll bar that appears makes the toolkit
    // ask the display server where the pointer is, and a busy display
    // answers late.
    void scrollBarStaysWhileAFolderIsListed()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 300; ++i)
            QVERIFY(write(dir.filePath(QString("s%1.svg").arg(i, 3, 10, QChar('0'))), svg(30, 20)));
        WGraphicBrowser browser;
        browser.resize(300, 300);
        WGraphicBrowserBody* body = browser.body();
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        WSpeakingThumbnailView* view = body->view();
        QScrollBar* bar = view->verticalScrollBar();
        QVERIFY(bar->isVisible());
        ShowHideCounter counter;
        bar->installEventFilter(&counter);
        body->setCurrentBrowserDir(dir.path());
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 300);
        QTRY_VERIFY(bar->maximum() > 0);
        QTest::qWait(100);
        QVERIFY(bar->isVisible());
        QCOMPARE(counter.changes, 0);
    }

    // In a wide dock the horizontal page holds the view, in a tall one the
    // vertical page.
    void layoutFollowsTheDock()
    {
        QMainWindow window;
        auto* dock = new WTabbedDockWidget(&window);
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        auto* browser = new WGraphicBrowser;
        dock->addWidget(browser);
        dock->show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        browser->body()->layoutControls();
        QCOMPARE(browser->body()->view()->parentWidget()->objectName(), QString("fileVFrame"));
        dock->setOrientation(Qt::Horizontal);
        QCOMPARE(browser->body()->view()->parentWidget()->objectName(), QString("fileHFrame"));
        dock->setOrientation(Qt::Vertical);
        QCOMPARE(browser->body()->view()->parentWidget()->objectName(), QString("fileVFrame"));
    }
};

PARLANCE_TEST(tst_PictureBrowser)
#include "tst_PictureBrowser.moc"
