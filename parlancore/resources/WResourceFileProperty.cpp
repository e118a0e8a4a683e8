/*
 * Holds one record about a resource file as a fixed array of MAX_FIELD strings, read from and
 * written to a tab-separated line. Values stay text in the array; sizes and releases are turned
 * into numbers only when a method needs them. The path methods join the directory and file name
 * fields, and the comparison methods set one record against another or against a plain string.
 */
#include "WResourceFileProperty.h"

#include <QRegularExpression>

WResourceFileProperty::WResourceFileProperty(QObject* parent)
    : QObject(parent)
{
}

WResourceFileProperty::WResourceFileProperty(const QString& line, QObject* parent)
    : QObject(parent)
{
    SetFields(line);
}

// The copy gets the same parent as the source, so a non-null parent owns and deletes both.
// Assignment, in contrast, changes only the fields.
WResourceFileProperty::WResourceFileProperty(const WResourceFileProperty& other)
    : QObject(other.parent())
{
    for (int i = 0; i < MAX_FIELD; ++i)
        m_fields[i] = other.m_fields[i];
}

WResourceFileProperty& WResourceFileProperty::operator=(const WResourceFileProperty& other)
{
    if (this != &other)
        for (int i = 0; i < MAX_FIELD; ++i)
            m_fields[i] = other.m_fields[i];
    return *this;
}

WResourceFileProperty::~WResourceFileProperty() = default;

// Trims the value, unlike SetFields, which stores its pieces as they stand. An index out of range
// is ignored.
void WResourceFileProperty::SetField(int field, const QString& value)
{
    if (field >= 0 && field < MAX_FIELD)
        m_fields[field] = value.trimmed();
}

bool WResourceFileProperty::SetFields(const QString& line)
{
    // A run of tabs counts as one separator, so an empty field between two others makes the list
    // too short and the line is refused.
    static const QRegularExpression tabs(QStringLiteral("\t+"));
    const QStringList pieces = line.split(tabs);
    // Checked before anything is stored, so a refused line leaves the earlier fields intact.
    if (pieces.size() != MAX_FIELD)
        return false;
    for (int i = 0; i < MAX_FIELD; ++i)
        m_fields[i] = pieces.at(i);
    return true;
}

QString WResourceFileProperty::GetString() const
{
    QStringList parts;
    for (const QString& f : m_fields)
        parts << f;
    return parts.join(QLatin1Char('\t'));
}

QString WResourceFileProperty::GetField(int field) const
{
    // A bad index yields this literal text, not an empty string, so testing for isEmpty() does not
    // detect it.
    if (field < 0 || field >= MAX_FIELD)
        return QStringLiteral("NULL STRING");
    return m_fields[field];
}

bool WResourceFileProperty::operator==(const WResourceFileProperty& other) const
{
    for (int i = 0; i < MAX_FIELD; ++i)
        if (m_fields[i] != other.m_fields[i])
            return false;
    return true;
}

QString WResourceFileProperty::GetAbsoluteDir() const
{
    QString result = GetRootDir();
    const QString relative = GetField(RelativeDir);
    // Turning "./" into "/" also supplies the separator: root "/data" and relative "./img/cats"
    // give "/data/img/cats".
    if (relative.startsWith(QLatin1String("./")))
        result += QString(relative).replace(QLatin1String("./"), QLatin1String("/"));
    result.replace(QLatin1String("./"), QLatin1String("/"));
    return result;
}

QString WResourceFileProperty::GetAbsoluteFilePath() const
{
    return GetAbsoluteDir() + QLatin1Char('/') + GetFileName();
}

QString WResourceFileProperty::GetRelativeFilePath() const
{
    const QString relative = GetField(RelativeDir);
    if (relative.startsWith(QLatin1String("./")))
        return relative + QLatin1Char('/') + GetFileName();
    return QStringLiteral("./") + relative + QLatin1Char('/') + GetFileName();
}

qint64 WResourceFileProperty::GetFileSize() const
{
    bool ok = false;
    const qint64 v = m_fields[FileSize].toLongLong(&ok);
    return ok ? v : 0;
}

// Compares as numbers, so "9" is older than "10". Text that is not an unsigned number converts to
// 0 and so ranks lowest.
bool WResourceFileProperty::IsOlderReleaseThan(const QString& release) const
{
    return m_fields[ReleaseDate].toUInt() < release.toUInt();
}

bool WResourceFileProperty::IsOlderReleaseThan(const WResourceFileProperty& other) const
{
    return IsOlderReleaseThan(other.m_fields[ReleaseDate]);
}

bool WResourceFileProperty::IsSameReleaseTo(const QString& release) const
{
    return m_fields[ReleaseDate].toUInt() == release.toUInt();
}

bool WResourceFileProperty::IsSameReleaseTo(const WResourceFileProperty& other) const
{
    return IsSameReleaseTo(other.m_fields[ReleaseDate]);
}

// An exact text comparison: the same hash in different letter case counts as different.
bool WResourceFileProperty::HasDifferentMD5Than(const QString& md5) const
{
    return m_fields[MD5Hash] != md5;
}

bool WResourceFileProperty::HasDifferentMD5Than(const WResourceFileProperty& other) const
{
    return HasDifferentMD5Than(other.m_fields[MD5Hash]);
}

// The meta-object code of this class, compiled with it.
#include "moc_WResourceFileProperty.cpp"
