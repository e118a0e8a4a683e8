#include "WTestRegistry.h"
#include "WTypingFixture.h"

#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WXmlSerializer.h"

#include <QMimeData>
#include <QTest>
#include <memory>

// A sentence typed key by key through the real symboliser over the shipped
// English database. The word that ends the text with its full stop (or
// other sentence mark) is finished, so it shows its picture like every
// other word. A last word without a sentence mark waits for its space while
// it is typed, and only then: once the cursor leaves it, or in the document
// saved and opened again, or pasted with its words into a document, it
// shows its picture; typing on at its end opens it again.
class tst_FinishedLastWord : public QObject, protected WTypingFixture
{
    Q_OBJECT

    // The words of the document (as shown, trimmed) that show no symbol.
    static QStringList withoutSymbols(const WSubdocument& doc, const QStringList& words)
    {
        QStringList out;
        for (const QString& word : words) {
            int symbols = -1;
            for (const WParagraph* p : doc.listParagraphs())
                for (const QPointer<WPicword>& w : p->listPicwords())
                    if (w && w->getAllText().trimmed() == word)
                        symbols = int(w->listSymbols().size());
            if (symbols <= 0)
                out << QStringLiteral("%1 (%2)").arg(word).arg(symbols);
        }
        return out;
    }
    static void type(WSubdocument& doc, const QString& text)
    {
        for (QChar c : text)
            doc.inputText(QString(c), c.unicode());
    }
    static std::unique_ptr<WSubdocument> newDocument()
    {
        auto doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        doc->setGeometry(0, 0, 3000, 600);
        doc->placeCursor(0, 0);
        return doc;
    }
    // The cursor at the end of the document's last paragraph.
    static void cursorToEnd(WSubdocument& doc)
    {
        const int last = int(doc.listParagraphs().size()) - 1;
        doc.placeCursor(last, doc.paragraphLength(last));
    }
    std::unique_ptr<WSubdocument> reopened() const
    {
        WXmlSerializer out;
        m_doc->saveData(out);
        m_doc->saveChildren(out);
        auto copy = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        copy->setGeometry(0, 0, 3000, 600);
        WXmlSerializer in(out.toString());
        in.setCurrentNode(in.document().documentElement());
        if (!copy->loadData(in) || !copy->loadChildren(in))
            return nullptr;
        copy->finalizeLoad();
        return copy;
    }

private slots:
    void initTestCase()
    {
        QString why;
        if (!installSymboliser(why))
            QSKIP(qPrintable(why));
    }
    void init() { openDocument(); }
    void cleanup() { closeDocument(); }

    void lastWordShowsItsPicture_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("pictured");
        // What becomes of the text after it is typed: "reopened" (saved
        // and opened again), "cursor moved away", "cursor moved and back",
        // "pasted" (with its words, into a document being typed in),
        // "pasted as plain text", "typed on" (reopened, then a letter and
        // a space typed at its end).
        QTest::addColumn<QString>("then");
        QTest::newRow("full stop") << "I like the park." << QStringList{"like", "park."} << "reopened";
        QTest::newRow("several words") << "The cats sat in the park." << QStringList{"cats", "sat", "park."}
                                       << "reopened";
        QTest::newRow("on the mat") << "The cats sat on the mat." << QStringList{"cats", "sat", "mat."} << "reopened";
        QTest::newRow("question mark") << "Is that a cat?" << QStringList{"cat?"} << "reopened";
        QTest::newRow("exclamation mark") << "Look at the dog!" << QStringList{"Look", "dog!"} << "reopened";
        const QStringList park{"like", "park"};
        QTest::newRow("no mark, reopened") << "I like the park" << park << "reopened";
        QTest::newRow("no mark, cursor moved away") << "I like the park" << park << "cursor moved away";
        QTest::newRow("no mark, cursor moved and back") << "I like the park" << park << "cursor moved and back";
        QTest::newRow("no mark, pasted") << "I like the park" << park << "pasted";
        QTest::newRow("no mark, pasted as plain text") << "I like the park" << park << "pasted as plain text";
        QTest::newRow("no mark, typed on") << "I like the park" << park << "typed on";
    }
    void lastWordShowsItsPicture()
    {
        QFETCH(QString, sentence);
        QFETCH(QStringList, pictured);
        QFETCH(QString, then);
        for (QChar c : sentence) {
            type(*m_doc, c);
            if (c == QLatin1Char(' '))
                QVERIFY(settle(*m_doc));
        }
        QVERIFY(settle(*m_doc));
        QCOMPARE(shownText(*m_doc), sentence);
        // The last word without a sentence mark is still being typed.
        const QString last = sentence.section(QLatin1Char(' '), -1);
        const bool open = !last.endsWith(QLatin1Char('.')) && !last.endsWith(QLatin1Char('?'))
            && !last.endsWith(QLatin1Char('!'));
        QStringList finished = pictured;
        if (open) {
            finished.removeAll(last);
            QCOMPARE(withoutSymbols(*m_doc, {last}), QStringList{QStringLiteral("%1 (0)").arg(last)});
        }
        QCOMPARE(withoutSymbols(*m_doc, finished), QStringList());

        if (then == QLatin1String("reopened") || then == QLatin1String("typed on")) {
            const std::unique_ptr<WSubdocument> copy = reopened();
            QVERIFY(copy);
            QVERIFY(settle(*copy));
            QCOMPARE(shownText(*copy), sentence);
            QCOMPARE(withoutSymbols(*copy, pictured), QStringList());
            if (then == QLatin1String("typed on")) {
                // Typing at the end of the word read from the file: the
                // longer word waits for its space like any word typed.
                cursorToEnd(*copy);
                type(*copy, QStringLiteral("s"));
                QVERIFY(settle(*copy));
                QCOMPARE(shownText(*copy), sentence + QLatin1Char('s'));
                QCOMPARE(withoutSymbols(*copy, {last + QLatin1Char('s')}),
                         QStringList{QStringLiteral("%1s (0)").arg(last)});
                type(*copy, QStringLiteral(" "));
                QVERIFY(settle(*copy));
                QCOMPARE(withoutSymbols(*copy, {last + QLatin1Char('s')}), QStringList());
            }
        } else if (then.startsWith(QLatin1String("cursor moved"))) {
            m_doc->placeCursor(0, 2);
            QVERIFY(settle(*m_doc));
            QCOMPARE(withoutSymbols(*m_doc, pictured), QStringList());
            if (then.endsWith(QLatin1String("back"))) {
                // Coming back to the word without typing leaves it finished.
                cursorToEnd(*m_doc);
                QVERIFY(settle(*m_doc));
                QCOMPARE(withoutSymbols(*m_doc, pictured), QStringList());
            }
        } else if (then.startsWith(QLatin1String("pasted"))) {
            QMimeData data;
            QVERIFY(m_doc->copyRange(m_doc->completeRange(), data));
            if (then.endsWith(QLatin1String("plain text"))) {
                const QString text = data.text();
                data.clear();
                data.setText(text);
            }
            // Into a document whose own last word is being typed.
            const std::unique_ptr<WSubdocument> other = newDocument();
            type(*other, QStringLiteral("Look "));
            QVERIFY(settle(*other));
            QVERIFY(other->paste(&data));
            QVERIFY(settle(*other));
            QCOMPARE(shownText(*other), QStringLiteral("Look ") + sentence);
            // Plain text too goes in as finished words: its last word shows
            // its picture with the cursor still after it (it waited for
            // another key once).
            QCOMPARE(withoutSymbols(*other, pictured), QStringList());
        } else {
            QFAIL(qPrintable(then));
        }
    }
    // Plain text of several lines pasted (another program's copy, its
    // lines ended as Windows ends them or as Linux does): a paragraph for
    // each line, every word finished and shown with its picture, the last
    // one too; the cursor after the text; one undo step takes it all away.
    void plainTextLinesArePastedWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // paragraphs joined by "|"
        QTest::addColumn<QStringList>("pictured");
        QTest::addColumn<int>("cursorParagraph");
        QTest::newRow("two lines, Windows line ends") << "one two\r\nthree" << "Look one two|three"
                                                      << QStringList{"one", "two", "three"} << 1;
        QTest::newRow("two lines, Linux line ends") << "one two\nthree" << "Look one two|three"
                                                    << QStringList{"one", "two", "three"} << 1;
        QTest::newRow("a line end after the text") << "one two\nthree\n" << "Look one two|three|"
                                                   << QStringList{"one", "two", "three"} << 2;
        QTest::newRow("an empty line between") << "one\n\nthree" << "Look one||three"
                                               << QStringList{"one", "three"} << 2;
    }
    void plainTextLinesArePastedWhole()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QStringList, pictured);
        QFETCH(int, cursorParagraph);
        type(*m_doc, QStringLiteral("Look "));
        QVERIFY(settle(*m_doc));
        const QString before = shownText(*m_doc);
        QMimeData data;
        data.setText(text);
        QVERIFY(m_doc->paste(&data));
        QVERIFY(settle(*m_doc));
        QCOMPARE(shownText(*m_doc).replace(QStringLiteral(" |"), QStringLiteral("|")).trimmed(), shown);
        QCOMPARE(withoutSymbols(*m_doc, pictured), QStringList());
        QCOMPARE(WCursorKeeper::current()->cursorPosition().paraIndex(), cursorParagraph);
        m_services->stack.undo();
        QVERIFY(settle(*m_doc));
        QCOMPARE(shownText(*m_doc), before);
    }

    // Undo and redo of typing put back whether the paragraph's last word
    // was being typed: a word restored with the cursor at its end that was
    // being typed shows no symbols again until it is finished (the cursor
    // leaves it), and then the symbols of its own reading, not those of
    // the longer or shorter word typed since.
    void undoAndRedoKeepTheWordBeingTyped_data()
    {
        // Keys typed: letters; "!" bold at the typing point (a step of its
        // own, so the letters after it are another step); "<" Backspace;
        // "@" the cursor to the paragraph's start; "$" to its end.
        QTest::addColumn<QString>("keys");
        // After undo, after leaving the word, after redo, after leaving it:
        // the last word's symbols ("-" none; "plural" with the plural's
        // qualifier).
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a letter typed on, the cursor gone") << "I like the cat!s@"
                                                            << QStringList{"cat -", "cat", "cats -", "cats plural"};
        QTest::newRow("a letter typed after leaving and coming back")
            << "I like the cat@$!s@" << QStringList{"cat", "cat", "cats -", "cats plural"};
        QTest::newRow("a letter taken off, the cursor gone")
            << "I like the cats@$<@" << QStringList{"cats plural", "cats plural", "cat -", "cat"};
        QTest::newRow("a letter taken off while typing") << "I like the cats<@"
                                                         << QStringList{"cats -", "cats plural", "cat -", "cat"};
    }
    void undoAndRedoKeepTheWordBeingTyped()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, shown);
        const auto last = [this] {
            const WParagraph* p = m_doc->listParagraphs().first();
            const WPicword* w = nullptr;
            for (const QPointer<WPicword>& each : p->listPicwords())
                if (each && !each->getAllText().trimmed().isEmpty())
                    w = each.data();
            if (!w)
                return QStringLiteral("none");
            if (w->listSymbols().isEmpty())
                return w->getAllText().trimmed() + QStringLiteral(" -");
            const bool plural = w->cmlSymbols().size() > 0
                                && w->cmlSymbols().at(0).topright().endsWith(QLatin1String("plural.emf"));
            return w->getAllText().trimmed() + (plural ? QStringLiteral(" plural") : QString());
        };
        const auto leave = [this] {
            m_doc->placeCursor(0, 2);
            return settle(*m_doc);
        };
        for (QChar c : keys) {
            if (c == QLatin1Char('!')) {
                WSubdocument::FontChange bold;
                bold.weight = 75;
                m_doc->changeFormatting(bold);
            } else if (c == QLatin1Char('<')) {
                m_doc->inputText(QString(), WSubdocument::KeyBackspace);
            } else if (c == QLatin1Char('@')) {
                m_doc->placeCursor(0, 2);
            } else if (c == QLatin1Char('$')) {
                cursorToEnd(*m_doc);
            } else {
                type(*m_doc, c);
            }
            QVERIFY(settle(*m_doc));
        }
        m_services->stack.undo();
        QVERIFY(settle(*m_doc));
        QCOMPARE(last(), shown.at(0));
        QVERIFY(leave());
        QCOMPARE(last(), shown.at(1));
        m_services->stack.redo();
        QVERIFY(settle(*m_doc));
        QCOMPARE(last(), shown.at(2));
        QVERIFY(leave());
        QCOMPARE(last(), shown.at(3));
    }

    // A word finished before its answer came (the cursor left at once)
    // shows the answer's symbols when it comes: a plural that keeps its
    // singular's concept gets its plural picture.
    void aWordLeftBeforeItsAnswerShowsTheAnswer()
    {
        type(*m_doc, QStringLiteral("I like the "));
        QVERIFY(settle(*m_doc));
        type(*m_doc, QStringLiteral("cat"));
        QVERIFY(settle(*m_doc));
        type(*m_doc, QStringLiteral("s"));
        m_doc->placeCursor(0, 2);
        QVERIFY(settle(*m_doc));
        const WPicword* cats = nullptr;
        for (const QPointer<WPicword>& w : m_doc->listParagraphs().first()->listPicwords())
            if (w && w->getAllText().trimmed() == QLatin1String("cats"))
                cats = w.data();
        QVERIFY(cats);
        QCOMPARE(cats->listSymbols().size(), 1);
        QVERIFY(cats->cmlSymbols().at(0).topright().endsWith(QLatin1String("plural.emf")));
    }

    // Equal words share what they read of their concepts and symbols; an
    // answer that changes one of them reaches that one only, and the other
    // still reads what it showed before.
    void anAnswerForOneOfTwoEqualWordsChangesThatOneOnly()
    {
        type(*m_doc, QStringLiteral("I like the cat and the cat "));
        QVERIFY(settle(*m_doc));
        const auto cats = [this] {
            QList<const WPicword*> out;
            for (const QPointer<WPicword>& w : m_doc->listParagraphs().first()->listPicwords())
                if (w && w->getAllText().trimmed().startsWith(QLatin1String("cat")))
                    out << w.data();
            return out;
        };
        QCOMPARE(cats().size(), 2);
        const WPicword* first = cats().at(0);
        QVERIFY(!first->cmlSymbols().isEmpty());
        QCOMPARE(&cats().at(1)->cmlSymbols(), &first->cmlSymbols());
        QCOMPARE(&cats().at(1)->ccList(), &first->ccList());
        const QString picture = first->cmlSymbols().at(0).main();
        QVERIFY(!first->cmlSymbols().at(0).topright().endsWith(QLatin1String("plural.emf")));

        m_doc->placeCursor(0, int(QStringLiteral("I like the cat and the cat").size()));
        type(*m_doc, QStringLiteral("s"));
        m_doc->placeCursor(0, 2);
        QVERIFY(settle(*m_doc));
        const QList<const WPicword*> now = cats();
        QCOMPARE(now.size(), 2);
        QCOMPARE(now.at(1)->getAllText().trimmed(), QStringLiteral("cats"));
        QVERIFY(now.at(1)->cmlSymbols().at(0).topright().endsWith(QLatin1String("plural.emf")));
        QCOMPARE(now.at(0)->getAllText().trimmed(), QStringLiteral("cat"));
        QCOMPARE(now.at(0)->cmlSymbols().at(0).main(), picture);
        QVERIFY(!now.at(0)->cmlSymbols().at(0).topright().endsWith(QLatin1String("plural.emf")));
        QVERIFY(&now.at(0)->cmlSymbols() != &now.at(1)->cmlSymbols());
    }
};

PARLANCE_TEST(tst_FinishedLastWord)
#include "tst_FinishedLastWord.moc"
