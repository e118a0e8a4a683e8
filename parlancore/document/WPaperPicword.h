#pragma once
#include <QRect>

class WPicword;

// The line layout's working copy of a picword's place and alignment, in
// drawable units (the symbol and text values in the picword's logical
// units), so that a trial layout moves no drawable. Only applying a layout
// copies it onto the picword. A plain value: it has no signals of its own.
class WPaperPicword
{
public:
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int symbolHeight = 0;
    int textHeight = 0;
    int textPCHeight = 0;
    int symbolCentre = -1;
    int textBaseline = -1;

    void copyFrom(const WPicword& picword);
    void applyTo(WPicword& picword) const;
    bool operator==(const WPaperPicword& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height && textHeight == o.textHeight &&
               symbolCentre == o.symbolCentre && textBaseline == o.textBaseline;
    }

    int left() const { return x; }
    int top() const { return y; }
    void setLeft(int v) { x = v; }
    void setTop(int v) { y = v; }
    void setHeight(int v) { height = v; }
    void moveTo(int nx, int ny)
    {
        x = nx;
        y = ny;
    }
    void moveBy(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    // One past the last column.
    int right() const { return x + width; }
    QRect geometry() const { return QRect(x, y, width, height); }
    WPicword* picword() const { return m_picword; }
    void setPicword(WPicword* picword) { m_picword = picword; }
    // Every value but the picword it belongs to.
    void copyPaperPicword(const WPaperPicword& other);
    // Places the picword's symbols and runs against the paper's symbol
    // centre and text baseline, as the picword's own layout does, without
    // touching the picword's other results; the picword's width in logical
    // units, 0 without a picword.
    int repositionContentsOnly();

private:
    WPicword* m_picword = nullptr;
};
