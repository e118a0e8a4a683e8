/*
 * Loads an environment file when the command runs, taking the path from the file browser base
 * class. The overrides at the end shape the file dialog, while execute checks the path and passes
 * it to the current cell action target. The target's result goes to startFeedback; a run that
 * cannot start reports its end directly.
 */
#include "WLoadEnvironmentCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"
#include "WCommandFolders.h"

#include "PellixGuiApp.h"

#include <QCoreApplication>

namespace {
// The extension of a file type of the running program ("" outside one).
QString extensionForWLoadEnvironmentCommand(const QString& type)
{
    // exists() is asked first so that app() is not reached when there is no application object.
    return PellixGuiApp::exists() ? PellixGuiApp::app().fileTypeExtension(type) : QString();
}
} // namespace

namespace {
WDrawable* createWLoadEnvironmentCommand(QObject* parent)
{
    return new nsUserCommand::WLoadEnvironmentCommand(parent);
}
const bool registeredWLoadEnvironmentCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WLoadEnvironmentCommand")), createWLoadEnvironmentCommand);
} // namespace

namespace nsUserCommand {

WLoadEnvironmentCommand::WLoadEnvironmentCommand(QObject* parent)
    : WFileBrowserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("load")));
}

WLoadEnvironmentCommand::~WLoadEnvironmentCommand() = default;

QString WLoadEnvironmentCommand::shortlistDisplayName() const
{
    return tr("Load environment");
}

QString WLoadEnvironmentCommand::displayName() const
{
    return tr("load environment");
}

QString WLoadEnvironmentCommand::commandDescription() const
{
    return tr("Loads the environment saved under the specified filename.");
}

WDrawable* WLoadEnvironmentCommand::createOneOf(QObject* parent) const
{
    return new WLoadEnvironmentCommand(parent);
}

void WLoadEnvironmentCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    const QString path = filename();
    // The target is tested first because the call below dereferences it. The early exit must emit
    // executionFinished itself, since startFeedback is not reached.
    if (!target || !isValid() || !permitted(path)) {
        emit executionFinished();
        return;
    }
    startFeedback(target->loadEnvironment(path));
}

QString WLoadEnvironmentCommand::fileFilter() const
{
    // The parts join into one name filter: a program named Demo with the extension abc gives "Demo
    // environment files (*.abc)".
    return QCoreApplication::applicationName() + QStringLiteral(" environment files (*.") + extensionForWLoadEnvironmentCommand(QStringLiteral("environment")) + QLatin1Char(')');
}

QString WLoadEnvironmentCommand::startDir() const
{
    return WCommandFolders::path(WDir::Environments);
}

QString WLoadEnvironmentCommand::dialogTitle() const
{
    return tr("Choose an environment to load");
}

} // namespace nsUserCommand

#include "moc_WLoadEnvironmentCommand.cpp"
