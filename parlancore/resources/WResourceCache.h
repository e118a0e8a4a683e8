#pragma once
#include "WDir.h"
#include "WPictureFiles.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QObject>
#include <QPicture>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;
class QNetworkReply;
class WCmlSymbol;
class WDirectoryProvider;
class WImageResourceDecoder;
class WPictureRenderer;
class WTemporaryFile;
class WWordlistEntry;
class WWordlistGraphicAttachment;
class WWordlistStoreClient;

// The one place through which pictures are obtained by name: a graphic
// path, an embedded graphic name of a wordlist entry's picture, or a
// downloaded picture's URL. It converts stored paths (path markers,
// numbered roots) to files and back, reads pictures from picture packages
// or files, keeps vector pictures and pixmaps in two caches limited by cost
// in bytes, downloads pictures over HTTP and keeps synchronised copies of
// files from elsewhere.
//
// Paths on disk keep their case: only cache keys are lower-cased, and a
// stored path whose case differs from the disk is found case-insensitively.
// A metafile name (".emf", ".wmf") with no such file is served by an SVG
// picture of the same name beside it.
//
// Local files are read only from the picture folders, the user's temporary
// folder (synchronised copies and a document's own embedded files) and the
// files and folders the program allowed explicitly (allowLocalPath: what the
// user picked), so a document cannot make the program read anything else.
class WResourceCache : public QObject
{
    Q_OBJECT
public:
    explicit WResourceCache(QObject* parent = nullptr);
    ~WResourceCache() override;

    // Decides package use and sets the cache sizes; once per process.
    bool initialise();
    bool isInitialised() const { return m_initialised; }

    QPicture getPicture(const QString& name);
    QPixmap getPixmap(const QString& name);
    // The picture drawn into a transparent pixmap of the size, fitted and
    // centred (vector pictures) or scaled keeping proportions (raster),
    // cached under the name and the size.
    QPixmap getRenderedPixmap(const QString& name, const QSize& size);
    QPicture insertPicture(const QString& name, const QByteArray& bytes, const QString& format);
    QPixmap insertPixmap(const QString& name, const QByteArray& bytes, const QString& format);
    // "svg", "pixmap", a lower-case extension, or empty.
    QString formatForFilename(const QString& name);
    bool addToCache(const QString& name, const WWordlistGraphicAttachment& attachment);
    bool isUnavailable(const QString& name);

    // The path to load for a stored path, colour or black-and-white as asked
    // and available.
    QString decodeGraphicPath(const QString& path, bool colour);
    // The file a stored path names: a path marker, a numbered root
    // ("7\mulberry\cat.svg") or a bare "graphics/" or "qualifiers/" path
    // becomes the picture folder's path (both separators count). Other
    // paths come back with "/" separators; *expanded says which it was.
    static QString expandGraphicPath(const QString& path, bool* expanded = nullptr);
    // The file to load for a stored path, wherever it is asked: the
    // program's resource cache decides when there is one; without it the
    // folders the directory manifest names (the colour twin when its file
    // is there). A marked or numbered path never comes back as it stands
    // while its folder is named. Addresses ("://") come back unchanged.
    static QString fileForStoredPath(const QString& path, bool colour);
    static QString encodeGraphicPath(const QString& path, bool reduce);
    static void encodeGraphicPath(WCmlSymbol& symbol);
    static QString convertFromOldStyleGraphicPath(const QString& path);
    static void convertFromOldStyleGraphicPath(WCmlSymbol& symbol);
    // A stored picture path in numbered form: separators become "/", a
    // leading path marker becomes its number, then separators become "\".
    static QString convertFromNewStyleGraphicPath(const QString& path);

    // Downloads and synchronised copies.
    QString loadGraphic(const QString& location);
    bool loadHttpFile(const QString& url);
    bool needsSynchronisation(const QString& path) const;
    QString synchroniseResource(const QString& path);
    bool resourceInUse(const QString& path) const;
    // The file name a synchronised copy's picture had where it came from
    // (a picture read from a document's archive keeps its name when the
    // document is saved again); for any other path its own file name.
    QString sourceFileName(const QString& path) const;
    QStringList pendingHttpFiles() const { return m_pendingHttpFiles; }
    // Limits of a download: its bytes and its time in milliseconds.
    void setHttpLimits(qint64 maxBytes, int timeoutMs);

    // Lets a local file (or everything below a folder) be read: the files
    // the user picks.
    void allowLocalPath(const QString& path);
    bool isReadAllowed(const QString& path) const;

    // The size to which synchronised raster pictures are limited (settings
    // group "/defaults/resourceCache", "imageSizeLimitX" and "imageSizeLimitY").
    QSize imageSizeLimit() const { return m_imageSizeLimit; }
    bool enforceMaxImageSize() const { return m_enforceMaxImageSize; }
    QString lastError() const { return m_lastError; }
    // The size each cache may grow to, in kilobytes.
    int cacheSizeInK() const { return m_cacheSizeInK; }
    int pictureCacheCount() const { return int(m_pictureCache.count()); }
    int pixmapCacheCount() const { return int(m_pixmapCache.count()); }

    // The reader of the package listings; by default the library's.
    void setImageResourceDecoder(WImageResourceDecoder* decoder) { m_decoder = decoder; }

    // The picture folders come from this provider; by default the
    // application's.
    static void setDirectoryProvider(WDirectoryProvider* provider);
    static bool hasFolders();
    static QString folderPath(WDir::DirectoryIdentifier id);
    // The real path of a file or folder whose stored path may differ from
    // the disk in case; empty when there is none.
    static QString resolvePath(const QString& path);

    static QSize maximumImageSizeDefault() { return WPictureFiles::maximumImageSizeDefault(); }
    static const QString& pelPicturesMarker() { return WPictureFiles::pelPicturesMarker; }
    static const QString& pelResourcesMarker() { return WPictureFiles::pelResourcesMarker; }
    static const QString& thirdPartyMarker() { return WPictureFiles::thirdPartyMarker; }
    static const QString& myPics1Marker() { return WPictureFiles::myPics1Marker; }
    static const QString& myPics2Marker() { return WPictureFiles::myPics2Marker; }
    static const QString& pelPicturesMarkerOld() { return WPictureFiles::pelPicturesMarkerOld; }
    static const QString& pelResourcesMarkerOld() { return WPictureFiles::pelResourcesMarkerOld; }
    static const QString& thirdPartyMarkerOld() { return WPictureFiles::thirdPartyMarkerOld; }
    static const QString& myPics1MarkerOld() { return WPictureFiles::myPics1MarkerOld; }
    static const QString& myPics2MarkerOld() { return WPictureFiles::myPics2MarkerOld; }

signals:
    void asyncLoadComplete(const QString& filename);
    void imageSizeExceedsMaximum(const QString& filename);

public slots:
    void setEnforceMaxImageSize(bool enforce) { m_enforceMaxImageSize = enforce; }
    void setCacheSizeInK(int maxSizeInK);
    void setCacheSizes(qint64 bytes);

protected slots:
    void getWordlistEntryComplete(const WWordlistEntry& entry, int userData, bool success, const QString& error);
    void httpFinished();

protected:
    void setCacheSizes();
    void dealHttpFileList();
    QByteArray doResourceSynchronisation(const QString& path);
    QString getSynchronisedFilename(const QByteArray& hash) const;
    QByteArray getHashForFile(const QString& path) const;

private:
    enum Kind { PictureKind, PixmapKind };
    struct Fetched {
        QPicture picture;
        QPixmap pixmap;
    };
    Fetched fetch(const QString& name, Kind kind);
    Fetched fileDirect(const QString& path, Kind kind);
    Fetched fromPackage(const QString& key, const QString& name, const QByteArray& bytes, Kind kind);
    bool packageBytes(const QString& key, QByteArray& bytes, bool& packageOpened);
    QString packageKey(const QString& name, WDir::DirectoryIdentifier folder, const QString& marker) const;
    QString getFallbackFilename(const QString& path) const;
    QString colourStep(const QString& text, bool colour);
    void insertAttachment(const QString& name, const WWordlistGraphicAttachment& attachment);
    WPictureRenderer* renderer();
    WImageResourceDecoder* decoder() const;
    void fail(const QString& error);

    QCache<QString, QPicture> m_pictureCache;
    QCache<QString, QPixmap> m_pixmapCache;
    // Names no file was found for, with when that was (ms since the epoch):
    // a symbol whose other colour version does not exist is asked for at
    // every picword made, and each ask walked the folders again. A miss is
    // believed for a short while only, so a picture added is soon found.
    QHash<QString, qint64> m_missing;
    // Names of files whose picture was read (isUnavailable).
    QSet<QString> m_found;
    // Set while a file is read only to know whether it is there
    // (isUnavailable): what is read then is not kept in the caches.
    bool m_probing = false;
    QHash<QByteArray, QPointer<WTemporaryFile>> m_synchronisedFiles;
    // Copy's absolute path -> the file name of the picture it was made from.
    QHash<QString, QString> m_sourceNames;
    bool m_enforceMaxImageSize = false;
    QSize m_imageSizeLimit;
    WWordlistStoreClient* m_storeClient = nullptr;
    bool m_initialised = false;
    bool m_httpBusy = false;
    QString m_currentHttpFile;
    QStringList m_pendingHttpFiles;
    bool m_packages25 = true;
    bool m_packages29 = true;

    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    qint64 m_httpMaxBytes = qint64(20) * 1024 * 1024;
    int m_httpTimeoutMs = 30000;
    QHash<int, QString> m_pendingEntries;
    int m_nextUserData = 1;
    QStringList m_allowedPaths;
    WImageResourceDecoder* m_decoder = nullptr;
    WPictureRenderer* m_ownRenderer = nullptr;
    QString m_lastError;
    int m_cacheSizeInK = 0;
};
