// The page-layout program's commands of a text's format and of the frames'
// groups and drawing order: the keys for bold, underline, italic and
// shadow, the "Texto" menu's alignment and text colour, fitting content to
// its frame, and the keys of the grouping bar.
#include "CFolionneApp.h"
#include "CAppContext.h"
#include "CChildFrame.h"
#include "CCommandTable.h"
#include "CFrame.h"
#include "CGroupingBar.h"
#include "CMainFrame.h"
#include "CAppEnvironment.h"
#include "CSpchSpellToolbar.h"
#include "CSpeech.h"
#include "CSubDocument.h"
#include "CSymCoreView.h"
#include "CViewCommands.h"

#include <QColorDialog>
#include <QFontDialog>

void CFolionneApp::bindTextCommands()
{
    // The style keys act as the text format bar's buttons do, while a
    // text can be formatted.
    const auto formattable = [this] {
        return SCommandState{CViewCommands::HasTextTarget(m_pCurrentView) || CViewCommands::FramesSelected(m_pCurrentView), -1,
                             QString()};
    };
    const auto style = [this](CViewCommands::Style which) {
        return [this, which] { CViewCommands::ToggleStyle(m_pCurrentView, which); };
    };
    bind(Cmd::Bold, style(CViewCommands::Bold), formattable);
    bind(Cmd::Underline, style(CViewCommands::Underline), formattable);
    bind(Cmd::Italic, style(CViewCommands::Italic), formattable);
    bind(Cmd::Shadow, style(CViewCommands::Shadow), formattable);

    // The "Texto" menu's items need a frame whose text is laid out by
    // words.
    const auto plainFrame = [this] {
        const CFrame* f = CViewCommands::EditedFrame(m_pCurrentView);
        return SCommandState{f && f->IsPlainFrame(), -1, QString()};
    };
    const auto align = [this](int value) {
        return [this, value] {
            if (m_pCurrentView) {
                m_pCurrentView->OnAlign(value);
                m_pCurrentView->setFocus();
            }
        };
    };
    bind(Cmd::AlignLeft, align(0), plainFrame);
    bind(Cmd::AlignCentre, align(1), plainFrame);
    bind(Cmd::AlignRight, align(2), plainFrame);
    bind(Cmd::Font, [this] { OnFont(); }, plainFrame);
    // Typing spoken after each letter, word or sentence, for this run.
    const auto speechSwitch = [this](bool CAppContext::*which, int id) {
        bind(id, [which] { CAppContext::app().*which = !(CAppContext::app().*which); },
             [which] { return SCommandState{true, CAppContext::app().*which ? 1 : 0, QString()}; });
    };
    speechSwitch(&CAppContext::speakLetter, Cmd::SpeakAfterLetter);
    speechSwitch(&CAppContext::speakWord, Cmd::SpeakAfterWord);
    speechSwitch(&CAppContext::speakSentence, Cmd::SpeakAfterSentence);
    // The speech interfaces: the one synthesiser there is stands for the
    // newer interface; the older one is never available.
    bind(Cmd::UseSapi4, [] {}, [] { return SCommandState{false, -1, QString()}; });
    bind(Cmd::UseSapi5, [this] {
        CSpeech* speech = CSpeech::Instance();
        if (speech->m_bUseSapi5)
            return;
        speech->m_bUseSapi5 = true;
        speech->Initialise();
        const QString stored = CAppEnvironment::GetProfileString(QStringLiteral("Speech"), QStringLiteral("Voice"), QString());
        speech->SelectVoice(speech->FindVoice(stored) >= 0 ? stored : CSpeech::DefaultVoiceName(), true);
        if (m_pMainFrame && m_pMainFrame->SpeechBar())
            m_pMainFrame->SpeechBar()->FillVoices(true);
    }, [] {
        CSpeech* speech = CSpeech::Instance();
        const bool available = speech->IsInitialised() || speech->Initialise();
        return SCommandState{available, available && speech->m_bUseSapi5 ? 1 : 0, QString()};
    });
    bind(Cmd::FontColour, [this] {
        int colour = 0;
        if (AskColour(&colour))
            CViewCommands::ApplyFontColour(m_pCurrentView, colour);
    }, plainFrame);
    bind(Cmd::FitContent, [this] { CViewCommands::FitContentToFrames(m_pCurrentView); },
         [this] { return SCommandState{CViewCommands::CanFitContent(m_pCurrentView), -1, QString()}; });

    // The grouping bar's keys; grouping by key needs the frames selected.
    const auto grouping = [this](const std::function<void(CGroupingBar&)>& f) {
        return [this, f] {
            if (m_pCurrentView && m_pMainFrame && m_pMainFrame->GroupingBar())
                f(*m_pMainFrame->GroupingBar());
        };
    };
    const auto withView = [this] { return SCommandState{m_pCurrentView != nullptr, -1, QString()}; };
    bind(Cmd::Group, grouping([](CGroupingBar& bar) { bar.OnGroup(); }),
         [this] { return SCommandState{m_pCurrentView && m_pCurrentView->SelectedFrames().size() >= 2, -1, QString()}; });
    bind(Cmd::Ungroup, grouping([](CGroupingBar& bar) { bar.OnUngroup(); }), withView);
    bind(Cmd::BringToFront, grouping([](CGroupingBar& bar) { bar.OnArrange(CSymCoreView::ToFront); }), withView);
    bind(Cmd::BringForward, grouping([](CGroupingBar& bar) { bar.OnArrange(CSymCoreView::OneForward); }), withView);
    bind(Cmd::SendBackward, grouping([](CGroupingBar& bar) { bar.OnArrange(CSymCoreView::OneBack); }), withView);
    bind(Cmd::SendToBack, grouping([](CGroupingBar& bar) { bar.OnArrange(CSymCoreView::ToBack); }), withView);

    // The graphic colours palette, for the metafile picture of the word at
    // the caret (or of a picture frame).
    bind(Cmd::ColoursPalette, [this] {
        if (m_pCurrentView)
            m_pCurrentView->OnShowColoursPalette();
    }, [this] { return SCommandState{CanShowColoursPalette(), -1, QString()}; });
    // The text callouts' palette, shown or hidden.
    bind(Cmd::Callouts, [this] {
        if (m_pCurrentView)
            m_pCurrentView->OnShowCallouts();
    }, [this] {
        return SCommandState{m_pCurrentView != nullptr, -1,
                             m_pCurrentView ? m_pCurrentView->CalloutMenuText() : QString()};
    });
    bind(Cmd::Rulers, [this] { SetRulersShown(!m_bRulers); },
         [this] { return SCommandState{true, m_bRulers ? 1 : 0, QString()}; });
}

void CFolionneApp::OnFont()
{
    if (!m_pCurrentView)
        return;
    const CLogFont current = CViewCommands::ReferenceFont(m_pCurrentView);
    QFont font(current.lfFaceName);
    font.setPointSize(qMax(1, qAbs(current.lfHeight) / 20));
    font.setBold(current.lfWeight >= 700);
    font.setItalic(current.lfItalic != 0);
    font.setUnderline(current.lfUnderline != 0);
    if (AskFont(&font)) {
        CTextFormatRequest r;
        r.faceName = font.family();
        r.faceChanged = true;
        r.height = qMax(1, font.pointSize()) * 20;
        r.heightChanged = true;
        r.bold = font.bold();
        r.boldChanged = true;
        r.italic = font.italic();
        r.italicChanged = true;
        r.underline = font.underline();
        r.underlineChanged = true;
        m_pCurrentView->ApplyTextFormat(r);
    }
    m_pCurrentView->setFocus();
}

bool CFolionneApp::AskFont(QFont* font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, *font, m_pMainFrame.get(), QStringLiteral("Fuente"));
    if (ok)
        *font = chosen;
    return ok;
}

bool CFolionneApp::CanShowColoursPalette() const
{
    return m_pCurrentView && !m_pCurrentView->IsColoursPaletteOpen() && m_pCurrentView->SelectedMetafilePicture();
}

void CFolionneApp::SetRulersShown(bool show)
{
    m_bRulers = show;
    if (m_pMainFrame)
        for (CChildFrame* child : m_pMainFrame->Children())
            child->ShowRulers(show);
}

bool CFolionneApp::AskColour(int* colour)
{
    const QColor c = QColorDialog::getColor(Qt::black, m_pMainFrame.get());
    if (!c.isValid())
        return false;
    *colour = c.red() | (c.green() << 8) | (c.blue() << 16);
    return true;
}
