#pragma once
#include "WInterfaceWidget.h"

#include <QPointer>

class WAbstractStackable;
class WEnvironmentBuilderBody;

// The "Grids" side panel: the grids and trays of the current environment,
// as the environment builder lists them.
class WGridViewerWidget : public WInterfaceWidget
{
    Q_OBJECT
public:
    explicit WGridViewerWidget(QWidget* parent = nullptr);
    ~WGridViewerWidget() override;

    WEnvironmentBuilderBody* builderBody() const;
    // The grid or tray listed at the point (in this panel's coordinates),
    // or null.
    WAbstractStackable* getStackableAtPoint(const QPoint& point) const;

private:
    QPointer<WEnvironmentBuilderBody> m_body;
};
