// The page-layout program's start-up preferences: what the sheet shows,
// and what "Aceptar" stores and applies.
#include "CFolionneApp.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CPageBar.h"
#include "CPreferences.h"
#include "CSymCoreView.h"
#include "CWordlist.h"
#include "CWordlists.h"

namespace {

const QString prefApp = QStringLiteral("Application");
const QString prefAppearance = QStringLiteral("Appearance");
const QString prefFont = QStringLiteral("Font");
const QString prefGraphic = QStringLiteral("Graphic");

int prefRead(const QString& section, const QString& key, int fallback)
{
    return CAppEnvironment::GetProfileInt(section, key, fallback);
}

void prefWrite(const QString& section, const QString& key, int value)
{
    CAppEnvironment::WriteProfileInt(section, key, value);
}

CPreferences::SValues prefLoad()
{
    const CAppContext& c = CAppContext::app();
    CPreferences::SValues v;
    v.colour = c.colourPictures ? 0 : 1;
    v.skinTone = qBound(1, c.skinTone, 6) - 1;
    v.recoverTime = prefRead(prefApp, QStringLiteral("Recover Save Time"), 4);
    v.bookOrPage = c.printBookOrPage;
    v.doubleOrSingle = c.printDoubleOrSingle;
    v.reverseSecondHalf = c.printReverseSecondHalf;
    v.maxUndo = c.maxUndoLevel;
    v.buttonSet = prefRead(prefAppearance, QStringLiteral("Icons Full/Reduced"), 0);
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
    v.graphicMmT = CPreferences::TwipsToMm(prefRead(prefGraphic, QStringLiteral("Graphic Size Frame(T)"), 907));
    v.graphicMm = CPreferences::TwipsToMm(prefRead(prefGraphic, QStringLiteral("Graphic Size Frame"), 1360));
    v.dropMm = CPreferences::TwipsToMm(prefRead(prefGraphic, QStringLiteral("Graphic Size Frame(Drop)"), 1814));
    v.graphicColourT = prefRead(prefGraphic, QStringLiteral("Graphic Color Frame(T)"), 0);
    v.graphicColour = prefRead(prefGraphic, QStringLiteral("Graphic Color Frame"), 0);
    return v;
}

} // namespace

void CFolionneApp::OnPreferences()
{
    if (!m_pCurrentView)
        return;
    CPreferences sheet(*this, prefLoad(), m_pMainFrame.get());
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
    c.printSingleSided = v.doubleOrSingle == 1;
    prefWrite(QStringLiteral("Print"), QStringLiteral("Reverse Second Half"), v.reverseSecondHalf ? 1 : 0);
    c.printReverseSecondHalf = v.reverseSecondHalf;
    prefWrite(prefApp, QStringLiteral("Max undo level"), v.maxUndo);
    c.maxUndoLevel = v.maxUndo;
    prefWrite(prefGraphic, QStringLiteral("Graphic Color Frame"), v.graphicColour);
    prefWrite(prefGraphic, QStringLiteral("Graphic Color Frame(T)"), v.graphicColourT);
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
        const bool relayout = m_pCurrentDoc->m_bShowTense != int(v.showTense) || m_pCurrentDoc->m_bShowPlurals != int(v.showPlurals)
                              || m_pCurrentDoc->m_bTextOnTop != int(v.textOnTop);
        m_pCurrentDoc->m_bShowTense = v.showTense ? 1 : 0;
        m_pCurrentDoc->m_bShowPlurals = v.showPlurals ? 1 : 0;
        m_pCurrentDoc->m_bTextOnTop = v.textOnTop ? 1 : 0;
        if (relayout)
            RelayoutDocument(m_pCurrentDoc);
    }
    // One page or two, from the page the page bar works with.
    const int spread = 3 - v.spread;
    prefWrite(prefAppearance, QStringLiteral("Page Spread"), spread);
    if (spread != c.pageLayout) {
        c.pageLayout = spread;
        CChildFrame* child = CurrentChild();
        const int counter = child && child->PageBar() && child->PageBar()->Page() > 0 ? child->PageBar()->Page() : 1;
        m_pCurrentView->SetCurrentPage(spread == 3 ? counter / 2 + 1 : counter);
        m_pCurrentView->UpdateScrollSizes();
        if (child && child->PageBar())
            child->PageBar()->UpdateFields();
    }
    prefWrite(prefAppearance, QStringLiteral("Icons Full/Reduced"), v.buttonSet);
    prefWrite(prefAppearance, QStringLiteral("Small Icons"), v.smallIcons ? 1 : 0);
    prefWrite(prefApp, QStringLiteral("Rulers On"), v.rulers);
    // "Si" shows the printable area; the setting keeps the opposite.
    prefWrite(prefApp, QStringLiteral("Print Area On"), v.printArea == 1 ? 0 : 1);
    c.showPrintArea = v.printArea == 1;
    c.pageClipping = c.showPrintArea;
    // The wordlists named on the wordlist page, when they are not the
    // document's.
    if (m_pCurrentDoc) {
        CWordlists service;
        const QString unset = QStringLiteral("zxzxzx");
        const QString section = QStringLiteral("Text/Graphics features");
        const QString mainName = CAppEnvironment::GetProfileString(section, QStringLiteral("Main Word List"), unset);
        const QString secondName = CAppEnvironment::GetProfileString(section, QStringLiteral("Second Word List"), unset);
        const QString mainPath = mainName == unset ? QString() : service.GetWordlistPath(mainName);
        const QString secondPath = secondName == unset ? QString() : service.GetWordlistPath(secondName);
        const QStringList& loaded = m_pCurrentDoc->m_wordlistFiles;
        if (!mainPath.isEmpty()
            && (mainPath.compare(loaded.value(0), Qt::CaseInsensitive) != 0
                || secondPath.compare(loaded.value(1), Qt::CaseInsensitive) != 0)) {
            m_pCurrentDoc->m_wordlistFiles.clear();
            m_pCurrentDoc->m_pWordlist->RemoveAll();
            for (const QString& path : {mainPath, secondPath}) {
                if (path.isEmpty())
                    continue;
                service.ReadWordlist(path, *m_pCurrentDoc->m_pWordlist, m_pCurrentDoc->m_pDocWordlist.get());
                m_pCurrentDoc->m_wordlistFiles.append(path);
            }
        }
    }
    m_pCurrentView->Refresh();
    m_pCurrentView->viewport()->update();
    m_pCurrentView->setFocus();
}
