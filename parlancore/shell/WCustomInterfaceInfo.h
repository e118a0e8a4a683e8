#pragma once
#include "WColorDetails.h"
#include "WCreateDetails.h"
#include "WPaperDetails.h"
#include "WSpacingDetails.h"
#include "WSpeechDetails.h"
#include "WSpellDetails.h"
#include "WSwitchDetails.h"
#include "WSymbolDetails.h"

#include <QString>

class WLauncherSettings;

// One entry of the program launcher: a button (caption and picture) that
// starts the word processor with an interface file of its own, optionally
// an environment, and optionally its own document and switch-access
// settings. Saved to and read from the launcher configuration under a key
// group the caller names:
//   <name>/interfaceButtonData   xmlFile, buttonName, imgFile, envFile
//   <name>/documentSettingsData  flagDocumentSettingsData, then the settings
//   <name>/switchSettingsData    flagSwitchSettingsData, then the settings
// Two entries are equal when their four strings are.
class WCustomInterfaceInfo
{
public:
    static const char* const INTERFACE_BUTTON_DATA;  // "interfaceButtonData"
    static const char* const DOCUMENT_SETTINGS_DATA; // "documentSettingsData"
    static const char* const SWITCH_SETTINGS_DATA;   // "switchSettingsData"

    WCustomInterfaceInfo();
    WCustomInterfaceInfo(const QString& xmlFile, const QString& buttonName, const QString& imageFile);
    WCustomInterfaceInfo(const QString& xmlFile, const QString& buttonName, const QString& imageFile,
                         const QString& envFile);
    WCustomInterfaceInfo(const WCustomInterfaceInfo& other) = default;
    WCustomInterfaceInfo& operator=(const WCustomInterfaceInfo& other) = default;
    bool operator==(const WCustomInterfaceInfo& other) const;
    bool operator!=(const WCustomInterfaceInfo& other) const { return !(*this == other); }

    QString XMLFile() const { return m_xmlFile; }
    void setXMLFile(const QString& file) { m_xmlFile = file; }
    QString buttonName() const { return m_buttonName; }
    void setButtonName(const QString& name) { m_buttonName = name; }
    QString imageFile() const { return m_imageFile; }
    void setImageFile(const QString& file) { m_imageFile = file; }
    QString envFile() const { return m_envFile; }
    void setEnvFile(const QString& file) { m_envFile = file; }

    WCreateDetails fontDetails() const { return m_fontDetails; }
    void setFontDetails(const WCreateDetails& d) { m_fontDetails = d; }
    WSymbolDetails symbolDetails() const { return m_symbolDetails; }
    void setSymbolDetails(const WSymbolDetails& d) { m_symbolDetails = d; }
    WSpacingDetails spacingDetails() const { return m_spacingDetails; }
    void setSpacingDetails(const WSpacingDetails& d) { m_spacingDetails = d; }
    WSpeechDetails speechDetails() const { return m_speechDetails; }
    void setSpeechDetails(const WSpeechDetails& d) { m_speechDetails = d; }
    WSpellDetails spellDetails() const { return m_spellDetails; }
    void setSpellDetails(const WSpellDetails& d) { m_spellDetails = d; }
    WColorDetails colorDetails() const { return m_colorDetails; }
    void setColorDetails(const WColorDetails& d) { m_colorDetails = d; }
    WPaperDetails paperDetails() const { return m_paperDetails; }
    void setPaperDetails(const WPaperDetails& d) { m_paperDetails = d; }
    WSwitchDetails switchDetails() const { return m_switchDetails; }
    void setSwitchDetails(const WSwitchDetails& d) { m_switchDetails = d; }

    bool graphicBrowser() const { return m_graphicBrowser; }
    void setGraphicBrowser(bool on) { m_graphicBrowser = on; }
    bool symbolChooser() const { return m_symbolChooser; }
    void setSymbolChooser(bool on) { m_symbolChooser = on; }
    bool documentSettingsData() const { return m_documentSettingsData; }
    void setDocumentSettingsData(bool on) { m_documentSettingsData = on; }
    bool switchSettingsData() const { return m_switchSettingsData; }
    void setSwitchSettingsData(bool on) { m_switchSettingsData = on; }

    // An interface file, and a caption or a picture.
    bool isValid() const;

    // Writes the entry under the group name of the launcher configuration
    // (or of the given settings file, for tools and tests).
    void saveData(const QString& name) const;
    void saveData(const QString& name, const QString& settingsFile, const QString& moduleName) const;
    // Reads the entry; false, with only the four strings read, when it is
    // not valid. Missing values leave their members as they are.
    bool loadData(const QString& name);
    bool loadData(const QString& name, const QString& settingsFile, const QString& moduleName);

private:
    void save(WLauncherSettings& settings, const QString& name) const;
    bool load(WLauncherSettings& settings, const QString& name);

    WSwitchDetails m_switchDetails;
    bool m_switchSettingsData = false;
    WCreateDetails m_fontDetails;
    WSymbolDetails m_symbolDetails;
    WSpacingDetails m_spacingDetails;
    WSpeechDetails m_speechDetails;
    WSpellDetails m_spellDetails;
    WColorDetails m_colorDetails;
    WPaperDetails m_paperDetails;
    bool m_graphicBrowser = false;
    bool m_symbolChooser = false;
    bool m_documentSettingsData = false;
    QString m_xmlFile;
    QString m_buttonName;
    QString m_imageFile;
    QString m_envFile;
};
