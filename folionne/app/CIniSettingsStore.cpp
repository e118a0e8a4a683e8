/*
 * Layers two INI files: a read tries the user's file first and falls back to the machine's, while
 * writes go only to the user's. The machine's file is optional, so m_machine may be null and is
 * tested before it is used. The two static functions work out the usual paths and open nothing.
 */
#include "CIniSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const char* const relativeName = "Pellix/Vantrel_Sp/Folionne.ini";
}

CIniSettingsStore::CIniSettingsStore(const QString& userFile, const QString& machineFile)
    : m_user(std::make_unique<QSettings>(userFile, QSettings::IniFormat))
{
    // QSettings would accept a missing file without complaint, so the check is what keeps
    // m_machine null. A file that appears later is not picked up by this store.
    if (!machineFile.isEmpty() && QFileInfo::exists(machineFile))
        m_machine = std::make_unique<QSettings>(machineFile, QSettings::IniFormat);
}

CIniSettingsStore::~CIniSettingsStore()
{
    m_user->sync();
}

bool CIniSettingsStore::contains(const QString& key) const
{
    return m_user->contains(key) || (m_machine && m_machine->contains(key));
}

QString CIniSettingsStore::value(const QString& key) const
{
    // Presence decides, not content: a key the user's file holds with empty text still hides the
    // machine's value.
    if (m_user->contains(key))
        return m_user->value(key).toString();
    return m_machine ? m_machine->value(key).toString() : QString();
}

void CIniSettingsStore::setValue(const QString& key, const QString& value)
{
    m_user->setValue(key, value);
}

QString CIniSettingsStore::sharedValue(const QString& key) const
{
    // The user's file is not consulted, so a user's own value does not change the answer.
    return m_machine && m_machine->contains(key) ? m_machine->value(key).toString() : QString();
}

void CIniSettingsStore::sync()
{
    m_user->sync();
}

QString CIniSettingsStore::fileName() const
{
    return m_user->fileName();
}

QString CIniSettingsStore::DefaultUserFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QLatin1Char('/') + QLatin1String(relativeName);
}

QString CIniSettingsStore::DefaultMachineFile()
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The first location is the user's own; the machine's follow.
    for (int i = 1; i < folders.size(); ++i) {
        const QString f = folders.at(i) + QLatin1Char('/') + QLatin1String(relativeName);
        if (QFileInfo::exists(f))
            return f;
    }
    return QString();
}
