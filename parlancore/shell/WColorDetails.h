#pragma once
#include <QColor>

// The colours of symbols in a custom interface's documents.
class WColorDetails
{
public:
    bool showInColor = false;
    int skinTone = -1;
    QColor lineColor = QColor(0, 0, 0);
};
