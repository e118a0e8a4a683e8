/*
 * Plays short generated WAVE files through WSound and checks its signals, finished state, error
 * text and the playback slot that all sounds share. Each test writes its file into one temporary
 * directory, plays it and watches the isPlaying signal through a spy; false is the value expected
 * both for an end and for a play that could not start. The null output is chosen before each test,
 * and playback is stopped before the default output returns, so that one test's sound does not
 * reach into the next.
 */
#include "WSound.h"
#include "WTestRegistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// A PCM WAVE file of silence: 16-bit mono at 8000 Hz.
QByteArray soundTestWave(int milliseconds)
{
    // At 8000 frames a second, 10 ms gives 80 frames, and at two bytes a frame 160 bytes of
    // samples. The product is taken in int, which holds up to 268435 ms; the tests ask for at most
    // 2000.
    const quint32 frames = quint32(8000 * milliseconds / 1000);
    const quint32 dataSize = frames * 2;
    QByteArray b;
    auto u32 = [&b](quint32 v) {
        char x[4];
        qToLittleEndian(v, x);
        b.append(x, 4);
    };
    auto u16 = [&b](quint16 v) {
        char x[2];
        qToLittleEndian(v, x);
        b.append(x, 2);
    };
    b.append("RIFF");
    // The RIFF size leaves out its own tag and size field. The header takes 44 bytes, so the value
    // is 44 - 8 + dataSize, or 196 for 10 ms.
    u32(36 + dataSize);
    b.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second, then bytes per frame, follow from the fields around them: 8000 frames of 2
    // bytes make 16000. A change of rate, channels or sample size has to change these too.
    u32(16000);
    u16(2);
    u16(16);
    b.append("data");
    u32(dataSize);
    b.append(QByteArray(int(dataSize), '\0'));
    return b;
}

} // namespace

// Sounds: which files are playable, one process-wide slot, the end heard by
// every sound, and a play that cannot start reported as a failure (never as
// playing), on machines with and without audio.
class tst_WSound : public QObject
{
    Q_OBJECT
private:
    // One directory serves the whole test object and is removed with it. Tests may reuse a name
    // such as bad.wav, because opening for writing only truncates the old content.
    QTemporaryDir dir;

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // The file is closed when f goes out of scope, so its bytes are flushed before the caller
        // hands the path to WSound.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private slots:
    void init() { WSound::setOutput(WSound::NullOutput); }
    void cleanup()
    {
        // The test's own sounds are destroyed by now, but the slot can outlive them, as with the
        // 500 ms sound that is still running when its test returns. A fresh object is therefore
        // used to stop.
        WSound stopper;
        stopper.stop();
        WSound::setOutput(WSound::DefaultOutput);
    }

    // Suffix, in any letter case, and existence decide. c.Mp3 is given WAVE bytes and still counts
    // as playable, so the content plays no part here; the name wav has no dot and thus no suffix.
    void playable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("playable");
        QTest::newRow("wav") << "a.wav" << true << true;
        QTest::newRow("capital WAV") << "b.WAV" << true << true;
        QTest::newRow("mp3") << "c.Mp3" << true << true;
        QTest::newRow("other kind") << "d.ogg" << true << false;
        QTest::newRow("no suffix") << "wav" << true << false;
        QTest::newRow("missing") << "e.wav" << false << false;
        QTest::newRow("empty name") << "" << false << false;
    }
    void playable()
    {
        QFETCH(QString, name);
        QFETCH(bool, create);
        QFETCH(bool, playable);
        // An empty name has to reach WSound as an empty path; dir.filePath would turn it into a
        // path that starts with the directory.
        QString path = name.isEmpty() ? QString() : dir.filePath(name);
        if (create)
            write(name, soundTestWave(10));
        WSound s(path);
        QCOMPARE(s.playable(), playable);
        if (!playable) {
            QSignalSpy spy(&s, &WSound::isPlaying);
            s.play();
            // The count is read without running the event loop, so the failure must be signalled
            // from within play itself.
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toBool(), false);
            QVERIFY(s.isFinished());
            QVERIFY(!s.lastError().isEmpty());
            QVERIFY(!WSound::slotBusy());
        }
    }

    void endIsHeardByEverySound()
    {
        const QString wave = write("end.wav", soundTestWave(150));
        WSound playing(wave);
        WSound idle;
        QSignalSpy played(&playing, &WSound::isPlaying);
        QSignalSpy heard(&idle, &WSound::isPlaying);
        playing.play();
        QVERIFY2(!playing.isFinished(), qPrintable(playing.lastError()));
        QCOMPARE(played.count(), 0); // no signal when playback starts
        playing.play();               // already playing: nothing again
        QVERIFY(WSound::slotBusy());
        QTRY_COMPARE_WITH_TIMEOUT(played.count(), 1, 5000);
        QCOMPARE(played.at(0).at(0).toBool(), false);
        QCOMPARE(heard.count(), 1);
        QVERIFY(playing.isFinished());
        QVERIFY(!WSound::slotBusy());
    }

    // A play that could not open used to be left "playing"; now it fails
    // and says why.
    void failedOpenIsReported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QTest::newRow("not a wave") << QByteArray("this is text, not sound") << "not a WAVE";
        // The first 36 bytes hold the complete format chunk and end just before the data tag, so
        // the format can be read but no samples follow.
        QTest::newRow("no samples") << soundTestWave(100).left(36) << "damaged";
        QByteArray odd = soundTestWave(50);
        // Offset 34 is the low byte of the bits-per-sample field, after 12 bytes of RIFF header, 8
        // of chunk header and 14 of format fields.
        odd[34] = 12; // 12-bit samples
        QTest::newRow("odd sample size") << odd << "sample format";
        QTest::newRow("empty file") << QByteArray() << "not a WAVE";
    }
    void failedOpenIsReported()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        WSound s(write("bad.wav", bytes));
        QSignalSpy spy(&s, &WSound::isPlaying);
        s.play();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QVERIFY(s.isFinished());
        QVERIFY2(s.lastError().contains(why), qPrintable(s.lastError()));
        QVERIFY(!WSound::slotBusy());
    }

    void secondSoundWhileOneIsPlayingIsReported()
    {
        // 500 ms keeps the first sound running through all the checks, so the slot is still taken
        // when the second asks for it.
        WSound first(write("one.wav", soundTestWave(500)));
        WSound second(write("two.wav", soundTestWave(50)));
        QSignalSpy spy(&second, &WSound::isPlaying);
        first.play();
        QVERIFY(!first.isFinished());
        second.play();
        QCOMPARE(spy.count(), 1);
        QVERIFY(second.isFinished());
        QVERIFY(second.lastError().contains("Another sound"));
        QVERIFY(!first.isFinished());
    }

    void stopEndsPlaybackAndReportsEvenWhenIdle()
    {
        WSound idle;
        QSignalSpy idleSpy(&idle, &WSound::isPlaying);
        idle.stop();
        QCOMPARE(idleSpy.count(), 1);
        QCOMPARE(idleSpy.at(0).at(0).toBool(), false);

        WSound s(write("long.wav", soundTestWave(2000)));
        QSignalSpy spy(&s, &WSound::isPlaying);
        s.play();
        QVERIFY(!s.isFinished());
        // The idle object's signal for its own stop is dropped, so that the count below covers
        // only the end of s.
        idleSpy.clear();
        s.stop();
        QCOMPARE(spy.count(), 1);
        QVERIFY(s.isFinished());
        QVERIFY(!WSound::slotBusy());
        QCOMPARE(idleSpy.count(), 1); // the end is heard by every sound
        // The wait runs the event loop, and would catch a second end signal left over from the
        // stopped playback.
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
    }

    void deletedSoundLeavesTheSlotToEnd()
    {
        WSound other;
        QSignalSpy heard(&other, &WSound::isPlaying);
        auto* s = new WSound(write("gone.wav", soundTestWave(100)));
        s->play();
        // The sound is deleted while it plays. The slot must stay busy until the 100 ms are over,
        // and the end must still reach the other object.
        delete s;
        QVERIFY(WSound::slotBusy());
        QTRY_COMPARE_WITH_TIMEOUT(heard.count(), 1, 5000);
        QVERIFY(!WSound::slotBusy());
    }

    void noDeviceFailsCleanly()
    {
        WSound::setOutput(WSound::AbsentOutput);
        WSound s(write("quiet.wav", soundTestWave(50)));
        QSignalSpy spy(&s, &WSound::isPlaying);
        s.play();
        QCOMPARE(spy.count(), 1);
        QVERIFY(s.isFinished());
        QVERIFY(s.lastError().contains("No audio output"));
        QVERIFY(!WSound::slotBusy());
    }

    // Whatever this machine has: a device that plays, one that cannot be
    // opened, or none. Either the sound plays and stops, or its play is a
    // reported failure; never a crash, never "playing" after a failure.
    void defaultDeviceEitherPlaysOrFailsClearly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("wave") << "real.wav";
        QTest::newRow("mp3 that is not one") << "fake.mp3";
    }
    void defaultDeviceEitherPlaysOrFailsClearly()
    {
        QFETCH(QString, name);
        WSound::setOutput(WSound::DefaultOutput);
        WSound s(write(name, name.endsWith("wav") ? soundTestWave(100) : QByteArray("no mpeg here")));
        QSignalSpy spy(&s, &WSound::isPlaying);
        s.play();
        // Finished right after play means that the start failed at once, which must come with
        // exactly one signal and an error text.
        if (s.isFinished()) {
            QCOMPARE(spy.count(), 1);
            QVERIFY(!s.lastError().isEmpty());
        } else {
            // Playing, or an asynchronous failure still to come.
            QTRY_VERIFY_WITH_TIMEOUT(s.isFinished(), 10000);
            QVERIFY(spy.count() >= 1);
            QCOMPARE(spy.last().at(0).toBool(), false);
        }
        QVERIFY(!WSound::slotBusy());
    }
};

PARLANCE_TEST(tst_WSound)
#include "tst_WSound.moc"
