/*
 * Loads pictures and pixmaps and scales pictures into pixmaps. getPicture() reads the whole file
 * and hands the bytes to pictureFromByteArray(), which plays an SVG into a new QPicture or goes
 * through the format registry under the lock. Failures are logged and returned as false, except
 * that empty bytes and an invalid SVG are refused there without a log entry. drawPictureToPixmap()
 * reports nothing: with no area to draw, it leaves a transparent pixmap.
 */
#include "WPictureRenderer.h"
#include "WGraphicUtility.h"
#include "WLogger.h"
#include "WPictureFiles.h"
#include "WPictureFormatRegistry.h"
#include "WTracer.h"
#include "WXmlDepthGuard.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QSvgRenderer>

WPictureRenderer::WPictureRenderer(QObject* parent)
    : QObject(parent)
{
}

WPictureRenderer::~WPictureRenderer() = default;

QStringList WPictureRenderer::vectorFormats()
{
    return WPictureFiles::vectorFormats();
}

bool WPictureRenderer::getPicture(const QString& fileName, QPicture& picture) const
{
    // The format is compared exactly later on, hence the lower case: "Plan.EMF" gives "emf". A
    // name without a dot is taken as the format itself.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString format = (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
    QByteArray bytes;
    {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    // A file that cannot be opened leaves the bytes empty and so fails like an empty one.
    if (!bytes.isEmpty() && pictureFromByteArray(bytes, format, picture))
        return true;
    W_TRACER(WLogger::SYSTEM)(WLogger::Error, "Failed to load picture: %s", qPrintable(fileName));
    // A failed attempt may already have changed the picture, as the SVG route sets its frame
    // before checking validity, so the caller gets an empty one.
    picture = QPicture(-1);
    return false;
}

bool WPictureRenderer::getPixmap(const QString& fileName, QPixmap& pixmap) const
{
    // The caller's pixmap is replaced even on failure, and is then null.
    pixmap = QPixmap(fileName);
    if (pixmap.isNull()) {
        W_TRACER(WLogger::SYSTEM)(WLogger::Error, "Failed to load pixmap: %s", qPrintable(fileName));
        return false;
    }
    return true;
}

bool WPictureRenderer::pictureFromByteArray(const QByteArray& bytes, const QString& format, QPicture& picture) const
{
    if (bytes.isEmpty())
        return false;
    if (format == QLatin1String("svg")) {
        // A picture nested far deeper than any drawing is refused before
        // the SVG reader spends seconds on it.
        if (!WXmlDepthGuard::withinDepth(bytes)) {
            W_TRACER(WLogger::SYSTEM)(WLogger::Error, "An SVG picture is refused: %s",
                                      qPrintable(WXmlDepthGuard::tooDeepMessage()));
            return false;
        }
        QSvgRenderer svg(bytes);
        const QSize size = svg.defaultSize();
        // The picture's frame is the SVG's size at the origin (Qt gives the
        // view box's size to an SVG without one); the SVG's own view box is
        // mapped onto it, wherever that box lies.
        const QRect viewBox = size.width() >= 1 && size.height() >= 1 ? QRect(QPoint(0, 0), size) : svg.viewBox();
        picture.setBoundingRect(viewBox);
        if (!svg.isValid())
            return false;
        QPicture drawn;
        // Setting the frame explicitly overrides the bounds QPicture would otherwise gather from
        // the drawing, so margins in the SVG are kept.
        drawn.setBoundingRect(viewBox);
        QPainter painter(&drawn);
        svg.render(&painter, QRectF(viewBox));
        // The recording is complete only once the painter has ended, so this must come before the
        // copy.
        painter.end();
        picture = drawn;
        return true;
    }
    // Held until the return, so the whole decoding by the reader is serialised, not just its
    // lookup.
    QMutexLocker locker(&m_lock);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    if (!WPictureFormatRegistry::read(&buffer, format, picture, &error)) {
        W_TRACER(WLogger::SYSTEM)(WLogger::Warning, "WPictureRenderer: %s", qPrintable(error));
        return false;
    }
    return true;
}

void WPictureRenderer::drawPictureToPixmap(const QPicture& picture, QPixmap& pixmap) const
{
    const int W = pixmap.width();
    const int H = pixmap.height();
    const int w = picture.width();
    const int h = picture.height();
    QPixmap result(W, H);
    result.fill(QColor(255, 255, 255, 0));
    // Stops before the divisions by w and h below; the pixmap is still cleared.
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0) {
        pixmap = result;
        return;
    }
    const QRect fitted = WGraphicUtility::aspectRatio(QRectF(0, 0, w, h), QRect(0, 0, W, H)).toRect();
    double s = 0;
    double x = 0;
    double y = 0;
    // The scale comes from the picture's longer side, where rounding the fitted rectangle to whole
    // pixels matters least. A 200 x 100 picture fitted as 100 x 50 into a 100 x 100 pixmap gives s
    // = 0.5, x = 0 and y = (100 - 100 * 0.5) / 2 = 25.
    if (h < w) {
        s = double(fitted.width()) / w;
        x = (W - fitted.width()) / 2.0;
        y = (H - h * s) / 2.0;
    } else {
        s = double(fitted.height()) / h;
        x = (W - w * s) / 2.0;
        y = (H - fitted.height()) / 2.0;
    }
    if (s <= 0) {
        pixmap = result;
        return;
    }
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(s, s);
    // Playing a picture scales it by the device's resolution over its own; this inverse ratio
    // cancels that, leaving s to set the size.
    const double dpiX = result.logicalDpiX() > 0 ? double(picture.logicalDpiX()) / result.logicalDpiX() : 1.0;
    const double dpiY = result.logicalDpiY() > 0 ? double(picture.logicalDpiY()) / result.logicalDpiY() : 1.0;
    painter.scale(dpiX, dpiY);
    // A picture whose frame does not start at the origin is moved to it.
    const QRect frame = picture.boundingRect();
    // The painter is already scaled, so the pixel offsets are divided by s: at equal resolutions,
    // y = 25 with s = 0.5 becomes 50, which lands on pixel row 25.
    painter.drawPicture(QPointF(x / s - frame.left(), y / s - frame.top()), picture);
    painter.end();
    pixmap = result;
}

// The meta-object code of this class, compiled with it.
#include "moc_WPictureRenderer.cpp"
