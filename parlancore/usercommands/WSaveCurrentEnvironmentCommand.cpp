/*
 * Saves the current environment under the command's file name while keeping the earlier saves. A
 * run checks the target, the command's validity and the permission for the path, then has the base
 * class rename an existing file, and only after that lets the target write. The result goes to
 * startFeedback(). The other overrides supply texts and the filter, start folder and title for
 * choosing the file.
 */
#include "WSaveCurrentEnvironmentCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"
#include "WCommandFolders.h"

#include "PellixGuiApp.h"

#include <QCoreApplication>

namespace {
// The extension of a file type of the running program ("" outside one).
QString extensionForWSaveCurrentEnvironmentCommand(const QString& type)
{
    return PellixGuiApp::exists() ? PellixGuiApp::app().fileTypeExtension(type) : QString();
}
} // namespace

namespace {
WDrawable* createWSaveCurrentEnvironmentCommand(QObject* parent)
{
    return new nsUserCommand::WSaveCurrentEnvironmentCommand(parent);
}
// Initialising this constant registers the creator function as a side effect; the key string must
// match the one used to look the command up.
const bool registeredWSaveCurrentEnvironmentCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSaveCurrentEnvironmentCommand")), createWSaveCurrentEnvironmentCommand);
} // namespace

namespace nsUserCommand {

WSaveCurrentEnvironmentCommand::WSaveCurrentEnvironmentCommand(QObject* parent)
    : WSaveCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("save")));
}

WSaveCurrentEnvironmentCommand::~WSaveCurrentEnvironmentCommand() = default;

QString WSaveCurrentEnvironmentCommand::shortlistDisplayName() const
{
    return tr("Save current environment");
}

QString WSaveCurrentEnvironmentCommand::displayName() const
{
    return tr("save current environment");
}

QString WSaveCurrentEnvironmentCommand::commandDescription() const
{
    return tr("Saves the current environment under the specified filename. Saving multiple times causes files to be saved with consecutive numbering. The file with no number is always the latest.");
}

WDrawable* WSaveCurrentEnvironmentCommand::createOneOf(QObject* parent) const
{
    return new WSaveCurrentEnvironmentCommand(parent);
}

void WSaveCurrentEnvironmentCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    const QString path = filename();
    // On this early exit nothing has been renamed or written and no feedback starts, so the end of
    // the run is signalled directly.
    if (!target || !isValid() || !permitted(path)) {
        emit executionFinished();
        return;
    }
    // A failed backup rename prevents the save: no earlier version is lost.
    const bool saved = doBackupNumbering(path) && target->saveEnvironment(path, this);
    // A failed rename and a failed write both arrive here as false, because && skips
    // saveEnvironment() once the backup step has failed.
    startFeedback(saved);
}

QString WSaveCurrentEnvironmentCommand::fileFilter() const
{
    // The program's name is put in after translation, so a translated text must keep the
    // $(AppName) token unchanged. With the extension "abc" the filter ends in " (*.abc)".
    return tr("$(AppName) environment files", "$(AppName) is replaced by the program's name")
               .replace(QStringLiteral("$(AppName)"), QCoreApplication::applicationName())
        + QStringLiteral(" (*.") + extensionForWSaveCurrentEnvironmentCommand(QStringLiteral("environment")) + QLatin1Char(')');
}

QString WSaveCurrentEnvironmentCommand::startDir() const
{
    return WCommandFolders::path(WDir::UserDocuments);
}

QString WSaveCurrentEnvironmentCommand::dialogTitle() const
{
    return tr("Choose a save filename");
}

} // namespace nsUserCommand

#include "moc_WSaveCurrentEnvironmentCommand.cpp"
