/*
 * Paints a translucent home icon and keeps one such marker in step with a stackable. follow()
 * creates, places, hides or deletes the marker through the caller's pointer, so it has to be
 * called again whenever the rectangle or home status changes.
 */
#include "WHomeGridIndicator.h"

#include "WDrawableEnvironments.h"
#include "WIconProvider.h"
#include "WServiceRegistry.h"

#include <QPainter>

WHomeGridIndicator::WHomeGridIndicator(QObject* parent) : WDrawable(parent, true) {}

WHomeGridIndicator::~WHomeGridIndicator() = default;

void WHomeGridIndicator::drawContents(QPainter& painter)
{
    WIconProvider* icons = WServiceRegistry::get<WIconProvider>();
    if (!icons)
        return;
    const QSize s = contentsSize();
    QImage image = icons->icon(QStringLiteral("home")).pixmap(s).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return;
    // A uniform alpha of 128 makes the whole marker half transparent.
    for (int y = 0; y < image.height(); ++y) {
        // ARGB32 holds one unpremultiplied QRgb per pixel, so alpha can be replaced without
        // rescaling the colours.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 128);
    }
    painter.drawImage(QPoint(0, 0), image);
}

// The meta-object code of this class, compiled with it.
void WHomeGridIndicator::follow(QPointer<WHomeGridIndicator>& marker, WDrawable* decorations,
                                const WDrawable* stackable, const QRect& stackableRect, int m)
{
    const WDrawableEnvironments* environments = WDrawableEnvironments::current();
    if (!stackable || !environments || !environments->isHomeStackable(stackable)) {
        delete marker.data();
        marker = nullptr;
        return;
    }
    if (!marker) {
        marker = new WHomeGridIndicator(decorations);
        marker->clearUnrenderedFlag();
    }
    const QRect h = stackableRect.normalized();
    // QRect's right() is the last pixel inside, hence the + 1. With h from 0 to 99 and m 5, the
    // square covers 80 to 94, leaving 5 pixels free.
    const QRect square(QPoint(h.right() - m - 3 * m + 1, h.bottom() - m - 3 * m + 1), QSize(3 * m, 3 * m));
    marker->setGeometry(square);
    // The square fits only when both sides measure at least 4m, 20 pixels for m 5.
    marker->setVisible(h.contains(square));
}

#include "moc_WHomeGridIndicator.cpp"
