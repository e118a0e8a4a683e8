/*
 * Edits the look, name and notes of a grid through a copy that the preview shows. The constructor
 * makes the copy, dialogInitialise adds the pages and fills them from the grid, and the pages then
 * change the preview as the user works. On acceptance the results go to the real grid inside one
 * macro. Real and copied cells are paired by row and column, so both grids must keep the same
 * shape while the dialog is open.
 */
#include "WGridConfigurationDialog.h"

#include "WEnvironment.h"
#include "WFrameAppearanceWidget.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WGridPreviewWidget.h"
#include "WCmdSetStackableName.h"
#include "WCmdSetStackableNotes.h"
#include "WStackStore.h"
#include "WStackableIdentityWidget.h"

#include <QPushButton>

WGridConfigurationDialog::WGridConfigurationDialog(WGrid* grid, QWidget* parent) : WFrameConfigurationDialog(parent)
{
    buildCommon();
    if (!grid)
        return;
    // The pages work on a deep copy; the grid itself changes only on OK.
    WDrawable* copied = copyForPreview(grid);
    if (auto* copy = qobject_cast<WGrid*>(copied)) {
        // The copied cells drop their subdocuments before they are shown; accept reads only frame
        // and cell properties back from them.
        for (WGridCell* cell : copy->gridCells())
            cell->removeSubdocument();
        setPreviewDrawable(copy);
    } else {
        delete copied;
    }
    // Set even when the copy was not a grid; accept then finds no preview grid and closes without
    // touching the target.
    m_targetGrid = grid;
}

// Leaves the target and the preview empty. The derived class must supply both before
// dialogInitialise of this class runs, because that returns early without them.
WGridConfigurationDialog::WGridConfigurationDialog(NoGrid, QWidget* parent) : WFrameConfigurationDialog(parent)
{
    buildCommon();
}

void WGridConfigurationDialog::buildCommon()
{
    setOkButtonText(tr("Apply Changes"));
    setWindowTitle(tr("Edit grid"));
    setPreviewWidget(new WGridPreviewWidget);
    setDefaultButtonsVisible(false);
}

WGridConfigurationDialog::~WGridConfigurationDialog()
{
    // The pages are held by QPointer, so one already deleted along with its tab reads as null and
    // the delete does nothing.
    delete m_appearance.data();
    delete m_identity.data();
}

WGrid* WGridConfigurationDialog::previewGrid() const
{
    return previewWidget() ? qobject_cast<WGrid*>(previewWidget()->drawable()) : nullptr;
}

void WGridConfigurationDialog::addPropertiesTabs()
{
    auto* preview = qobject_cast<WGridPreviewWidget*>(previewWidget());
    m_appearance = new WFrameAppearanceWidget;
    m_appearance->setCellPropertiesShown(true);
    m_appearance->enableBlissPaletteSupport();
    addPropertiesTab(m_appearance, tr("Appearance"));
    connectAppearance(m_appearance, preview);
    m_identity = new WStackableIdentityWidget;
    addPropertiesTab(m_identity, tr("Grid Info"));
    if (preview) {
        connect(m_identity, &WStackableIdentityWidget::nameChanged, preview, &WGridPreviewWidget::setName);
        connect(m_identity, &WStackableIdentityWidget::notesChanged, preview, &WGridPreviewWidget::setNotes);
    }
}

void WGridConfigurationDialog::dialogInitialise()
{
    auto* preview = qobject_cast<WGridPreviewWidget*>(previewWidget());
    if (!preview || !m_targetGrid)
        return;
    // The pages must exist before they can be filled below. The call is virtual, so the creator
    // adds its own page here as well.
    addPropertiesTabs();
    // Only the selected cells are edited when some are selected.
    const QList<WDrawable*> selected = m_targetGrid->selectedCells();
    // In a 2 by 2 grid with only the cell at row 0, column 1 selected, the other three positions
    // are excluded and editedCells returns one cell.
    if (!selected.isEmpty() && preview->grid()) {
        for (int r = 0; r < m_targetGrid->rows(); ++r) {
            for (int c = 0; c < m_targetGrid->columns(); ++c) {
                if (!selected.contains(m_targetGrid->cellAt(r, c)))
                    preview->excludeCell(r, c);
            }
        }
    }
    // Read after the exclusions, so the page starts with the look of the first cell that will
    // really be edited, even if the others differ.
    const QList<WGridCell*> edited = preview->editedCells();
    if (!edited.isEmpty())
        m_appearance->setValuesFromFrame(edited.first(), true);
    m_identity->setValuesFromStackable(m_targetGrid);
}

void WGridConfigurationDialog::copyCellProperties(const WFrame* source, WFrame* target)
{
    WFrameConfigurationDialog::copyCellProperties(source, target);
    if (!source || !target)
        return;
    setPropertyIfChanged(target, "internalSpace", source->internalSpace(), tr("internal margin"));
    auto* from = qobject_cast<const WGridCell*>(source);
    if (from && qobject_cast<WGridCell*>(target))
        setPropertyIfChanged(target, "linkedBgColor", from->linkedBgColor(), tr("linked cells colour"));
}

void WGridConfigurationDialog::accept()
{
    WEnvironment* environment = WEnvironment::current();
    WGrid* preview = previewGrid();
    // The target is a QPointer, so a grid deleted while the dialog was open also ends here: the
    // dialog closes and nothing is written.
    if (!environment || !m_targetGrid || !preview || !m_identity) {
        QDialog::accept();
        return;
    }
    const QString name = m_identity->name();
    // Checked before the macro begins, so a refused name leaves the dialog open and the grid
    // unchanged.
    if (!environment->stackStore().validateStackableName(name, m_targetGrid))
        return;
    // There must be no return between this and macroEnd, or the macro would stay open.
    macroBegin(tr("edit grid properties"));
    if (name != m_targetGrid->displayName())
        emit doAction(named(new nsCmdContainer::WCmdSetStackableName(m_targetGrid, name), tr("grid name")));
    if (m_identity->notes() != m_targetGrid->notes())
        emit doAction(
            named(new nsCmdContainer::WCmdSetStackableNotes(m_targetGrid, m_identity->notes()), tr("grid notes")));
    // No selection means the whole grid, the same rule that dialogInitialise uses for the preview.
    QList<WDrawable*> cells = m_targetGrid->selectedCells();
    if (cells.isEmpty())
        cells = m_targetGrid->listCells();
    QList<WDrawable*> done;
    for (int r = 0; r < m_targetGrid->rows(); ++r) {
        for (int c = 0; c < m_targetGrid->columns(); ++c) {
            WDrawable* real = m_targetGrid->cellAt(r, c);
            // A merged cell covers several positions; it is copied once.
            if (!real || done.contains(real) || !cells.contains(real))
                continue;
            done.append(real);
            copyCellProperties(qobject_cast<WFrame*>(preview->cellAt(r, c)), qobject_cast<WFrame*>(real));
        }
    }
    macroEnd();
    QDialog::accept();
}

void WGridConfigurationDialog::reject() { QDialog::reject(); }

WGrid* WGridConfigurationDialog::targetGrid() const { return m_targetGrid; }

WFrameAppearanceWidget* WGridConfigurationDialog::appearanceWidget() const { return m_appearance; }

WStackableIdentityWidget* WGridConfigurationDialog::advancedWidget() const { return m_identity; }

#include "moc_WGridConfigurationDialog.cpp"
