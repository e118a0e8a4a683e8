/*
 * A grid line strip that keeps its own height and width and stores just these two as its data. The
 * factory can build one by class name through a creator registered at static initialisation.
 * copyContents takes over the two sizes from another grid line and ignores a source of a different
 * type.
 */
#include "WVertGridLine.h"

#include "WDrawableFactory.h"
#include "WXmlSerializer.h"

namespace {
WDrawable* createWVertGridLine(QObject* parent) { return new WVertGridLine(parent); }
const bool registeredWVertGridLine =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WVertGridLine"), createWVertGridLine);
} // namespace

WVertGridLine::WVertGridLine(QObject* parent, const QColor& colour)
    : WSolidColor(parent, QColor(255, 255, 255, 255))
{
    Q_UNUSED(registeredWVertGridLine)
    setColor(colour);
}

WVertGridLine::~WVertGridLine() = default;

QSize WVertGridLine::contentsSize() const { return absoluteGeometry().size(); }

void WVertGridLine::saveData(WXmlSerializer& s) const
{
    s.addDataItem(QStringLiteral("Height"), m_height);
    s.addDataItem(QStringLiteral("Width"), m_width);
}

bool WVertGridLine::loadData(WXmlSerializer& s)
{
    s.loadDataItem(QStringLiteral("Height"), m_height);
    return s.loadDataItem(QStringLiteral("Width"), m_width);
}

void WVertGridLine::copyContents(const WDrawable* source)
{
    if (auto* other = qobject_cast<const WVertGridLine*>(source)) {
        m_height = other->m_height;
        m_width = other->m_width;
    }
}

WVertGridLine& WVertGridLine::operator=(const WVertGridLine& other)
{
    // Assignment takes over the colour and the two sizes; the QObject part, such as parent and
    // signal connections, stays with each object.
    if (this != &other) {
        setColor(other.color());
        m_height = other.m_height;
        m_width = other.m_width;
    }
    return *this;
}

// The meta-object code of this class, compiled with it.
#include "moc_WVertGridLine.cpp"
