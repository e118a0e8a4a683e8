/*
 * Wraps an environment builder body in a panel titled "Grids" and passes point look-ups on to it.
 */
#include "WGridViewerWidget.h"

#include "WEnvironmentBuilderBody.h"

WGridViewerWidget::WGridViewerWidget(QWidget* parent) : WInterfaceWidget(parent)
{
    setObjectName(QStringLiteral("WGridViewerWidget"));
    setTabName(tr("Grids"));
    setWindowTitle(tr("Grids"));
    m_body = new WEnvironmentBuilderBody(this);
    setWidget(m_body);
}

WGridViewerWidget::~WGridViewerWidget() = default;

WEnvironmentBuilderBody* WGridViewerWidget::builderBody() const
{
    return m_body;
}

WAbstractStackable* WGridViewerWidget::getStackableAtPoint(const QPoint& point) const
{
    if (!m_body)
        return nullptr;
    // The body looks up in its own coordinates, so the point is mapped from the panel's first; the
    // QPointer check above covers a body already destroyed.
    return m_body->getStackableAtPoint(m_body->mapFrom(this, point));
}

// The meta-object code of this class, compiled with it.
#include "moc_WGridViewerWidget.cpp"
