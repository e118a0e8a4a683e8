/*
 * Keeps one toggle button per offered position, in a hash keyed by the position's number, around a
 * centre button. Adding, removing or toggling a button emits stateChanged, which also makes the
 * centre button refresh its label. The selection is not stored but read from the buttons each
 * time.
 */
#include "WStageSelectorWidget.h"

#include "WStage.h"
#include "WStageSelectorCenterButton.h"

WStageSelectorWidget::WStageSelectorWidget(QWidget* parent) : QFrame(parent)
{
    m_layout = new WBorderLayout(this, 12, 12);
    m_center = new WStageSelectorCenterButton(this);
    m_layout->addWidget(m_center, WBorderLayout::Center);
    connect(m_center, &QToolButton::clicked, this, &WStageSelectorWidget::toggleAllSelected);
    connect(this, &WStageSelectorWidget::stateChanged, m_center, &WStageSelectorCenterButton::updateText);
}

WStageSelectorWidget::~WStageSelectorWidget() = default;

WStageSelectorCenterButton* WStageSelectorWidget::centerButton() const { return m_center; }

WStageSelectorButton* WStageSelectorWidget::stageButton(WBorderLayout::Position position) const
{
    return m_buttons.value(int(position));
}

// The order is that of the hash, which is unspecified, so callers must not rely on it; the same
// holds for selection().
QList<WStageSelectorButton*> WStageSelectorWidget::stageButtons() const
{
    QList<WStageSelectorButton*> out;
    for (const QPointer<WStageSelectorButton>& b : m_buttons) {
        if (b)
            out.append(b);
    }
    return out;
}

int WStageSelectorWidget::stageCount() const { return int(stageButtons().size()); }

QList<WBorderLayout::Position> WStageSelectorWidget::selection() const
{
    QList<WBorderLayout::Position> out;
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it) {
        if (it.value() && it.value()->isChecked() && it.value()->isEnabled())
            out.append(WBorderLayout::Position(it.key()));
    }
    return out;
}

// A button already at the position is deleted first, so pointers to it become invalid and
// stateChanged is emitted twice. The colour setting is read only here, so setColorStagesWhenOff()
// must come before the stages are added.
WStageSelectorButton* WStageSelectorWidget::addStage(WBorderLayout::Position position)
{
    removeStage(position);
    auto* b = new WStageSelectorButton(this);
    const QColor on = WStage::defaultColor();
    QColor off = on;
    // An alpha of 20 out of 255 leaves the stage colour about 8 per cent opaque.
    if (m_colorStagesWhenOff)
        off.setAlpha(20);
    else
        off = palette().color(QPalette::Active, QPalette::Button);
    b->setButtonOnColor(on);
    b->setButtonOffColor(off);
    if (m_layout)
        m_layout->addWidget(b, position);
    m_buttons.insert(int(position), b);
    connect(b, &QToolButton::toggled, this, &WStageSelectorWidget::stateChanged);
    emit stateChanged();
    return b;
}

void WStageSelectorWidget::removeStage(WBorderLayout::Position position)
{
    // The entry leaves the hash before the button is deleted, so a listener to stateChanged finds
    // it gone.
    QPointer<WStageSelectorButton> b = m_buttons.take(int(position));
    if (!b)
        return;
    delete b.data();
    emit stateChanged();
}

// In indicator mode only the button at the position stays enabled, so selection() can report no
// other. With the mode off, all are enabled and the position is ignored.
void WStageSelectorWidget::setStageIndicator(WBorderLayout::Position position, bool indicatorMode)
{
    m_indicatorMode = indicatorMode;
    for (WStageSelectorButton* b : stageButtons())
        b->setEnabled(!indicatorMode);
    if (indicatorMode) {
        if (WStageSelectorButton* b = stageButton(position))
            b->setEnabled(true);
    }
    emit stateChanged();
}

void WStageSelectorWidget::toggleAllSelected()
{
    if (!m_center || m_center->selectAllDisabled())
        return;
    // One enabled button that is down is enough to clear them all. With one of four down, the
    // first click releases it and the next presses all four.
    bool anyChecked = false;
    for (WStageSelectorButton* b : stageButtons())
        anyChecked = anyChecked || (b->isEnabled() && b->isChecked());
    for (WStageSelectorButton* b : stageButtons()) {
        b->setChecked(!anyChecked);
        b->update();
    }
}

#include "moc_WStageSelectorWidget.cpp"
