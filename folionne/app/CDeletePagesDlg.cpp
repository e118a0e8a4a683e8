/*
 * Asks for the first and last page of a range to delete and hands both back as text; it deletes
 * nothing itself.
 */
#include "CDeletePagesDlg.h"
#include "CInsertPagesDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CDeletePagesDlg::CDeletePagesDlg(QWidget* parent)
    : QDialog(parent), m_from(new QLineEdit), m_to(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Eliminar páginas"));
    CInsertPagesDlg::KeepLeadingDigits(m_from);
    CInsertPagesDlg::KeepLeadingDigits(m_to);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Eliminar desde página:")), 0, 0);
    grid->addWidget(m_from, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("hasta página:")), 1, 0);
    grid->addWidget(m_to, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(CInsertPagesDlg::OkCancel(this));
}

void CDeletePagesDlg::SetPages(const QString& from, const QString& to)
{
    m_from->setText(from);
    m_to->setText(to);
}

// The text comes back unparsed and may be empty, so the caller has to convert it and check that
// both pages exist and are in order.
QString CDeletePagesDlg::FromText() const
{
    return m_from->text();
}

QString CDeletePagesDlg::ToText() const
{
    return m_to->text();
}

#include "moc_CDeletePagesDlg.cpp"
