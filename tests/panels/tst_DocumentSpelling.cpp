#include "WSpeller.h"
#include "WTestRegistry.h"
#include "WPanelsFixture.h"
#include "WTypingFixture.h"

#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentCmlStore.h"
#include "WDocumentSpellerEngine.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSpellerWidget.h"
#include "WSpellerWidgetBody.h"
#include "WSubdocument.h"
#include "WSymbolisationClient.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WRecordingSpeech.h"
#include "WServiceRegistry.h"
#include "WTextSpeechSwitches.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// What the engine asked to put in: the position's picword and the text of
// the element's chosen reading.
struct WReplacementLog
{
    QStringList replacements;
    static QString chosenText(const WCmlContentElement& element)
    {
        if (const auto* list = dynamic_cast<const WCmlAltList*>(&element)) {
            for (int a = 0; a < list->alternatives().size(); ++a)
                if (list->alternatives().at(a).preferred())
                    return QStringLiteral("list:") + list->alternatives().at(a).text();
            return QStringLiteral("list:none chosen");
        }
        return QStringLiteral("word:") + element.text();
    }
};
} // namespace

// Correcting a misspelt word: the engine re-symbolises the sentence with
// the replacement (the in-process symboliser over the shipped English
// database) and hands the new element to the replacement command.
class tst_DocumentSpelling : public QObject, protected WTypingFixture
{
    Q_OBJECT
    std::unique_ptr<WPanelsFixture> m_fixture;
    WReplacementLog m_log;

    WCursorPosition positionOfPicword(int p) const
    {
        int at = 0;
        const WParagraph* paragraph = m_doc->listParagraphs().first();
        for (int i = 0; i < p; ++i)
            at += WCursorPosition::picwordLength(paragraph->listPicwords().at(i));
        m_doc->placeCursor(0, at);
        return WCursorKeeper::current()->cursorPosition();
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<WPanelsFixture>();
        QString why;
        if (!m_fixture->install(why))
            QSKIP(qPrintable(why));
    }
    void cleanupTestCase() { WDocumentSpellerEngine::setReplacementFactory({}); }
    void init()
    {
        m_log.replacements.clear();
        WDocumentSpellerEngine::setReplacementFactory(
            [this](const WCursorPosition&, const WCmlContentElement& element) -> QUndoCommand* {
                m_log.replacements << WReplacementLog::chosenText(element);
                return new QUndoCommand(QStringLiteral("replace"));
            });
        openDocument();
        m_doc->processStringInput(QStringLiteral("The cta sat on the mat."));
        QVERIFY(settle());
    }
    void cleanup()
    {
        WCursorKeeper::current()->clearCursor();
        closeDocument();
    }

    // A typed replacement is symbolised in its sentence and put in as one
    // step; the answer is announced with the element's place.
    void typedReplacementPutsInTheNewWord()
    {
        WDocumentSpellerEngine engine;
        QSignalSpy actions(&engine, &WDocumentSpellerEngine::doAction);
        QSignalSpy done(&engine, &WDocumentSpellerEngine::replacementComplete);
        engine.requestReplacement(QStringLiteral("cat"), QString(), positionOfPicword(1));
        QCOMPARE(engine.pendingRequests(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
        QCOMPARE(actions.size(), 1);
        delete actions.at(0).at(0).value<QUndoCommand*>();
        QCOMPARE(m_log.replacements.size(), 1);
        QVERIFY2(m_log.replacements.first().endsWith(QLatin1String("cat")), qPrintable(m_log.replacements.first()));
        QCOMPARE(done.at(0).at(0).value<WCmlParserIndex>().numericalIndex().size(), 3);
        QCOMPARE(engine.pendingRequests(), 0);
    }

    // With the program's own replacement the correction is one undo step:
    // undo gives back the document exactly as it was stored, redo the
    // correction again.
    void correctionIsOneUndoStep()
    {
        WDocumentSpellerEngine::setReplacementFactory({});
        const QString before = documentXml(*m_doc);
        const QString wordsBefore = documentWords(*m_doc);
        QVERIFY2(wordsBefore.contains(QLatin1String("cta")), qPrintable(wordsBefore));
        WDocumentSpellerEngine engine;
        connect(&engine, &WDocumentSpellerEngine::doAction, this,
                [this](QUndoCommand* command) { m_services->stack.push(command); });
        QSignalSpy done(&engine, &WDocumentSpellerEngine::replacementComplete);
        engine.requestReplacement(QStringLiteral("cat"), QString(), positionOfPicword(1));
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
        QCOMPARE(m_services->stack.count(), 1);
        const QString corrected = documentWords(*m_doc);
        QVERIFY2(!corrected.contains(QLatin1String("cta")) && corrected.contains(QLatin1String("cat")),
                 qPrintable(corrected));
        const QString after = documentXml(*m_doc);
        QVERIFY(after != before);
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), before);
        QCOMPARE(documentWords(*m_doc), wordsBefore);
        m_services->stack.redo();
        QCOMPARE(documentWords(*m_doc), corrected);
    }

    // The sentence gained a word before the answer came: the word goes in
    // as asked for.
    void changedSentencePutsInTheRequestedWord()
    {
        WDocumentSpellerEngine engine;
        QSignalSpy done(&engine, &WDocumentSpellerEngine::replacementComplete);
        engine.requestReplacement(QStringLiteral("dog"), QStringLiteral("!"), positionOfPicword(1));
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("Big "));
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
        QCOMPARE(m_log.replacements, QStringList{QStringLiteral("word:dog!")});
    }

    void failedOrUnknownAnswersChangeNothing()
    {
        WDocumentSpellerEngine engine;
        QSignalSpy actions(&engine, &WDocumentSpellerEngine::doAction);
        QSignalSpy done(&engine, &WDocumentSpellerEngine::replacementComplete);
        engine.processCml(WCml(), 7, true);
        engine.requestReplacement(QStringLiteral("cat"), QString(), positionOfPicword(1));
        const int number = engine.requestNumber();
        engine.processCml(WCml(), number, false);
        QCOMPARE(engine.pendingRequests(), 0);
        QTest::qWait(200);
        QCOMPARE(actions.size(), 0);
        QCOMPARE(done.size(), 0);
        // Invalid positions ask nothing.
        engine.requestReplacement(QStringLiteral("cat"), QString(), WCursorPosition());
        QCOMPARE(engine.pendingRequests(), 0);
    }

    // The speller panel's "Try the new word": the word typed in the panel
    // takes the misspelt word's place in the document (it stayed as it
    // was), one undo step each; the places of the later misspelt words of
    // the paragraph follow a longer word.
    void panelTriesReplaceTheWords()
    {
        WDocumentSpellerEngine::setReplacementFactory({});
        closeDocument();
        openDocument();
        m_doc->processStringInput(QStringLiteral("The cta sta on teh mat."));
        QVERIFY(settle());
        const QList<WCursorPosition> places = {positionOfPicword(1), positionOfPicword(2), positionOfPicword(4)};
        WSpellerWidget panel;
        panel.doSpellCheck({QStringLiteral("cta"), QStringLiteral("sta"), QStringLiteral("teh")}, places);
        const QStringList tries = {QStringLiteral("cats"), QStringLiteral("sat"), QStringLiteral("the")};
        const QStringList expected = {QStringLiteral("The cats sta on teh mat."), QStringLiteral("The cats sat on teh mat."),
                                      QStringLiteral("The cats sat on the mat.")};
        for (int i = 0; i < tries.size(); ++i) {
            QCOMPARE(panel.body()->current(), i);
            panel.body()->wordToTryEdit()->setText(tries.at(i));
            panel.body()->tryNewWord();
            QTRY_COMPARE_WITH_TIMEOUT(shownText(*m_doc), expected.at(i), 30000);
            QTRY_VERIFY(panel.body()->replacementMade());
            QCOMPARE(m_services->stack.count(), i + 1);
            if (i + 1 < tries.size())
                panel.body()->nextWord();
        }
        QVERIFY(settle());
        const QString words = documentWords(*m_doc);
        QVERIFY2(words.contains(QLatin1String("cats")) && !words.contains(QLatin1String("teh")), qPrintable(words));
    }

    // The walk shows each word it checks: the word's letters are
    // highlighted in the text and the cursor goes to them (which brings
    // them into view); moving on takes the highlight to the next word, and
    // closing the panel takes it away. "Hear the sentence" speaks the
    // checked word's sentence and the speech button the word to try.
    void panelShowsAndSpeaksTheWordItChecks()
    {
        WDocumentSpellerEngine::setReplacementFactory({});
        closeDocument();
        openDocument();
        m_doc->processStringInput(QStringLiteral("The cta sat on teh mat."));
        QVERIFY(settle());
        WRecordingSpeech speech;
        WServiceRegistry::provide<WSpeechManager>(&speech);
        // Speech switched on, as the sentence is spoken only then.
        WTextSpeechSwitches switches;
        switches.speechOn = [] { return true; };
        WServiceRegistry::provide<WTextSpeechSwitches>(&switches);
        const auto withdraw = qScopeGuard([&speech, &switches] {
            WServiceRegistry::withdraw<WSpeechManager>(&speech);
            WServiceRegistry::withdraw<WTextSpeechSwitches>(&switches);
        });
        const QList<WCursorPosition> places = {positionOfPicword(1), positionOfPicword(4)};
        m_doc->placeCursor(0, 0);
        WSpellerWidget panel;
        QList<WPicword*> checked;
        connect(&panel, &WSpellerWidget::checkingPicword, this, [&checked](WPicword* p) { checked << p; });
        panel.doSpellCheck({QStringLiteral("cta"), QStringLiteral("teh")}, places);
        const auto highlighted = [this] {
            const WDocumentRange r = m_doc->synchroniser()->documentRange();
            return r.isValid() ? QStringLiteral("%1-%2").arg(r.start().cursorParaIndex()).arg(r.end().cursorParaIndex())
                               : QString();
        };
        const int cta = places.at(0).cursorParaIndex();
        QCOMPARE(highlighted(), QStringLiteral("%1-%2").arg(cta).arg(cta + 3));
        QVERIFY(WCursorKeeper::current()->cursorPosition() == places.at(0));
        QCOMPARE(checked.size(), 1);

        panel.body()->wordToTryEdit()->setText(QStringLiteral("cat"));
        panel.body()->findChild<QToolButton*>(QStringLiteral("speakWordButton"))->click();
        WRecordingSpeech::drain();
        QVERIFY2(speech.said.contains(QStringLiteral("cat")), qPrintable(speech.said.join(QLatin1Char('|'))));
        speech.said.clear();
        panel.body()->findChild<QPushButton*>(QStringLiteral("hearSentenceButton"))->click();
        QTRY_VERIFY(!speech.said.isEmpty());
        QVERIFY2(speech.said.join(QLatin1Char(' ')).contains(QStringLiteral("sat on teh mat")),
                 qPrintable(speech.said.join(QLatin1Char('|'))));

        panel.body()->nextWord();
        const int teh = places.at(1).cursorParaIndex();
        QCOMPARE(highlighted(), QStringLiteral("%1-%2").arg(teh).arg(teh + 3));
        QCOMPARE(checked.size(), 2);
        panel.hide();
        QCOMPARE(highlighted(), QString());
    }

    void requestNumbersWrapAtAThousand()
    {
        // Numbers only: no client is made, nothing is sent.
        WAbstractSymbolisationClient::setFactory({});
        WDocumentSpellerEngine engine;
        const WCursorPosition position = positionOfPicword(1);
        for (int i = 0; i < 1001; ++i) {
            engine.requestReplacement(QStringLiteral("cat"), QString(), position);
            if (i == 998)
                QCOMPARE(engine.requestNumber(), 999);
        }
        QCOMPARE(engine.requestNumber(), 1);
        QCOMPARE(engine.columnCount(), 1);
        WAbstractSymbolisationClient::setFactory([] { return new WSymbolisationClient; });
    }
};

PARLANCE_TEST(tst_DocumentSpelling)
#include "tst_DocumentSpelling.moc"
