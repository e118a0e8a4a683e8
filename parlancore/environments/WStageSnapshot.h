#pragma once
#include "WBorderLayout.h"

#include <QString>

class WEnvironment;
class WStage;

// What the stage commands keep of a stage they take away: its size and its
// stage frame with everything on it, so that the stage can come back as it
// was.
class WStageSnapshot
{
public:
    // Keeps the stage at the position and removes it; false when there is
    // none.
    bool takeAway(WEnvironment& environment, WBorderLayout::Position position);
    // Adds a stage at the position, at the kept size with the kept frame
    // when something was taken away before; null when it was not added.
    WStage* bringBack(WEnvironment& environment, WBorderLayout::Position position) const;
    bool isEmpty() const { return !m_taken; }

private:
    QString m_frameXml;
    double m_percent = 0;
    bool m_taken = false;
};
