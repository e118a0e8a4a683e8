#include "CResourceInfo.h"

CResourceInfo::CResourceInfo()
{
    AllocatePaths();
}

CResourceInfo::CResourceInfo(const CResourceInfo& other)
{
    AllocatePaths();
    Assign(other);
}

CResourceInfo& CResourceInfo::operator=(const CResourceInfo& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

CResourceInfo::~CResourceInfo()
{
    FreePaths();
}

void CResourceInfo::AllocatePaths()
{
    if (!m_paths)
        m_paths = new QString[FieldCount];
}

void CResourceInfo::FreePaths()
{
    delete[] m_paths;
    m_paths = nullptr;
}

void CResourceInfo::Assign(const CResourceInfo& other)
{
    for (int i = 0; i < FieldCount; ++i)
        m_paths[i] = other.m_paths[i];
}

void CResourceInfo::SetField(int index, const QString& text)
{
    if (index >= 0 && index < FieldCount)
        m_paths[index] = text;
}

void CResourceInfo::SetFields(const QString& line)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    for (int i = 0; i < parts.size() && i < FieldCount; ++i)
        m_paths[i] = parts.at(i);
}

void CResourceInfo::SetFilesize(qint64 size)
{
    SetField(FileSize, QString::number(qint32(quint32(quint64(size) & 0xFFFFFFFFu))));
}

void CResourceInfo::SetReleaseDate(quint32 date)
{
    SetField(ReleaseDate, QString::number(qint32(date)));
}

QString CResourceInfo::GetString() const
{
    QStringList parts;
    for (int i = 0; i < FieldCount; ++i)
        parts << m_paths[i];
    return parts.join(QLatin1Char('\t'));
}

QString CResourceInfo::GetField(int index) const
{
    if (index < 0 || index >= FieldCount)
        return QStringLiteral("NULL STRING");
    return m_paths[index];
}

bool CResourceInfo::operator==(const CResourceInfo& other) const
{
    for (int i = 0; i < FieldCount; ++i)
        if (m_paths[i] != other.m_paths[i])
            return false;
    return true;
}

QString CResourceInfo::GetAbsoluteDir() const
{
    QString s = m_paths[RootDir];
    if (m_paths[RelativeDir].startsWith(QLatin1String("./")))
        s += m_paths[RelativeDir].mid(1);
    int at = 0;
    while ((at = s.indexOf(QLatin1String("./"))) >= 0)
        s.remove(at, 1);
    return s;
}

QString CResourceInfo::GetAbsoluteFilePath() const
{
    return GetAbsoluteDir() + QLatin1Char('/') + m_paths[FileName];
}

QString CResourceInfo::GetRelativeFilePath() const
{
    if (m_paths[RelativeDir].startsWith(QLatin1String("./")))
        return m_paths[RelativeDir] + QLatin1Char('/') + m_paths[FileName];
    return QStringLiteral("./") + m_paths[RelativeDir] + QLatin1Char('/') + m_paths[FileName];
}

qint64 CResourceInfo::GetFileSize() const
{
    bool ok = false;
    const qint64 v = m_paths[FileSize].trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

quint32 CResourceInfo::ParseUnsigned(const QString& text)
{
    QString t = text.trimmed();
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    } else if (t.size() > 1 && t.startsWith(QLatin1Char('0'))) {
        base = 8;
        t = t.mid(1);
    }
    // The longest run of digits of the base, as strtoul reads it.
    int n = 0;
    while (n < t.size()) {
        const int d = t.at(n).isDigit() ? t.at(n).digitValue()
                      : (base == 16 && t.at(n).toLower() >= QLatin1Char('a') && t.at(n).toLower() <= QLatin1Char('f'))
                          ? t.at(n).toLower().unicode() - 'a' + 10
                          : -1;
        if (d < 0 || d >= base)
            break;
        ++n;
    }
    if (n == 0)
        return 0;
    bool ok = false;
    const qulonglong v = t.left(n).toULongLong(&ok, base);
    if (!ok || v > 0xFFFFFFFFull)
        return 0xFFFFFFFFu;
    return quint32(v);
}

bool CResourceInfo::IsOlderReleaseThan(const QString& date) const
{
    return ParseUnsigned(m_paths[ReleaseDate]) < ParseUnsigned(date);
}

bool CResourceInfo::IsOlderReleaseThan(const CResourceInfo& other) const
{
    return IsOlderReleaseThan(other.m_paths[ReleaseDate]);
}

bool CResourceInfo::IsSameReleaseTo(const QString& date) const
{
    return ParseUnsigned(m_paths[ReleaseDate]) == ParseUnsigned(date);
}

bool CResourceInfo::IsSameReleaseTo(const CResourceInfo& other) const
{
    return IsSameReleaseTo(other.m_paths[ReleaseDate]);
}

bool CResourceInfo::HasDifferentMD5Than(const QString& hash) const
{
    return m_paths[Md5Hash] != hash;
}

bool CResourceInfo::HasDifferentMD5Than(const CResourceInfo& other) const
{
    return HasDifferentMD5Than(other.m_paths[Md5Hash]);
}
