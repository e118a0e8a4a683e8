/*
 * Works out which document pages fall on each sheet side of a print run and whether that side is
 * wanted. A caller walks v from 1 to SideCount, asks IsSidePrinted and then takes the pages from
 * SidePages. Both follow the same page formulas, so a change to one must be made in the other.
 * Nothing is stored between calls: the results come from the public fields alone.
 */
#include "CPrintPass.h"

// Integer division rounds up to whole sheets: 5 pages give 8 in a book and 6 otherwise. A count
// below 1 is taken as 1.
int CPrintPass::PaddedCount() const
{
    const int p = pageCount < 1 ? 1 : pageCount;
    return book ? (p + 3) / 4 * 4 : (p + 1) / 2 * 2;
}

int CPrintPass::SideCount() const
{
    const int p = pageCount < 1 ? 1 : pageCount;
    // For 5 pages a book has 4 sides in one run and 2 in a run of fronts or backs; the odd or even
    // pages alone take 3.
    switch (pass) {
    case 0:
        return 2 * ((p + 3) / 4);
    case 1:
    case 2:
        return (p + 3) / 4;
    case 4:
    case 5:
        return (p + 1) / 2;
    default:
        return p;
    }
}

int CPrintPass::WidenedFrom() const
{
    return from % 2 == 0 ? from - 1 : from;
}

// PaddedCount is even, so an odd end below it has a partner: 3 becomes 4.
int CPrintPass::WidenedTo() const
{
    return to % 2 == 1 && to < PaddedCount() ? to + 1 : to;
}

bool CPrintPass::inRange(int page, bool widened) const
{
    const int a = widened ? WidenedFrom() : from;
    const int b = widened ? WidenedTo() : to;
    return page >= a && page <= b;
}

bool CPrintPass::IsSidePrinted(int v) const
{
    const int f = PaddedCount();
    if (book) {
        if (singleSided)
            return inRange(v, false) || inRange(f - v + 1, false);
        switch (pass) {
        case 0:
            // Widening keeps both sides of a sheet together: page 3 alone becomes 3 to 4, so in an
            // 8-page book side 3 (6 and 3) and its back, side 4 (4 and 5), are both printed.
            return inRange(v, true) || inRange(f - v + 1, true);
        case 1:
            return inRange(2 * v - 1, true) || inRange(f - 2 * v + 2, true);
        case 2: {
            int left = 0, right = 0;
            SidePages(v, &left, &right);
            return inRange(left, true) || inRange(right, true);
        }
        default:
            return true;
        }
    }
    if (singleSided)
        return inRange(v, false);
    switch (pass) {
    case 3:
        return inRange(v, true);
    case 4:
        // The even partner of the odd page printed: a front is printed
        // exactly when its sheet is.
        return inRange(2 * v, true);
    case 5:
        return inRange(reverse ? f - 2 * v + 2 : 2 * v, true);
    default:
        return true;
    }
}

void CPrintPass::SidePages(int v, int* left, int* right) const
{
    const int f = PaddedCount();
    int l = 0, r = 0;
    if (book) {
        switch (pass) {
        case 1:
            l = f - 2 * v + 2;
            r = 2 * v - 1;
            break;
        case 2:
            // With 8 pages the backs carry 2 and 7, then 4 and 5; in reverse 4 and 5 come first.
            if (reverse) {
                l = f / 2 - 2 * v + 2;
                r = f / 2 + 2 * v - 1;
            } else {
                l = 2 * v;
                r = f - 2 * v + 1;
            }
            break;
        default:
            // One run over both sides: the fronts carry the low page on the
            // right, the backs on the left.
            if (v % 2 == 1) {
                l = f - v + 1;
                r = v;
            } else {
                l = v;
                r = f - v + 1;
            }
            break;
        }
    } else {
        switch (pass) {
        case 4:
            l = 2 * v - 1;
            break;
        case 5:
            // With 6 pages the backs are 2, 4, 6, or in reverse 6, 4, 2.
            l = reverse ? f - 2 * v + 2 : 2 * v;
            break;
        default:
            l = v;
            break;
        }
    }
    if (left)
        *left = l;
    if (right)
        *right = r;
}
