#pragma once
class WAbstractSubdocument;
class WColorDetails;
class WCreateDetails;
class WPaperDetails;
class WSpacingDetails;
class WSpeechDetails;
class WSpellDetails;
class WSwitchDetails;
class WSymbolDetails;
class WCustomInterfaceInfo;

// The settings the running program works with, gathered from the managers
// and the current document as the records a customised interface keeps:
// what "Include current" in the launcher configuration copies into a
// button. Without a current document the records keep their defaults.
class WCurrentInterfaceSettings
{
public:
    // The text of the current document the settings are read from: the
    // region the cursor is in, else the first text region; null without.
    static WAbstractSubdocument* currentRegion();

    static WCreateDetails fontDetails();
    static WSymbolDetails symbolDetails();
    static WSpacingDetails spacingDetails();
    static WSpeechDetails speechDetails();
    static WSpellDetails spellDetails();
    static WColorDetails colorDetails();
    static WPaperDetails paperDetails();
    static WSwitchDetails switchDetails();
    // Whether the picture browser and the symbol chooser are shown.
    static bool graphicBrowserShown();
    static bool symbolChooserShown();

    // Fills the document settings (and marks them in use), or the switch
    // settings, of a description.
    static void takeDocumentSettings(WCustomInterfaceInfo& info);
    static void takeSwitchSettings(WCustomInterfaceInfo& info);

    // The other way: the document settings of a description become the
    // defaults new text takes (not written to the user's settings), and
    // its speech and spelling choices apply at once.
    static void applyDocumentSettings(const WCustomInterfaceInfo& info);
};
