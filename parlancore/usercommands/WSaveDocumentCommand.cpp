/*
 * Saves the current document under the file name stored in the command. A run needs a current
 * target, a valid command and a permitted path; the target then writes the document and its result
 * goes to startFeedback(). The other overrides supply texts and the filter, start folder and title
 * for choosing the file.
 */
#include "WSaveDocumentCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"
#include "WCommandFolders.h"

#include "PellixGuiApp.h"

#include <QCoreApplication>

namespace {
// The extension of a file type of the running program ("" outside one).
QString extensionForWSaveDocumentCommand(const QString& type)
{
    return PellixGuiApp::exists() ? PellixGuiApp::app().fileTypeExtension(type) : QString();
}
} // namespace

namespace {
WDrawable* createWSaveDocumentCommand(QObject* parent)
{
    return new nsUserCommand::WSaveDocumentCommand(parent);
}
// The factory learns of this command as a side effect of initialising this constant.
const bool registeredWSaveDocumentCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSaveDocumentCommand")), createWSaveDocumentCommand);
} // namespace

namespace nsUserCommand {

WSaveDocumentCommand::WSaveDocumentCommand(QObject* parent)
    : WSaveCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("save")));
}

WSaveDocumentCommand::~WSaveDocumentCommand() = default;

QString WSaveDocumentCommand::shortlistDisplayName() const
{
    return tr("Save document");
}

QString WSaveDocumentCommand::displayName() const
{
    return tr("save document");
}

QString WSaveDocumentCommand::commandDescription() const
{
    return tr("Saves the current document under the specified filename. The filename is determined by teacher in design mode. Saving multiple times will cause files to be overwritten.");
}

WDrawable* WSaveDocumentCommand::createOneOf(QObject* parent) const
{
    return new WSaveDocumentCommand(parent);
}

void WSaveDocumentCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    const QString path = filename();
    // If one condition fails, the document stays unsaved and no feedback starts, so the end of the
    // run is signalled here instead.
    if (!target || !isValid() || !permitted(path)) {
        emit executionFinished();
        return;
    }
    // doBackupNumbering() is deliberately absent from this path: an existing file is not kept
    // under a number, in contrast to WSaveCurrentEnvironmentCommand.
    startFeedback(target->saveDocument(path, this));
}

QString WSaveDocumentCommand::fileFilter() const
{
    // The $(AppName) token is replaced after translation, so translated texts must contain it
    // unchanged.
    return tr("$(AppName) documents", "$(AppName) is replaced by the program's name")
               .replace(QStringLiteral("$(AppName)"), QCoreApplication::applicationName())
        + QStringLiteral(" (*.") + extensionForWSaveDocumentCommand(QStringLiteral("document")) + QLatin1Char(')');
}

QString WSaveDocumentCommand::startDir() const
{
    return WCommandFolders::path(WDir::UserDocuments);
}

QString WSaveDocumentCommand::dialogTitle() const
{
    return tr("Choose a save filename");
}

} // namespace nsUserCommand

#include "moc_WSaveDocumentCommand.cpp"
