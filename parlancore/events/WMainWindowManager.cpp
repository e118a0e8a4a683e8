#include "WMainWindowManager.h"

#include "PellixGuiApp.h"
#include "WCallStackGuard.h"
#include "WDirectoryProvider.h"
#include "WMdiArea.h"
#include "WXmlSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>

namespace {
const QString userKey = QStringLiteral("/user");
const QString lastDocumentFolderKey = QStringLiteral("lastUsedDocDir");
const QString lastEnvironmentFolderKey = QStringLiteral("lastUsedEnvDir");
}

WMainWindowManager* WMainWindowManager::mgr()
{
    return PellixGuiApp::exists() ? PellixGuiApp::app().mainWindowMgr() : nullptr;
}

WMainWindowManager::WMainWindowManager(QMainWindow* mainWindow, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow)
{
    W_CALLSTACK("WMainWindowManager::WMainWindowManager");
    if (m_mainWindow)
        m_mainWindow->setWindowTitle(QCoreApplication::applicationName());

    QString lastDocuments;
    QString lastEnvironments;
    if (parlancore::pcl && parlancore::pcl->hasSettings()) {
        WXmlSettings& settings = parlancore::pcl->settings();
        settings.setKey(userKey);
        lastDocuments = settings.readValue(lastDocumentFolderKey);
        lastEnvironments = settings.readValue(lastEnvironmentFolderKey);
    }
    m_documentsFolder = !lastDocuments.isEmpty() && QFileInfo(lastDocuments).isDir() ? lastDocuments
                                                                                   : wellKnownPath(WDir::UserDocuments);
    m_environmentsFolder = !lastEnvironments.isEmpty() && QFileInfo(lastEnvironments).isDir()
                               ? lastEnvironments
                               : wellKnownPath(WDir::Environments);
    m_templatesFolder = wellKnownPath(WDir::EnvironmentTemplates);

    if (m_mainWindow)
        setMdiArea(new WMdiArea(m_mainWindow));
}

WMainWindowManager::~WMainWindowManager() = default;

QString WMainWindowManager::wellKnownPath(int directory) const
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(WDir::DirectoryIdentifier(directory));
}

QString WMainWindowManager::filesDirectory(FileMode mode) const
{
    switch (mode) {
    case DocumentFiles:
        return QFileInfo(m_documentsFolder).isDir() ? m_documentsFolder : wellKnownPath(WDir::UserDocuments);
    case EnvironmentFiles:
        return QFileInfo(m_environmentsFolder).isDir() ? m_environmentsFolder : wellKnownPath(WDir::Environments);
    case EnvironmentTemplateFiles:
        return m_templatesFolder;
    }
    return QString();
}

bool WMainWindowManager::setFilesDirectory(const QString& file, WMainWindowManager::FileMode mode)
{
    W_CALLSTACK("WMainWindowManager::setFilesDirectory");
    if (mode != DocumentFiles && mode != EnvironmentFiles)
        return false;
    QString folder = QFileInfo(file).path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Templates are opened from their own folder; remembering it would make
    // the next "open" land among the templates.
    if (mode == EnvironmentFiles && folder.contains(tr("templates"), Qt::CaseInsensitive))
        return false;
    const QString wellKnown = wellKnownPath(mode == DocumentFiles ? WDir::UserDocuments : WDir::Environments);
    if (!folder.toLower().contains(wellKnown.toLower()))
        folder = wellKnown;
    if (mode == DocumentFiles)
        m_documentsFolder = folder;
    else
        m_environmentsFolder = folder;
    if (parlancore::pcl && parlancore::pcl->hasSettings()) {
        WXmlSettings& settings = parlancore::pcl->settings();
        settings.setKey(userKey);
        settings.writeLocalValue(mode == DocumentFiles ? lastDocumentFolderKey : lastEnvironmentFolderKey, folder);
    }
    return true;
}

void WMainWindowManager::setMdiArea(QMdiArea* area)
{
    if (m_mdiArea && m_mdiArea != area)
        delete m_mdiArea;
    m_mdiArea = area;
    if (!area)
        return;
    if (m_mainWindow)
        m_mainWindow->setCentralWidget(area);
    // The area of this library reports only real changes of the active
    // window; a plain area reports every activation.
    if (auto* ownArea = qobject_cast<WMdiArea*>(area))
        connect(ownArea, &WMdiArea::currentSubWindowChanged, this, &WMainWindowManager::checkActiveWindow);
    else
        connect(area, &QMdiArea::subWindowActivated, this, &WMainWindowManager::checkActiveWindow);
}

WEnvironment* WMainWindowManager::currentEnvironment() const
{
    // Only environment windows carry an environment, and none is opened in
    // this program yet.
    return nullptr;
}

void WMainWindowManager::setEditMode(WMainWindowManager::EditMode mode)
{
    if (!currentEnvironment())
        return;
    m_editMode = mode;
    emit editModeChanged(mode);
}

void WMainWindowManager::checkActiveWindow(QMdiSubWindow* window)
{
    Q_UNUSED(window);
    // Environment windows are the only sub-windows that carry an
    // environment; any other window activates none.
    emit environmentActivated(nullptr);
}
