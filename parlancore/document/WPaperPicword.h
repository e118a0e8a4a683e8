#pragma once

class WPicword;

// The line layout's working copy of a picword's place and alignment, in
// drawable units, so that a trial layout moves no drawable. Only applying
// a layout copies it onto the picword.
class WPaperPicword
{
public:
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int textHeight = 0;
    int symbolCentre = -1;
    int textBaseline = -1;

    void copyFrom(const WPicword& picword);
    void applyTo(WPicword& picword) const;
    bool operator==(const WPaperPicword& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height && textHeight == o.textHeight &&
               symbolCentre == o.symbolCentre && textBaseline == o.textBaseline;
    }
};
