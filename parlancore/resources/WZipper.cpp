/*
 * Builds a deflated zip through libzip and unpacks one into a folder. Writing uses one libzip
 * handle, opened by the constructor: both add calls pass acceptEntry, wrap the bytes in a libzip
 * source and hand it to addSource, and the archive file is written when commit closes the handle.
 * The unzip overloads all end in unzipHolding, which walks the entries twice, first checking
 * names, links and declared sizes, then extracting while it counts the real bytes. Errors on the
 * writing side go through fail, which keeps the text for lastError; the static side reports
 * through its error pointer.
 */
#include "WZipper.h"
#include "WLogger.h"
#include "WTracer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace {

QString wzipTr(const char* text)
{
    return QCoreApplication::translate("WZipper", text);
}

// Reads the error held by the handle, so it has to be called before the handle is discarded.
QString wzipError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(archive)));
}

// An empty archive: only the end-of-central-directory record. libzip writes
// no file at all for an archive without entries.
bool wzipWriteEmptyArchive(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The 18 bytes after the signature are zero from the initialiser, which reads as no entries
    // and no comment.
    static const char record[22] = {'P', 'K', 5, 6};
    return file.write(record, sizeof record) == qint64(sizeof record);
}

// What the checking pass keeps of an entry for the extracting pass. size is the declared length, 0
// when the archive states none, and extraction demands exactly that many bytes.
struct WzipEntry {
    zip_uint64_t index = 0;
    QString name;
    bool directory = false;
    qint64 size = 0;
};

} // namespace

WZipper::WZipper(const QString& archive)
    : m_archive(archive)
{
    // A failed open leaves m_zip null; later adds are then refused by acceptEntry and commit
    // returns false.
    open();
}

WZipper::~WZipper()
{
    // A zipper left without commit still leaves the archive of what it was given.
    if (m_zip && !m_committed)
        commit();
    // commit clears m_zip whichever way it ends, so the handle is not released twice.
    if (m_zip)
        zip_discard(m_zip);
}

// Returns false so that a caller can record the reason and leave in one statement.
bool WZipper::fail(const QString& error)
{
    m_lastError = error;
    W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WZipper: %s", qPrintable(error));
    return false;
}

bool WZipper::open()
{
    int code = 0;
    m_zip = zip_open(QFile::encodeName(m_archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_zip) {
        // There is no handle to ask after a failed zip_open, so the code is turned into a
        // temporary error object. Its text is copied into the message before zip_error_fini
        // releases it.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        fail(wzipTr("Cannot create the archive \"%1\": %2")
                 .arg(m_archive, QString::fromLocal8Bit(zip_error_strerror(&error))));
        zip_error_fini(&error);
        return false;
    }
    return true;
}

// Judges the name part by part: "a/b.xml" and the directory "a/" pass, while "a//b", "./a" and
// "a/../b" are refused. A colon is refused anywhere, not just after a drive letter.
bool WZipper::isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return false;
        // Only a directory entry's closing "/" may leave an empty part.
        if (part.isEmpty() && i != parts.size() - 1)
            return false;
    }
    return true;
}

bool WZipper::acceptEntry(const QString& file, const QString& entryName, QString& name)
{
    if (m_committed)
        return fail(wzipTr("The archive \"%1\" is already finished; \"%2\" was not added.")
                        .arg(m_archive, entryName));
    if (!m_zip)
        return fail(wzipTr("The archive \"%1\" could not be created.").arg(m_archive));
    // Backslashes are turned round before the check, so "a\b.xml" is stored as "a/b.xml", although
    // isSafeEntryName would refuse it as it stands. A closing "/" would name a directory, and what
    // is added here is a file.
    name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!isSafeEntryName(name) || name.endsWith(QLatin1Char('/')))
        return fail(wzipTr("\"%1\" is not a usable name for an archive entry.").arg(entryName));
    if (!QFileInfo(file).isFile() || !QFileInfo(file).isReadable())
        return fail(wzipTr("Cannot read \"%1\" to add it to the archive.").arg(file));
    return true;
}

bool WZipper::addSource(zip_source_t* source, const QString& file, const QString& name)
{
    // ZIP_FL_OVERWRITE is not given, so libzip refuses a name that is already stored.
    const zip_int64_t index = zip_file_add(m_zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // libzip takes the source over only when the add succeeds. Freeing it here also frees the
        // buffer that addFile gave to it, so addFile must not free that again.
        zip_source_free(source);
        return fail(wzipTr("Cannot add \"%1\" as \"%2\": %3").arg(file, name, wzipError(m_zip)));
    }
    zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    // Counted because commit has to treat an archive without entries separately.
    ++m_entries;
    return true;
}

bool WZipper::addFileReadAtCommit(const QString& file, const QString& entryName)
{
    QString name;
    if (!acceptEntry(file, entryName, name))
        return false;
    // Offset 0 and length -1 take the file from its start to its end.
    zip_source_t* source = zip_source_file(m_zip, QFile::encodeName(file).constData(), 0, -1);
    if (!source)
        return fail(wzipTr("Cannot add \"%1\": %2").arg(file, wzipError(m_zip)));
    return addSource(source, file, name);
}

bool WZipper::addFile(const QString& file, const QString& entryName)
{
    QString name;
    if (!acceptEntry(file, entryName, name))
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail(wzipTr("Cannot read \"%1\" to add it to the archive.").arg(file));

    // The archive is written at commit, so the entry keeps its own copy of
    // the bytes, which libzip frees: the file is read straight into it (a
    // document's XML is tens of MB, read once rather than read and copied).
    // What it holds beyond the length it had (a file that grew while read,
    // one whose length is not known ahead) is read after. An empty file
    // has no bytes to copy: libzip keeps no buffer of length 0, so one
    // handed over would be lost.
    const qint64 size = qMax<qint64>(0, in.size());
    char* copy = size > 0 ? static_cast<char*>(std::malloc(size_t(size))) : nullptr;
    if (size > 0 && !copy)
        return fail(wzipTr("Not enough memory to add \"%1\".").arg(file));
    qint64 read = 0;
    // A read may give less than asked, so this goes on until the expected length is filled, or
    // read gives 0 at an early end or -1 on an error. The two are told apart by in.error() below.
    for (qint64 n = 0; read < size && (n = in.read(copy + read, size - read)) > 0;)
        read += n;
    const QByteArray rest = in.error() == QFileDevice::NoError ? in.readAll() : QByteArray();
    if (in.error() != QFileDevice::NoError) {
        std::free(copy);
        return fail(wzipTr("Cannot read \"%1\" to add it to the archive.").arg(file));
    }
    if (!rest.isEmpty()) {
        // When the size was reported as 0, copy is null and realloc acts as malloc. When realloc
        // fails the old block is still there and has to be freed.
        char* grown = static_cast<char*>(std::realloc(copy, size_t(read + rest.size())));
        if (!grown) {
            std::free(copy);
            return fail(wzipTr("Not enough memory to add \"%1\".").arg(file));
        }
        copy = grown;
        std::memcpy(copy + read, rest.constData(), size_t(rest.size()));
        read += rest.size();
    }
    // Covers an empty file and one that had a length but gave no bytes.
    if (read == 0) {
        std::free(copy);
        copy = nullptr;
    }
    // The 1 lets libzip release the buffer with free, which is why it comes from malloc and not
    // from new. Until a source exists the buffer still belongs to this method, hence the free when
    // none is made.
    zip_source_t* source = zip_source_buffer(m_zip, copy, zip_uint64_t(read), copy ? 1 : 0);
    if (!source) {
        std::free(copy);
        return fail(wzipTr("Cannot add \"%1\": %2").arg(file, wzipError(m_zip)));
    }
    return addSource(source, file, name);
}

bool WZipper::commit()
{
    if (m_committed)
        return true;
    // Set before anything is written, so that after a failed write the destructor does not try
    // again and acceptEntry takes no more files.
    m_committed = true;
    if (!m_zip)
        return false;
    if (m_entries == 0) {
        zip_discard(m_zip);
        m_zip = nullptr;
        if (!wzipWriteEmptyArchive(m_archive))
            return fail(wzipTr("Cannot write the archive \"%1\".").arg(m_archive));
        return true;
    }
    // A successful zip_close frees the handle, but a failed one leaves it open. The reason is
    // therefore read first and the handle then discarded.
    if (zip_close(m_zip) != 0) {
        const QString why = wzipError(m_zip);
        zip_discard(m_zip);
        m_zip = nullptr;
        return fail(wzipTr("Cannot write the archive \"%1\": %2").arg(m_archive, why));
    }
    m_zip = nullptr;
    return true;
}

bool WZipper::unzip(const QString& archive, const QString& folder, QStringList& files, QString* error)
{
    return unzip(archive, folder, files, error, Limits());
}

bool WZipper::unzip(const QString& archive, const QString& folder)
{
    QStringList files;
    return unzip(archive, folder, files);
}

bool WZipper::unzip(const QString& archive, const QString& folder, QStringList& files, QString* error,
                    const Limits& limits)
{
    // An empty held name switches the in-memory branch off, so this array stays unused.
    QByteArray none;
    return unzipHolding(archive, folder, files, error, limits, QString(), none);
}

bool WZipper::unzip(const QString& archive, const QString& folder, QStringList& files, QString* error,
                    const QString& held, QByteArray& bytes)
{
    // Reset first, so that a null array afterwards means the entry was not reached. The held name
    // is cleaned in the same way as the entry names it is compared with: "a//b.xml" finds
    // "a/b.xml".
    bytes = QByteArray();
    return unzipHolding(archive, folder, files, error, Limits(), QDir::cleanPath(held), bytes);
}

// Paths are appended to files, which is not cleared first. When an entry fails during extraction
// the work stops there, and the files written before it stay on disk and in the list.
bool WZipper::unzipHolding(const QString& archive, const QString& folder, QStringList& files, QString* error,
                           const Limits& limits, const QString& held, QByteArray& bytes)
{
    const auto refuse = [&](const QString& why) {
        if (error)
            *error = why;
        W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WZipper: %s", qPrintable(why));
        return false;
    };

    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za)
        return refuse(wzipTr("\"%1\" is not a readable zip archive.").arg(archive));
    // Releases the handle on every return below. Discarding is enough, as the archive is only
    // read.
    struct Closer {
        zip_t* za;
        ~Closer() { zip_discard(za); }
    } closer{za};

    // Every entry is checked before the first byte is written.
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0 || count > limits.maxEntries)
        return refuse(wzipTr("\"%1\" has too many entries.").arg(archive));
    QList<WzipEntry> entries;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return refuse(wzipTr("\"%1\" is damaged (entry %2).").arg(archive).arg(i));
        // A name that cannot be had becomes an empty string, which isSafeEntryName refuses.
        const char* raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!isSafeEntryName(name))
            return refuse(wzipTr("\"%1\" holds an entry that would be written outside its folder: \"%2\".")
                              .arg(archive, name));
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes) == 0
            && opsys == ZIP_OPSYS_UNIX) {
            // For entries made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 gives
            // 0xA1FF, octal 120777, a symbolic link.
            const mode_t mode = mode_t(attributes >> 16);
            if (S_ISLNK(mode))
                return refuse(wzipTr("\"%1\" holds a link, which is not unpacked: \"%2\".").arg(archive, name));
        }
        WzipEntry entry;
        entry.index = zip_uint64_t(i);
        entry.name = name;
        entry.directory = name.endsWith(QLatin1Char('/'));
        // The cap at 2^62 keeps a huge unsigned size from turning negative in qint64 and so
        // passing the limit tests.
        entry.size = (st.valid & ZIP_STAT_SIZE) ? qint64(qMin<zip_uint64_t>(st.size, zip_uint64_t(1) << 62)) : 0;
        if (entry.size > limits.maxEntrySize)
            return refuse(wzipTr("The entry \"%1\" of \"%2\" is too large to unpack.").arg(name, archive));
        // With the default limits four entries of 512 MiB reach exactly 2 GiB and pass; a fifth is
        // refused.
        total += entry.size;
        if (total > limits.maxTotalSize)
            return refuse(wzipTr("\"%1\" unpacks to more than the allowed size.").arg(archive));
        entries.append(entry);
    }

    QDir target(folder);
    if (!target.exists() && !QDir().mkpath(target.absolutePath()))
        return refuse(wzipTr("Cannot create the folder \"%1\".").arg(folder));
    const QString root = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (root.isEmpty())
        return refuse(wzipTr("Cannot create the folder \"%1\".").arg(folder));
    // Compares paths with links resolved, which is why root is canonical too. The added "/" keeps
    // "/tmp/out2" from counting as inside "/tmp/out". A path that does not exist has an empty
    // canonical path and counts as outside, so folders are made before they are tested.
    const auto inside = [&root](const QString& path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return canonical == root || canonical.startsWith(root + QLatin1Char('/'));
    };

    qint64 written = 0;
    for (const WzipEntry& entry : entries) {
        const QString path = root + QLatin1Char('/') + entry.name;
        if (entry.directory) {
            if (!QDir().mkpath(path) || !inside(path))
                return refuse(wzipTr("Cannot create the folder \"%1\".").arg(path));
            continue;
        }
        const QString parent = QFileInfo(path).absolutePath();
        // A folder already in the target may be a link that leads elsewhere.
        if (!QDir().mkpath(parent) || !inside(parent))
            return refuse(wzipTr("Cannot write \"%1\" inside \"%2\".").arg(entry.name, folder));
        // Opening a link for writing would follow it to its target, and a folder cannot be opened
        // as a file.
        if (QFileInfo(path).isSymLink() || QFileInfo(path).isDir())
            return refuse(wzipTr("Cannot write \"%1\" inside \"%2\".").arg(entry.name, folder));
        zip_file_t* in = zip_fopen_index(za, entry.index, 0);
        if (!in)
            return refuse(wzipTr("Cannot read the entry \"%1\" of \"%2\": %3").arg(entry.name, archive, wzipError(za)));
        // The held entry has passed the same path checks as the others, so its parent folder is
        // created even though no file is written.
        if (!held.isEmpty() && QDir::cleanPath(entry.name) == held) {
            // Read whole into memory, its bytes counted as a written entry's.
            QByteArray read(qsizetype(entry.size), Qt::Uninitialized);
            qint64 entryBytes = 0;
            bool ok = true;
            for (;;) {
                char probe;
                // Once the declared bytes are in, one more byte is asked for into probe. For a
                // size of 10 the buffer takes 10 bytes and the next read must give 0; if it gives
                // 1, entryBytes becomes 11 and the entry is refused. An empty entry goes straight
                // to the probe.
                char* to = entryBytes < entry.size ? read.data() + entryBytes : &probe;
                const zip_uint64_t room = entryBytes < entry.size ? zip_uint64_t(entry.size - entryBytes) : 1;
                const zip_int64_t n = zip_fread(in, to, room);
                if (n < 0) {
                    ok = false;
                    break;
                }
                if (n == 0)
                    break;
                entryBytes += n;
                written += n;
                if (entryBytes > entry.size || written > limits.maxTotalSize) {
                    ok = false;
                    break;
                }
            }
            zip_fclose(in);
            if (!ok || entryBytes != entry.size)
                return refuse(wzipTr("The entry \"%1\" of \"%2\" is damaged or too large.").arg(entry.name, archive));
            // Found, though empty: not null.
            bytes = read.isNull() ? QByteArray("", 0) : read;
            continue;
        }
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            zip_fclose(in);
            return refuse(wzipTr("Cannot write \"%1\".").arg(path));
        }
        char buffer[65536];
        qint64 entryBytes = 0;
        bool ok = true;
        for (;;) {
            const zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            entryBytes += n;
            written += n;
            // The stored sizes are not trusted: the bytes themselves are counted.
            if (entryBytes > entry.size || entryBytes > limits.maxEntrySize || written > limits.maxTotalSize) {
                ok = false;
                break;
            }
            if (out.write(buffer, n) != n) {
                ok = false;
                break;
            }
        }
        zip_fclose(in);
        out.close();
        // Too few bytes are an error as well as too many. The partial file is removed and its path
        // is not added to files.
        if (!ok || entryBytes != entry.size) {
            out.remove();
            return refuse(wzipTr("The entry \"%1\" of \"%2\" is damaged or too large.").arg(entry.name, archive));
        }
        files.append(path);
    }
    return true;
}
