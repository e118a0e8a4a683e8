#pragma once

// One run of the print loop: which sheet sides it walks and which document
// pages each side carries. Pages are printed one per side ("pages") or two
// per side of a folded booklet ("book"); double-sided printing on a printer
// that prints one side at a time is split into a run for the fronts and one
// for the backs, the paper turned over between them.
//
// Pass codes: 0 book, every side in one run; 1 book fronts; 2 book backs;
// 3 pages, every page in one run; 4 pages fronts (odd pages); 5 pages
// backs (even pages).
class CPrintPass
{
public:
    bool book = false;
    bool singleSided = true;
    int pass = 3;
    // The chosen range of document pages, 1-based and inclusive.
    int from = 1;
    int to = 1;
    // The backs come out in reverse order.
    bool reverse = false;
    int pageCount = 1;

    // The page count padded to whole sheets: a multiple of 4 for a book,
    // even for pages.
    int PaddedCount() const;
    // The sheet sides the run walks, numbered from 1.
    int SideCount() const;
    // The range widened to whole sheets for double-sided printing.
    int WidenedFrom() const;
    int WidenedTo() const;
    // Whether side v is printed in this run.
    bool IsSidePrinted(int v) const;
    // The document pages on side v: a book's left and right halves; in the
    // pages layout the one page in left and 0 in right. A page above the
    // page count is printed blank.
    void SidePages(int v, int* left, int* right) const;

private:
    bool inRange(int page, bool widened) const;
};
