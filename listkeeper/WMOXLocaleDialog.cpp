/*
 * Offers locales by country name and keeps the code that belongs to the chosen one. Each combo box
 * item carries its code as item data, and onSelect() copies it to m_selected when the row changes
 * or is picked. The code changes on selection and not on OK, so a caller has to look at the
 * dialog's result before using it.
 */
#include "WMOXLocaleDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QShowEvent>
#include <QVBoxLayout>

QStringList WMOXLocaleDialog::localeCodes()
{
    // The order must match the names in the constructor, which are paired with these by index:
    // "ger" and Germany are both at 5.
    return {QStringLiteral("English"), QStringLiteral("usa"), QStringLiteral("dan"), QStringLiteral("fin"),
            QStringLiteral("fra"),     QStringLiteral("ger"), QStringLiteral("nld"), QStringLiteral("nor"),
            QStringLiteral("ptg"),     QStringLiteral("esp"), QStringLiteral("sve"), QStringLiteral("he")};
}

WMOXLocaleDialog::WMOXLocaleDialog(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WMOXLocaleDialogClass"));
    setWindowTitle(tr("MOX locale selection"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Please select a locale for your exported MOX wordlist."), this));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Locale selection"), this));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("comboBox"));
    row->addWidget(m_combo);
    layout->addLayout(row);
    const QStringList names = {tr("UK"),          tr("USA"),    tr("Denmark"),  tr("Finland"),
                               tr("France"),      tr("Germany"), tr("Netherlands"), tr("Norway"),
                               tr("Portugal"),    tr("Spain"),  tr("Sweden"),   tr("Hebrew")};
    const QStringList codes = localeCodes();
    for (int i = 0; i < names.size(); ++i)
        m_combo->addItem(QIcon(), names.at(i), codes.at(i));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Connected after the items are added, so filling the box does not call onSelect(); until then
    // m_selected has its initial "English", the code of row 0.
    connect(m_combo, &QComboBox::currentIndexChanged, this, &WMOXLocaleDialog::onSelect);
    connect(m_combo, &QComboBox::activated, this, &WMOXLocaleDialog::onSelect);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WMOXLocaleDialog::onSelect(int index)
{
    // A combo box reports -1 when it has no current row; m_selected then keeps its earlier code.
    if (index < 0) {
        QMessageBox::critical(this, tr("Error - MOX locale selection"),
                              tr("Unexpected error encountered.\nInvalid locale setting.\nDo not attempt to export."));
        return;
    }
    m_selected = m_combo->itemData(index).toString();
}

void WMOXLocaleDialog::showEvent(QShowEvent* event)
{
    // A spontaneous event comes from the window system, as when a minimised window is restored,
    // and must not undo the user's choice.
    if (!event->spontaneous())
        m_combo->setCurrentIndex(0);
    WDialogBase::showEvent(event);
}

#include "moc_WMOXLocaleDialog.cpp"
