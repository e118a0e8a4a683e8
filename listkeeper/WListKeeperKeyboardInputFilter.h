#pragma once

#include "WAbstractSpecialInputFilter.h"

// The wordlist program's hot key: F9 moves the keyboard between a wordlist
// pane's list and its "Jump to" field. The filter only watches: every key
// goes on to the window as well.
class WListKeeperKeyboardInputFilter : public WAbstractSpecialInputFilter
{
    Q_OBJECT
public:
    explicit WListKeeperKeyboardInputFilter(QObject* parent = nullptr);

    bool keyPressEvent(QKeyEvent* event) override;
    bool keyReleaseEvent(QKeyEvent* event) override;

signals:
    void keyPressed();
    void keyReleased();
};
