#include "WInterfaceManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentFiles.h"
#include "WDirectoryProvider.h"
#include "WLinkCreatorWidget.h"
#include "WMainWindowManager.h"
#include "WSelectionManager.h"
#include "WToolBarManager.h"
#include "parlancore.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTextStream>

const QString WInterfaceManager::m_userRecentFilesSettingsKey = QStringLiteral("RecentFile");
const QString WInterfaceManager::m_designerRecentFilesSettingsKey = QStringLiteral("RecentDesignerFile");
const QString WInterfaceManager::m_interfaceDataNodeName = QStringLiteral("InterfaceData");
const QString WInterfaceManager::m_interfaceFileExtension = QStringLiteral("wi");

WInterfaceManager* WInterfaceManager::mgr()
{
    return WServiceRegistry::get<WInterfaceManager>();
}

WInterfaceManager::WInterfaceManager(QObject* parent) : QObject(parent)
{
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider()) {
        const WDirectoryProvider* folders = parlancore::pcl->directoryProvider();
        m_fallbackInterfaceDir = folders->path(WDir::ProgramInterface);
        m_templateInterfaceDir = folders->path(WDir::SharedInterfaceTemplates);
        m_userInterfaceDir = folders->path(WDir::UserInterfaces);
    }
}

WInterfaceManager::~WInterfaceManager() = default;

namespace {
void addRecent(QStringList& list, const QString& filename)
{
    if (filename.isEmpty())
        return;
    list.removeAll(filename);
    list.prepend(filename);
}

bool readInterfaceFile(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    return bool(document.setContent(&file));
}
} // namespace

QMainWindow* WInterfaceManager::mainWindow()
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    return windows ? windows->mainWindow() : nullptr;
}

void WInterfaceManager::addToRecentDocumentsMenu(const QString& filename)
{
    addRecent(m_recentDocuments, filename);
}

void WInterfaceManager::addToRecentEnvironmentsMenu(const QString& filename)
{
    addRecent(m_recentEnvironments, filename);
}

// ---------------------------------------------------------------- docks

bool WInterfaceManager::addDockWidget(QDockWidget* dock, Qt::DockWidgetArea area)
{
    QMainWindow* window = mainWindow();
    if (!dock || !window)
        return false;
    window->addDockWidget(area, dock);
    m_docks.insert(int(area), dock);
    connect(dock, &QDockWidget::dockLocationChanged, this, &WInterfaceManager::dockWidgetChangedArea,
            Qt::UniqueConnection);
    return true;
}

QList<QDockWidget*> WInterfaceManager::dockWidgets(Qt::DockWidgetArea area) const
{
    // Newest first, as the multi-map keeps them.
    QList<QDockWidget*> out;
    for (const QPointer<QDockWidget>& dock : m_docks.values(int(area)))
        if (dock)
            out.append(dock.data());
    return out;
}

QDockWidget* WInterfaceManager::dockWidget(Qt::DockWidgetArea area) const
{
    const QList<QDockWidget*> docks = dockWidgets(area);
    return docks.isEmpty() ? nullptr : docks.first();
}

void WInterfaceManager::dockWidgetChangedArea(Qt::DockWidgetArea area)
{
    auto* dock = qobject_cast<QDockWidget*>(sender());
    if (!dock)
        return;
    for (auto it = m_docks.begin(); it != m_docks.end();) {
        if (it.value() == dock || !it.value())
            it = m_docks.erase(it);
        else
            ++it;
    }
    m_docks.insert(int(area), dock);
}

// ---------------------------------------------------------------- interfaces

QString WInterfaceManager::localUserExpertEnvInterfaceFilename()
{
    return QStringLiteral("envicfg.") + m_interfaceFileExtension;
}

QString WInterfaceManager::localUserExpertDocInterfaceFilename()
{
    return QStringLiteral("docicfg.") + m_interfaceFileExtension;
}

QString WInterfaceManager::localUserInterfaceFile(int type) const
{
    if (m_userInterfaceDir.isEmpty())
        return QString();
    if (type == UserDocumentInterface)
        return m_userInterfaceDir + localUserExpertDocInterfaceFilename();
    if (type == UserEnvironmentInterface)
        return m_userInterfaceDir + localUserExpertEnvInterfaceFilename();
    return QString();
}

void WInterfaceManager::setModeType(int type)
{
    if (type == NoInterface || type == UserDocumentInterface || type == UserEnvironmentInterface)
        m_modeType = ModeType(type);
}

bool WInterfaceManager::setInterface(int applicationMode, const QString& path)
{
    QDomDocument document;
    if (!readInterfaceFile(path, document))
        return false;
    m_interfaces.insert(applicationMode, document);
    return true;
}

void WInterfaceManager::setInterface(int applicationMode, const QDomDocument& document)
{
    m_interfaces.insert(applicationMode, document);
}

void WInterfaceManager::matchInterfaceToApplicationMode()
{
    if (!PellixGuiApp::exists())
        return;
    const int mode = PellixGuiApp::app().designMode() ? 1 : 0;
    if (m_interfaces.contains(mode))
        deserializeInterface(m_interfaces.value(mode));
}

void WInterfaceManager::handleApplicationModeChange()
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (windows && files && windows->currentEnvironment())
        emit enableDesignInterface(!files->isDocumentOnly(windows->currentEnvironment()));
    matchInterfaceToApplicationMode();
}

void WInterfaceManager::serializeInterface(QDomDocument& document) const
{
    QDomElement root = document.createElement(QStringLiteral("interface"));
    document.appendChild(root);
    if (WToolBarManager* toolBars = WToolBarManager::mgr())
        toolBars->serializeToolBarState(document, root);
}

bool WInterfaceManager::deserializeInterface(const QDomDocument& document)
{
    WToolBarManager* toolBars = WToolBarManager::mgr();
    return toolBars && toolBars->deserializeToolBarState(document, document.documentElement());
}

bool WInterfaceManager::saveInterfaceTemplate(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDomDocument document;
    serializeInterface(document);
    QTextStream out(&file);
    document.save(out, 1);
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

bool WInterfaceManager::loadInterfaceTemplate(const QString& path)
{
    QDomDocument document;
    return readInterfaceFile(path, document) && deserializeInterface(document);
}

bool WInterfaceManager::saveLocalUserInterface(int type) const
{
    if (type == NoInterface)
        return false;
    return saveInterfaceTemplate(localUserInterfaceFile(type));
}

bool WInterfaceManager::loadLocalUserInterface(int type)
{
    if (type == NoInterface)
        return false;
    return loadInterfaceTemplate(localUserInterfaceFile(type));
}

void WInterfaceManager::deleteUserInterface(int type)
{
    const QString file = localUserInterfaceFile(type);
    if (!file.isEmpty())
        QFile::remove(file);
}

// ---------------------------------------------------------------- link tool

bool WInterfaceManager::linkToolActive() const
{
    return m_linkCreator;
}

WLinkCreatorWidget* WInterfaceManager::linkCreator() const
{
    return m_linkCreator;
}

void WInterfaceManager::beginLinkTool()
{
    if (WSelectionManager* selection = WSelectionManager::mgr())
        selection->deselect(nullptr);
    QMainWindow* window = mainWindow();
    if (m_linkCreator || !window) {
        endLinkTool();
        return;
    }
    emit linkToolInUse(true);
    auto* creator = new WLinkCreatorWidget(window);
    creator->setGeometry(window->rect());
    creator->setCursor(Qt::PointingHandCursor);
    connect(creator, &WLinkCreatorWidget::linkCreationAbort, this, &WInterfaceManager::endLinkTool);
    m_linkCreator = creator;
    creator->show();
    creator->raise();
    creator->setFocus();
}

void WInterfaceManager::endLinkTool()
{
    emit linkToolInUse(false);
    if (m_linkCreator)
        m_linkCreator->deleteLater();
    m_linkCreator = nullptr;
}

// The meta-object code of this class, compiled with it.
#include "moc_WInterfaceManager.cpp"
