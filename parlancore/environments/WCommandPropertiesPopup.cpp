/*
 * Wraps the property browser a command supplies for itself in a modal dialog with Ok and Cancel.
 * Each dataChanged from the command leads to propertyChanged, which asks the command whether it is
 * valid and enables or disables Ok. The dialog works on the command it was handed and restores
 * nothing on Cancel, so the caller must act on the dialog's result.
 */
#include "WCommandPropertiesPopup.h"

#include "QtAbstractPropertyBrowser.h"
#include "WConfigurableUserCommand.h"
#include "WIconProvider.h"
#include "WServiceRegistry.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

WCommandPropertiesPopup::WCommandPropertiesPopup(nsUserCommand::WConfigurableUserCommand* command, QWidget* parent)
    : QDialog(parent), m_command(command), m_frame(new QFrame(this)), m_ok(new QPushButton(tr("Ok"), this))
{
    setObjectName(QStringLiteral("WCommandPropertiesPopupClass"));
    setWindowTitle(tr("Edit action properties"));
    resize(312, 67);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(9, 9, 9, 9);
    m_frame->setObjectName(QStringLiteral("propertiesFrame"));
    m_frame->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_frame);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_ok->setObjectName(QStringLiteral("addButton"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    row->addWidget(m_ok);
    row->addWidget(cancel);
    column->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (auto* icons = WServiceRegistry::get<WIconProvider>())
        m_ok->setIcon(icons->icon(QStringLiteral("command-add")));
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    if (m_command) {
        m_browser = m_command->createPropertyBrowser(m_frame);
        if (m_browser) {
            if (QLayout* l = m_browser->layout())
                l->setContentsMargins(2, 2, 2, 2);
            frameLayout->addWidget(m_browser);
        }
        connect(m_command, &nsUserCommand::WDrawableUserCommand::dataChanged, this,
                &WCommandPropertiesPopup::propertyChanged);
    }
    // No dataChanged has arrived yet, so the first state of Ok is set here; with a null command it
    // is disabled.
    propertyChanged();
}

WCommandPropertiesPopup::~WCommandPropertiesPopup() = default;

void WCommandPropertiesPopup::setOkButtonText(const QString& text) { m_ok->setText(text); }

// A command deleted while the dialog is open reads as null through the QPointer, so Ok is disabled
// here rather than a dead object being asked.
void WCommandPropertiesPopup::propertyChanged() { m_ok->setEnabled(m_command && m_command->isValid()); }

void WCommandPropertiesPopup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // The frame is fitted to its contents on the first show only.
    m_shown = true;
    m_frame->adjustSize();
    propertyChanged();
}

#include "moc_WCommandPropertiesPopup.cpp"
