/*
 * Shows the custom entries beside the wordlists they can go to, and hands adds and deletes to a
 * committer, whose commit() runs when the dialog is accepted or rejected. An entry row holds just
 * an index into the store's custom wordlist, and a wordlist row holds the wordlist's identifier,
 * so handlers look up the rest when they need it. Wordlist rows arrive through the client's
 * signals: getAndShowWordlists asks, receiveWordlistData adds the row. Entries already handed over
 * are kept in m_added, which hides them when the list is refilled. Selection changes and refills
 * end in checkButtons, which works out the buttons and status text from the widgets.
 */
#include "WStackStore.h"
#include "WSaveWordListChangesDialog.h"

#include "WAbstractWordlistStore.h"
#include "WCmlSymbol.h"
#include "WDialogPreviewWidget.h"
#include "WEnvironment.h"
#include "WGraphic.h"
#include "WIconProvider.h"
#include "WLineSelectItemDelegate.h"
#include "WListKeeper.h"
#include "WLocalWordlistStore.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WSymboliserCredentials.h"
#include "WUserEventManager.h"
#include "WWordlistChangesCommitter.h"
#include "WWordlistStoreClient.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// Same role number as the entries list uses, but with other contents: wordlist rows keep the
// identifier as a string here, entry rows keep an integer index.
constexpr int wordlistDataRole = Qt::UserRole;

// Null when there is no keeper; the dialog then opens with empty lists, as its methods test
// m_local before using it.
WLocalWordlistStore* currentLocalStore()
{
    WListKeeper* keeper = WListKeeper::mgr();
    return keeper ? keeper->currentWordlistStore() : nullptr;
}
} // namespace

// The store is looked up once, here: the dialog stays with it even if another store becomes
// current while it is open.
WSaveWordListChangesDialog::WSaveWordListChangesDialog(QWidget* parent)
    : WSaveWordListChangesDialog(parent, currentLocalStore(), WServiceRegistry::get<WAbstractWordlistStore>())
{
}

// Both stores are kept as well as passed on, because accept() needs them again to build a new
// committer after a failed commit.
WSaveWordListChangesDialog::WSaveWordListChangesDialog(QWidget* parent, WLocalWordlistStore* local,
                                                       WAbstractWordlistStore* global)
    : WDialogBase(parent), m_local(local), m_global(global)
{
    // These two have no parent, so the destructor deletes them; the committer is a child of the
    // dialog. The client must exist before build(), which connects to its signals.
    m_preview = new WGraphic(nullptr);
    m_client = new WWordlistStoreClient(nullptr);
    m_committer = new WWordlistChangesCommitter(local, global, this);
    build();
    connect(m_committer, &WWordlistChangesCommitter::entriesMoved, this, &WSaveWordListChangesDialog::entriesMoved);
}

WSaveWordListChangesDialog::~WSaveWordListChangesDialog()
{
    delete m_preview;
    delete m_client;
}

void WSaveWordListChangesDialog::build()
{
    setObjectName(QStringLiteral("WSaveWordListChangesDialogClass"));
    resize(510, 465);
    setWindowTitle(tr("Save wordlist changes"));
    // Three columns: entries with the filter below, then the new name with the buttons below, then
    // wordlists with the preview and status. The OK row spans all three.
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    grid->addWidget(label("label_2", tr("Wordlist Entries")), 0, 0);
    grid->addWidget(label("label_4", tr("New Wordlist name")), 0, 1);
    grid->addWidget(label("label", tr("Wordlists")), 0, 2);

    m_entries = new QListWidget(this);
    m_entries->setObjectName(QStringLiteral("entriesList"));
    // Several entries can be added or deleted at once; the wordlist list keeps Qt's default of a
    // single selection, so there is one target at a time.
    m_entries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_entries->setItemDelegate(new WLineSelectItemDelegate(m_entries));
    grid->addWidget(m_entries, 1, 0, 2, 1);

    m_newName = new QLineEdit(this);
    m_newName->setObjectName(QStringLiteral("newWordlistName"));
    grid->addWidget(m_newName, 1, 1, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    m_wordlists = new QListWidget(this);
    m_wordlists->setObjectName(QStringLiteral("wordlistWidget"));
    m_wordlists->setItemDelegate(new WLineSelectItemDelegate(m_wordlists));
    right->addWidget(m_wordlists);
    right->addWidget(label("label_3", tr("Currently Selected Wordlist")));
    m_currentWordlist = new QLineEdit(this);
    m_currentWordlist->setObjectName(QStringLiteral("currentWordListEdit"));
    m_currentWordlist->setReadOnly(true);
    right->addWidget(m_currentWordlist);
    auto* previewRow = new QHBoxLayout;
    previewRow->addStretch();
    m_previewFrame = new WDialogPreviewWidget(this);
    m_previewFrame->setObjectName(QStringLiteral("entryPreviewFrame"));
    m_previewFrame->setMinimumSize(80, 80);
    previewRow->addWidget(m_previewFrame);
    previewRow->addStretch();
    right->addLayout(previewRow);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    auto* frameLayout = new QVBoxLayout(frame);
    // This text does not show at first: checkButtons at the end of build() clears it, since
    // nothing is selected yet.
    m_status = new QLabel(tr("One or more of the selected entries are in use and cannot be deleted."), frame);
    m_status->setObjectName(QStringLiteral("entryStatusLabel"));
    m_status->setWordWrap(true);
    frameLayout->addWidget(m_status);
    right->addWidget(frame);
    grid->addLayout(right, 1, 2, 3, 1);

    auto* buttons = new QVBoxLayout;
    m_makeNew = new QPushButton(tr("Make new wordlist"), this);
    m_makeNew->setObjectName(QStringLiteral("makeNewWordlist"));
    m_delete = new QPushButton(tr("Delete entry"), this);
    m_delete->setObjectName(QStringLiteral("deleteEntryBtn"));
    m_add = new QPushButton(tr("Add"), this);
    m_add->setObjectName(QStringLiteral("addButton"));
    m_addAll = new QPushButton(tr("Add All"), this);
    m_addAll->setObjectName(QStringLiteral("addAllButton"));
    // The icons are optional; without a provider the buttons show their text alone.
    if (WIconProvider* icons = WServiceRegistry::get<WIconProvider>()) {
        m_add->setIcon(icons->icon(QStringLiteral("command-add")));
        m_addAll->setIcon(icons->icon(QStringLiteral("command-add")));
    }
    buttons->addWidget(m_makeNew);
    buttons->addStretch();
    buttons->addWidget(m_delete);
    buttons->addWidget(m_add);
    buttons->addWidget(m_addAll);
    grid->addLayout(buttons, 2, 1, 2, 1);

    auto* filterGroup = new QGroupBox(tr("Filter"), this);
    filterGroup->setObjectName(QStringLiteral("groupBox"));
    auto* filterRow = new QHBoxLayout(filterGroup);
    filterRow->addWidget(label("label_5", tr("Show:")));
    m_filter = new QComboBox(filterGroup);
    m_filter->setObjectName(QStringLiteral("entriesFilterComboBox"));
    // The order matters: populateWordlistChangesList compares the index, 1 for in use and 2 for
    // not in use, and shows all entries for 0.
    m_filter->addItems({tr("All entries"), tr("Entries in use"), tr("Entries not in use")});
    filterRow->addWidget(m_filter, 1);
    grid->addWidget(filterGroup, 3, 0);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    box->setObjectName(QStringLiteral("buttonBox_2"));
    grid->addWidget(box, 4, 0, 1, 3);
    connect(box, &QDialogButtonBox::accepted, this, &WSaveWordListChangesDialog::accept);

    connect(m_wordlists, &QListWidget::itemSelectionChanged, this, &WSaveWordListChangesDialog::selectedWordlistChanged);
    connect(m_entries, &QListWidget::itemSelectionChanged, this, &WSaveWordListChangesDialog::selectedEntriesChanged);
    connect(m_add, &QPushButton::clicked, this, &WSaveWordListChangesDialog::addButtonPressed);
    connect(m_addAll, &QPushButton::clicked, this, &WSaveWordListChangesDialog::addAllButtonPressed);
    connect(m_makeNew, &QPushButton::clicked, this, &WSaveWordListChangesDialog::makeNewWordList);
    connect(m_delete, &QPushButton::clicked, this, &WSaveWordListChangesDialog::deleteEntry);
    // Connected after the items are in, because adding the first one changes the index and would
    // fill the list during build().
    connect(m_filter, &QComboBox::currentIndexChanged, this, &WSaveWordListChangesDialog::populateWordlistChangesList);
    connect(m_client, &WWordlistStoreClient::createWordlistComplete, this,
            &WSaveWordListChangesDialog::receiveWordlistComplete);
    connect(m_client, &WWordlistStoreClient::getWordlistInfoComplete, this,
            &WSaveWordListChangesDialog::receiveWordlistData);
    connect(m_client, &WWordlistStoreClient::enumerateWordlistsComplete, this,
            &WSaveWordListChangesDialog::showLater);
    // Queued, so the lists are rebuilt from the event loop and new requests are not made on the
    // client while it is still emitting enumerateWordlistsComplete.
    connect(this, &WSaveWordListChangesDialog::showLater, this, &WSaveWordListChangesDialog::getAndShowWordlists,
            Qt::QueuedConnection);
    // Needs all the widgets above, as it reads both lists' state and sets the buttons and the
    // label.
    checkButtons();
}

void WSaveWordListChangesDialog::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Refilling then would lose the user's selection.
    if (!event->spontaneous())
        getAndShowWordlists();
    WDialogBase::showEvent(event);
}

// Collects the second half of each used pair, the entry's identifier. As a set, it holds an entry
// once however many words use it.
QSet<QUuid> WSaveWordListChangesDialog::usedEntries() const
{
    QSet<QUuid> out;
    if (WEnvironment* environment = WEnvironment::current())
        for (const auto& used : environment->getUsedWordlistEntries())
            out.insert(used.second);
    return out;
}

void WSaveWordListChangesDialog::warn(const QString& title, const QString& text)
{
    QMessageBox::warning(this, title, text, QMessageBox::Ok);
}

bool WSaveWordListChangesDialog::hasAllUserAccess() const
{
    WUserEventManager* events = WUserEventManager::mgr();
    return events && events->hasAllUserAccess();
}

// Builds the whole set of used entries on each call, so loops over many entries should fetch
// usedEntries() once, as populateWordlistChangesList does.
bool WSaveWordListChangesDialog::entryInUse(const WWordlistEntry& entry) const
{
    return m_local && usedEntries().contains(entry.uuid());
}

// Turns a row back into its entry through the stored index. A null item, a store that has gone or
// an index out of range gives a default entry. The index holds only while the custom wordlist
// keeps its order, so the rows must be refilled after that list changes.
WWordlistEntry WSaveWordListChangesDialog::entryOf(const QListWidgetItem* item) const
{
    if (!item || !m_local)
        return WWordlistEntry();
    return m_local->customWordlist().value(item->data(Qt::UserRole).toInt());
}

void WSaveWordListChangesDialog::getAndShowWordlists()
{
    m_wordlists->clear();
    if (m_local) {
        QList<QUuid> ids;
        // Topic wordlists are offered only to someone with all-user access; the user's own are
        // offered to everyone.
        if (hasAllUserAccess())
            ids << m_local->getWordlists(WWordlistInfo::Topic);
        ids << m_local->getWordlists(WWordlistInfo::User);
        WSymboliserCredentials credentials;
        credentials.setInternalConnection(true);
        // The position goes along as the request's user data, but receiveWordlistData ignores it:
        // rows stand in the order the replies arrive.
        for (int i = 0; i < ids.size(); ++i)
            m_client->getWordlistInfo(credentials, ids.at(i), i);
    }
    populateWordlistChangesList();
}

// Adds one row per successful reply, showing the file name without its folder. A wordlist whose
// information cannot be read is left out without a message.
void WSaveWordListChangesDialog::receiveWordlistData(const WWordlistInfo& info, int, bool success, const QString&)
{
    if (!success)
        return;
    auto* item = new QListWidgetItem(QFileInfo(info.name()).fileName(), m_wordlists);
    item->setData(wordlistDataRole, info.uuid().toString());
    selectedWordlistChanged();
}

void WSaveWordListChangesDialog::populateWordlistChangesList()
{
    m_entries->clear();
    if (m_local) {
        const int filter = m_filter->currentIndex();
        const QSet<QUuid> used = usedEntries();
        const QList<WWordlistEntry>& custom = m_local->customWordlist();
        for (int i = 0; i < custom.size(); ++i) {
            const WWordlistEntry& entry = custom.at(i);
            const bool inUse = used.contains(entry.uuid());
            // Entries added in this dialog are still in the custom wordlist until the commit, so
            // m_added has to hide them, or changing the filter would offer them again.
            if ((filter == 1 && !inUse) || (filter == 2 && inUse) || m_added.contains(entry))
                continue;
            auto* item = new QListWidgetItem(entry.word(), m_entries);
            // The index counts all custom entries, not the rows shown. If entry 0 is in use and
            // entry 1 is not, filter 2 shows one row, row 0, which stores 1.
            item->setData(Qt::UserRole, i);
        }
    }
    checkButtons();
}

void WSaveWordListChangesDialog::selectedWordlistChanged()
{
    const QList<QListWidgetItem*> selected = m_wordlists->selectedItems();
    m_currentWordlist->setText(selected.isEmpty() ? QString() : selected.last()->text());
    checkButtons();
}

// Previews the first symbol of the first selected entry, even when several are selected. With
// nothing selected the last picture stays.
void WSaveWordListChangesDialog::selectedEntriesChanged()
{
    const QList<QListWidgetItem*> selected = m_entries->selectedItems();
    if (!selected.isEmpty() && m_local) {
        const WWordlistEntry entry = entryOf(selected.first());
        QString path;
        if (!entry.symbols().isEmpty())
            path = entry.symbols().first().main();
        // A picture embedded in the wordlist is named by its attachment
        // identifier, which needs the wordlist and the entry in front.
        if (path.startsWith(QLatin1Char('{')))
            path = m_local->evanescentWordlistId().toString() + entry.uuid().toString() + path;
        m_preview->setFilename(WResourceCache::fileForStoredPath(path, true));
        m_previewFrame->setDrawable(m_preview);
    }
    checkButtons();
}

// Add and Add All depend on the name in the read-only field, which selectedWordlistChanged must
// therefore update first. Delete stays enabled for entries in use: the label explains, and
// deleteEntry refuses. With three selected and one in use, the plural text shows.
void WSaveWordListChangesDialog::checkButtons()
{
    const int selected = int(m_entries->selectedItems().size());
    const bool haveWordlist = !m_currentWordlist->text().isEmpty();
    m_addAll->setEnabled(haveWordlist && m_entries->count() > 0);
    m_add->setEnabled(haveWordlist && m_entries->count() > 0 && selected > 0);
    m_delete->setEnabled(selected > 0);
    bool anyInUse = false;
    // The test on anyInUse comes first, so the costly lookup stops at the first entry found in
    // use.
    for (QListWidgetItem* item : m_entries->selectedItems())
        anyInUse = anyInUse || entryInUse(entryOf(item));
    if (!anyInUse) {
        m_status->clear();
    } else {
        m_status->setText(selected == 1 ? tr("The selected entry is in use and cannot be deleted.")
                                        : tr("One or more of the selected entries are in use and cannot be deleted."));
        m_status->setEnabled(true);
    }
}

// Hands the entry to the committer under the selected wordlist's identifier and notes it in
// m_added. The row is left in place: callers remove it, once they no longer need it to find the
// entry.
void WSaveWordListChangesDialog::addEntryToSelectedWordlist(QListWidgetItem* item)
{
    const QList<QListWidgetItem*> wordlists = m_wordlists->selectedItems();
    if (wordlists.isEmpty() || !m_local || !item)
        return;
    const WWordlistEntry entry = entryOf(item);
    m_committer->addEntry(QUuid::fromString(wordlists.last()->data(wordlistDataRole).toString()), entry);
    m_added.append(entry);
}

void WSaveWordListChangesDialog::addButtonPressed()
{
    // A copy of the selection, since deleting the items below takes them out of the list and
    // changes what is selected.
    const QList<QListWidgetItem*> selected = m_entries->selectedItems();
    for (QListWidgetItem* item : selected)
        addEntryToSelectedWordlist(item);
    // Without a wordlist nothing was handed over, so the rows must stay. Deleting an item also
    // removes it from its list widget.
    if (!m_wordlists->selectedItems().isEmpty())
        qDeleteAll(selected);
    checkButtons();
}

// Works on the rows shown, so the filter limits it: if five entries exist and the filter shows
// two, those two are added.
void WSaveWordListChangesDialog::addAllButtonPressed()
{
    if (m_wordlists->selectedItems().isEmpty())
        return;
    // Rows are cleared after the loop, not in it, as removing them on the way would shift the
    // indexes and skip entries.
    for (int i = 0; i < m_entries->count(); ++i)
        addEntryToSelectedWordlist(m_entries->item(i));
    m_entries->clear();
    checkButtons();
}

// Also notes the entry in m_deleted, from which accept() repeats the deletion on a new committer.
// The caller removes the row.
void WSaveWordListChangesDialog::removeEntry(QListWidgetItem* item)
{
    const WWordlistEntry entry = entryOf(item);
    m_deleted.append(entry);
    m_committer->deleteEntry(entry);
}

// All or nothing: one entry in use among those selected stops the whole deletion, and the rows
// stay.
void WSaveWordListChangesDialog::deleteEntry()
{
    const QList<QListWidgetItem*> selected = m_entries->selectedItems();
    bool inUse = false;
    for (QListWidgetItem* item : selected)
        inUse = inUse || entryInUse(entryOf(item));
    if (!inUse) {
        for (QListWidgetItem* item : selected)
            removeEntry(item);
        qDeleteAll(selected);
    } else {
        warn(QApplication::applicationName(),
             tr("This wordlist entry cannot be deleted at the moment because it is currently in use in the "
                "document.") +
                 QLatin1Char('\n'));
    }
    checkButtons();
}

void WSaveWordListChangesDialog::makeNewWordList()
{
    const QString name = m_newName->text();
    // One request at a time, and a name made once is not made again: a
    // second click would otherwise make a second wordlist.
    if (name.isEmpty() || !m_committer->beginCreate(name))
        return;
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    // A false return is reported to the committer at once, to end the attempt that beginCreate
    // opened; otherwise receiveWordlistComplete does so.
    if (!m_client->createWordlist(credentials, name, WWordlistInfo::Topic, QList<WWordlistEntry>(), 0))
        m_committer->createFinished(false);
}

void WSaveWordListChangesDialog::receiveWordlistComplete(const QUuid& newId, int, bool success, const QString& error)
{
    // Comes before the error check, so that the attempt is ended on failure too and the user can
    // try again.
    m_committer->createFinished(success && error.isEmpty());
    if (!error.isEmpty()) {
        warn(tr("Create failed"), error);
        return;
    }
    if (m_local) {
        // The new identifier must be in the store before the enumeration below, whose completion
        // leads through showLater to getAndShowWordlists, and that reads the identifiers from the
        // store.
        QList<QUuid> topic = m_local->getWordlists(WWordlistInfo::Topic);
        topic.append(newId);
        m_local->setWordlists(WWordlistInfo::Topic, topic);
    }
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    m_client->enumerateWordlists(credentials, 0);
}

// Closes the dialog only if the commit succeeds. Otherwise it warns, starts again with a new
// committer and stays open, and the entries that come back must be added again.
void WSaveWordListChangesDialog::accept()
{
    if (!m_committer->commit()) {
        warn(QApplication::applicationName(),
             tr("One or more of your changes could not be committed. Check that you have permission to write "
                "to the selected wordlist files."));
        // The entries that made it left the custom list; the others come
        // back to the list to be tried again.
        m_added.clear();
        // A pointer obtained from committer() earlier is no longer valid after this. The button
        // handlers go through m_committer and need no new connection, but the signal was tied to
        // the old object.
        delete m_committer;
        m_committer = new WWordlistChangesCommitter(m_local, m_global, this);
        connect(m_committer, &WWordlistChangesCommitter::entriesMoved, this,
                &WSaveWordListChangesDialog::entriesMoved);
        // The new committer knows nothing of earlier deletions, and their rows were removed, so
        // they are handed over again here.
        for (const WWordlistEntry& entry : std::as_const(m_deleted))
            m_committer->deleteEntry(entry);
        populateWordlistChangesList();
        return;
    }
    m_committed = true;
    WDialogBase::accept();
}

// A failed commit therefore keeps the dialog open here as well; there is no way to discard the
// changes from it.
void WSaveWordListChangesDialog::reject()
{
    // Closing the dialog any way commits, as OK does.
    accept();
}

#include "moc_WSaveWordListChangesDialog.cpp"
