#pragma once

// A line of a paragraph as its layout made it: the picword it starts at,
// how many it holds, its height without the leading under it, that
// leading, and the height of its text (the gap under the paragraph
// follows its last line's).
struct WLaidLine
{
    int first = 0;
    int count = 0;
    int height = 0;
    int leading = 0;
    int textHeight = 0;
};
