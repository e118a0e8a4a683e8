/*
 * Sorts key events by type into the two handlers a subclass supplies and passes their answer back.
 */
#include "WAbstractSpecialInputFilter.h"

#include <QKeyEvent>

WAbstractSpecialInputFilter::WAbstractSpecialInputFilter(QObject* parent) : QObject(nullptr)
{
    Q_UNUSED(parent);
}

WAbstractSpecialInputFilter::~WAbstractSpecialInputFilter() = default;

bool WAbstractSpecialInputFilter::processInput(QKeyEvent* event)
{
    if (!event)
        return false;
    if (event->type() == QEvent::KeyPress)
        return keyPressEvent(event);
    if (event->type() == QEvent::KeyRelease)
        return keyReleaseEvent(event);
    // A QKeyEvent can also carry ShortcutOverride; that type reaches neither handler and counts as
    // not handled.
    return false;
}

#include "moc_WAbstractSpecialInputFilter.cpp"
