/*
 * Builds a two-tab form in its constructor, one tab for stages and one for side panels, above OK
 * and Cancel buttons. The accessors keep no copy of the choices: they ask the two selector widgets
 * each time, so they can be called while the dialog object exists, also after it has closed. The
 * caller must look at the dialog's result itself, since the accessors do not tell OK from Cancel.
 */
#include "WNewEnvironmentDialog.h"

#include "WSidePanelSelectorWidget.h"
#include "WStageSelectorWidget.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

// Both selectors start null because they are created further down, each with its tab page as
// parent.
WNewEnvironmentDialog::WNewEnvironmentDialog(QWidget* parent)
    : QDialog(parent), m_tabs(new QTabWidget(this)), m_selector(nullptr), m_panels(nullptr)
{
    setObjectName(QStringLiteral("NewEnvironmentDialog"));
    setWindowTitle(tr("Lay out a new environment"));
    resize(363, 295);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(9, 9, 9, 9);
    auto* label = new QLabel(tr("Choose the stage layout and panel preferences for the new environment. You can "
                                "change these settings later if you like."),
                             this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    column->addWidget(label);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    // Made without a parent: addTab() below hands the page to the tab widget, which then owns it.
    auto* stages = new QWidget;
    stages->setObjectName(QStringLiteral("stagesTab"));
    auto* sl = new QHBoxLayout(stages);
    sl->setContentsMargins(9, 9, 9, 9);
    m_selector = new WStageSelectorWidget(stages);
    m_selector->setObjectName(QStringLiteral("selector"));
    m_selector->setFrameShape(QFrame::NoFrame);
    // Equal spacers hold the selector in the middle; its stretch of 1 against their 0 gives it the
    // extra width as the dialog grows.
    sl->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    sl->addWidget(m_selector, 1);
    sl->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_tabs->addTab(stages, tr("Stages"));
    auto* panels = new QWidget;
    panels->setObjectName(QStringLiteral("panelsTab"));
    auto* pl = new QVBoxLayout(panels);
    pl->setContentsMargins(9, 9, 9, 9);
    m_panels = new WSidePanelSelectorWidget(panels);
    m_panels->setObjectName(QStringLiteral("panelsWidget"));
    pl->addWidget(m_panels);
    // Takes up the spare height, so the panel choices stay at the top of the tab.
    pl->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_tabs->addTab(panels, tr("Side Panels"));
    m_tabs->setCurrentIndex(0);
    column->addWidget(m_tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (WBorderLayout::Position p : {WBorderLayout::North, WBorderLayout::South, WBorderLayout::East,
                                      WBorderLayout::West})
        m_selector->addStage(p);
}

WNewEnvironmentDialog::~WNewEnvironmentDialog() = default;

QList<WBorderLayout::Position> WNewEnvironmentDialog::stagePositions() const { return m_selector->selection(); }
bool WNewEnvironmentDialog::symbolChooserSelected() const { return m_panels->showSymbolChooser(); }
bool WNewEnvironmentDialog::graphicBrowserSelected() const { return m_panels->showGraphicBrowser(); }

#include "moc_WNewEnvironmentDialog.cpp"
