/*
 * Edits a tray's look, name and notes. The constructor puts a copy in the preview,
 * dialogInitialise() builds the two tabs and fills them from the real tray, and accept() validates
 * the name before it changes anything. Name and notes are read from the identity tab, while the
 * look is read from the preview. With a null drawable, a derived dialog has to set target and
 * preview itself.
 */
#include "WTrayConfigurationDialog.h"

#include "WEnvironment.h"
#include "WFrameAppearanceWidget.h"
#include "WFramePreviewWidget.h"
#include "WCmdSetStackableName.h"
#include "WCmdSetStackableNotes.h"
#include "WStackStore.h"
#include "WStackableIdentityWidget.h"
#include "WTray.h"
#include "WTrayCell.h"

WTrayConfigurationDialog::WTrayConfigurationDialog(WDrawable* drawable, QWidget* parent)
    : WFrameConfigurationDialog(parent)
{
    setOkButtonText(tr("Apply Changes"));
    setWindowTitle(tr("Edit tray"));
    setPreviewWidget(new WFramePreviewWidget);
    setDefaultButtonsVisible(false);
    m_targetTray = qobject_cast<WTray*>(drawable);
    if (!drawable)
        return;
    WDrawable* copied = copyForPreview(drawable);
    if (auto* tray = qobject_cast<WTray*>(copied)) {
        // The preview shows the empty tray.
        const QList<QPointer<WDrawable>> children = tray->childDrawables();
        // The loop runs over its own list of QPointers, so deleting a child neither disturbs the
        // iteration nor leaves a dangling entry. Children that are not tray cells stay.
        for (const QPointer<WDrawable>& child : children) {
            if (qobject_cast<WTrayCell*>(child.data()))
                delete child.data();
        }
        setPreviewDrawable(tray);
    } else {
        delete copied;
    }
}

WTrayConfigurationDialog::~WTrayConfigurationDialog()
{
    delete m_appearance.data();
    delete m_identity.data();
}

void WTrayConfigurationDialog::addPropertiesTabs()
{
    auto* preview = qobject_cast<WFramePreviewWidget*>(previewWidget());
    m_appearance = new WFrameAppearanceWidget;
    m_appearance->setCellPropertiesShown(false);
    addPropertiesTab(m_appearance, tr("Appearance"));
    connectAppearance(m_appearance, preview);
    m_identity = new WStackableIdentityWidget;
    addPropertiesTab(m_identity, tr("Tray Info"));
    if (preview) {
        // Typed names and notes go straight to the preview widget, without touching the target
        // tray.
        connect(m_identity, &WStackableIdentityWidget::nameChanged, preview, &WFramePreviewWidget::setName);
        connect(m_identity, &WStackableIdentityWidget::notesChanged, preview, &WFramePreviewWidget::setNotes);
    }
}

void WTrayConfigurationDialog::dialogInitialise()
{
    if (!qobject_cast<WFramePreviewWidget*>(previewWidget()) || !m_targetTray)
        return;
    // Has to come first: it creates the two widgets that are filled below.
    addPropertiesTabs();
    m_appearance->setValuesFromFrame(m_targetTray, true);
    m_identity->setValuesFromStackable(m_targetTray);
}

void WTrayConfigurationDialog::accept()
{
    WEnvironment* environment = WEnvironment::current();
    // With no tray, environment or identity tab there is nothing to apply, so the dialog closes as
    // accepted without changes.
    if (!m_targetTray || !environment || !m_identity) {
        QDialog::accept();
        return;
    }
    const QString name = m_identity->name();
    // A refused name keeps the dialog open. The check stands before macroBegin(), so this return
    // cannot leave a macro open.
    if (!environment->stackStore().validateStackableName(name, m_targetTray))
        return;
    macroBegin(tr("edit tray properties"));
    // Name and notes each get a command only if they differ from the tray's present values, so an
    // unchanged name adds no step to the macro.
    if (name != m_targetTray->displayName())
        emit doAction(named(new nsCmdContainer::WCmdSetStackableName(m_targetTray, name), tr("tray name")));
    if (m_identity->notes() != m_targetTray->notes())
        emit doAction(
            named(new nsCmdContainer::WCmdSetStackableNotes(m_targetTray, m_identity->notes()), tr("tray notes")));
    if (auto* preview = qobject_cast<WTray*>(previewWidget() ? previewWidget()->drawable() : nullptr))
        copyCellProperties(preview, m_targetTray);
    macroEnd();
    QDialog::accept();
}

void WTrayConfigurationDialog::reject() { QDialog::reject(); }

WTray* WTrayConfigurationDialog::targetTray() const { return m_targetTray; }

WFrameAppearanceWidget* WTrayConfigurationDialog::appearanceWidget() const { return m_appearance; }

WStackableIdentityWidget* WTrayConfigurationDialog::advancedWidget() const { return m_identity; }

#include "moc_WTrayConfigurationDialog.cpp"
