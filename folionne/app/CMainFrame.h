#pragma once
#include <QHash>
#include <QList>
#include <QMainWindow>

class CChildFrame;
class CFolionneApp;
class CBrowserTabCtrl;
class CGraphicBrowserDlg;
class CAddToolbar;
class CGroupingBar;
class CLayoutToolbar;
class CTextBar;
class QStackedWidget;
class QToolBar;
class CLineToolbar;
class CModeBar;
class CStdToolbar;
class CSpchSpellToolbar;
class QDockWidget;
class QAction;
class QMdiArea;
class QMenu;
struct SCommandItem;

// The program's main window: the document windows in its middle, the
// menus of the command table above them (the short menu while no document
// is open, the full one while one is), the table's shortcuts, the
// standard bar along the top and the mode bar on the left. Writing mode
// adds the writing tools bar below the mode bar, the speech and spelling
// bar beside the standard bar and the text format bar on the right; design mode the grouping bar below the mode bar, the
// layout bar beside the standard bar and the graphic resources on the
// right.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrame(CFolionneApp& app);
    ~CMainFrame() override;

    QMdiArea* MdiArea() const { return m_mdi; }
    QList<CChildFrame*> Children() const;
    CChildFrame* ActiveChild() const;
    void AddChild(CChildFrame* child);

    // The menus for no document or for an open one; the table's items
    // whose command has a handler are shown.
    void RebuildMenus();
    bool ShowsDocumentMenu() const { return m_bDocumentMenu; }
    // The action of a command in the menus now shown (or of a shortcut).
    QAction* Action(int id) const { return m_actions.value(id); }
    QList<QAction*> Actions() const { return m_actions.values(); }
    QList<QAction*> RecentActions() const { return m_recentActions; }
    // Refreshes each action of a menu from its command's update rule.
    void UpdateMenu(QMenu* menu);
    // The document windows' titles after a save under a new name.
    void UpdateTitle();
    // The right panel's graphic resources (design mode): the picture
    // browser, opened on the folder given the first time it shows; hidden,
    // its thumbnail work stops.
    void ShowGraphicBrowser(bool show, const QString& folder = QString());
    CGraphicBrowserDlg* GraphicBrowser() const { return m_pBrowser; }
    // The right panel's tabs ("Gráficos", "Líneas"); none before design
    // mode first shows them.
    CBrowserTabCtrl* BrowserTabs() const { return m_pTabs; }
    CLineToolbar* LinePage() const;
    // The mode bar on the left: writing or design mode.
    CModeBar* ModeBar() const { return m_pModeBar; }
    // The standard bar along the top.
    CStdToolbar* StandardBar() const { return m_pStdBar; }
    CTextBar* WritingToolsBar() const { return m_pTextBar; }
    CAddToolbar* TextFormatBar() const { return m_pAddBar; }
    CGroupingBar* GroupingBar() const { return m_pGroupingBar; }
    CLayoutToolbar* LayoutBar() const { return m_pLayoutBar; }
    // Writing mode's speech and spelling bar, beside the standard bar.
    CSpchSpellToolbar* SpeechBar() const { return m_pSpeechBar; }
    // Shows the bars of the program's mode (writing or design) and hides
    // the others, the top row at the bottom edge in whiteboard mode; the
    // right panel of the mode shows while it is wanted.
    void ArrangeBarsForMode();
    // Makes every bar again for the button set and button size in force
    // (the document windows' page bars too); the graphic resources are
    // made again the next time they show.
    void RebuildBars();
    // Where the bar holders are (tests: whiteboard mode).
    Qt::ToolBarArea StandardBarArea() const { return toolBarArea(m_pStdDock); }
    Qt::ToolBarArea SpeechBarArea() const { return toolBarArea(m_pSpeechDock); }
    Qt::ToolBarArea LayoutBarArea() const { return toolBarArea(m_pLayoutDock); }
    // Writing mode's right panel, the text format bar.
    void ShowTextFormatBar(bool show);
    bool TextFormatBarShown() const;
    bool GraphicBrowserShown() const;
    // Forgets the picture chosen in the browser: no cell marked, nothing
    // waiting to be placed on the page.
    void ClearBrowserSelection();
    static void ClearPendingPicture();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Files dropped on the window: documents open, pictures go onto the
    // page where they are dropped.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* makeAction(const SCommandItem& item);
    void makeBars();
    void childActivated();
    void showRightPage(QWidget* page);

    CFolionneApp& m_app;
    QMdiArea* m_mdi = nullptr;
    QHash<int, QAction*> m_actions;
    QList<QAction*> m_shortcutActions;
    bool m_bDocumentMenu = false;
    bool m_bMenusBuilt = false;
    QDockWidget* m_pRightPanel = nullptr;
    QAction* m_pHelp = nullptr;
    // The recent-file list's second to fourth entries, after the first.
    QList<QAction*> m_recentActions;
    CGraphicBrowserDlg* m_pBrowser = nullptr;
    CBrowserTabCtrl* m_pTabs = nullptr;
    CModeBar* m_pModeBar = nullptr;
    QToolBar* m_pModeDock = nullptr;
    CStdToolbar* m_pStdBar = nullptr;
    QToolBar* m_pStdDock = nullptr;
    CTextBar* m_pTextBar = nullptr;
    QToolBar* m_pTextBarDock = nullptr;
    CAddToolbar* m_pAddBar = nullptr;
    QStackedWidget* m_pRightStack = nullptr;
    CGroupingBar* m_pGroupingBar = nullptr;
    QToolBar* m_pGroupingDock = nullptr;
    CLayoutToolbar* m_pLayoutBar = nullptr;
    QToolBar* m_pLayoutDock = nullptr;
    CSpchSpellToolbar* m_pSpeechBar = nullptr;
    QToolBar* m_pSpeechDock = nullptr;
};
