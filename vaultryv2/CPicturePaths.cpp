/*
 * Translates between stored picture paths and real files. MakeStoredPicturePath turns a full path
 * into a stored one, SplitStoredPicturePath takes a stored one apart for display, and
 * ResolveStoredPicturePath finds the file it names. Drawer folders are read from CVaultrySettings
 * at each call, while the symbol-set substitutes and the colour switch come from the CVaultryState
 * passed in, so the substitutes must be set before paths are resolved. Stored paths use
 * backslashes and disk paths forward slashes; toFilePath makes the change.
 */
#include "CPicturePaths.h"
#include "CVaultrySettings.h"
#include "CVaultryState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString toFilePath(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

} // namespace

// With drawer 2 at /res, /res/graphics/vov-uk-co/a/age.wmf leaves graphics\vov-uk-co\a\age.wmf.
// The first folder is dropped, as kindFolder supplies it again, and the result is
// 2\graphics\vov-uk-co\a\age.wmf. The lowest-numbered matching drawer wins; where is filled only
// on a match and may be null.
QString CPicturePaths::MakeStoredPicturePath(const QString& fullPath, const QString& kindFolder, Location* where)
{
    const QString full = toFilePath(fullPath);
    const int drawers = CVaultrySettings::DrawerCount();
    for (int n = 1; n <= drawers; ++n) {
        const QString folder = toFilePath(CVaultrySettings::DrawerFolder(n));
        if (folder.isEmpty() || full.size() < folder.size() || !full.startsWith(folder))
            continue;
        const QString kind = n == 7 ? QStringLiteral("\\") : kindFolder;
        // The extra 1 skips the separator after the drawer folder, which GetMachinePath returns
        // without a closing slash.
        QString rest = full.mid(folder.size() + 1);
        rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const int lastSlash = rest.lastIndexOf(QLatin1Char('\\'));
        const QString file = rest.mid(lastSlash + 1);
        QString inside = lastSlash >= 0 ? rest.left(lastSlash) : QString();
        const int firstSlash = inside.indexOf(QLatin1Char('\\'));
        if (firstSlash >= 0)
            inside = inside.mid(firstSlash + 1);
        if (where)
            *where = {folder, inside, file};
        return QString::number(n) + kind + inside + QLatin1Char('\\') + file;
    }
    return QString();
}

// 2\graphics\vov-uk-co\a\age.wmf gives the file age.wmf and the folder vov-uk-co\a: the text up to
// the second backslash, drawer and kind, is cut off.
CPicturePaths::Location CPicturePaths::SplitStoredPicturePath(const CVaultryState& state, const QString& stored,
                                                              bool map)
{
    Location out;
    const QString n = stored.left(1);
    const QString path = map ? MapDrawerTwoPath(state, stored) : stored;
    out.drawerFolder = CVaultrySettings::GetMachinePath(QStringLiteral("Resources\\ResDir") + n,
                                                        QStringLiteral("path"), QString());
    const int last = path.lastIndexOf(QLatin1Char('\\'));
    out.file = path.mid(last + 1);
    QString folder = last >= 0 ? path.left(last) : QString();
    const int first = folder.indexOf(QLatin1Char('\\'));
    const int second = first >= 0 ? folder.indexOf(QLatin1Char('\\'), first + 1) : -1;
    if (second >= 0)
        folder = folder.mid(second + 1);
    out.folder = folder;
    return out;
}

// Resolves the path to a real file, cuts off the drawer folder by its length and puts the 2 back.
// With coloured symbols on, 2\graphics\x\a.wmf becomes 2\graphics_co\x\a.wmf.
QString CPicturePaths::MapDrawerTwoPath(const CVaultryState& state, const QString& stored)
{
    if (!stored.startsWith(QLatin1Char('2')))
        return stored;
    const QString full = ResolveStoredPicturePath(state, stored, QStringLiteral("\\graphics\\"));
    const QString drawer = toFilePath(CVaultrySettings::DrawerFolder(2));
    QString inside = full.right(qMax(0, int(full.size() - drawer.size())));
    inside.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QLatin1Char('2') + inside.toLower();
}

// The order matters: names are substituted in the lower-cased text, then the digit gives way to
// the drawer folder, and only the complete path is matched against the disk. The result may still
// name no file, so callers have to check it.
QString CPicturePaths::ResolveStoredPicturePath(const CVaultryState& state, const QString& stored,
                                                const QString& kindFolder)
{
    const QChar digit = stored.isEmpty() ? QChar() : stored.front();
    QString path = stored.toLower();
    const QStringList names = CVaultryState::DefaultSubstitutes();
    // The two lists run in parallel: the default name at position i is replaced by the substitute
    // at i.
    for (int i = 0; i < names.size() && i < state.symbolSetSubstitutes.size(); ++i) {
        const int at = path.indexOf(names.at(i));
        if (at >= 0)
            path.replace(at, names.at(i).size(), state.symbolSetSubstitutes.at(i));
    }
    // Only a first character from 1 to 8 is taken as a drawer number; other text goes on to the
    // disk match without a drawer folder.
    if (digit > QLatin1Char('0') && digit < QLatin1Char('9')) {
        const QString kind = digit == QLatin1Char('7') ? QString() : kindFolder;
        const QString drawer = CVaultrySettings::DrawerFolder(digit.digitValue());
        path.remove(0, 1);
        if (!path.startsWith(QLatin1String("\\graphics"), Qt::CaseInsensitive)
            && !path.startsWith(QLatin1String("\\qualifiers"), Qt::CaseInsensitive))
            path = kind + path;
        if (digit == QLatin1Char('2') && path.startsWith(QLatin1String("\\graphics")) && state.showColourSymbols)
            path.replace(0, 9, QStringLiteral("\\graphics_co"));
        // A kind folder given with its closing backslash meets the
        // stored path's own.
        path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        path = drawer + path;
    }
    path = MatchOnDisk(toFilePath(path));
    // A second try under another name for the symbol-set folder, such as vov-co-99 for vov-uk-co.
    // The changed path has to be matched again, since its folders may be spelled in another case.
    if (!FileExists(path)) {
        QString lowered = path;
        if (lowered.contains(QLatin1String("vov-uk-co")))
            lowered.replace(lowered.indexOf(QLatin1String("vov-uk-co")), 9, QStringLiteral("vov-co-99"));
        else if (lowered.contains(QLatin1String("vov-uk-bw")))
            lowered.replace(lowered.indexOf(QLatin1String("vov-uk-bw")), 9, QStringLiteral("vov-bw-99"));
        path = MatchOnDisk(lowered);
    }
    return path;
}

// A folder does not count, and the file is really opened, so one that exists but cannot be read is
// reported as missing.
bool CPicturePaths::FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}

// Looks in one folder only. Subfolders are appended and the list is not cleared, so a caller can
// use it as the queue of a wider search.
QString CPicturePaths::FindFileOrListSubfolders(const QString& folder, const QString& name, QStringList* subfolders)
{
    const QString candidate = folder + QLatin1Char('/') + name;
    if (FileExists(candidate))
        return candidate;
    const QStringList dirs = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& d : dirs)
        if (!d.startsWith(QLatin1Char('.')))
            subfolders->append(folder + QLatin1Char('/') + d);
    return QString();
}

QString CPicturePaths::MatchOnDisk(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path) || !path.startsWith(QLatin1Char('/')))
        return path;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at = QStringLiteral("/");
    for (int i = 0; i < parts.size(); ++i) {
        // The exact spelling is tried first, which saves listing the folder and picks the right
        // one of two names that differ only in case.
        const QString exact = at + (at.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + parts.at(i);
        if (QFileInfo::exists(exact)) {
            at = exact;
            continue;
        }
        const QStringList names = QDir(at).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QString found;
        for (const QString& n : names)
            if (n.compare(parts.at(i), Qt::CaseInsensitive) == 0) {
                found = n;
                break;
            }
        // One unmatched component gives back the whole path as it came, not a half-corrected one.
        if (found.isEmpty())
            return path;
        at += (at.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + found;
    }
    return at;
}
