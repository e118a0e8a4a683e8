#include "WActionDialogProviders.h"
#include "WEnvironmentFiles.h"
#include "WEnvironment.h"

#include "WAbstractEnvironmentFiles.h"
#include "WActionDialogs.h"
#include "WBasicParagraphDialog.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WEditDictionaryDialog.h"
#include "WExtraSpellMgr.h"
#include "WExtraSpeller.h"
#include "WGraphicBrowser.h"
#include "WInterfaceManager.h"
#include "WLeadingDialog.h"
#include "WNumberOfTabs.h"
#include "WPageNavigationDialog.h"
#include "WPageSetupDlg.h"
#include "WQualifierSettings.h"
#include "WParagraph.h"
#include "WSaveWordListChangesDialog.h"
#include "WServiceRegistry.h"
#include "WSpeller.h"
#include "WSpellerWidget.h"
#include "WSubdocument.h"
#include "WCreateWordlist.h"
#include "WSymbolDisplay.h"
#include "WSymbolPaletteDialog.h"
#include "WPicword.h"
#include "WSymbolSize.h"
#include "WTextLineColourDialog.h"
#include "WThumbnailSizeDialog.h"
#include "WUserGuideDialog.h"
#include "WVoiceChooser.h"
#include "WVoiceSpeed.h"
#include "WWordlistChooserDialog.h"

#include <QColor>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStringList>

namespace {
const QStringList providedNames{
    QStringLiteral("leading"),        QStringLiteral("numberOfTabs"),   QStringLiteral("paragraph"),
    QStringLiteral("pageNavigation"), QStringLiteral("wordlists"),      QStringLiteral("saveWordlistChanges"),
    QStringLiteral("editDictionary"), QStringLiteral("thumbnailSize"),  QStringLiteral("pageSetup"),
    QStringLiteral("editExtraSpell"),
    QStringLiteral("symbolSize"),
    QStringLiteral("voiceChooser"),   QStringLiteral("voiceSpeed"),
    QStringLiteral("qualifierSettings"), QStringLiteral("symbolDisplay"),  QStringLiteral("spellCheck"),
    QStringLiteral("newWordList"),
    QStringLiteral("symbolPalette"),
    QStringLiteral("textLineColour"),
    QStringLiteral("userGuide"),
};

// The cursor's text region and paragraph, which the layout dialogs edit.
bool cursorTarget(WSubdocument*& subdocument, WParagraph*& paragraph, WCursorPosition& position)
{
    WCursorManager* cursor = WCursorManager::mgr();
    if (!cursor || !cursor->cursorPosition().isValid())
        return false;
    position = cursor->cursorPosition();
    subdocument = cursor->cursorSubdocument();
    paragraph = cursor->cursorParagraph();
    return subdocument && paragraph;
}
} // namespace

namespace {
// Page setup: the values carry the paper shape, the orientation (1
// landscape, 2 portrait), the four margins in tenths of a millimetre and
// the paper colour, in and out.
bool runPageSetup(QWidget* parent, QVariantMap& values)
{
    WPageSetupDlg dialog;
    if (parent)
        dialog.setParent(parent, dialog.windowFlags());
    dialog.paperSizeCombo()->setCurrentIndex(values.value(QStringLiteral("paperShape")).toInt());
    dialog.setPaperOrientation(values.value(QStringLiteral("orientation"), 2).toInt());
    dialog.setTopMargin(values.value(QStringLiteral("top")).toInt());
    dialog.setBottomMargin(values.value(QStringLiteral("bottom")).toInt());
    dialog.setLeftMargin(values.value(QStringLiteral("left")).toInt());
    dialog.setRightMargin(values.value(QStringLiteral("right")).toInt());
    dialog.setBgColor(values.value(QStringLiteral("colour")).value<QColor>());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values.insert(QStringLiteral("paperShape"), qMax(0, dialog.paperSizeCombo()->currentIndex()));
    values.insert(QStringLiteral("orientation"), dialog.paperOrientation());
    values.insert(QStringLiteral("top"), dialog.topMargin());
    values.insert(QStringLiteral("bottom"), dialog.bottomMargin());
    values.insert(QStringLiteral("left"), dialog.leftMargin());
    values.insert(QStringLiteral("right"), dialog.rightMargin());
    values.insert(QStringLiteral("colour"), dialog.bgColor());
    return true;
}
} // namespace

namespace {
// Where a display or qualifier change applies, as mask bits: 1 the writing
// document, 2, 4, 8, 16 the north, south, east and west stages.
template<typename Dialog>
int appliesTo(const Dialog& dialog)
{
    return (dialog.mainDocSelected() ? 1 : 0) | (dialog.northStageSelected() ? 2 : 0)
           | (dialog.southStageSelected() ? 4 : 0) | (dialog.eastStageSelected() ? 8 : 0)
           | (dialog.westStageSelected() ? 16 : 0);
}

// Qualifier settings: "language" in; the sum of the answers ("flags") and
// the places ("mask") out.
bool runQualifierSettings(QWidget* parent, QVariantMap& values)
{
    WQualifierSettings dialog(parent);
    dialog.setShowPlurals();
    dialog.setShowTense();
    dialog.setShowErEst();
    dialog.setQuals1();
    dialog.setQuals2();
    dialog.language = WCml::Language(values.value(QStringLiteral("language"), int(WCml::English_UK)).toInt());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values.insert(QStringLiteral("flags"), dialog.showPlurals() + dialog.showTense() + dialog.showErEst()
                                               + dialog.showQuals1() + dialog.showQuals2());
    values.insert(QStringLiteral("mask"), appliesTo(dialog));
    return true;
}

// Symbol display: the writing document's main text in ("subdocument");
// "flags", "mask", "skinTone" and "lineColour" out.
bool runSymbolDisplay(QWidget* parent, QVariantMap& values)
{
    WSymbolDisplay dialog(qobject_cast<WSubdocument*>(values.value(QStringLiteral("subdocument")).value<QObject*>()));
    if (parent)
        dialog.setParent(parent, dialog.windowFlags());
    dialog.setShowSymbols();
    dialog.setShowInColor();
    dialog.setShowLineColor();
    dialog.setShowSkinTone();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values.insert(QStringLiteral("flags"),
                  dialog.showSymbols() + dialog.showInColor() + dialog.showLineColor() + dialog.showSkinTone());
    values.insert(QStringLiteral("mask"), appliesTo(dialog));
    values.insert(QStringLiteral("skinTone"), dialog.skinTone());
    values.insert(QStringLiteral("lineColour"), dialog.lineColour());
    return true;
}

// Symbol palette: the word ("picword") in; its colour pairs ("pairs", each
// a list of the picture's colour and its replacement) out. A word whose
// symbol has no picture shows no dialog.
bool runSymbolPalette(QWidget* parent, QVariantMap& values)
{
    WSymbolPaletteDialog dialog(qobject_cast<WPicword*>(values.value(QStringLiteral("picword")).value<QObject*>()),
                                parent);
    if (!dialog.hasValidGraphic() || dialog.exec() != QDialog::Accepted)
        return false;
    QVariantList pairs;
    for (const WSymbolPaletteDialog::ColourPair& pair : dialog.colourPairs())
        pairs.append(QVariant(QVariantList{pair.first, pair.second}));
    values.insert(QStringLiteral("pairs"), pairs);
    return true;
}

// Text or symbol line colour: the present colour ("colour") and which of
// the two ("line") in; the chosen colour ("colour") out.
bool runTextLineColour(QWidget* parent, QVariantMap& values)
{
    WTextLineColourDialog dialog(values.value(QStringLiteral("colour")).value<QColor>(), parent);
    if (values.value(QStringLiteral("line")).toBool())
        dialog.showLinePicker();
    else
        dialog.showTextPicker();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values.insert(QStringLiteral("colour"), dialog.colour());
    return true;
}
} // namespace

void WActionDialogProviders::provideAll()
{
    WActionDialogs::provide(QStringLiteral("qualifierSettings"), runQualifierSettings);
    WActionDialogs::provide(QStringLiteral("symbolDisplay"), runSymbolDisplay);
    WActionDialogs::provide(QStringLiteral("symbolPalette"), runSymbolPalette);
    WActionDialogs::provide(QStringLiteral("textLineColour"), runTextLineColour);
    // The spell check walks the misspelt words ("words") in the speller
    // panel the interface manager holds.
    WActionDialogs::provide(QStringLiteral("spellCheck"), [](QWidget*, QVariantMap& values) {
        WInterfaceManager* interface = WInterfaceManager::mgr();
        auto* panel = interface ? qobject_cast<WSpellerWidget*>(interface->speller()) : nullptr;
        if (!panel)
            return false;
        const QStringList words = values.value(QStringLiteral("words")).toStringList();
        QList<WCursorPosition> positions;
        for (const QVariant& place : values.value(QStringLiteral("positions")).toList())
            positions << place.value<WCursorPosition>();
        // The speller takes the place of the panels beside the document.
        if (!words.isEmpty())
            interface->showSpeller();
        panel->doSpellCheck(words, positions);
        return true;
    });
    WActionDialogs::provide(QStringLiteral("leading"), [](QWidget* parent, QVariantMap&) {
        WSubdocument* subdocument = nullptr;
        WParagraph* paragraph = nullptr;
        WCursorPosition position;
        if (!cursorTarget(subdocument, paragraph, position))
            return false;
        WLeadingDialog dialog(subdocument, paragraph, position, parent);
        dialog.setHorzLeading(paragraph->horzLeadingFromBase());
        dialog.setVertLeading(paragraph->vertLeadingFromBase());
        dialog.setInterParaLeading(subdocument->ipLeadingFromBase());
        return dialog.exec() == QDialog::Accepted;
    });
    WActionDialogs::provide(QStringLiteral("numberOfTabs"), [](QWidget* parent, QVariantMap&) {
        WSubdocument* subdocument = nullptr;
        WParagraph* paragraph = nullptr;
        WCursorPosition position;
        if (!cursorTarget(subdocument, paragraph, position))
            return false;
        WNumberOfTabs dialog(subdocument, paragraph, position, parent);
        dialog.setNumberOfTabs(paragraph->tabColumns());
        return dialog.exec() == QDialog::Accepted;
    });
    WActionDialogs::provide(QStringLiteral("paragraph"), [](QWidget* parent, QVariantMap&) {
        WBasicParagraphDialog dialog(parent);
        return dialog.exec() == QDialog::Accepted;
    });
    WActionDialogs::provide(QStringLiteral("pageNavigation"), [](QWidget* parent, QVariantMap& values) {
        WPageNavigationDialog dialog(parent);
        dialog.setRange(qMax(1, values.value(QStringLiteral("pages")).toInt()));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        values.insert(QStringLiteral("page"), dialog.m_page);
        return true;
    });
    WActionDialogs::provide(QStringLiteral("wordlists"), [](QWidget* parent, QVariantMap&) {
        WWordlistChooserDialog dialog(parent);
        // The text shows what the chosen wordlists say from now on.
        QObject::connect(&dialog, &WWordlistChooserDialog::wordlistsChanged, [] {
            if (WEnvironment* environment = WEnvironment::current())
                WEnvironmentFiles::resymboliseText(environment);
        });
        return dialog.exec() == QDialog::Accepted;
    });
    WActionDialogs::provide(QStringLiteral("saveWordlistChanges"), [](QWidget* parent, QVariantMap&) {
        WSaveWordListChangesDialog dialog(parent);
        // The entries committed to a wordlist: every text of the current
        // environment names that wordlist for their words from now on, and
        // the window holds a change to save.
        QObject::connect(&dialog, &WSaveWordListChangesDialog::entriesMoved, [](const QHash<QUuid, QUuid>& moves) {
            WEnvironment* environment = WEnvironment::current();
            if (environment && WEnvironmentFiles::updateWordlistEntries(environment, moves) > 0)
                if (WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current())
                    files->markUnsaved(environment);
        });
        return dialog.exec() == QDialog::Accepted;
    });
    WActionDialogs::provide(QStringLiteral("editDictionary"), [](QWidget* parent, QVariantMap&) {
        WEditDictionaryDialog dialog(parent, WServiceRegistry::get<WSpeller>());
        return dialog.exec() == QDialog::Accepted;
    });
    // The user's own extra spellings and their suggestions.
    WActionDialogs::provide(QStringLiteral("editExtraSpell"), [](QWidget* parent, QVariantMap&) {
        WExtraSpellMgr dialog(parent, qobject_cast<WExtraSpeller*>(WServiceRegistry::get<WSpeller>()));
        return dialog.exec() == QDialog::Accepted;
    });
    WActionDialogs::provide(QStringLiteral("pageSetup"), runPageSetup);
    // Symbol size: "size" as a user sees it, 0 for none; "whole" for the
    // whole text rather than the current symbols.
    WActionDialogs::provide(QStringLiteral("symbolSize"), [](QWidget* parent, QVariantMap& values) {
        WSymbolSize dialog(parent);
        dialog.setGraphicSize(values.value(QStringLiteral("size")).toInt());
        dialog.setWholeDocument(values.value(QStringLiteral("whole")).toBool());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        values.insert(QStringLiteral("size"), dialog.enteredSize());
        values.insert(QStringLiteral("whole"), dialog.wholeDocument());
        values.insert(QStringLiteral("dropIn"), dialog.dropInGraphic());
        return true;
    });
    // A new topic wordlist: the dialog has no parent, as a window of its own.
    WActionDialogs::provide(QStringLiteral("newWordList"), [](QWidget*, QVariantMap&) {
        WCreateWordlist dialog;
        QObject::connect(dialog.createButton(), &QPushButton::clicked, &dialog, &WCreateWordlist::makeNewWordlist);
        return dialog.exec() == QDialog::Accepted;
    });
    // The program's own guide, open beside the program; none when the
    // program ships none.
    WActionDialogs::provideMaker(QStringLiteral("userGuide"), [](QWidget* parent) -> QDialog* {
        auto* guide = new WUserGuideDialog(parent);
        if (!guide->loaded()) {
            delete guide;
            return nullptr;
        }
        return guide;
    });
    WActionDialogs::provide(QStringLiteral("thumbnailSize"), [](QWidget* parent, QVariantMap&) {
        WInterfaceManager* interface = WInterfaceManager::mgr();
        auto* browser = interface ? qobject_cast<WGraphicBrowser*>(interface->graphicBrowser()) : nullptr;
        WThumbnailSizeDialog dialog(browser, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The slider tells the browser through a queued call, which the
        // dialog's end would drop when OK follows a move at once.
        const int size = dialog.slider()->value();
        if (browser && int(browser->itemDisplaySize()) != size)
            dialog.changeGraphicBrowserSize(size);
        return true;
    });
    // The voice dialogs stand alone (no parent window). "voice" is the
    // user's voice in, and the chosen one out.
    WActionDialogs::provide(QStringLiteral("voiceChooser"), [](QWidget*, QVariantMap& values) {
        WVoiceChooser dialog(values.value(QStringLiteral("voice")).toString());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        values.insert(QStringLiteral("voice"), dialog.chosenVoice());
        return true;
    });
    WActionDialogs::provide(QStringLiteral("voiceSpeed"), [](QWidget*, QVariantMap& values) {
        WVoiceSpeed dialog(values.value(QStringLiteral("voice")).toString());
        return dialog.exec() == QDialog::Accepted;
    });
}


void WActionDialogProviders::withdrawAll()
{
    for (const QString& name : providedNames)
        WActionDialogs::withdraw(name);
}
