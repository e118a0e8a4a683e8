#include "WSvgIconEngine.h"
#include "WIconEngine.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WXmlDepthGuard.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

// An icon's picture, its depth counted before the SVG reader runs: a file
// nested far deeper than any icon draws nothing instead of costing seconds.
QSharedPointer<QSvgRenderer> loadRenderer(const QString& path)
{
    return QSharedPointer<QSvgRenderer>::create(WXmlDepthGuard::readFile(path));
}

void render(const QSharedPointer<QSvgRenderer>& renderer, QPainter* painter, const QRectF& rect)
{
    if (renderer && renderer->isValid())
        renderer->render(painter, rect);
}

} // namespace

WSvgIconEngine::WSvgIconEngine(const QString& normal, const QString& disabled, const QString& active,
                               const QString& on)
    : m_normal(loadRenderer(normal))
{
    m_disabled = variant(disabled);
    m_ownDisabled = m_disabled != m_normal;
    m_active = variant(active);
    m_on = variant(on);
}

// The variant's own renderer, or the normal one when it has no file or its
// file cannot be read (a damaged variant must not blank the button).
QSharedPointer<QSvgRenderer> WSvgIconEngine::variant(const QString& path) const
{
    if (path.isEmpty())
        return m_normal;
    QSharedPointer<QSvgRenderer> own = loadRenderer(path);
    if (!own->isValid()) {
        W_TRACER(WLogger::GUI)(WLogger::Warning, "Failed to load icon file %s", qPrintable(path));
        return m_normal;
    }
    return own;
}

WSvgIconEngine::WSvgIconEngine(const WSvgIconEngine& other) = default;

WSvgIconEngine::~WSvgIconEngine() = default;

QColor WSvgIconEngine::disabledOverlay()
{
    return QColor(180, 180, 180, 220);
}

void WSvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    if (!painter)
        return;
    painter->save();
    if (state == QIcon::On) {
        render(m_on, painter, rect);
    } else {
        switch (mode) {
        case QIcon::Normal:
        case QIcon::Selected:
            render(m_normal, painter, rect);
            break;
        case QIcon::Active:
            render(m_active, painter, rect);
            break;
        case QIcon::Disabled:
            if (m_ownDisabled)
                render(m_disabled, painter, rect);
            else
                paintGreyed(painter, rect);
            break;
        }
    }
    painter->restore();
}

// The normal picture is drawn into a transparent layer of the paint
// rectangle's size and greyed there, so that only the picture's own drawn
// parts turn grey: neither what lies beneath the icon on the target nor a
// part of a picture drawn larger than its natural size is left out or
// touched.
void WSvgIconEngine::paintGreyed(QPainter* painter, const QRect& rect)
{
    if (!m_normal || !m_normal->isValid() || rect.isEmpty())
        return;
    qreal ratio = 1.0;
    if (const QPaintDevice* device = painter->device())
        ratio = device->devicePixelRatioF();
    if (ratio <= 0)
        ratio = 1.0;

    QImage layer(rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHints(painter->renderHints());
        const QRectF area(QPointF(0, 0), QSizeF(rect.size()));
        m_normal->render(&layerPainter, area);
        layerPainter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        layerPainter.fillRect(area, disabledOverlay());
    }
    painter->drawImage(QRectF(rect), layer);
}

QPixmap WSvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return WIconEngine::paintedPixmap(*this, size, mode, state);
}

void WSvgIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    Q_UNUSED(size);
    QSharedPointer<QSvgRenderer>* target = WIconEngine::variantFor(mode, state, m_on, m_disabled, m_active);
    if (!target)
        return;

    QSharedPointer<QSvgRenderer> loaded = loadRenderer(fileName);
    if (!loaded->isValid()) {
        W_TRACER(WLogger::GUI)(WLogger::Warning, "Failed to load icon file %s", qPrintable(fileName));
        return;
    }
    *target = loaded;
    if (target == &m_disabled)
        m_ownDisabled = true;
}

QIconEngine* WSvgIconEngine::clone() const
{
    return new WSvgIconEngine(*this);
}

QString WSvgIconEngine::key() const
{
    return QStringLiteral("WSvgIconEngine");
}

bool WSvgIconEngine::isNull()
{
    return !m_normal || !m_normal->isValid();
}
