#pragma once
#include <QColor>

// The paper of a custom interface's documents.
class WPaperDetails
{
public:
    QColor backgroundColor = QColor(0, 0, 0);
};
