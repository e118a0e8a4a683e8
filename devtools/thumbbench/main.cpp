// thumbbench [PICTURE FOLDER] [-n COUNT] [-size N] [-nodraw] [-trace] [-shown]
//
// Shows the picture browser docked in a main window on a folder of COUNT
// symbol pictures (by default 1,000 of the shipped set beside the program,
// bin/pictures/mulberry), scrolls through it a page at a time while the
// thumbnail workers render, and prints:
//   the time until every thumbnail has been in the cache at least once (at
//   large sizes the cache holds only part of the folder at a time),
//   the longest and the 99th-percentile time the GUI thread was blocked
//   (measured as the gaps between ticks of a 1 ms timer, less the tick),
//   and the most processor time the GUI thread itself spent within one
//   such gap (on a loaded machine the rest of a gap is other processes
//   holding the core).
// Each event the GUI thread handles is also timed (wall clock and the GUI
// thread's processor time) and counted under what it was for: the window's
// first paint, later paints, the thumbnail view's own work (handing out
// queues, taking in thumbnails), the folder listing, layout passes, timers.
// With -trace, every event that keeps the GUI thread longer than 15 ms is
// listed with its receiver's class and the event type.
// With -shown, the folder is opened in a window already on screen and
// painted, as a user opens one in the running program; the measuring
// starts with the opening, so the window's first paint is not counted.
// Goal: the longest block at most 50 ms.
#include "WGraphicBrowser.h"
#include "WGraphicBrowserBody.h"
#include "WGraphicBrowserItemDelegate.h"
#include "WSpeakingThumbnailView.h"
#include "WTabbedDockWidget.h"

#include <QApplication>
#include <QBitArray>
#include <QDir>
#include <QElapsedTimer>
#include <QAbstractItemModel>
#include <QFile>
#include <QMainWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
qint64 threadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Times every event the GUI thread delivers (outermost only) and keeps
// those over 15 ms.
// The longest event of one kind: wall clock and processor time, and the
// most processor time any event of the kind took.
struct EventKind
{
    const char* name;
    qint64 longestWall = 0;
    qint64 longestWallCpu = 0;
    qint64 mostCpu = 0;
    int count = 0;
};

class TracingApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool tracing = false;
    bool measuring = false;
    QElapsedTimer clock;
    int depth = 0;
    QStringList slow;
    const QObject* view = nullptr;
    bool firstPaintSeen = false;
    EventKind kinds[6] = {{"window's first paint"}, {"later paints"}, {"thumbnail view's own work"},
                          {"folder listing"},        {"layout passes"}, {"other events"}};
    EventKind& kindOf(const QObject* receiver, int type)
    {
        const bool paint = type == QEvent::UpdateRequest || type == QEvent::Expose || type == QEvent::Paint;
        if (type == QEvent::Expose && !firstPaintSeen) {
            firstPaintSeen = true;
            return kinds[0];
        }
        if (paint)
            return kinds[1];
        if (type == QEvent::LayoutRequest)
            return kinds[4];
        if (receiver == view)
            return kinds[2];
        if (qobject_cast<const QAbstractItemModel*>(receiver))
            return kinds[3];
        return kinds[5];
    }
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!measuring || depth > 0)
            return QApplication::notify(receiver, event);
        ++depth;
        const qint64 start = clock.nsecsElapsed();
        const qint64 startCpu = threadCpuNanoseconds();
        const int type = int(event->type());
        const QByteArray name = receiver->metaObject()->className();
        const QString objectName = receiver->objectName();
        // Before delivery: the event may delete its receiver.
        EventKind& kind = kindOf(receiver, type);
        const bool result = QApplication::notify(receiver, event);
        const qint64 took = (clock.nsecsElapsed() - start) / 1000000;
        const qint64 tookCpu = (threadCpuNanoseconds() - startCpu) / 1000000;
        --depth;
        ++kind.count;
        if (took > kind.longestWall) {
            kind.longestWall = took;
            kind.longestWallCpu = tookCpu;
        }
        kind.mostCpu = qMax(kind.mostCpu, tookCpu);
        if (tracing && took > 15)
            slow << QStringLiteral("  %1 ms (%6 ms processor) at %2 ms: %3 \"%4\" event %5")
                        .arg(took)
                        .arg(start / 1000000)
                        .arg(QString::fromLatin1(name), objectName)
                        .arg(type)
                        .arg(tookCpu);
        return result;
    }
};
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TracingApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    int count = 1000;
    int size = int(WGraphicBrowser::Normal);
    bool noDraw = false;
    bool shownFirst = false;
    QString source = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/mulberry");
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("-n") && i + 1 < args.size())
            count = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("-trace"))
            app.tracing = true;
        else if (args.at(i) == QLatin1String("-nodraw"))
            noDraw = true;
        else if (args.at(i) == QLatin1String("-shown"))
            shownFirst = true;
        else if (args.at(i) == QLatin1String("-size") && i + 1 < args.size())
            size = args.at(++i).toInt();
        else
            source = args.at(i);
    }
    QStringList names = QDir(source).entryList({QStringLiteral("*.svg"), QStringLiteral("*.emf"),
                                                QStringLiteral("*.wmf"), QStringLiteral("*.png")},
                                               QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "thumbbench: no pictures in %s\n", qPrintable(source));
        return 1;
    }
    // A folder of exactly COUNT pictures (copies of the shipped files).
    QTemporaryDir folder;
    for (int i = 0; i < count; ++i) {
        const QString name = names.at(i % names.size());
        const QString target = folder.filePath(QString::number(i / names.size()) + QLatin1Char('_') + name);
        QFile::copy(QDir(source).absoluteFilePath(name), target);
    }

    QMainWindow window;
    window.resize(1024, 768);
    auto* dock = new WTabbedDockWidget(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    auto* browser = new WGraphicBrowser;
    browser->setItemDisplaySize(WGraphicBrowser::ItemDisplaySize(size));
    dock->addWidget(browser);
    dock->show();
    window.show();
    if (shownFirst) {
        // Until the window has been painted and nothing is left to do.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 500 || (window.windowHandle() && !window.windowHandle()->isExposed()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        app.firstPaintSeen = true;
    }
    browser->refreshStartDirectory(folder.path());

    WSpeakingThumbnailView* view = browser->body()->view();
    WGraphicBrowserItemDelegate* delegate = browser->body()->delegate();
    delegate->setDrawMissingPixmaps(!noDraw);

    QElapsedTimer clock;
    clock.start();
    app.clock = clock;
    app.view = view;
    app.measuring = true;
    QList<qint64> gaps;
    QList<QPair<qint64, qint64>> longGaps; // (when, how long) of blocks over 20 ms
    qint64 last = clock.nsecsElapsed();
    qint64 lastCpu = threadCpuNanoseconds();
    qint64 longestCpu = 0;
    qint64 longestCpuAfterFirst = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNanoseconds();
        longestCpu = qMax(longestCpu, cpu - lastCpu);
        if (!gaps.isEmpty())
            longestCpuAfterFirst = qMax(longestCpuAfterFirst, cpu - lastCpu);
        lastCpu = cpu;
        gaps << (now - last);
        if (now - last > 20000000)
            longGaps << qMakePair(last / 1000000, (now - last) / 1000000);
        last = now;
    });
    tick.start();

    // Scrolls a page every 40 ms, top to bottom and back, until everything
    // is cached.
    qint64 cachedAt = -1;
    int direction = 1;
    QBitArray made;
    int mostCachedAtOnce = 0;
    QTimer scroller;
    scroller.setInterval(40);
    QObject::connect(&scroller, &QTimer::timeout, [&] {
        QScrollBar* bar = view->verticalScrollBar();
        if (bar->value() >= bar->maximum())
            direction = -1;
        else if (bar->value() <= bar->minimum())
            direction = 1;
        bar->setValue(bar->value() + direction * bar->pageStep());
        int cached = 0;
        const QAbstractItemModel* model = view->model();
        const int rows = model->rowCount(view->rootIndex());
        if (made.size() < rows)
            made.resize(rows);
        for (int r = 0; r < rows; ++r)
            if (delegate->isCached(model->index(r, 0, view->rootIndex()).data(Qt::DecorationRole).toString())) {
                ++cached;
                made.setBit(r);
            }
        mostCachedAtOnce = qMax(mostCachedAtOnce, cached);
        if (rows >= count && made.count(true) >= rows && cachedAt < 0) {
            cachedAt = clock.elapsed();
            QTimer::singleShot(500, &app, &QCoreApplication::quit);
        }
    });
    scroller.start();
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);
    app.exec();

    // The first gap holds the window's first layout and paint.
    qint64 afterFirst = 0;
    for (int i = 1; i < gaps.size(); ++i)
        afterFirst = qMax(afterFirst, gaps.at(i));
    std::sort(gaps.begin(), gaps.end());
    const double longest = gaps.isEmpty() ? 0 : gaps.last() / 1e6 - 1;
    const double p99 = gaps.isEmpty() ? 0 : gaps.at(int(gaps.size() * 0.99)) / 1e6 - 1;
    std::printf("thumbnails            %d (side %d px, %d workers)\n", count, view->iconSize().width(),
                int(WThreadedGraphicThumbnailView::workerCount));
    std::printf("all made after        %s\n",
                cachedAt < 0 ? "not within 120 s" : qPrintable(QString::number(cachedAt) + QStringLiteral(" ms")));
    std::printf("most cached at once   %d (cache %lld MiB)\n", mostCachedAtOnce,
                delegate->cacheLimitBytes() >> 20);
    std::printf("longest GUI block     %.1f ms (goal <= 50 ms)\n", qMax(0.0, longest));
    std::printf("99th percentile block %.1f ms\n", qMax(0.0, p99));
    std::printf("longest after the window's first paint %.1f ms\n", qMax(0.0, afterFirst / 1e6 - 1));
    std::printf("most GUI-thread processor time in one block %.1f ms (%.1f ms after the first paint)\n",
                longestCpu / 1e6, longestCpuAfterFirst / 1e6);
    std::printf("longest event of each kind (wall clock, its processor time; most processor time):\n");
    for (const EventKind& kind : app.kinds)
        std::printf("  %-26s %4lld ms, %4lld ms; %4lld ms  (%d events)\n", kind.name, kind.longestWall,
                    kind.longestWallCpu, kind.mostCpu, kind.count);
    for (const auto& g : longGaps)
        std::printf("  block of %lld ms at %lld ms\n", g.second, g.first);
    if (app.tracing) {
        std::printf("events over 15 ms:\n");
        for (const QString& line : std::as_const(app.slow))
            std::printf("%s\n", qPrintable(line));
    }
    return longest <= 50 ? 0 : 1;
}
