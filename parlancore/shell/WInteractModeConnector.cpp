/*
 * Keeps two checkable actions and an F2 shortcut in step with the interaction mode held by the
 * user event manager. The actions and the shortcut only ask the manager for a mode; its
 * interactModeChanged signal then comes back to updateActionAppearance(), which sets the check
 * marks. checkValidity() restores the marks whenever an action changes by itself.
 */
#include "WInteractModeConnector.h"

#include "WAction.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"

#include <QMainWindow>

namespace nsConnectors {

WInteractModeConnector::WInteractModeConnector() = default;
WInteractModeConnector::~WInteractModeConnector() = default;

void WInteractModeConnector::connectInterface()
{
    WUserEventManager* events = WUserEventManager::mgr();
    bindAction(QStringLiteral("textMode"), this, "setTextMode()");
    bindAction(QStringLiteral("objectMode"), this, "setArrowMode()");
    listen(events, "interactModeChanged(WUserEventManager::InteractMode)",
           "updateActionAppearance(WUserEventManager::InteractMode)");
    // Clicking a checkable action flips its mark before triggered() is sent. Clicking the mode
    // already on would clear its mark, and this connection puts it back.
    for (const char* name : {"textMode", "objectMode"})
        if (WAction* action = findAction(QString::fromLatin1(name)))
            connect(action, &QAction::changed, this, &WInteractModeConnector::checkValidity);
    // The signal reports later changes only, so the present mode is applied here once.
    if (events)
        updateActionAppearance(events->interactMode());

    m_accelerator = new QAction(this);
    m_accelerator->setShortcut(QKeySequence(Qt::Key_F2));
    // Qt serves an action's shortcut only while the action belongs to a widget, so it is added to
    // a window without appearing in any menu.
    if (WMainWindowManager* windows = WMainWindowManager::mgr(); windows && windows->mainWindow())
        windows->mainWindow()->addAction(m_accelerator);
    else if (application())
        application()->addAction(m_accelerator);
    WInterfaceManager* interface = WInterfaceManager::mgr();
    // The signal is looked up by name first, so the connection is made only where it exists. Until
    // that signal arrives the shortcut keeps the default state, enabled.
    if (interface && interface->metaObject()->indexOfSignal("enableDesignInterface(bool)") >= 0)
        connect(interface, SIGNAL(enableDesignInterface(bool)), m_accelerator, SLOT(setEnabled(bool)));
    connect(m_accelerator, &QAction::triggered, this, &WInteractModeConnector::acceleratorActionTriggered);
}

void WInteractModeConnector::setArrowMode()
{
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->setInteractMode(WUserEventManager::ArrowMode);
}

void WInteractModeConnector::setTextMode()
{
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->setInteractMode(WUserEventManager::TextMode);
}

void WInteractModeConnector::updateActionAppearance(WUserEventManager::InteractMode mode)
{
    WAction* text = findAction(QStringLiteral("textMode"));
    WAction* object = findAction(QStringLiteral("objectMode"));
    if (!text || !object)
        return;
    const bool textMode = mode == WUserEventManager::TextMode;
    object->setChecked(!textMode);
    text->setChecked(textMode);
}

void WInteractModeConnector::acceleratorActionTriggered()
{
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->setInteractMode(events->textMode() ? WUserEventManager::ArrowMode : WUserEventManager::TextMode);
}

// The calls to setChecked() can send changed() and enter this slot again. That ends by itself,
// because setting a mark to the value it already has sends nothing.
void WInteractModeConnector::checkValidity()
{
    const WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return;
    const bool textMode = events->textMode();
    if (WAction* text = findAction(QStringLiteral("textMode")))
        text->setChecked(textMode);
    if (WAction* object = findAction(QStringLiteral("objectMode")))
        object->setChecked(!textMode);
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WInteractModeConnector.cpp"
