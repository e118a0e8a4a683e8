// Fuzzes the page-layout program's picture library on SVG pictures: any
// bytes in a ".svg" file must be measured, drawn and loaded, or refused with
// a reason, without harm.
#include "WFuzzDriver.h"

#include "CPictureLibrary.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

namespace {
QString g_path;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile f(g_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();
    const QSize measured = CPictureLibrary::Size(g_path);
    if (!measured.isValid() && CPictureLibrary::GetLastError().isEmpty())
        std::abort(); // a refusal must say why
    CPictureLibrary::Aspect(g_path);
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const bool shown = CPictureLibrary::Show(g_path, painter, QRectF(0, 0, 32, 32));
    painter.end();
    if (!shown)
        return 0;
    WFuzzDriver::markAccepted();
    // Loading draws the picture at its own size: only small ones here, so
    // a mutated width does not ask the fuzzer for gigabytes.
    if (qint64(measured.width()) * measured.height() <= 512 * 512 && CPictureLibrary::Load(g_path).isNull()
        && !measured.isEmpty())
        std::abort();
    return 0;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir sandbox;
    g_path = sandbox.filePath(QStringLiteral("input.svg"));
    const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">";
    const QByteArray shapes = "<rect width=\"40\" height=\"20\" fill=\"red\"/><circle cx=\"10\" cy=\"10\" r=\"5\"/>"
                              "<path d=\"M0 0 L40 20 Z\" stroke=\"blue\"/><text x=\"2\" y=\"18\">a</text>";
    const QList<QByteArray> seeds = {
        head + shapes + "</svg>",
        "<?xml version=\"1.0\"?>\n" + head + "<g transform=\"scale(2)\"><g>" + shapes + "</g></g></svg>",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><defs><linearGradient id=\"g\"/></defs>"
        "<use href=\"#g\"/></svg>",
        // Nested 20,000 deep: refused with its reason in milliseconds.
        head + QByteArray("<g>").repeated(20000) + shapes + QByteArray("</g>").repeated(20000) + "</svg>",
    };
    const QList<QByteArray> dictionary = { "<g>", "</g>", "<svg ", "</svg>", "width=\"", "height=\"", "viewBox=\"",
                                           "<!DOCTYPE svg [ <!ENTITY e \"v\"> ]>", "&e;", "transform=\"", "<use href=\"#" };
    return WFuzzDriver("pictures", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
}
