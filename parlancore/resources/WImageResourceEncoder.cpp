/*
 * Packs pictures into one package made of three working files joined in order: header, listing and
 * picture data. PackResourceFiles() collects the candidates, drops those the existing packages
 * already hold, and lets DumpFiles() write the data. DumpFiles() must run before the listing is
 * written, because it fills release, MD5 and offset into the same entries. The header comes last
 * of the three, since it records the sizes of the other two.
 */
#include "WImageResourceEncoder.h"
#include "WImageResourceDecoder.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextStream>

// Its length is part of the format: 50 characters give the byte count 100 that
// WImageResourceDecoder::isPackage() tests first. A text of another length needs that test changed
// too.
const QString WImageResourceEncoder::RESOURCE_FILE_VER_INFO =
    QStringLiteral("PELLIX_IMG_RESOURCEFILE_2007_QUILLPAGE_VERSION_100");
const QStringList WImageResourceEncoder::PELLIX_RESOURCE_FILTER{QStringLiteral("emf"), QStringLiteral("wmf"),
                                                                QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                                                QStringLiteral("png"), QStringLiteral("bmp")};

WImageResourceEncoder::WImageResourceEncoder(QObject* parent)
    : QObject(parent)
{
}

WImageResourceEncoder::~WImageResourceEncoder() = default;

// Hashes through the open device instead of loading the file whole. An empty file still has a
// digest, so an empty result means only that reading failed.
QString WImageResourceEncoder::qtMD5(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&in))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

// Compares just the part after the last dot, so "map.old.PNG" matches "png"; a name without a
// suffix matches nothing.
bool WImageResourceEncoder::IsWanted(const QString& name, const QStringList& suffixes)
{
    const QString suffix = QFileInfo(name).suffix();
    for (const QString& s : suffixes)
        if (suffix.compare(s, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool WImageResourceEncoder::FindFilteredFiles(const QString& folder, QList<Source>& files, const QStringList& suffixes)
{
    return FindFilteredInSubDirectories(folder, folder, files, suffixes);
}

// Descends depth first while top stays fixed, since each relative folder is computed against it.
bool WImageResourceEncoder::FindFilteredInSubDirectories(const QString& top, const QString& folder,
                                                         QList<Source>& files, const QStringList& suffixes)
{
    // Symbolic links are left out, so the recursion cannot circle through one; hidden files and
    // folders are included.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden);
    const QString topPath = QDir(top).absolutePath();
    for (const QFileInfo& info : entries) {
        if (info.isFile()) {
            if (!IsWanted(info.fileName(), suffixes))
                continue;
            Source source;
            // The path keeps the disk's spelling for opening the file, while the entry's names are
            // lower-cased so that keys compare equal whatever the case on disk.
            source.path = info.absoluteFilePath();
            source.entry.SetFilename(info.fileName().toLower());
            source.entry.SetRootDir(topPath.toLower());
            const QString here = QDir(folder).absolutePath();
            // With top "/art", a file in "/art/Flags/eu" gets "./flags/eu" and one directly in
            // "/art" gets "./".
            QString relative = here == topPath ? QStringLiteral("./") : QStringLiteral(".") + here.mid(topPath.size());
            source.entry.SetRelativeDir(relative.toLower());
            source.entry.SetFilesize(info.size());
            files.append(source);
        } else if (info.isDir()) {
            FindFilteredInSubDirectories(top, info.absoluteFilePath(), files, suffixes);
        } else {
            return false;
        }
    }
    return true;
}

// Joins the files' bytes without gaps and completes each entry in place, so the caller's list is
// ready for the binary listing afterwards. The text listing gets one line per entry.
bool WImageResourceEncoder::DumpFiles(const QString& baseName, const QString& release, QList<Source>& files)
{
    QFile data(baseName + QStringLiteral(".dat.tmp"));
    QFile listing(baseName + QStringLiteral(".lst.tmp"));
    if (!data.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !listing.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream text(&listing);
    text.setGenerateByteOrderMark(true);
    emit TotalFilesFound(int(files.size()));
    qint64 offset = 0;
    int done = 0;
    for (Source& source : files) {
        QFile in(source.path);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        // Clears the absolute source folder, so that it does not end up in the listing.
        source.entry.SetRootDir(QString());
        // The size dates from the folder scan. A file that has shrunk since then yields fewer
        // bytes and ends the dump, which keeps sizes and offsets in step with the data.
        const qint64 size = source.entry.GetFileSize();
        const QByteArray bytes = in.read(size);
        if (bytes.size() != size)
            return false;
        data.write(bytes);
        source.entry.SetReleaseDate(release.toLower());
        source.entry.SetMD5Hash(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
        // Offsets count from the start of the picture data, not of the package: sizes 10, 20 and 5
        // give 0, 10 and 30.
        source.entry.SetUser1(QString::number(offset));
        offset += size;
        text << source.entry.GetString() << '\n';
        emit CurrentFileDumpIndex(++done);
    }
    text.flush();
    return data.error() == QFileDevice::NoError;
}

// Both folders must exist. The result is also false when the existing packages already hold all
// the pictures; the package file is then left untouched.
bool WImageResourceEncoder::PackResourceFiles(const QString& packageFile, const QString& sourceFolder,
                                              const QString& packageFolder, const QString& release)
{
    if (!QFileInfo(sourceFolder).isDir() || !QFileInfo(packageFolder).isDir())
        return false;
    QList<Source> collected;
    FindFilteredFiles(sourceFolder, collected, PELLIX_RESOURCE_FILTER);

    bool anyPackage = false;
    const QFileInfoList dats = QDir(packageFolder).entryInfoList({QStringLiteral("*.dat")},
                                                                 QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                                                                 QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : dats) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        if (WImageResourceDecoder::isPackage(&file))
            anyPackage = true;
    }

    QList<Source> kept;
    if (!anyPackage) {
        kept = collected;
    } else {
        WImageResourceDecoder decoder;
        // Loaded without the encode flag, so the table's keys have the same "./folder/name" form
        // as the entries collected here.
        decoder.LoadResourceListing(packageFolder, false);
        WImageResourceDecoder::Table& table = decoder.ResourceListTable();
        for (Source& source : collected) {
            const QString key = source.entry.GetRelativeFilePath();
            const QString md5 = qtMD5(source.path);
            if (md5.isEmpty()) {
                decoder.Close();
                return false;
            }
            source.entry.SetMD5Hash(md5);
            auto it = table.find(key);
            if (it == table.end()) {
                // Entering the new picture means that a second file with the same lower-cased path
                // is compared with this one.
                table.insert(key, source.entry);
                kept.append(source);
                continue;
            }
            // Both cases require different bytes, so an unchanged picture is not packed again just
            // because the release is later. An entry that is neither older than the given release
            // nor of the same one keeps the file out.
            const bool newer = it->IsOlderReleaseThan(release) && it->HasDifferentMD5Than(md5);
            const bool changed = it->IsSameReleaseTo(release) && it->HasDifferentMD5Than(md5);
            if (newer || changed) {
                *it = source.entry;
                kept.append(source);
            }
        }
        decoder.Close();
        if (kept.isEmpty())
            return false;
    }

    if (!DumpFiles(QStringLiteral("wpack_2"), release, kept))
        return false;
    {
        // The block closes the file at its end, so that the size taken below covers all that was
        // written.
        QFile listing(QStringLiteral("wpack_1.dat.tmp"));
        if (!listing.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QDataStream out(&listing);
        out.setVersion(QDataStream::Qt_4_3);
        // The count, then MAX_FIELD strings for each entry in field order: the decoder reads them
        // back in the same sequence and with the same stream version.
        out << quint32(kept.size());
        for (const Source& source : kept)
            for (int f = 0; f < WResourceFileProperty::MAX_FIELD; ++f)
                out << source.entry.GetField(f);
    }
    const QFileInfo listingInfo(QStringLiteral("wpack_1.dat.tmp"));
    const QFileInfo dataInfo(QStringLiteral("wpack_2.dat.tmp"));
    if (!listingInfo.exists() || !dataInfo.exists())
        return false;
    {
        QFile header(QStringLiteral("wpack_0.dat.tmp"));
        if (!header.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QDataStream out(&header);
        out.setVersion(QDataStream::Qt_4_3);
        // The listing size includes the 4-byte count that opens the listing.
        out << RESOURCE_FILE_VER_INFO << release << qint64(listingInfo.size()) << qint64(dataInfo.size());
    }
    {
        // Opened only once all three parts exist, so an earlier failure leaves a previous package
        // of this name as it was.
        QFile package(packageFile);
        if (!package.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        for (const char* part : {"wpack_0.dat.tmp", "wpack_1.dat.tmp", "wpack_2.dat.tmp"}) {
            QFile in(QString::fromLatin1(part));
            if (!in.open(QIODevice::ReadOnly))
                return false;
            while (!in.atEnd()) {
                const QByteArray chunk = in.read(1 << 20);
                if (package.write(chunk) != chunk.size())
                    return false;
            }
        }
    }
    // The package is complete by now: false from here means that a working file could not be
    // removed. The text listing is not among them and stays in the current folder.
    for (const char* part : {"wpack_0.dat.tmp", "wpack_1.dat.tmp", "wpack_2.dat.tmp"}) {
        const QString name = QString::fromLatin1(part);
        if (QFile::exists(name) && !QFile::remove(name))
            return false;
    }
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WImageResourceEncoder.cpp"
