#include "WTestRegistry.h"
#include "WTypingFixture.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCP.h"
#include "WCmlSymbol.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WDocumentCmlStore.h"
#include "WSymbol.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// The main road of typing: keys typed one by one into a document, the real
// symboliser in-process over the shipped English database, symbols
// appearing as each word is completed, and typing undone and redone.
class tst_TypingSymbolised : public QObject, protected WTypingFixture
{
    Q_OBJECT

    std::unique_ptr<QSignalSpy> m_loaded;

    // Symbols shown by the picword that shows the word.
    int symbolsOf(const QString& word) const
    {
        const WPicword* w = picwordShowing(word);
        return w ? int(w->listSymbols().size()) : -1;
    }
    // What each word of the document shows: its text and the pictures of
    // its symbols, the qualifiers with them.
    static QStringList shownSymbols(const WSubdocument& doc)
    {
        QStringList shown;
        for (const WParagraph* p : doc.listParagraphs())
            for (const QPointer<WPicword>& w : p->listPicwords()) {
                if (!w || w->getAllText().trimmed().isEmpty())
                    continue;
                QStringList parts{w->getAllText().trimmed()};
                for (const WSymbol* symbol : w->listSymbols()) {
                    WCmlSymbol cml;
                    symbol->setCmlSymbolObject(&cml);
                    parts << cml.main() << cml.top() << cml.topleft() << cml.topright() << cml.fullleft()
                          << cml.fullright();
                }
                shown << parts.join(QLatin1Char('|'));
            }
        return shown;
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
        m_loaded = std::make_unique<QSignalSpy>(m_doc->cmlStore(), &WDocumentCmlStore::symbolsLoaded);
    }
    void cleanup()
    {
        m_services->stack.clear();
        m_loaded.reset();
        closeDocument();
    }

    void symbolsAppearAsEachWordCompletes()
    {
        const QString start = documentXml(*m_doc);
        const QStringList words = {QStringLiteral("The"), QStringLiteral("cats"), QStringLiteral("sat"),
                                   QStringLiteral("on"), QStringLiteral("the"), QStringLiteral("mat.")};
        QHash<QString, int> symbols;
        for (int i = 0; i < words.size(); ++i) {
            type(words.at(i) + (i + 1 < words.size() ? QStringLiteral(" ") : QString()));
            QVERIFY(settle());
            symbols.insert(words.at(i), symbolsOf(words.at(i)));
        }
        QCOMPARE(shownText(*m_doc), QStringLiteral("The cats sat on the mat."));
        // The words with pictures in the database show them as soon as the
        // word is complete ("mat" has none there).
        QVERIFY2(symbols.value(QStringLiteral("cats")) > 0, "cats");
        QVERIFY2(symbols.value(QStringLiteral("sat")) > 0, "sat");
        QVERIFY2(symbols.value(QStringLiteral("on")) > 0, "on");
        // One undo step per word with its space.
        QCOMPARE(m_services->stack.count(), words.size());

        const QString typed = documentXml(*m_doc);
        while (m_services->stack.canUndo()) {
            m_services->stack.undo();
            QVERIFY(settle());
        }
        QCOMPARE(shownText(*m_doc), QString());
        QCOMPARE(documentXml(*m_doc), start);
        while (m_services->stack.canRedo()) {
            m_services->stack.redo();
            QVERIFY(settle());
        }
        QCOMPARE(shownText(*m_doc), QStringLiteral("The cats sat on the mat."));
        QCOMPARE(documentXml(*m_doc), typed);
        QVERIFY(symbolsOf(QStringLiteral("cats")) > 0);
    }

    // The word being typed at a paragraph's end is its closing picword:
    // it shows no symbol until a space or return closes it, and one again
    // when Backspace makes it the last word once more.
    void theLastWordShowsItsSymbolOnceClosed()
    {
        type(QStringLiteral("cats"));
        QVERIFY(settle());
        QCOMPARE(symbolsOf(QStringLiteral("cats")), 0);
        type(QStringLiteral(" "));
        QVERIFY(settle());
        QVERIFY(symbolsOf(QStringLiteral("cats")) > 0);
        const QList<QPointer<WPicword>>& row = m_doc->listParagraphs().first()->listPicwords();
        QCOMPARE(row.size(), 2);
        QVERIFY(row.last()->getAllText().isEmpty());
        m_doc->inputText(QString(), WSubdocument::KeyBackspace);
        QVERIFY(settle());
        QCOMPARE(symbolsOf(QStringLiteral("cats")), 0);
        // A return closes it too: the paragraph above ends in an empty word.
        m_doc->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
        QVERIFY(settle());
        QVERIFY(symbolsOf(QStringLiteral("cats")) > 0);
        QCOMPARE(m_doc->listParagraphs().size(), 2);
    }

    // A document saved and opened again shows every word as it was shown
    // when it was saved: the same reading, its picture and its qualifiers.
    // Typed a word at a time, each answered before the next, as a person
    // types: "sat" is first read as a past tense and, once the sentence is
    // whole, as a participle with the same picture but no past-tense mark.
    void aReopenedDocumentShowsWhatWasSaved()
    {
        for (const QString& word : QStringLiteral("The |cat |sat |on |the |mat. ").split(QLatin1Char('|'))) {
            type(word);
            QVERIFY(settle());
        }
        const QStringList typed = shownSymbols(*m_doc);
        const QByteArray saved = "<TextBody>" + m_doc->cmlStore()->sectionXml() + "</TextBody>";

        WSubdocument reopened(nullptr, nullptr, true);
        reopened.setGeometry(0, 0, 3000, 600);
        QVERIFY(reopened.cmlStore()->fromSectionXml(saved));
        reopened.syncWithStore();
        reopened.cmlStore()->reloadAllSymbols();
        QVERIFY(settle(reopened));
        QCOMPARE(shownSymbols(reopened), typed);
    }

    void eachStepUndoesToTheStateBeforeIt()
    {
        QStringList states{documentXml(*m_doc)};
        const QStringList steps = {QStringLiteral("The "), QStringLiteral("dog "), QStringLiteral("ran.")};
        for (const QString& s : steps) {
            type(s);
            QVERIFY(settle());
            states.append(documentXml(*m_doc));
        }
        for (int i = int(states.size()) - 2; i >= 0; --i) {
            m_services->stack.undo();
            QVERIFY(settle());
            QCOMPARE(documentXml(*m_doc), states.at(i));
        }
    }

    // An edit in a paragraph of several sentences keeps only the sentences
    // around it for its undo; the symbols that come for it may join or
    // split sentences there. Undo gives back exactly the paragraph before
    // it, redo the one after, with the symbols each had.
    void editsAmongSentencesUndoExactly_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("keys");
        QTest::newRow("a letter inside a word") << QStringLiteral("A bi") << QStringLiteral("\x7f");
        QTest::newRow("the full stop ending a sentence") << QStringLiteral("cat sat.") << QStringLiteral("\x7f");
        QTest::newRow("the space before a sentence") << QStringLiteral("cat sat. ") << QStringLiteral("\x7f");
        QTest::newRow("a full stop typed into a sentence") << QStringLiteral("A bird") << QStringLiteral(". The");
        // The paragraph's first two sentences copied and pasted there.
        QTest::newRow("a paste of two sentences into a word") << QStringLiteral("A bi") << QString();
    }
    void editsAmongSentencesUndoExactly()
    {
        QFETCH(QString, after);
        QFETCH(QString, keys);
        const QString text = QStringLiteral("The dog ran. The cat sat. A bird sang. The fish swam. A cow ate.");
        type(text + QLatin1Char(' '));
        QVERIFY(settle());
        const WCmlBodyElementList& body = m_doc->cmlStore()->cml().body().elements();
        QCOMPARE(body.size(), 1);
        const auto* cp = dynamic_cast<const WCmlCP*>(body.at(0));
        QVERIFY(cp);
        QCOMPARE(cp->sentences().size(), 5);
        const QString before = documentXml(*m_doc);
        const int step = m_services->stack.index();
        WCursorKeeper::current()->newCursor(
            WCursorPosition(m_doc.get(), 0, int(text.indexOf(after) + after.size())), true, true);
        if (keys.isEmpty()) {
            QMimeData clip;
            const int end = int(text.indexOf(QLatin1String(" A bird")));
            const WDocumentRange copied(WCursorPosition(m_doc.get(), 0, 0), WCursorPosition(m_doc.get(), 0, end));
            QVERIFY(m_doc->copyRange(copied, clip));
            QVERIFY(m_doc->paste(&clip));
        } else {
            type(keys);
        }
        QVERIFY(settle());
        const QString edited = documentXml(*m_doc);
        QVERIFY(edited != before);
        while (m_services->stack.index() > step) {
            m_services->stack.undo();
            QVERIFY(settle());
        }
        QCOMPARE(documentXml(*m_doc), before);
        while (m_services->stack.canRedo()) {
            m_services->stack.redo();
            QVERIFY(settle());
        }
        QCOMPARE(documentXml(*m_doc), edited);
    }

    // A Return and a join in paragraphs of several sentences copy and keep
    // for their undo only the sentences around the place; the document's
    // others stay its own nodes, and the symbols that come for the edit
    // may join or split sentences there. Undo gives back exactly the
    // paragraphs before it and redo those after, again and again.
    void returnsAndJoinsAmongSentencesUndoExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("keys");
        // How many paragraphs the edit leaves.
        QTest::addColumn<int>("paragraphs");
        const QString five = QStringLiteral("The dog ran. The cat sat. A bird sang. The fish swam. A cow ate.");
        QTest::newRow("a Return inside a word of the middle sentence") << five << 0 << QStringLiteral("A bi")
                                                                        << QStringLiteral("\r") << 2;
        QTest::newRow("a Return at the start of a sentence") << five << 0 << QStringLiteral("cat sat. ")
                                                             << QStringLiteral("\r") << 2;
        QTest::newRow("a Return in the first sentence") << five << 0 << QStringLiteral("The d")
                                                        << QStringLiteral("\r") << 2;
        QTest::newRow("a Return in the last sentence") << five << 0 << QStringLiteral("A cow")
                                                       << QStringLiteral("\r") << 2;
        QTest::newRow("a Return and a word typed after it") << five << 0 << QStringLiteral("The fish ")
                                                            << QStringLiteral("\rNow ") << 2;
        const QString two = QStringLiteral("The dog ran. The cat sat. A bird sang. A fox hid.\r"
                                           "The fish swam. A cow ate. The hen laid. A pig slept.");
        QTest::newRow("a Backspace joining two paragraphs") << two << 1 << QString() << QStringLiteral("\x7f") << 1;
        QTest::newRow("a Backspace joining them and one more") << two << 1 << QString()
                                                               << QStringLiteral("\x7f\x7f") << 1;
        const QString shortFirst = QStringLiteral("Hello.\rThe fish swam. A cow ate. The hen laid. A pig slept.");
        QTest::newRow("a join onto a paragraph of one sentence") << shortFirst << 1 << QString()
                                                                 << QStringLiteral("\x7f") << 1;
        const QString shortSecond = QStringLiteral("The dog ran. The cat sat. A bird sang. A fox hid.\rHello.");
        QTest::newRow("a join of a paragraph of one sentence") << shortSecond << 1 << QString()
                                                               << QStringLiteral("\x7f") << 1;
    }
    void returnsAndJoinsAmongSentencesUndoExactly()
    {
        QFETCH(QString, text);
        QFETCH(int, paragraph);
        QFETCH(QString, after);
        QFETCH(QString, keys);
        QFETCH(int, paragraphs);
        type(text + QLatin1Char(' '));
        QVERIFY(settle());
        const WCmlBodyElementList& body = m_doc->cmlStore()->cml().body().elements();
        QCOMPARE(int(body.size()), int(text.count(QLatin1Char('\r'))) + 1);
        const QString was = documentXml(*m_doc);
        const int step = m_services->stack.index();
        const QString own = text.split(QLatin1Char('\r')).value(paragraph);
        const int at = after.isEmpty() ? 0 : int(own.indexOf(after) + after.size());
        WCursorKeeper::current()->newCursor(WCursorPosition(m_doc.get(), paragraph, at), true, true);
        type(keys);
        QVERIFY(settle());
        QCOMPARE(int(body.size()), paragraphs);
        const QString edited = documentXml(*m_doc);
        QVERIFY(edited != was);
        for (int round = 0; round < 2; ++round) {
            while (m_services->stack.index() > step) {
                m_services->stack.undo();
                QVERIFY(settle());
            }
            QCOMPARE(documentXml(*m_doc), was);
            while (m_services->stack.canRedo()) {
                m_services->stack.redo();
                QVERIFY(settle());
            }
            QCOMPARE(documentXml(*m_doc), edited);
        }
    }

    // An edit sends the symboliser the sentences it changed, with the one
    // either side, and not the other sentences of its paragraphs; what it
    // comes to rest as is what the whole paragraphs' answers leave.
    void editsSendTheSentencesTheyChange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("keys");
        // Sentences far enough from the edit that no text sent holds them.
        QTest::addColumn<QStringList>("far");
        const QString seven = QStringLiteral(
            "The dog ran. The cat sat. A bird sang. The fish swam. A cow ate. The hen laid. A pig slept.");
        const QStringList ends{QStringLiteral("dog ran"), QStringLiteral("cat sat"), QStringLiteral("hen laid"),
                               QStringLiteral("pig slept")};
        QTest::newRow("a letter typed into the middle sentence")
            << seven << 0 << QStringLiteral("The fish") << QStringLiteral("y") << ends;
        QTest::newRow("a full stop typed into the middle sentence")
            << seven << 0 << QStringLiteral("The fish") << QStringLiteral(". It") << ends;
        QTest::newRow("the full stop ending the middle sentence deleted")
            << seven << 0 << QStringLiteral("The fish swam.") << QStringLiteral("\x7f") << ends;
        QTest::newRow("a Return inside the middle sentence")
            << seven << 0 << QStringLiteral("The fi") << QStringLiteral("\r") << ends;
        QTest::newRow("a Backspace joining two paragraphs")
            << QStringLiteral("The dog ran. The cat sat. A bird sang. A fox hid.\r"
                              "The fish swam. A cow ate. The hen laid. A pig slept.")
            << 1 << QString() << QStringLiteral("\x7f") << ends;
        // The paragraph's first two sentences copied and pasted there.
        QTest::newRow("a paste of two sentences into a word")
            << seven << 0 << QStringLiteral("A cow") << QString()
            << QStringList{QStringLiteral("A bird sang"), QStringLiteral("pig slept")};
    }
    void editsSendTheSentencesTheyChange()
    {
        QFETCH(QString, text);
        QFETCH(int, paragraph);
        QFETCH(QString, after);
        QFETCH(QString, keys);
        QFETCH(QStringList, far);
        type(text + QLatin1Char(' '));
        QVERIFY(settle());
        m_symboliser->takeTextsAsked();
        const QString own = text.split(QLatin1Char('\r')).value(paragraph);
        const int at = after.isEmpty() ? 0 : int(own.indexOf(after) + after.size());
        WCursorKeeper::current()->newCursor(WCursorPosition(m_doc.get(), paragraph, at), true, true);
        if (keys.isEmpty()) {
            QMimeData clip;
            const int end = int(own.indexOf(QLatin1String(" A bird")));
            const WDocumentRange copied(WCursorPosition(m_doc.get(), 0, 0), WCursorPosition(m_doc.get(), 0, end));
            QVERIFY(m_doc->copyRange(copied, clip));
            QVERIFY(m_doc->paste(&clip));
        } else {
            type(keys);
        }
        QVERIFY(settle());
        const QStringList sent = m_symboliser->takeTextsAsked();
        QVERIFY(!sent.isEmpty());
        for (const QString& text : sent)
            for (const QString& sentence : std::as_const(far))
                QVERIFY2(!text.contains(sentence), qPrintable(text));
        // Every paragraph sent whole again changes nothing.
        const QString rested = documentXml(*m_doc);
        WDocumentCmlStore* store = m_doc->cmlStore();
        for (int p = 0; p < store->cml().body().elements().size(); ++p)
            store->symboliseParagraph(store->rootIndex().getChild(p));
        QVERIFY(settle());
        QCOMPARE(documentXml(*m_doc), rested);
    }
};

PARLANCE_TEST(tst_TypingSymbolised)
#include "tst_TypingSymbolised.moc"
