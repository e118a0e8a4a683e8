// Repaint benchmark of the drawable framework: a page holding 1,000 symbol
// drawables (shipped Mulberry pictures, some with qualifier pictures) in a
// drawable widget. It prints the time of the first paint (pictures read and
// drawn), of a cold repaint (every buffer dropped, pictures already read)
// and of repaints from the buffer cache, whose goal is 16 ms.
//
//   drawbench [--symbols N] [--repeat N] [--pictures DIR] [--screenshot FILE]
//
// Run it on one core with taskset -c 0 to see the figure the goal is about.
#include "WDrawableBufferCache.h"
#include "WDrawableWidget.h"
#include "WGraphic.h"
#include "WPage.h"
#include "WServiceRegistry.h"
#include "WSymbol.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>

namespace {
double paintMs(WDrawableWidget& widget)
{
    QElapsedTimer t;
    t.start();
    widget.update();
    widget.repaint();
    return t.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"symbols", "Number of symbol drawables (1000).", "n", "1000"});
    options.addOption({"repeat", "Cached repaints to time (50).", "n", "50"});
    options.addOption({"pictures", "Folder of SVG pictures.", "dir",
                       QStringLiteral(PARLANCE_SOURCE_DIR) + "/data/symbols/mulberry/EN"});
    options.addOption({"screenshot", "Save a picture of the window to this file.", "file"});
    options.process(app);
    const int count = qMax(1, options.value("symbols").toInt());
    const int repeat = qMax(1, options.value("repeat").toInt());

    QStringList pictures = QDir(options.value("pictures")).entryList({"*.svg"}, QDir::Files, QDir::Name);
    if (pictures.isEmpty()) {
        std::fprintf(stderr, "no SVG pictures in %s\n", qPrintable(options.value("pictures")));
        return 1;
    }
    for (QString& p : pictures)
        p = options.value("pictures") + "/" + p;

    WDrawableBufferCache cache;
    WServiceRegistry::provide<WDrawableBufferCache>(&cache);

    // 40 columns of symbols 24 x 30 pixels in cells of 25 x 32.
    const int columns = 40;
    const int rows = (count + columns - 1) / columns;
    const QSize widgetSize(columns * 25, rows * 32);
    int parts = 0;
    {
        WDrawableWidget widget;
        widget.setWindowTitle(QStringLiteral("drawbench: %1 symbols").arg(count));
        widget.resize(widgetSize);
        auto* page = new WPage(widgetSize, Qt::white, QRect(), &widget);
        page->setScaleMode(WDrawable::ScaleNone);
        page->setGeometry(QRect(QPoint(0, 0), widgetSize));
        for (int i = 0; i < count; ++i) {
            auto* symbol = new WSymbol(page);
            symbol->setQualifier(WSymbol::Main, pictures.at(i % pictures.size()));
            ++parts;
            if (i % 3 == 0) {
                symbol->setQualifier(WSymbol::TopRight, pictures.at((i * 7 + 1) % pictures.size()));
                ++parts;
            }
            if (i % 5 == 0) {
                symbol->setQualifier(WSymbol::Top, pictures.at((i * 11 + 2) % pictures.size()));
                ++parts;
            }
            symbol->setGeometry((i % columns) * 25, (i / columns) * 32, 24, 30);
        }
        // The first paint reads every picture and fills every buffer.
        QElapsedTimer firstTimer;
        firstTimer.start();
        widget.show();
        QCoreApplication::processEvents(); // expose and first paint
        const double first = firstTimer.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        widget.setBufferProtected(false);
        cache.clearCache();
        const double cold = paintMs(widget);
        QList<double> cached;
        for (int i = 0; i < repeat; ++i)
            cached << paintMs(widget);
        std::sort(cached.begin(), cached.end());
        const double median = cached.at(cached.size() / 2);
        const double worst = cached.last();

        std::printf("drawbench: %d symbols (%d pictures) on a %dx%d widget, Qt platform %s\n", count, parts,
                    widgetSize.width(), widgetSize.height(), qPrintable(QGuiApplication::platformName()));
        std::printf("  first paint (pictures read and drawn): %8.2f ms\n", first);
        std::printf("  cold repaint (buffers dropped):         %8.2f ms\n", cold);
        std::printf("  cached repaint, median of %3d:          %8.2f ms\n", repeat, median);
        std::printf("  cached repaint, worst:                  %8.2f ms\n", worst);
        std::printf("  buffer cache: %d bytes in use of %d\n", cache.totalCost(), WDrawableBufferCache::maximumCost);
        std::printf("  goal: cached repaint at most 16 ms: %s\n", median <= 16.0 ? "met" : "NOT met");

        if (options.isSet("screenshot")) {
            const QString file = options.value("screenshot");
            if (!widget.grab().save(file))
                std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            else
                std::printf("  window saved to %s\n", qPrintable(file));
        }
    }
    WServiceRegistry::withdraw<WDrawableBufferCache>(&cache);
    return 0;
}
