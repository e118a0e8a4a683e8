/*
 * Collects the settings in force from the managers and the current text region into plain records,
 * and carries a saved description back into the running defaults. Each reader begins with a
 * default-built record and overwrites what its source can supply, so a missing manager or document
 * gives defaults instead of an error. The take methods run the readers, store the results in a
 * description and then mark that part as present. The apply method checks the document mark before
 * it changes anything. No state is kept here, so every call looks up the managers and the region
 * afresh.
 */
#include "WCurrentInterfaceSettings.h"

#include "WAbstractSubdocument.h"
#include "WAccessibilityManager.h"
#include "WAccessibilityStore.h"
#include "WCallStackGuard.h"
#include "WColorDetails.h"
#include "WCreateDetails.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WCustomInterfaceInfo.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WEnvironment.h"
#include "WExtendedSymbolChooser.h"
#include "WGraphicBrowser.h"
#include "WMainWindowManager.h"
#include "WPaperDetails.h"
#include "WParagraph.h"
#include "WScanController.h"
#include "WSettingsAndDefaults.h"
#include "WSpacingDetails.h"
#include "WSpeechDetails.h"
#include "WSpellDetails.h"
#include "WSubdocument.h"
#include "WSwitchDetails.h"
#include "WSymbolDetails.h"
#include "WUserEventManager.h"

#include <QMainWindow>

namespace {
// The paragraph the spacing is read from: the cursor's, else the region's
// first.
WParagraph* spacingParagraph(WAbstractSubdocument* region)
{
    // The cursor's paragraph counts only when it lies in the region asked about. currentRegion can
    // fall back to the first region while the cursor is elsewhere, and spacing from another text
    // would then be mixed into the record.
    if (WCursorManager* cursor = WCursorManager::mgr()) {
        const WCursorPosition& position = cursor->cursorPosition();
        if (position.isValid() && position.subdocument() == region && position.paragraph())
            return position.paragraph();
    }
    const QList<WParagraph*> paragraphs = region->listParagraphs();
    // A region without paragraphs gives null, which spacingDetails takes as leaving the paragraph
    // values at their defaults.
    return paragraphs.isEmpty() ? nullptr : paragraphs.first();
}

// Finds the panel by its type anywhere below the main window, so no object name is needed.
// findChild relies on Qt's type information, so Panel must be a QObject class with Q_OBJECT, and
// it must offer displayed(). A missing manager, window or panel counts as not shown.
template <typename Panel> bool panelShown()
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    QMainWindow* window = windows ? windows->mainWindow() : nullptr;
    Panel* panel = window ? window->findChild<Panel*>() : nullptr;
    return panel && panel->displayed();
}
} // namespace

// The cursor's region is accepted only if the current environment lists it. A cursor left in some
// other subdocument therefore cannot redirect the readers, and the first listed region is used.
WAbstractSubdocument* WCurrentInterfaceSettings::currentRegion()
{
    WEnvironment* environment = WEnvironment::current();
    if (!environment)
        return nullptr;
    const QList<WAbstractSubdocument*> regions = environment->getSubdocuments(false);
    if (WCursorManager* cursor = WCursorManager::mgr()) {
        const WCursorPosition& position = cursor->cursorPosition();
        if (position.isValid() && regions.contains(position.subdocument()))
            return position.subdocument();
    }
    return regions.isEmpty() ? nullptr : regions.first();
}

// Both a region and a cursor manager are required. Without a region the cursor's format is ignored
// and a default record is returned.
WCreateDetails WCurrentInterfaceSettings::fontDetails()
{
    // The format the next typed text takes.
    if (currentRegion() && WCursorManager::mgr())
        return WCursorManager::mgr()->createDetails();
    return WCreateDetails();
}

// Reads the region's own display switches, not the program-wide defaults that
// applyDocumentSettings sets.
WSymbolDetails WCurrentInterfaceSettings::symbolDetails()
{
    WSymbolDetails details;
    if (WAbstractSubdocument* region = currentRegion()) {
        details.showErEst = region->seeErEst();
        details.showTense = region->seeTense();
        details.showPlurals = region->seePlurals();
        details.showSymbols = region->seeSymbols();
        details.textOnTop = region->textOnTopDirect();
    }
    return details;
}

// Two sources feed this record: the paragraph gives the leadings and tab columns, the region gives
// the gap between paragraphs. Either can be absent without affecting the other.
WSpacingDetails WCurrentInterfaceSettings::spacingDetails()
{
    WSpacingDetails details;
    WAbstractSubdocument* region = currentRegion();
    if (!region)
        return details;
    if (WParagraph* paragraph = spacingParagraph(region)) {
        details.horizontalLeading = paragraph->horzLeadingFromBase();
        details.verticalLeading = paragraph->vertLeadingFromBase();
        details.numberOfTabs = paragraph->tabColumns();
    }
    // The paragraph gap is read through WSubdocument, so a region of another kind fails the cast
    // and keeps the record's initial value.
    if (auto* text = dynamic_cast<WSubdocument*>(region))
        details.interParagraphLeading = text->ipLeadingFromBase();
    return details;
}

// Takes the values the program is speaking with now, not the stored defaults. The sampled speech
// type travels as an int and is turned back into its enum in applyDocumentSettings.
WSpeechDetails WCurrentInterfaceSettings::speechDetails()
{
    WSpeechDetails details;
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        const WSettingsAndDefaults& settings = events->settings();
        details.afterLetter = settings.speechAfterLetter();
        details.afterWord = settings.speechAfterWord();
        details.afterSentence = settings.speechAfterSentence();
        details.sampledSpeechType = int(settings.sampledSpeechType());
        details.defaultVoice = settings.speechVoice();
    }
    return details;
}

WSpellDetails WCurrentInterfaceSettings::spellDetails()
{
    WSpellDetails details;
    if (WUserEventManager* events = WUserEventManager::mgr())
        details.showSpellErrors = events->settings().showSpellErrors();
    return details;
}

WColorDetails WCurrentInterfaceSettings::colorDetails()
{
    WColorDetails details;
    if (WAbstractSubdocument* region = currentRegion()) {
        details.showInColor = region->seeInColor();
        details.skinTone = region->skinTone();
        details.lineColor = region->symbolLineColour();
    }
    return details;
}

WPaperDetails WCurrentInterfaceSettings::paperDetails()
{
    WPaperDetails details;
    WEnvironment* environment = WEnvironment::current();
    // The paper colour is reached through environment, document widget and desktop; a null at any
    // step leaves the record's own background colour.
    WDesktopWidget* widget = environment ? environment->documentWidget() : nullptr;
    if (WDesktop* desktop = widget ? widget->desktop() : nullptr)
        details.backgroundColor = desktop->paperColor();
    return details;
}

WSwitchDetails WCurrentInterfaceSettings::switchDetails()
{
    WSwitchDetails details;
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    if (!access)
        return details;
    details.selectKey = access->selectKey();
    details.scanKey = access->scanKey();
    // Scales the interval down by a thousand, so 1500 becomes 1.5.
    details.scanRate = access->timerInterval() * 0.001;
    details.auditoryScanOn = access->auditoryScan();
    details.singleSwitch = access->singleSwitch();
    details.scanMode = int(access->scanMode());
    // The colours in force are those of the scanning store; the program's
    // scan controller stands in the manager's place of the store and holds
    // it. Without a store, the manager's own record.
    QObject* current = access->currentStore();
    // qobject_cast returns null for a null or unrelated object, so both casts can be tried in
    // turn. When the object is a scan controller, its store replaces the result of the first cast,
    // even if that store is null.
    WAccessibilityStore* store = qobject_cast<WAccessibilityStore*>(current);
    if (auto* controller = qobject_cast<WScanController*>(current))
        store = controller->store();
    // Both colours come from the same source, so a store's colour is never paired with one from
    // the manager.
    if (store) {
        details.scanIndicatorColor = store->scanIndicatorColor();
        details.audioScanBusyColor = store->auditoryIndicatorColor();
    } else {
        details.scanIndicatorColor = access->scanIndicatorColor();
        details.audioScanBusyColor = access->audioScanBusyColor();
    }
    return details;
}

bool WCurrentInterfaceSettings::graphicBrowserShown()
{
    return panelShown<WGraphicBrowser>();
}

bool WCurrentInterfaceSettings::symbolChooserShown()
{
    return panelShown<WExtendedSymbolChooser>();
}

void WCurrentInterfaceSettings::takeDocumentSettings(WCustomInterfaceInfo& info)
{
    W_CALLSTACK("WCurrentInterfaceSettings::takeDocumentSettings");
    // Each reader finds the current region for itself. The calls have to stay together, with
    // nothing between them that moves the cursor, or the records could describe different texts.
    info.setFontDetails(fontDetails());
    info.setSymbolDetails(symbolDetails());
    info.setSpacingDetails(spacingDetails());
    info.setSpeechDetails(speechDetails());
    info.setSpellDetails(spellDetails());
    info.setColorDetails(colorDetails());
    info.setPaperDetails(paperDetails());
    info.setGraphicBrowser(graphicBrowserShown());
    info.setSymbolChooser(symbolChooserShown());
    // applyDocumentSettings ignores a description without this mark. It is set even when no
    // document was open, and the description then carries default records.
    info.setDocumentSettingsData(true);
}

// Fills and marks only the switch part; document settings already in the description are left as
// they were.
void WCurrentInterfaceSettings::takeSwitchSettings(WCustomInterfaceInfo& info)
{
    W_CALLSTACK("WCurrentInterfaceSettings::takeSwitchSettings");
    info.setSwitchDetails(switchDetails());
    info.setSwitchSettingsData(true);
}

void WCurrentInterfaceSettings::applyDocumentSettings(const WCustomInterfaceInfo& info)
{
    W_CALLSTACK("WCurrentInterfaceSettings::applyDocumentSettings");
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events || !info.documentSettingsData())
        return;
    // Held by reference, so the setters below change the event manager's own settings and not a
    // copy.
    WSettingsAndDefaults& defaults = events->settings();
    const WCreateDetails font = info.fontDetails();
    const WSymbolDetails symbols = info.symbolDetails();
    const WSpacingDetails spacing = info.spacingDetails();
    const WSpeechDetails speech = info.speechDetails();
    const WColorDetails colours = info.colorDetails();
    // For this run only: the user's own settings files stay as they are.
    const bool write = false;
    // The description keeps the sizes of the text as drawn; the defaults
    // keep points and symbol-size steps.
    defaults.setFontSizeDefault(int(font.size / WUserEventManager::pointUnits + 0.5), write);
    // Adding 0.5 before the cast rounds a positive size to the nearest whole step: 11.6 becomes 12
    // and 11.4 becomes 11. The cast alone would cut 11.6 down to 11, and sizes could shrink when
    // saved and applied again.
    defaults.setGraphicSizeDefault(int(font.symbolHeight / WUserEventManager::symbolStepUnits + 0.5), write);
    defaults.setfontNameDefault(font.face, write);
    defaults.setFontColorDefault(font.colour, write);
    defaults.setShowSymbolsDefault(symbols.showSymbols, write);
    defaults.setShowErEstDefault(symbols.showErEst, write);
    defaults.setShowTenseDefault(symbols.showTense, write);
    defaults.setShowPluralsDefault(symbols.showPlurals, write);
    defaults.setTextOnTopDefault(symbols.textOnTop, write);
    // A spacing saved as -1 was never read from a document: the defaults
    // keep theirs.
    if (spacing.verticalLeading >= 0)
        defaults.setVertLeadingDefault(spacing.verticalLeading, write);
    // The test is for negative values, so a leading of 0 is a real setting and is passed on.
    if (spacing.horizontalLeading >= 0)
        defaults.setHorzLeadingDefault(spacing.horizontalLeading, write);
    if (spacing.interParagraphLeading >= 0)
        defaults.setInterParaLeadingDefault(spacing.interParagraphLeading, write);
    if (spacing.numberOfTabs >= 0)
        defaults.setTabColumnsDefault(spacing.numberOfTabs, write);
    defaults.setSpeechAfterLetterDefault(speech.afterLetter, write);
    defaults.setSampledSpeechTypeDefault(WSettingsAndDefaults::SampledSpeechType(speech.sampledSpeechType), write);
    // These calls set what later starts from; the setters without Default in their names, further
    // down, change the current behaviour. A new speech option needs both.
    defaults.setSpeechAfterWordDefault(speech.afterWord, write);
    defaults.setSpeechAfterSentenceDefault(speech.afterSentence, write);
    if (!speech.defaultVoice.isEmpty())
        defaults.setSpeechDefaultVoice(speech.defaultVoice, QString(), write);
    // The speech choices apply to the running program at once.
    defaults.setSpeechAfterLetter(speech.afterLetter);
    defaults.setSampledSpeechType(WSettingsAndDefaults::SampledSpeechType(speech.sampledSpeechType));
    defaults.setSpeechAfterWord(speech.afterWord);
    defaults.setSpeechAfterSentence(speech.afterSentence);
    // Read back after the default voice may have been replaced, so the order matters. If the
    // description names no voice, the default already in place is what the running program is
    // given.
    const QString voice = defaults.speechDefaultVoice(QString());
    if (!voice.isEmpty())
        defaults.setSpeechVoice(voice);
    defaults.setShowSpellErrorsDefault(info.spellDetails().showSpellErrors, write);
    defaults.setShowSpellErrors(info.spellDetails().showSpellErrors);
    // From here on only defaults are set, so regions already open keep their own colour switch,
    // skin tone and line colour.
    defaults.setShowInColorDefault(colours.showInColor, write);
    // A negative skin tone leaves the existing default in place, as with the spacings above.
    if (colours.skinTone >= 0)
        defaults.setSkinToneDefault(colours.skinTone, write);
    // The line and background colours have no such test: whatever the description holds replaces
    // the default, including the initial colours of a record filled without a document.
    defaults.setSymbolLineColorDefault(colours.lineColor, write);
    defaults.setBgColorDefault(info.paperDetails().backgroundColor, write);
}
