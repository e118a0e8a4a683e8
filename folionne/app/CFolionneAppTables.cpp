// The table commands of the Marcos menu, carried out by the page view.
#include "CFolionneApp.h"
#include "CSymCoreView.h"

// Pairs each table command with one lambda that runs it on the current page view and one that
// reports its menu state; both look up m_pCurrentView when called, so a binding follows whichever
// view is current and does nothing, or shows disabled, when there is none.
void CFolionneApp::bindTableCommands()
{
    bind(32877, [this] {
        if (m_pCurrentView)
            m_pCurrentView->OnCreateTable();
    }, [this] {
        // Greyed, the item says what kind of frame it needs.
        const bool can = m_pCurrentView && m_pCurrentView->CanCreateTable();
        const QString text = m_pCurrentView ? m_pCurrentView->CreateTableMenuText()
                                            : QStringLiteral("Crear una tabla... (abra antes un documento)");
        return SCommandState{can, -1, text};
    });
    bind(32952, [this] {
        if (m_pCurrentView)
            m_pCurrentView->OnEditTableSize();
    }, [this] { return SCommandState{m_pCurrentView && m_pCurrentView->CanEditTableSize(), -1, QString()}; });
    for (const int id : {int(CSymCoreView::InsertRowAbove), int(CSymCoreView::InsertRowBelow), int(CSymCoreView::DeleteRow),
                         int(CSymCoreView::InsertColumnLeft), int(CSymCoreView::InsertColumnRight),
                         int(CSymCoreView::DeleteColumn), int(CSymCoreView::MergeCells), int(CSymCoreView::SplitCells)}) {
        // The id is captured by value, so each pass leaves a pair bound to its own command after
        // the loop variable has gone.
        bind(id, [this, id] {
            if (m_pCurrentView)
                m_pCurrentView->OnTableCommand(id);
        }, [this, id] { return SCommandState{m_pCurrentView && m_pCurrentView->CanRunTableCommand(id), -1, QString()}; });
    }
}
