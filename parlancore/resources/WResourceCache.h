#pragma once
#include "WPictureFiles.h"
#include <QObject>
#include <QPicture>
#include <QSize>
#include <QString>

// The cache of symbol and picture files and picture packages.
//
// Start-up form: it reads its size limits and answers the stored-path
// conversions; the cache itself (opening packages, loading and keeping
// pictures) is not available yet, and those operations fail with an error.
class WResourceCache : public QObject
{
    Q_OBJECT
public:
    explicit WResourceCache(QObject* parent = nullptr);
    ~WResourceCache() override;

    // Opens the picture packages and sizes the caches.
    bool initialise();
    // The vector picture of a file, through the cache; a null picture and
    // an error when it cannot be given.
    QPicture getPicture(const QString& path);

    // The size to which embedded raster pictures are limited (settings group
    // "/defaults/resourceCache", "imageSizeLimitX" and "imageSizeLimitY").
    QSize imageSizeLimit() const { return m_imageSizeLimit; }
    QString lastError() const { return m_lastError; }
    // The size the picture cache may grow to, in kilobytes.
    int cacheSizeInK() const { return m_cacheSizeInK; }
    void setCacheSizeInK(int sizeInK) { m_cacheSizeInK = sizeInK; }

    static QSize maximumImageSizeDefault() { return WPictureFiles::maximumImageSizeDefault(); }
    // A stored picture path in numbered form: separators become "/", a
    // leading path marker becomes its number, then separators become "\".
    static QString convertFromNewStyleGraphicPath(const QString& path);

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

private:
    void fail(const QString& error);

    QSize m_imageSizeLimit;
    QString m_lastError;
    int m_cacheSizeInK = 0;

};
