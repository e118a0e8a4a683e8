/*
 * Holds one cue as a mode plus the texts that mode uses, and saves and loads it as XML. The mode
 * decides which fields are written, read back and shown by auditoryField(). Sound paths under the
 * sound resources folder are stored with a marker in place of the folder, and loading puts the
 * current folder back, so a saved cue still resolves when that folder has moved.
 */
#include "WAuditoryScanInfo.h"

#include "WCommandFolders.h"
#include "WXmlSerializer.h"

#include <QFileInfo>

const QString WAuditoryScanInfo::m_szPelresourcesSoundDirMarker = QStringLiteral("$(PelresSoundDir)");

WAuditoryScanInfo::WAuditoryScanInfo(QObject* parent)
    : QObject(parent)
{
    initialize();
}

// A QObject cannot be copied, so this builds a new one under the same parent; signal connections
// do not come along.
WAuditoryScanInfo::WAuditoryScanInfo(const WAuditoryScanInfo& other)
    : QObject(other.parent())
{
    initialize();
    copy(other);
}

WAuditoryScanInfo& WAuditoryScanInfo::operator=(const WAuditoryScanInfo& other)
{
    // On self-assignment, initialize() would wipe the fields before copy() could read them.
    if (this != &other) {
        initialize();
        copy(other);
    }
    return *this;
}

WAuditoryScanInfo::~WAuditoryScanInfo() = default;

void WAuditoryScanInfo::initialize()
{
    m_mode = AuditoryInvalid;
    m_customText = QStringLiteral("INVALID");
    m_displayFilename.clear();
    m_soundFile.clear();
}

void WAuditoryScanInfo::copy(const WAuditoryScanInfo& other)
{
    m_mode = other.m_mode;
    m_customText = other.m_customText;
    m_displayFilename = other.m_displayFilename;
    m_soundFile = other.m_soundFile;
}

void WAuditoryScanInfo::clear()
{
    m_mode = AuditoryCellText;
    m_customText.clear();
    m_displayFilename.clear();
    m_soundFile.clear();
}

void WAuditoryScanInfo::setSoundFile(const QString& path)
{
    const QFileInfo info(path);
    // A missing file or a directory leaves the previous names in place.
    if (!info.exists() || !info.isFile())
        return;
    m_displayFilename = info.fileName();
    // The absolute path lets encodeFilename() find the resources folder in it, even when a
    // relative path was given.
    m_soundFile = info.absoluteFilePath();
}

QString WAuditoryScanInfo::auditoryField() const
{
    switch (m_mode) {
    case AuditoryCellText:
        return QString();
    case AuditoryCustomText:
        return m_customText;
    case AuditorySoundFile:
        return m_displayFilename;
    // Modes are plain ints compared as whole values, not as flags, so a combination such as 2 + 4
    // = 6 also ends here.
    default:
        return QStringLiteral("INVALID");
    }
}

QString WAuditoryScanInfo::encodeFilename(const QString& path)
{
    QString folder = WCommandFolders::path(WDir::SoundResources);
    // The slash is dropped so that it stays in the path: with folder "/res/sounds/",
    // "/res/sounds/a.wav" becomes "$(PelresSoundDir)/a.wav".
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // The empty test is needed because every string contains the empty string, and replacing it
    // would insert the marker between all characters.
    if (folder.isEmpty() || !path.contains(folder, Qt::CaseSensitive))
        return path;
    QString encoded = path;
    return encoded.replace(folder, m_szPelresourcesSoundDirMarker, Qt::CaseInsensitive);
}

QString WAuditoryScanInfo::decodeFilename(const QString& path)
{
    if (!path.contains(m_szPelresourcesSoundDirMarker, Qt::CaseSensitive))
        return path;
    QString folder = WCommandFolders::path(WDir::SoundResources);
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    QString decoded = path;
    return decoded.replace(m_szPelresourcesSoundDirMarker, folder, Qt::CaseInsensitive);
}

void WAuditoryScanInfo::saveData(WXmlSerializer& s) const
{
    const QDomElement remembered = s.currentNode();
    s.setCurrentNode(s.addSubtag(QStringLiteral("AuditoryData")));
    s.addDataItem(QStringLiteral("mode"), m_mode);
    if (m_mode == AuditorySoundFile) {
        s.addDataItem(QStringLiteral("filename"), m_displayFilename, !m_displayFilename.isEmpty());
        const QString encoded = encodeFilename(m_soundFile);
        s.addDataItem(QStringLiteral("soundFile"), encoded, !encoded.isEmpty());
    } else {
        s.addDataItem(QStringLiteral("data"), m_customText, m_mode == AuditoryCustomText && !m_customText.isEmpty());
    }
    s.setCurrentNode(remembered);
}

bool WAuditoryScanInfo::loadData(WXmlSerializer& s)
{
    const QDomElement remembered = s.currentNode();
    bool ok = s.loadSubtag(QStringLiteral("AuditoryData"));
    int mode = m_mode;
    ok = ok && s.loadDataItem(QStringLiteral("mode"), mode);
    // The mode is taken as soon as it is read, so a false result further down can leave the new
    // mode beside older texts.
    if (ok)
        m_mode = mode;
    if (ok && m_mode == AuditoryCustomText) {
        QString text;
        const bool found = s.loadDataItem(QStringLiteral("data"), text);
        if (found)
            m_customText = text;
        ok = found;
    } else if (ok && m_mode == AuditorySoundFile) {
        QString display;
        const bool gotName = s.loadDataItem(QStringLiteral("filename"), display);
        // Backslashes become slashes, so "a\b.wav" is shown as "a/b.wav".
        if (gotName)
            m_displayFilename = QString(display).replace(QLatin1Char('\\'), QLatin1Char('/'));
        QString stored;
        const bool gotFile = s.loadDataItem(QStringLiteral("soundFile"), stored);
        if (gotFile)
            m_soundFile = decodeFilename(stored);
        ok = gotName && gotFile;
    }
    // Reached on failure too, so the caller finds the serializer on the element it left.
    s.setCurrentNode(remembered);
    return ok;
}

#include "moc_WAuditoryScanInfo.cpp"
