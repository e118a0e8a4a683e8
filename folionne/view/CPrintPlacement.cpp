/*
 * Fits a document page, or two for a book sheet, onto the paper and turns the result into pixel
 * rectangles. Compute first picks the scale from the side that limits the page, then derives the
 * shifts dx and dy in twips, and last converts margins and paper size to pixels. The input fields
 * must be set beforehand; all the results are written anew on each call.
 */
#include "CPrintPlacement.h"

#include <QtGlobal>

#include <utility>

namespace {

// Drops the fraction toward zero, so a negative shift loses size too: -74.5 gives -74.
int toZero(double v)
{
    return int(v);
}

} // namespace

void CPrintPlacement::Compute()
{
    // The space kept round a printed page: one and three quarters of the
    // smallest printable margin.
    const int m = minMargin + (3 * minMargin) / 4;
    // A missing size counts as 1, so the ratios below never divide by zero.
    const double Wl = layoutWidth > 0 ? layoutWidth : 1;
    const double Hl = layoutHeight > 0 ? layoutHeight : 1;
    const double Wp = paperWidth > 0 ? paperWidth : 1;
    const double Hp = paperHeight > 0 ? paperHeight : 1;
    double D = 1.0;
    dx = dy = 0;
    if (book) {
        if (orientation != 2) {
            // Two portrait pages side by side on landscape paper.
            if (Wl / Hl > (0.5 * Wp) / Hp) {
                // The width limits: pages of 12240 by 15840 on paper of 15840 by 12240 give 7920 /
                // 12240, about 0.647. The height left over is 1990, so dy is 995.
                D = 0.5 * Wp / Wl;
                dx = (toZero(D * m) - m) / 2;
                dy = toZero(Hp - Hl * D) / 2;
            } else {
                D = Hp / Hl;
                dy = (toZero(D * m) - m) / 2;
                dx = toZero(Wp - 2 * Wl * D) / 4;
            }
        } else {
            // Two landscape pages one above the other on portrait paper.
            if (Hl / Wl >= (0.5 * Hp) / Wp) {
                // The scale is 3 percent below the exact fit, and the centring shift is made 3
                // percent larger.
                D = 0.97 * (0.5 * Hp) / Hl;
                dy = (m - toZero(D * m)) / 2;
                dx = toZero(1.03 * (toZero(Wp - Wl * D) / 2));
            } else {
                D = 0.97 * Wp / Wl;
                dx = (m - toZero(D * m)) / 2;
                dy = toZero(1.03 * (toZero(Hp - 2 * Hl * D) / 4));
            }
        }
    } else {
        // Short sides are compared with short and long with long, so the scale is the same
        // whichever way round the paper is reported.
        double layoutShort = Wl, layoutLong = Hl, paperShort = Wp, paperLong = Hp;
        if (layoutShort > layoutLong)
            std::swap(layoutShort, layoutLong);
        if (paperShort > paperLong)
            std::swap(paperShort, paperLong);
        // The page fills the paper along the side that limits it and is
        // centred along the other.
        int* along = nullptr;
        // Each branch below must set both pointers, as they are written through afterwards. The
        // centred shift is 0 when the scale is exactly 1.
        int* centred = nullptr;
        double centring = 0;
        if (orientation != 2) {
            if (layoutShort / layoutLong > paperShort / paperLong) {
                // A page of 12240 by 15840 on paper of 11906 by 16838 gets the scale 0.973; 1430
                // twips stay free lengthwise, so dy is 715.
                D = paperShort / layoutShort;
                along = &dx;
                centred = &dy;
                centring = paperLong - layoutLong * D;
            } else {
                D = paperLong / layoutLong;
                along = &dy;
                centred = &dx;
                centring = paperShort - layoutShort * D;
            }
        } else {
            if (layoutLong / layoutShort > paperLong / paperShort) {
                D = paperLong / layoutLong;
                along = &dx;
                centred = &dy;
                centring = paperShort - layoutShort * D;
            } else {
                D = paperShort / layoutShort;
                along = &dy;
                centred = &dx;
                centring = paperLong - layoutLong * D;
            }
        }
        *along = toZero(D * m) - m;
        *centred = D == 1.0 ? 0 : toZero(centring) / 2;
    }
    scale = D;

    // There are 1440 twips to an inch: 720 twips at 600 dots per inch are 300 pixels. The product
    // is formed in 64 bits so that it cannot overflow an int.
    const auto cx = [this](int twips) { return int(qint64(twips) * resolutionX / 1440); };
    const auto cy = [this](int twips) { return int(qint64(twips) * resolutionY / 1440); };
    const int left = toZero(cx(m + dx) * D);
    const int top = toZero(cy(m + dy) * D);
    const int width = toZero((toZero(resolutionX * paperWidthInches) - 2 * cx(m)) * D);
    const int height = toZero((toZero(resolutionY * paperHeightInches) - 2 * cy(m)) * D);
    CRect unmoved;
    unmoved.SetRect(left, top, left + width, top + height);
    // Moves the rectangles from the paper's corner to the printable area's corner.
    const int moveX = -toZero(cx(minMargin) * D);
    const int moveY = -toZero(cy(prnTopOffset) * D);
    rectPrint = unmoved;
    rectPrint.OffsetRect(moveX, moveY);
    rectPrint2 = CRect();
    if (book) {
        // Starts from the unmoved rectangle, so the corner correction is applied once, after the
        // step of half a sheet.
        rectPrint2 = unmoved;
        if (orientation != 2)
            rectPrint2.OffsetRect(physWidth / 2, 0);
        else
            rectPrint2.OffsetRect(0, physHeight / 2);
        rectPrint2.OffsetRect(moveX, moveY);
    }
}
