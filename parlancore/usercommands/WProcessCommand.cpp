/*
 * Starts an external program chosen by the user, asking for consent the first time. execute
 * resolves the stored path to a canonical one, checks it against a list shared by all commands of
 * this class, asks the current target if the program is not listed, and then calls a replaceable
 * launcher. The path itself is edited through a FilePathManager, which setupBrowser has to install
 * before addProperties can use it.
 */
#include "WProcessCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "FilePathManager.h"
#include "QtAbstractPropertyBrowser.h"
#include "WCellActionTarget.h"
#include "WCommandFolders.h"
#include "WFileBrowserLineEditFactory.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
WDrawable* createWProcessCommand(QObject* parent)
{
    return new nsUserCommand::WProcessCommand(parent);
}
const bool registeredWProcessCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WProcessCommand")), createWProcessCommand);
} // namespace

namespace nsUserCommand {

WProcessCommand::WProcessCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("process-command")));
}

WProcessCommand::~WProcessCommand() = default;

QString WProcessCommand::shortlistDisplayName() const
{
    return tr("Program");
}

QString WProcessCommand::displayName() const
{
    return tr("program");
}

QString WProcessCommand::commandDescription() const
{
    return tr("Launches a specified program (e.g. an executable).");
}

WDrawable* WProcessCommand::createOneOf(QObject* parent) const
{
    return new WProcessCommand(parent);
}

void WProcessCommand::execute()
{
    // The same canonical string is used for the check, the question and the launch, so the user is
    // asked about the very path that is started.
    const QString program = runnableProgram();
    if (program.isEmpty())
        return;
    if (!isProgramAllowed(program)) {
        WCellActionTarget* target = WCellActionTarget::current();
        // No target means nobody can be asked, which counts as a refusal. A refusal is not
        // remembered, so the next run asks again.
        if (!target
            || !target->confirm(tr("A cell wants to start the program \"%1\". Allow this program?")
                                    .arg(QDir::toNativeSeparators(program))))
            return;
        allowProgram(program);
    }
    // Starts the program without arguments. The default launcher detaches it, so it keeps running
    // after this application exits.
    launcher()(program, QStringList());
}

WProcessCommand::Launcher& WProcessCommand::launcher()
{
    // Being static, the launcher is shared by all commands; returning a reference lets setLauncher
    // replace it.
    static Launcher launch = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    return launch;
}

void WProcessCommand::setLauncher(Launcher launch)
{
    // An empty launcher restores the default, so this setter never leaves execute with nothing to
    // call.
    if (!launch)
        launch = [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        };
    launcher() = std::move(launch);
}

QStringList& WProcessCommand::allowed()
{
    static QStringList list;
    return list;
}

void WProcessCommand::allowProgram(const QString& path)
{
    // canonicalFilePath resolves links and ".." parts, so two spellings of one file share one
    // entry. It is empty for a missing file, which is therefore never added.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (!real.isEmpty() && !allowed().contains(real))
        allowed().append(real);
}

void WProcessCommand::clearAllowedPrograms()
{
    allowed().clear();
}

bool WProcessCommand::isProgramAllowed(const QString& path)
{
    // The path is resolved in the same way as in allowProgram; otherwise a link to an allowed
    // program would not match its entry.
    const QString real = QFileInfo(path).canonicalFilePath();
    return !real.isEmpty() && allowed().contains(real);
}

// Gives the path to start, or an empty string if the command is invalid or the path is not an
// existing, executable file. The file system is consulted on each call, so a program removed after
// it was chosen is noticed.
QString WProcessCommand::runnableProgram() const
{
    if (!isValid())
        return QString();
    const QFileInfo info(m_process);
    if (!info.exists() || !info.isFile() || !info.isExecutable())
        return QString();
#ifdef Q_OS_WIN
    if (!info.suffix().contains(QLatin1String("exe"), Qt::CaseInsensitive))
        return QString();
#endif
    return info.canonicalFilePath();
}

QString WProcessCommand::fileFilter() const
{
    // Gives "Program files (*.exe)". This only narrows the dialog's list; runnableProgram decides
    // what may start.
    return QStringLiteral("Program files") + QStringLiteral(" (*.") + QStringLiteral("exe") + QLatin1Char(')');
}

QString WProcessCommand::startDir() const
{
    return WCommandFolders::path(WDir::UserDocuments);
}

QString WProcessCommand::dialogTitle() const
{
    return tr("Choose a program to launch");
}

void WProcessCommand::setupBrowser(QtAbstractPropertyBrowser* browser)
{
    WConfigurableUserCommand::setupBrowser(browser);
    // Both objects are children of the browser and are deleted with it. The factory must be tied
    // to the manager for the path to get an editor with a browse button.
    auto* manager = new FilePathManager(browser);
    auto* factory = new WFileBrowserLineEditFactory(browser);
    browser->setFactoryForManager(manager, factory);
    addNewManager(manager);
}

void WProcessCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    // The base's other managers fail this cast, so the file entry is created only in the
    // FilePathManager from setupBrowser.
    auto* paths = qobject_cast<FilePathManager*>(manager);
    if (!paths)
        return;
    m_processProperty = paths->addProperty(tr("File name"));
    paths->setValue(m_processProperty, m_process);
    paths->setStartDirectory(m_processProperty, startDir());
    paths->setFilter(m_processProperty, fileFilter());
    paths->setFileDialogTitle(m_processProperty, dialogTitle());
    root->addSubProperty(m_processProperty);
}

void WProcessCommand::propertyUpdated(QtProperty* pProperty)
{
    // The property is asked for its manager, so a change in an entry of another manager is
    // ignored, as is a null property.
    auto* paths = pProperty ? qobject_cast<FilePathManager*>(pProperty->propertyManager()) : nullptr;
    if (paths && m_processProperty)
        m_process = paths->value(m_processProperty);
}

bool WProcessCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WProcessCommand*>(&other);
    return o && WConfigurableUserCommand::operator==(other) && o->m_process == m_process;
}

void WProcessCommand::saveData(WXmlSerializer& s) const
{
    WConfigurableUserCommand::saveData(s);
    s.addDataItem(QStringLiteral("process"), m_process, !m_process.isEmpty());
}

bool WProcessCommand::loadData(WXmlSerializer& s)
{
    const bool base = WConfigurableUserCommand::loadData(s);
    // Both loads run before their results are combined, so the path is read even if the base
    // reports failure.
    const bool own = s.loadDataItem(QStringLiteral("process"), m_process);
    return base && own;
}

void WProcessCommand::copyContents(const WDrawable* source)
{
    WConfigurableUserCommand::copyContents(source);
    // Only the path is copied. Consent is not part of the command, as it lives in the shared list
    // under the program's canonical path.
    if (auto* o = qobject_cast<const WProcessCommand*>(source))
        m_process = o->m_process;
}

} // namespace nsUserCommand

#include "moc_WProcessCommand.cpp"
