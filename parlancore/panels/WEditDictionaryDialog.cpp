/*
 * Edits the speller's custom words through a list that mirrors them. The list is filled once, in
 * the constructor; after that each confirmed addition or removal goes to the speller first and
 * then to the matching row, so the two stay in step without reading the words again. checkButtons
 * follows the selection and the typed text to enable Add and Delete. The Close button ends in
 * accept, which has spelling errors refreshed before the dialog goes.
 */
#include "WEditDictionaryDialog.h"

#include "WLineSelectItemDelegate.h"
#include "WRuntimeFunctions.h"
#include "WServiceRegistry.h"
#include "WSpeller.h"
#include "WUserEventManager.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// The speller is not owned. The QPointer turns null if it is destroyed while the dialog is open,
// which is why each use tests it first; without one, the dialog changes just its own list.
WEditDictionaryDialog::WEditDictionaryDialog(QWidget* parent, WSpeller* speller)
    : WDialogBase(parent), m_speller(speller ? speller : WServiceRegistry::get<WSpeller>())
{
    setObjectName(QStringLiteral("WEditDictionaryDialogClass"));
    resize(365, 393);
    setWindowTitle(tr("Edit your custom dictionary"));
    auto* grid = new QGridLayout(this);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listSpellings"));
    m_list->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 10));
    m_list->setItemDelegate(new WLineSelectItemDelegate(m_list));
    grid->addWidget(m_list, 0, 0, 3, 1);

    auto* addGroup = new QGroupBox(tr("Add a word"), this);
    addGroup->setObjectName(QStringLiteral("groupBox"));
    auto* addLayout = new QGridLayout(addGroup);
    m_addWord = new QLineEdit(addGroup);
    m_addWord->setObjectName(QStringLiteral("addWordEdit"));
    m_add = new QPushButton(tr("Add"), addGroup);
    m_add->setObjectName(QStringLiteral("addButton"));
    addLayout->addWidget(m_addWord, 0, 0, 1, 2);
    addLayout->addWidget(m_add, 1, 0);
    addLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    grid->addWidget(addGroup, 0, 1);

    auto* deleteGroup = new QGroupBox(tr("Delete selected words"), this);
    deleteGroup->setObjectName(QStringLiteral("groupBox_2"));
    auto* deleteLayout = new QHBoxLayout(deleteGroup);
    m_delete = new QPushButton(tr("Delete"), deleteGroup);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    deleteLayout->addWidget(m_delete);
    deleteLayout->addStretch();
    grid->addWidget(deleteGroup, 1, 1);
    grid->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);

    auto* jumpRow = new QHBoxLayout;
    auto* jumpLabel = new QLabel(tr("Jump to"), this);
    jumpLabel->setObjectName(QStringLiteral("label"));
    m_jumpTo = new QLineEdit(this);
    m_jumpTo->setObjectName(QStringLiteral("jumpTo"));
    jumpRow->addWidget(jumpLabel);
    jumpRow->addWidget(m_jumpTo);
    grid->addLayout(jumpRow, 3, 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttons, 4, 0, 1, 2);

    if (m_speller) {
        QStringList words;
        m_speller->customWords(words);
        m_list->addItems(words);
    }

    connect(buttons, &QDialogButtonBox::accepted, this, &WEditDictionaryDialog::accept);
    // A Close button has the reject role, so the box emits rejected for it. Routing that to accept
    // is what makes closing refresh the spelling errors.
    connect(buttons, &QDialogButtonBox::rejected, this, &WEditDictionaryDialog::accept);
    connect(m_add, &QPushButton::clicked, this, &WEditDictionaryDialog::addEntry);
    connect(m_delete, &QPushButton::clicked, this, &WEditDictionaryDialog::deleteEntry);
    connect(m_jumpTo, &QLineEdit::textChanged, this, &WEditDictionaryDialog::jumpTo);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &WEditDictionaryDialog::checkButtons);
    connect(m_addWord, &QLineEdit::textChanged, this, &WEditDictionaryDialog::checkButtons);
    // Nothing has been selected or typed yet, so no signal has set the buttons; this call gives
    // them their first state.
    checkButtons();
}

WEditDictionaryDialog::~WEditDictionaryDialog() = default;

void WEditDictionaryDialog::showCritical(const QString& text)
{
    QMessageBox::critical(this, QApplication::applicationName(), text);
}

// Cancel is the default button, so pressing Enter by habit does not confirm.
bool WEditDictionaryDialog::confirm(const QString& text)
{
    return QMessageBox::question(this, QApplication::applicationName(), text,
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

void WEditDictionaryDialog::checkButtons()
{
    // Text that is nothing once punctuation and spaces are stripped keeps Add disabled, in line
    // with the empty check in addEntry.
    m_add->setEnabled(!stripPunctuation(m_addWord->text()).trimmed().isEmpty());
    m_delete->setEnabled(!m_list->selectedItems().isEmpty());
}

void WEditDictionaryDialog::makeCurrent(int row)
{
    // item answers null for a row outside the list, and the call then does nothing.
    if (QListWidgetItem* item = m_list->item(row)) {
        m_list->scrollToItem(item);
        m_list->setCurrentItem(item);
    }
}

void WEditDictionaryDialog::addEntry()
{
    // Words are stored in lower case, so "Paris" is added as "paris".
    const QString word = stripPunctuation(m_addWord->text().trimmed()).toLower();
    if (word.isEmpty())
        return;
    // Case is ignored because words that came from the speller may hold capitals: "paris" is
    // refused when "Paris" is listed, and that row is made current to show it.
    for (int r = 0; r < m_list->count(); ++r) {
        if (m_list->item(r)->text().compare(word, Qt::CaseInsensitive) == 0) {
            showCritical(tr("This word is already in your custom dictionary."));
            m_addWord->clear();
            makeCurrent(r);
            return;
        }
    }
    // The speller is asked after the list has been searched, so a word already listed gets the
    // message about the custom dictionary instead of this one.
    if (m_speller && m_speller->checkWord(word)) {
        showCritical(tr("This word is included in the main dictionary for the current language. "
                        "There is no need to add it to the custom dictionary."));
        m_addWord->clear();
        return;
    }
    QString question = tr("Are you sure you want to add the word \"$(wordToAdd)\" to your custom dictionary?");
    // The placeholder is filled in after translation, so a translated sentence can put the word
    // wherever its grammar needs it.
    question.replace(QLatin1String("$(wordToAdd)"), word);
    if (!confirm(question))
        return;
    if (m_speller)
        m_speller->addWord(word);
    m_list->addItem(word);
    m_addWord->clear();
    // addItem appends and the list is not sorted, so the new word is in the last row.
    makeCurrent(m_list->count() - 1);
}

void WEditDictionaryDialog::deleteEntry()
{
    const int row = m_list->currentRow();
    // With no current item the row is -1, item answers null and nothing is asked.
    QListWidgetItem* item = m_list->item(row);
    if (!item)
        return;
    QString question = tr("Are you sure you want to remove the word \"$(wordToRemove)\" from your custom dictionary?");
    question.replace(QLatin1String("$(wordToRemove)"), item->text());
    if (!confirm(question))
        return;
    // The text is read from the item, so the speller has to be told before the row is deleted.
    if (m_speller)
        m_speller->removeWord(item->text());
    // takeItem gives ownership to the caller; without the delete the item would leak.
    delete m_list->takeItem(row);
    checkButtons();
}

// The first row in list order that begins with the text is selected, ignoring case: with "apple"
// above "apply", typing "appl" stops at "apple". When no row matches, the selection stays empty
// and checkButtons disables Delete.
void WEditDictionaryDialog::jumpTo(const QString& match)
{
    m_list->clearSelection();
    for (int r = 0; r < m_list->count(); ++r) {
        QListWidgetItem* item = m_list->item(r);
        if (item->text().startsWith(match, Qt::CaseInsensitive)) {
            item->setSelected(true);
            m_list->scrollToItem(item);
            return;
        }
    }
}

void WEditDictionaryDialog::accept()
{
    // The words just taught may change which words of the open documents
    // are marked; the user event manager checks them again.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->refreshSpellErrors(true);
    // Override cursors stack, so each one set needs its own restore. It comes before the base
    // accept, so the wait cursor is gone by the time the dialog closes.
    QApplication::restoreOverrideCursor();
    WDialogBase::accept();
}

#include "moc_WEditDictionaryDialog.cpp"
