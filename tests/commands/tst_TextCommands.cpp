#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmdDelete.h"
#include "WCmdInsertText.h"
#include "WUndoCommand.h"
#include "WCursorKeeper.h"
#include "WDocumentRange.h"
#include "WSubdocument.h"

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
        m_doc.reset();
        stack().undo();
        stack().redo();
        QCOMPARE(stack().count(), 1);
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
