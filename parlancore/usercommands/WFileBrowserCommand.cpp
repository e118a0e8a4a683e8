/*
 * Keeps one file name for a cell command and ties it to the property browser, the saved data and
 * the feedback after a run. The name is held in stored form, with a marker such as $(UserDir) in
 * place of a known folder: setFilename() encodes, filename() decodes, and saving, loading, copying
 * and comparing use the stored form directly. startFeedback() starts a timer, and endFeedback()
 * then emits executionFinished().
 */
#include "WFileBrowserCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "FilePathManager.h"
#include "QtAbstractPropertyBrowser.h"
#include "WCellActionTarget.h"
#include "WCommandCell.h"
#include "WCommandFolders.h"
#include "WFileBrowserLineEditFactory.h"
#include "WGridCell.h"
#include "WUserGraphic.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace nsUserCommand {

WFileBrowserCommand::WFileBrowserCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
    // The end is signalled later by executionFinished(), which endFeedback() emits from a timer.
    setAsynchronous(true);
    if (WCellActionTarget* target = WCellActionTarget::current()) {
        const QString window = target->windowFileName(this);
        // A new command starts with the window's file name without its folder and last suffix:
        // /docs/my.page.xml gives my.page.
        if (!window.isEmpty())
            m_filename = QFileInfo(window).completeBaseName();
    }
}

WFileBrowserCommand::~WFileBrowserCommand() = default;

const QString WFileBrowserCommand::m_userDirMarker = QStringLiteral("$(UserDir)");
const QString WFileBrowserCommand::m_allUsersDirMarker = QStringLiteral("$(AllUsers)");
const QString WFileBrowserCommand::m_applicationDirMarker = QStringLiteral("$(AppDir)");
const QString WFileBrowserCommand::m_szPelresourcesSoundDirMarker = QStringLiteral("$(PelresSoundDir)");

namespace {
struct FolderMarker {
    WDir::DirectoryIdentifier folder;
    const QString* marker;
};
QList<FolderMarker> fileFolderMarkers()
{
    return {{WDir::UserDocuments, &WFileBrowserCommand::m_userDirMarker},
            {WDir::SharedDocuments, &WFileBrowserCommand::m_allUsersDirMarker},
            {WDir::ProgramFiles, &WFileBrowserCommand::m_applicationDirMarker},
            {WDir::SoundResources, &WFileBrowserCommand::m_szPelresourcesSoundDirMarker}};
}
} // namespace

// If the user's documents folder is given as /home/u/Documents/, then /home/u/Documents/a.txt is
// stored as $(UserDir)/a.txt; the slash after the marker replaces the one that ends the folder.
// The first folder that matches wins, and a name in none of them is stored as it is.
QString WFileBrowserCommand::encodeFilename(const QString& path)
{
    QString stored = path;
    for (const FolderMarker& m : fileFolderMarkers()) {
        const QString folder = WCommandFolders::path(m.folder);
        // Every string contains the empty string, so a folder with no path must be skipped or it
        // would match any name.
        if (!folder.isEmpty() && stored.contains(folder, Qt::CaseSensitive)) {
            stored.replace(folder, *m.marker + QLatin1Char('/'), Qt::CaseInsensitive);
            break;
        }
    }
    return stored;
}

// With the folder /home/u/Documents/, $(UserDir)/a.txt becomes /home/u/Documents/a.txt again: the
// text after the marker brings the slash. A name without a marker comes back unchanged.
QString WFileBrowserCommand::decodeFilename(const QString& stored)
{
    QString path = stored;
    for (const FolderMarker& m : fileFolderMarkers()) {
        if (path.contains(*m.marker, Qt::CaseSensitive)) {
            QString folder = WCommandFolders::path(m.folder);
            // The marker stands for the folder without its last separator.
            if (folder.endsWith(QLatin1Char('/')))
                folder.chop(1);
            path.replace(*m.marker, folder, Qt::CaseInsensitive);
            break;
        }
    }
    return path;
}

QString WFileBrowserCommand::filename() const
{
    return decodeFilename(m_filename);
}

void WFileBrowserCommand::setFilename(const QString& path)
{
    m_filename = encodeFilename(path);
}

// A name to save to need only be non-empty, since the file may not exist yet; a name to open must
// be an existing file, not a folder.
bool WFileBrowserCommand::checkProperties() const
{
    const QString path = filename();
    if (m_saveMode)
        return !path.isEmpty();
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isFile();
}

bool WFileBrowserCommand::permitted(const QString& path) const
{
    const QFileInfo info(path);
    // The real place: through links, and for a new file through its folder.
    QString real = info.exists() ? info.canonicalFilePath() : QString();
    // canonicalFilePath() is empty for a missing file, so a new file is placed by its folder's
    // canonical path plus its own name. If that folder is missing too, the answer is no, without a
    // question.
    if (real.isEmpty()) {
        const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (dir.isEmpty())
            return false;
        real = dir + QLatin1Char('/') + info.fileName();
    }
    for (WDir::DirectoryIdentifier id : {WDir::UserDocuments, WDir::SharedDocuments, WDir::Environments}) {
        const QString folder = WCommandFolders::path(id);
        if (folder.isEmpty())
            continue;
        QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty())
            continue;
        // The closing slash stops a neighbour with the same beginning from matching: /home/u/Docs/
        // is no prefix of /home/u/Docs2/a.txt.
        if (!canonical.endsWith(QLatin1Char('/')))
            canonical += QLatin1Char('/');
        if (real.startsWith(canonical))
            return true;
    }
    // With no current target there is nobody to ask, and the answer is no.
    WCellActionTarget* target = WCellActionTarget::current();
    return target
        && target->confirm(tr("A cell wants to use the file \"%1\", which is outside your documents and "
                              "environments folders. Allow it?")
                               .arg(QDir::toNativeSeparators(real)));
}

void WFileBrowserCommand::setupBrowser(QtAbstractPropertyBrowser* browser)
{
    WConfigurableUserCommand::setupBrowser(browser);
    auto* manager = new FilePathManager(browser);
    auto* factory = new WFileBrowserLineEditFactory(browser);
    browser->setFactoryForManager(manager, factory);
    addNewManager(manager);
}

void WFileBrowserCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    auto* paths = qobject_cast<FilePathManager*>(manager);
    if (!paths)
        return;
    m_fileProperty = paths->addProperty(QCoreApplication::translate("WFileBrowserCommand", "File name"));
    paths->setValue(m_fileProperty, QDir::toNativeSeparators(filename()));
    paths->setStartDirectory(m_fileProperty, startDir());
    paths->setFilter(m_fileProperty, fileFilter());
    paths->setFileDialogTitle(m_fileProperty, dialogTitle());
    paths->setSaveMode(m_fileProperty, m_saveMode);
    root->addSubProperty(m_fileProperty);
}

void WFileBrowserCommand::propertyUpdated(QtProperty* pProperty)
{
    if (!pProperty || pProperty != m_fileProperty)
        return;
    // addProperties() gave the browser native separators; they are turned back before
    // setFilename() looks for the known folders.
    if (auto* paths = qobject_cast<FilePathManager*>(pProperty->propertyManager()))
        setFilename(QDir::fromNativeSeparators(paths->value(pProperty)));
}

bool WFileBrowserCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WFileBrowserCommand*>(&other);
    return o && WConfigurableUserCommand::operator==(other) && o->m_filename == m_filename;
}

void WFileBrowserCommand::saveData(WXmlSerializer& s) const
{
    WConfigurableUserCommand::saveData(s);
    s.addDataItem(QStringLiteral("filename"), m_filename, true);
}

bool WFileBrowserCommand::loadData(WXmlSerializer& s)
{
    // Both loads run before the results are joined, so a failure on the file name does not keep
    // the base from reading its data.
    const bool own = s.loadDataItem(QStringLiteral("filename"), m_filename);
    const bool base = WConfigurableUserCommand::loadData(s);
    return own && base;
}

void WFileBrowserCommand::copyContents(const WDrawable* source)
{
    WConfigurableUserCommand::copyContents(source);
    if (auto* o = qobject_cast<const WFileBrowserCommand*>(source))
        m_filename = o->m_filename;
}

// A failure waits the same 500 ms with the cell left visible. The timer is made on first use and
// then reused.
void WFileBrowserCommand::startFeedback(bool success)
{
    if (!m_feedbackTimer) {
        m_feedbackTimer = new QTimer(this);
        m_feedbackTimer->setSingleShot(true);
        connect(m_feedbackTimer, &QTimer::timeout, this, &WFileBrowserCommand::endFeedback);
    }
    m_hiddenCell = success ? WCommandCell::gridCell(this) : nullptr;
    if (m_hiddenCell)
        m_hiddenCell->setVisible(false);
    m_feedbackTimer->start(500);
}

void WFileBrowserCommand::endFeedback()
{
    if (m_hiddenCell)
        m_hiddenCell->setVisible(true);
    // Cleared before the signal, so that a receiver which runs the command again starts with no
    // hidden cell.
    m_hiddenCell = nullptr;
    emit executionFinished();
}

} // namespace nsUserCommand

#include "moc_WFileBrowserCommand.cpp"
