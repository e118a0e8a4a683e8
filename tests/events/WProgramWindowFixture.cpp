/*
 * Builds and takes down a main window with its window manager for tests, and publishes the manager
 * and, where needed, the environment files in the service registry. The registry gets plain
 * pointers while the fixture keeps the ownership, so each service is withdrawn before its object
 * is destroyed. Everything else relies on a successful setUp(): openEnvironment() returns null
 * without one, and shoot() does nothing.
 */
#include "WProgramWindowFixture.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentFiles.h"
#include "WCommandBox.h"
#include "WEnvironmentFiles.h"
#include "WGridCell.h"
#include "WLinkCommand.h"
#include "WMainWindowManager.h"
#include "WServiceRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>

// Defined here and not in the header, where the classes held by unique_ptr are only declared; they
// must be complete wherever the members can be destroyed.
WProgramWindowFixture::WProgramWindowFixture() = default;

WProgramWindowFixture::~WProgramWindowFixture()
{
    // Harmless after an explicit tearDown(), because each step there copes with members that are
    // already empty.
    tearDown();
}

bool WProgramWindowFixture::setUp(const QSize& size)
{
    if (!PellixGuiApp::exists())
        return false;
    // Files provided by someone else are left in place. m_files is then empty, and tearDown() will
    // not withdraw what it did not provide.
    if (!WAbstractEnvironmentFiles::current()) {
        m_files = std::make_unique<WEnvironmentFiles>();
        WServiceRegistry::provide<WAbstractEnvironmentFiles>(m_files.get());
    }
    m_window = std::make_unique<QMainWindow>();
    if (size.isValid())
        m_window->resize(size);
    m_manager = std::make_unique<WMainWindowManager>(m_window.get(), nullptr);
    WServiceRegistry::provide<WMainWindowManager>(m_manager.get());
    m_window->show();
    return true;
}

void WProgramWindowFixture::tearDown()
{
    // The manager goes before the window it was constructed on, and the files last, as open
    // environments are looked up through them.
    if (m_manager)
        WServiceRegistry::withdraw<WMainWindowManager>(m_manager.get());
    m_manager.reset();
    m_window.reset();
    if (m_files)
        WServiceRegistry::withdraw<WAbstractEnvironmentFiles>(m_files.get());
    m_files.reset();
}

WEnvironment* WProgramWindowFixture::openEnvironment(bool documentOnly, const QRect& geometry)
{
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    WEnvironment* environment = m_manager && files ? m_manager->createNew(documentOnly, true) : nullptr;
    QMdiSubWindow* sub = environment ? files->windowOf(environment) : nullptr;
    // Covers every failure at once: no manager, no files, no environment created, or one without a
    // window.
    if (!sub)
        return nullptr;
    if (geometry.isValid()) {
        sub->showNormal();
        sub->setGeometry(geometry);
    } else {
        sub->showMaximized();
    }
    m_manager->mdiArea()->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    return environment;
}

QUuid WProgramWindowFixture::linkOf(const WCommandBox* box)
{
    // qobject_cast gives null for a null pointer as well as for another type, so a box with no
    // go-to command and one with a different command both yield a null id.
    auto* link = box ? qobject_cast<nsUserCommand::WLinkCommand*>(box->gotoCommand()) : nullptr;
    return link ? link->targetStackable() : QUuid();
}

QUuid WProgramWindowFixture::linkTarget(const WDrawable* cell)
{
    auto* gridCell = qobject_cast<const WGridCell*>(cell);
    return linkOf(gridCell ? gridCell->commandBox() : nullptr);
}

void WProgramWindowFixture::shoot(const QString& name) const
{
    const QString dir = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
    if (dir.isEmpty() || !m_window)
        return;
    QDir().mkpath(dir);
    m_window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
