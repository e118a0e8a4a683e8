// The page-layout program's commands of its bars: the four button sets,
// small buttons and whiteboard mode.
#include "CFolionneApp.h"
#include "CAppContext.h"
#include "CCommandTable.h"
#include "CMainFrame.h"
#include "CSymCoreView.h"

#include <QGuiApplication>
#include <QScreen>

// Changes how the bars look and behave, and keeps the menu state in step. The handlers update
// m_nButtonSet, m_bSmallButtons or m_bWhiteboard first and apply them afterwards: set and size
// through rebuildBars(), whiteboard mode through SetEditMode(1) alone. bindBarCommands() pairs the
// handlers with state callbacks that read the same members.
bool CFolionneApp::NarrowDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().width() < 1100;
}

void CFolionneApp::rebuildBars()
{
    CAppContext& context = CAppContext::app();
    context.browserShown = false;
    if (m_pMainFrame) {
        m_pMainFrame->ShowGraphicBrowser(false);
        m_pMainFrame->RebuildBars();
    }
    // The bars are made in writing mode.
    SetEditMode(1);
}

void CFolionneApp::OnButtonSet(int set)
{
    // A set outside 0 to 3 falls back to 0, so 4 or -1 selects the first entry of the table in
    // bindBarCommands().
    m_nButtonSet = set >= 0 && set <= 3 ? set : 0;
    CAppContext::app().secondBarShown = true;
    rebuildBars();
}

void CFolionneApp::OnSmallButtons()
{
    m_bSmallButtons = !m_bSmallButtons;
    // The right panel comes back with the new buttons.
    CAppContext::app().secondBarShown = true;
    rebuildBars();
}

void CFolionneApp::OnWhiteboard()
{
    m_bWhiteboard = !m_bWhiteboard;
    SetEditMode(1);
}

void CFolionneApp::bindBarCommands()
{
    const int sets[] = {Cmd::ButtonSetAdvanced, Cmd::ButtonSetIntermediate, Cmd::ButtonSetBasic, Cmd::ButtonSetElementary};
    for (int set = 0; set < 4; ++set)
        bind(sets[set], [this, set] { OnButtonSet(set); },
             [this, set] { return SCommandState{true, m_nButtonSet == set ? 1 : 0, QString()}; });
    bind(Cmd::SmallButtons, [this] { OnSmallButtons(); }, [this] {
        if (!m_bSmallButtons)
            return SCommandState{true, -1, QStringLiteral("Utilizar botones más pequeños ")};
        // Reached only with small buttons on: a narrow desktop then disables the command, so large
        // ones cannot be chosen.
        if (NarrowDesktop())
            return SCommandState{false, -1, QStringLiteral("Soló están disponibles botones pequeños ")};
        return SCommandState{true, -1, QStringLiteral("Utilizar botones más grandes")};
    });
    bind(Cmd::Whiteboard, [this] { OnWhiteboard(); }, [this] { return SCommandState{true, m_bWhiteboard ? 1 : 0, QString()}; });
}
