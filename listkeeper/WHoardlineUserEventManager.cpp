/*
 * Carries wordlists between the browsers and the store, whose answers arrive later as signals.
 * Each request to the main store client has a number under which m_pending keeps what the answer's
 * handler needs. Opening goes from the list of wordlists to the picker, then to the wordlist's
 * information, then to its entries. Saving picks a target, converts a copy of the entries on a
 * thread and hands it to the store; a newly created wordlist is then opened again. A save disables
 * the main window and counts itself in m_saving, and each way out must undo both.
 */
#include "WHoardlineUserEventManager.h"

#include "Hoardline.h"
#include "WAbstractWordlistBrowser.h"
#include "WConsoleWindow.h"
#include "WControlBrowser.h"
#include "WDirectoryProvider.h"
#include "WFunctionThread.h"
#include "WHoardlineManager.h"
#include "WHoardlinePreferences.h"
#include "WHoardlineSettingsManager.h"
#include "WOpenResourceDialog.h"
#include "WResourceCache.h"
#include "WResourceData.h"
#include "WResourcePreviewer.h"
#include "WSymboliserCredentials.h"
#include "WWordlistPicker.h"
#include "WWordlistRequester.h"
#include "WWordlistStoreClient.h"
#include "WWordlistTypeDialog.h"
#include "parlancore.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QUrl>

#include <functional>
#include <memory>
#include <utility>

namespace {
WSymboliserCredentials controllerCredentials()
{
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    return credentials;
}

// Empty without a provider or a path, otherwise closed with a slash. The code that adds names to
// an area or cuts the area off a file counts on that slash.
QString providerPath(WDir::DirectoryIdentifier id)
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    QString path = QDir::fromNativeSeparators(parlancore::pcl->directoryProvider()->path(id));
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString providerFile(WFile::FileIdentifier id)
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    return QDir::fromNativeSeparators(parlancore::pcl->directoryProvider()->filename(id));
}

// The stored form of a browser's entries: links to picture files become
// the store's own references (custom pictures embedded), and every embedded
// picture is noted as belonging to the wordlist itself. Reads only its own
// copies, so it runs off the window's thread.
struct CompiledForm {
    WResourceData::EntryMap entries;
    QMap<QString, QString> references;
};

// Changes the form in place and notes each embedded picture under the wordlist id given as own.
// The progress function may be empty, as it is when convertToTYKFForm calls.
void toCompiledForm(CompiledForm& form, const QString& own, const std::function<void(int)>& progress)
{
    int done = 0;
    for (auto it = form.entries.begin(); it != form.entries.end(); ++it) {
        // In place: each entry is an object of its own, and copying 20,000
        // of them back and forth cost most of the conversion.
        WWordlistEntry& entry = it.value().second;
        // The conversion comes before the symbols are read, so that the names collected below are
        // the converted ones.
        entry.convertSoftLinksTYKToTYKFFormat();
        const WCmlChildObjectList<WCmlSymbol> symbols = entry.symbols();
        for (int i = 0; i < symbols.size(); ++i) {
            const WCmlSymbol& s = symbols.at(i);
            // Each of the nine picture places of a symbol is looked at. A picture used twice
            // leaves one reference, since the map keeps one value for a name.
            for (const QString& part : {s.main(), s.fullleft(), s.topleft(), s.bottomleft(), s.fullright(),
                                        s.topright(), s.bottomright(), s.top(), s.extra()})
                if (!part.isEmpty() && WHoardlineUserEventManager::isEmbeddedGraphicName(part))
                    form.references.insert(part, own);
        }
        if (++done % 1000 == 0 && progress)
            progress(done);
    }
}

// The list the store takes: a copy of each entry in key order, turned into
// the stored form in place (one copy: the entries are objects of their own,
// and copying 20,000 of them is most of the work). The browser keeps its
// entries as they are, as a wordlist opened from the store has them.
QList<WWordlistEntry> toStoredList(const WResourceData::EntryMap& entries, const std::function<void(int)>& progress)
{
    QList<WWordlistEntry> list;
    list.reserve(entries.size());
    int done = 0;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        list.append(it.value().second);
        list.last().convertSoftLinksTYKToTYKFFormat();
        // Reports full thousands only: 2,500 entries give 1000 and 2000. The caller announces the
        // final total itself.
        if (++done % 1000 == 0 && progress)
            progress(done);
    }
    return list;
}

// StartMarker is the answer for a context without a folder; contextFolder turns it into an empty
// string.
WDir::DirectoryIdentifier folderOfContext(WWordlistInfo::Context context)
{
    switch (context) {
    case WWordlistInfo::Lexical: return WDir::LexicalWordlists;
    case WWordlistInfo::Topic: return WDir::TopicWordlists;
    case WWordlistInfo::User: return WDir::UserWordlists;
    case WWordlistInfo::ThirdParty: return WDir::ThirdPartyWordlists;
    default: return WDir::StartMarker;
    }
}
} // namespace

WHoardlineUserEventManager::WHoardlineUserEventManager(QObject* parent) : QObject(parent)
{
    // The handlers are connected before a request can go out. The answers bring back the number
    // they were asked with, and the handlers find their context by it.
    m_storeClient = new WWordlistStoreClient(this);
    connect(m_storeClient, &WWordlistStoreClient::getWordlistInfoComplete, this,
            &WHoardlineUserEventManager::finishedDecodeWordlist);
    connect(m_storeClient, &WWordlistStoreClient::getAllWordlistEntriesComplete, this,
            &WHoardlineUserEventManager::receivedAllWordlistEntries);
    connect(m_storeClient, &WWordlistStoreClient::overwriteWordlistComplete, this,
            &WHoardlineUserEventManager::finishedOverwriteWordlistComplete);
    connect(m_storeClient, &WWordlistStoreClient::createWordlistComplete, this,
            &WHoardlineUserEventManager::finishedCreateWordlistComplete);
    connect(m_storeClient, &WWordlistStoreClient::enumerateWordlistsComplete, this,
            &WHoardlineUserEventManager::receivedEnumeratedWordlistData);
    m_pendingLoads.reserve(72);
    m_requester = new WWordlistRequester(this);
    connect(m_requester, &WWordlistRequester::wordlistEnumerateRequestComplete, this,
            &WHoardlineUserEventManager::finishedWordlistEnumerateRequestComplete);
    connect(m_requester, &WWordlistRequester::wordlistInfoRequestComplete, this,
            &WHoardlineUserEventManager::finishedWordlistInfoRequestComplete);
}

WHoardlineUserEventManager::~WHoardlineUserEventManager()
{
    // A conversion still running reads copies only; let it end before the
    // controller its progress goes to is gone.
    for (QThread* worker : std::as_const(m_converters)) {
        // The disconnect comes first so that the finished handler, which would begin a store
        // write, cannot run any more. The wait is needed because a QThread must not be destroyed
        // while it runs.
        worker->disconnect(this);
        worker->wait();
        delete worker;
    }
    // Deleted here and not left to QObject's cleanup of children, which runs only after this
    // class's own members, such as m_pending, are gone.
    delete m_storeClient;
    m_storeClient = nullptr;
    delete m_userStoreClient;
}

// Stores the context under a new number and returns that number for the request. The handler of
// the final answer removes the entry with take, so an answer is acted on once.
int WHoardlineUserEventManager::remember(const Pending& pending)
{
    const int request = m_nextRequest++;
    if (m_nextRequest <= 0)
        m_nextRequest = 1;
    m_pending.insert(request, pending);
    return request;
}

QWidget* WHoardlineUserEventManager::mainWindowWidget() const
{
    // The manager must exist when this is called. The window may be null, and the callers that
    // enable or disable it test for that.
    return WHoardlineManager::mgr()->mainWindow();
}

void WHoardlineUserEventManager::information(const QString& title, const QString& text)
{
    // Work running beside the window tells the user through the window's
    // thread, and waits for the answer.
    if (QThread::currentThread() != thread()) {
        // A blocking queued call to the caller's own thread would wait for itself for ever, so the
        // thread test above has to come first. The same holds for warning and critical.
        QMetaObject::invokeMethod(this, [this, title, text] { information(title, text); }, Qt::BlockingQueuedConnection);
        return;
    }
    QMessageBox::information(mainWindowWidget(), title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void WHoardlineUserEventManager::warning(const QString& title, const QString& text)
{
    // Work running beside the window tells the user through the window's
    // thread, and waits for the answer.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, title, text] { warning(title, text); }, Qt::BlockingQueuedConnection);
        return;
    }
    QMessageBox::warning(mainWindowWidget(), title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void WHoardlineUserEventManager::critical(const QString& title, const QString& text)
{
    // Work running beside the window tells the user through the window's
    // thread, and waits for the answer.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, title, text] { critical(title, text); }, Qt::BlockingQueuedConnection);
        return;
    }
    QMessageBox::critical(mainWindowWidget(), title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

// Returns 0 when there is no main window to ask over, 8 for Continue and 16 for everything else,
// which includes closing the box. Back is the default button, so pressing Enter by habit does not
// give up the edits.
int WHoardlineUserEventManager::askRevert(const QString& title, const QString& text)
{
    QWidget* window = mainWindowWidget();
    if (!window)
        return 0;
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, window);
    QPushButton* continueButton = box.addButton(tr("&Continue"), QMessageBox::AcceptRole);
    QPushButton* back = box.addButton(tr("&Back"), QMessageBox::RejectRole);
    box.setDefaultButton(back);
    WHoardlineSettingsManager* manager = WHoardlineManager::mgr()->settingsManager();
    auto* dontAsk = new QCheckBox(tr("Do not show this again. You can change this in Preferences."), &box);
    dontAsk->setObjectName(QStringLiteral("showCheckBox"));
    // The box starts ticked when the question is already switched off in the preferences, so
    // leaving it alone keeps that state.
    dontAsk->setChecked(manager && !manager->settings().promptAbandon());
    box.setCheckBox(dontAsk);
    box.exec();
    // Whichever button was used, a ticked box switches the question off
    // for good (the preferences can switch it on again).
    if (dontAsk->isChecked() && manager)
        manager->settings().storePromptAbandon(false);
    return box.clickedButton() == continueButton ? 8 : 16;
}

bool WHoardlineUserEventManager::askOverwrite()
{
    QMessageBox box(QMessageBox::Warning, tr("Confirm"), tr("Do you want to overwrite current file?"),
                    QMessageBox::NoButton, mainWindowWidget());
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("No"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.exec();
    // Only a click on Yes counts as consent; closing the box any other way means no.
    return box.clickedButton() == yes;
}

void WHoardlineUserEventManager::showMessageConsole(const QString& message)
{
    Hoardline* window = WHoardlineManager::mgr()->mainWindow();
    WConsoleWindow* console = window ? window->console() : nullptr;
    if (!console)
        return;
    WHoardlineSettingsManager* settings = WHoardlineManager::mgr()->settingsManager();
    // The preference decides only whether the console is brought up. The text is added to it
    // either way and can be read once the console is shown.
    if (settings && settings->settings().showConsole())
        console->show();
    // The clearing signal goes out before the text is added, so it removes earlier messages and
    // not this one.
    emit clearMessageConsole();
    console->appendText(message);
}

void WHoardlineUserEventManager::openManual()
{
    QString path = providerFile(WFile::ManualFile);
    if (path.isEmpty())
        return;
    QDesktopServices::openUrl(path.contains(QLatin1String(":///"), Qt::CaseInsensitive) ? QUrl(path)
                                                                                         : QUrl::fromLocalFile(path));
}

void WHoardlineUserEventManager::setupPreferences()
{
    WHoardlinePreferences dialog;
    dialog.exec();
}

void WHoardlineUserEventManager::refreshLegacyMyPicsFolders()
{
    // The folders are refreshed before the signal goes out, so listeners react to the state after
    // the refresh. refreshAllResourcesFolders keeps the same order.
    WHoardlineManager::mgr()->refreshLegacyMyPicsFolders();
    emit clearsDesignerCache();
}

void WHoardlineUserEventManager::refreshAllResourcesFolders()
{
    WHoardlineManager::mgr()->refreshAllResourceFolders();
    emit clearsDesignerCache();
}

// Empty when the context has no folder or the provider gives none. saveToCompiledFile refuses to
// save then, and setTYKFWordlistInfo leaves the browser's folder alone.
QString WHoardlineUserEventManager::contextFolder(WWordlistInfo::Context context)
{
    const WDir::DirectoryIdentifier id = folderOfContext(context);
    return id == WDir::StartMarker ? QString() : providerPath(id);
}

// Opening

void WHoardlineUserEventManager::openResource(QObject* browserObject)
{
    emit clearMessageConsole();
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(browserObject);
    if (!browser)
        return;
    // A dialog may be left from an earlier opening whose list has not arrived, because the
    // compiled format keeps it beyond this method.
    delete m_openDialog;
    m_openDialog = new WOpenResourceDialog(mainWindowWidget());
    const bool developer = WHoardlineManager::mgr()->developerMode();
    m_openDialog->setLexicalShown(developer);
    m_openDialog->setTykidShown(developer);
    if (m_openDialog->exec() != QDialog::Accepted) {
        delete m_openDialog;
        return;
    }
    WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer();
    Hoardline* window = WHoardlineManager::mgr()->mainWindow();
    // The preview is emptied only when the entry it shows comes from the browser that is about to
    // receive another wordlist.
    if (previewer && window
        && ((previewer->entrySource() == WResourcePreviewer::FromControl && browser == window->wordlistControl())
            || (previewer->entrySource() == WResourcePreviewer::FromResourceBrowser
                && browserObject == window->currentResourceBrowser())))
        previewer->clean();
    switch (m_openDialog->format()) {
    case WOpenResourceDialog::Tykf:
        // The dialog stays alive in this case alone, because its choices of wordlist kind are read
        // when the store's list arrives. The current browser has to be set first, since
        // enumerateForOpening takes it from the manager.
        WHoardlineManager::mgr()->setCurrentBrowser(browser);
        enumerateForOpening();
        break;
    case WOpenResourceDialog::Tyk: delete m_openDialog; importTyk(browser); break;
    case WOpenResourceDialog::Mox: delete m_openDialog; importMox(browser); break;
    case WOpenResourceDialog::Tykid: delete m_openDialog; importTykid(browser); break;
    default: delete m_openDialog; break;
    }
}

void WHoardlineUserEventManager::enumerateForOpening()
{
    Pending pending;
    pending.browser = WHoardlineManager::mgr()->currentBrowser();
    m_storeClient->enumerateWordlists(controllerCredentials(), remember(pending));
}

void WHoardlineUserEventManager::receivedEnumeratedWordlistData(const WWordlistInfoList& list, int request,
                                                                bool success, const QString& error)
{
    // The request is taken out before the dialog is tested, so an answer that comes after the
    // dialog has gone leaves nothing behind in m_pending.
    const Pending pending = m_pending.take(request);
    if (!m_openDialog)
        return;
    if (!success) {
        critical(tr("Unable to open"), tr("The wordlists could not be listed.\n%1").arg(error));
        delete m_openDialog;
        return;
    }
    // The choices are copied out before the dialog is deleted; the picker opens only after that.
    const bool topic = m_openDialog->isTopic();
    const bool symbolSet = m_openDialog->isSymbolSet();
    const bool user = m_openDialog->isUser();
    const bool lexical = m_openDialog->isLexicalWordlist();
    delete m_openDialog;
    WWordlistInfoList offered;
    for (const WWordlistInfo& info : list) {
        // A wordlist passes when its context was ticked. For the user's own there is a second
        // condition: its id must be the one setUpUserWordlist found, so other wordlists of the
        // User context are not offered.
        if ((topic && info.context() == WWordlistInfo::Topic)
            || (symbolSet && info.context() == WWordlistInfo::ThirdParty)
            || (user && info.context() == WWordlistInfo::User && info.uuid() == m_userWordlistId)
            || (lexical && info.context() == WWordlistInfo::Lexical))
            offered << info;
    }
    WWordlistPicker picker(mainWindowWidget());
    picker.fillWordlists(offered);
    if (picker.exec() != QDialog::Accepted)
        return;
    Pending open;
    open.browser = pending.browser;
    picker.selectedWordlist(open.wordlist, open.name, open.context);
    // The name travels whole with the request: a name with ":" stays as
    // it is.
    open.hasNameAndContext = true;
    m_storeClient->getWordlistInfo(controllerCredentials(), open.wordlist, remember(open));
}

void WHoardlineUserEventManager::finishedDecodeWordlist(const WWordlistInfo& infoIn, int request, bool success,
                                                        const QString& error)
{
    const Pending pending = m_pending.take(request);
    WWordlistInfo info(infoIn);
    if (!success) {
        critical(tr("Unable to open"), tr("The wordlist could not be opened.\n%1").arg(error));
        return;
    }
    // The name and context the request was made with take the place of those in the answer, so the
    // browser shows what the user picked or saved.
    if (pending.hasNameAndContext) {
        info.setName(pending.name);
        info.setContext(pending.context);
    }
    // When the request named no browser, or that browser has been destroyed since, the manager's
    // current one is used.
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(
        pending.browser ? pending.browser.data() : WHoardlineManager::mgr()->currentBrowser());
    if (!browser)
        return;
    // The cursor and the disabled selection last until the entries have arrived. The finish
    // function in receivedAllWordlistEntries ends both, after success and after failure.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    browser->setSelectionEnabled(false);
    // The browser is reset before the new name, context and id are set on it; the other way round,
    // the reset would come on top of them.
    browser->newWordlist(false);
    setTYKFWordlistInfo(info, browser);
    Pending entries;
    entries.browser = browser;
    entries.wordlist = info.uuid();
    requestAllEntries(info.uuid(), remember(entries));
}

void WHoardlineUserEventManager::requestAllEntries(const QUuid& wordlist, int request)
{
    m_storeClient->getAllWordlistEntries(controllerCredentials(), wordlist, true, request);
}

void WHoardlineUserEventManager::receivedAllWordlistEntries(const WWordlistEntryList& list, int request,
                                                            bool success, const QString& error)
{
    const Pending pending = m_pending.take(request);
    // Held by a guarded pointer because the filling runs in steps, and the browser can be closed
    // between two of them.
    QPointer<WAbstractWordlistBrowser> browser = qobject_cast<WAbstractWordlistBrowser*>(pending.browser.data());
    // Runs once the last step of the filling is done, or at once when there is nothing to fill.
    // After a failure the selection is enabled again, but the modified mark is left alone and no
    // entry is chosen.
    const auto finish = [this, browser, success] {
        if (browser) {
            if (success)
                browser->setModified(false);
            browser->setSelectionEnabled(true);
            if (success)
                browser->selectFirstEntry();
            // A list with entries takes the keyboard (its first entry is
            // chosen); an empty one has nothing to choose, and what the
            // user types next is the word of a new entry.
            Hoardline* window = WHoardlineManager::mgr()->mainWindow();
            WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer();
            if (success && window && previewer && browser == window->wordlistControl() && browser->entriesCount() == 0)
                previewer->focusWord();
            // This also ends the save of a newly created wordlist: finishedCreateWordlistComplete
            // sends the signal itself only on failure, and otherwise leaves it to this reading
            // back.
            if (qobject_cast<WControlBrowser*>(browser.data()))
                emit asyncSaveCompleted();
        }
        // Outside the test for the browser, so that the wait cursor set in finishedDecodeWordlist
        // goes away even when the browser has been closed.
        QApplication::restoreOverrideCursor();
    };
    if (!success)
        critical(tr("Unable to open"), tr("The entries of the wordlist could not be read.\n%1").arg(error));
    // A long wordlist fills the pane in steps: the window answers the user
    // meanwhile.
    if (browser && success)
        browser->populateInSteps(list, finish);
    else
        finish();
}

void WHoardlineUserEventManager::setTYKFWordlistInfo(const WWordlistInfo& info, QObject* browserObject)
{
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(browserObject);
    if (!browser) {
        critical(tr("Internal error"),
                 tr("WHoardlineUserEventManager::setTYKFWordlistInfo() has encountered an error.",
                    "To Translators: Do not translate WHoardlineUserEventManager::setTYKFWordlistInfo()."));
        return;
    }
    // The name can hold a subfolder: "animals/birds" becomes the file name "animals/birds.tykf",
    // to be read relative to the folder of the context.
    browser->setFileName(info.name() + QStringLiteral(".tykf"));
    browser->setEntriesCount(info.entryCount());
    browser->setLastChange(info.lastChange());
    browser->setWordlistContext(int(info.context()));
    const QString folder = contextFolder(info.context());
    if (!folder.isEmpty())
        browser->setFolder(folder);
    browser->setWordlistId(info.uuid());
}

// The user's own wordlist

void WHoardlineUserEventManager::setUpUserWordlist()
{
    const QString file = providerFile(WFile::UserWordListFile);
    const bool exists = !file.isEmpty() && QFileInfo::exists(file);
    if (!m_userStoreClient) {
        // A client of its own keeps these answers away from the handlers that look up numbers in
        // m_pending. The 0 sent with its requests is therefore no entry there, and both handlers
        // ignore it.
        m_userStoreClient = new WWordlistStoreClient(this);
        if (exists)
            connect(m_userStoreClient, &WWordlistStoreClient::enumerateWordlistsComplete, this,
                    &WHoardlineUserEventManager::onUserWordlistEnumerate);
        else
            connect(m_userStoreClient, &WWordlistStoreClient::createWordlistComplete, this,
                    &WHoardlineUserEventManager::onUserWordlistCreate);
    }
    // The folder is made before the store is asked to list or create anything.
    QDir().mkpath(providerPath(WDir::UserWordlists));
    // An existing file is only looked up for its id. Otherwise an empty wordlist is created and
    // named after the file: "mine.tykf" gives "mine".
    if (exists)
        m_userStoreClient->enumerateWordlists(controllerCredentials(), 0);
    else if (!file.isEmpty())
        m_userStoreClient->createWordlist(controllerCredentials(), QFileInfo(file).completeBaseName(),
                                          WWordlistInfo::User, {}, 0);
}

void WHoardlineUserEventManager::onUserWordlistEnumerate(const WWordlistInfoList& list, int, bool success,
                                                         const QString&)
{
    if (success)
        findUserWordlist(list);
}

void WHoardlineUserEventManager::onUserWordlistCreate(const QUuid& newUuid, int, bool success, const QString&)
{
    if (success)
        m_userWordlistId = newUuid;
}

// Prefers the User wordlist named like the configured file, ignoring case, and otherwise takes the
// last User wordlist in the list. With the file "mine.tykf", the names "old" and "Mine" give
// "Mine", while "old" and "older" give "older". Without a User wordlist the id becomes null.
void WHoardlineUserEventManager::findUserWordlist(const WWordlistInfoList& list)
{
    const QString name = QFileInfo(providerFile(WFile::UserWordListFile)).completeBaseName();
    QUuid last;
    for (const WWordlistInfo& info : list) {
        if (info.context() != WWordlistInfo::User)
            continue;
        if (info.name().compare(name, Qt::CaseInsensitive) == 0) {
            m_userWordlistId = info.uuid();
            return;
        }
        last = info.uuid();
    }
    m_userWordlistId = last;
}

// Saving to compiled wordlists

bool WHoardlineUserEventManager::stillOpening(QObject* browserObject)
{
    // An object that is not a wordlist browser counts as not filling, so the callers make their
    // own checks as well.
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(browserObject);
    if (!browser || !browser->isFilling())
        return false;
    // Saving now would write the part of the list shown so far.
    information(tr("Unable to save"), tr("The wordlist is still being opened. Save it once it shows whole."));
    return true;
}

// Turns a file path into the store's name for the wordlist: "C:/Lists/Topic/animals/birds.tykf" in
// the area "C:/Lists/Topic/" gives "animals/birds". The area and the ending are matched without
// regard to case.
QString WHoardlineUserEventManager::wordlistNameOf(const QString& file, const QString& area)
{
    QString name = QDir::fromNativeSeparators(file);
    if (!area.isEmpty())
        name.remove(QDir::fromNativeSeparators(area), Qt::CaseInsensitive);
    name.remove(QLatin1String(".tykf"), Qt::CaseInsensitive);
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return name;
}

void WHoardlineUserEventManager::saveWordlist(QObject* resourceData, QObject* browserObject)
{
    emit clearMessageConsole();
    auto* data = qobject_cast<WResourceData*>(resourceData);
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(browserObject);
    if (!data || !browser || stillOpening(browser))
        return;
    // A null id means the entries do not belong to a wordlist of the store. If they have one of
    // the older formats they are written back to it after a question, and No saves nothing;
    // otherwise the user chooses a kind and a place.
    if (data->wordlistId().isNull()) {
        if (hasLegacyFormat(browser)) {
            if (askOverwrite())
                saveLegacyWordlist(data, browser);
            return;
        }
        saveToTykf(data, browser);
        return;
    }
    // Here No means "save elsewhere", not "cancel": the user goes on to choose another target.
    // Unchanged entries are written over the stored wordlist without a question.
    if (data->isModified() && !askOverwrite()) {
        saveToTykf(data, browser);
        return;
    }
    overwriteFromResourceData(data, data->wordlistId(), browser);
}

void WHoardlineUserEventManager::saveToTykf(QObject* resourceData, QObject* browserObject)
{
    emit clearMessageConsole();
    auto* data = qobject_cast<WResourceData*>(resourceData);
    if (!data || !browserObject || stillOpening(browserObject))
        return;
    WWordlistTypeDialog dialog(mainWindowWidget());
    const bool developer = WHoardlineManager::mgr()->developerMode();
    dialog.hideLexicalOption(developer);
    dialog.hideTykidOption(developer);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const WWordlistTypeDialog::Choice choice = dialog.choice();
    // Topic is the starting value, so the Topic case below sets only its title.
    WWordlistInfo::Context context = WWordlistInfo::Topic;
    QString title;
    switch (choice) {
    case WWordlistTypeDialog::Topic: title = tr("Save to Topic wordlist"); break;
    case WWordlistTypeDialog::SymbolSet: context = WWordlistInfo::ThirdParty; title = tr("Save to Symbol Set wordlist"); break;
    case WWordlistTypeDialog::Lexical: context = WWordlistInfo::Lexical; title = QStringLiteral("Save to Lexical wordlist"); break;
    case WWordlistTypeDialog::User: {
        // The user's own wordlist has one fixed file, so no file dialog is shown.
        const QString file = providerFile(WFile::UserWordListFile);
        if (!file.isEmpty())
            saveToCompiledFile(data, browserObject, WWordlistInfo::User, file);
        return;
    }
    case WWordlistTypeDialog::Tyk:
    case WWordlistTypeDialog::Mox:
    case WWordlistTypeDialog::Tykid: {
        bool saved = false;
        if (choice == WWordlistTypeDialog::Tyk)
            saved = exportTyk(data, browserObject, false, QString());
        else if (choice == WWordlistTypeDialog::Mox)
            saved = exportMox(data, browserObject, false, QString());
        else
            saved = exportTykid(data, browserObject, false, QString());
        auto* browser = qobject_cast<WAbstractWordlistBrowser*>(browserObject);
        // The browser shows what was written, read back from the file; a
        // save that failed or was cancelled leaves the browser as it was.
        if (!saved || !browser)
            return;
        // Console clearing is disconnected for the time of the reading back. Each path past this
        // point has to reach the matching connect call below.
        Hoardline* window = WHoardlineManager::mgr()->mainWindow();
        if (window)
            window->disconnectConsoleClearing();
        browser->setModified(false);
        // The file to read back is put together from the browser's folder and file name, with a
        // slash added where the folder lacks one.
        QString folder = QDir::fromNativeSeparators(browser->folder());
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        const QString file = folder + browser->fileName();
        // Once the file is read back, the save is told.
        QPointer<WAbstractWordlistBrowser> written(browser);
        const auto told = [this, written](bool) {
            if (written)
                announceSaved(written->fileName(), written->resourceData()->count());
        };
        if (choice == WWordlistTypeDialog::Tyk)
            importTykFile(browser, file, false, told);
        else if (choice == WWordlistTypeDialog::Mox)
            importMoxFile(browser, file, false, told);
        else
            importTykidFile(browser, file, false, told);
        if (window)
            window->connectConsoleClearing();
        return;
    }
    default: return;
    }
    const QString area = contextFolder(context);
    const QString file = QFileDialog::getSaveFileName(mainWindowWidget(), title, area,
                                                      tr("parlancore TYKF wordlists") + QStringLiteral(" (*.tykf)"));
    if (file.isEmpty())
        return;
    saveToCompiledFile(data, browserObject, context, file);
}

// True means that a save has begun, not that it has succeeded; the outcome comes later through the
// store's handlers. False means that nothing was started.
bool WHoardlineUserEventManager::saveToCompiledFile(WResourceData* data, QObject* browserObject,
                                                    WWordlistInfo::Context context, const QString& chosen)
{
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(browserObject);
    if (!browser)
        return false;
    QString file = QDir::fromNativeSeparators(chosen);
    if (!file.endsWith(QLatin1String(".tykf"), Qt::CaseInsensitive))
        file += QStringLiteral(".tykf");
    const QString area = contextFolder(context);
    // The check below compares cleaned paths with a slash after the area. So
    // "C:/Lists/Topic2/x.tykf" does not pass as part of "C:/Lists/Topic", and neither does
    // "C:/Lists/Topic/../x.tykf", which cleans to "C:/Lists/x.tykf".
    const QString name = wordlistNameOf(file, area);
    // The store keeps a wordlist's file inside its area: a file chosen
    // elsewhere cannot be a compiled wordlist of that area.
    if (area.isEmpty() || !QDir::cleanPath(file).startsWith(QDir::cleanPath(area) + QLatin1Char('/'), Qt::CaseInsensitive)
        || name.isEmpty()) {
        warning(tr("No write permission or access"),
                tr("A wordlist of this kind must be saved inside its own folder:\n%1").arg(area));
        return false;
    }
    // For an existing file only the path is known, while overwriting needs the store's id. The
    // requester therefore looks the wordlist up by name and context, and
    // finishedWordlistEnumerateRequestComplete goes on from there.
    if (QFileInfo::exists(file)) {
        if (QWidget* window = mainWindowWidget())
            window->setEnabled(false);
        // The save begins with finding the wordlist: closing the window
        // now waits for it as for the write itself.
        beginSave();
        Pending pending;
        pending.browser = browser;
        pending.name = name;
        pending.context = context;
        pending.hasNameAndContext = true;
        m_requester->requestWordlists(remember(pending));
        return true;
    }
    // Keeps everything up to and including the last slash, so "C:/Lists/Topic/animals/birds.tykf"
    // has "C:/Lists/Topic/animals/" made before the store writes there.
    const QString folder = file.left(file.lastIndexOf(QLatin1Char('/')) + 1);
    if (!QDir().mkpath(folder)) {
        QString text;
        switch (context) {
        case WWordlistInfo::Topic: text = tr("Unable to make folder in the Topic Wordlist area. Aborting saving!"); break;
        case WWordlistInfo::Lexical: text = QStringLiteral("Unable to make folder in the Lexical Wordlist area. Abort saving!"); break;
        case WWordlistInfo::ThirdParty: text = tr("Unable to make folder in the Symbol Set Wordlist area. Aborting saving!"); break;
        default: text = tr("Unable to make folder in the User Wordlist area. Aborting saving!"); break;
        }
        warning(tr("No write permission or access"), text);
        return false;
    }
    // The browser gets the area and not the subfolder, because the name already carries the
    // subfolder.
    browser->setFolder(area);
    createFromResourceData(name, context, data, browser);
    return true;
}

void WHoardlineUserEventManager::convertToTYKFForm(QObject* resourceData)
{
    auto* data = qobject_cast<WResourceData*>(resourceData);
    if (!data)
        return;
    // Works on copies and puts them back in one go under the same wordlist id. This runs on the
    // caller's thread and returns only when done, unlike the conversion in convertThenWrite.
    CompiledForm form{data->entries(), data->backupIds()};
    toCompiledForm(form, data->wordlistId().toString(), {});
    data->setContents(data->wordlistId(), form.entries, form.references);
}

// Saves may nest, and savingChanged goes out only on the first begin and the last end. Overwriting
// an existing file counts 1 in saveToCompiledFile and 2 in convertThenWrite, falls to 1 at the end
// of finishedWordlistInfoRequestComplete and to 0 in finishStoreWrite. The text is set before the
// signal, so listeners can already read it.
void WHoardlineUserEventManager::beginSave(const QString& doing)
{
    m_savingText = doing.isEmpty() ? tr("Saving the wordlist...") : doing;
    if (m_saving++ == 0)
        emit savingChanged(true);
}

void WHoardlineUserEventManager::endSave()
{
    // A call without a matching begin changes nothing, so the count cannot fall below zero.
    if (m_saving > 0 && --m_saving == 0)
        emit savingChanged(false);
}

void WHoardlineUserEventManager::createFromResourceData(const QString& name, WWordlistInfo::Context context,
                                                        WResourceData* data, QObject* browserObject)
{
    // No id is filled in: the store gives the new wordlist one and returns it to
    // finishedCreateWordlistComplete, which needs the name and context kept here.
    Pending pending;
    pending.browser = browserObject;
    pending.name = name;
    pending.context = context;
    convertThenWrite(data, pending, true);
}

void WHoardlineUserEventManager::overwriteFromResourceData(WResourceData* data, const QUuid& wordlist,
                                                           QObject* browserObject)
{
    // The id alone is enough here, since finishedOverwriteWordlistComplete announces the browser's
    // own file name.
    Pending pending;
    pending.browser = browserObject;
    pending.wordlist = wordlist;
    convertThenWrite(data, pending, false);
}

// Shared last stretch of both kinds of save. The data must not be null. The cursor, the disabled
// window and the count begun here are all undone by finishStoreWrite, whether the store answers or
// the browser has gone.
void WHoardlineUserEventManager::convertThenWrite(WResourceData* data, const Pending& pending, bool create)
{
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(pending.browser.data());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (QWidget* window = mainWindowWidget())
        window->setEnabled(false);
    if (browser)
        browser->setEntriesCount(data->count());
    beginSave();
    // The entries are turned into the stored form (pictures read from disk
    // and embedded) on a thread of their own, from a shared copy: the window
    // goes on painting and shows how far it got. It takes no input
    // meanwhile, so nothing changes the entries under the conversion.
    const int total = data->count();
    emit saveProgress(0, total);
    const WResourceData::EntryMap entries = data->entries();
    // Shared between the thread that fills it and the finished handler that empties it. The
    // handler runs only after the filling has ended, so the list needs no lock.
    auto list = std::make_shared<QList<WWordlistEntry>>();
    QThread* worker = WFunctionThread::create([this, entries, list, total] {
        *list = toStoredList(entries, [this, total](int done) {
            // This runs on the worker, so the signal is passed to the window's thread as a queued
            // call, and the worker does not wait for the painting.
            QMetaObject::invokeMethod(this, [this, done, total] { emit saveProgress(done, total); },
                                      Qt::QueuedConnection);
        });
    });
    // Noted here so that the destructor can wait for it.
    m_converters << worker;
    // The entries' owner may be destroyed during the conversion; the guarded pointer lets the
    // finished handler notice that.
    QPointer<WResourceData> target(data);
    connect(worker, &QThread::finished, this, [this, worker, list, target, pending, create, total] {
        // Taken off the list before its deletion is scheduled, or the destructor could delete the
        // same thread a second time.
        m_converters.removeAll(worker);
        worker->deleteLater();
        if (!target || !pending.browser) {
            // The browser went away with its entries: nothing to write.
            finishStoreWrite(pending, true, QString(), QString());
            emit asyncSaveCompleted();
            return;
        }
        emit saveProgress(total, total);
        // The number is taken only now, when a store request really follows; giving up above
        // leaves no entry in m_pending.
        const int request = remember(pending);
        // The store's thread holds the only reference once it has the list:
        // the entries are freed there, not here.
        const QList<WWordlistEntry> stored = std::exchange(*list, QList<WWordlistEntry>());
        if (create)
            m_storeClient->createWordlist(controllerCredentials(), pending.name, pending.context, stored, request);
        else
            m_storeClient->overwriteWordlist(controllerCredentials(), pending.wordlist, stored, request);
    });
    // Started only after the finished handler is connected, so even a very short conversion cannot
    // end unnoticed.
    worker->start();
}

// A negative count means that it is not known, and the message leaves it out: -1 gives only the
// name, 1 gives "1 entry", and 0 or 250 use the plural.
void WHoardlineUserEventManager::announceSaved(const QString& fileName, int entries)
{
    if (entries < 0)
        emit saved(tr("Saved %1.").arg(fileName));
    else if (entries == 1)
        emit saved(tr("Saved %1: 1 entry.").arg(fileName));
    else
        emit saved(tr("Saved %1: %2 entries.").arg(fileName).arg(entries));
}

void WHoardlineUserEventManager::finishStoreWrite(const Pending&, bool success, const QString& error,
                                                  const QString& title)
{
    // The window and the cursor are given back before the error box opens, so the user does not
    // meet it under a wait cursor over a disabled window.
    if (QWidget* window = mainWindowWidget())
        window->setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (!success) {
        // The wordlist stays marked as changed: nothing was saved.
        critical(title, error.isEmpty() ? tr("The wordlist could not be saved.")
                                        : tr("The wordlist could not be saved.\n%1").arg(error));
    }
    // Over once the user knows how it went (a close that waited goes on
    // after this).
    endSave();
}

void WHoardlineUserEventManager::finishedCreateWordlistComplete(const QUuid& newUuid, int request, bool success,
                                                                const QString& error)
{
    const Pending pending = m_pending.take(request);
    finishStoreWrite(pending, success, error, tr("Save has failed"));
    // The browser has not been reset at this point, so after a failure it still holds the entries.
    if (!success) {
        emit asyncSaveCompleted();
        return;
    }
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(pending.browser.data());
    if (browser) {
        browser->newWordlist(false);
        WHoardlineManager::mgr()->setCurrentBrowser(browser);
    }
    // openResource offers the user's wordlist by this id, so it has to follow the newly created
    // one.
    if (pending.context == WWordlistInfo::User)
        m_userWordlistId = newUuid;
    // The count is passed as unknown because the browser has just been reset and its entries are
    // still to be read back.
    announceSaved(pending.name + QStringLiteral(".tykf"), -1);
    // The new wordlist comes back from the store into the browser it was
    // saved from, as when it is opened.
    Pending open;
    open.browser = browser;
    open.wordlist = newUuid;
    open.name = pending.name;
    open.context = pending.context;
    open.hasNameAndContext = true;
    m_storeClient->getWordlistInfo(controllerCredentials(), newUuid, remember(open));
}

void WHoardlineUserEventManager::finishedOverwriteWordlistComplete(int request, bool success, const QString& error)
{
    const Pending pending = m_pending.take(request);
    finishStoreWrite(pending, success, error, tr("Save has failed"));
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(pending.browser.data());
    // The entries are not read again from the store, unlike after a creation: the browser keeps
    // its own, and only its state is brought up to date. After a failure the modified mark stays.
    if (success && browser) {
        browser->retargetBackupIds();
        browser->setModified(false);
        browser->selectCurrentOrFirstEntry();
        // The file was written just now.
        browser->setLastChange(QDateTime::currentDateTime());
        announceSaved(browser->fileName(), browser->resourceData()->count());
    }
    // Sent after failure as well, so whoever waits for the end of the save is not left waiting.
    emit asyncSaveCompleted();
}

void WHoardlineUserEventManager::finishedWordlistEnumerateRequestComplete(int request)
{
    // Answers to requests not noted here, or already dealt with, are passed over.
    if (!m_pending.contains(request))
        return;
    // The entry is read but left in place, because the request for the wordlist's information goes
    // out under the same number.
    const Pending pending = m_pending.value(request);
    const QUuid id = m_requester->wordlistUuid(pending.name, pending.context);
    // The file is on disk, but the store knows no wordlist of that name and context. The window
    // and the save count are given back; the cursor needs nothing, since convertThenWrite has not
    // yet set it.
    if (id.isNull()) {
        m_pending.remove(request);
        if (QWidget* window = mainWindowWidget())
            window->setEnabled(true);
        endSave();
        critical(tr("Save has failed"),
                 tr("The wordlist \"%1\" was not found in the wordlist store; nothing was saved.").arg(pending.name));
        return;
    }
    m_pending[request].wordlist = id;
    m_requester->requestWordlistInfo(id, request);
}

void WHoardlineUserEventManager::finishedWordlistInfoRequestComplete(const WWordlistInfo& info, int request)
{
    if (!m_pending.contains(request))
        return;
    const Pending pending = m_pending.take(request);
    auto* browser = qobject_cast<WAbstractWordlistBrowser*>(pending.browser.data());
    // Without a browser there are no entries to write, so what saveToCompiledFile began is undone
    // here.
    if (!browser) {
        if (QWidget* window = mainWindowWidget())
            window->setEnabled(true);
        endSave();
        return;
    }
    WWordlistInfo named(info);
    named.setName(pending.name);
    named.setContext(pending.context);
    // Has to come before the write: the browser takes on the name and id of the wordlist being
    // replaced, and the target of the write is then read from its resource data.
    setTYKFWordlistInfo(named, browser);
    WResourceData* data = browser->resourceData();
    overwriteFromResourceData(data, data->wordlistId(), browser);
    // The write has begun its own part of the save.
    endSave();
}

#include "moc_WHoardlineUserEventManager.cpp"
