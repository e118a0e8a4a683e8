/*
 * Feeds bytes, numbers, strings and identifiers into one running hash, in one of two modes. The
 * 32-bit mode breaks each value into bytes in a fixed order and sends them through addBytes, which
 * runs the chosen algorithm on m_value. The wide mode is tested first in each add method and folds
 * whole parts into m_wideValue through addWide, leaving m_value alone. In both modes the result
 * depends on the order of the calls.
 */
#include "WHashGenerator.h"

#include <QVarLengthArray>

#include <cstring>

namespace {
// Bytes mixed eight at a time into 64 bits, for the wide hash: a sentence's
// hash reads every string and number of its words' readings, and the
// toolkit's string hash (a table's, seeded and made to resist chosen keys)
// and a multiply a byte cost most of it.
quint64 mixBytes(const unsigned char *bytes, qsizetype count)
{
    // The count goes into the start value because the tail below is padded with zeros: without it,
    // the bytes 1 and 1, 0 would mix alike.
    quint64 h = 0x9E3779B97F4A7C15ull ^ (quint64(count) * 0xC2B2AE3D27D4EB4Full);
    qsizetype i = 0;
    for (; i + 8 <= count; i += 8) {
        quint64 v;
        // Copying avoids an unaligned read; the number follows the machine's byte order, so the
        // result may differ between platforms.
        std::memcpy(&v, bytes + i, 8);
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
        // A multiply carries only upwards, so the high bits are folded back down for the next
        // round.
        h ^= h >> 32;
    }
    if (i < count) {
        quint64 v = 0;
        std::memcpy(&v, bytes + i, size_t(count - i));
        h = (h ^ v) * 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 29;
    }
    return h;
}
} // namespace

WHashGenerator::WHashGenerator(WGenericHash::HashAlgorithm algorithm)
    : m_algorithm(algorithm)
{
    switch (algorithm) {
    case WGenericHash::DJB: m_value = 5381; break;
    case WGenericHash::AP: m_value = 0xAAAAAAAAu; break;
    case WGenericHash::ELF:
    case WGenericHash::SDBM:
    case WGenericHash::NoAlgorithm:
        m_value = 0;
        break;
    default:
        // Salted DJB: a different start value per fallback level.
        m_value = 5381u + quint32(int(algorithm) - int(WGenericHash::NoAlgorithm)) * 0x9E3779B9u;
        break;
    }
}

WHashGenerator WHashGenerator::wide()
{
    WHashGenerator generator(WGenericHash::NoAlgorithm);
    // NoAlgorithm serves only as a filler here: the wide flag is checked before the algorithm, and
    // value() stays 0.
    generator.m_wide = true;
    generator.m_wideValue = 0x84222325CBF29CE4ull;
    return generator;
}

void WHashGenerator::addWide(quint64 value)
{
    // Each part mixed in as a whole: the boundaries between parts count.
    quint64 h = (m_wideValue ^ value) * 0x9E3779B97F4A7C15ull;
    m_wideValue = h ^ (h >> 29);
}

void WHashGenerator::addBytes(const void *data, int count)
{
    const unsigned char *bytes = static_cast<const unsigned char *>(data);
    if (m_wide) {
        addWide(mixBytes(bytes, count) ^ quint64(count));
        return;
    }
    quint32 h = m_value;
    switch (m_algorithm) {
    case WGenericHash::DJB:
        for (int i = 0; i < count; ++i)
            h = h * 33u + bytes[i];
        break;
    case WGenericHash::AP:
        for (int i = 0; i < count; ++i) {
            if ((i & 1) == 0)
                h ^= ((h << 7) ^ bytes[i] ^ (h >> 3));
            else
                h ^= ~((h << 11) ^ bytes[i] ^ (h >> 5));
        }
        break;
    case WGenericHash::ELF:
        for (int i = 0; i < count; ++i) {
            h = (h << 4) + bytes[i];
            // The top four bits are folded in lower down and then cleared, so the value stays
            // below 2^28. With x = 0x10000000, x >> 23 is 0x20, which flips bit 5.
            const quint32 x = h & 0xF0000000u;
            m_scratch = x;
            if (x != 0)
                h ^= (x >> 23);
            h &= ~x;
        }
        break;
    case WGenericHash::SDBM:
        for (int i = 0; i < count; ++i)
            h = h * 65599u + bytes[i];
        break;
    case WGenericHash::NoAlgorithm:
        return;
    default:
        for (int i = 0; i < count; ++i)
            h = h * 33u + bytes[i];
        break;
    }
    m_value = h;
}

void WHashGenerator::addInt(int value)
{
    addUInt(quint32(value));
}

void WHashGenerator::addUInt(quint32 value)
{
    if (m_wide) {
        // The byte count 4 sits above the value: 7 is mixed as 0x400000007.
        addWide(quint64(value) | (quint64(4) << 32));
        return;
    }
    // Lowest byte first on every machine: 0x01020304 is fed as 4, 3, 2, 1.
    const unsigned char bytes[4] = { uchar(value), uchar(value >> 8), uchar(value >> 16), uchar(value >> 24) };
    addBytes(bytes, 4);
}

void WHashGenerator::addString(const QString &text)
{
    if (m_wide) {
        addWide(mixBytes(reinterpret_cast<const unsigned char *>(text.constData()), text.size() * 2)
                ^ (quint64(text.size()) << 48));
        return;
    }
    // Two bytes for each UTF-16 unit, low byte first; up to 128 units fit without a heap
    // allocation. An empty string leaves the 32-bit value unchanged.
    QVarLengthArray<unsigned char, 256> bytes(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        bytes[2 * i] = uchar(u);
        bytes[2 * i + 1] = uchar(u >> 8);
    }
    addBytes(bytes.constData(), int(bytes.size()));
}

void WHashGenerator::addUuid(const QUuid &uuid)
{
    if (m_wide) {
        quint64 tail;
        std::memcpy(&tail, uuid.data4, 8);
        // The first three fields fill one 64-bit part exactly, 32 + 16 + 16 bits, and the last
        // eight bytes make the second.
        addWide((quint64(uuid.data1) << 32) | (quint64(uuid.data2) << 16) | uuid.data3);
        addWide(tail);
        return;
    }
    const unsigned char d1[4] = { uchar(uuid.data1), uchar(uuid.data1 >> 8), uchar(uuid.data1 >> 16), uchar(uuid.data1 >> 24) };
    const unsigned char d2[2] = { uchar(uuid.data2), uchar(uuid.data2 >> 8) };
    const unsigned char d3[2] = { uchar(uuid.data3), uchar(uuid.data3 >> 8) };
    addBytes(d1, 4);
    addBytes(d2, 2);
    addBytes(d3, 2);
    addBytes(uuid.data4, 8);
}
