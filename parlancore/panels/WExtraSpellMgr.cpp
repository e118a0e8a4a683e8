/*
 * Lets the user edit a table of misspellings and suggestions and writes it back to the speller in
 * one go. The constructor copies the speller's two parallel lists into table rows; from then on
 * the fields and buttons change only the table, with the misspelled-word field naming the row that
 * Add and Delete act on. accept() rebuilds both lists from the table and saves them, so until then
 * the speller stays as it was.
 */
#include "WExtraSpellMgr.h"

#include "WExtraSpeller.h"
#include "WServiceRegistry.h"
#include "WSpeller.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// A null speller falls back to the registered WSpeller, which is used only if it is a
// WExtraSpeller. Otherwise m_speller stays null, the table starts empty and accept() just closes
// the dialog.
WExtraSpellMgr::WExtraSpellMgr(QWidget* parent, WExtraSpeller* speller)
    : WDialogBase(parent)
    , m_speller(speller ? speller : qobject_cast<WExtraSpeller*>(WServiceRegistry::get<WSpeller>()))
{
    setObjectName(QStringLiteral("WExtraSpellMgrClass"));
    resize(413, 463);
    setWindowTitle(tr("Edit spelling suggestions"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("1. Enter the misspelling, e.g. wheather"), this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label);
    m_misspelled = new QLineEdit(this);
    m_misspelled->setObjectName(QStringLiteral("misspelledWord"));
    layout->addWidget(m_misspelled);
    auto* label2 = new QLabel(tr("2. Enter the suggestions for this word. Separate each suggestion with a comma. "
                                 "e.g. weather, whether"),
                              this);
    label2->setObjectName(QStringLiteral("label_2"));
    label2->setWordWrap(true);
    layout->addWidget(label2);
    m_suggestions = new QLineEdit(this);
    m_suggestions->setObjectName(QStringLiteral("suggestionList"));
    layout->addWidget(m_suggestions);
    auto* addRow = new QHBoxLayout;
    auto* label3 = new QLabel(tr("3. Click the add button to add to the list"), this);
    label3->setObjectName(QStringLiteral("label_3"));
    addRow->addWidget(label3);
    auto* add = new QPushButton(tr("Add"), this);
    add->setObjectName(QStringLiteral("addButton"));
    addRow->addWidget(add);
    layout->addLayout(addRow);
    m_entries = new QTableWidget(0, 2, this);
    m_entries->setObjectName(QStringLiteral("entryList"));
    m_entries->setHorizontalHeaderLabels({tr("error"), tr("possible suggestions")});
    m_entries->setSelectionMode(QAbstractItemView::SingleSelection);
    m_entries->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_entries->horizontalHeader()->setStretchLastSection(true);
    m_entries->verticalHeader()->hide();
    layout->addWidget(m_entries);
    auto* jumpRow = new QHBoxLayout;
    auto* label4 = new QLabel(tr("Jump to"), this);
    label4->setObjectName(QStringLiteral("label_4"));
    jumpRow->addWidget(label4);
    m_jumpTo = new QLineEdit(this);
    m_jumpTo->setObjectName(QStringLiteral("jumpTo"));
    jumpRow->addWidget(m_jumpTo);
    layout->addLayout(jumpRow);
    auto* buttons = new QHBoxLayout;
    auto* done = new QPushButton(tr("Done"), this);
    done->setObjectName(QStringLiteral("doneButton"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* remove = new QPushButton(tr("Delete"), this);
    remove->setObjectName(QStringLiteral("deleteButton"));
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(done);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    if (m_speller) {
        const QStringList& words = m_speller->extraSpell();
        const QList<QStringList>& suggestions = m_speller->extraSuggest();
        m_entries->setRowCount(int(words.size()));
        for (int i = 0; i < words.size(); ++i) {
            m_entries->setItem(i, 0, new QTableWidgetItem(words.at(i)));
            // The two lists are matched by index; a word with no entry in the second gets an empty
            // suggestion cell. The suggestions weather and whether appear as weather,whether.
            m_entries->setItem(i, 1, new QTableWidgetItem(i < suggestions.size() ? suggestions.at(i).join(',')
                                                                                  : QString()));
        }
        m_entries->sortItems(0, Qt::AscendingOrder);
    }
    connect(add, &QPushButton::clicked, this, &WExtraSpellMgr::addEntry);
    connect(remove, &QPushButton::clicked, this, &WExtraSpellMgr::deleteEntry);
    connect(done, &QPushButton::clicked, this, &WExtraSpellMgr::accept);
    connect(cancel, &QPushButton::clicked, this, &WExtraSpellMgr::reject);
    connect(m_jumpTo, &QLineEdit::textChanged, this, &WExtraSpellMgr::jumpTo);
    connect(m_entries, &QTableWidget::cellPressed, this, &WExtraSpellMgr::cellClicked);
}

WExtraSpellMgr::~WExtraSpellMgr() = default;

// Compares with case and takes the first match, so of two rows with the same misspelling only the
// upper one is found.
int WExtraSpellMgr::rowOfMisspelling(const QString& text) const
{
    for (int r = 0; r < m_entries->rowCount(); ++r) {
        const QTableWidgetItem* item = m_entries->item(r, 0);
        if (item && item->text() == text)
            return r;
    }
    return -1;
}

// Copies the pressed row into the two fields, so its suggestions can be edited and added again, or
// the row deleted, without retyping the misspelling.
void WExtraSpellMgr::cellClicked(int row, int)
{
    if (row < 0 || row >= m_entries->rowCount())
        return;
    m_misspelled->setText(m_entries->item(row, 0) ? m_entries->item(row, 0)->text() : QString());
    m_suggestions->setText(m_entries->item(row, 1) ? m_entries->item(row, 1)->text() : QString());
}

// Adds a row only for a new misspelling; for a known one the suggestions in its row are replaced.
// With a row for wheather present, adding Wheather makes a second row, since case counts.
void WExtraSpellMgr::addEntry()
{
    int row = rowOfMisspelling(m_misspelled->text());
    if (row < 0) {
        row = m_entries->rowCount();
        m_entries->insertRow(row);
        // insertRow() leaves the cells without items, so both are created here for the setText()
        // calls below.
        m_entries->setItem(row, 0, new QTableWidgetItem);
        m_entries->setItem(row, 1, new QTableWidgetItem);
    }
    m_entries->item(row, 0)->setText(m_misspelled->text());
    m_entries->item(row, 1)->setText(m_suggestions->text());
    m_entries->sortItems(0, Qt::AscendingOrder);
    m_entries->clearSelection();
    // Sorting may have moved the row, so its number is looked up again before it is selected.
    row = rowOfMisspelling(m_misspelled->text());
    if (row >= 0) {
        m_entries->selectRow(row);
        m_entries->scrollToItem(m_entries->item(row, 0));
    }
}

void WExtraSpellMgr::deleteEntry()
{
    // The row is the one whose misspelling is the text; a suggestion that
    // happens to read the same does not name a row.
    const int row = rowOfMisspelling(m_misspelled->text());
    if (row < 0)
        return;
    m_entries->removeRow(row);
}

// Selects the first row from the top in which either cell starts with the text, ignoring case.
// Typing whe finds the misspelling wheather, but not the suggestions weather,whether, as only the
// start of the whole cell is compared. An emptied field selects the first row, because every
// string starts with the empty one; without a match the selection stays cleared.
void WExtraSpellMgr::jumpTo(const QString& match)
{
    m_entries->clearSelection();
    for (int r = 0; r < m_entries->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = m_entries->item(r, c);
            if (item && item->text().startsWith(match, Qt::CaseInsensitive)) {
                m_entries->selectRow(r);
                m_entries->scrollToItem(item);
                return;
            }
        }
}

void WExtraSpellMgr::accept()
{
    if (m_speller) {
        m_speller->extraSpell().clear();
        m_speller->extraSuggest().clear();
        for (int r = 0; r < m_entries->rowCount(); ++r) {
            const QTableWidgetItem* word = m_entries->item(r, 0);
            const QTableWidgetItem* list = m_entries->item(r, 1);
            // A row without a misspelling, such as one added with an empty field, is not saved.
            if (!word || word->text().isEmpty())
                continue;
            QStringList suggestions;
            // Splits at commas, trims each piece and skips blank ones: "weather, , whether" gives
            // weather and whether.
            for (const QString& piece : (list ? list->text() : QString()).split(QLatin1Char(',')))
                if (!piece.trimmed().isEmpty())
                    suggestions << piece.trimmed();
            // Both lists grow together, even when a word has no suggestions, so that an index
            // names the same word in each.
            m_speller->extraSpell() << word->text();
            m_speller->extraSuggest() << suggestions;
        }
        m_speller->saveExtraSpell();
    }
    WDialogBase::accept();
}

#include "moc_WExtraSpellMgr.cpp"
