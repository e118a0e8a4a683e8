/*
 * Runs the event manager's speakCurrentSentence and repeatSpeech on a typed document and compares
 * the words that reach a recording voice. init puts the recorder and a set of speech switches into
 * the service registry, then types the text and empties the record, so that a row starts from
 * silence. Speech is passed on with a delay, so drain() comes before each look at said(). cleanup
 * takes the services out of the registry before it destroys them.
 */
#include "WTestRegistry.h"
#include "WRecordingSpeech.h"
#include "WModalAnswer.h"

#include "PellixGuiApp.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WTextSpeechSwitches.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "parlancore.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <QUndoStack>
#include <memory>

// The speaking actions of the user event manager on a real document: the
// sentence at the cursor, the words of a highlight (cut words spoken whole),
// and repeating what was said last. Nothing is said without a cursor in the
// text, or while the voice is still speaking; the text never changes and no
// undo step is made.
class tst_SpeechActions : public QObject
{
    Q_OBJECT

    WUserEventManager* m_events = nullptr;
    QUndoStack m_stack;
    // Owned here, while the registry is given plain pointers: both services must be withdrawn
    // before they are reset.
    std::unique_ptr<WRecordingSpeech> m_speech;
    std::unique_ptr<WTextSpeechSwitches> m_switches;
    std::unique_ptr<WSubdocument> m_doc;

    QStringList said() const { return m_speech->said; }
    WDocumentRange range(int p0, int c0, int p1, int c1) const
    {
        return WDocumentRange(WCursorPosition(m_doc.get(), p0, c0), WCursorPosition(m_doc.get(), p1, c1));
    }

private slots:
    void init();
    void cleanup();

    void speakThenRepeat_data();
    void speakThenRepeat();
    void unheardSpeechIsExplained_data();
    void unheardSpeechIsExplained();
};

// Speak now with nothing to hear it through (speech switched off, or no
// speech at all) tells the user why; it said nothing and lit nothing up.
void tst_SpeechActions::unheardSpeechIsExplained_data()
{
    QTest::addColumn<bool>("speechManager");
    QTest::addColumn<QString>("told");
    QTest::newRow("speech switched off") << true << "Speech is switched off.";
    QTest::newRow("no speech engine") << false << "Speech is not available";
}

void tst_SpeechActions::unheardSpeechIsExplained()
{
    QFETCH(bool, speechManager);
    QFETCH(QString, told);
    // Withdrawing the recorder leaves no speech only if the application object has no engine of
    // its own.
    if (!speechManager && parlancore::pcl && parlancore::pcl->hasSpeechManager())
        QSKIP("The application object has a speech engine of its own here.");
    // Replaces the switch that init turned on; init builds new switches for the next row, so
    // nothing has to be put back.
    m_switches->speechOn = [] { return false; };
    if (!speechManager)
        WServiceRegistry::withdraw<WSpeechManager>(m_speech.get());
    // Position 11 is inside "Three", so a missing cursor cannot be the reason for the silence.
    m_doc->placeCursor(0, 11);
    QString text;
    {
        // The answer has to be waiting before the call, because the box is shown and closed while
        // speakCurrentSentence runs.
        const WModalAnswer<QMessageBox> ok(pressButton(QMessageBox::Ok, &text));
        m_events->speakCurrentSentence();
        QVERIFY(ok.seen());
    }
    // Puts the registry back as init left it, so that cleanup withdraws a service that is
    // provided.
    if (!speechManager)
        WServiceRegistry::provide<WSpeechManager>(m_speech.get());
    QVERIFY2(text.startsWith(told), qPrintable(text));
    WRecordingSpeech::drain();
    QVERIFY(said().isEmpty());
}

void tst_SpeechActions::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    m_events = WUserEventManager::mgr();
    QVERIFY(m_events);
    WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
    m_events->setInteractMode(WUserEventManager::TextMode);
    m_speech = std::make_unique<WRecordingSpeech>();
    WServiceRegistry::provide<WSpeechManager>(m_speech.get());
    m_switches = std::make_unique<WTextSpeechSwitches>();
    // Speech is on but the switches for typing are off, which leaves the speaking actions as the
    // source of what is recorded.
    m_switches->speechOn = [] { return true; };
    m_switches->afterLetter = [] { return false; };
    m_switches->afterWord = [] { return false; };
    m_switches->afterSentence = [] { return false; };
    m_switches->designMode = [] { return false; };
    WServiceRegistry::provide<WTextSpeechSwitches>(m_switches.get());
    m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
    m_doc->setGeometry(0, 0, 20000, 4000);
    m_doc->placeCursor(0, 0);
    // The rows count characters in this text: paragraph 0 has sentences starting at 0, 9 and 21,
    // and paragraph 1 is "Six seven."
    m_doc->processStringInput(QStringLiteral("One two. Three four. Five\nSix seven."));
    m_doc->synchroniser()->reconstructor()->reconstructNow();
    WRecordingSpeech::drain();
    m_speech->said.clear();
    // Drops the undo steps of the typing, so that a count of 0 later means speaking added none.
    m_stack.clear();
}

void tst_SpeechActions::cleanup()
{
    // The highlight and the cursor refer to the document, so they go while it still exists.
    if (m_doc)
        m_doc->setHighlightedRange(WDocumentRange());
    if (WCursorManager::mgr())
        WCursorManager::mgr()->clearCursor();
    m_doc.reset();
    WServiceRegistry::withdraw<WTextSpeechSwitches>(m_switches.get());
    m_switches.reset();
    WServiceRegistry::withdraw<WSpeechManager>(m_speech.get());
    m_speech.reset();
    if (WUndoManager::mgr())
        WUndoManager::mgr()->setCurrentUndoStack(nullptr);
    m_stack.clear();
}

void tst_SpeechActions::speakThenRepeat_data()
{
    // Where the cursor stands (paragraph, character) and, when four numbers
    // follow, the highlight; what speaking says; what repeating says then.
    QTest::addColumn<QList<int>>("where");
    QTest::addColumn<bool>("speaking");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("repeated");
    QTest::newRow("the sentence at the cursor") << QList<int>{0, 11} << false << "Three four. " << "Three four. ";
    QTest::newRow("the first sentence") << QList<int>{0, 2} << false << "One two. " << "One two. ";
    // Position 5 is after the "t" of "two" and position 10 after the "T" of "Three"; both words
    // are still spoken from start to end.
    QTest::newRow("a highlight cutting words: the words whole")
        << QList<int>{0, 1, 0, 5, 0, 10} << false << "two. Three " << "two. Three ";
    // The highlight starts inside "Five" and ends inside "seven"; the paragraph break is spoken as
    // a space.
    QTest::newRow("a highlight over two paragraphs")
        << QList<int>{0, 22, 0, 22, 1, 5} << false << "Five Six seven." << "Five Six seven.";
    QTest::newRow("a highlight while the voice speaks: nothing")
        << QList<int>{0, 1, 0, 5, 0, 10} << true << QString() << QString();
    QTest::newRow("no cursor: nothing") << QList<int>{} << false << QString() << QString();
}

void tst_SpeechActions::speakThenRepeat()
{
    QFETCH(QList<int>, where);
    QFETCH(bool, speaking);
    QFETCH(QString, spoken);
    QFETCH(QString, repeated);
    const QString text = m_doc->getAllText();
    if (where.isEmpty())
        WCursorManager::mgr()->clearCursor();
    else
        m_doc->placeCursor(where.at(0), where.at(1));
    if (where.size() == 6)
        m_doc->setHighlightedRange(range(where.at(2), where.at(3), where.at(4), where.at(5)));
    if (speaking)
        m_speech->voiceIsSpeaking(true);

    m_events->speakCurrentSentence();
    WRecordingSpeech::drain();
    // The separator shows speech that was split: "two. |Three " would not match "two. Three ".
    QCOMPARE(said().join(QLatin1Char('|')), spoken);

    // The voice is quiet again before repeating, so silence in that row means there was nothing to
    // repeat.
    if (speaking)
        m_speech->voiceIsSpeaking(false);
    // Repeating says the same again, even once the highlight has gone.
    m_doc->setHighlightedRange(WDocumentRange());
    m_events->repeatSpeech();
    WRecordingSpeech::drain();
    // The record is not emptied between the two calls, so a speaking row expects two entries, the
    // first from speaking and the second from repeating.
    const QStringList expected = spoken.isEmpty() ? QStringList() : QStringList{spoken, repeated};
    QCOMPARE(said(), expected);

    QCOMPARE(m_doc->getAllText(), text);
    QCOMPARE(m_stack.count(), 0);
}

PARLANCE_TEST(tst_SpeechActions)
#include "tst_SpeechActions.moc"
