/*
 * Types text into a real subdocument, triggers a command that ends a sentence or a paragraph, and
 * compares the text, cursor, capital state and undo count with the row's values. The small helpers
 * turn document state into short strings, so that a row can state its whole outcome. init() points
 * the undo manager at this fixture's own stack before the document exists, and the table test
 * empties that stack after typing, so the steps counted are the command's alone. cleanup()
 * detaches the stack and the cursor before the document is destroyed.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WCellActionTarget.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WNewParagraphCommand.h"
#include "WNewSentenceCommand.h"
#include "WParagraph.h"
#include "WSubdocument.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QTest>
#include <QUndoStack>
#include <memory>

// "New sentence" and "New paragraph", the cells a user who writes with a
// grid ends sentences and paragraphs with, run on a real document: the
// text they leave, where the cursor goes, the capital the next letter
// gets, and one undo step that puts the text back.
class tst_SentenceCellActions : public QObject
{
    Q_OBJECT

    QUndoStack m_stack;
    std::unique_ptr<WSubdocument> m_doc;

    // The paragraphs' texts joined by "|".
    // (A paragraph closed by a break ends with the space that closes its
    // last word, as one closed by the keyboard's Return does.)
    QString text() const
    {
        QStringList out;
        for (const WParagraph* paragraph : m_doc->listParagraphs())
            out << paragraph->getAllText();
        return out.join(QLatin1Char('|'));
    }
    // Gives "paragraph:character", both counted from 0: "0:8" is the place after the eighth
    // character of the first paragraph.
    QString cursor() const
    {
        const WCursorPosition& at = WCursorManager::mgr()->cursorPosition();
        return QStringLiteral("%1:%2").arg(at.paraIndex()).arg(at.cursorParaIndex());
    }
    // Reads the case the document holds ready for the next input, without typing anything.
    bool capitalNext() const { return m_doc->inputCaseModifier() == WSubdocument::UpperCaseModifier; }

private slots:
    void init()
    {
        if (!PellixGuiApp::exists() || !WUserEventManager::mgr() || !WCellActionTarget::current())
            QSKIP("Needs the GUI application object with its managers and cell-action target.");
        WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
        // The commands act on text being written, so the shared event manager is put in text mode
        // first.
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->placeCursor(0, 0);
    }
    void cleanup()
    {
        // The manager lets go of the stack first; the stack is then cleared while the document its
        // steps were recorded on still exists.
        if (WUndoManager::mgr())
            WUndoManager::mgr()->setCurrentUndoStack(nullptr);
        m_stack.clear();
        // The cursor manager is shared and its cursor stands in this document, so it is cleared
        // before the document goes.
        if (WCursorManager::mgr())
            WCursorManager::mgr()->clearCursor();
        m_doc.reset();
    }

    void endingSentencesAndParagraphs_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("at");          // the cursor's character, -1: the end
        QTest::addColumn<QString>("action");  // "sentence" or "paragraph", then the terminator
        QTest::addColumn<bool>("nonBlank");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("cursorAfter");
        QTest::addColumn<bool>("capital");
        QTest::addColumn<int>("steps");

        QTest::newRow("sentence after a space") << "I like " << -1 << "sentence ." << false << "I like. "
                                                << "0:8" << true << 1;
        // Gives the same result as the row above, because the missing space is added after the
        // mark.
        QTest::newRow("sentence, no space after") << "I like" << -1 << "sentence ." << false << "I like. "
                                                  << "0:8" << true << 1;
        // The comma gives way to the question mark, so the text keeps its eight characters and the
        // cursor stays at 8.
        QTest::newRow("question in place of a comma") << "I like, " << -1 << "sentence ?" << false
                                                      << "I like? " << "0:8" << true << 1;
        // Both "!" and "?" are replaced by the single new mark: "wow! " has five characters, hence
        // "0:5".
        QTest::newRow("several marks give way") << "wow!? " << -1 << "sentence !" << false << "wow! " << "0:5"
                                                << true << 1;
        // Position 3 lies between "l" and "i" of "like". The mark goes after that word, not at the
        // cursor, and the cursor moves to 8, just before "cats".
        QTest::newRow("cursor in a word: to the next") << "I like cats " << 3 << "sentence ." << false
                                                       << "I like. cats " << "0:8" << true << 1;
        // No mark is written and no undo step recorded, yet the capital is still asked for.
        QTest::newRow("sentence in an empty paragraph") << "" << -1 << "sentence ." << false << "" << "0:0"
                                                        << true << 0;
        QTest::newRow("paragraph after a space") << "I like " << -1 << "paragraph ." << false << "I like. |"
                                                 << "1:0" << true << 1;
        QTest::newRow("paragraph in place of a comma") << "I like, " << -1 << "paragraph !" << false
                                                       << "I like! |" << "1:0" << true << 1;
        QTest::newRow("paragraph after one letter") << "a" << -1 << "paragraph ." << false << "a. |" << "1:0"
                                                    << true << 1;
        // An empty paragraph gets no mark but is still broken in two, which costs one undo step.
        QTest::newRow("paragraph in an empty one") << "" << -1 << "paragraph ." << false << "|" << "1:0" << true
                                                   << 1;
        // With the non-blank condition set, an empty paragraph stops the command entirely: no
        // break, no step and, unlike the empty sentence row, no capital.
        QTest::newRow("only for non-blank lines: nothing") << "" << -1 << "paragraph ." << true << "" << "0:0"
                                                           << false << 0;
        QTest::newRow("only for non-blank lines: text") << "I like " << -1 << "paragraph ?" << true
                                                        << "I like? |" << "1:0" << true << 1;
    }
    void endingSentencesAndParagraphs()
    {
        QFETCH(QString, typed);
        QFETCH(int, at);
        QFETCH(QString, action);
        QFETCH(bool, nonBlank);
        QFETCH(QString, after);
        QFETCH(QString, cursorAfter);
        QFETCH(bool, capital);
        QFETCH(int, steps);
        if (!typed.isEmpty())
            m_doc->processStringInput(typed);
        // Drops the steps made by typing, so that the count checked below is the action's and one
        // undo reaches back only to the typed text.
        m_stack.clear();
        const QString before = text();
        // -1 leaves the cursor where typing put it, at the end of the text.
        if (at >= 0)
            m_doc->placeCursor(0, at);
        // Takes what follows the first space: "sentence ?" gives "?".
        const QString terminator = action.section(QLatin1Char(' '), 1);
        // The commands take the mark as a number, here its place in ".?!": 0 for a period, 1 for a
        // question mark, 2 for an exclamation mark.
        const int terminatorValue = QStringLiteral(".?!").indexOf(terminator);
        std::unique_ptr<nsUserCommand::WDrawableUserCommand> command;
        if (action.startsWith(QLatin1String("sentence"))) {
            auto sentence = std::make_unique<nsUserCommand::WNewSentenceCommand>();
            int value = terminatorValue;
            sentence->setTerminator(value);
            command = std::move(sentence);
        } else {
            auto paragraph = std::make_unique<nsUserCommand::WNewParagraphCommand>();
            int value = terminatorValue;
            paragraph->setTerminator(value);
            bool conditional = nonBlank;
            paragraph->setIsConditional(conditional);
            command = std::move(paragraph);
        }
        command->trigger();
        QCOMPARE(text(), after);
        QCOMPARE(cursor(), cursorAfter);
        QCOMPARE(capitalNext(), capital);
        // Checked before undoing; a count of 2 would mean that the mark and the break were
        // recorded apart and need two undos.
        QCOMPARE(m_stack.count(), steps);
        // One undo step puts the text back as it was typed.
        if (steps > 0) {
            m_stack.undo();
            QCOMPARE(text(), before);
        }
    }

    // The capital the action asks for is the next letter typed.
    void theNextLetterIsACapital()
    {
        m_doc->processStringInput(QStringLiteral("I like "));
        nsUserCommand::WNewSentenceCommand sentence;
        // No terminator was set on this command; the text expected below shows that it then ends
        // the sentence with a period.
        sentence.trigger();
        // Typed key by key, as the keyboard types.
        for (const QChar c : QStringLiteral("cats "))
            m_doc->processKey(QString(c), c.unicode());
        // Only the first letter is raised: "cats " typed in lower case arrives as "Cats ", so the
        // request is used up by one letter.
        QCOMPARE(text(), QStringLiteral("I like. Cats "));
    }
};

PARLANCE_TEST(tst_SentenceCellActions)
#include "tst_SentenceCellActions.moc"
