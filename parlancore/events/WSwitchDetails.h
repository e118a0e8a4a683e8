#pragma once
#include <QColor>
#include <Qt>

// The switch-access settings a custom interface starts with.
class WSwitchDetails
{
public:
    int selectKey = Qt::Key_End;
    int scanKey = Qt::Key_Home;
    double scanRate = -1.0;      // seconds per scan step
    bool auditoryScanOn = false;
    bool singleSwitch = false;
    int scanMode = 1;
    QColor scanIndicatorColor = QColor(0, 0, 0);
    QColor audioScanBusyColor = QColor(0, 0, 0);
};
