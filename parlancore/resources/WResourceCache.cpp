#include "WResourceCache.h"
#include "WLogger.h"
#include "WTracer.h"
#include "parlancore.h"

#include "WXmlSettings.h"

const QString WResourceCache::m_pelPicturesMarker = QStringLiteral("$(PelPics)/");
const QString WResourceCache::m_pelResourcesMarker = QStringLiteral("$(PelRes)/");
const QString WResourceCache::m_thirdPartyMarker = QStringLiteral("$(3rdParty)/");
const QString WResourceCache::m_MyPics1Marker = QStringLiteral("$(MyPics1)/");
const QString WResourceCache::m_MyPics2Marker = QStringLiteral("$(MyPics2)/");
const QString WResourceCache::m_pelPicturesMarkerOld = QStringLiteral("7\\");
const QString WResourceCache::m_pelResourcesMarkerOld = QStringLiteral("2\\");
const QString WResourceCache::m_thirdPartyMarkerOld = QStringLiteral("1\\");
const QString WResourceCache::m_MyPics1MarkerOld = QStringLiteral("3\\");
const QString WResourceCache::m_MyPics2MarkerOld = QStringLiteral("4\\");
const QSize WResourceCache::m_maximumImageSizeDefault = QSize(800, 600);

WResourceCache::WResourceCache(QObject* parent)
    : QObject(parent), m_imageSizeLimit(m_maximumImageSizeDefault)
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
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const struct {
        const QString& marker;
        const QString& number;
    } markers[] = {
        {m_pelResourcesMarker, m_pelResourcesMarkerOld},
        {m_pelPicturesMarker, m_pelPicturesMarkerOld},
        {m_thirdPartyMarker, m_thirdPartyMarkerOld},
        {m_MyPics1Marker, m_MyPics1MarkerOld},
        {m_MyPics2Marker, m_MyPics2MarkerOld},
    };
    for (const auto& m : markers) {
        if (result.startsWith(m.marker)) {
            result.replace(0, m.marker.size(), m.number);
            break;
        }
    }
    result.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return result;
}
