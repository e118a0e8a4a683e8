#pragma once
#include "WCml.h"

#include <QList>
#include <QHash>
#include <QSet>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>

class PellixGuiApp;
#include <QUndoCommand>
#include "WHelpModule.h"
class WSettingsAndDefaults;
class QThread;
class QMdiSubWindow;
class QTimer;
class QDialog;
class WDesktopWidget;
class WEnvironment;
class WDrawable;
class WGrid;
class WStage;
class WSwitchDetails;
class QSize;
class QColor;
class WSubdocument;
class WPicword;

// Carries out the user's actions: menus, tool bars, keys and cells call its
// slots; every change it makes to a document leaves as an undoable command
// through doAction(). It also owns the user settings and defaults and the
// one-time help module. One per GUI program, made by the GUI application
// object and reached through mgr().
class WUserEventManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(InteractMode interactMode READ interactMode WRITE setInteractMode NOTIFY interactModeChanged)
public:
    // Arrow (object) mode: the mouse selects and moves drawables. Text mode:
    // the mouse places the text cursor.
    enum InteractMode { ArrowMode = 0, TextMode = 1 };
    Q_ENUM(InteractMode)

    // The instance the GUI application object holds; null in programs
    // without one.
    static WUserEventManager* mgr();

    ~WUserEventManager() override;

    WSettingsAndDefaults& settings() const { return *m_settings; }
    WHelpModule* helpModule() const { return m_helpModule; }

    InteractMode interactMode() const { return m_interactMode; }
    bool arrowMode() const { return m_interactMode == ArrowMode; }
    bool textMode() const { return m_interactMode == TextMode; }

    // The auto-save file of a document or environment is this base, a dot
    // and its extension.
    QString recoveryFileBase() const { return m_recoveryFileBase; }

    bool drawGrid() const { return m_drawGrid; }
    void setDrawGrid(bool draw) { m_drawGrid = draw; }
    int nudgeAmount() const { return m_nudgeAmount; }
    void setNudgeAmount(int amount) { m_nudgeAmount = amount; }
    bool allowDrawableRotation() const { return m_allowDrawableRotation; }
    void setAllowDrawableRotation(bool allow) { m_allowDrawableRotation = allow; }
    bool enforceDrawableMinimumSizes() const { return m_enforceDrawableMinimumSizes; }
    void setEnforceDrawableMinimumSizes(bool enforce) { m_enforceDrawableMinimumSizes = enforce; }
    bool restrictedDesktops() const { return m_restrictedDesktops; }
    void setRestrictedDesktops(bool restricted) { m_restrictedDesktops = restricted; }
    bool switchAccess() const { return m_switchAccessStarted; }

signals:
    void desktopCreated();
    void dialogQuitted();
    void skinToneChanged(int);
    void userDefScanModeChanged(bool);
    void dialectChanged(int);
    void spellErrorChanged();
    void speechAfterLetterChanged();
    void speechAfterWordChanged();
    void speechOnOffChanged();
    void speechAfterSentenceChanged();
    void interactModeChanged(WUserEventManager::InteractMode newMode);
    void retextBegin();
    void retextEnd();
    void retextAborted();
    void allowAccessChanged(bool);
    void desktopViewModeChanged(int);
    void zoomChanged(int);
    void fileNotFound(QString filePath);
    void showPluralsChanged(bool);
    void showTenseChanged(bool);
    void showErEstChanged(bool);
    void showPronounsChanged(bool);
    void showDiminutivesChanged(bool);
    void showDemonstrativesChanged(bool);
    void desktopViewModeStartup(int);
    void doAction(QUndoCommand*);
    void printLater(bool continuous);
    void continuousLater();
    void returnToLauncherRequest();
    void symbolisationModeChanged(int);

public slots:
    // ---- Documents and environments: the File menu ----
    // New, open and save choose names with the file dialogs and leave the
    // reading and writing to the main window manager. A successful save
    // removes the auto-save file of its kind.
    void newDocument();
    bool loadDocument();
    bool loadRecentDocument(const QString& filename);
    bool saveDocument();
    bool saveDocumentAs();
    void newEnvironment();
    bool newEnvironmentFromTemplate();
    bool loadEnvironment();
    void loadRecentEnvironment(const QString& filename);
    bool saveEnvironment();
    bool saveEnvironmentAs();
    void closeCurrentWindow();
    // Asks, closes every window and announces returnToLauncherRequest.
    void returnToLauncher();
    // True when the program may end: every unsaved window agreed to close,
    // or the user confirmed.
    bool requestQuit();

    // ---- Auto-save and recovery ----
    // Writes every window that holds unsaved changes to a recovery file of
    // its own, one after another in the background.
    void doAutoSave() { doAutoSave(nullptr); }
    // Writes the given environment (null: every unsaved window), when its
    // window holds unsaved changes, to its recovery file of the
    // application mode, in the background; never two writes at once.
    void doAutoSave(WEnvironment* pEnvironment);
    // Offers to open the recovery files left by a run that did not end
    // cleanly, each in a window of its own marked unsaved; true when a file
    // was recovered.
    bool doFileRecovery();
    // After a fault ended the event loop: writes the current document or
    // environment, when it has unsaved changes, to its recovery file and
    // waits for the write (bounded). A second fault while copying gives up
    // quietly. True when the file was written.
    bool saveRecoveryAfterCrash();
    // The auto-save file of documents (use mode) or of environments: the
    // first unsaved window's; the n-th window's (n from 1) for the others.
    QString recoveryFile(bool useMode) const;
    QString recoveryFile(bool useMode, int n) const;
    // The recovery files of the mode that exist, in window order.
    QStringList recoveryFiles(bool useMode) const;
    // Whether the path is one of the recovery files (of either mode): such
    // a file is never the user's document.
    bool isRecoveryFile(const QString& path) const;
    // The file the window written to the recovery file was named after
    // when it was written (empty: it had never been saved).
    QString recoveryOrigin(const QString& recoveryFile) const;
    // A clean end of the program: the recovery files this run wrote or took
    // over go (once a write on its way has ended), and no round follows.
    void removeOwnRecoveryFiles();
    // The running auto-save timer, or null while auto-save is off.
    QTimer* autoSaveTimer() const;
    bool autoSaveRunning() const;

    // Emits interactModeChanged only when the mode really changes.
    void setInteractMode(WUserEventManager::InteractMode mode);
    // The user's right inside the program to change what all users share:
    // the folders must allow it and the setting "hasAccess" must be on.
    bool hasAllUserAccess() const;
    void toggleAllowAccess();
    int speechOnOff() const;
    void setSpeechOnOff(int type);
    // The language of the speech manager's current voice; UNKNOWN without one.
    WCml::Language currentSpeechLanguage() const;
    // ALL: whether recorded speech is configured at all; otherwise whether
    // the language has its own folder of recordings.
    bool sampledSpeechAvailable(WCml::Language language) const;
    void emitDialogQuitted();
    // Applies the zoom level of the defaults to the current document; there
    // is nothing to zoom while no document is open.
    void zoom();
    // Zooms a document widget to its own document's zoom.
    void zoom(WDesktopWidget* widget);

protected slots:
    void autoSaveSettingsChanged(bool enabled, int interval);
    void autoSaveComplete();
    void imageCacheSizeChanged(int sizeInK);
    void handleLanguageChange(int language);

protected:
    friend class WStartupAssembly; // makes the one instance
    friend class WSettingsAndDefaults;
    explicit WUserEventManager(QObject* parent);

    // Follows a change of application mode, before the application announces it.
    void handleApplicationModeChange();

    // The environment a document action goes into when the current one is
    // a design environment (after the user agreed to replace its
    // document); null for a document window of its own.
    WEnvironment* getEnvironmentForMerge(bool& proceed);

private:
    QString documentFilter() const;
    QString environmentFilter() const;
    QString extension(bool document) const;
    void saveFailed() const;
    QWidget* dialogParent() const;
    // Reads the file into the environment (merging into its writing
    // document) or, without one, into a document window; asks nothing.
    bool loadDocumentInto(WEnvironment* environment, const QString& filename);

    QPointer<QTimer> m_autoSaveTimer;
    QPointer<QThread> m_autoSaveThread;
    // Unsaved windows still to be written in this round, with their files.
    QList<QPair<QPointer<QMdiSubWindow>, QString>> m_autoSaveQueue;
    // The recovery file each window was last written to.
    QHash<const WEnvironment*, QString> m_recoveryFiles;
    // The recovery files this run wrote or took over when it recovered the
    // last run's work. Only these go when their windows have no unsaved
    // work any more: a file the last run left waits to be recovered.
    QSet<QString> m_ownRecoveryFiles;
    void startNextAutoSave();
    // A successful save by the user: the window's recovery file goes.
    void removeRecoveryFileOf(WEnvironment* environment, bool useMode);
    // Removes a recovery file with the note of the file it stands for.
    void removeRecoveryFile(const QString& file);
    // Notes in the settings which file the window written to the recovery
    // file is named after, so that a recovery gives it back its own name.
    void setRecoveryOrigin(const QString& recoveryFile, const QString& origin);
    QString recoveryOriginKey(const QString& recoveryFile) const;
    // The origins noted in this run, so that a round writes only changes.
    QHash<QString, QString> m_recoveryOrigins;

    // Re-announces the speak-after settings and the symbolisation mode once
    // the defaults have been read.
    void notifyGlobalObservers();

    QPointer<WHelpModule> m_helpModule;
    // The shipped user guide's window while it is open.
    QPointer<QDialog> m_userGuide;
    InteractMode m_interactMode = TextMode;
    QString m_recoveryFileBase;
    bool m_drawGrid = true;
    int m_nudgeAmount = 0;
    bool m_allowDrawableRotation = true;
    bool m_enforceDrawableMinimumSizes = false;
    bool m_restrictedDesktops = false;
    std::unique_ptr<WSettingsAndDefaults> m_settings;
    bool m_switchAccessStarted = false;

    // ---- Views, selection, text layout, speech and spelling settings, environment exchange ----
public:
    // The point-size steps of the size boxes: a size moves to the next step
    // up or down; sizes beyond the ends stay.
    static void getIncrementedPointSize(int* size, bool up);
    // A point size that suits a symbol size of the symbol-size steps; with
    // no symbol size (0 or less), the plain point-size step.
    static void getIncrementedPointSizeMatchGr(int* size, int graphicSize, bool up);
    // The symbol-size steps, in the sizes a user sees.
    static int incrementedGraphicStep(int size, bool up);
    // The highest indent the cursor's paragraph can take.
    int getMaxIndent() const;

public slots:
    void setWhiteboardMode(bool whiteboardMode);
    void changeViewMode(int mode);
    void zoom50();
    void zoom75();
    void zoom100();
    void zoom150();
    void zoom200();
    void zoomPage();
    void zoomIn();
    void zoomOut();
    void selectAll();
    void selectParagraph();
    void selectSentence();
    void selectWord();
    void capitaliseNextLetter();
    void stageCreate();
    void stageDelete();

    void toggleTextOnTop();
    // Whether the pictures of the second symbol set are installed, as
    // packages or folders in either resources folder.
    bool isVOVAvailable() const;

    void exportEnvironment();
    void importEnvironment();

    bool addWordToSpellingDict(QString word);
    bool checkSpellerIsOpen();
    void setShowSpellErrors(bool show);
    void refreshSpellErrors(bool recheck);
    void setSpeakAfterLetter(bool speak);
    void setSpeakAfterWord(bool speak);
    void setSpeakAfterSentence(bool speak);

    // 0 left, 1 centre, 2 right.
    void setParagraphAlign(int align);
    void setAlignLeft() { setParagraphAlign(0); }
    void setAlignCentre() { setParagraphAlign(1); }
    void setAlignRight() { setParagraphAlign(2); }
    void setNumberOfTabs(int columns, bool all);
    void increaseParaIndent();
    void setParaIndent(int value);
    void decreaseParaIndent();
    void setVleading(int value, bool all);
    void setHleading(int value, bool all);

private:
    // The paragraphs a paragraph action works on: every paragraph of the
    // given subdocument; without one, the highlighted paragraphs of the
    // cursor's subdocument, or the cursor's paragraph.
    void paragraphTargets(QList<class WParagraph*>& list, class WSubdocument* pSubDoc) const;

private slots:
    // Unpacks the archive into a temporary folder and copies what it holds
    // below the folder; false when the archive could not be unpacked or a
    // file could not be copied (importFailures() then names those files).
    bool importFromZipFile(const QString& zip, const QString& folder);
    // Copies the files and folders below source into destination; a file
    // already there is kept and links are never followed. False when
    // anything could not be copied.
    bool copyFileStructure(const QString& source, const QString& destination);

public:
    // The files the last zip import could not copy.
    const QList<QString>& importFailures() const { return m_importFailures; }

private:
    QList<QString> m_importFailures;

    // ---- Building environments, grid structure, printing and switch settings ----
public slots:
    // The creators run modally; what they made follows the mouse until the
    // user places it (nothing when the creator was cancelled).
    void createGrid();
    void createTray();
    void createTrayButton();
    void createTrayTextBox();
    // The configuration dialog of the first selected stack's grid or tray,
    // or of the first selected tray cell.
    void editGrid();
    void editTray();
    void editTrayCell();
    void chooseSidePanels();
    void showStagePropertiesDialog(WStage* pTargetStage);
    // Toggles the user-defined scan order of the one selected tray.
    void setUserDefScanOrder();
    void userDefScanModeChangedWrapper(bool on) { emit userDefScanModeChanged(on); }
    void clearBackgroundGraphic();
    // Asks first; deletes the selected drawables as one undo step.
    void deleteObjects();

    // The grid under the cursor (nothing selected) or the grid of the first
    // selected stack; which cells, rows or columns is the command's choice.
    void addGridColumnLeft();
    void addGridColumnRight();
    void deleteGridColumn();
    void addGridRowAbove();
    void addGridRowBelow();
    void deleteGridRow();
    void expandToFitGridCells();
    void tidyGridCells();
    // Only the first selected stack's grid: never the one at the cursor.
    void mergeGridCells();
    void splitGridCells();
    // Short names the menus of older interface files use.
    void split() { splitGridCells(); }
    void merge() { mergeGridCells(); }
    void expandToFit() { expandToFitGridCells(); }
    void removeCellGraphics();
    // A new grid or tray in a stack: from a cell asking for one (linked
    // from it when links can be made), or in the first selected stack.
    void newGridInContainer();
    void newFrameInContainer();

    // Printing the current environment's document: with the print dialog
    // first, or at once on the default printer.
    void printViaDialog();
    void printDirect();
    void backToContinuous();

    // The switch scanning an interface starts with.
    void setSwitchSettings(const WSwitchDetails& details);

protected slots:
    // A continuous document is laid out in pages first and printed on the
    // next event loop turn; back returns it to continuous view afterwards.
    void print(bool back);

protected:
    // Starts the interactive paste of a copy of a newly built drawable,
    // previewed at the size given.
    void insertNewDrawable(WDrawable* pDrawable, const QSize& size, int flags);

private:
    // The target of the grid structure actions, or null.
    WGrid* targetGrid(bool selectionOnly) const;
    template <typename Command>
    void gridAction(bool selectionOnly, bool macro);

    // ---- Character formatting, sizes, colours, qualifiers, pages, dialogs and switch access ----
public:
    // Stored text sizes are points times this factor; stored symbol
    // heights are the symbol-size steps times symbolStepUnits.
    static constexpr double pointUnits = 52.9125;
    static constexpr double symbolStepUnits = 187.5;

    // New text of a new document is made as the user's defaults say (the
    // document font, text size and symbol size of the preferences), not
    // as the caret of the document before left it.
    void applyNewDocumentDefaults();
    // The size given to pictures dropped into the current document later
    // (the symbol size dialog's "Future drop in Graphic").
    void setDropInGraphicSize(int size);

    // The subdocuments a character action works on: the cursor's in text
    // mode; in arrow mode the document cells of the first selected grid
    // with selected cells, each highlighted whole.
    QList<class WSubdocument*> formattingTargets();

public slots:
    // Explicit values over the highlight pieces of each target, or at the
    // cursor's word without a highlight.
    void setBold(bool value);
    void setItalic(bool value);
    void setUnderline(bool value);
    void setShadow(bool value);
    // Toggles: the opposite of what the highlight's start or the cursor shows.
    void setBold();
    void setItalic();
    void setUnderline();
    void setShadow();
    void setNormal();
    void setFontFacename(const QString& face);
    void setComicSans() { setFontFacename(QStringLiteral("Comic Sans MS")); }
    void setArial() { setFontFacename(QStringLiteral("Arial")); }
    void setTimesNew() { setFontFacename(QStringLiteral("Times New Roman")); }
    void setFontSize(const QString& points);
    void setFontSize(int points);
    void setFontSize22() { setFontSize(22); }
    void setFontSize30() { setFontSize(30); }
    void setFontSize36() { setFontSize(36); }
    // One point-size step up or down per highlight piece, or at the cursor.
    void changeFontSizeRelative(bool up);
    void changeFontSizeUp() { changeFontSizeRelative(true); }
    void changeFontSizeDown() { changeFontSizeRelative(false); }
    // Text and symbols one step together, over whole words.
    void changeAllSizeRelative(bool up);
    void changeAllSizeUp() { changeAllSizeRelative(true); }
    void changeAllSizeDown() { changeAllSizeRelative(false); }
    void fontDialog();
    void changeGraphicSizeRelative(bool up);
    void changeGraphicSizeUp() { changeGraphicSizeRelative(true); }
    void changeGraphicSizeDown() { changeGraphicSizeRelative(false); }
    // Sets a symbol size in the steps a user sees.
    void setGraphicSize(int step);
    // Asks for a symbol size for the text at the cursor (text mode) or for
    // the whole text of the selected cells (arrow mode).
    void symbolSizeDialog();
    // A symbol size (as a user sees it) for the subdocument: over its
    // highlight or the word at the cursor, or over its whole text.
    void applySymbolSize(int size, bool whole, WSubdocument* subdocument);
    // While the symbol size dialog is open: the size for every text it was
    // opened for (cells always whole), as one undo step.
    void previewSymbolSize(int size, bool whole);

    void setTextColour(const QColor& colour);
    void setLineColour(const QColor& colour);
    void showTextColourPalette();
    void showLineColourPalette();
    void cycleSkinTone();
    void toggleSymbolColour();
    // Recolours the symbol of the word at the cursor with the symbol
    // palette; the word keeps the new picture (see recolourSymbol).
    void showSymbolPalette();
    // Gives the word's first symbol the colour pairs (picture colour,
    // replacement) and keeps the recoloured picture as the word's own
    // wordlist entry, made its reading in one undo step; every paragraph
    // holding the word is symbolised again. False, changing nothing, when
    // the word has no picture, no text region with a wordlist store holds
    // it, or there are no pairs.
    bool recolourSymbol(WPicword* picword, const QList<QPair<QColor, QColor>>& pairs);

    void togglePlural();
    void toggleErEst();
    void toggleTense();
    void togglePronouns();
    void toggleDims();
    void toggleDemos();
    // Words as text or as symbols (F10).
    void toggleTextSymbolMode();
    void processF10() { toggleTextSymbolMode(); }
    // Colours the words of the cursor's paragraph that are that part of
    // speech; "POS_UNDEFINED" colours every word.
    void markPartOfSpeech(const QString& partOfSpeech, const QColor& colour);
    void showNouns();
    void showVerbs();
    void clearPOSMarks();
    // Asks before the symbols of a document with text change; refused in
    // use mode for an environment with stages.
    void changeCurrentSymbolSet(int set);
    // The symbol display and qualifier settings dialogs: on OK the choice
    // goes to the places picked in the dialog, as one undo step.
    void symbolDisplay();
    void qualifierSettings();

public:
    // Places of the apply-to choice, as mask bits: 1 the writing document,
    // 2, 4, 8, 16 the stages at the north, south, east and west borders.
    // Flags are the dialogs' sums of their answers (see the dialogs); a
    // stage's own settings change through its stage command, the text of
    // every region listed through range commands.
    void changeQualifiersInSubDocs(const QList<WSubdocument*>& subdocuments, int flags, int mask);
    void changeSymbolDisplayInSubDocs(const QList<WSubdocument*>& subdocuments, int flags, int mask, int skinTone,
                                      const QColor& lineColour);
    // The text regions of the places the mask names, in mask order.
    static QList<WSubdocument*> subdocumentsOfPlaces(int mask);

public slots:

    // Pages of the current document: in page view the first page shown
    // moves; in continuous view the cursor moves.
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void gotoPage();
    // F9: the next symbol alternative of the word at the cursor; F11:
    // re-texting the highlighted words or the word at the cursor.
    void processF9();
    void processF11();
    void restoreDesignInterface();
    void restoreWriteInterface();
    void showConfigurator();
    void showWordlistsDialog();
    void showSaveWordlistChangesDialog();
    void showThumbnailSizeDialog();
    void leadingDialog();
    void numberOfTabsDialog();
    void showBasicParagraphSettingsDialog();
    void pageSetup();

    // Paragraph layout over the highlighted paragraphs or the cursor's.
    void toggleBullet();
    void setWrap(int wrap);
    void setAlignGr(int align);

    void spellCheck();
    void editDictionary();
    void editExtraSpell();
    // Opens a help sheet, only a .pdf file; the manual when none is named.
    void helpSheets();
    bool openHelpSheet(const QString& file);
    void producePdfDoc();
    void newWordList();

    // Switching on needs a current environment with a home stackable.
    void setSwitchAccess(bool enable);
    WSwitchDetails currentSwitchDetails() const;
    // In use mode: the switch settings a customised interface starts with
    // (setSwitchSettings), then switch access on, which is then
    // also taken up again by every environment loaded later.
    void setAndStartUpSwitchSettings(const WSwitchDetails& details);
    // An extended symbol chooser shows its extra controls.
    void symbolChooserExtraControlsCheck();

private:
    void characterAction(int criterion, bool value);
    void informRestoreFailed(const QString& text) const;
    void characterToggle(int criterion);
    void qualifierToggle(int criterion);
    // Runs a dialog a higher layer provides; false when none is provided
    // or it was cancelled.
    bool runDialog(const QString& name, QVariantMap& values);
    // Switch access dialogs
public slots:
    // The switch options, with switch access off while the dialog is open
    // and as it was afterwards.
    void configureSwitchOptions();
    // The on-selection and auditory cue dialogs of the cells a context menu
    // was opened on (the menu that holds the triggering action names its
    // target in the property "targetDrawable"), else of the selected cells.
    void showSwitchOnSelectionActionDlg();
    void showSwitchSoundActionDlg();

private:
    // Those cells, each once.
    QList<WDrawable*> switchDialogCells() const;

    // What the symbol size dialog works on while it is open.
    QList<QPointer<WSubdocument>> m_symbolSizeTargets;
    bool m_symbolSizeCells = false;
    // ---- shellui: speaking and voices, for the "speech" actions ----
public slots:
    // The sentence at the cursor; with a highlight (and nothing being
    // spoken), the highlight widened to whole words.
    void speakCurrentSentence();
    // What the cursor's region spoke last, again (not while speaking).
    void repeatSpeech();
    // The voice chooser and the voice speed dialogs, run by name
    // ("voiceChooser", "voiceSpeed"); each ends with dialogQuitted.
    void selectVoice();
    void voiceSpeed();
};
