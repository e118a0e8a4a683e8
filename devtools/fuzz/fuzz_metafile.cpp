// Fuzzes the EMF and WMF readers: any bytes must read into a picture or be
// refused with a reason; a picture that reads draws without harm and its
// frame is never empty.
#include "WFuzzDriver.h"
#include "WMetafileFixture.h"

#include "WEmfReader.h"
#include "WWmfReader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <cstdlib>

// Every input is offered to both readers in turn, whatever its format, and each result is judged
// separately. A refusal needs an error text, and an accepted picture needs a frame with an area
// before it is painted into a small image. What gets drawn is not compared with anything; the
// drawing has to finish. main builds one EMF and one WMF seed with the WMetafileFixture builders.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // Pass 0 is EMF and pass 1 is WMF. Picture and error are fresh in each pass, so one reader's
    // message cannot stand in for the other's.
    for (int kind = 0; kind < 2; ++kind) {
        QPicture picture;
        QString error;
        const bool ok = kind == 0 ? WEmfReader::read(bytes, picture, &error) : WWmfReader::read(bytes, picture, &error);
        if (!ok) {
            if (error.isEmpty())
                std::abort(); // a refusal must say why
            continue;
        }
        WFuzzDriver::markAccepted();
        // Beyond being a rule of its own, this keeps the divisions below from meeting a zero width
        // or height.
        if (picture.boundingRect().isEmpty())
            std::abort();
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The frame's size is fitted to the image: one 100 units wide is scaled by 0.32.
        painter.scale(32.0 / picture.boundingRect().width(), 32.0 / picture.boundingRect().height());
        painter.drawPicture(0, 0, picture);
    }
    return 0;
}

int main(int argc, char** argv)
{
    // This must be set before the application object is constructed, as Qt chooses its platform
    // plug-in there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    using Emf = WMetafileFixture::Emf;
    using Wmf = WMetafileFixture::Wmf;
    QList<QByteArray> seeds;
    seeds << Emf(QRect(0, 0, 100, 100))
                 .createPen(1, 0, 2, 0xFF)
                 .extCreatePen(2, 0x10000, 3, 0xFF00)
                 .createBrush(3, 0, 0xFF0000)
                 .select(1)
                 .select(3)
                 .select(0x80000004)
                 .rectangle(QRect(1, 1, 50, 50))
                 .ellipse(QRect(20, 20, 30, 30))
                 .polygon16({{1, 1}, {5, 5}, {1, 5}})
                 .polyline16({{1, 1}, {9, 9}})
                 .polyPolygon16({{{1, 1}, {5, 5}, {1, 5}}, {{2, 2}, {3, 3}, {2, 3}}})
                 .moveTo({1, 1})
                 .lineTo({50, 50})
                 .setBkMode(1)
                 .bytes();
    seeds << Wmf(QRect(0, 0, 100, 100))
                 .createFont()
                 .createPen(0, 3, 0xFF)
                 .createBrush(0, 0xFF00)
                 .select(1)
                 .select(2)
                 .setWindowExt(50, 50)
                 .polyPolygon({{{1, 1}, {5, 5}, {1, 5}}, {{2, 2}, {3, 3}, {2, 3}}})
                 .polygon({{1, 1}, {5, 5}, {1, 5}})
                 .polyline({{1, 1}, {9, 9}})
                 .ellipse(QRect(1, 1, 40, 40))
                 .rectangle(QRect(2, 2, 20, 20))
                 .deleteObject(1)
                 .bytes();
    // No dictionary is passed, so the two seeds are the only hints the driver gets.
    return WFuzzDriver("metafile", LLVMFuzzerTestOneInput, seeds, {}).run(argc, argv);
}
