/*
 * Binds the symbolisation actions to slots of the user event manager and mirrors the resulting
 * state back onto them. The clicks are handled by the manager; the check marks follow signals from
 * the cursor's style monitor and, for the qualifier toggles, from the manager as well.
 * connectInterface first makes the bindings, then sets the starting marks from the default
 * settings. Enabling is separate from checking: it depends on the activated environment, and for
 * showSymbols and colourGraphic also on the interact mode and the word at the cursor.
 */
#include "WSymbolisationConnector.h"

#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WCursorStyleMonitor.h"
#include "WIconProvider.h"
#include "WMainWindowManager.h"
#include "WPicword.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"
#include "parlancore.h"

namespace nsConnectors {

WSymbolisationConnector::WSymbolisationConnector() = default;
WSymbolisationConnector::~WSymbolisationConnector() = default;

void WSymbolisationConnector::connectInterface()
{
    WUserEventManager* events = WUserEventManager::mgr();
    // Null when there is no cursor manager; the listen calls below receive it as it is.
    QObject* styles = WCursorManager::mgr() ? WCursorManager::mgr()->styleMonitor() : nullptr;
    if (WAction* colour = findAction(QStringLiteral("showColour")); colour && events)
        colour->setChecked(events->settings().showInColorDefault());
    bindToUserEvents({
        {"qualifierSettings", "qualifierSettings()"},
        {"symbolLineColors", "showLineColourPalette()"},
        {"symbolDisplay", "symbolDisplay()"},
    });
    bindToUserEvents({
        {"showSymbols", "toggleTextSymbolMode()"},
        {"showColour", "toggleSymbolColour()"},
        {"showPlurals", "togglePlural()"},
        {"showErEst", "toggleErEst()"},
        {"showTenses", "toggleTense()"},
        {"showPronouns", "togglePronouns()"},
        {"showDiminutives", "toggleDims()"},
        {"showDemonstratives", "toggleDemos()"},
        {"changeSymbolText", "processF11()"},
    });
    // Signals and slots are named by signature strings, so the compiler does not notice when one
    // is renamed; the text here has to be changed along with the declaration.
    listen(events, "interactModeChanged(WUserEventManager::InteractMode)", "updateShowSymbolInteractModeChange()");
    listen(styles, "picwordShowSymbolsChanged(bool)", "updateActionsOnShowChange(bool)");
    listen(styles, "picwordShowColourChanged(bool)", "updateActionsOnColourChange(bool)");
    listen(styles, "picwordOnlyPluralsChanged(bool)", "updateActionsOnPluralsChange(bool)");
    listen(styles, "picwordOnlyErEstChanged(bool)", "updateActionsOnErEstChange(bool)");
    listen(styles, "picwordOnlyTensesChanged(bool)", "updateActionsOnTenseChange(bool)");
    listen(styles, "picwordOnlyPronounsChanged(bool)", "updateActionsOnPronounsChange(bool)");
    listen(styles, "picwordOnlyDimsChanged(bool)", "updateActionsOnDimsChange(bool)");
    listen(styles, "picwordOnlyDemosChanged(bool)", "updateActionsOnDemosChange(bool)");
    // The slot takes no argument, so the size is dropped: the signal only prompts a fresh look at
    // the word at the cursor.
    listen(styles, "symbolSizeChanged(int)", "updateActionsOnPicwordChange()");
    listen(styles, "symbolShowSkinTone(int)", "updateSkinToneIcon(int)");
    // These six feed the same slots as the style monitor's qualifier signals above, so a toggle
    // shows whichever source reported last. showSymbols and showColour have no such second source.
    listen(events, "showPluralsChanged(bool)", "updateActionsOnPluralsChange(bool)");
    listen(events, "showErEstChanged(bool)", "updateActionsOnErEstChange(bool)");
    listen(events, "showTenseChanged(bool)", "updateActionsOnTenseChange(bool)");
    listen(events, "showPronounsChanged(bool)", "updateActionsOnPronounsChange(bool)");
    listen(events, "showDiminutivesChanged(bool)", "updateActionsOnDimsChange(bool)");
    listen(events, "showDemonstrativesChanged(bool)", "updateActionsOnDemosChange(bool)");
    bindToUserEvents({
        {"colourGraphic", "showSymbolPalette()"},
        {"skinTone", "cycleSkinTone()"},
    });
    listen(events, "skinToneChanged(int)", "updateSkinToneIcon(int)");
    // The slots are called directly here because the signals above report only later changes. The
    // palette action needs no settings, so it is set even without a user event manager.
    updateActionsOnPicwordChange();
    if (events) {
        updateActionsOnPluralsChange(events->settings().showPluralsDefault());
        updateActionsOnShowChange(events->settings().showSymbolsDefault());
        updateActionsOnColourChange(events->settings().showInColorDefault());
        updateActionsOnErEstChange(events->settings().showErEstDefault());
        updateActionsOnTenseChange(events->settings().showTenseDefault());
        updateActionsOnPronounsChange(events->settings().showPronounsDefault());
        updateActionsOnDimsChange(events->settings().showDiminutivesDefault());
        updateActionsOnDemosChange(events->settings().showDemonstrativesDefault());
    }
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "updateActions(WEnvironment*)");
}

// This slot and the seven like it below only set a check mark and change no setting.
// QAction::setChecked emits toggled when the mark changes but never triggered, and a group without
// the action is left alone.
void WSymbolisationConnector::updateActionsOnShowChange(bool on)
{
    if (WAction* action = findAction(QStringLiteral("showSymbols")))
        action->setChecked(on);
}

void WSymbolisationConnector::updateActionsOnColourChange(bool on)
{
    if (WAction* action = findAction(QStringLiteral("showColour")))
        action->setChecked(on);
}

void WSymbolisationConnector::updateActionsOnPluralsChange(bool on)
{
    if (WAction* action = findAction(QStringLiteral("showPlurals")))
        action->setChecked(on);
}

void WSymbolisationConnector::updateActionsOnErEstChange(bool on)
{
    if (WAction* action = findAction(QStringLiteral("showErEst")))
        action->setChecked(on);
}

// The signals and settings say Tense, but the action is called showTenses; a mismatch in the name
// would make findAction miss it and the mark would stay as it was.
void WSymbolisationConnector::updateActionsOnTenseChange(bool on)
{
    if (WAction* action = findAction(QStringLiteral("showTenses")))
        action->setChecked(on);
}

void WSymbolisationConnector::updateActionsOnPronounsChange(bool on)
{
    if (WAction* action = findAction(QStringLiteral("showPronouns")))
        action->setChecked(on);
}

void WSymbolisationConnector::updateActionsOnDimsChange(bool on)
{
    if (WAction* action = findAction(QStringLiteral("showDiminutives")))
        action->setChecked(on);
}

void WSymbolisationConnector::updateActionsOnDemosChange(bool on)
{
    if (WAction* action = findAction(QStringLiteral("showDemonstratives")))
        action->setChecked(on);
}

// The list holds all the actions bound in connectInterface, so an action added there belongs here
// too if it is to follow the activated environment. For showSymbols and colourGraphic other slots
// also set the enabled state, and the latest call holds.
void WSymbolisationConnector::updateActions(WEnvironment* activated)
{
    setActionsEnabled({QStringLiteral("symbolDisplay"), QStringLiteral("showSymbols"), QStringLiteral("showColour"),
                       QStringLiteral("showPlurals"), QStringLiteral("showErEst"), QStringLiteral("showTenses"),
                       QStringLiteral("showPronouns"), QStringLiteral("showDiminutives"),
                       QStringLiteral("showDemonstratives"), QStringLiteral("changeSymbolText"),
                       QStringLiteral("colourGraphic"), QStringLiteral("skinTone"), QStringLiteral("symbolLineColors"),
                       QStringLiteral("qualifierSettings")},
                      documentRule(activated));
}

// Ignores the mode carried by the signal and asks the manager instead: the toggle is enabled only
// in text mode, and disabled when there is no manager.
void WSymbolisationConnector::updateShowSymbolInteractModeChange()
{
    const WUserEventManager* events = WUserEventManager::mgr();
    if (WAction* action = findAction(QStringLiteral("showSymbols")))
        action->setEnabled(events && events->textMode());
}

void WSymbolisationConnector::updateActionsOnPicwordChange()
{
    WAction* action = findAction(QStringLiteral("colourGraphic"));
    if (!action)
        return;
    const WCursorManager* cursors = WCursorManager::mgr();
    // The validity check comes first, so picword() is asked only of a valid position. No cursor
    // manager, an invalid position or no word all end as null, which disables the action.
    const WPicword* picword =
        cursors && cursors->cursorPosition().isValid() ? cursors->cursorPosition().picword() : nullptr;
    action->setEnabled(picword && picword->hasSymbols());
}

void WSymbolisationConnector::updateSkinToneIcon(int tone)
{
    WAction* action = findAction(QStringLiteral("skinTone"));
    // The icon name is built from the number, so tone 3 asks for "skin3". Without the application
    // object or its icon provider the present icon stays.
    if (action && parlancore::pcl && parlancore::pcl->iconProvider())
        action->setIcon(parlancore::pcl->iconProvider()->icon(QStringLiteral("skin") + QString::number(tone)));
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolisationConnector.cpp"
