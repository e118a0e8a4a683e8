#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// What every part of the library knows about picture files, whether it
// draws them (the resource cache and the picture renderer) or only stores
// them (wordlists embed custom pictures): the path markers of the picture
// folders, their numbered older form, the vector formats and the largest
// bitmap kept by default.
class WPictureFiles
{
public:
    // "$(PelPics)/", "$(PelRes)/", "$(3rdParty)/", "$(MyPics1)/", "$(MyPics2)/"
    static const QString pelPicturesMarker;
    static const QString pelResourcesMarker;
    static const QString thirdPartyMarker;
    static const QString myPics1Marker;
    static const QString myPics2Marker;
    // Their numbered forms: "7\", "2\", "1\", "3\", "4\".
    static const QString pelPicturesMarkerOld;
    static const QString pelResourcesMarkerOld;
    static const QString thirdPartyMarkerOld;
    static const QString myPics1MarkerOld;
    static const QString myPics2MarkerOld;

    // A marker path in its numbered form, with backslashes; a path with no
    // marker keeps its text (with backslashes).
    static QString convertFromNewStyleGraphicPath(const QString& path);
    // "wmf", "emf", "svg", "pic"
    static QStringList vectorFormats();
    // 800 x 600
    static QSize maximumImageSizeDefault();

private:
    WPictureFiles() = delete;
};
