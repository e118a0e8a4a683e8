/*
 * Builds the right panel's tabs by the program's button set, three for set 0, two for set 1 and
 * one above that, and disarms drawing tools when the tab changes.
 */
#include "CBrowserTabCtrl.h"
#include "CAppContext.h"
#include "CFolionneApp.h"
#include "CGraphicBrowserDlg.h"
#include "CLineToolbar.h"
#include "CPictureChooserDlg.h"

CBrowserTabCtrl::CBrowserTabCtrl(CFolionneApp& app, QWidget* parent)
    : QTabWidget(parent), m_pBrowser(new CGraphicBrowserDlg), m_pLines(new CLineToolbar(app))
{
    setObjectName(QStringLiteral("browserTabs"));
    addTab(m_pBrowser, QStringLiteral("Gráficos"));
    // The line page is for the "Avanzada" and "Intermedia" sets only.
    if (app.ButtonSet() < 2) {
        addTab(m_pLines, QStringLiteral("Líneas"));
    } else {
        // Made even without a tab, since the handler below uses it; the parent deletes it.
        m_pLines->setParent(this);
        m_pLines->hide();
    }
    if (app.ButtonSet() == 0) {
        m_pList = new CPictureChooserDlg(app);
        addTab(m_pList, QStringLiteral("Usar Lista"));
    }
    // Connected last, so adding the first tab does not trigger it.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        CAppContext::app().frameDrawing = false;
        m_pLines->Reset();
    });
}

#include "moc_CBrowserTabCtrl.cpp"
