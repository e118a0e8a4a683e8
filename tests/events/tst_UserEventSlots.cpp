/*
 * Checks through Qt's meta-object, by name, that the live WUserEventManager offers the slots its
 * callers ask for. The data function builds a table in which each row holds a signature and
 * whether an action is bound to it; Qt Test then runs init and the slot check once for each row.
 * No listed slot is called: the check looks up a signature and inspects its kind and parameters.
 * To cover another caller, add a table entry; the check itself needs no change.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WUserEventManager.h"

#include <QMetaMethod>
#include <QTest>

// Every slot that the shipped interfaces reach the user event manager by
// (menu and tool-bar actions through the shell's connectors, and the
// calls by name of the shell, the panels and the word processor) exists
// with the signature they use. A slot an action is bound to takes nothing
// or one bool (the action's checked state); a missing one leaves a menu
// entry that does nothing.
class tst_UserEventSlots : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void slotExists_data();
    void slotExists();
};

// Qt Test calls this before each data row, not once for the class. A skip or a failure here keeps
// slotExists from running for that row, so slotExists can use the manager pointer without testing
// it.
void tst_UserEventSlots::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    QVERIFY(WUserEventManager::mgr());
}

// Runs before init, so it must not touch the manager; it fills the table from literals and works
// without an application object too.
void tst_UserEventSlots::slotExists_data()
{
    QTest::addColumn<QString>("signature");
    // An action bound to the slot (true) or a call by name (false).
    QTest::addColumn<bool>("bound");
    const struct
    {
        // Used only in the row name, to say whose entry broke when a row fails; slotExists never
        // sees it.
        const char* user;
        // Written as the meta-object spells it: parameter types only, without names, spaces or
        // const references, so a slot declared to take const QString& is listed with QString.
        const char* signature;
        // True asks for more than existence: the method must also be a slot that a triggered
        // action can call. False accepts any method the meta-object knows, such as an invokable
        // one, with any parameters.
        bool bound;
    } entries[] = {
        // Files, environments and exchange.
        {"file", "newDocument()", true},
        {"file", "loadDocument()", true},
        {"file", "saveDocument()", true},
        {"file", "saveDocumentAs()", true},
        {"file", "closeCurrentWindow()", true},
        {"environment", "newEnvironment()", true},
        {"environment", "newEnvironmentFromTemplate()", true},
        {"environment", "loadEnvironment()", true},
        {"environment", "saveEnvironment()", true},
        {"environment", "saveEnvironmentAs()", true},
        {"envtransfer", "exportEnvironment()", true},
        {"envtransfer", "importEnvironment()", true},
        {"quit", "returnToLauncher()", true},
        {"print", "printViaDialog()", true},
        {"print", "pageSetup()", true},
        // Help.
        {"help", "producePdfDoc()", true},
        {"help", "helpSheets()", true},
        // Views, pages, selection and interfaces.
        {"zoom", "zoom50()", true},
        {"zoom", "zoom75()", true},
        {"zoom", "zoom100()", true},
        {"zoom", "zoom150()", true},
        {"zoom", "zoom200()", true},
        {"zoom", "zoomPage()", true},
        {"zoom", "zoomIn()", true},
        {"zoom", "zoomOut()", true},
        {"pagenav", "firstPage()", true},
        {"pagenav", "previousPage()", true},
        {"pagenav", "nextPage()", true},
        {"pagenav", "lastPage()", true},
        {"pagenav", "gotoPage()", true},
        {"selection", "selectAll()", true},
        {"selection", "selectParagraph()", true},
        {"screenlayout", "showConfigurator()", true},
        {"screenlayout", "setWhiteboardMode(bool)", true},
        {"restore", "restoreDesignInterface()", true},
        {"restore", "restoreWriteInterface()", true},
        {"widgets", "showThumbnailSizeDialog()", true},
        // Fonts and sizes.
        {"font", "setBold()", true},
        {"font", "setItalic()", true},
        {"font", "setUnderline()", true},
        {"font", "setShadow()", true},
        {"font", "fontDialog()", true},
        {"font", "changeFontSizeUp()", true},
        {"font", "changeFontSizeDown()", true},
        {"font", "showTextColourPalette()", true},
        {"font", "changeAllSizeUp()", true},
        {"font", "changeAllSizeDown()", true},
        {"fontsize box", "setFontSize(QString)", false},
        {"graphicsize", "changeGraphicSizeUp()", true},
        {"graphicsize", "changeGraphicSizeDown()", true},
        {"graphicsize", "symbolSizeDialog()", true},
        // Symbols, qualifiers and parts of speech.
        {"symbolisation", "toggleTextSymbolMode()", true},
        {"symbolisation", "symbolDisplay()", true},
        {"symbolisation", "qualifierSettings()", true},
        {"symbolisation", "togglePlural()", true},
        {"symbolisation", "toggleTense()", true},
        {"symbolisation", "toggleErEst()", true},
        {"symbolisation", "togglePronouns()", true},
        {"symbolisation", "toggleDims()", true},
        {"symbolisation", "toggleDemos()", true},
        {"symbolisation", "toggleSymbolColour()", true},
        {"symbolisation", "cycleSkinTone()", true},
        {"symbolisation", "showLineColourPalette()", true},
        {"symbolisation", "showSymbolPalette()", true},
        {"symbolisation", "processF11()", true},
        {"partsofspeech", "showNouns()", true},
        {"partsofspeech", "showVerbs()", true},
        {"partsofspeech", "clearPOSMarks()", true},
        {"symbolset", "changeCurrentSymbolSet(int)", false},
        {"symbolset", "isVOVAvailable()", false},
        {"wordlists", "newWordList()", true},
        {"wordlists", "showWordlistsDialog()", true},
        {"wordlists", "showSaveWordlistChangesDialog()", true},
        // Paragraphs.
        {"paragraph", "showBasicParagraphSettingsDialog()", true},
        {"leading", "leadingDialog()", true},
        {"numbertabs", "numberOfTabsDialog()", true},
        {"bullets", "toggleBullet()", true},
        {"paraindent", "increaseParaIndent()", true},
        {"paraindent", "decreaseParaIndent()", true},
        {"textposition", "toggleTextOnTop()", true},
        {"textalign", "setParagraphAlign(int)", false},
        {"textwrap", "setWrap(int)", false},
        {"aligngr", "setAlignGr(int)", false},
        {"layout dialogs", "setNumberOfTabs(int,bool)", false},
        {"layout dialogs", "setVleading(int,bool)", false},
        {"layout dialogs", "setHleading(int,bool)", false},
        {"layout dialogs", "setParaIndent(int)", false},
        // Spelling.
        {"spellcheck", "spellCheck()", true},
        {"spellcheck", "editDictionary()", true},
        {"spellcheck", "editExtraSpell()", true},
        {"spellcheck", "setShowSpellErrors(bool)", false},
        {"spellcheck", "refreshSpellErrors(bool)", false},
        {"speller menu", "addWordToSpellingDict(QString)", false},
        // Building environments.
        {"grids", "createGrid()", true},
        {"frames", "createTray()", true},
        {"frames", "createTrayButton()", true},
        {"frames", "createTrayTextBox()", true},
        {"frames", "setUserDefScanOrder()", false},
        {"stackable", "editGrid()", true},
        {"stackable", "editTray()", true},
        {"stackable", "editTrayCell()", true},
        {"stack", "newGridInContainer()", true},
        {"stack", "newFrameInContainer()", true},
        {"panels", "chooseSidePanels()", true},
        {"stages", "stageCreate()", true},
        {"stages", "stageDelete()", true},
        {"stage menu", "showStagePropertiesDialog(WStage*)", false},
        {"clipboard", "deleteObjects()", true},
        {"gridcells", "mergeGridCells()", true},
        {"gridcells", "splitGridCells()", true},
        {"gridcells", "expandToFitGridCells()", true},
        {"gridcells", "tidyGridCells()", true},
        {"gridcolumns", "addGridColumnLeft()", true},
        {"gridcolumns", "addGridColumnRight()", true},
        {"gridcolumns", "deleteGridColumn()", true},
        {"gridrows", "addGridRowAbove()", true},
        {"gridrows", "addGridRowBelow()", true},
        {"gridrows", "deleteGridRow()", true},
        // Switch access.
        {"accessibility", "configureSwitchOptions()", true},
        {"accessibility", "toggleAllowAccess()", true},
        {"accessibility", "setSwitchAccess(bool)", false},
        {"launcher config", "currentSwitchDetails()", false},
    };
    // Label and signature together name the row, for example "font setBold()", which keeps the
    // names distinct when one user has many slots. The signature is converted to QString because
    // the value's type must match its column; a char pointer would not fit.
    for (const auto& slot : entries)
        QTest::addRow("%s %s", slot.user, slot.signature) << QString::fromLatin1(slot.signature) << slot.bound;
}

// Traced with "setWhiteboardMode(bool)": the lookup finds it, it is a slot, and its one parameter
// is a bool, so the row passes. If the slot took an int instead, the lookup would already fail,
// since the signature has to match in full.
void tst_UserEventSlots::slotExists()
{
    QFETCH(QString, signature);
    QFETCH(bool, bound);
    const QMetaObject* meta = WUserEventManager::mgr()->metaObject();
    // The lookup compares text, so the signature is brought into Qt's normal form first. The byte
    // array is kept in a variable because both the lookup and the failure message use its data
    // pointer.
    const QByteArray normalised = QMetaObject::normalizedSignature(signature.toLatin1().constData());
    const int index = meta->indexOfMethod(normalised.constData());
    // indexOfMethod answers -1 for an unknown signature. The check has to come before
    // method(index), and it prints the signature so that the log names the missing slot.
    QVERIFY2(index >= 0, normalised.constData());
    const QMetaMethod method = meta->method(index);
    if (bound) {
        // The lookup also finds signals and invokable methods, so the kind needs a test of its
        // own.
        QCOMPARE(method.methodType(), QMetaMethod::Slot);
        // QAction's triggered signal carries one bool, and a receiver may take fewer arguments
        // than the signal sends but not more. "setNumberOfTabs(int,bool)" has two parameters and
        // would fail here, so it can only stand in the table as a call by name.
        QVERIFY(method.parameterCount() == 0
                || (method.parameterCount() == 1 && method.parameterType(0) == QMetaType::Bool));
    }
}

PARLANCE_TEST(tst_UserEventSlots)
#include "tst_UserEventSlots.moc"
