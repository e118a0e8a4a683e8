// xmlbench: how long each reader of XML the suite opens takes to refuse a
// file nested far deeper than any real one.
//
//   xmlbench [depth] [rounds] [--no-peer]
//
// A text of `depth` nested elements (20,000 by default) goes to every
// reader as its own kind of file: a document archive and its "doc.xml", a
// settings file, the directory manifest, an interface file's text as the
// drawables read it, an SVG picture, and an SVG picture file as the
// page-layout program's picture library reads it. Each figure is the median of the
// rounds, in milliseconds, with the goal (50 ms) beside it. The peer is
// the DOM parser reading the same text once, which is what the readers did
// before they checked the depth first (about 11 s for 20,000 levels);
// --no-peer leaves it out. Nothing is asserted.
#include "CPictureLibrary.h"
#include "WDirectoryProvider.h"
#include "WDocumentXmlSerializer.h"
#include "WPictureRenderer.h"
#include "WXmlDepthGuard.h"
#include "WXmlSerializer.h"
#include "WXmlSettings.h"
#include "WZipper.h"

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPicture>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr double goalMs = 50.0;

QByteArray nested(const char* root, int depth)
{
    QByteArray text("<");
    text += root;
    text += ">";
    text += QByteArray("<a x=\"1\">").repeated(depth);
    text += QByteArray("</a>").repeated(depth);
    text += "</";
    text += root;
    text += ">\n";
    return text;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The median of the rounds in milliseconds; refused tells whether every
// round refused the file. prepare, when given, runs before each round,
// outside the time.
double timed(int rounds, const std::function<bool()>& refuses, bool& refused,
             const std::function<void()>& prepare)
{
    QList<double> times;
    refused = true;
    for (int r = 0; r < rounds; ++r) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        refused = refuses() && refused;
        times.append(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

void report(const char* what, int rounds, const std::function<bool()>& refuses,
            const std::function<void()>& prepare = {})
{
    bool refused = false;
    const double ms = timed(rounds, refuses, refused, prepare);
    std::printf("  %-34s %9.2f ms  %s  %s\n", what, ms, ms < goalMs ? "under 50 ms" : "OVER 50 ms",
                refused ? "refused" : "NOT REFUSED");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    int depth = 20000;
    int rounds = 9;
    bool peer = true;
    int number = 0;
    for (const QString& a : app.arguments().mid(1)) {
        if (a == QLatin1String("--no-peer"))
            peer = false;
        else if (number++ == 0)
            depth = qMax(1, a.toInt());
        else
            rounds = qMax(1, a.toInt());
    }
    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "xmlbench: no temporary folder\n");
        return 1;
    }
    WDocumentXmlSerializer::setTemporaryBase(work.path());
    const QByteArray document = nested("PellixDocument", depth);
    const QString xml = work.filePath(QStringLiteral("doc.xml"));
    const QString archive = work.filePath(QStringLiteral("deep.qpdoc"));
    if (!write(xml, document)) {
        std::fprintf(stderr, "xmlbench: cannot write %s\n", qPrintable(xml));
        return 1;
    }
    {
        WZipper zipper(archive);
        if (!zipper.addFile(xml, QStringLiteral("doc.xml")) || !zipper.commit()) {
            std::fprintf(stderr, "xmlbench: cannot write %s\n", qPrintable(archive));
            return 1;
        }
    }
    std::printf("xmlbench: %d levels deep (%lld bytes), median of %d rounds\n", depth,
                static_cast<long long>(document.size()), rounds);

    report("depth check alone", rounds, [&] { return !WXmlDepthGuard::withinDepth(document); });
    report("document archive", rounds, [&] {
        WDocumentXmlSerializer in;
        QString title, version;
        return !in.beginLoad(archive, title, version);
    });
    report("document XML", rounds, [&] {
        WDocumentXmlSerializer in;
        return !in.loadXML(xml);
    });
    const QString settingsFolder = work.filePath(QStringLiteral("settings"));
    const QString local = settingsFolder + QStringLiteral("/Bench.xml");
    // The time includes what a refusal goes on to do: the file set aside
    // and a fresh one written (each settings save is synced to disk).
    report(
        "settings file (fresh one written)", rounds,
        [&] {
            WXmlSettings settings(local, settingsFolder + QStringLiteral("/global.xml"),
                                  settingsFolder + QStringLiteral("/commons.xml"), QStringLiteral("Bench"));
            // A refused file is kept aside and a fresh one started.
            return !QDir(settingsFolder).entryList({QStringLiteral("BADSETTINGS*")}, QDir::Files).isEmpty();
        },
        [&] {
            QDir(settingsFolder).removeRecursively();
            QDir().mkpath(settingsFolder);
            write(local, nested("bench", depth));
        });
    const QString programFolder = work.filePath(QStringLiteral("program"));
    QDir().mkpath(programFolder);
    write(programFolder + QStringLiteral("/directories.xml"), nested("directories", depth));
    // A refused manifest counts as none: the provider says nothing else.
    report("directory manifest", rounds, [&] {
        WDirectoryProvider provider(QStringLiteral("Bench"), false, programFolder);
        return true;
    });
    const QString text = QString::fromUtf8(document);
    report("drawables' XML text", rounds, [&] { return !WXmlSerializer(text).isValid(); });
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                           + QByteArray("<g>").repeated(depth) + QByteArray("</g>").repeated(depth) + "</svg>";
    report("SVG picture", rounds, [&] {
        WPictureRenderer renderer;
        QPicture picture;
        return !renderer.pictureFromByteArray(svg, QStringLiteral("svg"), picture);
    });
    const QString svgFile = work.filePath(QStringLiteral("deep.svg"));
    write(svgFile, svg);
    report("page-layout SVG picture file", rounds, [&] {
        return CPictureLibrary::Load(svgFile).isNull() && !CPictureLibrary::GetLastError().isEmpty();
    });

    if (peer) {
        bool parsed = false;
        const double ms = timed(1, [&] {
            QDomDocument dom;
            parsed = bool(dom.setContent(document));
            return true;
        }, parsed, {});
        std::printf("  %-34s %9.2f ms  (the DOM parser alone, as the readers ran it before)\n", "peer: DOM parse",
                    ms);
        bool drawn = false;
        const double svgMs = timed(1, [&] {
            QSvgRenderer renderer;
            drawn = renderer.load(svg);
            return true;
        }, drawn, {});
        std::printf("  %-34s %9.2f ms  (the SVG reader alone, unchecked)\n", "peer: SVG read", svgMs);
    }
    return 0;
}
