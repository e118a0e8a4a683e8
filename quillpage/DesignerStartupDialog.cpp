/*
 * Lets the user shape a new environment, load one or make one from a template, and then closes.
 * The constructor keeps the check boxes in members, so the getters read the choice straight from
 * the widgets. Of the ways out, accept() creates an environment from those choices. The two other
 * ways hand the work to the user event manager and end in reject(), which bypasses that creation.
 */
#include "DesignerStartupDialog.h"

#include "WAbstractEnvironmentFiles.h"
#include "WDesktopWidget.h"

#include "WBorderLayout.h"
#include "WCallStackGuard.h"
#include "WEnvironment.h"
#include "WLocalWordlistStore.h"
#include "WStackStore.h"
#include "WIconProvider.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"
#include "parlancore.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Gives a null icon when the core object or its icon provider is absent, so the buttons then show
// their text alone.
QIcon designerIcon(const QString& name)
{
    if (parlancore::pcl && parlancore::pcl->iconProvider())
        return parlancore::pcl->iconProvider()->icon(name);
    return QIcon();
}
} // namespace

// Builds the form in code and wires the buttons last. Widgets get their parent when constructed,
// while the nested layouts get theirs when addLayout() inserts them.
DesignerStartupDialog::DesignerStartupDialog(QWidget* parent) : WDialogBase(parent)
{
    W_CALLSTACK("DesignerStartupDialog::DesignerStartupDialog");
    setObjectName(QStringLiteral("DesignerStartupDialogClass"));
    setWindowTitle(tr("Environment Designer"));
    resize(274, 345);
    auto* layout = new QVBoxLayout(this);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabWidget"));
    tabs->setMaximumHeight(250);
    auto* stagesTab = new QWidget(tabs);
    stagesTab->setObjectName(QStringLiteral("stagesTab"));
    auto* stagesLayout = new QVBoxLayout(stagesTab);
    // Offered in this order: top, bottom, right, left.
    const QList<QPair<int, QString>> stages = {{WBorderLayout::North, tr("Top stage")},
                                               {WBorderLayout::South, tr("Bottom stage")},
                                               {WBorderLayout::East, tr("Right stage")},
                                               {WBorderLayout::West, tr("Left stage")}};
    // The object name carries the layout position, and m_stages pairs that same position with its
    // box. The list order is therefore also the order in which chosenStages() reports.
    for (const auto& stage : stages) {
        auto* box = new QCheckBox(stage.second, stagesTab);
        box->setObjectName(QStringLiteral("stage%1").arg(stage.first));
        stagesLayout->addWidget(box);
        m_stages << qMakePair(stage.first, box);
    }
    tabs->addTab(stagesTab, tr("Stages"));
    auto* panelsTab = new QWidget(tabs);
    panelsTab->setObjectName(QStringLiteral("panelsTab"));
    auto* panelsLayout = new QVBoxLayout(panelsTab);
    m_symbolChooser = new QCheckBox(tr("Symbol chooser"), panelsTab);
    m_symbolChooser->setObjectName(QStringLiteral("showSymbolChooser"));
    m_graphicBrowser = new QCheckBox(tr("Picture browser"), panelsTab);
    m_graphicBrowser->setObjectName(QStringLiteral("showGraphicBrowser"));
    panelsLayout->addWidget(m_symbolChooser);
    panelsLayout->addWidget(m_graphicBrowser);
    tabs->addTab(panelsTab, tr("Side Panels"));
    tabs->setCurrentIndex(0);
    layout->addWidget(tabs);

    auto* label = new QLabel(tr("Choose the stages and panels for your new environment, or load an existing "
                                "environment using the buttons below."),
                             this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    layout->addWidget(label);

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* load = new QPushButton(designerIcon(QStringLiteral("loadworkspace")), tr("Load an environment"), this);
    load->setObjectName(QStringLiteral("loadEnvironmentButton"));
    grid->addWidget(load, 0, 0);
    auto* recent = new QToolButton(this);
    recent->setObjectName(QStringLiteral("recentEnvironmentsButton"));
    recent->setText(tr("Recent Environments"));
    // The interface manager keeps no recent-environments menu yet.
    recent->hide();
    grid->addWidget(recent, 0, 1);
    auto* fromTemplate =
        new QPushButton(designerIcon(QStringLiteral("workspacetemplate")), tr("Create from a template"), this);
    fromTemplate->setObjectName(QStringLiteral("createFromTemplateButton"));
    grid->addWidget(fromTemplate, 1, 0);
    layout->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch();
    auto* close = new QPushButton(tr("Continue"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setMinimumHeight(40);
    bottom->addWidget(close);
    bottom->addStretch();
    layout->addLayout(bottom);

    connect(load, &QPushButton::clicked, this, &DesignerStartupDialog::loadEnvironment);
    connect(fromTemplate, &QPushButton::clicked, this, &DesignerStartupDialog::createEnvironmentFromTemplate);
    // Despite its object name, this button accepts the dialog, so it is the one that leads to a
    // new environment.
    connect(close, &QPushButton::clicked, this, &DesignerStartupDialog::accept);
}

DesignerStartupDialog::~DesignerStartupDialog() = default;

// Walks the boxes in the order they were added, not the order they were ticked: ticking left and
// then top gives North, West. With no box ticked the list is empty.
QList<int> DesignerStartupDialog::chosenStages() const
{
    QList<int> out;
    for (const auto& stage : m_stages) {
        if (stage.second->isChecked())
            out << stage.first;
    }
    return out;
}

bool DesignerStartupDialog::showSymbolChooser() const { return m_symbolChooser->isChecked(); }
bool DesignerStartupDialog::showGraphicBrowser() const { return m_graphicBrowser->isChecked(); }

// Creates the environment first and closes afterwards. When there is no window manager, or
// createNew() gives null, the setup is skipped and the dialog still closes as accepted.
void DesignerStartupDialog::accept()
{
    W_CALLSTACK("DesignerStartupDialog::accept");
    if (WMainWindowManager* windows = WMainWindowManager::mgr()) {
        if (WEnvironment* environment = windows->createNew(false, false, chosenStages())) {
            environment->setDisplaySymbolChooserOnRun(showSymbolChooser());
            environment->setDisplayGraphicBrowserOnRun(showGraphicBrowser());
            // The new environment's document takes the keys at once.
            if (WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current())
                files->cursorToStart(environment);
            if (environment->documentWidget())
                environment->documentWidget()->setFocus(Qt::OtherFocusReason);
        }
    }
    WDialogBase::accept();
}

// Creates nothing. The load and template handlers also close through here, because accept() would
// add a further environment to the one they just obtained.
void DesignerStartupDialog::reject() { WDialogBase::reject(); }

// Disables the dialog while the manager works, so that its buttons cannot start a second action
// meanwhile. A true result closes it through reject(). A false result or a missing manager leaves
// it open, so it is enabled again and activated for another choice.
void DesignerStartupDialog::loadEnvironment()
{
    setEnabled(false);
    WUserEventManager* events = WUserEventManager::mgr();
    if (events && events->loadEnvironment()) {
        reject();
        return;
    }
    setEnabled(true);
    activateWindow();
}

// Follows the same steps as loadEnvironment(), with the manager's template call deciding whether
// the dialog closes or comes back for another choice.
void DesignerStartupDialog::createEnvironmentFromTemplate()
{
    setEnabled(false);
    WUserEventManager* events = WUserEventManager::mgr();
    if (events && events->newEnvironmentFromTemplate()) {
        reject();
        return;
    }
    setEnabled(true);
    activateWindow();
}

#include "moc_DesignerStartupDialog.cpp"
