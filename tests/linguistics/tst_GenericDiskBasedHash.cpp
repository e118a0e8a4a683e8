/*
 * Writes hash files into a temporary directory, compares their bytes with hand-built ones and
 * reads them back through look-ups and iteration. A file is a record count and a bucket count,
 * then one offset per bucket, then blocks of records, with the numbers in little-endian order.
 * Most tests write through writeHash() and open a second object on the same path, so what they see
 * has passed through the file. The remaining tests cover the order of open, write and abandon
 * calls, and files that are damaged or absent.
 */
#include "WTestRegistry.h"
#include "WGenericDiskBasedHash.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// The low byte comes first whatever the host's byte order: 2 gives 02 00 00 00, and -1, the mark
// of an empty bucket, gives FF FF FF FF.
QByteArray le32(qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    return QByteArray(b, 4);
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as failure. The file is closed when f goes out of scope, so the bytes
    // are there for a reader once this returns.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, just like an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A key whose bucket (for the given bucket count) differs from every key given.
QString keyInOtherBucket(const QStringList& keys, quint32 buckets)
{
    QSet<quint32> used;
    for (const QString& k : keys)
        used.insert(WGenericDiskBasedHash::hashKey(k) % buckets);
    // The search has no upper limit, so the keys must leave at least one bucket free. With "k" in
    // four buckets, 107 % 4 is 3; "z0" hashes to 0x7A0, which falls in bucket 0, and is returned
    // at once.
    for (int i = 0;; ++i) {
        const QString candidate = QStringLiteral("z%1").arg(i);
        if (!used.contains(WGenericDiskBasedHash::hashKey(candidate) % buckets))
            return candidate;
    }
}

bool writeHash(const QString& path, const QList<QPair<QString, QByteArray>>& records)
{
    WGenericDiskBasedHash h(path);
    h.prepareForWriting();
    for (const auto& r : records)
        h.addRecord(r.first, r.second);
    return h.finalizeWrite();
}
}

class tst_GenericDiskBasedHash : public QObject
{
    Q_OBJECT
private:
    // One directory serves all tests of the class, so files stay around from one test to the next.
    // A new test needs a file name of its own; rewriteReplacesWhileOpenElsewhere() also lists
    // whatever begins with "rewrite.tykf".
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void hashFunction_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("empty") << QString() << 0u;
        // A key is hashed over half of its UTF-16 bytes. "k" is 6B 00, so only 6B is taken.
        QTest::newRow("one unit: only the low byte counts") << "k" << 0x6Bu;
        // Two units: the two bytes of the first unit ('a', 0).
        QTest::newRow("two units") << "ab" << 0x610u;
        // The character is stored as 41 01, and the half that counts is the low byte 41.
        QTest::newRow("high byte") << QString(QChar(0x0141)) << 0x41u;
        // Long keys fold the top nibble back in.
        QTest::newRow("long") << "abcdefghijklmnop" << [] {
            // Sixteen characters are 32 bytes, of which these 16 count. The length is given
            // because the literal contains zero bytes and would otherwise end after "a".
            const QByteArray bytes = QByteArray("a\0b\0c\0d\0e\0f\0g\0h\0", 16);
            quint32 h = 0;
            for (char ch : bytes) {
                h = (h << 4) + quint8(ch);
                const quint32 g = h & 0xF0000000u;
                // The fold first happens at the seventh byte, 'd': h is 0x61626364 and g is
                // 0x60000000, so g >> 23 is 0xC0 and the low byte 0x64 becomes 0xA4.
                if (g)
                    h ^= g >> 23;
                // Clearing the top four bits leaves h at 0x016263A4 in that step, and makes room
                // for the next shift by four to lose nothing.
                h &= ~g;
            }
            return h;
        }();
    }
    void hashFunction()
    {
        QFETCH(QString, key);
        QFETCH(quint32, expected);
        QCOMPARE(WGenericDiskBasedHash::hashKey(key), expected);
    }

    void sameLeadingBytesShareBucket()
    {
        // For ASCII keys only the first half of the characters count.
        QCOMPARE(WGenericDiskBasedHash::hashKey("abcd"), WGenericDiskBasedHash::hashKey("abXY"));
        // With an odd length the middle character still counts by its low byte: three characters
        // are six bytes, and the first three are 'a', 0 and 'b'. That is why "aXc" below hashes
        // differently.
        QCOMPARE(WGenericDiskBasedHash::hashKey("abc"), WGenericDiskBasedHash::hashKey("abX"));
        QVERIFY(WGenericDiskBasedHash::hashKey("abc") != WGenericDiskBasedHash::hashKey("aXc"));
    }

    void twoRecordsOneKey()
    {
        const QString file = path("two.tykf");
        QVERIFY(writeHash(file, { { "k", "x" }, { "k", "y" } }));
        const QByteArray bytes = readBytes(file);
        // The bucket count is twice the record count, here 4 for 2 records, even though both
        // records share one key.
        QCOMPARE(bytes.left(8), le32(2) + le32(4));
        // Header, four table entries, one block: n, then two records of 8+2+1 bytes.
        QCOMPARE(bytes.size(), 8 + 16 + 4 + 2 * 11);

        WGenericDiskBasedHash h(file);
        QVERIFY(h.open());
        QCOMPARE(h.recordCount(), 2);
        QCOMPARE(h.bucketCount(), 4);
        QList<QByteArray> found;
        QCOMPARE(h.findRecords("k", found), 2);
        QCOMPARE(found, (QList<QByteArray> { "x", "y" }));
        // The count returned is the list's length after appending.
        QCOMPARE(h.findRecords("k", found), 4);
        QList<QByteArray> none;
        // "k" lies in bucket 3, so this look-up goes to a bucket without records, whose table
        // entry is -1.
        QCOMPARE(h.findRecords(keyInOtherBucket({ "k" }, 4), none), 0);
        QVERIFY(none.isEmpty());
    }

    // Records that share a bucket lie in it by ascending hash value, those
    // of one hash in the order they were added: the bytes other programs
    // read.
    void aBucketHoldsItsRecordsByHashThenByAdding()
    {
        const QString file = path("order.tykf");
        // 'a' hashes to 97 and 'e' to 101: both land in bucket 1 of 4.
        QVERIFY(writeHash(file, { { "e", "1" }, { "a", "2" } }));
        // The key length counts UTF-16 units and the data length counts bytes: a one-letter key
        // has length 1 but takes two bytes. Neither the key nor the data is followed by a
        // terminator.
        const auto record = [](char key, char data) {
            return le32(1) + le32(1) + QByteArray(1, key) + QByteArray(1, '\0') + QByteArray(1, data);
        };
        // Offsets count from the end of the table, not from the start of the file, so the first
        // block has offset 0. Buckets 0, 2 and 3 are empty. The last number before the records is
        // how many the block holds.
        QCOMPARE(readBytes(file), le32(2) + le32(4) + le32(-1) + le32(0) + le32(-1) + le32(-1) + le32(2)
                                      + record('a', '2') + record('e', '1'));
        // Four records give eight buckets, hence a table of 32 bytes to skip after the 8-byte
        // header. The blocks follow in bucket order.
        QVERIFY(writeHash(file, { { "e", "1" }, { "a", "2" }, { "e", "3" }, { "a", "4" } }));
        // Eight buckets: 97 and 101 go to 1 and 5.
        QCOMPARE(readBytes(file).mid(8 + 32), le32(2) + record('a', '2') + record('a', '4') + le32(2)
                                                  + record('e', '1') + record('e', '3'));
    }

    void comparisonIsExact()
    {
        const QString file = path("case.tykf");
        // "ab" and "aB" hash alike (only 'a' and its zero byte count).
        QVERIFY(writeHash(file, { { "ab", "1" }, { "abc", "2" } }));
        WGenericDiskBasedHash h(file);
        QVERIFY(h.open());
        // The probes reach stored records by different ways. "aB" has the same hash as "ab"
        // (0x610), "AB" another hash but the same bucket 0, and "ab " and "abC" the hash of "abc"
        // (0x6162, bucket 2). Only comparing the whole key tells them apart. "a" falls in the
        // empty bucket 1.
        for (const QString& probe : { QStringLiteral("aB"), QStringLiteral("AB"), QStringLiteral("a"),
                                      QStringLiteral("ab "), QStringLiteral("abC") }) {
            QList<QByteArray> found;
            h.findRecords(probe, found);
            QVERIFY2(found.isEmpty(), qPrintable(probe));
        }
        QList<QByteArray> found;
        QCOMPARE(h.findRecords("ab", found), 1);
        QCOMPARE(found.first(), QByteArray("1"));
    }

    void manyRecordsRoundTrip()
    {
        const QString file = path("many.tykf");
        QList<QPair<QString, QByteArray>> records;
        for (int i = 0; i < 300; ++i) {
            const QString key = QStringLiteral("wörd%1").arg(i % 120);
            // The 300 records share 120 keys, so keys 0 to 59 get three records and the others
            // two. The zero bytes at the end of the data would be lost if it were handled as a
            // terminated string.
            records.append({ key, QByteArray::number(i) + QByteArray(i % 7, '\0') });
        }
        // An empty key with empty data is a valid record; its hash is 0, so it goes to bucket 0.
        records.append({ QString(), QByteArray() });
        QVERIFY(writeHash(file, records));

        WGenericDiskBasedHash h(file);
        QVERIFY(h.open());
        QCOMPARE(h.recordCount(), records.size());
        QCOMPARE(h.bucketCount(), 2 * records.size());
        for (int k = 0; k < 120; ++k) {
            const QString key = QStringLiteral("wörd%1").arg(k);
            QList<QByteArray> expected;
            for (const auto& r : records)
                if (r.first == key)
                    expected.append(r.second);
            QList<QByteArray> found;
            h.findRecords(key, found);
            QCOMPARE(found, expected); // same-key records keep the order they were added in
        }
        QList<QByteArray> found;
        QCOMPARE(h.findRecords(QString(), found), 1);

        // Iteration visits every record exactly once.
        QMultiHash<QString, QByteArray> seen;
        // The visits are counted apart from the set, because contains() alone would not notice a
        // record delivered twice. The pairs all differ, so 301 visits that cover all 301 pairs
        // mean one visit each.
        int visited = 0;
        for (auto it = h.constBegin(); it != h.constEnd(); ++it) {
            seen.insert(it.key(), it.data());
            ++visited;
        }
        QCOMPARE(visited, records.size());
        for (const auto& r : records)
            QVERIFY(seen.contains(r.first, r.second));
        // The end iterator may be asked for its key and data, and answers with empty values.
        auto end = h.constEnd();
        QCOMPARE(end.key(), QString());
        QCOMPARE(end.data(), QByteArray());
    }

    void emptyFile()
    {
        // An empty compiled wordlist is created at start-up; it must open and
        // answer look-ups without dividing by its zero bucket count.
        const QString file = path("empty.tykf");
        QVERIFY(writeHash(file, {}));
        QCOMPARE(readBytes(file), le32(0) + le32(0));
        WGenericDiskBasedHash h(file);
        QVERIFY(h.open());
        QList<QByteArray> found;
        QCOMPARE(h.findRecords("anything", found), 0);
        QVERIFY(!(h.constBegin() != h.constEnd()));
    }

    void closedObject()
    {
        WGenericDiskBasedHash h(path("never-written.tykf"));
        QVERIFY(!h.exists());
        QVERIFY(!h.open());
        QVERIFY(!h.isOpen());
        QList<QByteArray> found;
        QCOMPARE(h.findRecords("k", found), 0);
        QVERIFY(!(h.constBegin() != h.constEnd()));
        // Closing an object that was never opened counts as success.
        QVERIFY(h.close());
    }

    void stateMachine()
    {
        const QString file = path("state.tykf");
        QVERIFY(writeHash(file, { { "a", "1" } }));
        WGenericDiskBasedHash h(file);
        QVERIFY(h.open());
        // Starting to write ends the reading state, so the object cannot be searched until the
        // write is finished or abandoned and open() is called again.
        QVERIFY(h.prepareForWriting());
        QVERIFY(!h.isOpen());
        QVERIFY(!h.open()); // refused while writing
        h.addRecord("b", "2");
        // Abandoning drops "b" and leaves the file on disk as it was, which is why "a" is found
        // after reopening.
        QVERIFY(h.abandonWrite());
        QVERIFY(!h.finalizeWrite()); // nothing to finalise after abandoning
        QVERIFY(h.open());
        QList<QByteArray> found;
        QCOMPARE(h.findRecords("a", found), 1);
        // Results are appended and the list already holds the record of "a", so a size that is
        // still 1 means nothing was found.
        h.findRecords("b", found); // "b" was never written
        QCOMPARE(found.size(), 1);
        QVERIFY(h.close());
        QVERIFY(!h.isOpen());
    }

    void rewriteReplacesWhileOpenElsewhere()
    {
        // The new file only replaces the old one when it is complete; a reader
        // that has the old one mapped keeps seeing it whole.
        const QString file = path("rewrite.tykf");
        QVERIFY(writeHash(file, { { "old", "1" } }));
        // The reader must be open before the second writeHash(), since its view of the old file is
        // what is under test.
        WGenericDiskBasedHash reader(file);
        QVERIFY(reader.open());
        QVERIFY(writeHash(file, { { "new", "2" }, { "new2", "3" } }));
        QList<QByteArray> found;
        QCOMPARE(reader.findRecords("old", found), 1);
        QVERIFY(reader.open()); // reopening picks up the new file
        found.clear();
        QCOMPARE(reader.findRecords("old", found), 0);
        QCOMPARE(reader.findRecords("new", found), 1);
        // The trailing star would also match a temporary file left next to the target.
        const QStringList leftovers = QDir(m_dir.path()).entryList({ "rewrite.tykf*" }, QDir::Files);
        QCOMPARE(leftovers, QStringList { "rewrite.tykf" });
    }

    void failedWriteKeepsOldFile()
    {
        // A file that cannot be created in place (its folder is missing) fails
        // cleanly and leaves the writing state.
        WGenericDiskBasedHash h(path("missing-folder/x.tykf"));
        h.prepareForWriting();
        h.addRecord("a", "1");
        // The missing folder shows up as a failure here. The failure must also end the writing
        // state, since open() is refused while writing.
        QVERIFY(!h.finalizeWrite());
        QVERIFY(!h.isWriting());
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opens");

        const QByteArray good = [this] {
            const QString file = path("good.tykf");
            writeHash(file, { { "k", "x" }, { "k", "y" } });
            return readBytes(file);
        }();
        QTest::newRow("shorter than header") << QByteArray("\x01\x00\x00", 3) << false;
        // Ten buckets need 40 bytes of table, and nothing follows the header.
        QTest::newRow("table beyond end") << (le32(5) + le32(10)) << false;
        QTest::newRow("negative record count") << (le32(-1) + le32(0)) << false;
        QTest::newRow("negative bucket count") << (le32(0) + le32(-4)) << false;
        // The 64 zero bytes make the file long enough, so it is the counts that have to be
        // refused: three records cannot lie in no bucket.
        QTest::newRow("records without buckets") << (le32(3) + le32(0) + QByteArray(64, '\0')) << false;
        // Four bytes for each of 0x7FFFFFFF buckets do not fit in 32 bits; a wrapped product would
        // be -4 and pass for a small table.
        QTest::newRow("huge bucket count") << (le32(1) + le32(0x7FFFFFFF)) << false;
        // Five bytes less cut into the second record: its data, its key and half of its data
        // length are gone. Header and table are whole, so the file opens.
        QTest::newRow("truncated data") << good.left(good.size() - 5) << true;
        // From here on the damage lies behind a valid header, so open() succeeds and the look-ups
        // must cope. Both buckets carry the same offset, because "k" goes to bucket 1 and "zz" to
        // bucket 0 and both should meet the damage.
        QTest::newRow("offset beyond end")
            << (le32(1) + le32(2) + le32(1000) + le32(1000) + le32(1) + le32(1) + le32(1) + QByteArray("k\0x", 3))
            << true;
        QTest::newRow("negative offset")
            << (le32(1) + le32(2) + le32(-8) + le32(-8) + le32(1) + le32(1) + le32(1) + QByteArray("k\0x", 3))
            << true;
        // Twice 0x40000000 units is 0x80000000 bytes, which overflows a signed 32-bit length.
        QTest::newRow("huge key length")
            << (le32(1) + le32(2) + le32(0) + le32(0) + le32(1) + le32(0x40000000) + le32(1) + QByteArray("k\0x", 3))
            << true;
        QTest::newRow("negative data length")
            << (le32(1) + le32(2) + le32(0) + le32(0) + le32(1) + le32(1) + le32(-100) + QByteArray("k\0x", 3))
            << true;
        QTest::newRow("block count too high")
            << (le32(1) + le32(2) + le32(0) + le32(0) + le32(99) + le32(1) + le32(1) + QByteArray("k\0x", 3))
            << true;
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        const QString file = path("damaged.tykf");
        QVERIFY(writeBytes(file, bytes));
        WGenericDiskBasedHash h(file);
        QCOMPARE(h.open(), opens);
        // Whatever the damage, look-ups and iteration stay inside the file.
        QList<QByteArray> found;
        h.findRecords("k", found);
        h.findRecords("zz", found);
        for (const QByteArray& d : found)
            QVERIFY(d.size() <= bytes.size());
        int visited = 0;
        // The limit of 1000 keeps an iterator that never reaches the end from hanging the test.
        for (auto it = h.constBegin(); it != h.constEnd() && visited < 1000; ++it) {
            QVERIFY(it.data().size() <= bytes.size());
            ++visited;
        }
        // Several rows point both buckets at one block, which a plain walk over the table would
        // deliver twice; the record count in the header is the bound.
        QVERIFY(visited <= qMax(0, h.recordCount()));
    }
};

PARLANCE_TEST(tst_GenericDiskBasedHash)
#include "tst_GenericDiskBasedHash.moc"
