/*
 * Offers the row and column counts, the cell shape and the send command choice, and reports
 * changes by signal. The child widgets hold all the state: getters read them and setters write to
 * them. Both spin boxes lead to one slot, which reports the new count and then lowers the other
 * one if the product passes the cell limit. That correction runs the slot again and is reported as
 * a change of its own.
 */
#include "WGridLayoutWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {
// More cells than this make a grid too small to use; a few more can remain
// through rounding (11 rows of 12 columns).
constexpr int gridLayoutCellLimit = 128;
} // namespace

WGridLayoutWidget::WGridLayoutWidget(QWidget* parent)
    : QWidget(parent),
      m_columns(new QSpinBox(this)),
      m_rows(new QSpinBox(this)),
      m_symbols(new QRadioButton(tr("Symbols and Text"))),
      m_text(new QRadioButton(tr("Just Text"))),
      m_commands(new QCheckBox(tr("Add a send command to each cell"), this))
{
    setObjectName(QStringLiteral("WGridLayoutWidgetClass"));
    setWindowTitle(tr("Form"));
    resize(213, 226);
    auto* column = new QVBoxLayout(this);
    auto* counts = new QGridLayout;
    auto* columnsLabel = new QLabel(tr("Columns"), this);
    columnsLabel->setObjectName(QStringLiteral("columnsLabel"));
    auto* rowsLabel = new QLabel(tr("Rows"), this);
    rowsLabel->setObjectName(QStringLiteral("rowsLabel"));
    m_columns->setObjectName(QStringLiteral("columnSpinBox"));
    m_rows->setObjectName(QStringLiteral("rowSpinBox"));
    for (QSpinBox* s : {m_columns, m_rows}) {
        // The lower bound of 1 also protects the divisions in slotRowColumnCountChanged.
        s->setRange(1, 40);
        s->setValue(2);
    }
    counts->addWidget(columnsLabel, 0, 0);
    counts->addWidget(m_columns, 0, 1);
    counts->addWidget(rowsLabel, 1, 0);
    counts->addWidget(m_rows, 1, 1);
    column->addLayout(counts);
    auto* group = new QGroupBox(tr("Size Cells for"), this);
    group->setObjectName(QStringLiteral("sizeCellsgroupBox"));
    auto* gl = new QVBoxLayout(group);
    m_symbols->setObjectName(QStringLiteral("symbolsRadioButton"));
    m_text->setObjectName(QStringLiteral("textRadioButton"));
    m_symbols->setChecked(true);
    // The layout makes the group box the parent of both radio buttons, and as siblings they
    // exclude each other.
    gl->addWidget(m_symbols);
    gl->addWidget(m_text);
    column->addWidget(group);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    m_commands->setObjectName(QStringLiteral("defaultCommandsCheckBox"));
    m_commands->setToolTip(
        tr("If checked, a \"Send cell contents\" command will be added to each cell in the new grid"));
    m_commands->setChecked(true);
    column->addWidget(m_commands);
    column->addStretch(1);

    // Connected after the initial values are set, so construction emits no change signals.
    connect(m_columns, &QSpinBox::valueChanged, this, &WGridLayoutWidget::slotRowColumnCountChanged);
    connect(m_rows, &QSpinBox::valueChanged, this, &WGridLayoutWidget::slotRowColumnCountChanged);
    // The clicked signal comes from the user only, so setCellShape causes no report. The check box
    // below uses toggled and therefore reports changes made by code too.
    connect(m_symbols, &QRadioButton::clicked, this, &WGridLayoutWidget::slotCellShapeChanged);
    connect(m_text, &QRadioButton::clicked, this, &WGridLayoutWidget::slotCellShapeChanged);
    connect(m_commands, &QCheckBox::toggled, this, &WGridLayoutWidget::defaultCommandsChanged);
}

WGridLayoutWidget::~WGridLayoutWidget() = default;

int WGridLayoutWidget::rowCount() const { return m_rows->value(); }
void WGridLayoutWidget::setRowCount(int rows) { m_rows->setValue(rows); }
int WGridLayoutWidget::columnCount() const { return m_columns->value(); }
void WGridLayoutWidget::setColumnCount(int columns) { m_columns->setValue(columns); }

WGridLayoutWidget::CellShape WGridLayoutWidget::cellShape() const
{
    return m_text->isChecked() ? JustText : SymbolsAndText;
}

void WGridLayoutWidget::setCellShape(CellShape shape)
{
    if (shape != SymbolsAndText)
        m_text->setChecked(true);
    else
        m_symbols->setChecked(true);
}

bool WGridLayoutWidget::defaultCommandsAdded() const { return m_commands->isChecked(); }
void WGridLayoutWidget::setDefaultCommandsAdded(bool added) { m_commands->setChecked(added); }

void WGridLayoutWidget::slotRowColumnCountChanged()
{
    // Tells which count the user changed, so that the other one gives way. A direct call has no
    // sender and does nothing.
    QObject* from = sender();
    if (!from)
        return;
    const int rows = m_rows->value();
    const int columns = m_columns->value();
    if (from == m_rows) {
        // Sent before the correction: with 10 columns and rows set to 20, listeners first see 20
        // by 10, then 20 by 6, since 128 / 20 rounds to 6.
        emit rowCountChanged(rows);
        if (rows * columns > gridLayoutCellLimit)
            m_columns->setValue(int(std::lround(double(gridLayoutCellLimit) / rows)));
    } else if (from == m_columns) {
        emit columnCountChanged(columns);
        // Ends the mutual correction. With 11 rows, 128 / 11 rounds to 12 columns, and 132 is
        // still over the limit; but 128 / 12 rounds back to 11 rows, an unchanged value for which
        // the spin box emits nothing.
        if (rows * columns > gridLayoutCellLimit)
            m_rows->setValue(int(std::lround(double(gridLayoutCellLimit) / columns)));
    }
}

void WGridLayoutWidget::slotCellShapeChanged() { emit cellShapeChanged(cellShape()); }

#include "moc_WGridLayoutWidget.cpp"
