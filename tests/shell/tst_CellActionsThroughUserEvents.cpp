/*
 * Runs user actions on a real four-paragraph document and checks what they leave in its text,
 * highlight, cursor, layout and undo stack. Data rows name actions by short strings, which a
 * factory turns into command objects; the tests place the cursor, trigger the commands in order
 * and compare compact text snapshots with the expected ones. The commands are not handed the
 * document: they reach it through the shared cursor and event managers, so the setup before a test
 * must point those at the new document and its stack. Many tests finish by undoing to the bottom
 * of the stack and comparing with the snapshot taken at the start.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WCapitaliseNextLetterCommand.h"
#include "WCellActionTarget.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WIndentParagraph.h"
#include "WParagraph.h"
#include "WSelectAllCommand.h"
#include "WSelectNoneCommand.h"
#include "WSelectParagraphCommand.h"
#include "WSelectSentenceCommand.h"
#include "WSelectWordCommand.h"
#include "WSendAlignParaCentreCommand.h"
#include "WSendAlignParaLeftCommand.h"
#include "WSendAlignParaRightCommand.h"
#include "WSubdocument.h"
#include "WUnIndentParagraph.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WBulletParagraph.h"
#include "WPicword.h"
#include "WProcessF10Command.h"
#include "WSendAlignImgCentreCommand.h"
#include "WSendDecreasePicwordTextSizeCommand.h"
#include "WSendRightArrowCommand.h"
#include "WSendHighlightLeftCharCommand.h"
#include "WSendIncreasePicwordTextSizeCommand.h"
#include "WSendLeftArrowCommand.h"
#include "WSendDownArrowCommand.h"
#include "WSendPredefinedTextCommand.h"
#include "WSendTextBoldCommand.h"
#include "WSendTextColorCommand.h"
#include "WSendTextFontCommand.h"
#include "WSendTextFontSizeCommand.h"
#include "WSendTextItalicsCommand.h"
#include "WSendTextNormalCommand.h"
#include "WSendTextShadowCommand.h"
#include "WSendTextUnderlineCommand.h"
#include "WText.h"
#include "WToggleCapsLockCommand.h"
#include "WUnBulletParagraph.h"

#include <QFont>
#include <QTest>
#include <QUndoStack>
#include <memory>

namespace {
// Maps a row's action name to a new, ready-to-run command owned by the caller. The names are exact
// and case-sensitive, except for the two prefixes "points:" and "text:", which carry an argument
// after the colon. An unknown name gives null, and several tests trigger the result without
// checking it, so a new name has to be added here before a row uses it.
std::unique_ptr<nsUserCommand::WDrawableUserCommand> managerCellAction(const QString& name)
{
    using namespace nsUserCommand;
    if (name == QLatin1String("word"))
        return std::make_unique<WSelectWordCommand>();
    if (name == QLatin1String("sentence"))
        return std::make_unique<WSelectSentenceCommand>();
    if (name == QLatin1String("paragraph"))
        return std::make_unique<WSelectParagraphCommand>();
    if (name == QLatin1String("all"))
        return std::make_unique<WSelectAllCommand>();
    if (name == QLatin1String("none"))
        return std::make_unique<WSelectNoneCommand>();
    if (name == QLatin1String("left"))
        return std::make_unique<WSendAlignParaLeftCommand>();
    if (name == QLatin1String("centre"))
        return std::make_unique<WSendAlignParaCentreCommand>();
    if (name == QLatin1String("right"))
        return std::make_unique<WSendAlignParaRightCommand>();
    if (name == QLatin1String("indent"))
        return std::make_unique<WIndentParagraph>();
    if (name == QLatin1String("unindent"))
        return std::make_unique<WUnIndentParagraph>();
    if (name == QLatin1String("capital"))
        return std::make_unique<WCapitaliseNextLetterCommand>();
    if (name == QLatin1String("bold"))
        return std::make_unique<WSendTextBoldCommand>();
    if (name == QLatin1String("italic"))
        return std::make_unique<WSendTextItalicsCommand>();
    if (name == QLatin1String("underline"))
        return std::make_unique<WSendTextUnderlineCommand>();
    if (name == QLatin1String("shadow"))
        return std::make_unique<WSendTextShadowCommand>();
    if (name == QLatin1String("normal"))
        return std::make_unique<WSendTextNormalCommand>();
    if (name == QLatin1String("red")) {
        auto command = std::make_unique<WSendTextColorCommand>();
        // Shows up as #ff0000 in the format() snapshot.
        command->setColor(Qt::red);
        return command;
    }
    if (name == QLatin1String("times")) {
        auto command = std::make_unique<WSendTextFontCommand>();
        // The 12 points do not reach the text: the "font" row expects the new face with the stored
        // size still at 1000.
        command->setFont(QFont(QStringLiteral("Times New Roman"), 12));
        return command;
    }
    if (name.startsWith(QLatin1String("points:"))) {
        auto command = std::make_unique<WSendTextFontSizeCommand>();
        // The prefix "points:" is 7 characters long, so "points:18" leaves "18" and sets 18. Text
        // that is not a number would become 0, as toInt() does not report it here.
        command->setSizeSetting(name.mid(7).toInt());
        return command;
    }
    if (name == QLatin1String("larger"))
        return std::make_unique<WSendIncreasePicwordTextSizeCommand>();
    if (name == QLatin1String("smaller"))
        return std::make_unique<WSendDecreasePicwordTextSizeCommand>();
    if (name == QLatin1String("f10"))
        return std::make_unique<WProcessF10Command>();
    if (name == QLatin1String("bullet"))
        return std::make_unique<WBulletParagraph>();
    if (name == QLatin1String("unbullet"))
        return std::make_unique<WUnBulletParagraph>();
    if (name == QLatin1String("image centre"))
        return std::make_unique<WSendAlignImgCentreCommand>();
    if (name == QLatin1String("caps"))
        return std::make_unique<WToggleCapsLockCommand>();
    if (name.startsWith(QLatin1String("text:"))) {
        auto command = std::make_unique<WSendPredefinedTextCommand>();
        // Skips the 5 characters of "text:" and keeps the rest untouched, blanks included:
        // "text:ab " sends "ab " with its trailing blank, which the caps lock test relies on to
        // separate two sends.
        command->setTextToSend(name.mid(5));
        return command;
    }
    if (name == QLatin1String("cursor left"))
        return std::make_unique<WSendLeftArrowCommand>();
    if (name == QLatin1String("cursor down"))
        return std::make_unique<WSendDownArrowCommand>();
    if (name == QLatin1String("cursor right"))
        return std::make_unique<WSendRightArrowCommand>();
    if (name == QLatin1String("shift left"))
        return std::make_unique<WSendHighlightLeftCharCommand>();
    // Reached for a misspelt name; the tests that check for null then fail with that name as their
    // message.
    return nullptr;
}
} // namespace

// Cell actions that are the user event manager's own actions, run by a cell
// on a real document: what each leaves in the document and its history.
class tst_CellActionsThroughUserEvents : public QObject
{
    Q_OBJECT

    QUndoStack m_stack;
    // Made anew by init() and released by cleanup(). Declared after the stack, so it would also be
    // destroyed before it.
    std::unique_ptr<WSubdocument> m_doc;

    // Null when there is no paragraph i. The snapshot helpers use the result unchecked for indices
    // 0 to 3, so they need a document of at least four paragraphs, which init() verifies.
    WParagraph* para(int i) const { return m_doc->listParagraphs().value(i); }
    // The highlight as paragraph:char-paragraph:char, "none" without one;
    // then the paragraphs' alignments and indents; then "Aa" when the next
    // letter will be a capital.
    QString state() const
    {
        // Normalised so that a highlight made backwards reads the same as one made forwards: two
        // "shift left" presses from 5 give 0:3-0:5 although the cursor ends at 3. A range whose
        // start equals its end counts as no highlight.
        const WDocumentRange range = m_doc->synchroniser()->documentRange().normalised();
        QString s = range.isValid() && !(range.start() == range.end())
            ? QStringLiteral("%1:%2-%3:%4")
                  .arg(range.start().paraIndex())
                  .arg(range.start().cursorParaIndex())
                  .arg(range.end().paraIndex())
                  .arg(range.end().cursorParaIndex())
            : QStringLiteral("none");
        s += QStringLiteral(" align ");
        // One digit per paragraph, taken from the enum's number: in the rows below 0 is left, 1
        // centre and 2 right. "align 0100" therefore means that the second paragraph alone is
        // centred.
        for (int i = 0; i < 4; ++i)
            s += QString::number(int(para(i)->align()));
        s += QStringLiteral(" indent ");
        for (int i = 0; i < 4; ++i)
            s += QString::number(para(i)->indent());
        // A pending capital is not part of the text or the undo history, so it is shown here as a
        // suffix of its own; without it the "capital" row could not tell that anything had
        // happened.
        if (m_doc->inputCaseModifier() == WSubdocument::UpperCaseModifier)
            s += QStringLiteral(" Aa");
        return s;
    }

    // The formatting of the first text of a word of the first paragraph:
    // styles (B, I, U, S or -), face, stored size, colour, and "sym" or
    // "txt" as its symbols are shown or not.
    QString format(int word) const
    {
        // An index past the last word yields null, and a word without texts has nothing to read.
        // Both end as "no word", so the comparison fails with a readable value instead of a crash.
        const WPicword* picword = para(0)->listPicwords().value(word);
        if (!picword || picword->listTexts().isEmpty() || !picword->listTexts().first())
            return QStringLiteral("no word");
        const WTextFormattingInfo f = picword->listTexts().first()->getFormatting();
        // A weight of 75 or more counts as bold. The face is put in lower case so that the rows do
        // not depend on how the font name is capitalised. Bold red text, for example, reads "B---
        // arial 1000 #ff0000 sym".
        return QStringLiteral("%1%2%3%4 %5 %6 %7 %8")
            .arg(f.weight >= 75 ? QLatin1Char('B') : QLatin1Char('-'))
            .arg(f.italic ? QLatin1Char('I') : QLatin1Char('-'))
            .arg(f.underline ? QLatin1Char('U') : QLatin1Char('-'))
            .arg(f.shadow ? QLatin1Char('S') : QLatin1Char('-'))
            .arg(f.face.toLower())
            .arg(f.size)
            .arg(f.colour.name())
            .arg(picword->showSymbols() ? QStringLiteral("sym") : QStringLiteral("txt"));
    }
    // The paragraphs' bullets and graphic alignments.
    QString layout() const
    {
        QString s;
        // Gives a mark and a digit per paragraph, "*" for a bullet and "." for none, then the
        // number of the graphic alignment. With a bullet on the second paragraph that is ".0 *0 .0
        // .0", if no graphic alignment differs from 0. The last blank is trimmed so that splitting
        // at blanks gives exactly four parts.
        for (int i = 0; i < 4; ++i)
            s += QStringLiteral("%1%2 ").arg(para(i)->bullet() ? QLatin1Char('*') : QLatin1Char('.')).arg(int(para(i)->graphicAlign()));
        return s.trimmed();
    }
    QString cursor() const
    {
        // Read from the shared cursor manager and not from the document, because that is the
        // cursor the actions work with.
        const WCursorPosition& at = WCursorManager::mgr()->cursorPosition();
        return QStringLiteral("%1:%2").arg(at.paraIndex()).arg(at.cursorParaIndex());
    }

private slots:
    void init()
    {
        // A skip or a failed check in init() keeps the test function from running, so the tests
        // can use the managers without checking them again.
        if (!PellixGuiApp::exists() || !WUserEventManager::mgr() || !WCellActionTarget::current())
            QSKIP("Needs the GUI application object with its managers and cell-action target.");
        // Must come before the document is edited, so that the steps land on this test's stack,
        // where they can be counted and undone.
        WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        // Typing goes in at the cursor, so it has to stand in the document first. The three line
        // breaks in the string then make four paragraphs.
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("one two. three four\nb\nc\nd"));
        QCOMPARE(m_doc->listParagraphs().size(), 4);
        // Gives the third paragraph an indent to start from, so that "unindent" has something to
        // take off (1 to 0) and "indent" something to add to (1 to 2).
        para(2)->setIndent(1);
        // Comes last: the step counts then start from zero, and undoing until nothing is left
        // stops at this prepared text instead of taking the typing back as well.
        m_stack.clear();
    }
    // Takes things down in dependency order: the manager lets go of the stack, the stack drops its
    // commands, and the highlight and cursor are cleared, all while the document still exists.
    // Releasing the document earlier could leave commands or the cursor pointing at a destroyed
    // object.
    void cleanup()
    {
        if (WUndoManager::mgr())
            WUndoManager::mgr()->setCurrentUndoStack(nullptr);
        m_stack.clear();
        if (m_doc)
            m_doc->setHighlightedRange(WDocumentRange());
        if (WCursorManager::mgr())
            WCursorManager::mgr()->clearCursor();
        m_doc.reset();
    }

    // Words and sentences include the blank after them: "three" begins at 9 and its highlight ends
    // at 15, and "one two. " runs from 0 to 9. The first paragraph has 19 typed characters, yet
    // its ranges end at 20, while the last paragraph, "d", ends at 1: a paragraph followed by
    // another has one more position at its end.
    void actionsOnTheDocument_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("character");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("steps");
        // "one two. three four|b|c|d", the third paragraph indented once.
        QTest::newRow("word") << QStringList{"word"} << 0 << 10 << "0:9-0:15 align 0000 indent 0010" << 0;
        QTest::newRow("sentence") << QStringList{"sentence"} << 0 << 16 << "0:9-0:20 align 0000 indent 0010" << 0;
        QTest::newRow("paragraph") << QStringList{"paragraph"} << 0 << 3 << "0:0-0:20 align 0000 indent 0010" << 0;
        // The first and last word, sentence and paragraph are found whole
        // (a paragraph's last word, like its last sentence, up to its end).
        QTest::newRow("word, the document's first") << QStringList{"word"} << 0 << 1 << "0:0-0:4 align 0000 indent 0010"
                                                    << 0;
        QTest::newRow("word, a paragraph's last") << QStringList{"word"} << 0 << 17 << "0:15-0:20 align 0000 indent 0010"
                                                  << 0;
        QTest::newRow("word, the document's last") << QStringList{"word"} << 3 << 1 << "3:0-3:1 align 0000 indent 0010"
                                                   << 0;
        QTest::newRow("sentence, the document's first") << QStringList{"sentence"} << 0 << 2
                                                        << "0:0-0:9 align 0000 indent 0010" << 0;
        QTest::newRow("sentence, the document's last") << QStringList{"sentence"} << 3 << 0
                                                       << "3:0-3:1 align 0000 indent 0010" << 0;
        QTest::newRow("paragraph, the document's last") << QStringList{"paragraph"} << 3 << 1
                                                        << "3:0-3:1 align 0000 indent 0010" << 0;
        QTest::newRow("all") << QStringList{"all"} << 1 << 0 << "0:0-3:1 align 0000 indent 0010" << 0;
        QTest::newRow("all, then none") << QStringList{"all", "none"} << 1 << 0 << "none align 0000 indent 0010" << 0;
        QTest::newRow("centre") << QStringList{"centre"} << 1 << 0 << "none align 0100 indent 0010" << 1;
        // Ends with the alignment it began with but still expects two steps: the stack counts
        // changes made, not the net difference.
        QTest::newRow("right, then left") << QStringList{"right", "left"} << 3 << 0 << "none align 0000 indent 0010"
                                          << 2;
        // Over a highlight the whole highlight is aligned, in one step.
        QTest::newRow("all, then right") << QStringList{"all", "right"} << 0 << 0 << "0:0-3:1 align 2222 indent 0010"
                                         << 1;
        QTest::newRow("indent") << QStringList{"indent"} << 2 << 0 << "none align 0000 indent 0020" << 1;
        QTest::newRow("unindent") << QStringList{"unindent"} << 2 << 0 << "none align 0000 indent 0000" << 1;
        QTest::newRow("capital") << QStringList{"capital"} << 1 << 1 << "none align 0000 indent 0010 Aa" << 0;
    }
    void actionsOnTheDocument()
    {
        QFETCH(QStringList, actions);
        QFETCH(int, paragraph);
        QFETCH(int, character);
        QFETCH(QString, after);
        QFETCH(int, steps);
        // Taken before the cursor is placed and the actions run, as the state that undo has to
        // bring back.
        const QString before = state();
        m_doc->placeCursor(paragraph, character);
        for (const QString& name : actions) {
            // The command is destroyed at the end of each pass, so whatever one action hands to
            // the next, such as the highlight from "all" to "right", has to live in the document
            // or the managers.
            auto action = managerCellAction(name);
            QVERIFY2(action, qPrintable(name));
            action->trigger();
        }
        QCOMPARE(state(), after);
        QCOMPARE(m_stack.count(), steps);
        // What changed the document comes back with undo.
        while (m_stack.canUndo())
            m_stack.undo();
        // Selecting leaves no undo step, so undo alone need not remove the highlight. It is
        // cleared by hand because the state in "before" had none.
        m_doc->setHighlightedRange(WDocumentRange());
        // Rows without steps are left out because their effect is not on the stack: after
        // "capital" the pending " Aa" would still be there and differ from "before".
        if (steps > 0)
            QCOMPARE(state(), before);
    }

    // Styles, colours, fonts and sizes of a cell reach the highlighted word
    // (selected by the cell's first action) and only it; each press is one
    // undo step.
    void formatsOnTheDocument_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("two");
        QTest::addColumn<int>("steps");
        // "two" is the second word of "one two. three four"; the cursor
        // stands in it. Sizes are stored: 1000 is the text's 19 points, the
        // size ladder's steps either side are 18 (952) and 20 (1058).
        QTest::newRow("bold") << QStringList{"word", "bold"} << "B--- arial 1000 #000000 sym" << 1;
        QTest::newRow("bold twice") << QStringList{"word", "bold", "bold"} << "---- arial 1000 #000000 sym" << 2;
        QTest::newRow("italic") << QStringList{"word", "italic"} << "-I-- arial 1000 #000000 sym" << 1;
        QTest::newRow("underline") << QStringList{"word", "underline"} << "--U- arial 1000 #000000 sym" << 1;
        QTest::newRow("shadow") << QStringList{"word", "shadow"} << "---S arial 1000 #000000 sym" << 1;
        // The four styles take a step apiece and "normal" removes them together in one, which
        // makes five.
        QTest::newRow("every style, then normal") << QStringList{"word", "bold", "italic", "underline", "shadow", "normal"}
                                                  << "---- arial 1000 #000000 sym" << 5;
        QTest::newRow("colour") << QStringList{"word", "red"} << "---- arial 1000 #ff0000 sym" << 1;
        QTest::newRow("font") << QStringList{"word", "times"} << "---- times new roman 1000 #000000 sym" << 1;
        // Expects the same stored size as "smaller" below: naming 18 points and stepping down once
        // from 19 must arrive at the same value.
        QTest::newRow("font size") << QStringList{"word", "points:18"} << "---- arial 952 #000000 sym" << 1;
        QTest::newRow("larger") << QStringList{"word", "larger"} << "---- arial 1058 #000000 sym" << 1;
        QTest::newRow("smaller") << QStringList{"word", "smaller"} << "---- arial 952 #000000 sym" << 1;
        QTest::newRow("symbols off") << QStringList{"word", "f10"} << "---- arial 1000 #000000 txt" << 1;
    }
    void formatsOnTheDocument()
    {
        QFETCH(QStringList, actions);
        QFETCH(QString, two);
        QFETCH(int, steps);
        // The word before the highlighted one serves as the control. It is compared with its own
        // earlier format, so a change leaking out of the highlight to the left is noticed.
        const QString one = format(0);
        // Position 5 lies inside "two", which starts at 4, so the leading "word" action of the
        // rows highlights that word.
        m_doc->placeCursor(0, 5);
        for (const QString& name : actions) {
            auto action = managerCellAction(name);
            QVERIFY2(action, qPrintable(name));
            action->trigger();
        }
        QCOMPARE(format(1), two);
        QCOMPARE(format(0), one);
        QCOMPARE(m_stack.count(), steps);
        // Undone, so that the next document is typed as this one was.
        while (m_stack.canUndo())
            m_stack.undo();
    }

    // Undo of a cell's formatting lays the text out again as it was, and
    // redo as the cell left it: the word's place and size, and where the
    // words after it stand, follow each step.
    void undoLaysTheTextOutAgain_data()
    {
        QTest::addColumn<QString>("action");
        // False does not claim that the words stay put; it just leaves that unchecked, since a
        // bold or different face may or may not change the widths.
        QTest::addColumn<bool>("moves"); // the words after it must move
        QTest::newRow("larger") << "larger" << true;
        QTest::newRow("smaller") << "smaller" << true;
        QTest::newRow("font size") << "points:18" << true;
        QTest::newRow("bold") << "bold" << false;
        QTest::newRow("font") << "times" << false;
    }
    void undoLaysTheTextOutAgain()
    {
        QFETCH(QString, action);
        QFETCH(bool, moves);
        // The place and size of every word of the first paragraph, laid
        // out as a paint would find it: only what the edits left pending.
        auto layoutOf = [this] {
            WDocumentReconstructor* reconstructor = m_doc->synchroniser()->reconstructor();
            // Lays out only when the document says that work is pending. If an undo changed the
            // text without marking it, the old geometry would be read here and the comparison
            // would fail; an unconditional layout would hide that.
            if (reconstructor->isPending())
                reconstructor->reconstructNow();
            QStringList words;
            for (const WPicword* picword : para(0)->listPicwords()) {
                const QRect g = picword->geometry();
                words << QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
            }
            return words;
        };
        m_doc->setGeometry(0, 0, 3000, 2000);
        // The first layout is forced, to have a full baseline whatever the pending flag says. From
        // here on the flag decides.
        m_doc->synchroniser()->reconstructor()->reconstructNow();
        const QStringList before = layoutOf();
        // Without this check, words that were never laid out would all compare as equal empty
        // rectangles and the undo comparisons would pass without proving anything.
        QVERIFY2(!before.value(1).endsWith(QLatin1String(" 0x0")), qPrintable(before.join(QLatin1String(" | "))));
        m_doc->placeCursor(0, 5);
        managerCellAction(QStringLiteral("word"))->trigger();
        managerCellAction(action)->trigger();
        // One step for two actions: highlighting the word adds nothing to the stack.
        QCOMPARE(m_stack.count(), 1);
        const QStringList after = layoutOf();
        // Word 1 is the resized "two." and word 2 is "three" after it, which has to shift when the
        // width before it changes.
        if (moves) {
            QVERIFY2(after.value(1) != before.value(1), qPrintable(after.join(QLatin1String(" | "))));
            QVERIFY2(after.value(2) != before.value(2), qPrintable(after.join(QLatin1String(" | "))));
        }
        m_stack.undo();
        QCOMPARE(layoutOf(), before);
        // Both words were typed with the same formatting, so once the step is undone the second
        // must match the first again.
        QCOMPARE(format(1), format(0));
        m_stack.redo();
        QCOMPARE(layoutOf(), after);
        m_stack.undo();
    }

    // Bullets and the alignment of the paragraphs' graphics, at the cursor.
    void paragraphLayout_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("steps");
        QTest::newRow("bullet") << QStringList{"bullet"} << ". *0 . ." << 1;
        // A second press of the same bullet cell changes nothing more.
        QTest::newRow("bullet twice") << QStringList{"bullet", "bullet"} << ". *0 . ." << 1;
        QTest::newRow("bullet, then none") << QStringList{"bullet", "unbullet"} << ". .0 . ." << 2;
        // Removing a bullet that is not there must not leave an empty step, which the user would
        // have to undo without seeing any effect.
        QTest::newRow("no bullet to take off") << QStringList{"unbullet"} << ". .0 . ." << 0;
        QTest::newRow("graphics centred") << QStringList{"image centre"} << ". .1 . ." << 1;
    }
    void paragraphLayout()
    {
        QFETCH(QStringList, actions);
        QFETCH(QString, after);
        QFETCH(int, steps);
        const QString before = layout();
        m_doc->placeCursor(1, 0);
        for (const QString& name : actions)
            managerCellAction(name)->trigger();
        // Only the second paragraph's marks are shown in full.
        QString shown = layout();
        QStringList parts = shown.split(QLatin1Char(' '));
        // Cuts the other three paragraphs down to their bullet mark: ".0 *0 .0 .0" becomes ". *0 .
        // .", the form used in the rows. Their graphic alignment is still covered by the full
        // comparison after the undo.
        for (int i : {0, 2, 3})
            parts[i] = parts[i].left(1);
        QCOMPARE(parts.join(QLatin1Char(' ')), after);
        QCOMPARE(m_stack.count(), steps);
        while (m_stack.canUndo())
            m_stack.undo();
        QCOMPARE(layout(), before);
    }

    // Cursor keys of a cell move the cursor as the keyboard's do; with Shift
    // they highlight.
    void cursorKeys_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("character");
        QTest::addColumn<QString>("cursorAfter");
        QTest::addColumn<QString>("after");
        QTest::newRow("left") << QStringList{"cursor left"} << 0 << 5 << "0:4" << "none align 0000 indent 0010";
        QTest::newRow("left at the start") << QStringList{"cursor left"} << 0 << 0 << "0:0" << "none align 0000 indent 0010";
        QTest::newRow("right") << QStringList{"cursor right"} << 0 << 5 << "0:6" << "none align 0000 indent 0010";
        QTest::newRow("down") << QStringList{"cursor down"} << 1 << 0 << "2:0" << "none align 0000 indent 0010";
        // The cursor moves from 5 to 3 while the other end of the highlight stays at 5, so the
        // second press extends the highlight instead of starting a new one.
        QTest::newRow("highlight left twice") << QStringList{"shift left", "shift left"} << 0 << 5 << "0:3"
                                              << "0:3-0:5 align 0000 indent 0010";
    }
    void cursorKeys()
    {
        QFETCH(QStringList, actions);
        QFETCH(int, paragraph);
        QFETCH(int, character);
        QFETCH(QString, cursorAfter);
        QFETCH(QString, after);
        m_doc->placeCursor(paragraph, character);
        for (const QString& name : actions)
            managerCellAction(name)->trigger();
        QCOMPARE(cursor(), cursorAfter);
        QCOMPARE(state(), after);
        // Moving the cursor and highlighting are not edits, so no row may leave an undo step.
        QCOMPARE(m_stack.count(), 0);
    }

    // The caps lock cell puts the cells' text in capitals until pressed again.
    void capsLockOfTheCells()
    {
        m_doc->placeCursor(3, 1);
        const QString before = m_doc->getAllText();
        // Each name makes a separate command object, so caps lock has to be remembered outside
        // them. "d" becomes "dAB " while it is on and "dAB cd" once it is off. The second "caps"
        // also matters afterwards: left on, the setting could carry over into later tests.
        for (const char* name : {"caps", "text:ab ", "caps", "text:cd"})
            managerCellAction(QString::fromLatin1(name))->trigger();
        QCOMPARE(para(3)->getAllText().trimmed(), QStringLiteral("dAB cd"));
        while (m_stack.canUndo())
            m_stack.undo();
        QCOMPARE(m_doc->getAllText(), before);
    }

    // Without a cursor the actions do nothing.
    void nothingWithoutACursor()
    {
        // init() left a cursor in the document from its typing, so it has to be removed explicitly
        // here.
        WCursorManager::mgr()->clearCursor();
        const QString before = state();
        for (const char* name : {"all", "centre", "indent", "bold", "points:18", "bullet", "cursor left"}) {
            auto action = managerCellAction(QString::fromLatin1(name));
            action->trigger();
        }
        QCOMPARE(state(), before);
        // state() shows neither text formatting nor bullets, so for "bold", "points:18" and
        // "bullet" the empty stack is the evidence that nothing was changed.
        QCOMPARE(m_stack.count(), 0);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included here, after the
// full class definition.
PARLANCE_TEST(tst_CellActionsThroughUserEvents)
#include "tst_CellActionsThroughUserEvents.moc"
