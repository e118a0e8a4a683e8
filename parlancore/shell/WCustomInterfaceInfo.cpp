/*
 * Stores and restores one custom interface entry through the launcher settings. An entry takes
 * three keys below its name: the button data, which is always written, and the document and switch
 * settings, each led by a flag that tells whether its values follow. The public saveData() and
 * loadData() overloads only choose which settings to open and pass them to save() and load().
 * Those two must agree on every value name and on its text form, so a new field has to be added to
 * both.
 */
#include "WCustomInterfaceInfo.h"

#include "WLauncherSettings.h"
#include "WXmlSettings.h"

// These form part of the stored keys, as in "name/interfaceButtonData". Changing one makes entries
// already saved unreadable.
const char* const WCustomInterfaceInfo::INTERFACE_BUTTON_DATA = "interfaceButtonData";
const char* const WCustomInterfaceInfo::DOCUMENT_SETTINGS_DATA = "documentSettingsData";
const char* const WCustomInterfaceInfo::SWITCH_SETTINGS_DATA = "switchSettingsData";

namespace {
// Flags are stored as "1" or "0", which readBool() turns back through a number.
QString customFlag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Reading leaves a member alone when its value is missing (empty).
void readInt(WLauncherSettings& s, const char* key, int& value)
{
    // Only empty text counts as missing. A stored "0" replaces the member, and text that is not a
    // number also gives 0, because toInt() returns 0 on failure.
    const QString text = s.readValue(QString::fromLatin1(key));
    if (!text.isEmpty())
        value = text.toInt();
}
void readBool(WLauncherSettings& s, const char* key, bool& value)
{
    // Any number other than zero is true, so "2" reads as on; text that is not a number reads as
    // off.
    const QString text = s.readValue(QString::fromLatin1(key));
    if (!text.isEmpty())
        value = text.toInt() != 0;
}
void readText(WLauncherSettings& s, const char* key, QString& value)
{
    // An empty string cannot be told from a missing value here, so a text that was saved empty
    // leaves the member with what it held before loading.
    const QString text = s.readValue(QString::fromLatin1(key));
    if (!text.isEmpty())
        value = text;
}
void readColor(WLauncherSettings& s, const char* key, QColor& value)
{
    const QString text = s.readValue(QString::fromLatin1(key));
    if (!text.isEmpty())
        value = WXmlSettings::stringToColor(text);
}
} // namespace

// These defaults also matter when loading, since a font value missing from the settings leaves the
// member as it is set here.
WCustomInterfaceInfo::WCustomInterfaceInfo()
{
    // New text of a custom interface starts in the launcher's own face,
    // with symbols.
    m_fontDetails.face = QStringLiteral("Comic sans MS");
    m_fontDetails.showSymbols = true;
}

// Delegates to the default constructor, so the font defaults hold for entries made with file names
// too. The four-argument constructor delegates to this one in turn.
WCustomInterfaceInfo::WCustomInterfaceInfo(const QString& xmlFile, const QString& buttonName,
                                           const QString& imageFile)
    : WCustomInterfaceInfo()
{
    m_xmlFile = xmlFile;
    m_buttonName = buttonName;
    m_imageFile = imageFile;
}

WCustomInterfaceInfo::WCustomInterfaceInfo(const QString& xmlFile, const QString& buttonName,
                                           const QString& imageFile, const QString& envFile)
    : WCustomInterfaceInfo(xmlFile, buttonName, imageFile)
{
    m_envFile = envFile;
}

// Compares only what identifies the button: the two files, the name and the environment file. Two
// entries that differ just in fonts, colours or switch settings are equal.
bool WCustomInterfaceInfo::operator==(const WCustomInterfaceInfo& other) const
{
    return m_xmlFile == other.m_xmlFile && m_imageFile == other.m_imageFile && m_buttonName == other.m_buttonName
           && m_envFile == other.m_envFile;
}

// The interface file is required, along with a caption or a picture to show for it. The
// environment file is optional.
bool WCustomInterfaceInfo::isValid() const
{
    return !m_xmlFile.isEmpty() && (!m_buttonName.isEmpty() || !m_imageFile.isEmpty());
}

// Uses the default launcher settings; the overload below names the settings file and module
// instead. In both, the settings object lives only for the one call.
void WCustomInterfaceInfo::saveData(const QString& name) const
{
    WLauncherSettings settings;
    save(settings, name);
}

void WCustomInterfaceInfo::saveData(const QString& name, const QString& settingsFile, const QString& moduleName) const
{
    WLauncherSettings settings(settingsFile, moduleName);
    save(settings, name);
}

bool WCustomInterfaceInfo::loadData(const QString& name)
{
    WLauncherSettings settings;
    return load(settings, name);
}

bool WCustomInterfaceInfo::loadData(const QString& name, const QString& settingsFile, const QString& moduleName)
{
    WLauncherSettings settings(settingsFile, moduleName);
    return load(settings, name);
}

// Each setKey() selects where the following writeValue() calls go, so it has to come before its
// group of values. Nothing is validated here; load() is the one that judges whether an entry is
// usable.
void WCustomInterfaceInfo::save(WLauncherSettings& s, const QString& name) const
{
    const auto n = [](int v) { return QString::number(v); };
    const auto c = [](const QColor& v) { return WXmlSettings::colorToString(v); };
    s.setKey(name + QLatin1Char('/') + QLatin1String(INTERFACE_BUTTON_DATA));
    s.writeValue(QStringLiteral("xmlFile"), m_xmlFile);
    s.writeValue(QStringLiteral("buttonName"), m_buttonName);
    s.writeValue(QStringLiteral("imgFile"), m_imageFile);
    s.writeValue(QStringLiteral("envFile"), m_envFile);

    s.setKey(name + QLatin1Char('/') + QLatin1String(DOCUMENT_SETTINGS_DATA));
    // The flag is written even when it is off. Values from an earlier save are not removed here,
    // and the stored "0" is what makes load() pass over them.
    s.writeValue(QStringLiteral("flagDocumentSettingsData"), customFlag(m_documentSettingsData));
    if (m_documentSettingsData) {
        const WCreateDetails& f = m_fontDetails;
        s.writeValue(QStringLiteral("fontPointSize"), n(f.size));
        s.writeValue(QStringLiteral("fontWeight"), n(f.weight));
        s.writeValue(QStringLiteral("picSize"), n(f.picwordHeight));
        // Of the two symbol sizes only potentialSymbolHeight is stored, and load() gives it to
        // both. With symbolHeight 40 and potentialSymbolHeight 60, both are 60 after saving and
        // loading.
        s.writeValue(QStringLiteral("graphicSize"), n(f.potentialSymbolHeight));
        s.writeValue(QStringLiteral("fontFacename"), f.face);
        s.writeValue(QStringLiteral("fontColor"), c(f.colour));
        s.writeValue(QStringLiteral("fontItalic"), customFlag(f.italic));
        s.writeValue(QStringLiteral("fontUnderline"), customFlag(f.underline));
        s.writeValue(QStringLiteral("fontShadow"), customFlag(f.shadow));
        s.writeValue(QStringLiteral("fontSymbolise"), customFlag(f.showSymbols));
        s.writeValue(QStringLiteral("symbolSeeErEst"), customFlag(m_symbolDetails.showErEst));
        s.writeValue(QStringLiteral("symbolSeeTense"), customFlag(m_symbolDetails.showTense));
        s.writeValue(QStringLiteral("symbolSeePlurals"), customFlag(m_symbolDetails.showPlurals));
        s.writeValue(QStringLiteral("symbolSeeSymbols"), customFlag(m_symbolDetails.showSymbols));
        s.writeValue(QStringLiteral("textOnTop"), customFlag(m_symbolDetails.textOnTop));
        s.writeValue(QStringLiteral("spacingHLeading"), n(m_spacingDetails.horizontalLeading));
        s.writeValue(QStringLiteral("spacingVLeading"), n(m_spacingDetails.verticalLeading));
        s.writeValue(QStringLiteral("spacingInterParaLeading"), n(m_spacingDetails.interParagraphLeading));
        s.writeValue(QStringLiteral("numTabs"), n(m_spacingDetails.numberOfTabs));
        s.writeValue(QStringLiteral("speechAfterLetter"), customFlag(m_speechDetails.afterLetter));
        s.writeValue(QStringLiteral("sampledSpeechType"), n(m_speechDetails.sampledSpeechType));
        s.writeValue(QStringLiteral("speechAfterWord"), customFlag(m_speechDetails.afterWord));
        s.writeValue(QStringLiteral("speechAfterSentence"), customFlag(m_speechDetails.afterSentence));
        s.writeValue(QStringLiteral("speechDefaultVoice"), m_speechDetails.defaultVoice);
        s.writeValue(QStringLiteral("spellShowSpellErrors"), customFlag(m_spellDetails.showSpellErrors));
        s.writeValue(QStringLiteral("colorSeeInColor"), customFlag(m_colorDetails.showInColor));
        s.writeValue(QStringLiteral("colorSkinTone"), n(m_colorDetails.skinTone));
        s.writeValue(QStringLiteral("colorLineColor"), c(m_colorDetails.lineColor));
        s.writeValue(QStringLiteral("symbolChooser"), customFlag(m_symbolChooser));
        s.writeValue(QStringLiteral("graphicBrowser"), customFlag(m_graphicBrowser));
        s.writeValue(QStringLiteral("paperBgColor"), c(m_paperDetails.backgroundColor));
    }

    s.setKey(name + QLatin1Char('/') + QLatin1String(SWITCH_SETTINGS_DATA));
    s.writeValue(QStringLiteral("flagSwitchSettingsData"), customFlag(m_switchSettingsData));
    if (m_switchSettingsData) {
        const WSwitchDetails& w = m_switchDetails;
        s.writeValue(QStringLiteral("scanRate"), QString::number(w.scanRate, 'g', 6));
        s.writeValue(QStringLiteral("auditoryScanOn"), customFlag(w.auditoryScanOn));
        s.writeValue(QStringLiteral("singleSwitch"), customFlag(w.singleSwitch));
        s.writeValue(QStringLiteral("scanMode"), n(w.scanMode));
        s.writeValue(QStringLiteral("scanIndicatorColor"), c(w.scanIndicatorColor));
        s.writeValue(QStringLiteral("audioScanBusyColor"), c(w.audioScanBusyColor));
        s.writeValue(QStringLiteral("selectKey"), n(w.selectKey));
        s.writeValue(QStringLiteral("scanKey"), n(w.scanKey));
    }
}

// Reads the button data first and gives up when it does not make a valid entry. By then the four
// button members have already been replaced, with empty text where nothing was stored, while the
// document and switch settings are still untouched.
bool WCustomInterfaceInfo::load(WLauncherSettings& s, const QString& name)
{
    s.setKey(name + QLatin1Char('/') + QLatin1String(INTERFACE_BUTTON_DATA));
    // Read directly rather than through readText(): a missing value must clear the member, or an
    // old file name could make an absent entry look valid.
    m_xmlFile = s.readValue(QStringLiteral("xmlFile"));
    m_buttonName = s.readValue(QStringLiteral("buttonName"));
    m_imageFile = s.readValue(QStringLiteral("imgFile"));
    m_envFile = s.readValue(QStringLiteral("envFile"));
    if (!isValid())
        return false;

    s.setKey(name + QLatin1Char('/') + QLatin1String(DOCUMENT_SETTINGS_DATA));
    // With no stored flag the member keeps its present value, so loading into an object that
    // already has the flag set goes on to read the group.
    readBool(s, "flagDocumentSettingsData", m_documentSettingsData);
    if (m_documentSettingsData) {
        WCreateDetails& f = m_fontDetails;
        // From here on each value is optional. One that is missing leaves the member at its
        // constructor default or at whatever an earlier load put there, so a fresh object gives
        // the most predictable result.
        readInt(s, "fontPointSize", f.size);
        readInt(s, "fontWeight", f.weight);
        readInt(s, "picSize", f.picwordHeight);
        // The one stored size is both the symbol height and the graphic size.
        const QString graphic = s.readValue(QStringLiteral("graphicSize"));
        // Both sizes are set together or not at all; a missing value leaves the pair unchanged.
        if (!graphic.isEmpty()) {
            f.symbolHeight = graphic.toInt();
            f.potentialSymbolHeight = f.symbolHeight;
        }
        readText(s, "fontFacename", f.face);
        readColor(s, "fontColor", f.colour);
        readBool(s, "fontItalic", f.italic);
        readBool(s, "fontUnderline", f.underline);
        readBool(s, "fontShadow", f.shadow);
        readBool(s, "fontSymbolise", f.showSymbols);
        readBool(s, "symbolSeeErEst", m_symbolDetails.showErEst);
        readBool(s, "symbolSeeTense", m_symbolDetails.showTense);
        readBool(s, "symbolSeePlurals", m_symbolDetails.showPlurals);
        readBool(s, "symbolSeeSymbols", m_symbolDetails.showSymbols);
        readBool(s, "textOnTop", m_symbolDetails.textOnTop);
        readInt(s, "spacingHLeading", m_spacingDetails.horizontalLeading);
        readInt(s, "spacingVLeading", m_spacingDetails.verticalLeading);
        readInt(s, "spacingInterParaLeading", m_spacingDetails.interParagraphLeading);
        readInt(s, "numTabs", m_spacingDetails.numberOfTabs);
        readBool(s, "speechAfterLetter", m_speechDetails.afterLetter);
        readInt(s, "sampledSpeechType", m_speechDetails.sampledSpeechType);
        readBool(s, "speechAfterWord", m_speechDetails.afterWord);
        readBool(s, "speechAfterSentence", m_speechDetails.afterSentence);
        readText(s, "speechDefaultVoice", m_speechDetails.defaultVoice);
        readBool(s, "spellShowSpellErrors", m_spellDetails.showSpellErrors);
        readBool(s, "colorSeeInColor", m_colorDetails.showInColor);
        readInt(s, "colorSkinTone", m_colorDetails.skinTone);
        readColor(s, "colorLineColor", m_colorDetails.lineColor);
        readBool(s, "symbolChooser", m_symbolChooser);
        readBool(s, "graphicBrowser", m_graphicBrowser);
        readColor(s, "paperBgColor", m_paperDetails.backgroundColor);
    }

    s.setKey(name + QLatin1Char('/') + QLatin1String(SWITCH_SETTINGS_DATA));
    // Independent of the document group: an entry may carry either group, both or neither.
    readBool(s, "flagSwitchSettingsData", m_switchSettingsData);
    if (m_switchSettingsData) {
        WSwitchDetails& w = m_switchDetails;
        readInt(s, "selectKey", w.selectKey);
        readInt(s, "scanKey", w.scanKey);
        readColor(s, "scanIndicatorColor", w.scanIndicatorColor);
        readColor(s, "audioScanBusyColor", w.audioScanBusyColor);
        const QString rate = s.readValue(QStringLiteral("scanRate"));
        // Done by hand because the other readers cover no floating-point value. The rule is the
        // same: empty text keeps the old rate, and text that is not a number gives 0.
        if (!rate.isEmpty())
            w.scanRate = rate.toDouble();
        readBool(s, "auditoryScanOn", w.auditoryScanOn);
        readBool(s, "singleSwitch", w.singleSwitch);
        readInt(s, "scanMode", w.scanMode);
    }
    // Success depends on the button data alone. Missing document or switch settings do not make
    // the load fail.
    return true;
}
