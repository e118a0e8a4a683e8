/*
 * Measures, loads, draws and converts raster and SVG pictures. The file name decides the route:
 * .svg goes through a depth check to QSvgRenderer, other files go to QImageReader, and Aspect also
 * hands .emf and .wmf to CMetaDataList. When reading fails, the reason is kept in a state shared
 * by all callers, next to the measured aspects and behind the same mutex. Composite, MakeAlphaPNG
 * and Rotate work on pictures already in memory and open no files.
 */
#include "CPictureLibrary.h"
#include "CMetaDataList.h"
#include "WXmlDepthGuard.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// One mutex guards both the error text and the kept aspects. It is not recursive, so a function
// holding it must not call setError or GetLastError.
struct LibraryState {
    QMutex mutex;
    QString lastError;
    QHash<QString, QPair<qint64, int>> aspects; // path -> (stamp, aspect)
};

// A function-local static is built on first use, and C++ makes that first use thread-safe, so
// callers need no set-up step.
LibraryState& state()
{
    static LibraryState s;
    return s;
}

bool isSvg(const QString& path)
{
    return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

// Reads an SVG picture into the renderer once its depth has been counted:
// a file nested far deeper than any drawing is refused in milliseconds
// instead of costing the SVG reader seconds. False with the reason when
// the picture cannot be read.
bool loadSvg(QSvgRenderer& renderer, const QString& path, QString* reason)
{
    const QByteArray bytes = WXmlDepthGuard::readFile(path, reason);
    // An empty file ends up here as well as one that could not be read; if readFile left no
    // reason, the general text stands alone. reason is dereferenced, so it must not be null.
    if (bytes.isEmpty()) {
        *reason = reason->isEmpty() ? QStringLiteral("No se puede leer el gráfico.")
                                    : QStringLiteral("No se puede leer el gráfico: %1.").arg(*reason);
        return false;
    }
    if (!renderer.load(bytes) || !renderer.isValid()) {
        *reason = QStringLiteral("No se puede leer el gráfico.");
        return false;
    }
    return true;
}

} // namespace

void CPictureLibrary::setError(const QString& text)
{
    QMutexLocker lock(&state().mutex);
    state().lastError = text;
}

// The text stays until the next failure replaces it, since success does not clear it. Ask for it
// only after a call has reported failure.
QString CPictureLibrary::GetLastError()
{
    QMutexLocker lock(&state().mutex);
    return state().lastError;
}

int CPictureLibrary::GetPictureAspect(const QString& path)
{
    if (path.isEmpty())
        return 50;
    const QFileInfo info(path);
    // Size and time are folded into one number, so a rewritten file gets a new stamp and is
    // measured again. A missing file is kept under -1 and measured afresh once it exists.
    const qint64 stamp = info.exists() ? info.lastModified().toMSecsSinceEpoch() ^ (info.size() << 20) : -1;
    {
        QMutexLocker lock(&state().mutex);
        const auto it = state().aspects.constFind(path);
        if (it != state().aspects.constEnd() && it.value().first == stamp)
            return it.value().second;
    }
    // The lock is released before measuring: Aspect can reach setError, which takes the same mutex
    // and would block for ever. Two threads may thus measure the same file at once, and the later
    // insert stays.
    int a = std::min(Aspect(path), MaxAspect);
    if (a == 0)
        a = 50;
    QMutexLocker lock(&state().mutex);
    // The whole table is dropped once it holds more than 20000 paths; the cost is only that
    // pictures are measured again.
    if (state().aspects.size() > 20000)
        state().aspects.clear();
    state().aspects.insert(path, {stamp, a});
    return a;
}

int CPictureLibrary::Aspect(const QString& path)
{
    if (path.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive))
        return CMetaDataList::GetEnhMetafileAspect(path);
    if (path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive))
        return CMetaDataList::GetWindowsMetafileAspect(path);
    // A picture of 1600 x 900 gives 1600 * 50 / 900 = 88. An unreadable one has the invalid size,
    // whose height is -1, and so gives 0, which GetPictureAspect turns into 50.
    const QSize s = Size(path);
    if (s.height() <= 0)
        return 0;
    // A header may name a width of tens of millions: cut to 32 bits the
    // shape came out negative.
    return int(std::min<qint64>(qint64(s.width()) * 50 / s.height(), std::numeric_limits<int>::max()));
}

QSize CPictureLibrary::Size(const QString& path)
{
    if (isSvg(path)) {
        QSvgRenderer r;
        QString reason;
        if (!loadSvg(r, path, &reason)) {
            setError(reason);
            return QSize();
        }
        return r.defaultSize();
    }
    QImageReader reader(path);
    const QSize s = reader.size();
    if (!s.isValid())
        setError(reader.errorString());
    return s;
}

QImage CPictureLibrary::Load(const QString& path)
{
    if (isSvg(path)) {
        QSvgRenderer r;
        QString reason;
        if (!loadSvg(r, path, &reason)) {
            setError(reason);
            return QImage();
        }
        // An SVG picture may declare any size: it is drawn at most
        // MaxSvgSide pixels on its longer side (a 30000 x 30000 picture
        // would otherwise take 3.6 GB), keeping its proportions.
        QSize size = r.defaultSize();
        if (size.isEmpty()) {
            setError(QStringLiteral("El gráfico SVG no tiene tamaño."));
            return QImage();
        }
        // 8192 x 2048 becomes 4096 x 1024; smaller drawings keep their declared size.
        if (size.width() > MaxSvgSide || size.height() > MaxSvgSide)
            size.scale(MaxSvgSide, MaxSvgSide, Qt::KeepAspectRatio);
        // Scaling can round the short side to nothing: 10000 x 1 becomes 4096 x 0. It is raised to
        // one pixel, because an image with an empty side is null.
        QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            setError(QStringLiteral("No hay memoria suficiente para dibujar el gráfico SVG."));
            return QImage();
        }
        // QImage leaves new pixels uninitialised, so without this the places the drawing does not
        // cover would show leftover memory.
        image.fill(Qt::transparent);
        QPainter p(&image);
        r.render(&p, QRectF(QPointF(0, 0), QSizeF(image.size())));
        return image;
    }
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        setError(reader.errorString());
    return image;
}

// SVG counts as transparent without being opened. Other pictures are decoded in full, and the
// answer rests on the pixel format: an image with an alpha channel counts even if all its pixels
// are opaque.
bool CPictureLibrary::IsTransparent(const QString& path)
{
    if (isSvg(path))
        return true;
    const QImage image = Load(path);
    return !image.isNull() && image.hasAlphaChannel();
}

bool CPictureLibrary::Show(const QString& path, QPainter& painter, const QRectF& target)
{
    if (isSvg(path)) {
        QSvgRenderer r;
        QString reason;
        if (!loadSvg(r, path, &reason)) {
            setError(reason);
            return false;
        }
        // Rendered straight onto the painter instead of through Load, so the MaxSvgSide limit does
        // not coarsen the drawing.
        r.render(&painter, target);
        return true;
    }
    const QImage image = Load(path);
    if (image.isNull())
        return false;
    painter.drawImage(target, image);
    return true;
}

bool CPictureLibrary::Composite(QImage& page, const QImage& picture, const QRect& source, const QRect& target)
{
    if (page.isNull() || picture.isNull()) {
        setError(QStringLiteral("No hay ningún gráfico que componer."));
        return false;
    }
    // Work goes on in a converted copy, because QPainter cannot paint on some formats, such as
    // indexed ones. The page therefore comes back as premultiplied ARGB whatever it was before.
    QImage result = page.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&result);
    p.drawImage(target, picture, source);
    // Ended before the assignment: QImage makes a deep copy of an image that is still being
    // painted on.
    p.end();
    page = result;
    return true;
}

QByteArray CPictureLibrary::MakeAlphaPNG(const QImage& onBlack, const QImage& onGrey)
{
    // A null onGrey is caught by the size comparison, as onBlack is known not to be null by then.
    if (onBlack.isNull() || onBlack.size() != onGrey.size()) {
        setError(QStringLiteral("Los dos dibujos del gráfico tienen tamaños distintos."));
        return QByteArray();
    }
    const QImage a = onBlack.convertToFormat(QImage::Format_RGB32);
    const QImage b = onGrey.convertToFormat(QImage::Format_RGB32);
    QImage out(a.size(), QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        QRgb* po = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // Background shows through where the two renderings differ.
            const bool background = pa[x] != pb[x] && qRed(pa[x]) == 0 && qGreen(pa[x]) == 0 && qBlue(pa[x]) == 0;
            // Black in the first and (16, 16, 16) in the second is background. Black in both was
            // drawn black and stays opaque. An edge pixel of (128, 0, 0) against (136, 8, 8)
            // differs but is not black, so it stays opaque in its on-black colour.
            po[x] = background ? qRgba(0, 0, 0, 0) : (pa[x] | 0xFF000000u);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "PNG")) {
        setError(QStringLiteral("No se puede escribir el archivo PNG."));
        return QByteArray();
    }
    return png;
}

QByteArray CPictureLibrary::Rotate(const QByteArray& png, double angle, int* width, int* height)
{
    QImage image;
    if (!image.loadFromData(png, "PNG") || !std::isfinite(angle)) {
        setError(QStringLiteral("No se puede girar el gráfico."));
        return QByteArray();
    }
    QTransform t;
    t.rotate(angle);
    // ARGB32 lets the corners uncovered by the turn stay transparent. The result grows to the
    // turned picture's bounding box: 100 x 50 turned by 90 degrees is 50 x 100.
    const QImage rotated = image.convertToFormat(QImage::Format_ARGB32).transformed(t, Qt::SmoothTransformation);
    if (rotated.isNull()) {
        setError(QStringLiteral("No se puede girar el gráfico."));
        return QByteArray();
    }
    // Either pointer may be null. On the failures above neither is written, so callers must not
    // rely on them after an empty result.
    if (width)
        *width = rotated.width();
    if (height)
        *height = rotated.height();
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    rotated.save(&buffer, "PNG");
    return out;
}
