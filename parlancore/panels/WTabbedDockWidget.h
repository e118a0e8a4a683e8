#pragma once
#include "WDockWidget.h"

#include <QIcon>
#include <QList>
#include <QPointer>

class WInterfaceWidget;
class WTabWidget;

// A side dock whose content is a tab widget of panels: it adds and removes
// panels, merges into another tabbed dock, brings a panel to the front and
// keeps the tabs in step with the panels' names and icons. It deletes
// itself when its last panel goes.
class WTabbedDockWidget : public WDockWidget
{
    Q_OBJECT
public:
    explicit WTabbedDockWidget(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Vertical);
    ~WTabbedDockWidget() override;

    void addWidget(WInterfaceWidget* panel);
    void removeWidget(WInterfaceWidget* panel);
    void mergeWithOther(WTabbedDockWidget* other);
    WTabWidget* tabWidget() const;
    QList<WInterfaceWidget*> panels() const;

signals:
    void undockTab(WInterfaceWidget* panel);

public slots:
    void bringToFront(WInterfaceWidget* panel);
    virtual void widgetTabNameChanged(const QString& name);
    virtual void widgetTabIconChanged(const QIcon& icon);
    virtual void widgetDeleted();
    virtual void tabBarMode(bool tabBarShown);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<WTabWidget> m_tabWidget;
    // The panels as widgets: a guard of the panel's own type would
    // downcast a panel that is being destroyed (no longer a panel by then).
    QList<QPointer<QWidget>> m_panels;
};
