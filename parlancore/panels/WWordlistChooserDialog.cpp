/*
 * Shows topic and symbol set wordlists as two lists of tick boxes and writes the ticked ones back
 * to the local store on OK. The lists start empty: the first show creates a client and asks for
 * the wordlists, and receiveWordlistData fills the lists when the answer comes. Each item carries
 * its identifier and context, which accept reads back. Until accept the store is only read, so
 * Cancel leaves its choice untouched.
 */
#include "WWordlistChooserDialog.h"
#include "WEnvironment.h"

#include "WListKeeper.h"
#include "WLocalWordlistStore.h"
#include "WSymboliserCredentials.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"
#include "WWordlistStoreClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

WWordlistChooserDialog::WWordlistChooserDialog(QWidget* parent, WLocalWordlistStore* store)
    : WDialogBase(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("WWordlistChooserDialogClass"));
    resize(346, 422);
    setWindowTitle(tr("Choose Wordlists"));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(tr("Select the wordlists that you want to use:"), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0, 1, 2);
    // Builds one titled group with a list in it: the group is returned for the layout, and the
    // list is written into the member passed as out.
    auto list = [this](const QString& box, const QString& title, const QString& name, QListWidget*& out) {
        auto* group = new QGroupBox(title, this);
        group->setObjectName(box);
        auto* layout = new QVBoxLayout(group);
        out = new QListWidget(group);
        out->setObjectName(name);
        out->setSelectionMode(QAbstractItemView::MultiSelection);
        layout->addWidget(out);
        return group;
    };
    auto* row = new QHBoxLayout;
    row->addWidget(list(QStringLiteral("topicWordlistGroupBox"), tr("Topic wordlists"),
                        QStringLiteral("topicWordlistWidget"), m_topics));
    row->addWidget(list(QStringLiteral("thirdPartyWordlistGroupBox"), tr("Symbol Set wordlists"),
                        QStringLiteral("thirdPartyWordlistWidget"), m_thirdParty));
    grid->addLayout(row, 1, 0, 1, 2);
    m_moreOptions = new QPushButton(tr("More options..."), this);
    m_moreOptions->setObjectName(QStringLiteral("moreOptionsButton"));
    m_moreOptions->setCheckable(true);
    grid->addWidget(m_moreOptions, 2, 0);
    m_moreOptionsFrame = new QFrame(this);
    m_moreOptionsFrame->setObjectName(QStringLiteral("moreOptionsFrame"));
    m_moreOptionsFrame->setFrameShape(QFrame::Box);
    m_moreOptionsFrame->setFrameShadow(QFrame::Raised);
    auto* frameLayout = new QVBoxLayout(m_moreOptionsFrame);
    m_restricted = new QCheckBox(tr("Show restricted symbols"), m_moreOptionsFrame);
    m_restricted->setObjectName(QStringLiteral("restrictedSymbolsCheckBox"));
    frameLayout->addWidget(m_restricted);
    frameLayout->addStretch();
    grid->addWidget(m_moreOptionsFrame, 3, 0, 1, 2);
    // Hidden to match the unchecked button; from then on the button's toggled signal shows and
    // hides the frame.
    m_moreOptionsFrame->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttons, 4, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &WWordlistChooserDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_moreOptions, &QPushButton::toggled, m_moreOptionsFrame, &QWidget::setVisible);
    connect(m_topics, &QListWidget::itemClicked, this, &WWordlistChooserDialog::slotItemClicked);
    connect(m_thirdParty, &QListWidget::itemClicked, this, &WWordlistChooserDialog::slotItemClicked);
    // The box shows the store's choice from the start; it reaches the store
    // only when the dialog is confirmed.
    if (WLocalWordlistStore* s = this->store())
        m_restricted->setChecked(s->showingSexEdSymbols());
}

WWordlistChooserDialog::~WWordlistChooserDialog() = default;

WLocalWordlistStore* WWordlistChooserDialog::store() const
{
    // The store given to the constructor wins; otherwise the list keeper's current store is looked
    // up on each call, so the answer may change while the dialog is open and may be null.
    if (m_store)
        return m_store;
    WListKeeper* keeper = WListKeeper::mgr();
    return keeper ? keeper->currentWordlistStore() : nullptr;
}

void WWordlistChooserDialog::multipleSelection(bool multiple)
{
    const auto mode = multiple ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection;
    m_topics->setSelectionMode(mode);
    m_thirdParty->setSelectionMode(mode);
}

void WWordlistChooserDialog::showEvent(QShowEvent* event)
{
    // The wordlists are requested only once, so showing the dialog again keeps the ticks already
    // made.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_client = new WWordlistStoreClient(this);
        connect(m_client.data(), &WWordlistStoreClient::enumerateWordlistsComplete, this,
                &WWordlistChooserDialog::receiveWordlistData);
        // Sent after the connection is made, so the answer is not missed however soon it comes.
        m_client->enumerateWordlists(WSymboliserCredentials(), 0);
        // Read again because the setting may have changed since construction.
        if (WLocalWordlistStore* s = store())
            m_restricted->setChecked(s->showingSexEdSymbols());
    }
    WDialogBase::showEvent(event);
}

void WWordlistChooserDialog::receiveWordlistData(const WWordlistInfoList& wordlists, int, bool success,
                                                 const QString&)
{
    // Emptied first, so that a further answer does not list the same wordlists twice.
    m_topics->clear();
    m_thirdParty->clear();
    WLocalWordlistStore* s = store();
    if (!success || !s)
        return;
    const QList<QUuid> chosen = s->getWordlists(WWordlistInfo::Topic) + s->getWordlists(WWordlistInfo::ThirdParty);
    for (const WWordlistInfo& info : wordlists) {
        if (info.context() != WWordlistInfo::Topic && info.context() != WWordlistInfo::ThirdParty)
            continue;
        // Lower case lets the filter below catch "Non-Smart" too, and it is also what the user
        // sees: "Topics/Animals" appears as "animals" once fileName drops the path.
        const QString name = info.name().toLower();
        if (name.contains(QLatin1String("non-smart")))
            continue;
        auto* item = new QListWidgetItem(QFileInfo(name).fileName());
        // accept reads both roles back: the identifier as text, the context as a number.
        item->setData(Qt::UserRole, info.uuid().toString());
        item->setData(Qt::UserRole + 1, int(info.context()));
        // Without ItemIsUserCheckable Qt does not toggle the box itself, so slotItemClicked alone
        // flips it and a click anywhere on the row counts. With that flag a click on the box would
        // flip it twice and leave it as it was.
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(chosen.contains(info.uuid()) ? Qt::Checked : Qt::Unchecked);
        (info.context() == WWordlistInfo::Topic ? m_topics : m_thirdParty)->addItem(item);
    }
}

void WWordlistChooserDialog::slotItemClicked(QListWidgetItem* item)
{
    // sender is the clicked list when a signal calls this slot, and null on a direct call.
    // Clearing the current item keeps the row from staying marked as current.
    if (auto* list = qobject_cast<QListWidget*>(sender()))
        list->setCurrentItem(nullptr);
    if (!item)
        return;
    // A partially checked item matches neither branch and keeps its state.
    if (item->checkState() == Qt::Checked)
        item->setCheckState(Qt::Unchecked);
    else if (item->checkState() == Qt::Unchecked)
        item->setCheckState(Qt::Checked);
}

void WWordlistChooserDialog::accept()
{
    // The matching restore is the last statement; a return added in between would leave the wait
    // cursor in place.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto ticked = [](const QListWidget* list, int context) {
        QList<QUuid> out;
        for (int r = 0; r < list->count(); ++r) {
            const QListWidgetItem* item = list->item(r);
            // Text that is not a valid identifier gives a null QUuid, and such a row is left out.
            const QUuid id(item->data(Qt::UserRole).toString());
            if (item->checkState() == Qt::Checked && !id.isNull() && item->data(Qt::UserRole + 1).toInt() == context)
                out << id;
        }
        return out;
    };
    if (WLocalWordlistStore* s = store()) {
        // Each context gets its complete new list, so a wordlist that was unticked is dropped by
        // being absent from it.
        s->setWordlists(WWordlistInfo::Topic, ticked(m_topics, WWordlistInfo::Topic));
        s->setWordlists(WWordlistInfo::ThirdParty, ticked(m_thirdParty, WWordlistInfo::ThirdParty));
        // Restricted symbols are shown (or no longer shown) only once the
        // choice is confirmed, with the wordlists; Cancel leaves them.
        s->setShowingSexEdSymbols(m_restricted->isChecked());
    }
    // Words of a topic or user wordlist no longer chosen keep their entry,
    // copied into the environment's own wordlist, before the text is
    // looked up again with the new choice.
    if (WEnvironment* environment = WEnvironment::current())
        environment->copyInaccessibleWordlistEntriesToUser();
    // Emitted after the store has been given the new choice and the entries have been copied, so
    // that listeners work from the confirmed state.
    emit wordlistsChanged();
    WDialogBase::accept();
    QApplication::restoreOverrideCursor();
}

#include "moc_WWordlistChooserDialog.cpp"
