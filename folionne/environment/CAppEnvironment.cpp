/*
 * Keeps the program's settings and folder locations in one process-wide state and turns stored
 * picture references into file paths. Settings are found under a key built from section and name,
 * and the profile readers let run-only values cover stored ones. A numbered picture reference is
 * resolved against that folder's root: for folders 1 and 2 the picture package comes first, then
 * the disk, then the shared folder. The relative-path functions go the other way, from a full path
 * to a numbered reference. Lookups read the state as it is at that moment, so folders must be set
 * before paths are resolved.
 */
#include "CAppEnvironment.h"
#include "CAppContext.h"
#include "CLocalPath.h"
#include "CResourceIndex.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// The settings store used while no other has been set; its values live in memory and end with the
// process.
class MemoryStore : public CSettingsStore
{
public:
    bool contains(const QString& key) const override { return m_values.contains(key); }
    QString value(const QString& key) const override { return m_values.value(key); }
    void setValue(const QString& key, const QString& value) override { m_values.insert(key, value); }
    void clear() { m_values.clear(); }

private:
    QHash<QString, QString> m_values;
};

struct EnvironmentState {
    MemoryStore memory;
    // Not owned: it is never deleted here, so whoever sets it must keep it alive while settings
    // are read or written.
    CSettingsStore* store = nullptr;
    QHash<QString, QString> knownFolders;
    QHash<QString, QString> shared;
    // Values changed for the rest of the run only (never stored).
    QHash<QString, QString> current;
    QString tempFolder;
};

EnvironmentState& state()
{
    // Created on first use, so it is ready even when another static object's constructor asks for
    // a setting.
    static EnvironmentState s;
    return s;
}

// Joins the cleaned section and name: "Resources\ResDir2" and "path" give
// "Resources/ResDir2/path". An empty name gives the section alone, without a slash at the end.
QString settingKey(const QString& section, const QString& name)
{
    const QString s = CAppEnvironment::MakeSettingKey(section);
    const QString n = CAppEnvironment::MakeSettingKey(name);
    return n.isEmpty() ? s : s + QLatin1Char('/') + n;
}

// An empty folder stays empty; adding a separator would turn "no folder" into a root path.
QString withBackslash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('\\');
}

} // namespace

void CAppEnvironment::SetSettingsStore(CSettingsStore* store)
{
    state().store = store;
}

CSettingsStore& CAppEnvironment::Settings()
{
    return state().store ? *state().store : state().memory;
}

void CAppEnvironment::SetKnownFolder(const QString& name, const QString& path)
{
    state().knownFolders.insert(name, path);
}

void CAppEnvironment::SetSharedResourceValue(const QString& entry, const QString& path)
{
    // The entry name is lower-cased here and again in GetSharedResourceValue, so both must change
    // together.
    state().shared.insert(entry.toLower(), path);
}

void CAppEnvironment::SetTempFolder(const QString& path)
{
    state().tempFolder = path;
}

// Empties the memory store, the folders and the run-only values. A store given to SetSettingsStore
// stays in place and keeps its contents.
void CAppEnvironment::Reset()
{
    state().memory.clear();
    state().knownFolders.clear();
    state().shared.clear();
    state().current.clear();
    state().tempFolder.clear();
}

// Drops spaces and round brackets and turns backslashes into slashes, so "App Path" becomes
// "AppPath". Letter case is kept. Changing these rules would make values already stored under the
// old keys unreachable.
QString CAppEnvironment::MakeSettingKey(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('('));
    s.remove(QLatin1Char(')'));
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

// Looks in the known folders first and in the settings store after that. An empty value counts as
// missing and gives the default. Values from SetCurrentValue are not consulted here, unlike in
// GetProfileString.
QString CAppEnvironment::GetPath(const QString& section, const QString& name, const QString& defaultValue, int)
{
    static const char* const known[][2] = {{"resources\\resdir1", "ThirdPartyResources"},
                                           {"resources\\resdir2", "PelResources"},
                                           {"resources\\resdir3", "LegacyPellixMyPics1"},
                                           {"resources\\resdir4", "LegacyPellixMyPics2"},
                                           {"resources\\resdir7", "PellixPictures"}};
    if (name.compare(QLatin1String("path"), Qt::CaseInsensitive) == 0) {
        const QString lower = section.toLower();
        for (const auto& k : known) {
            // For these five sections the known folder alone decides: when it is not set the
            // default is returned at once and the settings store is not asked.
            if (lower == QLatin1String(k[0])) {
                const QString v = state().knownFolders.value(QLatin1String(k[1]));
                return v.isEmpty() ? defaultValue : v;
            }
        }
    }
    // The program's folder and the shared documents folder are known
    // folders too; where none is known the profile's value serves.
    if (section.compare(QLatin1String("Application"), Qt::CaseInsensitive) == 0) {
        QString id;
        if (name.compare(QLatin1String("App Path"), Qt::CaseInsensitive) == 0)
            id = QStringLiteral("ProgramFiles");
        else if (name.compare(QLatin1String("Document Path Fixed"), Qt::CaseInsensitive) == 0)
            id = QStringLiteral("SharedDocuments");
        const QString v = id.isEmpty() ? QString() : state().knownFolders.value(id);
        if (!v.isEmpty())
            return v;
    }
    const QString key = settingKey(section, name);
    const QString v = Settings().contains(key) ? Settings().value(key) : QString();
    return v.isEmpty() ? defaultValue : v;
}

// A run-only value wins over the stored one. The default serves only when the key is absent, so a
// stored empty string comes back empty.
QString CAppEnvironment::GetProfileString(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString k = settingKey(section, key);
    if (state().current.contains(k))
        return state().current.value(k);
    return Settings().contains(k) ? Settings().value(k) : defaultValue;
}

int CAppEnvironment::GetProfileInt(const QString& section, const QString& key, int defaultValue)
{
    const QString k = settingKey(section, key);
    const bool current = state().current.contains(k);
    if (!current && !Settings().contains(k))
        return defaultValue;
    bool ok = false;
    // Spaces around the number are allowed, but the rest must be a whole number: " 12 " gives 12,
    // while "12px" gives the default.
    const int v = (current ? state().current.value(k) : Settings().value(k)).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

void CAppEnvironment::WriteProfileString(const QString& section, const QString& key, const QString& value)
{
    const QString k = settingKey(section, key);
    // The run-only value has to go, or it would go on hiding the value just written from the
    // profile readers.
    state().current.remove(k);
    Settings().setValue(k, value);
}

void CAppEnvironment::WriteProfileInt(const QString& section, const QString& key, int value)
{
    // Goes through WriteProfileString so that a number also clears the run-only value of its key.
    WriteProfileString(section, key, QString::number(value));
}

// Covers the stored value for GetProfileString and GetProfileInt until the key is written or Reset
// is called; the store itself is not touched.
void CAppEnvironment::SetCurrentValue(const QString& section, const QString& key, const QString& value)
{
    state().current.insert(settingKey(section, key), value);
}

QString CAppEnvironment::GetSharedSetting(const QString& section, const QString& name, const QString& defaultValue)
{
    const QString v = Settings().sharedValue(settingKey(section, name));
    return v.isEmpty() ? defaultValue : v;
}

QString CAppEnvironment::GetSharedResourceValue(const QString& entry, const QString&, const QString& defaultValue)
{
    QString v = state().shared.value(entry.toLower());
    if (v.isEmpty())
        return defaultValue;
    // One separator at the end is taken off, so callers get the same form however the folder was
    // entered and add their own.
    if (v.endsWith(QLatin1Char('\\')) || v.endsWith(QLatin1Char('/')))
        v.chop(1);
    return v;
}

QString CAppEnvironment::CollapseBackslashes(const QString& path)
{
    QString head;
    QString rest = path;
    // The two leading backslashes of a network path carry meaning and are set aside before the
    // rest is collapsed.
    if (rest.startsWith(QLatin1String("\\\\"))) {
        head = QStringLiteral("\\\\");
        rest = rest.mid(2);
    }
    // Repeated because one pass only halves a run: four backslashes become two, and the second
    // pass makes them one.
    while (rest.contains(QLatin1String("\\\\")))
        rest.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return head + rest;
}

QString CAppEnvironment::GetTempFolder()
{
    QString t = state().tempFolder;
    // The user number in the default name gives each user of the machine a separate folder.
    if (t.isEmpty())
        t = QDir::tempPath() + QStringLiteral("/folionne-") + QString::number(uint(getuid()));
    // Callers append names directly, so the result must end with a slash.
    if (!t.endsWith(QLatin1Char('/')))
        t += QLatin1Char('/');
    return t;
}

bool CAppEnvironment::CreateTempFolders()
{
    const QString t = GetTempFolder();
    QDir().mkpath(t);
    // Only the owner may read, write or enter the folder; it is set before the subfolders are
    // made.
    QFile::setPermissions(t, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(t + QStringLiteral("2"));
    QDir().mkpath(t + QStringLiteral("1"));
    // Judged by whether the folders are there at the end, so folders left from an earlier run
    // count as success.
    return QFileInfo(t).isDir() && QFileInfo(t + QStringLiteral("2")).isDir() && QFileInfo(t + QStringLiteral("1")).isDir();
}

bool CAppEnvironment::CreateFolderPath(const QString& relativePath)
{
    // Only plain names below the temporary folder: no absolute part, no
    // drive and no ".." can take the folders elsewhere.
    const QStringList parts = CLocalPath::toSlashes(relativePath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = GetTempFolder();
    for (const QString& part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String("..") || part.contains(QLatin1Char(':')))
            return false;
        current += part + QLatin1Char('/');
        // mkdir makes a single level, which is why the path grows part by part. The temporary
        // folder itself must already exist.
        if (!QFileInfo(current).isDir() && !QDir().mkdir(current))
            return false;
    }
    return true;
}

bool CAppEnvironment::FolderExists(const QString& path)
{
    return CLocalPath::isDir(path);
}

bool CAppEnvironment::PathExists(const QString& path)
{
    return CLocalPath::exists(path);
}

QString CAppEnvironment::ResourceRoot(int folder)
{
    return GetPath(QStringLiteral("Resources\\ResDir") + QString::number(folder), QStringLiteral("path"), QString());
}

// Finds a picture in the package index and unpacks it below the temporary folder. served tells the
// caller whether the returned path is to be used; when it stays false the result is empty and the
// caller searches the disk.
QString CAppEnvironment::resolveFromPackages(int folder, const QString& root, const QString& inside, bool* served)
{
    *served = false;
    CResourceIndex* index = CAppContext::app().resourceIndex;
    if (!index || !index->HasEntries())
        return QString();
    const QString indexFolder = folder == 2 ? index->Folder2() : index->Folder1();
    // The index answers only for the folder it was built from. With another root in use, its
    // entries would belong to different pictures.
    if (indexFolder != root)
        return QString();
    // Package keys use slashes and start with the folder number: folder 2 and
    // "\graphics\a\age.wmf" give "2/graphics/a/age.wmf", split below into "graphics/a" and
    // "age.wmf".
    QString key = QString::number(folder) + inside;
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!index->Contains(key))
        return QString();
    // Must come before CreateFolderPath, which builds on an existing temporary folder.
    CreateTempFolders();
    const int slash = key.lastIndexOf(QLatin1Char('/'));
    QString folderPart = key.left(slash);
    const QString fileName = key.mid(slash + 1);
    folderPart = folderPart.mid(2); // the leading "2/" or "1/"
    // The key comes from a package listing: refuse names that would leave
    // the temporary folder.
    if (!CResourceIndex::IsSafeRelativePath(folderPart) || !CResourceIndex::IsSafeRelativePath(fileName))
        return QString();
    const QString relativeFolder = QString::number(folder) + QLatin1Char('/') + folderPart;
    if (!CreateFolderPath(relativeFolder))
        return QString();
    QString target = GetTempFolder() + relativeFolder;
    if (!target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');
    // A picture unpacked earlier is used again without going back to the package.
    if (QFileInfo::exists(target + fileName)) {
        *served = true;
        return target + fileName;
    }
    if (index->ExtractPicture(key, fileName, target)) {
        *served = true;
        return target + fileName;
    }
    return QString();
}

// Turns a stored reference into a file path. The first character chooses the way: 1 to 8 a
// resource folder, "ref" a picture carried by the document, "/" a local path. colourMode 1 asks
// for black and white and 2 for colour; any other value follows the active document, or means
// colour when there is none.
QString CAppEnvironment::ResolvePicturePath(const QString& reference, int colourMode, int)
{
    QString s = reference;
    const int q = s.indexOf(QLatin1Char('?'));
    // Whatever stands before the first question mark is not part of the path.
    if (q >= 0)
        s = s.mid(q + 1);
    const QStringList names = CAppContext::VovSetNames();
    const QStringList& sets = CAppContext::app().vovSets;
    for (int i = 0; i < names.size() && i < sets.size(); ++i) {
        const int at = s.indexOf(names.at(i));
        if (at >= 0)
            s.replace(at, names.at(i).size(), sets.at(i));
    }
    if (s.isEmpty())
        return s;
    const QChar f = s.at(0);
    s = s.toLower();
    // Kept for the shared-folder search, which removes one character: the folder digit of
    // "2\a\b.wmf", or the leading backslash once the path has been rewritten to a graphics folder.
    QString w = s;
    bool colour = false;
    if (colourMode == 2)
        colour = true;
    else if (colourMode == 1)
        colour = false;
    else
        colour = CAppContext::app().activeDocument ? CAppContext::app().activeDocument->ColourPictures() : true;

    if (f > QLatin1Char('0') && f < QLatin1Char('9')) {
        const int n = f.digitValue();
        const QString r = ResourceRoot(n);
        s = s.mid(1);
        if (n == 2 || n == 1) {
            if (n == 2 && (s.contains(QLatin1String("pavix")) || s.contains(QLatin1String("vov2_")))) {
                // The first folder of the path becomes the colour or the
                // black-and-white graphics (or qualifiers) folder.
                if (!s.startsWith(QLatin1String("\\qu"))) {
                    // In colour, "\pavix\a\age.wmf" loses its first folder and becomes
                    // "\graphics_co\a\age.wmf".
                    QString t = s.mid(1);
                    const int b = t.indexOf(QLatin1Char('\\'));
                    t = b >= 0 ? t.mid(b) : QString();
                    s = (colour ? QStringLiteral("\\graphics_co") : QStringLiteral("\\graphics")) + t;
                    w = s;
                }
                // A path just rewritten above starts with "\gr" and is passed over, so only paths
                // that came in starting with "\qu" are changed here.
                if (!s.startsWith(QLatin1String("\\gr"))) {
                    QString t = s.mid(1);
                    const int b = t.indexOf(QLatin1Char('\\'));
                    t = b >= 0 ? t.mid(b) : QString();
                    s = (colour ? QStringLiteral("\\qualifiers_co") : QStringLiteral("\\qualifiers")) + t;
                }
            }
            bool served = false;
            const QString packaged = resolveFromPackages(n, r, s, &served);
            const QString wanted = s;
            s = served ? packaged : CLocalPath::find(r + s);
            // Only a colour picture missing from both package and disk gets this second try. The
            // counts 12 and 14 are the lengths of the two "_co" prefixes and must follow any
            // change to them.
            if (!served && colour && !CLocalPath::isFile(s)) {
                // A picture without a colour variant is shown as it is.
                QString plain = wanted;
                if (plain.startsWith(QLatin1String("\\graphics_co")))
                    plain.replace(0, 12, QStringLiteral("\\graphics"));
                else if (plain.startsWith(QLatin1String("\\qualifiers_co")))
                    plain.replace(0, 14, QStringLiteral("\\qualifiers"));
                if (plain != wanted && CLocalPath::isFile(CLocalPath::find(r + plain)))
                    s = CLocalPath::find(r + plain);
            }
            // Last resort: the same path below the shared resource folder, if one is set. A
            // picture served from the package needs no such search.
            if (!served && !CLocalPath::isFile(s)) {
                const QString g = GetSharedResourceValue(n == 2 ? QStringLiteral("ResDir2") : QStringLiteral("ResDir1"),
                                                         QStringLiteral("path"), QString());
                if (!g.isEmpty())
                    s = CLocalPath::find(CollapseBackslashes(withBackslash(g) + w.mid(1)));
            }
            return s;
        }
        if (n == 3 || n == 4) {
            s = CLocalPath::find(CollapseBackslashes(r + s));
            if (!CLocalPath::isFile(s)) {
                // Folders 3 and 4 share the one entry "ResDir3".
                const QString g = GetSharedResourceValue(QStringLiteral("ResDir3"), QStringLiteral("path"), QString());
                if (!g.isEmpty())
                    s = CLocalPath::find(CollapseBackslashes(withBackslash(g) + w.mid(1)));
            }
            return s;
        }
        // The remaining numbers, 5 to 8, are looked for below their own root only, with no package
        // or shared folder behind them.
        return CLocalPath::find(r + s);
    }
    if (s.startsWith(QLatin1String("ref"))) {
        CDocumentContext* doc = CAppContext::app().activeDocument;
        // Carried pictures belong to the active document; without one the result is empty.
        return doc ? doc->CarriedPictureFile(s) : QString();
    }
    // A full local path is found on disk without regard to case; other
    // references come back lower-cased.
    if (s.startsWith(QLatin1Char('/')))
        return CLocalPath::find(s);
    return s;
}

namespace {

// The path as a reference of the first of the two resource folders it lies
// in (separators and letter case ignored); empty when it lies in neither.
// An empty root matches every path when matchEmpty is set.
QString inFolder(const QString& path, int a, int b, bool matchEmpty)
{
    QString p = path.toLower();
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The order matters when one root lies inside the other: the first match gives the number.
    for (int n : {a, b}) {
        QString root = CAppEnvironment::ResourceRoot(n).toLower();
        root.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (root.isEmpty() && !matchEmpty)
            continue;
        // With folder 2 at "/Data/Pics", the path "/data/pics/a/B.wmf" becomes "2\a\b.wmf".
        if (p.startsWith(root))
            return QString::number(n) + p.mid(root.size());
    }
    return QString();
}

} // namespace

// A path starting with 7 or 2 is taken as a reference already and returned unchanged. Otherwise
// folder 2 is tried before 7. Since an empty root matches, with no folder 2 set "/x/A.wmf" becomes
// "2\x\a.wmf".
QString CAppEnvironment::MakeRelativePicturePath(const QString& path)
{
    if (path.startsWith(QLatin1Char('7')) || path.startsWith(QLatin1Char('2')))
        return path;
    const QString r = inFolder(path, 2, 7, true);
    return r.isEmpty() ? path.toLower() : r;
}

// Works as MakeRelativePicturePath does, for folders 3 and 4.
QString CAppEnvironment::MakeRelativeMyPicturesPath(const QString& path)
{
    if (path.startsWith(QLatin1Char('3')) || path.startsWith(QLatin1Char('4')))
        return path;
    const QString r = inFolder(path, 3, 4, true);
    return r.isEmpty() ? path.toLower() : r;
}

// Differs from MakeRelativeMyPicturesPath in passing over a folder that is not set, so a path
// outside both folders comes back whole, in lower case.
QString CAppEnvironment::MakeResourceRelativePath(const QString& path)
{
    if (path.startsWith(QLatin1Char('3')) || path.startsWith(QLatin1Char('4')))
        return path;
    const QString r = inFolder(path, 3, 4, false);
    return r.isEmpty() ? path.toLower() : r;
}

// The counterpart for folders 2 and 7: a folder without a root is skipped, and a path in neither
// keeps its separators and is only lower-cased.
QString CAppEnvironment::ToSharedFolderForm(const QString& path)
{
    if (path.startsWith(QLatin1Char('7')) || path.startsWith(QLatin1Char('2')))
        return path;
    const QString r = inFolder(path, 2, 7, false);
    return r.isEmpty() ? path.toLower() : r;
}
