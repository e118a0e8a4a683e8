#include "WInterfaceManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"

const QString WInterfaceManager::m_userRecentFilesSettingsKey = QStringLiteral("RecentFile");
const QString WInterfaceManager::m_designerRecentFilesSettingsKey = QStringLiteral("RecentDesignerFile");
const QString WInterfaceManager::m_interfaceDataNodeName = QStringLiteral("InterfaceData");
const QString WInterfaceManager::m_interfaceFileExtension = QStringLiteral("wi");

WInterfaceManager* WInterfaceManager::mgr()
{
    return WServiceRegistry::get<WInterfaceManager>();
}

WInterfaceManager::WInterfaceManager(QObject* parent) : QObject(parent) {}

WInterfaceManager::~WInterfaceManager() = default;

namespace {
void addRecent(QStringList& list, const QString& filename)
{
    if (filename.isEmpty())
        return;
    list.removeAll(filename);
    list.prepend(filename);
}
}

void WInterfaceManager::addToRecentDocumentsMenu(const QString& filename)
{
    addRecent(m_recentDocuments, filename);
}

void WInterfaceManager::addToRecentEnvironmentsMenu(const QString& filename)
{
    addRecent(m_recentEnvironments, filename);
}

void WInterfaceManager::handleApplicationModeChange()
{
    // Each mode's interface is read from its interface definition file by
    // the main window; with no main window there is nothing to switch.
}

// The meta-object code of this class, compiled with it.
#include "moc_WInterfaceManager.cpp"
