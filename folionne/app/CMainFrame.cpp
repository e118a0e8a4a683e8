#include "CMainFrame.h"
#include "CAddToolbar.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CBrowserTabCtrl.h"
#include "CLineToolbar.h"
#include "CPictureChooserDlg.h"
#include "CChildFrame.h"
#include "CCommandTable.h"
#include "CFolionneApp.h"
#include "CGraphicBrowserDlg.h"
#include "CGroupingBar.h"
#include "CLayoutToolbar.h"
#include "CModeBar.h"
#include "CSpchSpellToolbar.h"
#include "CStdToolbar.h"
#include "CSymCoreDoc.h"
#include "CTextBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <QPointer>
#include <QStackedWidget>
#include <QToolBar>

CMainFrame::CMainFrame(CFolionneApp& app)
    : m_app(app)
{
    m_mdi = new QMdiArea;
    m_mdi->setBackground(QColor(128, 128, 128));
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { childActivated(); });
    setWindowTitle(QStringLiteral("Folionne"));
    setAcceptDrops(true);
    // Each bar sits in a holder of its own; the bars themselves are made
    // again when the button set or the button size changes.
    const auto dock = [this](const QString& title, const QString& name, Qt::ToolBarArea area) {
        auto* holder = new QToolBar(title, this);
        holder->setObjectName(name);
        holder->setMovable(false);
        holder->setFloatable(false);
        addToolBar(area, holder);
        return holder;
    };
    m_pModeDock = dock(QStringLiteral("Modo"), QStringLiteral("modeBarDock"), Qt::LeftToolBarArea);
    // Below the mode bar: the writing tools (writing mode) or the
    // grouping bar (design mode).
    m_pTextBarDock = dock(QStringLiteral("Herramientas de escritura"), QStringLiteral("writingToolsDock"), Qt::LeftToolBarArea);
    m_pGroupingDock = dock(QStringLiteral("Agrupar"), QStringLiteral("groupingBarDock"), Qt::LeftToolBarArea);
    m_pStdDock = dock(QStringLiteral("Estándar"), QStringLiteral("standardBarDock"), Qt::TopToolBarArea);
    m_pSpeechDock = dock(QStringLiteral("Escuchar y Ortografía"), QStringLiteral("speechBarDock"), Qt::TopToolBarArea);
    m_pLayoutDock = dock(QStringLiteral("Diseño"), QStringLiteral("layoutBarDock"), Qt::TopToolBarArea);
    // The right panel: writing mode's text format bar, or the graphic
    // resources (made the first time they show). One panel holds both in
    // turn, so the window never has to make room for the two at once.
    m_pRightStack = new QStackedWidget;
    m_pRightPanel = new QDockWidget(QStringLiteral("Formato"), this);
    m_pRightPanel->setObjectName(QStringLiteral("rightPanel"));
    m_pRightPanel->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_pRightPanel->setWidget(m_pRightStack);
    m_pRightPanel->setMinimumWidth(260);
    addDockWidget(Qt::RightDockWidgetArea, m_pRightPanel);
    makeBars();
    ArrangeBarsForMode();
}

void CMainFrame::makeBars()
{
    const auto hold = [](QToolBar* holder, QWidget* bar) {
        holder->clear();
        holder->addWidget(bar);
        // The holder gives what it holds the button background: the bar
        // paints its own colour again.
        bar->setBackgroundRole(QPalette::Window);
    };
    m_pModeBar = new CModeBar(m_app);
    hold(m_pModeDock, m_pModeBar);
    m_pTextBar = new CTextBar(m_app);
    hold(m_pTextBarDock, m_pTextBar);
    m_pGroupingBar = new CGroupingBar(m_app);
    hold(m_pGroupingDock, m_pGroupingBar);
    m_pStdBar = new CStdToolbar(m_app);
    hold(m_pStdDock, m_pStdBar);
    m_pSpeechBar = new CSpchSpellToolbar(m_app);
    hold(m_pSpeechDock, m_pSpeechBar);
    m_pLayoutBar = new CLayoutToolbar(m_app);
    hold(m_pLayoutDock, m_pLayoutBar);
    m_pAddBar = new CAddToolbar(m_app);
    m_pRightStack->insertWidget(0, m_pAddBar);
}

void CMainFrame::RebuildBars()
{
    // The graphic resources go with the bars: made again the next time
    // they show, with the tabs of the button set.
    ShowGraphicBrowser(false);
    if (m_pTabs) {
        m_pRightStack->removeWidget(m_pTabs);
        delete m_pTabs;
        m_pTabs = nullptr;
        m_pBrowser = nullptr;
    }
    m_pRightStack->removeWidget(m_pAddBar);
    // A holder cleared may take its bar with it: what is left goes after.
    const QList<QPointer<QWidget>> old = {m_pModeBar, m_pTextBar, m_pGroupingBar, m_pStdBar, m_pSpeechBar, m_pLayoutBar, m_pAddBar};
    for (QToolBar* holder : {m_pModeDock, m_pTextBarDock, m_pGroupingDock, m_pStdDock, m_pSpeechDock, m_pLayoutDock})
        holder->clear();
    for (const QPointer<QWidget>& bar : old)
        delete bar.data();
    makeBars();
    ArrangeBarsForMode();
    for (CChildFrame* child : Children())
        child->RebuildPageBar();
}

void CMainFrame::ArrangeBarsForMode()
{
    const CAppContext& context = CAppContext::app();
    const bool design = context.editMode == 2;
    const int set = m_app.ButtonSet();
    // Whiteboard mode puts the bars of the top row at the bottom edge,
    // within reach of a person at a board.
    const Qt::ToolBarArea row = m_app.Whiteboard() ? Qt::BottomToolBarArea : Qt::TopToolBarArea;
    for (QToolBar* holder : {m_pStdDock, m_pSpeechDock, m_pLayoutDock})
        if (toolBarArea(holder) != row)
            addToolBar(row, holder);
    // The bars going are hidden before those coming show: the window
    // never has to hold both at once. The "Elemental" set has neither
    // the mode bar nor the layout bar: its user stays in writing mode.
    m_pModeDock->setVisible(set < 3);
    if (design) {
        m_pTextBarDock->hide();
        m_pSpeechDock->hide();
        m_pGroupingDock->show();
        m_pLayoutDock->setVisible(set < 3);
    } else {
        m_pGroupingDock->hide();
        m_pLayoutDock->hide();
        m_pTextBarDock->show();
        m_pSpeechDock->show();
    }
    ShowTextFormatBar(!design && context.secondBarShown && !context.browserShown);
    if (!design)
        m_pGroupingBar->EndGrouping();
}

CMainFrame::~CMainFrame()
{
    // The window closes as its base part is destroyed, which hides the
    // document windows and tells that none is active; by then this frame
    // is gone and cannot follow it. The program forgets its current
    // document itself once the frame has gone.
    disconnect(m_mdi, nullptr, this, nullptr);
}

void CMainFrame::ShowTextFormatBar(bool show)
{
    if (show) {
        showRightPage(m_pAddBar);
        m_pRightPanel->setWindowTitle(QStringLiteral("Formato"));
        m_pRightPanel->show();
    } else if (m_pRightStack->currentWidget() == m_pAddBar) {
        m_pRightPanel->hide();
    }
}

void CMainFrame::showRightPage(QWidget* page)
{
    // The panel takes the size of the page it shows, not of the largest.
    for (int i = 0; i < m_pRightStack->count(); ++i) {
        QWidget* w = m_pRightStack->widget(i);
        w->setSizePolicy(w == page ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred)
                                   : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
    }
    m_pRightStack->setCurrentWidget(page);
    m_pRightStack->updateGeometry();
}

bool CMainFrame::TextFormatBarShown() const
{
    return m_pRightPanel->isVisibleTo(const_cast<CMainFrame*>(this)) && m_pRightStack->currentWidget() == m_pAddBar;
}

void CMainFrame::ShowGraphicBrowser(bool show, const QString& folder)
{
    if (!show) {
        if (m_pTabs) {
            m_pBrowser->ShutDown();
            m_pTabs->LinePage()->Reset();
            if (m_pRightStack->currentWidget() == m_pTabs)
                m_pRightPanel->hide();
        }
        return;
    }
    if (!m_pTabs) {
        m_pTabs = new CBrowserTabCtrl(m_app);
        m_pBrowser = m_pTabs->Browser();
        m_pBrowser->SetGlosses(m_app.Glosses(), CAppEnvironment::ResourceRoot(7));
        m_pRightStack->addWidget(m_pTabs);
    }
    showRightPage(m_pTabs);
    m_pRightPanel->setWindowTitle(QStringLiteral("Gráficos"));
    m_pRightPanel->show();
    if (!folder.isEmpty() && m_pBrowser->CurrentFolder().isEmpty())
        m_pBrowser->ShowFolder(folder);
}

void CMainFrame::ClearBrowserSelection()
{
    if (m_pBrowser)
        m_pBrowser->ClearSelection();
    if (m_pTabs && m_pTabs->ListPage())
        m_pTabs->ListPage()->ClearPick();
    ClearPendingPicture();
}

void CMainFrame::ClearPendingPicture()
{
    CAppContext& context = CAppContext::app();
    // The pick armed the frame tool for the picture: it goes with it.
    if (context.pendingPicture)
        context.frameDrawing = false;
    context.pendingPicture = false;
    context.pendingPicturePath.clear();
}

CLineToolbar* CMainFrame::LinePage() const
{
    return m_pTabs ? m_pTabs->LinePage() : nullptr;
}

bool CMainFrame::GraphicBrowserShown() const
{
    return m_pTabs && m_pRightPanel->isVisibleTo(const_cast<CMainFrame*>(this)) && m_pRightStack->currentWidget() == m_pTabs;
}

QList<CChildFrame*> CMainFrame::Children() const
{
    QList<CChildFrame*> children;
    for (QMdiSubWindow* w : m_mdi->subWindowList())
        if (auto* c = qobject_cast<CChildFrame*>(w))
            children.append(c);
    return children;
}

CChildFrame* CMainFrame::ActiveChild() const
{
    return qobject_cast<CChildFrame*>(m_mdi->activeSubWindow());
}

void CMainFrame::AddChild(CChildFrame* child)
{
    m_mdi->addSubWindow(child);
    // Once the window is gone, the menus and the current document follow
    // what is left.
    connect(child, &QObject::destroyed, this, [this] {
        if (m_bMaximizeNext) {
            m_bMaximizeNext = false;
            CChildFrame* next = ActiveChild();
            if (!next && !Children().isEmpty())
                next = Children().last();
            if (next)
                next->showMaximized();
        }
        childActivated();
    }, Qt::QueuedConnection);
    child->showMaximized();
    m_mdi->setActiveSubWindow(child);
    childActivated();
}

void CMainFrame::ChildClosing(CChildFrame* child)
{
    m_bMaximizeNext = child->isMaximized();
}

void CMainFrame::childActivated()
{
    m_app.OnChildActivated(ActiveChild());
    m_pModeBar->UpdateButtons();
    if (m_bMenusBuilt && m_bDocumentMenu != !Children().isEmpty())
        RebuildMenus();
    UpdateTitle();
}

void CMainFrame::UpdateTitle()
{
    // A maximised document window adds " - [its title]" to this one; the
    // title of each document window is its document's.
    for (CChildFrame* child : Children())
        child->UpdateTitle();
}

QAction* CMainFrame::makeAction(const SCommandItem& item)
{
    auto* action = new QAction(item.text, this);
    if (!item.key.isEmpty()) {
        action->setShortcut(QKeySequence(item.key));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    const int id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { m_app.Execute(id); });
    m_actions.insert(id, action);
    return action;
}

void CMainFrame::RebuildMenus()
{
    m_bMenusBuilt = true;
    m_bDocumentMenu = !Children().isEmpty();
    menuBar()->clear();
    m_recentActions.clear(); // owned by the menus just cleared
    for (QAction* a : std::as_const(m_shortcutActions))
        removeAction(a);
    qDeleteAll(m_actions);
    m_actions.clear();
    m_shortcutActions.clear();

    // F1, the help key, opens the manual wherever the person is.
    if (!m_pHelp && m_app.HasHandler(Cmd::Manual)) {
        m_pHelp = new QAction(this);
        m_pHelp->setShortcut(QKeySequence(Qt::Key_F1));
        m_pHelp->setShortcutContext(Qt::ApplicationShortcut);
        connect(m_pHelp, &QAction::triggered, this, [this] { m_app.Execute(Cmd::Manual); });
        addAction(m_pHelp);
    }

    const QList<SCommandItem>& items = m_bDocumentMenu ? CCommandTable::DocumentMenu() : CCommandTable::EmptyMenu();
    QHash<QString, QMenu*> menus;
    for (const SCommandItem& item : items) {
        if (!m_app.HasHandler(item.id))
            continue;
        QAction* action = makeAction(item);
        const QStringList path = item.menuPath();
        if (path.isEmpty()) {
            addAction(action);
            m_shortcutActions.append(action);
            continue;
        }
        QString key;
        QMenu* parent = nullptr;
        for (const QString& name : path) {
            key += QLatin1Char('|') + name;
            QMenu* menu = menus.value(key);
            if (!menu) {
                menu = parent ? parent->addMenu(name) : menuBar()->addMenu(name);
                connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
                // Outside an open menu every action stays enabled, so
                // that its shortcut reaches the command, whose update rule
                // then decides.
                connect(menu, &QMenu::aboutToHide, this, [menu] {
                    for (QAction* a : menu->actions())
                        if (!a->menu())
                            a->setEnabled(true);
                });
                menus.insert(key, menu);
            }
            parent = menu;
        }
        parent->addAction(action);
    }
}

void CMainFrame::UpdateMenu(QMenu* menu)
{
    QAction* first = Action(Cmd::FileRecent);
    if (first && menu->actions().contains(first)) {
        qDeleteAll(m_recentActions);
        m_recentActions.clear();
        const QStringList files = m_app.RecentFiles();
        const QList<QAction*> all = menu->actions();
        QAction* after = all.value(all.indexOf(first) + 1);
        for (int i = 1; i < files.size(); ++i) {
            auto* entry = new QAction(QStringLiteral("&%1 ").arg(i + 1) + CFolionneApp::RecentFileText(files.at(i)), menu);
            connect(entry, &QAction::triggered, this, [this, i] { m_app.OpenRecentFile(i); });
            menu->insertAction(after, entry);
            m_recentActions.append(entry);
        }
    }
    for (QAction* action : menu->actions()) {
        if (action->menu())
            continue;
        const int id = m_actions.key(action, 0);
        if (!id)
            continue;
        const CFolionneApp::SCommandState state = m_app.UpdateState(id);
        action->setEnabled(state.enabled);
        action->setCheckable(state.check >= 0);
        if (state.check >= 0)
            action->setChecked(state.check > 0);
        if (!state.text.isEmpty())
            action->setText(state.text);
    }
}

namespace {

QStringList droppedFiles(const QMimeData* mime)
{
    QStringList files;
    if (!mime)
        return files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

} // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    const QPoint global = mapToGlobal(event->position().toPoint());
    for (const QString& file : files)
        m_app.OpenFileAt(file, global);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Each document may refuse (its save was cancelled or failed): the
    // program then stays open with it.
    for (CChildFrame* child : Children()) {
        if (!child->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

#include "moc_CMainFrame.cpp"
