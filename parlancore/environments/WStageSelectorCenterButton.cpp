/*
 * Adapts the selector button for the centre: it is clicked rather than toggled, and its label
 * follows the selector's selection.
 */
#include "WStageSelectorCenterButton.h"

#include "WStageSelectorWidget.h"

WStageSelectorCenterButton::WStageSelectorCenterButton(QWidget* parent) : WStageSelectorButton(parent)
{
    setCheckable(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setButtonOffColor(QColor(255, 255, 255));
}

WStageSelectorCenterButton::~WStageSelectorCenterButton() = default;

void WStageSelectorCenterButton::setSelectAllDisabled(bool disabled)
{
    m_selectAllDisabled = disabled;
    updateText();
}

// Half the selector each way, against a sixth for a stage button.
QSize WStageSelectorCenterButton::sizeHint() const
{
    auto* selector = qobject_cast<WStageSelectorWidget*>(parentWidget());
    if (!selector)
        return QSize(-1, -1);
    return QSize(qRound(selector->width() / 2.0), qRound(selector->height() / 2.0));
}

// The label names what the next click will do: with nothing selected it offers to select all,
// otherwise to deselect. It is blank when a click is not meant to select, in indicator mode or
// with select-all disabled.
void WStageSelectorCenterButton::updateText()
{
    auto* selector = qobject_cast<WStageSelectorWidget*>(parentWidget());
    if (!selector)
        return;
    if (selector->stageIndicatorMode() || m_selectAllDisabled)
        setText(QString());
    else
        setText(selector->selection().isEmpty() ? tr("Select all") : tr("Deselect all"));
}

// The constructor sets no label, so showing the button brings it up to date.
void WStageSelectorCenterButton::showEvent(QShowEvent* event)
{
    WStageSelectorButton::showEvent(event);
    updateText();
}

#include "moc_WStageSelectorCenterButton.cpp"
