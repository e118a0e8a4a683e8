#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

struct zip;
struct zip_source;

// Writes zip archives and unpacks them: the container of documents and
// environments. Entries are stored byte for byte (deflated) under UTF-8
// names, and read back the same way.
//
// Unpacking is guarded against hostile archives: an entry is refused when
// its name is absolute, climbs with "..", holds a backslash or a drive, or
// when it is a link; entry sizes and the total unpacked size are capped, and
// the archive is checked as a whole before anything is written, so a refused
// archive writes nothing.
class WZipper
{
public:
    // Per-entry and total caps of unpacked bytes, and the most entries.
    struct Limits {
        qint64 maxEntrySize = qint64(512) * 1024 * 1024;
        qint64 maxTotalSize = qint64(2) * 1024 * 1024 * 1024;
        qint64 maxEntries = 100000;
    };

    // Starts a new archive under the file name; the file is written (and an
    // existing one replaced) by commit, or when the zipper is destroyed.
    explicit WZipper(const QString& archive);
    virtual ~WZipper();

    WZipper(const WZipper&) = delete;
    WZipper& operator=(const WZipper&) = delete;

    // Stores the file's bytes under the entry name ("/" separators). False,
    // with lastError, for a missing or unreadable file, an empty or unsafe
    // name, a name already stored, or after commit.
    bool addFile(const QString& file, const QString& entryName);
    // As addFile, but the file's bytes are read when the archive is
    // written, a piece at a time, instead of held in memory until then: a
    // long document's XML is tens of MB. The file must stay as it is until
    // commit.
    bool addFileReadAtCommit(const QString& file, const QString& entryName);
    // Finishes the archive and writes it; false when it cannot be written.
    // Once committed the zipper takes no further files.
    bool commit();
    QString lastError() const { return m_lastError; }
    QString archiveName() const { return m_archive; }

    // Unpacks every entry below the folder (taken as a folder with or
    // without a trailing separator); files receives the paths written, with
    // "/" separators. False, with the reason in error, for a file that is
    // not a zip archive, a damaged entry or an entry refused as above.
    static bool unzip(const QString& archive, const QString& folder, QStringList& files,
                      QString* error, const Limits& limits);
    static bool unzip(const QString& archive, const QString& folder, QStringList& files,
                      QString* error = nullptr);
    static bool unzip(const QString& archive, const QString& folder);
    // As above, but the entry named `held` is read into `bytes` instead of
    // being written (it is not among `files`; `bytes` stays null when the
    // archive has no such entry): a document's XML is read from memory
    // rather than written out and read back.
    static bool unzip(const QString& archive, const QString& folder, QStringList& files, QString* error,
                      const QString& held, QByteArray& bytes);

    // Whether an entry name is safe to unpack below a folder.
    static bool isSafeEntryName(const QString& name);

private:
    static bool unzipHolding(const QString& archive, const QString& folder, QStringList& files, QString* error,
                             const Limits& limits, const QString& held, QByteArray& bytes);
    bool open();
    bool fail(const QString& error);
    // The entry's name with "/" separators, when the zipper takes files,
    // the name is safe and the file is there to read; otherwise false with
    // the reason.
    bool acceptEntry(const QString& file, const QString& entryName, QString& name);
    // Adds the source under the name (deflated), or frees it and fails.
    bool addSource(zip_source* source, const QString& file, const QString& name);

    QString m_archive;
    zip* m_zip = nullptr;
    int m_entries = 0;
    bool m_committed = false;
    QString m_lastError;
};
