/*
 * Runs each key event through an ordered chain of filters and reports whether one of them consumed
 * it. The modifier filter is installed by the constructor, so it comes first, and the questions
 * about held keys are answered from its state.
 */
#include "WInputManager.h"

#include "WKeyboardModifiersFilter.h"

WInputManager* WInputManager::mgr()
{
    static WInputManager* instance = new WInputManager;
    return instance;
}

WInputManager::WInputManager() : m_modifiers(new WKeyboardModifiersFilter(this))
{
    m_modifiers->setParent(this);
    addInputFilter(m_modifiers);
}

WInputManager::~WInputManager() = default;

void WInputManager::addInputFilter(WAbstractSpecialInputFilter* filter)
{
    if (!filter)
        return;
    // Taken out first, so a filter is never in the chain twice.
    m_filters.removeAll(filter);
    m_filters.append(filter);
}

bool WInputManager::removeInputFilter(WAbstractSpecialInputFilter* filter)
{
    return m_filters.removeAll(filter) > 0;
}

bool WInputManager::processInput(QKeyEvent* event)
{
    bool consumed = false;
    // Works on a copy, so a filter may change the chain while it runs; filters destroyed meanwhile
    // are null and skipped.
    const QList<QPointer<WAbstractSpecialInputFilter>> chain = m_filters;
    for (const QPointer<WAbstractSpecialInputFilter>& f : chain)
        if (f && f->processInput(event) && f->consumes())
            consumed = true;
    return consumed;
}

bool WInputManager::ctrlPressed() const
{
    return m_modifiers && m_modifiers->ctrlPressed();
}

bool WInputManager::shiftPressed() const
{
    return m_modifiers && m_modifiers->shiftPressed();
}

bool WInputManager::altPressed(bool includeAltGr) const
{
    if (!m_modifiers)
        return false;
    return m_modifiers->altPressed() || (includeAltGr && altGrPressed());
}

bool WInputManager::altGrPressed() const
{
    // Ctrl and Alt held together count as AltGr.
    return ctrlPressed() && m_modifiers && m_modifiers->altPressed();
}

void WInputManager::clearModifiers()
{
    if (m_modifiers)
        m_modifiers->clearModifiers();
}

#include "moc_WInputManager.cpp"
