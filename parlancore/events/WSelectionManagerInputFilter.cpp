/*
 * Turns the Delete key into the deletion of the selected drawables while something is selected;
 * any other key, and every key release, is passed on.
 */
#include "WSelectionManagerInputFilter.h"

#include "WClipboardManager.h"
#include "WSelectionManager.h"

#include <QKeyEvent>

WSelectionManagerInputFilter::WSelectionManagerInputFilter(WSelectionManager* manager)
    : WAbstractSpecialInputFilter(manager), m_manager(manager)
{
    setConsumes(true);
}

WSelectionManagerInputFilter::~WSelectionManagerInputFilter() = default;

bool WSelectionManagerInputFilter::keyPressEvent(QKeyEvent* event)
{
    if (!m_manager || !m_manager->hasSelection() || event->key() != Qt::Key_Delete)
        return false;
    if (WClipboardManager* clipboard = WClipboardManager::mgr())
        clipboard->deleteDrawables();
    // Taken even when there is no clipboard manager to do the deleting.
    return true;
}

bool WSelectionManagerInputFilter::keyReleaseEvent(QKeyEvent*)
{
    return false;
}

#include "moc_WSelectionManagerInputFilter.cpp"
