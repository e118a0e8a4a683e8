/*
 * Fits a rectangle of given proportions into a target and offers small comparisons of sizes and
 * ratios. The functions keep no state.
 */
#include "WGraphicUtility.h"

#include <cmath>

// The ratio is width by height and must be positive, as it is divided by. With widthFirst the
// start is the full height, from which the width is found.
void WGraphicUtility::aspectRatioHelper(double ratio, double limitWidth, double limitHeight, double& width,
                                        double& height, bool widthFirst)
{
    // One dimension is found from the other; when it then overshoots its
    // limit it is pinned there and the other one is found from it instead.
    if (widthFirst) {
        height = limitHeight;
        width = limitHeight * ratio;
        if (width > limitWidth) {
            width = limitWidth;
            height = limitWidth / ratio;
        }
    } else {
        width = limitWidth;
        height = limitWidth / ratio;
        if (height > limitHeight) {
            height = limitHeight;
            width = limitHeight * ratio;
        }
    }
}

QRectF WGraphicUtility::aspectRatio(const QRectF& source, const QRect& target)
{
    QRectF result(target);
    const double W = double(target.right() - target.left() + 1);
    const double H = double(target.bottom() - target.top() + 1);
    const double r = source.height() != 0.0 ? source.width() / source.height() : std::nan("");
    double width = 0;
    double height = 0;
    // Without a usable ratio the result is the largest square that fits, which is also right for a
    // ratio of 1.
    if (std::isnan(r) || r == 1.0 || std::isinf(r) || r <= 0.0) {
        width = height = qMin(W, H);
    } else if (r < 1.0) {
        height = H;
        width = 9999999.0;
        aspectRatioHelper(r, W, H, width, height, true);
    } else {
        // A 200 by 100 source in a 100 by 30 target starts at 100 by 50, is too high, and ends at
        // 60 by 30. The top left corner stays the target's.
        width = W;
        height = 9999999.0;
        aspectRatioHelper(r, W, H, width, height, false);
    }
    result.setWidth(width);
    result.setHeight(height);
    return result;
}

bool WGraphicUtility::similarValues(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

double WGraphicUtility::aspectRatioWidthHeight(int width, int height)
{
    return double(width) / double(height);
}

double WGraphicUtility::aspectRatioHeightWidth(int width, int height)
{
    return double(height) / double(width);
}

bool WGraphicUtility::isDifferentSize(const QSize& a, const QSize& b, int dx, int dy)
{
    // One axis is enough, and the limit itself still counts as equal: with dx = 2, widths 100 and
    // 102 match, 100 and 103 differ.
    return qAbs(a.width() - b.width()) > dx || qAbs(a.height() - b.height()) > dy;
}
