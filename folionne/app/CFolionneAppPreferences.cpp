// The page-layout program's start-up preferences: what the sheet shows,
// and what "Aceptar" stores and applies.
#include "CFolionneApp.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CChildFrame.h"
#include "CDocumentSetupDlg.h"
#include "CFrame.h"
#include "CFrameAppearance.h"
#include "CFrameProperties.h"
#include "CSubDocument.h"
#include "CMainFrame.h"
#include "CPageBar.h"
#include "CPreferences.h"
#include "CSpeechSpell.h"
#include "CSymCoreView.h"

#include <QTabWidget>
#include "CWordlist.h"
#include "CWordlists.h"

namespace {

// Runs three dialog commands: page setup of the open document, the format of the selected frames,
// and the program's preferences. They share one path: fill a dialog from the current state, run it
// through RunModal(), then either return without applying anything or apply the answers, refresh
// the view and give it back the focus. prefLoad() and prefDefaultFrame() gather starting values
// from CAppContext and the stored settings, and OnPreferences() writes the answers back to both.
// Several values change form between sheet and storage, so a conversion made on loading needs its
// inverse on storing.
const QString prefApp = QStringLiteral("Application");
const QString prefAppearance = QStringLiteral("Appearance");
const QString prefFont = QStringLiteral("Font");
const QString prefGraphic = QStringLiteral("Graphic");

// The fallback stands in for a setting with no stored value, so the numbers the callers pass act
// as the program's defaults.
int prefRead(const QString& section, const QString& key, int fallback)
{
    return CAppEnvironment::GetProfileInt(section, key, fallback);
}

void prefWrite(const QString& section, const QString& key, int value)
{
    CAppEnvironment::WriteProfileInt(section, key, value);
}

// Values the running program already holds come from CAppContext, the others from the stored
// settings. The sheet works with zero-based choices, so some values are shifted or reversed here
// and turned back in OnPreferences().
CPreferences::SValues prefLoad()
{
    const CAppContext& c = CAppContext::app();
    CPreferences::SValues v;
    // Choice 0 means colour, the reverse of the flag; OnPreferences() stores ColorBw as 1 for
    // choice 0.
    v.colour = c.colourPictures ? 0 : 1;
    // Tones are kept as 1 to 6 and chosen as 0 to 5. The clamp comes before the shift: a kept 9
    // becomes 6 and then choice 5, a kept 0 becomes 1 and then choice 0.
    v.skinTone = qBound(1, c.skinTone, 6) - 1;
    v.recoverTime = prefRead(prefApp, QStringLiteral("Recover Save Time"), 4);
    v.bookOrPage = c.printBookOrPage;
    v.doubleOrSingle = c.printDoubleOrSingle;
    v.reverseSecondHalf = c.printReverseSecondHalf;
    v.maxUndo = c.maxUndoLevel;
    v.buttonSet = prefRead(prefAppearance, QStringLiteral("Icons Full/Reduced"), 0);
    // Layout 2 is choice 1, any other layout choice 0. Storing computes 3 - choice, which gives
    // back 2 and 3.
    v.spread = c.pageLayout == 2 ? 1 : 0;
    v.textOnTop = prefRead(prefAppearance, QStringLiteral("Text On Top"), 0) != 0;
    v.showPlurals = prefRead(prefAppearance, QStringLiteral("Show Plurals"), 1) != 0;
    v.showTense = prefRead(prefAppearance, QStringLiteral("Show Tense"), 1) != 0;
    v.showDemonstrative = prefRead(prefAppearance, QStringLiteral("Show Demonstrative"), 1) != 0;
    v.smallIcons = prefRead(prefAppearance, QStringLiteral("Small Icons"), 0) != 0;
    v.whiteboard = prefRead(prefAppearance, QStringLiteral("Whiteboard"), 0) != 0;
    v.rulers = prefRead(prefApp, QStringLiteral("Rulers On"), 0) ? 1 : 0;
    v.printArea = c.showPrintArea ? 1 : 0;
    const QString comic = QStringLiteral("Comic Sans MS");
    v.fontNameT = CAppEnvironment::GetProfileString(prefFont, QStringLiteral("Font Name Frame(T)"), comic);
    v.fontName = CAppEnvironment::GetProfileString(prefFont, QStringLiteral("Font Name Frame"), comic);
    v.fontSizeT = prefRead(prefFont, QStringLiteral("Font Size Frame(T)"), 20);
    v.fontSize = prefRead(prefFont, QStringLiteral("Font Size Frame"), 20);
    v.fontColourT = prefRead(prefFont, QStringLiteral("Font Color Frame(T)"), 0);
    v.fontColour = prefRead(prefFont, QStringLiteral("Font Color Frame"), 0);
    // Graphic sizes are stored in twips, 1440 to the inch, and edited in millimetres: 907 twips
    // are about 16 mm, 1360 about 24 mm and 1814 about 32 mm.
    v.graphicMmT = CPreferences::TwipsToMm(prefRead(prefGraphic, QStringLiteral("Graphic Size Frame(T)"), 907));
    v.graphicMm = CPreferences::TwipsToMm(prefRead(prefGraphic, QStringLiteral("Graphic Size Frame"), 1360));
    v.dropMm = CPreferences::TwipsToMm(prefRead(prefGraphic, QStringLiteral("Graphic Size Frame(Drop)"), 1814));
    v.graphicColourT = prefRead(prefGraphic, QStringLiteral("Graphic Color Frame(T)"), 0);
    v.graphicColour = prefRead(prefGraphic, QStringLiteral("Graphic Color Frame"), 0);
    return v;
}

// The default frame format kept in the settings.
CFrameAppearance::SFormat prefDefaultFrame()
{
    const QString frames = QStringLiteral("Frames");
    CFrameAppearance::SFormat f;
    // These keys must match the ones OnPreferences() writes near its end; a key renamed on one
    // side only would make the fallback return at the next read.
    f.background = prefRead(frames, QStringLiteral("Background Color"), 0xFFFFFF);
    f.border = prefRead(frames, QStringLiteral("Border Color"), 255);
    f.line = prefRead(frames, QStringLiteral("Line Color"), 0);
    f.borderWidth = prefRead(frames, QStringLiteral("Border Width"), 136);
    f.cornerRadius = prefRead(frames, QStringLiteral("Corner Radius"), 226);
    f.lineThickness = prefRead(frames, QStringLiteral("Line Thickness"), 34);
    f.internalSpace = prefRead(frames, QStringLiteral("Internal Space"), 45);
    return f;
}

} // namespace

// Collects the new page setup in a local CPageSetupInfo and hands it to the document only at the
// end, so cancelling either dialog leaves the document's setup as it was.
void CFolionneApp::OnFileDocumentSetup()
{
    CSymCoreDoc* doc = m_pCurrentDoc;
    if (!doc || !m_pCurrentView)
        return;
    CDocumentSetupDlg dialog(m_pMainFrame.get());
    dialog.SetOrientation(doc->m_nOrientation == 2 ? 1 : 0);
    if (RunModal(dialog) != QDialog::Accepted) {
        m_pCurrentView->setFocus();
        return;
    }
    // The dialog's choice 1 is orientation 2 in the document, and any other choice is orientation
    // 1; this is the inverse of the SetOrientation() call above.
    const int orientation = dialog.Orientation() == 1 ? 2 : 1;
    CPageSetupInfo info;
    // Margins and unprintable edges start from the document's own values, so the branch that does
    // not ask for a paper size has them for its printable area.
    info.left = doc->m_nLeftMargin;
    info.top = doc->m_nTopMargin;
    info.right = doc->m_nRightMargin;
    info.bottom = doc->m_nBottomMargin;
    info.unprintableTop = doc->m_nPrnTopOffset;
    info.unprintableRight = doc->m_nPrnRightOffset;
    info.unprintableBottom = doc->m_nPrnBottomOffset;
    info.unprintableLeft = doc->m_nMinMargin;
    info.orientation = orientation;
    info.paperCode = doc->m_nPaperSize;
    if (dialog.PaperSizeRequested()) {
        // The printer's paper question starts from the document's paper and
        // the orientation just chosen; what it answers is the document's.
        // The program's own paper and orientation, which new documents
        // take, stay as they were.
        const int paper = m_nPaperSize;
        const int turn = m_nOrientation;
        m_nPaperSize = doc->m_nPaperSize;
        m_nOrientation = orientation;
        const int filled = ShowPrintSetup(0, &info, false);
        // Both members are put back before the result is tested, so a cancelled question restores
        // them too.
        m_nPaperSize = paper;
        m_nOrientation = turn;
        if (!filled) {
            m_pCurrentView->setFocus();
            return;
        }
    } else {
        // The same paper, turned as chosen.
        const int shortSide = qMin(doc->m_nPaperWidth, doc->m_nPaperHeight);
        const int longSide = qMax(doc->m_nPaperWidth, doc->m_nPaperHeight);
        // Sorting the sides first makes the result independent of how the paper lay before. Sides
        // of 11906 and 16838 give a width of 16838 for orientation 2 and 11906 for orientation 1,
        // and choosing the same orientation again turns nothing.
        info.paperWidth = orientation == 2 ? longSide : shortSide;
        info.paperHeight = orientation == 2 ? shortSide : longSide;
        // The floor of zero keeps the printable size from going negative when the unprintable
        // edges add up to more than the paper.
        info.printableWidth = qMax(0, info.paperWidth - info.unprintableLeft - info.unprintableRight);
        info.printableHeight = qMax(0, info.paperHeight - info.unprintableTop - info.unprintableBottom);
        // Twips become inches here. The floating-point divisor keeps the fraction: 12240 gives
        // 8.5, where an integer division would give 8.
        info.paperWidthInches = info.paperWidth / 1440.0;
        info.paperHeightInches = info.paperHeight / 1440.0;
        info.physWidth = doc->m_nPhysWidthPx;
        info.physHeight = doc->m_nPhysHeightPx;
    }
    // Compared before SetPageSetup(), while the document still holds its old values. The setup is
    // applied in either case, but only a real difference marks the document as modified.
    const bool changed = info.paperWidth != doc->m_nPaperWidth || info.paperHeight != doc->m_nPaperHeight
                         || info.orientation != doc->m_nOrientation || info.paperCode != doc->m_nPaperSize;
    doc->SetPageSetup(info);
    doc->ApplyPageSetup();
    if (changed)
        doc->SetModifiedFlag(true);
    m_pCurrentView->UpdateScrollSizes();
    m_pCurrentView->Refresh();
    m_pCurrentView->viewport()->update();
    m_pCurrentView->setFocus();
}

// Works with two separate choices: targets are the frames that will take the format, while shown
// is the one frame whose format fills the sheet. They can differ, as a selected picture is no
// target by itself and makes the sheet show the default format.
void CFolionneApp::OnFrameFormat()
{
    CSymCoreView* view = m_pCurrentView;
    CSymCoreDoc* doc = m_pCurrentDoc;
    if (!view || !doc)
        return;
    // The selected frames (a table: its cells); the first one shows.
    QList<CFrame*> frames;
    for (CFrame* f : std::as_const(doc->m_pMainSubDoc->Frames()))
        if (view->IsFrameSelected(f))
            frames << f;
    // With nothing selected, the frame the view is tracking stands in, if there is one.
    if (frames.isEmpty() && view->TrackedFrame())
        frames << view->TrackedFrame();
    // A frame the format reaches: one whose content is not locked, that is
    // neither a picture, a line, a turned picture nor a speech bubble.
    const auto formattable = [](const CFrame* f) {
        return !f->IsContentLocked() && !f->PictureMode() && !f->IsLine() && !f->IsRotated() && !f->IsCallout();
    };
    // A table passes the format to its cells that may take it; a frame with
    // copies on other pages (a master element) takes it in every copy, the
    // copies whose content is locked too.
    QList<CFrame*> targets;
    // The contains() tests keep a frame from being listed twice. If two copies with the same link
    // are both selected, each of them brings in the whole group, yet every copy ends up in targets
    // once.
    const auto take = [&targets, &formattable](CFrame* f) {
        if (f->IsTable() && f->Content()) {
            for (CFrame* cell : std::as_const(f->Content()->Frames()))
                if (formattable(cell) && !targets.contains(cell))
                    targets << cell;
        } else if (!targets.contains(f)) {
            targets << f;
        }
    };
    for (CFrame* f : std::as_const(frames)) {
        if (!formattable(f))
            continue;
        // A negative link id means the frame has no copies, and without a parent there is no list
        // to search for them, so the frame stands alone.
        if (f->LinkId() < 0 || !f->Parent()) {
            take(f);
            continue;
        }
        // The copies are not put through formattable() here, which is how locked ones get the
        // format; the cells of a table copy are still filtered inside take().
        for (CFrame* copy : std::as_const(f->Parent()->Frames()))
            if (copy->LinkId() == f->LinkId())
                take(copy);
    }
    // The sheet starts from the first selected frame's format (a table's
    // first cell's), or from the default format of new frames for a picture
    // or for no frame.
    CFrameAppearance::SFormat format = prefDefaultFrame();
    const CFrame* shown = frames.isEmpty() ? nullptr : frames.first();
    // A table without cells leaves shown null, so the default format loaded above stays in the
    // sheet.
    if (shown && shown->IsTable())
        shown = shown->Content() && !shown->Content()->Frames().isEmpty() ? shown->Content()->Frames().first() : nullptr;
    else if (shown && shown->PictureMode())
        shown = nullptr;
    if (shown) {
        format.background = shown->FillColour();
        format.border = shown->BorderColour();
        format.line = shown->LineColour();
        format.borderWidth = shown->BorderWidth();
        format.cornerRadius = shown->CornerRadius();
        format.lineThickness = shown->LineThickness();
        format.internalSpace = shown->InnerSpacing();
    }
    CFrameProperties sheet(m_pMainFrame.get());
    sheet.Page()->SetFormat(format);
    sheet.Page()->SetCurrentColour(format.background);
    // The sheet opens even when no frame can take the format; accepting it then ends here, before
    // an undo state is saved or the document is marked as modified.
    if (RunModal(sheet) != QDialog::Accepted || targets.isEmpty()) {
        view->setFocus();
        return;
    }
    const CFrameAppearance::SFormat chosen = sheet.Page()->Format();
    // One undo state is saved before the frames change and another after the loop, with the flag
    // cleared ahead of each call. Changing a frame before the first save would put the new format
    // into the state meant to hold the old one.
    doc->m_bUndoSaved = 0;
    doc->SaveUndoState();
    for (CFrame* f : std::as_const(targets)) {
        f->SetFillColour(chosen.background);
        f->SetBorderColour(chosen.border);
        f->SetLineColour(chosen.line);
        f->SetBorderWidth(int(chosen.borderWidth));
        f->SetCornerRadius(int(chosen.cornerRadius));
        f->SetLineThickness(int(chosen.lineThickness));
        f->SetInnerSpacing(int(chosen.internalSpace));
        // The bounds are updated after the new border and spacing are set and before the content's
        // width is read below, so that the words are formatted to the new width.
        f->UpdateContentBounds();
        if (f->Content() && !f->PictureMode() && !f->HasChildren()) {
            // Only frames with content that are neither pictures nor parents of other frames are
            // laid out again; words are formatted first, since the layout works on their result.
            f->Content()->FormatWords(f->Content()->Width());
            f->Content()->LayoutAndGrowFrame(0, 0);
        }
    }
    doc->SetModifiedFlag(true);
    doc->m_bUndoSaved = 0;
    doc->SaveUndoState();
    view->Refresh();
    view->viewport()->update();
    view->setFocus();
}

// Everything after the accepted dialog follows a fixed pattern: write the setting, then bring the
// running program into line. Writing alone would leave CAppContext and the open document on the
// old values, and updating them alone would lose the choice at the next start.
void CFolionneApp::OnPreferences()
{
    if (!m_pCurrentView)
        return;
    CPreferences sheet(*this, prefLoad(), m_pMainFrame.get());
    // The first tab: the default format of new frames.
    auto* frame = new CFrameAppearance;
    // The tab widget takes ownership of this page and of the speech page when they are inserted,
    // so neither is deleted here, and both pointers stay valid while sheet exists.
    frame->SetFormat(prefDefaultFrame());
    frame->ShowCurrentColour(false);
    frame->HideRestoreDefaults(true);
    sheet.Tabs()->insertTab(0, frame, QStringLiteral("Formato de Marco"));
    // The third tab: speech while typing, the voice and the spelling marks.
    auto* speech = new CSpeechSpell;
    speech->FillFromSettings();
    // Index 2 counts the frame page already inserted at 0, which moved the sheet's own first tab
    // to 1.
    sheet.Tabs()->insertTab(2, speech, CSpeechSpell::TitleText());
    // Inserting a tab ahead of the current one leaves the old page current, so the first tab has
    // to be selected explicitly.
    sheet.Tabs()->setCurrentIndex(0);
    if (RunModal(sheet) != QDialog::Accepted) {
        m_pCurrentView->setFocus();
        return;
    }
    const CPreferences::SValues v = sheet.Values();
    CAppContext& c = CAppContext::app();
    prefWrite(prefApp, QStringLiteral("ColorBw"), v.colour == 0 ? 1 : 0);
    c.colourPictures = v.colour == 0;
    prefWrite(prefApp, QStringLiteral("Skin Tone"), v.skinTone + 1);
    c.skinTone = v.skinTone + 1;
    prefWrite(prefApp, QStringLiteral("Recover Save Time"), v.recoverTime);
    prefWrite(QStringLiteral("Print"), QStringLiteral("Book or Page"), v.bookOrPage);
    c.printBookOrPage = v.bookOrPage;
    prefWrite(QStringLiteral("Print"), QStringLiteral("Double or Single"), v.doubleOrSingle);
    c.printDoubleOrSingle = v.doubleOrSingle;
    // The single-sided flag is derived from the same choice, so the two must change together:
    // choice 1 sets it and any other choice clears it.
    c.printSingleSided = v.doubleOrSingle == 1;
    prefWrite(QStringLiteral("Print"), QStringLiteral("Reverse Second Half"), v.reverseSecondHalf ? 1 : 0);
    c.printReverseSecondHalf = v.reverseSecondHalf;
    prefWrite(prefApp, QStringLiteral("Max undo level"), v.maxUndo);
    c.maxUndoLevel = v.maxUndo;
    prefWrite(prefGraphic, QStringLiteral("Graphic Color Frame"), v.graphicColour);
    prefWrite(prefGraphic, QStringLiteral("Graphic Color Frame(T)"), v.graphicColourT);
    // Turns the millimetres of the sheet back into the twips that prefLoad() reads; storing the
    // plain number would make a 24 mm graphic come back as 24 twips, less than half a millimetre.
    prefWrite(prefGraphic, QStringLiteral("Graphic Size Frame"), CPreferences::MmToTwips(v.graphicMm));
    prefWrite(prefGraphic, QStringLiteral("Graphic Size Frame(T)"), CPreferences::MmToTwips(v.graphicMmT));
    prefWrite(prefGraphic, QStringLiteral("Graphic Size Frame(Drop)"), CPreferences::MmToTwips(v.dropMm));
    prefWrite(prefFont, QStringLiteral("Font Size Frame(T)"), v.fontSizeT);
    prefWrite(prefFont, QStringLiteral("Font Size Frame"), v.fontSize);
    prefWrite(prefFont, QStringLiteral("Font Color Frame(T)"), v.fontColourT);
    prefWrite(prefFont, QStringLiteral("Font Color Frame"), v.fontColour);
    CAppEnvironment::WriteProfileString(prefFont, QStringLiteral("Font Name Frame"), v.fontName);
    CAppEnvironment::WriteProfileString(prefFont, QStringLiteral("Font Name Frame(T)"), v.fontNameT);
    // The qualifiers and the text above the pictures: the open document
    // follows them.
    prefWrite(prefAppearance, QStringLiteral("Show Tense"), v.showTense ? 1 : 0);
    prefWrite(prefAppearance, QStringLiteral("Show Demonstrative"), v.showDemonstrative ? 1 : 0);
    prefWrite(prefAppearance, QStringLiteral("Whiteboard"), v.whiteboard ? 1 : 0);
    prefWrite(prefAppearance, QStringLiteral("Show Plurals"), v.showPlurals ? 1 : 0);
    prefWrite(prefAppearance, QStringLiteral("Text On Top"), v.textOnTop ? 1 : 0);
    if (m_pCurrentDoc) {
        // The comparison is made before the flags are overwritten, otherwise it would find no
        // difference. The document is laid out again and marked as modified only when one of these
        // three settings changed.
        const bool relayout = m_pCurrentDoc->m_bShowTense != int(v.showTense) || m_pCurrentDoc->m_bShowPlurals != int(v.showPlurals)
                              || m_pCurrentDoc->m_bTextOnTop != int(v.textOnTop);
        m_pCurrentDoc->m_bShowTense = v.showTense ? 1 : 0;
        m_pCurrentDoc->m_bShowPlurals = v.showPlurals ? 1 : 0;
        m_pCurrentDoc->m_bTextOnTop = v.textOnTop ? 1 : 0;
        if (relayout) {
            RelayoutDocument(m_pCurrentDoc);
            m_pCurrentDoc->SetModifiedFlag(true);
        }
    }
    // One page or two, from the page the page bar works with.
    const int spread = 3 - v.spread;
    prefWrite(prefAppearance, QStringLiteral("Page Spread"), spread);
    // pageLayout still holds the old layout here, so an unchanged choice skips the page move.
    if (spread != c.pageLayout) {
        c.pageLayout = spread;
        CChildFrame* child = CurrentChild();
        // Page 1 is used when there is no child frame, no page bar or no positive page number in
        // it.
        const int counter = child && child->PageBar() && child->PageBar()->Page() > 0 ? child->PageBar()->Page() : 1;
        // In layout 3 the first page stands alone and later pages go in pairs: page 1 gives 1,
        // pages 2 and 3 give 2, pages 4 and 5 give 3. In layout 2 the page number is used as it
        // is.
        m_pCurrentView->SetCurrentPage(spread == 3 ? counter / 2 + 1 : counter);
        m_pCurrentView->UpdateScrollSizes();
        if (child && child->PageBar())
            child->PageBar()->UpdateFields();
    }
    prefWrite(prefAppearance, QStringLiteral("Icons Full/Reduced"), v.buttonSet);
    // A desktop too narrow for large buttons keeps small ones.
    const bool small = v.smallIcons || NarrowDesktop();
    // Stores the size really in use, so a narrow desktop saves small buttons even if the sheet
    // asked for large ones.
    prefWrite(prefAppearance, QStringLiteral("Small Icons"), small ? 1 : 0);
    prefWrite(prefApp, QStringLiteral("Rulers On"), v.rulers);
    SetRulersShown(v.rulers != 0);
    // "Si" shows the printable area; the setting keeps the opposite.
    prefWrite(prefApp, QStringLiteral("Print Area On"), v.printArea == 1 ? 0 : 1);
    // The context keeps the choice directly, unlike the stored setting, and page clipping follows
    // it.
    c.showPrintArea = v.printArea == 1;
    c.pageClipping = c.showPrintArea;
    // The wordlists named on the wordlist page, when they are not the
    // document's.
    if (m_pCurrentDoc) {
        CWordlists service;
        // This marker is the fallback for both names, so a setting that was never stored can be
        // told from a stored name and gives an empty path.
        const QString unset = QStringLiteral("zxzxzx");
        const QString section = QStringLiteral("Text/Graphics features");
        const QString mainName = CAppEnvironment::GetProfileString(section, QStringLiteral("Main Word List"), unset);
        const QString secondName = CAppEnvironment::GetProfileString(section, QStringLiteral("Second Word List"), unset);
        const QString mainPath = mainName == unset ? QString() : service.GetWordlistPath(mainName);
        const QString secondPath = secondName == unset ? QString() : service.GetWordlistPath(secondName);
        const QStringList& loaded = m_pCurrentDoc->m_wordlistFiles;
        // The main list decides: without a path for it the loaded lists stay, even if the second
        // name changed. value() returns an empty string past the end of the list, so a document
        // with one file matches an unset second list. Letter case is ignored, so a path differing
        // only in case causes no reload.
        if (!mainPath.isEmpty()
            && (mainPath.compare(loaded.value(0), Qt::CaseInsensitive) != 0
                || secondPath.compare(loaded.value(1), Qt::CaseInsensitive) != 0)) {
            // File names and words are cleared together, because the names must describe what is
            // in memory; loaded refers to this same list and is empty from here on.
            m_pCurrentDoc->m_wordlistFiles.clear();
            m_pCurrentDoc->m_pWordlist->RemoveAll();
            // The main list goes first, since the comparison above expects it at position 0 and
            // the second at position 1.
            for (const QString& path : {mainPath, secondPath}) {
                if (path.isEmpty())
                    continue;
                service.ReadWordlist(path, *m_pCurrentDoc->m_pWordlist, m_pCurrentDoc->m_pDocWordlist.get());
                m_pCurrentDoc->m_wordlistFiles.append(path);
            }
        }
    }
    // The speech page stores its own settings, and only here, after the sheet was accepted.
    speech->StoreSettings();
    // The default format of new frames.
    const CFrameAppearance::SFormat f = frame->Format();
    const QString frames = QStringLiteral("Frames");
    prefWrite(frames, QStringLiteral("Background Color"), f.background);
    prefWrite(frames, QStringLiteral("Line Color"), f.line);
    prefWrite(frames, QStringLiteral("Border Color"), f.border);
    // The measures are cut to whole numbers, as the settings hold integers and prefDefaultFrame()
    // reads them back as such.
    prefWrite(frames, QStringLiteral("Border Width"), int(f.borderWidth));
    prefWrite(frames, QStringLiteral("Internal Space"), int(f.internalSpace));
    prefWrite(frames, QStringLiteral("Corner Radius"), int(f.cornerRadius));
    prefWrite(frames, QStringLiteral("Line Thickness"), int(f.lineThickness));
    // The bars follow the button set, the button size and whiteboard mode
    // chosen: made again, or placed again, only when one changed.
    const int set = v.buttonSet >= 0 && v.buttonSet <= 3 ? v.buttonSet : 0;
    // Set and size need new bars. The members are assigned before rebuildBars(), which also ends
    // in SetEditMode(1), so a whiteboard change made at the same time needs no call of its own.
    if (set != m_nButtonSet || small != m_bSmallButtons) {
        m_nButtonSet = set;
        m_bSmallButtons = small;
        m_bWhiteboard = v.whiteboard;
        CAppContext::app().secondBarShown = true;
        rebuildBars();
    } else if (v.whiteboard != m_bWhiteboard) {
        // OnWhiteboard() flips the member rather than taking a value; it is called only when the
        // two differ, so the flip lands on the chosen mode. Calling it without that test would
        // undo a matching choice.
        OnWhiteboard();
    }
    m_pCurrentView->Refresh();
    m_pCurrentView->viewport()->update();
    m_pCurrentView->setFocus();
}
