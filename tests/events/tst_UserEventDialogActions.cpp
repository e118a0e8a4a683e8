/*
 * Qt Test cases that run the event manager's symbol size, qualifier, symbol display, thumbnail
 * size and new wordlist actions, answer their dialogs from code, and check the words, the undo
 * stack or the recorded calls afterwards. Before a data row runs, init builds a fresh document in
 * a window, makes m_stack the current undo stack and registers WOneEnvironment; cleanup takes this
 * down again. Real dialogs are answered by a WModalAnswer callback while the manager's call is
 * still running, whereas the qualifier and display cases register a callback in place of the
 * dialog. Services, providers and settings outlive a single case, so a case withdraws or restores
 * what it registered.
 */
#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "PellixGuiApp.h"
#include "WActionDialogProviders.h"
#include "WAbstractStageSettings.h"
#include "WActionDialogs.h"
#include "WSettingsAndDefaults.h"
#include "WCursorManager.h"
#include "WCreateWordlist.h"
#include "WDummyWordlistStore.h"
#include "WGraphicBrowser.h"
#include "WInterfaceManager.h"
#include "WThumbnailSizeDialog.h"
#include "WDocumentRange.h"
#include "WDrawableEnvironments.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WSymbolSize.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QSlider>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace {
// One environment window holding the test's document, so that the actions
// that look through the current environment find it.
// The application's wordlist store as far as a new topic wordlist goes:
// records the topic wordlists it is asked to create.
class WTopicRecordingStore : public WDummyWordlistStore
{
public:
    // Mutable so that the const reader created() can take it too. Creation may run on a worker
    // thread while the test thread reads the list.
    mutable QMutex lock;
    QStringList topics;
    bool createWordlist(const WSymboliserCredentials&, const QString& name, WWordlistInfo::Context context,
                        const QList<WWordlistEntry>&, QUuid& newWordlist, QString&) override
    {
        QMutexLocker locker(&lock);
        // Other contexts succeed as well but leave no trace, so created() answers only for topic
        // wordlists.
        if (context == WWordlistInfo::Topic)
            topics << name;
        // A fresh id and a true result make the creation look successful to the caller, which is
        // what lets the dialog close by itself.
        newWordlist = QUuid::createUuid();
        return true;
    }
    // Success with nothing added to the list: the store has no wordlists to report.
    bool enumerateWordlists(const WSymboliserCredentials&, WWordlistInfoList&, QString&) override { return true; }
    QStringList created() const
    {
        // The list is copied while the lock is held, so the caller can compare it without locking.
        QMutexLocker locker(&lock);
        return topics;
    }
};

// Names the one window as the owner of whatever object is asked about, so the writing document and
// the extra stage documents both count as lying in the current environment. The window pointer is
// borrowed: init sets it before registering the object, and cleanup clears it.
class WOneEnvironment : public WDrawableEnvironments
{
public:
    QWidget* window = nullptr;
    QObject* owner(const QObject*) const override { return window; }
    bool isEnvironment(const QObject* object) const override { return object == window; }
    bool trackMouse(QObject*, const QPoint&) override { return false; }
    bool childWidgetMouseRelease(QObject*, Qt::MouseButton, const QPoint&) override { return false; }
    QWidget* currentEnvironmentWidget() const override { return window; }
    WDrawable* containerAt(const QPoint&, const QString&, const QString&) override { return nullptr; }
    void registerStack(WDrawableStack*) override {}
    QColor scanIndicatorColor(const QObject*) const override { return QColor(); }
};

// The writing document and one stage (north) for the display and
// qualifier dialogs; stage commands are counted, not run.
class WOneStagePlaces : public WAbstractStageSettings
{
public:
    // QPointers, so a document that has been deleted reads as null and subdocuments() then gives
    // an empty list for its place.
    QPointer<WSubdocument> writing;
    QPointer<WSubdocument> north;
    QList<int> qualifierStages;
    QList<QList<int>> qualifierValues;
    QList<int> displayStages;
    QList<int> displayValues;
    QList<WSubdocument*> subdocuments(int place) const override
    {
        // Place 0 is the writing document and place 4 the north stage. The two command methods
        // below accept position 4 only, so the writing document never adds to the counts.
        if (place == 0 && writing)
            return {writing.data()};
        if (place == 4 && north)
            return {north.data()};
        return {};
    }
    QUndoCommand* qualifierCommand(int position, int plurals, int erEst, int tense, int pronouns, int dims,
                                   int demos) override
    {
        // Null means no command for this position, and nothing is recorded, so the size of
        // qualifierStages is exactly the number of commands handed out.
        if (position != 4)
            return nullptr;
        qualifierStages << position;
        qualifierValues << QList<int>{plurals, erEst, tense, pronouns, dims, demos};
        // A bare QUndoCommand changes nothing when done or undone. It only stands in the undo
        // step, so any change to the words comes from the manager's own commands.
        return new QUndoCommand;
    }
    QUndoCommand* displayCommand(int position, int inColour, int lineColourSwitch, int skinToneSwitch, int skinTone,
                                 const QColor&) override
    {
        if (position != 4)
            return nullptr;
        displayStages << position;
        // Replaced on each accepted call, unlike displayStages, which grows. Index 1 is
        // lineColourSwitch, which symbolDisplayDialog checks.
        displayValues = {inColour, lineColourSwitch, skinToneSwitch, skinTone};
        return new QUndoCommand;
    }
};

// What the symbol-size dialog is to do once it shows.
enum class SizeAnswer { Ok, PreviewThenCancel, PreviewThenOk, FutureDropIn };
} // namespace

// The symbol size dialog of the user event manager on a document inside an
// environment: OK, each preview and Cancel as undo steps. Words are rebuilt
// by every change, so the test reads them afresh after each step.
class tst_UserEventDialogActions : public QObject
{
    Q_OBJECT

    WUserEventManager* m_events = nullptr;
    // One stack for all cases, made current in init and detached in cleanup. The step counts in
    // the tests hold only because it is cleared once the setup text has been typed.
    QUndoStack m_stack;
    WOneEnvironment m_environment;
    std::unique_ptr<QWidget> m_window;
    // Becomes null by itself if the document is deleted, so it never dangles between rows.
    QPointer<WSubdocument> m_doc;

    // Every word's symbol height, paragraph by paragraph.
    QList<int> heights() const
    {
        // A word that has gone gives -2 instead of being skipped, so the positions in the list
        // still match the words. symbolSizeDialog relies on this when it treats entry 0 as the
        // cursor's word.
        QList<int> out;
        for (WParagraph* paragraph : m_doc->listParagraphs())
            for (const QPointer<WPicword>& picword : paragraph->listPicwords())
                out << (picword ? picword->potentialSymbolHeight() : -2);
        return out;
    }
private slots:
    void init();
    void cleanup();

    void symbolSizeDialog_data();
    void symbolSizeDialog();
    void qualifierSettingsDialog_data();
    void qualifierSettingsDialog();
    void symbolDisplayDialog_data();
    void symbolDisplayDialog();
    void thumbnailSizeDialogChangesTheBrowser_data();
    void thumbnailSizeDialogChangesTheBrowser();
    void newWordListDialog_data();
    void newWordListDialog();

private:
    // Each word's value of one qualifier or display switch, every region.
    QList<int> wordValues(WSubdocument* doc, int (*value)(const WPicword&)) const
    {
        // Null and empty words are left out, unlike in heights(). Two results can be compared
        // entry by entry only while the number of non-empty words stays the same.
        QList<int> out;
        for (WParagraph* paragraph : doc->listParagraphs())
            for (const QPointer<WPicword>& picword : paragraph->listPicwords())
                if (picword && !picword->isEmpty())
                    out << value(*picword);
        return out;
    }
};

void tst_UserEventDialogActions::init()
{
    // Without the application object no window can be made. A skip in init also keeps the test
    // function of this row from running.
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    m_events = WUserEventManager::mgr();
    QVERIFY(m_events);
    QVERIFY(WUndoManager::mgr());
    // Done before the text is typed, so that what the typing records lands on the test's own
    // stack, where the clear at the end of init removes it.
    WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
    m_events->setInteractMode(WUserEventManager::TextMode);
    m_window = std::make_unique<QWidget>();
    // The environment must know the window before it is registered, as its answers all come from
    // this pointer.
    m_environment.window = m_window.get();
    WServiceRegistry::provide<WDrawableEnvironments>(&m_environment);
    m_doc = new WSubdocument(m_window.get(), nullptr, true);
    m_doc->placeCursor(0, 0);
    // Two line breaks give three paragraphs, which the next line checks. The first holds several
    // words, so a change to the cursor's word alone can be told from a change to the whole text.
    m_doc->processStringInput(QStringLiteral("one two. three four\nb\nc"));
    QCOMPARE(m_doc->listParagraphs().size(), 3);
    // Drops any steps left by the typing, so each test counts from zero.
    m_stack.clear();
}

void tst_UserEventDialogActions::cleanup()
{
    // Both managers are tested for null because cleanup also has to cope with an init that stopped
    // early.
    if (WUndoManager::mgr())
        WUndoManager::mgr()->setCurrentUndoStack(nullptr);
    // The steps may refer to words of the document, so they go while the document still exists.
    // The cursor is cleared before the window is deleted for the same reason.
    m_stack.clear();
    if (WCursorManager::mgr())
        WCursorManager::mgr()->clearCursor();
    m_window.reset();
    WServiceRegistry::withdraw<WDrawableEnvironments>(&m_environment);
    m_environment.window = nullptr;
}

void tst_UserEventDialogActions::symbolSizeDialog_data()
{
    // The enum travels as an int column and is cast back to SizeAnswer in the test.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("undoAfter");
    // Which words take the new size: the cursor's word, or every word.
    QTest::addColumn<bool>("allWords");
    QTest::newRow("ok at the cursor") << int(SizeAnswer::Ok) << false << false << false;
    QTest::newRow("ok on the whole text") << int(SizeAnswer::Ok) << true << false << true;
    // In the two cancel rows and the drop-in row the test returns before it reads allWords;
    // undoAfter matters only in rows that get past those returns.
    QTest::newRow("preview then cancel, cursor") << int(SizeAnswer::PreviewThenCancel) << false << false << false;
    QTest::newRow("preview then cancel, whole") << int(SizeAnswer::PreviewThenCancel) << true << false << true;
    QTest::newRow("undo after ok at the cursor") << int(SizeAnswer::Ok) << false << true << false;
    QTest::newRow("undo after ok on the whole text") << int(SizeAnswer::Ok) << true << true << true;
    QTest::newRow("preview then ok, cursor") << int(SizeAnswer::PreviewThenOk) << false << false << false;
    // A size for pictures dropped in later: no word changes, nothing to undo.
    QTest::newRow("future drop in graphic") << int(SizeAnswer::FutureDropIn) << false << false << false;
}

void tst_UserEventDialogActions::symbolSizeDialog()
{
    QFETCH(int, answer);
    QFETCH(bool, whole);
    QFETCH(bool, undoAfter);
    QFETCH(bool, allWords);
    // Puts the cursor in the first word, which is why expected[0] is the entry that changes when
    // the whole text is not chosen.
    m_doc->placeCursor(0, 0);
    QVERIFY(WCursorManager::mgr()->cursorPosition().isValid());
    const WCursorPosition opened = WCursorManager::mgr()->cursorPosition();
    const int dropInBefore = m_doc->dropInGrSize();
    const QList<int> before = heights();
    // New words take the last size chosen: a size above every word's.
    const int size = int(*std::max_element(before.begin(), before.end()) / WUserEventManager::symbolStepUnits) + 2;
    // Turns steps into height units, rounded to the nearest whole unit. If the tallest word were
    // 3.4 steps high, size would be 3 + 2 = 5, more than one step above it. The list of heights
    // must not be empty for this; the text typed in init sees to that.
    const int height = int(size * WUserEventManager::symbolStepUnits + 0.5);
    // No word has the new height yet, so finding it later proves a change, and its absence in the
    // drop-in row proves there was none.
    QVERIFY(!before.contains(height));

    WActionDialogProviders::provideAll();
    bool shown = false;
    // -1 means that no preview was taken, which cannot be mistaken for the expected 0 or 1.
    int stepsAfterPreview = -1;
    WCursorPosition cursorAfterPreview;
    // Tied to this case, so that a dialog never shown here leaves no
    // answer behind for a later case.
    const WModalAnswer<WSymbolSize> answering([&](WSymbolSize& dialog) {
        shown = true;
        dialog.setGraphicSize(size);
        dialog.setWholeDocument(whole);
        if (SizeAnswer(answer) == SizeAnswer::FutureDropIn)
            dialog.findChild<QRadioButton*>(QStringLiteral("dropInGr"))->setChecked(true);
        // The cursor taken elsewhere while the dialog is open (the preview
        // of the whole text moves it too): each button puts it back.
        m_doc->placeCursor(2, 0);
        // All answers but plain OK press the preview button first, the drop-in one included.
        if (SizeAnswer(answer) != SizeAnswer::Ok) {
            dialog.apply();
            // Read here, inside the callback, because closing the dialog may change the stack
            // again.
            stepsAfterPreview = m_stack.count();
            cursorAfterPreview = WCursorManager::mgr()->cursorPosition();
            // Moved away a second time, so that OK or Cancel has to bring the cursor back itself
            // and cannot profit from the preview having done so.
            m_doc->placeCursor(2, 0);
        }
        if (SizeAnswer(answer) == SizeAnswer::PreviewThenCancel)
            dialog.reject();
        else
            dialog.accept();
    });
    // Returns only when the callback has closed the dialog, so shown and the preview values are
    // filled in by then.
    m_events->symbolSizeDialog();
    // Comes before the checks, since a failing QVERIFY or QCOMPARE returns at once and would leave
    // the providers registered for later cases.
    WActionDialogProviders::withdrawAll();
    QVERIFY(shown);
    QVERIFY(WCursorManager::mgr()->cursorPosition() == opened);
    if (SizeAnswer(answer) != SizeAnswer::Ok) {
        QVERIFY(cursorAfterPreview == opened);
        // A preview is one undo step of its own, except for the drop-in size, which touches no
        // word.
        QCOMPARE(stepsAfterPreview, SizeAnswer(answer) == SizeAnswer::FutureDropIn ? 0 : 1);
    }
    if (SizeAnswer(answer) == SizeAnswer::FutureDropIn) {
        // No word takes the size (the words may be made again as the cursor
        // moves through the text: their number is not compared).
        QVERIFY(!heights().contains(height));
        QCOMPARE(m_stack.count(), 0);
        QCOMPARE(m_doc->dropInGrSize(), size);
        return;
    }
    // A size given to words must leave the size for later pictures alone.
    QCOMPARE(m_doc->dropInGrSize(), dropInBefore);

    if (SizeAnswer(answer) == SizeAnswer::PreviewThenCancel) {
        // The index is compared, not the count: an undone preview may still lie on the stack as a
        // step to redo, and index 0 says that none is in force.
        QCOMPARE(m_stack.index(), 0);
        QCOMPARE(heights(), before);
        return;
    }
    QList<int> expected = before;
    if (allWords)
        expected.fill(height);
    else
        expected[0] = height;
    QCOMPARE(heights(), expected);
    // OK is one undo step (on top of a preview of the same size).
    QCOMPARE(m_stack.index(), SizeAnswer(answer) == SizeAnswer::PreviewThenOk ? 2 : 1);
    // Used by plain OK rows only, where the index is 1, so a single undo must bring back all the
    // old heights.
    if (undoAfter) {
        m_stack.undo();
        QCOMPARE(heights(), before);
        QCOMPARE(m_stack.index(), 0);
    }
}

namespace {
// Plain functions with one signature, so that wordValues can take any of them as a pointer. The
// yes/no readers turn their answer into 1 or 0 to compare with the int columns.
int wordPlurals(const WPicword& p) { return p.seePlurals(); }
int wordTense(const WPicword& p) { return p.seeTense(); }
int wordDims(const WPicword& p) { return p.seeDims(); }
int wordPronouns(const WPicword& p) { return p.seePronouns(); }
int wordShowsSymbols(const WPicword& p) { return p.showSymbols() ? 1 : 0; }
int wordInColour(const WPicword& p) { return p.showColour() ? 1 : 0; }
int wordSkin(const WPicword& p) { return p.skinTone(); }
} // namespace

void tst_UserEventDialogActions::qualifierSettingsDialog_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("flags");
    // 1 chooses the writing document, 2 the north stage and 3 both.
    QTest::addColumn<int>("mask");
    // Expected per word: plurals, tense, diminutives, pronouns; -2 for "as
    // before"; in the writing document and in the north stage.
    QTest::addColumn<QList<int>>("writing");
    QTest::addColumn<QList<int>>("north");
    QTest::addColumn<int>("stageCommands");
    // Each term is the "leave as it is" choice of one switch, and a row swaps the terms it wants
    // to change. "plurals off" has 0 in place of 2; "north stage only" also has 8 in place of 16,
    // which turns tense on.
    const int leaveAll = 2 + 16 + 128 + 2048 + 16384;
    QTest::newRow("plurals off, document") << int(WCml::English_UK) << 0 + 16 + 128 + 2048 + 16384 << 1
                                           << QList<int>{0, -2, -2, -2} << QList<int>{-2, -2, -2, -2} << 0;
    // 1 turns plurals on and 4 turns tense off, hence the expected 1, 0, -2, -2 for the writing
    // document.
    QTest::newRow("plurals on, tense off, document") << int(WCml::English_UK) << 1 + 4 + 128 + 2048 + 16384 << 1
                                                     << QList<int>{1, 0, -2, -2} << QList<int>{-2, -2, -2, -2} << 0;
    // Extra 1 of a Dutch document means diminutives; pronouns untouched.
    QTest::newRow("Dutch extra 1 on") << int(WCml::Dutch) << 2 + 16 + 128 + 1024 + 16384 << 1
                                      << QList<int>{-2, -2, 1, -2} << QList<int>{-2, -2, -2, -2} << 0;
    // Extra 1 of an English document means nothing.
    QTest::newRow("English extra 1 ignored") << int(WCml::English_UK) << 2 + 16 + 128 + 1024 + 16384 << 1
                                             << QList<int>{-2, -2, -2, -2} << QList<int>{-2, -2, -2, -2} << 0;
    // The last two terms are both swapped, and an Italian document uses both: diminutives become 0
    // and pronouns 1.
    QTest::newRow("Italian extras") << int(WCml::Italian) << 2 + 16 + 128 + 1024 + 4096 << 1
                                    << QList<int>{-2, -2, 0, 1} << QList<int>{-2, -2, -2, -2} << 0;
    // Only the north stage: its text and its own settings, not the document.
    QTest::newRow("north stage only") << int(WCml::English_UK) << 0 + 8 + 128 + 2048 + 16384 << 2
                                      << QList<int>{-2, -2, -2, -2} << QList<int>{0, 1, -2, -2} << 1;
    // Plurals go on in both regions while the stage supplies one command. The test still expects a
    // single undo step for the two regions together.
    QTest::newRow("document and north") << int(WCml::English_UK) << 1 + 16 + 128 + 2048 + 16384 << 3
                                        << QList<int>{1, -2, -2, -2} << QList<int>{1, -2, -2, -2} << 1;
    // Both regions are chosen but no switch is, so the stage must not even be asked for a command
    // that counts.
    QTest::newRow("everything left") << int(WCml::English_UK) << leaveAll << 3 << QList<int>{-2, -2, -2, -2}
                                     << QList<int>{-2, -2, -2, -2} << 0;
}

void tst_UserEventDialogActions::qualifierSettingsDialog()
{
    QFETCH(int, language);
    QFETCH(int, flags);
    QFETCH(int, mask);
    QFETCH(QList<int>, writing);
    QFETCH(QList<int>, north);
    QFETCH(int, stageCommands);
    // A child of the main window, but on the stack: it is destroyed at the end of the test, before
    // cleanup deletes its parent, and takes itself off the parent's list of children.
    QWidget stageWindow(m_window.get());
    QPointer<WSubdocument> stage = new WSubdocument(&stageWindow, nullptr, true);
    stage->placeCursor(0, 0);
    stage->processStringInput(QStringLiteral("dogs ran "));
    // The text typed into the stage may have left steps too; only those of the action are to be
    // counted.
    m_stack.clear();
    WOneStagePlaces places;
    places.writing = m_doc;
    places.north = stage;
    WServiceRegistry::provide<WAbstractStageSettings>(&places);
    // The settings belong to the event manager and outlive the row, so the language is kept here
    // and put back before the first check.
    const WCml::Language languageBefore = m_events->settings().language();
    m_events->settings().setLanguage(WCml::Language(language));
    int askedLanguage = -1;
    // Stands in for the dialog: it notes the language it is given, fills in the row's answer and
    // returns true. It captures locals by reference, so it must be withdrawn before the function
    // ends.
    WActionDialogs::provide(QStringLiteral("qualifierSettings"), [&](QWidget*, QVariantMap& values) {
        askedLanguage = values.value(QStringLiteral("language"), -1).toInt();
        values.insert(QStringLiteral("flags"), flags);
        values.insert(QStringLiteral("mask"), mask);
        return true;
    });
    using Reader = int (*)(const WPicword&);
    // The order matches the four entries of the expected lists, because expected() pairs them by
    // index.
    const Reader readers[4] = {wordPlurals, wordTense, wordDims, wordPronouns};
    // One list per switch, each with one value per non-empty word.
    auto snapshot = [&](WSubdocument* doc) {
        QList<QList<int>> out;
        for (Reader r : readers)
            out << wordValues(doc, r);
        return out;
    };
    const QList<QList<int>> writingBefore = snapshot(m_doc);
    const QList<QList<int>> northBefore = snapshot(stage);

    m_events->qualifierSettings();
    WActionDialogs::withdraw(QStringLiteral("qualifierSettings"));
    WServiceRegistry::withdraw<WAbstractStageSettings>(&places);
    m_events->settings().setLanguage(languageBefore);
    // Still -1 if the callback was never called, so this also proves that the dialog was asked
    // for.
    QCOMPARE(askedLanguage, language);

    // -2 keeps the old values of a switch, and any other number is expected in all words. For 0,
    // -2, -2, -2 and two words the first list becomes 0, 0 and the other three stay as they were.
    auto expected = [](const QList<QList<int>>& before, const QList<int>& want) {
        QList<QList<int>> out = before;
        for (int i = 0; i < 4; ++i)
            if (want.at(i) != -2)
                out[i].fill(want.at(i));
        return out;
    };
    QCOMPARE(snapshot(m_doc), expected(writingBefore, writing));
    QCOMPARE(snapshot(stage), expected(northBefore, north));
    QCOMPARE(places.qualifierStages.size(), stageCommands);
    // The region's own switch, for the words typed next.
    if (writing.at(0) != -2)
        QCOMPARE(int(m_doc->seePlurals()), writing.at(0));
    const bool changed = writing != QList<int>{-2, -2, -2, -2} || north != QList<int>{-2, -2, -2, -2};
    // One undo step, which puts every word back.
    QCOMPARE(m_stack.count(), changed ? 1 : 0);
    if (changed) {
        // The stage's own command does nothing here, so the words of both regions must be restored
        // by the rest of this one step.
        m_stack.undo();
        QCOMPARE(snapshot(m_doc), writingBefore);
        QCOMPARE(snapshot(stage), northBefore);
    }
}

void tst_UserEventDialogActions::symbolDisplayDialog_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("skinTone");
    // Expected per word: shows symbols, in colour, skin tone; -2 as before.
    QTest::addColumn<QList<int>>("writing");
    QTest::addColumn<QList<int>>("north");
    QTest::addColumn<int>("stageCommands");
    // The row with everything left has 2, 16, 64 and 256. Here 0 replaces 2 and hides the symbols;
    // "monochrome" has 4 in place of 16, and "skin tone 3" has 128 in place of 256. The 64 stays
    // in all rows, and so does the line colour.
    QTest::newRow("symbols off") << 0 + 16 + 64 + 256 << 1 << -1 << QList<int>{0, -2, -2} << QList<int>{-2, -2, -2}
                                 << 0;
    QTest::newRow("monochrome") << 2 + 4 + 64 + 256 << 1 << -1 << QList<int>{-2, 0, -2} << QList<int>{-2, -2, -2} << 0;
    QTest::newRow("skin tone 3") << 2 + 16 + 64 + 128 << 1 << 3 << QList<int>{-2, -2, 3} << QList<int>{-2, -2, -2}
                                 << 0;
    QTest::newRow("north only, monochrome") << 2 + 4 + 64 + 256 << 2 << -1 << QList<int>{-2, -2, -2}
                                            << QList<int>{-2, 0, -2} << 1;
    // Leaving everything: nothing happens, whatever the places.
    QTest::newRow("everything left") << 2 + 16 + 64 + 256 << 3 << 4 << QList<int>{-2, -2, -2}
                                     << QList<int>{-2, -2, -2} << 0;
}

void tst_UserEventDialogActions::symbolDisplayDialog()
{
    QFETCH(int, flags);
    QFETCH(int, mask);
    QFETCH(int, skinTone);
    QFETCH(QList<int>, writing);
    QFETCH(QList<int>, north);
    QFETCH(int, stageCommands);
    QWidget stageWindow(m_window.get());
    QPointer<WSubdocument> stage = new WSubdocument(&stageWindow, nullptr, true);
    stage->placeCursor(0, 0);
    stage->processStringInput(QStringLiteral("dogs ran "));
    m_stack.clear();
    WOneStagePlaces places;
    places.writing = m_doc;
    places.north = stage;
    WServiceRegistry::provide<WAbstractStageSettings>(&places);
    QObject* shownOn = nullptr;
    WActionDialogs::provide(QStringLiteral("symbolDisplay"), [&](QWidget*, QVariantMap& values) {
        // Kept as a plain QObject pointer, only to compare it with the document after the action.
        shownOn = values.value(QStringLiteral("subdocument")).value<QObject*>();
        values.insert(QStringLiteral("flags"), flags);
        values.insert(QStringLiteral("mask"), mask);
        values.insert(QStringLiteral("skinTone"), skinTone);
        // A colour is offered in all rows although none asks for it, so a region that took it
        // regardless of the flags would show up in the line colour check.
        values.insert(QStringLiteral("lineColour"), QColor(Qt::red));
        return true;
    });
    using Reader = int (*)(const WPicword&);
    // Same order as the three entries of the expected lists.
    const Reader readers[3] = {wordShowsSymbols, wordInColour, wordSkin};
    auto snapshot = [&](WSubdocument* doc) {
        QList<QList<int>> out;
        for (Reader r : readers)
            out << wordValues(doc, r);
        return out;
    };
    const QList<QList<int>> writingBefore = snapshot(m_doc);
    const QList<QList<int>> northBefore = snapshot(stage);
    const QColor lineBefore = m_doc->symbolLineColour();

    m_events->symbolDisplay();
    WActionDialogs::withdraw(QStringLiteral("symbolDisplay"));
    WServiceRegistry::withdraw<WAbstractStageSettings>(&places);
    // The dialog opens on the writing document's main text.
    QCOMPARE(shownOn, m_doc.data());

    auto expected = [](const QList<QList<int>>& before, const QList<int>& want) {
        QList<QList<int>> out = before;
        for (int i = 0; i < 3; ++i)
            if (want.at(i) != -2)
                out[i].fill(want.at(i));
        return out;
    };
    QCOMPARE(snapshot(m_doc), expected(writingBefore, writing));
    QCOMPARE(snapshot(stage), expected(northBefore, north));
    // The line colour was left: no region takes the colour offered.
    QCOMPARE(m_doc->symbolLineColour(), lineBefore);
    QCOMPARE(places.displayStages.size(), stageCommands);
    // displayValues is empty when the stage made no command, so at(1) may be read only behind this
    // test. There -1 stands for a line colour that is left alone.
    if (stageCommands)
        QCOMPARE(places.displayValues.at(1), -1);
    const bool changed = writing != QList<int>{-2, -2, -2} || north != QList<int>{-2, -2, -2};
    QCOMPARE(m_stack.count(), changed ? 1 : 0);
    if (changed) {
        m_stack.undo();
        QCOMPARE(snapshot(m_doc), writingBefore);
        QCOMPARE(snapshot(stage), northBefore);
    }
}

void tst_UserEventDialogActions::thumbnailSizeDialogChangesTheBrowser_data()
{
    // The size is both the slider position set in the dialog and the display size expected of the
    // browser.
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("settleFirst");
    // OK right after the move, and after the move has been seen.
    QTest::newRow("extra large, OK at once") << int(WGraphicBrowser::ExtraLarge) << false;
    QTest::newRow("tiny, OK at once") << int(WGraphicBrowser::Tiny) << false;
    QTest::newRow("small, OK later") << int(WGraphicBrowser::Small) << true;
}

void tst_UserEventDialogActions::thumbnailSizeDialogChangesTheBrowser()
{
    QFETCH(int, size);
    QFETCH(bool, settleFirst);
    WInterfaceManager* interface = WInterfaceManager::mgr();
    QVERIFY(interface);
    // The browser in use before, put back afterwards. As a QPointer it turns null if that widget
    // is deleted in the meantime.
    QPointer<QWidget> before = interface->graphicBrowser();
    WGraphicBrowser browser;
    // The browser must start at another size, or the final check would pass without any change.
    // Failing here is still harmless to later cases, as nothing has been registered yet.
    QVERIFY(int(browser.itemDisplaySize()) != size);
    interface->setGraphicBrowser(&browser);
    WActionDialogProviders::provideAll();
    bool shown = false;
    // Tied to this case, so that a dialog never shown here leaves no
    // answer behind for a later case.
    const WModalAnswer<WThumbnailSizeDialog> answering([&](WThumbnailSizeDialog& dialog) {
        shown = true;
        dialog.slider()->setValue(size);
        // Lets events caused by the slider move run before OK. Without it, OK follows at once and
        // must apply the new size itself.
        if (settleFirst)
            QCoreApplication::processEvents();
        dialog.accept();
    });
    m_events->showThumbnailSizeDialog();
    WActionDialogProviders::withdrawAll();
    // Must happen before this function returns, since the browser is a local object and the
    // manager would keep a pointer to it.
    interface->setGraphicBrowser(before);
    QVERIFY(shown);
    QCOMPARE(int(browser.itemDisplaySize()), size);
}

void tst_UserEventDialogActions::newWordListDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("create"); // "Create wordlist", else Cancel
    QTest::newRow("create") << "Garden birds" << true;
    // The spaces at both ends must survive: the store has to receive the name exactly as typed.
    QTest::newRow("create, name as typed") << " Trip 2 " << true;
    QTest::newRow("cancel") << "Garden birds" << false;
}

void tst_UserEventDialogActions::newWordListDialog()
{
    QFETCH(QString, name);
    QFETCH(bool, create);
    WTopicRecordingStore store;
    // Registered under the abstract type, which is the type the withdrawal further down has to
    // name as well.
    WServiceRegistry::provide<WAbstractWordlistStore>(&store);
    WActionDialogProviders::provideAll();
    bool shown = false;
    // Tied to this case, so that a dialog never shown here leaves no
    // answer behind for a later case.
    const WModalAnswer<WCreateWordlist> answering([&](WCreateWordlist& dialog) {
        shown = true;
        // Typed as key presses, so the name passes through the line edit's own input handling.
        QTest::keyClicks(dialog.nameEdit(), name);
        if (create)
            QTest::mouseClick(dialog.createButton(), Qt::LeftButton);
        else
            dialog.reject();
    });
    // Should the dialog never close by itself, end the run rather than hang.
    bool timedOut = false;
    // Context object of the timer. It is destroyed when the function ends, which cancels a pending
    // shot, so the callback cannot write to timedOut after that local has gone.
    QObject guard;
    QTimer::singleShot(5000, &guard, [&timedOut] {
        // The cast gives null when there is no modal window or it is another dialog, and the timer
        // then does nothing.
        if (auto* dialog = qobject_cast<WCreateWordlist*>(QApplication::activeModalWidget())) {
            timedOut = true;
            dialog->reject();
        }
    });
    m_events->newWordList();
    WActionDialogProviders::withdrawAll();
    QVERIFY(shown);
    QVERIFY2(!timedOut, "the store's answer should close the dialog");
    // Keeps the event loop running for a moment while the store is still registered, so that work
    // left over from the creation can finish.
    QTest::qWait(20);
    WServiceRegistry::withdraw<WAbstractWordlistStore>(&store);
    QTest::qWait(20); // finished workers are collected before the store goes
    // The whole list is compared, so a second creation or an altered name fails as well, and
    // Cancel must have created nothing.
    QCOMPARE(store.created(), create ? QStringList{name} : QStringList());
}

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after its
// definition, as the next line does.
PARLANCE_TEST(tst_UserEventDialogActions)
#include "tst_UserEventDialogActions.moc"
