/*
 * Merges the listings at the front of picture package files into one hash table that this object
 * owns. Both public loaders end in the four-argument LoadResourceListing(), which turns its path
 * into a folder and a name filter, lets isPackage() sort out foreign files, parses one listing
 * completely and only then merges it. The table appears on first use and lives until Close() or
 * destruction. Each entry also records where its package's picture data starts, which extraction
 * needs later.
 */
#include "WImageResourceDecoder.h"
#include "WImageResourceEncoder.h"
#include "WLogger.h"
#include "WResourceCache.h"
#include "WTracer.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Key prefixes for when the resource cache has no folders to build a marker from: this one stands
// for a whole folder and leaves the keys relative, TEMP_MARKER is put before the keys of a single
// package file.
const QString WImageResourceDecoder::UNKNOWNN_MARKER = QStringLiteral("$(UNKNOWN_MARKER)");
const QString WImageResourceDecoder::TEMP_MARKER = QStringLiteral("$(TempMarker)");

namespace {

// A stream string of at most maxBytes bytes; a null string reads as empty.
bool decoderReadString(QDataStream& in, QString& value, quint32 maxBytes)
{
    // QDataStream stores a QString as a 32-bit byte count followed by big-endian UTF-16. Reading
    // it by hand lets the count be checked before memory is taken for it.
    quint32 bytes = 0;
    in >> bytes;
    if (in.status() != QDataStream::Ok)
        return false;
    if (bytes == 0xFFFFFFFFu) {
        value.clear();
        return true;
    }
    // UTF-16 units take two bytes, so an odd count cannot be a string.
    if (bytes > maxBytes || (bytes & 1u))
        return false;
    if (in.device() && in.device()->bytesAvailable() < qint64(bytes))
        return false;
    QByteArray raw(qsizetype(bytes), Qt::Uninitialized);
    if (in.readRawData(raw.data(), int(bytes)) != int(bytes))
        return false;
    value.resize(qsizetype(bytes / 2));
    const uchar* p = reinterpret_cast<const uchar*>(raw.constData());
    // The high byte comes first: 0x00 0x41 becomes U+0041, "A".
    for (quint32 i = 0; i < bytes / 2; ++i)
        value[qsizetype(i)] = QChar(ushort((p[2 * i] << 8) | p[2 * i + 1]));
    return true;
}

// Limit in bytes, so a listing field may hold up to 4096 UTF-16 units.
constexpr quint32 kDecoderMaxField = 8192;

} // namespace

WImageResourceDecoder::WImageResourceDecoder(QObject* parent)
    : QObject(parent)
{
}

WImageResourceDecoder::~WImageResourceDecoder()
{
    delete m_table;
}

// Returns false in every case, so that a loader can record the reason, log it and leave in one
// statement.
bool WImageResourceDecoder::fail(const QString& error)
{
    m_lastError = error;
    W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WImageResourceDecoder: %s", qPrintable(error));
    return false;
}

// References handed out by ResourceListTable() dangle after this call.
void WImageResourceDecoder::Close()
{
    delete m_table;
    m_table = nullptr;
}

// Reserves room at creation, so that loading many packages does not rehash the table again and
// again. The object keeps ownership of what it returns.
WImageResourceDecoder::Table& WImageResourceDecoder::ResourceListTable()
{
    if (!m_table) {
        m_table = new Table;
        m_table->reserve(TOTAL_RESOURCE_FILES);
    }
    return *m_table;
}

bool WImageResourceDecoder::LoadResourceListing(const QString& directory, bool encode)
{
    return LoadResourceListing(directory, ResourceListTable(), encode, true);
}

bool WImageResourceDecoder::LoadResourceFileListing(const QString& file, bool encode)
{
    return LoadResourceListing(file, ResourceListTable(), encode, false);
}

// The first 32 bits are the byte count of the header string: its 50 characters take 100 bytes.
// That cheap test comes first, then the device is rewound to read count and text together. On
// success the device is left behind the header, so callers must seek before parsing.
bool WImageResourceDecoder::isPackage(QIODevice* device)
{
    if (!device || !device->seek(0))
        return false;
    QDataStream in(device);
    in.setVersion(QDataStream::Qt_4_3);
    quint32 first = 0;
    in >> first;
    if (in.status() != QDataStream::Ok || first != 100)
        return false;
    device->seek(0);
    QString header;
    if (!decoderReadString(in, header, 200))
        return false;
    return header.compare(WImageResourceEncoder::RESOURCE_FILE_VER_INFO, Qt::CaseInsensitive) == 0;
}

// Returns true even when no file matched or none was a package; the table is then unchanged. A
// failure stops at the package concerned, so later ones in name order are not read.
bool WImageResourceDecoder::LoadResourceListing(const QString& path, Table& table, bool encode, bool folder)
{
    QString dir;
    QStringList filters;
    QString marker;
    if (folder) {
        dir = path;
        filters << QStringLiteral("*.dat");
        marker = UNKNOWNN_MARKER;
    } else {
        const QFileInfo info(path);
        dir = QDir::fromNativeSeparators(info.absolutePath()) + QLatin1Char('/');
        filters << info.fileName();
        marker = TEMP_MARKER;
    }
    if (!QFileInfo(dir).isDir()) {
        // A picture folder without packages is usual: no error in the log.
        m_lastError = tr("Cannot read the picture packages in \"%1\": the folder does not exist.").arg(path);
        W_TRACER(WLogger::SYSTEM)(WLogger::Info, "WImageResourceDecoder: %s", qPrintable(m_lastError));
        return false;
    }
    // With cache folders known, the marker becomes the cache's own encoding of this folder, so
    // that the keys match the paths the cache asks for. Trailing slashes go because the key is
    // joined with one below.
    if (encode && WResourceCache::hasFolders()) {
        QString folderPath = dir;
        if (!folderPath.endsWith(QLatin1Char('/')))
            folderPath += QLatin1Char('/');
        marker = WResourceCache::encodeGraphicPath(QFileInfo(folderPath).absoluteFilePath() + QLatin1Char('/'), true);
        marker.replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (marker.endsWith(QLatin1Char('/')))
            marker.chop(1);
    }
    // A folder load without cache folders still has the unknown marker here, so its keys stay
    // relative even with encode set.
    const bool markKeys = encode && marker != UNKNOWNN_MARKER;

    const QFileInfoList files = QDir(dir).entryInfoList(filters, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                                                        QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : files) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return fail(tr("Cannot open the picture package \"%1\".").arg(info.absoluteFilePath()));
        if (!isPackage(&file))
            continue;
        file.seek(0);
        QDataStream in(&file);
        in.setVersion(QDataStream::Qt_4_3);
        QString header, release;
        qint64 listingLength = 0, dataLength = 0;
        quint32 count = 0;
        if (!decoderReadString(in, header, 200) || !decoderReadString(in, release, kDecoderMaxField))
            return fail(tr("The picture package \"%1\" is damaged.").arg(info.absoluteFilePath()));
        in >> listingLength >> dataLength >> count;
        if (in.status() != QDataStream::Ok)
            return fail(tr("The picture package \"%1\" is damaged.").arg(info.absoluteFilePath()));
        // Each entry takes at least ten empty strings.
        if (qint64(count) * 40 > file.size() - file.pos())
            return fail(tr("The picture package \"%1\" lists more pictures than it can hold.").arg(info.absoluteFilePath()));
        // The size check above also bounds this reservation: a count of 1000 passes only if at
        // least 40000 bytes remain.
        QList<WResourceFileProperty> entries;
        entries.reserve(qsizetype(count));
        bool damaged = false;
        for (quint32 i = 0; i < count && !damaged; ++i) {
            WResourceFileProperty entry;
            for (int f = 0; f < WResourceFileProperty::MAX_FIELD; ++f) {
                QString value;
                if (!decoderReadString(in, value, kDecoderMaxField)) {
                    damaged = true;
                    break;
                }
                entry.SetField(f, value);
            }
            if (!damaged)
                entries.append(entry);
        }
        if (damaged)
            return fail(tr("The listing of the picture package \"%1\" is damaged.").arg(info.absoluteFilePath()));
        // The picture data begins where the last entry ended. User2 keeps this position, and the
        // offset the encoder stored in User1 counts from it.
        const qint64 dataStart = file.pos();
        const QString packagePath = QDir::fromNativeSeparators(info.absoluteFilePath());
        // Merging waits until the whole listing has been read, so a damaged package adds none of
        // its entries.
        for (WResourceFileProperty& entry : entries) {
            if (markKeys)
                entry.SetRootDir(marker);
            entry.SetUser2(QString::number(dataStart));
            entry.SetUser3(packagePath);
            QString key = entry.GetRelativeFilePath();
            if (markKeys) {
                // A picture directly in the packed folder is listed as
                // ".//name": its key gets a single "/" like any other.
                QString rest = key.mid(key.indexOf(QLatin1Char('/')) + 1);
                while (rest.startsWith(QLatin1Char('/')))
                    rest.remove(0, 1);
                // For example, "./graphics/a/age.wmf" loses everything up to its first slash and
                // becomes the marker followed by "/graphics/a/age.wmf".
                key = marker + QLatin1Char('/') + rest;
            }
            // An entry of a later release stays whatever the file order. Between equal releases
            // with different bytes, the package later in the case-insensitive name order wins.
            auto it = table.find(key);
            if (it == table.end()) {
                table.insert(key, entry);
            } else if (*it != entry
                       && (it->IsOlderReleaseThan(entry)
                           || (it->IsSameReleaseTo(entry) && it->HasDifferentMD5Than(entry)))) {
                *it = entry;
            }
        }
    }
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WImageResourceDecoder.cpp"
