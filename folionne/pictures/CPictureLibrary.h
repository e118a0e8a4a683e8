#pragma once
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

// The picture library of the page-layout program, over QImage, QPainter and
// Qt SVG: loads, measures, draws, composes, rotates and converts pictures
// other than metafiles (metafiles go through CMetaDataList). Failures leave
// a text for GetLastError.
class CPictureLibrary
{
public:
    // width x 50 / height, truncated; 50 when the picture cannot be read or
    // has no height, at most MaxAspect. Metafiles are measured from their
    // headers. Results are kept per file, size and time.
    static int GetPictureAspect(const QString& path);
    static int Aspect(const QString& path);
    // A picture is taken as at most 1,000 times as wide as it is high: a
    // header may name any size, and the pictures' places are worked out as
    // a height times the shape in an int.
    static constexpr int MaxAspect = 1000 * 50;

    // The picture as an image; an SVG picture at its declared size, but at
    // most MaxSvgSide pixels on its longer side.
    static QImage Load(const QString& path);
    static constexpr int MaxSvgSide = 4096;
    static QSize Size(const QString& path);
    static bool IsTransparent(const QString& path);
    // Draws a picture file scaled into the rectangle; false when it cannot
    // be read.
    static bool Show(const QString& path, QPainter& painter, const QRectF& target);
    // Draws picture onto page at the target rectangle; the result replaces
    // page.
    static bool Composite(QImage& page, const QImage& picture, const QRect& source, const QRect& target);
    // A PNG whose background is transparent, from the same content drawn on
    // black and on (16, 16, 16).
    static QByteArray MakeAlphaPNG(const QImage& onBlack, const QImage& onGrey);
    // The PNG rotated by the angle (degrees), with the rotated size.
    static QByteArray Rotate(const QByteArray& png, double angle, int* width, int* height);
    static QString GetLastError();

private:
    static void setError(const QString& text);
};
