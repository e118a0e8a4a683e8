/*
 * Shows the stack store of the current environment in a list, through a proxy model made anew each
 * time an environment is set. The constructor, the activation of an environment and the showing of
 * the panel all lead to setCurrentEnvironment(), which swaps the proxy and deletes the one before.
 * The store is watched through its destroyed() signal, so that the list drops the proxy when the
 * store goes first. Below the list, one checkable button folds the toolbox out and hides the link
 * tool button while it is open.
 */
#include "WEnvironmentBuilderBody.h"

#include "WEnvironment.h"
#include "WEnvironmentBuilderListView.h"
#include "WEnvironmentBuilderProxyModel.h"
#include "WEnvironmentBuilderToolbox.h"
#include "WIconProvider.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WServiceRegistry.h"
#include "WStackStore.h"

#include <QFrame>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

WEnvironmentBuilderBody::WEnvironmentBuilderBody(QWidget* parent)
    : QWidget(parent),
      m_listView(new WEnvironmentBuilderListView(this)),
      m_linkToolButton(new QToolButton(this)),
      m_toolboxButton(new QToolButton(this)),
      m_toolboxFrame(new QFrame(this))
{
    setObjectName(QStringLiteral("WEnvironmentBuilderBodyClass"));
    setWindowTitle(tr("WGridViewerBody"));
    resize(298, 789);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    m_listView->setObjectName(QStringLiteral("stackablesListView"));
    m_listView->setMinimumWidth(220);
    grid->addWidget(m_listView, 0, 0, 1, 3);
    // The expanding spacers in columns 0 and 2 keep the link tool button in the middle; the other
    // rows span all three columns.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    m_linkToolButton->setObjectName(QStringLiteral("linkToolButton"));
    m_linkToolButton->setText(tr("Link Tool"));
    m_linkToolButton->setMinimumWidth(125);
    m_linkToolButton->setIconSize(QSize(20, 20));
    m_linkToolButton->setCheckable(true);
    m_linkToolButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    grid->addWidget(m_linkToolButton, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    m_toolboxButton->setObjectName(QStringLiteral("toolboxButton"));
    m_toolboxButton->setText(tr("Show toolbox"));
    m_toolboxButton->setMinimumWidth(64);
    m_toolboxButton->setCheckable(true);
    m_toolboxButton->setChecked(false);
    m_toolboxButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(m_toolboxButton, 2, 0, 1, 3);
    m_toolboxFrame->setObjectName(QStringLiteral("toolBox"));
    m_toolboxFrame->setFrameShape(QFrame::NoFrame);
    m_toolboxFrame->setFrameShadow(QFrame::Raised);
    grid->addWidget(m_toolboxFrame, 3, 0, 1, 3);
    // The list takes the height the folded-out toolbox does not need.
    grid->setRowStretch(0, 1);
    // Maximum makes the frame's size hint its greatest height, so spare height goes to the list.
    m_toolboxFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The toolbox has a link tool button of its own.
    connect(m_toolboxButton, &QToolButton::toggled, m_linkToolButton, &QWidget::setHidden);

    // Queued, so the list is switched from the event loop, after the code that emitted the
    // activation has run on.
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        connect(windows, &WMainWindowManager::environmentActivated, this,
                &WEnvironmentBuilderBody::setCurrentEnvironment, Qt::QueuedConnection);
    auto* frameLayout = new QVBoxLayout(m_toolboxFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_toolbox = new WEnvironmentBuilderToolbox(m_toolboxFrame);
    frameLayout->addWidget(m_toolbox);
    // Qt emits toggled() before clicked(), so updateButtonText() finds the frame already shown or
    // hidden.
    connect(m_toolboxButton, &QToolButton::toggled, m_toolboxFrame, &QWidget::setVisible);
    connect(m_toolboxButton, &QToolButton::clicked, this, &WEnvironmentBuilderBody::updateButtonText);
    // The button starts unchecked and has emitted no toggled() yet, so the first state of the
    // frame is set by hand.
    m_toolboxFrame->setVisible(m_toolboxButton->isChecked());

    if (auto* icons = WServiceRegistry::get<WIconProvider>())
        m_linkToolButton->setIcon(icons->icon(QStringLiteral("link-command")));
    if (WInterfaceManager* interface = WInterfaceManager::mgr()) {
        connect(m_linkToolButton, &QToolButton::clicked, interface, &WInterfaceManager::beginLinkTool);
        // setChecked() emits toggled() but not clicked(), so following the state of the tool does
        // not start it again.
        connect(interface, &WInterfaceManager::linkToolInUse, m_linkToolButton, &QToolButton::setChecked);
    }
    setAutoFillBackground(true);
    // A panel made while an environment is current lists it at once, not
    // only from the next activation on.
    if (WEnvironment* current = WEnvironment::current())
        setCurrentEnvironment(current);
}

WEnvironmentBuilderBody::~WEnvironmentBuilderBody() = default;

WAbstractStackable* WEnvironmentBuilderBody::getStackableAtPoint(const QPoint& point) const
{
    if (!m_listView)
        return nullptr;
    // The list looks items up in viewport coordinates, which differ from those of the body by the
    // layout margins and the list's frame.
    return m_listView->stackableAtPoint(m_listView->viewport()->mapFrom(this, point));
}

// A null environment leaves the list with a proxy that has no source, and so no rows. Setting the
// same environment again is allowed: the old connection is removed before the new one is made, so
// they do not pile up.
void WEnvironmentBuilderBody::setCurrentEnvironment(WEnvironment* environment)
{
    if (!m_listView)
        return;
    WEnvironmentBuilderProxyModel* previous = m_listView->model();
    // Without this, the later end of an environment no longer shown would empty the list of the
    // one that is.
    if (previous && previous->sourceModel())
        disconnect(previous->sourceModel(), &QObject::destroyed, this,
                   &WEnvironmentBuilderBody::currentEnvironmentDestroyed);
    auto* proxy = new WEnvironmentBuilderProxyModel(this);
    if (environment) {
        WStackStore& store = environment->stackStore();
        connect(&store, &QObject::destroyed, this, &WEnvironmentBuilderBody::currentEnvironmentDestroyed);
        proxy->setSourceModel(&store);
    }
    // The list must have the new proxy before the old one is deleted, or it would be left holding
    // a dead model.
    m_listView->setModel(proxy);
    delete previous;
}

// Runs from the destructor of the store, when only its QObject part is left, so it touches the
// list and the proxy but not the store. The list then has no model until the next
// setCurrentEnvironment(), which copes with a null previous proxy.
void WEnvironmentBuilderBody::currentEnvironmentDestroyed()
{
    if (!m_listView)
        return;
    WEnvironmentBuilderProxyModel* previous = m_listView->model();
    m_listView->setModel(nullptr);
    delete previous;
    m_listView->reset();
}

void WEnvironmentBuilderBody::updateButtonText()
{
    m_toolboxButton->setText(m_toolboxFrame->isVisible() ? tr("Hide Toolbox") : tr("Show Toolbox"));
}

void WEnvironmentBuilderBody::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Catches up with the environment that is current now, whatever was set while the panel was
    // hidden.
    setCurrentEnvironment(WEnvironment::current());
}

WEnvironmentBuilderListView* WEnvironmentBuilderBody::listView() const { return m_listView; }

WEnvironmentBuilderToolbox* WEnvironmentBuilderBody::toolbox() const { return m_toolbox; }

#include "moc_WEnvironmentBuilderBody.cpp"
