/*
 * Checks what a text region asks to have spoken, and what speech does to its cursor, highlight and
 * key queue. The fixture registers a recording voice and a set of switches as services, then makes
 * a fresh region for each row. A test types or places the cursor, asks for speech where typing
 * alone does not, and compares the recorder's list with the text expected. Where the progress of
 * speech matters, the test plays the voice's part itself, reporting the start, each word and the
 * end.
 */
#include "WTestRegistry.h"
#include "WRecordingSpeech.h"
#include "WEditorFixture.h"

#include "WCursorKeeper.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WTextSpeechSwitches.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// Speaking from the text: the echoes of typing, the sentence, paragraph
// and range spoken on request with the cursor and highlight following the
// words, and repeating, all through a speech manager whose voice writes
// down what it would say.
class tst_TextSpeech : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WRecordingSpeech> m_speech;
    std::unique_ptr<WTextSpeechSwitches> m_switches;
    std::unique_ptr<WSubdocument> m_doc;
    // The switches' lambdas read these at each call, so a test changes a setting just by assigning
    // to its flag, even between two keys.
    bool m_on = true, m_letter = false, m_word = false, m_sentence = false, m_design = false;

    WCursorKeeper* cursor() const { return WCursorKeeper::current(); }
    // The cursor as "paragraph,column", both from 0: "0,4" is just after "The " in the first
    // paragraph.
    QString at() const
    {
        return QStringLiteral("%1,%2").arg(cursor()->cursorPosition().paraIndex()).arg(
            cursor()->cursorPosition().cursorParaIndex());
    }
    QStringList said() const { return m_speech->said; }
    // Sends the text key by key through inputText, the path that echoes; a newline becomes a
    // Return key. Draining after each key, not once at the end, keeps the echoes in step with the
    // keys that caused them.
    void type(const QString& keys)
    {
        for (QChar c : keys) {
            if (c == QLatin1Char('\n'))
                m_doc->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
            else
                m_doc->inputText(QString(c), c.unicode());
            WRecordingSpeech::drain();
        }
    }
    // Puts text in place for a test without leaving echoes in said(). The region is laid out at
    // once, so the test can place the cursor and ask for speech without running the event loop
    // first, and the speech switch gets back whatever value it had.
    void typeQuietly(const QString& text)
    {
        const bool on = m_on;
        m_on = false;
        m_doc->processStringInput(text);
        m_doc->synchroniser()->reconstructor()->reconstructNow();
        m_on = on;
    }
    // The ends are passed on in the order given, unsorted, which lets textOverARange try a
    // backwards range.
    WDocumentRange range(int p0, int c0, int p1, int c1) const
    {
        return WDocumentRange(WCursorPosition(m_doc.get(), p0, c0), WCursorPosition(m_doc.get(), p1, c1));
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_speech = std::make_unique<WRecordingSpeech>();
        WServiceRegistry::provide<WSpeechManager>(m_speech.get());
        m_switches = std::make_unique<WTextSpeechSwitches>();
        m_switches->speechOn = [this] { return m_on; };
        m_switches->afterLetter = [this] { return m_letter; };
        m_switches->afterWord = [this] { return m_word; };
        m_switches->afterSentence = [this] { return m_sentence; };
        m_switches->designMode = [this] { return m_design; };
        WServiceRegistry::provide<WTextSpeechSwitches>(m_switches.get());
        // Qt Test runs all rows on one object, so flags set by the row before would otherwise
        // carry over.
        m_on = true;
        m_letter = m_word = m_sentence = m_design = false;
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 20000, 4000);
        m_doc->placeCursor(0, 0);
    }
    void cleanup()
    {
        cursor()->clearCursor();
        m_services->stack.clear();
        m_doc.reset();
        m_switches.reset();
        // The registry was handed a plain pointer to the recorder, so it is withdrawn while the
        // recorder still exists. The region, which speaks through it, has gone by then.
        WServiceRegistry::withdraw<WSpeechManager>(m_speech.get());
        m_speech.reset();
        m_services.reset();
    }

    void echoes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("switches"); // o speech on, l letter, w word, s sentence, d design mode
        QTest::addColumn<QString>("spoken");   // what the voice was given, "|" between
        QTest::newRow("letters") << "ab c" << "ol" << "a|b|c";
        // The space closes "ab", while "c" is still open and stays unspoken.
        QTest::newRow("a word once its space is typed") << "ab c" << "ow" << "ab ";
        QTest::newRow("a sentence once closed") << "Hi. Yo" << "os" << "Hi. ";
        QTest::newRow("a question") << "Why? " << "os" << "Why? ";
        // The one space closes both the word and the sentence, and the word is echoed first.
        QTest::newRow("word, then its sentence") << "Go. " << "ows" << "Go. |Go. ";
        QTest::newRow("speech off: nothing") << "Go. ab" << "lws" << "";
        QTest::newRow("design mode: no echo") << "Go. ab" << "olwsd" << "";
        // No space is typed after the full stop; the one in the spoken text comes from the Return,
        // which closes the last word.
        QTest::newRow("a return speaks the sentence above") << "Hi there.\n" << "os" << "Hi there. ";
        QTest::newRow("a return after words without a full stop") << "Hi there\n" << "os" << "Hi there ";
    }

    void echoes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, switches);
        QFETCH(QString, spoken);
        // Each letter present turns its switch on and each one missing turns it off, so a row
        // fixes all five.
        m_on = switches.contains(QLatin1Char('o'));
        m_letter = switches.contains(QLatin1Char('l'));
        m_word = switches.contains(QLatin1Char('w'));
        m_sentence = switches.contains(QLatin1Char('s'));
        m_design = switches.contains(QLatin1Char('d'));
        type(typed);
        QCOMPARE(said().join(QLatin1Char('|')), spoken);
    }

    // The sentence is spoken with the cursor and the highlight following
    // its words; when speech ends, typing goes on where it was, and keys
    // typed meanwhile wait for it.
    void aTypedSentenceIsFollowedAndTypingGoesOn()
    {
        m_sentence = true;
        type(QStringLiteral("The cat sat. "));
        QCOMPARE(said(), QStringList{QStringLiteral("The cat sat. ")});
        QCOMPARE(m_speech->wordReports, QList<bool>{true});
        QCOMPARE(at(), QStringLiteral("0,0"));
        m_speech->voiceIsSpeaking(true);
        m_speech->voiceSpeakingWord(0);
        // The cursor goes to the end of the word being spoken, its space included: "The " covers
        // columns 0 to 4 and "cat " 4 to 8.
        QCOMPARE(at(), QStringLiteral("0,4"));
        QVERIFY(m_doc->isHighlight());
        QCOMPARE(m_doc->synchroniser()->documentRange(), range(0, 0, 0, 4));
        m_speech->voiceSpeakingWord(1);
        QCOMPARE(m_doc->synchroniser()->documentRange(), range(0, 4, 0, 8));
        m_doc->inputText(QStringLiteral("W"), 'W');
        QCOMPARE(m_doc->queuedKeys(), 1);
        // The cursor must go back to column 13, where typing stopped, before the waiting key is
        // played. The W then lands after "sat. " and leaves the cursor at 14; played first, it
        // would land among the words already spoken.
        m_speech->voiceIsSpeaking(false);
        QVERIFY(!m_doc->isHighlight());
        QCOMPARE(m_doc->queuedKeys(), 0);
        QCOMPARE(shownText(*m_doc), QStringLiteral("The cat sat. W"));
        QCOMPARE(at(), QStringLiteral("0,14"));
    }

    void withSpeechOffNothingIsQueued()
    {
        typeQuietly(QStringLiteral("One two."));
        m_on = false;
        // Watching the signal shows that no request is made at all, which a silent voice alone
        // would not prove.
        QSignalSpy asked(m_speech.get(), &WSpeechManager::speakSentence);
        QVERIFY(!m_doc->speakSentence(true));
        WRecordingSpeech::drain();
        QCOMPARE(asked.count(), 0);
        QVERIFY(said().isEmpty());
        QCOMPARE(m_doc->speakPara(), QString());
        // The same text with speech on gives exactly one request, so the zero above is due to the
        // switch and not to the text or the cursor.
        m_on = true;
        QVERIFY(m_doc->speakSentence(false));
        WRecordingSpeech::drain();
        QCOMPARE(asked.count(), 1);
    }

    void sentencesOfAParagraph_data()
    {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("cursorAt");
        QTest::newRow("the first sentence") << 0 << 2 << "One two. " << "0,0";
        // "One two. " fills columns 0 to 8, so the second sentence starts at 9 and the third,
        // after the twelve characters of "Three four. ", at 21.
        QTest::newRow("the second, from inside") << 0 << 11 << "Three four. " << "0,9";
        QTest::newRow("the last, without a full stop") << 0 << 22 << "Five " << "0,21";
        QTest::newRow("an empty paragraph: the next one") << 1 << 0 << "Six. " << "2,0";
    }

    void sentencesOfAParagraph()
    {
        QFETCH(int, paragraph);
        QFETCH(int, column);
        QFETCH(QString, spoken);
        QFETCH(QString, cursorAt);
        typeQuietly(QStringLiteral("One two. Three four. Five\n\nSix. "));
        m_doc->placeCursor(paragraph, column);
        m_doc->speakSentence(false);
        WRecordingSpeech::drain();
        QCOMPARE(said(), QStringList{spoken});
        // The voice reports neither start nor end here, so the cursor is still at the start of the
        // sentence asked for.
        QCOMPARE(at(), cursorAt);
        QCOMPARE(m_doc->repeatSpeechType(), WSubdocument::RepeatSentence);
    }

    void aParagraphIsSpokenFromItsStart()
    {
        typeQuietly(QStringLiteral("one two\nfour five\nsix"));
        m_doc->placeCursor(1, 6);
        QCOMPARE(m_doc->speakPara(), QStringLiteral("four five "));
        QCOMPARE(said(), QStringList{QStringLiteral("four five ")});
        QCOMPARE(at(), QStringLiteral("1,0"));
        // A start and an end with no word between: the cursor still returns to column 6, where it
        // stood before speakPara moved it.
        m_speech->voiceIsSpeaking(true);
        m_speech->voiceIsSpeaking(false);
        QCOMPARE(at(), QStringLiteral("1,6"));
    }

    void textOverARange_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("text");
        QTest::newRow("inside one run, ending inside it: the whole run") << "0,1" << "0,2" << "one ";
        // Column 0 of the second paragraph touches "four " without entering it, so that run is
        // left out.
        QTest::newRow("ending at a paragraph's start: not its first run") << "0,1" << "1,0" << "one two three ";
        QTest::newRow("across words: runs whole") << "0,5" << "0,9" << "two three ";
        // Column 8 is where "three " starts, so "two " is not taken, while column 2 lies inside
        // "four " and brings in the whole run.
        QTest::newRow("across paragraphs") << "0,8" << "1,2" << "three four ";
        QTest::newRow("backwards is the same range") << "1,2" << "0,8" << "three four ";
    }

    void textOverARange()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, text);
        typeQuietly(QStringLiteral("one two three\nfour five"));
        const QStringList f = from.split(QLatin1Char(','));
        const QStringList t = to.split(QLatin1Char(','));
        QCOMPARE(m_doc->getTextOverRange(range(f.at(0).toInt(), f.at(1).toInt(), t.at(0).toInt(), t.at(1).toInt())),
                 text);
    }

    void repeating()
    {
        typeQuietly(QStringLiteral("one two\nfour five"));
        // A word echoed is said again.
        m_word = true;
        // Column 9 is the end of "four five", so the space typed next closes "five" and only that
        // word is echoed.
        m_doc->placeCursor(1, 9);
        type(QStringLiteral(" "));
        m_word = false;
        QCOMPARE(said(), QStringList{QStringLiteral("five ")});
        m_doc->repeatSpeech();
        QCOMPARE(said().size(), 2);
        QCOMPARE(said().last(), QStringLiteral("five "));

        // A range spoken and remembered is said again, highlighted.
        m_doc->speakRange(range(0, 0, 1, 2), true);
        QCOMPARE(said().last(), QStringLiteral("one two four "));
        QCOMPARE(at(), QStringLiteral("0,0"));
        // Cleared so that the highlight checked below can only come from the repeat.
        m_doc->setHighlightedRange(WDocumentRange());
        m_doc->repeatSpeech();
        QCOMPARE(said().size(), 4);
        QCOMPARE(said().last(), QStringLiteral("one two four "));
        QVERIFY(m_doc->isHighlight());

        // Once its text has gone it is forgotten, and repeating says nothing.
        m_doc->setHighlightedRange(WDocumentRange());
        // With the space typed earlier the second paragraph is ten characters long, so this range
        // takes all the text.
        QVERIFY(m_doc->deleteRange(range(0, 0, 1, 10)));
        m_doc->repeatSpeech();
        QCOMPARE(m_doc->repeatSpeechType(), WSubdocument::RepeatNothing);
        // The first repeat finds the text gone and forgets the range; this one starts with nothing
        // remembered. Neither adds to the four utterances.
        m_doc->repeatSpeech();
        QCOMPARE(said().size(), 4);
    }
};

PARLANCE_TEST(tst_TextSpeech)
#include "tst_TextSpeech.moc"
