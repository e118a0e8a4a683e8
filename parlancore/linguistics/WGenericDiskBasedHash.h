#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

// A file of (text key, byte data) records laid out as a fixed-size open hash:
// an 8-byte header (record count R, bucket count B = 2R), a table of B bucket
// offsets and the records grouped by bucket. Written in one go, read through a
// read-only memory mapping so that a look-up touches only one table entry and
// one block. All integers are 32-bit signed little-endian; keys are UTF-16LE.
//
// The reader never trusts the file: the header is checked against the file
// size when the file is opened, and every block and record is bounds-checked
// before it is read, so a truncated or damaged file yields no records instead
// of reading outside the mapping.
class WGenericDiskBasedHash : public QObject
{
    Q_OBJECT
public:
    class const_iterator
    {
    public:
        const_iterator();
        const_iterator& operator++();
        bool operator!=(const const_iterator& other) const;
        bool operator==(const const_iterator& other) const { return !(*this != other); }
        QString key() const;
        QByteArray data() const;

    private:
        friend class WGenericDiskBasedHash;
        const_iterator(const WGenericDiskBasedHash* hash, bool atEnd);
        void becomeEnd();
        bool enterBlockAt(qint64 blockPos);

        qint32 m_bucketIndex;
        qint32 m_bucketCount;
        qint32 m_fileIndex;
        qint32 m_totalCount;
        qint64 m_position;
        const WGenericDiskBasedHash* m_hash;
    };

    explicit WGenericDiskBasedHash(const QString& path);
    ~WGenericDiskBasedHash() override;

    QString path() const { return m_path; }

    bool exists() const;
    bool open();
    bool isOpen() const;
    bool close();

    bool prepareForWriting();
    bool addRecord(const QString& key, const QByteArray& data);
    bool finalizeWrite();
    bool abandonWrite();
    bool isWriting() const { return m_writing; }

    int findRecords(const QString& key, QList<QByteArray>& result) const;

    qint32 recordCount() const { return m_recordCount; }
    qint32 bucketCount() const { return m_bucketCount; }

    const_iterator constBegin() const;
    const_iterator constEnd() const;

    // The bucket hash over the first K bytes of the key's UTF-16LE encoding,
    // K being the key's length in code units. Shared by writer and reader.
    static quint32 hashKey(const QString& key);

private:
    // Reads a little-endian 32-bit value at an offset of the mapping; false
    // when the four bytes do not lie inside the mapping.
    bool readInt(qint64 offset, qint32& value) const;
    // Validates the record at an absolute offset; gives its key length, data
    // length and total size. False when any part lies outside the mapping.
    bool recordAt(qint64 offset, qint32& keyLength, qint32& dataLength, qint64& size) const;
    qint64 dataAreaStart() const { return 8 + 4 * qint64(m_bucketCount); }

    QString m_path;
    uchar* m_base;
    QFile* m_file;
    qint64 m_size;
    qint32 m_recordCount;
    qint32 m_bucketCount;
    bool m_writing;
    // The records added since prepareForWriting, in the order of adding.
    struct PendingRecord {
        quint32 hash;
        QString key;
        QByteArray data;
    };
    QList<PendingRecord> m_pending;
};
