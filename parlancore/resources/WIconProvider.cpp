/*
 * Turns icon names into files below the icons folder and those into icons or pixmaps.
 * composeFilenameWith() builds the path for one scheme and size, looking in the dialect's folder
 * before the common one; getIconFilenames() and pixmap() call it with the wanted scheme and size
 * first and fall back towards light and large. Existence tests go through a Lookup made for the
 * single request, which draws on folder listings shared by the whole process under a mutex. The
 * setters store a choice and signal it; later requests then use it.
 */
#include "WIconProvider.h"
#include "WDirectoryProvider.h"
#include "WIconEngine.h"
#include "WLogger.h"
#include "WSvgIconEngine.h"
#include "WTracer.h"
#include "parlancore.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <memory>

#include <sys/stat.h>

namespace {

QString withTrailingSlash(const QString& folder)
{
    // An empty folder stays empty: a slash added to it would turn "no folder" into the root.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// A folder changed this recently is asked file by file: a change within the
// same tick of the file system's clock would not show in its time.
constexpr qint64 kSettledMs = 2000;

// The names found in a folder when its modification time was modifiedNs; they hold for as long as
// that time stays the same.
struct FolderListing
{
    qint64 modifiedNs = 0;
    QSet<QString> names;
};

// The listings of the icon folders, for every provider of the process.
QMutex& listingsMutex()
{
    static QMutex mutex;
    return mutex;
}

// To be used only with listingsMutex() held, as providers in different threads share this table.
QHash<QString, FolderListing>& listings()
{
    static QHash<QString, FolderListing> all;
    return all;
}

QString withoutTrailingSlash(QString folder)
{
    // One spelling per folder gives one cache key: "/icons//" becomes "/icons", while "/" is kept
    // as the root.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

// Building the menus asks for thousands of candidate files, most of which do
// not exist. Each folder is looked at once per request (its modification
// time); while that is unchanged and not recent, its listing answers
// instead of the file system.
struct WIconProvider::Lookup
{
    // What one request knows of a folder. When it exists but is not listed, the names say nothing
    // and the file system has to be asked.
    struct Folder
    {
        bool exists = false;
        bool listed = false;
        QSet<QString> names;
    };

    // Looks at the folder once and remembers the answer, also for a missing one, so further files
    // in it cost no more system calls. The reference points into m_folders; use it before asking
    // for another folder.
    const Folder& folder(const QString& path)
    {
        const QString key = withoutTrailingSlash(path);
        auto it = m_folders.constFind(key);
        if (it != m_folders.constEnd())
            return it.value();
        Folder seen;
        struct stat info;
        if (::stat(QFile::encodeName(key).constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
            seen.exists = true;
            // Widened before multiplying so that the nanoseconds fit: 5 s and 20 ns give
            // 5000000020.
            const qint64 modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
            const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
            // A folder changed 1500 ms ago is too recent and stays unlisted; from 2000 ms on its
            // listing is used. A time in the future gives a negative age and is not relied on
            // either.
            if (nowMs - modifiedNs / 1000000 >= kSettledMs) {
                seen.listed = true;
                // Held until the names are copied, so no other thread sees a half-filled listing
                // or refills it meanwhile.
                QMutexLocker lock(&listingsMutex());
                FolderListing& listing = listings()[key];
                // A new entry starts with no names and is therefore read; a folder that really is
                // empty is read again in each request.
                if (listing.modifiedNs != modifiedNs || listing.names.isEmpty()) {
                    listing.modifiedNs = modifiedNs;
                    listing.names.clear();
                    // Broken links are left out, as the file system would
                    // answer for them.
                    QDirIterator entries(key, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
                    while (entries.hasNext()) {
                        entries.next();
                        listing.names.insert(entries.fileName());
                    }
                }
                seen.names = listing.names;
            }
        }
        return m_folders.insert(key, seen).value();
    }

    bool isFolder(const QString& path) { return folder(path).exists; }

    bool exists(const QString& path)
    {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        // A bare file name has no folder part to look up, so the file system answers.
        if (slash < 0)
            return QFileInfo::exists(path);
        // For a file directly under the root, such as "/a.svg", the part before the slash is empty
        // and "/" has to be given instead.
        const Folder& in = folder(slash == 0 ? QStringLiteral("/") : path.left(slash));
        if (!in.exists)
            return false;
        if (in.listed)
            return in.names.contains(path.mid(slash + 1));
        return QFileInfo::exists(path);
    }

    // A variant's path when its file exists, else empty.
    QString existingOrEmpty(const QString& path) { return exists(path) ? path : QString(); }

private:
    QHash<QString, Folder> m_folders;
};

WIconProvider::WIconProvider(QObject* parent)
    : QObject(parent)
{
}

WIconProvider::WIconProvider(const QString& iconsFolder, const QString& localeDialect, QObject* parent)
    : QObject(parent),
      m_explicitFolder(true),
      m_iconsFolder(withTrailingSlash(iconsFolder)),
      m_localeDialect(localeDialect)
{
}

WIconProvider::~WIconProvider() = default;

QString WIconProvider::iconsFolder() const
{
    // The flag decides, not an empty string: a provider constructed with an empty folder stays
    // without one and does not turn to the application's.
    if (m_explicitFolder)
        return m_iconsFolder;
    const parlancore* app = parlancore::pcl;
    if (!app || !app->directoryProvider())
        return QString();
    return withTrailingSlash(app->directoryProvider()->path(WDir::ProgramIcons));
}

QString WIconProvider::localeDialect() const
{
    if (m_explicitFolder)
        return m_localeDialect;
    const parlancore* app = parlancore::pcl;
    return app ? app->currentLocaleDialect() : QString();
}

void WIconProvider::setIconScheme(WIconProvider::IconScheme scheme)
{
    // Stored before the signal, so a slot that fetches its icons again already gets the new
    // scheme. The signal is sent even when the value is unchanged.
    m_iconScheme = scheme;
    emit iconSchemeChanged(scheme);
}

void WIconProvider::setIconSize(WIconProvider::IconSize size)
{
    m_iconSize = size;
    emit iconSizeChanged(size);
}

void WIconProvider::setBackgroundMode(WIconProvider::BackgroundMode mode)
{
    m_backgroundMode = mode;
    emit backgroundModeChanged(mode);
}

void WIconProvider::setSmallIcons(bool on)
{
    // Switching off selects the opposite size, so either of a pair of toggles can drive the
    // setting by itself.
    setIconSize(on ? SmallIcons : LargeIcons);
}

void WIconProvider::setLargeIcons(bool on)
{
    setIconSize(on ? LargeIcons : SmallIcons);
}

void WIconProvider::setBackgrounded(bool on)
{
    setBackgroundMode(on ? Backgrounded : Unbackgrounded);
}

void WIconProvider::setUnbackgrounded(bool on)
{
    setBackgroundMode(on ? Unbackgrounded : Backgrounded);
}

void WIconProvider::setDarkBackground(bool on)
{
    setIconScheme(on ? DarkScheme : LightScheme);
}

void WIconProvider::setLightBackground(bool on)
{
    setIconScheme(on ? LightScheme : DarkScheme);
}

QString WIconProvider::composeFilename(const QString& name, IconScheme scheme, IconSize size) const
{
    Lookup lookup;
    return composeFilenameWith(name, scheme, size, lookup);
}

QString WIconProvider::composeFilenameWith(const QString& name, IconScheme scheme, IconSize size, Lookup& lookup) const
{
    const QString icons = iconsFolder();
    // Without an icons folder nothing is looked for, least of all relative
    // to whatever the current folder happens to be.
    if (icons.isEmpty())
        return QString();

    QString fileName;
    // The size prefix comes before the scheme prefix: "cut", small and dark, is "s_d_cut".
    if (size == SmallIcons)
        fileName += QStringLiteral("s_");
    if (scheme == DarkScheme)
        fileName += QStringLiteral("d_");
    fileName += name;

    QString candidate;
    // The first round looks in the dialect's folder, the second in the common one. Without a
    // dialect folder both rounds look in the common one, and the lookup answers the repeat from
    // memory.
    for (int round = 0; round < 2; ++round) {
        QString folder = icons;
        if (round == 0) {
            const QString dialectFolder = icons + localeDialect();
            if (lookup.isFolder(dialectFolder))
                folder = dialectFolder;
        }
        const QString stem = QDir(folder).absolutePath() + QLatin1Char('/') + fileName;
        const QString svg = stem + QStringLiteral(".svg");
        // SVG is preferred; the PNG path is only a guess until the test below confirms it.
        candidate = lookup.exists(svg) ? svg : stem + QStringLiteral(".png");
        if (lookup.exists(candidate))
            return candidate;
    }
    // Nothing was found: this is the PNG path in the common folder, so callers must test whether
    // it exists.
    return candidate;
}

void WIconProvider::getIconFilenames(const QString& name, QString& normal, QString& disabled, QString& active,
                                     QString& on) const
{
    normal.clear();
    disabled.clear();
    active.clear();
    on.clear();
    Lookup lookup;

    // For "cut" in the dark scheme with small icons the names tried are "s_d_cut", "s_cut",
    // "d_cut" and "cut": the size is kept for as long as possible, and the scheme is given up
    // first.
    const std::pair<IconScheme, IconSize> tries[] = {
        {m_iconScheme, m_iconSize}, {LightScheme, m_iconSize}, {m_iconScheme, LargeIcons}, {LightScheme, LargeIcons}};
    for (const auto& [scheme, size] : tries) {
        const QString candidate = composeFilenameWith(name, scheme, size, lookup);
        if (!candidate.isEmpty() && lookup.exists(candidate)) {
            normal = candidate;
            break;
        }
    }
    if (normal.isEmpty())
        return;

    // Variants are sought beside the picture found and with its extension: "/icons/cut.svg" asks
    // for "/icons/cut_disabled.svg", not for a PNG or a file in another folder.
    const int dot = normal.lastIndexOf(QLatin1Char('.'));
    const QString base = normal.left(dot);
    const QString extension = normal.mid(dot);
    disabled = lookup.existingOrEmpty(base + QStringLiteral("_disabled") + extension);
    active = lookup.existingOrEmpty(base + QStringLiteral("_active") + extension);
    on = lookup.existingOrEmpty(base + QStringLiteral("_on") + extension);
}

QIcon WIconProvider::icon(const QString& name) const
{
    QString normal, disabled, active, on;
    getIconFilenames(name, normal, disabled, active, on);

    std::unique_ptr<QIconEngine> engine;
    // An empty path matches neither branch, so no engine is made and the failure is reported
    // below.
    if (normal.right(3) == QLatin1String("svg"))
        engine = std::make_unique<WSvgIconEngine>(normal, disabled, active, on);
    else if (!normal.isEmpty())
        engine = std::make_unique<WIconEngine>(normal, disabled, active, on);

    // A file that exists but cannot be read is as good as missing: the caller
    // gets an empty icon rather than one that silently draws nothing.
    if (!engine || engine->isNull()) {
        reportFailure(name);
        return QIcon();
    }
    // QIcon takes ownership of the engine, so the unique_ptr has to let go of it.
    return QIcon(engine.release());
}

QIcon WIconProvider::colorIcon(const QColor& color) const
{
    return QIcon(new WIconEngine(color));
}

QPixmap WIconProvider::pixmap(const QString& name) const
{
    // The last candidate is taken whether or not it exists; loading it then
    // tells.
    Lookup lookup;
    QString path = composeFilenameWith(name, m_iconScheme, m_iconSize, lookup);
    // The same order of fallbacks as in getIconFilenames(); each step runs only if the path so far
    // does not exist.
    if (!lookup.exists(path))
        path = composeFilenameWith(name, LightScheme, m_iconSize, lookup);
    if (!lookup.exists(path))
        path = composeFilenameWith(name, m_iconScheme, LargeIcons, lookup);
    if (!lookup.exists(path))
        path = composeFilenameWith(name, LightScheme, LargeIcons, lookup);

    QPixmap result;
    // The path is empty only without an icons folder; the pixmap then stays null and is reported
    // like a file that did not load.
    if (!path.isEmpty())
        result.load(path);
    if (result.isNull())
        reportFailure(name);
    return result;
}

void WIconProvider::reportFailure(const QString& name) const
{
    W_TRACER(WLogger::GUI)(WLogger::Warning, "Failed to load icon %s", qPrintable(name));
}

// The meta-object code of this class, compiled with it.
#include "moc_WIconProvider.cpp"
