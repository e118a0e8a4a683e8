/*
 * Lets the user choose one wordlist and keeps the choice for the caller. fillWordlists stores the
 * identifier and context on each list item, accept copies them from the chosen item into the
 * members, and selectedWordlist hands those out after the dialog has closed. Cancelling resets
 * them.
 */
#include "WWordlistPicker.h"

#include "WWordlistInfoList.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

WWordlistPicker::WWordlistPicker(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WWordlistPickerClass"));
    setWindowTitle(tr("Choose a TYKF file"));
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(tr("Select the word lists that you want to use:"), this);
    layout->addWidget(m_label);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidgetWordlist"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Listed by name, whatever order the store gave them in.
    m_list->setSortingEnabled(true);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &WWordlistPicker::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WWordlistPicker::reject);
    // A double click takes the same way as OK, including its check for a selection.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &WWordlistPicker::accept);
    layout->addWidget(buttons);
    resize(360, 400);
}

void WWordlistPicker::fillWordlists(const WWordlistInfoList& list)
{
    m_list->clear();
    for (int i = 0; i < list.size(); ++i) {
        const WWordlistInfo& info = list.at(i);
        auto* item = new QListWidgetItem(info.name(), m_list);
        // The data sits on the item itself, so it stays with its name however sorting moves the
        // row. accept reads the same two roles.
        item->setData(Qt::UserRole, info.uuid());
        item->setData(Qt::UserRole + 1, int(info.context()));
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void WWordlistPicker::setLabelText(const QString& text)
{
    m_label->setText(text);
}

void WWordlistPicker::accept()
{
    QListWidgetItem* item = m_list->currentItem();
    // An item can be current without being selected, so both are checked; the dialog stays open
    // after the message.
    if (!item || !item->isSelected()) {
        QMessageBox::information(this, tr("Unable to proceed"), tr("You must select a wordlist."));
        return;
    }
    m_id = item->data(Qt::UserRole).toUuid();
    m_name = item->text();
    m_context = WWordlistInfo::Context(item->data(Qt::UserRole + 1).toInt());
    // Closing comes last, so whoever is told of the acceptance already finds the choice stored.
    WDialogBase::accept();
}

void WWordlistPicker::reject()
{
    // Also drops a choice left from an earlier accept of the same dialog.
    m_id = QUuid();
    m_name.clear();
    m_context = WWordlistInfo::Other;
    WDialogBase::reject();
}

void WWordlistPicker::selectedWordlist(QUuid& id, QString& name, WWordlistInfo::Context& context) const
{
    id = m_id;
    name = m_name;
    context = m_context;
}

#include "moc_WWordlistPicker.cpp"
