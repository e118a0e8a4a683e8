#pragma once
#include <QIcon>
#include <QString>
#include <QWidget>

class QGridLayout;
class WDockWidget;

// The base of every side panel that sits as a tab in a tabbed dock: it
// carries the tab's name and icon and whether the panel is to be shown, and
// can hold one content widget.
class WInterfaceWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString tabName READ tabName WRITE setTabName NOTIFY tabNameChanged)
    Q_PROPERTY(QIcon tabIcon READ tabIcon WRITE setTabIcon NOTIFY tabIconChanged)
    Q_PROPERTY(bool displayed READ displayed WRITE setDisplayed NOTIFY displayStatusChanged)
public:
    explicit WInterfaceWidget(QWidget* parent = nullptr, bool makeLayout = true);
    ~WInterfaceWidget() override;

    QString tabName() const { return m_tabName; }
    void setTabName(const QString& name);
    QIcon tabIcon() const { return m_tabIcon; }
    void setTabIcon(const QIcon& icon);
    bool displayed() const { return m_displayed; }

    // Puts the content into the panel's layout; without a layout nothing.
    void setWidget(QWidget* content);
    // The nearest ancestor dock, or null.
    WDockWidget* dockWidget() const;

signals:
    void displayStatusChanged(bool displayed);
    void tabNameChanged(const QString& name);
    void tabIconChanged(const QIcon& icon);
    void orientationChanged(Qt::Orientation orientation);

public slots:
    virtual void setDisplayed(bool displayed);

private:
    QString m_tabName;
    QIcon m_tabIcon;
    QGridLayout* m_layout = nullptr;
    bool m_displayed = true;
};
