// Fuzzes the page-layout program's recolouring metafile player: any bytes,
// as an EMF or a WMF picture, must play or be refused without harm, and a
// picture that plays must save as a recoloured EMF that plays again.
#include "WFuzzDriver.h"
#include "WMetafileFixture.h"

#include "CAppContext.h"
#include "CMetaDataList.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

namespace {
// Set once in main, from a temporary directory that lives until main returns. Every input rewrites
// the same few files in it.
QString g_folder;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The same bytes are tried under both suffixes, since the suffix decides below which of the
    // two players gets them.
    for (const char* suffix : {".emf", ".wmf"}) {
        const QString path = g_folder + QStringLiteral("/input") + QLatin1String(suffix);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
        f.close();
        // The path stays the same while the bytes under it change with every input, so nothing
        // remembered from the last input may answer for this one.
        CMetaDataList::ClearCache();
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        CColourList list;
        const bool played = QLatin1String(suffix) == QLatin1String(".emf")
                                ? CMetaDataList::PlayEnhMetafile(path, painter, QRectF(0, 0, 32, 32), 0xFFFFFF, 0xFF,
                                                                 &list, true, 5)
                                : CMetaDataList::PlayWindowsMetafile(path, painter, QRectF(0, 0, 32, 32), -1, 0xFFFFFF,
                                                                     0xFF, &list, 5);
        painter.end();
        if (!played)
            continue;
        WFuzzDriver::markAccepted();
        const QString out = g_folder + QStringLiteral("/out.emf");
        // With the old file gone, an output left by an earlier input cannot pass for one saved
        // now.
        QFile::remove(out);
        // Only a result of 1 counts as saved. Any other is taken as a refusal, and the loop goes
        // on to the next suffix.
        if (CMetaDataList::SaveRecolouredMetafile(out, path, -1, 0xFFFFFF, 0xFF, &list, false, 2) != 1)
            continue;
        QImage again(16, 16, QImage::Format_ARGB32_Premultiplied);
        QPainter second(&again);
        // The saved file is an EMF even when the input was played as a WMF, so this player reads
        // it back in both rounds.
        if (!CMetaDataList::PlayEnhMetafile(out, second, QRectF(0, 0, 16, 16), 0xFFFFFF, 0, nullptr, false, 0))
            std::abort();
    }
    return 0;
}

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so the variable has to be
    // set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir sandbox;
    g_folder = sandbox.path();
    using Emf = WMetafileFixture::Emf;
    using Wmf = WMetafileFixture::Wmf;
    QList<QByteArray> seeds;
    seeds << Emf(QRect(0, 0, 100, 100))
                 .createPen(1, 0, 20, 0)
                 .createBrush(2, 0, WMetafileFixture::rgb(246, 227, 217))
                 .select(1)
                 .select(2)
                 .select(0x80000007u)
                 .rectangle(QRect(1, 1, 50, 50))
                 .ellipse(QRect(20, 20, 30, 30))
                 .polygon16({{1, 1}, {5, 5}, {1, 5}})
                 .polyPolygon16({{{1, 1}, {5, 5}, {1, 5}}, {{2, 2}, {3, 3}, {2, 3}}})
                 .moveTo({1, 1})
                 .lineTo({50, 50})
                 .raw(59, {})
                 .raw(60, {})
                 .bytes();
    // Unlike the EMF calls above, these creations name no handle: a WMF object takes the lowest
    // free slot, so select(0) means the pen and select(1) the brush.
    seeds << Wmf(QRect(0, 0, 100, 100))
                 .setWindowExt(100, 100)
                 .createPen(0, 3, 0)
                 .createBrush(0, WMetafileFixture::rgb(207, 151, 109))
                 .select(0)
                 .select(1)
                 .polygon({{1, 1}, {5, 5}, {1, 5}})
                 .rectangle(QRect(2, 2, 20, 20))
                 .raw(0x0626, QByteArray(8, 'e'))
                 .bytes();
    return WFuzzDriver("recolour", LLVMFuzzerTestOneInput, seeds, {}).run(argc, argv);
}
