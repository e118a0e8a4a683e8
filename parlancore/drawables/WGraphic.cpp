#include "WGraphic.h"

#include "WDrawableFactory.h"
#include "WSymbolPictureSource.h"
#include "WXmlSerializer.h"

#include <QPainter>

namespace {
WDrawable* createWGraphic(QObject* parent) { return new WGraphic(parent); }
const bool registeredWGraphic =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WGraphic"), createWGraphic);
}

WGraphic::WGraphic(QObject* parent) : WDrawable(parent)
{
    Q_UNUSED(registeredWGraphic)
    setScaleMode(ScaleFull);
}

WGraphic::~WGraphic() = default;

void WGraphic::setFilename(const QString& path)
{
    if (path == m_filename)
        return;
    m_filename = path;
    m_size = QSize();
    damage(false);
}

QSize WGraphic::originalGraphicSize() const
{
    if (!m_size.isValid())
        m_size = WSymbolPictureSource::current().naturalSize(m_filename);
    return m_size;
}

QSize WGraphic::contentsSize() const
{
    const QSize s = originalGraphicSize();
    return s.isEmpty() ? QSize(1, 1) : s;
}

void WGraphic::setBackgroundColor(const QColor& colour)
{
    m_background = colour;
    damage(false);
}

void WGraphic::drawContents(QPainter& painter)
{
    const QRectF target(QPointF(0, 0), QSizeF(contentsSize()));
    if (m_background.isValid())
        painter.fillRect(target, m_background);
    WSymbolPictureSource::current().draw(painter, target, m_filename);
}

void WGraphic::saveData(WXmlSerializer& s) const
{
    s.addDataItem(QStringLiteral("filename"), m_filename);
    if (m_background.isValid())
        s.addDataItem(QStringLiteral("bgColor"), m_background);
}

bool WGraphic::loadData(WXmlSerializer& s)
{
    QString file;
    const bool ok = s.loadDataItem(QStringLiteral("filename"), file);
    s.loadDataItem(QStringLiteral("bgColor"), m_background);
    setFilename(file);
    return ok;
}

void WGraphic::copyContents(const WDrawable* source)
{
    if (auto* other = qobject_cast<const WGraphic*>(source)) {
        m_filename = other->m_filename;
        m_background = other->m_background;
        m_size = QSize();
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WGraphic.cpp"
