#pragma once
#include <QList>
#include <QWidget>

class WCustomInterfaceInfo;

// The base of a program's launcher: it offers the custom interfaces and
// gives the configure-interface dialog the widget of its launcher tab. A
// new launcher makes itself known to the interface manager.
class WAbstractLauncherWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WAbstractLauncherWidget(QWidget* parent);
    ~WAbstractLauncherWidget() override;

    virtual void setCustomInterfaces(const QList<WCustomInterfaceInfo>& interfaces) = 0;
    virtual QList<WCustomInterfaceInfo> customInterfaces() const = 0;
    // A new widget that configures the launcher.
    virtual QWidget* launcherConfigurationWidget(QWidget* parent) = 0;
};
