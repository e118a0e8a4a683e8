/*
 * Paints an icon either as a filled colour or as one of four pixmaps chosen by state and mode. The
 * picture constructor loads everything at once and fills gaps with the normal picture, so paint()
 * only has to choose; addFile() can replace the other three later. Pixmaps come from
 * paintedPixmap(), which runs an engine's paint() on a transparent canvas.
 */
#include "WIconEngine.h"
#include "WLogger.h"
#include "WTracer.h"

#include <QPainter>

namespace {

// The variant's own picture, or the normal one when it has no file or its
// file cannot be read (a damaged variant must not blank the button).
QPixmap variant(const QString& path, const QPixmap& normal)
{
    if (path.isEmpty())
        return normal;
    QPixmap own(path);
    if (own.isNull()) {
        W_TRACER(WLogger::GUI)(WLogger::Warning, "Failed to load icon file %s", qPrintable(path));
        return normal;
    }
    return own;
}

} // namespace

WIconEngine::WIconEngine(const QString& normal, const QString& disabled, const QString& active, const QString& on)
    : m_normal(normal)
{
    m_disabled = variant(disabled, m_normal);
    m_active = variant(active, m_normal);
    m_on = variant(on, m_normal);
}

WIconEngine::WIconEngine(const QColor& color)
    : m_swatch(true), m_color(color)
{
}

WIconEngine::WIconEngine(const WIconEngine& other) = default;

WIconEngine::~WIconEngine() = default;

void WIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    if (!painter)
        return;

    if (m_swatch) {
        if (!m_color.isValid())
            return;
        QColor fill = m_color;
        if (mode == QIcon::Disabled)
            fill.setAlpha(0);
        painter->fillRect(rect, QBrush(fill, Qt::SolidPattern));
        return;
    }

    const QPixmap* picture = nullptr;
    // The checked state outranks the mode: a disabled icon that is On draws m_on, not m_disabled.
    if (state == QIcon::On) {
        picture = &m_on;
    } else {
        switch (mode) {
        case QIcon::Normal:
            picture = &m_normal;
            break;
        case QIcon::Disabled:
            picture = &m_disabled;
            break;
        case QIcon::Active:
            picture = &m_active;
            break;
        // Selected with state Off leaves the pointer null, so nothing is drawn.
        case QIcon::Selected:
            break;
        }
    }
    // The picture is stretched to fill the rectangle, whatever its own proportions.
    if (picture && !picture->isNull())
        painter->drawPixmap(rect, *picture);
}

QPixmap WIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return paintedPixmap(*this, size, mode, state);
}

QPixmap WIconEngine::paintedPixmap(QIconEngine& engine, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // A width or height of zero or less would give a null pixmap, which a painter cannot work on.
    if (size.isEmpty())
        return QPixmap();
    QPixmap result(size);
    result.fill(QColor(255, 255, 255, 0));
    QPainter painter(&result);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing | QPainter::Antialiasing);
    engine.paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    // Painting must end before the pixmap it draws on is handed out.
    painter.end();
    return result;
}

void WIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    Q_UNUSED(size);
    QPixmap* target = variantFor(mode, state, m_on, m_disabled, m_active);
    if (!target)
        return;

    QPixmap loaded(fileName);
    if (loaded.isNull()) {
        W_TRACER(WLogger::GUI)(WLogger::Warning, "Failed to load icon file %s", qPrintable(fileName));
        return;
    }
    *target = loaded;
}

QIconEngine* WIconEngine::clone() const
{
    return new WIconEngine(*this);
}

QString WIconEngine::key() const
{
    return QStringLiteral("WIconEngine");
}

bool WIconEngine::isNull()
{
    // A swatch is not null even when its colour is invalid and paint() draws nothing.
    return !m_swatch && m_normal.isNull();
}
