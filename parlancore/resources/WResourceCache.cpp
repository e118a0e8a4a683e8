#include "WResourceCache.h"
#include "WPictureFiles.h"
#include "WLogger.h"
#include "WTracer.h"
#include "parlancore.h"

#include "WXmlSettings.h"

WResourceCache::WResourceCache(QObject* parent)
    : QObject(parent), m_imageSizeLimit(WPictureFiles::maximumImageSizeDefault())
{
    if (parlancore::pcl && parlancore::pcl->hasSettings()) {
        WXmlSettings& settings = parlancore::pcl->settings();
        const QString previous = settings.setKey(QStringLiteral("/defaults/resourceCache"));
        bool okX = false, okY = false;
        const int x = settings.readValue(QStringLiteral("imageSizeLimitX")).toInt(&okX);
        const int y = settings.readValue(QStringLiteral("imageSizeLimitY")).toInt(&okY);
        settings.setKey(previous);
        if (okX && x > 0)
            m_imageSizeLimit.setWidth(x);
        if (okY && y > 0)
            m_imageSizeLimit.setHeight(y);
    }
}

WResourceCache::~WResourceCache() = default;

void WResourceCache::fail(const QString& error)
{
    m_lastError = error;
    W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WResourceCache: %s", qPrintable(error));
}

bool WResourceCache::initialise()
{
    fail(tr("The picture cache is not available in this version."));
    return false;
}

QPicture WResourceCache::getPicture(const QString& path)
{
    fail(tr("Cannot load the picture \"%1\": the picture cache is not available in this version.")
             .arg(path));
    return QPicture();
}

QString WResourceCache::convertFromNewStyleGraphicPath(const QString& path)
{
    return WPictureFiles::convertFromNewStyleGraphicPath(path);
}

// The meta-object code of this class, compiled with it.
#include "moc_WResourceCache.cpp"
