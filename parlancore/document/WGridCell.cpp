#include "WGridCell.h"

#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

namespace {
WDrawable* createWGridCell(QObject* parent) { return new WGridCell(parent); }
const bool registeredWGridCell =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WGridCell"), createWGridCell);
const QString userGraphicType = QStringLiteral("WUserGraphic");
} // namespace

WGridCell::WGridCell(QObject* parent) : WDrawable(parent) { Q_UNUSED(registeredWGridCell) }

WGridCell::~WGridCell()
{
    delete m_graphic.data();
}

bool WGridCell::willAcceptDrop(const QString& className, const QString&) const
{
    return className == userGraphicType && WDrawableServices::current().designMode();
}

void WGridCell::acceptDrop(QString xmlObject, const QRect&, int)
{
    if (!WDrawableServices::current().designMode())
        return;
    QList<QPointer<WDrawable>> made;
    WXmlSerializer::deserializeDrawables(xmlObject, made, this, {userGraphicType});
    WUserGraphic* taken = nullptr;
    for (const QPointer<WDrawable>& d : made) {
        auto* g = qobject_cast<WUserGraphic*>(d.data());
        if (g && !taken)
            taken = g;
        else
            delete d.data();
    }
    if (taken)
        setCellGraphic(taken);
}

void WGridCell::setCellGraphic(WUserGraphic* graphic)
{
    if (graphic == m_graphic)
        return;
    delete m_graphic.data();
    m_graphic = graphic;
    if (graphic) {
        if (graphic->parent() != this)
            graphic->reparent(this);
        sizeGraphicToCell();
    }
    emit contentsChanged();
}

void WGridCell::sizeGraphicToCell()
{
    if (!m_graphic)
        return;
    const QSize cell = contentsSize();
    QSize picture = m_graphic->originalGraphicSize();
    if (picture.isEmpty())
        picture = cell;
    picture.scale(cell, Qt::KeepAspectRatio);
    m_graphic->setGeometry((cell.width() - picture.width()) / 2, (cell.height() - picture.height()) / 2,
                           picture.width(), picture.height());
}

void WGridCell::resized(const QSize&) { sizeGraphicToCell(); }

void WGridCell::saveChildren(WXmlSerializer& s) const
{
    if (m_graphic)
        m_graphic->serialize(s);
}

bool WGridCell::loadChildren(WXmlSerializer& s)
{
    QList<QDomElement> elements;
    bool ok = s.loadChildDrawables(elements, userGraphicType);
    const QDomElement node = s.currentNode();
    if (!elements.isEmpty()) {
        s.setCurrentNode(elements.first());
        auto* g = new WUserGraphic(this);
        ok = g->deserialize(s) && ok;
        setCellGraphic(g);
    }
    s.setCurrentNode(node);
    return ok;
}

void WGridCell::copyContents(const WDrawable* source)
{
    Q_UNUSED(source)
    m_graphic = nullptr;
    for (const QPointer<WDrawable>& c : childDrawables())
        if (auto* g = qobject_cast<WUserGraphic*>(c.data()))
            m_graphic = g;
}

#include "moc_WGridCell.cpp"
