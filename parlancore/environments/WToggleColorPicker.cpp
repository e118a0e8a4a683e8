/*
 * Pairs a checkable button with a colour picker and reports one combined value. Button clicks and
 * program calls both pass through setOpaque(), which keeps the button and the picker's enabled
 * state in step and then emits the signals. A colour picked by the user is reported through
 * effectiveColor(), so listeners get the alpha that matches the button.
 */
#include "WToggleColorPicker.h"

#include "QtColorPicker.h"

#include <QHBoxLayout>
#include <QPushButton>

WToggleColorPicker::WToggleColorPicker(const QString& text, QWidget* parent)
    : QWidget(parent), m_button(new QPushButton(text, this)), m_picker(new QtColorPicker(this, -1, true))
{
    m_button->setCheckable(true);
    // Set before the connections below, so construction emits nothing.
    m_button->setChecked(true);
    m_picker->setStandardColors();
    m_picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_picker->setMaximumWidth(150);
    m_picker->setDisabledAppearance(2);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    layout->addWidget(m_picker);
    connect(m_button, &QPushButton::toggled, this, &WToggleColorPicker::setOpaque);
    connect(m_picker, &QtColorPicker::colorChanged, this, [this] { emit valueChanged(effectiveColor()); });
}

WToggleColorPicker::~WToggleColorPicker() = default;

QPushButton* WToggleColorPicker::toggleButton() const { return m_button; }

QtColorPicker* WToggleColorPicker::picker() const { return m_picker; }

QString WToggleColorPicker::text() const { return m_button ? m_button->text() : QString(); }

void WToggleColorPicker::setText(const QString& text)
{
    if (m_button)
        m_button->setText(text);
}

QColor WToggleColorPicker::color() const { return m_picker ? m_picker->currentColor() : QColor(); }

void WToggleColorPicker::setColor(const QColor& color)
{
    if (m_picker && m_picker->currentColor() != color)
        m_picker->setCurrentColor(color);
}

bool WToggleColorPicker::isToggledOn() const { return m_button && m_button->isChecked(); }

QColor WToggleColorPicker::effectiveColor() const
{
    QColor c = color();
    // With the button up, 255, 192, 128 keeps its red, green and blue and gets alpha 0. Only this
    // copy changes, so the picker's colour returns when the button goes down again.
    if (!isToggledOn())
        c.setAlpha(0);
    return c;
}

bool WToggleColorPicker::isOpaque() const { return color().alpha() > 0; }

void WToggleColorPicker::setOpaque(bool opaque)
{
    // A click on the button always acts (its state has already changed).
    const bool fromButton = sender() == m_button;
    // Program calls that change nothing stop here. For a click, opaque already equals isChecked(),
    // so without the sender test each click would be dropped.
    if (!m_button || (!fromButton && opaque == m_button->isChecked()))
        return;
    m_picker->setEnabled(opaque);
    {
        // Without the block, a program call would make toggled() run this slot again and emit both
        // signals twice.
        const QSignalBlocker block(m_button);
        m_button->setChecked(opaque);
    }
    emit opaqueChanged(opaque);
    emit valueChanged(effectiveColor());
}

void WToggleColorPicker::addBlissPaletteSupport()
{
    if (!m_picker)
        return;
    for (const QColor& c : {QColor(255, 192, 128), QColor(208, 208, 208), QColor(255, 255, 192),
                            QColor(224, 255, 128), QColor(224, 255, 255)})
        m_picker->insertColor(c);
}

#include "moc_WToggleColorPicker.cpp"
