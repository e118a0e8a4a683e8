/*
 * Implements a grid line as a solid colour area that also carries a stored height and width. Those
 * two values are saved, loaded and copied here, while the size used for drawing comes from the
 * geometry.
 */
#include "WHorzGridLine.h"

#include "WDrawableFactory.h"
#include "WXmlSerializer.h"

namespace {
WDrawable* createWHorzGridLine(QObject* parent) { return new WHorzGridLine(parent); }
const bool registeredWHorzGridLine =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WHorzGridLine"), createWHorzGridLine);
} // namespace

// The base starts out opaque white, then setColor() applies the requested colour.
WHorzGridLine::WHorzGridLine(QObject* parent, const QColor& colour)
    : WSolidColor(parent, QColor(255, 255, 255, 255))
{
    Q_UNUSED(registeredWHorzGridLine)
    setColor(colour);
}

WHorzGridLine::~WHorzGridLine() = default;

// Follows the current geometry; m_height and m_width have no part in it.
QSize WHorzGridLine::contentsSize() const { return absoluteGeometry().size(); }

void WHorzGridLine::saveData(WXmlSerializer& s) const
{
    s.addDataItem(QStringLiteral("Height"), m_height);
    s.addDataItem(QStringLiteral("Width"), m_width);
}

bool WHorzGridLine::loadData(WXmlSerializer& s)
{
    s.loadDataItem(QStringLiteral("Height"), m_height);
    return s.loadDataItem(QStringLiteral("Width"), m_width);
}

void WHorzGridLine::copyContents(const WDrawable* source)
{
    // A source of another type fails the cast and leaves both values unchanged.
    if (auto* other = qobject_cast<const WHorzGridLine*>(source)) {
        m_height = other->m_height;
        m_width = other->m_width;
    }
}

WHorzGridLine& WHorzGridLine::operator=(const WHorzGridLine& other)
{
    if (this != &other) {
        // Unlike copyContents(), assignment also takes over the colour.
        setColor(other.color());
        m_height = other.m_height;
        m_width = other.m_width;
    }
    return *this;
}

// The meta-object code of this class, compiled with it.
#include "moc_WHorzGridLine.cpp"
