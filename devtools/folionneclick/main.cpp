// Writes the click the page-layout program's picture buttons make when
// pressed: "click.wav", a WAVE file of 12 ms of decaying noise with a short
// tick in it, 22050 samples a second, 16-bit mono. The sound is made here,
// from a fixed seed, so every build ships the same bytes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstdio>

namespace {

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: folionneclick <folder>\n");
        return 2;
    }
    const int rate = 22050;
    const int count = rate * 12 / 1000;
    QByteArray samples;
    quint32 seed = 0x2545F491u;
    double low = 0;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
        // A little smoothing takes the hiss out; the tick is one period of
        // 3 kHz at the start.
        low = 0.6 * low + 0.4 * noise;
        const double t = double(i) / rate;
        const double tick = t < 1.0 / 3000 ? std::sin(2 * M_PI * 3000 * t) : 0.0;
        const double value = (0.7 * low + 0.5 * tick) * std::exp(-t / 0.0025);
        put16(samples, quint16(qint16(std::lround(qBound(-1.0, value, 1.0) * 24000))));
    }
    QByteArray wave("RIFF");
    put32(wave, quint32(36 + samples.size()));
    wave.append("WAVEfmt ");
    put32(wave, 16);
    put16(wave, 1);        // PCM
    put16(wave, 1);        // mono
    put32(wave, rate);
    put32(wave, rate * 2); // bytes a second
    put16(wave, 2);        // bytes a frame
    put16(wave, 16);       // bits a sample
    wave.append("data");
    put32(wave, quint32(samples.size()));
    wave.append(samples);

    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    QFile file(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("click.wav")));
    if (!file.open(QIODevice::WriteOnly) || file.write(wave) != wave.size()) {
        std::fprintf(stderr, "folionneclick: cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    return 0;
}
