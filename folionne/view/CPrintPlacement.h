#pragma once
#include "CRect.h"

// Where a document page lands on the printer's paper and at which scale:
// one page per sheet side, fitted and centred, or two pages side by side
// (or one above the other for a landscape document) for a folded booklet.
// Lengths are twips unless said otherwise; the rectangles are printer
// pixels from the printable area's corner.
class CPrintPlacement
{
public:
    // The document's page.
    bool book = false;
    int orientation = 1; // 1 portrait, 2 landscape
    int layoutWidth = 0;
    int layoutHeight = 0;
    int minMargin = 0;    // the smallest margin the printer can print
    int prnTopOffset = 0; // the printer's offset from the paper's top
    double paperWidthInches = 0;
    double paperHeightInches = 0;
    // The printer's paper as measured for this print (in the orientation
    // asked of it), its resolution and its size in pixels.
    int paperWidth = 0;
    int paperHeight = 0;
    int resolutionX = 0;
    int resolutionY = 0;
    int physWidth = 0;
    int physHeight = 0;

    // Computes the scale, the page's shift and the printed rectangles.
    void Compute();

    double scale = 1.0;
    // Added to the document's left and top margins while it prints.
    int dx = 0;
    int dy = 0;
    CRect rectPrint;
    CRect rectPrint2; // the second page of a book sheet
};
