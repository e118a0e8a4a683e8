#include "WAbstractWordlistBrowser.h"

#include "Hoardline.h"
#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"
#include "WListDisposer.h"
#include "WPreferenceDialog.h"
#include "WResourceCache.h"
#include "WResourceData.h"
#include "WResourceBrowserControl.h"
#include "WResourceBrowserListView.h"
#include "WResourceDataSearchResultBox.h"
#include "WUserInputSentry.h"
#include "WResourcePreviewer.h"
#include "WUuidGenerator.h"

#include <QHash>
#include <QLineEdit>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListView>
#include <QTimer>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStringListModel>
#include <algorithm>
#include <optional>
#include <numeric>

namespace {
WHoardlineUserEventManager* browserController()
{
    return WHoardlineManager::mgr()->controller();
}

QString keyOf(const QString& word, int number)
{
    return number == 0 ? word : word + QStringLiteral(" [") + QString::number(number) + QLatin1Char(']');
}

// Long work on the window's thread is cut in slices of about 8 ms, the
// event loop turning between them (the window paints; it takes no input
// while the work changes the list). A repaint of the whole window takes up
// to 10-15 ms of its own, so a slice and a paint stay well under 50 ms.
const int sliceMs = 8;
} // namespace

// A list being taken into the pane a step at a time.
struct WAbstractWordlistBrowser::Intake
{
    int generation = 0;
    // One step of the work (an entry or so); false once there is no more.
    std::function<bool()> step;
    // Runs once the work is done, or once it was called off (cancelled).
    std::function<void(bool cancelled)> finish;
    // The previewer is not told of the rows the program chooses meanwhile.
    std::unique_ptr<PreviewerPause> pause;
    // The user waits while the list changes under the window: it paints,
    // but takes no input (not so for an open's fill, which a new open or a
    // new wordlist may call off).
    bool blocksInput = true;
    QPointer<QWidget> blocked;
    // It needed more than one slice: what follows it runs in a turn of its
    // own. (One that fits in a slice is done at once, as a call.)
    bool sliced = false;
};

WAbstractWordlistBrowser::WAbstractWordlistBrowser(QWidget* parent) : WAbstractResourceBrowser(true, parent)
{
    m_data = new WResourceData(this);
    setResourceData(m_data);
    m_list = listView();
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectAllEnabled(true);
    m_list->setUniformItemSizes(true);
    // The row a jump reaches becomes current, which shows it in the
    // previewer.
    m_list->setActivateOnJump(false);
    QPushButton* first = userButton(1);
    first->hide();
    connect(first, &QPushButton::clicked, this, &WAbstractWordlistBrowser::invokeUser1);
    const auto role = [this](int number, const QString& text, const QString& tip, void (WAbstractWordlistBrowser::*slot)()) {
        QPushButton* button = userButton(number);
        button->setText(text);
        button->setToolTip(tip);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    role(2, tr("Add"), tr("Adds custom entry."), &WAbstractWordlistBrowser::add);
    role(3, tr("Delete"), tr("Removes current selected entry."), &WAbstractWordlistBrowser::remove);
    m_editButton = role(4, tr("Edit"), tr("Updates the current entry according to the previewer."),
                        &WAbstractWordlistBrowser::edit);
    role(5, tr("Symbol Preference"), tr("Changes symbol priority."), &WAbstractWordlistBrowser::symbolPreference);
    userButton(6)->hide();
    connect(jumpToField(), &QLineEdit::textChanged, this, &WAbstractWordlistBrowser::jumpTo);
    connect(searchButton(), &QPushButton::clicked, this, &WAbstractWordlistBrowser::search);
    m_browserControl = new WResourceBrowserControl(this);
    setContextControl(m_browserControl);
    m_sentry = new WUserInputSentry(this, &m_editModified);

    m_model = new QStringListModel(m_list);
    m_list->setModel(m_model);
    setEditModified(false);
    m_data->reset();
    m_data->setModified(false);
    attachPreviewer();
}

WAbstractWordlistBrowser::~WAbstractWordlistBrowser()
{
    // Intakes still waiting for their next slice go with the pane's
    // posted events, after its list view: they must not touch it then.
    for (const std::weak_ptr<Intake>& weak : m_intakes) {
        if (const std::shared_ptr<Intake> intake = weak.lock()) {
            if (intake->pause)
                intake->pause->forget();
            intake->finish = nullptr;
            intake->step = nullptr;
        }
    }
}

int WAbstractWordlistBrowser::hasResourceId() const
{
    return m_data->wordlistId().isNull() ? 0 : 1;
}

void WAbstractWordlistBrowser::setModified(bool modified)
{
    m_data->setModified(modified);
}

bool WAbstractWordlistBrowser::isModified() const
{
    return m_data->isModified();
}

void WAbstractWordlistBrowser::setEditModified(bool modified)
{
    m_editModified = modified;
    // The Edit button turns red while the previewer holds changes it has
    // not applied.
    m_editButton->setStyleSheet(modified ? QStringLiteral("QPushButton { background: #f1948a; border: 1px solid #c0392b; }")
                                         : QString());
}

WAbstractWordlistBrowser::PreviewerPause::PreviewerPause(WAbstractWordlistBrowser* browser) : m_browser(browser)
{
    if (m_browser && m_browser->m_previewerPauses++ == 0)
        m_browser->detachPreviewer();
}

void WAbstractWordlistBrowser::PreviewerPause::forget()
{
    m_browser = nullptr;
}

WAbstractWordlistBrowser::PreviewerPause::~PreviewerPause()
{
    if (m_browser && --m_browser->m_previewerPauses == 0)
        m_browser->attachPreviewer();
}

void WAbstractWordlistBrowser::attachPreviewer()
{
    if (m_previewerConnected)
        return;
    connect(m_list, &QListView::clicked, this, &WAbstractWordlistBrowser::updateWordlistEntryPreviewer);
    connect(m_list, &QListView::activated, this, &WAbstractWordlistBrowser::updateWordlistEntryPreviewer);
    if (m_list->selectionModel())
        connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &WAbstractWordlistBrowser::updateWordlistEntryPreviewer);
    m_previewerConnected = true;
}

void WAbstractWordlistBrowser::detachPreviewer()
{
    if (!m_previewerConnected)
        return;
    disconnect(m_list, &QListView::clicked, this, &WAbstractWordlistBrowser::updateWordlistEntryPreviewer);
    disconnect(m_list, &QListView::activated, this, &WAbstractWordlistBrowser::updateWordlistEntryPreviewer);
    if (m_list->selectionModel())
        disconnect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   &WAbstractWordlistBrowser::updateWordlistEntryPreviewer);
    m_previewerConnected = false;
}

void WAbstractWordlistBrowser::rebuildModel(const QString& current)
{
    {
        const PreviewerPause pause(this);
        m_model->setStringList(m_data->keys());
        m_browserControl->setEntriesCount(m_data->count());
    }
    if (!current.isEmpty())
        selectKey(current);
}

void WAbstractWordlistBrowser::resetView()
{
    m_finishedGeneration = ++m_fillGeneration;
    m_data->clearEntries();
    {
        const PreviewerPause pause(this);
        m_model->setStringList({});
    }
    setEditModified(false);
}

int WAbstractWordlistBrowser::nextWordEntry(const QString& text, QString& key, bool allocate) const
{
    if (allocate) {
        for (int n = 1;; ++n) {
            key = keyOf(text, n);
            if (!m_data->contains(key.toLower()))
                return n;
        }
    }
    if (!text.endsWith(QLatin1Char(']'))) {
        key = text + QStringLiteral(" [1]");
        return 1;
    }
    const int open = int(text.lastIndexOf(QLatin1Char('[')));
    const int m = open >= 0 ? text.mid(open + 1, text.size() - open - 2).toInt() : 0;
    const QString base = open > 0 ? text.left(open - 1) : text;
    key = keyOf(base, m + 1);
    return m + 1;
}

void WAbstractWordlistBrowser::populateOne(WWordlistEntry entry)
{
    WCmlChildObjectList<WCmlSymbol> symbols;
    const WCmlChildObjectList<WCmlSymbol> stored = entry.symbols();
    const auto slashes = [](const QString& part) {
        return part.contains(QLatin1Char('\\')) ? QString(part).replace(QLatin1Char('\\'), QLatin1Char('/')) : part;
    };
    for (int i = 0; i < stored.size(); ++i) {
        WCmlSymbol symbol(stored.at(i));
        WResourceCache::convertFromOldStyleGraphicPath(symbol);
        WResourceCache::encodeGraphicPath(symbol);
        // The numbered form of compiled wordlists keeps the older
        // programs' "\\" separators: the marker form uses "/".
        symbol.setMain(slashes(symbol.main()));
        symbol.setFullleft(slashes(symbol.fullleft()));
        symbol.setTopleft(slashes(symbol.topleft()));
        symbol.setBottomleft(slashes(symbol.bottomleft()));
        symbol.setFullright(slashes(symbol.fullright()));
        symbol.setTopright(slashes(symbol.topright()));
        symbol.setBottomright(slashes(symbol.bottomright()));
        symbol.setTop(slashes(symbol.top()));
        symbol.setExtra(slashes(symbol.extra()));
        symbols.append(symbol);
    }
    entry.setSymbols(symbols);
    const QString word = entry.word();
    QString key = word;
    if (m_data->contains(word.toLower())) {
        key = keyOf(word, entry.priority());
        // A number taken already (two entries of one word with the same
        // priority) would put this entry in the place of the one there:
        // it takes the next free number instead.
        if (entry.priority() <= 0 || m_data->contains(key.toLower()))
            entry.setPriority(nextWordEntry(word, key, true));
    }
    m_data->insertEntry(key.toLower(), qMakePair(key, entry));
}

QList<int> WAbstractWordlistBrowser::priorityOrder(const QList<WWordlistEntry>& entries)
{
    // Each word's entries are taken in the order of their priorities, so
    // that the preferred one gets the word itself whatever order the list
    // came in. The positions are sorted, not the entries: copying a long
    // list of entries would hold up the window.
    QList<int> priorities;
    priorities.reserve(entries.size());
    for (const WWordlistEntry& entry : entries)
        priorities << entry.priority();
    QList<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    if (!std::is_sorted(priorities.cbegin(), priorities.cend()))
        std::stable_sort(order.begin(), order.end(),
                         [&priorities](int a, int b) { return priorities.at(a) < priorities.at(b); });
    return order;
}

void WAbstractWordlistBrowser::populate(const QList<WWordlistEntry>& entries)
{
    ++m_fillGeneration;
    m_finishedGeneration = m_fillGeneration;
    const PreviewerPause pause(this);
    m_data->clearEntries();
    setEditModified(false);
    for (const int i : priorityOrder(entries))
        populateOne(entries.at(i));
    m_model->setStringList(m_data->keys());
    m_browserControl->setEntriesCount(m_data->count());
}


void WAbstractWordlistBrowser::runIntake(const std::shared_ptr<Intake>& intake)
{
    // In slices on the event loop; at once, to its end, for callers that
    // need the result before they go on.
    if (!m_synchronousIntake) {
        runInSlices(intake);
        return;
    }
    while (intake->step()) {
    }
    m_finishedGeneration = intake->generation;
    intake->pause.reset();
    intake->finish(false);
}

void WAbstractWordlistBrowser::runInSlices(const std::shared_ptr<Intake>& intake)
{
    if (std::find_if(m_intakes.cbegin(), m_intakes.cend(),
                     [&intake](const std::weak_ptr<Intake>& i) { return i.lock() == intake; })
        == m_intakes.cend()) {
        m_intakes.erase(std::remove_if(m_intakes.begin(), m_intakes.end(),
                                       [](const std::weak_ptr<Intake>& i) { return i.expired(); }),
                        m_intakes.end());
        m_intakes.push_back(intake);
    }
    const auto end = [this, intake](bool cancelled) {
        if (!cancelled)
            m_finishedGeneration = intake->generation;
        if (intake->blocked)
            intake->blocked->setEnabled(true);
        intake->pause.reset();
        if (intake->finish)
            intake->finish(cancelled);
    };
    if (intake->generation != m_fillGeneration) {
        end(true);
        return;
    }
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    for (int steps = 0; more && (steps < 64 || slice.elapsed() < sliceMs); ++steps)
        more = intake->step();
    if (!more) {
        end(false);
        return;
    }
    intake->sliced = true;
    if (intake->blocksInput && !intake->blocked && window()->isEnabled()) {
        intake->blocked = window();
        intake->blocked->setEnabled(false);
    }
    QTimer::singleShot(0, this, [this, intake] { runInSlices(intake); });
}

void WAbstractWordlistBrowser::populateInSteps(const QList<WWordlistEntry>& entries, const std::function<void()>& done)
{
    auto intake = std::make_shared<Intake>();
    intake->generation = ++m_fillGeneration;
    intake->pause = std::make_unique<PreviewerPause>(this);
    intake->blocksInput = false;
    m_data->clearEntries();
    m_model->setStringList({});
    setEditModified(false);
    const QList<int> order = priorityOrder(entries);
    auto at = std::make_shared<int>(0);
    intake->step = [this, entries, order, at] {
        if (*at >= entries.size())
            return false;
        populateOne(entries.at(order.at((*at)++)));
        return *at < entries.size();
    };
    intake->finish = [this, done](bool cancelled) {
        if (cancelled)
            return;
        m_model->setStringList(m_data->keys());
        m_browserControl->setEntriesCount(m_data->count());
        if (done)
            done();
    };
    runInSlices(intake);
}

QString WAbstractWordlistBrowser::storeUnderNextKey(WWordlistEntry entry)
{
    const QString word = entry.word();
    if (!m_data->contains(word.toLower())) {
        entry.setPriority(0);
        m_data->insertEntry(word.toLower(), qMakePair(word, entry));
        return word.toLower();
    }
    QString key;
    const int n = nextWordEntry(word, key, true);
    entry.setPriority(n);
    m_data->insertEntry(key.toLower(), qMakePair(key, entry));
    return key.toLower();
}

bool WAbstractWordlistBrowser::addEntry(const WWordlistEntry& entry, const QUuid& source, bool refresh)
{
    if (entry.priority() < 0)
        return false;
    const PreviewerPause pause(this);
    WWordlistEntry c(entry);
    if (m_data->containsEntryId(c.uuid()))
        c.setUuid(WUuidGenerator::generateUuid());
    const QString key = storeUnderNextKey(c);
    if (!c.customGraphics().isEmpty())
        m_data->setBackupWordlistId(c.uuid().toString(), source.toString());
    if (refresh)
        rebuildModel(key);
    return true;
}

namespace {
// Adding a list of entries: those already here (or earlier in the list) are
// left out, the others stored under their word's next key.
struct EntriesIntake
{
    QList<WWordlistEntry> entries;
    QUuid source;
    // Equal entries have the same word, so each entry is compared only with
    // those of its own word. The entries are looked at where they are: a
    // copy of each (its symbols and all) took longer than the comparing.
    WResourceData::EntryMap stored;
    WResourceData::EntryMap::const_iterator storedAt;
    QHash<QString, QList<const WWordlistEntry*>> byWord;
    int stage = 0; // 0: the entries here by word, 1: which are new, 2: storing them
    int at = 0;
    QList<int> accepted;
    QSet<QUuid> ids;
    QString last;
    int added = 0;
};

// Taking in a list read from a file: every entry, until one is refused.
struct LoadingIntake
{
    QList<WWordlistEntry> list;
    bool keepIdentifiers = false;
    QUuid source;
    QSet<QUuid> ids;
    int at = 0;
    bool ok = true;
    QStringList errors;
};
// One step of adding entries: false once every entry was looked at.
bool entriesStep(EntriesIntake& in, WResourceData* data,
                        const std::function<QString(const WWordlistEntry&)>& store)
{
    switch (in.stage) {
    case 0:
        if (in.storedAt == in.stored.cend()) {
            in.stage = 1;
            return true;
        }
        in.byWord[in.storedAt.value().second.word()] << &in.storedAt.value().second;
        ++in.storedAt;
        return true;
    case 1: {
        if (in.at >= in.entries.size()) {
            in.stage = 2;
            in.at = 0;
            // Let go of the pane's entries before any is added: held here,
            // the first addition would copy them all (in one slice).
            in.byWord.clear();
            in.stored = WResourceData::EntryMap();
            in.storedAt = in.stored.cbegin();
            // The identifiers are gathered once: looking each one up in the
            // whole list made copying a long list take time growing with
            // its square.
            in.ids = data->entryIds();
            return !in.accepted.isEmpty();
        }
        const WWordlistEntry& e = in.entries.at(in.at);
        QList<const WWordlistEntry*>& same = in.byWord[e.word()];
        const bool duplicate = std::any_of(same.cbegin(), same.cend(), [&e](const WWordlistEntry* s) {
            return WAbstractWordlistBrowser::equalEntries(*s, e);
        });
        if (!duplicate) {
            in.accepted << in.at;
            same << &e;
        }
        ++in.at;
        return true;
    }
    default: {
        if (in.at >= in.accepted.size())
            return false;
        WWordlistEntry c(in.entries.at(in.accepted.at(in.at++)));
        if (c.priority() >= 0) {
            if (in.ids.contains(c.uuid()))
                c.setUuid(WUuidGenerator::generateUuid());
            in.ids.insert(c.uuid());
            in.last = store(c);
            if (!c.customGraphics().isEmpty())
                data->setBackupWordlistId(c.uuid().toString(), in.source.toString());
            ++in.added;
        }
        return in.at < in.accepted.size();
    }
    }
}
} // namespace

int WAbstractWordlistBrowser::addEntries(const QList<WWordlistEntry>& entries, const QUuid& source)
{
    // The same steps, run to their end at once: the event loop is not
    // turned meanwhile.
    int result = 0;
    const bool wasSynchronous = m_synchronousIntake;
    m_synchronousIntake = true;
    addEntriesInSlices(entries, source, [&result](int added) { result = added; });
    m_synchronousIntake = wasSynchronous;
    return result;
}

void WAbstractWordlistBrowser::addEntriesInSlices(const QList<WWordlistEntry>& entries, const QUuid& source,
                                                  const std::function<void(int added)>& done)
{
    auto in = std::make_shared<EntriesIntake>();
    in->entries = entries;
    in->source = source;
    in->stored = m_data->entries();
    in->storedAt = in->stored.cbegin();
    auto intake = std::make_shared<Intake>();
    intake->generation = ++m_fillGeneration;
    intake->pause = std::make_unique<PreviewerPause>(this);
    const auto store = [this](const WWordlistEntry& e) { return storeUnderNextKey(e); };
    intake->step = [this, in, store] { return entriesStep(*in, m_data, store); };
    intake->finish = [this, in, done, self = std::weak_ptr<Intake>(intake)](bool cancelled) {
        if (!cancelled && in->added > 0)
            rebuildModel(in->last);
        const int added = cancelled ? 0 : in->added;
        WListDisposer::dispose(in->entries);
        // After a long list, what follows shows it in a turn of its own.
        const auto running = self.lock();
        if (running && running->sliced)
            QTimer::singleShot(0, this, [done, added] {
                if (done)
                    done(added);
            });
        else if (done)
            done(added);
    };
    runIntake(intake);
}

QList<int> WAbstractWordlistBrowser::acceptedEntries(const QList<WWordlistEntry>& entries) const
{
    EntriesIntake in;
    in.entries = entries;
    in.stored = m_data->entries();
    in.storedAt = in.stored.cbegin();
    const auto none = [](const WWordlistEntry&) { return QString(); };
    while (in.stage < 2 && entriesStep(in, m_data, none)) {
    }
    return in.accepted;
}

bool WAbstractWordlistBrowser::equalEntries(const WWordlistEntry& a, const WWordlistEntry& b)
{
    if (a.word() != b.word())
        return false;
    if (!a.conceptcode().isEmpty() && !b.conceptcode().isEmpty() && a.conceptcode() != b.conceptcode())
        return false;
    const auto sa = a.symbols();
    const auto sb = b.symbols();
    if (sa.size() != sb.size())
        return false;
    for (int i = 0; i < sa.size(); ++i)
        if (!(sa.at(i) == sb.at(i)))
            return false;
    return a.customGraphics() == b.customGraphics();
}

bool WAbstractWordlistBrowser::addFromLoading(const QList<WWordlistEntry>& list, QStringList& errors,
                                              bool keepIdentifiers)
{
    bool result = false;
    const bool wasSynchronous = m_synchronousIntake;
    m_synchronousIntake = true;
    addFromLoadingInSlices(list, keepIdentifiers, [&](bool ok, const QStringList& refused) {
        result = ok;
        errors << refused;
    });
    m_synchronousIntake = wasSynchronous;
    return result;
}

void WAbstractWordlistBrowser::addFromLoadingInSlices(const QList<WWordlistEntry>& list, bool keepIdentifiers,
                                                      const std::function<void(bool ok, const QStringList& errors)>& done)
{
    auto in = std::make_shared<LoadingIntake>();
    in->list = list;
    in->keepIdentifiers = keepIdentifiers;
    in->source = m_data->wordlistId();
    in->ids = m_data->entryIds();
    auto intake = std::make_shared<Intake>();
    intake->generation = ++m_fillGeneration;
    intake->pause = std::make_unique<PreviewerPause>(this);
    intake->step = [this, in] {
        if (in->at >= in->list.size())
            return false;
        WWordlistEntry c(in->list.at(in->at++));
        const QUuid read = c.uuid();
        if (WHoardlineUserEventManager* controller = browserController())
            controller->cacheCustomGraphics(in->source, c);
        if (in->keepIdentifiers)
            c.setUuid(read);
        if (c.priority() < 0) {
            in->errors << (c.priority() != 0 ? c.word().toLower() + QStringLiteral(" [") + QString::number(c.priority())
                                                   + QLatin1Char(']')
                                             : c.word().toLower());
            in->ok = false;
            return false;
        }
        if (!in->keepIdentifiers && in->ids.contains(c.uuid()))
            c.setUuid(WUuidGenerator::generateUuid());
        in->ids.insert(c.uuid());
        storeUnderNextKey(c);
        if (!c.customGraphics().isEmpty())
            m_data->setBackupWordlistId(c.uuid().toString(), in->source.toString());
        return in->at < in->list.size();
    };
    intake->finish = [this, in, done, self = std::weak_ptr<Intake>(intake)](bool cancelled) {
        if (!cancelled) {
            // One rebuild for the whole list: a long list stays quick to
            // take in.
            rebuildModel(QString());
            if (in->ok)
                m_data->setModified(false);
        }
        const bool ok = !cancelled && in->ok;
        const QStringList errors = in->errors;
        WListDisposer::dispose(in->list);
        // After a long list, what follows shows it in a turn of its own.
        const auto running = self.lock();
        if (running && running->sliced)
            QTimer::singleShot(0, this, [done, ok, errors] {
                if (done)
                    done(ok, errors);
            });
        else if (done)
            done(ok, errors);
    };
    runIntake(intake);
}

QList<WWordlistEntry> WAbstractWordlistBrowser::currentSelectionList(QUuid& wordlist) const
{
    QList<WWordlistEntry> list;
    wordlist = QUuid();
    if (!m_list->selectionModel())
        return list;
    for (const QModelIndex& index : m_list->selectionModel()->selectedIndexes()) {
        const QString key = index.data().toString();
        if (!m_data->contains(key)) {
            wordlist = QUuid();
            break;
        }
        list << m_data->entry(key).second;
        wordlist = m_data->wordlistId();
    }
    return list;
}

QList<WWordlistEntry> WAbstractWordlistBrowser::allWordlistEntriesList(QUuid& wordlist) const
{
    wordlist = m_data->wordlistId();
    return m_data->entryList();
}

void WAbstractWordlistBrowser::selectKey(const QString& key)
{
    const int row = int(m_model->stringList().indexOf(key));
    if (row < 0)
        return;
    const QModelIndex index = m_model->index(row);
    // Chosen by the program (after an add, an edit, an open...), not by the
    // user: the entry is shown without asking about unapplied changes.
    {
        const PreviewerPause pause(this);
        m_list->setFocus();
        m_list->scrollTo(index, QAbstractItemView::PositionAtCenter);
        m_list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    showEntryAt(index);
}

void WAbstractWordlistBrowser::selectFirstEntry()
{
    if (m_model->rowCount() > 0)
        selectKey(m_model->stringList().first());
}

void WAbstractWordlistBrowser::selectCurrentOrFirstEntry()
{
    const QString key = currentKey();
    if (!key.isEmpty() && m_data->contains(key))
        selectKey(key);
    else
        selectFirstEntry();
}

QString WAbstractWordlistBrowser::currentKey() const
{
    const QModelIndex index = m_list->currentIndex();
    return index.isValid() ? index.data().toString() : QString();
}

void WAbstractWordlistBrowser::setSelectionEnabled(bool on)
{
    m_list->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::NoSelection);
}

void WAbstractWordlistBrowser::updateWordlistEntryPreviewer(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // A click that arrives after the list went back to the entry being
    // edited (the user chose "Back") names a row no longer current.
    if (m_list->selectionModel() && m_list->currentIndex().isValid() && index.row() != m_list->currentIndex().row())
        return;
    // The entry being edited shown again would drop its changes.
    if (m_editModified && index.row() == m_sentry->rememberedRow())
        return;
    if (!m_sentry->confirmLeave())
        return;
    showEntryAt(index);
}

void WAbstractWordlistBrowser::showEntryAt(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_sentry->rememberRow(index.row());
    const QString key = index.data().toString();
    if (!m_data->contains(key)) {
        QMessageBox::warning(this, tr("Inconsistent data"), tr("Selected value is different from file."));
        return;
    }
    const WWordlistEntry entry = m_data->entry(key).second;
    const QUuid backup(m_data->backupWordlistId(entry.uuid().toString()));
    emit currentSelected(entry, m_data->wordlistId(), backup);
}

void WAbstractWordlistBrowser::search()
{
    const QString text = searchField()->text();
    if (text.isEmpty()) {
        QMessageBox::information(this, tr("Unable to search"), tr("Search field is empty."));
        return;
    }
    if (text.trimmed().isEmpty()) {
        QMessageBox::information(this, tr("Unable to search"), tr("Found whitespaces only so search field is empty."));
        return;
    }
    if (!m_searchBox) {
        m_searchBox = new WResourceDataSearchResultBox(this);
        m_searchBox->setWindowTitle(searchWindowTitle());
        connect(m_searchBox, &WResourceDataSearchResultBox::indexTo, this, &WAbstractWordlistBrowser::onSearchReturn);
    }
    if (m_searchBox->isHidden())
        m_searchBox->show();
    // Unsaved work stays marked as such: the window follows the entries'
    // own revision to tell a result made stale by a change.
    m_searchBox->startSearch(m_data, text);
}

WResourceDataSearchResultBox* WAbstractWordlistBrowser::searchBox() const
{
    return m_searchBox.data();
}

QString WAbstractWordlistBrowser::searchWindowTitle() const
{
    return tr("Wordlist Control Search Results");
}

void WAbstractWordlistBrowser::onSearchReturn(const QString& key, const QString& word, const QUuid& wordlistEntryId,
                                              const QUuid& wordlistInfoId, const QUuid& backupWordlistInfoId)
{
    Q_UNUSED(word);
    Q_UNUSED(wordlistEntryId);
    Q_UNUSED(wordlistInfoId);
    Q_UNUSED(backupWordlistInfoId);
    const int row = int(m_model->stringList().indexOf(key));
    if (row < 0 || !m_data->contains(key))
        return;
    const QModelIndex index = m_model->index(row);
    m_list->scrollTo(index, QAbstractItemView::EnsureVisible);
    m_list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    m_list->setFocus(Qt::OtherFocusReason);
    m_list->setCurrentIndex(index);
    emit m_list->activated(index);
}

bool WAbstractWordlistBrowser::wordIsValid(const QString& word)
{
    return !word.isEmpty() && !QStringLiteral(".,;!:\"'").contains(word.back());
}

void WAbstractWordlistBrowser::add()
{
    WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer();
    if (!previewer)
        return;
    previewer->editedWord();
    previewer->commitWord();
    WWordlistEntry entry = previewer->entry();
    if (entry.word().isEmpty()) {
        QMessageBox::information(this, tr("Unable to Add"), tr("The word entry in the previewer must not be empty."));
        return;
    }
    if (!wordIsValid(entry.word())) {
        QMessageBox::information(this, tr("Illegal punctuations or white space"),
                                 tr("Trailing punctuations or white space are not allowed."));
        return;
    }
    entry.setWord(entry.word().toLower());
    entry.setUuid(WUuidGenerator::generateUuid());
    // The previewer's changes are in the new entry.
    setEditModified(false);
    addEntry(entry, previewer->wordlistId(), true);
}

void WAbstractWordlistBrowser::renumberWord(const QString& word)
{
    // The entries left of a word take the numbers 0, 1, 2 ... in their order.
    QList<WResourceData::Pair> left;
    for (int n = 0; n < 100000; ++n) {
        const QString key = keyOf(word, n);
        if (!m_data->contains(key)) {
            // A gap ends the run only when nothing follows it.
            bool more = false;
            for (int k = n + 1; k < n + 64 && !more; ++k)
                more = m_data->contains(keyOf(word, k));
            if (!more)
                break;
            continue;
        }
        left << m_data->entry(key);
        m_data->removeEntry(key);
    }
    for (int i = 0; i < left.size(); ++i) {
        WResourceData::Pair pair = left.at(i);
        pair.second.setPriority(i);
        pair.first = keyOf(pair.second.word(), i);
        m_data->insertEntry(keyOf(word, i), pair);
    }
}

void WAbstractWordlistBrowser::remove()
{
    if (!m_list->selectionModel())
        return;
    QStringList keys;
    for (const QModelIndex& index : m_list->selectionModel()->selectedIndexes())
        keys << index.data().toString();
    if (keys.isEmpty())
        return;
    // One chosen: the current row is the one removed (the one the previewer
    // shows), as the question names it.
    if (keys.size() == 1) {
        const QString current = currentKey();
        if (current.isEmpty() || !m_data->contains(current))
            return;
        keys = QStringList{current};
    }
    const QMessageBox::StandardButton answer =
        keys.size() == 1
            ? QMessageBox::warning(this, tr("Deleting an entry"),
                                   tr("Are you sure you want to delete the entry, %1?").arg(keys.first()),
                                   QMessageBox::Yes | QMessageBox::No)
            : QMessageBox::warning(this, tr("Deleting multiple entries"),
                                   tr("Are you sure you want to delete the selected entries? You may need to "
                                      "rearrange the symbol preferences later (you must enable Show message console "
                                      "from the View menu to see this)."),
                                   QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    const int row = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : 0;
    std::optional<PreviewerPause> pause(std::in_place, this);
    // Words met in the order of the rows removed; the entries left of each
    // take the numbers 0, 1, 2 ... again.
    // A word group changes when one of its entries goes while others stay
    // or went with it: a numbered entry, or a first entry with others.
    QStringList words;
    QStringList renumbered;
    QSet<QString> met;
    QSet<QString> changed;
    for (const QString& key : keys) {
        const WResourceDataKey parts(key);
        if (!met.contains(parts.word)) {
            met.insert(parts.word);
            words << parts.word;
        }
        if ((parts.number > 0 || m_data->contains(keyOf(parts.word, 1))) && !changed.contains(parts.word)) {
            changed.insert(parts.word);
            renumbered << parts.word;
        }
    }
    for (const QString& key : keys) {
        // Where the entry's own pictures came from goes with it.
        m_data->removeBackupWordlistId(m_data->entry(key).second.uuid().toString());
        m_data->removeEntry(key);
    }
    for (const QString& word : words)
        renumberWord(word);
    setEditModified(false);
    m_model->setStringList(m_data->keys());
    m_browserControl->setEntriesCount(m_data->count());
    pause.reset();
    if (!renumbered.isEmpty() && browserController())
        browserController()->showMessageConsole(
            tr("Some words belonging to a word group have been removed (e.g. cat, cat [1], cat [2], ... come from "
               "the word cat).\n")
            + tr("Therefore, their preferred symbol preferences are different (if applicable unless they are "
                 "completely removed).\n")
            + tr("You may wish to go to such word groups and re-order the symbol preferences.\n\n")
            + tr("The changed word groups are as follows:\n") + renumbered.join(QLatin1Char('\n'))
            + QLatin1Char('\n'));
    const int rows = m_model->rowCount();
    if (rows == 0) {
        if (browserController())
            browserController()->cleanPreviewerAfterClose(this);
        return;
    }
    selectKey(m_model->stringList().at(qMin(row, rows - 1)));
}

void WAbstractWordlistBrowser::symbolPreference()
{
    setEditModified(false);
    if (!m_list->selectionModel() || m_model->rowCount() == 0)
        return;
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    showEntryAt(current);
    if (!arrangePreference(current.data().toString()))
        return;
    const QModelIndex again = m_model->index(std::min(row, m_model->rowCount() - 1));
    m_list->setFocus();
    m_list->scrollTo(again, QAbstractItemView::PositionAtCenter);
    m_list->selectionModel()->select(again, QItemSelectionModel::ClearAndSelect);
    m_list->selectionModel()->setCurrentIndex(again, QItemSelectionModel::NoUpdate);
    showEntryAt(again);
}

bool WAbstractWordlistBrowser::arrangePreference(const QString& key)
{
    if (!m_data->contains(key))
        return false;
    const QString word = m_data->entry(key).second.word().toLower();
    QString free;
    const int next = nextWordEntry(word, free, true);
    if (next < 2) {
        QMessageBox::information(this, tr("Unable to perform Symbol Preference"),
                                 tr("Invalid or no duplicate entries to allow preferential selection."));
        return false;
    }
    WResourceData::EntryMap group;
    for (int n = 0; n < next; ++n) {
        const QString k = keyOf(word, n);
        if (m_data->contains(k))
            group.insert(WResourceDataKey(k), m_data->entry(k));
    }
    WPreferenceDialog dialog;
    dialog.setEntries(group, m_data->wordlistId());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const PreviewerPause pause(this);
    const WResourceData::EntryMap arranged = dialog.entries();
    for (auto it = arranged.cbegin(); it != arranged.cend(); ++it)
        m_data->removeEntry(it.key().key);
    // Stored again in the new order: the first takes the bare word, the
    // others 1, 2, ... as they come. Custom pictures keep the wordlist they
    // were recorded as coming from.
    for (auto it = arranged.cbegin(); it != arranged.cend(); ++it) {
        const WWordlistEntry& entry = it.value().second;
        addEntry(entry, QUuid(m_data->backupWordlistId(entry.uuid().toString())), true);
    }
    return true;
}

void WAbstractWordlistBrowser::edit()
{
    WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer();
    if (!previewer)
        return;
    if (!m_editModified) {
        QMessageBox::information(this, tr("Unable to Edit"),
                                 tr("The Edit button is not toggled to\nred so there is nothing to edit."));
        return;
    }
    previewer->editedWord();
    previewer->commitWord();
    WWordlistEntry entry = previewer->entry();
    if (entry.word().isEmpty()) {
        QMessageBox::information(this, tr("Unable to Edit"), tr("The word entry in the previewer must not be empty."));
        return;
    }
    if (!wordIsValid(entry.word())) {
        QMessageBox::information(this, tr("Illegal punctuations"), tr("Trailing punctuations are not allowed."));
        return;
    }
    // Only the entry being edited is replaced, whatever else is selected:
    // the one whose identifier the previewer shows, else the current row.
    QString key;
    for (const QString& k : m_data->keys())
        if (m_data->entry(k).second.uuid() == entry.uuid())
            key = k;
    if (key.isEmpty())
        key = currentKey();
    const PreviewerPause pause(this);
    entry.setWord(entry.word().toLower());
    const WResourceDataKey old(key);
    if (!key.isEmpty() && old.word == entry.word()) {
        // The same word keeps its key and number.
        entry.setPriority(old.number);
        m_data->insertEntry(key, qMakePair(keyOf(entry.word(), old.number), entry));
    } else {
        if (!key.isEmpty()) {
            m_data->removeEntry(key);
            renumberWord(old.word);
        }
        storeUnderNextKey(entry);
        key.clear();
        for (int n = 0; m_data->contains(keyOf(entry.word(), n)); ++n)
            key = keyOf(entry.word(), n);
    }
    setEditModified(false);
    rebuildModel(key);
}

void WAbstractWordlistBrowser::removeAllEntries()
{
    const PreviewerPause pause(this);
    m_data->clearEntries();
    m_model->setStringList({});
    m_browserControl->setEntriesCount(0);
    setEditModified(false);
    m_data->setModified(false);
}

int WAbstractWordlistBrowser::resourceOpenState() const
{
    return m_data->wordlistId().isNull() ? 0 : 1;
}

void WAbstractWordlistBrowser::setFileName(const QString& name) { m_browserControl->setFileName(name); }
QString WAbstractWordlistBrowser::fileName() const { return m_browserControl->fileName(); }
void WAbstractWordlistBrowser::setFolder(const QString& folder) { m_browserControl->setFolder(folder); }
QString WAbstractWordlistBrowser::folder() const { return m_browserControl->folder(); }
void WAbstractWordlistBrowser::setEntriesCount(int count) { m_browserControl->setEntriesCount(count); }
int WAbstractWordlistBrowser::entriesCount() const { return m_browserControl->entriesCount(); }

void WAbstractWordlistBrowser::setLastChange(const QDateTime& when)
{
    m_browserControl->setLastChange(when);
}

void WAbstractWordlistBrowser::setWordlistContext(int context)
{
    m_browserControl->setWordlistContext(context);
}

void WAbstractWordlistBrowser::setWordlistId(const QUuid& id)
{
    m_data->setWordlistId(id);
}

QUuid WAbstractWordlistBrowser::wordlistId() const
{
    return m_data->wordlistId();
}

void WAbstractWordlistBrowser::retargetBackupIds()
{
    QMap<QString, QString> ids;
    for (const QString& entry : m_data->backupEntryIds())
        ids.insert(entry, m_data->wordlistId().toString());
    m_data->setContents(m_data->wordlistId(), m_data->entries(), ids);
}

void WAbstractWordlistBrowser::clean()
{
    resetView();
    m_data->reset();
    m_browserControl->setEntriesCount(0);
    m_browserControl->setFileName(QString());
    m_browserControl->setFolder(QString());
    m_browserControl->setLastChange(QDateTime());
}

void WAbstractWordlistBrowser::newWordlist(bool promptSaveChanges)
{
    if (promptSaveChanges && isModified()) {
        const auto answer = QMessageBox::warning(this, tr("Changes found"),
                                                 tr("Would you like to save before starting a new wordlist?"),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer == QMessageBox::Yes) {
            if (browserController())
                browserController()->saveWordlist(m_data, this);
            return;
        }
    }
    const PreviewerPause pause(this);
    clean();
    if (browserController())
        browserController()->cleanPreviewerAfterOpen(this);
    m_data->setModified(false);
}

void WAbstractWordlistBrowser::openWordlist()
{
    if (isModified()) {
        const auto answer = QMessageBox::warning(this, tr("Changes found"),
                                                 tr("Would you like to save before opening a wordlist?"),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer == QMessageBox::Yes) {
            if (browserController())
                browserController()->saveWordlist(m_data, this);
            return;
        }
    }
    if (browserController())
        browserController()->openResource(this);
}

void WAbstractWordlistBrowser::saveWordlist()
{
    if (browserController())
        browserController()->saveWordlist(m_data, this);
}

void WAbstractWordlistBrowser::saveAsWordlist()
{
    if (browserController())
        browserController()->saveToTykf(m_data, this);
}

bool WAbstractWordlistBrowser::mayImport()
{
    if (!isModified())
        return true;
    // An import replaces the pane's wordlist, as New and Open do, and asks
    // as they do; it may also be called off.
    QMessageBox box(QMessageBox::Warning, tr("Changes found"), tr("Would you like to save before importing a wordlist?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    if (answer == QMessageBox::Yes) {
        if (browserController())
            browserController()->saveWordlist(m_data, this);
        return false;
    }
    return answer == QMessageBox::No;
}

void WAbstractWordlistBrowser::importTyk()
{
    if (browserController() && mayImport())
        browserController()->importTyk(this);
}

void WAbstractWordlistBrowser::importMox()
{
    if (browserController() && mayImport())
        browserController()->importMox(this);
}

void WAbstractWordlistBrowser::exportTyk()
{
    if (browserController())
        browserController()->exportTyk(m_data, this, true, QString());
}

void WAbstractWordlistBrowser::exportMox()
{
    if (browserController())
        browserController()->exportMox(m_data, this, true, QString());
}

void WAbstractWordlistBrowser::exportTxt()
{
    if (browserController())
        browserController()->exportTxt(m_data, this);
}

void WAbstractWordlistBrowser::saveWordlistAsync()
{
    if (!browserController())
        return;
    connect(browserController(), &WHoardlineUserEventManager::asyncSaveCompleted, this,
            &WAbstractWordlistBrowser::asyncSaveDone, Qt::UniqueConnection);
    browserController()->saveWordlist(m_data, this);
}

void WAbstractWordlistBrowser::asyncSaveDone()
{
    if (browserController())
        disconnect(browserController(), &WHoardlineUserEventManager::asyncSaveCompleted, this,
                   &WAbstractWordlistBrowser::asyncSaveDone);
    newWordlist(true);
}

#include "moc_WAbstractWordlistBrowser.cpp"
