#include "WUuidGenerator.h"

#include <QRandomGenerator>

#include <array>

QUuid WUuidGenerator::generateUuid()
{
    // Every picword, run of text and CML node takes one: the system's
    // generator (a processor instruction or a kernel call per number) cost
    // a tenth of the time of laying a page out. Each thread draws from a
    // generator of its own, seeded once from the system's, so identifiers
    // stay as unlikely to meet as random ones.
    thread_local QRandomGenerator64 generator = [] {
        std::array<quint32, 16> seed;
        QRandomGenerator::system()->fillRange(seed.data(), qsizetype(seed.size()));
        return QRandomGenerator64(seed.data(), qsizetype(seed.size()));
    }();
    const quint64 high = generator.generate64();
    const quint64 low = generator.generate64();
    // A random (version 4, variant 1) uuid, as QUuid::createUuid makes.
    const uint l = uint(high >> 32);
    const ushort w1 = ushort(high >> 16);
    const ushort w2 = ushort((high & 0x0fff) | 0x4000);
    const uchar b1 = uchar(((low >> 56) & 0x3f) | 0x80);
    return QUuid(l, w1, w2, b1, uchar(low >> 48), uchar(low >> 40), uchar(low >> 32), uchar(low >> 24),
                 uchar(low >> 16), uchar(low >> 8), uchar(low));
}
