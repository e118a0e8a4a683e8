/*
 * Holds the user's defaults and the values in force, and moves them between members and the
 * settings store. readDefaults takes the stored values over key by key and stops with false at the
 * first required one that is missing; writeDefaults fills such gaps in the store but leaves the
 * members alone, so a fresh readDefaults has to follow. The setters of defaults as a rule change a
 * member and, when asked, the store. Settings, speller and speech come either from the services
 * given at construction or from the running program. The program's language is set only by the
 * instance the user event manager owns.
 */
#include "WSettingsAndDefaults.h"

#include "WAbstractSymboliser.h"
#include "WDesktop.h"
#include "WDirectoryProvider.h"
#include "WDocumentCmlStore.h"
#include "WListKeeper.h"
#include "WPrintManager.h"
#include "WSpeechManager.h"
#include "WSpeller.h"
#include "WSystemInformation.h"
#include "WUserEventManager.h"
#include "WVoice.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QFileInfo>
#include <climits>
#include <cmath>

namespace {

// The store has one current group, chosen with setKey and used by the reads and writes after it. A
// method that turns to another of these groups therefore has to set it first.
const QString kUserEventManagerGroup = QStringLiteral("/defaults/userEventManager");
const QString kVoicesGroup = QStringLiteral("/defaults/userEventManager/internationalVoices");
const QString kPaperGroup = QStringLiteral("/defaults/paperPrint");
// Australian voices are kept under this name as well as under "English_AU".
const QString kAustralianVoices = QStringLiteral("English_ANZ");

// Text that is not a number reads as 0.
int toInt(const QString& text)
{
    // Spaces round the number are ignored: " 12 " gives 12, "12pt" gives 0, and so does a number
    // too large for an int. A damaged entry thus cannot be told from a stored 0.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool toBool(const QString& text)
{
    // Any number but 0 is true; the word "true" is not a number and so reads as false.
    return toInt(text) != 0;
}

QString fromBool(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString fromInt(int value)
{
    return QString::number(value);
}

bool isLanguageName(const QString& name)
{
    return WCml::stringToLanguage(name) != WCml::UNKNOWN;
}

} // namespace

WSettingsAndDefaults::WSettingsAndDefaults(QObject* parent)
    : QObject(parent)
{
}

WSettingsAndDefaults::WSettingsAndDefaults(const Services& services, QObject* parent)
    : QObject(parent), m_servicesGiven(true), m_services(services)
{
}

WSettingsAndDefaults::~WSettingsAndDefaults() = default;

// ---- What the store works with ----

WXmlSettings* WSettingsAndDefaults::settingsStore() const
{
    // Once services were given, a null among them means there is none: the program's own store is
    // not used in its place. speller and speechManager go by the same rule.
    if (m_servicesGiven)
        return m_services.settings;
    return parlancore::pcl && parlancore::pcl->hasSettings() ? &parlancore::pcl->settings() : nullptr;
}

WSpeller* WSettingsAndDefaults::speller() const
{
    if (m_servicesGiven)
        return m_services.speller;
    return parlancore::pcl && parlancore::pcl->hasSpeller() ? &parlancore::pcl->speller() : nullptr;
}

WSpeechManager* WSettingsAndDefaults::speechManager() const
{
    if (m_servicesGiven)
        return m_services.speechManager;
    return parlancore::pcl && parlancore::pcl->hasSpeechManager() ? &parlancore::pcl->speechManager() : nullptr;
}

QString WSettingsAndDefaults::symbolDatabaseFolder() const
{
    if (m_servicesGiven)
        return m_services.symbolDatabaseFolder;
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(WDir::ProgramSDB);
}

QLocale WSettingsAndDefaults::systemLocale() const
{
    if (m_servicesGiven && m_services.systemLocale)
        return *m_services.systemLocale;
    return WAbstractSymboliser::getLocaleFromWindows();
}

QString WSettingsAndDefaults::interfaceLanguage() const
{
    if (m_servicesGiven && !m_services.interfaceLanguage.isEmpty())
        return m_services.interfaceLanguage;
    if (parlancore::pcl)
        return parlancore::pcl->currentLocale();
    return WCml::languageString(WAbstractSymboliser::defaultLanguageForLocale(systemLocale()));
}

bool WSettingsAndDefaults::ownedByUserEventManager() const
{
    // Compares addresses, so a second store is not taken for the user's own even when it holds
    // equal values or works on the same settings.
    WUserEventManager* manager = WUserEventManager::mgr();
    return manager && &manager->settings() == this;
}

WDesktop* WSettingsAndDefaults::currentDocumentDesktop() const
{
    // Only the user's own settings speak for the window in front; a store
    // of its own (tools, tests) keeps to its stored language.
    return ownedByUserEventManager() ? WPrintManager::currentDesktop() : nullptr;
}

void WSettingsAndDefaults::followProgramLanguage()
{
    // Language values that belong to the whole program must not be touched by a separate store.
    // m_language has to be set before the call, as it is read here.
    if (!ownedByUserEventManager())
        return;
    WDocumentCmlStore::setProgramLanguage(m_language);
    WDesktop::setNewDesktopLanguage(WCml::languageString(m_language));
}

QString WSettingsAndDefaults::read(const QString& prefix, const QString& key)
{
    WXmlSettings* store = settingsStore();
    if (!store)
        return QString();
    // The group is set on each read because other methods leave the store at theirs. Without a
    // store the result is empty, which callers treat like a key that is missing.
    store->setKey(prefix);
    return store->readValue(key);
}

void WSettingsAndDefaults::write(const QString& prefix, const QString& key, const QString& value)
{
    // With no store the value is dropped without a word; a setter that keeps a member still
    // changes it, so the value holds for this object.
    WXmlSettings* store = settingsStore();
    if (!store)
        return;
    store->setKey(prefix);
    store->writeLocalValue(key, value);
}

void WSettingsAndDefaults::writeDefault(const QString& key, const QString& value, bool doWrite)
{
    if (doWrite)
        write(kUserEventManagerGroup, key, value);
}

bool WSettingsAndDefaults::symbolDatabaseExists(WCml::Language language) const
{
    // Without a known folder no database can be found: a relative name would
    // be looked up in whatever the working folder happens to be.
    const QString folder = symbolDatabaseFolder();
    if (folder.isEmpty())
        return false;
    // Nothing is put between folder and name, so the folder must end in a separator: "/sdb/" with
    // the name English_UK gives "/sdb/English_UK.sdb".
    return QFileInfo(folder + WCml::languageString(language) + QStringLiteral(".sdb")).isFile();
}

void WSettingsAndDefaults::switchSpeech(bool on)
{
    // The user event manager announces the change to its observers; a store
    // of its own (tools, tests) just changes its value.
    if (ownedByUserEventManager())
        WUserEventManager::mgr()->setSpeechOnOff(on ? 1 : 0);
    else
        setSpeechEnabled(on);
}

// ---- Reading and writing the defaults ----

bool WSettingsAndDefaults::readDefaults()
{
    // The order of the keys matters: at the first required key that is empty the method returns
    // false, with what was read so far taken over and the rest left as before. With no store that
    // happens at showSpellErrors, after language and dialect are set.
    const QLocale locale = systemLocale();
    m_language = languageDefault();
    m_dialect = WAbstractSymboliser::englishLanguageForLocale(locale);
    if (m_language == WCml::UNKNOWN)
        m_language = WAbstractSymboliser::defaultLanguageForLocale(locale);
    // Done before the first early return, so the program has a language even when the settings are
    // incomplete; it is done again below, where the language may still change.
    followProgramLanguage();

    WXmlSettings* store = settingsStore();
    // The calls of value() below all read under this group. Code added between them that sets
    // another group has to set this one again.
    if (store)
        store->setKey(kUserEventManagerGroup);
    auto value = [store](const char* key) {
        return store ? store->readValue(QString::fromLatin1(key)) : QString();
    };

    // The voice and speechEnabled are optional: an empty value keeps what the member has and the
    // reading goes on.
    QString text = value("defaultVoice");
    if (!text.isEmpty())
        m_speechVoice = text;

    text = value("speechEnabled");
    if (!text.isEmpty())
        m_speechEnabled = m_speechEnabledDefault = toBool(text);

    text = value("showSpellErrors");
    if (text.isEmpty())
        return false;
    // One stored value sets both the current value and the default; from here on the setters can
    // move them apart.
    m_showSpellErrors = m_showSpellErrorsDefault = toBool(text);
    // Marking errors without a dictionary would mark every word; the stored
    // default stays as the user chose it.
    WSpeller* spellChecker = speller();
    if (spellChecker && !spellChecker->isLoaded())
        m_showSpellErrors = false;

    // Pairs a key with the two members it fills. A required key added to a table in this method
    // needs an entry in writeDefaults as well, or reading stops at it for settings that lack it.
    struct BoolPair
    {
        const char* key;
        bool* current;
        bool* byDefault;
    };
    const BoolPair speakAfter[] = {
        {"speakAfterLetter", &m_speechAfterLetter, &m_speechAfterLetterDefault},
        {"speakAfterWord", &m_speechAfterWord, &m_speechAfterWordDefault},
        {"speakAfterSentence", &m_speechAfterSentence, &m_speechAfterSentenceDefault},
    };
    for (const BoolPair& entry : speakAfter) {
        text = value(entry.key);
        if (text.isEmpty())
            return false;
        *entry.current = *entry.byDefault = toBool(text);
    }

    text = value("sampledSpeechType");
    if (text.isEmpty())
        return false;
    m_sampledSpeechType = m_sampledSpeechTypeDefault = SampledSpeechType(toInt(text));

    text = value("zoomLevel");
    if (text.isEmpty())
        return false;
    m_zoomLevel = m_zoomLevelDefault = toInt(text);

    // A language whose symbol database is not installed cannot symbolise;
    // Romanian works without one.
    if (m_language != WCml::Romanian && !symbolDatabaseExists(m_language)) {
        // Only the members change. The stored language remains, so the user's choice comes back at
        // a later reading once its database is there.
        m_language = WCml::English_UK;
        m_dialect = WCml::English_UK;
    }
    followProgramLanguage();

    text = value("graphicBrowserStartLocation");
    if (text.isEmpty())
        return false;
    m_graphicBrowserStartLocation = GraphicBrowserLocation(toInt(text));

    struct StringField
    {
        const char* key;
        QString* field;
    };
    for (const StringField& entry : {StringField{"picsAArea", &m_picsAArea}, StringField{"picsBArea", &m_picsBArea}}) {
        text = value(entry.key);
        if (text.isEmpty())
            return false;
        *entry.field = text;
    }

    struct ColorField
    {
        const char* key;
        QColor* field;
    };
    const ColorField colors[] = {
        {"fontColor", &m_fontColor},
        {"fontColorGrid", &m_fontColorGrid},
        {"grColor", &m_symbolLineColor},
        {"grColorGrid", &m_symbolLineColorGrid},
    };
    for (const ColorField& entry : colors) {
        text = value(entry.key);
        if (text.isEmpty())
            return false;
        *entry.field = WXmlSettings::stringToColor(text);
    }

    for (const StringField& entry :
         {StringField{"fontName", &m_fontName}, StringField{"fontNameGrid", &m_fontNameGrid}}) {
        text = value(entry.key);
        if (text.isEmpty())
            return false;
        *entry.field = text;
    }

    struct IntField
    {
        const char* key;
        int* field;
    };
    const IntField sizes[] = {
        {"fontSize", &m_fontSize},
        {"graphicSize", &m_graphicSize},
        {"dropInGrSize", &m_dropInGrSize},
    };
    for (const IntField& entry : sizes) {
        text = value(entry.key);
        if (text.isEmpty())
            return false;
        *entry.field = toInt(text);
    }

    text = value("textOnTop");
    if (text.isEmpty())
        return false;
    m_textOnTop = toBool(text);

    text = value("bgColor");
    if (text.isEmpty())
        return false;
    m_bgColor = WXmlSettings::stringToColor(text);

    text = value("paperLayout");
    if (text.isEmpty())
        return false;
    m_paperLayout = toInt(text);

    // Each document qualifier default is required; its grid counterpart is
    // not (settings of older versions lack it) and then follows the document.
    struct QualifierPair
    {
        const char* key;
        bool* document;
        bool* grid;
    };
    // showSymbols has no grid counterpart, hence the null, which the loop has to test before it
    // looks for a grid key.
    const QualifierPair qualifiers[] = {
        {"showPronouns", &m_showPronounsDefault, &m_showPronounsGridDefault},
        {"showDiminutives", &m_showDiminutivesDefault, &m_showDiminutivesGridDefault},
        {"showDemonstratives", &m_showDemonstrativesDefault, &m_showDemonstrativesGridDefault},
        {"showPlurals", &m_showPluralsDefault, &m_showPluralsGridDefault},
        {"showErEst", &m_showErEstDefault, &m_showErEstGridDefault},
        {"showTense", &m_showTenseDefault, &m_showTenseGridDefault},
        {"showSymbols", &m_showSymbolsDefault, nullptr},
        {"showInColor", &m_showInColorDefault, &m_showInColorGridDefault},
    };
    for (const QualifierPair& entry : qualifiers) {
        text = value(entry.key);
        if (text.isEmpty())
            return false;
        *entry.document = toBool(text);
        if (!entry.grid)
            continue;
        // The grid key is the document key with Grid added. With showTense stored as 1 and no
        // showTenseGrid, both come out true. The temporary QByteArray lives until the end of the
        // statement, long enough for value() to copy the key.
        text = value((QByteArray(entry.key) + "Grid").constData());
        *entry.grid = text.isEmpty() ? *entry.document : toBool(text);
    }

    // The stored names differ from the members here: hleadingactual is the horizontal leading,
    // vleadingactual the vertical, ipleadingactual the one between paragraphs. Renaming a key
    // would lose what users have stored under it.
    const IntField layout[] = {
        {"skinTone", &m_skinTone},
        {"mouseWheelScrollLines", &m_mouseWheelScrollLines},
        {"hleadingactual", &m_horzLeading},
        {"vleadingactual", &m_vertLeading},
        {"ipleadingactual", &m_interParaLeading},
        {"numbertabs", &m_tabColumns},
    };
    for (const IntField& entry : layout) {
        text = value(entry.key);
        if (text.isEmpty())
            return false;
        *entry.field = toInt(text);
    }

    text = value("autoRestoreTime");
    if (text.isEmpty())
        return false;
    m_autoRestoreTime = toInt(text);
    // Sent whenever the reading gets this far, changed or not; a time of 0 or less reports
    // auto-save as off.
    emit autoSaveChanged(m_autoRestoreTime > 0, m_autoRestoreTime);

    text = value("undoLevel");
    if (text.isEmpty())
        return false;
    m_undoLevel = toInt(text);

    text = value("hasAccess");
    if (text.isEmpty())
        return false;
    m_hasAllUserAccess = toBool(text);

    text = value("symset");
    if (text.isEmpty())
        return false;
    // A number outside the symbol sets (a damaged file) would reach code
    // that picks symbol parts by set; it reads as the first set, like text.
    const int symset = toInt(text);
    m_symbolSet = symset >= WConcept::Pelpavix && symset <= WConcept::User ? WConcept::Symset(symset)
                                                                           : WConcept::Pelpavix;

    text = value("symchoice");
    if (text.isEmpty())
        return false;
    m_symbolisationChoice = m_symbolisationChoiceDefault = toInt(text);
    // Observers are told once language, symbol set and symbolisation choice are in. Nothing goes
    // out if the reading stopped at an earlier key.
    if (ownedByUserEventManager())
        WUserEventManager::mgr()->notifyGlobalObservers();

    text = value("defWordlist");
    if (text.isEmpty())
        return false;
    m_defaultWordlist = QUuid(text);

    text = value("cacheLevel");
    if (text.isEmpty())
        return false;
    // Goes through the setter so that the size in kilobytes is worked out too and its change
    // announced.
    setCacheLevel(CacheSize(toInt(text)));
    return true;
}

// Fills the keys that readDefaults requires. For each key an installation value comes first, then
// what the user has, then the argument. The members do not change. Many neighbouring parameters
// share a type, so two swapped arguments would compile without complaint; check the order against
// the table below.
bool WSettingsAndDefaults::writeDefaults(
    bool showSpellErrors, bool speakAfterLetter, bool speakAfterWord, bool speakAfterSentence,
    SampledSpeechType sampledSpeechType, int unusedSpeechSetting, const QString& localeVoice, int zoomLevel,
    GraphicBrowserLocation graphicBrowserStartLocation, const QString& picsAArea, const QString& picsBArea,
    const QColor& fontColor, const QColor& fontColorGrid, const QColor& symbolLineColor,
    const QColor& symbolLineColorGrid, const QString& fontName, const QString& fontNameGrid, int fontSize,
    int graphicSize, int dropInGrSize, bool showPlurals, bool showTense, bool showErEst, bool showPronouns,
    bool showDiminutives, bool showDemonstratives, bool showSymbols, bool showInColor, bool textOnTop,
    const QColor& bgColor, int paperLayout, const QColor& unusedColor, int skinTone, int mouseWheelScrollLines,
    int horzLeading, int vertLeading, int interParaLeading, int tabColumns, int undoLevel, int cacheLevel,
    int autoRestoreTime, bool hasAccess, WConcept::Symset symset, int symbolisationChoice,
    const QString& defaultWordlist)
{
    Q_UNUSED(unusedSpeechSetting);
    Q_UNUSED(unusedColor);

    // How a value of the global settings is brought into the form this store
    // writes, so the per-user file holds what readDefaults would make of it.
    enum Form { Bool, Int, Color, Text, Uuid };
    // value is already in stored form and is written as it is; form matters only when an
    // installation value takes its place.
    struct Entry
    {
        const char* key;
        Form form;
        QString value;
    };
    // speechEnabled, language and the grid qualifiers such as showTenseGrid are not in the table;
    // readDefaults does without them. defaultVoice takes the voice this object has, while
    // localeVoice goes into the voices group further down.
    const Entry entries[] = {
        {"showSpellErrors", Bool, fromBool(showSpellErrors)},
        {"speakAfterLetter", Bool, fromBool(speakAfterLetter)},
        {"speakAfterWord", Bool, fromBool(speakAfterWord)},
        {"speakAfterSentence", Bool, fromBool(speakAfterSentence)},
        {"sampledSpeechType", Int, fromInt(sampledSpeechType)},
        {"defaultVoice", Text, m_speechVoice},
        {"zoomLevel", Int, fromInt(zoomLevel)},
        {"graphicBrowserStartLocation", Int, fromInt(graphicBrowserStartLocation)},
        {"picsAArea", Text, picsAArea},
        {"picsBArea", Text, picsBArea},
        {"fontColor", Color, WXmlSettings::colorToString(fontColor)},
        {"fontColorGrid", Color, WXmlSettings::colorToString(fontColorGrid)},
        {"grColor", Color, WXmlSettings::colorToString(symbolLineColor)},
        {"grColorGrid", Color, WXmlSettings::colorToString(symbolLineColorGrid)},
        {"fontName", Text, fontName},
        {"fontNameGrid", Text, fontNameGrid},
        {"fontSize", Int, fromInt(fontSize)},
        {"graphicSize", Int, fromInt(graphicSize)},
        {"dropInGrSize", Int, fromInt(dropInGrSize)},
        {"showPlurals", Bool, fromBool(showPlurals)},
        {"showTense", Bool, fromBool(showTense)},
        {"showErEst", Bool, fromBool(showErEst)},
        {"showPronouns", Bool, fromBool(showPronouns)},
        {"showDiminutives", Bool, fromBool(showDiminutives)},
        {"showDemonstratives", Bool, fromBool(showDemonstratives)},
        {"showSymbols", Bool, fromBool(showSymbols)},
        {"showInColor", Bool, fromBool(showInColor)},
        {"textOnTop", Bool, fromBool(textOnTop)},
        {"bgColor", Color, WXmlSettings::colorToString(bgColor)},
        {"paperLayout", Int, fromInt(paperLayout)},
        {"skinTone", Int, fromInt(skinTone)},
        {"mouseWheelScrollLines", Int, fromInt(mouseWheelScrollLines)},
        {"hleadingactual", Int, fromInt(horzLeading)},
        {"vleadingactual", Int, fromInt(vertLeading)},
        {"ipleadingactual", Int, fromInt(interParaLeading)},
        {"numbertabs", Int, fromInt(tabColumns)},
        {"undoLevel", Int, fromInt(undoLevel)},
        {"cacheLevel", Int, fromInt(cacheLevel)},
        {"autoRestoreTime", Int, fromInt(autoRestoreTime)},
        {"hasAccess", Bool, fromBool(hasAccess)},
        {"symset", Int, fromInt(symset)},
        {"symchoice", Int, fromInt(symbolisationChoice)},
        {"defWordlist", Uuid, QUuid(defaultWordlist).toString()},
    };

    if (WXmlSettings* store = settingsStore()) {
        store->setKey(kUserEventManagerGroup);
        for (const Entry& entry : entries) {
            const QString key = QString::fromLatin1(entry.key);
            QString text = entry.value;
            // An administrator's value in the installation's settings wins.
            // Otherwise a value the user already has is kept: this runs
            // whenever a single key is missing (settings of an older version,
            // a folder left empty), and must not reset the rest.
            const QString global = store->readGlobalValue(key);
            // With a stored fontSize of 12 and no installation value the user's 12 stays; with an
            // installation value of 14, 14 is written over it; with neither, the argument is
            // written.
            if (global.isEmpty() && !store->readValue(key).isEmpty())
                continue;
            if (!global.isEmpty()) {
                // Passing the value through the same helpers settles odd spellings: a Bool of 5 is
                // stored as 1, an Int that is no number as 0, a malformed uuid as the null uuid.
                switch (entry.form) {
                case Bool: text = fromBool(toBool(global)); break;
                case Int: text = fromInt(toInt(global)); break;
                case Color: text = WXmlSettings::colorToString(WXmlSettings::stringToColor(global)); break;
                case Text: text = global; break;
                case Uuid: text = QUuid(global).toString(); break;
                }
            }
            store->writeLocalValue(key, text);
        }
    }

    // The voice of the system's language, unless the user has chosen one.
    const QString localeLanguage =
        WCml::languageString(WAbstractSymboliser::defaultLanguageForLocale(systemLocale()));
    bool userHasVoice = false;
    if (WXmlSettings* store = settingsStore()) {
        // The key must be the one speechDefaultVoice reads, with the same fallback to the
        // interface language and the same name for Australian voices, or the user's voice would be
        // missed and written over.
        QString voicesKey = isLanguageName(localeLanguage) ? localeLanguage : interfaceLanguage();
        if (voicesKey == QLatin1String("English_AU"))
            voicesKey = kAustralianVoices;
        store->setKey(kVoicesGroup);
        userHasVoice = store->readGlobalValue(voicesKey).isEmpty() && !store->readValue(voicesKey).isEmpty();
    }
    if (!userHasVoice)
        setSpeechDefaultVoice(localeVoice, localeLanguage, true);
    return true;
}

// ---- Setters of defaults ----

void WSettingsAndDefaults::setSymbolSetDefault(WConcept::Symset symset, bool doWrite)
{
    // The pattern of the setters that follow: doWrite false changes the member for this run only,
    // doWrite true also puts the value in the user's settings. The range of the value is not
    // checked.
    writeDefault(QStringLiteral("symset"), fromInt(symset), doWrite);
    m_symbolSet = symset;
}

void WSettingsAndDefaults::setWordlistDefault(const QUuid& wordlist, bool doWrite)
{
    writeDefault(QStringLiteral("defWordlist"), wordlist.toString(), doWrite);
    m_defaultWordlist = wordlist;
}

void WSettingsAndDefaults::setSymbolisationChoiceDefault(int choice, bool doWrite)
{
    writeDefault(QStringLiteral("symchoice"), fromInt(choice), doWrite);
    // The choice in force, m_symbolisationChoice, stays as it is, and no wordlist is added or
    // removed; that is the work of setSymbolisationChoice.
    m_symbolisationChoiceDefault = choice;
}

void WSettingsAndDefaults::setUndoLevelDefault(int level, bool doWrite)
{
    writeDefault(QStringLiteral("undoLevel"), fromInt(level), doWrite);
    m_undoLevel = level;
}

void WSettingsAndDefaults::setCacheLevelDefault(int level, bool doWrite)
{
    writeDefault(QStringLiteral("cacheLevel"), fromInt(level), doWrite);
    // Takes effect at once, written or not: the cache size is worked out again and
    // kbCacheSizeChanged is sent if it differs.
    setCacheLevel(CacheSize(level));
}

void WSettingsAndDefaults::setAllUserAccessDefault(bool access, bool doWrite)
{
    writeDefault(QStringLiteral("hasAccess"), fromBool(access), doWrite);
    m_hasAllUserAccess = access;
}

void WSettingsAndDefaults::setAutoRestoreTimeDefault(int seconds, bool doWrite)
{
    writeDefault(QStringLiteral("autoRestoreTime"), fromInt(seconds), doWrite);
    m_autoRestoreTime = seconds;
    // Sent even when the time is the same as before. 600 reports auto-save on with 600 seconds, 0
    // reports it off.
    emit autoSaveChanged(seconds > 0, seconds);
}

void WSettingsAndDefaults::setGraphicBrowserStartLocationDefault(GraphicBrowserLocation location, bool doWrite)
{
    writeDefault(QStringLiteral("graphicBrowserStartLocation"), fromInt(location), doWrite);
    m_graphicBrowserStartLocation = location;
}

void WSettingsAndDefaults::setPicsADefault(const QString& folder, bool doWrite)
{
    writeDefault(QStringLiteral("picsAArea"), folder, doWrite);
    m_picsAArea = folder;
}

void WSettingsAndDefaults::setPicsBDefault(const QString& folder, bool doWrite)
{
    writeDefault(QStringLiteral("picsBArea"), folder, doWrite);
    m_picsBArea = folder;
}

void WSettingsAndDefaults::setShowSpellErrorsDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showSpellErrors"), fromBool(show), doWrite);
    // Marking of errors goes on as before until setShowSpellErrors or a new readDefaults changes
    // the current value.
    m_showSpellErrorsDefault = show;
}

void WSettingsAndDefaults::setSpeechAfterLetterDefault(bool speak, bool doWrite)
{
    writeDefault(QStringLiteral("speakAfterLetter"), fromBool(speak), doWrite);
    m_speechAfterLetterDefault = speak;
}

void WSettingsAndDefaults::setSpeechAfterWordDefault(bool speak, bool doWrite)
{
    writeDefault(QStringLiteral("speakAfterWord"), fromBool(speak), doWrite);
    m_speechAfterWordDefault = speak;
}

void WSettingsAndDefaults::setSpeechAfterSentenceDefault(bool speak, bool doWrite)
{
    writeDefault(QStringLiteral("speakAfterSentence"), fromBool(speak), doWrite);
    m_speechAfterSentenceDefault = speak;
}

void WSettingsAndDefaults::setSampledSpeechTypeDefault(SampledSpeechType type, bool doWrite)
{
    m_sampledSpeechTypeDefault = type;
    writeDefault(QStringLiteral("sampledSpeechType"), fromInt(type), doWrite);
}

void WSettingsAndDefaults::setShowErEstDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showErEst"), fromBool(show), doWrite);
    // The grid has a value of its own, which stays as it is now. If showErEstGrid is not stored,
    // the next readDefaults lets it follow this one.
    m_showErEstDefault = show;
}

void WSettingsAndDefaults::setShowPluralsDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showPlurals"), fromBool(show), doWrite);
    m_showPluralsDefault = show;
}

void WSettingsAndDefaults::setShowTenseDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showTense"), fromBool(show), doWrite);
    m_showTenseDefault = show;
}

void WSettingsAndDefaults::setShowPronounsDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showPronouns"), fromBool(show), doWrite);
    m_showPronounsDefault = show;
}

void WSettingsAndDefaults::setShowDiminutivesDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showDiminutives"), fromBool(show), doWrite);
    m_showDiminutivesDefault = show;
}

void WSettingsAndDefaults::setShowDemonstrativesDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showDemonstratives"), fromBool(show), doWrite);
    m_showDemonstrativesDefault = show;
}

void WSettingsAndDefaults::setShowSymbolsDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showSymbols"), fromBool(show), doWrite);
    // The one qualifier without a grid setter, matching the null in the table of readDefaults.
    m_showSymbolsDefault = show;
}

void WSettingsAndDefaults::setShowInColorDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showInColor"), fromBool(show), doWrite);
    m_showInColorDefault = show;
}

void WSettingsAndDefaults::setShowErEstGridDefault(bool show, bool doWrite)
{
    // Once the grid key is written, readDefaults no longer derives the grid value from the
    // document's; this goes for the other grid qualifiers below as well.
    writeDefault(QStringLiteral("showErEstGrid"), fromBool(show), doWrite);
    m_showErEstGridDefault = show;
}

void WSettingsAndDefaults::setShowPluralsGridDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showPluralsGrid"), fromBool(show), doWrite);
    m_showPluralsGridDefault = show;
}

void WSettingsAndDefaults::setShowTenseGridDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showTenseGrid"), fromBool(show), doWrite);
    m_showTenseGridDefault = show;
}

void WSettingsAndDefaults::setShowPronounsGridDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showPronounsGrid"), fromBool(show), doWrite);
    m_showPronounsGridDefault = show;
}

void WSettingsAndDefaults::setShowDiminutivesGridDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showDiminutivesGrid"), fromBool(show), doWrite);
    m_showDiminutivesGridDefault = show;
}

void WSettingsAndDefaults::setShowDemonstrativesGridDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showDemonstrativesGrid"), fromBool(show), doWrite);
    m_showDemonstrativesGridDefault = show;
}

void WSettingsAndDefaults::setShowInColorGridDefault(bool show, bool doWrite)
{
    writeDefault(QStringLiteral("showInColorGrid"), fromBool(show), doWrite);
    m_showInColorGridDefault = show;
}

void WSettingsAndDefaults::setSkinToneDefault(int tone, bool doWrite)
{
    writeDefault(QStringLiteral("skinTone"), fromInt(tone), doWrite);
    // readDefaults fills a single member for skin tone, leadings, colours, fonts and sizes, so
    // these setters change the value in use too.
    m_skinTone = tone;
}

void WSettingsAndDefaults::setMouseWheelScrollLines(int lines, bool doWrite)
{
    writeDefault(QStringLiteral("mouseWheelScrollLines"), fromInt(lines), doWrite);
    m_mouseWheelScrollLines = lines;
}

void WSettingsAndDefaults::setVertLeadingDefault(int leading, bool doWrite)
{
    writeDefault(QStringLiteral("vleadingactual"), fromInt(leading), doWrite);
    m_vertLeading = leading;
}

void WSettingsAndDefaults::setHorzLeadingDefault(int leading, bool doWrite)
{
    writeDefault(QStringLiteral("hleadingactual"), fromInt(leading), doWrite);
    m_horzLeading = leading;
}

void WSettingsAndDefaults::setInterParaLeadingDefault(int leading, bool doWrite)
{
    writeDefault(QStringLiteral("ipleadingactual"), fromInt(leading), doWrite);
    m_interParaLeading = leading;
}

void WSettingsAndDefaults::setTabColumnsDefault(int columns, bool doWrite)
{
    writeDefault(QStringLiteral("numbertabs"), fromInt(columns), doWrite);
    m_tabColumns = columns;
}

void WSettingsAndDefaults::setTextOnTopDefault(bool onTop, bool doWrite)
{
    writeDefault(QStringLiteral("textOnTop"), fromBool(onTop), doWrite);
    m_textOnTop = onTop;
}

void WSettingsAndDefaults::setFontColorDefault(const QColor& color, bool doWrite)
{
    writeDefault(QStringLiteral("fontColor"), WXmlSettings::colorToString(color), doWrite);
    m_fontColor = color;
}

void WSettingsAndDefaults::setFontColorGridDefault(const QColor& color, bool doWrite)
{
    writeDefault(QStringLiteral("fontColorGrid"), WXmlSettings::colorToString(color), doWrite);
    m_fontColorGrid = color;
}

void WSettingsAndDefaults::setSymbolLineColorDefault(const QColor& color, bool doWrite)
{
    writeDefault(QStringLiteral("grColor"), WXmlSettings::colorToString(color), doWrite);
    m_symbolLineColor = color;
}

void WSettingsAndDefaults::setSymbolLineColorGridDefault(const QColor& color, bool doWrite)
{
    writeDefault(QStringLiteral("grColorGrid"), WXmlSettings::colorToString(color), doWrite);
    m_symbolLineColorGrid = color;
}

void WSettingsAndDefaults::setBgColorDefault(const QColor& color, bool doWrite)
{
    writeDefault(QStringLiteral("bgColor"), WXmlSettings::colorToString(color), doWrite);
    m_bgColor = color;
}

void WSettingsAndDefaults::setFontSizeDefault(int size, bool doWrite)
{
    writeDefault(QStringLiteral("fontSize"), fromInt(size), doWrite);
    m_fontSize = size;
}

void WSettingsAndDefaults::setGraphicSizeDefault(int size, bool doWrite)
{
    writeDefault(QStringLiteral("graphicSize"), fromInt(size), doWrite);
    m_graphicSize = size;
}

void WSettingsAndDefaults::setDropInGrSizeDefault(int size, bool doWrite)
{
    writeDefault(QStringLiteral("dropInGrSize"), fromInt(size), doWrite);
    m_dropInGrSize = size;
}

void WSettingsAndDefaults::setfontNameDefault(const QString& name, bool doWrite)
{
    writeDefault(QStringLiteral("fontName"), name, doWrite);
    m_fontName = name;
}

void WSettingsAndDefaults::setFontNameGridDefault(const QString& name, bool doWrite)
{
    writeDefault(QStringLiteral("fontNameGrid"), name, doWrite);
    m_fontNameGrid = name;
}

void WSettingsAndDefaults::setZoomLevelDefault(int zoom, bool doWrite)
{
    writeDefault(QStringLiteral("zoomLevel"), fromInt(zoom), doWrite);
    // The zoom in use is m_zoomLevel: with 150 in use, a new default of 100 changes nothing on
    // view until setZoom is called or the defaults are read again.
    m_zoomLevelDefault = zoom;
}

void WSettingsAndDefaults::setPaperLayoutDefault(int layout, bool doWrite)
{
    writeDefault(QStringLiteral("paperLayout"), fromInt(layout), doWrite);
    m_paperLayout = layout;
}

void WSettingsAndDefaults::setSpeechEnabledDefault(bool enabled)
{
    // Has no doWrite: the value goes to the store each time. Speech itself is not switched, since
    // m_speechEnabled is left alone.
    writeDefault(QStringLiteral("speechEnabled"), fromBool(enabled), true);
    m_speechEnabledDefault = enabled;
}

// ---- Current values ----

void WSettingsAndDefaults::setSpeechVoice(const QString& voice)
{
    m_speechVoice = voice;
    // No speech engine may know the name (yet): it is kept all the same.
    if (WSpeechManager* speech = speechManager()) {
        if (speech->getVoice(voice))
            speech->selectVoice(voice);
    }
}

void WSettingsAndDefaults::setShowSpellErrors(bool show)
{
    m_showSpellErrors = show;
    emit showSpellErrorsChanged(show);
}

WSettingsAndDefaults::SampledSpeechType WSettingsAndDefaults::sampledSpeechType() const
{
    // The chosen type is kept while no sampled speech is available, and only the answer is
    // NoSampledSpeech; it shows again when sampled speech becomes available.
    WUserEventManager* manager = WUserEventManager::mgr();
    if (manager && manager->sampledSpeechAvailable(WCml::ALL))
        return m_sampledSpeechType;
    return NoSampledSpeech;
}

void WSettingsAndDefaults::setSampledSpeechType(SampledSpeechType type)
{
    // An unchanged type must stop here, or it would reset m_speechAfterLetter, which readDefaults
    // sets from a key of its own.
    if (type == m_sampledSpeechType)
        return;
    m_sampledSpeechType = type;
    // Any sampled speech turns speaking after letters on, none turns it off; the default for it is
    // not changed.
    m_speechAfterLetter = type != NoSampledSpeech;
    emit sampledSpeechTypeChanged(type);
}

void WSettingsAndDefaults::setCacheLevel(CacheSize level)
{
    m_cacheLevel = level;
    setKbCacheSize(kilobyteCacheSizeFromLevel(level));
}

void WSettingsAndDefaults::setKbCacheSize(int size)
{
    if (size == m_kbCacheSize)
        return;
    m_kbCacheSize = size;
    emit kbCacheSizeChanged(size);
}

int WSettingsAndDefaults::kilobyteCacheSizeFromLevel(int level)
{
    // share is the part of a quarter of the physical memory that the level allows, so the largest
    // level takes that whole quarter. With 16 GiB, 16777216 kB, the quarter is 4194304 and
    // CacheMedium gives 2097152 kB, 2 GiB.
    double share = 0.0;
    switch (level) {
    case CacheSmall: share = 0.25; break;
    case CacheMedium: share = 0.5; break;
    case CacheLarge: share = 0.75; break;
    case CacheLargest: share = 1.0; break;
    default: return 0;
    }
    const double quarter = double(WSystemInformation::getTotalPhysicalMemory()) * 0.25;
    // Rounded to the nearest kilobyte. The result stays in double until the limit below is tested,
    // since converting a double too large for an int is undefined in C++.
    const double size = std::floor(quarter * share + 0.5);
    // Beyond 8 TiB of memory the size no longer fits; the cache is then as
    // large as it can be told to be.
    return size >= double(INT_MAX) ? INT_MAX : int(size);
}

void WSettingsAndDefaults::setZoom(int zoomVal)
{
    // Set before zoom() is called, so that the manager can already read the new level here. The
    // store is not written; setZoomLevelDefault does that.
    m_zoomLevel = zoomVal;
    if (WUserEventManager* manager = WUserEventManager::mgr())
        manager->zoom();
}

// ---- Paper ----

int WSettingsAndDefaults::paperOrientation()
{
    // The paper values have no member here: each call asks the store, and a missing orientation
    // reads as 0.
    return toInt(read(kPaperGroup, QStringLiteral("orientation")));
}

void WSettingsAndDefaults::setPaperOrientation(int orientation, bool doWrite)
{
    // With doWrite false nothing happens at all, as there is no member to change; the same holds
    // for the paper shape and the margins.
    if (doWrite)
        write(kPaperGroup, QStringLiteral("orientation"), fromInt(orientation));
}

WSettingsAndDefaults::PaperShape WSettingsAndDefaults::paperShape()
{
    const int length = toInt(read(kPaperGroup, QStringLiteral("length")));
    const int width = toInt(read(kPaperGroup, QStringLiteral("width")));
    // Length is the height of the QSize. With nothing stored the size is 0 by 0, which no known
    // shape has, so the answer is PaperOther.
    return paperShapeFromSize(QSize(width, length));
}

void WSettingsAndDefaults::setPaperShape(PaperShape shape, bool doWrite)
{
    if (!doWrite)
        return;
    // PaperOther stores -1 for both lengths, which reads back as PaperOther. PaperA4 stores width
    // 2100 and length 2970 and is known again by its length.
    const QSize size = paperSizeFromShape(shape);
    write(kPaperGroup, QStringLiteral("width"), fromInt(size.width()));
    write(kPaperGroup, QStringLiteral("length"), fromInt(size.height()));
}

int WSettingsAndDefaults::margin(const QString& key, int usDefault, int otherDefault)
{
    // Only an empty text counts as missing. A stored 0 is a margin of 0, and a text that is no
    // number gives 0 as well, not the default for the country.
    const QString text = read(kPaperGroup, key);
    if (!text.isEmpty())
        return toInt(text);
    // Without a stored margin US users get an inch (bottom: 1.4 inches),
    // everyone else a centimetre (bottom: 1.4 cm); lengths are in tenths of
    // a millimetre.
    return WAbstractSymboliser::defaultLanguageForLocale(systemLocale()) == WCml::English_US ? usDefault
                                                                                           : otherDefault;
}

int WSettingsAndDefaults::topMargin()
{
    // 254 tenths of a millimetre are 25.4 mm, one inch; 100 are 10 mm.
    return margin(QStringLiteral("top"), 254, 100);
}

int WSettingsAndDefaults::bottomMargin()
{
    // 356 tenths are 35.6 mm, 1.4 inches rounded; 140 are 14 mm.
    return margin(QStringLiteral("bottom"), 356, 140);
}

int WSettingsAndDefaults::leftMargin()
{
    return margin(QStringLiteral("left"), 254, 100);
}

int WSettingsAndDefaults::rightMargin()
{
    return margin(QStringLiteral("right"), 254, 100);
}

void WSettingsAndDefaults::setTopMargin(int margin, bool doWrite)
{
    if (doWrite)
        write(kPaperGroup, QStringLiteral("top"), fromInt(margin));
}

void WSettingsAndDefaults::setBottomMargin(int margin, bool doWrite)
{
    if (doWrite)
        write(kPaperGroup, QStringLiteral("bottom"), fromInt(margin));
}

void WSettingsAndDefaults::setLeftMargin(int margin, bool doWrite)
{
    if (doWrite)
        write(kPaperGroup, QStringLiteral("left"), fromInt(margin));
}

void WSettingsAndDefaults::setRightMargin(int margin, bool doWrite)
{
    if (doWrite)
        write(kPaperGroup, QStringLiteral("right"), fromInt(margin));
}

QSize WSettingsAndDefaults::paperSizeFromShape(PaperShape shape)
{
    switch (shape) {
    // Portrait sizes, width first, in tenths of a millimetre: A4 is 210 by 297 mm. The heights
    // must stay different from one another, since paperShapeFromSize goes by them.
    case PaperA4: return QSize(2100, 2970);
    case PaperLetter: return QSize(2160, 2790);
    case PaperLegal: return QSize(2160, 3560);
    case PaperExecutive: return QSize(1840, 2670);
    default: return QSize(-1, -1);
    }
}

WSettingsAndDefaults::PaperShape WSettingsAndDefaults::paperShapeFromSize(const QSize& size)
{
    // The width is not looked at. A landscape A4 of 2970 by 2100 therefore has the height 2100 and
    // comes out as PaperOther; turning is kept apart, in the orientation value.
    switch (size.height()) {
    case 2670: return PaperExecutive;
    case 3560: return PaperLegal;
    case 2790: return PaperLetter;
    case 2970: return PaperA4;
    default: return PaperOther;
    }
}

// ---- Language, symbol set and symbolisation choice ----

WCml::Language WSettingsAndDefaults::language() const
{
    // With full symbolisation the document in front speaks for itself: its
    // desktop keeps the language it is written in.
    if (m_symbolisationChoice == 1) {
        if (const WDesktop* desktop = currentDocumentDesktop()) {
            // A desktop whose language text gives ALL, a value below it or UNKNOWN has no say, and
            // m_language is used.
            const WCml::Language language = WCml::stringToLanguage(desktop->language());
            if (language > WCml::ALL && language != WCml::UNKNOWN)
                return language;
        }
    }
    return m_language;
}

WCml::Language WSettingsAndDefaults::languageDefault()
{
    // UNKNOWN stands for nothing usable stored; readDefaults then goes by the system's locale. The
    // language is stored as its number, not its name.
    const QString text = read(kUserEventManagerGroup, QStringLiteral("language"));
    if (text.isEmpty())
        return WCml::UNKNOWN;
    // A number that names no language is as good as none.
    const int number = toInt(text);
    return WCml::isLanguage(number) ? WCml::Language(number) : WCml::UNKNOWN;
}

void WSettingsAndDefaults::setLanguageDefault(WCml::Language language)
{
    // Goes to the store alone; m_language follows at the next readDefaults. It has to be a number,
    // as languageDefault reads one.
    write(kUserEventManagerGroup, QStringLiteral("language"), fromInt(language));
}

void WSettingsAndDefaults::setLanguage(WCml::Language language)
{
    // The document in front takes the language, and the text typed into it
    // is symbolised in it; with no document it becomes the program's.
    if (WDesktop* desktop = currentDocumentDesktop()) {
        const QString name = WCml::languageString(language);
        // A document already in this language is left alone and its wordlist is not changed.
        // m_language stays as it is in this branch, so the keeper has to be given language itself.
        if (desktop->language() != name) {
            desktop->setLanguage(name);
            if (m_symbolisationChoice == 1)
                if (WListKeeper* keeper = WListKeeper::mgr())
                    keeper->changeLexicalWordlist(m_symbolSet, language);
        }
        // A document made next starts in the language the user writes in
        // (a desktop is found only for the user's own settings).
        WDesktop::setNewDesktopLanguage(name);
    } else if (language != m_language) {
        // The member comes first because both calls after it read m_language.
        m_language = language;
        followProgramLanguage();
        followWithLexicalWordlist();
    }

    if (WSpeller* spellChecker = speller())
        spellChecker->setLanguage(WCml::languageString(language));
    emit languageChanged(language);

    // Speech stays on only when the voice in use can speak the language.
    // It comes back for a language the voice speaks only when a language
    // change took it away; speech the user switched off stays off.
    WCml::Language voiceLanguage = WCml::UNKNOWN;
    if (ownedByUserEventManager()) {
        // The user's own settings ask the manager; a separate store asks the speech manager it
        // has. With no voice the language stays UNKNOWN, which matches none of the cases below.
        voiceLanguage = WUserEventManager::mgr()->currentSpeechLanguage();
    } else if (WSpeechManager* speech = speechManager()) {
        if (const WVoice* voice = speech->currentVoice())
            voiceLanguage = voice->language();
    }
    bool speaks = false;
    // Each English variant needs a voice that reports English_GENERIC; the languages in the second
    // group need a voice of exactly that language. Any other language counts as not spoken, so
    // speech goes off.
    switch (language) {
    case WCml::English_AU:
    case WCml::English_NZ:
    case WCml::English_UK:
    case WCml::English_US:
    case WCml::English_CA:
    case WCml::English_GENERIC:
        speaks = voiceLanguage == WCml::English_GENERIC;
        break;
    case WCml::Finnish:
    case WCml::French:
    case WCml::German:
    case WCml::Greek:
    case WCml::Italian:
    case WCml::Spanish:
    case WCml::Swedish:
    case WCml::Danish:
    case WCml::Dutch:
    case WCml::Norwegian:
    case WCml::Portuguese:
    case WCml::Czech:
    case WCml::Polish:
    case WCml::Hungarian:
    case WCml::Romanian:
        speaks = voiceLanguage == language;
        break;
    default:
        break;
    }
    // With a German voice and speech on, a change to French switches speech off and marks it as
    // held; a change back to German finds the mark and switches it on again. Speech that was
    // already off at the change to French gets no mark from it.
    if (!speaks && speechEnabled()) {
        switchSpeech(false);
        m_speechHeldForLanguage = true;
    } else if (speaks && m_speechHeldForLanguage) {
        switchSpeech(true);
    }
}

void WSettingsAndDefaults::setLanguageDialect(WCml::Language language, bool doWrite)
{
    Q_UNUSED(language);
    Q_UNUSED(doWrite);
}

WConcept::Symset WSettingsAndDefaults::symbolSet() const
{
    return m_symbolSet;
}

void WSettingsAndDefaults::setSymbolSet(WConcept::Symset symset)
{
    if (symset == m_symbolSet)
        return;
    // Order matters: followWithLexicalWordlist reads the member, and the signal goes last so that
    // listeners find the wordlist already changed.
    m_symbolSet = symset;
    followWithLexicalWordlist();
    emit symbolSetChanged();
}

void WSettingsAndDefaults::followWithLexicalWordlist()
{
    // Under "wordlists only" the built-in lexical wordlist takes no part,
    // whatever the language or symbol set.
    if (m_symbolisationChoice != 1)
        return;
    if (WListKeeper* keeper = WListKeeper::mgr())
        keeper->changeLexicalWordlist(m_symbolSet, m_language);
}

void WSettingsAndDefaults::setSymbolisationChoice(int choice)
{
    // 1 adds the lexical wordlist of the present symbol set and language, 0 takes it out. Another
    // number is kept in the member without any signal or change of wordlist. The choice is not
    // written to the settings.
    m_symbolisationChoice = choice;
    WListKeeper* keeper = WListKeeper::mgr();
    if (choice == 1) {
        if (keeper)
            keeper->addLexicalWordlist(m_symbolSet, m_language);
        emit symbolisationSelected(1);
    } else if (choice == 0) {
        if (keeper)
            keeper->removeLexicalWordlist(m_symbolSet, m_language);
        emit symbolisationSelected(0);
    }
}

// ---- Voices ----

QString WSettingsAndDefaults::speechDefaultVoice(QString language)
{
    // The name as given is kept for the second step, because the installation's voices are looked
    // up under the language's own name and not under English_ANZ.
    const QString asGiven = language;
    if (!isLanguageName(language))
        language = interfaceLanguage();
    if (language == QLatin1String("English_AU"))
        language = kAustralianVoices;

    // The search goes from near to far: the voice stored for the language, the installation's
    // voice for it, the installation's general voice, and last the general voice of the user's
    // settings.
    QString voice = read(kVoicesGroup, language);
    if (!voice.isEmpty())
        return voice;
    voice = shippedDefaultVoice(asGiven);
    if (!voice.isEmpty())
        return voice;
    return onlyDefaultVoice();
}

QString WSettingsAndDefaults::shippedDefaultVoice(QString language)
{
    if (!isLanguageName(language))
        language = interfaceLanguage();
    WXmlSettings* store = settingsStore();
    if (!store)
        return QString();
    store->setKey(kVoicesGroup);
    // Only installation values are read, so a voice the user chose does not show here;
    // speechDefaultVoice asks for that first.
    const QString voice = store->readGlobalValue(language);
    if (!voice.isEmpty())
        return voice;
    store->setKey(kUserEventManagerGroup);
    return store->readGlobalValue(QStringLiteral("defaultVoice"));
}

QString WSettingsAndDefaults::onlyDefaultVoice()
{
    return read(kUserEventManagerGroup, QStringLiteral("defaultVoice"));
}

void WSettingsAndDefaults::setSpeechDefaultVoice(const QString& voice, QString language, bool doWrite)
{
    // The voice of a language is the user's choice in the voice dialog: it is
    // kept whatever the flag says.
    Q_UNUSED(doWrite);
    // English_ANZ is let through beside the language names, since the call below passes it back to
    // this method and it must not be replaced by the interface language.
    if (language != kAustralianVoices && !isLanguageName(language))
        language = interfaceLanguage();
    // For English_AU the voice is written twice, first under English_ANZ by this call and then
    // under English_AU itself; speechDefaultVoice reads the first. The inner call's name is no
    // longer English_AU, so it goes no deeper.
    if (language == QLatin1String("English_AU"))
        setSpeechDefaultVoice(voice, kAustralianVoices, doWrite);
    write(kVoicesGroup, language, voice);
}

// The meta-object code of this class, compiled with it.
#include "moc_WSettingsAndDefaults.cpp"
