// "Líneas", the line page of the right panel: arming and putting away the
// one-line and several-lines tools, the vertical-and-horizontal switch,
// and the arrow, thickness, style and colour choices, which the program
// keeps for new lines and applies at once to the selected line frames and
// their copies on other pages. Another tab or mode puts the tool away.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CBrowserTabCtrl.h"
#include "CChildFrame.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CLineToolbar.h"
#include "CMainFrame.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

class LpApp : public CFolionneApp
{
public:
    using CFolionneApp::CFolionneApp;
    void ShowMessage(const QString&) override {}
};

struct LpProgram {
    WFolionneFixture fx;
    std::unique_ptr<LpApp> app;

    LpProgram()
    {
        app = std::make_unique<LpApp>(QStringList{QStringLiteral("folionne")});
        app->SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app->SetProgramFolder(fx.programFolder(true));
        app->SetShowSplash(false);
        app->SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
    }
    ~LpProgram()
    {
        if (app->MainFrame())
            for (CChildFrame* c : app->MainFrame()->Children())
                c->Document()->SetModifiedFlag(false);
        app->ExitInstance();
    }
    CLineToolbar* page()
    {
        app->SetEditMode(2);
        return app->MainFrame()->BrowserTabs()->LinePage();
    }
    CFrame* frame(bool line, int page, int masterId = -1)
    {
        CSubDocument* main = app->CurrentDocument()->m_pMainSubDoc;
        CFrame* f = main->AddFrame(0, 3000, line ? 20 : 1500, 1, 1000, 1000);
        f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 100, 1, 200);
        f->SetLine(line ? 1 : 0);
        f->SetPage(page);
        f->SetLinkId(masterId);
        main->AppendFrame(f);
        return f;
    }
};

} // namespace

class tst_LinePage : public QObject
{
    Q_OBJECT

private slots:
    // One line and several lines arm and put away; the straight-lines
    // switch arms one line when no tool is armed; another tab or another
    // mode puts the tool away.
    void toolsArmAndPutAway()
    {
        LpProgram p;
        QVERIFY(p.app->InitInstance());
        CLineToolbar* lines = p.page();
        CAppContext& c = CAppContext::app();
        lines->Button(1108)->click();
        QCOMPARE(c.lineTool, 2);
        QVERIFY(lines->Button(1108)->isChecked());
        lines->Button(1256)->click();
        QCOMPARE(c.lineTool, 1);
        QVERIFY(!lines->Button(1108)->isChecked() && lines->Button(1256)->isChecked());
        lines->Button(1256)->click();
        QCOMPARE(c.lineTool, 0);
        QVERIFY(!c.frameDrawing);
        lines->Button(1257)->click();
        QCOMPARE(c.lineTool, 2);
        QVERIFY(c.straightLines);
        lines->Button(1257)->click();
        QVERIFY(!c.straightLines);
        QCOMPARE(c.lineTool, 2);
        CBrowserTabCtrl* tabs = p.app->MainFrame()->BrowserTabs();
        tabs->setCurrentIndex(tabs->currentIndex() == 0 ? 1 : 0);
        QCOMPARE(c.lineTool, 0);
        lines->Button(1108)->click();
        QCOMPARE(c.lineTool, 2);
        p.app->SetEditMode(1);
        QCOMPARE(c.lineTool, 0);
    }

    // The options: the program keeps them for new lines, and the selected
    // line frames take them at once (two selected: both; one: it and its
    // copies on other pages); a text frame takes none.
    void optionsApplyToSelectedLines()
    {
        LpProgram p;
        QVERIFY(p.app->InitInstance());
        CLineToolbar* lines = p.page();
        CAppContext& c = CAppContext::app();
        CSymCoreView* view = p.app->CurrentView();
        CFrame* a = p.frame(true, 1);
        CFrame* b = p.frame(true, 1);
        CFrame* text = p.frame(false, 1);
        QList<CFrame*> copies;
        for (int page = 1; page <= 3; ++page)
            copies << p.frame(true, page, 7);
        view->SetCurrentText(p.app->CurrentDocument()->m_pMainSubDoc);

        view->SelectFrame(a);
        view->SelectFrame(b, true);
        lines->Button(1264)->click(); // dashes
        QCOMPARE(c.lineStyle, 1);
        QCOMPARE(a->LineStyle(), 1);
        QCOMPARE(b->LineStyle(), 1);
        QCOMPARE(copies.first()->LineStyle(), 0);
        QVERIFY(lines->Button(1264)->isChecked() && !lines->Button(1300)->isChecked());

        view->SelectFrame(text);
        const int weight = text->LineWeight();
        lines->Button(1262)->click(); // the thickest
        QCOMPARE(c.lineWeight, 80);
        QCOMPARE(text->LineWeight(), weight);
        QCOMPARE(a->LineWeight() == 80, false);

        view->SelectFrame(copies.at(1));
        lines->Button(1107)->click(); // arrows at both ends
        QCOMPARE(c.lineArrows, 3);
        for (CFrame* f : std::as_const(copies))
            QCOMPARE(f->Arrowheads(), 3);
        QCOMPARE(a->Arrowheads(), 0);

        view->SelectFrame(a);
        lines->OnColour(0x0000FF);
        QCOMPARE(c.lineColour, 0x0000FF);
        QCOMPARE(a->LineFrameColour(), 0x0000FF);
        QCOMPARE(b->LineFrameColour(), 0);
    }
};

PARLANCE_TEST(tst_LinePage)
#include "tst_LinePage.moc"
