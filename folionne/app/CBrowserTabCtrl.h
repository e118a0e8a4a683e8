#pragma once
#include <QTabWidget>

class CFolionneApp;
class CGraphicBrowserDlg;
class CLineToolbar;

// The tabs of the right panel in design mode: "Gráficos" (the picture
// browser) and "Líneas" (the line page). Changing tabs puts away a line
// tool or frame tool that was armed.
class CBrowserTabCtrl : public QTabWidget
{
    Q_OBJECT
public:
    explicit CBrowserTabCtrl(CFolionneApp& app, QWidget* parent = nullptr);

    CGraphicBrowserDlg* Browser() const { return m_pBrowser; }
    CLineToolbar* LinePage() const { return m_pLines; }

private:
    CGraphicBrowserDlg* m_pBrowser;
    CLineToolbar* m_pLines;
};
