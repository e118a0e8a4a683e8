/*
 * Creates a tray cell by editing the very object that will be handed over. dialogInitialise()
 * makes the cell, which serves as both target and preview; accept() takes it out of the preview,
 * completes it and publishes it through newDrawable(). Subclasses choose the cell's class and
 * whether it holds text only.
 */
#include "WTrayCellCreatorDialog.h"

#include "WDrawableWidget.h"
#include "WFrameAppearanceWidget.h"
#include "WFramePreviewWidget.h"
#include "WTrayCell.h"

#include <QCheckBox>
#include <QVBoxLayout>

WTrayCellCreatorDialog::WTrayCellCreatorDialog(QWidget* parent) : WTrayCellConfigurationDialog(nullptr, parent)
{
    setOkButtonText(tr("Create"));
    setDefaultButtonsVisible(true);
    connect(previewWidget(), &WDialogPreviewWidget::clicked, this, &WTrayCellCreatorDialog::accept);
}

WTrayCellCreatorDialog::~WTrayCellCreatorDialog() { delete m_sendCommand.data(); }

WDrawable* WTrayCellCreatorDialog::newDrawable() const { return m_newCell; }

QCheckBox* WTrayCellCreatorDialog::sendCommandCheckBox() const { return m_sendCommand; }

void WTrayCellCreatorDialog::addPropertiesTabs()
{
    WTrayCellConfigurationDialog::addPropertiesTabs();
    // Whether the new cell gets its send action, shown on a page of its own.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    m_sendCommand = new QCheckBox(tr("Add a send command to this cell"), page);
    m_sendCommand->setChecked(true);
    column->addWidget(m_sendCommand);
    column->addStretch(1);
    addPropertiesTab(page, tr("Actions"));
}

WTrayCell* WTrayCellCreatorDialog::createPreviewDrawable()
{
    WTrayCell* cell = createNewCell();
    // Null during the first call, because dialogInitialise() makes the cell before the tabs exist.
    if (m_appearance)
        m_appearance->updateFrameWithValues(cell);
    QSize size = previewWidget() && previewWidget()->innerWidget() ? previewWidget()->innerWidget()->size()
                                                                    : QSize(200, 200);
    // isEmpty() is true if either side is zero or less, so 0 x 300 also becomes 200 x 200.
    if (size.isEmpty())
        size = QSize(200, 200);
    cell->setGeometry(QRect(QPoint(0, 0), size));
    return cell;
}

void WTrayCellCreatorDialog::dialogInitialise()
{
    WTrayCell* cell = createPreviewDrawable();
    // Must precede the base call, which returns without adding tabs while there is no target.
    m_targetCell = cell;
    setPreviewDrawable(cell);
    WTrayCellConfigurationDialog::dialogInitialise();
}

void WTrayCellCreatorDialog::accept()
{
    if (!m_targetCell)
        return;
    auto* cell = qobject_cast<WTrayCell*>(takePreviewDrawable());
    if (!cell)
        return;
    // A cell parented to the dialog would be destroyed with it; from here on the caller has to
    // take care of it.
    cell->setParent(nullptr);
    m_newCell = cell;
    cell->createSubdocument(!textOnlyCell());
    // If there is no check box, the cell gets its commands as if the box were ticked.
    if (!m_sendCommand || m_sendCommand->isChecked())
        cell->addDefaultCommands();
    QDialog::accept();
}

void WTrayCellCreatorDialog::saveDefaults()
{
    if (m_targetCell && !m_targetCell->writeDefaults())
        showSaveDefaultFailurePopup();
}

void WTrayCellCreatorDialog::loadDefaults()
{
    // Defaults are read into a throwaway cell, and only the appearance tab takes values from it.
    WTrayCell* scratch = createNewCell();
    scratch->readDefaults();
    if (m_appearance)
        m_appearance->setValuesFromFrame(scratch, false);
    delete scratch;
}

#include "moc_WTrayCellCreatorDialog.cpp"
