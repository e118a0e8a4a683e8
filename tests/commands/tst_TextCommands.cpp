#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmdDelete.h"
#include "WCmdF11.h"
#include "WCmdInsertText.h"
#include "WUndoCommand.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"
#include "WXmlSerializer.h"

#include <QColor>
#include <QScopeGuard>
#include <QRandomGenerator>
#include <QTest>
#include <memory>

// Typing, deleting and splitting through the undo stack, without a
// symboliser: every step undoes to exactly the document before it and
// redoes to exactly the document after it.
class tst_TextCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;

    // Keys as a script: letters and spaces typed, "<" Backspace, ">" Delete,
    // "^" Return, "[" Left, "]" Right.
    void press(const QString& keys)
    {
        for (QChar c : keys) {
            switch (c.unicode()) {
            case '<': m_doc->inputText(QString(), WSubdocument::KeyBackspace); break;
            case '>': m_doc->inputText(QString(), WSubdocument::KeyDelete); break;
            case '^': m_doc->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn); break;
            case '[': m_doc->inputText(QString(), WSubdocument::KeyLeft); break;
            case ']': m_doc->inputText(QString(), WSubdocument::KeyRight); break;
            default: m_doc->inputText(QString(c), c.unicode()); break;
            }
        }
    }
    QUndoStack& stack() { return m_services->stack; }
    // A picture in the paragraph, as a document read from a file holds it.
    static void holdPicture(WParagraph& paragraph)
    {
        WParagraph source;
        source.addGraphic(new WGraphic);
        WXmlSerializer saved;
        source.saveData(saved);
        WXmlSerializer s(saved.toString());
        paragraph.loadData(s);
        QCOMPARE(paragraph.listWrapables().size(), 1);
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 2000, 400);
        m_doc->placeCursor(0, 0);
    }
    void cleanup()
    {
        stack().clear();
        m_doc.reset();
        m_services.reset();
    }

    void steps_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("steps");

        QTest::newRow("one word is one step") << "" << "cats" << "cats" << 1;
        QTest::newRow("a word and its space are one step") << "" << "the cats" << "the cats" << 2;
        QTest::newRow("backspacing through a word is one step") << "cats" << "<<<" << "c" << 1;
        QTest::newRow("deleting forwards through a word is one step") << "cats[[[[" << ">>>" << "s" << 1;
        QTest::newRow("backspace over a space joins") << "the cats[[[[" << "<" << "thecats" << 1;
        QTest::newRow("return at the end") << "mat." << "^" << "mat. |" << 1;
        QTest::newRow("return inside a word") << "cats[[" << "^" << "ca |ts" << 1;
        QTest::newRow("return after a space") << "the " << "^" << "the |" << 1;
        QTest::newRow("return at the end of a word others follow") << "cats dogs[[[[[" << "^" << "cats |dogs" << 1;
        QTest::newRow("return on an empty word between words") << "a  b[[" << "^" << "a | b" << 1;
        QTest::newRow("backspace at a paragraph's start") << "ab^cd[[" << "<" << "ab cd" << 1;
        QTest::newRow("delete at a paragraph's end") << "ab^cd[[[" << ">" << "ab cd" << 1;
        QTest::newRow("typing after moving is a new step") << "ac" << "[b" << "abc" << 1;
        QTest::newRow("typing in another word is a new step") << "ab cd" << "[[[[[x]]]]y" << "xab cyd" << 2;
    }

    void steps()
    {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, steps);
        press(before);
        stack().clear();
        const QString start = documentXml(*m_doc);
        const QString startText = shownText(*m_doc);
        press(keys);
        QCOMPARE(shownText(*m_doc), shown);
        QCOMPARE(stack().count(), steps);
        const QString end = documentXml(*m_doc);
        while (stack().canUndo())
            stack().undo();
        QCOMPARE(shownText(*m_doc), startText);
        QCOMPARE(documentXml(*m_doc), start);
        while (stack().canRedo())
            stack().redo();
        QCOMPARE(shownText(*m_doc), shown);
        QCOMPARE(documentXml(*m_doc), end);
    }

    // A step undone and redone, then keys that join it: undoing and redoing
    // the joined step gives back every key of it, not only those before the
    // first undo.
    void keysJoinARedoneStep_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("shown");

        QTest::newRow("typing on") << "" << "ca" << "ts" << "cats";
        QTest::newRow("typing on in a later paragraph") << "the^" << "do" << "gs" << "the |dogs";
        QTest::newRow("backspacing on") << "cats" << "<" << "<<" << "c";
        QTest::newRow("deleting forwards on") << "cats[[[[" << ">" << ">>" << "s";
    }
    void keysJoinARedoneStep()
    {
        QFETCH(QString, before);
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(QString, shown);
        press(before);
        stack().clear();
        const QString start = documentXml(*m_doc);
        press(first);
        stack().undo();
        stack().redo();
        press(then);
        QCOMPARE(stack().count(), 1);
        QCOMPARE(shownText(*m_doc), shown);
        const QString end = documentXml(*m_doc);
        stack().undo();
        QCOMPARE(documentXml(*m_doc), start);
        stack().redo();
        QCOMPARE(shownText(*m_doc), shown);
        QCOMPARE(documentXml(*m_doc), end);
    }

    // Keys typed (or Backspaces) on where the last ones ended, with the
    // undo stack in between as a person leaves it: marked clean (a save),
    // inside a macro opened in between, or after the step was undone (or
    // a Backspace reaching a paragraph's start, a join). Where the stack
    // keeps the keys as a step of their own, that step undoes to exactly
    // the document before it; where it merges them, the merged step undoes
    // to exactly the document before all of them. Redo gives back each
    // state in turn.
    void typedStepsUndoWhereTheStackKeepsThem_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("between");
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("steps");

        QTest::newRow("typing on") << "the " << "ca" << "" << "ts" << 1;
        QTest::newRow("typing on after a save") << "the " << "ca" << "clean" << "ts" << 2;
        QTest::newRow("typing on inside a macro") << "the " << "ca" << "macro" << "ts" << 2;
        QTest::newRow("typing on after an undo") << "the " << "ca" << "undo" << "ts" << 1;
        QTest::newRow("backspacing on") << "the cats" << "<" << "" << "<<" << 1;
        QTest::newRow("backspacing on after a save") << "the cats" << "<" << "clean" << "<<" << 2;
        QTest::newRow("backspacing on inside a macro") << "the cats" << "<" << "macro" << "<<" << 2;
        QTest::newRow("backspacing on into the paragraph before") << "ab^cd" << "<" << "" << "<<" << 2;
        QTest::newRow("typing on in a long paragraph") << "a b c d e f g h i j k l m n o p q r s t " << "ca"
                                                        << "" << "ts and dogs" << 3;
    }
    void typedStepsUndoWhereTheStackKeepsThem()
    {
        QFETCH(QString, before);
        QFETCH(QString, first);
        QFETCH(QString, between);
        QFETCH(QString, then);
        QFETCH(int, steps);
        press(before);
        stack().clear();
        QStringList states{documentXml(*m_doc)};
        press(first);
        if (between == QLatin1String("clean")) {
            stack().setClean();
            states << documentXml(*m_doc);
        } else if (between == QLatin1String("undo")) {
            stack().undo();
        } else if (between == QLatin1String("macro")) {
            states << documentXml(*m_doc);
            m_services->macroBegin(QStringLiteral("more"));
        }
        press(then);
        if (between == QLatin1String("macro"))
            m_services->macroEnd();
        QCOMPARE(stack().count(), steps);
        const QString end = documentXml(*m_doc);
        // Undone a step at a time down to the start, then redone up to the
        // end, the document passes the same states both ways.
        QStringList down;
        while (stack().canUndo()) {
            stack().undo();
            down.prepend(documentXml(*m_doc));
        }
        QCOMPARE(down.size(), steps);
        QCOMPARE(down.first(), states.first());
        // The keys before the save or the macro are a step of their own.
        if (states.size() > 1)
            QCOMPARE(down.value(1), states.at(1));
        QStringList up;
        while (stack().canRedo()) {
            stack().redo();
            up.append(documentXml(*m_doc));
        }
        QCOMPARE(up.last(), end);
        for (int i = 1; i < down.size(); ++i)
            QCOMPARE(up.at(i - 1), down.at(i));
    }

    // Words with formatting of their own (bold, a colour, qualifier
    // switches, over a whole word or part of one), then an edit: undo gives
    // back exactly the formatted words, redo exactly what the edit made.
    // The formatting is made over characters from-to of the first
    // paragraph, or ("here") at the picword of the cursor, as a step of its
    // own when `undone`; the keys are pressed at (atPara, atChar) (-1: where
    // the cursor is), over a highlight of characters of the first paragraph
    // when one is given.
    void formattedWordsUndoExactly_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("undone");
        QTest::addColumn<int>("atPara");
        QTest::addColumn<int>("atChar");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("highlightFrom");
        QTest::addColumn<int>("highlightTo");

        // Deleted characters come back with their own formatting.
        QTest::newRow("backspace in a bold word") << "cats dogs" << "bold" << 0 << 4 << false << 0 << 3 << "<<" << -1 << -1;
        QTest::newRow("delete in a bold word") << "cats dogs" << "bold" << 0 << 4 << false << 0 << 1 << ">>" << -1 << -1;
        QTest::newRow("backspace over part of a coloured word") << "cats" << "colour" << 1 << 3 << false << 0 << 3 << "<<" << -1 << -1;
        QTest::newRow("backspace over an empty word with qualifiers") << "cats " << "plurals here" << -1 << -1 << false << -1 << -1 << "<" << -1 << -1;
        QTest::newRow("backspace over a space between bold words") << "the cats" << "bold" << 0 << 8 << false << 0 << 4 << "<" << -1 << -1;
        // Words and paragraphs split and joined.
        QTest::newRow("space inside a coloured word") << "cats" << "colour" << 0 << 4 << false << 0 << 2 << " " << -1 << -1;
        QTest::newRow("typing inside a word of two colours") << "three" << "colour" << 2 << 5 << false << 0 << 4 << "e" << -1 << -1;
        QTest::newRow("return inside a bold word") << "cats dogs" << "bold" << 0 << 9 << false << 0 << 2 << "^" << -1 << -1;
        QTest::newRow("return between italic words") << "cats dogs" << "italic" << 0 << 9 << false << 0 << 5 << "^" << -1 << -1;
        QTest::newRow("backspace joining a bold paragraph") << "ab^cd" << "bold" << 0 << 2 << false << 1 << 0 << "<" << -1 << -1;
        QTest::newRow("delete joining a coloured paragraph") << "ab^cd" << "colour" << 0 << 2 << false << 0 << 2 << ">" << -1 << -1;
        // A highlight over formatted words deleted or typed over.
        QTest::newRow("delete a highlight over bold words") << "one two three" << "bold" << 2 << 9 << false << -1 << -1 << ">" << 1 << 10;
        QTest::newRow("delete a highlight over a coloured end") << "one two" << "colour" << 4 << 7 << false << -1 << -1 << ">" << 0 << 5;
        QTest::newRow("type over a highlight of underlined words") << "one two" << "underline" << 0 << 7 << false << -1 << -1 << "x" << 2 << 6;
        // The formatting change is undone and redone too.
        QTest::newRow("a colour at the typing point, then a word") << "cats " << "colour here" << -1 << -1 << true << -1 << -1 << "dog" << -1 << -1;
        QTest::newRow("bold over a word, then typing into it") << "cats" << "bold" << 0 << 4 << true << 0 << 2 << "xy" << -1 << -1;
        QTest::newRow("qualifiers at the typing point, then a space") << "cats" << "plurals here" << -1 << -1 << true << -1 << -1 << " a" << -1 << -1;
    }
    void formattedWordsUndoExactly()
    {
        QFETCH(QString, before);
        QFETCH(QString, format);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, undone);
        QFETCH(int, atPara);
        QFETCH(int, atChar);
        QFETCH(QString, keys);
        QFETCH(int, highlightFrom);
        QFETCH(int, highlightTo);
        press(before);
        if (undone)
            stack().clear();
        const QString start = documentXml(*m_doc);
        WSubdocument::FontChange change;
        if (format.startsWith(QLatin1String("bold")))
            change.weight = 75;
        else if (format.startsWith(QLatin1String("italic")))
            change.italic = 1;
        else if (format.startsWith(QLatin1String("underline")))
            change.underline = 1;
        else if (format.startsWith(QLatin1String("colour")))
            change.colour = QColor(200, 30, 40);
        else if (format.startsWith(QLatin1String("plurals")))
            change.plurals = 1;
        if (from >= 0)
            m_doc->setHighlightedRange(
                WDocumentRange(WCursorPosition(m_doc.get(), 0, from), WCursorPosition(m_doc.get(), 0, to)));
        m_doc->changeFormatting(change);
        m_doc->setHighlightedRange(WDocumentRange());
        QVERIFY(documentXml(*m_doc) != start);
        if (atPara >= 0)
            m_doc->placeCursor(atPara, atChar);
        if (!undone)
            stack().clear();
        const QString formatted = documentXml(*m_doc);
        const QString startText = shownText(*m_doc);
        if (highlightFrom >= 0)
            m_doc->setHighlightedRange(WDocumentRange(WCursorPosition(m_doc.get(), 0, highlightFrom),
                                                      WCursorPosition(m_doc.get(), 0, highlightTo)));
        press(keys);
        const QString end = documentXml(*m_doc);
        const QString endText = shownText(*m_doc);
        QVERIFY(end != formatted);
        QVERIFY(stack().count() > 0);
        const QString first = undone ? start : formatted;
        while (stack().canUndo())
            stack().undo();
        QCOMPARE(documentXml(*m_doc), first);
        if (!undone)
            QCOMPARE(shownText(*m_doc), startText);
        while (stack().canRedo())
            stack().redo();
        QCOMPARE(shownText(*m_doc), endText);
        QCOMPARE(documentXml(*m_doc), end);
        // The redone steps undo as exactly.
        while (stack().canUndo())
            stack().undo();
        QCOMPARE(documentXml(*m_doc), first);
    }

    // F11 turns words of one paragraph into one empty word that keeps their
    // symbols. Undo gives back exactly the document before, redo exactly the
    // one the first redo made, and neither touches the other paragraphs
    // (their drawables stay the ones they were).
    void retextPreparationUndoesExactly_data()
    {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("a word in the middle paragraph") << 1 << 6 << 10;
        QTest::newRow("two words of the first paragraph") << 0 << 0 << 7;
        QTest::newRow("the last two words of the document") << 2 << 0 << 8;
    }
    void retextPreparationUndoesExactly()
    {
        QFETCH(int, paragraph);
        QFETCH(int, from);
        QFETCH(int, to);
        press(QStringLiteral("one two^three four^five six"));
        stack().clear();
        const QString before = documentXml(*m_doc);
        const QString beforeText = shownText(*m_doc);
        QList<QPointer<WParagraph>> others;
        for (WParagraph* p : m_doc->listParagraphs())
            others.append(p);
        others.removeAt(paragraph);
        const WDocumentRange range(WCursorPosition(m_doc.get(), paragraph, from),
                                   WCursorPosition(m_doc.get(), paragraph, to));
        stack().push(new nsCmdSubdocument::WCmdF11(range));
        const QString after = documentXml(*m_doc);
        QVERIFY(after != before);
        for (int round = 0; round < 2; ++round) {
            stack().undo();
            QCOMPARE(documentXml(*m_doc), before);
            QCOMPARE(shownText(*m_doc), beforeText);
            stack().redo();
            QCOMPARE(documentXml(*m_doc), after);
        }
        int k = 0;
        for (int i = 0; i < m_doc->listParagraphs().size(); ++i)
            if (i != paragraph)
                QCOMPARE(m_doc->listParagraphs().at(i), others.at(k++).data());
    }

    // A text colour or bold chosen with nothing highlighted is for what is
    // typed next: the letters typed after it show it, whether typing goes
    // on in a new word or at the end of the word at the cursor; the word
    // already typed keeps its own. Undo and redo stay exact.
    void formattingAtTheTypingPointReachesTheNextLetters_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected"); // every run: text:weight:colour
        QTest::newRow("colour, then a new word") << "cats " << "colour" << "dog"
                                                 << "cats:50:#000000|dog:50:#c81e28";
        QTest::newRow("colour, then more of the word") << "cat" << "colour" << "s"
                                                       << "cat:50:#000000|s:50:#c81e28";
        QTest::newRow("colour, then a space and a word") << "cat" << "colour" << " dog"
                                                         << "cat:50:#000000|dog:50:#c81e28";
        QTest::newRow("bold, then a new word") << "cats " << "bold" << "dog" << "cats:50:#000000|dog:75:#000000";
        QTest::newRow("bold, then more of the word") << "cat" << "bold" << "s" << "cat:50:#000000|s:75:#000000";
    }
    void formattingAtTheTypingPointReachesTheNextLetters()
    {
        QFETCH(QString, before);
        QFETCH(QString, format);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        // What new text gets is the program's; every row starts from the
        // same.
        const WCreateDetails saved = WCreateDetails::current();
        auto restore = qScopeGuard([saved] { WCreateDetails::current() = saved; });
        WCreateDetails::current() = WCreateDetails();
        press(before);
        stack().clear();
        const QString start = documentXml(*m_doc);
        WSubdocument::FontChange change;
        if (format == QLatin1String("bold"))
            change.weight = 75;
        else
            change.colour = QColor(200, 30, 40);
        m_doc->changeFormatting(change);
        press(keys);
        QStringList shown;
        for (WParagraph* p : m_doc->listParagraphs())
            for (WPicword* w : p->listPicwords())
                for (const QPointer<WText>& t : w->listTexts())
                    if (t && !t->text().trimmed().isEmpty())
                        shown << QStringLiteral("%1:%2:%3")
                                     .arg(t->text().trimmed())
                                     .arg(t->getFormatting().weight)
                                     .arg(t->getFormatting().colour.name());
        QCOMPARE(shown.join(QLatin1Char('|')), expected);
        const QString end = documentXml(*m_doc);
        while (stack().canUndo())
            stack().undo();
        QCOMPARE(documentXml(*m_doc), start);
        while (stack().canRedo())
            stack().redo();
        QCOMPARE(documentXml(*m_doc), end);
    }

    // Paragraphs laid out differently (alignment, indent, bullet, leading,
    // a picture), then joined or deleted over: undo gives every paragraph
    // back with its own layout and pictures, not the layout of the one
    // before it, and redo gives the joined layout back exactly. The
    // paragraphs are "ab", "cd" and "ef"; the second takes `layout`, the
    // first a centred alignment and an indent of its own.
    void joinedParagraphsKeepTheirLayout_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("atPara");
        QTest::addColumn<int>("atChar");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("highlightToPara");

        QTest::newRow("backspace joins a right-aligned paragraph") << "right" << 1 << 0 << "<" << -1;
        QTest::newRow("delete joins an indented paragraph") << "indent" << 0 << 2 << ">" << -1;
        QTest::newRow("backspace joins a bulleted paragraph") << "bullet" << 1 << 0 << "<" << -1;
        QTest::newRow("delete joins a paragraph of other leading") << "leading" << 0 << 2 << ">" << -1;
        QTest::newRow("backspace joins a paragraph holding a picture") << "picture" << 1 << 0 << "<" << -1;
        QTest::newRow("backspace joins the last paragraph") << "bullet" << 2 << 0 << "<" << -1;
        QTest::newRow("a highlight over three paragraphs deleted") << "right" << -1 << -1 << ">" << 2;
        QTest::newRow("typing over a highlight into a bulleted paragraph") << "bullet" << -1 << -1 << "x" << 1;
        QTest::newRow("a join, then a split of the joined paragraph") << "right" << 1 << 0 << "<^" << -1;
    }
    void joinedParagraphsKeepTheirLayout()
    {
        QFETCH(QString, layout);
        QFETCH(int, atPara);
        QFETCH(int, atChar);
        QFETCH(QString, keys);
        QFETCH(int, highlightToPara);
        press(QStringLiteral("ab^cd^ef"));
        QCOMPARE(m_doc->listParagraphs().size(), 3);
        WParagraph* first = m_doc->listParagraphs().at(0);
        WParagraph* second = m_doc->listParagraphs().at(1);
        first->setAlign(nsParagraph::AlignCentre);
        first->setIndent(1);
        if (layout == QLatin1String("right"))
            second->setAlign(nsParagraph::AlignRight);
        else if (layout == QLatin1String("indent"))
            second->setIndent(3);
        else if (layout == QLatin1String("bullet"))
            second->setBullet(true);
        else if (layout == QLatin1String("leading"))
            second->setVertLeading(second->vertLeadingFromBase() + 4, true);
        else if (layout == QLatin1String("picture"))
            holdPicture(*second);
        stack().clear();
        const QString start = documentXml(*m_doc) + paragraphLayouts(*m_doc);
        QVERIFY(paragraphLayouts(*m_doc).contains(QLatin1String("paraData")));
        if (highlightToPara >= 0)
            m_doc->setHighlightedRange(WDocumentRange(WCursorPosition(m_doc.get(), 0, 1),
                                                      WCursorPosition(m_doc.get(), highlightToPara, 1)));
        else
            m_doc->placeCursor(atPara, atChar);
        press(keys);
        const QString end = documentXml(*m_doc) + paragraphLayouts(*m_doc);
        QVERIFY(end != start);
        while (stack().canUndo())
            stack().undo();
        QCOMPARE(documentXml(*m_doc) + paragraphLayouts(*m_doc), start);
        while (stack().canRedo())
            stack().redo();
        QCOMPARE(documentXml(*m_doc) + paragraphLayouts(*m_doc), end);
        while (stack().canUndo())
            stack().undo();
        QCOMPARE(documentXml(*m_doc) + paragraphLayouts(*m_doc), start);
    }

    // Typing over a highlight deletes it and types in one step; undo gives
    // the highlighted words back, redo deletes them again.
    void typingOverAHighlightIsOneStep()
    {
        press(QStringLiteral("one two^three four"));
        stack().clear();
        const QString before = documentXml(*m_doc);
        m_doc->setHighlightedRange(
            WDocumentRange(WCursorPosition(m_doc.get(), 0, 2), WCursorPosition(m_doc.get(), 1, 3)));
        press(QStringLiteral("x"));
        QCOMPARE(shownText(*m_doc), QStringLiteral("onxee four"));
        QCOMPARE(stack().count(), 1);
        QVERIFY(!m_doc->isHighlight());
        const QString after = documentXml(*m_doc);
        stack().undo();
        QCOMPARE(documentXml(*m_doc), before);
        stack().redo();
        QCOMPARE(documentXml(*m_doc), after);
    }

    // A highlight goes as one change of the stored document, whatever it
    // spans (one per character would cost a long range seconds), leaves
    // what a Backspace for each character would, and undoes and redoes
    // exactly.
    void aRangeGoesInOneChange_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("fromParagraph");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("toParagraph");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("shown");

        QTest::newRow("inside a word") << "elephants" << 0 << 2 << 0 << 5 << "elants";
        QTest::newRow("from one word into another") << "one two three" << 0 << 2 << 0 << 9 << "onhree";
        QTest::newRow("a whole word and its space") << "one two three" << 0 << 4 << 0 << 8 << "one three";
        QTest::newRow("a word's letters, its space left") << "one two three" << 0 << 4 << 0 << 7 << "one  three";
        QTest::newRow("a paragraph's end and the next one's start") << "ab^cd" << 0 << 3 << 1 << 1 << "ab d";
        QTest::newRow("over three paragraphs") << "one two^three four^five six" << 0 << 4 << 2 << 5 << "one six";
        QTest::newRow("a middle paragraph's text") << "ab^cd^ef" << 1 << 0 << 1 << 3 << "ab ||ef";
    }

    void aRangeGoesInOneChange()
    {
        QFETCH(QString, before);
        QFETCH(int, fromParagraph);
        QFETCH(int, from);
        QFETCH(int, toParagraph);
        QFETCH(int, to);
        QFETCH(QString, shown);
        press(before);
        stack().clear();
        const QString start = documentXml(*m_doc);
        int changes = 0;
        const QMetaObject::Connection counting =
            connect(m_doc->cmlStore(), &WCmlParser::mergeComplete, this, [&changes] { ++changes; });
        m_doc->setHighlightedRange(WDocumentRange(WCursorPosition(m_doc.get(), fromParagraph, from),
                                                  WCursorPosition(m_doc.get(), toParagraph, to)));
        press(QStringLiteral(">"));
        disconnect(counting);
        QCOMPARE(shownText(*m_doc), shown);
        QCOMPARE(changes, 1);
        QCOMPARE(stack().count(), 1);
        QCOMPARE(WCursorKeeper::current()->cursorPosition().paraIndex(), fromParagraph);
        QCOMPARE(WCursorKeeper::current()->cursorPosition().cursorParaIndex(), from);
        const QString end = documentXml(*m_doc);
        stack().undo();
        QCOMPARE(documentXml(*m_doc), start);
        stack().redo();
        QCOMPARE(documentXml(*m_doc), end);
        QCOMPARE(shownText(*m_doc), shown);
    }

    void undoPutsTheCursorBack()
    {
        press(QStringLiteral("the cat"));
        stack().undo();
        QCOMPARE(WCursorKeeper::current()->cursorPosition().cursorParaIndex(), 4);
        stack().undo();
        QCOMPARE(WCursorKeeper::current()->cursorPosition().cursorParaIndex(), 0);
    }

    void aWaitingCaseChangeTakesTheFirstLetter()
    {
        // The window hands a run of letters over as one key event.
        m_doc->setInputCaseModifier(WSubdocument::UpperCaseModifier);
        m_doc->inputText(QStringLiteral("cat"), 'c');
        QCOMPARE(shownText(*m_doc), QStringLiteral("Cat"));
        stack().undo();
        QCOMPARE(m_doc->inputCaseModifier(), WSubdocument::UpperCaseModifier);
        m_doc->inputText(QStringLiteral("dog"), 'd');
        QCOMPARE(shownText(*m_doc), QStringLiteral("Dog"));
    }

    void mergeIdsFollowTheClass()
    {
        auto* a = new nsCmdSubdocument::WCmdInsertText(m_doc.get(), QStringLiteral("a"));
        auto* b = new nsCmdSubdocument::WCmdInsertText(m_doc.get(), QStringLiteral("b"));
        auto* d = new nsCmdSubdocument::WCmdDelete(1, QStringLiteral("x"));
        QVERIFY(a->id() >= 0);
        QCOMPARE(a->id(), b->id());
        QVERIFY(d->id() >= 0);
        QVERIFY(d->id() != a->id());
        QVERIFY(!a->mergeWith(d));
        d->setCanMerge(false);
        QCOMPARE(d->id(), -1);
        delete a;
        delete b;
        delete d;
    }

    void commandsOfAGoneRegionDoNothing()
    {
        press(QStringLiteral("ab"));
        press(QStringLiteral("^"));
        press(QStringLiteral("c<"));
        const int steps = stack().count();
        QVERIFY(steps >= 3);
        // The other document open, with the cursor: no letter is typed,
        // deleted or split there by the steps of the region that went.
        WBystanderDocument other;
        const QString before = other.state();
        m_doc.reset();
        while (stack().canUndo())
            stack().undo();
        QCOMPARE(other.state(), before);
        while (stack().canRedo())
            stack().redo();
        QCOMPARE(other.state(), before);
        QCOMPARE(stack().count(), steps);
        QCOMPARE(stack().index(), steps);
    }

    // Random edits, then as many undos as there are steps: every state on
    // the way back is the one recorded when that step was on top.
    void randomEditsUndoToEveryEarlierState()
    {
        QRandomGenerator random(20261214);
        const QString alphabet = QStringLiteral("abcdefg     <<>[]^");
        QHash<int, QString> states;
        states.insert(0, documentXml(*m_doc));
        QHash<int, QString> words;
        QString keys;
        for (int i = 0; i < 300; ++i) {
            const QString key(alphabet.at(int(random.bounded(int(alphabet.size())))));
            keys += key;
            press(key);
            states.insert(stack().index(), documentXml(*m_doc));
            words.insert(stack().index(), documentWords(*m_doc) + QStringLiteral(" after ") + keys);
        }
        QVERIFY(stack().count() > 20);
        const QString last = documentXml(*m_doc);
        while (stack().canUndo()) {
            stack().undo();
            const QString expected = states.value(stack().index());
            if (documentXml(*m_doc) != expected)
                qWarning("at step %d of %d: %s\nexpected\n%s\nafter undoing %s", stack().index(), stack().count(),
                         qPrintable(documentWords(*m_doc)), qPrintable(words.value(stack().index())),
                         qPrintable(static_cast<const WUndoCommand*>(stack().command(stack().index()))->className()));
            QCOMPARE(documentXml(*m_doc), expected);
        }
        while (stack().canRedo())
            stack().redo();
        QCOMPARE(documentXml(*m_doc), last);
    }
};

PARLANCE_TEST(tst_TextCommands)
#include "tst_TextCommands.moc"
