#include "WTestRegistry.h"
#include "WTypingFixture.h"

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
            if (then.endsWith(QLatin1String("plain text"))) {
                // Plain text is typed in: its last word stays open, as
                // typing it would leave it, until the cursor leaves it.
                QCOMPARE(withoutSymbols(*other, finished), QStringList());
                QCOMPARE(withoutSymbols(*other, {last}), QStringList{QStringLiteral("%1 (0)").arg(last)});
                other->placeCursor(0, 0);
                QVERIFY(settle(*other));
            }
            QCOMPARE(withoutSymbols(*other, pictured), QStringList());
        } else {
            QFAIL(qPrintable(then));
        }
    }
};

PARLANCE_TEST(tst_FinishedLastWord)
#include "tst_FinishedLastWord.moc"
