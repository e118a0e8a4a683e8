/*
 * Writes short silent recordings into a temporary folder, then checks which of them a letter is
 * matched to and how typing behaves while one plays. The speech switches read the type and the
 * folder from this object through lambdas, so a test steers them by setting two fields, even after
 * the document exists. Each test gets fresh services, switches and document, built in that order
 * and dropped in the reverse one. The sound slot is shared by the tests, so each ends by waiting
 * for it to fall idle.
 */
#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCursorKeeper.h"
#include "WServiceRegistry.h"
#include "WSound.h"
#include "WSubdocument.h"
#include "WTextSpeechSwitches.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <memory>

namespace {
// A PCM WAVE file of silence: 16-bit mono at 8000 Hz.
QByteArray silentWave(int milliseconds)
{
    // 300 ms gives 2400 frames and 4800 bytes of data; 20 ms gives 160 frames and 320 bytes.
    const quint32 frames = quint32(8000 * milliseconds / 1000);
    const quint32 dataSize = frames * 2;
    QByteArray b;
    auto u32 = [&b](quint32 v) {
        char x[4];
        qToLittleEndian(v, x);
        // The length is given because the bytes may hold zeros, at which a plain append of a C
        // string would stop.
        b.append(x, 4);
    };
    auto u16 = [&b](quint16 v) {
        char x[2];
        qToLittleEndian(v, x);
        b.append(x, 2);
    };
    b.append("RIFF");
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header make 36, then the samples.
    u32(36 + dataSize);
    b.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second, 8000 frames of 2 bytes; it has to change along with the rate, the frame
    // size below and dataSize.
    u32(16000);
    u16(2);
    u16(16);
    b.append("data");
    u32(dataSize);
    b.append(QByteArray(int(dataSize), '\0'));
    return b;
}
} // namespace

// Letters echoed from recordings: which file a letter plays by the sampled
// speech type, and that keys typed while it plays wait for its end.
class tst_SampledLetters : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WTextSpeechSwitches> m_switches;
    std::unique_ptr<WSubdocument> m_doc;
    int m_type = 1;
    QString m_folder;

    QString folder() const { return m_dir.filePath(QStringLiteral("English_UK")); }
    bool write(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(folder() + QStringLiteral("/0"));
        QFile f(folder() + QStringLiteral("/0/") + name);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Long enough that a second key can be typed while it still plays. Only "a" gets a second
        // recording, so "b" can show the fall back to the plain one.
        QVERIFY(write(QStringLiteral("a.wav"), silentWave(300)));
        QVERIFY(write(QStringLiteral("b.wav"), silentWave(20)));
        QVERIFY(write(QStringLiteral("a2.wav"), silentWave(20)));
        WSound::setOutput(WSound::NullOutput);
    }
    void cleanupTestCase() { WSound::setOutput(WSound::DefaultOutput); }
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_switches = std::make_unique<WTextSpeechSwitches>();
        m_switches->speechOn = [] { return true; };
        m_switches->afterLetter = [] { return true; };
        m_switches->designMode = [] { return false; };
        m_switches->sampledSpeechType = [this] { return m_type; };
        m_switches->sampledLettersFolder = [this] { return m_folder; };
        WServiceRegistry::provide<WTextSpeechSwitches>(m_switches.get());
        // fileOfALetter changes both fields, so they are set anew for each test.
        m_type = 1;
        m_folder = folder();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 20000, 4000);
        m_doc->placeCursor(0, 0);
    }
    void cleanup()
    {
        WCursorKeeper::current()->clearCursor();
        m_services->stack.clear();
        m_doc.reset();
        m_switches.reset();
        m_services.reset();
        // A recording may outlast the test that started it, and the next one would then begin with
        // the slot taken.
        QTRY_VERIFY(!WSound::slotBusy());
    }

    void fileOfALetter_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("file"); // relative to the language folder; "" the voice speaks
        QTest::newRow("type 1: the plain recording") << 1 << "b" << "0/b.wav";
        QTest::newRow("type 1 never takes the second one") << 1 << "a" << "0/a.wav";
        QTest::newRow("type 2: the second recording") << 2 << "a" << "0/a2.wav";
        QTest::newRow("type 2 without one: the plain recording") << 2 << "b" << "0/b.wav";
        QTest::newRow("capitals play the small letter") << 1 << "A" << "0/a.wav";
        // No recording of "c" is written, yet its path is expected: for this type the name comes
        // back without the file being there.
        QTest::newRow("another type: no extension") << 0 << "c" << "0/c";
        QTest::newRow("type 3: the voice") << 3 << "a" << "";
        QTest::newRow("a separator names no file") << 1 << "/" << "";
        QTest::newRow("more than a letter names no file") << 1 << "ab" << "";
    }
    void fileOfALetter()
    {
        QFETCH(int, type);
        QFETCH(QString, letter);
        QFETCH(QString, file);
        const QString expected = file.isEmpty() ? QString() : folder() + QLatin1Char('/') + file;
        QCOMPARE(WTextSpeechSwitches::sampledLetterFile(folder(), type, letter), expected);
        m_type = type;
        // This overload is given neither type nor folder and gets them from the switches, hence
        // m_type is set first.
        QCOMPARE(WTextSpeechSwitches::sampledLetterFile(letter), expected);
        // A language without recordings: the voice.
        m_folder.clear();
        QCOMPARE(WTextSpeechSwitches::sampledLetterFile(letter), QString());
    }

    // "a" plays for 300 ms: "b" typed meanwhile waits, then goes in and
    // plays its own recording.
    void keysWaitForTheRecording()
    {
        m_doc->inputText(QStringLiteral("a"), 'a');
        QVERIFY(m_doc->speakingHold());
        QVERIFY(WSound::slotBusy());
        m_doc->inputText(QStringLiteral("b"), 'b');
        // Checked without running the event loop, so "b" is still waiting here; the retrying check
        // below runs the loop and lets it in.
        QCOMPARE(shownText(*m_doc).trimmed(), QStringLiteral("a"));
        QTRY_COMPARE(shownText(*m_doc).trimmed(), QStringLiteral("ab"));
        // "b" plays for 20 ms of its own, so the hold may still be on when the text is complete.
        QTRY_VERIFY(!m_doc->speakingHold());
    }

    // A language whose recording of the letter is missing: the voice
    // speaks it and nothing is held up.
    void aMissingRecordingHoldsNothing()
    {
        m_folder = m_dir.filePath(QStringLiteral("Nowhere"));
        m_doc->inputText(QStringLiteral("a"), 'a');
        m_doc->inputText(QStringLiteral("b"), 'b');
        QTRY_COMPARE(shownText(*m_doc).trimmed(), QStringLiteral("ab"));
        QVERIFY(!m_doc->speakingHold());
    }
};

PARLANCE_TEST(tst_SampledLetters)
#include "tst_SampledLetters.moc"
