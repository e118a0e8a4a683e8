/*
 * Keeps a colour and a one-pixel pixmap in step, since the pixmap is what bufferPixmap() hands
 * out. Loading runs in two stages: loadData() reads into a separate member, and finalizeLoad()
 * then applies it through setColor(), so that colour and pixmap change together.
 */
#include "WSolidColor.h"

#include "WDrawableFactory.h"
#include "WXmlSerializer.h"

namespace {
WDrawable* createWSolidColor(QObject* parent) { return new WSolidColor(parent); }
const bool registeredWSolidColor =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WSolidColor"), createWSolidColor);
}

WSolidColor::WSolidColor(QObject* parent, const QColor& colour, bool selectionLayer)
    : WDrawable(parent, selectionLayer), m_colour(colour), m_pixel(1, 1)
{
    Q_UNUSED(registeredWSolidColor)
    m_pixel.fill(colour);
}

WSolidColor::~WSolidColor() = default;

QSize WSolidColor::contentsSize() const
{
    // Only (-1, -1) counts as unset; then the size follows the absolute geometry. A size of (-1,
    // 40), for example, is returned as it stands.
    if (m_contentsSize.width() != -1 || m_contentsSize.height() != -1)
        return m_contentsSize;
    return absoluteGeometry().size();
}

void WSolidColor::setContentsSize(const QSize& size)
{
    m_contentsSize = size;
    invalidate();
}

void WSolidColor::setColor(const QColor& colour)
{
    m_colour = colour;
    m_pixel.fill(colour);
    invalidate();
}

void WSolidColor::saveData(WXmlSerializer& s) const
{
    s.addDataItem(QStringLiteral("Color"), m_colour);
}

bool WSolidColor::loadData(WXmlSerializer& s)
{
    m_loadedColour = m_colour;
    return s.loadDataItem(QStringLiteral("Color"), m_loadedColour);
}

void WSolidColor::finalizeLoad()
{
    // An invalid loaded colour is dropped and the current one applied again.
    setColor(m_loadedColour.isValid() ? m_loadedColour : m_colour);
}

void WSolidColor::copyContents(const WDrawable* source)
{
    if (auto* other = qobject_cast<const WSolidColor*>(source)) {
        m_colour = other->m_colour;
        m_pixel.fill(m_colour);
        m_contentsSize = other->m_contentsSize;
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WSolidColor.cpp"
