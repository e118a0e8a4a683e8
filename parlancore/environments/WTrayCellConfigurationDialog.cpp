/*
 * Edits a tray cell through a preview copy. The constructor makes the copy, dialogInitialise()
 * adds the appearance tab and fills it from the real cell, and accept() carries the preview's
 * values over to that cell. A null drawable leaves target and preview unset; a derived dialog then
 * has to supply them before dialogInitialise(), which otherwise does nothing.
 */
#include "WTrayCellConfigurationDialog.h"

#include "WFrameAppearanceWidget.h"
#include "WFramePreviewWidget.h"
#include "WTrayCell.h"

WTrayCellConfigurationDialog::WTrayCellConfigurationDialog(WDrawable* drawable, QWidget* parent)
    : WFrameConfigurationDialog(parent)
{
    setOkButtonText(tr("Apply Changes"));
    setWindowTitle(tr("Edit tray cell"));
    setPreviewWidget(new WFramePreviewWidget);
    setDefaultButtonsVisible(false);
    m_targetCell = qobject_cast<WTrayCell*>(drawable);
    if (!drawable)
        return;
    WDrawable* copied = copyForPreview(drawable);
    if (auto* cell = qobject_cast<WTrayCell*>(copied)) {
        cell->removeSubdocument();
        setPreviewDrawable(cell);
    } else {
        // The preview did not take this copy, so it is freed here.
        delete copied;
    }
}

// If the tab widget has already been destroyed, the QPointer gives null and the delete does
// nothing.
WTrayCellConfigurationDialog::~WTrayCellConfigurationDialog() { delete m_appearance.data(); }

void WTrayCellConfigurationDialog::addPropertiesTabs()
{
    m_appearance = new WFrameAppearanceWidget;
    m_appearance->setCellPropertiesShown(true);
    addPropertiesTab(m_appearance, tr("Appearance"));
    connectAppearance(m_appearance, qobject_cast<WFramePreviewWidget*>(previewWidget()));
}

void WTrayCellConfigurationDialog::dialogInitialise()
{
    if (!qobject_cast<WFramePreviewWidget*>(previewWidget()) || !m_targetCell)
        return;
    addPropertiesTabs();
    m_appearance->setValuesFromFrame(m_targetCell, true);
}

void WTrayCellConfigurationDialog::accept()
{
    // The target is a QPointer: if the cell was deleted while the dialog was open, accepting just
    // closes it.
    if (m_targetCell) {
        macroBegin(tr("edit cell properties"));
        if (auto* preview = qobject_cast<WTrayCell*>(previewWidget() ? previewWidget()->drawable() : nullptr)) {
            copyCellProperties(preview, m_targetCell);
            setPropertyIfChanged(m_targetCell, "internalSpace", preview->internalSpace(), tr("internal margin"));
            setPropertyIfChanged(m_targetCell, "linkedBgColor", preview->linkedBgColor(), tr("linked cells colour"));
        }
        // Outside the preview check, so that a begun macro is ended even when there is no preview
        // cell.
        macroEnd();
    }
    QDialog::accept();
}

void WTrayCellConfigurationDialog::reject() { QDialog::reject(); }

WTrayCell* WTrayCellConfigurationDialog::targetCell() const { return m_targetCell; }

WFrameAppearanceWidget* WTrayCellConfigurationDialog::appearanceWidget() const { return m_appearance; }

#include "moc_WTrayCellConfigurationDialog.cpp"
