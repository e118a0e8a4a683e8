/*
 * Settles the paths of the numbered directories and files in the constructor and answers lookups
 * from two tables afterwards. construct reads directories.xml in the program folder, collects the
 * system's folders, then settles directories and after them files; a manifest entry wins over a
 * built-in fallback, and the confirm methods refuse empty paths. Legacy directories without a
 * manifest entry wait for buildDelayedDirectoryList, which also takes this program's lock in the
 * temporary folder. At the end removeTempPathContents gives that lock up and empties the folder
 * when no other program's lock remains.
 */
#include "WDirectoryProvider.h"

#include "WLockedFile.h"
#include "WRegistryStore.h"
#include "WSpecialFolders.h"
#include "WUserFolders.h"
#include "WUuidGenerator.h"
#include "WXmlDepthGuard.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#if __has_include("parlancore.h") && !defined(W_SCRATCH_BUILD)
#include "parlancore.h"
#include "WLogger.h"
#include "WTracer.h"
#define W_HAVE_APPLICATION_OBJECT 1
#endif

const QString WDirectoryProvider::m_pellixString = QStringLiteral("Pellix");

namespace {

// Silent unless enabled with QT_LOGGING_RULES; used while no logger runs.
Q_LOGGING_CATEGORY(lcDirectories, "parlance.system.directories", QtCriticalMsg)

// Level 2 lines are warnings, level 3 report each discovered place.
void logSystem(int level, const QString& message)
{
#ifdef W_HAVE_APPLICATION_OBJECT
    // A line the tracer would not take falls through to the Qt category below. The message goes in
    // as an argument of "%s", so a percent sign in a path is not read as a format.
    if (WTracer::wouldLog(WLogger::SYSTEM, level)) {
        W_TRACER(WLogger::SYSTEM)(level, "%s", qUtf8Printable(message));
        return;
    }
#endif
    if (level <= 2)
        qCWarning(lcDirectories).noquote() << message;
    else
        qCDebug(lcDirectories).noquote() << message;
}

// Empty stays empty: an unknown folder must not turn into "/", the root of the file system, and
// callers test results for emptiness. A path that already ends in a slash comes back unchanged.
QString withSlash(const QString& p)
{
    if (p.isEmpty() || p.endsWith(QLatin1Char('/')))
        return p;
    return p + QLatin1Char('/');
}

QString dirName(WDir::DirectoryIdentifier id)
{
    return WDir::stringFromDirectoryIdentifier(id);
}

QString fileName(WFile::FileIdentifier id)
{
    return WFile::stringFromFileIdentifier(id);
}

// The language name the system reports, in the form the symboliser's
// language strings use for the common cases.
QString languageNameOf(const QLocale& locale)
{
    // A territory without a case, Ireland for one, counts as English_UK. The names serve as
    // suffixes of manifest elements and as names of dialect folders, so their spelling must match
    // both.
    if (locale.language() == QLocale::English) {
        switch (locale.territory()) {
        case QLocale::UnitedStates: return QStringLiteral("English_US");
        case QLocale::Canada: return QStringLiteral("English_CA");
        case QLocale::Australia: return QStringLiteral("English_AU");
        case QLocale::NewZealand: return QStringLiteral("English_NZ");
        default: return QStringLiteral("English_UK");
        }
    }
    if (locale.language() == QLocale::NorwegianBokmal || locale.language() == QLocale::NorwegianNynorsk)
        return QStringLiteral("Norwegian");
    return QLocale::languageToString(locale.language());
}

// The first child element of that name (direct children only).
QDomElement child(const QDomElement& parent, const QString& name)
{
    // A null parent gives a null child, so the list builders can search an absent manifest or
    // module section without testing for it first.
    if (parent.isNull() || name.isEmpty())
        return QDomElement();
    return parent.firstChildElement(name);
}

QString registryPath(const QString& key, const QString& value)
{
    QString out;
    if (!WRegistryStore::readString(WRegistryStore::LocalMachine, key, value, &out))
        return QString();
    return out;
}

QString registryResult(QString value)
{
    value.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

// English_US and English_CA share one key, SOFTWARE\Pellix\Vantrel_NA. A dialect without a case,
// such as English_UK or German, gets the key with no suffix.
QString familyKey(const QString& dialect)
{
    QString suffix;
    if (dialect == QLatin1String("English_US") || dialect == QLatin1String("English_CA"))
        suffix = QStringLiteral("_NA");
    else if (dialect == QLatin1String("Finnish"))
        suffix = QStringLiteral("_FI");
    else if (dialect == QLatin1String("French"))
        suffix = QStringLiteral("_FR");
    else if (dialect == QLatin1String("Spanish"))
        suffix = QStringLiteral("_ES");
    else if (dialect == QLatin1String("Swedish"))
        suffix = QStringLiteral("_SW");
    else if (dialect == QLatin1String("Danish"))
        suffix = QStringLiteral("_DK");
    else if (dialect == QLatin1String("Dutch"))
        suffix = QStringLiteral("_NL");
    else if (dialect == QLatin1String("Norwegian"))
        suffix = QStringLiteral("_NO");
    else if (dialect == QLatin1String("Portuguese"))
        suffix = QStringLiteral("_PT");
    else if (dialect == QLatin1String("Brazilian"))
        suffix = QStringLiteral("_BR");
    else if (dialect == QLatin1String("Romanian"))
        suffix = QStringLiteral("_ROM");
    return QStringLiteral("SOFTWARE\\Pellix\\Vantrel") + suffix;
}

// The mark that a temporary folder is one this program made for itself. The
// temporary folder is emptied when the last program closes, so a folder that
// the manifest names (or that someone prepared) is used only when it carries
// this mark; a real folder such as the user's documents never does.
const char kTempOwnerMark[] = ".PellixTemp";

// lstat describes a link itself and not its target, so a symbolic link to a directory fails the
// S_ISDIR test. On success st holds the folder's data, from which claimTemporaryFolder reads the
// mode.
bool ownedRealDirectory(const QByteArray& native, struct stat& st)
{
    return ::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// Looks at the kind and owner of the mark file, not at its text; a link or another user's file of
// that name does not count.
bool hasOwnerMark(const QString& folder)
{
    struct stat st;
    const QByteArray mark = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(kTempOwnerMark));
    return ::lstat(mark.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid();
}

bool writeOwnerMark(const QString& folder)
{
    QFile mark(folder + QLatin1Char('/') + QLatin1String(kTempOwnerMark));
    if (!mark.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    mark.write("Temporary folder of the Pellix programs: emptied when the last of them closes.\n");
    return mark.flush();
}

// A temporary folder that only this user can enter and that this program
// made: created with mode 0700 (and marked) when missing. An existing one
// must be a real directory (not a symbolic link) owned by this user and
// carry the mark; only then does it lose any group or other access.
bool claimTemporaryFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::lstat(native.constData(), &st) != 0) {
        // Only a missing path may be created. Any other failure, such as a parent that may not be
        // entered, leaves the state unknown and counts as a refusal.
        if (errno != ENOENT)
            return false;
        const QString parent = QFileInfo(path).absolutePath();
        QDir().mkpath(parent);
        // mkdir fails when the name already exists, so success proves that this call made the
        // folder. It makes one level only, which is why the parents are made first.
        if (::mkdir(native.constData(), 0700) != 0)
            return false; // someone else was quicker: not ours
        return ownedRealDirectory(native, st) && writeOwnerMark(path);
    }
    if (!ownedRealDirectory(native, st) || !hasOwnerMark(path))
        return false;
    // A mode of 0755 gives 055 here and is narrowed to 0700; a mode of 0700 gives 0 and needs no
    // chmod.
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

// A folder this user may write in: an existing one they may write, or a
// missing one whose nearest existing parent is a folder they may write.
bool writableFolder(const QString& folder)
{
    // Climbs from a missing folder to the first ancestor that exists: for /srv/a/b with only /srv
    // present, /srv is tested. The size test ends the climb at "/", which is its own parent.
    // Creating a name in a directory takes the right to enter it as well as to write, hence both
    // flags below.
    QString p = QDir::cleanPath(folder);
    while (!QFileInfo::exists(p) && p.size() > 1)
        p = QFileInfo(p).absolutePath();
    return QFileInfo(p).isDir() && ::access(QFile::encodeName(p).constData(), W_OK | X_OK) == 0;
}

// A file saved safely (a new copy beside it, then renamed): its folder must
// take the new copy, and an existing file must be this user's to change.
bool writableFile(const QString& file)
{
    const QFileInfo info(file);
    if (info.exists() && (!info.isFile() || ::access(QFile::encodeName(file).constData(), W_OK) != 0))
        return false;
    return writableFolder(info.absolutePath());
}

} // namespace

WDirectoryProvider::WDirectoryProvider(const QString& moduleName, bool createDirectories, QObject* parent)
    : WDirectoryProvider(moduleName, createDirectories, QCoreApplication::applicationDirPath(), parent)
{
}

// Does all the work: when it returns, lookups answer, except for the delayed legacy directories.
// m_localeFolders steers path() and the two variant lists steer the manifest search, so the three
// have to be filled before construct runs.
WDirectoryProvider::WDirectoryProvider(const QString& moduleName, bool createDirectories,
                                       const QString& programFolder, QObject* parent)
    : QObject(parent)
    , m_localeFolders{WDir::ProgramInterface, WDir::ProgramUI}
    , m_localeVariantFiles{WFile::ManualFile}
    , m_localeVariantDirectories{WDir::HelpFiles, WDir::Environments, WDir::EnvironmentTemplates}
    , m_moduleName(moduleName)
    , m_applicationNameForPaths(moduleName)
{
    // Qt returns an empty application folder while no application object exists; the current
    // directory is used then.
    m_programFolder = QDir(programFolder.isEmpty() ? QDir::currentPath() : programFolder);
    construct(createDirectories);
}

WDirectoryProvider::~WDirectoryProvider()
{
    // The lock is released with the object; its file stays for the last
    // program to clear away.
    delete m_lockFile;
}

// The steps depend on each other. The name for paths is read from the manifest first, because
// fallbacks contain it. The system folders are needed to replace aliases and to form fallbacks,
// file fallbacks lie in directories already settled, and the writability check replaces results
// and so comes last. Without a readable manifest the root is null and everything comes from
// fallbacks.
void WDirectoryProvider::construct(bool createDirectories)
{
    QDomDocument doc;
    QFile manifest(m_programFolder.absoluteFilePath(QStringLiteral("directories.xml")));
    if (manifest.open(QIODevice::ReadOnly) && !WXmlDepthGuard::setContent(doc, &manifest))
        doc = QDomDocument(); // a damaged manifest counts as none
    const QDomElement root = doc.documentElement();

    QDomElement directories;
    QDomElement files;
    if (!root.isNull()) {
        m_manifestRead = true;
        m_applicationNameForPaths = getApplicationNameForPaths(root, m_moduleName);
        directories = root.firstChildElement(QStringLiteral("directories"));
        files = root.firstChildElement(QStringLiteral("files"));
        // The first locale element at any depth counts. An absent or empty one gives "Undefined";
        // without a manifest the member is left as it was.
        const QDomNodeList locales = doc.elementsByTagName(QStringLiteral("locale"));
        m_installationLocale = locales.isEmpty() ? QString() : locales.at(0).toElement().text();
        if (m_installationLocale.isEmpty())
            m_installationLocale = QStringLiteral("Undefined");
    }

    discoverOSDirectories();
    buildDirectoryList(directories, createDirectories);
    buildFileList(files);
    keepInterfacesWritable(createDirectories);
}

QString WDirectoryProvider::systemLocale() const
{
#ifdef W_HAVE_APPLICATION_OBJECT
    if (parlancore::pcl)
        return parlancore::pcl->currentLocale();
#endif
    return languageNameOf(QLocale());
}

// Finer than systemLocale when no application object answers: for Brazilian Portuguese that one
// gives Portuguese and this one Brazilian. The name picks the dialect folders in path() and the
// registry keys of the legacy directories.
QString WDirectoryProvider::localeDialect() const
{
#ifdef W_HAVE_APPLICATION_OBJECT
    if (parlancore::pcl)
        return parlancore::pcl->currentLocaleDialect();
#endif
    const QLocale locale;
    if (locale.language() == QLocale::Portuguese && locale.territory() == QLocale::Brazil)
        return QStringLiteral("Brazilian");
    return languageNameOf(locale);
}

bool WDirectoryProvider::isInstallationFolder(const QString& path) const
{
    // The program folder and the program-files folder are the installation:
    // read-only to the people who use it, and what it lacks it lacks on
    // purpose. A program never makes folders there, whatever the manifest
    // or a fallback names.
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath()) + QLatin1Char('/');
    for (const QDir& installed : {m_programFolder, m_programFiles}) {
        // The added slash makes whole folder names match: with the program in /opt/app, both
        // /opt/app and /opt/app/img are inside, but /opt/app2 is not. The comparison is textual
        // after cleaning, so links are not resolved.
        const QString root = QDir::cleanPath(installed.absolutePath()) + QLatin1Char('/');
        if (root.size() > 1 && p.startsWith(root))
            return true;
    }
    return false;
}

QString WDirectoryProvider::sharedFolderNote() const
{
    return m_sharedFolderNote;
}

void WDirectoryProvider::discoverOSDirectories()
{
    m_sharedFolderNote = WUserFolders::sharedRootNote();
    if (!m_sharedFolderNote.isEmpty())
        logSystem(2, QStringLiteral("WDirectoryProvider WARNING: ") + m_sharedFolderNote);
    m_userApplicationData = QDir(WSpecialFolders::path(WSpecialFolders::UserApplicationData));
    m_userDocuments = QDir(WSpecialFolders::path(WSpecialFolders::UserDocuments));
    m_userPictures = QDir(WSpecialFolders::path(WSpecialFolders::UserPictures));
    // The installation's side: looked in, never made.
    m_programFiles = QDir(WSpecialFolders::path(WSpecialFolders::ProgramFiles, false));
    m_sharedDocuments = QDir(WSpecialFolders::path(WSpecialFolders::SharedDocuments));
    m_sharedApplicationData = QDir(WSpecialFolders::path(WSpecialFolders::SharedApplicationData));
    m_sharedPictures = QDir(WSpecialFolders::path(WSpecialFolders::SharedPictures));
    m_sharedDesktop = QDir(WSpecialFolders::path(WSpecialFolders::SharedDesktop, false));
}

// A child of applicationName that bears the module's name holds the name used in paths. Modules
// given the same text there share their data folders.
QString WDirectoryProvider::getApplicationNameForPaths(const QDomElement& documentElement, const QString& moduleName)
{
    const QDomElement names = child(documentElement, QStringLiteral("applicationName"));
    const QDomElement mine = child(names, moduleName);
    if (mine.isNull())
        return moduleName;
    return mine.text();
}

// Aliases are replaced before the relative test, since $(UserData)/x turns absolute only then.
// What is still relative hangs on the program folder: ../help under /opt/app/bin becomes
// /opt/app/help. Empty text stays empty, so that the confirm methods refuse it.
QString WDirectoryProvider::resolveManifestText(const QString& text) const
{
    QString p = text;
    resolveAliases(p);
    if (!p.isEmpty() && QDir::isRelativePath(p))
        p = QDir::cleanPath(m_programFolder.absoluteFilePath(p));
    return p;
}

// Works in two rounds, the manifest's entries first and the fallbacks after them. Many fallbacks
// lie under another directory, so the entries must be in place by then: with SharedDocuments named
// as /srv/docs and HelpFiles absent, the help folder becomes /srv/docs/help.
void WDirectoryProvider::buildDirectoryList(const QDomElement& directories, bool create)
{
    QDomElement moduleOverride;
    if (directories.isNull())
        logSystem(2, QStringLiteral("WDirectoryProvider WARNING: Failed to read directories manifest. Using fallback values."));
    else
        moduleOverride = child(directories, m_moduleName);

    const QString locale = systemLocale();
    QList<WDir::DirectoryIdentifier> missing;
    for (int i = WDir::StartMarker + 1; i < WDir::EndMarker; ++i) {
        const auto id = static_cast<WDir::DirectoryIdentifier>(i);
        const QString name = dirName(id);
        const bool variant = m_localeVariantDirectories.contains(id);
        QDomElement found;
        // Pass 0 looks for the name with the language suffix and runs for variant ids only; pass 1
        // takes the plain name. Within a pass the module's section goes before the common one.
        // HelpFiles in French is therefore sought as the module's HelpFiles_French, the common
        // HelpFiles_French, the module's HelpFiles and the common HelpFiles, in that order.
        for (int pass = variant ? 0 : 1; pass < 2 && found.isNull(); ++pass) {
            const QString sought = pass == 0 ? name + QLatin1Char('_') + locale : name;
            found = child(moduleOverride, sought);
            if (found.isNull())
                found = child(directories, sought);
        }
        if (!found.isNull()) {
            // An element with empty text counts: its path is refused and no
            // fallback is tried.
            confirmDirectoryPath(id, resolveManifestText(found.text()), create);
        } else {
            missing << id;
            if (!directories.isNull())
                logSystem(2, QStringLiteral("WDirectoryProvider: %1 not found in manifest. Using fallback value.").arg(name));
        }
    }
    for (WDir::DirectoryIdentifier id : std::as_const(missing)) {
        // Legacy directories only note themselves in m_delayed here and return an empty path; the
        // test below keeps confirmDirectoryPath from warning about them too early. The ids go in
        // enumeration order, which puts UserTemp before the folders inside it, so these follow the
        // folder that secureUserTemp settled on.
        const QString fallback = getFallbackDirectoryPath(id, true);
        if (!m_delayed.contains(id))
            confirmDirectoryPath(id, fallback, create);
    }
}

// Searches as buildDirectoryList does, but delays nothing, and a file need not exist to be listed.
// Runs after the directories because the fallbacks ask for them.
void WDirectoryProvider::buildFileList(const QDomElement& files)
{
    const QDomElement moduleOverride = child(files, m_moduleName);
    const QString locale = systemLocale();
    QList<WFile::FileIdentifier> missing;
    for (int i = WFile::StartMarker + 1; i < WFile::EndMarker; ++i) {
        const auto id = static_cast<WFile::FileIdentifier>(i);
        const QString name = fileName(id);
        const bool variant = m_localeVariantFiles.contains(id);
        QDomElement found;
        for (int pass = variant ? 0 : 1; pass < 2 && found.isNull(); ++pass) {
            const QString sought = pass == 0 ? name + QLatin1Char('_') + locale : name;
            found = child(moduleOverride, sought);
            if (found.isNull())
                found = child(files, sought);
        }
        if (!found.isNull())
            confirmFilePath(id, resolveManifestText(found.text()));
        else
            missing << id;
    }
    for (WFile::FileIdentifier id : std::as_const(missing))
        confirmFilePath(id, getFallbackFilePath(id));
}

// Gives a temporary folder that belongs to this program, trying the asked one, the usual per-user
// one and a new random one in turn; the result is empty when all three fail.
// removeTempPathContents later empties what is returned, so no unclaimed folder may leave here.
QString WDirectoryProvider::secureUserTemp(const QString& path)
{
    QString p = path;
    // A closing slash would make lstat follow a symbolic link to its target and so defeat the link
    // test; fallback paths arrive with one.
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    if (claimTemporaryFolder(p))
        return p;
    // A link, another user's folder or a folder we did not make (the
    // manifest may name any folder): never use it, change it or empty it.
    // The usual per-user folder under the system's temporary location, or
    // failing that a fresh one, keeps this program safe.
    logSystem(2, QStringLiteral("WDirectoryProvider WARNING: %1 is not a temporary folder of this program; using another.").arg(p));
    // Must be formed as tempRoot is in getFallbackDirectoryPath: for user 1000 both end in
    // /Pellix-1000.
    const QString standard = WSpecialFolders::systemTemp() + QLatin1Char('/') + m_pellixString + QLatin1Char('-')
        + QString::number(::getuid());
    if (p != standard && claimTemporaryFolder(standard))
        return standard;
    QByteArray templ = QFile::encodeName(standard + QStringLiteral("-XXXXXX"));
    // mkdtemp replaces the six X characters in the buffer with a unique ending and makes the
    // folder with mode 0700, so templ holds the real name afterwards.
    if (::mkdtemp(templ.data()) && writeOwnerMark(QFile::decodeName(templ)))
        return QFile::decodeName(templ);
    return QString();
}

// An empty path is refused and leaves the id as it was. A later call for the same id replaces the
// earlier path, which keepInterfacesWritable relies on. A folder that does not exist is still
// listed, with a warning in the log, so a caller has to check before using it.
bool WDirectoryProvider::confirmDirectoryPath(WDir::DirectoryIdentifier id, const QString& path, bool create)
{
    QString p = path;
    // The temporary folder is claimed rather than just made, even when create is false, and the
    // result may differ from the path asked for.
    if (id == WDir::UserTemp && !p.isEmpty())
        p = secureUserTemp(p);
    if (p.isEmpty()) {
        logSystem(2, QStringLiteral("WDirectoryProvider WARNING: Failed to discover ") + dirName(id));
        return false;
    }
    if (create && !QFileInfo::exists(p) && !isInstallationFolder(p))
        QDir().mkpath(p);
    m_directories.insert(id, p);
    logSystem(3, QStringLiteral("WDirectoryProvider: Discovered %1 at %2").arg(dirName(id), p));
    if (!QFileInfo(p).isDir())
        logSystem(2, QStringLiteral("WDirectoryProvider: Discovered path for %1 does not exist: %2").arg(dirName(id), p));
    return true;
}

// Lists the path without touching the disk, so the file may be missing.
void WDirectoryProvider::confirmFilePath(WFile::FileIdentifier id, const QString& path)
{
    if (path.isEmpty()) {
        logSystem(2, QStringLiteral("WDirectoryProvider: Unable to find a path for file: ") + fileName(id));
        return;
    }
    m_files.insert(id, path);
    logSystem(3, QStringLiteral("WDirectoryProvider: Discovered %1 at %2").arg(fileName(id), path));
}

// Plain text replacement at any position. The inserted folders normally have no closing slash, so
// a manifest entry supplies its own, as in $(UserData)/x. An alias not listed here stays in the
// text.
void WDirectoryProvider::resolveAliases(QString& path) const
{
    path.replace(QStringLiteral("$(UserData)"), m_userApplicationData.absolutePath());
    path.replace(QStringLiteral("$(UserDocuments)"), m_userDocuments.absolutePath());
    path.replace(QStringLiteral("$(UserPictures)"), m_userPictures.absolutePath());
    path.replace(QStringLiteral("$(ProgramFiles)"), m_programFiles.absolutePath());
    path.replace(QStringLiteral("$(SharedDocuments)"), m_sharedDocuments.absolutePath());
    path.replace(QStringLiteral("$(SharedPictures)"), m_sharedPictures.absolutePath());
    path.replace(QStringLiteral("$(SharedApplicationData)"), m_sharedApplicationData.absolutePath());
    path.replace(QStringLiteral("$(SharedDesktop)"), m_sharedDesktop.absolutePath());
    path.replace(QStringLiteral("$(ApplicationName)"), QCoreApplication::applicationName());
}

// Returns the path already settled or builds the built-in one, with a closing slash. A directory
// inside another finds its base by recursion, so the enumeration order does not matter: NLPData
// asks for SharedCommonApplicationData, which has a higher number and may still be unsettled.
// Nothing is stored or created here except the note in m_delayed. With allowDelay true the
// registry lookups are postponed, with false they are carried out.
QString WDirectoryProvider::getFallbackDirectoryPath(WDir::DirectoryIdentifier id, bool allowDelay)
{
    const QString known = path(id);
    if (!known.isEmpty())
        return known;

    const QString pellix = QLatin1Char('/') + m_pellixString;
    const QString name = m_applicationNameForPaths;
    const QString common = QStringLiteral("Common Files");
    // An empty base gives an empty result rather than a path that starts at the root.
    auto under = [&](WDir::DirectoryIdentifier base, const QString& sub) {
        const QString b = getFallbackDirectoryPath(base, allowDelay);
        return b.isEmpty() ? QString() : withSlash(b) + sub;
    };
    const QString programFolder = m_programFolder.absolutePath();
    const QString tempRoot = WSpecialFolders::systemTemp() + pellix
        + QLatin1Char('-') + QString::number(::getuid());

    QString r;
    switch (id) {
    case WDir::CommonProgramFiles: r = m_programFiles.absolutePath() + pellix + QLatin1Char('/') + common; break;
    case WDir::ProgramFiles: r = programFolder; break;
    case WDir::ProgramLocale: r = programFolder + QStringLiteral("/locale"); break;
    case WDir::ProgramIcons: r = programFolder + QStringLiteral("/img"); break;
    case WDir::ProgramSound: r = programFolder + QStringLiteral("/snd"); break;
    case WDir::ProgramInterface: r = programFolder + QStringLiteral("/interface"); break;
    case WDir::ProgramStrings: r = programFolder + QStringLiteral("/str"); break;
    case WDir::ProgramSDB: r = programFolder + QStringLiteral("/sdb"); break;
    case WDir::NLPData: r = under(WDir::SharedCommonApplicationData, QStringLiteral("NLP")); break;
    case WDir::ProgramUI: r = programFolder + QStringLiteral("/ui"); break;
    case WDir::UserApplicationData: r = m_userApplicationData.absolutePath() + pellix + QLatin1Char('/') + name; break;
    case WDir::UserCommonApplicationData: r = m_userApplicationData.absolutePath() + pellix + QLatin1Char('/') + common; break;
    case WDir::UserDocuments: r = m_userDocuments.absolutePath() + pellix + QLatin1Char('/') + name; break;
    case WDir::UserPictures: r = m_userPictures.absolutePath(); break;
    case WDir::UserInterfaces: r = under(WDir::UserApplicationData, QStringLiteral("interface")); break;
    case WDir::SharedApplicationData: r = m_sharedApplicationData.absolutePath() + pellix + QLatin1Char('/') + name; break;
    case WDir::SharedCommonApplicationData: r = m_sharedApplicationData.absolutePath() + pellix + QLatin1Char('/') + common; break;
    case WDir::SharedDocuments: r = m_sharedDocuments.absolutePath() + pellix + QLatin1Char('/') + name; break;
    case WDir::Environments: r = under(WDir::SharedDocuments, QStringLiteral("Environments")); break;
    case WDir::EnvironmentTemplates: r = under(WDir::Environments, QStringLiteral("Templates")); break;
    case WDir::HelpFiles: r = under(WDir::SharedDocuments, QStringLiteral("help")); break;
    case WDir::SharedPictures: r = m_sharedPictures.absolutePath(); break;
    case WDir::SharedDesktop: r = m_sharedDesktop.absolutePath(); break;
    case WDir::SharedInterfaceTemplates: r = under(WDir::SharedDocuments, QStringLiteral("Interface")); break;
    case WDir::PelResources: r = m_programFiles.absolutePath() + pellix + QStringLiteral("/PelResources"); break;
    case WDir::SoundResources: r = under(WDir::PelResources, QStringLiteral("Sounds")); break;
    // There is no built-in place: unless the manifest names one, the path is empty and the id
    // stays unset.
    case WDir::SampledSpeechResources: break;
    case WDir::PellixPictures: r = m_programFiles.absolutePath() + pellix + QStringLiteral("/Pellix Pictures"); break;
    case WDir::ThirdPartyResources: r = m_programFiles.absolutePath() + pellix + QStringLiteral("/Third Party"); break;
    case WDir::LegacyThirdPartyResources:
    case WDir::LegacyPelResources:
    case WDir::LegacyPellixPictures:
    case WDir::LegacyPellixMyPics1:
    case WDir::LegacyPellixMyPics2:
    case WDir::LegacyVantrelFiles:
    case WDir::LegacyFNK2MyPics1:
    case WDir::LegacyFNK2MyPics2: {
        if (allowDelay) {
            // The registry keys depend on the interface locale, which is
            // known only once the settings are open.
            if (!m_delayed.contains(id))
                m_delayed << id;
            return QString();
        }
        const QString dialect = localeDialect();
        // The number passed on is the ending of the registry key, so 7 reads ResDir7 below the
        // dialect's family key.
        switch (id) {
        case WDir::LegacyThirdPartyResources: r = getLegacyResourceDirectoryFromRegistry(1, dialect); break;
        case WDir::LegacyPelResources: r = getLegacyResourceDirectoryFromRegistry(2, dialect); break;
        case WDir::LegacyPellixPictures: r = getLegacyResourceDirectoryFromRegistry(7, dialect); break;
        case WDir::LegacyPellixMyPics1: r = getLegacyResourceDirectoryFromRegistry(3, dialect); break;
        case WDir::LegacyPellixMyPics2: r = getLegacyResourceDirectoryFromRegistry(4, dialect); break;
        case WDir::LegacyVantrelFiles: r = getLegacyVantrelDirectoryFromRegistry(dialect); break;
        case WDir::LegacyFNK2MyPics1: r = getLegacyFNK2ResourceDirectoryFromRegistry(3, dialect); break;
        case WDir::LegacyFNK2MyPics2: r = getLegacyFNK2ResourceDirectoryFromRegistry(4, dialect); break;
        default: break;
        }
        break;
    }
    case WDir::UserTemp: r = tempRoot; break;
    case WDir::UserCommonTemp: r = under(WDir::UserTemp, common); break;
    case WDir::UserTempWordlists: r = under(WDir::UserCommonTemp, QStringLiteral("Temp Wordlists")); break;
    case WDir::UserEvanescentWordlists: r = under(WDir::UserCommonTemp, QStringLiteral("Evanescent Wordlists")); break;
    case WDir::UserWordlists: r = under(WDir::UserCommonApplicationData, QStringLiteral("User Wordlists")); break;
    case WDir::TopicWordlists: r = under(WDir::SharedCommonApplicationData, QStringLiteral("Topic Wordlists")); break;
    case WDir::ThirdPartyWordlists: r = under(WDir::SharedCommonApplicationData, QStringLiteral("Symbol Set Wordlists")); break;
    case WDir::LexicalWordlists: r = under(WDir::CommonProgramFiles, QStringLiteral("Internal Data")); break;
    case WDir::StartMarker:
    case WDir::EndMarker:
        break;
    }
    return withSlash(r);
}

// The directory part comes from getFallbackDirectoryPath in most cases, so a directory named in
// the manifest moves its files too: with UserApplicationData at /data, the log of an application
// named App is /data/App.log.
QString WDirectoryProvider::getFallbackFilePath(WFile::FileIdentifier id)
{
    const QString known = filename(id);
    if (!known.isEmpty())
        return known;
    const QString name = m_applicationNameForPaths;
    auto in = [&](WDir::DirectoryIdentifier d, const QString& file) {
        const QString base = getFallbackDirectoryPath(d, true);
        return base.isEmpty() ? QString() : withSlash(base) + file;
    };
    switch (id) {
    case WFile::UserConfigFile:
        return in(WDir::UserApplicationData, name + QStringLiteral(".xml"));
    case WFile::LauncherConfigFile: {
        const QString shared = getFallbackDirectoryPath(WDir::SharedDocuments, true);
        if (shared.isEmpty())
            return QString();
        const QString folder = withSlash(shared) + QStringLiteral("Interface/");
        const QString newFile = folder + QStringLiteral("Custom Interfaces.xml");
        const QString oldFile = folder + name + QStringLiteral(".xml");
        // A launcher file under the older name is copied once, because afterwards the new file
        // exists; the old one stays. Both lie in one folder, so no folder has to be made for the
        // copy. The new name is returned even when the copy fails.
        if (QFileInfo::exists(oldFile) && !QFileInfo::exists(newFile))
            QFile::copy(oldFile, newFile);
        return newFile;
    }
    case WFile::GlobalConfigFile:
        return m_programFolder.absolutePath() + QLatin1Char('/') + name + QStringLiteral(".xml");
    case WFile::CommonGlobalConfigFile:
        return m_programFolder.absolutePath() + QStringLiteral("/commons.xml");
    case WFile::LogFile:
        return in(WDir::UserApplicationData, name + QStringLiteral(".log"));
    case WFile::UserWordListFile:
        return in(WDir::UserWordlists, QStringLiteral("User Wordlist.tykf"));
    case WFile::ManualFile:
        return in(WDir::HelpFiles, QCoreApplication::applicationName() + QStringLiteral(" manual.pdf"));
    case WFile::StartMarker:
    case WFile::EndMarker:
        break;
    }
    return QString();
}

void WDirectoryProvider::keepInterfacesWritable(bool create)
{
    // Saving an interface and adding a launcher button write these two; a
    // place named for every user that this user cannot write (a manifest
    // naming an administrator's read-only folder) would refuse both. They
    // are then kept in the user's own stand-in for the shared folder, where
    // the rest of what is kept "for every user" goes in that case, and the
    // buttons the shared launcher file already had come along.
    const QString own = WUserFolders::ownSharedRoot() + QStringLiteral("/Documents/") + m_pellixString
        + QLatin1Char('/') + m_applicationNameForPaths + QStringLiteral("/Interface/");
    // writableFolder accepts a missing folder that could be made, so absence alone does not move
    // the interfaces.
    const QString templates = path(WDir::SharedInterfaceTemplates);
    if (!templates.isEmpty() && !writableFolder(templates)) {
        logSystem(2, QStringLiteral("WDirectoryProvider WARNING: %1 cannot be written; interfaces are kept in %2")
                         .arg(templates, own));
        confirmDirectoryPath(WDir::SharedInterfaceTemplates, own, create);
    }
    const QString launcher = filename(WFile::LauncherConfigFile);
    // Checked apart from the templates folder, because the manifest can place the two in different
    // folders.
    if (launcher.isEmpty() || writableFile(launcher))
        return;
    const QString mine = own + QFileInfo(launcher).fileName();
    // A copy made on an earlier start holds buttons the user has added since and must not be
    // overwritten.
    if (!QFileInfo::exists(mine)) {
        const QString older = QFileInfo(launcher).absolutePath() + QLatin1Char('/') + m_applicationNameForPaths
            + QStringLiteral(".xml");
        // The older name is tried as well, because getFallbackFilePath cannot copy it to the new
        // name in a folder that takes no new files. Only the first file found is copied, and
        // mkpath comes before, as QFile::copy makes no folders.
        for (const QString& shared : {launcher, older})
            if (QFileInfo(shared).isFile() && QDir().mkpath(own)) {
                QFile::copy(shared, mine);
                break;
            }
    }
    logSystem(2, QStringLiteral("WDirectoryProvider WARNING: %1 cannot be written; the launcher's buttons are kept in %2")
                     .arg(launcher, mine));
    confirmFilePath(WFile::LauncherConfigFile, mine);
}

// Looks up resource directory n under the dialect's family key and, depending on n, under the
// older MQY3 key. An older value that can be read replaces what the first key gave; otherwise that
// result stands. The present resource directories and UserPictures must be settled before, since
// the result is compared with them or built on them.
QString WDirectoryProvider::getLegacyResourceDirectoryFromRegistry(int n, const QString& dialect)
{
    const QString key = familyKey(dialect) + QStringLiteral("\\Resources\\ResDir") + QString::number(n);
    const QString value = QStringLiteral("Path");
    bool tryOlder = false;
    bool useDefault = false;
    QString result;

    if (!WRegistryStore::keyExists(WRegistryStore::LocalMachine, key)) {
        tryOlder = true;
        if (n == 3 || n == 4)
            useDefault = true;
    } else {
        result = registryResult(registryPath(key, value));
        const QString compare = withSlash(result.toLower());
        if (n == 1)
            tryOlder = result.isEmpty() || compare == path(WDir::ThirdPartyResources).toLower();
        else if (n == 2)
            tryOlder = result.isEmpty() || compare == path(WDir::PelResources).toLower();
        else if (n == 3 || n == 4) {
            if (result.isEmpty())
                useDefault = true;
            else
                tryOlder = true;
        }
    }
    if (n == 7)
        return result;

    if (tryOlder) {
        const QString older = QStringLiteral("SOFTWARE\\Pellix\\MQY3\\Resources\\ResDir") + QString::number(n);
        QString v;
        if (WRegistryStore::readString(WRegistryStore::LocalMachine, older, value, &v)) {
            result = registryResult(v);
            useDefault = false;
        }
    }
    // path() ends in a slash, so the folder name can follow directly. The name is translated and
    // therefore depends on the translation loaded.
    if ((n == 3 || n == 4) && useDefault)
        result = registryResult(path(WDir::UserPictures) + (n == 3 ? tr("MyPics1") : tr("MyPics2")));
    return result;
}

// Differs from the lookup above: no older key is asked, and the MyPics default applies only when
// the key itself is absent. A key without a readable Path gives an empty string, which leaves the
// directory unset.
QString WDirectoryProvider::getLegacyFNK2ResourceDirectoryFromRegistry(int n, const QString& dialect)
{
    const QString key = familyKey(dialect) + QStringLiteral("\\Resources\\ResDir") + QString::number(n);
    if (!WRegistryStore::keyExists(WRegistryStore::LocalMachine, key))
        return registryResult(path(WDir::UserPictures) + (n == 3 ? tr("MyPics1") : tr("MyPics2")));
    return registryResult(registryPath(key, QStringLiteral("Path")));
}

QString WDirectoryProvider::getLegacyVantrelDirectoryFromRegistry(const QString& dialect)
{
    static const QStringList noProductKey = {
        QStringLiteral("English_US"), QStringLiteral("English_CA"), QStringLiteral("French"),
        QStringLiteral("Spanish"), QStringLiteral("Dutch"), QStringLiteral("Portuguese"),
        QStringLiteral("Brazilian"), QStringLiteral("Romanian"), QStringLiteral("English_GENERIC"),
        QStringLiteral("German"), QStringLiteral("Greek"), QStringLiteral("Italian"),
        QStringLiteral("Czech"), QStringLiteral("Polish"), QStringLiteral("Hungarian")};
    QString product;
    if (dialect == QLatin1String("Finnish"))
        product = QStringLiteral("Torvik2000");
    else if (dialect == QLatin1String("Swedish"))
        product = QStringLiteral("Kadrel2000");
    else if (dialect == QLatin1String("Norwegian"))
        product = QStringLiteral("Znoqua2000");
    else if (dialect == QLatin1String("Danish"))
        product = QStringLiteral("Flaxor2000DK");
    else if (!noProductKey.contains(dialect))
        product = QStringLiteral("MQY2000");
    const QString productKey = QStringLiteral("SOFTWARE\\Pellix\\") + product;

    const QString family = familyKey(dialect);
    const QString value = QStringLiteral("Document Path Fixed");
    QString result;
    bool read = false;
    if (WRegistryStore::keyExists(WRegistryStore::LocalMachine, family)) {
        // The first readable value wins; the second read runs only when the first has failed.
        read = WRegistryStore::readString(WRegistryStore::LocalMachine,
                                          family + QStringLiteral("\\Folionne\\Application"), value, &result)
            || WRegistryStore::readString(WRegistryStore::LocalMachine,
                                          family + QStringLiteral("\\Pickmere\\Application"), value, &result);
    } else {
        read = WRegistryStore::readString(WRegistryStore::LocalMachine,
                                          productKey + QStringLiteral("\\Application"), value, &result);
    }
    // With no readable value in the registry, a folder in the user's documents serves instead.
    if (!read)
        result = m_userDocuments.absolutePath() + QLatin1Char('/') + tr("Vantrel Files");
    return registryResult(result);
}

// To be called once the interface locale is known, since localeDialect picks the registry keys.
// Until then path() returns an empty string for these directories. It ends by taking the lock that
// keeps other programs from emptying the temporary folder.
void WDirectoryProvider::buildDelayedDirectoryList(bool createDirectories)
{
    // A copy is walked because the loop removes entries from m_delayed itself.
    const QList<WDir::DirectoryIdentifier> delayed = m_delayed;
    for (WDir::DirectoryIdentifier id : delayed) {
        const QString fallback = getFallbackDirectoryPath(id, false);
        confirmDirectoryPath(id, fallback, createDirectories);
        m_delayed.removeAll(id);
    }
    m_delayed.clear();
    aquireTemporaryFileLock();
}

// Returns the path with a closing slash, or an empty string for an unset id. ProgramInterface and
// ProgramUI get a dialect folder added: /opt/app/ui in French gives /opt/app/ui/French/ when that
// is a directory and otherwise /opt/app/ui/English_UK/, whose existence is not tested. The disk is
// asked at each such call, so a changed dialect takes effect at once.
QString WDirectoryProvider::path(WDir::DirectoryIdentifier id) const
{
    QString p = withSlash(m_directories.value(id));
    if (!p.isEmpty() && m_localeFolders.contains(id)) {
        const QString candidate = p + localeDialect() + QLatin1Char('/');
        if (QFileInfo(candidate).isDir())
            return candidate;
        return p + QStringLiteral("English_UK/");
    }
    return p;
}

QDir WDirectoryProvider::dir(WDir::DirectoryIdentifier id) const
{
    return QDir(path(id));
}

QString WDirectoryProvider::filename(WFile::FileIdentifier id) const
{
    return m_files.value(id);
}

QFileInfo WDirectoryProvider::fileInfo(WFile::FileIdentifier id) const
{
    const QString name = filename(id);
    return name.isEmpty() ? QFileInfo() : QFileInfo(name);
}

// For module Chart, name page and extension png the result ends in Chart_page_XXXXXX.png. The run
// of X is the placeholder form that QTemporaryFile replaces; the extension is passed without its
// dot.
QString WDirectoryProvider::temporaryFileTemplate(const QString& extension, const QString& name) const
{
    QString t = path(WDir::UserTemp) + m_moduleName;
    if (!name.isEmpty())
        t += QLatin1Char('_') + name;
    t += QStringLiteral("_XXXXXX");
    if (!extension.isEmpty())
        t += QLatin1Char('.') + extension;
    return t;
}

// Tests by doing: ReadWrite makes readTest.txt when it is missing, so opening succeeds only where
// this user may create or change that file. The file stays in the shared folder.
bool WDirectoryProvider::hasAllUserAccess()
{
    const QString shared = path(WDir::SharedDocuments);
    if (shared.isEmpty())
        return false;
    QFile test(shared + QStringLiteral("readTest.txt"));
    const bool ok = test.open(QIODevice::ReadWrite);
    test.close();
    return ok;
}

// The system's documents folder itself, whereas path(WDir::UserDocuments) gives the program's own
// folder, by default one inside it.
QString WDirectoryProvider::OSUserDocPath() const
{
    return m_userDocuments.absolutePath() + QLatin1Char('/');
}

// A path outside the two installed picture folders counts as the user's. The argument is
// lower-cased in place for the comparison, so a caller that still needs the spelling, to open the
// file on a case-sensitive system, passes a copy. An unset folder is skipped, because every string
// starts with the empty one.
bool WDirectoryProvider::isUserGraphic(QString& p)
{
    p = p.toLower();
    const QString pictures = path(WDir::PellixPictures).toLower();
    const QString resources = path(WDir::PelResources).toLower();
    if (!pictures.isEmpty() && p.startsWith(pictures))
        return false;
    if (!resources.isEmpty() && p.startsWith(resources))
        return false;
    return true;
}

QString WDirectoryProvider::correctColorFile(const QString& p, bool colour)
{
    QString r = p;
    r.replace(QLatin1Char('\\'), QLatin1Char('/')); // paths stored by Windows programs
    // An address with a scheme is returned with nothing but its slashes changed.
    if (r.contains(QStringLiteral("://")))
        return r;
    if (p.contains(QStringLiteral("pavix")) || p.contains(QStringLiteral("/vov"))) {
        if (colour) {
            // The slashes belong to the pattern, so a path already in /graphics_co/ holds no
            // /graphics/ and stays as it is.
            r.replace(QStringLiteral("/graphics/"), QStringLiteral("/graphics_co/"));
            r.replace(QStringLiteral("/qualifiers/"), QStringLiteral("/qualifiers_co/"));
        } else {
            r.replace(QStringLiteral("/graphics_co/"), QStringLiteral("/graphics/"));
            r.replace(QStringLiteral("/qualifiers_co/"), QStringLiteral("/qualifiers/"));
        }
    }
    return r;
}

QString WDirectoryProvider::getAPISafeFilePath(const QString& p)
{
    return QDir::toNativeSeparators(p);
}

void WDirectoryProvider::aquireTemporaryFileLock()
{
    delete m_lockFile;
    m_lockFile = nullptr;
    const QString temp = path(WDir::UserTemp);
    if (temp.isEmpty())
        return;
    const QString name = WUuidGenerator::generateUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".lck");
    m_lockFile = new WLockedFile(temp + name);
    if (m_lockFile->open(QIODevice::ReadWrite | QIODevice::Truncate))
        m_lockFile->lock(WLockedFile::ReadLock, true);
}

// Deletes the file besides unlocking it, so that our own lock does not turn up in
// temporaryFilesLocked. Without a lock object it does nothing, so it may be called twice.
void WDirectoryProvider::releaseTemporaryFileLock()
{
    if (!m_lockFile)
        return;
    m_lockFile->unlock();
    m_lockFile->close();
    m_lockFile->remove();
    delete m_lockFile;
    m_lockFile = nullptr;
}

// Answers whether another program still uses the temporary folder; this program's own lock must be
// given up first. A file whose write lock can be had was left behind by a program that has ended
// and does not count. Doubt, such as a lock file that cannot be opened, counts as in use, since
// the answer decides whether files are deleted.
bool WDirectoryProvider::temporaryFilesLocked()
{
    const QDir temp = dir(WDir::UserTemp);
    if (temp.path().isEmpty())
        return true;
    const QFileInfoList entries = temp.entryInfoList({QStringLiteral("*.lck")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& info : entries) {
        if (info.isSymLink())
            continue; // not one of ours
        WLockedFile other(info.absoluteFilePath());
        if (!other.open(QIODevice::ReadWrite | QIODevice::Truncate))
            return true;
        if (!other.lock(WLockedFile::WriteLock, false)) {
            other.close();
            return true;
        }
        other.unlock();
        other.close();
    }
    return false;
}

// Empties the temporary folder when no other program uses it. The own lock is given up before the
// check and not taken again, so this program must be done with its temporary files by now.
void WDirectoryProvider::removeTempPathContents()
{
    releaseTemporaryFileLock();
    const QString temp = path(WDir::UserTemp);
    // Only a folder this program made is emptied; its mark stays, so the
    // next start knows the folder again.
    if (temp.isEmpty() || !hasOwnerMark(temp) || temporaryFilesLocked())
        return;
    const QFileInfoList entries = QDir(temp).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                           | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        if (info.fileName() == QLatin1String(kTempOwnerMark))
            continue;
        // isDir is also true for a link to a directory, so the link test has to come first; the
        // link is then removed and its target left alone.
        if (info.isSymLink() || !info.isDir())
            QFile::remove(info.absoluteFilePath());
        else
            deleteDirectoryAndContents(info.absoluteFilePath(), true);
    }
}

// Deletes files and links at this level, then each subfolder by recursion and last the folder
// itself, unless removeSelf is false.
void WDirectoryProvider::deleteDirectoryAndContents(const QString& directory, bool removeSelf)
{
    // QDir takes an empty path as the current directory, whose contents would be deleted if this
    // went on.
    if (directory.isEmpty())
        return;
    QDir d(directory);
    const QFileInfoList entries = d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                  | QDir::NoDotAndDotDot);
    QStringList subDirectories;
    for (const QFileInfo& info : entries) {
        // A symbolic link is removed as a link; what it points at is never
        // entered or touched.
        if (info.isSymLink() || !info.isDir())
            QFile::remove(info.absoluteFilePath());
        else
            subDirectories << info.absoluteFilePath();
    }
    for (const QString& sub : std::as_const(subDirectories))
        deleteDirectoryAndContents(sub, true);
    // rmdir removes empty folders only, so one file that could not be deleted keeps its folder and
    // those above it.
    if (removeSelf)
        d.rmdir(d.absolutePath());
}

// The meta-object code of this class, compiled with it.
#include "moc_WDirectoryProvider.cpp"
