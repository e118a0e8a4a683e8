/*
 * Loads a document from a stored path when the command runs. The base class supplies the path and
 * its checks; this class supplies the filter, start folder and title for the file dialog and hands
 * the path to the current cell action target. A run ends either in startFeedback with the target's
 * result or in an immediate executionFinished.
 */
#include "WLoadDocumentCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCellActionTarget.h"
#include "WCommandFolders.h"

#include "PellixGuiApp.h"

#include <QCoreApplication>

namespace {
// The extension of a file type of the running program ("" outside one).
QString extensionForWLoadDocumentCommand(const QString& type)
{
    return PellixGuiApp::exists() ? PellixGuiApp::app().fileTypeExtension(type) : QString();
}
} // namespace

namespace {
WDrawable* createWLoadDocumentCommand(QObject* parent)
{
    return new nsUserCommand::WLoadDocumentCommand(parent);
}
const bool registeredWLoadDocumentCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WLoadDocumentCommand")), createWLoadDocumentCommand);
} // namespace

namespace nsUserCommand {

WLoadDocumentCommand::WLoadDocumentCommand(QObject* parent)
    : WFileBrowserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("load")));
}

WLoadDocumentCommand::~WLoadDocumentCommand() = default;

QString WLoadDocumentCommand::shortlistDisplayName() const
{
    return tr("Load document");
}

QString WLoadDocumentCommand::displayName() const
{
    return tr("load document");
}

QString WLoadDocumentCommand::commandDescription() const
{
    return tr("Loads the document under the specified filename.");
}

WDrawable* WLoadDocumentCommand::createOneOf(QObject* parent) const
{
    return new WLoadDocumentCommand(parent);
}

void WLoadDocumentCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    const QString path = filename();
    // With no target, an invalid command or a path that is not permitted, nothing is loaded, but
    // the end is still signalled so that a listener waiting for executionFinished is not left
    // hanging.
    if (!target || !isValid() || !permitted(path)) {
        emit executionFinished();
        return;
    }
    startFeedback(target->loadDocument(path));
}

QString WLoadDocumentCommand::fileFilter() const
{
    // The name is filled in after translation, so a translator can place $(AppName) anywhere in
    // the phrase. A program named Demo with the extension abc gives "Demo documents (*.abc)".
    return tr("$(AppName) documents", "$(AppName) is replaced by the program's name")
               .replace(QStringLiteral("$(AppName)"), QCoreApplication::applicationName())
        + QStringLiteral(" (*.") + extensionForWLoadDocumentCommand(QStringLiteral("document")) + QLatin1Char(')');
}

QString WLoadDocumentCommand::startDir() const
{
    return WCommandFolders::path(WDir::UserDocuments);
}

QString WLoadDocumentCommand::dialogTitle() const
{
    return tr("Choose a file to load");
}

} // namespace nsUserCommand

#include "moc_WLoadDocumentCommand.cpp"
