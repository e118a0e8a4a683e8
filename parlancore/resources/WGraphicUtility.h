#pragma once
#include <QRect>
#include <QRectF>
#include <QSize>

// Static helpers for sizing pictures: above all fitting a picture's
// proportions into a target rectangle.
class WGraphicUtility
{
public:
    WGraphicUtility() = default;
    WGraphicUtility(const WGraphicUtility&) = default;
    WGraphicUtility& operator=(const WGraphicUtility&) = default;
    virtual ~WGraphicUtility() = default;

    // The largest rectangle with the source's proportions that fits the
    // target (whose size counts its edges inclusively), placed at the
    // target's top-left corner, not centred.
    static QRectF aspectRatio(const QRectF& source, const QRect& target);
    static bool similarValues(double a, double b, double tolerance);
    static double aspectRatioWidthHeight(int width, int height);
    static double aspectRatioHeightWidth(int width, int height);
    // True when the widths differ by more than dx or the heights by more than dy.
    static bool isDifferentSize(const QSize& a, const QSize& b, int dx, int dy);

private:
    static void aspectRatioHelper(double ratio, double limitWidth, double limitHeight, double& width,
                                  double& height, bool widthFirst);
};
