// The page-layout program's commands of how a document is shown and
// edited: the zoom, writing and design mode, the qualifiers, text above the
// pictures, guides, the print area and page clipping, and colour.
#include "CFolionneApp.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CChildFrame.h"
#include "CCommandTable.h"
#include "CFrame.h"
#include "CGroupingBar.h"
#include "CLocalPath.h"
#include "CLineToolbar.h"
#include "CMainFrame.h"
#include "CSpeech.h"
#include "CSubDocument.h"
#include "CSymCoreView.h"
#include "CVoiceSpeedDlg.h"

namespace {

// A frame whose text is laid out by words: not a picture, line or table
// frame.
bool holdsText(const CFrame* frame)
{
    return frame && frame->Content() && !frame->PictureMode() && !frame->IsLine() && !frame->IsTable();
}

void relayout(CFrame* frame)
{
    CSubDocument* text = frame->Content();
    text->FormatWords(text->Width());
    text->LayoutAndGrowFrame(0, 0);
}

} // namespace

void CFolionneApp::RelayoutDocument(CSymCoreDoc* doc)
{
    if (!doc || !doc->m_pMainSubDoc)
        return;
    CSubDocument* main = doc->m_pMainSubDoc;
    main->FormatWords(main->Width());
    for (CFrame* frame : std::as_const(main->Frames())) {
        if (holdsText(frame)) {
            relayout(frame);
        } else if (frame && frame->IsTable() && frame->Content()) {
            for (CFrame* cell : std::as_const(frame->Content()->Frames()))
                if (holdsText(cell))
                    relayout(cell);
        }
    }
}

void CFolionneApp::toggleDocumentSwitch(int CSymCoreDoc::*which, bool relayoutWords)
{
    if (!m_pCurrentDoc)
        return;
    m_pCurrentDoc->*which = m_pCurrentDoc->*which ? 0 : 1;
    if (relayoutWords) {
        RelayoutDocument(m_pCurrentDoc);
        // The switch is the document's own, saved with it.
        m_pCurrentDoc->SetModifiedFlag(true);
    }
    if (m_pCurrentView) {
        m_pCurrentView->Refresh();
        m_pCurrentView->viewport()->update();
    }
}

void CFolionneApp::noteViewState() const
{
    if (m_pMainFrame)
        for (CChildFrame* child : m_pMainFrame->Children())
            if (child->Document() == m_pCurrentDoc) {
                child->NoteViewState();
                return;
            }
    CAppContext::app().zoom = 100.0;
    CAppContext::app().zoomSteps = 0;
}

void CFolionneApp::zoomBy(int step)
{
    if (!m_pCurrentView)
        return;
    CSymCoreView& view = *m_pCurrentView;
    const double factor = view.Zoom() == 100.0 ? 1.0 : view.Zoom();
    // Refused, with nothing changed, past the largest and smallest sizes.
    if ((step > 0 && factor > 2.5) || (step < 0 && factor < 0.4))
        return;
    // Back at no steps is the page fitted to the window again (the
    // factors' rounding would leave it a hair off).
    if (CChildFrame::ZoomSteps(view.Zoom()) + step == 0)
        view.ZoomFit();
    else if (step > 0)
        view.ZoomIn();
    else
        view.ZoomOut();
}

void CFolionneApp::OnToggleMode()
{
    SetEditMode(CAppContext::app().editMode == 2 ? 1 : 2);
}

void CFolionneApp::SetEditMode(int mode)
{
    CAppContext& context = CAppContext::app();
    // A frame being drawn and a picture chosen in the browser are not
    // carried into the other mode.
    context.frameDrawing = false;
    context.lineTool = 0;
    context.straightLines = false;
    if (m_pMainFrame && m_pMainFrame->LinePage())
        m_pMainFrame->LinePage()->Reset();
    if (m_pMainFrame)
        m_pMainFrame->ClearBrowserSelection();
    else
        CMainFrame::ClearPendingPicture();
    // What the page was doing in the old mode ends there.
    if (m_pCurrentView && (mode == 2 ? 2 : 1) != context.editMode)
        m_pCurrentView->SwitchMode();
    context.editMode = mode == 2 ? 2 : 1;
    // Design mode brings the graphic resources into the right panel,
    // unless the right panel is switched off.
    context.browserShown = context.editMode == 2 && context.secondBarShown;
    if (m_pMainFrame) {
        if (m_pMainFrame->GroupingBar())
            m_pMainFrame->GroupingBar()->EndGrouping();
        // One right panel at a time: the one going is hidden before the
        // other shows, or the window would grow to hold both.
        if (!context.browserShown)
            m_pMainFrame->ShowGraphicBrowser(false);
        m_pMainFrame->ArrangeBarsForMode();
        if (context.browserShown)
            m_pMainFrame->ShowGraphicBrowser(true, GraphicBrowserFolder());
    }
    if (m_pCurrentView) {
        m_pCurrentView->viewport()->update();
        m_pCurrentView->setFocus();
    }
}

QString CFolionneApp::GraphicBrowserFolder() const
{
    QString folder = m_pCurrentDoc ? m_pCurrentDoc->m_strImportGraphicPath : QString();
    if (folder.isEmpty())
        folder = CAppEnvironment::GetProfileString(QStringLiteral("Application"), QStringLiteral("Import Graphic Path"), QString());
    if (folder.isEmpty())
        folder = CAppEnvironment::ResourceRoot(7);
    return CLocalPath::find(folder);
}

void CFolionneApp::bindViewCommands()
{
    bind(Cmd::ZoomFit, [this] {
        if (m_pCurrentView)
            m_pCurrentView->ZoomFit();
    });
    bind(Cmd::ZoomOut, [this] { zoomBy(-1); });
    bind(Cmd::ZoomIn, [this] { zoomBy(1); });
    bind(Cmd::ToggleMode, [this] { OnToggleMode(); });
    bind(Cmd::FileDocumentSetup, [this] { OnFileDocumentSetup(); },
         [this] { return SCommandState{m_pCurrentView != nullptr, -1, QString()}; });
    bind(Cmd::FrameFormat, [this] { OnFrameFormat(); },
         [this] { return SCommandState{m_pCurrentView != nullptr, -1, QString()}; });
    bind(Cmd::Preferences, [this] { OnPreferences(); },
         [this] { return SCommandState{m_pCurrentView != nullptr, -1, QString()}; });
    // Page Up turns to the next page (one is added past the last), Page
    // Down to the one before.
    bind(Cmd::PageForward, [this] {
        if (m_pCurrentView)
            m_pCurrentView->OnNextPage();
    });
    bind(Cmd::PageBack, [this] {
        if (m_pCurrentView)
            m_pCurrentView->OnPrevPage();
    });
    const auto documentSwitch = [this](int CSymCoreDoc::*which) {
        return [this, which] {
            return SCommandState{m_pCurrentDoc != nullptr, m_pCurrentDoc && m_pCurrentDoc->*which ? 1 : 0, QString()};
        };
    };
    bind(Cmd::TextOnTop, [this] { toggleDocumentSwitch(&CSymCoreDoc::m_bTextOnTop, true); },
         documentSwitch(&CSymCoreDoc::m_bTextOnTop));
    bind(Cmd::ShowTense, [this] { toggleDocumentSwitch(&CSymCoreDoc::m_bShowTense, true); },
         documentSwitch(&CSymCoreDoc::m_bShowTense));
    bind(Cmd::ShowPlurals, [this] { toggleDocumentSwitch(&CSymCoreDoc::m_bShowPlurals, true); },
         documentSwitch(&CSymCoreDoc::m_bShowPlurals));
    bind(Cmd::ShowGuides, [this] { toggleDocumentSwitch(&CSymCoreDoc::m_bShowGuides, false); },
         documentSwitch(&CSymCoreDoc::m_bShowGuides));
    const auto redraw = [this] {
        if (m_pCurrentView)
            m_pCurrentView->viewport()->update();
    };
    // The two commands keep print area and page clipping alike.
    bind(Cmd::PageClipping, [redraw] {
        CAppContext& c = CAppContext::app();
        c.pageClipping = !c.pageClipping;
        c.showPrintArea = c.pageClipping;
        redraw();
    }, [] {
        return SCommandState{true, -1,
                             CAppContext::app().pageClipping
                                 ? QStringLiteral("Eliminar Limitador de Página (para superposiciones) overlays")
                                 : QStringLiteral("Utilizar Limitador de Página (normal)")};
    });
    bind(Cmd::ShowPrintArea, [redraw] {
        CAppContext& c = CAppContext::app();
        c.showPrintArea = !c.showPrintArea;
        c.pageClipping = c.showPrintArea;
        redraw();
    }, [this] { return SCommandState{m_pCurrentView != nullptr, CAppContext::app().showPrintArea ? 1 : 0, QString()}; });
    bind(Cmd::ColourView, [this, redraw] {
        // Selected words' pictures change; without a selection, the
        // default.
        if (m_pCurrentView && m_pCurrentView->ToggleColourOfSelection())
            return;
        CAppContext& c = CAppContext::app();
        c.colourPictures = !c.colourPictures;
        // The document keeps its choice and prints its pictures by it.
        if (m_pCurrentDoc) {
            m_pCurrentDoc->m_bColourPictures = c.colourPictures ? 1 : 0;
            m_pCurrentDoc->SetModifiedFlag(true);
        }
        redraw();
    }, [] { return SCommandState{true, CAppContext::app().colourPictures ? 1 : 0, QString()}; });
    bindFrameCommands();
}

void CFolionneApp::bindFrameCommands()
{
    // The page view's commands on the selected frame as a whole, and the
    // voice's speed.
    enum : int {
        LockPosition = 32846,
        LockContent = 32847,
        WidenToPage = 32905,
        LengthenToPage = 32906,
        UndoMasterElement = 32908,
        ClearFrameContent = 32969,
        VoiceSpeed = 32924
    };
    const auto onView = [this](void (CSymCoreView::*command)()) {
        return [this, command] {
            if (m_pCurrentView)
                (m_pCurrentView->*command)();
        };
    };
    const auto enabledBy = [this](bool (CSymCoreView::*rule)() const) {
        return [this, rule] { return SCommandState{m_pCurrentView && (m_pCurrentView->*rule)(), -1, QString()}; };
    };
    const auto lock = [this](bool content) {
        return [this, content] {
            if (m_pCurrentView)
                m_pCurrentView->OnLock(content);
        };
    };
    const auto lockState = [this](bool content) {
        return [this, content] {
            return SCommandState{m_pCurrentView && m_pCurrentView->LockTarget(), -1,
                                 m_pCurrentView ? m_pCurrentView->LockText(content) : QString()};
        };
    };
    bind(LockPosition, lock(false), lockState(false));
    bind(LockContent, lock(true), lockState(true));
    bind(WidenToPage, onView(&CSymCoreView::OnWidenToPage), enabledBy(&CSymCoreView::CanStretchToPage));
    bind(LengthenToPage, onView(&CSymCoreView::OnLengthenToPage), enabledBy(&CSymCoreView::CanStretchToPage));
    bind(UndoMasterElement, onView(&CSymCoreView::OnUndoMasterElement), enabledBy(&CSymCoreView::CanUndoMasterElement));
    bind(ClearFrameContent, onView(&CSymCoreView::OnClearFrameContent), enabledBy(&CSymCoreView::CanClearFrameContent));
    bind(VoiceSpeed, [this] {
        CVoiceSpeedDlg dialog(m_pMainFrame.get());
        RunModal(dialog);
    }, [] { return SCommandState{CSpeech::Instance()->IsInitialised() || CSpeech::Instance()->Initialise(), -1, QString()}; });
}
