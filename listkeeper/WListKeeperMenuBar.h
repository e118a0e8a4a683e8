#pragma once

#include "WMenuBar.h"

class Hoardline;

// The wordlist program's menu bar: while the window's update check knows
// of a release newer than the running build, the update sign sits at the
// right end of the space the menus leave free, and a click on it opens the
// new-version dialog.
class WListKeeperMenuBar : public WMenuBar
{
    Q_OBJECT
public:
    explicit WListKeeperMenuBar(Hoardline* window);

    bool showsUpdateNotice() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Hoardline* m_window = nullptr;
};
