/*
 * Derives the state of the three modifiers from key presses and releases: a press sets every flag
 * afresh from its event, a release clears just the flag of its own key, and clearModifiers drops
 * them together.
 */
#include "WKeyboardModifiersFilter.h"

#include <QKeyEvent>

WKeyboardModifiersFilter::WKeyboardModifiersFilter(QObject* parent) : WAbstractSpecialInputFilter(parent) {}

WKeyboardModifiersFilter::~WKeyboardModifiersFilter() = default;

bool WKeyboardModifiersFilter::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    // The key is tested too, as the modifiers reported with Shift's own press need not include it
    // yet.
    m_shift = m.testFlag(Qt::ShiftModifier) || event->key() == Qt::Key_Shift;
    m_alt = m.testFlag(Qt::AltModifier) || event->key() == Qt::Key_Alt;
    m_ctrl = m.testFlag(Qt::ControlModifier) || event->key() == Qt::Key_Control;
    return true;
}

bool WKeyboardModifiersFilter::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Shift: m_shift = false; return true;
    case Qt::Key_Control: m_ctrl = false; return true;
    case Qt::Key_Alt: m_alt = false; return true;
    case Qt::Key_AltGr: return true;
    default: return false;
    }
}

void WKeyboardModifiersFilter::clearModifiers()
{
    m_ctrl = m_alt = m_shift = false;
}

#include "moc_WKeyboardModifiersFilter.cpp"
