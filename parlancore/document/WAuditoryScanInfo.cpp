#include "WAuditoryScanInfo.h"

#include "WXmlSerializer.h"

#include <QDomElement>

WAuditoryScanInfo::WAuditoryScanInfo(QObject* parent) : QObject(parent) {}

WAuditoryScanInfo::WAuditoryScanInfo(const WAuditoryScanInfo& other) : QObject(nullptr)
{
    *this = other;
}

WAuditoryScanInfo& WAuditoryScanInfo::operator=(const WAuditoryScanInfo& other)
{
    m_mode = other.m_mode;
    m_customText = other.m_customText;
    m_displayFilename = other.m_displayFilename;
    m_soundFile = other.m_soundFile;
    return *this;
}

WAuditoryScanInfo::~WAuditoryScanInfo() = default;

void WAuditoryScanInfo::setSoundFile(const QString& file, const QString& displayName)
{
    m_soundFile = file;
    m_displayFilename = displayName;
}

QString WAuditoryScanInfo::auditoryField() const
{
    switch (m_mode) {
    case None:
        return QStringLiteral("INVALID");
    case CustomText:
        return m_customText;
    case SoundFile:
        return m_displayFilename;
    default:
        return QString();
    }
}

void WAuditoryScanInfo::reset()
{
    m_mode = None;
    m_customText = QStringLiteral("INVALID");
    m_displayFilename.clear();
    m_soundFile.clear();
}

void WAuditoryScanInfo::clear()
{
    m_mode = CellText;
    m_customText.clear();
    m_displayFilename.clear();
    m_soundFile.clear();
}

void WAuditoryScanInfo::saveData(WXmlSerializer& s) const
{
    const QDomElement node = s.currentNode();
    s.setCurrentNode(s.addSubtag(QStringLiteral("AuditoryData")));
    s.addDataItem(QStringLiteral("mode"), m_mode);
    if (m_mode == SoundFile) {
        s.addDataItem(QStringLiteral("filename"), m_displayFilename, !m_displayFilename.isEmpty());
        s.addDataItem(QStringLiteral("soundFile"), m_soundFile, !m_soundFile.isEmpty());
    } else {
        s.addDataItem(QStringLiteral("data"), m_customText, m_mode == CustomText && !m_customText.isEmpty());
    }
    s.setCurrentNode(node);
}

bool WAuditoryScanInfo::loadData(WXmlSerializer& s)
{
    const QDomElement node = s.currentNode();
    bool ok = s.loadSubtag(QStringLiteral("AuditoryData"));
    int mode = m_mode;
    ok = ok && s.loadDataItem(QStringLiteral("mode"), mode);
    if (ok)
        m_mode = mode;
    if (ok && m_mode == CustomText) {
        ok = s.loadDataItem(QStringLiteral("data"), m_customText);
    } else if (ok && m_mode == SoundFile) {
        ok = s.loadDataItem(QStringLiteral("filename"), m_displayFilename);
        m_displayFilename.replace(QLatin1Char('\\'), QLatin1Char('/'));
        ok = s.loadDataItem(QStringLiteral("soundFile"), m_soundFile) && ok;
    }
    s.setCurrentNode(node);
    return ok;
}

#include "moc_WAuditoryScanInfo.cpp"
