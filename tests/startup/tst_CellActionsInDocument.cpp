#include "WTestRegistry.h"
#include "WTypingFixture.h"

#include "WBackspaceCommand.h"
#include "WCellActionTarget.h"
#include "WDeleteCommand.h"
#include "WDeleteLastWordCommand.h"
#include "WNewSentenceCommand.h"
#include "WDocumentCellActionTarget.h"
#include "WDocumentCmlStore.h"
#include "WSendPredefinedTextCommand.h"
#include "WSendRedoCommand.h"
#include "WSendReturnCommand.h"
#include "WSendTabCommand.h"
#include "WSendUndoCommand.h"
#include "WSendEODCommand.h"
#include "WSendHighlightNextWordCommand.h"
#include "WSendHighlightPrevWordCommand.h"
#include "WSendParaDownArrowCommand.h"
#include "WSendParaUpArrowCommand.h"
#include "WSendSODCommand.h"
#include "WSendWordLeftArrowCommand.h"
#include "WSendWordRightArrowCommand.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WSymbolisationClient.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// A cell action by a short name: "text:WORDS" sends the words as fixed
// text, "return" and "return!" a return only for non-blank lines and
// always, then "tab", "backspace", "delete", "lastword", "undo", "redo",
// "sentence" (ends the sentence with a full stop), "wordleft" and
// "wordright" (the cursor a word on), "paraup" and "paradown" (a paragraph
// on), "start" and "end" (of the document), "markleft" and "markright" (the
// highlight a word on).
std::unique_ptr<nsUserCommand::WDrawableUserCommand> makeAction(const QString& name)
{
    using namespace nsUserCommand;
    if (name.startsWith(QLatin1String("text:"))) {
        auto command = std::make_unique<WSendPredefinedTextCommand>();
        command->setTextToSend(name.mid(5));
        return command;
    }
    if (name == QLatin1String("return") || name == QLatin1String("return!")) {
        auto command = std::make_unique<WSendReturnCommand>();
        command->setIsConditional(name == QLatin1String("return"));
        return command;
    }
    if (name == QLatin1String("tab"))
        return std::make_unique<WSendTabCommand>();
    if (name == QLatin1String("backspace"))
        return std::make_unique<WBackspaceCommand>();
    if (name == QLatin1String("delete"))
        return std::make_unique<WDeleteCommand>();
    if (name == QLatin1String("lastword"))
        return std::make_unique<WDeleteLastWordCommand>();
    if (name == QLatin1String("undo"))
        return std::make_unique<WSendUndoCommand>();
    if (name == QLatin1String("redo"))
        return std::make_unique<WSendRedoCommand>();
    if (name == QLatin1String("sentence"))
        return std::make_unique<WNewSentenceCommand>();
    if (name == QLatin1String("wordleft"))
        return std::make_unique<WSendWordLeftArrowCommand>();
    if (name == QLatin1String("wordright"))
        return std::make_unique<WSendWordRightArrowCommand>();
    if (name == QLatin1String("paraup"))
        return std::make_unique<WSendParaUpArrowCommand>();
    if (name == QLatin1String("paradown"))
        return std::make_unique<WSendParaDownArrowCommand>();
    if (name == QLatin1String("start"))
        return std::make_unique<WSendSODCommand>();
    if (name == QLatin1String("end"))
        return std::make_unique<WSendEODCommand>();
    if (name == QLatin1String("markleft"))
        return std::make_unique<WSendHighlightPrevWordCommand>();
    if (name == QLatin1String("markright"))
        return std::make_unique<WSendHighlightNextWordCommand>();
    return nullptr;
}

} // namespace

// Cell actions run against a real document, symbolised by the real
// in-process symboliser: what each leaves in the document, and one undo
// taking it all back.
class tst_CellActionsInDocument : public QObject, protected WTypingFixture
{
    Q_OBJECT

    std::unique_ptr<WDocumentCellActionTarget> m_target;

    // The keys one by one; "|" is a return.
    void type(const QString& keys)
    {
        for (QChar c : keys)
            typeKey(c == QLatin1Char('|') ? QLatin1Char('\r') : c);
    }

private slots:
    void initTestCase()
    {
        QString why;
        if (!installSymboliser(why))
            QSKIP(qPrintable(why));
    }
    void init()
    {
        openDocument();
        m_target = std::make_unique<WDocumentCellActionTarget>();
        m_target->setUndoStack(&m_services->stack);
        WServiceRegistry::provide<WCellActionTarget>(m_target.get());
    }
    void cleanup()
    {
        WServiceRegistry::withdraw<WCellActionTarget>(m_target.get());
        m_target.reset();
        closeDocument();
    }

    void actionChangesDocument_data()
    {
        QTest::addColumn<QString>("typed");     // "|" is a return
        QTest::addColumn<int>("paragraph");     // where the cursor is put (-1: left where typing ended)
        QTest::addColumn<int>("character");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");  // the shown text after, paragraphs joined by "|"

        QTest::newRow("fixed text into an empty document") << QString() << -1 << 0 << "text:cats sat" << "cats sat";
        QTest::newRow("fixed text after a word") << "The " << -1 << 0 << "text:dog" << "The dog";
        QTest::newRow("fixed text inside the text") << "The cat" << 0 << 4 << "text:big " << "The big cat";
        QTest::newRow("return after a word") << "The cat" << -1 << 0 << "return" << "The cat |";
        QTest::newRow("return between words") << "The cat sat" << 0 << 7 << "return!" << "The cat |sat";
        QTest::newRow("conditional return on a blank line") << QString() << -1 << 0 << "return" << QString();
        QTest::newRow("unconditional return on a blank line") << QString() << -1 << 0 << "return!" << "|";
        // The text engine closes a word at a tab as at a space; it keeps no
        // tab character yet.
        QTest::newRow("tab after a word") << "The " << -1 << 0 << "tab" << "The  ";
        QTest::newRow("backspace") << "The cat" << -1 << 0 << "backspace" << "The ca";
        QTest::newRow("backspace joins paragraphs") << "The|cat" << 1 << 0 << "backspace" << "The cat";
        QTest::newRow("delete") << "The cat" << 0 << 0 << "delete" << "he cat";
        QTest::newRow("delete at the end does nothing") << "The cat" << -1 << 0 << "delete" << "The cat";
        QTest::newRow("last word, cursor at its end") << "The cat" << -1 << 0 << "lastword" << "The ";
        QTest::newRow("last word, cursor inside it") << "The cat sat" << 0 << 5 << "lastword" << "The sat";
        QTest::newRow("last word, cursor after its space") << "The cat sat" << 0 << 8 << "lastword" << "The sat";
        QTest::newRow("last word at a paragraph start joins") << "The|cat" << 1 << 0 << "lastword" << "The cat";
        QTest::newRow("last word at the document start") << "The cat" << 0 << 0 << "lastword" << "The cat";
        // The paragraph's first word goes whole, its first letter too.
        QTest::newRow("last word, the paragraph's only word") << "cat" << -1 << 0 << "lastword" << "";
        QTest::newRow("last word, inside the first word") << "The cat" << 0 << 2 << "lastword" << "cat";
        QTest::newRow("last word, at the first word's end") << "The cat" << 0 << 3 << "lastword" << "cat";
        QTest::newRow("last word, the first word of a later paragraph")
            << "The|cat sat" << 1 << 3 << "lastword" << "The |sat";
        QTest::newRow("undo takes back the last step") << "The cat " << -1 << 0 << "undo" << "The ";
        QTest::newRow("redo with nothing undone") << "The " << -1 << 0 << "redo" << "The ";
    }
    void actionChangesDocument()
    {
        QFETCH(QString, typed);
        QFETCH(int, paragraph);
        QFETCH(int, character);
        QFETCH(QString, action);
        QFETCH(QString, expected);

        type(typed);
        QVERIFY(settle());
        if (paragraph >= 0)
            m_doc->placeCursor(paragraph, character);
        const QString before = documentXml(*m_doc);
        const QString shownBefore = shownText(*m_doc);
        const int steps = m_services->stack.count();
        const int index = m_services->stack.index();

        auto command = makeAction(action);
        QVERIFY(command);
        QSignalSpy finished(command.get(), SIGNAL(executionFinished()));
        command->trigger();
        QVERIFY(settle());
        // Every one of these finishes at once.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(shownText(*m_doc), expected);

        if (action == QLatin1String("undo") || action == QLatin1String("redo"))
            return;
        if (expected == shownBefore) {
            // Nothing done: no step left behind either.
            QCOMPARE(m_services->stack.count(), steps);
            QCOMPARE(documentXml(*m_doc), before);
            return;
        }
        // One step, and undoing it brings back the document exactly.
        QCOMPARE(m_services->stack.index(), index + 1);
        m_services->stack.undo();
        QVERIFY(settle());
        QCOMPARE(shownText(*m_doc), shownBefore);
        QCOMPARE(documentXml(*m_doc), before);
    }

    // The actions that walk a paragraph's words to the one they change, or
    // to where the cursor goes, reach its first and its last word (and stop
    // at the document's ends): after each, "X" is typed where the cursor
    // stands.
    void walksReachTheFirstAndLastWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("character");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected"); // after the action and "X" (a return typed after a word
                                               // closes it with a blank)

        // A full stop, and the blank the next sentence starts after.
        QTest::newRow("sentence ends the only word") << "cat" << -1 << 0 << "sentence" << "cat. X";
        QTest::newRow("sentence ends the first word of a later paragraph")
            << "The|cat" << 1 << 3 << "sentence" << "The |cat. X";
        QTest::newRow("word left to the first word's start") << "The cat" << 0 << 2 << "wordleft" << "XThe cat";
        QTest::newRow("word left at the document start") << "The cat" << 0 << 0 << "wordleft" << "XThe cat";
        QTest::newRow("word left to a later paragraph's first word")
            << "The|cat sat" << 1 << 2 << "wordleft" << "The |Xcat sat";
        QTest::newRow("word right to the last word's end") << "The cat" << 0 << 5 << "wordright" << "The catX";
        QTest::newRow("word right at the document end") << "The cat" << -1 << 0 << "wordright" << "The catX";
        QTest::newRow("backspace at the document start") << "The cat" << 0 << 0 << "backspace" << "XThe cat";
        QTest::newRow("delete at the document end") << "The cat" << -1 << 0 << "delete" << "The catX";
        QTest::newRow("paragraph up to the first paragraph's start")
            << "The cat|sat" << 0 << 5 << "paraup" << "XThe cat |sat";
        QTest::newRow("paragraph down to the last paragraph's end")
            << "The|cat sat" << 1 << 2 << "paradown" << "The |cat satX";
        QTest::newRow("document start from the last paragraph") << "The|cat" << -1 << 0 << "start" << "XThe |cat";
        QTest::newRow("document end from the first word") << "The|cat" << 0 << 1 << "end" << "The |catX";
        // A highlighted word is typed over.
        QTest::newRow("highlight the first word") << "The cat" << 0 << 3 << "markleft" << "X cat";
        QTest::newRow("highlight the last word") << "The cat" << 0 << 4 << "markright" << "The X";
    }
    void walksReachTheFirstAndLastWord()
    {
        QFETCH(QString, typed);
        QFETCH(int, paragraph);
        QFETCH(int, character);
        QFETCH(QString, action);
        QFETCH(QString, expected);

        type(typed);
        QVERIFY(settle());
        if (paragraph >= 0)
            m_doc->placeCursor(paragraph, character);
        auto command = makeAction(action);
        QVERIFY(command);
        command->trigger();
        QVERIFY(settle());
        auto mark = makeAction(QStringLiteral("text:X"));
        mark->trigger();
        QVERIFY(settle());
        QCOMPARE(shownText(*m_doc), expected);
    }

    // Undo and redo cells step the history the document's edits went on.
    void undoAndRedoCellsStepTheHistory()
    {
        auto send = makeAction(QStringLiteral("text:The cat "));
        send->trigger();
        QVERIFY(settle());
        const QString sent = documentXml(*m_doc);
        QCOMPARE(shownText(*m_doc), QStringLiteral("The cat "));

        auto undo = makeAction(QStringLiteral("undo"));
        undo->trigger();
        QVERIFY(settle());
        QCOMPARE(shownText(*m_doc), QString());
        // Nothing more to undo: a further press changes nothing.
        undo->trigger();
        QVERIFY(settle());
        QCOMPARE(shownText(*m_doc), QString());

        auto redo = makeAction(QStringLiteral("redo"));
        redo->trigger();
        QVERIFY(settle());
        QCOMPARE(documentXml(*m_doc), sent);
    }

    // Requests that cannot be carried out here are reported as not done
    // and leave the document alone: formatting, selections and pages
    // without the user event manager's document, a paste without a cell,
    // a word-list entry without a picture.
    void unsupportedRequestsAreNotDone()
    {
        type(QStringLiteral("The cat"));
        QVERIFY(settle());
        const QString before = documentXml(*m_doc);
        const int steps = m_services->stack.count();
        for (WCellActionTarget::Operation op : {WCellActionTarget::SetBold, WCellActionTarget::SelectAll,
                                                WCellActionTarget::NextPage, WCellActionTarget::PasteCellContents})
            QVERIFY(!m_target->perform(op, {QStringLiteral("cat"), QStringLiteral("cat.png")}));
        QVERIFY(!m_target->perform(WCellActionTarget::AddToWordList, {QStringLiteral("cat"), QString()}));
        QVERIFY(!m_target->perform(WCellActionTarget::AddToWordList, {QStringLiteral(" "), QStringLiteral("cat.png")}));
        QCOMPARE(documentXml(*m_doc), before);
        QCOMPARE(m_services->stack.count(), steps);
    }

    // Without a text cursor nothing is sent.
    void noCursorNoText()
    {
        m_doc.reset();
        QVERIFY(!m_target->hasCursor());
        QVERIFY(!m_target->perform(WCellActionTarget::InsertText, {QStringLiteral("cat")}));
        QVERIFY(!m_target->perform(WCellActionTarget::Backspace));
        QVERIFY(!m_target->perform(WCellActionTarget::DeleteLastWord));
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
    }
};

PARLANCE_TEST(tst_CellActionsInDocument)
#include "tst_CellActionsInDocument.moc"
