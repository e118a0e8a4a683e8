/*
 * Runs the user event manager's actions on a real four-paragraph document and checks the text, the
 * settings and the undo stack afterwards. Setup lends the test's undo stack to the undo manager,
 * types the text and empties the stack, so a case can count exactly the steps its action pushed.
 * Most document cases place a cursor or highlight, call an action, compare the result, then undo
 * and compare with the state recorded before. Other cases cover archive import, file copying, help
 * sheets, dictionary questions, switch access and restoring the writing interface; those that
 * alter shared managers put the earlier values back.
 */
#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "PellixGuiApp.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WParagraph.h"
#include "WSettingsAndDefaults.h"
#include "WSpeller.h"
#include "WSubdocument.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WZipper.h"
#include "WAccessibilityManager.h"
#include "WActionDialogs.h"
#include "WInterfaceManager.h"
#include "WPicword.h"
#include "WSwitchDetails.h"
#include "WText.h"
#include "parlancore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <memory>

// The actions of the user event manager on a real document: each finds its
// paragraphs or words from the cursor and the highlight, changes the
// document through the undo stack in one step, and leaves alone what
// already has the value asked for.
class tst_UserEventActions : public QObject
{
    Q_OBJECT

    WUserEventManager* m_events = nullptr;
    // A command that stands alone on the stack has childCount 0, and a macro has one child for
    // each command in it. The cases use this to tell a single change from several joined in one
    // step.
    QUndoStack m_stack;
    std::unique_ptr<WSubdocument> m_doc;

    // Gives null for an index outside the document. The callers use the result unchecked, so they
    // rely on the four paragraphs that init has verified.
    WParagraph* para(int i) const { return m_doc->listParagraphs().value(i); }
    void highlight(int from, int to)
    {
        // The range ends after the first character of the last paragraph, which is enough for
        // paragraph actions to include it. For the one-letter paragraphs it covers the whole
        // letter.
        m_doc->setHighlightedRange(WDocumentRange(WCursorPosition(m_doc.get(), from, 0),
                                                  WCursorPosition(m_doc.get(), to, 1)));
    }
    // The cursor at a paragraph, a highlight over paragraphs, or neither.
    void place(int cursorParagraph, int highlightFrom, int highlightTo)
    {
        m_doc->placeCursor(cursorParagraph, 0);
        // A negative start means no highlight is set, and highlightTo is then ignored. The cursor
        // is placed first in both cases, so an action that prefers the highlight can be told from
        // one that uses the cursor.
        if (highlightFrom >= 0)
            highlight(highlightFrom, highlightTo);
    }
    // Normalised, so start() comes before end() whichever way the highlight was made.
    WDocumentRange shownRange() const { return m_doc->synchroniser()->documentRange().normalised(); }
private slots:
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row, with init and cleanup around every run.
    void alignment_data();
    void alignment();
    void alignmentInObjectModeDoesNothing();
    void indents_data();
    void indents();
    void textOnTopToggles_data();
    void textOnTopToggles();
    void tabsForAllParagraphsStartAtTheCursor();
    void leadingAtTheCursor();
    void maximumIndentWithoutCursorIsOne();

    void zoomSteps_data();
    void zoomSteps();
    void selections_data();
    void selections();
    void capitalisesTheNextLetter();

    void pointSizeSteps_data();
    void pointSizeSteps();
    void pointSizesMatchingSymbols_data();
    void pointSizesMatchingSymbols();
    void symbolSizeSteps_data();
    void symbolSizeSteps();
    void relativeSizes_data();
    void relativeSizes();

    void speakAfterSwitches();
    void spellingMarksNeedDictionaries();
    void addingToTheDictionaryAsksFirst();

    void zipImportKeepsArchiveLayout();
    void zipImportReportsCopyFailures();
    void copyingNeverFollowsLinks();

    void togglesOverTheHighlight_data();
    void togglesOverTheHighlight();
    void characterActionAtTheCursorIsOneCommand();
    void fontSizes_data();
    void fontSizes();
    void fontPresets_data();
    void fontPresets();
    void faceAndColourOverTheHighlight();
    void objectModeWithoutSelectedCellsChangesNothing();
    void paragraphLayoutActions_data();
    void paragraphLayoutActions();
    void partOfSpeechMarks();
    void layoutDialogsNeedTheCursor_data();
    void layoutDialogsNeedTheCursor();
    void helpSheetsOpenOnlyPdfFiles_data();
    void helpSheetsOpenOnlyPdfFiles();
    void switchAccessNeedsAnEnvironment();
    void switchDetailsFollowTheAccessibilityManager();
    void restoringTheWritingInterface();

private:
    // The formatting of the first text run of a paragraph.
    WTextFormattingInfo runFormat(int paragraph) const
    {
        // Falls back to default formatting if the paragraph has no first word or that word has no
        // text run, so a comparison fails instead of reading through a null pointer.
        const WPicword* picword = para(paragraph)->listPicwords().value(0);
        return picword && !picword->listTexts().isEmpty() ? picword->listTexts().first()->getFormatting()
                                                           : WTextFormattingInfo();
    }
};

// Prepares a fresh document before each case and data row. The mode is set to text explicitly,
// because in object mode the same actions look for selected cells instead.
void tst_UserEventActions::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    m_events = WUserEventManager::mgr();
    QVERIFY(m_events);
    QVERIFY(WUndoManager::mgr());
    WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
    m_events->setInteractMode(WUserEventManager::TextMode);
    m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
    m_doc->placeCursor(0, 0);
    // The first paragraph has two sentences and four words, for the word and sentence cases. The
    // other three hold one letter each and serve as neighbours that should or should not change.
    m_doc->processStringInput(QStringLiteral("one two. three four\nb\nc\nd"));
    QCOMPARE(m_doc->listParagraphs().size(), 4);
    // Typing may itself leave undo steps; without this the step counts in the cases would not
    // start from zero.
    m_stack.clear();
}

// The stack is detached and emptied, and the highlight and cursor are removed, while the document
// they concern still exists. The document goes after them.
void tst_UserEventActions::cleanup()
{
    if (WUndoManager::mgr())
        WUndoManager::mgr()->setCurrentUndoStack(nullptr);
    m_stack.clear();
    if (m_doc)
        m_doc->setHighlightedRange(WDocumentRange());
    if (WCursorManager::mgr())
        WCursorManager::mgr()->clearCursor();
    m_doc.reset();
    // Some cases switch to ArrowMode, and the event manager is shared, so the mode has to be set
    // back.
    if (m_events)
        m_events->setInteractMode(WUserEventManager::TextMode);
}

// The alignments are the AlignType values as numbers; 1 centres and 2 aligns right, as the rows
// use them. A highlight start of -1 means that only the cursor's paragraph is the target.
void tst_UserEventActions::alignment_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("align");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("steps");
    // The childCount expected of the step. A single changed paragraph is pushed as a plain command
    // and gives 0, not 1.
    QTest::addColumn<int>("commandsInStep");
    // Centring three paragraphs of which one is centred: two commands, one step.
    QTest::newRow("three, one already") << QList<int>{0, 1, 0, 0} << 0 << 0 << 2 << 1 << QList<int>{1, 1, 1, 0} << 1 << 2;
    QTest::newRow("cursor paragraph only") << QList<int>{0, 0, 0, 0} << 3 << -1 << -1 << 1 << QList<int>{0, 0, 0, 1} << 1 << 0;
    // The cursor is in paragraph 1 but the highlight decides. Paragraph 2 is aligned right
    // already, so only 0, 1 and 3 get a command: three in one step.
    QTest::newRow("right over all") << QList<int>{0, 1, 2, 0} << 1 << 0 << 3 << 2 << QList<int>{2, 2, 2, 2} << 1 << 3;
    // No paragraph needs a change, so no step is pushed at all; the last column is not looked at
    // when steps is 0.
    QTest::newRow("all have it already") << QList<int>{2, 2, 0, 0} << 0 << 0 << 1 << 2 << QList<int>{2, 2, 0, 0} << 0 << 0;
}

void tst_UserEventActions::alignment()
{
    QFETCH(QList<int>, before);
    QFETCH(int, cursor);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, align);
    QFETCH(QList<int>, after);
    QFETCH(int, steps);
    QFETCH(int, commandsInStep);
    // Set on the paragraphs directly, not through the event manager, so that the starting state
    // adds no undo step.
    for (int i = 0; i < 4; ++i)
        para(i)->setAlign(nsParagraph::AlignType(before.at(i)));
    place(cursor, from, to);
    m_events->setParagraphAlign(align);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(para(i)->align()), after.at(i));
    QCOMPARE(m_stack.count(), steps);
    if (steps)
        QCOMPARE(m_stack.command(0)->childCount(), commandsInStep);
    // Undo on an empty stack does nothing, so the comparison below also holds for the row without
    // a step.
    m_stack.undo();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(para(i)->align()), before.at(i));
}

void tst_UserEventActions::alignmentInObjectModeDoesNothing()
{
    // The cursor and a highlight over the whole document are placed before the mode changes, so
    // that the action is not idle merely because no target was ever set.
    place(0, 0, 3);
    m_events->setInteractMode(WUserEventManager::ArrowMode);
    m_events->setAlignCentre();
    QCOMPARE(m_stack.count(), 0);
    QCOMPARE(para(0)->align(), nsParagraph::AlignLeft);
}

void tst_UserEventActions::indents_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    // Here -1 means that no step is expected, unlike 0, which would mean a step with one plain
    // command. Decreasing {0, 1, 3} gives {0, 0, 2}: the first paragraph is skipped at zero, which
    // leaves two commands.
    QTest::addColumn<int>("commandsInStep");
    // Paragraphs without indent are not made less indented.
    QTest::newRow("decrease") << "decrease" << QList<int>{0, 1, 3} << QList<int>{0, 0, 2} << 2;
    QTest::newRow("increase") << "increase" << QList<int>{0, 1, 3} << QList<int>{1, 2, 4} << 3;
    // The "set" action uses the fixed indent 2. None of the starting values 0, 1 and 3 equals it,
    // so all three paragraphs get a command.
    QTest::newRow("set") << "set" << QList<int>{0, 1, 3} << QList<int>{2, 2, 2} << 3;
    QTest::newRow("decrease none") << "decrease" << QList<int>{0, 0, 0} << QList<int>{0, 0, 0} << -1;
}

void tst_UserEventActions::indents()
{
    QFETCH(QString, action);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(int, commandsInStep);
    for (int i = 0; i < 3; ++i)
        para(i)->setIndent(before.at(i));
    place(0, 0, 2);
    if (action == QLatin1String("decrease"))
        m_events->decreaseParaIndent();
    else if (action == QLatin1String("increase"))
        m_events->increaseParaIndent();
    else
        m_events->setParaIndent(2);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(para(i)->indent(), after.at(i));
    // Paragraph 3 lies outside the highlight and keeps the indent it was typed with.
    QCOMPARE(para(3)->indent(), 0);
    QCOMPARE(m_stack.count(), commandsInStep < 0 ? 0 : 1);
    if (commandsInStep >= 0) {
        QCOMPARE(m_stack.command(0)->childCount(), commandsInStep);
        m_stack.undo();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(para(i)->indent(), before.at(i));
    }
}

// The toggle looks at the highlighted paragraphs together: if one of them has its text below, all
// go on top, and only when all are on top do they go below.
void tst_UserEventActions::textOnTopToggles_data()
{
    QTest::addColumn<QList<bool>>("before");
    QTest::addColumn<bool>("after");
    QTest::addColumn<int>("commands");
    // Only the middle paragraph differs from the target, so only that one is changed.
    QTest::newRow("one below turns all on") << QList<bool>{true, false, true} << true << 1;
    QTest::newRow("all on turns all off") << QList<bool>{true, true, true} << false << 3;
    QTest::newRow("all off turns all on") << QList<bool>{false, false, false} << true << 3;
}

void tst_UserEventActions::textOnTopToggles()
{
    QFETCH(QList<bool>, before);
    QFETCH(bool, after);
    QFETCH(int, commands);
    for (int i = 0; i < 3; ++i)
        para(i)->setTextOnTop(before.at(i));
    place(0, 0, 2);
    m_events->toggleTextOnTop();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(para(i)->textOnTop(), after);
    QCOMPARE(m_stack.count(), 1);
    // A lone command is not wrapped in a macro, so the expected 1 shows up as childCount 0 and
    // only larger numbers can be compared as they are.
    QCOMPARE(m_stack.command(0)->childCount(), commands > 1 ? commands : 0);
    m_stack.undo();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(para(i)->textOnTop(), before.at(i));
}

void tst_UserEventActions::tabsForAllParagraphsStartAtTheCursor()
{
    // Whatever is highlighted, "all" is one command from the cursor's paragraph.
    place(2, 0, 1);
    // The second argument chooses the whole document. The highlight covers paragraphs 0 and 1 and
    // the cursor is in 2, yet paragraph 3 changes as well, and it takes a single command without
    // children.
    m_events->setNumberOfTabs(4, true);
    QCOMPARE(m_stack.count(), 1);
    QCOMPARE(m_stack.command(0)->childCount(), 0);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(para(i)->tabColumns(), 4);

    m_stack.undo();
    // The cursor stays in paragraph 0 while paragraphs 1 and 2 are highlighted. With false as
    // second argument the highlight wins over the cursor, so paragraph 0 must not get the new
    // number.
    place(0, 1, 2);
    m_events->setNumberOfTabs(6, false);
    QVERIFY(para(0)->tabColumns() != 6);
    QCOMPARE(para(1)->tabColumns(), 6);
    QCOMPARE(para(2)->tabColumns(), 6);
    QVERIFY(para(3)->tabColumns() != 6);
}

void tst_UserEventActions::leadingAtTheCursor()
{
    place(1, -1, -1);
    // Read before the change, because the leading of new text is not a fixed number here; the
    // neighbour only has to keep whatever it had.
    const int others = para(2)->vertLeadingFromBase();
    // With false and no highlight the leading goes to the cursor's paragraph alone; the call with
    // true further down reaches all four paragraphs. Each call is one step, which gives the count
    // of 2.
    m_events->setVleading(3, false);
    QCOMPARE(para(1)->vertLeadingFromBase(), 3);
    QCOMPARE(para(2)->vertLeadingFromBase(), others);
    m_events->setHleading(2, true);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(para(i)->horzLeadingFromBase(), 2);
    QCOMPARE(m_stack.count(), 2);

    // Without a cursor nothing happens.
    WCursorManager::mgr()->clearCursor();
    m_events->setVleading(1, true);
    QCOMPARE(m_stack.count(), 2);
}

void tst_UserEventActions::maximumIndentWithoutCursorIsOne()
{
    // With no cursor there is no paragraph to measure or change: the maximum falls back to 1, and
    // an increase pushes nothing.
    WCursorManager::mgr()->clearCursor();
    QCOMPARE(m_events->getMaxIndent(), 1);
    m_events->increaseParaIndent();
    QCOMPARE(m_stack.count(), 0);
}

// The level -1 stands for fitting the page, as the zoomPage check in the test shows. Zooming in
// from there goes to 50, and zooming out stays. A level between two steps goes to the next one in
// the direction asked: 60 goes in to 75 and out to 50.
void tst_UserEventActions::zoomSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("in");
    QTest::addColumn<int>("result");
    QTest::newRow("150 in") << 150 << true << 200;
    QTest::newRow("200 in stays") << 200 << true << 200;
    QTest::newRow("60 in") << 60 << true << 75;
    QTest::newRow("60 out") << 60 << false << 50;
    QTest::newRow("page in") << -1 << true << 50;
    QTest::newRow("page out stays") << -1 << false << -1;
    QTest::newRow("50 out stays") << 50 << false << 50;
    // 300 lies above the largest step that zooming in reaches, 200. Zooming out comes back to that
    // step first.
    QTest::newRow("300 out") << 300 << false << 200;
}

void tst_UserEventActions::zoomSteps()
{
    QFETCH(int, start);
    QFETCH(bool, in);
    QFETCH(int, result);
    // Written to the settings directly, so the starting level need not be one of the steps.
    m_events->settings().setZoom(start);
    if (in)
        m_events->zoomIn();
    else
        m_events->zoomOut();
    QCOMPARE(m_events->settings().zoomLevel(), result);
    // zoom75 and zoomPage set their level outright, whatever the steps before them left.
    m_events->zoom75();
    QCOMPARE(m_events->settings().zoomLevel(), 75);
    m_events->zoomPage();
    QCOMPARE(m_events->settings().zoomLevel(), -1);
}

void tst_UserEventActions::selections_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("cursorParagraph");
    QTest::addColumn<int>("cursorChar");
    QTest::addColumn<QString>("expected");
    // "one two. three four|b|c|d", where a paragraph's return counts as its
    // last character: the expected highlight as paragraph:char-paragraph:char.
    QTest::newRow("all") << "all" << 1 << 0 << "0:0-3:1";
    // "one two. three four" has 19 characters, and the return makes the end 20.
    QTest::newRow("paragraph") << "paragraph" << 0 << 3 << "0:0-0:20";
    // Character 10 is inside "three", which starts at 9 and has five letters; the space after it
    // is selected as well, so the end is 15.
    QTest::newRow("word") << "word" << 0 << 10 << "0:9-0:15";
    // The space after "two." belongs to the first sentence, so the second starts at 9 and runs to
    // the end of the paragraph with its return.
    QTest::newRow("second sentence") << "sentence" << 0 << 16 << "0:9-0:20";
    QTest::newRow("first sentence") << "sentence" << 0 << 1 << "0:0-0:9";
}

void tst_UserEventActions::selections()
{
    QFETCH(QString, action);
    QFETCH(int, cursorParagraph);
    QFETCH(int, cursorChar);
    QFETCH(QString, expected);
    m_doc->placeCursor(cursorParagraph, cursorChar);
    if (action == QLatin1String("all"))
        m_events->selectAll();
    else if (action == QLatin1String("paragraph"))
        m_events->selectParagraph();
    else if (action == QLatin1String("word"))
        m_events->selectWord();
    else
        m_events->selectSentence();
    const WDocumentRange range = shownRange();
    QVERIFY(range.isValid());
    const QString shown = QStringLiteral("%1:%2-%3:%4")
                              .arg(range.start().paraIndex())
                              .arg(range.start().cursorParaIndex())
                              .arg(range.end().paraIndex())
                              .arg(range.end().cursorParaIndex());
    // Both ends are compared as one string, so a failure shows the whole range at once.
    QCOMPARE(shown, expected);
    // Selecting is not a change to the document and must not appear as something to undo.
    QCOMPARE(m_stack.count(), 0);
}

void tst_UserEventActions::capitalisesTheNextLetter()
{
    m_doc->placeCursor(1, 1);
    m_events->capitaliseNextLetter();
    // The action only sets a modifier on the document for the input that follows; the text already
    // there is not examined.
    QCOMPARE(m_doc->inputCaseModifier(), WSubdocument::UpperCaseModifier);
}

// A size between steps goes to the nearest step in the direction asked: 13 goes down to 12 and 11
// up to 12. Beyond the ends it moves only inwards: 100 comes down to 72 but does not grow, and 5
// goes up to 8 but does not shrink.
void tst_UserEventActions::pointSizeSteps_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("result");
    QTest::newRow("72 up stays") << 72 << true << 72;
    QTest::newRow("100 up stays") << 100 << true << 100;
    QTest::newRow("100 down") << 100 << false << 72;
    QTest::newRow("13 down") << 13 << false << 12;
    QTest::newRow("8 down stays") << 8 << false << 8;
    QTest::newRow("5 down stays") << 5 << false << 5;
    QTest::newRow("5 up") << 5 << true << 8;
    QTest::newRow("11 up") << 11 << true << 12;
    QTest::newRow("12 up") << 12 << true << 14;
    QTest::newRow("29 down") << 29 << false << 28;
    QTest::newRow("36 down") << 36 << false << 28;
    QTest::newRow("47 up") << 47 << true << 48;
    // The steps widen towards the top: 12 goes up by 2 to 14, while 48 goes up by 24 to 72.
    QTest::newRow("48 up") << 48 << true << 72;
}

void tst_UserEventActions::pointSizeSteps()
{
    QFETCH(int, size);
    QFETCH(bool, up);
    QFETCH(int, result);
    // The size is changed in place through the pointer, so a size that cannot step is simply left
    // as it was.
    WUserEventManager::getIncrementedPointSize(&size, up);
    QCOMPARE(size, result);
}

// The graphic column is a symbol size, and the text gets the points belonging to it, not the next
// point step: a symbol size of 34 turns 20 points into 30. A symbol size of 0 means there is
// nothing to match, and the points then take an ordinary step from 20 to 22.
void tst_UserEventActions::pointSizesMatchingSymbols_data()
{
    QTest::addColumn<int>("graphic");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("result");
    // Starting from 20 points each time.
    QTest::newRow("no symbol steps the points") << 0 << true << 22;
    QTest::newRow("50 is no step: unchanged") << 50 << true << 20;
    QTest::newRow("76 up") << 76 << true << 48;
    QTest::newRow("300 down") << 300 << false << 48;
    QTest::newRow("34") << 34 << false << 30;
    QTest::newRow("8") << 8 << true << 12;
    // 5 gives the same 12 points as 8: a very small symbol does not pull the text below that.
    QTest::newRow("5") << 5 << true << 12;
}

void tst_UserEventActions::pointSizesMatchingSymbols()
{
    QFETCH(int, graphic);
    QFETCH(bool, up);
    QFETCH(int, result);
    // Apart from the row that expects no change, no row expects 20, so an untouched size cannot
    // pass for a matched one.
    int size = 20;
    WUserEventManager::getIncrementedPointSizeMatchGr(&size, graphic, up);
    QCOMPARE(size, result);
}

// Works like the point sizes but on the symbols' own scale: 59 goes up to 60, 60 goes on to 76,
// and 60 goes down to 46. Sizes outside the scale come in to its nearest end or step, as 3 up
// gives 8 and 100 down gives 76.
void tst_UserEventActions::symbolSizeSteps_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("result");
    QTest::newRow("59 up") << 59 << true << 60;
    QTest::newRow("60 up") << 60 << true << 76;
    QTest::newRow("60 down") << 60 << false << 46;
    QTest::newRow("12 down") << 12 << false << 8;
    QTest::newRow("100 down") << 100 << false << 76;
    QTest::newRow("3 up") << 3 << true << 8;
    QTest::newRow("22 down") << 22 << false << 21;
}

void tst_UserEventActions::symbolSizeSteps()
{
    QFETCH(int, size);
    QFETCH(bool, up);
    QFETCH(int, result);
    QCOMPARE(WUserEventManager::incrementedGraphicStep(size, up), result);
}

void tst_UserEventActions::relativeSizes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("up");
    // The cursor's paragraph and character; a highlight from there to the
    // end point (paragraph, character), or none.
    QTest::addColumn<QList<int>>("where");
    // Each word of the first two paragraphs as "word symbol-step/points",
    // every word starting at step 46 and 20 points; the text follows its
    // symbols' new step (60 gives 40 points, 34 gives 30).
    QTest::addColumn<QString>("after");
    QTest::newRow("symbols up, the word at the cursor")
        << "symbols" << true << QList<int>{0, 1} << "one 60/20, two. 46/20, three 46/20, four 46/20, b 46/20";
    QTest::newRow("symbols down, the word at the cursor")
        << "symbols" << false << QList<int>{0, 1} << "one 34/20, two. 46/20, three 46/20, four 46/20, b 46/20";
    // Character 4 is the "t" of "two." and 14 is the end of "three", so the highlight covers
    // exactly those two words and "four" keeps its size.
    QTest::newRow("symbols up, the highlighted words")
        << "symbols" << true << QList<int>{0, 4, 0, 14} << "one 46/20, two. 60/20, three 60/20, four 46/20, b 46/20";
    QTest::newRow("symbols up, a highlight over two paragraphs")
        << "symbols" << true << QList<int>{0, 0, 1, 1} << "one 60/20, two. 60/20, three 60/20, four 60/20, b 60/20";
    QTest::newRow("both up, the word at the cursor")
        << "both" << true << QList<int>{0, 1} << "one 60/40, two. 46/20, three 46/20, four 46/20, b 46/20";
    QTest::newRow("both down, the word at the cursor")
        << "both" << false << QList<int>{0, 1} << "one 34/30, two. 46/20, three 46/20, four 46/20, b 46/20";
    // Character 5 is inside "two." and 11 is inside "three". Neither is fully highlighted, yet
    // both change whole, because symbols belong to words.
    QTest::newRow("both up, a highlight cutting words widens to them")
        << "both" << true << QList<int>{0, 5, 0, 11} << "one 46/20, two. 60/40, three 60/40, four 46/20, b 46/20";
    // Position 1 of "b" lies behind its only letter, where no word follows in the paragraph, so
    // the action takes the word that ends there.
    QTest::newRow("both up, after the last word: the word before")
        << "both" << true << QList<int>{1, 1} << "one 46/20, two. 46/20, three 46/20, four 46/20, b 60/40";
}

// Symbols a step larger or smaller, alone or with the text matched to
// them: the word at the cursor or the highlighted words change, in one
// undo step, and undo gives every size back.
void tst_UserEventActions::relativeSizes()
{
    QFETCH(QString, action);
    QFETCH(bool, up);
    QFETCH(QList<int>, where);
    QFETCH(QString, after);
    // Builds one line of text from the first two paragraphs, so that a single comparison covers
    // which words changed and which did not. Words without text or without runs are passed over.
    auto sizes = [this] {
        QStringList out;
        for (int p = 0; p < 2; ++p)
            for (const QPointer<WPicword>& word : para(p)->listPicwords()) {
                const QString text = word->getAllText().trimmed();
                if (text.isEmpty() || word->listTexts().isEmpty())
                    continue;
                // Heights and sizes are kept in finer units than steps and points. Dividing and
                // rounding recovers the whole number even if the stored value was itself rounded.
                const int step = qRound(word->symbolHeight() / WUserEventManager::symbolStepUnits);
                const int points = qRound(word->listTexts().first()->getFormatting().size / WUserEventManager::pointUnits);
                out << QStringLiteral("%1 %2/%3").arg(text).arg(step).arg(points);
            }
        return out.join(QStringLiteral(", "));
    };
    // Brings the whole document to step 46 and 20 points with the actions themselves, then drops
    // the highlight so it cannot act as the target of the case.
    highlight(0, 3);
    m_events->setGraphicSize(46);
    m_events->setFontSize(20);
    m_doc->setHighlightedRange(WDocumentRange());
    const QString before = sizes();
    // Guards the starting point: if the sizes did not take hold here, the comparisons after the
    // action would say nothing about the action.
    QCOMPARE(before, QStringLiteral("one 46/20, two. 46/20, three 46/20, four 46/20, b 46/20"));
    m_stack.clear();

    m_doc->placeCursor(where.at(0), where.at(1));
    // Four numbers are a range; two are only the cursor, which has been placed already.
    if (where.size() == 4)
        m_doc->setHighlightedRange(WDocumentRange(WCursorPosition(m_doc.get(), where.at(0), where.at(1)),
                                                  WCursorPosition(m_doc.get(), where.at(2), where.at(3))));
    if (action == QLatin1String("symbols"))
        m_events->changeGraphicSizeRelative(up);
    else
        m_events->changeAllSizeRelative(up);
    QCOMPARE(sizes(), after);
    QCOMPARE(m_stack.count(), 1);
    m_stack.undo();
    QCOMPARE(sizes(), before);
    // Redo is checked as well, so the command has to be able to apply its sizes again and not just
    // take them back.
    m_stack.redo();
    QCOMPARE(sizes(), after);
}

void tst_UserEventActions::speakAfterSwitches()
{
    QSignalSpy letter(m_events, &WUserEventManager::speechAfterLetterChanged);
    QSignalSpy word(m_events, &WUserEventManager::speechAfterWordChanged);
    QSignalSpy sentence(m_events, &WUserEventManager::speechAfterSentenceChanged);
    m_events->setSpeakAfterLetter(true);
    m_events->setSpeakAfterWord(true);
    m_events->setSpeakAfterSentence(false);
    QVERIFY(m_events->settings().speechAfterLetter());
    QVERIFY(m_events->settings().speechAfterWord());
    QVERIFY(!m_events->settings().speechAfterSentence());
    // One signal is expected for each of the three calls, including the one that passes false. The
    // counts are taken before the switches are used again below.
    QCOMPARE(letter.count(), 1);
    QCOMPARE(word.count(), 1);
    QCOMPARE(sentence.count(), 1);
    // Letter and word speech go off again, and sentence speech was switched off above, so later
    // cases do not run with speech turned on.
    m_events->setSpeakAfterLetter(false);
    m_events->setSpeakAfterWord(false);
    QVERIFY(!m_events->settings().speechAfterLetter());
}

void tst_UserEventActions::spellingMarksNeedDictionaries()
{
    // The core object may be absent, so the pointer is tested before its speller is asked. With a
    // loaded dictionary the last part of this case could not hold, so the case is skipped.
    if (parlancore::pcl && parlancore::pcl->hasSpeller() && parlancore::pcl->speller().isLoaded())
        QSKIP("A dictionary is loaded: the refusal cannot be shown.");
    QSignalSpy changed(m_events, &WUserEventManager::spellErrorChanged);
    // Switching off needs no dictionary, and announces the change once.
    m_events->settings().setShowSpellErrors(true);
    // The line above sets the starting value in the settings directly. Only this call goes through
    // the event manager, and it accounts for the single signal expected; asking for the same value
    // again adds none.
    m_events->setShowSpellErrors(false);
    QVERIFY(!m_events->settings().showSpellErrors());
    QCOMPARE(changed.count(), 1);
    m_events->setShowSpellErrors(false);
    QCOMPARE(changed.count(), 1);
    // Switching on without dictionaries only tells the user.
    {
        // The block limits the answer to this one call, so it does not wait for message boxes
        // opened later.
        const WModalAnswer<QMessageBox> ok(pressButton(QMessageBox::Ok));
        m_events->setShowSpellErrors(true);
    }
    QVERIFY(!m_events->settings().showSpellErrors());
    QCOMPARE(changed.count(), 1);
}

void tst_UserEventActions::addingToTheDictionaryAsksFirst()
{
    QString asked;
    {
        // Presses Cancel and also copies the question into asked, so its wording can be compared
        // after the box has closed. A cancelled question makes the call return false.
        const WModalAnswer<QMessageBox> cancel(pressButton(QStringLiteral("Cancel"), &asked));
        QVERIFY(!m_events->addWordToSpellingDict(QStringLiteral("zorblat")));
    }
    // The word stands apart from the question, in quotes (it read
    // 'add the word"zorblat"').
    QCOMPARE(asked, QStringLiteral("Are you sure you want to add the word \"zorblat\" to the dictionary?"));
    const WModalAnswer<QMessageBox> ok(pressButton(QStringLiteral("Ok")));
    QVERIFY(m_events->addWordToSpellingDict(QStringLiteral("zorblat")));
}

namespace {
// Creates the folders on the way to the path first, so callers can write into folders that do not
// exist yet. A write that stores fewer bytes than given counts as a failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that is missing or cannot be opened reads as empty, the same as an empty file. The cases
// therefore compare with contents that are not empty, so a missing file makes them fail.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Calls the import by its name through the meta-object system. False comes back both when the
// import fails and when no such method could be called, so a case expecting false needs another
// check beside it.
bool importZip(WUserEventManager* events, const QString& zip, const QString& folder)
{
    bool imported = false;
    if (!QMetaObject::invokeMethod(events, "importFromZipFile", Q_RETURN_ARG(bool, imported), Q_ARG(QString, zip),
                                   Q_ARG(QString, folder)))
        return false;
    return imported;
}
} // namespace

void tst_UserEventActions::zipImportKeepsArchiveLayout()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString source = work.path() + QStringLiteral("/source");
    QVERIFY(writeFile(source + QStringLiteral("/class.env"), "environment"));
    QVERIFY(writeFile(source + QStringLiteral("/pics/cat.png"), "cat"));
    QVERIFY(writeFile(source + QStringLiteral("/pics/dog.png"), "dog"));

    // Files at the top: everything goes into a folder named after the archive.
    const QString mixed = work.path() + QStringLiteral("/Class Set.v2.zip");
    {
        // The block ends the zipper's life after commit, so the archive is complete and closed
        // before the import reads it.
        WZipper zipper(mixed);
        QVERIFY(zipper.addFile(source + QStringLiteral("/class.env"), QStringLiteral("class.env")));
        QVERIFY(zipper.addFile(source + QStringLiteral("/pics/cat.png"), QStringLiteral("pics/cat.png")));
        QVERIFY(zipper.commit());
    }
    const QString target = work.path() + QStringLiteral("/target/");
    QVERIFY(QDir().mkpath(target));
    QVERIFY(importZip(m_events, mixed, target));
    // The folder name is the archive's name without its last extension only: "Class Set.v2.zip"
    // gives "Class Set.v2", and the earlier dot and the space stay.
    QCOMPARE(readFile(target + QStringLiteral("Class Set.v2/class.env")), QByteArray("environment"));
    QCOMPARE(readFile(target + QStringLiteral("Class Set.v2/pics/cat.png")), QByteArray("cat"));

    // Only a folder at the top: it goes straight into the chosen folder, and
    // a file already there is the user's and stays as it is.
    const QString folderOnly = work.path() + QStringLiteral("/pictures.zip");
    {
        WZipper zipper(folderOnly);
        QVERIFY(zipper.addFile(source + QStringLiteral("/pics/cat.png"), QStringLiteral("pics/cat.png")));
        QVERIFY(zipper.addFile(source + QStringLiteral("/pics/dog.png"), QStringLiteral("pics/dog.png")));
        QVERIFY(zipper.commit());
    }
    // Put there before the import, with contents different from the archive's cat.png, so that
    // overwriting would show.
    QVERIFY(writeFile(target + QStringLiteral("pics/cat.png"), "my own cat"));
    QVERIFY(importZip(m_events, folderOnly, target));
    QCOMPARE(readFile(target + QStringLiteral("pics/cat.png")), QByteArray("my own cat"));
    QCOMPARE(readFile(target + QStringLiteral("pics/dog.png")), QByteArray("dog"));
    // Keeping the user's file is not a failure: the import returns true and the list stays empty.
    // That list would otherwise name the paths that could not be written.
    QVERIFY(m_events->importFailures().isEmpty());
    // With only a folder at the top, no extra folder named after the archive may appear.
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("pictures")));

    // Not an archive: nothing is written.
    const QString broken = work.path() + QStringLiteral("/broken.zip");
    QVERIFY(writeFile(broken, "not a zip"));
    // Counting the entries in the target before and after shows that a refused import leaves no
    // new file or folder at its top level.
    const int before = int(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
    QVERIFY(!importZip(m_events, broken, target));
    QCOMPARE(int(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size()), before);
}

void tst_UserEventActions::zipImportReportsCopyFailures()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(writeFile(work.path() + QStringLiteral("/src/pics/cat.png"), "cat"));
    QVERIFY(writeFile(work.path() + QStringLiteral("/src/sounds/mew.wav"), "mew"));
    const QString zip = work.path() + QStringLiteral("/set.zip");
    {
        WZipper zipper(zip);
        QVERIFY(zipper.addFile(work.path() + QStringLiteral("/src/pics/cat.png"), QStringLiteral("pics/cat.png")));
        QVERIFY(zipper.addFile(work.path() + QStringLiteral("/src/sounds/mew.wav"), QStringLiteral("sounds/mew.wav")));
        QVERIFY(zipper.commit());
    }
    // A file where the archive wants a folder: that folder cannot be made.
    const QString target = work.path() + QStringLiteral("/target/");
    // Writing this file also creates the target folder. The archive holds only folders at its top,
    // so its pics folder would go exactly where this file now stands.
    QVERIFY(writeFile(target + QStringLiteral("pics"), "in the way"));
    QVERIFY(!importZip(m_events, zip, target));
    // The failure is reported once, as the path of the folder that could not be made, not as the
    // picture inside it. The list also shows that the import really ran, which the false result
    // alone would not.
    QCOMPARE(m_events->importFailures(), QList<QString>{target + QStringLiteral("pics")});
    // What could be copied is kept.
    QCOMPARE(readFile(target + QStringLiteral("sounds/mew.wav")), QByteArray("mew"));
    QCOMPARE(readFile(target + QStringLiteral("pics")), QByteArray("in the way"));
}

void tst_UserEventActions::copyingNeverFollowsLinks()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(writeFile(work.path() + QStringLiteral("/secret/key"), "secret"));
    QVERIFY(writeFile(work.path() + QStringLiteral("/src/a.txt"), "a"));
    QVERIFY(QFile::link(work.path() + QStringLiteral("/secret"), work.path() + QStringLiteral("/src/folderlink")));
    QVERIFY(QFile::link(work.path() + QStringLiteral("/secret/key"), work.path() + QStringLiteral("/src/filelink")));
    // Starts as true so that the false expected below can only come from the call.
    bool copied = true;
    QVERIFY(QMetaObject::invokeMethod(m_events, "copyFileStructure", Q_RETURN_ARG(bool, copied),
                                      Q_ARG(QString, work.path() + QStringLiteral("/src")),
                                      Q_ARG(QString, work.path() + QStringLiteral("/dst"))));
    // Leaving links out counts as an incomplete copy, so the result is false although the ordinary
    // file a.txt was copied.
    QVERIFY(!copied);
    QCOMPARE(readFile(work.path() + QStringLiteral("/dst/a.txt")), QByteArray("a"));
    QVERIFY(!QFileInfo::exists(work.path() + QStringLiteral("/dst/folderlink")));
    QVERIFY(!QFileInfo::exists(work.path() + QStringLiteral("/dst/filelink")));
    // exists() follows a link and is false when the link leads nowhere, so this check is needed to
    // notice a link that was itself recreated in the destination.
    QVERIFY(!QFileInfo(work.path() + QStringLiteral("/dst/filelink")).isSymLink());
}

// Each toggle over a highlight flips what the highlight's start shows, as
// one undo step, and undo gives it back.
void tst_UserEventActions::togglesOverTheHighlight_data()
{
    // The action is given by name and called through the meta-object system, which lets one test
    // body serve all rows. The criterion is what findFontToggleState reads back for it.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("criterion");
    QTest::newRow("bold") << "setBold" << int(WSubdocument::Bold);
    QTest::newRow("italic") << "setItalic" << int(WSubdocument::Italic);
    QTest::newRow("underline") << "setUnderline" << int(WSubdocument::Underline);
    QTest::newRow("shadow") << "setShadow" << int(WSubdocument::Shadow);
    QTest::newRow("symbols") << "toggleTextSymbolMode" << int(WSubdocument::ShowSymbols);
    QTest::newRow("symbol colour") << "toggleSymbolColour" << int(WSubdocument::SymbolsInColour);
    QTest::newRow("plurals") << "togglePlural" << int(WSubdocument::Plurals);
    QTest::newRow("tense") << "toggleTense" << int(WSubdocument::Tense);
    // Expects the same effect as the toggleTextSymbolMode row, reached through the key's handler.
    QTest::newRow("F10 shows or hides symbols") << "processF10" << int(WSubdocument::ShowSymbols);
}

void tst_UserEventActions::togglesOverTheHighlight()
{
    QFETCH(QString, slot);
    QFETCH(int, criterion);
    place(0, 0, 1);
    const auto which = WSubdocument::FontCriteria(criterion);
    // A negative value would mean there is no state to read, and then nothing could be toggled.
    // The start must become 0 if it was 1, and 1 otherwise.
    const int before = m_doc->findFontToggleState(which);
    QVERIFY(before >= 0);
    // The comparison after undo uses the stored segments of each element, so it also catches
    // formatting that the toggle state of the start alone would not show.
    const WSubdocument::FormattingState stored = m_doc->formattingState(m_doc->elementsInRange(shownRange()));
    QVERIFY(QMetaObject::invokeMethod(m_events, slot.toLatin1().constData(), Qt::DirectConnection));
    QCOMPARE(m_doc->findFontToggleState(which), before == 1 ? 0 : 1);
    QCOMPARE(m_stack.count(), 1);
    // Over a highlight the change is a macro with at least one child, in contrast to the plain
    // command pushed at the cursor.
    QVERIFY(m_stack.command(0)->childCount() >= 1);
    m_stack.undo();
    // Undo gives the document's formatting back exactly.
    const WSubdocument::FormattingState after = m_doc->formattingState(m_doc->elementsInRange(shownRange()));
    QCOMPARE(after.size(), stored.size());
    for (int i = 0; i < stored.size(); ++i) {
        QCOMPARE(after.at(i).first, stored.at(i).first);
        QVERIFY(after.at(i).second.segments() == stored.at(i).second.segments());
    }
}

void tst_UserEventActions::characterActionAtTheCursorIsOneCommand()
{
    place(0, -1, -1);
    m_events->setBold(true);
    QCOMPARE(m_stack.count(), 1);
    // At the cursor there is one target only, so the step is a bare command and not a macro.
    QCOMPARE(m_stack.command(0)->childCount(), 0);
    // No cursor, no target.
    WCursorManager::mgr()->clearCursor();
    // Neither a toggle nor a size has anything to act on now, so the count stays at the one step
    // from before.
    m_events->setItalic(true);
    m_events->setFontSize(30);
    QCOMPARE(m_stack.count(), 1);
}

void tst_UserEventActions::fontSizes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("points");
    QTest::newRow("set 24") << "set" << 12 << 24;
    // The "text" action passes the literal " 36", so the points in this row have to stay 36. The
    // space in front must not stop the number from being read.
    QTest::newRow("set from text") << "text" << 12 << 36;
    QTest::newRow("up from 24") << "up" << 24 << 26;
    QTest::newRow("down from 24") << "down" << 24 << 22;
    // 72 is the top of the steps: the result equals the start, so the test skips its step count
    // and undo for this row.
    QTest::newRow("up from 72 stays") << "up" << 72 << 72;
    QTest::newRow("down from 13") << "down" << 13 << 12;
}

void tst_UserEventActions::fontSizes()
{
    QFETCH(QString, action);
    QFETCH(int, start);
    QFETCH(int, points);
    // Sizes are stored in internal units, and adding 0.5 before the cast rounds to the nearest
    // whole one. The expected value has to be rounded in the same way as the stored one.
    auto stored = [](int p) { return int(p * WUserEventManager::pointUnits + 0.5); };
    place(0, 0, 1);
    // Sets the starting size with the same action under test, checks that it took, and clears the
    // stack so that only the second action is counted.
    m_events->setFontSize(start);
    QCOMPARE(runFormat(0).size, stored(start));
    QCOMPARE(runFormat(1).size, stored(start));
    m_stack.clear();
    if (action == QLatin1String("set"))
        m_events->setFontSize(points);
    else if (action == QLatin1String("text"))
        m_events->setFontSize(QStringLiteral(" 36"));
    else
        m_events->changeFontSizeRelative(action == QLatin1String("up"));
    QCOMPARE(runFormat(0).size, stored(points));
    QCOMPARE(runFormat(1).size, stored(points));
    // The paragraph outside the highlight keeps its size.
    QVERIFY(runFormat(3).size != stored(points) || points == start);
    // When the action had nothing to change there is no step of its own to count or undo.
    if (points != start) {
        QCOMPARE(m_stack.count(), 1);
        m_stack.undo();
        QCOMPARE(runFormat(0).size, stored(start));
    }
}

// Seven presets, each once over a highlight and once at the cursor, make fourteen rows. An empty
// face or 0 points means that the row does not check that property.
void tst_UserEventActions::fontPresets_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("points");
    for (const bool highlighted : {true, false}) {
        const char* where = highlighted ? "highlight" : "cursor";
        QTest::addRow("Arial, %s", where) << "setArial" << highlighted << "Arial" << 0;
        QTest::addRow("Comic Sans, %s", where) << "setComicSans" << highlighted << "Comic Sans MS" << 0;
        QTest::addRow("Times New Roman, %s", where) << "setTimesNew" << highlighted << "Times New Roman" << 0;
        QTest::addRow("22 points, %s", where) << "setFontSize22" << highlighted << QString() << 22;
        QTest::addRow("30 points, %s", where) << "setFontSize30" << highlighted << QString() << 30;
        QTest::addRow("36 points, %s", where) << "setFontSize36" << highlighted << QString() << 36;
        QTest::addRow("normal, %s", where) << "setNormal" << highlighted << QString() << 0;
    }
}

// The preset faces and sizes and the plain style, on the highlighted
// paragraphs or the word at the cursor; the rest of the document keeps its
// formatting, and one undo gives it all back.
void tst_UserEventActions::fontPresets()
{
    QFETCH(QString, slot);
    QFETCH(bool, highlighted);
    QFETCH(QString, face);
    QFETCH(int, points);
    const bool normal = slot == QLatin1String("setNormal");
    // The plain style can only be seen to remove something if it was there before. The check on
    // weight 75 and the three flags makes sure of that, and the stack is cleared so this
    // preparation is not counted.
    if (normal) {
        // Bold, italic, underlined and shadowed everywhere first.
        place(0, 0, 3);
        m_events->setBold(true);
        m_events->setItalic(true);
        m_events->setUnderline(true);
        m_events->setShadow(true);
        m_doc->setHighlightedRange(WDocumentRange());
        QCOMPARE(runFormat(0).weight, 75);
        QVERIFY(runFormat(0).italic && runFormat(0).underline && runFormat(0).shadow);
        m_stack.clear();
    }
    // Without a highlight the cursor stands inside the first word.
    place(0, highlighted ? 0 : -1, 1);
    if (!highlighted)
        m_doc->placeCursor(0, 1);
    // Covers the whole document from its start to the end of "d", not just the target, so the
    // comparison after undo also notices changes outside the highlight.
    const QList<int> elements = m_doc->elementsInRange(
        WDocumentRange(WCursorPosition(m_doc.get(), 0, 0), WCursorPosition(m_doc.get(), 3, 1)));
    const WSubdocument::FormattingState stored = m_doc->formattingState(elements);
    // Paragraph 3 is outside the target in both kinds of row and has to stay equal to this copy.
    const WTextFormattingInfo untouched = runFormat(3);
    const WTextFormattingInfo firstBefore = runFormat(0);
    const WTextFormattingInfo secondBefore = runFormat(1);
    QVERIFY(QMetaObject::invokeMethod(m_events, slot.toLatin1().constData(), Qt::DirectConnection));

    // The highlighted paragraphs change; at the cursor the font is that of
    // the text typed next, and the words typed already keep theirs.
    const QList<int> changed = highlighted ? QList<int>{0, 1} : QList<int>{};
    for (int i : changed) {
        const WTextFormattingInfo run = runFormat(i);
        if (!face.isEmpty())
            QCOMPARE(run.face, face);
        // Uses the same rounding to stored units as the font size cases.
        if (points > 0)
            QCOMPARE(run.size, int(points * WUserEventManager::pointUnits + 0.5));
        if (normal) {
            QCOMPARE(run.weight, 50);
            QVERIFY(!run.italic && !run.underline && !run.shadow);
        }
    }
    if (!highlighted) {
        QVERIFY(runFormat(0) == firstBefore);
        QVERIFY(runFormat(1) == secondBefore);
    }
    QVERIFY(runFormat(3) == untouched);
    // One step is expected at the cursor as well, although no typed word changes there: the font
    // for the next text is itself something that can be undone.
    QCOMPARE(m_stack.count(), 1);
    m_stack.undo();
    const WSubdocument::FormattingState after = m_doc->formattingState(elements);
    QCOMPARE(after.size(), stored.size());
    for (int i = 0; i < stored.size(); ++i) {
        QCOMPARE(after.at(i).first, stored.at(i).first);
        QVERIFY(after.at(i).second.segments() == stored.at(i).second.segments());
    }
}

void tst_UserEventActions::faceAndColourOverTheHighlight()
{
    // The cursor is in paragraph 0 and the highlight covers 1 and 2, so paragraph 0 shows whether
    // the highlight alone is used.
    place(0, 1, 2);
    const WTextFormattingInfo before = runFormat(1);
    // Taken once, before the changes, and used again after undo so that the same elements are
    // compared.
    const QList<int> elements = m_doc->elementsInRange(shownRange());
    const WSubdocument::FormattingState stored = m_doc->formattingState(elements);
    m_events->setFontFacename(QStringLiteral("Courier"));
    m_events->setTextColour(QColor(Qt::red));
    QCOMPARE(runFormat(1).face, QStringLiteral("Courier"));
    QCOMPARE(runFormat(2).colour, QColor(Qt::red));
    // Compares paragraph 0 with the face paragraph 1 had at first; the whole text was typed in one
    // go, so both started with the same one.
    QCOMPARE(runFormat(0).face, before.face);
    QCOMPARE(m_stack.count(), 2);
    // An unnamed face and an invalid colour change nothing.
    m_events->setFontFacename(QString());
    m_events->setTextColour(QColor());
    QCOMPARE(m_stack.count(), 2);
    // Face and colour were two separate actions and so two steps; both have to be undone to get
    // back to the stored state.
    m_stack.undo();
    m_stack.undo();
    const WSubdocument::FormattingState after = m_doc->formattingState(elements);
    QCOMPARE(after.size(), stored.size());
    for (int i = 0; i < stored.size(); ++i)
        QVERIFY(after.at(i).second.segments() == stored.at(i).second.segments());
}

void tst_UserEventActions::objectModeWithoutSelectedCellsChangesNothing()
{
    place(0, 0, 3);
    // In object mode these actions work on selected cells, and none are selected. The text
    // highlight set before must not be used in their place, so four different kinds of action
    // leave the stack empty.
    m_events->setInteractMode(WUserEventManager::ArrowMode);
    m_events->setBold(true);
    m_events->setFontSize(40);
    m_events->setFontFacename(QStringLiteral("Courier"));
    m_events->togglePlural();
    QCOMPARE(m_stack.count(), 0);
}

void tst_UserEventActions::paragraphLayoutActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("commandsInStep");
    // One of three already bulleted: all three become bulleted.
    QTest::newRow("bullets") << "bullet" << 2;
    QTest::newRow("wrap") << "wrap" << 3;
    QTest::newRow("graphic alignment") << "aligngr" << 3;
}

void tst_UserEventActions::paragraphLayoutActions()
{
    QFETCH(QString, action);
    QFETCH(int, commandsInStep);
    // Done in all rows, but it matters only for bullets: paragraph 1 has one already, so that
    // action needs commands just for 0 and 2.
    para(1)->setBullet(true);
    place(0, 0, 2);
    // Reads the property the row is about as a number, so that the same checks serve a flag and an
    // enumeration. For bullets, 1 means on.
    auto value = [&action](const WParagraph* p) {
        return action == QLatin1String("bullet") ? int(p->bullet())
               : action == QLatin1String("wrap") ? int(p->wordWrap())
                                                 : int(p->graphicAlign());
    };
    const QList<int> before{value(para(0)), value(para(1)), value(para(2)), value(para(3))};
    // A value none of the three has yet.
    QVERIFY(before.at(0) != 1 && before.at(2) != 1);
    const int wanted = 1;
    if (action == QLatin1String("bullet"))
        m_events->toggleBullet();
    else if (action == QLatin1String("wrap"))
        m_events->setWrap(wanted);
    else
        m_events->setAlignGr(wanted);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(value(para(i)), wanted);
    QCOMPARE(value(para(3)), before.at(3));
    QCOMPARE(m_stack.count(), 1);
    QCOMPARE(m_stack.command(0)->childCount(), commandsInStep);
    // Asking again for what all have already builds nothing.
    if (action != QLatin1String("bullet")) {
        // Bullets are left out because their action is a toggle: calling it again is a new change
        // and not a repeated request for the same value.
        action == QLatin1String("wrap") ? m_events->setWrap(wanted) : m_events->setAlignGr(wanted);
        QCOMPARE(m_stack.count(), 1);
    }
    m_stack.undo();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(value(para(i)), before.at(i));
}

void tst_UserEventActions::partOfSpeechMarks()
{
    place(0, -1, -1);
    int words = 0;
    for (const WPicword* picword : para(0)->listPicwords())
        if (picword && !picword->isEmpty())
            ++words;
    // With a single word the step would be a plain command with childCount 0. Two or more are
    // needed for the child count to equal the number of words.
    QVERIFY(words >= 2);
    // Clearing colours every word of the cursor's paragraph only, in one step.
    m_events->clearPOSMarks();
    QCOMPARE(m_stack.count(), 1);
    QCOMPARE(m_stack.command(0)->childCount(), words);
    // A part of speech no word has changes nothing.
    m_events->markPartOfSpeech(QStringLiteral("NO_SUCH_PART"), QColor(Qt::green));
    QCOMPARE(m_stack.count(), 1);
    WCursorManager::mgr()->clearCursor();
    m_events->clearPOSMarks();
    QCOMPARE(m_stack.count(), 1);
}

void tst_UserEventActions::layoutDialogsNeedTheCursor_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("slot");
    QTest::newRow("leading") << "leading" << "leadingDialog";
    QTest::newRow("tabs") << "numberOfTabs" << "numberOfTabsDialog";
    QTest::newRow("paragraph") << "paragraph" << "showBasicParagraphSettingsDialog";
}

void tst_UserEventActions::layoutDialogsNeedTheCursor()
{
    QFETCH(QString, dialog);
    QFETCH(QString, slot);
    // The provided dialog is replaced by one that only counts its runs.
    const WActionDialogs::Runner provided = WActionDialogs::runner(dialog);
    int runs = 0;
    // Returning false acts like Cancel, so the action has nothing to apply and the undo stack can
    // be expected to stay empty.
    WActionDialogs::provide(dialog, [&runs](QWidget*, QVariantMap&) {
        ++runs;
        return false;
    });
    place(1, -1, -1);
    QMetaObject::invokeMethod(m_events, slot.toLatin1().constData(), Qt::DirectConnection);
    WCursorManager::mgr()->clearCursor();
    QMetaObject::invokeMethod(m_events, slot.toLatin1().constData(), Qt::DirectConnection);
    // The counting runner refers to the local runs and has to be gone before this function ends.
    // It is removed before the checks, because a failing check returns at once.
    WActionDialogs::withdraw(dialog);
    if (provided)
        WActionDialogs::provide(dialog, provided);
    // The slot is called twice, first with a cursor and then without one, and only the first call
    // may reach the dialog.
    QCOMPARE(runs, 1);
    QCOMPARE(m_stack.count(), 0);
}

// Every row expects a refusal. What counts is the last extension, so "sheet.pdf.sh" is turned
// down, and a name with the right extension still needs a file behind it.
void tst_UserEventActions::helpSheetsOpenOnlyPdfFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("makeFile");
    QTest::newRow("program") << "sheet.exe" << true;
    QTest::newRow("script") << "sheet.sh" << true;
    QTest::newRow("pdf in the middle") << "sheet.pdf.sh" << true;
    QTest::newRow("no extension") << "sheet" << true;
    QTest::newRow("missing pdf") << "missing.pdf" << false;
    QTest::newRow("nothing") << "" << false;
}

void tst_UserEventActions::helpSheetsOpenOnlyPdfFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, makeFile);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // An empty name stays an empty path; joined to the folder it would become the folder itself,
    // and the row would test something else.
    const QString path = name.isEmpty() ? QString() : folder.filePath(name);
    if (makeFile) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    QVERIFY(!m_events->openHelpSheet(path));
    // A folder named like a help sheet is no help sheet.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.pdf")));
    QVERIFY(!m_events->openHelpSheet(folder.filePath(QStringLiteral("folder.pdf"))));
}

void tst_UserEventActions::switchAccessNeedsAnEnvironment()
{
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    QVERIFY(access);
    // Fixes the starting mode before the spy is created, so a signal caused by this line is not
    // counted.
    access->setAccessibilityMode(WAccessibilityManager::MouseUser);
    // No environment is open here: switching on is refused, and the mode in
    // use is announced again for whatever showed it as on.
    QSignalSpy announced(access, qOverload<>(&WAccessibilityManager::accessibilityModeChanged));
    m_events->setSwitchAccess(true);
    QCOMPARE(access->accessibilityMode(), WAccessibilityManager::MouseUser);
    // Checked before access is switched off, so the one announcement belongs to the refused
    // attempt.
    QCOMPARE(announced.count(), 1);
    m_events->setSwitchAccess(false);
    QCOMPARE(access->accessibilityMode(), WAccessibilityManager::MouseUser);
}

void tst_UserEventActions::switchDetailsFollowTheAccessibilityManager()
{
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    QVERIFY(access);
    // The details in use before the case, given back at the end because the accessibility manager
    // is shared.
    const WSwitchDetails kept = m_events->currentSwitchDetails();
    WSwitchDetails details;
    details.selectKey = Qt::Key_F2;
    details.scanKey = Qt::Key_F3;
    details.scanRate = 0.5;
    details.auditoryScanOn = true;
    details.singleSwitch = true;
    details.scanMode = WAccessibilityManager::RowColScan;
    details.scanIndicatorColor = QColor(Qt::red);
    details.audioScanBusyColor = QColor(Qt::blue);
    // The settings are handed in as one record and read back as a new one, so what is compared
    // below has passed through the manager and is not the local copy.
    m_events->setSwitchSettings(details);
    const WSwitchDetails now = m_events->currentSwitchDetails();
    // The rate is in seconds and the timer in milliseconds: 0.5 becomes 500.
    QCOMPARE(access->timerInterval(), 500);
    QCOMPARE(now.scanRate, 0.5);
    QCOMPARE(now.selectKey, int(Qt::Key_F2));
    QCOMPARE(now.scanKey, int(Qt::Key_F3));
    QVERIFY(now.auditoryScanOn);
    QVERIFY(now.singleSwitch);
    QCOMPARE(now.scanMode, int(WAccessibilityManager::RowColScan));
    QCOMPARE(now.scanIndicatorColor, QColor(Qt::red));
    QCOMPARE(now.audioScanBusyColor, QColor(Qt::blue));
    // A record without a scan rate keeps the rate in use.
    details.scanRate = -1.0;
    m_events->setSwitchSettings(details);
    // Still 500 from the first call: a rate of -1.0 is not turned into an interval.
    QCOMPARE(access->timerInterval(), 500);
    // A kept record without a positive rate would leave the test's 500 milliseconds in place, so
    // default details are used instead.
    m_events->setSwitchSettings(kept.scanRate > 0 ? kept : WSwitchDetails{});
}

void tst_UserEventActions::restoringTheWritingInterface()
{
    WInterfaceManager* interface = WInterfaceManager::mgr();
    QVERIFY(interface);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Both paths are read before they are changed, since the interface manager is shared and the
    // temporary folder disappears at the end of the case.
    const QString keptFolder = interface->userInterfaceDir();
    const QString keptDefault = interface->defaultExpertDocInterfaceFilepath();
    interface->setUserInterfaceDir(folder.path() + QLatin1Char('/'));
    // Asked for only after the folder has been changed, so that it names a file in the temporary
    // folder and not the user's real one.
    const QString own = interface->localUserInterfaceFile(WInterfaceManager::UserDocumentInterface);
    const QString defaults = folder.filePath(QStringLiteral("user.wi"));
    for (const QString& path : {own, defaults}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<interface><toolBars/></interface>");
    }

    // The default file missing: told so, and the user's own file is gone.
    interface->setDefaultExpertDocInterfaceFilepath(folder.filePath(QStringLiteral("nothing.wi")));
    {
        const WModalAnswer<QMessageBox> ok(pressButton(QStringLiteral("Ok")));
        m_events->restoreWriteInterface();
    }
    // The user's file is removed even though there was no default file to take its place.
    QVERIFY(!QFile::exists(own));

    // Now the default file exists, so no message box is expected, and the answer prepared above
    // has already gone out of scope.
    interface->setDefaultExpertDocInterfaceFilepath(defaults);
    m_events->restoreWriteInterface();
    // The restored interface is loaded under number 0, and its root element is the one written to
    // the default file above.
    QVERIFY(interface->hasInterface(0));
    QCOMPARE(interface->interfaceOf(0).documentElement().tagName(), QStringLiteral("interface"));

    interface->setUserInterfaceDir(keptFolder);
    interface->setDefaultExpertDocInterfaceFilepath(keptDefault);
}

PARLANCE_TEST(tst_UserEventActions)
#include "tst_UserEventActions.moc"
