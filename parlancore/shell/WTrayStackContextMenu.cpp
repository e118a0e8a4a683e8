/*
 * Builds the menu for a stack whose current drawable is a tray. The interact mode decides its
 * extent: arrow mode gives the full set of entries, another mode just the home entry. Looked-up
 * entries and groups may be missing, so each is tested before it is added.
 */
#include "WTrayStackContextMenu.h"

#include "WDrawableStack.h"
#include "WFunctionalGroup.h"
#include "WInterfaceConnector.h"
#include "WTray.h"
#include "WUserEventManager.h"

#include <QAction>

WTrayStackContextMenu::WTrayStackContextMenu(QWidget* parent, WDrawableStack* stack)
    : WAbstractStackContextMenu(parent, stack)
{
}

WTrayStackContextMenu::~WTrayStackContextMenu() = default;

QString WTrayStackContextMenu::stackTypeName() const
{
    return tr("tray");
}

QString WTrayStackContextMenu::stackTypeKey() const
{
    return QStringLiteral("tray");
}

void WTrayStackContextMenu::buildMenu()
{
    WUserEventManager* events = WUserEventManager::mgr();
    // Without an event manager the menu is built as in arrow mode.
    const bool objectMode = !events || events->interactMode() == WUserEventManager::ArrowMode;
    if (objectMode) {
        if (QAction* appearance =
                interfaceAction(QStringLiteral("stackableappearance"), QStringLiteral("trayappearance")))
            addAction(appearance);
        if (WFunctionalGroup* stackGroup = functionalGroup(QStringLiteral("stack")))
            stackGroup->addToMenu(this);
        addSeparator();
        QAction* clear = newAction(QStringLiteral("clearbggraphic"), tr("Clear background image"));
        WDrawableStack* stack = targetStack();
        const auto* tray = stack ? qobject_cast<WTray*>(stack->currentDrawable()) : nullptr;
        // The tray is null when there is no stack or its current drawable is no WTray. The entry
        // is then still shown, but greyed, as it is for a tray without a background graphic.
        clear->setEnabled(tray && !tray->backgroundGraphic().isEmpty());
        if (clear->isEnabled() && events)
            connect(clear, &QAction::triggered, events, &WUserEventManager::clearBackgroundGraphic);
        addAction(clear);
        if (QAction* order = interfaceAction(QStringLiteral("frame"), QStringLiteral("frameStackableScanOrder")))
            addAction(order);
        addSeparator();
    }
    addAction(createSetHomeAction());
    // Tested a second time so that deleting comes last, below the home entry.
    if (objectMode) {
        if (QAction* remove = createDeleteAction())
            addAction(remove);
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WTrayStackContextMenu.cpp"
