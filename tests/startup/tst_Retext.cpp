#include "WTestRegistry.h"
#include "WTypingFixture.h"

#include "WCellActionTarget.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCmlSymbol.h"
#include "WCursorKeeper.h"
#include "WDocumentCellActionTarget.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WEnvironment.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WProcessF11Command.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WGraphic.h"
#include "WSymbol.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// Retexting (F11) on a real document in an environment, symbolised by the
// real in-process symboliser over the shipped English database: the words
// get a new text and keep their symbols, as one undo step, and keep them
// when the paragraph is symbolised again.
class tst_Retext : public QObject, protected WTypingFixture
{
    Q_OBJECT

    std::unique_ptr<WEnvironment> m_environment; // the document's parent
    QString m_start;

    static constexpr const char* typed = "The cat sat on the mat. ";

    bool settle()
    {
        // Queued ends of a retext first, then the symboliser's answers.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return WTypingFixture::settle();
    }
    // The main pictures of the symbols the picword shows.
    QStringList symbolsOf(const QString& text) const
    {
        QStringList names;
        if (const WPicword* picword = picwordShowing(text))
            for (const WSymbol* symbol : picword->listSymbols()) {
                WCmlSymbol cml;
                symbol->setCmlSymbolObject(&cml);
                names.append(cml.main());
            }
        return names;
    }
    // Cursor (or highlight) over the words as they stand in the first
    // paragraph; a single word puts only the cursor inside it.
    void select(const QString& words)
    {
        const QString shown = shownText(*m_doc);
        const int at = int(shown.indexOf(words));
        QVERIFY2(at >= 0, qPrintable(words));
        if (words.contains(QLatin1Char(' '))) {
            m_doc->setHighlightedRange(
                WDocumentRange(WCursorPosition(m_doc.get(), 0, at),
                               WCursorPosition(m_doc.get(), 0, at + int(words.size()))));
            m_doc->placeCursor(0, at);
        } else {
            m_doc->placeCursor(0, at + 1);
        }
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
        // The managers are there before the environment and go after it.
        m_services = std::make_unique<WEditorServices>();
        m_environment = std::make_unique<WEnvironment>(true);
        openDocument(m_environment.get());
        // As the program does: a retext given up is undone once the event
        // that ended it is over.
        connect(m_environment.get(), &WEnvironment::retextAborted, &m_services->stack, &QUndoStack::undo,
                Qt::QueuedConnection);
        type(QString::fromLatin1(typed));
        QVERIFY(settle());
        m_services->stack.clear();
        m_start = documentXml(*m_doc);
        QVERIFY2(!symbolsOf(QStringLiteral("cat")).isEmpty(), "the database has no symbol for cat");
    }
    void cleanup()
    {
        m_services->stack.clear();
        m_doc.reset();
        m_environment.reset();
        closeDocument();
    }

    void retexting_data()
    {
        QTest::addColumn<QString>("words");   // the word at the cursor, or the words highlighted
        QTest::addColumn<QString>("keys");    // typed after F11 (see type())
        QTest::addColumn<QString>("shown");   // the shown text once the retext is over ("" : as at the start)
        QTest::addColumn<QString>("retexted"); // the new word, showing the symbols of `words`
        QTest::addColumn<bool>("aborted");

        QTest::newRow("one word, Return ends it")
            << "cat" << "Tom\r" << "The Tom sat on the mat. " << "Tom" << false;
        QTest::newRow("one word, F11 ends it") << "cat" << "Tom\x0b" << "The Tom sat on the mat. " << "Tom" << false;
        QTest::newRow("spaces are letters of the word")
            << "cat" << "a b c\r" << "The a b c sat on the mat. " << "a b c" << false;
        // Once the word holds three spaces of its own a further space is
        // dropped (with the rest of its input: keys come one by one).
        QTest::newRow("at most three spaces in the word")
            << "cat" << "a b c d e\r" << "The a b c de sat on the mat. " << "a b c de" << false;
        QTest::newRow("Backspace inside the new text")
            << "cat" << "Tomm\x7f\r" << "The Tom sat on the mat. " << "Tom" << false;
        QTest::newRow("Backspace at the word's start does nothing")
            << "cat" << "\x7f\x7fTom\r" << "The Tom sat on the mat. " << "Tom" << false;
        QTest::newRow("two highlighted words become one")
            << "cat sat" << "kitten\r" << "The kitten on the mat. " << "kitten" << false;
        QTest::newRow("four highlighted words") << "cat sat on the" << "it\r" << "The it mat. " << "it" << false;
        QTest::newRow("nothing typed gives it up") << "cat" << "\r" << "" << "" << true;
        QTest::newRow("Escape gives it up") << "cat" << "Tom\x1b" << "" << "" << true;
    }
    void retexting()
    {
        QFETCH(QString, words);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, retexted);
        QFETCH(bool, aborted);
        QStringList expectedSymbols;
        for (const QString& w : words.split(QLatin1Char(' ')))
            expectedSymbols += symbolsOf(w);
        select(words);
        QSignalSpy begun(m_environment.get(), &WEnvironment::retextBegin);
        QSignalSpy ended(m_environment.get(), &WEnvironment::retextEnd);
        QSignalSpy givenUp(m_environment.get(), &WEnvironment::retextAborted);
        m_environment->beginRetext();
        QCOMPARE(begun.size(), 1);
        QVERIFY(m_environment->retextInProgress());
        QVERIFY(m_doc->retextInProgress());
        type(keys);
        QVERIFY(settle());
        QVERIFY(!m_environment->retextInProgress());
        QVERIFY(!m_doc->retextInProgress());
        QCOMPARE(ended.size(), 1);
        QCOMPARE(givenUp.size(), aborted ? 1 : 0);
        if (aborted) {
            QCOMPARE(documentXml(*m_doc), m_start);
            return;
        }
        QCOMPARE(shownText(*m_doc), shown);
        QCOMPARE(symbolsOf(retexted), expectedSymbols);
        // The whole retext is one step.
        QCOMPARE(m_services->stack.count(), 1);
    }

    void wordAtTheCursor_data()
    {
        QTest::addColumn<int>("character");
        QTest::addColumn<QString>("retexted"); // the word the retext took ("": none began)
        QTest::newRow("inside a word") << 5 << "cat";
        QTest::newRow("at a word's start") << 4 << "cat";
        // The closing empty picword stands for the word before it.
        QTest::newRow("after the last word") << int(qstrlen(typed)) << "mat.";
    }
    void wordAtTheCursor()
    {
        QFETCH(int, character);
        QFETCH(QString, retexted);
        m_doc->placeCursor(0, character);
        m_environment->beginRetext();
        QVERIFY(m_environment->retextInProgress());
        type(QStringLiteral("X\r"));
        QVERIFY(settle());
        QString expected = QString::fromLatin1(typed);
        expected.replace(expected.indexOf(retexted), retexted.size(), QStringLiteral("X"));
        QCOMPARE(shownText(*m_doc), expected);
    }

    void whatDoesNotBegin_data()
    {
        QTest::addColumn<QString>("highlight");
        QTest::newRow("five picwords") << "The cat sat on the";
        QTest::newRow("two paragraphs") << "";
    }
    void whatDoesNotBegin()
    {
        QFETCH(QString, highlight);
        if (highlight.isEmpty()) {
            m_doc->placeCursor(0, int(qstrlen(typed)));
            type(QStringLiteral("\rNew "));
            QVERIFY(settle());
            m_services->stack.clear();
            m_start = documentXml(*m_doc);
            m_doc->setHighlightedRange(
                WDocumentRange(WCursorPosition(m_doc.get(), 0, 4), WCursorPosition(m_doc.get(), 1, 2)));
        } else {
            select(highlight);
        }
        QSignalSpy begun(m_environment.get(), &WEnvironment::retextBegin);
        m_environment->beginRetext();
        QCOMPARE(begun.size(), 0);
        QVERIFY(!m_environment->retextInProgress());
        QCOMPARE(m_services->stack.count(), 0);
        QCOMPARE(documentXml(*m_doc), m_start);
    }

    // A paragraph's last word with no sentence mark and no space after it
    // is retexted like any other word, whether the cursor left it first or
    // it was just typed: it gets the new text and keeps its symbols. Only
    // the empty word typing goes on in is never retexted.
    void lastWordOfAParagraph_data()
    {
        QTest::addColumn<bool>("leftFirst");
        QTest::newRow("the cursor left it") << true;
        QTest::newRow("just typed") << false;
    }
    void lastWordOfAParagraph()
    {
        QFETCH(bool, leftFirst);
        m_doc->placeCursor(0, int(qstrlen(typed)));
        type(QStringLiteral("\rI like the park"));
        QVERIFY(settle());
        QStringList parkSymbols;
        if (leftFirst) {
            m_doc->placeCursor(0, 0);
            QVERIFY(settle());
            parkSymbols = symbolsOf(QStringLiteral("park"));
            QVERIFY(!parkSymbols.isEmpty());
        }
        m_services->stack.clear();
        const QString shownBefore = shownText(*m_doc);
        m_doc->placeCursor(1, int(qstrlen("I like the pa")));
        m_environment->beginRetext();
        QVERIFY(m_environment->retextInProgress());
        type(QStringLiteral("garden\r"));
        QVERIFY(settle());
        QVERIFY(!m_environment->retextInProgress());
        QCOMPARE(shownText(*m_doc), QString(shownBefore).replace(QStringLiteral("park"), QStringLiteral("garden")));
        QVERIFY(!symbolsOf(QStringLiteral("garden")).isEmpty());
        if (leftFirst)
            QCOMPARE(symbolsOf(QStringLiteral("garden")), parkSymbols);
        QCOMPARE(m_services->stack.count(), 1);
    }

    // The cursor going to another word ends the retext, the new text kept.
    void movingAwayEndsIt()
    {
        select(QStringLiteral("cat"));
        m_environment->beginRetext();
        type(QStringLiteral("Tom"));
        QVERIFY(settle());
        QVERIFY(m_environment->retextInProgress());
        m_doc->placeCursor(0, 1);
        QVERIFY(settle());
        QVERIFY(!m_environment->retextInProgress());
        QCOMPARE(shownText(*m_doc), QStringLiteral("The Tom sat on the mat. "));
        // Typing goes on under the ordinary rules: a space ends a word.
        m_doc->placeCursor(0, int(qstrlen(typed)));
        type(QStringLiteral("A cat ran. "));
        QVERIFY(settle());
        QCOMPARE(shownText(*m_doc), QStringLiteral("The Tom sat on the mat. A cat ran. "));
        QVERIFY(!symbolsOf(QStringLiteral("cat")).isEmpty());
    }

    // Undo takes the whole retext back, redo gives exactly the retexted
    // document again, both as the document's stored form shows.
    void undoAndRedoAreExact_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("keys");
        QTest::newRow("one word") << "cat" << "Tom\r";
        QTest::newRow("one word with spaces and a correction") << "cat" << "a bb\x7f c\r";
        QTest::newRow("three words") << "cat sat on" << "x\r";
    }
    void undoAndRedoAreExact()
    {
        QFETCH(QString, words);
        QFETCH(QString, keys);
        select(words);
        m_environment->beginRetext();
        type(keys);
        QVERIFY(settle());
        const QString retexted = documentXml(*m_doc);
        const QString shown = shownText(*m_doc);
        QCOMPARE(m_services->stack.count(), 1);
        for (int round = 0; round < 2; ++round) {
            m_services->stack.undo();
            QVERIFY(settle());
            QCOMPARE(documentXml(*m_doc), m_start);
            m_services->stack.redo();
            QVERIFY(settle());
            QCOMPARE(shownText(*m_doc), shown);
            QCOMPARE(documentXml(*m_doc), retexted);
        }
    }

    // The user's reading survives the paragraph being symbolised anew, as
    // it is whenever typing goes on in it, and saving and loading.
    void theNewTextKeepsItsSymbol()
    {
        const QStringList cat = symbolsOf(QStringLiteral("cat"));
        select(QStringLiteral("cat"));
        m_environment->beginRetext();
        type(QStringLiteral("Tom\r"));
        QVERIFY(settle());
        QCOMPARE(symbolsOf(QStringLiteral("Tom")), cat);
        QVERIFY(documentXml(*m_doc).contains(QLatin1String("protected=\"true\"")));

        m_doc->placeCursor(0, int(qstrlen(typed)));
        type(QStringLiteral("It ran. "));
        QVERIFY(settle());
        WDocumentCmlStore* store = m_doc->cmlStore();
        store->symboliseParagraph(store->rootIndex().getChild(0));
        QVERIFY(settle());
        QCOMPARE(shownText(*m_doc), QStringLiteral("The Tom sat on the mat. It ran. "));
        QCOMPARE(symbolsOf(QStringLiteral("Tom")), cat);

        // Read back from its stored form, the document still knows the
        // reading as the user's.
        WSubdocument copy(nullptr, nullptr, true);
        QDomDocument saved;
        QVERIFY(saved.setContent(documentXml(*m_doc)));
        QVERIFY(copy.cmlStore()->fromXml(saved.documentElement()));
        copy.syncWithStore();
        QCOMPARE(documentXml(copy), documentXml(*m_doc));
    }

    // A phrase shown as several picwords with one reading ("cat sat" made
    // one here) is split into its words before one of them is retexted;
    // undo gives the phrase back.
    void aPhraseIsSplitFirst()
    {
        const QStringList cat = symbolsOf(QStringLiteral("cat"));
        const QStringList sat = symbolsOf(QStringLiteral("sat"));
        WDocumentCmlStore* store = m_doc->cmlStore();
        WCmlParser copy(store->cml());
        auto* paragraph = dynamic_cast<WCmlCP*>(const_cast<WCml&>(copy.cml()).body().elements().at(0));
        QVERIFY(paragraph);
        WCmlContentElementList& elements = paragraph->sentences()[0].elements();
        WCmlCAlt reading;
        for (int e = 1; e <= 2; ++e) {
            const WCmlContentElement* element = elements.at(e);
            if (const auto* list = dynamic_cast<const WCmlAltList*>(element))
                element = list->preferredAlternative()->elements().at(0);
            reading.elements().append(cmlCopyContentElement(*element));
        }
        reading.setPreferred(true);
        auto* phrase = new WCmlAltList;
        phrase->alternatives().append(reading);
        phrase->regenIds(true);
        delete elements.takeAt(2);
        delete elements.takeAt(1);
        elements.insert(1, phrase);
        store->takeCmlFromParser(copy, false, 0, 0);
        m_doc->syncWithStore();
        QCOMPARE(shownText(*m_doc), QString::fromLatin1(typed));
        QCOMPARE(m_doc->picwordsOfElement(0, 2), 2);
        const QString phraseXml = documentXml(*m_doc);

        select(QStringLiteral("sat"));
        m_environment->beginRetext();
        QVERIFY(m_environment->retextInProgress());
        QCOMPARE(m_doc->picwordsOfElement(0, 1), 1);
        type(QStringLiteral("ran\r"));
        QVERIFY(settle());
        QCOMPARE(shownText(*m_doc), QStringLiteral("The cat ran on the mat. "));
        QCOMPARE(symbolsOf(QStringLiteral("ran")), sat);
        QCOMPARE(symbolsOf(QStringLiteral("cat")), cat);
        QCOMPARE(m_services->stack.count(), 1);
        m_services->stack.undo();
        QVERIFY(settle());
        QCOMPARE(documentXml(*m_doc), phraseXml);
    }

    // The cell action F11 begins a retext of the word at the cursor in the
    // environment of that text.
    void cellActionF11()
    {
        WDocumentCellActionTarget target;
        target.setUndoStack(&m_services->stack);
        WServiceRegistry::provide<WCellActionTarget>(&target);
        select(QStringLiteral("sat"));
        nsUserCommand::WProcessF11Command action;
        QSignalSpy finished(&action, SIGNAL(executionFinished()));
        action.trigger();
        QCOMPARE(finished.count(), 1);
        const bool began = m_environment->retextInProgress();
        type(QStringLiteral("ran\r"));
        const bool settled = settle();
        WServiceRegistry::withdraw<WCellActionTarget>(&target);
        QVERIFY(began);
        QVERIFY(settled);
        QCOMPARE(shownText(*m_doc), QStringLiteral("The cat ran on the mat. "));
        // Without a cursor it does nothing.
        WCursorKeeper::current()->clearCursor();
        WServiceRegistry::provide<WCellActionTarget>(&target);
        QVERIFY(!target.perform(WCellActionTarget::ProcessF11));
        WServiceRegistry::withdraw<WCellActionTarget>(&target);
        QVERIFY(!m_environment->retextInProgress());
    }
};

PARLANCE_TEST(tst_Retext)
#include "tst_Retext.moc"
