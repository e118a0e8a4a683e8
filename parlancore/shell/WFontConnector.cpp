/*
 * Links the font buttons to the commands of the user event manager and to the style monitor, which
 * knows the text style at the cursor. For the four style buttons the link runs both ways: a toggle
 * is recorded in the monitor, and a change in the monitor checks or unchecks the button. Size
 * changes from the monitor switch the two size steps, and environment activation switches the
 * whole group.
 */
#include "WFontConnector.h"

#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorStyleMonitor.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

namespace nsConnectors {

WFontConnector::WFontConnector() = default;
WFontConnector::~WFontConnector() = default;

void WFontConnector::connectInterface()
{
    WCursorStyleMonitor* styles = WCursorManager::mgr() ? WCursorManager::mgr()->styleMonitor() : nullptr;
    struct Style
    {
        const char* name;
        const char* toggle;
        void (WCursorStyleMonitor::*record)(bool);
        void (WCursorStyleMonitor::*changed)(bool);
    };
    // One row for each style button: action name, command slot, the monitor's setter and the
    // monitor's signal. The setter and signal in a row must belong to the same style, or one
    // button would drive another.
    const Style styleActions[] = {
        {"bold", "setBold()", &WCursorStyleMonitor::setBold, &WCursorStyleMonitor::fontBoldChanged},
        {"italic", "setItalic()", &WCursorStyleMonitor::setItalic, &WCursorStyleMonitor::fontItalicChanged},
        {"underline", "setUnderline()", &WCursorStyleMonitor::setUnderline, &WCursorStyleMonitor::fontUnderlineChanged},
        {"shadow", "setShadow()", &WCursorStyleMonitor::setShadow, &WCursorStyleMonitor::fontShadowChanged},
    };
    WUserEventManager* events = WUserEventManager::mgr();
    for (const Style& style : styleActions) {
        WAction* action = findAction(QString::fromLatin1(style.name));
        if (!action)
            continue;
        bindAction(QString::fromLatin1(style.name), events, style.toggle);
        // Without a style monitor the button still has its command; only the two-way link is left
        // out.
        if (!styles)
            continue;
        connect(action, &QAction::toggled, styles, style.record);
        // This does not loop with the connection above, because QAction emits toggled only when
        // the checked state really changes.
        connect(styles, style.changed, action, &QAction::setChecked);
    }
    bindToUserEvents({
        {"chooseFont", "fontDialog()"},
        {"increaseFontSize", "changeFontSizeUp()"},
        {"decreaseFontSize", "changeFontSizeDown()"},
        {"colourText", "showTextColourPalette()"},
        {"increaseAllSize", "changeAllSizeUp()"},
        {"decreaseAllSize", "changeAllSizeDown()"},
    });
    if (styles)
        connect(styles, &WCursorStyleMonitor::fontSizeChanged, this, &WFontConnector::updateActionsFontSizeChange);
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

void WFontConnector::updateActionsFontSizeChange(int stored)
{
    WAction* up = findAction(QStringLiteral("increaseFontSize"));
    WAction* down = findAction(QStringLiteral("decreaseFontSize"));
    if (!up || !down)
        return;
    // The style monitor tells the size as stored in the text; the limits
    // are the steps' smallest and largest point sizes.
    const int size = int(stored / WUserEventManager::pointUnits + 0.5);
    // Both are switched on first, so that leaving a limit brings its button back. At 8 points
    // Decrease then goes off, at 72 Increase does, and at 12 both stay on.
    up->setEnabled(true);
    down->setEnabled(true);
    if (size <= 8)
        down->setEnabled(false);
    if (size >= 72)
        up->setEnabled(false);
}

void WFontConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline"), QStringLiteral("shadow"), QStringLiteral("chooseFont"), QStringLiteral("increaseFontSize"), QStringLiteral("decreaseFontSize"), QStringLiteral("colourText"), QStringLiteral("increaseAllSize"), QStringLiteral("decreaseAllSize")}, documentRule(activated));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WFontConnector.cpp"
