#pragma once
#include "WDrawableEnvironments.h"

// The environments' answers to the drawable tree: provided in the service
// registry while at least one environment exists.
class WEnvironmentLocator : public WDrawableEnvironments
{
public:
    // Counts the environments; the first provides the locator, the last
    // withdraws it.
    static void environmentCreated();
    static void environmentDestroyed();

    QObject* owner(const QObject* object) const override;
    bool isHomeStackable(const QObject* stackable) const override;
    QWidget* documentWidgetOf(const QObject* environment) const override;
    bool isEnvironment(const QObject* object) const override;
    bool trackMouse(QObject* environment, const QPoint& globalPos) override;
    bool childWidgetMouseRelease(QObject* environment, Qt::MouseButton button, const QPoint& globalPos) override;
    QWidget* currentEnvironmentWidget() const override;
    WDrawable* containerAt(const QPoint& pos, const QString& drawableType, const QString& text) override;
    void registerStack(WDrawableStack* stack) override;
    QColor scanIndicatorColor(const QObject* object) const override;
    QList<WDrawable*> linksTo(const QObject* stackable) const override;
    bool insertSimpleGridLink(WDrawable* fromCell, WDrawable* toGrid) override;
    bool insertSimpleFrameLink(WDrawable* fromCell, WDrawable* toCell) override;
};
