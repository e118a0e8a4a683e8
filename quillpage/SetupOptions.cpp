/*
 * Lets the user edit the program's stored start-up defaults in a tabbed dialog. The constructor
 * builds the widgets, connects them and then loads the settings record into them, in that order,
 * because loading relies on the filled lists and on handlers that are already connected. Some
 * choices stay in the widgets until OK, while colours, font names, folders, voices, the auto-save
 * time and the wordlist are mirrored in members that the change handlers update. OK copies widgets
 * and members back to the record; Cancel closes without writing to it. The list of wordlists comes
 * through a signal from a store client, and the stored default is selected once that list has been
 * filled.
 */
#include "SetupOptions.h"

#include "QtColorPicker.h"
#include "WAbstractSymboliser.h"
#include "WCallStackGuard.h"
#include "WConcept.h"
#include "WGraphicBrowser.h"
#include "WIconProvider.h"
#include "WListKeeper.h"
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WSymboliserCredentials.h"
#include "WUserEventManager.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"
#include "WWordlistStoreClient.h"
#include "parlancore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Chooses a stored font family in a list of the installed ones. A family
// that is not installed is written with the one the system draws in its
// place (new text is drawn in that one), so the box never stands empty;
// the family shown is what OK stores.
QString shownFontFamily(QComboBox* combo, const QString& family)
{
    // An empty name leaves the box's selection as it is and comes back empty, so the caller's
    // member stays empty too.
    if (family.isEmpty())
        return family;
    // MatchFixedString ignores case, so a stored "arial" finds "Arial". The return value is the
    // list's own spelling, which then replaces the stored one on OK.
    int index = combo->findText(family, Qt::MatchFixedString);
    QString shown = family;
    if (index < 0) {
        // QFontInfo reports the family the system really matched for the request, which may differ
        // from the name asked for.
        shown = QFontInfo(QFont(family)).family();
        index = combo->findText(shown, Qt::MatchFixedString);
    }
    if (index < 0) {
        // Last resort, when the substitute is not in the list either: the stored name itself is
        // appended, so the index set below is valid and the name survives OK unchanged.
        combo->addItem(family);
        index = combo->count() - 1;
        shown = family;
    }
    // Setting the index from code does not emit textActivated, so fontNameChanged and
    // fontNameGridChanged do not run. The caller must therefore keep the returned text in its
    // member itself.
    combo->setCurrentIndex(index);
    return combo->itemText(index);
}
} // namespace

namespace {
// Translation context for the form's texts and also the dialog's fallback object name. Strings
// passed to tr() are looked up under the class's own context instead, so moving a text between
// formText and tr() loses its existing translation.
const char* const kForm = "SetupOptionsClass";

QString formText(const char* text)
{
    return QCoreApplication::translate(kForm, text);
}

// Gives the settings object that the event manager holds, or null when there is no manager. The
// dialog does not own it, and callers must test for null: without a record the form keeps its
// built-in values and OK stores nothing.
WSettingsAndDefaults* record()
{
    WUserEventManager* events = WUserEventManager::mgr();
    return events ? &events->settings() : nullptr;
}

// The picture browser, when the program shows one; its start-up defaults
// are read and written only then.
QObject* graphicBrowserPanel()
{
    // Searches the descendants of each top-level window and stops at the first browser found.
    // Callers use the result just as a yes or no, since the browser's defaults are read and
    // written through static functions.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (auto* browser = window->findChild<WGraphicBrowser*>())
            return browser;
    return nullptr;
}

// Language derived from the Windows locale. It picks the first voice language, decides the margin
// unit and stands in for the symbolisation language when the user has not named one.
WCml::Language localeLanguage()
{
    return WAbstractSymboliser::defaultLanguageForLocale(WAbstractSymboliser::getLocaleFromWindows());
}

// Each language entry carries its enum value and its untranslated name beside the visible text.
// Lookups go through these roles, so translating the visible text cannot change which language is
// meant.
const int kLanguageRole = Qt::UserRole;
const int kLanguageNameRole = Qt::UserRole + 1;
} // namespace

// The order matters: setupForm creates the widgets that the later steps use, initialiseControls
// fills the lists and connects the handlers, and readCurrentOptions then loads the record, relying
// on those handlers to enable and show dependent controls.
SetupOptions::SetupOptions(QWidget* parent) : WDialogBase(parent)
{
    W_CALLSTACK("SetupOptions::SetupOptions");
    setupForm();
    // The extra qualifier groups stay out of sight until configureQualifierControls knows the
    // symbolisation language. The radios are hidden one by one as well as their groups, so showing
    // a group again is not enough: its radios must be shown too.
    for (QWidget* w : std::initializer_list<QWidget*>{groupQuals1Doc, groupQuals2Doc, groupQuals1Stage,
                                                      groupQuals2Stage, showQuals1YesRadio, showQuals1NoRadio,
                                                      showQuals2YesRadio, showQuals2NoRadio, quals1YesStageRadio,
                                                      quals1NoStageRadio, quals2YesStageRadio, quals2NoStageRadio})
        w->hide();
    // Done before initialiseControls connects this box, so the choice does not yet trigger a voice
    // lookup. initialiseControls then fills the voice list for the language selected here.
    selectLanguage(sapiLanguageComboBox, localeLanguage());
    m_lastVoiceLanguage = comboLanguage(sapiLanguageComboBox);
    // US English shows margins in inches, other locales in centimetres. This must be settled
    // before readCurrentOptions, whose call to readMargins converts with it.
    m_inches = localeLanguage() == WCml::English_US;
    initialiseControls();
    // A null id means that no default wordlist is known yet. readCurrentOptions puts the stored id
    // in its place.
    m_defaultWordlist = QUuid();
    readCurrentOptions();
}

SetupOptions::~SetupOptions() = default;

// ---------------------------------------------------------------- the form

void SetupOptions::setupForm()
{
    // A name given to the dialog earlier is kept; the form's own name is a fallback.
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(kForm));
    resize(707, 516);
    auto* vbox = new QVBoxLayout(this);
    vbox->setObjectName(QStringLiteral("vboxLayout"));
    tabControl = new QTabWidget(this);
    tabControl->setObjectName(QStringLiteral("tabControl"));
    vbox->addWidget(tabControl);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    vbox->addWidget(buttonBox);

    // Qt passes a group box's font down to its children, and attributes a child leaves unset are
    // inherited. Controls therefore get their own font with bold switched off explicitly; without
    // it they would appear in the 11 point bold of their title.
    QFont groupFont;
    groupFont.setPointSize(11);
    groupFont.setBold(true);
    QFont controlFont;
    controlFont.setPointSize(8);
    controlFont.setBold(false);

    // Pages are created without a parent; addTab hands them to the tab widget, which then owns and
    // deletes them.
    auto page = [this](const char* name) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto group = [&](QWidget* parent, const char* name, const char* title) {
        auto* g = new QGroupBox(parent);
        g->setObjectName(QLatin1String(name));
        g->setTitle(formText(title));
        g->setFont(groupFont);
        return g;
    };
    // Radio buttons exclude one another among siblings with the same parent. Each question thus
    // needs its own group box as parent, or choosing an answer to one would clear the answer to
    // another.
    auto radio = [&](QWidget* parent, const char* name, const char* text) {
        auto* r = new QRadioButton(formText(text), parent);
        r->setObjectName(QLatin1String(name));
        r->setFont(controlFont);
        return r;
    };
    auto check = [&](QWidget* parent, const char* name, const char* text) {
        auto* c = new QCheckBox(formText(text), parent);
        c->setObjectName(QLatin1String(name));
        c->setFont(controlFont);
        return c;
    };
    // Unlike the helpers for groups, radios and check boxes, this one takes text that is already
    // translated, so callers wrap it in formText themselves.
    auto label = [&](QWidget* parent, const char* name, const QString& text) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        l->setFont(controlFont);
        return l;
    };
    auto picker = [&](QWidget* parent, const char* name) {
        auto* p = new QtColorPicker(parent, -1, true);
        p->setObjectName(QLatin1String(name));
        p->setFont(controlFont);
        return p;
    };
    // NoFocus keeps these boxes out of the Tab order and stops a click from giving them the
    // keyboard focus.
    auto combo = [&](QWidget* parent, const char* name) {
        auto* c = new QComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setFont(controlFont);
        c->setFocusPolicy(Qt::NoFocus);
        c->setContextMenuPolicy(Qt::NoContextMenu);
        return c;
    };
    // The range also limits what is loaded: a stored font size of 120 in the box for 6 to 99
    // becomes 99, and OK then writes 99 back. Changing a range can therefore change settings the
    // user did not touch.
    auto spin = [&](QWidget* parent, const char* name, int min, int max) {
        auto* s = new QSpinBox(parent);
        s->setObjectName(QLatin1String(name));
        s->setFont(controlFont);
        s->setRange(min, max);
        return s;
    };
    // Lays out two radios side by side, the first on the left. They must already be children of
    // the group, as their exclusiveness depends on that parent and not on the layout.
    auto pair = [&](QGroupBox* g, QRadioButton* a, QRadioButton* b) {
        auto* l = new QHBoxLayout(g);
        l->addWidget(a);
        l->addWidget(b);
    };

    // Start Appearance
    QWidget* start = page("startAppearanceTab");
    auto* startLayout = new QGridLayout(start);
    QGroupBox* paperColour = group(start, "groupBox_12", "Paper colour");
    {
        auto* l = new QHBoxLayout(paperColour);
        l->addWidget(label(paperColour, "label_8", formText("Set the colour of the writing area")));
        bgColorBtn = picker(paperColour, "bgColorBtn");
        l->addWidget(bgColorBtn);
    }
    QGroupBox* zoom = group(start, "groupBox_9", "Zoom level");
    fitToWidthRadio = radio(zoom, "fitToWidthRadio", "Fit to width");
    fitToSpaceRadio = radio(zoom, "fitToSpaceRadio", "Fit to space");
    pair(zoom, fitToWidthRadio, fitToSpaceRadio);
    QGroupBox* paperOptions = group(start, "groupBox_8", "Paper options");
    auto* paperLayout = new QGridLayout(paperOptions);
    QGroupBox* layoutBox = group(paperOptions, "groupBox_27", "Layout");
    {
        auto* l = new QVBoxLayout(layoutBox);
        pageBreakRadio = radio(layoutBox, "pageBreakRadio", "Page break view");
        printViewRadio = radio(layoutBox, "printViewRadio", "Print view");
        continuousViewRadio = radio(layoutBox, "continuousViewRadio", "Continuous view");
        l->addWidget(pageBreakRadio);
        l->addWidget(printViewRadio);
        l->addWidget(continuousViewRadio);
    }
    QGroupBox* orientation = group(paperOptions, "groupBox_19", "Orientation");
    {
        auto* l = new QVBoxLayout(orientation);
        orientationPortrait = radio(orientation, "orientationPortrait", "Portrait");
        orientationLandscape = radio(orientation, "orientationLandscape", "Landscape");
        l->addWidget(orientationPortrait);
        l->addWidget(orientationLandscape);
    }
    QGroupBox* margins = group(paperOptions, "groupBox_21", "Margins in cm");
    {
        auto* l = new QGridLayout(margins);
        auto marginSpin = [&](const char* name) {
            auto* s = new QDoubleSpinBox(margins);
            s->setObjectName(QLatin1String(name));
            s->setFont(controlFont);
            // Two decimals are coarser than the stored unit when margins are in inches, which is
            // why marginToStore remembers what was loaded instead of converting back blindly.
            s->setRange(0.0, 99.99);
            s->setDecimals(2);
            return s;
        };
        topMarginSpin = marginSpin("topMarginSpin");
        leftMarginSpin = marginSpin("leftMarginSpin");
        rightMarginSpin = marginSpin("rightMarginSpin");
        bottomMarginSpin = marginSpin("bottomMarginSpin");
        // Placed like the edges of a sheet: top and bottom span both columns, left and right share
        // the row between them.
        l->addWidget(topMarginSpin, 0, 0, 1, 2, Qt::AlignCenter);
        l->addWidget(leftMarginSpin, 1, 0);
        l->addWidget(rightMarginSpin, 1, 1);
        l->addWidget(bottomMarginSpin, 2, 0, 1, 2, Qt::AlignCenter);
    }
    QGroupBox* size = group(paperOptions, "groupBox_20", "Size");
    {
        auto* l = new QHBoxLayout(size);
        l->addWidget(label(size, "label_7", formText("Paper size:")));
        paperSizeCombo = combo(size, "paperSizeCombo");
        l->addWidget(paperSizeCombo);
    }
    paperLayout->addWidget(layoutBox, 0, 0);
    paperLayout->addWidget(orientation, 0, 1);
    paperLayout->addWidget(margins, 1, 0);
    paperLayout->addWidget(size, 1, 1);
    startLayout->addWidget(paperColour, 0, 0);
    startLayout->addWidget(zoom, 0, 1);
    startLayout->addWidget(paperOptions, 1, 0, 1, 2);
    tabControl->addTab(start, formText("Start Appearance"));

    // Text/Graphics
    QWidget* text = page("textGraphicsTab");
    auto* textLayout = new QGridLayout(text);
    QGroupBox* writing = group(text, "groupBox_4", "Writing Document");
    {
        auto* l = new QGridLayout(writing);
        l->addWidget(label(writing, "label_11_2_3_2", formText("Font Name")), 0, 0);
        fontNameCombo = combo(writing, "fontNameCombo");
        l->addWidget(fontNameCombo, 0, 1);
        QGroupBox* sizes = group(writing, "groupBox_22", "Sizes");
        auto* sl = new QGridLayout(sizes);
        sl->addWidget(label(sizes, "label_12_2_2_3_2", formText("Font size (pt)        ")), 0, 0);
        fontSizeSpin = spin(sizes, "fontSizeSpin", 6, 99);
        sl->addWidget(fontSizeSpin, 0, 1);
        sl->addWidget(label(sizes, "label_14_2_3_2", formText("Symbol Size (mm)")), 1, 0);
        graphicSizeSpin = spin(sizes, "graphicSizeSpin", 8, 150);
        sl->addWidget(graphicSizeSpin, 1, 1);
        l->addWidget(sizes, 1, 0, 1, 2);
        QGroupBox* colours = group(writing, "groupBox_28", "Colours");
        auto* cl = new QGridLayout(colours);
        pavixColorRadioDoc = radio(colours, "pavixColorRadioDoc", "Show symbols in colour");
        pavixBwRadioDoc = radio(colours, "pavixBwRadioDoc", "Show symbols in monochrome");
        cl->addWidget(pavixColorRadioDoc, 0, 0, 1, 2);
        cl->addWidget(pavixBwRadioDoc, 1, 0, 1, 2);
        cl->addWidget(label(colours, "label_11", formText("Font colour")), 2, 0);
        setFontTextColor = picker(colours, "setFontTextColor");
        cl->addWidget(setFontTextColor, 2, 1);
        cl->addWidget(label(colours, "label_15", formText("Symbol line colour")), 3, 0);
        setGraphicLineColor = picker(colours, "setGraphicLineColor");
        cl->addWidget(setGraphicLineColor, 3, 1);
        l->addWidget(colours, 2, 0, 1, 2);
    }
    QGroupBox* stages = group(text, "groupBox_5", "Stages");
    {
        auto* l = new QGridLayout(stages);
        l->addWidget(label(stages, "label_17_2_2", formText("Font Name")), 0, 0);
        fontNameComboGrid = combo(stages, "fontNameComboGrid");
        l->addWidget(fontNameComboGrid, 0, 1);
        QGroupBox* colours = group(stages, "groupBox_3", "Colours");
        auto* cl = new QGridLayout(colours);
        pavixColorRadioStage = radio(colours, "pavixColorRadioStage", "Show symbols in colour");
        pavixBwRadioStage = radio(colours, "pavixBwRadioStage", "Show symbols in monochrome");
        cl->addWidget(pavixColorRadioStage, 0, 0, 1, 2);
        cl->addWidget(pavixBwRadioStage, 1, 0, 1, 2);
        cl->addWidget(label(colours, "label_13", formText("Font colour")), 2, 0);
        setFontTextColorGrid = picker(colours, "setFontTextColorGrid");
        cl->addWidget(setFontTextColorGrid, 2, 1);
        cl->addWidget(label(colours, "label_16", formText("Symbol Line Colour")), 3, 0);
        setGraphicLineColorGrid = picker(colours, "setGraphicLineColorGrid");
        cl->addWidget(setGraphicLineColorGrid, 3, 1);
        l->addWidget(colours, 1, 0, 1, 2);
    }
    QGroupBox* dropIn = group(text, "groupBox_17", "Drop in graphics");
    {
        auto* l = new QHBoxLayout(dropIn);
        l->addWidget(label(dropIn, "label_18", formText("Default graphic size (mm)")));
        dropInGrSizeSpin = spin(dropIn, "dropInGrSizeSpin", 8, 100);
        l->addWidget(dropInGrSizeSpin);
    }
    QGroupBox* tones = group(text, "groupBox_18", "Default skin tone");
    {
        auto* l = new QHBoxLayout(tones);
        // The position in this list is the number stored as the skin tone, 0 to 5. Reordering the
        // colours would make an existing setting pick another one, and adding a colour also means
        // changing the limit of 6 in readCurrentOptions and selectedSkinTone.
        const char* const swatches[6] = {"#F6E3D9", "#E1CAB0", "#FFFFFF", "#CF976D", "#9C6D4E", "#FFAF80"};
        for (int i = 0; i < 6; ++i) {
            auto* column = new QVBoxLayout;
            column->setContentsMargins(0, 0, 0, 0);
            auto* frame = new QFrame(tones);
            // The first frame has no number and the next is "frame_2", while the radios run from
            // "tone1Radio" to "tone6Radio". Object names thus count from 1, although the stored
            // tone counts from 0.
            frame->setObjectName(i == 0 ? QStringLiteral("frame") : QStringLiteral("frame_%1").arg(i + 1));
            frame->setFrameShape(QFrame::StyledPanel);
            frame->setFrameShadow(QFrame::Raised);
            frame->setMinimumSize(24, 24);
            QPalette pal = frame->palette();
            pal.setColor(QPalette::Window, QColor(QLatin1String(swatches[i])));
            pal.setColor(QPalette::Button, QColor(QLatin1String(swatches[i])));
            frame->setPalette(pal);
            // A child widget normally leaves its background to its parent; without this the
            // palette colour set above would not be painted as the swatch.
            frame->setAutoFillBackground(true);
            // All six radios are children of the tones group and not of their columns, which are
            // mere layouts. That makes them a single exclusive choice.
            toneRadio[i] = new QRadioButton(tones);
            toneRadio[i]->setObjectName(QStringLiteral("tone%1Radio").arg(i + 1));
            column->addWidget(frame);
            column->addWidget(toneRadio[i], 0, Qt::AlignHCenter);
            l->addLayout(column);
        }
    }
    textLayout->addWidget(writing, 0, 0, 2, 1);
    textLayout->addWidget(stages, 0, 1);
    textLayout->addWidget(dropIn, 1, 1);
    textLayout->addWidget(tones, 2, 0, 1, 2);
    tabControl->addTab(text, formText("Text/Graphics"));

    // Speech & Spelling
    QWidget* speech = page("speechSpellingTab");
    auto* speechLayout = new QVBoxLayout(speech);
    QGroupBox* speechBox = group(speech, "groupBox", "Speech");
    {
        auto* l = new QGridLayout(speechBox);
        speechEnabledCheckBox = check(speechBox, "speechEnabledCheckBox", "Enable speech");
        l->addWidget(speechEnabledCheckBox, 0, 0, 1, 2);
        sapi4VoiceGroupBox = group(speechBox, "sapi4VoiceGroupBox", "Voice");
        auto* vl = new QGridLayout(sapi4VoiceGroupBox);
        vl->addWidget(label(sapi4VoiceGroupBox, "label_14", formText("For language:")), 0, 0);
        sapiLanguageComboBox = combo(sapi4VoiceGroupBox, "sapiLanguageComboBox");
        fillLanguages(sapiLanguageComboBox);
        vl->addWidget(sapiLanguageComboBox, 0, 1);
        vl->addWidget(label(sapi4VoiceGroupBox, "label_6", formText("Default voice:")), 1, 0);
        voiceListComboBox = combo(sapi4VoiceGroupBox, "voiceListComboBox");
        vl->addWidget(voiceListComboBox, 1, 1);
        l->addWidget(sapi4VoiceGroupBox, 1, 0, 1, 2);
        speakAsYouTypeGroupBox = group(speechBox, "speakAsYouTypeGroupBox", "Speak as you type");
        auto* al = new QVBoxLayout(speakAsYouTypeGroupBox);
        speakAfterLetterCheck = check(speakAsYouTypeGroupBox, "speakAfterLetterCheck", "Speak after letter");
        speakAfterWordCheck = check(speakAsYouTypeGroupBox, "speakAfterWordCheck", "Speak after word");
        speakAfterSentenceCheck = check(speakAsYouTypeGroupBox, "speakAfterSentenceCheck", "Speak after sentence");
        al->addWidget(speakAfterLetterCheck);
        al->addWidget(speakAfterWordCheck);
        al->addWidget(speakAfterSentenceCheck);
        l->addWidget(speakAsYouTypeGroupBox, 2, 0);
        sampledSpeechGroupBox = group(speechBox, "sampledSpeechGroupBox", "Speak after letter setting");
        auto* sl = new QVBoxLayout(sampledSpeechGroupBox);
        sampledSpeechSAPIRadioBtn = radio(sampledSpeechGroupBox, "sampledSpeechSAPIRadioBtn", "Selected SAPI Voice");
        // Stays the choice when the stored speech type is 0, since readCurrentOptions then clears
        // the letter check box and leaves this group alone.
        sampledSpeechSAPIRadioBtn->setChecked(true);
        sampledSpeechLongVowelRadioBtn =
            radio(sampledSpeechGroupBox, "sampledSpeechLongVowelRadioBtn", "Long vowel audio files");
        sampledSpeechShortVowelRadioBtn =
            radio(sampledSpeechGroupBox, "sampledSpeechShortVowelRadioBtn", "Short vowel audio files");
        sl->addWidget(sampledSpeechSAPIRadioBtn);
        sl->addWidget(sampledSpeechLongVowelRadioBtn);
        sl->addWidget(sampledSpeechShortVowelRadioBtn);
        l->addWidget(sampledSpeechGroupBox, 2, 1);
    }
    QGroupBox* spelling = group(speech, "groupBox_2", "Spelling");
    {
        auto* l = new QVBoxLayout(spelling);
        QGroupBox* checkAsYouType = group(spelling, "groupBox_32", "Check as you type");
        spellErrorOnRadio = radio(checkAsYouType, "spellErrorOnRadio", "Mark spelling errors");
        spellErrorOffRadio = radio(checkAsYouType, "spellErrorOffRadio", "Do not mark spelling errors");
        pair(checkAsYouType, spellErrorOnRadio, spellErrorOffRadio);
        l->addWidget(checkAsYouType);
    }
    speechLayout->addWidget(speechBox);
    speechLayout->addWidget(spelling);
    tabControl->addTab(speech, formText("Speech && Spelling"));

    // Symbolisation
    QWidget* symbolisation = page("symbolisationTab");
    auto* symLayout = new QGridLayout(symbolisation);
    QGroupBox* showSymbols = group(symbolisation, "groupBox_10", "Show symbols in document");
    showSymbolsOffRadio = radio(showSymbols, "showSymbolsOffRadio", "Write with text only");
    showSymbolsOnRadio = radio(showSymbols, "showSymbolsOnRadio", "Write and symbols appear");
    pair(showSymbols, showSymbolsOffRadio, showSymbolsOnRadio);
    QGroupBox* position = group(symbolisation, "groupBox_11", "Symbol position");
    textOnTopRadio = radio(position, "textOnTopRadio", "On top of text");
    textUnderneathRadio = radio(position, "textUnderneathRadio", "Under the text");
    pair(position, textOnTopRadio, textUnderneathRadio);
    QGroupBox* qualifiers = group(symbolisation, "groupBox_35", "Qualifiers");
    {
        auto* ql = new QHBoxLayout(qualifiers);
        QGroupBox* doc = group(qualifiers, "groupBox_33", "Document Writing");
        QGroupBox* grid = group(qualifiers, "groupBox_34", "Writing in grids");
        auto* dl = new QVBoxLayout(doc);
        auto* gl = new QVBoxLayout(grid);
        // Builds one question with two answers and sets the caller's members through the
        // references. The parameters are called first and second because the left button is not
        // the same answer throughout: some rows start with "No". The group is returned so that the
        // extra qualifier groups can be retitled and hidden later.
        auto yesNo = [&](QGroupBox* parent, QVBoxLayout* into, const char* name, const char* title,
                         QRadioButton*& first, const char* firstName, const char* firstText, QRadioButton*& second,
                         const char* secondName, const char* secondText) {
            QGroupBox* g = group(parent, name, title);
            first = radio(g, firstName, firstText);
            second = radio(g, secondName, secondText);
            pair(g, first, second);
            into->addWidget(g);
            return g;
        };
        yesNo(doc, dl, "groupBox_7", "Show plural qualifiers", showPluralsNoRadio, "showPluralsNoRadio", "No",
              showPluralsYesRadio, "showPluralsYesRadio", "Yes");
        yesNo(doc, dl, "groupBox_13", "Show comp/sup", showErEstYesRadio, "showErEstYesRadio", "Yes",
              showErEstNoRadio, "showErEstNoRadio", "No");
        yesNo(doc, dl, "groupBox_6", "Show tense qualifiers", showTenseYesRadio, "showTenseYesRadio", "Yes",
              showTenseNoRadio, "showTenseNoRadio", "No");
        // The title is a placeholder; configureQualifierControls replaces it whenever it shows the
        // group, since the kind of qualifier depends on the language.
        groupQuals1Doc = yesNo(doc, dl, "groupQuals1Doc", "GroupBox", showQuals1YesRadio, "showQuals1YesRadio",
                               "Yes", showQuals1NoRadio, "showQuals1NoRadio", "No");
        groupQuals2Doc = yesNo(doc, dl, "groupQuals2Doc", "GroupBox", showQuals2YesRadio, "showQuals2YesRadio",
                               "Yes", showQuals2NoRadio, "showQuals2NoRadio", "No");
        yesNo(grid, gl, "groupBox_15", "Show plural qualifiers", pluralYesStageRadio, "pluralYesStageRadio", "Yes",
              pluralNoStageRadio, "pluralNoStageRadio", "No");
        yesNo(grid, gl, "groupBox_16", "Show comp/sup", erEstYesStageRadio, "erEstYesStageRadio", "Yes",
              erEstNoStageRadio, "erEstNoStageRadio", "No");
        yesNo(grid, gl, "groupBox_14", "Show tense qualifiers", tenseNoStageRadio, "tenseNoStageRadio", "No",
              tenseYesStageRadio, "tenseYesStageRadio", "Yes");
        groupQuals1Stage = yesNo(grid, gl, "groupQuals1Stage", "GroupBox", quals1YesStageRadio,
                                 "quals1YesStageRadio", "Yes", quals1NoStageRadio, "quals1NoStageRadio", "No");
        groupQuals2Stage = yesNo(grid, gl, "groupQuals2Stage", "GroupBox", quals2YesStageRadio,
                                 "quals2YesStageRadio", "Yes", quals2NoStageRadio, "quals2NoStageRadio", "No");
        dl->addStretch();
        gl->addStretch();
        ql->addWidget(doc);
        ql->addWidget(grid);
    }
    symLayout->addWidget(showSymbols, 0, 0);
    symLayout->addWidget(position, 0, 1);
    symLayout->addWidget(qualifiers, 1, 0, 1, 2);
    tabControl->addTab(symbolisation, formText("Symbolisation"));

    // Side Panels
    QWidget* side = page("sidePanelsTab");
    auto* sideLayout = new QVBoxLayout(side);
    QGroupBox* browser = group(side, "groupBox_37", "Graphic browser");
    {
        auto* bl = new QHBoxLayout(browser);
        QGroupBox* drag = group(browser, "groupBox_38", "Drag/drop behaviour");
        auto* dl = new QHBoxLayout(drag);
        // Plain checkable buttons do not exclude one another. The pair made with this helper
        // starts with one on and one off, and the connections at the end of setupForm keep them
        // opposite.
        auto tool = [&](const char* name, const QString& text, bool checked) {
            auto* t = new QToolButton(drag);
            t->setObjectName(QLatin1String(name));
            t->setText(text);
            t->setCheckable(true);
            t->setChecked(checked);
            t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            t->setIconSize(QSize(48, 48));
            t->setMinimumSize(70, 80);
            t->setFont(controlFont);
            dl->addWidget(t);
            return t;
        };
        // The caption is two translated pieces joined by a line break. The leading space in the
        // second piece belongs to the text that is looked up, so trimming it would miss the
        // translation.
        graphicBrowserDropToolButton =
            tool("graphicBrowserDropToolButton", formText("Drop into") + QLatin1Char('\n') + formText(" document"), true);
        graphicBrowserReplaceToolButton =
            tool("graphicBrowserReplaceToolButton", formText("Replace") + QLatin1Char('\n') + formText(" symbol"), false);
        QGroupBox* thumbs = group(browser, "groupBox_39", "Thumbnail size");
        auto* tl = new QVBoxLayout(thumbs);
        graphicBrowserSizeSlider = new QSlider(Qt::Horizontal, thumbs);
        graphicBrowserSizeSlider->setObjectName(QStringLiteral("graphicBrowserSizeSlider"));
        // The five positions are passed directly as the browser's item display size, and
        // updateSizeSliderLabel names them. Range, enum and names have to change together.
        graphicBrowserSizeSlider->setRange(0, 4);
        graphicBrowserSizeSlider->setPageStep(1);
        graphicBrowserSizeSlider->setValue(2);
        graphicBrowserSizeSlider->setTickPosition(QSlider::TicksBelow);
        graphicBrowserSizeSlider->setTickInterval(1);
        graphicBrowserSizeIndicator = new QLabel(formText("Normal"), thumbs);
        graphicBrowserSizeIndicator->setObjectName(QStringLiteral("graphicBrowserSizeIndicator"));
        graphicBrowserSizeIndicator->setAlignment(Qt::AlignCenter);
        QFont indicatorFont(QStringLiteral("MS Shell Dlg 2"));
        indicatorFont.setPointSize(12);
        graphicBrowserSizeIndicator->setFont(indicatorFont);
        tl->addWidget(graphicBrowserSizeSlider);
        tl->addWidget(graphicBrowserSizeIndicator);
        bl->addWidget(drag);
        bl->addWidget(thumbs);
    }
    sideLayout->addWidget(browser);
    sideLayout->addStretch();
    tabControl->addTab(side, formText("Side Panels"));

    // Symbol Source
    QWidget* source = page("symbolSourceTab");
    auto* sourceLayout = new QGridLayout(source);
    QGroupBox* set = group(source, "groupBox_23", "Choose symbol set");
    {
        auto* l = new QVBoxLayout(set);
        symbolSetPKX = radio(set, "symbolSetPKX", "Pellix Tessaly Symbols - PKX");
        symbolSetVOV = radio(set, "symbolSetVOV", "Picture Communication Symbols - VOV");
        l->addWidget(symbolSetPKX);
        l->addWidget(symbolSetVOV);
    }
    QGroupBox* what = group(source, "groupBox_24", "What to use to symbolise");
    {
        auto* l = new QVBoxLayout(what);
        useFullSymbolising = radio(what, "useFullSymbolising", "Full smart symbolising");
        useWordlistSymbolising = radio(what, "useWordlistSymbolising", "Use wordlists only");
        l->addWidget(useFullSymbolising);
        l->addWidget(useWordlistSymbolising);
    }
    QGroupBox* language = group(source, "groupBox_29", "Symbolisation Language");
    {
        auto* l = new QVBoxLayout(language);
        localeLanguageRadioButton =
            radio(language, "localeLanguageRadioButton", "Use the language of my computer's current locale");
        localeLanguageRadioButton->setChecked(true);
        specifyLanguageRadioButton =
            radio(language, "specifyLanguageRadioButton", "Use the following language for symbolisation:");
        symbolisationLanguageComboBox = new QComboBox(language);
        symbolisationLanguageComboBox->setObjectName(QStringLiteral("symbolisationLanguageComboBox"));
        QFont nine;
        nine.setPointSize(9);
        symbolisationLanguageComboBox->setFont(nine);
        fillLanguages(symbolisationLanguageComboBox);
        // Matches the locale radio checked above. The box is enabled through the toggled signal of
        // the other radio, which also fires when readCurrentOptions checks that radio for a stored
        // language.
        symbolisationLanguageComboBox->setEnabled(false);
        l->addWidget(localeLanguageRadioButton);
        l->addWidget(specifyLanguageRadioButton);
        l->addWidget(symbolisationLanguageComboBox);
    }
    QGroupBox* wordlists = group(source, "groupBox_25", "Default wordlist");
    {
        auto* l = new QGridLayout(wordlists);
        l->addWidget(label(wordlists, "label_4", formText("List of wordlists")), 0, 0);
        wordlistCombo = combo(wordlists, "wordlistCombo");
        l->addWidget(wordlistCombo, 0, 1);
        l->addWidget(label(wordlists, "label_5", formText("Default wordlist to use")), 1, 0);
        defaultWordList = new QLineEdit(wordlists);
        defaultWordList->setObjectName(QStringLiteral("defaultWordList"));
        // Shows the chosen name and cannot be typed in. wordlistSelected sets the text and the id
        // together, so the two stay in step.
        defaultWordList->setReadOnly(true);
        defaultWordList->setFont(controlFont);
        l->addWidget(defaultWordList, 1, 1);
    }
    sourceLayout->addWidget(set, 0, 0);
    sourceLayout->addWidget(what, 0, 1);
    sourceLayout->addWidget(language, 1, 0);
    sourceLayout->addWidget(wordlists, 1, 1);
    tabControl->addTab(source, formText("Symbol Source"));

    // System
    QWidget* system = page("systemTab");
    auto* systemLayout = new QGridLayout(system);
    QGroupBox* undo = group(system, "undo", "Undo");
    {
        auto* l = new QGridLayout(undo);
        l->addWidget(label(undo, "label_3", formText("Max 100    Min 5")), 0, 0);
        // The limits are repeated in the label above and must be changed in both places.
        spinUndoLevel = spin(undo, "spinUndoLevel", 5, 100);
        l->addWidget(spinUndoLevel, 0, 1);
        QLabel* explain = label(undo, "label_2", formText("Set the maximum level of undo"));
        explain->setWordWrap(true);
        l->addWidget(explain, 1, 0, 1, 2);
    }
    QGroupBox* paths = group(system, "groupBox_26", "Graphics browser default paths");
    {
        auto* l = new QGridLayout(paths);
        // Builds a folder row and hands the edit and button back through references. The edit is
        // read-only, so a path changes through its Browse button, whose handler updates the member
        // and the edit together.
        auto folder = [&](const char* name, const char* title, QLineEdit*& edit, const char* editName,
                          QPushButton*& button, const char* buttonName) {
            QGroupBox* g = group(paths, name, title);
            auto* gl = new QHBoxLayout(g);
            edit = new QLineEdit(g);
            edit->setObjectName(QLatin1String(editName));
            edit->setReadOnly(true);
            edit->setFont(controlFont);
            button = new QPushButton(formText("Browse to change"), g);
            button->setObjectName(QLatin1String(buttonName));
            button->setFont(controlFont);
            gl->addWidget(edit);
            gl->addWidget(button);
            return g;
        };
        l->addWidget(folder("browserGroupBox_3", "Directory for personal pictures", editPicAPath, "editPicAPath",
                            picAPathButton, "picAPathButton"),
                     0, 0);
        QGroupBox* startAt = group(paths, "groupBox_30", "Start location");
        auto* sl = new QVBoxLayout(startAt);
        pellixPicturesRadioButton = radio(startAt, "pellixPicturesRadioButton", "Pellix Pictures");
        pellixPicturesRadioButton->setChecked(true);
        picsARadioButton = radio(startAt, "picsARadioButton", "Personal pictures");
        picsBRadioButton = radio(startAt, "picsBRadioButton", "Shared pictures");
        sl->addWidget(pellixPicturesRadioButton);
        sl->addWidget(picsARadioButton);
        sl->addWidget(picsBRadioButton);
        l->addWidget(startAt, 0, 1, 2, 1);
        l->addWidget(folder("browserGroupBox_4", "Directory for shared pictures", editPicBPath, "editPicBPath",
                            picBPathButton, "picBPathButton"),
                     1, 0);
    }
    QGroupBox* autoSave = group(system, "autoRestore", "Auto save");
    {
        auto* l = new QVBoxLayout(autoSave);
        QLabel* explain = label(autoSave, "label",
                                formText("Choose the time between automatic saves of the current document for use "
                                         "by \"auto-save\" in case anything goes wrong with your machine while you "
                                         "are working."));
        explain->setWordWrap(true);
        comboRestoreTimes = combo(autoSave, "comboRestoreTimes");
        l->addWidget(explain);
        l->addWidget(comboRestoreTimes);
    }
    QGroupBox* wheel = group(system, "groupBox_31", "Mouse wheel support");
    {
        auto* l = new QVBoxLayout(wheel);
        QLabel* explain = label(wheel, "label_9",
                                formText("Set the maximum number of lines you wish to scroll each time the mouse "
                                         "wheel is rotated."));
        explain->setWordWrap(true);
        mouseWheelSpinBox = spin(wheel, "mouseWheelSpinBox", 1, 5);
        mouseWheelSpinBox->setValue(2);
        l->addWidget(explain);
        l->addWidget(mouseWheelSpinBox);
    }
    QGroupBox* cache = group(system, "groupBox_36", "Image cache size");
    {
        auto* l = new QGridLayout(cache);
        QLabel* explain = label(cache, "label_10", formText("Set the image cache size for the program."));
        explain->setWordWrap(true);
        cacheSlider = new QSlider(Qt::Horizontal, cache);
        cacheSlider->setObjectName(QStringLiteral("cacheSlider"));
        // The positions 0 to 3 stand for the cache levels 1, 2, 4 and 8. cacheLevelFromSlider
        // turns a position into a level, and the switch in readCurrentOptions does the reverse.
        cacheSlider->setRange(0, 3);
        cacheSlider->setPageStep(1);
        cacheSlider->setValue(1);
        cacheSlider->setTickPosition(QSlider::TicksBothSides);
        QLabel* tiny = label(cache, "label_12", formText("Tiny"));
        QLabel* large = label(cache, "label_19", formText("Extra Large"));
        large->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        large->setWordWrap(true);
        // The %1 is shown literally until onCacheSliderChanged replaces the whole text.
        cacheInfoLabel = label(cache, "cacheInfoLabel", formText("Cache size is set to %1."));
        l->addWidget(explain, 0, 0, 1, 2);
        l->addWidget(cacheSlider, 1, 0, 1, 2);
        l->addWidget(tiny, 2, 0);
        l->addWidget(large, 2, 1);
        l->addWidget(cacheInfoLabel, 3, 0, 1, 2);
    }
    systemLayout->addWidget(undo, 0, 0);
    systemLayout->addWidget(paths, 0, 1, 2, 1);
    systemLayout->addWidget(autoSave, 1, 0);
    systemLayout->addWidget(wheel, 2, 0);
    systemLayout->addWidget(cache, 2, 1);
    tabControl->addTab(system, formText("System"));

    setWindowTitle(formText("Set Start-up Preferences"));
    tabControl->setCurrentIndex(0);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &SetupOptions::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &SetupOptions::reject);
    // A click first flips the clicked button itself and then toggles the other, so the two stay
    // opposite as long as they start that way. With "Drop into" on, clicking "Replace" turns it on
    // and "Drop into" off; clicking the button that is already on also swaps them. toggle() does
    // not emit clicked, so the two connections cannot call each other endlessly.
    connect(graphicBrowserDropToolButton, &QToolButton::clicked, graphicBrowserReplaceToolButton,
            &QToolButton::toggle);
    connect(graphicBrowserReplaceToolButton, &QToolButton::clicked, graphicBrowserDropToolButton,
            &QToolButton::toggle);
    connect(specifyLanguageRadioButton, &QRadioButton::toggled, symbolisationLanguageComboBox,
            &QWidget::setEnabled);
    // These handler names have the form that QMetaObject::connectSlotsByName looks for. setupForm
    // makes no such call and connects them by hand; adding one could connect them twice and open
    // the folder dialog twice per click.
    connect(picAPathButton, &QPushButton::clicked, this, &SetupOptions::on_picAPathButton_clicked);
    connect(picBPathButton, &QPushButton::clicked, this, &SetupOptions::on_picBPathButton_clicked);
}

// ------------------------------------------------------ language combo boxes

void SetupOptions::fillLanguages(QComboBox* box)
{
    // Walks the enum by value, so the list depends on English_AU and English_CA being its ends. A
    // language placed outside them would not be offered, nor would its voice be loaded by the same
    // loop in readCurrentOptions.
    for (int l = WCml::English_AU; l <= WCml::English_CA; ++l) {
        if (l == WCml::UNKNOWN)
            continue;
        const auto language = WCml::Language(l);
        const QString name = WCml::languageString(language);
        // The lookup uses the name as it stands, underscore included, and the underscores are
        // replaced afterwards. Without a translation, a name such as "English_US" would thus
        // appear as "English US".
        QString shown = QCoreApplication::translate("WCml", qPrintable(name));
        shown.replace(QLatin1Char('_'), QLatin1Char(' '));
        box->addItem(shown);
        box->setItemData(box->count() - 1, l, kLanguageRole);
        box->setItemData(box->count() - 1, name, kLanguageNameRole);
    }
}

// Returns ALL when the box has no current entry. The voice handlers take that to mean the general
// voice and not that of one language.
WCml::Language SetupOptions::comboLanguage(const QComboBox* box)
{
    const QVariant v = box->currentData(kLanguageRole);
    return v.isValid() ? WCml::Language(v.toInt()) : WCml::ALL;
}

// A language missing from the list leaves the present selection alone instead of emptying the box.
void SetupOptions::selectLanguage(QComboBox* box, WCml::Language language)
{
    const int index = box->findData(int(language), kLanguageRole);
    if (index >= 0)
        box->setCurrentIndex(index);
}

// ------------------------------------------------------------ construction

void SetupOptions::initialiseControls()
{
    W_CALLSTACK("SetupOptions::initialiseControls");
    if (parlancore::pcl)
        if (WIconProvider* icons = parlancore::pcl->iconProvider())
            icons->setBackgrounded(true);
    for (QDoubleSpinBox* s : {topMarginSpin, bottomMarginSpin, leftMarginSpin, rightMarginSpin})
        s->setSingleStep(0.1);
    // The order must match the two tables of seconds in showEvent and comboAutoRestoreChanged: 30,
    // 60, 120, 300, 600, and -1 for "never".
    comboRestoreTimes->addItems({tr("30 seconds"), tr("1 minute"), tr("2 minutes"), tr("5 minutes"),
                                 tr("10 minutes"), tr("never")});
    // The activated signal reports choices made by the user, not changes made by code. Selecting
    // the stored time in showEvent therefore writes nothing back, and a stored time that matches
    // no entry is kept by OK unless the user picks another.
    connect(comboRestoreTimes, qOverload<int>(&QComboBox::activated), this, &SetupOptions::comboAutoRestoreChanged);
    // Shape 0 is the A4 sheet: it is named as such, not as a family of sizes.
    paperSizeCombo->addItems({QStringLiteral("A4"), QStringLiteral("US Letter"),
                              QStringLiteral("US Legal"), QStringLiteral("US Executive")});
    const QStringList families = QFontDatabase::families();
    for (QtColorPicker* p : {setFontTextColor, setFontTextColorGrid, setGraphicLineColor, setGraphicLineColorGrid})
        p->setStandardColors();
    fontNameCombo->addItems(families);
    fontNameComboGrid->addItems(families);
    connect(setFontTextColor, &QtColorPicker::colorChanged, this, &SetupOptions::setFontColorChanged);
    connect(setFontTextColorGrid, &QtColorPicker::colorChanged, this, &SetupOptions::setFontColorGridChanged);
    connect(setGraphicLineColor, &QtColorPicker::colorChanged, this, &SetupOptions::setGrColorChanged);
    connect(setGraphicLineColorGrid, &QtColorPicker::colorChanged, this, &SetupOptions::setGrColorGridChanged);
    // textActivated fires for the user's choices alone, so filling the lists does not overwrite
    // the font members with the first family.
    connect(fontNameCombo, &QComboBox::textActivated, this, &SetupOptions::fontNameChanged);
    connect(fontNameComboGrid, &QComboBox::textActivated, this, &SetupOptions::fontNameGridChanged);

    // clicked is not emitted by setChecked, so the start location set further down does not reach
    // the handler. readCurrentOptions loads the member from the record instead.
    for (QRadioButton* r : {pellixPicturesRadioButton, picsARadioButton, picsBRadioButton})
        connect(r, &QRadioButton::clicked, this, &SetupOptions::browserStartLocationChanged);
    // toggled, unlike clicked, also fires when readCurrentOptions sets the box, so the letter
    // sound group follows the loaded value as well as the user.
    connect(speakAfterLetterCheck, &QCheckBox::toggled, this, &SetupOptions::showSampledSpeechBox);
    connect(sapiLanguageComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { sapi4LanguageSelected(comboLanguage(sapiLanguageComboBox)); });
    connect(symbolisationLanguageComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SetupOptions::updateSelectedLanguage);
    // This radio toggles both when it is chosen and when the other radio takes over, so a single
    // connection covers both directions. By the time it fires, isChecked() on the other radio
    // already gives the new state.
    connect(localeLanguageRadioButton, &QRadioButton::toggled, this, &SetupOptions::updateSelectedLanguage);
    connect(sapiLanguageComboBox, &QComboBox::textActivated, this, &SetupOptions::changeVoiceLanguageMap);
    // The first fill is called directly because changeVoiceLanguageMap waits for a choice by the
    // user. It passes the untranslated language name, not the text shown in the box.
    setupVoiceLanguageMap(WCml::languageString(comboLanguage(sapiLanguageComboBox)));
    connect(voiceListComboBox, &QComboBox::textActivated, this, &SetupOptions::comboVoiceChanged);

    bgColorBtn->setStandardColors();
    connect(bgColorBtn, &QtColorPicker::colorChanged, this, &SetupOptions::bgColorChanged);
    connect(wordlistCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &SetupOptions::wordlistSelected);

    // The client is a child of the dialog and is destroyed with it. The result signal is connected
    // before the request is made, so even an immediate answer would be received.
    auto* client = new WWordlistStoreClient(this);
    connect(client, &WWordlistStoreClient::enumerateWordlistsComplete, this, &SetupOptions::receiveWordlistData);
    client->enumerateWordlists(WSymboliserCredentials(), 0);
    // Queued on purpose. receiveWordlistData emits wordlistKnown while wordlistSelected is still
    // disconnected; the delay lets it reconnect first, so the selection made by setWordlistCombo
    // also fills in the default wordlist's name.
    connect(this, &SetupOptions::wordlistKnown, this, &SetupOptions::setWordlistCombo, Qt::QueuedConnection);

    // An unknown location leaves the choice made in setupForm, the program's own pictures.
    if (WSettingsAndDefaults* r = record()) {
        switch (int(r->graphicBrowserStartLocation())) {
        case 0: pellixPicturesRadioButton->setChecked(true); break;
        case 1: picsARadioButton->setChecked(true); break;
        case 2: picsBRadioButton->setChecked(true); break;
        default: break;
        }
    }
    connect(cacheSlider, &QSlider::valueChanged, this, &SetupOptions::onCacheSliderChanged);
    if (parlancore::pcl)
        if (WIconProvider* icons = parlancore::pcl->iconProvider()) {
            graphicBrowserDropToolButton->setIcon(icons->icon(QStringLiteral("insertpic")));
            graphicBrowserReplaceToolButton->setIcon(icons->icon(QStringLiteral("imgtosym")));
        }
    connect(graphicBrowserSizeSlider, &QSlider::valueChanged, this, &SetupOptions::updateSizeSliderLabel);
    // Mode 1 is dropping into the document and mode 0 is replacing a symbol. accept makes the same
    // test for a browser, so without one neither default is read or overwritten.
    if (graphicBrowserPanel()) {
        const int mode = int(WGraphicBrowser::defaultInsertGrMode());
        graphicBrowserDropToolButton->setChecked(mode == 1);
        graphicBrowserReplaceToolButton->setChecked(mode == 0);
        // The slider is already connected, so a size other than 2 updates the caption through the
        // signal. A size of 2 emits nothing, as that is the slider's starting value, and "Normal"
        // is already shown.
        graphicBrowserSizeSlider->setValue(int(WGraphicBrowser::defaultItemDisplaySize()));
    }
    // Called directly because the check box starts unchecked: if the stored default is also off,
    // setChecked changes nothing and toggled would not fire, leaving the groups enabled.
    updateSpeechGroups(speechEnabledCheckBox->isChecked());
    WUserEventManager* events = WUserEventManager::mgr();
    bool vov = false;
    // The method is looked up by name at run time, and the check avoids calling one that the
    // manager does not offer. With no manager or no such method, vov stays false and the choice is
    // disabled.
    if (events && events->metaObject()->indexOfMethod("isVOVAvailable()") >= 0)
        QMetaObject::invokeMethod(events, "isVOVAvailable", Q_RETURN_ARG(bool, vov));
    symbolSetVOV->setEnabled(vov);
    connect(speechEnabledCheckBox, &QCheckBox::toggled, this, &SetupOptions::updateSpeechGroups);
}

// Margins are stored in tenths of a millimetre, which makes 100 to the centimetre and 254 to the
// inch. A stored 254 is shown as 2.54 in centimetres or 1.00 in inches.
double SetupOptions::marginToDisplay(int stored, bool inches)
{
    return inches ? stored / 254.0 : stored / 100.0;
}

int SetupOptions::marginFromDisplay(double shown, bool inches)
{
    // Rounded, so that a margin read and written back unchanged keeps its
    // value in either unit.
    return int(std::lround(shown * (inches ? 254.0 : 100.0)));
}

// Shows the margins in the other unit by loading them from the record again. Margins typed but not
// yet stored with OK are replaced by the stored ones.
void SetupOptions::setMarginsInInches(bool inches)
{
    m_inches = inches;
    readMargins();
}

void SetupOptions::readMargins()
{
    WSettingsAndDefaults* r = record();
    if (!r)
        return;
    // The index order top, bottom, left, right is shared with marginToStore and with the calls in
    // accept that pass 0 to 3. A change in one place would store a margin under the wrong edge.
    const int stored[4] = {r->topMargin(), r->bottomMargin(), r->leftMargin(), r->rightMargin()};
    QDoubleSpinBox* const spins[4] = {topMarginSpin, bottomMarginSpin, leftMarginSpin, rightMarginSpin};
    for (int i = 0; i < 4; ++i) {
        spins[i]->setValue(marginToDisplay(stored[i], m_inches));
        m_storedMargins[i] = stored[i];
        // Read back from the box and not computed, because the box rounds to two decimals and
        // limits the range. marginToStore needs the value really shown to tell whether the user
        // has changed it.
        m_shownMargins[i] = spins[i]->value();
    }
}

// Example in inches: a stored 2000 is 7.874 inches and is shown as 7.87. Converting that back
// gives 1998.98, rounded to 1999, so without the remembered value each OK could shift an untouched
// margin. With it 2000 is returned.
int SetupOptions::marginToStore(int index) const
{
    // The comparison adds 1.0 to both sides because qFuzzyCompare is unreliable when a value is
    // zero, and a margin of 0.00 is allowed. A negative stored margin is not written back: the box
    // limits it to 0.00 and the conversion then gives 0.
    QDoubleSpinBox* const spins[4] = {topMarginSpin, bottomMarginSpin, leftMarginSpin, rightMarginSpin};
    // Two decimals cannot always show a stored margin exactly: one the user
    // left alone is written back as it was read.
    if (qFuzzyCompare(spins[index]->value() + 1.0, m_shownMargins[index] + 1.0) && m_storedMargins[index] >= 0)
        return m_storedMargins[index];
    return marginFromDisplay(spins[index]->value(), m_inches);
}

// Fills widgets and members from the record, with the handlers already connected. Setting a
// control can therefore run its handler, and where two controls depend on each other the later
// assignment decides. Without a record the form keeps the state it was built with.
void SetupOptions::readCurrentOptions()
{
    W_CALLSTACK("SetupOptions::readCurrentOptions");
    WSettingsAndDefaults* r = record();
    if (!r)
        return;
    m_browserStartLocation = int(r->graphicBrowserStartLocation());
    m_picsAPath = r->picsAArea();
    m_picsBPath = r->picsBArea();
    editPicAPath->setText(m_picsAPath);
    editPicBPath->setText(m_picsBPath);
    spellErrorOnRadio->setChecked(r->showSpellErrorsDefault());
    spellErrorOffRadio->setChecked(!r->showSpellErrorsDefault());
    speakAfterLetterCheck->setChecked(r->speechAfterLetterDefault());
    // The stored type can overrule the check box set just above: type 0 switches speaking after a
    // letter off, even when its own default says on. Types 1 and 2 pick the long and short vowel
    // files, and other values the selected voice, which accept writes as 3.
    switch (int(r->sampledSpeechTypeDefault())) {
    case 0: speakAfterLetterCheck->setChecked(false); break;
    case 1: sampledSpeechLongVowelRadioBtn->setChecked(true); break;
    case 2: sampledSpeechShortVowelRadioBtn->setChecked(true); break;
    default: sampledSpeechSAPIRadioBtn->setChecked(true); break;
    }
    speakAfterWordCheck->setChecked(r->speechAfterWordDefault());
    speakAfterSentenceCheck->setChecked(r->speechAfterSentenceDefault());
    // The empty language name asks for the general voice, the one used for a language without an
    // entry in the voice map.
    selectDefaultVoice(r->speechDefaultVoice(QString()));
    fontSizeSpin->setValue(r->fontSize());
    graphicSizeSpin->setValue(r->graphicSize());
    dropInGrSizeSpin->setValue(r->dropInGrSize());
    // shownFontFamily returns the family now selected in the box, which can differ from the stored
    // one, and keeping it makes OK store what the user sees.
    m_fontName = shownFontFamily(fontNameCombo, r->fontName());
    m_fontNameGrid = shownFontFamily(fontNameComboGrid, r->fontNameGrid());
    m_fontColor = r->fontColor();
    setFontTextColor->setCurrentColor(m_fontColor);
    m_fontColorGrid = r->fontColorGrid();
    setFontTextColorGrid->setCurrentColor(m_fontColorGrid);
    m_grColorGrid = r->symbolLineColorGrid();
    setGraphicLineColorGrid->setCurrentColor(m_grColorGrid);
    m_grColor = r->symbolLineColor();
    setGraphicLineColor->setCurrentColor(m_grColor);
    // A number outside 0 to 5 checks none of the radios, and OK then stores tone 0 unless the user
    // picks one.
    const int tone = r->skinTone();
    if (tone >= 0 && tone < 6)
        toneRadio[tone]->setChecked(true);
    mouseWheelSpinBox->setValue(r->mouseWheelScrollLines());
    spinUndoLevel->setValue(r->undoLevel());
    // The levels are powers of two while the slider counts steps, so level 4 becomes position 2.
    // An unknown level leaves the slider at position 1, which OK stores as level 2.
    switch (int(r->cacheLevel())) {
    case 1: cacheSlider->setValue(0); break;
    case 2: cacheSlider->setValue(1); break;
    case 4: cacheSlider->setValue(2); break;
    case 8: cacheSlider->setValue(3); break;
    default: break;
    }
    // Needed because setValue emits nothing when the position stays the same. With a stored level
    // of 2 the slider already stands at 1, and the label would keep its unfilled %1.
    onCacheSliderChanged(cacheSlider->value());
    // Kept in the member for now; showEvent selects the matching entry in the list.
    m_autoSaveSeconds = r->autoRestoreTime();
    speechEnabledCheckBox->setChecked(r->speechEnabledDefault());
    // Both buttons are set because Qt ignores unchecking the chosen radio of an exclusive group.
    // When the value changes from true to false, the first call has no effect and checking the
    // partner moves the choice.
    auto pairOf = [](QRadioButton* yes, QRadioButton* no, bool value) {
        yes->setChecked(value);
        no->setChecked(!value);
    };
    pairOf(showPluralsYesRadio, showPluralsNoRadio, r->showPluralsDefault());
    pairOf(showErEstYesRadio, showErEstNoRadio, r->showErEstDefault());
    pairOf(showTenseYesRadio, showTenseNoRadio, r->showTenseDefault());
    pairOf(pluralYesStageRadio, pluralNoStageRadio, r->showPluralsGridDefault());
    pairOf(erEstYesStageRadio, erEstNoStageRadio, r->showErEstGridDefault());
    pairOf(tenseYesStageRadio, tenseNoStageRadio, r->showTenseGridDefault());
    pairOf(showSymbolsOnRadio, showSymbolsOffRadio, r->showSymbolsDefault());
    pairOf(pavixColorRadioDoc, pavixBwRadioDoc, r->showInColorDefault());
    pairOf(pavixColorRadioStage, pavixBwRadioStage, r->showInColorGridDefault());

    // UNKNOWN stands for following the computer's locale. The locale's language is used in the
    // dialog, but accept stores UNKNOWN again while that radio is chosen, so the setting keeps
    // following the computer instead of being fixed to today's language.
    WCml::Language language = r->languageDefault();
    if (language == WCml::UNKNOWN) {
        language = localeLanguage();
        localeLanguageRadioButton->setChecked(true);
    } else {
        specifyLanguageRadioButton->setChecked(true);
    }
    // Checking the radio above can already have run updateSelectedLanguage with whatever language
    // the box held at that moment. The member is therefore set again from the record.
    m_symbolisationLanguage = language;
    {
        // Without the blocker the change of index would run updateSelectedLanguage while the
        // options are still loading. The qualifier values are fetched once below instead, and
        // showEvent sets which groups are visible.
        const QSignalBlocker block(symbolisationLanguageComboBox);
        selectLanguage(symbolisationLanguageComboBox, language);
    }
    getCurrentOptionsExtraQualifiers();

    pairOf(textOnTopRadio, textUnderneathRadio, r->textOnTop());
    m_bgColor = r->bgColor();
    bgColorBtn->setCurrentColor(m_bgColor);
    // A stored 100 means fit to width and other values fit to space; accept writes 100 or -1.
    if (r->zoomLevelDefault() == 100)
        fitToWidthRadio->setChecked(true);
    else
        fitToSpaceRadio->setChecked(true);
    // The codes 0, 1 and 2 are the ones accept writes. Another value checks none of the three, and
    // OK then stores 0, the page break view.
    switch (r->paperLayout()) {
    case 0: pageBreakRadio->setChecked(true); break;
    case 1: printViewRadio->setChecked(true); break;
    case 2: continuousViewRadio->setChecked(true); break;
    default: break;
    }
    if (r->paperOrientation() == 1)
        orientationLandscape->setChecked(true);
    else
        orientationPortrait->setChecked(true);
    // The shape is the position in the list, so the entries must stay in the order of the enum. A
    // shape outside 0 to 3 is shown as an empty box, and accept turns that back into PaperOther
    // instead of forcing a listed size on the user.
    const int shape = int(r->paperShape());
    paperSizeCombo->setCurrentIndex(shape >= 0 && shape <= 3 ? shape : -1);
    readMargins();
    // The symbol sets are numbered 0 and 4, not 0 and 1, and accept writes the same two numbers.
    // setChecked also works on a disabled radio, so a stored 4 is shown and kept even when that
    // set cannot be chosen.
    switch (int(r->symbolSet())) {
    case 0: symbolSetPKX->setChecked(true); break;
    case 4: symbolSetVOV->setChecked(true); break;
    default: break;
    }
    if (r->symbolisationChoiceDefault() == 0)
        useWordlistSymbolising->setChecked(true);
    else
        useFullSymbolising->setChecked(true);
    // Set directly, not through the list, which may still be waiting for its entries. Once it is
    // filled, receiveWordlistData asks for this id to be selected.
    m_defaultWordlist = r->defaultWordlist();
    // Collects the stored voice of each language, so that changing the language box can show that
    // voice and accept can write the whole map back. The range must be the one used by
    // fillLanguages.
    for (int l = WCml::English_AU; l <= WCml::English_CA; ++l)
        if (l != WCml::UNKNOWN)
            m_voiceMap.insert(WCml::Language(l), r->speechDefaultVoice(WCml::languageString(WCml::Language(l))));
}

// -------------------------------------------------------------- behaviour

void SetupOptions::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps the controls from being set up again when the user merely
    // returns to the dialog.
    if (!event->spontaneous()) {
        static const int seconds[] = {30, 60, 120, 300, 600, -1};
        // A time that matches no entry leaves the selection alone, and m_autoSaveSeconds still
        // holds the stored value for OK.
        for (int i = 0; i < 6; ++i)
            if (seconds[i] == m_autoSaveSeconds)
                comboRestoreTimes->setCurrentIndex(i);
        showSampledSpeechBox(speakAfterLetterCheck->isChecked());
        // Makes the groups match the language loaded by readCurrentOptions, which fetched the
        // qualifier values for it but did not show or hide anything after its final choice of
        // language.
        configureQualifierControls();
    }
    WDialogBase::showEvent(event);
}

void SetupOptions::browserStartLocationChanged()
{
    // Codes as in the record: 0 for the program's pictures, 1 for personal and 2 for shared ones.
    // Each of the three radios reports here, and the result is worked out from their state, not
    // from the sender.
    m_browserStartLocation = picsARadioButton->isChecked() ? 1 : picsBRadioButton->isChecked() ? 2 : 0;
}

void SetupOptions::comboAutoRestoreChanged()
{
    // Position in the list to seconds, in the order of the entries added by initialiseControls.
    // Choosing "5 minutes", index 3, gives 300, and "never", index 5, gives -1.
    static const int seconds[] = {30, 60, 120, 300, 600, -1};
    const int index = comboRestoreTimes->currentIndex();
    if (index >= 0 && index < 6)
        m_autoSaveSeconds = seconds[index];
}

// accept writes the colour members and does not ask the pickers, so a picker whose handler is not
// connected would have its choice lost.
void SetupOptions::setFontColorChanged(const QColor& color)
{
    m_fontColor = color;
}

void SetupOptions::setFontColorGridChanged(const QColor& color)
{
    m_fontColorGrid = color;
}

void SetupOptions::setGrColorChanged(const QColor& color)
{
    // The document's symbol line colour only: the stage keeps its own.
    m_grColor = color;
}

void SetupOptions::setGrColorGridChanged(const QColor& color)
{
    m_grColorGrid = color;
}

// Sets the document's symbol line colour from a value passed in and makes the picker show it. The
// picker's signals are blocked because the member already has the colour and setGrColorChanged
// need not run for it.
void SetupOptions::defaultSymbolLineColorChanged(const QColor& color)
{
    m_grColor = color;
    const QSignalBlocker block(setGraphicLineColor);
    setGraphicLineColor->setCurrentColor(color);
}

void SetupOptions::fontNameChanged(const QString& name)
{
    m_fontName = name;
}

void SetupOptions::fontNameGridChanged(const QString& name)
{
    m_fontNameGrid = name;
}

void SetupOptions::bgColorChanged(const QColor& color)
{
    m_bgColor = color;
}

// Disabling the groups leaves their choices in place, and accept still stores them. Switching
// speech off and on again thus does not lose the user's voice and typing options.
void SetupOptions::updateSpeechGroups(bool enabled)
{
    sapi4VoiceGroupBox->setEnabled(enabled);
    speakAsYouTypeGroupBox->setEnabled(enabled);
    sampledSpeechGroupBox->setEnabled(enabled);
}

// The letter sound choice appears when speaking after a letter is on and sampled speech is
// available for it; without an event manager it stays hidden. Hiding does not reset its radios, so
// accept still reads the last choice.
void SetupOptions::showSampledSpeechBox(bool show)
{
    WUserEventManager* events = WUserEventManager::mgr();
    sampledSpeechGroupBox->setVisible(show && events && events->sampledSpeechAvailable(WCml::ALL));
}

void SetupOptions::updateSizeSliderLabel(int size)
{
    switch (size) {
    case 0: graphicBrowserSizeIndicator->setText(tr("Tiny")); break;
    case 1: graphicBrowserSizeIndicator->setText(tr("Small")); break;
    case 3: graphicBrowserSizeIndicator->setText(tr("Large")); break;
    case 4: graphicBrowserSizeIndicator->setText(tr("Extra Large")); break;
    // Covers position 2, the middle of the slider, and also gives a caption for a value outside 0
    // to 4.
    default: graphicBrowserSizeIndicator->setText(tr("Normal")); break;
    }
}

// Turns the position into the level that is stored, so position 3 gives 8. The fallback of 2 is
// the level of the slider's starting position.
int SetupOptions::cacheLevelFromSlider() const
{
    static const int levels[] = {1, 2, 4, 8};
    const int v = cacheSlider->value();
    return v >= 0 && v < 4 ? levels[v] : 2;
}

// The signal's value is ignored because cacheLevelFromSlider reads the slider, which already has
// its new value. This also lets readCurrentOptions call it directly to fill the label.
void SetupOptions::onCacheSliderChanged(int)
{
    cacheInfoLabel->setText(tr("Cache size is set to %1 kilobytes (kb).")
                                .arg(WSettingsAndDefaults::kilobyteCacheSizeFromLevel(cacheLevelFromSlider())));
}

void SetupOptions::on_picAPathButton_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Choose a directory"), m_picsAPath,
                                                             QFileDialog::ShowDirsOnly);
    // An empty result means the user cancelled, and the earlier folder is kept.
    if (folder.isEmpty())
        return;
    // The file dialog returns forward slashes; on Windows "C:/Pictures" becomes "C:\Pictures" for
    // display and storage. The record is not touched until OK.
    m_picsAPath = QDir::toNativeSeparators(folder);
    editPicAPath->setText(m_picsAPath);
}

// Same steps as for the personal folder, starting from and changing the shared one.
void SetupOptions::on_picBPathButton_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Choose a directory"), m_picsBPath,
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    m_picsBPath = QDir::toNativeSeparators(folder);
    editPicBPath->setText(m_picsBPath);
}

// ------------------------------------------------------------------ wordlists

void SetupOptions::receiveWordlistData(const WWordlistInfoList& list, int, bool success, const QString&)
{
    // Rebuilds the list from the store's answer. The handler is disconnected first because
    // clearing the box and adding to it change the current index: the first entry added to an
    // empty box becomes current, and wordlistSelected would then overwrite the stored default with
    // the id of "none".
    W_CALLSTACK("SetupOptions::receiveWordlistData");
    disconnect(wordlistCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
               &SetupOptions::wordlistSelected);
    wordlistCombo->clear();
    wordlistCombo->addItem(tr("none"), QString());
    WListKeeper* keeper = WListKeeper::mgr();
    // After a failed request, or without a current store, the list holds "none" alone. The stored
    // id is left as it is, so OK does not lose the default because the store could not be read.
    if (success && keeper && keeper->currentWordlistStore()) {
        for (const WWordlistInfo& info : list) {
            if (info.context() != WWordlistInfo::Topic && info.context() != WWordlistInfo::ThirdParty)
                continue;
            // Leaves out lists whose name contains this text in upper or lower case, even if their
            // context is accepted above.
            if (info.name().contains(QStringLiteral("non-smart"), Qt::CaseInsensitive))
                continue;
            const QString name = info.name();
            // Removes the folder part, whichever slash comes last. For "Topics/Animals" the cut is
            // at 6 and "Animals" is shown; without a slash the cut is -1 and mid(0) keeps the
            // whole name.
            const int cut = int(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))));
            wordlistCombo->addItem(name.mid(cut + 1), info.uuid().toString());
        }
    }
    // Asks for the stored default to be selected. Nothing is asked when no default is stored, and
    // the box then stays on "none".
    if (!m_defaultWordlist.isNull())
        emit wordlistKnown();
    connect(wordlistCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &SetupOptions::wordlistSelected);
}

void SetupOptions::setWordlistCombo()
{
    // Ids are compared as QUuid values, not as text, so differences in letter case do not matter.
    // When the stored list is no longer offered, the box stays on "none" but m_defaultWordlist
    // keeps its id, and OK writes it back unless the user chooses another.
    for (int i = 0; i < wordlistCombo->count(); ++i)
        if (QUuid(wordlistCombo->itemData(i).toString()) == m_defaultWordlist) {
            wordlistCombo->setCurrentIndex(i);
            return;
        }
}

void SetupOptions::wordlistSelected(int index)
{
    // Qt reports -1 when a box loses its current entry; that is not a choice and must not clear
    // the default.
    if (index < 0)
        return;
    defaultWordList->setText(wordlistCombo->itemText(index));
    m_defaultWordlist = QUuid(wordlistCombo->itemData(index).toString());
}

// --------------------------------------------------------------------- voices

QString SetupOptions::voiceForLanguage(const QString& languageName) const
{
    // An entry in the map wins even if its voice is empty, because the test is for the key. The
    // general voice is returned for an empty language name or a language without an entry.
    if (!languageName.isEmpty()) {
        const WCml::Language l = WCml::stringToLanguage(languageName);
        if (m_voiceMap.contains(l))
            return m_voiceMap.value(l);
    }
    return m_defaultVoice;
}

void SetupOptions::selectDefaultVoice(const QString& voice)
{
    // A voice that is not in the list gives -1 and an empty box. The name is kept in
    // m_defaultVoice all the same, so a voice missing from this computer is not lost on OK.
    voiceListComboBox->setCurrentIndex(voiceListComboBox->findText(voice, Qt::MatchFixedString));
    m_defaultVoice = voice;
}

// Refills the voice list for a language given by its untranslated name. Without a speech manager
// the list is left empty.
void SetupOptions::setupVoiceLanguageMap(const QString& lang)
{
    voiceListComboBox->clear();
    WSettingsAndDefaults* r = record();
    if (parlancore::pcl && parlancore::pcl->hasSpeechManager())
        parlancore::pcl->speechManager().fillComboBox(voiceListComboBox, r ? r->speechVoice() : QString(), lang);
}

void SetupOptions::changeVoiceLanguageMap(const QString& lang)
{
    voiceListComboBox->clear();
    // The signal delivers the visible text, which may be translated, so the entry is found again
    // and its untranslated name is taken for the speech manager. A text that is not found falls
    // back to the name of UNKNOWN.
    const int index = sapiLanguageComboBox->findText(lang);
    const QString name = index >= 0 ? sapiLanguageComboBox->itemData(index, kLanguageNameRole).toString()
                                    : WCml::languageString(WCml::UNKNOWN);
    WSettingsAndDefaults* r = record();
    if (parlancore::pcl && parlancore::pcl->hasSpeechManager())
        parlancore::pcl->speechManager().fillComboBox(voiceListComboBox, r ? r->speechVoice() : QString(), name);
}

// Shows the voice remembered for the language just chosen, or the general one when the box has no
// current language. The lookup uses the map, so a voice picked earlier in this dialog is shown
// before it has been stored.
void SetupOptions::sapi4LanguageSelected(WCml::Language language)
{
    if (language != WCml::ALL)
        selectDefaultVoice(voiceForLanguage(WCml::languageString(language)));
    else
        selectDefaultVoice(voiceForLanguage(QString()));
}

// Keeps a voice chosen by the user under the current language, where voiceForLanguage finds it
// again. accept writes the map to the record, so Cancel drops the choice.
void SetupOptions::comboVoiceChanged(const QString& voice)
{
    const WCml::Language language = comboLanguage(sapiLanguageComboBox);
    if (language == WCml::ALL)
        m_defaultVoice = voice;
    else
        m_voiceMap.insert(language, voice);
}

// ------------------------------------------------------------ extra qualifiers

SetupOptions::ExtraQualifiers SetupOptions::extraQualifiersFor(WCml::Language language)
{
    // Decides which qualifiers the two spare question pairs stand for. A language with one extra
    // kind uses the first pair: Dutch has diminutives there. Spanish has pronouns in the first
    // pair and diminutives in the second. configureQualifierControls,
    // getCurrentOptionsExtraQualifiers and accept each switch on this result and must agree, or an
    // answer would be stored under another kind.
    switch (language) {
    case WCml::Finnish:
    case WCml::Greek:
    case WCml::Czech:
    case WCml::Polish:
    case WCml::Romanian: return Pronouns;
    case WCml::Italian:
    case WCml::Spanish:
    case WCml::Portuguese: return PronounsAndDiminutives;
    case WCml::Swedish:
    case WCml::Danish:
    case WCml::Norwegian: return Demonstratives;
    case WCml::Dutch: return Diminutives;
    default: return NoExtra;
    }
}

// Works out the effective language, then relabels the extra questions and loads their answers from
// the record. The reload is needed because the same radios may now stand for another kind of
// qualifier; answers to them not yet stored are replaced.
void SetupOptions::updateSelectedLanguage()
{
    m_symbolisationLanguage = specifyLanguageRadioButton->isChecked() ? comboLanguage(symbolisationLanguageComboBox)
                                                                       : localeLanguage();
    configureQualifierControls();
    getCurrentOptionsExtraQualifiers();
}

void SetupOptions::configureQualifierControls()
{
    const ExtraQualifiers extra = extraQualifiersFor(m_symbolisationLanguage);
    auto showPair = [](QGroupBox* doc, QRadioButton* dy, QRadioButton* dn, QGroupBox* stage, QRadioButton* sy,
                       QRadioButton* sn, bool show, const QString& docTitle, const QString& stageTitle) {
        // The radios are included because the constructor hid each one explicitly, and Qt does not
        // show such a child again along with its parent.
        for (QWidget* w : std::initializer_list<QWidget*>{doc, dy, dn, stage, sy, sn})
            w->setVisible(show);
        if (show) {
            doc->setTitle(docTitle);
            stage->setTitle(stageTitle);
        }
    };
    QString first;
    QString firstStage;
    // Titles for the first pair. They stay empty for NoExtra, which does no harm because showPair
    // leaves titles alone when it hides the groups.
    switch (extra) {
    case Pronouns:
    case PronounsAndDiminutives:
        first = tr("Show pronoun qualifiers document");
        firstStage = tr("Show pronoun qualifiers stage");
        break;
    case Demonstratives:
        first = tr("Show demonstrative qualifiers document");
        firstStage = tr("Show demonstrative qualifiers stage");
        break;
    case Diminutives:
        first = tr("Show diminutive qualifiers document");
        firstStage = tr("Show diminutive qualifiers stage");
        break;
    case NoExtra: break;
    }
    showPair(groupQuals1Doc, showQuals1YesRadio, showQuals1NoRadio, groupQuals1Stage, quals1YesStageRadio,
             quals1NoStageRadio, extra != NoExtra, first, firstStage);
    // The second pair has a single use, diminutives beside pronouns, so its titles are fixed.
    showPair(groupQuals2Doc, showQuals2YesRadio, showQuals2NoRadio, groupQuals2Stage, quals2YesStageRadio,
             quals2NoStageRadio, extra == PronounsAndDiminutives, tr("Show diminutive qualifiers document"),
             tr("Show diminutive qualifiers stage"));
}

void SetupOptions::getCurrentOptionsExtraQualifiers()
{
    WSettingsAndDefaults* r = record();
    if (!r)
        return;
    auto pairOf = [](QRadioButton* yes, QRadioButton* no, bool value) {
        yes->setChecked(value);
        no->setChecked(!value);
    };
    // Languages with both kinds fill the second pair and then fall through to the pronoun case for
    // the first, so the order of these two cases matters. With NoExtra the hidden radios keep
    // their old state, which accept ignores.
    switch (extraQualifiersFor(m_symbolisationLanguage)) {
    case PronounsAndDiminutives:
        pairOf(showQuals2YesRadio, showQuals2NoRadio, r->showDiminutivesDefault());
        pairOf(quals2YesStageRadio, quals2NoStageRadio, r->showDiminutivesGridDefault());
        [[fallthrough]];
    case Pronouns:
        pairOf(showQuals1YesRadio, showQuals1NoRadio, r->showPronounsDefault());
        pairOf(quals1YesStageRadio, quals1NoStageRadio, r->showPronounsGridDefault());
        break;
    case Demonstratives:
        pairOf(showQuals1YesRadio, showQuals1NoRadio, r->showDemonstrativesDefault());
        pairOf(quals1YesStageRadio, quals1NoStageRadio, r->showDemonstrativesGridDefault());
        break;
    case Diminutives:
        pairOf(showQuals1YesRadio, showQuals1NoRadio, r->showDiminutivesDefault());
        pairOf(quals1YesStageRadio, quals1NoStageRadio, r->showDiminutivesGridDefault());
        break;
    case NoExtra: break;
    }
}

// ------------------------------------------------------------------ OK, Cancel

int SetupOptions::selectedSkinTone() const
{
    for (int i = 0; i < 6; ++i)
        if (toneRadio[i]->isChecked())
            return i;
    // Reached when the stored tone was out of range and the user chose none.
    return 0;
}

void SetupOptions::accept()
{
    W_CALLSTACK("SetupOptions::accept");
    WSettingsAndDefaults* r = record();
    // Without a record there is nowhere to store the options, but OK still closes the dialog with
    // an accepted result.
    if (!r) {
        WDialogBase::accept();
        return;
    }
    // Override cursors are stacked, so this needs the matching restore near the end. An early
    // return added between the two would leave the wait cursor on for the whole program.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    r->setGraphicBrowserStartLocationDefault(WSettingsAndDefaults::GraphicBrowserLocation(m_browserStartLocation),
                                             true);
    r->setPicsADefault(m_picsAPath, true);
    r->setPicsBDefault(m_picsBPath, true);
    r->setShowSpellErrorsDefault(spellErrorOnRadio->isChecked(), true);
    r->setSpeechAfterLetterDefault(speakAfterLetterCheck->isChecked(), true);
    // Type 0 goes with speaking after a letter being off, which readCurrentOptions relies on when
    // it clears the check box. If it is on, the types are 1 for long vowels, 2 for short vowels
    // and 3 for the selected voice.
    int speechType = 0;
    if (speakAfterLetterCheck->isChecked())
        speechType = sampledSpeechLongVowelRadioBtn->isChecked()    ? 1
                     : sampledSpeechShortVowelRadioBtn->isChecked() ? 2
                                                                    : 3;
    r->setSampledSpeechTypeDefault(WSettingsAndDefaults::SampledSpeechType(speechType), true);
    r->setSpeechAfterWordDefault(speakAfterWordCheck->isChecked(), true);
    r->setSpeechAfterSentenceDefault(speakAfterSentenceCheck->isChecked(), true);
    // The empty language name stores the general voice; the voices of single languages are written
    // from the map further down.
    r->setSpeechDefaultVoice(m_defaultVoice, QString(), true);
    r->setFontSizeDefault(fontSizeSpin->value(), true);
    r->setGraphicSizeDefault(graphicSizeSpin->value(), true);
    r->setDropInGrSizeDefault(dropInGrSizeSpin->value(), true);
    r->setfontNameDefault(m_fontName, true);
    r->setFontNameGridDefault(m_fontNameGrid, true);
    r->setFontColorDefault(m_fontColor, true);
    r->setFontColorGridDefault(m_fontColorGrid, true);
    r->setSymbolLineColorDefault(m_grColor, true);
    r->setSymbolLineColorGridDefault(m_grColorGrid, true);
    r->setSkinToneDefault(selectedSkinTone(), true);
    r->setMouseWheelScrollLines(mouseWheelSpinBox->value(), true);
    r->setShowPluralsDefault(showPluralsYesRadio->isChecked(), true);
    r->setShowTenseDefault(showTenseYesRadio->isChecked(), true);
    r->setShowErEstDefault(showErEstYesRadio->isChecked(), true);
    r->setShowSymbolsDefault(showSymbolsOnRadio->isChecked(), true);
    r->setShowInColorDefault(pavixColorRadioDoc->isChecked(), true);
    r->setShowPluralsGridDefault(pluralYesStageRadio->isChecked(), true);
    r->setShowTenseGridDefault(tenseYesStageRadio->isChecked(), true);
    r->setShowErEstGridDefault(erEstYesStageRadio->isChecked(), true);
    r->setShowInColorGridDefault(pavixColorRadioStage->isChecked(), true);
    r->setSpeechEnabledDefault(speechEnabledCheckBox->isChecked());
    // Writes just the kinds that the chosen language uses. The others have no question on the
    // form, so their stored values are left for the languages that need them.
    switch (extraQualifiersFor(m_symbolisationLanguage)) {
    case Pronouns:
        r->setShowPronounsDefault(showQuals1YesRadio->isChecked(), true);
        r->setShowPronounsGridDefault(quals1YesStageRadio->isChecked(), true);
        break;
    case PronounsAndDiminutives:
        r->setShowPronounsDefault(showQuals1YesRadio->isChecked(), true);
        r->setShowPronounsGridDefault(quals1YesStageRadio->isChecked(), true);
        r->setShowDiminutivesDefault(showQuals2YesRadio->isChecked(), true);
        r->setShowDiminutivesGridDefault(quals2YesStageRadio->isChecked(), true);
        break;
    case Demonstratives:
        r->setShowDemonstrativesDefault(showQuals1YesRadio->isChecked(), true);
        r->setShowDemonstrativesGridDefault(quals1YesStageRadio->isChecked(), true);
        break;
    case Diminutives:
        r->setShowDiminutivesDefault(showQuals1YesRadio->isChecked(), true);
        r->setShowDiminutivesGridDefault(quals1YesStageRadio->isChecked(), true);
        break;
    case NoExtra: break;
    }
    r->setTextOnTopDefault(textOnTopRadio->isChecked(), true);
    r->setBgColorDefault(m_bgColor, true);
    r->setZoomLevelDefault(fitToWidthRadio->isChecked() ? 100 : -1, true);
    r->setPaperLayoutDefault(printViewRadio->isChecked() ? 1 : continuousViewRadio->isChecked() ? 2 : 0, true);
    r->setPaperOrientation(orientationLandscape->isChecked() ? 1 : 0, true);
    // The counterpart of the empty box in readCurrentOptions: an index of -1 is stored as
    // PaperOther, not cast to a shape.
    const int shape = paperSizeCombo->currentIndex();
    r->setPaperShape(shape >= 0 && shape <= 3 ? WSettingsAndDefaults::PaperShape(shape)
                                              : WSettingsAndDefaults::PaperOther,
                     true);
    // The numbers follow the order of the arrays in readMargins: top, bottom, left, right.
    r->setTopMargin(marginToStore(0), true);
    r->setBottomMargin(marginToStore(1), true);
    r->setLeftMargin(marginToStore(2), true);
    r->setRightMargin(marginToStore(3), true);
    r->setUndoLevelDefault(spinUndoLevel->value(), true);
    r->setCacheLevelDefault(cacheLevelFromSlider(), true);
    // The level is set as well as its default, since cacheLevel() is what readCurrentOptions reads
    // when it places the slider.
    r->setCacheLevel(WSettingsAndDefaults::CacheSize(cacheLevelFromSlider()));
    r->setAutoRestoreTimeDefault(m_autoSaveSeconds, true);
    r->setSymbolSetDefault(symbolSetVOV->isChecked() ? WConcept::Symset(4) : WConcept::Symset(0), true);
    r->setSymbolisationChoiceDefault(useWordlistSymbolising->isChecked() ? 0 : 1, true);
    r->setWordlistDefault(m_defaultWordlist, true);
    if (graphicBrowserPanel()) {
        WGraphicBrowser::setDefaultInsertGrMode(
            WGraphicBrowser::InsertGrMode(graphicBrowserDropToolButton->isChecked() ? 1 : 0));
        WGraphicBrowser::setDefaultItemDisplaySize(
            WGraphicBrowser::ItemDisplaySize(graphicBrowserSizeSlider->value()));
    }
    // Writes back the voice of each language in the map, changed or not; the unchanged ones carry
    // the value loaded by readCurrentOptions.
    for (auto it = m_voiceMap.cbegin(); it != m_voiceMap.cend(); ++it)
        r->setSpeechDefaultVoice(it.value(), WCml::languageString(it.key()), true);
    // Stores UNKNOWN for the locale choice, not the language it currently leads to, as
    // readCurrentOptions expects.
    r->setLanguageDefault(specifyLanguageRadioButton->isChecked() ? m_symbolisationLanguage : WCml::UNKNOWN);
    QApplication::restoreOverrideCursor();
    WDialogBase::accept();
}

// Nothing has to be undone, because changes stay in the widgets and members until accept copies
// them to the record.
void SetupOptions::reject()
{
    WDialogBase::reject();
}

#include "moc_SetupOptions.cpp"
