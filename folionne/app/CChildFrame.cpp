#include "CChildFrame.h"
#include "CAppContext.h"
#include "CCalloutDlg.h"
#include "CCreateTableDlg.h"
#include "CFolionneApp.h"
#include "CGraphicColoursDlg.h"
#include "CHorzRuler.h"
#include "CLocalPath.h"
#include "CMainFrame.h"
#include "CPageBar.h"
#include "CRotateDlg.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CTableSizeDlg.h"
#include "CVertRuler.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QMouseEvent>
#include <QMenu>
#include <QPointer>

#include <cmath>

CChildFrame::CChildFrame(std::unique_ptr<CSymCoreDoc> doc, QWidget* parent)
    : QMdiSubWindow(parent), m_doc(std::move(doc))
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* body = new QWidget;
    auto* layout = new QGridLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new CSymCoreView;
    // The rulers along the page's top and left edges, with a corner
    // between them.
    m_pHRuler = new CHorzRuler(m_view);
    m_pVRuler = new CVertRuler(m_view);
    m_pRulerCorner = new QWidget;
    m_pRulerCorner->setAutoFillBackground(true);
    m_pRulerCorner->setFixedSize(m_pVRuler->sizeHint().width(), m_pHRuler->sizeHint().height());
    m_pHRuler->setFixedHeight(m_pHRuler->sizeHint().height());
    m_pVRuler->setFixedWidth(m_pVRuler->sizeHint().width());
    layout->addWidget(m_pRulerCorner, 0, 0);
    layout->addWidget(m_pHRuler, 0, 1);
    layout->addWidget(m_pVRuler, 1, 0);
    layout->addWidget(m_view, 1, 1);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    m_pPageBar = new CPageBar(this);
    layout->addWidget(m_pPageBar, 2, 0, 1, 2);
    setWidget(body);
    ShowRulers(CFolionneApp::Get() && CFolionneApp::Get()->RulersShown());
    m_view->SetDocument(m_doc.get());
    // The view's questions and messages are the program's.
    m_view->askYesNo = [](const QString& question) {
        CFolionneApp* app = CFolionneApp::Get();
        return app && app->AskYesNo(question);
    };
    m_view->showMessage = [](const QString& message) {
        if (CFolionneApp* app = CFolionneApp::Get())
            app->ShowMessage(message);
    };
    // The table commands' questions are the program's dialogs.
    m_view->askCreateTable = [](CSymCoreView::CTableRequest& request) {
        CFolionneApp* app = CFolionneApp::Get();
        if (!app)
            return false;
        CCreateTableDlg dialog;
        dialog.SetCounts(request.columns, request.rows);
        dialog.SetCellSize(request.widthMm, request.heightMm);
        dialog.SetTableSize(request.widthMm, request.heightMm);
        if (app->RunModal(dialog) != QDialog::Accepted)
            return false;
        request.columns = dialog.Across();
        request.rows = dialog.Down();
        request.widthMm = dialog.TableWidth();
        request.heightMm = dialog.TableHeight();
        return true;
    };
    // "Girar...": the angle from the program's dialog, 90 offered.
    m_view->askRotation = [](double* angle) {
        CFolionneApp* app = CFolionneApp::Get();
        if (!app)
            return false;
        CRotateDlg dialog;
        dialog.SetAngle(90, 0);
        if (app->RunModal(dialog) != QDialog::Accepted)
            return false;
        *angle = dialog.Angle();
        return true;
    };
    m_view->askTableSize = [](CSymCoreView::CTableSizeRequest& request) {
        CFolionneApp* app = CFolionneApp::Get();
        if (!app)
            return false;
        CTableSizeDlg dialog;
        dialog.SetSize(request.widthMm, request.heightMm);
        dialog.SetFitContent(request.fitContent);
        dialog.SetCentreContent(request.centreContent);
        if (app->RunModal(dialog) != QDialog::Accepted)
            return false;
        request.widthMm = dialog.TableWidth();
        request.heightMm = dialog.TableHeight();
        request.fitContent = dialog.FitContent();
        request.centreContent = dialog.CentreContent();
        return true;
    };
    // The text callouts' palette is the program's.
    m_view->makeCalloutPalette = [](CSymCoreView* view) -> QWidget* {
        auto* palette = new CCalloutDlg(view, view->window());
        palette->adjustSize();
        return palette;
    };
    // The graphic colours palette is the program's: at the right edge of
    // the main window, level with the top of the page; a colour picked on
    // the page is framed on its swatch.
    m_view->makeColoursPalette = [](CSymCoreView* view) -> QWidget* {
        CFolionneApp* app = CFolionneApp::Get();
        if (!app)
            return nullptr;
        auto* palette = new CGraphicColoursDlg(*app, view, view->window());
        palette->adjustSize();
        QWidget* top = view->window();
        const QPoint corner = top->mapToGlobal(QPoint(top->width() - palette->width(), 0));
        palette->move(corner.x(), view->mapToGlobal(QPoint(0, 0)).y());
        QPointer<CGraphicColoursDlg> shown(palette);
        view->colourPicked = [shown](int colour) {
            if (shown)
                shown->HighlightColour(colour);
        };
        return palette;
    };
    // The bar's fields follow the pages the view shows.
    connect(m_view, &CSymCoreView::changed, m_pPageBar, &CPageBar::UpdateFields);
    m_pPageBar->UpdateFields();
    // A click on the page places the picture chosen in the browser.
    m_viewport = m_view->viewport();
    m_view->viewport()->installEventFilter(this);
    // The window menu's keys other than Ctrl+F4 (Ctrl+W on this desktop)
    // belong to the program's commands: shared, neither would act.
    if (QMenu* menu = systemMenu()) {
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
                action->setShortcuts(keys);
        }
    }
    UpdateTitle();
}

CChildFrame::~CChildFrame()
{
    // The view paints the document: it goes first.
    delete m_view;
    m_view = nullptr;
    m_viewport = nullptr;
}

void CChildFrame::ShowRulers(bool show)
{
    m_pHRuler->setVisible(show);
    m_pVRuler->setVisible(show);
    m_pRulerCorner->setVisible(show);
}

bool CChildFrame::RulersShown() const
{
    return m_pHRuler->isVisibleTo(const_cast<CChildFrame*>(this));
}

void CChildFrame::UpdateTitle()
{
    setWindowTitle(m_doc->m_strTitle);
}

int CChildFrame::ZoomSteps(double zoom)
{
    if (zoom == 100.0 || zoom <= 0.0)
        return 0;
    // Each step in multiplies the factor by 1.2, each step out divides it
    // by 1.2: the count is the factor's logarithm to that base.
    return int(std::lround(std::log(zoom) / std::log(1.2)));
}

void CChildFrame::NoteViewState() const
{
    CAppContext& context = CAppContext::app();
    context.zoom = m_view ? m_view->Zoom() : 100.0;
    context.zoomSteps = ZoomSteps(context.zoom);
}

bool CChildFrame::PlacePendingPicture(const QPoint& point)
{
    CAppContext& context = CAppContext::app();
    if (!m_view || !context.pendingPicture || context.pendingPicturePath.isEmpty())
        return false;
    const QString path = CLocalPath::find(context.pendingPicturePath);
    CFolionneApp* app = CFolionneApp::Get();
    // The choice is used up either way: the next click edits the page.
    if (app && app->MainFrame())
        app->MainFrame()->ClearBrowserSelection();
    else
        CMainFrame::ClearPendingPicture();
    if (!QFileInfo(path).isFile()) {
        if (app)
            app->ShowMessage(QStringLiteral("No se ha encontrado el fichero ") + path + QLatin1Char('.'));
        return false;
    }
    m_view->setFocus();
    return m_view->PlaceChosenPicture(path, point) != nullptr;
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (m_view && watched == m_viewport && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const CAppContext& context = CAppContext::app();
        if (mouse->button() == Qt::LeftButton && context.pendingPicture && !context.pendingPicturePath.isEmpty()) {
            PlacePendingPicture(mouse->position().toPoint());
            return true;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    NoteViewState();
    if (!m_doc->SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
    if (CFolionneApp* app = CFolionneApp::Get())
        app->OnChildClosing(this);
}

void CChildFrame::RebuildPageBar()
{
    auto* layout = qobject_cast<QGridLayout*>(widget()->layout());
    if (!layout || !m_pPageBar)
        return;
    delete m_pPageBar;
    m_pPageBar = new CPageBar(this);
    layout->addWidget(m_pPageBar, 2, 0, 1, 2);
    connect(m_view, &CSymCoreView::changed, m_pPageBar, &CPageBar::UpdateFields);
    m_pPageBar->UpdateFields();
}

#include "moc_CChildFrame.cpp"
