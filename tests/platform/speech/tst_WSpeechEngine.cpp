/*
 * Exercises the one shared speech engine along two paths: synthesise(), which fills the caller's
 * buffer and word list, and speak(), which queues text and reports through the started, word and
 * finished signals. initTestCase() has to come first, because it initialises the engine, sends its
 * output nowhere and picks the English voice used by most tests. The engine outlives each test, so
 * a changed output setting is put back and connections to local variables are cut.
 */
#include "WSpeechEngine.h"
#include "WTestRegistry.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

// The first voice whose first language tag is one of these.
QString engineVoiceFor(const QStringList& tags)
{
    // The tags are in order of preference: with "en-gb" and "en", a British voice wins even if a
    // plain "en" voice is listed before it. A voice without languages compares as an empty string
    // and is passed over.
    for (const QString& tag : tags) {
        for (const WSpeechEngineVoice& v : WSpeechEngine::instance()->voices()) {
            if (v.languages.value(0).compare(tag, Qt::CaseInsensitive) == 0)
                return v.identifier;
        }
    }
    // Empty means that no voice matched, which the callers check.
    return QString();
}

// One signal as it arrived. Started and finished have no place in the text and carry position -1.
struct HeardEvent
{
    char kind; // 's' started, 'w' word, 'f' finished
    int utterance;
    int position;
    bool onGuiThread;
};

} // namespace

// The synthesiser over eSpeak NG: voices for every language of the suite,
// speech synthesised into a buffer with words where they stand in the text,
// and queued speech whose events come in order on the GUI thread and which
// a stop ends at once. No audio device is needed: speech plays into nothing.
class tst_WSpeechEngine : public QObject
{
    Q_OBJECT
private:
    // The shared instance, not owned by the test.
    WSpeechEngine* engine = nullptr;
    QString english;

private slots:
    // Runs once before the tests; if a check in here fails, Qt Test runs none of them.
    void initTestCase()
    {
        engine = WSpeechEngine::instance();
        QVERIFY2(engine->initialise(), qPrintable(engine->lastError()));
        engine->setNullOutput(true, 8.0);
        english = engineVoiceFor({"en-gb", "en"});
        QVERIFY(!english.isEmpty());
    }

    void everySuiteLanguageHasAVoice_data()
    {
        // Any one tag of a row is enough, as for Norwegian, where either "nb" or "no" will do.
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("English") << QStringList{"en-gb", "en"};
        QTest::newRow("French") << QStringList{"fr-fr", "fr"};
        QTest::newRow("Spanish") << QStringList{"es"};
        QTest::newRow("German") << QStringList{"de"};
        QTest::newRow("Italian") << QStringList{"it"};
        QTest::newRow("Portuguese") << QStringList{"pt", "pt-pt"};
        QTest::newRow("Dutch") << QStringList{"nl"};
        QTest::newRow("Swedish") << QStringList{"sv"};
        QTest::newRow("Danish") << QStringList{"da"};
        QTest::newRow("Norwegian") << QStringList{"nb", "no"};
        QTest::newRow("Finnish") << QStringList{"fi"};
        QTest::newRow("Polish") << QStringList{"pl"};
        QTest::newRow("Czech") << QStringList{"cs"};
        QTest::newRow("Greek") << QStringList{"el"};
        QTest::newRow("Hungarian") << QStringList{"hu"};
        QTest::newRow("Romanian") << QStringList{"ro"};
    }
    void everySuiteLanguageHasAVoice()
    {
        QFETCH(QStringList, tags);
        const QString id = engineVoiceFor(tags);
        QVERIFY2(!id.isEmpty(), qPrintable(tags.join(',')));
        QVERIFY(!engine->voice(id).name.isEmpty());
    }

    void wordsStandWhereTheTextHasThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QList<int>>("lengths");
        QTest::newRow("plain") << "Hello big world" << QList<int>{0, 6, 10} << QList<int>{5, 3, 5};
        // Positions count QString characters, not UTF-8 bytes: "Café" takes 0 to 3, "is" starts at
        // 5 and, after two spaces, "open" at 9. In UTF-8 the accented letter has two bytes, which
        // would shift both later words by one.
        QTest::newRow("double space and accent") << "Caf\u00e9 is  open" << QList<int>{0, 5, 9}
                                                 << QList<int>{4, 2, 4};
        // A character outside the basic plane takes two QString positions:
        // later words must still land on their own letters.
        QTest::newRow("surrogate pair") << QString::fromUtf8("\xF0\x9D\x90\x80 one two") << QList<int>{3, 7}
                                        << QList<int>{3, 3};
    }
    void wordsStandWhereTheTextHasThem()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, positions);
        QFETCH(QList<int>, lengths);
        QByteArray samples;
        QList<WSpeechWord> words;
        QString error;
        QVERIFY2(engine->synthesise(text, english, WSpeechEngine::NormalWordsPerMinute, &samples, &words, &error),
                 qPrintable(error));
        // Several tenths of a second of 16-bit audio at least.
        QVERIFY(samples.size() > engine->sampleRate() * 2 / 4);
        QList<int> gotPositions;
        QList<int> gotLengths;
        // Starts below zero so that a first word at 0 ms passes. Times may repeat but not go back.
        int lastMs = -1;
        for (const WSpeechWord& w : words) {
            gotPositions << w.position;
            gotLengths << w.length;
            QVERIFY(w.audioMs >= lastMs);
            lastMs = w.audioMs;
        }
        // The symbol may or may not be spoken as a word: compare the tail.
        QVERIFY(gotPositions.size() >= positions.size());
        // Takes as many entries from the end as are expected: {0, 3, 7} against {3, 7} starts at
        // index 1. The size check before it keeps that index from being negative.
        QCOMPARE(gotPositions.mid(gotPositions.size() - positions.size()), positions);
        QCOMPARE(gotLengths.mid(gotLengths.size() - lengths.size()), lengths);
        // Two bytes make a sample, so this is the length in milliseconds: 44100 bytes at 22050
        // samples a second would be 1000. The last word must begin before the sound ends.
        QVERIFY(lastMs < samples.size() / 2 * 1000 / engine->sampleRate());
    }

    void rateChangesTheLength()
    {
        QByteArray slow;
        QByteArray fast;
        const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog");
        // The word list and the error text may be left out by passing null.
        QVERIFY(engine->synthesise(text, english, 100, &slow, nullptr, nullptr));
        QVERIFY(engine->synthesise(text, english, 350, &fast, nullptr, nullptr));
        // The rates differ by a factor of 3.5, but the test asks only that the fast speech be less
        // than half as long.
        QVERIFY2(fast.size() * 2 < slow.size(), qPrintable(QString("%1 vs %2").arg(fast.size()).arg(slow.size())));
    }

    void unknownVoiceIsAClearError()
    {
        QString error;
        QVERIFY(!engine->synthesise("hello", "xx/none", 175, nullptr, nullptr, &error));
        QVERIFY(error.contains("xx/none"));
        // speak() returns 0 for a refusal, while accepted utterances have positive numbers.
        // Nothing may be left in the queue afterwards.
        QCOMPARE(engine->speak("hello", "xx/none", 175), 0);
        QVERIFY(engine->lastError().contains("xx/none"));
        QVERIFY(!engine->isBusy());
    }

    void queuedSpeechReportsInOrderOnTheGuiThread()
    {
        QList<HeardEvent> heard;
        QThread* gui = QCoreApplication::instance()->thread();
        auto onGui = [gui] { return QThread::currentThread() == gui; };
        QMetaObject::Connection c1 = connect(engine, &WSpeechEngine::started, this,
                                             [&](int u) { heard << HeardEvent{'s', u, -1, onGui()}; });
        QMetaObject::Connection c2 = connect(engine, &WSpeechEngine::word, this,
                                             [&](int u, int p, int) { heard << HeardEvent{'w', u, p, onGui()}; });
        QMetaObject::Connection c3 = connect(engine, &WSpeechEngine::finished, this,
                                             [&](int u) { heard << HeardEvent{'f', u, -1, onGui()}; });
        QSignalSpy finished(engine, &WSpeechEngine::finished);
        const int first = engine->speak("One two three", english, 175);
        const int second = engine->speak("Four five", english, 175);
        // The second number is larger than the first, so utterances can be told apart by it.
        QVERIFY(first > 0 && second > first);
        QVERIFY(engine->isBusy());
        // This keeps the event loop running while it waits, which signals from another thread need
        // in order to arrive.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
        // The lambdas write into local variables, and the engine lives on, so they must be
        // disconnected before this function ends.
        disconnect(c1);
        disconnect(c2);
        disconnect(c3);
        QVERIFY(!engine->isBusy());

        QString trace;
        for (const HeardEvent& e : heard) {
            QVERIFY(e.onGuiThread);
            // The real numbers depend on what was spoken before, so they are turned into 1 and 2
            // to give a fixed text to compare.
            trace += QString("%1%2:%3 ").arg(e.kind).arg(e.utterance == first ? 1 : 2).arg(e.position);
        }
        // In "One two three" the words start at 0, 4 and 8, in "Four five" at 0 and 5. The second
        // utterance starts only after the first has finished.
        QCOMPARE(trace.trimmed(), QString("s1:-1 w1:0 w1:4 w1:8 f1:-1 s2:-1 w2:0 w2:5 f2:-1"));
    }

    void stopEndsSpeechMidSentenceAndPurgesTheQueue()
    {
        engine->setNullOutput(true, 1.0);
        QSignalSpy words(engine, &WSpeechEngine::word);
        QSignalSpy finished(engine, &WSpeechEngine::finished);
        QSignalSpy started(engine, &WSpeechEngine::started);
        const int first = engine->speak(
            "This sentence is long enough to be stopped well before its last word is heard by anyone", english, 175);
        engine->speak("Never heard", english, 175);
        // Two words prove that speech is under way, so the stop falls inside the sentence.
        QTRY_VERIFY_WITH_TIMEOUT(words.count() >= 2, 20000);
        engine->stop();
        // Checked without running the event loop: finished must have been reported by the time
        // stop() returns.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), first);
        const int heardWords = int(words.count());
        // The sentence has 17 words, so fewer than that shows it was cut short.
        QVERIFY(heardWords < 17);
        // Runs the event loop long enough for late signals to show up. The counts must not move,
        // and the single started signal proves that the queued text was dropped.
        QTest::qWait(400);
        QCOMPARE(words.count(), heardWords);
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!engine->isBusy());
        // Restores the setting of initTestCase() for whatever runs next.
        engine->setNullOutput(true, 8.0);

        // Stopping with nothing to stop is harmless, and speech goes on after.
        engine->stop();
        // Still 1: stopping an idle engine reports no finish. The next utterance then brings the
        // count to 2.
        QCOMPARE(finished.count(), 1);
        QVERIFY(engine->speak("Again", english, 175) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
    }
};

PARLANCE_TEST(tst_WSpeechEngine)
#include "tst_WSpeechEngine.moc"
