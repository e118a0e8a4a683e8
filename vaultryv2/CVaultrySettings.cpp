/*
 * Reads and writes the program's settings in INI files, one for the user and one for the machine.
 * While the machine file does not exist, a table in memory filled by UseInstalledDrawers answers
 * in its place; once the file exists, the table is ignored. Readers go through readValue or
 * ReadMachineInt, which make that choice at every call. GetMachinePath adds the rules for folders,
 * and the drawer functions are short forms of it. UseInstalledDrawers must therefore run before
 * drawers are asked for on a computer without the machine file.
 */
#include "CVaultrySettings.h"
#include "CKnownFolders.h"
#include "WSpecialFolders.h"

#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Starts with a slash because it is appended directly to a folder.
const QString fileName = QStringLiteral("/Pellix/Vantrel_Sp.ini");

// The installed drawers, by lower-case section and value name, that serve
// while no machine file exists.
QHash<QString, QString>& installed()
{
    static QHash<QString, QString> values;
    return values;
}

// Resources\ResDir2 and path give resources\resdir2|path. Lower case makes lookups ignore case,
// and the bar ends the section, so ResDir1 is not taken for the start of ResDir10.
QString installedKey(const QString& section, const QString& name)
{
    return section.toLower() + QLatin1Char('|') + name.toLower();
}

// Reports the section apart from the value, as enterGroup does for a file, because GetMachinePath
// treats a missing section and a missing value differently.
bool readInstalled(const QString& section, const QString& name, bool* sectionFound, QString* out)
{
    const QHash<QString, QString>& values = installed();
    *sectionFound = false;
    const QString prefix = section.toLower() + QLatin1Char('|');
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key().startsWith(prefix))
            *sectionFound = true;
    const auto it = values.constFind(installedKey(section, name));
    if (it == values.constEnd())
        return false;
    *out = it.value();
    return true;
}

// QSettings nests groups by forward slashes, so Resources\ResDir2 has to become Resources/ResDir2
// to be written as a group within a group.
QString groupOf(const QString& section)
{
    QString g = section;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return g;
}

// Sections and value names are found whatever their case, as in the
// registry the program's values came from.
bool enterGroup(QSettings& s, const QString& section)
{
    // Goes down one level per part; childGroups lists only the groups of the level reached. On
    // failure the levels already entered stay open, so the QSettings object should not be used for
    // another lookup.
    for (const QString& part : section.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        QString found;
        for (const QString& g : s.childGroups())
            if (g.compare(part, Qt::CaseInsensitive) == 0)
                found = g;
        if (found.isEmpty())
            return false;
        s.beginGroup(found);
    }
    return true;
}

// Returns the name as the file spells it, since value() may need that exact spelling; empty when
// there is none.
QString keyOf(QSettings& s, const QString& name)
{
    for (const QString& k : s.childKeys())
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return QString();
}

// A value of up to 127 characters is readable; a longer one counts as
// unreadable, as a value that does not fit its buffer.
bool readValue(const QString& file, const QString& section, const QString& name, bool* sectionFound, QString* out)
{
    // The table stands in for the machine file only. User settings are still read from their own
    // file.
    if (!installed().isEmpty() && !QFileInfo::exists(file) && file == CVaultrySettings::MachineFile())
        return readInstalled(section, name, sectionFound, out);
    QSettings s(file, QSettings::IniFormat);
    *sectionFound = enterGroup(s, section);
    if (!*sectionFound)
        return false;
    const QString key = keyOf(s, name);
    if (key.isEmpty())
        return false;
    const QString v = s.value(key).toString();
    // The section has been reported as found by now, so for an overlong value GetMachinePath
    // returns an empty text and not its default.
    if (v.size() > 127)
        return false;
    *out = v;
    return true;
}

} // namespace

QString CVaultrySettings::UserFile()
{
    // The folder the suite keeps the user's registry values in, when one is
    // named; else the user's configuration folder.
    const QString own = qEnvironmentVariable("PARLANCE_USER_CONFIG_DIR");
    if (!own.isEmpty())
        return own + QStringLiteral("/Vantrel_Sp.ini");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + fileName;
}

QString CVaultrySettings::MachineFile()
{
    // The machine's settings are the administrator's: read where they are
    // kept for every user, whether or not this user may write there.
    return WSpecialFolders::pathToRead(WSpecialFolders::SharedApplicationData) + fileName;
}

// The default covers a missing file, section or value and an overlong value alike.
QString CVaultrySettings::ReadUserSetting(const QString& section, const QString& name, const QString& defaultValue)
{
    bool found = false;
    QString v;
    return readValue(UserFile(), section, name, &found, &v) ? v : defaultValue;
}

// The value reaches the disk at the latest when s is destroyed at the end of the function, so a
// later read with a new QSettings sees it.
void CVaultrySettings::WriteUserSetting(const QString& section, const QString& name, const QString& value)
{
    QSettings s(UserFile(), QSettings::IniFormat);
    s.beginGroup(groupOf(section));
    s.setValue(name, value);
}

// Replaces whatever an earlier call left. An empty program folder leaves the table empty, which
// sends the readers to the machine file even when it is missing, and so to their defaults.
void CVaultrySettings::UseInstalledDrawers(const QString& programFolder)
{
    QHash<QString, QString>& values = installed();
    values.clear();
    if (programFolder.isEmpty())
        return;
    const QHash<QString, QString> folders = CKnownFolders::Read(programFolder);
    const struct {
        int drawer;
        const char* id;
        const char* alias;
    } drawers[] = {{1, "ThirdPartyResources", "Otros recursos"},
                   {2, "PelResources", "Recursos de Pellix"},
                   {3, "LegacyPellixMyPics1", "Mis imágenes 1"},
                   {4, "LegacyPellixMyPics2", "Mis imágenes 2"},
                   {7, "PellixPictures", "Imágenes de Pellix"}};
    for (const auto& d : drawers) {
        // Only the folders the installation has.
        const QString folder = folders.value(QLatin1String(d.id));
        // A drawer skipped here gets no section at all, so its folder and alias read as the
        // caller's default, empty for DrawerFolder and DrawerAlias.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            continue;
        const QString section = QStringLiteral("Resources\\ResDir") + QString::number(d.drawer);
        values.insert(installedKey(section, QStringLiteral("path")), folder);
        values.insert(installedKey(section, QStringLiteral("alias")), QString::fromUtf8(d.alias));
    }
    // This is the highest drawer number, not the number of drawers: loops run from 1 to 7 and must
    // pass over those without a folder, such as 5 and 6. It is stored even when no folder was
    // found, so the table is then not empty.
    values.insert(installedKey(QStringLiteral("Resources"), QStringLiteral("numDirs")), QStringLiteral("7"));
}

// Chooses between table and file as readValue does. The flag ok stays false for a missing value
// and for text that is no whole number, so both give the default, while a stored 0 is returned as
// 0.
int CVaultrySettings::ReadMachineInt(const QString& section, const QString& name, int defaultValue)
{
    if (!installed().isEmpty() && !QFileInfo::exists(MachineFile())) {
        bool found = false;
        QString v;
        bool ok = false;
        const int n = readInstalled(section, name, &found, &v) ? v.toInt(&ok) : 0;
        return ok ? n : defaultValue;
    }
    QSettings s(MachineFile(), QSettings::IniFormat);
    if (!enterGroup(s, section))
        return defaultValue;
    const QString key = keyOf(s, name);
    bool ok = false;
    const int v = key.isEmpty() ? 0 : s.value(key).toInt(&ok);
    return ok ? v : defaultValue;
}

// A readable value is used, a missing section gives defaultValue, and a section without a readable
// value gives an empty text. The marker "use default" is then replaced by a standard folder for
// the names listed below.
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
        const QString documents = WSpecialFolders::pathToRead(WSpecialFolders::SharedDocuments);
        const QString programs = WSpecialFolders::path(WSpecialFolders::ProgramFiles, false);
        const auto is = [&](const char* s, const char* n) {
            return section.compare(QLatin1String(s), Qt::CaseInsensitive) == 0
                && name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
        };
        // This name is recognised in any section; the drawer paths below must match in section and
        // name.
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
    // Takes off one closing separator, so /res/ becomes /res. Callers add their own slash, and
    // MakeStoredPicturePath counts on exactly one separator following the folder.
    if (value.endsWith(QLatin1Char('\\')) || value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

// Empty when the drawer is not set up; MakeStoredPicturePath skips such drawers.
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

// With no setting the count is 0, so a loop over the drawers does nothing and
// MakeStoredPicturePath returns an empty text.
int CVaultrySettings::DrawerCount()
{
    return ReadMachineInt(QStringLiteral("Resources"), QStringLiteral("numDirs"), 0);
}
