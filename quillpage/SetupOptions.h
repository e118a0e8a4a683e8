/*
 * Declares a tabbed preferences dialog as a set of controls plus the private fields behind them.
 * The controls are public pointers that begin null, so code using them needs a form that has been
 * built. Choices that no control state can hold, such as colours, paths, the wordlist id and the
 * voice for each language, are kept in the fields until they are written. Margins exist twice, as
 * stored integers and as displayed numbers, with the inch flag giving the unit of the second.
 */
#pragma once
#include "WCml.h"
#include "WDialogBase.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QUuid>

// Forward declarations are enough here because the classes appear only as pointers or references.
// A source file that calls into a control has to include that control's own header.
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QtColorPicker;
class WWordlistInfoList;

// The word processor's start-up preferences: the defaults with which
// documents, stages, pictures, speech and symbolisation begin. Built fresh
// for every opening; it reads the user event manager's settings record
// when built and writes every option back only on OK. Cancel writes
// nothing.
class SetupOptions : public WDialogBase
{
    Q_OBJECT
public:
    explicit SetupOptions(QWidget* parent = nullptr);
    ~SetupOptions() override;

    // Margins are shown in inches where the computer's locale is US
    // English, else in centimetres; stored in tenths of a millimetre.
    bool marginsInInches() const { return m_inches; }
    // A displayed number means nothing without its unit, so changing the unit also concerns the
    // numbers already on show: 1.0 is 254 stored units in inches but 100 in centimetres.
    void setMarginsInInches(bool inches);
    // Static, with the unit passed in, so a conversion needs no dialog. For scale, 254 stored
    // units are 25.4 mm, which is 1 inch or 2.54 cm.
    static double marginToDisplay(int stored, bool inches);
    // The result is a whole number of tenths of a millimetre, so some displayed values cannot be
    // kept exactly: 0.3 inch is 76.2 units.
    static int marginFromDisplay(double shown, bool inches);
    // The languages of the extra qualifier pairs, and the pair titles.
    enum ExtraQualifiers { NoExtra, Pronouns, PronounsAndDiminutives, Demonstratives, Diminutives };
    // Depends on the language alone and reads no dialog state, so it can be asked before a form
    // exists.
    static ExtraQualifiers extraQualifiersFor(WCml::Language language);
    WCml::Language symbolisationLanguage() const { return m_symbolisationLanguage; }

signals:
    void wordlistKnown();

public slots:
    void accept() override;
    void reject() override;
    // The list is lent by reference for the length of the call. Whatever is needed later has to be
    // copied, and the success flag and error text arrive only here.
    void receiveWordlistData(const WWordlistInfoList& list, int userData, bool success, const QString& error);
    void wordlistSelected(int index);
    void setWordlistCombo();
    void updateSizeSliderLabel(int size);
    void showSampledSpeechBox(bool show);
    void sapi4LanguageSelected(WCml::Language language);
    // The name has the on_object_signal shape that QMetaObject::connectSlotsByName matches against
    // object names. Where that call is used, renaming the button or the slot breaks the link
    // silently, and an extra explicit connect makes one click run the slot twice.
    void on_picBPathButton_clicked();
    void on_picAPathButton_clicked();
    void browserStartLocationChanged();
    void onCacheSliderChanged(int);
    void comboVoiceChanged(const QString& voice);
    void comboAutoRestoreChanged();
    void setFontColorChanged(const QColor& color);
    void setFontColorGridChanged(const QColor& color);
    void setGrColorChanged(const QColor& color);
    void setGrColorGridChanged(const QColor& color);
    void defaultSymbolLineColorChanged(const QColor& color);
    void fontNameChanged(const QString& name);
    void fontNameGridChanged(const QString& name);
    void bgColorChanged(const QColor& color);
    void updateSpeechGroups(bool enabled);
    void updateSelectedLanguage();
    void configureQualifierControls();
    void getCurrentOptionsExtraQualifiers();
    void changeVoiceLanguageMap(const QString& lang);
    void setupVoiceLanguageMap(const QString& lang);

protected:
    // Qt delivers a show event each time the window is shown, not just the first time, so work
    // done here must bear being repeated.
    void showEvent(QShowEvent* event) override;

private:
    void setupForm();
    void retranslate();
    void initialiseControls();
    void readCurrentOptions();
    void readMargins();
    // Top, bottom, left, right.
    int marginToStore(int index) const;
    QString voiceForLanguage(const QString& languageName) const;
    void selectDefaultVoice(const QString& voice);
    int selectedSkinTone() const;
    int cacheLevelFromSlider() const;
    // This helper and the two after it receive the box as an argument and, being static, have no
    // dialog to reach into. The same code can therefore serve both the voice language and the
    // symbolisation language boxes.
    static void fillLanguages(QComboBox* box);
    static WCml::Language comboLanguage(const QComboBox* box);
    // A selection changed by code emits currentIndexChanged just as a user's choice does, so slots
    // connected to that signal also run while a form is being filled.
    static void selectLanguage(QComboBox* box, WCml::Language language);
    void languageComboChanged();

    // Option values that travel through fields rather than control states.
    int m_autoSaveSeconds = 0;
    QString m_picsAPath;
    QString m_picsBPath;
    QString m_defaultVoice;
    int m_browserStartLocation = 0;
    // A default-built QColor is invalid, so isValid() tells a colour that was never assigned from
    // a real black. The same holds for the other colour fields.
    QColor m_fontColor;
    QColor m_fontColorGrid;
    QColor m_grColor;
    QColor m_grColorGrid;
    QString m_fontName;
    QString m_fontNameGrid;
    QColor m_bgColor;
    // Null until assigned, which isNull() reports. Not to be confused with defaultWordList, the
    // line edit whose name differs only in prefix and case.
    QUuid m_defaultWordlist;
    WCml::Language m_symbolisationLanguage = WCml::UNKNOWN;
    // Looking up a missing language with operator[] would insert an empty voice; value() and
    // contains() leave the map as it is.
    QMap<WCml::Language, QString> m_voiceMap;
    bool m_inches = false;
    // Starts at -1 so that an entry not yet filled differs from a real margin of 0.
    int m_storedMargins[4] = {-1, -1, -1, -1};
    // Holding the displayed number beside the stored one makes it possible to recognise an
    // untouched margin and keep its stored value, without a rounding trip through
    // marginFromDisplay.
    double m_shownMargins[4] = {0, 0, 0, 0};
    WCml::Language m_lastVoiceLanguage = WCml::UNKNOWN;

public:
    // The form (object names are fixed; tests and the main window find
    // the controls by them).
    QTabWidget* tabControl = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QtColorPicker* bgColorBtn = nullptr;
    // Radio buttons under one parent exclude each other by default. Each set of choices therefore
    // needs its own parent or button group, or picking a view would clear the page fit.
    QRadioButton* fitToWidthRadio = nullptr;
    QRadioButton* fitToSpaceRadio = nullptr;
    QRadioButton* pageBreakRadio = nullptr;
    QRadioButton* printViewRadio = nullptr;
    QRadioButton* continuousViewRadio = nullptr;
    QRadioButton* orientationPortrait = nullptr;
    QRadioButton* orientationLandscape = nullptr;
    // These four are declared top, left, right, bottom, while a margin index runs top, bottom,
    // left, right. Index 1 is the bottom margin, not the left.
    QDoubleSpinBox* topMarginSpin = nullptr;
    QDoubleSpinBox* leftMarginSpin = nullptr;
    QDoubleSpinBox* rightMarginSpin = nullptr;
    QDoubleSpinBox* bottomMarginSpin = nullptr;
    QComboBox* paperSizeCombo = nullptr;
    QComboBox* fontNameCombo = nullptr;
    QSpinBox* fontSizeSpin = nullptr;
    QSpinBox* graphicSizeSpin = nullptr;
    QRadioButton* pavixColorRadioDoc = nullptr;
    QRadioButton* pavixBwRadioDoc = nullptr;
    QtColorPicker* setFontTextColor = nullptr;
    QtColorPicker* setGraphicLineColor = nullptr;
    QComboBox* fontNameComboGrid = nullptr;
    QRadioButton* pavixColorRadioStage = nullptr;
    QRadioButton* pavixBwRadioStage = nullptr;
    QtColorPicker* setFontTextColorGrid = nullptr;
    QtColorPicker* setGraphicLineColorGrid = nullptr;
    QSpinBox* dropInGrSizeSpin = nullptr;
    // Valid indexes are 0 to 5, and the empty braces make all six pointers null.
    QRadioButton* toneRadio[6] = {};
    QCheckBox* speechEnabledCheckBox = nullptr;
    QGroupBox* sapi4VoiceGroupBox = nullptr;
    QComboBox* sapiLanguageComboBox = nullptr;
    QComboBox* voiceListComboBox = nullptr;
    QGroupBox* speakAsYouTypeGroupBox = nullptr;
    QCheckBox* speakAfterLetterCheck = nullptr;
    QCheckBox* speakAfterWordCheck = nullptr;
    QCheckBox* speakAfterSentenceCheck = nullptr;
    QGroupBox* sampledSpeechGroupBox = nullptr;
    QRadioButton* sampledSpeechSAPIRadioBtn = nullptr;
    QRadioButton* sampledSpeechLongVowelRadioBtn = nullptr;
    QRadioButton* sampledSpeechShortVowelRadioBtn = nullptr;
    QRadioButton* spellErrorOnRadio = nullptr;
    QRadioButton* spellErrorOffRadio = nullptr;
    QRadioButton* showSymbolsOffRadio = nullptr;
    QRadioButton* showSymbolsOnRadio = nullptr;
    QRadioButton* textOnTopRadio = nullptr;
    QRadioButton* textUnderneathRadio = nullptr;
    // Yes and no do not come in a fixed order in these pairs, so go by the name and not by the
    // position.
    QRadioButton* showPluralsNoRadio = nullptr;
    QRadioButton* showPluralsYesRadio = nullptr;
    QRadioButton* showErEstYesRadio = nullptr;
    QRadioButton* showErEstNoRadio = nullptr;
    QRadioButton* showTenseYesRadio = nullptr;
    QRadioButton* showTenseNoRadio = nullptr;
    QGroupBox* groupQuals1Doc = nullptr;
    QRadioButton* showQuals1YesRadio = nullptr;
    QRadioButton* showQuals1NoRadio = nullptr;
    QGroupBox* groupQuals2Doc = nullptr;
    QRadioButton* showQuals2YesRadio = nullptr;
    QRadioButton* showQuals2NoRadio = nullptr;
    QRadioButton* pluralYesStageRadio = nullptr;
    QRadioButton* pluralNoStageRadio = nullptr;
    QRadioButton* erEstYesStageRadio = nullptr;
    QRadioButton* erEstNoStageRadio = nullptr;
    QRadioButton* tenseNoStageRadio = nullptr;
    QRadioButton* tenseYesStageRadio = nullptr;
    QGroupBox* groupQuals1Stage = nullptr;
    QRadioButton* quals1YesStageRadio = nullptr;
    QRadioButton* quals1NoStageRadio = nullptr;
    QGroupBox* groupQuals2Stage = nullptr;
    QRadioButton* quals2YesStageRadio = nullptr;
    QRadioButton* quals2NoStageRadio = nullptr;
    QToolButton* graphicBrowserDropToolButton = nullptr;
    QToolButton* graphicBrowserReplaceToolButton = nullptr;
    QSlider* graphicBrowserSizeSlider = nullptr;
    QLabel* graphicBrowserSizeIndicator = nullptr;
    QRadioButton* symbolSetPKX = nullptr;
    QRadioButton* symbolSetVOV = nullptr;
    QRadioButton* useFullSymbolising = nullptr;
    QRadioButton* useWordlistSymbolising = nullptr;
    QRadioButton* localeLanguageRadioButton = nullptr;
    QRadioButton* specifyLanguageRadioButton = nullptr;
    QComboBox* symbolisationLanguageComboBox = nullptr;
    QComboBox* wordlistCombo = nullptr;
    QLineEdit* defaultWordList = nullptr;
    QSpinBox* spinUndoLevel = nullptr;
    QLineEdit* editPicAPath = nullptr;
    QPushButton* picAPathButton = nullptr;
    QRadioButton* pellixPicturesRadioButton = nullptr;
    QRadioButton* picsARadioButton = nullptr;
    QRadioButton* picsBRadioButton = nullptr;
    QLineEdit* editPicBPath = nullptr;
    QPushButton* picBPathButton = nullptr;
    QComboBox* comboRestoreTimes = nullptr;
    QSpinBox* mouseWheelSpinBox = nullptr;
    QSlider* cacheSlider = nullptr;
    QLabel* cacheInfoLabel = nullptr;
};
