#include "WSelectionManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"

WSelectionManager* WSelectionManager::mgr()
{
    return WServiceRegistry::get<WSelectionManager>();
}

WSelectionManager::WSelectionManager(QObject* parent) : QObject(parent) {}

WSelectionManager::~WSelectionManager() = default;

bool WSelectionManager::isSelected(const WDrawable* drawable) const
{
    return drawable && m_selection.contains(drawable);
}

void WSelectionManager::initialise()
{
    m_initialised = true;
}

void WSelectionManager::deselect(WDrawable* pSelectedDrawable)
{
    if (pSelectedDrawable)
        m_selection.removeAll(pSelectedDrawable);
    else
        m_selection.clear();
}

void WSelectionManager::interactModeChanged()
{
    deselect(nullptr);
}

// The meta-object code of this class, compiled with it.
#include "moc_WSelectionManager.cpp"
