#pragma once
#include <QAudioFormat>
#include <QByteArray>
#include <QString>

// A RIFF WAVE file of PCM samples (8, 16 or 32 bits, or 32-bit float),
// read whole: its sample format and its samples, ready for an audio sink.
struct WWaveFile
{
    QAudioFormat format;
    QByteArray data;

    // False, with a sentence saying why, for a file that cannot be read or
    // holds no playable samples.
    bool read(const QString& path, QString* error);
    // How long the samples last.
    int milliseconds() const;
};
