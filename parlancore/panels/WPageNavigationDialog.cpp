/*
 * Asks for a page number in a spin box and hands it back through the public field m_page. The
 * caller gives the page count with setRange() before showing the dialog, since the constructor
 * starts with a range of 1 to 2. Cancel goes straight to the base class and leaves m_page
 * untouched.
 */
#include "WPageNavigationDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

WPageNavigationDialog::WPageNavigationDialog(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WPageNavigationDialogUI"));
    resize(174, 68);
    setWindowTitle(tr("Go to page"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    m_label = new QLabel(tr("Goto page (1 - 2)"), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_spin = new QSpinBox(this);
    m_spin->setObjectName(QStringLiteral("spinBox"));
    m_spin->setRange(1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_spin, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &WPageNavigationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WPageNavigationDialog::reject);
}

WPageNavigationDialog::~WPageNavigationDialog() = default;

void WPageNavigationDialog::setRange(int pages)
{
    m_label->setText(tr("Go to page (") + QStringLiteral("1") + tr(" - ") + QString::number(pages) + tr(")"));
    // Narrowing the range also clamps the current value: with 2 in the box, a one-page document
    // turns it into 1.
    m_spin->setRange(1, pages);
    // The label's width changes with the number of digits in the page count.
    resize(sizeHint());
}

void WPageNavigationDialog::accept()
{
    m_page = m_spin->value();
    WDialogBase::accept();
}

#include "moc_WPageNavigationDialog.cpp"
