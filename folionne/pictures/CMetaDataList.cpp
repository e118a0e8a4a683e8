/*
 * Draws picture files and makes recoloured copies of metafiles. Both kinds of metafile are read
 * through one byte cache, shared by all threads behind a mutex, and played with a parameter block
 * made for that playing. DrawPictureFile chooses by extension and print pass whether a picture is
 * played, shown, composited or just noted for later. SaveRecolouredMetafile plays the source onto
 * a CEmfWriter instead of a screen and saves the result. A colour list passed in belongs to the
 * caller.
 */
#include "CMetaDataList.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CEmfPlayer.h"
#include "CEmfWriter.h"
#include "CPictureDrawPass.h"
#include "CPictureLibrary.h"
#include "CWmfPlayer.h"
#include "WMetafileBytes.h"
#include "WMetafileRecords.h"

#include <QCache>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <limits>

namespace {

// The bytes of metafiles played lately, by path, size and time: a page of
// symbols draws many of them again on every paint. Bounded by bytes.
struct FileCache {
    // Needed for lookups as well, since QCache::object() reorders its entries by last use.
    QMutex mutex;
    QCache<QString, QByteArray> files{32 * 1024 * 1024};
};

FileCache& fileCache()
{
    // Built on first use, and the language makes that happen once even when two threads arrive
    // together.
    static FileCache cache;
    return cache;
}

QByteArray readFile(const QString& path)
{
    const QFileInfo info(path);
    // Symbol pictures are small; a file far larger is no picture to play.
    if (!info.isFile() || info.size() > 64 * 1024 * 1024)
        return QByteArray();
    // A file that is changed gets a new key, so its old bytes are not found again and drop out
    // when room is needed.
    const QString key = path + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|')
                        + QString::number(info.lastModified().toMSecsSinceEpoch());
    {
        // Held for the lookup alone, so a slow disk doesn't block other threads. Two threads may
        // then read the same file; the second insert just replaces the first.
        QMutexLocker lock(&fileCache().mutex);
        if (const QByteArray* cached = fileCache().files.object(key))
            return *cached;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = f.readAll();
    QMutexLocker lock(&fileCache().mutex);
    // The cache owns the copy. An empty file costs 1 so that it still counts, and one above the 32
    // MB limit is discarded by insert() at once but still returned to the caller.
    fileCache().files.insert(key, new QByteArray(bytes), int(qMax<qsizetype>(1, bytes.size())));
    return bytes;
}

bool endsWith(const QString& path, const char* suffix)
{
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

struct SkinRow {
    qint32 source;
    qint32 tones[6]; // -1: unchanged
};

// Packs a colour as 0x00BBGGRR: (246, 227, 217) becomes 0x00D9E3F6. Results are never negative,
// which leaves -1 free to mean unchanged.
constexpr qint32 rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

// SkinToneColour counts the first two rows as skin colours for its isSkin result, so their
// position matters.
const SkinRow SkinTable[] = {
    {rgb(246, 227, 217), {-1, rgb(225, 202, 176), rgb(255, 255, 255), rgb(207, 151, 109), rgb(156, 109, 78), rgb(255, 175, 128)}},
    {rgb(207, 151, 109), {rgb(246, 227, 217), rgb(225, 202, 176), rgb(255, 255, 255), -1, rgb(156, 109, 78), rgb(255, 175, 128)}},
    {rgb(172, 142, 138), {-1, rgb(155, 120, 94), -1, rgb(155, 120, 94), rgb(50, 45, 24), rgb(147, 117, 113)}},
    {rgb(225, 202, 186), {-1, rgb(210, 175, 136), rgb(192, 192, 192), rgb(165, 108, 67), rgb(123, 86, 62), rgb(222, 142, 95)}},
    {rgb(230, 176, 104), {-1, rgb(50, 45, 24), -1, rgb(50, 45, 24), rgb(0, 0, 0), rgb(168, 114, 42)}},
};

// Must stay in ascending order; WmfLineClass counts how many are reached.
const int LineClassThresholds[] = {78, 118, 173, 208, 236, 263, 295, 326, 350, 374, 397};

} // namespace

// Looks the colour up without its top byte. With (246, 227, 217), tone 2 gives (225, 202, 176),
// while tone 1 holds -1 and returns the colour as passed.
int CMetaDataList::SkinToneColour(int colour, int tone, bool* isSkin)
{
    const qint32 c = colour & 0xFFFFFF;
    // Set before the tone is checked, so skin is reported even when tone 0 leaves it as it is.
    if (isSkin)
        *isSkin = c == SkinTable[0].source || c == SkinTable[1].source;
    if (tone < 1 || tone > 6)
        return colour;
    for (const SkinRow& row : SkinTable) {
        if (row.source == c)
            return row.tones[tone - 1] == -1 ? colour : row.tones[tone - 1];
    }
    return colour;
}

// A playing under way keeps its bytes, as readFile hands them out by value.
void CMetaDataList::ClearCache()
{
    QMutexLocker lock(&fileCache().mutex);
    fileCache().files.clear();
}

// The first pair with this source wins. A colour not yet listed is added as mapped to itself, so
// the list gathers the picture's colours in the order they are met. Without a list the colour
// passes through.
int CMetaDataList::MapListedColour(int colour, CColourList* list)
{
    if (!list)
        return colour;
    for (const auto& pair : *list)
        if (pair.first == colour)
            return pair.second;
    list->append({colour, colour});
    return colour;
}

// Gives 1 to 12: 77 is class 1, 78 is class 2, and 200 has reached three thresholds, so class 4.
int CMetaDataList::WmfLineClass(int h)
{
    int reached = 0;
    for (int t : LineClassThresholds)
        if (h >= t)
            ++reached;
    return 1 + reached;
}

// Width over height times 50, so 50 is a square and a frame of 3000 by 1500 gives 100. An
// unreadable file or a frame of no height counts as square. The sign is kept: a frame with one
// side reversed gives a negative result.
int CMetaDataList::GetEnhMetafileAspect(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 50;
    // The frame rectangle is the four 32-bit values at bytes 24 to 39.
    const QByteArray head = f.read(40);
    const WMetafileBytes bytes(head);
    qint32 l = 0, t = 0, r = 0, b = 0;
    if (!bytes.i32(24, l) || !bytes.i32(28, t) || !bytes.i32(32, r) || !bytes.i32(36, b))
        return 50;
    // 64 bits, since the difference of two 32-bit values may not fit in 32.
    const qint64 h = qint64(b) - t;
    if (h == 0)
        return 50;
    const qint64 aspect = (qint64(r) - l) * 50 / h;
    // A frame of height 1 can give a quotient far beyond int.
    return int(std::clamp<qint64>(aspect, -std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
}

// The same scale as for .emf, from the box in the 22-byte placeable header. A metafile without
// that header has no box to read and counts as square.
int CMetaDataList::GetWindowsMetafileAspect(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 50;
    const QByteArray head = f.read(22);
    if (head.size() < 22)
        return 50;
    const WMetafileBytes bytes(head);
    quint32 key = 0;
    qint16 l = 0, t = 0, r = 0, b = 0;
    if (!bytes.u32(0, key) || key != WMetafileRecords::PlaceableKey || !bytes.i16(6, l) || !bytes.i16(8, t)
        || !bytes.i16(10, r) || !bytes.i16(12, b))
        return 50;
    // Sides may come in either order, so the result is not negative. The largest product, 65535 *
    // 50, fits an int.
    const int h = qAbs(int(b) - int(t));
    if (h == 0)
        return 50;
    return qAbs(int(r) - int(l)) * 50 / h;
}

// Returns false if the file can't be read, and then leaves result untouched; once played, result
// is filled even when Play fails.
bool CMetaDataList::PlayEnhMetafile(const QString& path, QPainter& painter, const QRectF& target, int crWhite,
                                    int crBlack, CColourList* colourList, bool thickLines, int skinTone,
                                    CMetaData* result)
{
    const QByteArray data = readFile(path);
    if (data.isEmpty())
        return false;
    CMetaData block;
    block.m_crWhite = crWhite;
    block.m_crBlack = crBlack;
    block.m_nDrawnSize = int(qAbs(target.height()));
    block.m_pColourList = colourList;
    block.m_bThickLines = thickLines;
    block.m_nSkinTone = skinTone;
    // The player keeps references to data and block, so both must outlive it.
    CEmfPlayer player(data, block);
    const bool ok = player.Play(painter, target);
    if (result)
        *result = block;
    return ok;
}

bool CMetaDataList::PlayWindowsMetafile(const QString& path, QPainter& painter, const QRectF& target, int lineClass,
                                        int crWhite, int crBlack, CColourList* colourList, int skinTone,
                                        CMetaData* result)
{
    const QByteArray data = readFile(path);
    if (data.isEmpty())
        return false;
    CMetaData block;
    block.m_crWhite = crWhite;
    block.m_crBlack = crBlack;
    block.m_nLineClass = lineClass;
    // Width here, where the .emf route takes the height.
    block.m_nDrawnSize = int(qAbs(target.width()));
    block.m_pColourList = colourList;
    block.m_nSkinTone = skinTone;
    CWmfPlayer player(data, block);
    const bool ok = player.Play(painter, target);
    if (result)
        *result = block;
    return ok;
}

void CMetaDataList::DrawPictureFile(const QString& path, QPainter& painter, const QRectF& target, int,
                                    int crWhite, int crBlack, CColourList* colourList, bool thickLines, int skinTone,
                                    CPictureDrawPass* pass)
{
    QFile f(path);
    // Comes first, so a missing or empty file leaves no rectangle in the pass either.
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly) || f.size() == 0)
        return;
    f.close();
    const bool metafile = endsWith(path, ".emf") || endsWith(path, ".wmf");
    // The inkjet collecting run draws nothing and notes where each picture falls in device
    // coordinates.
    if (pass && pass->inkjetPrint && pass->collectPictureRects && !pass->replayingPictures) {
        pass->pictureRects.append(painter.transform().mapRect(target));
        return;
    }
    // Pass 1 draws metafiles alone, pass 2 the other pictures alone, and pass 3 both.
    if (pass) {
        if (metafile && !(pass->drawPass & 1))
            return;
        if (!metafile && pass->drawPass == 1)
            return;
    }
    if (endsWith(path, ".emf")) {
        PlayEnhMetafile(path, painter, target, crWhite, crBlack, colourList, thickLines, skinTone);
        return;
    }
    if (endsWith(path, ".wmf")) {
        PlayWindowsMetafile(path, painter, target, -1, crWhite, crBlack, colourList, skinTone);
        return;
    }
    // In pass 2 the picture goes into the page image, not through the painter; a failure is left
    // in the pass for the caller.
    if (pass && pass->drawPass == 2) {
        const QImage picture = CPictureLibrary::Load(path);
        if (!CPictureLibrary::Composite(pass->pageImage, picture, picture.rect(), target.toRect()))
            pass->lastCompositeError = CPictureLibrary::GetLastError();
        return;
    }
    // Transparent pictures are noted for later instead of shown. The extension is tested first, so
    // a .bmp is not examined for transparency.
    if (pass && pass->collectPictureRects && !pass->replayingPictures && !endsWith(path, ".bmp")
        && CPictureLibrary::IsTransparent(path)) {
        pass->pictureRects.append(target);
        return;
    }
    CPictureLibrary::Show(path, painter, target);
}

// Returns 1 when the copy is saved, otherwise 0 with the reason in error if the caller gave one.
int CMetaDataList::SaveRecolouredMetafile(const QString& outputPath, const QString& sourcePath, int lineClass,
                                          int crWhite, int crBlack, CColourList* colourList, bool thickLines,
                                          int skinTone, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return 0;
    };
    int a = 50;
    if (endsWith(sourcePath, "emf"))
        a = GetEnhMetafileAspect(sourcePath);
    else if (endsWith(sourcePath, "wmf"))
        a = GetWindowsMetafileAspect(sourcePath);
    // Reversed frames come out negative, and very narrow ones are cut to 0; both are treated as
    // square.
    if (a <= 0)
        a = 50;
    // The copy is 24 mm high and as wide as the picture's shape asks: a
    // shape wider than any symbol comes from a damaged file (and its width
    // would pass the largest coordinate).
    if (a > MaxRecolouredAspect)
        return fail(QStringLiteral("El dibujo está dañado: es más de %1 veces más ancho que alto.")
                        .arg(MaxRecolouredAspect / 50));
    // A square (50) gives 2400 by 2400 units, and 90 by 90 pixels after the integer division
    // below.
    const QSize frame(a * 2400 / 50, 2400);
    const QSize drawing(frame.width() * CEmfWriter::DevicePixelsX / (CEmfWriter::DeviceMillimetresX * 100),
                        CEmfWriter::DevicePixelsY * 2400 / (CEmfWriter::DeviceMillimetresY * 100));
    CEmfWriter writer(frame, drawing, QStringLiteral("Folionne"), QStringLiteral("color enhanced"));
    bool played = false;
    {
        // The inner block ends the painter before Bytes() is called on the writer.
        QPainter painter(&writer);
        const QRectF target(0, 0, frame.width(), frame.height());
        if (endsWith(sourcePath, ".emf"))
            played = PlayEnhMetafile(sourcePath, painter, target, crWhite, crBlack, colourList, thickLines, skinTone);
        else if (endsWith(sourcePath, ".wmf"))
            played = PlayWindowsMetafile(sourcePath, painter, target, lineClass, crWhite, crBlack, colourList,
                                         skinTone);
    }
    if (!played)
        return fail(QStringLiteral("No se puede leer el dibujo: falta o está dañado."));
    // QSaveFile replaces the target only on commit, so a failure keeps the existing file. A failed
    // write makes commit() fail too, which is why it is checked there.
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    out.write(writer.Bytes());
    return out.commit() ? 1 : fail(out.errorString());
}

// Finds out by playing the picture onto a scratch image that is thrown away and reading the flag
// set on the way. An unreadable file leaves the block at its defaults, so the answer is false.
bool CMetaDataList::PictureHasSkinTones(const QString& reference)
{
    if (!endsWith(reference, ".emf"))
        return false;
    const QString path = CAppEnvironment::ResolvePicturePath(reference, 0);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Declared after the image, so it is destroyed before the image it paints on.
    QPainter painter(&image);
    CMetaData block;
    PlayEnhMetafile(path, painter, QRectF(0, 0, 100, 100), 0xFFFFFF, 0, nullptr, false, 0, &block);
    return block.m_bSkinColourSeen;
}
