/*
 * Puts a single CFrameAppearance page in a tab above accept and cancel buttons; it neither loads
 * nor applies a format itself, so the caller sets one through Page() and reads it back once the
 * dialog is accepted.
 */
#include "CFrameProperties.h"
#include "CFrameAppearance.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CFrameProperties::CFrameProperties(QWidget* parent)
    : QDialog(parent), m_pPage(new CFrameAppearance)
{
    setWindowTitle(QStringLiteral("Establecer Formato del Marco"));
    auto* tabs = new QTabWidget;
    // The page was created without a parent; adding it here gives it to the tab widget, which then
    // deletes it.
    tabs->addTab(m_pPage, QStringLiteral("Formato de Marco"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

#include "moc_CFrameProperties.cpp"
