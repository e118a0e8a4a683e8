/*
 * Keeps byte strings under text keys in one file, with writing and reading as separate phases.
 * Writing goes from prepareForWriting() through addRecord() to finalizeWrite(), which builds the
 * whole file in memory and swaps it in; open() must then map the file before anything can be read.
 * findRecords() goes by hashKey() and the offset table to a single block, while const_iterator
 * ignores the table and walks the blocks from the start of the data area. Both rely on recordAt()
 * and readInt() for their bounds checks.
 */
#include "WGenericDiskBasedHash.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <numeric>

namespace {

void appendInt(QByteArray& out, qint32 value)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    out.append(bytes, 4);
}

// Writes the low byte first whatever the host's byte order, and no terminator: "A" (0x0041)
// becomes 41 00.
void appendKey(QByteArray& out, const QString& key)
{
    const int units = key.size();
    const int start = out.size();
    out.resize(start + 2 * units);
    char* dst = out.data() + start;
    for (int i = 0; i < units; ++i) {
        const ushort u = key.at(i).unicode();
        dst[2 * i] = char(u & 0xFF);
        dst[2 * i + 1] = char(u >> 8);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// const_iterator

WGenericDiskBasedHash::const_iterator::const_iterator()
    : m_bucketIndex(0), m_bucketCount(0), m_fileIndex(0), m_totalCount(0), m_position(-1), m_hash(nullptr)
{
}

// The record count is copied here, so a hash that is closed now gives an iterator already at its
// end. The hash is held by plain pointer and must outlive the iterator.
WGenericDiskBasedHash::const_iterator::const_iterator(const WGenericDiskBasedHash* hash, bool atEnd)
    : m_bucketIndex(0), m_bucketCount(0), m_fileIndex(0), m_totalCount(0), m_position(-1), m_hash(hash)
{
    m_totalCount = (hash && hash->isOpen()) ? hash->m_recordCount : 0;
    if (atEnd || m_totalCount <= 0) {
        becomeEnd();
        return;
    }
    if (!enterBlockAt(hash->dataAreaStart()))
        becomeEnd();
}

// Sets the same state that constEnd() has. operator!= compares all fields, so a walk cut short by
// damage must also move m_fileIndex to the total, or a loop against constEnd() would not finish.
void WGenericDiskBasedHash::const_iterator::becomeEnd()
{
    m_bucketIndex = 0;
    m_bucketCount = 0;
    m_fileIndex = m_totalCount;
    m_position = -1;
}

// Moves to the first record of a block, which lies behind the block's 4-byte record count. The
// fields change only after both have been checked. A count below 1 is refused, as finalizeWrite()
// writes no block for an empty bucket.
bool WGenericDiskBasedHash::const_iterator::enterBlockAt(qint64 blockPos)
{
    qint32 n = 0;
    if (!m_hash->readInt(blockPos, n) || n < 1)
        return false;
    qint32 k, d;
    qint64 size;
    if (!m_hash->recordAt(blockPos + 4, k, d, size))
        return false;
    m_bucketIndex = 0;
    m_bucketCount = n;
    m_position = blockPos + 4;
    return true;
}

WGenericDiskBasedHash::const_iterator& WGenericDiskBasedHash::const_iterator::operator++()
{
    if (!m_hash || m_position < 0)
        return *this;
    qint32 k, d;
    qint64 size;
    if (!m_hash->recordAt(m_position, k, d, size)) {
        becomeEnd();
        return *this;
    }
    // The header's total ends the walk before anything behind the last record is read: with 3
    // records the index goes 0, 1, 2 and the third step ends it.
    ++m_fileIndex;
    if (m_fileIndex >= m_totalCount) {
        becomeEnd();
        return *this;
    }
    const qint64 next = m_position + size;
    // Blocks lie end to end, so after a block's last record "next" is the position of the
    // following block's count, not of a record.
    ++m_bucketIndex;
    if (m_bucketIndex < m_bucketCount) {
        if (!m_hash->recordAt(next, k, d, size)) {
            becomeEnd();
            return *this;
        }
        m_position = next;
    } else if (!enterBlockAt(next)) {
        becomeEnd();
    }
    return *this;
}

bool WGenericDiskBasedHash::const_iterator::operator!=(const const_iterator& other) const
{
    return m_bucketIndex != other.m_bucketIndex || m_bucketCount != other.m_bucketCount
        || m_fileIndex != other.m_fileIndex || m_totalCount != other.m_totalCount
        || m_position != other.m_position || m_hash != other.m_hash;
}

QString WGenericDiskBasedHash::const_iterator::key() const
{
    qint32 k, d;
    qint64 size;
    if (!m_hash || m_position < 0 || !m_hash->recordAt(m_position, k, d, size))
        return QString();
    QString key(k, Qt::Uninitialized);
    // The key follows the two 4-byte lengths. Its units are put together from single bytes because
    // data of odd length can leave the next record at an odd address.
    const uchar* src = m_hash->m_base + m_position + 8;
    for (int i = 0; i < k; ++i)
        key[i] = QChar(ushort(src[2 * i] | (src[2 * i + 1] << 8)));
    return key;
}

QByteArray WGenericDiskBasedHash::const_iterator::data() const
{
    qint32 k, d;
    qint64 size;
    if (!m_hash || m_position < 0 || !m_hash->recordAt(m_position, k, d, size))
        return QByteArray();
    // Copies the bytes, so the result outlives the mapping. For a key of 3 units they begin 8 + 6
    // = 14 bytes into the record.
    return QByteArray(reinterpret_cast<const char*>(m_hash->m_base + m_position + 8 + 2 * qint64(k)), d);
}

// ---------------------------------------------------------------------------

WGenericDiskBasedHash::WGenericDiskBasedHash(const QString& path)
    : QObject(nullptr), m_path(path), m_base(nullptr), m_file(nullptr), m_size(0), m_recordCount(0),
      m_bucketCount(0), m_writing(false)
{
}

WGenericDiskBasedHash::~WGenericDiskBasedHash()
{
    close();
}

bool WGenericDiskBasedHash::exists() const
{
    return QFileInfo::exists(m_path);
}

bool WGenericDiskBasedHash::isOpen() const
{
    return m_base != nullptr;
}

// An earlier mapping is closed first, so a file replaced since then is read afresh. The fields are
// set only when all checks have passed; a failure after the first test therefore leaves the hash
// closed.
bool WGenericDiskBasedHash::open()
{
    if (m_writing || !exists())
        return false;
    if (isOpen())
        close();

    auto* file = new QFile(m_path);
    if (!file->open(QIODevice::ReadOnly)) {
        qWarning("Cannot open hashed record file %s: %s", qPrintable(m_path), qPrintable(file->errorString()));
        delete file;
        return false;
    }
    const qint64 size = file->size();
    // The header is read below without readInt(), so its 8 bytes must be known to exist.
    if (size < 8) {
        qWarning("Hashed record file %s is shorter than its header", qPrintable(m_path));
        delete file;
        return false;
    }
    uchar* base = file->map(0, size);
    if (!base) {
        qWarning("Cannot map hashed record file %s: %s", qPrintable(m_path), qPrintable(file->errorString()));
        delete file;
        return false;
    }
    const qint32 records = qFromLittleEndian<qint32>(base);
    const qint32 buckets = qFromLittleEndian<qint32>(base + 4);
    // The header must describe a table that fits the file; a file with records
    // needs buckets to hash into, and each record takes at least 8 bytes.
    const bool sane = records >= 0 && buckets >= 0 && (records == 0 || buckets > 0)
        && 8 + 4 * qint64(buckets) <= size
        && qint64(records) * 8 <= size - 8 - 4 * qint64(buckets);
    // For 3 records and 6 buckets the table ends at 8 + 24 = 32, and at least 3 * 8 = 24 more
    // bytes must follow.
    if (!sane) {
        qWarning("Hashed record file %s has a damaged header (records %d, buckets %d, size %lld)",
                 qPrintable(m_path), records, buckets, size);
        file->unmap(base);
        delete file;
        return false;
    }
    // The QFile must be kept as long as m_base is in use, since destroying it removes the mapping.
    m_file = file;
    m_base = base;
    m_size = size;
    m_recordCount = records;
    m_bucketCount = buckets;
    return true;
}

// Can be called on a closed hash too. With the fields reset, readInt() fails, so iterators still
// around give empty keys and data.
bool WGenericDiskBasedHash::close()
{
    if (m_file) {
        if (m_base)
            m_file->unmap(m_base);
        m_file->close();
        delete m_file;
    }
    m_file = nullptr;
    m_base = nullptr;
    m_size = 0;
    m_recordCount = 0;
    m_bucketCount = 0;
    return true;
}

// Drops the records of an earlier write and releases the mapping, so look-ups find nothing until
// the file is opened again.
bool WGenericDiskBasedHash::prepareForWriting()
{
    if (isOpen())
        close();
    m_writing = true;
    m_pending.clear();
    return true;
}

// The hash is worked out once and reused for sorting and for choosing the bucket. A key added
// twice gives two records.
bool WGenericDiskBasedHash::addRecord(const QString& key, const QByteArray& data)
{
    m_pending.append(PendingRecord{hashKey(key), key, data});
    return true;
}

bool WGenericDiskBasedHash::abandonWrite()
{
    m_writing = false;
    m_pending.clear();
    return true;
}

// A refusal over the count or the size keeps the pending records and the writing state; a failure
// on disk comes after both are dropped, so the caller must start again with prepareForWriting().
// Without records the result is a bare 8-byte header, which open() accepts; no loop then runs that
// would divide by the zero bucket count.
bool WGenericDiskBasedHash::finalizeWrite()
{
    if (!m_writing)
        return false;
    if (isOpen())
        close();

    const qint64 count = m_pending.size();
    // Twice 0x3FFFFFFF is 0x7FFFFFFE, so the bucket count, and even buckets + 1, still fits a
    // signed 32-bit integer.
    if (count > 0x3FFFFFFF) {
        qWarning("Too many records for hashed record file %s", qPrintable(m_path));
        return false;
    }
    const qint32 records = qint32(count);
    const qint32 buckets = 2 * records;

    // The records of a bucket are laid out by ascending hash value, equal
    // values in the order of adding: a stable sort by hash, then a stable
    // distribution into the buckets.
    QList<qint32> byHash(records);
    std::iota(byHash.begin(), byHash.end(), 0);
    std::stable_sort(byHash.begin(), byHash.end(),
                     [this](qint32 a, qint32 b) { return m_pending.at(a).hash < m_pending.at(b).hash; });
    // Counts are stored one place to the right, so the running sum turns them into starts: bucket
    // b owns the places from firstOfBucket[b] up to, but not including, firstOfBucket[b + 1]. With
    // hashes 5, 1 and 7 in 6 buckets, the counts 0 0 2 0 0 0 1 become 0 0 2 2 2 2 3.
    QList<qint32> firstOfBucket(buckets + 1, 0);
    for (const PendingRecord& record : std::as_const(m_pending))
        ++firstOfBucket[int(record.hash % quint32(buckets)) + 1];
    for (int b = 0; b < buckets; ++b)
        firstOfBucket[b + 1] += firstOfBucket[b];
    QList<qint32> order(records);
    {
        // Holds the next free place of each bucket. In the same example the records by hash are 1,
        // 0, 2; they go to places 0, 2, 1, so order becomes 1, 2, 0.
        QList<qint32> next(firstOfBucket.cbegin(), firstOfBucket.cend() - 1);
        for (qint32 i : std::as_const(byHash))
            order[next[int(m_pending.at(i).hash % quint32(buckets))]++] = i;
    }

    // The table of block offsets and the size of the whole file are known
    // before a byte is copied, so the file's bytes are gathered in one
    // buffer of the right size.
    QByteArray table;
    table.reserve(4 * qint64(buckets));
    qint64 dataSize = 0;
    for (int b = 0; b < buckets; ++b) {
        // An empty bucket needs -1, because 0 is the valid offset of the first block.
        if (firstOfBucket[b] == firstOfBucket[b + 1]) {
            appendInt(table, -1);
            continue;
        }
        // Tested before the offset is narrowed to 32 bits.
        if (dataSize > 0x7FFFFFFF - 1024 * 1024) {
            qWarning("Hashed record file %s would exceed its 2 GB limit", qPrintable(m_path));
            return false;
        }
        appendInt(table, qint32(dataSize));
        // These sizes must agree with what the second loop appends, or the offsets in the table
        // would miss their blocks.
        dataSize += 4;
        for (qint32 at = firstOfBucket[b]; at < firstOfBucket[b + 1]; ++at) {
            const PendingRecord& record = m_pending.at(order.at(at));
            dataSize += 8 + 2 * qint64(record.key.size()) + record.data.size();
        }
    }
    // The test in the loop comes before a block's size is added, so the last block is covered only
    // here.
    if (dataSize > 0x7FFFFFFF) {
        qWarning("Hashed record file %s would exceed its 2 GB limit", qPrintable(m_path));
        return false;
    }
    QByteArray data;
    data.reserve(dataSize);
    for (int b = 0; b < buckets; ++b) {
        const qint32 first = firstOfBucket[b];
        const qint32 end = firstOfBucket[b + 1];
        if (first == end)
            continue;
        appendInt(data, end - first);
        for (qint32 at = first; at < end; ++at) {
            const PendingRecord& record = m_pending.at(order.at(at));
            appendInt(data, qint32(record.key.size()));
            appendInt(data, qint32(record.data.size()));
            appendKey(data, record.key);
            data.append(record.data);
        }
    }
    // The buffer now holds everything, so the records can be released before the write.
    m_pending.clear();

    m_writing = false;

    // The new file is written beside the old one and takes its place only
    // once it is complete, so a failed write leaves the old file intact.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly)) {
        qWarning("Cannot create hashed record file %s: %s", qPrintable(m_path), qPrintable(out.errorString()));
        return false;
    }
    QByteArray header;
    appendInt(header, records);
    appendInt(header, buckets);
    if (out.write(header) != header.size() || out.write(table) != table.size()
        || out.write(data) != data.size()) {
        qWarning("Cannot write hashed record file %s: %s", qPrintable(m_path), qPrintable(out.errorString()));
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        qWarning("Cannot replace hashed record file %s: %s", qPrintable(m_path), qPrintable(out.errorString()));
        return false;
    }
    return true;
}

// Byte i comes from unit i / 2, so only the first half of the key, rounded up, counts. "ab" gives
// 0x61, then 0x610 with the zero high byte of "a"; "ac" gives the same value, and findRecords()
// tells them apart by the whole key.
quint32 WGenericDiskBasedHash::hashKey(const QString& key)
{
    // Only the first K bytes of the 2K-byte encoding take part; files on disk
    // depend on this, so it must not be "corrected".
    const int length = key.size();
    quint32 h = 0;
    for (int i = 0; i < length; ++i) {
        const ushort unit = key.at(i / 2).unicode();
        const quint32 c = (i % 2 == 0) ? (unit & 0xFF) : (unit >> 8);
        h = (h << 4) + c;
        // The top four bits are folded into bits 5 to 8 and then cleared, so h stays below
        // 0x10000000 and the next shift loses no bits.
        const quint32 g = h & 0xF0000000u;
        if (g != 0)
            h ^= g >> 23;
        h &= ~g;
    }
    return h;
}

bool WGenericDiskBasedHash::readInt(qint64 offset, qint32& value) const
{
    if (!m_base || offset < 0 || offset + 4 > m_size)
        return false;
    value = qFromLittleEndian<qint32>(m_base + offset);
    return true;
}

bool WGenericDiskBasedHash::recordAt(qint64 offset, qint32& keyLength, qint32& dataLength, qint64& size) const
{
    // Keeps the header and the offset table from being read as a record.
    if (offset < dataAreaStart())
        return false;
    if (!readInt(offset, keyLength) || !readInt(offset + 4, dataLength))
        return false;
    if (keyLength < 0 || dataLength < 0)
        return false;
    // Added up in 64 bits, as two large lengths would overflow 32. A key of 3 units with 5 data
    // bytes takes 8 + 6 + 5 = 19 bytes.
    size = 8 + 2 * qint64(keyLength) + qint64(dataLength);
    return offset + size <= m_size;
}

// Appends the data of each record with exactly this key, in the order of adding, since equal keys
// have equal hashes and the writer's sort is stable. Matches found before a damaged record are
// kept.
int WGenericDiskBasedHash::findRecords(const QString& key, QList<QByteArray>& result) const
{
    if (!isOpen() || m_bucketCount <= 0)
        return 0;
    const quint32 bucket = hashKey(key) % quint32(m_bucketCount);
    qint32 offset = -1;
    if (!readInt(8 + 4 * qint64(bucket), offset) || offset == -1)
        return 0;
    // Offsets count from the data area, not from the start of the file: with 6 buckets, offset 0
    // means byte 32.
    const qint64 blockPos = dataAreaStart() + qint64(offset);
    qint32 n = 0;
    if (offset < 0 || !readInt(blockPos, n) || n < 1) {
        qWarning("Hashed record file %s: damaged bucket %u", qPrintable(m_path), bucket);
        return 0;
    }
    const int units = key.size();
    qint64 pos = blockPos + 4;
    for (qint32 i = 0; i < n; ++i) {
        qint32 k, d;
        qint64 size;
        if (!recordAt(pos, k, d, size)) {
            qWarning("Hashed record file %s: damaged record in bucket %u", qPrintable(m_path), bucket);
            break;
        }
        // Equal lengths also keep the loop over the units inside this record's key.
        if (k == units) {
            const uchar* src = m_base + pos + 8;
            bool equal = true;
            for (int u = 0; u < units && equal; ++u)
                equal = ushort(src[2 * u] | (src[2 * u + 1] << 8)) == key.at(u).unicode();
            if (equal)
                result.append(QByteArray(reinterpret_cast<const char*>(src + 2 * qint64(k)), d));
        }
        // Records vary in length, so the next one can be reached only by way of this one's size.
        pos += size;
    }
    return result.size();
}

// On a closed hash this equals constEnd(), so a loop ends at once.
WGenericDiskBasedHash::const_iterator WGenericDiskBasedHash::constBegin() const
{
    return const_iterator(this, false);
}

// Compare it only with iterators made while the same file was open, since the total takes part in
// the comparison.
WGenericDiskBasedHash::const_iterator WGenericDiskBasedHash::constEnd() const
{
    return const_iterator(this, true);
}

// The meta-object code of this class, compiled with it.
#include "moc_WGenericDiskBasedHash.cpp"
