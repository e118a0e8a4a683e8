/*
 * Parses a RIFF WAVE file held wholly in memory by walking its chunks from byte 12 until the
 * samples turn up. The format chunk must come before the data chunk, since the samples mean
 * nothing without it; chunks of other kinds are skipped. What is found lands in format and data,
 * from which milliseconds() works out the length.
 */
#include "WWaveFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

namespace {

QString waveText(const char* text)
{
    // The sentences are the sound object's, which reads files through here.
    return QCoreApplication::translate("WSound", text);
}

} // namespace

bool WWaveFile::read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = waveText("Cannot open the sound \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        *error = waveText("The sound \"%1\" is not a WAVE file.").arg(path);
        return false;
    }
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        // A chunk may claim more than the file holds, so the size is cut to the bytes left: 100
        // claimed with 56 left gives 56.
        const qsizetype available = qMin<qsizetype>(qsizetype(size), bytes.size() - body);
        if (id == "fmt " && available >= 16) {
            const uchar* f = reinterpret_cast<const uchar*>(bytes.constData() + body);
            const quint16 tag = qFromLittleEndian<quint16>(f);
            const quint16 channels = qFromLittleEndian<quint16>(f + 2);
            const quint32 rate = qFromLittleEndian<quint32>(f + 4);
            const quint16 bits = qFromLittleEndian<quint16>(f + 14);
            QAudioFormat::SampleFormat sample = QAudioFormat::Unknown;
            if ((tag == 1 || tag == 0xfffe) && bits == 8)
                sample = QAudioFormat::UInt8;
            else if ((tag == 1 || tag == 0xfffe) && bits == 16)
                sample = QAudioFormat::Int16;
            else if ((tag == 1 || tag == 0xfffe) && bits == 32)
                sample = QAudioFormat::Int32;
            else if (tag == 3 && bits == 32)
                sample = QAudioFormat::Float;
            if (sample == QAudioFormat::Unknown || channels == 0 || rate == 0) {
                *error = waveText("The sound \"%1\" has a sample format that cannot be played.").arg(path);
                return false;
            }
            format.setSampleFormat(sample);
            format.setChannelCount(channels);
            format.setSampleRate(int(rate));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                break;
            data = bytes.mid(body, available);
            return true;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a chunk at 12 of
        // size 5 puts the next at 20 + 5 + 1 = 26.
        at = body + qsizetype(size) + (size & 1);
    }
    *error = waveText("The sound \"%1\" is damaged: it has no playable samples.").arg(path);
    return false;
}

int WWaveFile::milliseconds() const
{
    // The floors of 1 avoid dividing by zero when no format was read. 176400 bytes of 16-bit
    // stereo at 44100 Hz are 44100 frames, so 1000 ms.
    const int frame = qMax(1, format.bytesPerFrame());
    const int rate = qMax(1, format.sampleRate());
    return int(qint64(data.size() / frame) * 1000 / rate);
}
