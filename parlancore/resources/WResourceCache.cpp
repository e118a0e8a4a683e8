/*
 * Finds pictures by name and hands them out as QPicture or QPixmap, from two size-limited caches,
 * packages, files, wordlist entries or web downloads. A stored path is first expanded by
 * decodeGraphicPath(); getPicture() and getPixmap() then go through fetch(), which tries a
 * package, and fileDirect(), which tries the disk. Downloads and entries from the wordlist store
 * arrive later and are announced by asyncLoadComplete(), after which a caller asks again.
 * initialise() must run first, since nothing is loaded before it. loadGraphic() copies local files
 * from elsewhere to temporary files, kept under a hash of their content.
 */
#include "WResourceCache.h"
#include "WCmlSymbol.h"
#include "WDirectoryProvider.h"
#include "WImageResourceDecoder.h"
#include "WListKeeper.h"
#include "WLocalWordlistStore.h"
#include "WLogger.h"
#include "WPictureRenderer.h"
#include "WProxyCredentials.h"
#include "WServiceRegistry.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserWordlistOptions.h"
#include "WTemporaryFile.h"
#include "WTracer.h"
#include "WWordlistEntry.h"
#include "WWordlistGraphicAttachment.h"
#include "WWordlistStoreClient.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QUrl>

namespace {

// Ties a folder to the two spellings that stand for it in stored paths. The strings are held by
// reference, so what they refer to must outlive the table.
struct RcFolder {
    WDir::DirectoryIdentifier id;
    const QString& marker;
    const QString& numbered;
};

// The five picture folders in the order of every test: encoding, decoding
// and the numbered roots.
const RcFolder kRcFolders[] = {
    {WDir::PelResources, WPictureFiles::pelResourcesMarker, WPictureFiles::pelResourcesMarkerOld},
    {WDir::PellixPictures, WPictureFiles::pelPicturesMarker, WPictureFiles::pelPicturesMarkerOld},
    {WDir::ThirdPartyResources, WPictureFiles::thirdPartyMarker, WPictureFiles::thirdPartyMarkerOld},
    {WDir::LegacyPellixMyPics1, WPictureFiles::myPics1Marker, WPictureFiles::myPics1MarkerOld},
    {WDir::LegacyPellixMyPics2, WPictureFiles::myPics2Marker, WPictureFiles::myPics2MarkerOld},
};

// Current folders and the older folders their files may still lie in.
const QPair<WDir::DirectoryIdentifier, WDir::DirectoryIdentifier> kRcOlderFolders[] = {
    {WDir::PelResources, WDir::LegacyPelResources},
    {WDir::PellixPictures, WDir::LegacyPellixPictures},
    {WDir::ThirdPartyResources, WDir::LegacyThirdPartyResources},
    {WDir::LegacyPellixMyPics1, WDir::LegacyFNK2MyPics1},
    {WDir::LegacyPellixMyPics2, WDir::LegacyFNK2MyPics2},
};

const QString kRcCustomWordlist = QStringLiteral("{a4286468-90ee-474c-b778-e4aaf9979ab2}");
constexpr qint64 kRcDefaultCacheBytes = qint64(5) * 1024 * 1024;
// How long a picture file found missing is taken as missing, and how many
// such names are kept at most.
constexpr qint64 kRcMissBelievedMs = 2000;
constexpr int kRcMissesKept = 20000;
// How many names of pictures found are kept at most.
constexpr int kRcFoundKept = 50000;

// The provider set by setDirectoryProvider(), shared by the static path functions. The QPointer
// turns null when the provider is destroyed, and callers then fall back to the one parlancore
// holds.
QPointer<WDirectoryProvider>& rcProvider()
{
    static QPointer<WDirectoryProvider> provider;
    return provider;
}

// Folder listings for case-insensitive look-ups, dropped when the folder changes.
struct RcListing {
    QDateTime modified;
    // Lower-case name to the name as it is on disk. Of two names that differ only in case, the one
    // listed last stays.
    QHash<QString, QString> byLowerName;
};

// Guards rcListings(); hold it for as long as an iterator or reference into the listings is used.
QMutex& rcListingLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, RcListing>& rcListings()
{
    static QHash<QString, RcListing> listings;
    return listings;
}

// Returns the name as the disk spells it, or an empty string when the folder has no such entry.
// The listing is kept, so resolving many names in one folder reads it once until the folder's
// modification time changes.
QString rcFindInFolder(const QString& folder, const QString& name)
{
    const QFileInfo info(folder);
    const QDateTime modified = info.lastModified();
    QMutexLocker locker(&rcListingLock());
    QHash<QString, RcListing>& listings = rcListings();
    auto it = listings.find(folder);
    if (it == listings.end() || it->modified != modified) {
        if (listings.size() > 4096)
            listings.clear();
        RcListing listing;
        listing.modified = modified;
        const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QString& n : names)
            listing.byLowerName.insert(n.toLower(), n);
        it = listings.insert(folder, listing);
    }
    return it->byLowerName.value(name.toLower());
}

QString rcSuffix(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

// Bytes of the uncompressed pixels: 32 bits deep and 100 by 50 gives 32 * 100 * 50 / 8 = 20000.
// The product is taken in 64 bits so that a large picture does not overflow an int.
qint64 rcPixmapCost(const QPixmap& pixmap)
{
    return qint64(pixmap.depth()) * pixmap.width() * pixmap.height() / 8;
}

// The slashes on both sides keep a swap from being applied twice: "/graphics/" does not occur in
// "/graphics_co/", so a path already in the wanted version comes back as it was.
QString rcSwapColour(const QString& text, bool toColour, Qt::CaseSensitivity cs)
{
    QString r = text;
    if (toColour) {
        r.replace(QStringLiteral("/graphics/"), QStringLiteral("/graphics_co/"), cs);
        r.replace(QStringLiteral("/qualifiers/"), QStringLiteral("/qualifiers_co/"), cs);
    } else {
        r.replace(QStringLiteral("/graphics_co/"), QStringLiteral("/graphics/"), cs);
        r.replace(QStringLiteral("/qualifiers_co/"), QStringLiteral("/qualifiers/"), cs);
    }
    return r;
}

// The other colour version of a path, whichever it is.
QString rcOtherColour(const QString& text)
{
    if (text.contains(QStringLiteral("/graphics_co/"), Qt::CaseInsensitive)
        || text.contains(QStringLiteral("/qualifiers_co/"), Qt::CaseInsensitive))
        return rcSwapColour(text, false, Qt::CaseInsensitive);
    return rcSwapColour(text, true, Qt::CaseInsensitive);
}

} // namespace

// Reads the largest picture size from the settings, or writes the built-in one there when the two
// stored numbers are not both positive. The caches get their sizes later, in initialise().
WResourceCache::WResourceCache(QObject* parent)
    : QObject(parent), m_imageSizeLimit(WPictureFiles::maximumImageSizeDefault())
{
    m_storeClient = new WWordlistStoreClient(this);
    connect(m_storeClient, &WWordlistStoreClient::getWordlistEntryComplete, this,
            &WResourceCache::getWordlistEntryComplete);
    if (parlancore::pcl && parlancore::pcl->hasSettings()) {
        WXmlSettings& settings = parlancore::pcl->settings();
        // setKey() moves the place the shared settings are read from, so the previous key is put
        // back at the end.
        const QString previous = settings.setKey(QStringLiteral("/defaults/resourceCache"));
        const QString x = settings.readValue(QStringLiteral("imageSizeLimitX"));
        const QString y = settings.readValue(QStringLiteral("imageSizeLimitY"));
        bool okX = false, okY = false;
        const int vx = x.toInt(&okX);
        const int vy = y.toInt(&okY);
        if (okX && okY && vx > 0 && vy > 0) {
            m_imageSizeLimit = QSize(vx, vy);
        } else {
            W_TRACER(WLogger::SYSTEM)(WLogger::Info, "WResourceCache: using hard defaults.");
            settings.writeLocalValue(QStringLiteral("imageSizeLimitX"), QString::number(m_imageSizeLimit.width()));
            settings.writeLocalValue(QStringLiteral("imageSizeLimitY"), QString::number(m_imageSizeLimit.height()));
        }
        settings.setKey(previous);
    }
}

WResourceCache::~WResourceCache()
{
    // The waiting list is emptied first: abort() makes the reply emit finished(), and
    // httpFinished() would then start the next download on an object being destroyed.
    m_pendingHttpFiles.clear();
    if (m_reply)
        m_reply->abort();
}

void WResourceCache::fail(const QString& error)
{
    m_lastError = error;
    W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WResourceCache: %s", qPrintable(error));
}

// ---------------------------------------------------------------- folders

void WResourceCache::setDirectoryProvider(WDirectoryProvider* provider)
{
    rcProvider() = provider;
}

bool WResourceCache::hasFolders()
{
    return rcProvider() || (parlancore::pcl && parlancore::pcl->directoryProvider());
}

// A path that is not empty has forward slashes and ends in one; callers rely on this when they
// replace a folder by its marker or cut it off by length. An empty result means that there is no
// provider or that it names no such folder.
QString WResourceCache::folderPath(WDir::DirectoryIdentifier id)
{
    WDirectoryProvider* provider = rcProvider();
    if (!provider && parlancore::pcl)
        provider = parlancore::pcl->directoryProvider();
    if (!provider)
        return QString();
    QString path = provider->path(id);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// Finds a file whose stored spelling differs from the disk's in case only. With "/data/pics/a.svg"
// on a case-sensitive disk, "/data/Pics/A.svg" is walked part by part: "data" exists, "Pics"
// becomes "pics" by the listing of "/data/", then "A.svg" becomes "a.svg". Empty when a part has
// no match.
QString WResourceCache::resolvePath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    if (QFileInfo::exists(path))
        return path;
    if (!path.startsWith(QLatin1Char('/')))
        return QString();
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        // A path that would climb or stand still is refused, so the walk only goes down.
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return QString();
        QString candidate = current + part;
        if (!QFileInfo::exists(candidate)) {
            const QString real = rcFindInFolder(current, part);
            if (real.isEmpty())
                return QString();
            candidate = current + real;
        }
        current = candidate;
        if (i + 1 < parts.size())
            current += QLatin1Char('/');
    }
    return current;
}

// Admits a file, or a folder with all below it, to isReadAllowed(). The path must exist at the
// time of the call: one that does not has no canonical form and is ignored.
void WResourceCache::allowLocalPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && !m_allowedPaths.contains(canonical))
        m_allowedPaths.append(canonical);
}

// Compares canonical paths, in which links are followed and dots removed, so a link inside a
// picture folder that points elsewhere is judged by its target. A file that does not exist is
// refused.
bool WResourceCache::isReadAllowed(const QString& path) const
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    // The added slash makes the match end at a folder's name: root "/data/pics" takes
    // "/data/pics/a.svg" but not "/data/pics2/a.svg".
    const auto below = [&canonical](const QString& root) {
        return !root.isEmpty() && (canonical == root || canonical.startsWith(root + QLatin1Char('/')));
    };
    static const WDir::DirectoryIdentifier roots[] = {
        WDir::PelResources, WDir::PellixPictures, WDir::ThirdPartyResources, WDir::LegacyPellixMyPics1,
        WDir::LegacyPellixMyPics2, WDir::LegacyPelResources, WDir::LegacyPellixPictures,
        WDir::LegacyThirdPartyResources, WDir::LegacyFNK2MyPics1, WDir::LegacyFNK2MyPics2, WDir::UserTemp,
        // The pictures the program ships beside itself (the chooser's "no
        // symbol" entry, the browser's folder picture).
        WDir::ProgramIcons,
    };
    for (WDir::DirectoryIdentifier id : roots) {
        const QString folder = folderPath(id);
        if (folder.isEmpty())
            continue;
        if (below(QFileInfo(folder).canonicalFilePath()))
            return true;
    }
    for (const QString& allowed : m_allowedPaths)
        if (below(allowed))
            return true;
    // The copies made by doResourceSynchronisation() may be read as well, as long as their
    // temporary file object lives.
    for (const QPointer<WTemporaryFile>& file : m_synchronisedFiles)
        if (file && below(QFileInfo(file->fileName()).canonicalFilePath()))
            return true;
    return false;
}

// ---------------------------------------------------------------- paths

QString WResourceCache::encodeGraphicPath(const QString& path, bool reduce)
{
    QString result = QDir::fromNativeSeparators(path);
    for (const RcFolder& folder : kRcFolders) {
        const QString folderText = folderPath(folder.id);
        if (!folderText.isEmpty() && result.contains(folderText, Qt::CaseInsensitive)) {
            result.replace(folderText, folder.marker, Qt::CaseInsensitive);
            break;
        }
    }
    // Cuts off everything before the last group that follows another: "{a}{b}x" has "}{" at 2 and
    // becomes "{b}x".
    if (reduce) {
        int at = result.indexOf(QLatin1String("}{"));
        if (at > 0) {
            while (at >= 0) {
                result = result.mid(at + 1);
                at = result.indexOf(QLatin1String("}{"));
            }
        }
    }
    return result;
}

// Encodes the nine picture paths of a symbol, each reduced to its last group. The symbol overload
// of convertFromOldStyleGraphicPath() goes through the same nine; a part added to one belongs in
// both.
void WResourceCache::encodeGraphicPath(WCmlSymbol& symbol)
{
    symbol.setMain(encodeGraphicPath(symbol.main(), true));
    symbol.setTopleft(encodeGraphicPath(symbol.topleft(), true));
    symbol.setTopright(encodeGraphicPath(symbol.topright(), true));
    symbol.setBottomleft(encodeGraphicPath(symbol.bottomleft(), true));
    symbol.setBottomright(encodeGraphicPath(symbol.bottomright(), true));
    symbol.setFullleft(encodeGraphicPath(symbol.fullleft(), true));
    symbol.setFullright(encodeGraphicPath(symbol.fullright(), true));
    symbol.setTop(encodeGraphicPath(symbol.top(), true));
    symbol.setExtra(encodeGraphicPath(symbol.extra(), true));
}

// Replaces a numbered root by the folder's marker, looking only at the start of the path; other
// paths come back unchanged. mid(2) takes the numbered root to be two characters long.
QString WResourceCache::convertFromOldStyleGraphicPath(const QString& path)
{
    for (const RcFolder& folder : kRcFolders)
        if (path.startsWith(folder.numbered))
            return folder.marker + path.mid(2);
    return path;
}

void WResourceCache::convertFromOldStyleGraphicPath(WCmlSymbol& symbol)
{
    symbol.setMain(convertFromOldStyleGraphicPath(symbol.main()));
    symbol.setTopleft(convertFromOldStyleGraphicPath(symbol.topleft()));
    symbol.setTopright(convertFromOldStyleGraphicPath(symbol.topright()));
    symbol.setBottomleft(convertFromOldStyleGraphicPath(symbol.bottomleft()));
    symbol.setBottomright(convertFromOldStyleGraphicPath(symbol.bottomright()));
    symbol.setFullleft(convertFromOldStyleGraphicPath(symbol.fullleft()));
    symbol.setFullright(convertFromOldStyleGraphicPath(symbol.fullright()));
    symbol.setTop(convertFromOldStyleGraphicPath(symbol.top()));
    symbol.setExtra(convertFromOldStyleGraphicPath(symbol.extra()));
}

QString WResourceCache::convertFromNewStyleGraphicPath(const QString& path)
{
    return WPictureFiles::convertFromNewStyleGraphicPath(path);
}

// Turns a stored path into a full one and tells through expanded whether a folder was put in.
// decodeGraphicPath() needs that answer, since only expanded paths go through the colour choice.
QString WResourceCache::expandGraphicPath(const QString& path, bool* expanded)
{
    if (expanded)
        *expanded = false;
    QString text = convertFromOldStyleGraphicPath(path);
    // Stored paths come from Windows programs too: both separators count.
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A colon marks a drive letter or a URL, and a leading brace a wordlist entry's picture; these
    // are left as they are.
    if (text.isEmpty() || text.contains(QLatin1Char(':')) || text.startsWith(QLatin1Char('{')))
        return text;
    if (text.left(9).compare(QLatin1String("graphics/"), Qt::CaseInsensitive) == 0
        || text.left(11).compare(QLatin1String("qualifiers/"), Qt::CaseInsensitive) == 0) {
        text.prepend(folderPath(WDir::PelResources));
    } else {
        bool found = false;
        for (const RcFolder& folder : kRcFolders) {
            if (text.contains(folder.marker)) {
                // A folder nobody named keeps its marker: dropping it would
                // leave a path below whatever folder the program runs in.
                const QString root = folderPath(folder.id);
                if (root.isEmpty())
                    return text;
                text.replace(folder.marker, root);
                found = true;
                break;
            }
        }
        if (!found)
            return text;
    }
    if (expanded)
        *expanded = true;
    return text;
}

// Works without a cache too: when none is registered, or when it changes nothing, the path is
// expanded here and the coloured twin is used if it exists on disk. Empty paths and URLs are
// returned as given.
QString WResourceCache::fileForStoredPath(const QString& path, bool colour)
{
    if (path.isEmpty() || path.contains(QLatin1String("://")))
        return path;
    // The cache knows the program's picture folders and which colour
    // twins are missing.
    if (WResourceCache* cache = WServiceRegistry::get<WResourceCache>()) {
        const QString decoded = cache->decodeGraphicPath(path, colour);
        if (!decoded.isEmpty() && decoded != path)
            return decoded;
    }
    QString file = expandGraphicPath(path);
    if (file.isEmpty())
        file = path;
    if (colour) {
        QString twin = file;
        twin.replace(QLatin1String("/graphics/"), QLatin1String("/graphics_co/"));
        twin.replace(QLatin1String("/qualifiers/"), QLatin1String("/qualifiers_co/"));
        if (twin != file && QFileInfo::exists(twin))
            return twin;
    }
    return file;
}

QString WResourceCache::decodeGraphicPath(const QString& path, bool colour)
{
    bool expanded = false;
    const QString text = expandGraphicPath(path, &expanded);
    return expanded ? colourStep(text, colour) : text;
}

// Picks the wanted version if it can be loaded. Asked for colour, "/r/graphics/a.svg" becomes
// "/r/graphics_co/a.svg", or stays as it is when that is unavailable. Asked for plain, an
// unavailable plain version gives the coloured path, without a test whether that one exists.
QString WResourceCache::colourStep(const QString& text, bool colour)
{
    if (colour) {
        const QString candidate = rcSwapColour(text, true, Qt::CaseSensitive);
        return isUnavailable(candidate) ? text : candidate;
    }
    const QString candidate = rcSwapColour(text, false, Qt::CaseSensitive);
    if (isUnavailable(candidate))
        return rcSwapColour(candidate, true, Qt::CaseSensitive);
    return candidate;
}

// Looks for the file in its own folder, then at the same place below the folder's older
// counterpart. When neither has it the path comes back as given, so callers must still test the
// result.
QString WResourceCache::getFallbackFilename(const QString& path) const
{
    const QString real = resolvePath(path);
    if (!real.isEmpty() && QFileInfo(real).isFile())
        return real;
    QString candidate;
    for (const auto& pair : kRcOlderFolders) {
        const QString current = folderPath(pair.first);
        const QString older = folderPath(pair.second);
        // With current "/new/" and older "/old/", "/New/a.svg" gives "/old/a.svg".
        if (!current.isEmpty() && !older.isEmpty() && path.startsWith(current, Qt::CaseInsensitive))
            candidate = older + path.mid(current.size());
    }
    if (!candidate.isEmpty()) {
        const QString realOlder = resolvePath(candidate);
        if (!realOlder.isEmpty() && QFileInfo(realOlder).isFile())
            return realOlder;
    }
    return path;
}

// ---------------------------------------------------------------- caches

bool WResourceCache::initialise()
{
    // Sets the cache limits, lets loading begin and notes which of the two package folders hold at
    // least one package. fetch() looks into packages only where these flags are set, so a first
    // package added to a folder later goes unnoticed until the next call.
    setCacheSizes();
    m_initialised = true;
    const auto hasPackage = [](WDir::DirectoryIdentifier id) {
        const QString folder = folderPath(id);
        if (folder.isEmpty())
            return false;
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.dat")},
                                                               QDir::Files | QDir::Drives | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                                                               QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& info : files) {
            QFile file(info.absoluteFilePath());
            // The extension alone does not count: the decoder must recognise the content too.
            if (file.open(QIODevice::ReadOnly) && WImageResourceDecoder::isPackage(&file))
                return true;
        }
        return false;
    };
    m_packages25 = hasPackage(WDir::PelResources);
    m_packages29 = hasPackage(WDir::ThirdPartyResources);
    return true;
}

void WResourceCache::setCacheSizes()
{
    setCacheSizes(m_cacheSizeInK > 0 ? qint64(m_cacheSizeInK) * 1024 : kRcDefaultCacheBytes);
}

// Each cache gets the full limit, so together they may hold twice as much. Bounding to INT_MAX
// keeps the value within the int the log lines print.
void WResourceCache::setCacheSizes(qint64 bytes)
{
    const qint64 limit = qBound<qint64>(0, bytes, qint64(INT_MAX));
    W_TRACER(WLogger::SYSTEM)(WLogger::Info, "Picture cache size is: %d", int(limit));
    W_TRACER(WLogger::SYSTEM)(WLogger::Info, "Pixmap cache size is: %d", int(limit));
    m_pictureCache.setMaxCost(limit);
    m_pixmapCache.setMaxCost(limit);
}

void WResourceCache::setCacheSizeInK(int maxSizeInK)
{
    m_cacheSizeInK = maxSizeInK;
    setCacheSizes(qint64(maxSizeInK) * 1024);
}

WPictureRenderer* WResourceCache::renderer()
{
    if (parlancore::pcl)
        if (WPictureRenderer* r = parlancore::pcl->pictureRenderer())
            return r;
    if (!m_ownRenderer)
        m_ownRenderer = new WPictureRenderer(this);
    return m_ownRenderer;
}

WImageResourceDecoder* WResourceCache::decoder() const
{
    if (m_decoder)
        return m_decoder;
    return parlancore::pcl ? parlancore::pcl->imageResourceDecoder() : nullptr;
}

QPicture WResourceCache::getPicture(const QString& name)
{
    if (!m_initialised)
        return QPicture(-1);
    return fetch(name, PictureKind).picture;
}

QPixmap WResourceCache::getPixmap(const QString& name)
{
    if (!m_initialised)
        return QPixmap();
    return fetch(name, PixmapKind).pixmap;
}

// Gives a picture at exactly the size asked for and keeps it in the pixmap cache beside the
// unscaled ones. A source that is not there yet caches nothing, so the next call tries again.
QPixmap WResourceCache::getRenderedPixmap(const QString& name, const QSize& size)
{
    if (!m_initialised || size.isEmpty())
        return QPixmap();
    // A control character parts name and size, so the key for "a.png" at 64 by 48 does not look
    // like an ordinary file name. arg() works on the literal alone, hence a "%1" in the name is
    // left as it is.
    const QString key = name + QStringLiteral("\x1f%1x%2").arg(size.width()).arg(size.height());
    if (const QPixmap* cached = m_pixmapCache.object(key))
        return *cached;
    QPixmap result(size);
    const QString format = formatForFilename(name);
    if (format == QLatin1String("svg") || WPictureRenderer::vectorFormats().contains(format)) {
        const QPicture picture = getPicture(name);
        if (picture.isNull())
            return QPixmap();
        renderer()->drawPictureToPixmap(picture, result);
    } else {
        const QPixmap source = getPixmap(name);
        if (source.isNull())
            return QPixmap();
        // A new pixmap's pixels are undefined, and the scaled picture may leave borders uncovered.
        result.fill(Qt::transparent);
        // Centred with its proportions kept: 100 by 50 in a 64 by 64 square is scaled to 64 by 32
        // and drawn at (0, 16).
        const QPixmap scaled = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&result);
        painter.drawPixmap((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    }
    // The cache takes ownership and deletes the object at once when it costs more than the whole
    // limit, so the local copy is returned.
    m_pixmapCache.insert(key, new QPixmap(result), rcPixmapCost(result));
    return result;
}

// Builds the key used to search the package table. With the folder "/res/", "/res/Graphics/A.svg"
// becomes the marker followed by "graphics/a.svg".
QString WResourceCache::packageKey(const QString& name, WDir::DirectoryIdentifier folder, const QString& marker) const
{
    QString key = name.toLower();
    key.remove(folderPath(folder).toLower(), Qt::CaseInsensitive);
    // The leading slash is added only to be cut off again below, so names with and without one end
    // in the same key.
    if (!key.startsWith(QLatin1Char('/'))) {
        key.prepend(QLatin1Char('/'));
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    key = key.mid(key.indexOf(QLatin1Char('/')) + 1);
    return marker + key;
}

// Reads a picture's bytes out of the package its table entry names. False makes fetch() look
// elsewhere: there is no decoder or entry, the package cannot be opened, its numbers do not fit,
// or the read came up short.
bool WResourceCache::packageBytes(const QString& key, QByteArray& bytes, bool& packageOpened)
{
    packageOpened = false;
    WImageResourceDecoder* d = decoder();
    if (!d || !d->hasTable())
        return false;
    const WImageResourceDecoder::Table& table = d->ResourceListTable();
    const auto it = table.constFind(key);
    if (it == table.cend() || it->GetUser3().isEmpty())
        return false;
    QFile package(it->GetUser3());
    if (!package.open(QIODevice::ReadOnly))
        return false;
    packageOpened = true;
    bool ok1 = false, ok2 = false, ok3 = false;
    const qint64 offset = it->GetUser1().toLongLong(&ok1);
    const qint64 start = it->GetUser2().toLongLong(&ok2);
    const qint64 size = it->GetField(WResourceFileProperty::FileSize).toLongLong(&ok3);
    // The test below subtracts from the total instead of adding up, so huge numbers cannot
    // overflow: with total 1000, start 200 and offset 300, a size up to 500 passes.
    const qint64 total = package.size();
    // The listing's numbers are checked against the package before use.
    if (!ok1 || !ok2 || !ok3 || offset < 0 || start < 0 || size <= 0 || start > total || offset > total - start
        || size > total - start - offset || !package.seek(start + offset)) {
        fail(tr("The picture package \"%1\" lists \"%2\" outside its data.").arg(it->GetUser3(), key));
        return false;
    }
    bytes = package.read(size);
    return bytes.size() == size;
}

WResourceCache::Fetched WResourceCache::fromPackage(const QString& key, const QString& name, const QByteArray& bytes,
                                                    Kind kind)
{
    Q_UNUSED(name);
    Fetched result;
    if (kind == PictureKind) {
        result.picture = insertPicture(key, bytes, rcSuffix(key));
        return result;
    }
    QPixmap pixmap;
    if (!pixmap.loadFromData(bytes)) {
        W_TRACER(WLogger::SYSTEM)(WLogger::Error, "Failed to load pixmap: %s", qPrintable(name));
        return result;
    }
    // A pixmap larger than the whole cache is returned all the same, uncached.
    if (!m_probing)
        m_pixmapCache.insert(key, new QPixmap(pixmap), rcPixmapCost(pixmap));
    result.pixmap = pixmap;
    return result;
}

// Chooses the source by the folder a name lies in. Where that folder has packages, the cache is
// asked under the package key first, then the package, then the disk. Names in the remaining
// folders go straight to fileDirect().
WResourceCache::Fetched WResourceCache::fetch(const QString& name, Kind kind)
{
    // Used only to tell the folder; keys and paths below are built from the name as given.
    const QString encoded = encodeGraphicPath(name, true);
    const auto cached = [&](const QString& key, Fetched& out) {
        if (kind == PictureKind) {
            if (const QPicture* p = m_pictureCache.object(key)) {
                out.picture = *p;
                return true;
            }
        } else if (const QPixmap* p = m_pixmapCache.object(key)) {
            out.pixmap = *p;
            return true;
        }
        return false;
    };

    if (m_packages25 && encoded.contains(WPictureFiles::pelResourcesMarker, Qt::CaseInsensitive)) {
        const QString key = packageKey(name, WDir::PelResources, WPictureFiles::pelResourcesMarker);
        Fetched out;
        if (cached(key, out))
            return out;
        QByteArray bytes;
        bool opened = false;
        if (packageBytes(key, bytes, opened))
            return fromPackage(key, name, bytes, kind);
        return fileDirect(name, kind);
    }
    if (m_packages29 && encoded.contains(WPictureFiles::thirdPartyMarker, Qt::CaseInsensitive)) {
        const QString key = packageKey(name, WDir::ThirdPartyResources, WPictureFiles::thirdPartyMarker);
        Fetched out;
        if (cached(key, out))
            return out;
        QByteArray bytes;
        bool opened = false;
        if (packageBytes(key, bytes, opened))
            return fromPackage(key, name, bytes, kind);
        // The other colour version, packaged or on disk.
        const QString altKey = rcOtherColour(key);
        const QString altName = rcOtherColour(name);
        // The other version's bytes are kept under the key first asked for, so the next request
        // for that key can be met from the cache.
        if (packageBytes(altKey, bytes, opened))
            return fromPackage(key, name, bytes, kind);
        // getFallbackFilename() returns its argument when nothing is found, so the result has to
        // be resolved before it counts as a hit.
        QString path = getFallbackFilename(name);
        if (resolvePath(path).isEmpty())
            path = getFallbackFilename(altName);
        return fileDirect(path, kind);
    }
    if (encoded.contains(WPictureFiles::thirdPartyMarker, Qt::CaseInsensitive)) {
        const QString alternative = rcOtherColour(name.toLower());
        QString path;
        if (!resolvePath(name).isEmpty())
            path = name;
        else if (!resolvePath(alternative).isEmpty())
            path = alternative;
        else {
            path = getFallbackFilename(name);
            if (resolvePath(path).isEmpty())
                path = getFallbackFilename(alternative);
        }
        return fileDirect(path, kind);
    }
    return fileDirect(name, kind);
}

// Goes from cheap to dear: the cache by the name given, recent misses, the cache by the file
// found, then the disk. File pictures are keyed in lower case, pixmaps by their exact path.
WResourceCache::Fetched WResourceCache::fileDirect(const QString& path, Kind kind)
{
    Fetched result;
    if (!m_initialised)
        return result;
    // A name asked for before is found without touching the disk (a
    // downloaded picture is kept under its URL as given).
    const QString quickKey = kind == PictureKind ? path.toLower() : path;
    if (kind == PictureKind) {
        if (const QPicture* p = m_pictureCache.object(path)) {
            result.picture = *p;
            return result;
        }
        if (const QPicture* p = m_pictureCache.object(quickKey)) {
            result.picture = *p;
            return result;
        }
    } else if (const QPixmap* p = m_pixmapCache.object(quickKey)) {
        result.pixmap = *p;
        return result;
    }

    // A miss noted at 10000 is believed up to 11999 and looked up again at 12000. The test now >=
    // *miss ignores entries from the future, which a clock set back would otherwise keep alive.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QString missKey = QString::number(int(kind)) + quickKey;
    if (const auto miss = m_missing.constFind(missKey);
        miss != m_missing.constEnd() && now >= *miss && now - *miss < kRcMissBelievedMs)
        return result;
    const auto missing = [&] {
        if (m_missing.size() >= kRcMissesKept)
            m_missing.clear();
        m_missing.insert(missKey, now);
        return result;
    };

    // The file may lie in the older folder, which gives another key than the name asked for; hence
    // the second look into the cache.
    QString real = getFallbackFilename(path);
    const QString key = kind == PictureKind ? real.toLower() : real;
    if (kind == PictureKind) {
        if (const QPicture* p = m_pictureCache.object(key)) {
            result.picture = *p;
            return result;
        }
    } else if (const QPixmap* p = m_pixmapCache.object(key)) {
        result.pixmap = *p;
        return result;
    }
    QString file = resolvePath(real);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        // A metafile that is not there may be drawn as SVG under the same name.
        const QString suffix = rcSuffix(real).toLower();
        // Both suffixes have three letters, which left() cuts off: "a.emf" becomes "a.svg".
        if (suffix == QLatin1String("emf") || suffix == QLatin1String("wmf"))
            file = resolvePath(real.left(real.size() - 3) + QStringLiteral("svg"));
    }
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return missing();
    // Tested on the resolved file, after the substitutions of its path. A refusal is not noted as
    // missing, so it is reported on each request.
    if (!isReadAllowed(file)) {
        fail(tr("\"%1\" lies outside the picture folders and is not read.").arg(file));
        return result;
    }
    if (kind == PictureKind) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return result;
        const QByteArray bytes = in.readAll();
        in.close();
        // The format comes from the file read and not from the key, which still ends in "emf" or
        // "wmf" when an SVG took its place.
        result.picture = insertPicture(key, bytes, rcSuffix(file).toLower());
        return result;
    }
    QPixmap pixmap;
    if (!renderer()->getPixmap(file, pixmap))
        return result;
    if (!m_probing)
        m_pixmapCache.insert(key, new QPixmap(pixmap), rcPixmapCost(pixmap));
    result.pixmap = pixmap;
    return result;
}

// Parses bytes into a picture and caches it under the name. A null picture means empty input, a
// failed parse or a drawing without content, and none of these is cached.
QPicture WResourceCache::insertPicture(const QString& name, const QByteArray& bytes, const QString& format)
{
    if (!m_initialised || bytes.isEmpty())
        return QPicture(-1);
    QPicture picture(-1);
    if (!renderer()->pictureFromByteArray(bytes, format, picture)) {
        W_TRACER(WLogger::SYSTEM)(WLogger::Error, "Failed to load picture: %s", qPrintable(name));
        return picture;
    }
    if (picture.isNull())
        return QPicture(-1);
    // The cost is the size of the recorded commands, at least 1. While isUnavailable() probes a
    // file, nothing is stored.
    if (!m_probing)
        m_pictureCache.insert(name, new QPicture(picture), qMax<qint64>(1, picture.size()));
    return picture;
}

// Decodes raster bytes and stores them without regard to m_probing: they come from wordlist
// attachments and downloads, which have no picture file to be read from again.
QPixmap WResourceCache::insertPixmap(const QString& name, const QByteArray& bytes, const QString& format)
{
    if (!m_initialised)
        return QPixmap();
    QPixmap pixmap;
    const QByteArray fmt = format.toLatin1();
    // With an empty format the null pointer lets Qt find the format from the data itself.
    if (!pixmap.loadFromData(bytes, fmt.isEmpty() ? nullptr : fmt.constData()) || pixmap.isNull()) {
        W_TRACER(WLogger::SYSTEM)(WLogger::Error, "Failed to load pixmap: %s", qPrintable(name));
        return QPixmap();
    }
    // Kept or refused by the cache, the loaded pixmap is the answer.
    m_pixmapCache.insert(name, new QPixmap(pixmap), rcPixmapCost(pixmap));
    return pixmap;
}

// More than a look at the suffix: for a name in braces it may load the picture from the open
// document or ask the wordlist store for it. An empty answer for such a name means unknown or not
// there yet.
QString WResourceCache::formatForFilename(const QString& name)
{
    if (!name.startsWith(QLatin1Char('{')))
        return rcSuffix(name).toLower();
    if (m_pictureCache.contains(name))
        return QStringLiteral("svg");
    if (m_pixmapCache.contains(name))
        return QStringLiteral("pixmap");
    // Splitting eats the closing braces: "{w}{e}{a}" gives "{w", "{e" and "{a", to which the brace
    // is added again below. They name wordlist, entry and attachment.
    const QStringList groups = name.split(QLatin1Char('}'), Qt::SkipEmptyParts);
    if (groups.size() < 3)
        return QString();
    const QUuid wordlist(groups.at(0) + QLatin1Char('}'));
    const QUuid entryId(groups.at(1) + QLatin1Char('}'));
    const QUuid attachmentId(groups.at(2) + QLatin1Char('}'));
    if (attachmentId.isNull())
        return QString();
    // The open document's own entries: named by the fixed custom
    // identifier, or by the private wordlist of the current choice that
    // mirrors them (as a document read from a file names them).
    const WLocalWordlistStore* current = WListKeeper::mgr() ? WListKeeper::mgr()->currentWordlistStore() : nullptr;
    if (wordlist == QUuid(kRcCustomWordlist)
        || (current && !wordlist.isNull() && wordlist == current->evanescentWordlistId())) {
        if (!WListKeeper::mgr())
            return QString();
        // The custom entries of the current wordlist choice: those the
        // options carry, then the choice's own (the symbolisation options
        // leave them to the choice's private wordlist, so they are
        // usually only there).
        QList<WWordlistEntry> entries = WListKeeper::mgr()->wordlistOptions().customEntries();
        if (current)
            entries += current->customWordlist();
        for (const WWordlistEntry& entry : std::as_const(entries)) {
            if (entry.uuid() != entryId)
                continue;
            for (const WWordlistGraphicAttachment& attachment : entry.customGraphics()) {
                if (attachment.uuid() != attachmentId)
                    continue;
                // Stored under the full name, which fileDirect() looks up in the cache before it
                // turns to the disk.
                insertAttachment(name, attachment);
                return attachment.type() == WWordlistGraphicAttachment::SVG ? QStringLiteral("svg")
                                                                            : QStringLiteral("pixmap");
            }
        }
        return QString();
    }
    // Asked once: a picture drawn again meanwhile waits for the same answer.
    for (const QString& pending : std::as_const(m_pendingEntries))
        if (pending == name)
            return QString();
    const int userData = m_nextUserData++;
    // Noted before the request goes out, so that an answer arriving during the call already finds
    // its name. The number ties the answer to that name.
    m_pendingEntries.insert(userData, name);
    m_storeClient->getWordlistEntry(WSymboliserCredentials(), wordlist, entryId, true, userData);
    return QString();
}

void WResourceCache::insertAttachment(const QString& name, const WWordlistGraphicAttachment& attachment)
{
    switch (attachment.type()) {
    case WWordlistGraphicAttachment::SVG: insertPicture(name, attachment.data(), QStringLiteral("svg")); break;
    case WWordlistGraphicAttachment::PNG: insertPixmap(name, attachment.data(), QStringLiteral("png")); break;
    case WWordlistGraphicAttachment::JPEG: insertPixmap(name, attachment.data(), QStringLiteral("jpg")); break;
    case WWordlistGraphicAttachment::GIF: insertPixmap(name, attachment.data(), QStringLiteral("gif")); break;
    }
}

// Receives the store's answer to the request made in formatForFilename(). take() ends the wait in
// either case, so after a failure the next call asks the store again.
void WResourceCache::getWordlistEntryComplete(const WWordlistEntry& entry, int userData, bool success,
                                              const QString& error)
{
    Q_UNUSED(error);
    const QString name = m_pendingEntries.take(userData);
    if (name.isEmpty() || !success)
        return;
    const QStringList groups = name.split(QLatin1Char('}'), Qt::SkipEmptyParts);
    const QUuid attachmentId(groups.size() >= 3 ? groups.at(2) + QLatin1Char('}') : QString());
    for (const WWordlistGraphicAttachment& attachment : entry.customGraphics())
        if (attachment.uuid() == attachmentId)
            insertAttachment(name, attachment);
    emit asyncLoadComplete(name);
}

// Puts in an attachment the caller already has, under a name in braces. False when the name has
// another form or is cached already; true says that the data was handed on, not that it could be
// decoded.
bool WResourceCache::addToCache(const QString& name, const WWordlistGraphicAttachment& attachment)
{
    if (!name.startsWith(QLatin1Char('{')) || !name.endsWith(QLatin1Char('}')) || m_pictureCache.contains(name)
        || m_pixmapCache.contains(name))
        return false;
    insertAttachment(name, attachment);
    return true;
}

bool WResourceCache::isUnavailable(const QString& name)
{
    // A file's picture once read is known to be there: asked again after
    // the cache let the picture go (every word of a long document asks for
    // its symbols' colour versions), the answer comes without reading and
    // parsing the file again. Pictures a wordlist entry carries and
    // downloads are held by the cache alone, and asked for as before.
    const bool file = !name.startsWith(QLatin1Char('{')) && !name.contains(QLatin1String("://"));
    if (file && m_found.contains(name))
        return false;
    // A file's picture is read to know it is there, not kept: most names
    // asked are symbols of words far from any page drawn, and a picture
    // drawn is kept when it is fetched to be drawn.
    const QString format = formatForFilename(name);
    // The flag is put back rather than cleared, so a probe inside another one does not end the
    // outer one early.
    const bool probing = m_probing;
    m_probing = file;
    const bool unavailable = WPictureRenderer::vectorFormats().contains(format) ? getPicture(name).isNull()
                                                                                : getPixmap(name).isNull();
    m_probing = probing;
    // Only finds are remembered here. Misses are kept by fileDirect() for two seconds, so a file
    // that appears is noticed soon.
    if (file && !unavailable) {
        if (m_found.size() >= kRcFoundKept)
            m_found.clear();
        m_found.insert(name);
    }
    return unavailable;
}

// ---------------------------------------------------------------- downloads

QString WResourceCache::loadGraphic(const QString& location)
{
    // Makes a location usable as a picture name. A web address comes back unchanged while its
    // download is still to come, and asyncLoadComplete() tells when it has been loaded. A local
    // file may be replaced by its temporary copy. Empty for other schemes and for a copy that
    // failed.
    QString result = location;
    if (result.contains(QLatin1String("://"))) {
        if (result.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
            result = result.mid(7);
        } else if (result.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                   || result.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
            loadHttpFile(result);
            return result;
        } else {
            return QString();
        }
    }
    if (needsSynchronisation(result))
        result = synchroniseResource(result);
    return result;
}

bool WResourceCache::loadHttpFile(const QString& url)
{
    // Joins the queue, so the true returned says nothing about the outcome; a download that fails
    // is reported through fail().
    m_pendingHttpFiles.append(url);
    dealHttpFileList();
    return true;
}

void WResourceCache::setHttpLimits(qint64 maxBytes, int timeoutMs)
{
    m_httpMaxBytes = maxBytes;
    m_httpTimeoutMs = timeoutMs;
}

// Starts the next usable download; one runs at a time. The loop goes round again only for dropped
// addresses, since a started download sets m_httpBusy, and httpFinished() calls back here when it
// ends.
void WResourceCache::dealHttpFileList()
{
    while (!m_httpBusy && !m_pendingHttpFiles.isEmpty()) {
        const QString text = m_pendingHttpFiles.takeFirst();
        const QUrl url(text, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        // A location that is not a usable web address is dropped, and the
        // next one goes ahead.
        if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            fail(tr("\"%1\" is not a web address that can be downloaded.").arg(text));
            continue;
        }
        if (!m_network)
            m_network = new QNetworkAccessManager(this);
        // Read afresh for each download, so changed proxy settings hold from the next one on.
        if (parlancore::pcl && parlancore::pcl->hasSettings()) {
            WXmlSettings& settings = parlancore::pcl->settings();
            const QString previous = settings.setKey(QStringLiteral("/network/proxysettings"));
            const QString server = settings.readValue(QStringLiteral("server"));
            const int port = settings.readValue(QStringLiteral("port")).toInt();
            const bool authentication = settings.readValue(QStringLiteral("authentication")).toInt() != 0;
            const QString user = settings.readValue(QStringLiteral("username"));
            settings.setKey(previous);
            if (!server.isEmpty() && port > 0)
                m_network->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, server, quint16(port),
                                                  authentication ? user : QString(),
                                                  authentication ? WProxyCredentials::readPassword() : QString()));
            else
                m_network->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        } else {
            m_network->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        }
        QNetworkRequest request(url);
        request.setTransferTimeout(m_httpTimeoutMs);
        // Redirects are followed up to five times, but not from https to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(5);
        m_httpBusy = true;
        m_currentHttpFile = text;
        m_reply = m_network->get(request);
        QNetworkReply* reply = m_reply;
        reply->setReadBufferSize(0);
        const qint64 limit = m_httpMaxBytes;
        // Ends a download once it has passed the limit or announces a larger total. The total is
        // -1 while unknown, so the received bytes have to be watched too. abort() makes the reply
        // finish with an error, which moves the queue on.
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64 total) {
            if (received > limit || total > limit)
                reply->abort();
        });
        connect(reply, &QNetworkReply::finished, this, &WResourceCache::httpFinished);
    }
}

// Stores a finished download under its address and starts the next one. Types other than
// text/plain and the image ones are dropped without a signal.
void WResourceCache::httpFinished()
{
    QNetworkReply* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const QString url = m_currentHttpFile;
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray bytes = reply->readAll();
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
        // "image/svg+xml; charset=utf-8" is cut to "image/svg+xml".
        const QString mime = type.section(QLatin1Char(';'), 0, 0).trimmed();
        if (bytes.size() <= m_httpMaxBytes) {
            if (mime == QLatin1String("text/plain") || mime == QLatin1String("image/svg+xml")) {
                if (!insertPicture(url, bytes, QStringLiteral("svg")).isNull())
                    emit asyncLoadComplete(url);
            } else if (mime.startsWith(QLatin1String("image/"))) {
                QString format;
                if (mime == QLatin1String("image/png"))
                    format = QStringLiteral("png");
                else if (mime == QLatin1String("image/jpeg"))
                    format = QStringLiteral("jpg");
                else if (mime == QLatin1String("image/gif"))
                    format = QStringLiteral("gif");
                if (!insertPixmap(url, bytes, format).isNull())
                    emit asyncLoadComplete(url);
            }
        }
    } else {
        fail(tr("Downloading \"%1\" failed: %2").arg(url, reply->errorString()));
    }
    // The order counts: m_httpBusy must be false before dealHttpFileList() is called, or the queue
    // would stand still. deleteLater() is used because this runs inside the reply's own signal.
    m_currentHttpFile.clear();
    reply->deleteLater();
    m_httpBusy = false;
    dealHttpFileList();
}

// ---------------------------------------------------------------- synchronised copies

bool WResourceCache::needsSynchronisation(const QString& path) const
{
    // A copy is wanted for an existing file outside the three folders listed below. The two
    // LegacyPellixMyPics folders are not among them, so their files are copied.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QString lower = path.toLower();
    for (WDir::DirectoryIdentifier id : {WDir::PelResources, WDir::PellixPictures, WDir::ThirdPartyResources}) {
        const QString folder = folderPath(id).toLower();
        if (!folder.isEmpty() && lower.contains(folder))
            return false;
    }
    return true;
}

QString WResourceCache::synchroniseResource(const QString& path)
{
    if (!needsSynchronisation(path))
        return path;
    return getSynchronisedFilename(doResourceSynchronisation(path));
}

// Two files with the same content give the same hash and so share one copy. Empty when the file
// cannot be read.
QByteArray WResourceCache::getHashForFile(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QByteArray();
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result();
}

// Empty unless the copy's object is alive and its file still on disk, so a copy removed meanwhile
// is made anew.
QString WResourceCache::getSynchronisedFilename(const QByteArray& hash) const
{
    if (hash.isEmpty())
        return QString();
    const QPointer<WTemporaryFile> file = m_synchronisedFiles.value(hash);
    if (!file || !QFile::exists(file->fileName()))
        return QString();
    return file->fileName();
}

// Returns the hash under which the copy is held: that of the source, or of the scaled picture if
// the source was too large. The hash also comes back when the copy could not be made, so
// getSynchronisedFilename() has to tell whether there is one.
QByteArray WResourceCache::doResourceSynchronisation(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QByteArray();
    if (!isReadAllowed(path)) {
        fail(tr("\"%1\" lies outside the picture folders and is not copied.").arg(path));
        return QByteArray();
    }
    QByteArray result = getHashForFile(path);
    if (result.isEmpty() || !getSynchronisedFilename(result).isEmpty())
        return result;
    const QString suffix = QFileInfo(path).suffix();
    QString fileTemplate;
    WDirectoryProvider* provider = rcProvider();
    if (!provider && parlancore::pcl)
        provider = parlancore::pcl->directoryProvider();
    // The suffix is carried over to the copy, since fileDirect() and formatForFilename() tell a
    // file's format by it.
    if (provider && !provider->path(WDir::UserTemp).isEmpty())
        fileTemplate = provider->temporaryFileTemplate(suffix, QStringLiteral("res"));
    else
        fileTemplate = QDir::tempPath() + QStringLiteral("/parlance_res_XXXXXX") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    // A QPointer, as the branches below delete the copy when it fails or is not needed; the null
    // it then holds keeps it out of the tables at the end.
    QPointer<WTemporaryFile> copy = new WTemporaryFile(fileTemplate, this);
    if (!copy->open())
        return result;

    QPixmap pixmap;
    // The picture is decoded only when the limit is enforced. A file that Qt cannot load as a
    // pixmap does not count as oversize, and its content is copied as it is.
    const bool oversize = m_enforceMaxImageSize && pixmap.load(path)
                          && (pixmap.width() > m_imageSizeLimit.width() || pixmap.height() > m_imageSizeLimit.height());
    if (oversize) {
        emit imageSizeExceedsMaximum(path);
        // With a limit of 800 by 600, a picture of 1600 by 600 becomes 800 by 300.
        const QPixmap scaled = pixmap.scaled(m_imageSizeLimit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QByteArray format = suffix.toLatin1();
        if (scaled.save(copy.data(), format.isEmpty() ? nullptr : format.constData())) {
            copy->close();
            const QByteArray scaledHash = getHashForFile(copy->fileName());
            if (!scaledHash.isEmpty()) {
                result = scaledHash;
                // Happens when an oversize source is copied again: its own hash is not in the
                // table but the scaled one is, so the earlier copy stays and the new one goes.
                if (!getSynchronisedFilename(result).isEmpty())
                    delete copy.data();
            }
        } else {
            copy->close();
            delete copy.data();
        }
    } else {
        QFile source(QFileInfo(path).absoluteFilePath());
        if (!copy->setContents(&source)) {
            copy->close();
            delete copy.data();
        }
    }
    if (copy) {
        m_synchronisedFiles.insert(result, copy);
        m_sourceNames.insert(QFileInfo(copy->fileName()).absoluteFilePath(), QFileInfo(path).fileName());
        copy->close();
    }
    return result;
}

// For a copy, the name of the file it was made from; for another path, its own file name.
QString WResourceCache::sourceFileName(const QString& path) const
{
    const QFileInfo info(path);
    const QString own = info.fileName();
    if (own.isEmpty())
        return own;
    const auto found = m_sourceNames.constFind(info.absoluteFilePath());
    // A copy deleted meanwhile no longer speaks for the name.
    if (found == m_sourceNames.constEnd() || !resourceInUse(path))
        return own;
    return found.value();
}

bool WResourceCache::resourceInUse(const QString& path) const
{
    const QString lower = path.toLower();
    for (const QPointer<WTemporaryFile>& file : m_synchronisedFiles)
        if (file && file->fileName().toLower() == lower)
            return true;
    return false;
}

// The meta-object code of this class, compiled with it.
#include "moc_WResourceCache.cpp"
