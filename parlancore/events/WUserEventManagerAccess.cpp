/*
 * Switches scanning access on and off, copies its settings out of the accessibility manager, opens
 * the switch dialogs, speaks text and changes the voice. The managers are looked up afresh on each
 * call, and an action that lacks one it needs generally returns without effect. The two cell
 * dialogs share one collector, which reads sender() and therefore depends on how the action was
 * triggered. Speech goes through one lookup that prefers a registered speech manager to the
 * application's own. Dialogs that could disturb running state, such as scanning or the current
 * voice, have that state restored after they return.
 */
#include "WUserEventManager.h"
#include "WUserEventManagerInternals.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentDialogs.h"
#include "WAccessibilityManager.h"
#include "WCallStackGuard.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDesktop.h"
#include "WDirectoryProvider.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableEnvironments.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WFrame.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WPrintManager.h"
#include "WResourceCache.h"
#include "WSelectionManager.h"
#include "WServiceRegistry.h"
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WSpeller.h"
#include "WSubdocument.h"
#include "WSwitchDetails.h"
#include "WText.h"
#include "WTextSpeechSwitches.h"
#include "WVoice.h"

#include <algorithm>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

// The user event manager's access actions: switch access and its dialogs,
// speaking and voices.

using namespace eventactions;

// Turning access off needs only the accessibility manager, while turning it on also needs a
// current environment whose hasHomeStackable property is true. A refusal leaves the mode as it
// was, shows a passing notice and has the mode announced again.
void WUserEventManager::setSwitchAccess(bool enable)
{
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    if (!access)
        return;
    if (enable) {
        QObject* environment = currentEnvironmentObject();
        // An environment without this property yields an invalid QVariant, whose toBool() is
        // false, so it is refused like one that answers no.
        const bool usable = environment && environment->property("hasHomeStackable").toBool();
        if (!usable) {
            WMainWindowManager* windows = WMainWindowManager::mgr();
            QWidget* area = windows ? windows->mdiArea() : nullptr;
            if (area) {
                auto* label = new QLabel(tr("You must load an environment before enabling switch access."), area);
                label->setObjectName(QStringLiteral("switchAccessRefused"));
                QFont font = label->font();
                font.setPointSize(18);
                label->setFont(font);
                label->resize(label->sizeHint());
                // The label has been resized to its text by now, which the sum depends on. In an
                // area of 1000 by 700, a label of 400 by 30 goes to 550, 620, leaving 50 pixels to
                // the right and below.
                label->move(area->width() - label->width() - 50, area->height() - label->height() - 50);
                label->show();
                // The label is the timer's context object, so if the area is destroyed first and
                // takes its child along, the pending call is simply dropped.
                QTimer::singleShot(3000, label, &QObject::deleteLater);
            }
            // Whatever showed switch access as on shows it off again.
            access->announceMode();
            return;
        }
    }
    access->setAccessibilityMode(enable ? WAccessibilityManager::SwitchUser : WAccessibilityManager::MouseUser);
}

// Reads the live settings into a plain value, the counterpart of setSwitchSettings. Without an
// accessibility manager the caller gets a default-constructed WSwitchDetails and no sign of
// failure.
WSwitchDetails WUserEventManager::currentSwitchDetails() const
{
    WSwitchDetails details;
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    if (!access)
        return details;
    details.selectKey = access->selectKey();
    details.scanKey = access->scanKey();
    // The details hold the interval divided by 1000, so 1500 becomes 1.5; setSwitchSettings
    // multiplies by 1000 on the way back. Both factors must change together.
    details.scanRate = access->timerInterval() * 0.001;
    details.auditoryScanOn = access->auditoryScan();
    details.singleSwitch = access->singleSwitch();
    // The mode travels as a plain int and is cast back to ScanMode in setSwitchSettings, so
    // renumbering that enum changes the meaning of any stored details.
    details.scanMode = int(access->scanMode());
    details.scanIndicatorColor = access->scanIndicatorColor();
    details.audioScanBusyColor = access->audioScanBusyColor();
    return details;
}

void WUserEventManager::setAndStartUpSwitchSettings(const WSwitchDetails& details)
{
    if (!PellixGuiApp::exists() || !PellixGuiApp::app().useMode())
        return;
    // The settings go in before access is enabled, so that scanning starts with the new keys, rate
    // and mode and not with the previous ones.
    setSwitchSettings(details);
    setSwitchAccess(true);
    m_switchAccessStarted = true;
}

void WUserEventManager::symbolChooserExtraControlsCheck()
{
    // The extended chooser is a panel of a layer above: known by what it
    // offers.
    WInterfaceManager* interfaces = WInterfaceManager::mgr();
    QWidget* chooser = interfaces ? interfaces->symbolChooser() : nullptr;
    // The slot is found by its normalised signature, so this layer needs no header for the panel,
    // but renaming the slot or changing its parameter silently disables the call. A chooser
    // without it is left alone. The direct connection makes the change take effect before this
    // method returns.
    if (chooser && chooser->metaObject()->indexOfSlot("setShowExtended(bool)") >= 0)
        QMetaObject::invokeMethod(chooser, "setShowExtended", Qt::DirectConnection, Q_ARG(bool, true));
}

void WUserEventManager::configureSwitchOptions()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    // A switch press must not reach the grids while the user sets the keys.
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    // Remembered so that a user who was not scanning is not put into switch mode when the dialog
    // closes.
    const bool wasScanning = access && access->switchUserMode();
    if (wasScanning)
        access->setAccessibilityMode(WAccessibilityManager::MouseUser);
    dialogs->editSwitchOptions(dialogParent());
    // The manager is fetched again because it may have gone or been replaced while the dialog was
    // open; the old pointer is only compared until it is known to be current.
    if (wasScanning && WAccessibilityManager::mgr() == access)
        access->setAccessibilityMode(WAccessibilityManager::SwitchUser);
}

// Collects the cells a switch dialog is to edit. A context menu's target wins over the general
// selection; without one, the selection decides. The result holds WGridCell objects only, each
// once, in the order found, and is empty when nothing fits.
QList<WDrawable*> WUserEventManager::switchDialogCells() const
{
    WSelectionManager* selection = WSelectionManager::mgr();
    QList<WDrawable*> cells;
    auto add = [&cells](WDrawable* d) {
        // The cast also rejects null, so callers may pass a drawable without testing it. The
        // duplicate test lets a cell be added both as a selected neighbour and as the menu's own
        // target.
        if (qobject_cast<WGridCell*>(d) && !cells.contains(d))
            cells.append(d);
    };
    // The selected cells of a grid, or of a tray (its selected children).
    auto addSelectedOf = [&](WDrawable* holder) {
        if (auto* grid = qobject_cast<WGrid*>(holder)) {
            for (WDrawable* c : grid->selectedCells())
                add(c);
        } else if (auto* frame = qobject_cast<WFrame*>(holder)) {
            for (const QPointer<WDrawable>& c : frame->childContainers())
                if (c && selection && selection->isSelected(c))
                    add(c);
        }
    };
    // sender() is set only while a slot runs in answer to a signal. When the action is called
    // directly it is null, target stays null and the selection is used below.
    auto* action = qobject_cast<QAction*>(sender());
    QObject* menu = action ? action->parent() : nullptr;
    auto* target = menu ? qobject_cast<WDrawable*>(menu->property("targetDrawable").value<QObject*>()) : nullptr;
    if (target) {
        // A stack stands for what it shows. If it shows nothing, target becomes null,
        // addSelectedOf adds nothing and the list returned is empty, with no fall back to the
        // selection.
        if (auto* stack = qobject_cast<WDrawableStack*>(target))
            target = stack->currentDrawable();
        if (qobject_cast<WGridCell*>(target)) {
            // A cell's menu: the cells selected beside it, and the cell
            // itself even when the right click did not select it.
            addSelectedOf(target->parentDrawable());
            add(target);
        } else {
            addSelectedOf(target);
        }
        return cells;
    }
    // A selected stack contributes the selected cells of its current grid or tray, whereas a cell
    // selected directly contributes itself. Other drawables are dropped by add.
    for (WDrawable* d : selectedDrawables()) {
        if (auto* stack = qobject_cast<WDrawableStack*>(d))
            addSelectedOf(stack->currentDrawable());
        else
            add(d);
    }
    return cells;
}

void WUserEventManager::showSwitchOnSelectionActionDlg()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    QList<WGridCell*> cells;
    // The cast cannot give null here, since switchDialogCells lets only WGridCell objects through.
    for (WDrawable* d : switchDialogCells())
        cells.append(qobject_cast<WGridCell*>(d));
    if (dialogs && !cells.isEmpty())
        dialogs->editSwitchOnSelection(cells, dialogParent());
}

void WUserEventManager::showSwitchSoundActionDlg()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    QList<WGridCell*> cells;
    // Uses the same collector as the selection dialog, so both act on the same cells for the same
    // click or selection.
    for (WDrawable* d : switchDialogCells())
        cells.append(qobject_cast<WGridCell*>(d));
    if (dialogs && !cells.isEmpty())
        dialogs->editSwitchSound(cells, dialogParent());
}

// ---- shellui: speaking and voices ----

namespace {
WSpeechManager* speechManagerForActions()
{
    // A manager in the service registry takes precedence. The application's is asked for only
    // after hasSpeechManager() agrees, because speechManager() hands out a reference and cannot
    // express absence. Callers must expect null.
    if (WSpeechManager* provided = WServiceRegistry::get<WSpeechManager>())
        return provided;
    return parlancore::pcl && parlancore::pcl->hasSpeechManager() ? &parlancore::pcl->speechManager() : nullptr;
}

// Where a picword starts in its paragraph, in characters.
int picwordStart(const WParagraph* paragraph, int picwordIndex)
{
    // Adds up the lengths of the picwords before the index. With lengths 4, 3 and 5, index 2 gives
    // 7; an index past the end gives the full 12.
    int start = 0;
    const auto picwords = paragraph->listPicwords();
    for (int i = 0; i < picwordIndex && i < picwords.size(); ++i)
        start += WCursorPosition::picwordLength(picwords.at(i));
    return start;
}
} // namespace

// Speaks the sentence at the cursor, or the highlighted words if there is a highlight. A highlight
// that begins or ends inside a word is first widened to whole words.
void WUserEventManager::speakCurrentSentence()
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* region = cursor ? cursor->cursorSubdocument() : nullptr;
    if (!region || !cursor->cursorPosition().isValid())
        return;
    // Asked to speak, the program answers: when nothing can be heard (no
    // speech at all, or speech switched off) the user learns why, instead
    // of nothing being said and no word lighting up.
    QString why;
    if (!speechManagerForActions())
        why = tr("Speech is not available: no speech engine could be started.");
    else if (!WTextSpeechSwitches::isSpeechOn())
        why = tr("Speech is switched off. Switch it on with \"Speech on\" to hear the text.");
    if (!why.isEmpty()) {
        QMessageBox::information(dialogParent(), QCoreApplication::applicationName(), why, QMessageBox::Ok);
        return;
    }
    if (!region->isHighlight()) {
        region->speakSentence(false);
        return;
    }
    WSpeechManager* speech = speechManagerForActions();
    // A highlight is not started over speech already under way; the user's highlight stays
    // untouched too.
    if (speech && speech->isSpeaking())
        return;
    // Normalising puts the start before the end even when the user highlighted backwards, which
    // the word arithmetic below relies on.
    const WDocumentRange range = region->synchroniser()->documentRange().normalised();
    WPicword* first = range.start().picword();
    WPicword* last = range.end().picword();
    WParagraph* lastParagraph = range.end().paragraph();
    if (!first || !last || !lastParagraph)
        return;
    const int lastIndex = int(lastParagraph->listPicwords().indexOf(last));
    if (lastIndex < 0)
        return;
    // The words spoken whole: from the start of the first to the start of
    // the word after the last (or the paragraph's end).
    const int from = range.start().cursorParaIndex() - range.start().indexIntoPicword();
    // With picword lengths 4, 3 and 5, a highlight ending in the second word stops at 7, the start
    // of the third. One ending in the third has no following word, so its own length is added: 7 +
    // 5 = 12.
    const int to = lastIndex + 1 < lastParagraph->listPicwords().size()
                       ? picwordStart(lastParagraph, lastIndex + 1)
                       : picwordStart(lastParagraph, lastIndex) + WCursorPosition::picwordLength(last);
    // Each offset counts from the start of its own paragraph, so a range across paragraphs works.
    // A start at character 6, two characters into its word, moves back to 4.
    const WDocumentRange words(WCursorPosition(region, range.start().paraIndex(), from),
                               WCursorPosition(region, range.end().paraIndex(), to));
    // The widened range replaces the highlight before speaking, so what is marked matches what is
    // spoken.
    region->setHighlightedRange(words);
    region->speakRange(words, true);
}

// Repeats through the region at the cursor. Unlike speakCurrentSentence it gives no message when
// speech is unavailable, and it does nothing while speech is running.
void WUserEventManager::repeatSpeech()
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* region = cursor ? cursor->cursorSubdocument() : nullptr;
    if (!region || !cursor->cursorPosition().isValid())
        return;
    WSpeechManager* speech = speechManagerForActions();
    if (speech && speech->isSpeaking())
        return;
    region->repeatSpeech();
}

void WUserEventManager::selectVoice()
{
    // Kept for comparison: the accepted voice is written to the settings in either case, but the
    // engine is asked to switch only when the name differs.
    const QString old = m_settings->speechVoice();
    QVariantMap values{{QStringLiteral("voice"), old}};
    if (runDialog(QStringLiteral("voiceChooser"), values)) {
        const QString chosen = values.value(QStringLiteral("voice")).toString();
        // An accepted dialog that returns no voice name leaves both the settings and the engine as
        // they were.
        if (!chosen.isEmpty()) {
            m_settings->setSpeechVoice(chosen);
            if (chosen != old)
                if (WSpeechManager* speech = speechManagerForActions())
                    speech->selectVoice(chosen);
        }
    }
    // Sent after a cancelled dialog as well as an accepted one.
    emitDialogQuitted();
}

void WUserEventManager::voiceSpeed()
{
    const QString voice = m_settings->speechVoice();
    QVariantMap values{{QStringLiteral("voice"), voice}};
    // The result and the returned values are not read here; the map only tells the dialog which
    // voice to start with.
    runDialog(QStringLiteral("voiceSpeed"), values);
    // The speed dialog may have tried other voices: the configured one is
    // made current again.
    if (WSpeechManager* speech = speechManagerForActions()) {
        const WVoice* current = speech->currentVoice();
        // No current voice counts as a different one, so the configured voice is selected then
        // too. With no voice configured there is nothing to go back to, and the engine keeps what
        // it has.
        if (!voice.isEmpty() && (!current || current->name() != voice))
            speech->selectVoice(voice);
    }
    emitDialogQuitted();
}
