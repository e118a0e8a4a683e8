#include "CVaultrySettings.h"
#include "WSpecialFolders.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

const QString fileName = QStringLiteral("/Pellix/Vantrel_Sp.ini");

QString groupOf(const QString& section)
{
    QString g = section;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return g;
}

// A value of up to 127 characters is readable; a longer one counts as
// unreadable, as a value that does not fit its buffer.
bool readValue(const QString& file, const QString& section, const QString& name, bool* sectionFound, QString* out)
{
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(groupOf(section));
    *sectionFound = !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
    if (!s.contains(name))
        return false;
    const QString v = s.value(name).toString();
    if (v.size() > 127)
        return false;
    *out = v;
    return true;
}

} // namespace

QString CVaultrySettings::UserFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + fileName;
}

QString CVaultrySettings::MachineFile()
{
    return WSpecialFolders::path(WSpecialFolders::SharedApplicationData, false) + fileName;
}

QString CVaultrySettings::ReadUserSetting(const QString& section, const QString& name, const QString& defaultValue)
{
    bool found = false;
    QString v;
    return readValue(UserFile(), section, name, &found, &v) ? v : defaultValue;
}

void CVaultrySettings::WriteUserSetting(const QString& section, const QString& name, const QString& value)
{
    QSettings s(UserFile(), QSettings::IniFormat);
    s.beginGroup(groupOf(section));
    s.setValue(name, value);
}

int CVaultrySettings::ReadMachineInt(const QString& section, const QString& name, int defaultValue)
{
    QSettings s(MachineFile(), QSettings::IniFormat);
    s.beginGroup(groupOf(section));
    bool ok = false;
    const int v = s.value(name).toInt(&ok);
    return ok ? v : defaultValue;
}

QString CVaultrySettings::GetMachinePath(const QString& section, const QString& name, const QString& defaultValue)
{
    bool sectionFound = false;
    QString value;
    if (!readValue(MachineFile(), section, name, &sectionFound, &value)) {
        if (sectionFound)
            return QString();
        value = defaultValue;
    }
    if (value == QLatin1String("use default")) {
        const QString documents = WSpecialFolders::path(WSpecialFolders::SharedDocuments, false);
        const QString programs = WSpecialFolders::path(WSpecialFolders::ProgramFiles, false);
        const auto is = [&](const char* s, const char* n) {
            return section.compare(QLatin1String(s), Qt::CaseInsensitive) == 0
                && name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
        };
        if (name.compare(QLatin1String("Document Path Fixed"), Qt::CaseInsensitive) == 0)
            value = documents + QStringLiteral("/Pellix/Archivos de Vantrel");
        else if (is("Resources\\ResDir2", "path"))
            value = programs + QStringLiteral("/Pellix/Pelresources");
        else if (is("Resources\\ResDir7", "path"))
            value = programs + QStringLiteral("/Pellix/Pellix Pictures");
        else if (is("Resources\\ResDir3", "path"))
            value = documents + QStringLiteral("/Pellix/Archivos de Vantrel/Imágenes de la lista de palabras/MyPics1");
        else if (is("Resources\\ResDir4", "path"))
            value = documents + QStringLiteral("/Pellix/Archivos de Vantrel/Imágenes de la lista de palabras/MyPics2");
    }
    if (value.endsWith(QLatin1Char('\\')) || value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

QString CVaultrySettings::DrawerFolder(int drawer)
{
    return GetMachinePath(QStringLiteral("Resources\\ResDir") + QString::number(drawer), QStringLiteral("path"),
                          QString());
}

QString CVaultrySettings::DrawerAlias(int drawer)
{
    return GetMachinePath(QStringLiteral("Resources\\ResDir") + QString::number(drawer), QStringLiteral("alias"),
                          QString());
}

int CVaultrySettings::DrawerCount()
{
    return ReadMachineInt(QStringLiteral("Resources"), QStringLiteral("numDirs"), 0);
}
