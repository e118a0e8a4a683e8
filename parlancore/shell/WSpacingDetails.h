#pragma once


// The spacing of a custom interface's documents; -1 leaves the program's own.
class WSpacingDetails
{
public:
    int horizontalLeading = -1;
    int verticalLeading = -1;
    int interParagraphLeading = -1;
    int numberOfTabs = -1;
};
