/*
 * Keeps one picture as the child that fills a tray cell. The picture arrives through
 * setCellGraphic, loading or copying, and each path must leave m_picture pointing at a child of
 * this cell, since saving and cellGraphic rely on that pointer alone.
 */
#include "WTrayGraphic.h"

#include "WDrawableFactory.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"
#include "WXmlSettings.h"

#include <QDomElement>

namespace {
WDrawable* createWTrayGraphic(QObject* parent) { return new WTrayGraphic(parent); }
const bool registeredWTrayGraphic =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WTrayGraphic"), createWTrayGraphic);
} // namespace

WTrayGraphic::WTrayGraphic(QObject* parent) : WTrayCell(parent)
{
    Q_UNUSED(registeredWTrayGraphic)
    readDefaults();
    setScaleMode(ScaleFull);
}

WTrayGraphic::~WTrayGraphic() = default;

WUserGraphic* WTrayGraphic::cellGraphic() const
{
    return m_picture.data();
}

void WTrayGraphic::setCellGraphic(WUserGraphic* picture)
{
    // Setting the current picture again must stop here, or the delete below would destroy the
    // picture about to be installed. Null is ignored too, so this method cannot remove a picture.
    if (!picture || picture == m_picture)
        return;
    delete m_picture.data();
    picture->reparent(this);
    // Matches contentsSize, so the picture covers the whole cell; the cell is made selectable in
    // place of the picture.
    picture->setGeometry(QRect(0, 0, 1000, 1000));
    picture->setSelectable(false);
    picture->setVisible(true);
    setSelectable(true);
    m_picture = picture;
    damage(false);
}

void WTrayGraphic::saveChildren(WXmlSerializer& s) const
{
    WTrayCell::saveChildren(s);
    if (m_picture)
        m_picture->serialize(s);
}

bool WTrayGraphic::loadChildren(WXmlSerializer& s)
{
    const QDomElement node = s.currentNode();
    WTrayCell::loadChildren(s);
    // The base class may have moved the current node, and the search for picture elements must
    // start from this cell's own node.
    s.setCurrentNode(node);
    QList<QDomElement> elements;
    const bool ok = s.loadChildDrawables(elements, QStringLiteral("WUserGraphic"));
    if (!elements.isEmpty()) {
        delete m_picture.data();
        m_picture = new WUserGraphic(this);
        s.setCurrentNode(elements.first());
        m_picture->deserialize(s);
    }
    s.setCurrentNode(node);
    return ok;
}

void WTrayGraphic::copyContents(const WDrawable* source)
{
    WTrayCell::copyContents(source);
    // The source's picture belongs to the source, so the pointer is looked up afresh among this
    // cell's own children; without a picture there it stays null.
    m_picture = nullptr;
    for (const QPointer<WDrawable>& c : childDrawables()) {
        if (auto* g = qobject_cast<WUserGraphic*>(c.data())) {
            m_picture = g;
            break;
        }
    }
}

void WTrayGraphic::writeHardDefaults()
{
    W_TRACER(WLogger::GUI)(WLogger::Warning,
                           "WTrayGraphic: writing hard defaults. Check defaults code if this is not first time run.");
    writeDefault("borderWidth", QStringLiteral("0"));
    writeDefault("lineThickness", QStringLiteral("0"));
    writeDefault("cornerRadius", QStringLiteral("0"));
    writeDefault("internalSpace", QStringLiteral("0"));
    // The fourth colour value is alpha; 0 makes all four colours fully transparent.
    writeDefault("borderColor", WXmlSettings::colorToString(QColor(0, 0, 255, 0)));
    writeDefault("lineColor", WXmlSettings::colorToString(QColor(0, 0, 150, 0)));
    writeDefault("bgColor", WXmlSettings::colorToString(QColor(100, 100, 255, 0)));
    writeDefault("linkedBgColor", WXmlSettings::colorToString(QColor(200, 255, 200, 0)));
}

#include "moc_WTrayGraphic.cpp"
