// The controller's commands for the older wordlist formats: import, export,
// saving back into the file a wordlist came from, and the pictures an export
// writes out for the older programs.
#include "WHoardlineUserEventManager.h"

#include "WFunctionThread.h"
#include "WListDisposer.h"

#include "Hoardline.h"
#include "WAbstractWordlistBrowser.h"
#include "WConsoleWindow.h"
#include "WDirectoryProvider.h"
#include "WHoardlineManager.h"
#include "WHoardlineSettingsManager.h"
#include "WMOXLocaleDialog.h"
#include "WMoxResourceReader.h"
#include "WMoxResourceWriter.h"
#include "WPictureRenderer.h"
#include "WResourceCache.h"
#include "WResourceData.h"
#include "WTextResourceWriter.h"
#include "WTykResourceReader.h"
#include "WTykResourceWriter.h"
#include "WTykStore.h"
#include "WTykUuidResourceReader.h"
#include "WTykUuidResourceWriter.h"
#include "parlancore.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QThread>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>

#include <memory>
#include <utility>

namespace {
// Carries wordlists between the browser and the TYK, MOX, TYKID and text files on disk. Each
// format has a thin command that picks the file and builds a reader or writer, then hands it to
// importFile or exportWith; the text export does its own writing. The file work runs on a worker
// thread through runBesideWindow, while browsers and messages are handled on the calling thread.
// Saving a legacy wordlist chains the two directions: it exports over the file, then imports that
// file again. The static handlers given to a writer collect the names reportExport lists and write
// embedded pictures out as PNG files.
QString legacyFolder()
{
    WHoardlineSettingsManager* settings = WHoardlineManager::mgr()->settingsManager();
    return settings ? settings->settings().legacyWordlistsPath() : QString();
}

// Ties the busy cursor to a scope. Qt keeps override cursors on a stack, so each set needs exactly
// one restore; leaving that to the destructor keeps the pair matched on every way out.
class LegacyBusyCursor
{
public:
    LegacyBusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~LegacyBusyCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

// Runs work on a worker thread and returns only when it has ended, so to the caller it is an
// ordinary blocking call. That is why callers may pass lambdas that capture their locals by
// reference. The work must not touch widgets, because it does not run on the window's thread.
void WHoardlineUserEventManager::runBesideWindow(const QString& doing, const std::function<void()>& work)
{
    LegacyBusyCursor busy;
    QWidget* window = mainWindowWidget();
    // Remembers whether this call is the one that disables the window. When a caller has disabled
    // it already, as a legacy save does around its export, the window is left disabled here and
    // the caller enables it again.
    const bool disable = window && window->isEnabled();
    if (disable)
        window->setEnabled(false);
    beginSave(doing);
    QThread* worker = WFunctionThread::create(work);
    QEventLoop loop;
    // Connected before the start so that the signal cannot be missed. The loop belongs to this
    // thread and the signal comes from the worker, so the quit is queued: even a worker that ends
    // before exec is entered still stops the loop.
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // Painting and the messages the work sends go on; the user's input
    // waits.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The finished signal comes slightly before the thread has really ended, and destroying a
    // QThread that is still running aborts the program, so the wait must stay ahead of the delete.
    worker->wait();
    delete worker;
    if (disable && window)
        window->setEnabled(true);
    endSave();
}

// One place for both file dialogs. A cancelled dialog gives an empty string, which the callers
// take as the user's wish to stop, without a message.
QString WHoardlineUserEventManager::askFileName(bool save, const QString& caption, const QString& folder,
                                                const QString& filter)
{
    return save ? QFileDialog::getSaveFileName(mainWindowWidget(), caption, folder, filter)
                : QFileDialog::getOpenFileName(mainWindowWidget(), caption, folder, filter);
}

void WHoardlineUserEventManager::importTyk(QObject* browser)
{
    // Checked before the dialog, so the user is not asked for a file that no browser could take.
    // importFile makes the same check again, because the import methods that take a file name can
    // be called directly.
    if (!qobject_cast<WAbstractWordlistBrowser*>(browser))
        return;
    importTykFile(browser, askFileName(false, tr("Import from TYK"), legacyFolder(), tr("TYK files") + QStringLiteral(" (*.tyk)")), true);
}

void WHoardlineUserEventManager::importMox(QObject* browser)
{
    if (!qobject_cast<WAbstractWordlistBrowser*>(browser))
        return;
    importMoxFile(browser, askFileName(false, tr("Import from MOX"), legacyFolder(), tr("MOX files") + QStringLiteral(" (*.mox)")), true);
}

// Works like the other two import commands, but leads to the one import that keeps the entries'
// ids.
void WHoardlineUserEventManager::importTykid(QObject* browser)
{
    if (!qobject_cast<WAbstractWordlistBrowser*>(browser))
        return;
    importTykidFile(browser, askFileName(false, tr("Import from TYKID"), legacyFolder(), tr("TYKID files") + QStringLiteral(" (*.tykid)")), true);
}

// The reader can live on the stack although the entries may arrive later: importFile finishes
// reading before it returns, and its callback holds no reference to the reader. The same holds for
// the MOX and TYKID versions.
bool WHoardlineUserEventManager::importTykFile(QObject* browser, const QString& fileName, bool verbose,
                                               const std::function<void(bool)>& then)
{
    WTykResourceReader reader(this);
    return importFile(browser, fileName, verbose, reader, QStringLiteral("TYK"), false, then);
}

bool WHoardlineUserEventManager::importMoxFile(QObject* browser, const QString& fileName, bool verbose,
                                               const std::function<void(bool)>& then)
{
    WMoxResourceReader reader(this);
    return importFile(browser, fileName, verbose, reader, QStringLiteral("MOX"), false, then);
}

// The only format that passes true for keepIds, so the ids read from the file go with the entries
// into the browser; TYK and MOX pass false.
bool WHoardlineUserEventManager::importTykidFile(QObject* browser, const QString& fileName, bool verbose,
                                               const std::function<void(bool)>& then)
{
    WTykUuidResourceReader reader(this);
    return importFile(browser, fileName, verbose, reader, QStringLiteral("TYKID"), true, then);
}

// Shared path of the imports: read the file into a list on the worker, judge the result, then
// replace the browser's wordlist and feed the entries in. A true result means the file was read,
// not that each entry was accepted; that outcome goes to then and, when verbose, to the user. With
// no browser or an empty file name it returns false and does not call then.
bool WHoardlineUserEventManager::importFile(QObject* browserObject, const QString& fileName, bool verbose,
                                            WAbstractImportResourceReader& reader, const QString& format, bool keepIds,
                                            const std::function<void(bool)>& then)
{
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(browserObject);
    if (!browser || fileName.isEmpty())
        return false;
    const QString pattern = QStringLiteral("*.") + format.toLower();
    // A close waits until the list is in, not only until the file is read:
    // the window must never close (and offer to save) a list half taken in.
    const QString doing = tr("Reading %1...").arg(QFileInfo(fileName).fileName());
    struct BusyUntilDone {
        WHoardlineUserEventManager* controller;
        ~BusyUntilDone() { controller->endSave(); }
    };
    // Begun before the read and held past it, because runBesideWindow ends its own begin and end
    // pair when the file is read, while the entries still have to go into the browser.
    beginSave(doing);
    // endSave runs when the last copy of this pointer goes. The early returns drop the only copy
    // at once; on the long path the callback holds another, so the busy state lasts until the
    // browser lets go of the callback. An explicit endSave on one of these paths would end it
    // twice.
    auto busy = std::make_shared<BusyUntilDone>(BusyUntilDone{this});
    QList<WWordlistEntry> entries;
    bool read = false;
    // Capturing by reference is sound here because the call waits for the worker; entries and read
    // are not looked at before it returns.
    runBesideWindow(doing, [&] { read = reader.read(fileName, entries); });
    if (read && entries.isEmpty() && !reader.readEmptyWordlist()) {
        // Read to its end without one entry, yet no empty wordlist: a file
        // of another kind, or damaged. Nothing was imported.
        read = false;
        reader.setLastError(tr("The file holds no entry and is not an empty %1 wordlist.").arg(format));
    }
    if (!read) {
        // A file that cannot be read changes nothing: the wordlist open in
        // the browser stays as it was.
        if (verbose)
            critical(tr("Import (%1) failed").arg(pattern),
                     tr("Unable to import successfully, process aborted.") + QStringLiteral("\n") + reader.lastError());
        if (then)
            then(false);
        return false;
    }
    // Placed after all the checks on the read, since from here on the wordlist that was open is
    // replaced.
    browser->newWordlist(false);
    const QFileInfo info(fileName);
    // A properly read empty wordlist is a success: the browser takes the file's name and folder,
    // and then gets true. When verbose the user sees two messages, first the warning that nothing
    // was loaded, then the completion.
    if (entries.isEmpty()) {
        browser->setFileName(info.fileName());
        browser->setFolder(info.absolutePath());
        if (verbose) {
            warning(tr("Import (%1) successful but nothing is loaded").arg(pattern),
                    tr("Possibly the %1 file is empty.").arg(format));
            information(tr("Import (%1) successful").arg(pattern), tr("Import completed."));
        }
        if (then)
            then(true);
        return true;
    }
    // A long list is taken in slices, the window painting between them;
    // what follows runs once the whole list is in.
    QPointer<WAbstractWordlistBrowser> target(browser);
    // The exchange hands the entries over and leaves the local list empty. The callback captures
    // what it needs by value, since this method may have returned by the time it runs; only the
    // controller itself is held as a plain pointer.
    browser->addFromLoadingInSlices(
        std::exchange(entries, {}), keepIds,
        [this, target, info, verbose, pattern, busy, then](bool ok, const QStringList& errors) {
            // The browser may have been destroyed while the window went on handling events between
            // slices. The guarded pointer is then null and the browser steps are skipped, but the
            // message and then still follow.
            if (target) {
                target->setFileName(info.fileName());
                target->setFolder(info.absolutePath());
                target->selectFirstEntry();
            }
            if (verbose) {
                if (ok)
                    information(tr("Import (%1) successful").arg(pattern), tr("Import completed."));
                else
                    critical(tr("Import (%1) failed").arg(pattern),
                             errors.isEmpty() ? tr("Unable to import successfully, process aborted.")
                                              : tr("Unable to import successfully, process aborted.\nPossible problem "
                                                   "found in entry %1.")
                                                    .arg(errors.first()));
            }
            // Called last, after the browser has its file name and folder, so a follow-up such as
            // the save announcement can read them.
            if (then)
                then(ok);
        });
    return true;
}

// Shared path of the TYK, TYKID and MOX exports. With exportMode true the file is a copy: the user
// is told of success and the browser keeps its own name. With exportMode false it is a save: the
// browser takes over the file's name and folder, and no success message is shown here, because
// saveLegacyWordlist announces it after reading the file back.
bool WHoardlineUserEventManager::exportWith(WAbstractExportResourceWriter& writer, QObject* resourceData,
                                            QObject* browserObject, bool exportMode, const QString& fileName,
                                            const QString& format, const QString& suffix)
{
    const QString pattern = QStringLiteral("*.") + suffix;
    // Must come before the write: a list still being taken in slices would be written with only
    // the entries that have arrived.
    if (stillOpening(browserObject))
        return false;
    bool written = false;
    runBesideWindow(tr("Writing %1...").arg(QFileInfo(fileName).fileName()),
                    [&] { written = writer.exportResource(fileName, resourceData); });
    if (!written) {
        // The file is written aside and renamed only when complete: an
        // existing file of that name is still whole and stays.
        if (exportMode)
            critical(tr("Export (%1) failed").arg(pattern),
                     tr("Unable to export, process aborted.") + QStringLiteral("\n") + writer.lastError());
        else
            critical(tr("Save has failed"), tr("Unable to save, process aborted.") + QStringLiteral("\n") + writer.lastError());
        return false;
    }
    if (exportMode) {
        information(tr("Export (%1) successful").arg(pattern), tr("Export completed."));
    } else if (auto* browser = qobject_cast<WAbstractWordlistBrowser*>(browserObject)) {
        const QFileInfo info(fileName);
        browser->setFileName(info.fileName());
        browser->setFolder(info.absolutePath());
    }
    // Reached only after a successful write, so the lists of changed entries describe a file that
    // really exists.
    reportExport(writer, format);
    return true;
}

// Tells the user what the format could not hold, from the three name lists the writer filled
// during the export. Each list that is not empty gives one message and one block in the console.
// The console text is written even when the setting keeps the console from being shown.
void WHoardlineUserEventManager::reportExport(WAbstractExportResourceWriter& writer, const QString& format)
{
    Hoardline* window = WHoardlineManager::mgr()->mainWindow();
    WConsoleWindow* console = window ? window->console() : nullptr;
    WHoardlineSettingsManager* settings = WHoardlineManager::mgr()->settingsManager();
    const bool show = settings && settings->settings().showConsole();
    // Puts each name on its own line, the last one too: cat and dog become two lines, each ending
    // in a line feed.
    const auto list = [](const QStringList& names) {
        QString text;
        for (const QString& n : names)
            text += n + QLatin1Char('\n');
        return text;
    };
    if (!writer.truncatedEntries.isEmpty()) {
        information(tr("Multiple symbols found in the left hand pane wordlist"),
                    tr("Some entries have been found to contain multiple symbols, which is not supported in %1. They "
                       "have been truncated to include symbol #1 only.")
                        .arg(format));
        if (console) {
            if (show)
                console->show();
            // This block replaces the console's text, while the two below append to it. It
            // therefore has to stay first, or it would wipe what they wrote.
            console->setText(tr("Some entries have been found to contain multiple symbols which is not supported in %1.\n").arg(format)
                             + tr("They have been truncated to include symbol #1 only. They are the following:\n\n")
                             + list(writer.truncatedEntries));
        }
    }
    if (!writer.embeddedGraphicsEntries.isEmpty()) {
        information(tr("TYKF embedded graphics found in symbols in the left hand pane wordlist"),
                    tr("Some entries have been found to contain embedded graphics, which is not supported in %1. They "
                       "have been exported to a FNK2/VPK MyPics folder.")
                        .arg(format));
        if (console) {
            if (show)
                console->show();
            // The blank line goes in only when the console already holds text, so a block that
            // comes first does not start with empty lines.
            console->appendText((console->text().isEmpty() ? QString() : QStringLiteral("\n\n"))
                                + tr("Some entries have been found to contain embedded graphics, which is not supported in %1.\n").arg(format)
                                + tr("They have been exported to a FNK2/VPK MyPics folder. They are the following:\n\n")
                                + list(writer.embeddedGraphicsEntries));
        }
    }
    if (!writer.renumberedEntries.isEmpty()) {
        information(tr("Truncation when saving multiple symbols in %1 format").arg(format),
                    tr("Some entries have been found to contain multiple symbols, which is not supported in %1 and "
                       "some of them may be the same after truncation. Duplicate entries are automatically removed and "
                       "reprioritised.")
                        .arg(format));
        if (console) {
            if (show)
                console->show();
            console->appendText((console->text().isEmpty() ? QString() : QStringLiteral("\n\n"))
                                + tr("Some entries have been found to contain multiple symbols, which is not supported "
                                     "in %1 and some of\nthem may be the same after truncation.\n").arg(format)
                                + tr("Duplicate entries are automatically removed and reprioritised. You might want to "
                                     "reprioritise them.\n")
                                + tr("They are the following:\n\n") + list(writer.renumberedEntries));
        }
    }
}

// A given file name skips the dialog, which is how a save writes back to the wordlist's own file
// without asking. An empty one means the user is asked, starting in the legacy wordlists folder.
bool WHoardlineUserEventManager::exportTyk(QObject* resourceData, QObject* browser, bool exportMode,
                                           const QString& given)
{
    const QString fileName = given.isEmpty() ? askFileName(true, tr("Export to TYK"), legacyFolder(),
                                                           tr("TYK files") + QStringLiteral(" (*.tyk)"))
                                             : given;
    if (fileName.isEmpty())
        return false;
    WTykResourceWriter writer(this);
    // The handlers are static functions, so they have no controller of their own. They receive a
    // QObject and cast it back to one, which is why the writer is built with this controller.
    writer.setMultipleSymbolsHandler(&WHoardlineUserEventManager::noteMultiSymbolEntry);
    writer.setEmbeddedGraphicsHandler(&WHoardlineUserEventManager::embeddedGraphicsHandler);
    return exportWith(writer, resourceData, browser, exportMode, fileName, QStringLiteral("TYK"), QStringLiteral("tyk"));
}

bool WHoardlineUserEventManager::exportTykid(QObject* resourceData, QObject* browser, bool exportMode,
                                             const QString& given)
{
    const QString fileName = given.isEmpty() ? askFileName(true, tr("Export to TYK"), legacyFolder(),
                                                           tr("TYKID files") + QStringLiteral(" (*.tykid)"))
                                             : given;
    if (fileName.isEmpty())
        return false;
    WTykUuidResourceWriter writer(this);
    writer.setMultipleSymbolsHandler(&WHoardlineUserEventManager::noteMultiSymbolEntry);
    writer.setEmbeddedGraphicsHandler(&WHoardlineUserEventManager::embeddedGraphicsHandler);
    return exportWith(writer, resourceData, browser, exportMode, fileName, QStringLiteral("TYKID"),
                      QStringLiteral("tykid"));
}

// Needs a locale besides the file name. It is asked for first, and only when the caller gave none.
// Cancelling the locale dialog is reported to the user, while cancelling the file dialog
// afterwards ends the export quietly.
bool WHoardlineUserEventManager::exportMox(QObject* resourceData, QObject* browser, bool exportMode,
                                           const QString& given, const QString& chosenLocale)
{
    QString locale = chosenLocale;
    if (locale.isEmpty()) {
        WMOXLocaleDialog dialog(mainWindowWidget());
        if (dialog.exec() != QDialog::Accepted) {
            information(tr("Export (*.mox) aborted"), tr("Export was unsuccessful and aborted by user."));
            return false;
        }
        locale = dialog.selectedLocale();
    }
    const QString fileName = given.isEmpty() ? askFileName(true, tr("Export to MOX"), legacyFolder(),
                                                           tr("MOX files") + QStringLiteral(" (*.mox)"))
                                             : given;
    if (fileName.isEmpty())
        return false;
    WMoxResourceWriter writer(this);
    writer.setMultipleSymbolsHandler(&WHoardlineUserEventManager::noteMultiSymbolEntry);
    writer.setEmbeddedGraphicsHandler(&WHoardlineUserEventManager::embeddedGraphicsHandler);
    // Has to be set before exportWith, which starts the writing.
    writer.locale = locale;
    return exportWith(writer, resourceData, browser, exportMode, fileName, QStringLiteral("MOX"), QStringLiteral("mox"));
}

// Stands apart from exportWith: the text writer gets no handlers, the browser is not used, and
// there is no report of truncated entries afterwards. It can only export, never save back, so
// success is always told.
bool WHoardlineUserEventManager::exportTxt(QObject* resourceData, QObject*, const QString& given)
{
    // Without a directory provider the folder stays empty and the file dialog chooses where to
    // start.
    const QString documents = parlancore::pcl && parlancore::pcl->hasDirectoryProvider()
                                  ? parlancore::pcl->directoryProvider()->path(WDir::UserDocuments)
                                  : QString();
    const QString fileName = given.isEmpty() ? askFileName(true, tr("Export to tabbed separated values"), documents,
                                                           tr("Text files") + QStringLiteral(" (*.txt)"))
                                             : given;
    if (fileName.isEmpty())
        return false;
    WTextResourceWriter writer(this);
    bool written = false;
    runBesideWindow(tr("Writing %1...").arg(QFileInfo(fileName).fileName()),
                    [&] { written = writer.exportResource(fileName, resourceData); });
    if (!written) {
        critical(tr("Export (*.txt) failed"), tr("Unable to export, process aborted.") + QStringLiteral("\n") + writer.lastError());
        return false;
    }
    information(tr("Export (*.txt) successful"), tr("Export completed."));
    return true;
}

// Tells by the file name alone whether the wordlist belongs to one of the older formats; the
// content is not looked at. Case does not matter, so Animals.TYK counts.
bool WHoardlineUserEventManager::hasLegacyFormat(QObject* browserObject) const
{
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(browserObject);
    if (!browser)
        return false;
    // For a name without a dot, section returns the whole name, so a wordlist called just tyk
    // would look like a match. The test for a dot below rules that out.
    const QString suffix = browser->fileName().section(QLatin1Char('.'), -1);
    return browser->fileName().contains(QLatin1Char('.'))
           && (suffix.compare(QLatin1String("tyk"), Qt::CaseInsensitive) == 0
               || suffix.compare(QLatin1String("mox"), Qt::CaseInsensitive) == 0
               || suffix.compare(QLatin1String("tykid"), Qt::CaseInsensitive) == 0);
}

// Writes the wordlist back into its own file and then reads that file in again. The extension
// picks both the exporter and the importer, so the two chains of tests must name the same formats;
// an extension outside them saves nothing.
void WHoardlineUserEventManager::saveLegacyWordlist(QObject* resourceData, QObject* browserObject)
{
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(browserObject);
    Hoardline* window = WHoardlineManager::mgr()->mainWindow();
    if (!browser)
        return;
    // Gives the folder exactly one closing slash: lists and lists/ both lead to lists/a.tyk. An
    // empty folder stays empty, since adding a slash would move the file to the root of the disk.
    QString folder = QDir::fromNativeSeparators(browser->folder());
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString file = folder + browser->fileName();
    const QString suffix = file.section(QLatin1Char('.'), -1).toLower();
    if (window)
        window->setEnabled(false);
    bool saved = false;
    if (suffix == QLatin1String("tyk"))
        saved = exportTyk(resourceData, browser, false, file);
    else if (suffix == QLatin1String("mox"))
        saved = exportMox(resourceData, browser, false, file);
    else if (suffix == QLatin1String("tykid"))
        saved = exportTykid(resourceData, browser, false, file);
    // Reloaded only after a save that worked: the browser then shows what
    // the file holds (one symbol an entry, renumbered). After a failed or
    // cancelled save the browser keeps its unsaved work.
    if (saved) {
        // The export may just have written its lists to the console, so the clearing connection is
        // taken off around the calls that load the file again, and put back after them.
        if (window)
            window->disconnectConsoleClearing();
        browser->setModified(false);
        // Once the file is read back, the save is told.
        QPointer<WAbstractWordlistBrowser> saved(browser);
        // Passed to the import as its follow-up, because the entry count is right only once the
        // entries are in. The guarded pointer covers a browser that is closed in the meantime;
        // nothing is announced then.
        const auto told = [this, saved](bool) {
            if (saved)
                announceSaved(saved->fileName(), saved->resourceData()->count());
        };
        // Not verbose: to the user this is a save, so the import's own messages would only
        // confuse.
        if (suffix == QLatin1String("tyk"))
            importTykFile(browser, file, false, told);
        else if (suffix == QLatin1String("mox"))
            importMoxFile(browser, file, false, told);
        else
            importTykidFile(browser, file, false, told);
        if (window)
            window->connectConsoleClearing();
    }
    if (window)
        window->setEnabled(true);
    // Sent after failed and cancelled saves as well, so a receiver may take it as the end of the
    // attempt but not as proof that the file was written.
    emit asyncSaveCompleted();
}

// Called by a writer for an entry with several symbols; adds the entry's name to the report. The
// priority is added only when above zero, to tell entries of the same word apart: cat with
// priority 2 is listed as cat [2], with priority 0 as cat.
bool WHoardlineUserEventManager::noteMultiSymbolEntry(QObject* parent, const WWordlistEntry& entry, QStringList& report)
{
    if (!qobject_cast<WHoardlineUserEventManager*>(parent))
        return false;
    QString name = entry.word().toLower();
    if (entry.priority() > 0)
        name += QStringLiteral(" [") + QString::number(entry.priority()) + QLatin1Char(']');
    report << name;
    return true;
}

// Called by a writer for an entry with embedded pictures. It notes the word, then has the pictures
// written out and the line's fields pointed at the new files. The emitted map belongs to the
// caller and links a picture's id to its file, so one picture keeps one file across calls that
// share the map.
bool WHoardlineUserEventManager::embeddedGraphicsHandler(QObject* parent, const WWordlistEntry& entry,
                                                         WTykStore& line, QStringList& report,
                                                         QMap<QString, QString>& emitted)
{
    auto* controller = qobject_cast<WHoardlineUserEventManager*>(parent);
    if (!controller)
        return false;
    report << entry.word().toLower();
    controller->dumpEmbeddedGraphics(entry, line, emitted);
    return true;
}

QString WHoardlineUserEventManager::safePictureBaseName(const QString& word)
{
    // The word comes from an imported file: it must never name a folder, a
    // hidden file or anything outside the export folder.
    QString name;
    // Works from a list of allowed characters: letters and digits of any script, space, hyphen and
    // underscore stay, and the rest, dots and slashes included, turn into underscores. So ../cat
    // becomes ___cat here and cat after the steps below.
    for (const QChar c : word) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
            name += c;
        else
            name += QLatin1Char('_');
    }
    name = name.trimmed().left(64);
    while (name.startsWith(QLatin1Char('_')) && name.size() > 1)
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("picture") : name;
}

// Replaces each embedded picture named in the line by a PNG file in the user's picture folder, and
// writes that file's legacy path into the field. It changes line in place. Without attachments,
// settings or an export folder it leaves the line as it was.
void WHoardlineUserEventManager::dumpEmbeddedGraphics(const WWordlistEntry& entry, WTykStore& line,
                                                      QMap<QString, QString>& emitted)
{
    if (entry.customGraphics().isEmpty())
        return;
    WHoardlineSettingsManager* settingsManager = WHoardlineManager::mgr()->settingsManager();
    if (!settingsManager)
        return;
    const WHoardlineSettings& settings = settingsManager->settings();
    const QString folder = settings.useMyPics1() ? settings.myPics1ExportPath() : settings.myPics2ExportPath();
    if (folder.isEmpty())
        return;
    bool warned = false;
    // These are the fields of the line that can name a picture; field 0 holds the word, used below
    // for the file name. Fields with an ordinary path are passed over.
    for (int field = 3; field <= 11; ++field) {
        const QString text = line.field(field);
        if (!isEmbeddedGraphicName(text))
            continue;
        const QUuid id(text);
        const WWordlistGraphicAttachment* graphic = nullptr;
        for (const WWordlistGraphicAttachment& g : entry.customGraphics())
            if (g.uuid() == id)
                graphic = &g;
        if (!graphic)
            continue;
        // A failure is told once for each call, not for each picture, since the folder is the same
        // for all of them.
        if (!QDir().mkpath(folder) && !warned) {
            warning(tr("Unable to dump graphics"), tr("Unable to create necessary folders for dumping in") + QStringLiteral("\n")
                                                       + tr("MyPics1") + QStringLiteral(".\n")
                                                       + tr("Check to see if you have required write permissions."));
            warned = true;
        }
        const QString date = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
        // A fresh UUID goes into the number, so two pictures for the same word on the same day get
        // different names. The name then reads word, number and date, joined by hyphens.
        const uint number = qHash(date) ^ qHash(QUuid::createUuid().toString());
        QString file = QDir(folder).filePath(safePictureBaseName(line.field(0)) + QLatin1Char('-')
                                             + QString::number(number) + QLatin1Char('-') + date + QStringLiteral(".png"));
        // Written out from the parsed id and not taken from the field, so differences in letter
        // case cannot give one picture two keys.
        const QString reference = id.toString(QUuid::WithBraces);
        // A picture already in the map keeps its first file name, so the same symbol used in
        // several places is referred to by one file; the new name made above is dropped.
        if (!emitted.value(reference).isEmpty())
            file = emitted.value(reference);
        else
            emitted.insert(reference, file);
        QImage image;
        if (graphic->type() == WWordlistGraphicAttachment::SVG) {
            WPictureRenderer renderer;
            QPicture picture;
            renderer.pictureFromByteArray(graphic->data(), QStringLiteral("svg"), picture);
            // The size comes from the drawing's bounds. A drawing without usable bounds gets the
            // full limit, and a larger one is shrunk in proportion: with a limit of 200 by 200,
            // 400 by 100 becomes 200 by 50. Smaller ones are not enlarged.
            QSize size = picture.boundingRect().size();
            const QSize limit = WResourceCache::maximumImageSizeDefault();
            if (size.isEmpty())
                size = limit;
            if (size.width() > limit.width() || size.height() > limit.height())
                size.scale(limit, Qt::KeepAspectRatio);
            QPixmap pixmap(size);
            pixmap.fill(Qt::transparent);
            renderer.drawPictureToPixmap(picture, pixmap);
            image = pixmap.toImage();
        } else {
            image.loadFromData(graphic->data());
            const QSize limit = WResourceCache::maximumImageSizeDefault();
            if (image.width() > limit.width() || image.height() > limit.height())
                image = image.scaled(limit, Qt::KeepAspectRatio, Qt::FastTransformation);
        }
        QImageWriter writer(file, "png");
        writer.setQuality(80);
        writer.write(image);
        // Turns the file's path into the form the older programs use, where 3 and 4 stand for the
        // two picture folders. With the first folder at /pics1/, the file /pics1/cat.png becomes
        // 3/cat.png and then 3\cat.png.
        QString legacy = QDir::fromNativeSeparators(file);
        const QString pics1 = QDir::fromNativeSeparators(settings.myPics1Dir());
        const QString pics2 = QDir::fromNativeSeparators(settings.myPics2Dir());
        if (!pics1.isEmpty())
            legacy.replace(pics1, QStringLiteral("3/"));
        if (!pics2.isEmpty())
            legacy.replace(pics2, QStringLiteral("4/"));
        // Comes last, because the folder replacements above compare paths with forward slashes.
        legacy.replace(QLatin1Char('/'), QLatin1Char('\\'));
        line.setField(field, legacy);
    }
}
