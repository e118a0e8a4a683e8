#include "CBrowserTabCtrl.h"
#include "CAppContext.h"
#include "CGraphicBrowserDlg.h"
#include "CLineToolbar.h"

CBrowserTabCtrl::CBrowserTabCtrl(CFolionneApp& app, QWidget* parent)
    : QTabWidget(parent), m_pBrowser(new CGraphicBrowserDlg), m_pLines(new CLineToolbar(app))
{
    setObjectName(QStringLiteral("browserTabs"));
    addTab(m_pBrowser, QStringLiteral("Gráficos"));
    addTab(m_pLines, QStringLiteral("Líneas"));
    connect(this, &QTabWidget::currentChanged, this, [this] {
        CAppContext::app().frameDrawing = false;
        m_pLines->Reset();
    });
}
