#include "WAction.h"

#include "WFunctionContainerWidget.h"
#include "WIconProvider.h"
#include "WServiceRegistry.h"
#include "WToolBarWidgetRegistry.h"

WAction::WAction(const QString& iconFile, const QString& text, QObject* parent, bool toolBarAction,
                 bool menuAction, const QString& actionName)
    : QWidgetAction(parent), m_toolBarAction(toolBarAction), m_menuAction(menuAction)
{
    setIconFile(iconFile);
    setText(text);
    setObjectName(actionName.isEmpty() ? text : actionName);
}

WAction::~WAction() = default;

void WAction::setIconFile(const QString& iconFile)
{
    m_iconFile = iconFile;
    // Without an icon provider (a program without the GUI application
    // object) the action simply has no icon.
    const WIconProvider* icons = WServiceRegistry::get<WIconProvider>();
    setIcon(icons && !iconFile.isEmpty() ? icons->icon(iconFile) : QIcon());
}

QWidget* WAction::createWidget(QWidget* parent)
{
    if (m_customWidgetType.isEmpty() || qobject_cast<WFunctionContainerWidget*>(parent))
        return nullptr;
    return WToolBarWidgetRegistry::createWidget(m_customWidgetType, parent);
}

void WAction::deleteWidget(QWidget* widget)
{
    QWidgetAction::deleteWidget(widget);
}

// The meta-object code of this class, compiled with it.
#include "moc_WAction.cpp"
