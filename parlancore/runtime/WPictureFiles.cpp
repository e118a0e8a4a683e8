/*
 * Holds the folder markers of picture paths in a named and a numbered form and turns paths from
 * the first into the second. The table in convertFromNewStyleGraphicPath() pairs the two forms, so
 * a new marker needs an entry there as well as its two constants. The vector formats and the
 * default size limit are plain fixed values.
 */
#include "WPictureFiles.h"

// These strings are built during static initialisation, so static initialisers in other source
// files must not rely on them.
const QString WPictureFiles::pelPicturesMarker = QStringLiteral("$(PelPics)/");
const QString WPictureFiles::pelResourcesMarker = QStringLiteral("$(PelRes)/");
const QString WPictureFiles::thirdPartyMarker = QStringLiteral("$(3rdParty)/");
const QString WPictureFiles::myPics1Marker = QStringLiteral("$(MyPics1)/");
const QString WPictureFiles::myPics2Marker = QStringLiteral("$(MyPics2)/");
const QString WPictureFiles::pelPicturesMarkerOld = QStringLiteral("7\\");
const QString WPictureFiles::pelResourcesMarkerOld = QStringLiteral("2\\");
const QString WPictureFiles::thirdPartyMarkerOld = QStringLiteral("1\\");
const QString WPictureFiles::myPics1MarkerOld = QStringLiteral("3\\");
const QString WPictureFiles::myPics2MarkerOld = QStringLiteral("4\\");

QString WPictureFiles::convertFromNewStyleGraphicPath(const QString& path)
{
    QString result = path;
    // The markers end in a forward slash, so backslashes are turned before the search.
    // "$(PelPics)\a\b.wmf" becomes "$(PelPics)/a/b.wmf", then "7\a/b.wmf", and the last
    // replacement gives "7\a\b.wmf".
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const struct {
        const QString& marker;
        const QString& number;
    } markers[] = {
        {pelResourcesMarker, pelResourcesMarkerOld},
        {pelPicturesMarker, pelPicturesMarkerOld},
        {thirdPartyMarker, thirdPartyMarkerOld},
        {myPics1Marker, myPics1MarkerOld},
        {myPics2Marker, myPics2MarkerOld},
    };
    for (const auto& m : markers) {
        // A marker counts only at the very start and in exact case; elsewhere in the path it is
        // left as text.
        if (result.startsWith(m.marker)) {
            result.replace(0, m.marker.size(), m.number);
            break;
        }
    }
    result.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return result;
}

QStringList WPictureFiles::vectorFormats()
{
    return {QStringLiteral("wmf"), QStringLiteral("emf"), QStringLiteral("svg"), QStringLiteral("pic")};
}

QSize WPictureFiles::maximumImageSizeDefault()
{
    return QSize(800, 600);
}
