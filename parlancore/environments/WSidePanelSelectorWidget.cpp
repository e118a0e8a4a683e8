/*
 * Lays out two columns, each with a checkable button above a check box, and keeps each pair in the
 * same state. User clicks are mirrored through signals, while the setters write both halves
 * themselves; the getters read the check boxes. The icon size is worked out when the widget is
 * shown, because it depends on the size the layout gave the buttons.
 */
#include "WSidePanelSelectorWidget.h"

#include "WIconProvider.h"
#include "WServiceRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

namespace {
QToolButton* sidePanelButton(QWidget* parent, const char* name, const QString& text, const QString& icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setCheckable(true);
    b->setChecked(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumSize(64, 64);
    QFont f = b->font();
    f.setPointSize(7);
    b->setFont(f);
    // With no icon provider registered the button simply shows its text.
    if (auto* icons = WServiceRegistry::get<WIconProvider>())
        b->setIcon(icons->icon(icon));
    return b;
}

QCheckBox* sidePanelCheck(QWidget* parent, const char* name, QGridLayout* grid, int column)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setChecked(true);
    auto* row = new QHBoxLayout;
    // Equal expanding spacers on both sides keep the box centred under its button.
    row->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(c);
    row->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Row 2 of the grid: the label takes row 0 and the buttons row 1.
    grid->addLayout(row, 2, column);
    return c;
}
} // namespace

WSidePanelSelectorWidget::WSidePanelSelectorWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WSidePanelSelectorWidgetClass"));
    setWindowTitle(tr("Form"));
    resize(243, 118);
    setMaximumSize(243, 118);
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(tr("Choose the side panels to display when this environment is used."), this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, 2);
    m_symbolButton = sidePanelButton(this, "symbolChooserToolButton", tr("Symbols"), QStringLiteral("symbolpanel"));
    m_graphicButton =
        sidePanelButton(this, "graphicBrowserToolButton", tr("Graphics"), QStringLiteral("graphicpanel"));
    grid->addWidget(m_symbolButton, 1, 0, Qt::AlignHCenter);
    grid->addWidget(m_graphicButton, 1, 1, Qt::AlignHCenter);
    m_symbolCheck = sidePanelCheck(this, "symbolChooserCheckBox", grid, 0);
    m_graphicCheck = sidePanelCheck(this, "graphicBrowserCheckBox", grid, 1);
    // Each toggle and the box under it mirror each other.
    connect(m_symbolButton, &QToolButton::clicked, m_symbolCheck, &QCheckBox::setChecked);
    // clicked() is not emitted by setChecked(), so the two opposite connections cannot set each
    // other off.
    connect(m_symbolCheck, &QCheckBox::clicked, m_symbolButton, &QToolButton::setChecked);
    connect(m_graphicButton, &QToolButton::clicked, m_graphicCheck, &QCheckBox::setChecked);
    connect(m_graphicCheck, &QCheckBox::clicked, m_graphicButton, &QToolButton::setChecked);
}

WSidePanelSelectorWidget::~WSidePanelSelectorWidget() = default;

bool WSidePanelSelectorWidget::showSymbolChooser() const { return m_symbolCheck->isChecked(); }
bool WSidePanelSelectorWidget::showGraphicBrowser() const { return m_graphicCheck->isChecked(); }

void WSidePanelSelectorWidget::setShowSymbolChooser(bool show)
{
    // Both halves are set, because a change made by code emits no clicked() and would not reach
    // the other one.
    m_symbolCheck->setChecked(show);
    m_symbolButton->setChecked(show);
}

void WSidePanelSelectorWidget::setShowGraphicBrowser(bool show)
{
    m_graphicCheck->setChecked(show);
    m_graphicButton->setChecked(show);
}

void WSidePanelSelectorWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // icons were sized at the earlier show.
    if (event->spontaneous())
        return;
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin);
    // The text sits under the icon, so its height is taken off first. A button of 64 by 64 with
    // text 12 high and a margin of 4 gives min(64, 52) - 8 = 44. The graphics button is measured
    // for both, which keeps the icons equal.
    const int side = qMin(m_graphicButton->width(), m_graphicButton->height() - m_graphicButton->fontMetrics().height())
                     - 2 * margin;
    // A button too small for its text and margins would give zero or less; the icon size then
    // stays as it is.
    if (side > 0) {
        m_symbolButton->setIconSize(QSize(side, side));
        m_graphicButton->setIconSize(QSize(side, side));
    }
}

#include "moc_WSidePanelSelectorWidget.cpp"
