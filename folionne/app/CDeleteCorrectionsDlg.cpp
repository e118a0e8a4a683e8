/*
 * Lists the speller's user words and removes the chosen one from both the speller and the list.
 * The list is filled once, in the constructor, and afterwards kept in step by hand, so words added
 * to the speller while the dialog is open do not appear. The speller is not owned and must outlive
 * the dialog.
 */
#include "CDeleteCorrectionsDlg.h"
#include "CSpeller.h"

#include <QCollator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

CDeleteCorrectionsDlg::CDeleteCorrectionsDlg(CSpeller* speller, QWidget* parent)
    : QDialog(parent), m_pSpeller(speller)
{
    setWindowTitle(TitleText());
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Saltar a")), 0, 0);
    m_jumpTo = new QLineEdit;
    m_jumpTo->setObjectName(QStringLiteral("jumpTo"));
    grid->addWidget(m_jumpTo, 0, 1);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("userWords"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->addWidget(m_list, 1, 0, 1, 2);
    auto* remove = new QPushButton(QStringLiteral("Borrar"));
    remove->setObjectName(QStringLiteral("delete"));
    // Without this, Enter in the jump field could press "Borrar" and delete the selected word.
    remove->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Cerrar"));
    close->setObjectName(QStringLiteral("close"));
    close->setAutoDefault(false);
    grid->addWidget(remove, 0, 2);
    grid->addWidget(close, 1, 2, Qt::AlignTop);
    connect(remove, &QPushButton::clicked, this, &CDeleteCorrectionsDlg::OnDelete);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_jumpTo, &QLineEdit::textEdited, this, &CDeleteCorrectionsDlg::OnChangeJumpTo);
    fill();
}

void CDeleteCorrectionsDlg::fill()
{
    m_list->clear();
    if (!m_pSpeller || !m_pSpeller->IsOpen())
        return;
    QStringList words = m_pSpeller->ListUserWords();
    // In Spanish alphabetical order, letter case aside, whatever the
    // desktop's language.
    QCollator order{QLocale(QLocale::Spanish, QLocale::Spain)};
    order.setCaseSensitivity(Qt::CaseInsensitive);
    // Words that differ in letter case alone compare equal; the stable sort leaves them in the
    // order the speller gave.
    std::stable_sort(words.begin(), words.end(), [&order](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
    m_list->addItems(words);
}

QStringList CDeleteCorrectionsDlg::Words() const
{
    QStringList words;
    for (int i = 0; i < m_list->count(); ++i)
        words << m_list->item(i)->text();
    return words;
}

void CDeleteCorrectionsDlg::OnDelete()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected() || !m_pSpeller)
        return;
    // The speller goes first because the text is read from the item, which is destroyed next:
    // takeItem() hands its ownership to the caller.
    m_pSpeller->RemoveUserWord(item->text());
    delete m_list->takeItem(m_list->row(item));
    // Taking a row out can make a neighbour current. Clearing that means a second press of
    // "Borrar" removes nothing until a word is chosen again.
    m_list->clearSelection();
    m_list->setCurrentRow(-1);
}

void CDeleteCorrectionsDlg::OnChangeJumpTo(const QString& text)
{
    for (int i = 0; i < m_list->count(); ++i) {
        // An emptied field matches the first row, since every word starts with an empty text.
        // Without a match the selection stays as it was.
        if (m_list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            m_list->setCurrentRow(i);
            m_list->scrollToItem(m_list->item(i));
            return;
        }
    }
}

#include "moc_CDeleteCorrectionsDlg.cpp"
