// picbench [PICTURE FOLDER] [-n COUNT] [-r ROUNDS]
//
// Renders the symbol pictures of a folder (by default the shipped set beside
// the program, bin/pictures/mulberry) at 64 x 64 through the resource cache,
// on this one thread, and prints pictures per second for three cases:
//   cold     every picture read from its file, parsed and drawn;
//   picture  the vector picture taken from the cache and drawn again;
//   cached   the rendered pixmap taken from the cache.
#include "WDirectoryProvider.h"
#include "WPictureRenderer.h"
#include "WResourceCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPicture>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    int count = 1000;
    int rounds = 50;
    QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/mulberry");
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("-n") && i + 1 < args.size())
            count = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("-r") && i + 1 < args.size())
            rounds = args.at(++i).toInt();
        else
            folder = args.at(i);
    }
    folder = QDir(folder).absolutePath();
    QStringList names = QDir(folder).entryList({QStringLiteral("*.svg"), QStringLiteral("*.emf"), QStringLiteral("*.wmf")},
                                               QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "picbench: no pictures in %s\n", qPrintable(folder));
        return 1;
    }
    names = names.mid(0, count);

    // The folder as the pictures folder behind "$(PelPics)/".
    QTemporaryDir program;
    {
        QFile manifest(program.filePath(QStringLiteral("directories.xml")));
        manifest.open(QIODevice::WriteOnly);
        manifest.write("<manifest><directories><PellixPictures>" + QFile::encodeName(folder)
                       + "</PellixPictures></directories></manifest>");
    }
    WDirectoryProvider provider(QStringLiteral("picbench"), false, program.path());
    WResourceCache::setDirectoryProvider(&provider);
    WResourceCache cache;
    cache.initialise();
    cache.setCacheSizeInK(512 * 1024);
    QStringList paths;
    for (const QString& name : names)
        paths << cache.decodeGraphicPath(QStringLiteral("$(PelPics)/") + name, false);

    // decodeGraphicPath has loaded the pictures; a fresh cache is cold.
    WResourceCache cold;
    cold.initialise();
    cold.setCacheSizeInK(512 * 1024);
    const QSize size(64, 64);
    QElapsedTimer timer;
    timer.start();
    int drawn = 0;
    for (const QString& path : paths)
        if (!cold.getRenderedPixmap(path, size).isNull())
            ++drawn;
    const double coldSeconds = timer.nsecsElapsed() / 1e9;

    WPictureRenderer renderer;
    timer.restart();
    qint64 pictureRenders = 0;
    const int pictureRounds = qMax(1, rounds / 10);
    for (int r = 0; r < pictureRounds; ++r) {
        for (const QString& path : paths) {
            const QPicture picture = cold.getPicture(path);
            QPixmap pixmap(size);
            renderer.drawPictureToPixmap(picture, pixmap);
            ++pictureRenders;
        }
    }
    const double pictureSeconds = timer.nsecsElapsed() / 1e9;

    timer.restart();
    qint64 cachedRenders = 0;
    qint64 sink = 0;
    for (int r = 0; r < rounds; ++r) {
        for (const QString& path : paths) {
            sink += cold.getRenderedPixmap(path, size).cacheKey();
            ++cachedRenders;
        }
    }
    const double cachedSeconds = timer.nsecsElapsed() / 1e9;

    std::printf("pictures: %d from %s (%d drawn)\n", int(paths.size()), qPrintable(folder), drawn);
    std::printf("cold    %10.0f pictures/s  (read, parse, draw at 64 px)\n", paths.size() / coldSeconds);
    std::printf("picture %10.0f pictures/s  (cached picture drawn at 64 px)\n", pictureRenders / pictureSeconds);
    std::printf("cached  %10.0f pictures/s  (cached 64 px pixmap; goal 20000)\n", cachedRenders / cachedSeconds);
    WResourceCache::setDirectoryProvider(nullptr);
    return sink == 42 ? 2 : 0;
}
