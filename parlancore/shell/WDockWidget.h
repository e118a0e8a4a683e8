#pragma once
#include <QDockWidget>

// Base of the side panels. A panel sits in the main window's right area,
// cannot be closed, moved or floated, asks for 15% of the main window and
// turns horizontal when a subclass lets it sit at the top or bottom.
class WDockWidget : public QDockWidget
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
public:
    explicit WDockWidget(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Vertical);
    ~WDockWidget() override;

    Qt::Orientation orientation() const { return m_orientation; }
    Qt::DockWidgetArea dockArea() const { return m_dockArea; }
    QSize sizeHint() const override;

signals:
    void orientationChanged(Qt::Orientation);
    void dockAreaChanged(Qt::DockWidgetArea);

public slots:
    void setOrientation(Qt::Orientation orientation);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Qt::Orientation m_orientation;
    Qt::DockWidgetArea m_dockArea = Qt::RightDockWidgetArea;
};
