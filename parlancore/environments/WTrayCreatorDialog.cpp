/*
 * Creates a tray that is its own preview. dialogInitialise() makes it and sets it as the target
 * before the inherited set-up fills the tabs from it. accept() checks the name, takes the tray out
 * of the preview, writes name and notes into it and offers it through newDrawable().
 */
#include "WTrayCreatorDialog.h"

#include "WDrawableWidget.h"
#include "WEnvironment.h"
#include "WFrameAppearanceWidget.h"
#include "WFramePreviewWidget.h"
#include "WStackStore.h"
#include "WStackableIdentityWidget.h"
#include "WTray.h"

WTrayCreatorDialog::WTrayCreatorDialog(QWidget* parent) : WTrayConfigurationDialog(nullptr, parent)
{
    setOkButtonText(tr("Create"));
    setDefaultButtonsVisible(true);
    connect(previewWidget(), &WDialogPreviewWidget::clicked, this, &WTrayCreatorDialog::accept);
    setWindowTitle(tr("Create tray"));
}

WTrayCreatorDialog::~WTrayCreatorDialog() = default;

WDrawable* WTrayCreatorDialog::newDrawable() const { return m_newTray; }

WTray* WTrayCreatorDialog::createPreviewDrawable()
{
    auto* tray = new WTray(this);
    // There is no appearance tab yet when dialogInitialise() calls this, so the tray then keeps
    // the values it was constructed with.
    if (m_appearance)
        m_appearance->updateFrameWithValues(tray);
    QSize size = previewWidget() && previewWidget()->innerWidget() ? previewWidget()->innerWidget()->size()
                                                                    : QSize(200, 200);
    if (size.isEmpty())
        size = QSize(200, 200);
    tray->setGeometry(QRect(QPoint(0, 0), size));
    return tray;
}

void WTrayCreatorDialog::dialogInitialise()
{
    WTray* tray = createPreviewDrawable();
    // The inherited dialogInitialise() returns early without a target, so this must be set before
    // it is called.
    m_targetTray = tray;
    setPreviewDrawable(tray);
    WTrayConfigurationDialog::dialogInitialise();
    WEnvironment* environment = WEnvironment::current();
    // Runs after the inherited call, which creates the identity tab and fills in the tray's own
    // name; the first stack is offered "Home" instead.
    if (environment && m_identity && environment->stackStore().listStacks().isEmpty())
        m_identity->setName(tr("Home"));
}

void WTrayCreatorDialog::accept()
{
    WEnvironment* environment = WEnvironment::current();
    if (!environment || !m_targetTray || !m_identity)
        return;
    const QString name = m_identity->name();
    // Checked before the tray leaves the preview, so after a refusal the user can correct the name
    // and try again.
    if (!environment->stackStore().validateStackableName(name, m_targetTray))
        return;
    auto* tray = qobject_cast<WTray*>(takePreviewDrawable());
    if (!tray)
        return;
    // The tray was created as a child of this dialog and would be destroyed with it.
    tray->setParent(nullptr);
    // A new tray: no undo step of its own.
    tray->setDisplayName(name);
    tray->setNotes(m_identity->notes());
    m_newTray = tray;
    QDialog::accept();
}

void WTrayCreatorDialog::saveDefaults()
{
    if (m_targetTray && !m_targetTray->writeDefaults())
        showSaveDefaultFailurePopup();
}

void WTrayCreatorDialog::loadDefaults()
{
    // A temporary tray receives the stored defaults, so the tray being created is not read into
    // directly.
    WTray scratch(nullptr);
    scratch.readDefaults();
    if (m_appearance)
        m_appearance->setValuesFromFrame(&scratch, false);
}

#include "moc_WTrayCreatorDialog.cpp"
