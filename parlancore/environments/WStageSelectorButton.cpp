/*
 * Provides a toggle button that shows its state by rewriting its own palette. Setting either
 * colour, or toggling, leads to updateButtonColors(), which applies what shownColor() picks.
 */
#include "WStageSelectorButton.h"

#include "WStageSelectorWidget.h"

#include <QStyle>
#include <QStyleFactory>

WStageSelectorButton::WStageSelectorButton(QWidget* parent)
    : QToolButton(parent), m_style(QStyleFactory::create(QStringLiteral("Windows")))
{
    // A plain style paints the palette's button colour as it is.
    if (m_style)
        setStyle(m_style);
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    connect(this, &QToolButton::toggled, this, &WStageSelectorButton::updateButtonColors);
}

// setStyle() does not take ownership of a style, so the button deletes the one it created.
WStageSelectorButton::~WStageSelectorButton() { delete m_style; }

void WStageSelectorButton::setButtonOnColor(const QColor& color)
{
    m_onColor = color;
    updateButtonColors();
}

void WStageSelectorButton::setButtonOffColor(const QColor& color)
{
    m_offColor = color;
    updateButtonColors();
}

// A button held down counts as on, even if it is not checked.
QColor WStageSelectorButton::shownColor() const { return (isChecked() || isDown()) ? m_onColor : m_offColor; }

void WStageSelectorButton::updateButtonColors()
{
    const QColor c = shownColor();
    QPalette p = palette();
    p.setColor(QPalette::Button, c);
    // Light gets the same colour because a style may paint a checked button from that role.
    p.setColor(QPalette::Light, c);
    setPalette(p);
    update();
}

// A sixth of the selector each way: in a selector of 600 by 300 the hint is 100 by 50. Outside a
// selector the size is invalid, which means no preference.
QSize WStageSelectorButton::sizeHint() const
{
    auto* selector = qobject_cast<WStageSelectorWidget*>(parentWidget());
    if (!selector)
        return QSize(-1, -1);
    return QSize(qRound(selector->width() / 6.0), qRound(selector->height() / 6.0));
}

#include "moc_WStageSelectorButton.cpp"
