#include "CResourceIndex.h"
#include "CAppEnvironment.h"
#include "CLocalPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const PackageHeader = "PELLIX_IMG_RESOURCEFILE_2007_QUILLPAGE_VERSION_100";

// Big-endian reads from an open package; false at the end of the data.
class PackageReader
{
public:
    explicit PackageReader(QFile& file) : m_file(file) {}
    bool u32(quint32& v)
    {
        uchar b[4];
        if (m_file.read(reinterpret_cast<char*>(b), 4) != 4)
            return false;
        v = (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
        return true;
    }
    bool skip(qint64 n) { return n >= 0 && m_file.pos() + n <= m_file.size() && m_file.seek(m_file.pos() + n); }
    // A length-prefixed UTF-16BE text; a length of zero or below is empty.
    // A text running past the end keeps what is there.
    bool text(QString& out)
    {
        out.clear();
        quint32 raw = 0;
        if (!u32(raw))
            return false;
        const qint32 length = qint32(raw);
        if (length <= 0)
            return true;
        const qint64 available = m_file.size() - m_file.pos();
        const QByteArray bytes = m_file.read(qMin<qint64>(length, available));
        const qsizetype units = bytes.size() / 2;
        out.reserve(units);
        for (qsizetype i = 0; i < units; ++i) {
            const ushort u = ushort((uchar(bytes.at(2 * i)) << 8) | uchar(bytes.at(2 * i + 1)));
            if (u == 0)
                break;
            out.append(QChar(u));
        }
        return bytes.size() == length;
    }

private:
    QFile& m_file;
};

} // namespace

CResourceIndex::CResourceIndex()
    : m_strFolder2(QStringLiteral("UNKNOWN_PATH")), m_strFolder1(QStringLiteral("UNKNOWN_PATH"))
{
}

CResourceIndex::~CResourceIndex()
{
    delete m_pEntries;
}

bool CResourceIndex::AddFolder(const QString& folder, int folderNumber)
{
    if (!m_pEntries)
        m_pEntries = new QMap<QString, CResourceInfo>;
    const bool ok = ReadFolder(folder, *m_pEntries);
    if (ok) {
        if (folderNumber == 2)
            m_strFolder2 = folder;
        else if (folderNumber == 1)
            m_strFolder1 = folder;
    }
    return ok;
}

QString CResourceIndex::EncodeResourceFolder(const QString& path)
{
    QString p = path.toLower();
    const int numbers[] = {1, 2, 7};
    for (int n : numbers) {
        QString f = CAppEnvironment::ResourceRoot(n);
        if (f.isEmpty())
            continue;
        f.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (!f.endsWith(QLatin1Char('\\')))
            f += QLatin1Char('\\');
        f = f.toLower();
        if (p.contains(f)) {
            p.replace(f, QString::number(n) + QLatin1Char('\\'));
            break;
        }
    }
    return p;
}

bool CResourceIndex::IsSafeRelativePath(const QString& path)
{
    const QString s = CLocalPath::toSlashes(path);
    if (s.isEmpty() || s.startsWith(QLatin1Char('/')) || s.contains(QLatin1Char(':')) || s.contains(QChar(0)))
        return false;
    const QStringList parts = s.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    for (const QString& part : parts)
        if (part == QLatin1String(".."))
            return false;
    return true;
}

bool CResourceIndex::ReadFolder(const QString& folder, QMap<QString, CResourceInfo>& map)
{
    if (folder.isEmpty())
        return false;
    QString withSlash = folder;
    withSlash.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!withSlash.endsWith(QLatin1Char('\\')))
        withSlash += QLatin1Char('\\');
    QString code = EncodeResourceFolder(withSlash);
    if (code.endsWith(QLatin1Char('\\')))
        code.chop(1);

    const QString local = CLocalPath::find(folder);
    QDir dir(local);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.dat"), QStringLiteral("*.DAT"), QStringLiteral("*.Dat")}, QDir::Files,
                          QDir::Name);
    for (const QFileInfo& info : files) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        PackageReader in(file);
        quint32 headerLength = 0;
        if (!in.u32(headerLength) || headerLength != 100)
            continue;
        const QByteArray headerBytes = file.read(100);
        if (headerBytes.size() != 100)
            continue;
        QString header;
        for (int i = 0; i < 50; ++i)
            header.append(QChar(ushort((uchar(headerBytes.at(2 * i)) << 8) | uchar(headerBytes.at(2 * i + 1)))));
        if (header.compare(QLatin1String(PackageHeader), Qt::CaseInsensitive) != 0)
            continue;
        QString description;
        in.text(description);
        if (!in.skip(16))
            continue;
        quint32 count = 0;
        if (!in.u32(count))
            continue;
        QList<CResourceInfo> records;
        for (quint32 r = 0; r < count && !file.atEnd(); ++r) {
            CResourceInfo record;
            for (int fieldIndex = 0; fieldIndex < CResourceInfo::FieldCount; ++fieldIndex) {
                QString field;
                in.text(field);
                record.SetField(fieldIndex, field);
            }
            records.append(record);
        }
        const QString dataStart = QString::number(qint32(quint32(file.pos())));
        const QString packagePath = info.absoluteFilePath();
        for (CResourceInfo& record : records) {
            record.SetRootDir(code);
            record.SetUser2(dataStart);
            record.SetUser3(packagePath);
            QString relative = record.GetRelativeFilePath();
            relative = relative.mid(relative.indexOf(QLatin1Char('/')) + 1);
            const QString key = code + QLatin1Char('/') + relative;
            auto it = map.find(key);
            if (it == map.end()) {
                map.insert(key, record);
            } else if (!(it.value() == record)) {
                if (it.value().IsOlderReleaseThan(record)
                    || (it.value().IsSameReleaseTo(record) && it.value().HasDifferentMD5Than(record)))
                    it.value() = record;
            }
        }
    }
    return true;
}

bool CResourceIndex::HasEntries() const
{
    return m_pEntries && !m_pEntries->isEmpty();
}

bool CResourceIndex::Contains(const QString& key) const
{
    return m_pEntries && m_pEntries->contains(key);
}

CResourceInfo CResourceIndex::GetRecord(const QString& key) const
{
    return m_pEntries ? m_pEntries->value(key) : CResourceInfo();
}

bool CResourceIndex::ExtractPicture(const QString& key, const QString& fileName, const QString& folder)
{
    if (!Contains(key) || !IsSafeRelativePath(fileName) || fileName.contains(QLatin1Char('/'))
        || fileName.contains(QLatin1Char('\\')))
        return false;
    const CResourceInfo record = GetRecord(key);
    const quint32 position = CResourceInfo::ParseUnsigned(record.GetUser2());
    const quint32 offset = CResourceInfo::ParseUnsigned(record.GetUser1());
    if (position == 0xFFFFFFFFu || offset == 0xFFFFFFFFu)
        return false;
    const qint64 start = qint64(position) + qint64(offset);
    if (start >= 0x80000000LL)
        return false;
    const qint64 size = qint64(quint32(quint64(record.GetFileSize()) & 0xFFFFFFFFu));
    QFile package(record.GetUser3());
    if (!package.open(QIODevice::ReadOnly))
        return false;
    // The whole picture must be in the package: a short read is a failure,
    // not a picture with a zero-filled tail.
    if (start + size > package.size() || !package.seek(start))
        return false;
    const QByteArray bytes = package.read(size);
    if (bytes.size() != size)
        return false;
    QString target = folder;
    if (!target.endsWith(QLatin1Char('/')) && !target.endsWith(QLatin1Char('\\')))
        target += QLatin1Char('/');
    QFile out(CLocalPath::toSlashes(target + fileName));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (out.write(bytes) != bytes.size()) {
        out.close();
        out.remove();
        return false;
    }
    return true;
}
