/*
 * Carries two panel settings from an environment into a selector widget and, on acceptance, back
 * again. The constructor loads them and accept() stores them; rejecting bypasses both. The
 * environment is held weakly, so if it goes while the dialog is open, accepting just closes the
 * dialog.
 */
#include "WSidePanelSelectorDialog.h"

#include "WEnvironment.h"
#include "WSidePanelSelectorWidget.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

WSidePanelSelectorDialog::WSidePanelSelectorDialog(QWidget* parent, WEnvironment* environment)
    : QDialog(parent), m_selector(new WSidePanelSelectorWidget(this)), m_environment(environment)
{
    setObjectName(QStringLiteral("WSidePanelSelectorDialogClass"));
    setWindowTitle(tr("Side Panel Configuration"));
    resize(396, 127);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(9, 9, 9, 9);
    m_selector->setObjectName(QStringLiteral("selectorWidget"));
    column->addWidget(m_selector);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &WSidePanelSelectorDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Without an environment the selector keeps its own starting state, with both panels ticked.
    if (m_environment) {
        m_selector->setShowSymbolChooser(m_environment->displaySymbolChooserOnRun());
        m_selector->setShowGraphicBrowser(m_environment->displayGraphicBrowserOnRun());
    }
}

WSidePanelSelectorDialog::~WSidePanelSelectorDialog() = default;

void WSidePanelSelectorDialog::accept()
{
    if (m_environment) {
        m_environment->setDisplaySymbolChooserOnRun(m_selector->showSymbolChooser());
        m_environment->setDisplayGraphicBrowserOnRun(m_selector->showGraphicBrowser());
    }
    // Comes last, so that the environment already holds the new values when the dialog reports
    // that it was accepted.
    QDialog::accept();
}

#include "moc_WSidePanelSelectorDialog.cpp"
