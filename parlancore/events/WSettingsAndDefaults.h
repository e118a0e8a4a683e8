#pragma once
#include "WCml.h"
#include "WConcept.h"

#include <QColor>
#include <QLocale>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUuid>
#include <optional>

class WDesktop;
class WSpeechManager;
class WSpeller;
class WXmlSettings;

// The program's user settings: for each the value in use ("current") and,
// for most, the user's default, kept in memory and persisted under
// "/defaults/userEventManager". Only defaults are ever written; current
// values change in memory alone. Paper defaults ("/defaults/paperPrint") and
// the default voice of each language live only in the settings and are read
// from there each time.
//
// Owned by the user event manager. At start-up the host program calls
// readDefaults(); when that reports a missing key it calls writeDefaults()
// with its first-run values and reads again.
//
// The XML settings object has one key prefix shared by all its users: every
// operation here sets the prefix it needs and leaves it set.
class WSettingsAndDefaults : public QObject
{
    Q_OBJECT
public:
    // Where the picture browser opens.
    enum GraphicBrowserLocation { BrowsePictures = 0, BrowsePicsA = 1, BrowsePicsB = 2 };
    Q_ENUM(GraphicBrowserLocation)

    // The picture cache levels, smallest first (see kilobyteCacheSizeFromLevel).
    enum CacheSize : int { CacheSmall = 1, CacheMedium = 2, CacheLarge = 4, CacheLargest = 8 };
    Q_ENUM(CacheSize)

    // The kind of recorded speech in use; 0 is none. The other kinds are
    // interpreted by the speaking code, not here, so any value is kept.
    enum SampledSpeechType : int { NoSampledSpeech = 0 };
    Q_ENUM(SampledSpeechType)

    // Paper sizes known by their measurements (tenths of a millimetre);
    // PaperOther only ever comes out of paperShapeFromSize.
    enum PaperShape : int { PaperA4 = 0, PaperLetter = 1, PaperLegal = 2, PaperExecutive = 3, PaperOther = 99 };
    Q_ENUM(PaperShape)

    // What the store works with besides its own fields. By default all of it
    // comes from the application object at the moment it is needed; tests and
    // tools may give their own. Null pointers mean "none".
    struct Services
    {
        WXmlSettings* settings = nullptr;
        // Folder of the symbol databases, ending with a separator.
        QString symbolDatabaseFolder;
        WSpeller* speller = nullptr;
        WSpeechManager* speechManager = nullptr;
        // The operating system's locale; the system's when not given.
        std::optional<QLocale> systemLocale;
        // Language name of the interface locale; the application's when empty.
        QString interfaceLanguage;
    };

    explicit WSettingsAndDefaults(QObject* parent = nullptr);
    explicit WSettingsAndDefaults(const Services& services, QObject* parent = nullptr);
    ~WSettingsAndDefaults() override;

    // ---- Reading and writing the defaults ----

    // Loads every key of "/defaults/userEventManager"; false as soon as a
    // required key is missing (what was read before it stays in memory).
    bool readDefaults();
    // Writes the first-run defaults into the per-user settings. A value that
    // the global settings hold wins over the argument. Memory is not changed:
    // read the keys back with readDefaults(). Always true.
    bool writeDefaults(bool showSpellErrors, bool speakAfterLetter, bool speakAfterWord, bool speakAfterSentence,
                       SampledSpeechType sampledSpeechType, int unusedSpeechSetting, const QString& localeVoice,
                       int zoomLevel, GraphicBrowserLocation graphicBrowserStartLocation, const QString& picsAArea,
                       const QString& picsBArea, const QColor& fontColor, const QColor& fontColorGrid,
                       const QColor& symbolLineColor, const QColor& symbolLineColorGrid, const QString& fontName,
                       const QString& fontNameGrid, int fontSize, int graphicSize, int dropInGrSize,
                       bool showPlurals, bool showTense, bool showErEst, bool showPronouns, bool showDiminutives,
                       bool showDemonstratives, bool showSymbols, bool showInColor, bool textOnTop,
                       const QColor& bgColor, int paperLayout, const QColor& unusedColor, int skinTone,
                       int mouseWheelScrollLines, int horzLeading, int vertLeading, int interParaLeading,
                       int tabColumns, int undoLevel, int cacheLevel, int autoRestoreTime, bool hasAccess,
                       WConcept::Symset symset, int symbolisationChoice, const QString& defaultWordlist);

    // ---- Current values and defaults ----

    QString speechVoice() const { return m_speechVoice; }
    // Sets the voice in use and selects it when the speech manager knows it.
    // Nothing is written.
    void setSpeechVoice(const QString& voice);

    WCml::Language dialect() const { return m_dialect; }
    int symbolisationChoice() const { return m_symbolisationChoice; }
    int symbolisationChoiceDefault() const { return m_symbolisationChoiceDefault; }
    QUuid defaultWordlist() const { return m_defaultWordlist; }

    bool speechEnabled() const { return m_speechEnabled; }
    bool speechEnabledDefault() const { return m_speechEnabledDefault; }
    GraphicBrowserLocation graphicBrowserStartLocation() const { return m_graphicBrowserStartLocation; }
    QString picsAArea() const { return m_picsAArea; }
    QString picsBArea() const { return m_picsBArea; }
    bool showSpellErrors() const { return m_showSpellErrors; }
    bool showSpellErrorsDefault() const { return m_showSpellErrorsDefault; }
    bool speechAfterLetter() const { return m_speechAfterLetter; }
    bool speechAfterLetterDefault() const { return m_speechAfterLetterDefault; }
    bool speechAfterWord() const { return m_speechAfterWord; }
    bool speechAfterWordDefault() const { return m_speechAfterWordDefault; }
    bool speechAfterSentence() const { return m_speechAfterSentence; }
    bool speechAfterSentenceDefault() const { return m_speechAfterSentenceDefault; }
    bool textOnTop() const { return m_textOnTop; }
    QColor fontColor() const { return m_fontColor; }
    QColor fontColorGrid() const { return m_fontColorGrid; }
    QColor symbolLineColor() const { return m_symbolLineColor; }
    QColor symbolLineColorGrid() const { return m_symbolLineColorGrid; }
    QString fontName() const { return m_fontName; }
    QString fontNameGrid() const { return m_fontNameGrid; }
    int fontSize() const { return m_fontSize; }
    int graphicSize() const { return m_graphicSize; }
    int dropInGrSize() const { return m_dropInGrSize; }
    QColor bgColor() const { return m_bgColor; }
    int paperLayout() const { return m_paperLayout; }
    int zoomLevel() const { return m_zoomLevel; }
    int zoomLevelDefault() const { return m_zoomLevelDefault; }
    int vertLeading() const { return m_vertLeading; }
    int horzLeading() const { return m_horzLeading; }
    int interParaLeading() const { return m_interParaLeading; }
    int tabColumns() const { return m_tabColumns; }
    int undoLevel() const { return m_undoLevel; }
    int autoRestoreTime() const { return m_autoRestoreTime; }
    bool hasAllUserAccess() const { return m_hasAllUserAccess; }
    CacheSize cacheLevel() const { return m_cacheLevel; }
    int kbCacheSize() const { return m_kbCacheSize; }

    bool showPluralsDefault() const { return m_showPluralsDefault; }
    bool showErEstDefault() const { return m_showErEstDefault; }
    bool showTenseDefault() const { return m_showTenseDefault; }
    bool showSymbolsDefault() const { return m_showSymbolsDefault; }
    bool showInColorDefault() const { return m_showInColorDefault; }
    bool showPronounsDefault() const { return m_showPronounsDefault; }
    bool showDiminutivesDefault() const { return m_showDiminutivesDefault; }
    bool showDemonstrativesDefault() const { return m_showDemonstrativesDefault; }
    bool showPluralsGridDefault() const { return m_showPluralsGridDefault; }
    bool showErEstGridDefault() const { return m_showErEstGridDefault; }
    bool showTenseGridDefault() const { return m_showTenseGridDefault; }
    bool showInColorGridDefault() const { return m_showInColorGridDefault; }
    bool showPronounsGridDefault() const { return m_showPronounsGridDefault; }
    bool showDiminutivesGridDefault() const { return m_showDiminutivesGridDefault; }
    bool showDemonstrativesGridDefault() const { return m_showDemonstrativesGridDefault; }

    int skinTone() const { return m_skinTone; }
    int mouseWheelScrollLines() const { return m_mouseWheelScrollLines; }

    // The type in use while recorded speech is available at all; else none.
    SampledSpeechType sampledSpeechType() const;
    SampledSpeechType sampledSpeechTypeDefault() const { return m_sampledSpeechTypeDefault; }

    // Setters of defaults: the in-memory default, and with "write" the key of
    // the per-user settings too (written first).
    void setSymbolSetDefault(WConcept::Symset symset, bool write);
    void setWordlistDefault(const QUuid& wordlist, bool write);
    void setSymbolisationChoiceDefault(int choice, bool write);
    void setUndoLevelDefault(int level, bool write);
    void setCacheLevelDefault(int level, bool write);
    void setAllUserAccessDefault(bool access, bool write);
    // Announces the auto-save state every time, changed or not.
    void setAutoRestoreTimeDefault(int seconds, bool write);
    void setGraphicBrowserStartLocationDefault(GraphicBrowserLocation location, bool write);
    void setPicsADefault(const QString& folder, bool write);
    void setPicsBDefault(const QString& folder, bool write);
    void setShowSpellErrorsDefault(bool show, bool write);
    void setSpeechAfterLetterDefault(bool speak, bool write);
    void setSpeechAfterWordDefault(bool speak, bool write);
    void setSpeechAfterSentenceDefault(bool speak, bool write);
    void setSampledSpeechTypeDefault(SampledSpeechType type, bool write);
    void setShowErEstDefault(bool show, bool write);
    void setShowPluralsDefault(bool show, bool write);
    void setShowTenseDefault(bool show, bool write);
    void setShowPronounsDefault(bool show, bool write);
    void setShowDiminutivesDefault(bool show, bool write);
    void setShowDemonstrativesDefault(bool show, bool write);
    void setShowSymbolsDefault(bool show, bool write);
    void setShowInColorDefault(bool show, bool write);
    void setShowErEstGridDefault(bool show, bool write);
    void setShowPluralsGridDefault(bool show, bool write);
    void setShowTenseGridDefault(bool show, bool write);
    void setShowPronounsGridDefault(bool show, bool write);
    void setShowDiminutivesGridDefault(bool show, bool write);
    void setShowDemonstrativesGridDefault(bool show, bool write);
    void setShowInColorGridDefault(bool show, bool write);
    void setSkinToneDefault(int tone, bool write);
    void setMouseWheelScrollLines(int lines, bool write);
    void setVertLeadingDefault(int leading, bool write);
    void setHorzLeadingDefault(int leading, bool write);
    void setInterParaLeadingDefault(int leading, bool write);
    void setTabColumnsDefault(int columns, bool write);
    void setTextOnTopDefault(bool onTop, bool write);
    void setFontColorDefault(const QColor& color, bool write);
    void setFontColorGridDefault(const QColor& color, bool write);
    void setSymbolLineColorDefault(const QColor& color, bool write);
    void setSymbolLineColorGridDefault(const QColor& color, bool write);
    void setBgColorDefault(const QColor& color, bool write);
    void setFontSizeDefault(int size, bool write);
    void setGraphicSizeDefault(int size, bool write);
    void setDropInGrSizeDefault(int size, bool write);
    void setfontNameDefault(const QString& name, bool write);
    void setFontNameGridDefault(const QString& name, bool write);
    void setZoomLevelDefault(int zoom, bool write);
    void setPaperLayoutDefault(int layout, bool write);
    // Always written.
    void setSpeechEnabledDefault(bool enabled);

    // Setters of current values: memory only.
    // The user's choice (or the program's, for a language the voice cannot
    // speak): a language change no longer gives speech back after it.
    void setSpeechEnabled(bool enabled)
    {
        m_speechEnabled = enabled;
        m_speechHeldForLanguage = false;
    }
    // Speech is off because the voice cannot speak the language in use.
    bool speechHeldForLanguage() const { return m_speechHeldForLanguage; }
    void setSpeechAfterLetter(bool speak) { m_speechAfterLetter = speak; }
    void setSpeechAfterWord(bool speak) { m_speechAfterWord = speak; }
    void setSpeechAfterSentence(bool speak) { m_speechAfterSentence = speak; }
    // Announces the state every time.
    void setShowSpellErrors(bool show);
    // A new type switches speaking each letter on (off for none) and is
    // announced; the type already in use changes nothing.
    void setSampledSpeechType(SampledSpeechType type);
    void setCacheLevel(CacheSize level);
    // Announced only when the size changes.
    void setKbCacheSize(int size);

    // Picture cache size in kilobytes for a level: 1/16, 1/8, 3/16 and 1/4 of
    // the physical memory for levels 1, 2, 4 and 8; 0 for any other level.
    static int kilobyteCacheSizeFromLevel(int level);

    // ---- Paper ("/defaults/paperPrint", lengths in tenths of a millimetre) ----

    int paperOrientation();
    void setPaperOrientation(int orientation, bool write);
    PaperShape paperShape();
    // Writes the shape's width and length (-1 for a shape without a size).
    void setPaperShape(PaperShape shape, bool write);
    int topMargin();
    int bottomMargin();
    int leftMargin();
    int rightMargin();
    void setTopMargin(int margin, bool write);
    void setBottomMargin(int margin, bool write);
    void setLeftMargin(int margin, bool write);
    void setRightMargin(int margin, bool write);
    static QSize paperSizeFromShape(PaperShape shape);
    // Decided by the height alone.
    static PaperShape paperShapeFromSize(const QSize& size);

    // ---- Language, symbol set and symbolisation choice ----

    // The current document's language while symbolising fully; otherwise the
    // program language.
    WCml::Language language() const;
    // The stored default language; UNKNOWN when there is none.
    WCml::Language languageDefault();
    // Writes the default language; the language in use does not change.
    void setLanguageDefault(WCml::Language language);
    // Makes the language current (document or program), tells the spell
    // checker, announces it and switches speech on when the voice in use
    // speaks the language, off otherwise; all of that also when the language
    // was already in use.
    void setLanguage(WCml::Language language);
    // The dialect follows the operating system's locale; nothing to set.
    void setLanguageDialect(WCml::Language language, bool write);

    WConcept::Symset symbolSet() const;
    void setSymbolSet(WConcept::Symset symset);
    // 1 full symbolisation (the language's lexical wordlist takes part),
    // 0 wordlists only; other values are only stored.
    void setSymbolisationChoice(int choice);

    // ---- Voices ----

    // The default voice of a language name ("English_UK"): the user's, else
    // the installation's, else the one default voice.
    QString speechDefaultVoice(QString language);
    // The voice the installation's settings name for a language.
    QString shippedDefaultVoice(QString language);
    // The one default voice, not tied to a language.
    QString onlyDefaultVoice();
    // Writes the default voice of a language into the per-user settings,
    // whatever "write" says; an Australian voice is kept for "English_ANZ" too.
    void setSpeechDefaultVoice(const QString& voice, QString language, bool write);

public slots:
    // Sets the zoom in use and applies it to the current document.
    void setZoom(int zoomVal);

signals:
    void lexicalChanged(WConcept::Symset symset, WCml::Language language);
    void autoSaveChanged(bool enabled, int interval);
    void symbolisationSelected(int);
    void symbolSetChanged();
    void sampledSpeechTypeChanged(WSettingsAndDefaults::SampledSpeechType newType);
    void showSpellErrorsChanged(bool show);
    void kbCacheSizeChanged(int);
    void languageChanged(int);

private:
    // Environments (with a document whose desktop carries its own language
    // and symbol set) are not part of this system yet: this answers "no
    // current environment", so language and symbol set are always the
    // program's.
    // The desktop of the document in the active window, if any.
    WDesktop* currentDocumentDesktop() const;
    // The program's language reaches text outside documents and new documents.
    void followProgramLanguage();
    // Switches the lexical wordlist to the program's symbol set and language.
    void followWithLexicalWordlist();
    // A paper margin, or the locale's default when none is stored.
    int margin(const QString& key, int usDefault, int otherDefault);

    WXmlSettings* settingsStore() const;
    WSpeller* speller() const;
    WSpeechManager* speechManager() const;
    QString symbolDatabaseFolder() const;
    QLocale systemLocale() const;
    QString interfaceLanguage() const;
    // True when the user event manager exists and this is its store.
    bool ownedByUserEventManager() const;

    QString read(const QString& prefix, const QString& key);
    void write(const QString& prefix, const QString& key, const QString& value);
    void writeDefault(const QString& key, const QString& value, bool write);
    bool symbolDatabaseExists(WCml::Language language) const;
    void switchSpeech(bool on);

    bool m_servicesGiven = false;
    Services m_services;

    QString m_speechVoice;
    WCml::Language m_language = WCml::English_UK;
    WCml::Language m_dialect = WCml::English_UK;
    WConcept::Symset m_symbolSet = WConcept::Pelpavix;
    int m_symbolisationChoice = 1;
    int m_symbolisationChoiceDefault = 1;
    QUuid m_defaultWordlist;
    bool m_speechEnabled = true;
    bool m_speechEnabledDefault = true;
    bool m_speechHeldForLanguage = false;
    GraphicBrowserLocation m_graphicBrowserStartLocation = BrowsePictures;
    QString m_picsAArea;
    QString m_picsBArea;
    bool m_showSpellErrors = true;
    bool m_showSpellErrorsDefault = true;
    bool m_speechAfterLetter = false;
    bool m_speechAfterLetterDefault = false;
    bool m_speechAfterWord = false;
    bool m_speechAfterWordDefault = false;
    bool m_speechAfterSentence = false;
    bool m_speechAfterSentenceDefault = false;
    bool m_textOnTop = false;
    QColor m_fontColor;
    QColor m_fontColorGrid;
    QColor m_symbolLineColor = QColor(0, 0, 0, 255);
    QColor m_symbolLineColorGrid = QColor(0, 0, 0, 255);
    QString m_fontName;
    QString m_fontNameGrid;
    int m_fontSize = 1000;
    int m_graphicSize = 3000;
    int m_dropInGrSize = 3000;
    QColor m_bgColor;
    int m_paperLayout = 0;
    int m_zoomLevel = 100;
    int m_zoomLevelDefault = 100;
    int m_vertLeading = 0;
    int m_horzLeading = 0;
    int m_interParaLeading = 0;
    int m_tabColumns = 4;
    int m_undoLevel = 5;
    int m_autoRestoreTime = 300;
    bool m_hasAllUserAccess = true;
    CacheSize m_cacheLevel = CacheMedium;
    int m_kbCacheSize = kilobyteCacheSizeFromLevel(CacheMedium);
    bool m_showPluralsDefault = true;
    bool m_showErEstDefault = true;
    bool m_showTenseDefault = true;
    bool m_showSymbolsDefault = true;
    bool m_showInColorDefault = true;
    bool m_showPronounsDefault = true;
    bool m_showDiminutivesDefault = true;
    bool m_showDemonstrativesDefault = true;
    bool m_showPluralsGridDefault = true;
    bool m_showErEstGridDefault = true;
    bool m_showTenseGridDefault = true;
    bool m_showInColorGridDefault = true;
    bool m_showPronounsGridDefault = true;
    bool m_showDiminutivesGridDefault = true;
    bool m_showDemonstrativesGridDefault = true;
    int m_skinTone = 0;
    int m_mouseWheelScrollLines = 2;
    SampledSpeechType m_sampledSpeechType = NoSampledSpeech;
    SampledSpeechType m_sampledSpeechTypeDefault = NoSampledSpeech;
};
