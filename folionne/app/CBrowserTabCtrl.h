#pragma once
#include <QTabWidget>

class CFolionneApp;
class CGraphicBrowserDlg;
class CLineToolbar;
class CPictureChooserDlg;

// The tabs of the right panel in design mode: "Gráficos" (the picture
// browser), "Líneas" (the line page) and "Usar Lista" (pictures by their
// word), as many as the button set has. Changing tabs puts away a line
// tool or frame tool that was armed.
class CBrowserTabCtrl : public QTabWidget
{
    Q_OBJECT
public:
    explicit CBrowserTabCtrl(CFolionneApp& app, QWidget* parent = nullptr);

    CGraphicBrowserDlg* Browser() const { return m_pBrowser; }
    CLineToolbar* LinePage() const { return m_pLines; }
    // "Usar Lista" ("Avanzada" only); none otherwise.
    CPictureChooserDlg* ListPage() const { return m_pList; }

private:
    CGraphicBrowserDlg* m_pBrowser;
    CLineToolbar* m_pLines;
    CPictureChooserDlg* m_pList = nullptr;
};
