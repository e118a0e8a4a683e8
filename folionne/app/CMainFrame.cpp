#include "CMainFrame.h"
#include "CChildFrame.h"
#include "CCommandTable.h"
#include "CFolionneApp.h"
#include "CSymCoreDoc.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

CMainFrame::CMainFrame(CFolionneApp& app)
    : m_app(app)
{
    m_mdi = new QMdiArea;
    m_mdi->setBackground(QColor(128, 128, 128));
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { childActivated(); });
    setWindowTitle(QStringLiteral("Folionne"));
}

CMainFrame::~CMainFrame()
{
    // The window closes as its base part is destroyed, which hides the
    // document windows and tells that none is active; by then this frame
    // is gone and cannot follow it. The program forgets its current
    // document itself once the frame has gone.
    disconnect(m_mdi, nullptr, this, nullptr);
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
    connect(child, &QObject::destroyed, this, [this] { childActivated(); }, Qt::QueuedConnection);
    child->showMaximized();
    m_mdi->setActiveSubWindow(child);
    childActivated();
}

void CMainFrame::childActivated()
{
    m_app.OnChildActivated(ActiveChild());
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
    for (QAction* a : std::as_const(m_shortcutActions))
        removeAction(a);
    qDeleteAll(m_actions);
    m_actions.clear();
    m_shortcutActions.clear();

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
