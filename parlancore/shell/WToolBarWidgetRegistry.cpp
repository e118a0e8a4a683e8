/*
 * Maps widget class names to creation functions, so that a widget can be made from its name alone.
 */
#include "WToolBarWidgetRegistry.h"

#include <QWidget>

QHash<QString, WToolBarWidgetRegistry::CreateFunction>& toolBarWidgetFactories()
{
    // A function-local static is built on the first call, so registering from static initializers
    // works in whatever order the source files are initialized.
    static QHash<QString, WToolBarWidgetRegistry::CreateFunction> factories;
    return factories;
}

bool WToolBarWidgetRegistry::registerWidget(const QString& className, CreateFunction create)
{
    toolBarWidgetFactories().insert(className, create);
    return true;
}

QWidget* WToolBarWidgetRegistry::createWidget(const QString& className, QWidget* parent)
{
    const CreateFunction create = toolBarWidgetFactories().value(className, nullptr);
    if (!create)
        return nullptr;
    QWidget* widget = create(parent);
    // A creation function may ignore the parent it was given.
    if (widget && widget->parentWidget() != parent)
        widget->setParent(parent);
    return widget;
}
