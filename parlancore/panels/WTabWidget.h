#pragma once
#include <QList>
#include <QPointer>
#include <QTabWidget>

class WInterfaceWidget;
class WTabBar;

// A tab widget over a WTabBar that takes a panel's tab away while the panel
// is not displayed and gives it back at its old place when it is displayed
// again, hides its tab bar while there is at most one tab and says when
// nothing is left to show.
class WTabWidget : public QTabWidget
{
    Q_OBJECT
    Q_PROPERTY(bool tabBarAutoHide READ tabBarAutoHide WRITE setTabBarAutoHide)
    Q_PROPERTY(bool showInvisibleTabs READ showInvisibleTabs WRITE setShowInvisibleTabs)
    Q_PROPERTY(bool tabDragging READ tabDragging WRITE setTabDragging)
    Q_PROPERTY(bool tabUndocking READ tabUndocking WRITE setTabUndocking)
public:
    explicit WTabWidget(QWidget* parent = nullptr);
    ~WTabWidget() override;

    bool tabBarAutoHide() const { return m_tabBarAutoHide; }
    void setTabBarAutoHide(bool hide);
    bool showInvisibleTabs() const { return m_showInvisibleTabs; }
    void setShowInvisibleTabs(bool show) { m_showInvisibleTabs = show; }
    bool tabDragging() const;
    void setTabDragging(bool allow);
    bool tabUndocking() const;
    void setTabUndocking(bool allow);

    void hideTab(int index);
    // Whether the panel's tab is away because the panel is not displayed.
    bool isTabHidden(WInterfaceWidget* panel) const;

signals:
    void nothingToDisplay();
    void newTabAdded();
    void tabBarShown(bool shown);
    void undockTabRequest(WInterfaceWidget* panel);

public slots:
    virtual void widgetDisplayStatusChanged(bool display);
    virtual void checkTabBar();
    virtual void processUndockRequest(int index);

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void showEvent(QShowEvent* event) override;

private:
    WTabBar* wTabBar() const;

    bool m_tabBarAutoHide = true;
    bool m_showInvisibleTabs = false;
    struct HiddenTab
    {
        // Kept as a widget: a guard of the panel's own type would downcast
        // a panel that is being destroyed (no longer a panel by then).
        QPointer<QWidget> panel;
        int index = -1;
    };
    int hiddenEntry(WInterfaceWidget* panel) const;
    QList<HiddenTab> m_hiddenTabs;
};
