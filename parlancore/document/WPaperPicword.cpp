#include "WPaperPicword.h"

#include "WPicword.h"

void WPaperPicword::copyFrom(const WPicword& p)
{
    x = p.left();
    y = p.top();
    width = p.width();
    height = p.height();
    textHeight = p.textHeight();
    symbolCentre = p.symbolCentre();
    textBaseline = p.textBaseline();
}

void WPaperPicword::applyTo(WPicword& p) const
{
    if (p.geometry() != QRect(x, y, width, height))
        p.setGeometry(x, y, width, height);
}
