// Short sounds played without waiting, and the click the build makes for
// the page-layout program's buttons: a real WAVE file, short, heard, and
// quiet again by its end; a sound that cannot be played is left out with
// the reason, at once.
#include "WTestRegistry.h"

#include "WShortSound.h"
#include "WWaveFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

QString shippedClick()
{
    return QStringLiteral(PARLANCE_BINARY_DIR "/bin/wavs/click.wav");
}

} // namespace

class tst_ShortSound : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { WShortSound::setOutput(WShortSound::DefaultOutput); }

    void theBuildsClick()
    {
        if (!QFile::exists(shippedClick()))
            QSKIP("this build makes no page-layout program");
        WWaveFile wave;
        QString error;
        QVERIFY2(wave.read(shippedClick(), &error), qPrintable(error));
        QCOMPARE(wave.format.sampleFormat(), QAudioFormat::Int16);
        QCOMPARE(wave.format.channelCount(), 1);
        QVERIFY(wave.milliseconds() >= 5 && wave.milliseconds() <= 50);
        const int count = int(wave.data.size() / 2);
        const auto sample = [&wave](int i) { return qAbs(int(qFromLittleEndian<qint16>(wave.data.constData() + 2 * i))); };
        int loudest = 0;
        for (int i = 0; i < count / 4; ++i)
            loudest = qMax(loudest, sample(i));
        // Heard at its start, silent by its end (no crack when it stops).
        QVERIFY2(loudest > 8000, qPrintable(QString::number(loudest)));
        for (int i = count - 10; i < count; ++i)
            QVERIFY2(sample(i) < 200, qPrintable(QString::number(sample(i))));
    }

    void playing_data()
    {
        QTest::addColumn<int>("output");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<QString>("why");
        QTest::newRow("the click, into nothing") << int(WShortSound::NullOutput) << QStringLiteral("click") << true << QString();
        QTest::newRow("no device") << int(WShortSound::AbsentOutput) << QStringLiteral("click") << false
                                   << QStringLiteral("No audio output device");
        QTest::newRow("no file") << int(WShortSound::NullOutput) << QStringLiteral("gone.wav") << false
                                 << QStringLiteral("Cannot open the sound");
        QTest::newRow("not a wave") << int(WShortSound::NullOutput) << QStringLiteral("text.wav") << false
                                    << QStringLiteral("is not a WAVE file");
        QTest::newRow("no name") << int(WShortSound::NullOutput) << QString() << false << QStringLiteral("No sound file");
    }
    void playing()
    {
        QFETCH(int, output);
        QFETCH(QString, file);
        QFETCH(bool, plays);
        QFETCH(QString, why);
        QTemporaryDir dir;
        // The click as the build makes it, or a copy made here when this
        // build makes none.
        QString path;
        if (file == QLatin1String("click")) {
            path = dir.filePath(QStringLiteral("click.wav"));
            QByteArray wave("RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00"
                            "\x44\xac\x00\x00\x02\x00\x10\x00data\x08\x00\x00\x00\x00\x10\x00\x08\x00\x04\x00\x00",
                            52);
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QFile::exists(shippedClick()) ? [] {
                QFile in(shippedClick());
                in.open(QIODevice::ReadOnly);
                return in.readAll();
            }() : wave);
        } else if (!file.isEmpty()) {
            path = dir.filePath(file);
            if (file == QLatin1String("text.wav")) {
                QFile out(path);
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write("hola\n");
            }
        }
        WShortSound::setOutput(WShortSound::Output(output));
        QCOMPARE(WShortSound::play(path), plays);
        QVERIFY2(why.isEmpty() ? WShortSound::lastError().isEmpty() : WShortSound::lastError().contains(why),
                 qPrintable(WShortSound::lastError()));
        // Again, as a second press does: the same answer.
        QCOMPARE(WShortSound::play(path), plays);
    }
};

PARLANCE_TEST(tst_ShortSound)
#include "tst_ShortSound.moc"
