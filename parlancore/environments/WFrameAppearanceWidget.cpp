/*
 * Builds a column of colour pickers and spin boxes that edits the look of a frame and carries the
 * values both ways. setValuesFromFrame() reads a frame into the controls, and
 * updateFrameWithValues() writes them back. The controls themselves hold the values, so the
 * getters and setters are thin wrappers and there is no second copy to keep in step. Edits leave
 * the page as its own signals, relayed from the controls, so a listener such as a preview need not
 * know the controls.
 */
#include "WFrameAppearanceWidget.h"

#include "WFrame.h"
#include "WGridCell.h"
#include "WToggleColorPicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The new widgets start without a parent; adding the row to a column already installed on the page
// hands them to the page, which then deletes them. The spin box keeps Qt's default range of 0 to
// 99 unless the caller changes it.
QSpinBox* appearanceSpinRow(QVBoxLayout* column, const QString& text, QLabel** label = nullptr)
{
    auto* row = new QHBoxLayout;
    auto* l = new QLabel(text);
    auto* spin = new QSpinBox;
    spin->setValue(0);
    row->addWidget(l);
    row->addWidget(spin);
    column->addLayout(row);
    if (label)
        *label = l;
    return spin;
}
} // namespace

WFrameAppearanceWidget::WFrameAppearanceWidget() : QWidget(nullptr)
{
    auto* column = new QVBoxLayout(this);
    m_border = new WToggleColorPicker(tr("Border"));
    m_background = new WToggleColorPicker(tr("Background"));
    m_line = new WToggleColorPicker(tr("Line"));
    column->addWidget(m_border);
    column->addWidget(m_background);
    column->addWidget(m_line);
    m_thickness = appearanceSpinRow(column, tr("Line thickness: "));
    m_radius = appearanceSpinRow(column, tr("Corner radius (%): "));
    // The default maximum is 99, so a full 100 % could not be entered without this.
    m_radius->setMaximum(100);
    m_width = appearanceSpinRow(column, tr("Border width: "));
    m_margin = appearanceSpinRow(column, tr("Internal margin: "), &m_marginLabel);
    m_linked = new WToggleColorPicker(tr("Linked cells"));
    column->addWidget(m_linked);
    column->addStretch(1);

    // Signal to signal: the page emits its own signal when a control reports a change. Blocking
    // the page's signals therefore silences it for outside listeners while the controls go on
    // working.
    connect(m_border, &WToggleColorPicker::valueChanged, this, &WFrameAppearanceWidget::borderColorChanged);
    connect(m_background, &WToggleColorPicker::valueChanged, this, &WFrameAppearanceWidget::backgroundColorChanged);
    connect(m_line, &WToggleColorPicker::valueChanged, this, &WFrameAppearanceWidget::lineColorChanged);
    connect(m_thickness, &QSpinBox::valueChanged, this, &WFrameAppearanceWidget::lineThicknessChanged);
    connect(m_radius, &QSpinBox::valueChanged, this, &WFrameAppearanceWidget::cornerRadiusChanged);
    connect(m_width, &QSpinBox::valueChanged, this, &WFrameAppearanceWidget::borderWidthChanged);
    connect(m_margin, &QSpinBox::valueChanged, this, &WFrameAppearanceWidget::internalMarginChanged);
    connect(m_linked, &WToggleColorPicker::valueChanged, this, &WFrameAppearanceWidget::linkedCellsColorChanged);
    // Has to come after the margin and linked cell controls exist, since it uses their pointers.
    setCellPropertiesShown(false);
}

WFrameAppearanceWidget::~WFrameAppearanceWidget() = default;

void WFrameAppearanceWidget::setCellPropertiesShown(bool shown)
{
    // The row is a bare layout that cannot be hidden as one, so the caption is hidden along with
    // its spin box.
    m_marginLabel->setVisible(shown);
    m_margin->setVisible(shown);
    m_linked->setVisible(shown);
}

void WFrameAppearanceWidget::setPickerColor(const QColor& color, WToggleColorPicker* picker)
{
    // Colour and toggle are set apart. (200, 0, 0, 0) is passed as the opaque (200, 0, 0, 255)
    // with the toggle off, so the red is not lost; (200, 0, 0, 128) is passed unchanged with the
    // toggle on.
    if (color.alpha() <= 0) {
        QColor shown = color;
        shown.setAlpha(255);
        picker->setColor(shown);
        picker->setOpaque(false);
    } else {
        picker->setColor(color);
        picker->setOpaque(true);
    }
}

void WFrameAppearanceWidget::setValuesFromFrame(const WFrame* frame, bool block)
{
    if (!frame)
        return;
    blockSignals(block);
    setBorderColor(frame->borderColor());
    setBackgroundColor(frame->bgColor());
    setLineColor(frame->lineColor());
    setLineThickness(frame->lineThickness());
    setCornerRadius(frame->cornerRadius());
    setBorderWidth(frame->borderWidth());
    if (auto* cell = qobject_cast<const WGridCell*>(frame)) {
        setLinkedCellsColor(cell->linkedBgColor());
        setInternalMargin(cell->internalSpace());
    } else {
        // A plain frame has neither value; the reset clears what a cell loaded earlier left in the
        // controls.
        setLinkedCellsColor(QColor(0, 0, 0, 0));
        setInternalMargin(0);
    }
    blockSignals(false);
}

void WFrameAppearanceWidget::updateFrameWithValues(WFrame* frame) const
{
    if (!frame)
        return;
    frame->setBorderColor(borderColor());
    frame->setBgColor(backgroundColor());
    frame->setLineColor(lineColor());
    frame->setLineThickness(lineThickness());
    frame->setCornerRadius(cornerRadius());
    frame->setBorderWidth(borderWidth());
    if (auto* cell = qobject_cast<WGridCell*>(frame)) {
        // Hidden controls hold nothing the user chose.
        if (!m_margin->isHidden())
            cell->setInternalSpace(internalMargin());
        // isHidden() tells whether the control itself was hidden, unlike isVisible(), which is
        // also false while the page sits on a tab that is not showing.
        if (!m_linked->isHidden())
            cell->setLinkedBgColor(linkedCellsColor());
    }
}

void WFrameAppearanceWidget::enableBlissPaletteSupport()
{
    for (WToggleColorPicker* p : {m_border, m_background, m_line, m_linked})
        p->addBlissPaletteSupport();
}

QColor WFrameAppearanceWidget::borderColor() const { return m_border->effectiveColor(); }
QColor WFrameAppearanceWidget::backgroundColor() const { return m_background->effectiveColor(); }
QColor WFrameAppearanceWidget::lineColor() const { return m_line->effectiveColor(); }
int WFrameAppearanceWidget::lineThickness() const { return m_thickness->value(); }
int WFrameAppearanceWidget::cornerRadius() const { return m_radius->value(); }
int WFrameAppearanceWidget::borderWidth() const { return m_width->value(); }
int WFrameAppearanceWidget::internalMargin() const { return m_margin->value(); }
QColor WFrameAppearanceWidget::linkedCellsColor() const { return m_linked->effectiveColor(); }
void WFrameAppearanceWidget::setBorderColor(const QColor& c) { setPickerColor(c, m_border); }
void WFrameAppearanceWidget::setBackgroundColor(const QColor& c) { setPickerColor(c, m_background); }
void WFrameAppearanceWidget::setLineColor(const QColor& c) { setPickerColor(c, m_line); }
void WFrameAppearanceWidget::setLineThickness(int v) { m_thickness->setValue(v); }
// setValue() clamps to the range, so 120 becomes 100, and valueChanged follows only when the
// number really changes.
void WFrameAppearanceWidget::setCornerRadius(int v) { m_radius->setValue(v); }
void WFrameAppearanceWidget::setBorderWidth(int v) { m_width->setValue(v); }
void WFrameAppearanceWidget::setInternalMargin(int v) { m_margin->setValue(v); }
void WFrameAppearanceWidget::setLinkedCellsColor(const QColor& c) { setPickerColor(c, m_linked); }

#include "moc_WFrameAppearanceWidget.cpp"
