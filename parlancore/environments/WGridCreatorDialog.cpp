/*
 * Builds a new grid live from the pages and hands it over on acceptance. A change of row count,
 * column count or cell shape makes a fresh grid that is both preview and target, with look, name
 * and notes taken from the pages again. Accepting takes that grid out of the preview, gives its
 * cells their contents and keeps it for newDrawable. The starting values sit in one record shared
 * by all creator dialogs, which the constructor refreshes from the settings.
 */
#include "WGridCreatorDialog.h"

#include "WDrawableWidget.h"
#include "WEnvironment.h"
#include "WFrameAppearanceWidget.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WGridLayoutWidget.h"
#include "WGridPreviewWidget.h"
#include "WStackStore.h"
#include "WStackableIdentityWidget.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QPushButton>

namespace {
const QString gridCreationGroup = QStringLiteral("/defaults/gridCreation/");

// The creator defaults of this program run.
struct WGridCreationDefaults {
    // These values apply until the settings supply others: 2 by 2 cells sized for symbols and
    // text, with commands.
    int rows = 2;
    int columns = 2;
    bool sizeForTextOnly = false;
    bool addDefaultCommands = true;
};

WGridCreationDefaults& gridCreationDefaults()
{
    // Created on first use and returned by reference, so what readCreatorDefaults changes stays in
    // force for later dialogs.
    static WGridCreationDefaults defaults;
    return defaults;
}
} // namespace

void WGridCreatorDialog::readCreatorDefaults()
{
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return;
    WXmlSettings& settings = parlancore::pcl->settings();
    WGridCreationDefaults& d = gridCreationDefaults();
    // A stored 0 or a missing key keeps the current value.
    if (const int rows = settings.readValue(gridCreationGroup + QStringLiteral("rows")).toInt(); rows > 0)
        d.rows = rows;
    if (const int columns = settings.readValue(gridCreationGroup + QStringLiteral("columns")).toInt(); columns > 0)
        d.columns = columns;
    // Unlike the counts, this is overwritten on each read: whatever is not "1", an empty value
    // included, gives false.
    d.sizeForTextOnly = settings.readValue(gridCreationGroup + QStringLiteral("sizeForTextOnly")) == QLatin1String("1");
    const QString add = settings.readValue(gridCreationGroup + QStringLiteral("addDefaultCommands"));
    if (!add.isEmpty())
        d.addDefaultCommands = add == QLatin1String("1");
}

int WGridCreatorDialog::defaultRows() { return gridCreationDefaults().rows; }
int WGridCreatorDialog::defaultColumns() { return gridCreationDefaults().columns; }
bool WGridCreatorDialog::defaultSizeForTextOnly() { return gridCreationDefaults().sizeForTextOnly; }
bool WGridCreatorDialog::defaultAddCommands() { return gridCreationDefaults().addDefaultCommands; }

// The base constructor has already set the texts for editing, so they are replaced here. The
// defaults must be read before dialogInitialise, which builds the first grid from them.
WGridCreatorDialog::WGridCreatorDialog(QWidget* parent) : WGridConfigurationDialog(NoGrid(), parent)
{
    setOkButtonText(tr("Create"));
    setWindowTitle(tr("Create grid"));
    setDefaultButtonsVisible(true);
    readCreatorDefaults();
    // A click on the preview creates the grid, just as the OK button does.
    connect(previewWidget(), &WDialogPreviewWidget::clicked, this, &WGridCreatorDialog::accept);
}

WGridCreatorDialog::~WGridCreatorDialog() { delete m_layout.data(); }

// Null until accept has succeeded, and null again if the grid is deleted later.
WDrawable* WGridCreatorDialog::newDrawable() const { return m_newDrawable; }

// Finds the largest cell that fits the area, either square or three times as wide as high. With
// side 250, 10 rows and 2 columns, w is 125 and h is 25: a square cell is 25 by 25, while a text
// cell may be 75 wide and becomes 75 by 25.
QSize WGridCreatorDialog::calculateCellDimensions(int side, int rows, int columns, bool square)
{
    // Counts below 1 are raised to 1, which keeps the divisions below from dividing by zero.
    rows = qMax(1, rows);
    columns = qMax(1, columns);
    const int w = side / columns;
    const int h = side / rows;
    const int limit = square ? h : 3 * h;
    const int k = qMin(w, limit);
    // Reached when the side is smaller than a count. Side 10 with 2 rows and 20 columns gives w 0
    // and h 5, and these are returned unshaped.
    if (k < 1)
        return QSize(w, h);
    return QSize(k, square ? k : k / 3);
}

WGrid* WGridCreatorDialog::createPreviewDrawable()
{
    // The first call comes before the pages exist, so each page is tested and the layout values
    // fall back to the stored defaults.
    WGridCell templateCell(nullptr);
    if (m_appearance)
        m_appearance->updateFrameWithValues(&templateCell);
    const int rows = m_layout ? m_layout->rowCount() : defaultRows();
    const int columns = m_layout ? m_layout->columnCount() : defaultColumns();
    const bool square = m_layout ? m_layout->cellShape() == WGridLayoutWidget::SymbolsAndText
                                 : !defaultSizeForTextOnly();
    // Used while the inner widget is absent or has no size yet.
    int side = 250;
    if (previewWidget() && previewWidget()->innerWidget()) {
        const QSize area = previewWidget()->innerWidget()->size();
        if (area.width() > 0 && area.height() > 0)
            side = qMin(area.width(), area.height());
    }
    const QSize cell = calculateCellDimensions(side, rows, columns, square);
    // WGrid takes columns before rows, the reverse of calculateCellDimensions. The dialog is the
    // parent until accept releases the grid.
    auto* grid = new WGrid(this, columns, rows, cell.width(), cell.height(), &templateCell);
    // The pages' name and notes survive a reshaping.
    if (m_identity) {
        grid->setDisplayName(m_identity->name());
        grid->setNotes(m_identity->notes());
    }
    return grid;
}

void WGridCreatorDialog::recreateTargetGrid()
{
    WGrid* grid = createPreviewDrawable();
    // Target and preview are the same object here, unlike in the edit dialog, so both must be
    // replaced together.
    m_targetGrid = grid;
    setPreviewDrawable(grid);
}

void WGridCreatorDialog::addPropertiesTabs()
{
    m_layout = new WGridLayoutWidget;
    addPropertiesTab(m_layout, tr("Layout"));
    // The new counts carried by the signals are ignored; createPreviewDrawable reads the page
    // itself.
    connect(m_layout, &WGridLayoutWidget::rowCountChanged, this, &WGridCreatorDialog::recreateTargetGrid);
    connect(m_layout, &WGridLayoutWidget::columnCountChanged, this, &WGridCreatorDialog::recreateTargetGrid);
    connect(m_layout, &WGridLayoutWidget::cellShapeChanged, this, &WGridCreatorDialog::recreateTargetGrid);
    WGridConfigurationDialog::addPropertiesTabs();
}

void WGridCreatorDialog::dialogInitialise()
{
    // The base class does nothing without a target grid, so one is built first, from the defaults
    // alone.
    recreateTargetGrid();
    WGridConfigurationDialog::dialogInitialise();
    if (m_layout) {
        // The grid on show was already built from these defaults, so the page's signals are held
        // back to avoid rebuilding it. The spin boxes still reach the page's own slot, so its cell
        // limit stays in force.
        const QSignalBlocker block(m_layout);
        m_layout->setRowCount(defaultRows());
        m_layout->setColumnCount(defaultColumns());
        m_layout->setCellShape(defaultSizeForTextOnly() ? WGridLayoutWidget::JustText
                                                        : WGridLayoutWidget::SymbolsAndText);
        m_layout->setDefaultCommandsAdded(defaultAddCommands());
    }
    // The first grid of an environment is where scanning starts.
    WEnvironment* environment = WEnvironment::current();
    // Comes after the base class call, which creates the name page and fills it from the still
    // unnamed grid.
    if (environment && m_identity && environment->stackStore().listStacks().isEmpty())
        m_identity->setName(QStringLiteral("Home"));
}

// Skips the base class version, which would write preview values to an existing grid, and goes
// straight to QDialog::accept.
void WGridCreatorDialog::accept()
{
    WEnvironment* environment = WEnvironment::current();
    if (!environment || !m_targetGrid)
        return;
    const QString name = m_identity ? m_identity->name() : QString();
    // Must come before the grid is taken, so that a refused name leaves the preview as it was.
    if (!environment->stackStore().validateStackableName(name, nullptr))
        return;
    const bool symbols = !m_layout || m_layout->cellShape() == WGridLayoutWidget::SymbolsAndText;
    auto* grid = qobject_cast<WGrid*>(takePreviewDrawable());
    if (!grid)
        return;
    // Removes the dialog as parent; otherwise the dialog's destruction would delete the grid that
    // the caller is to insert.
    grid->setParent(nullptr);
    grid->setDisplayName(name);
    if (m_identity)
        grid->setNotes(m_identity->notes());
    m_newDrawable = grid;
    // Cell contents are created for the accepted grid alone, not for each preview built along the
    // way.
    for (WGridCell* cell : grid->gridCells())
        cell->createSubdocument(symbols);
    if (!m_layout || m_layout->defaultCommandsAdded())
        grid->addDefaultCommands();
    QDialog::accept();
}

void WGridCreatorDialog::saveDefaults()
{
    WGrid* grid = previewGrid();
    if (!grid)
        return;
    const QList<WGridCell*> cells = grid->gridCells();
    bool ok = cells.isEmpty() || cells.first()->writeDefaults();
    if (parlancore::pcl && parlancore::pcl->hasSettings() && m_layout) {
        WXmlSettings& settings = parlancore::pcl->settings();
        // The write stands left of &&, so a failure of one key does not stop the next from being
        // written, while ok stays false once it is false.
        ok = settings.writeLocalValue(gridCreationGroup + QStringLiteral("rows"),
                                      QString::number(m_layout->rowCount())) && ok;
        ok = settings.writeLocalValue(gridCreationGroup + QStringLiteral("columns"),
                                      QString::number(m_layout->columnCount())) && ok;
        ok = settings.writeLocalValue(gridCreationGroup + QStringLiteral("sizeForTextOnly"),
                                      m_layout->cellShape() == WGridLayoutWidget::JustText ? QStringLiteral("1")
                                                                                          : QStringLiteral("0"))
             && ok;
        ok = settings.writeLocalValue(gridCreationGroup + QStringLiteral("addDefaultCommands"),
                                      m_layout->defaultCommandsAdded() ? QStringLiteral("1") : QStringLiteral("0"))
             && ok;
    }
    if (!ok)
        showSaveDefaultFailurePopup();
}

void WGridCreatorDialog::loadDefaults()
{
    WGridCell templateCell(nullptr);
    templateCell.readDefaults();
    // The look goes to the page first, because recreateTargetGrid reads it from there.
    if (m_appearance)
        m_appearance->setValuesFromFrame(&templateCell, false);
    if (m_layout) {
        // Without the blocker, each changed count would rebuild the grid; this way it is rebuilt
        // once, at the end.
        const QSignalBlocker block(m_layout);
        m_layout->setRowCount(defaultRows());
        m_layout->setColumnCount(defaultColumns());
        m_layout->setCellShape(defaultSizeForTextOnly() ? WGridLayoutWidget::JustText
                                                        : WGridLayoutWidget::SymbolsAndText);
        m_layout->setDefaultCommandsAdded(defaultAddCommands());
    }
    recreateTargetGrid();
}

WGridLayoutWidget* WGridCreatorDialog::layoutWidget() const { return m_layout; }

#include "moc_WGridCreatorDialog.cpp"
