/*
 * Turns F9 presses into the keyPressed signal and answers true for every key event.
 */
#include "WListKeeperKeyboardInputFilter.h"

#include <QKeyEvent>

WListKeeperKeyboardInputFilter::WListKeeperKeyboardInputFilter(QObject* parent) : WAbstractSpecialInputFilter(parent) {}

bool WListKeeperKeyboardInputFilter::keyPressEvent(QKeyEvent* event)
{
    // Modifiers and auto-repeat are not checked, so Shift+F9 emits too.
    if (event->key() == Qt::Key_F9)
        emit keyPressed();
    return true;
}

bool WListKeeperKeyboardInputFilter::keyReleaseEvent(QKeyEvent*)
{
    return true;
}

#include "moc_WListKeeperKeyboardInputFilter.cpp"
