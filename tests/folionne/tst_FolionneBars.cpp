// The bars of the page-layout program's two modes, pressed as a person
// does on a real document: the text format bar (styles toggled from the
// text they show, size steps stopping at the ends of their lists, a
// picture size too large refused, the content's place in its frame, the
// format remembered for new frames), the writing tools (each tool draws
// its kind of frame and is put away once used), the grouping bar (picking
// frames on the page, then grouping them; the drawing order) and the
// layout bar (rotate mode and its refusals), which bars each mode shows,
// and the rulers of a document window (shown by the setting and the
// command; tab stops added, taken away and dragged on the horizontal one).
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAddToolbar.h"
#include "CCalloutDlg.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CChildFrame.h"
#include "CCommandTable.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CGroupingBar.h"
#include "CHorzRuler.h"
#include "CIniSettingsStore.h"
#include "CGraphic.h"
#include "CPageBar.h"
#include "CPictureChoices.h"
#include "CBrowserTabCtrl.h"
#include "CWordlist.h"
#include "CWordlistEntry.h"
#include "CLayoutToolbar.h"
#include "CMainFrame.h"
#include "CModeBar.h"
#include "CParagraph.h"
#include "CPictureButton.h"
#include "CPicsWord.h"
#include "CSpchSpellToolbar.h"
#include "CSpeech.h"
#include "CStdToolbar.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"
#include "CTextBar.h"
#include "CViewCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QMouseEvent>
#include <QPointer>
#include <QDockWidget>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

class BarApp : public CFolionneApp
{
public:
    using CFolionneApp::CFolionneApp;
    QStringList messages;
    int colour = 0x0000FF;
    void ShowMessage(const QString& text) override { messages << text; }
    bool AskColour(int* c) override
    {
        *c = colour;
        return true;
    }
    bool AskYesNo(const QString&) override { return true; }
};

struct BarProgram {
    WFolionneFixture fx;
    std::unique_ptr<BarApp> app;

    BarProgram()
    {
        app = std::make_unique<BarApp>(QStringList{QStringLiteral("folionne")});
        app->SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app->SetProgramFolder(fx.programFolder(true));
        app->SetShowSplash(false);
        app->SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
        if (!app->InitInstance())
            qFatal("the program did not start");
        frame()->resize(1200, 900);
        frame()->show();
        view()->resize(700, 700);
        CAppContext::app().pageLayout = 2;
    }
    ~BarProgram()
    {
        if (app->MainFrame())
            for (CChildFrame* c : app->MainFrame()->Children())
                c->Document()->SetModifiedFlag(false);
        app->ExitInstance();
    }
    CMainFrame* frame() const { return app->MainFrame(); }
    CSymCoreView* view() const { return app->CurrentView(); }
    CSymCoreDoc* doc() const { return app->CurrentDocument(); }
    CAddToolbar* formatBar() const { return frame()->TextFormatBar(); }
    QToolButton* formatButton(int id) const { return formatBar()->Button(id); }
    CFrame* at(int i) const { return doc()->m_pMainSubDoc->Frames().at(i); }

    // A frame on page 1 with one paragraph of the words given, in the
    // text's current font.
    CFrame* addFrame(int x, int y, const QStringList& words, bool fixed = false, int width = 8000, int height = 1500)
    {
        CSubDocument* main = doc()->m_pMainSubDoc;
        CFrame* f = main->AddFrame(0, width, height, 1, x, y);
        f->CreateContent(-1, 0xFFFFFF, -1, 0, 0, 0);
        f->SetPage(1);
        f->SetFixedSize(fixed ? 1 : 0);
        main->AppendFrame(f);
        CSubDocument* sub = f->Content();
        sub->DeleteParagraphs();
        CParagraph* p = sub->NewParagraph(sub->Width());
        for (const QString& w : words) {
            CPicsWord* word = p->NewWord(true, sub->CurrentFont());
            word->Runs().first()->m_strText = w;
            word->SetPageIndex(1);
            p->AppendWord(word);
        }
        sub->AppendParagraph(p);
        sub->FormatWords(sub->Width());
        sub->LayoutParagraphs(0, 0);
        return f;
    }
    // Writing in a frame with a word of it selected.
    void selectWord(CFrame* f, int word)
    {
        CAppContext::app().editMode = 1;
        view()->SelectFrame(f);
        f->SetSelectionState(1);
        CSubDocument* sub = f->Content();
        view()->SetCurrentText(sub);
        sub->SelectionStart().Reset();
        sub->SelectionStart().m_nWord = word;
        sub->SetSelectionEnd(sub->SelectionStart());
        sub->SelectionEnd().m_nChar = sub->Paragraphs().first()->Words().at(word)->Runs().first()->m_strText.trimmed().size();
        sub->SetCursor(sub->SelectionEnd());
        idle();
    }
    void selectWhole(const QList<CFrame*>& frames)
    {
        CAppContext::app().editMode = 2;
        view()->ClearFrameSelection();
        for (CFrame* f : frames) {
            view()->SelectFrame(f, true);
            f->SetSelectionState(2);
        }
        view()->SetCurrentText(doc()->m_pMainSubDoc);
        idle();
    }
    // Each word of a frame as "text:" and the styles it has (b, u, i, s)
    // and its size in points.
    static QString styles(const CFrame* f)
    {
        QStringList out;
        for (const CParagraph* p : f->Content()->Paragraphs())
            for (const CPicsWord* w : p->Words())
                for (const CText* t : w->Runs()) {
                    QString s = t->m_strText.trimmed() + QLatin1Char(':');
                    if (t->m_logFont.lfWeight >= 700)
                        s += QLatin1Char('b');
                    if (t->m_logFont.lfUnderline)
                        s += QLatin1Char('u');
                    if (t->m_logFont.lfItalic)
                        s += QLatin1Char('i');
                    if (t->m_bShadow)
                        s += QLatin1Char('s');
                    out << s + QString::number(t->m_logFont.lfHeight / 20);
                }
        return out.join(QLatin1Char(' '));
    }
    void idle()
    {
        formatBar()->UpdateButtons();
        frame()->WritingToolsBar()->UpdateButtons();
        frame()->GroupingBar()->UpdateButtons();
        frame()->LayoutBar()->UpdateButtons();
    }
};

} // namespace

class tst_FolionneBars : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // Each style button (and its key) toggles the selected word from the
    // state it shows, and then shows the new state; undo brings back the
    // plain word.
    void styleButtonsToggleWhatTheyShow_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("styled");
        QTest::newRow("bold") << 1282 << int(Cmd::Bold) << "uno:20 dos:b20";
        QTest::newRow("underline") << 1283 << int(Cmd::Underline) << "uno:20 dos:u20";
        QTest::newRow("italic") << 1284 << int(Cmd::Italic) << "uno:20 dos:i20";
        QTest::newRow("shadow") << 1285 << int(Cmd::Shadow) << "uno:20 dos:s20";
    }
    void styleButtonsToggleWhatTheyShow()
    {
        QFETCH(int, button);
        QFETCH(int, command);
        QFETCH(QString, styled);
        BarProgram p;
        CFrame* f = p.addFrame(1000, 1000, {"uno ", "dos"});
        p.selectWord(f, 1);
        p.idle();
        QVERIFY(p.formatButton(button)->isEnabled());
        QVERIFY(!p.formatButton(button)->isChecked());
        QTest::mouseClick(p.formatButton(button), Qt::LeftButton);
        QCOMPARE(BarProgram::styles(f), styled);
        p.idle();
        QVERIFY(p.formatButton(button)->isChecked());
        // The key turns it off again: the button showed it on.
        QVERIFY(p.app->Execute(command));
        QCOMPARE(BarProgram::styles(f), QStringLiteral("uno:20 dos:20"));
        p.idle();
        QVERIFY(!p.formatButton(button)->isChecked());
        // Nothing to format: the buttons are greyed and the key is refused.
        p.view()->ClearFrameSelection();
        p.view()->SetCurrentText(p.doc()->m_pMainSubDoc);
        p.idle();
        QVERIFY(!p.formatButton(button)->isEnabled());
        QVERIFY(!p.app->Execute(command));
    }

    // A selection begun just after a word (at the very end of "uno ") is
    // the next words': the bar shows their state and a style button
    // changes only them.
    void aSelectionBegunAfterAWord()
    {
        BarProgram p;
        CFrame* f = p.addFrame(1000, 1000, {"uno ", "dos"});
        p.selectWord(f, 1);
        QVERIFY(p.app->Execute(Cmd::Bold));
        QCOMPARE(BarProgram::styles(f), QStringLiteral("uno:20 dos:b20"));
        CSubDocument* sub = f->Content();
        sub->SelectionStart().Reset();
        sub->SelectionStart().m_nChar = 4;
        p.idle();
        QVERIFY(p.formatButton(1282)->isChecked());
        QTest::mouseClick(p.formatButton(1282), Qt::LeftButton);
        QCOMPARE(BarProgram::styles(f), QStringLiteral("uno:20 dos:20"));
        QTest::mouseClick(p.formatButton(1299), Qt::LeftButton);
        QCOMPARE(BarProgram::styles(f), QStringLiteral("uno:20 dos:22"));
        p.idle();
        QCOMPARE(p.formatBar()->TextSizeBox()->currentText(), QStringLiteral("22"));
    }

    // With whole frames selected, the first one that holds text decides:
    // every frame gets the opposite of its state; a locked frame stays.
    void severalFramesFollowTheFirst()
    {
        BarProgram p;
        CFrame* plain = p.addFrame(1000, 1000, {"uno"});
        CFrame* bold = p.addFrame(1000, 4000, {"dos"});
        CFrame* locked = p.addFrame(1000, 7000, {"tres"});
        bold->Content()->SelectAll();
        CTextFormatRequest r;
        r.bold = true;
        r.boldChanged = true;
        bold->Content()->ApplyTextFormat(r);
        locked->SetContentLocked(1);
        p.selectWhole({bold, plain, locked});
        QTest::mouseClick(p.formatButton(1282), Qt::LeftButton);
        QCOMPARE(BarProgram::styles(plain), QStringLiteral("uno:20"));
        QCOMPARE(BarProgram::styles(bold), QStringLiteral("dos:20"));
        QCOMPARE(BarProgram::styles(locked), QStringLiteral("tres:20"));
        p.selectWhole({plain, bold});
        QTest::mouseClick(p.formatButton(1282), Qt::LeftButton);
        QCOMPARE(BarProgram::styles(plain), QStringLiteral("uno:b20"));
        QCOMPARE(BarProgram::styles(bold), QStringLiteral("dos:b20"));
    }

    // The size steps go along the text size list and stop at its ends,
    // where the picture greys but the button stays enabled.
    void textSizeStepsStopAtTheEnds_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("larger");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("grey");
        QTest::newRow("20 up") << 20 << true << 22 << false;
        QTest::newRow("28 up") << 28 << true << 36 << false;
        QTest::newRow("13 up") << 13 << true << 14 << false;
        QTest::newRow("72 up stays") << 72 << true << 72 << true;
        QTest::newRow("8 down stays") << 8 << false << 8 << true;
        QTest::newRow("36 down") << 36 << false << 28 << false;
    }
    void textSizeStepsStopAtTheEnds()
    {
        QFETCH(int, points);
        QFETCH(bool, larger);
        QFETCH(int, after);
        QFETCH(bool, grey);
        BarProgram p;
        CFrame* f = p.addFrame(1000, 1000, {"uno"});
        p.selectWhole({f});
        CViewCommands::ApplyFontPoints(p.view(), points);
        QCOMPARE(CViewCommands::FontPoints(p.view()), points);
        p.idle();
        QToolButton* step = p.formatButton(larger ? 1299 : 1301);
        QVERIFY(step->isEnabled());
        QCOMPARE(step->property("grey").toBool(), grey);
        QTest::mouseClick(step, Qt::LeftButton);
        QCOMPARE(BarProgram::styles(f), QStringLiteral("uno:%1").arg(after));
        p.idle();
        QCOMPARE(p.formatBar()->TextSizeBox()->currentText(), QString::number(after));
    }

    // Picture sizes: a typed size over 200 mm is refused with the message
    // and changes nothing; 200 is taken; the steps stop at 8 and 76 mm and
    // bring a larger size back to 76.
    void pictureSizes()
    {
        BarProgram p;
        CFrame* f = p.addFrame(1000, 1000, {"uno"});
        // Words keep a picture size where their paragraph shows pictures.
        f->Content()->Paragraphs().first()->SetPictureMode(1);
        p.selectWhole({f});
        CSubDocument* sub = f->Content();
        const int before = sub->CurrentGraphicSize();
        QComboBox* box = p.formatBar()->PictureSizeBox();
        p.formatBar()->OnPictureSize(QStringLiteral("250"));
        QCOMPARE(p.app->messages, QStringList{QStringLiteral("Ha hecho el gráfico excesivamente grande.")});
        QCOMPARE(sub->CurrentGraphicSize(), before);
        QCOMPARE(box->currentText(), QString::number(CViewCommands::TwipsToMillimetres(before)));
        p.formatBar()->OnPictureSize(QStringLiteral("200"));
        QCOMPARE(sub->CurrentGraphicSize(), 11338);
        QCOMPARE(p.app->messages.size(), 1);

        struct Step {
            int mm;
            bool larger;
            int after;
        };
        for (const Step& s : {Step{8, false, 8}, Step{76, true, 76}, Step{100, false, 76}, Step{24, true, 34}, Step{24, false, 16}}) {
            p.formatBar()->OnPictureSize(QString::number(s.mm));
            p.idle();
            QTest::mouseClick(p.formatButton(s.larger ? 1304 : 1305), Qt::LeftButton);
            const int word = sub->Paragraphs().first()->Words().first()->GraphicSize();
            QVERIFY2(CViewCommands::TwipsToMillimetres(word) == s.after,
                     qPrintable(QStringLiteral("%1 mm %2: %3").arg(s.mm).arg(s.larger).arg(CViewCommands::TwipsToMillimetres(word))));
        }
    }

    // The content goes to the top, middle or bottom of a frame that keeps
    // its size, and undo brings it back.
    void contentPlacedInItsFrame()
    {
        BarProgram p;
        CFrame* f = p.addFrame(1000, 1000, {"uno"}, true, 6000, 6000);
        p.selectWord(f, 0);
        p.idle();
        QVERIFY(p.formatButton(1307)->isEnabled());
        QVERIFY(p.formatButton(1307)->isChecked());
        QTest::mouseClick(p.formatButton(1309), Qt::LeftButton);
        QCOMPARE(f->VerticalAlignment(), 2);
        const int bottom = f->Content()->VerticalOffset();
        QTest::mouseClick(p.formatButton(1308), Qt::LeftButton);
        QCOMPARE(f->VerticalAlignment(), 1);
        const int middle = f->Content()->VerticalOffset();
        QVERIFY2(bottom > middle && middle > 0, qPrintable(QStringLiteral("%1 %2").arg(bottom).arg(middle)));
        p.idle();
        QVERIFY(p.formatButton(1308)->isChecked());
        QVERIFY(!p.formatButton(1309)->isChecked());
        p.app->Execute(Cmd::EditUndo);
        QCOMPARE(p.at(0)->VerticalAlignment(), 2);
        // Without a frame there is nothing to place.
        p.view()->ClearFrameSelection();
        p.view()->SetCurrentText(p.doc()->m_pMainSubDoc);
        p.idle();
        QVERIFY(!p.formatButton(1307)->isEnabled());
    }

    // "Remember" makes the text's format the one of new frames for the
    // rest of the run, without storing it.
    void rememberedFormatGoesToNewFrames()
    {
        BarProgram p;
        CFrame* f = p.addFrame(1000, 1000, {"uno"});
        p.selectWord(f, 0);
        CViewCommands::ApplyFontPoints(p.view(), 36);
        p.selectWord(f, 0);
        p.idle();
        QVERIFY(p.formatButton(1303)->isEnabled());
        QTest::mouseClick(p.formatButton(1303), Qt::LeftButton);
        CSubDocument fresh;
        QCOMPARE(fresh.DefaultFont().lfHeight, 36 * 20);
        QVERIFY(!CAppEnvironment::Settings().contains(QStringLiteral("Font/FontSizeFrameT")));
        // Storing the key (the preferences) ends the remembered value.
        CAppEnvironment::WriteProfileInt(QStringLiteral("Font"), QStringLiteral("Font Size Frame(T)"), 12);
        CSubDocument after;
        QCOMPARE(after.DefaultFont().lfHeight, 12 * 20);
    }

    // Each writing tool draws its kind of frame with the next drag and is
    // then put away; pressing the armed tool again disarms it.
    void writingToolsDrawTheirFrames_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("words and pictures, growing") << int(CTextBar::PicturesGrowing) << true << false;
        QTest::newRow("words and pictures, set space") << int(CTextBar::PicturesSetSpace) << true << true;
        QTest::newRow("words, growing") << int(CTextBar::WordsGrowing) << false << false;
        QTest::newRow("words, set space") << int(CTextBar::WordsSetSpace) << false << true;
    }
    void writingToolsDrawTheirFrames()
    {
        QFETCH(int, tool);
        QFETCH(bool, pictures);
        QFETCH(bool, fixed);
        BarProgram p;
        CTextBar* bar = p.frame()->WritingToolsBar();
        QVERIFY(bar->isVisibleTo(p.frame()));
        p.idle();
        QVERIFY(bar->ToolButton(tool)->isEnabled());
        // Pressed twice: armed, then put away.
        QTest::mouseClick(bar->ToolButton(tool), Qt::LeftButton);
        QVERIFY(CAppContext::app().frameDrawing);
        QTest::mouseClick(bar->ToolButton(tool), Qt::LeftButton);
        QVERIFY(!CAppContext::app().frameDrawing);
        QCOMPARE(bar->ArmedTool(), 0);
        // Another tool first, then this one: this one is armed.
        const int other = tool == 1 ? 2 : 1;
        QTest::mouseClick(bar->ToolButton(other), Qt::LeftButton);
        QTest::mouseClick(bar->ToolButton(tool), Qt::LeftButton);
        QCOMPARE(bar->ArmedTool(), tool);
        p.idle();
        QVERIFY(bar->ToolButton(tool)->isChecked());
        QVERIFY(!bar->ToolButton(other)->isChecked());
        // The drag on the page draws the frame.
        QWidget* page = p.view()->viewport();
        const int frames = int(p.doc()->m_pMainSubDoc->Frames().size());
        QTest::mousePress(page, Qt::LeftButton, {}, QPoint(150, 150));
        QTest::mouseMove(page, QPoint(300, 260));
        QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(300, 260));
        QCOMPARE(int(p.doc()->m_pMainSubDoc->Frames().size()), frames + 1);
        const CFrame* made = p.doc()->m_pMainSubDoc->Frames().last();
        QCOMPARE(made->IsFixedSize() != 0, fixed);
        QCOMPARE(made->Content()->Paragraphs().first()->PictureMode() != 0, pictures);
        p.idle();
        QCOMPARE(bar->ArmedTool(), 0);
        QVERIFY(!bar->ToolButton(tool)->isChecked());
    }

    // Fitting content: a frame that keeps its size and overflows takes
    // smaller text; a growing frame has nothing to fit.
    void fitContentToTheFrame()
    {
        BarProgram p;
        CFrame* f = p.addFrame(1000, 1000, {"una ", "frase ", "bastante ", "larga ", "para ", "el ", "marco"}, true, 2500, 700);
        p.selectWord(f, 0);
        p.idle();
        QToolButton* fit = p.frame()->WritingToolsBar()->Button(1056);
        QVERIFY(fit->isEnabled());
        const int before = f->Content()->Paragraphs().last()->Bottom();
        QVERIFY(before > 700);
        QTest::mouseClick(fit, Qt::LeftButton);
        QVERIFY2(f->Content()->Paragraphs().last()->Bottom() <= 700,
                 qPrintable(QString::number(f->Content()->Paragraphs().last()->Bottom())));
        CFrame* growing = p.addFrame(1000, 6000, {"dos"});
        p.selectWord(growing, 0);
        p.idle();
        QVERIFY(!fit->isEnabled());
        QVERIFY(!p.app->Execute(Cmd::FitContent));
    }

    // Grouping: one press starts picking, clicks on the page pick frames,
    // the second press groups them; with frames selected one press groups.
    void groupingByPicking()
    {
        BarProgram p;
        CFrame* a = p.addFrame(500, 500, {"uno"}, true, 2000, 1000);
        CFrame* b = p.addFrame(500, 3000, {"dos"}, true, 2000, 1000);
        p.addFrame(500, 6000, {"tres"}, true, 2000, 1000);
        p.app->SetEditMode(2);
        p.view()->ClearFrameSelection();
        CGroupingBar* bar = p.frame()->GroupingBar();
        QVERIFY(bar->isVisibleTo(p.frame()));
        p.idle();
        QTest::mouseClick(bar->Button(1044), Qt::LeftButton);
        QCOMPARE(bar->GroupState(), 0);
        p.view()->viewport()->repaint();
        for (CFrame* f : {a, b})
            QTest::mouseClick(p.view()->viewport(), Qt::LeftButton, {}, p.view()->FrameDeviceRect(f).center());
        QCOMPARE(p.view()->SelectedFrames().size(), 2);
        QTest::mouseClick(bar->Button(1044), Qt::LeftButton);
        QCOMPARE(bar->GroupState(), -1);
        QCOMPARE(p.doc()->m_pMainSubDoc->Frames().size(), 2);
        CFrame* group = p.view()->TrackedFrame();
        QVERIFY(group && group->HasChildren());
        QCOMPARE(group->Content()->Frames().size(), 2);
        // Ctrl+F takes it apart again.
        QVERIFY(p.app->Execute(Cmd::Ungroup));
        QCOMPARE(p.doc()->m_pMainSubDoc->Frames().size(), 3);
        // Two selected: one press groups at once.
        p.selectWhole({p.at(0), p.at(1)});
        QTest::mouseClick(bar->Button(1044), Qt::LeftButton);
        QCOMPARE(bar->GroupState(), -1);
        QCOMPARE(p.doc()->m_pMainSubDoc->Frames().size(), 2);
        // Picking ends with a change of mode.
        QTest::mouseClick(bar->Button(1044), Qt::LeftButton);
        QCOMPARE(bar->GroupState(), 0);
        p.app->SetEditMode(1);
        QCOMPARE(bar->GroupState(), -1);
    }

    // A page of one frame has nothing to group.
    void groupingNeedsTwoFrames()
    {
        BarProgram p;
        p.addFrame(500, 500, {"uno"});
        p.app->SetEditMode(2);
        p.idle();
        QTest::mouseClick(p.frame()->GroupingBar()->Button(1044), Qt::LeftButton);
        QCOMPARE(p.frame()->GroupingBar()->GroupState(), -1);
    }

    // The drawing order buttons move the selected frame among those of its
    // page.
    void arrangeButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("order");
        QTest::newRow("to the front") << 1045 << 0 << "bca";
        QTest::newRow("one forward") << 1046 << 0 << "bac";
        QTest::newRow("one back") << 1047 << 2 << "acb";
        QTest::newRow("to the back") << 1048 << 2 << "cab";
    }
    void arrangeButtons()
    {
        QFETCH(int, button);
        QFETCH(int, selected);
        QFETCH(QString, order);
        BarProgram p;
        p.addFrame(500, 500, {"a"});
        p.addFrame(700, 700, {"b"});
        p.addFrame(900, 900, {"c"});
        p.app->SetEditMode(2);
        p.selectWhole({p.at(selected)});
        p.idle();
        QTest::mouseClick(p.frame()->GroupingBar()->Button(button), Qt::LeftButton);
        QString now;
        for (const CFrame* f : p.doc()->m_pMainSubDoc->Frames())
            now += f->Content()->Paragraphs().first()->Words().first()->Runs().first()->m_strText;
        QCOMPARE(now, order);
    }

    // Rotate mode for a frame that can turn; the refusals are told.
    void rotateButton()
    {
        BarProgram p;
        CFrame* f = p.addFrame(500, 500, {"uno"});
        CFrame* master = p.addFrame(500, 3000, {"dos"});
        master->SetLinkId(4);
        p.app->SetEditMode(2);
        CLayoutToolbar* bar = p.frame()->LayoutBar();
        QVERIFY(bar->isVisibleTo(p.frame()));
        p.selectWhole({f});
        p.view()->SetCurrentText(f->Content());
        p.idle();
        QVERIFY(bar->Button(1587)->isEnabled());
        QTest::mouseClick(bar->Button(1587), Qt::LeftButton);
        QVERIFY(p.view()->IsRotateMode());
        QVERIFY(bar->Button(1587)->isChecked());
        QTest::mouseClick(bar->Button(1587), Qt::LeftButton);
        QVERIFY(!p.view()->IsRotateMode());
        p.selectWhole({master});
        p.view()->SetCurrentText(master->Content());
        QTest::mouseClick(bar->Button(1587), Qt::LeftButton);
        QVERIFY(!p.view()->IsRotateMode());
        QCOMPARE(p.app->messages, QStringList{QStringLiteral("No puede girar un elemento maestro.")});
    }

    // Every button of the bars (both modes, the document window's page
    // bar, the lines page) is a picture button: a press of the mouse on it
    // plays the click of the program folder's "wavs" (a greyed one takes no
    // press).
    void everyBarButtonClicks()
    {
        BarProgram p;
        QList<QToolButton*> buttons = p.frame()->findChildren<QToolButton*>();
        buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                     [](QToolButton* b) { return !b->property("controlId").isValid(); }),
                      buttons.end());
        buttons << p.frame()->ModeBar()->WriteButton() << p.frame()->ModeBar()->LayoutButton();
        QVERIFY2(buttons.size() > 60, qPrintable(QString::number(buttons.size())));
        const QString click = p.fx.root() + QStringLiteral("/bin/wavs/click.wav");
        QStringList notPictures, silent;
        int enabled = 0;
        for (QToolButton* b : buttons) {
            auto* picture = qobject_cast<CPictureButton*>(b);
            if (!picture) {
                notPictures << b->objectName();
                continue;
            }
            QSignalSpy sounds(picture, &CPictureButton::soundRequested);
            if (!picture->isEnabled())
                continue;
            ++enabled;
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), picture->mapToGlobal(QPointF(4, 4)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(picture, &press);
            // Not let go over it: the press clicks, the command does not run.
            picture->setDown(false);
            if (sounds.size() != 1 || sounds.first().at(0).toString() != click)
                silent << b->objectName();
        }
        QVERIFY2(notPictures.isEmpty(), qPrintable(notPictures.join(QLatin1Char(' '))));
        QVERIFY2(enabled > 10, qPrintable(QString::number(enabled)));
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1Char(' '))));
    }

    // Writing mode shows the writing tools and the text format bar, design
    // mode the grouping and layout bars with the picture browser; the
    // standard bar's right-panel button hides and shows writing mode's
    // panel, and the writing tools' resources button swaps it for the
    // pictures.
    void eachModeShowsItsBars()
    {
        BarProgram p;
        p.addFrame(500, 500, {"uno"});
        CMainFrame* w = p.frame();
        const auto shown = [w](QWidget* bar) { return bar->isVisibleTo(w); };
        QVERIFY(shown(w->WritingToolsBar()));
        QVERIFY(w->TextFormatBarShown());
        QVERIFY(!shown(w->GroupingBar()));
        QVERIFY(!shown(w->LayoutBar()));
        QVERIFY(shown(w->SpeechBar()));
        p.app->SetEditMode(2);
        QVERIFY(!shown(w->WritingToolsBar()));
        QVERIFY(!shown(w->SpeechBar()));
        QVERIFY(!w->TextFormatBarShown());
        QVERIFY(shown(w->GroupingBar()));
        QVERIFY(shown(w->LayoutBar()));
        QVERIFY(w->GraphicBrowserShown());
        p.app->SetEditMode(1);
        QVERIFY(w->TextFormatBarShown());
        QVERIFY(!w->GraphicBrowserShown());
        QVERIFY(shown(w->SpeechBar()));
        p.view()->SelectFrame(p.at(0));
        p.view()->SetCurrentText(p.at(0)->Content());
        w->StandardBar()->OnButton(1277);
        QVERIFY(!w->TextFormatBarShown());
        w->StandardBar()->OnButton(1277);
        QVERIFY(w->TextFormatBarShown());
        QToolButton* resources = w->WritingToolsBar()->Button(1071);
        p.idle();
        QTest::mouseClick(resources, Qt::LeftButton);
        QVERIFY(w->GraphicBrowserShown());
        QVERIFY(!w->TextFormatBarShown());
        QTest::mouseClick(resources, Qt::LeftButton);
        QVERIFY(!w->GraphicBrowserShown());
        QVERIFY(w->TextFormatBarShown());
    }

    // Each bar held in the window shows its own colour, not the grey
    // background its holder would give it.
    void barsShowTheirColours_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("mode bar") << QStringLiteral("mode") << 1 << QColor(255, 247, 153);
        QTest::newRow("writing tools") << QStringLiteral("writing") << 1 << QColor(185, 214, 226);
        QTest::newRow("speech bar") << QStringLiteral("speech") << 1 << QColor(185, 214, 226);
        QTest::newRow("standard bar") << QStringLiteral("standard") << 1 << QColor(158, 170, 180);
        QTest::newRow("grouping bar") << QStringLiteral("grouping") << 2 << QColor(144, 232, 202);
        QTest::newRow("layout bar") << QStringLiteral("layout") << 2 << QColor(144, 232, 202);
    }
    void barsShowTheirColours()
    {
        QFETCH(QString, bar);
        QFETCH(int, mode);
        QFETCH(QColor, colour);
        BarProgram p;
        CMainFrame* w = p.frame();
        p.app->SetEditMode(mode);
        QWidget* shown = bar == QLatin1String("mode") ? static_cast<QWidget*>(w->ModeBar())
            : bar == QLatin1String("writing") ? static_cast<QWidget*>(w->WritingToolsBar())
            : bar == QLatin1String("speech") ? static_cast<QWidget*>(w->SpeechBar())
            : bar == QLatin1String("standard") ? static_cast<QWidget*>(w->StandardBar())
            : bar == QLatin1String("grouping") ? static_cast<QWidget*>(w->GroupingBar())
            : static_cast<QWidget*>(w->LayoutBar());
        QVERIFY(shown->isVisibleTo(w));
        const QImage image = shown->grab().toImage();
        QVERIFY(!image.isNull());
        const QColor corner = image.pixelColor(1, 1);
        QCOMPARE(corner.rgb(), colour.rgb());
    }

    // The speech and spelling bar's buttons act only on the words of an
    // ordinary frame being written; each greys otherwise.
    void speechBarButtonsFollowTheText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("text frame") << "text" << true;
        QTest::newRow("the page itself") << "page" << false;
        QTest::newRow("line") << "line" << false;
        QTest::newRow("picture frame") << "picture" << false;
        QTest::newRow("group or table") << "group" << false;
        QTest::newRow("no document") << "none" << false;
    }
    void speechBarButtonsFollowTheText()
    {
        QFETCH(QString, kind);
        QFETCH(bool, enabled);
        BarProgram p;
        CFrame* f = p.addFrame(500, 500, {"uno ", "dos"});
        p.selectWord(f, 0);
        if (kind == QLatin1String("page"))
            p.view()->SetCurrentText(p.doc()->m_pMainSubDoc);
        else if (kind == QLatin1String("line"))
            f->SetLine(1);
        else if (kind == QLatin1String("picture"))
            f->SetPictureMode(1);
        else if (kind == QLatin1String("group"))
            f->SetHasChildren(1);
        else if (kind == QLatin1String("none")) {
            p.doc()->SetModifiedFlag(false);
            p.app->Execute(Cmd::FileClose);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            QVERIFY(!p.view());
        }
        CSpchSpellToolbar* bar = p.frame()->SpeechBar();
        bar->UpdateButtons();
        for (int id : {CSpchSpellToolbar::Speak, CSpchSpellToolbar::Repeat, CSpchSpellToolbar::Spell, CSpchSpellToolbar::F11})
            QVERIFY2(bar->Button(id)->isEnabled() == enabled, qPrintable(QString::number(id)));
        if (kind != QLatin1String("none")) {
            f->SetHasChildren(0);
            f->SetPictureMode(f->HasChildren());
            f->SetLine(f->PictureMode());
        }
    }

    // The button set hides the spelling check from "Elemental" on and F11
    // from "Básica" on; speaking and repeating always show.
    void speechBarButtonSets_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<bool>("spell");
        QTest::addColumn<bool>("f11");
        QTest::newRow("Avanzada") << 0 << true << true;
        QTest::newRow("Intermedia") << 1 << true << true;
        QTest::newRow("Básica") << 2 << true << false;
        QTest::newRow("Elemental") << 3 << false << false;
    }
    void speechBarButtonSets()
    {
        QFETCH(int, set);
        QFETCH(bool, spell);
        QFETCH(bool, f11);
        WFolionneFixture fx;
        {
            CIniSettingsStore store(fx.root() + QStringLiteral("/Folionne.ini"), QString());
            CAppEnvironment::SetSettingsStore(&store);
            CAppEnvironment::WriteProfileInt(QStringLiteral("Appearance"), QStringLiteral("Icons Full/Reduced"), set);
            CAppEnvironment::SetSettingsStore(nullptr);
        }
        BarApp app(QStringList{QStringLiteral("folionne")});
        app.SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app.SetProgramFolder(fx.programFolder(true));
        app.SetShowSplash(false);
        app.SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
        QVERIFY(app.InitInstance());
        QCOMPARE(app.ButtonSet(), set);
        app.MainFrame()->show();
        CSpchSpellToolbar* bar = app.MainFrame()->SpeechBar();
        bar->UpdateButtons();
        const auto shown = [bar](int id) { return bar->Button(id)->isVisibleTo(bar); };
        QVERIFY(shown(CSpchSpellToolbar::Speak));
        QVERIFY(shown(CSpchSpellToolbar::Repeat));
        QCOMPARE(shown(CSpchSpellToolbar::Spell), spell);
        QCOMPARE(shown(CSpchSpellToolbar::F11), f11);
        app.ExitInstance();
    }

    // Speak says the sentence at the caret, repeat says the text's last
    // spoken sentence again, F11 keeps the picture of the word at the caret for a text of
    // its own, the spelling button starts the check; with the graphic
    // colours palette open none of them does anything.
    void speechBarButtonsAct()
    {
        CSpeech::SetSilent(true, 20.0);
        BarProgram p;
        CFrame* f = p.addFrame(500, 500, {"el ", "perro ", "come."});
        p.selectWord(f, 1);
        // The caret in "perro", nothing selected.
        CSubDocument* sub = f->Content();
        sub->CollapseSelectionToCursor();
        CSpchSpellToolbar* bar = p.frame()->SpeechBar();
        QStringList heard;
        QObject::connect(CSpeech::Instance(), &CSpeech::spoken, bar, [&heard](const QString& t) { heard << t; });
        const auto quiet = [&p] { return QTest::qWaitFor([&p] { return !p.view()->IsSpeakingWords(); }, 10000); };

        bar->OnButton(CSpchSpellToolbar::Speak);
        QVERIFY(quiet());
        QCOMPARE(heard, QStringList{QStringLiteral("el perro come.")});
        QCOMPARE(bar->LastSpoken(), QStringLiteral("el perro come."));
        // Repeat: the text being written says its own last sentence again,
        // whatever the voice said since.
        CSpeech::Instance()->Speak(QStringLiteral("gato"));
        CSpeech::Instance()->Stop();
        bar->OnButton(CSpchSpellToolbar::Repeat);
        QVERIFY(quiet());
        QCOMPARE(heard.mid(1), (QStringList{QStringLiteral("gato"), QStringLiteral("el perro come.")}));
        CSpeech::Instance()->Stop();

        // The palette holds the page: nothing is spoken or checked.
        CPicsWord* dog = f->Content()->Paragraphs().first()->Words().at(1);
        dog->AppendGraphic(dog->AddGraphic(600, 0, p.fx.root() + QStringLiteral("/perro.emf"), false, 0));
        // The sentence heard, the caret went on past it: back to the dog.
        p.selectWord(f, 1);
        p.view()->OnShowColoursPalette();
        QVERIFY(p.view()->IsColoursPaletteOpen());
        heard.clear();
        for (int id : {CSpchSpellToolbar::Speak, CSpchSpellToolbar::Repeat, CSpchSpellToolbar::Spell, CSpchSpellToolbar::F11})
            bar->OnButton(id);
        QVERIFY(heard.isEmpty());
        QVERIFY(!p.view()->IsSpellChecking());
        QCOMPARE(dog->KeepsPictures(), 0);
        p.view()->CloseColoursPalette();
        CAppContext::app().inputEnabled = true;

        p.selectWord(f, 1);
        bar->OnButton(CSpchSpellToolbar::F11);
        QCOMPARE(dog->KeepsPictures(), 1);
        QVERIFY(p.view()->hasFocus() || QApplication::focusWidget() == p.view() || !p.frame()->isActiveWindow());
        CSpeech::SetSilent(false);
    }

    // The voices listed are the synthesiser's, with the one in use
    // selected; a voice picked becomes the one in use.
    void speechBarVoices()
    {
        BarProgram p;
        CSpchSpellToolbar* bar = p.frame()->SpeechBar();
        bar->FillVoices();
        const QStringList names = CSpeech::Instance()->VoiceNames();
        if (names.size() < 2)
            QSKIP("the synthesiser has fewer than two voices here");
        QCOMPARE(bar->VoiceList()->count(), int(names.size()));
        // The program's default name is no voice's: the voice that speaks
        // for it (the Spanish one) shows.
        QVERIFY(!CSpeech::Instance()->VoiceInUseName().isEmpty());
        QCOMPARE(bar->VoiceList()->currentData().toString(), CSpeech::Instance()->VoiceInUseName());
        const int other = names.indexOf(CSpeech::Instance()->VoiceName()) == 0 ? 1 : 0;
        bar->VoiceList()->setCurrentIndex(other);
        bar->OnVoiceChosen(other);
        QCOMPARE(CSpeech::Instance()->VoiceName(), names.at(other));
    }

    // "Modo Pizarra" puts the top row of bars (the standard bar with the
    // speech and spelling bar, or the layout bar) at the bottom edge and
    // goes back to writing mode; again, they go back to the top.
    void whiteboardModeMovesTheTopRow()
    {
        BarProgram p;
        CMainFrame* w = p.frame();
        QCOMPARE(w->StandardBarArea(), Qt::TopToolBarArea);
        p.app->SetEditMode(2);
        QVERIFY(p.app->Execute(Cmd::Whiteboard));
        QCOMPARE(CAppContext::app().editMode, 1);
        QCOMPARE(p.app->UpdateState(Cmd::Whiteboard).check, 1);
        QCOMPARE(w->StandardBarArea(), Qt::BottomToolBarArea);
        QCOMPARE(w->SpeechBarArea(), Qt::BottomToolBarArea);
        QVERIFY(w->SpeechBar()->isVisibleTo(w));
        p.app->SetEditMode(2);
        QCOMPARE(w->LayoutBarArea(), Qt::BottomToolBarArea);
        QVERIFY(w->LayoutBar()->isVisibleTo(w));
        QVERIFY(p.app->Execute(Cmd::Whiteboard));
        QCOMPARE(CAppContext::app().editMode, 1);
        QCOMPARE(p.app->UpdateState(Cmd::Whiteboard).check, 0);
        QCOMPARE(w->StandardBarArea(), Qt::TopToolBarArea);
        QCOMPARE(w->SpeechBarArea(), Qt::TopToolBarArea);
    }

    // The stored whiteboard mode holds from the start.
    void whiteboardModeFromTheSettings()
    {
        WFolionneFixture fx;
        {
            CIniSettingsStore store(fx.root() + QStringLiteral("/Folionne.ini"), QString());
            CAppEnvironment::SetSettingsStore(&store);
            CAppEnvironment::WriteProfileInt(QStringLiteral("Appearance"), QStringLiteral("Whiteboard"), 1);
            CAppEnvironment::SetSettingsStore(nullptr);
        }
        BarApp app(QStringList{QStringLiteral("folionne")});
        app.SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app.SetProgramFolder(fx.programFolder(true));
        app.SetShowSplash(false);
        app.SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
        QVERIFY(app.InitInstance());
        QVERIFY(app.Whiteboard());
        QCOMPARE(app.MainFrame()->StandardBarArea(), Qt::BottomToolBarArea);
        QCOMPARE(app.MainFrame()->SpeechBarArea(), Qt::BottomToolBarArea);
        app.ExitInstance();
    }

    // Each button set makes the bars again with its buttons, in writing
    // mode with the right panel on: "Elemental" has no mode bar (nor
    // layout bar), "Básica" and below no callouts, no F11 and no line
    // page, below "Avanzada" no fitting to the frame and no vertical
    // alignments. The document windows get new page bars.
    void buttonSetsMakeTheBarsAgain_data()
    {
        QTest::addColumn<int>("set");
        QTest::newRow("Avanzada") << 0;
        QTest::newRow("Intermedia") << 1;
        QTest::newRow("Básica") << 2;
        QTest::newRow("Elemental") << 3;
    }
    void buttonSetsMakeTheBarsAgain()
    {
        QFETCH(int, set);
        BarProgram p;
        CMainFrame* w = p.frame();
        const int first = set == 0 ? 3 : 0;
        QVERIFY(p.app->Execute(Cmd::ButtonSetAdvanced + first));
        p.app->SetEditMode(2);
        CAppContext::app().secondBarShown = false;
        const QPointer<CPageBar> oldPageBar = p.app->CurrentChild()->PageBar();
        const QPointer<CStdToolbar> oldStandardBar = w->StandardBar();

        QVERIFY(p.app->Execute(Cmd::ButtonSetAdvanced + set));
        QCOMPARE(p.app->ButtonSet(), set);
        for (int s = 0; s < 4; ++s)
            QCOMPARE(p.app->UpdateState(Cmd::ButtonSetAdvanced + s).check, s == set ? 1 : 0);
        QVERIFY(oldPageBar.isNull());
        QVERIFY(p.app->CurrentChild()->PageBar());
        QVERIFY(oldStandardBar.isNull());
        QCOMPARE(CAppContext::app().editMode, 1);
        QVERIFY(CAppContext::app().secondBarShown);
        QVERIFY(w->TextFormatBarShown());
        const auto shown = [w](QWidget* widget) { return widget->isVisibleTo(w); };
        QCOMPARE(shown(w->ModeBar()), set < 3);
        QCOMPARE(shown(w->WritingToolsBar()->Button(1056)), set < 1);
        QCOMPARE(shown(w->WritingToolsBar()->Button(1055)), set < 2);
        QCOMPARE(shown(w->TextFormatBar()->Button(1307)), set < 1);
        QCOMPARE(shown(w->TextFormatBar()->Button(1286)), true);
        w->SpeechBar()->UpdateButtons();
        QCOMPARE(shown(w->SpeechBar()->Button(CSpchSpellToolbar::F11)), set < 2);
        if (set < 3) {
            p.app->SetEditMode(2);
            QVERIFY(shown(w->LayoutBar()));
            QCOMPARE(w->BrowserTabs()->count(), set == 0 ? 3 : set < 2 ? 2 : 1);
        }
    }

    // On a desktop narrower than 1100 pixels the buttons are small and
    // stay so: the menu item says so and is greyed.
    void smallButtonsOnANarrowDesktop()
    {
        if (!CFolionneApp::NarrowDesktop())
            QSKIP("the desktop here is wide enough for large buttons");
        BarProgram p;
        QVERIFY(p.app->SmallButtons());
        const CFolionneApp::SCommandState state = p.app->UpdateState(Cmd::SmallButtons);
        QVERIFY(!state.enabled);
        QCOMPARE(state.text, QStringLiteral("Soló están disponibles botones pequeños "));
        QVERIFY(!p.app->Execute(Cmd::SmallButtons));
        QCOMPARE(p.frame()->StandardBar()->Button(1261)->iconSize(), QSize(31, 31));
        QCOMPARE(p.frame()->SpeechBar()->Button(CSpchSpellToolbar::Speak)->iconSize(), QSize(31, 31));
    }

    // The rulers show by "Rulers On"; "Mostrar reglas" switches them in
    // every document window for the rest of the run.
    void rulersFollowTheSettingAndTheCommand()
    {
        BarProgram p;
        CChildFrame* first = p.app->CurrentChild();
        QVERIFY(!first->RulersShown());
        QCOMPARE(p.app->UpdateState(Cmd::Rulers).check, 0);
        QVERIFY(p.app->Execute(Cmd::Rulers));
        QVERIFY(first->RulersShown());
        QCOMPARE(p.app->UpdateState(Cmd::Rulers).check, 1);
        p.app->Execute(Cmd::FileNew);
        QVERIFY(p.app->CurrentChild() != first);
        QVERIFY(p.app->CurrentChild()->RulersShown());
        QVERIFY(p.app->Execute(Cmd::Rulers));
        QVERIFY(!first->RulersShown());
        QVERIFY(!p.app->CurrentChild()->RulersShown());
        QCOMPARE(CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Rulers On"), -1), -1);
    }

    // Tab stops on the horizontal ruler while writing in a frame: a right
    // click on an empty place adds a stop in its order, on a stop takes it
    // away; a stop dragged keeps 50 pixels from its neighbour; the
    // paragraph gets the stops in document units.
    void tabStopsOnTheRuler()
    {
        BarProgram p;
        p.app->Execute(Cmd::Rulers);
        CFrame* f = p.addFrame(1000, 1000, {"uno"}, false, 9000, 1500);
        p.selectWord(f, 0);
        CHorzRuler* ruler = p.app->CurrentChild()->HorizontalRuler();
        p.view()->viewport()->repaint();
        ruler->Refresh();
        QVERIFY(ruler->TextOrigin() > 0);
        const double cm = ruler->PixelsPerCentimetre();
        QVERIFY(cm > 5);
        CParagraph* para = f->Content()->Paragraphs().first();
        const auto stops = [para] { return QList<int>{para->TabStop(0), para->TabStop(1), para->TabStop(2), para->TabStop(3)}; };
        const auto px = [cm](int twips) { return int(twips * cm / 567); };
        const auto at = [&](int pixels) { return QPoint(ruler->PageLeft() + ruler->TextOrigin() + pixels, 18); };
        QCOMPARE(stops(), (QList<int>{3000, 6000, 9000, -1}));
        // Between the first two stops: a new one there.
        QTest::mouseClick(ruler, Qt::RightButton, {}, at(px(4500)));
        QCOMPARE(stops().size(), 4);
        QCOMPARE(stops().at(0), 3000);
        QVERIFY2(qAbs(stops().at(1) - 4500) < 600, qPrintable(QString::number(stops().at(1))));
        QCOMPARE(stops().mid(2), (QList<int>{6000, 9000}));
        // Two pixels off the first stop: it goes, the others move down.
        QTest::mouseClick(ruler, Qt::RightButton, {}, at(px(3000) + 2));
        QCOMPARE(stops().mid(1), (QList<int>{6000, 9000, -1}));
        // The second stop dragged onto the first: it stops 50 pixels after
        // it.
        const int first = ruler->TabStops().at(0);
        QTest::mousePress(ruler, Qt::LeftButton, {}, at(ruler->TabStops().at(1)));
        QMouseEvent move(QEvent::MouseMove, at(first + 10), ruler->mapToGlobal(at(first + 10)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(ruler, &move);
        QTest::mouseRelease(ruler, Qt::LeftButton, {}, at(first + 10));
        QCOMPARE(ruler->TabStops().at(1), first + 50);
        QVERIFY2(qAbs(para->TabStop(1) - int((first + 50) * 567 / cm)) < 30, qPrintable(QString::number(para->TabStop(1))));
        // Undo brings the stops back as they were before the drag.
        QVERIFY(p.app->Execute(Cmd::EditUndo));
        QCOMPARE(p.at(0)->Content()->Paragraphs().first()->TabStop(1), 6000);
    }

    // The word at the caret shows its pictures at the text format bar's
    // foot; a click on one gives it to the word (going round its choices
    // and the place without a picture), "Sin gráfico" takes it away.
    void theWordsPicturesToChooseFrom()
    {
        BarProgram p;
        CSymCoreDoc* doc = p.doc();
        doc->m_pWordlist->RemoveAll();
        for (int c = 0; c < 3; ++c) {
            CWordlistEntry e;
            e.m_strWord = QStringLiteral("perro");
            e.m_nChoice = c;
            e.m_strPicture = QStringLiteral("2\\perro%1.png").arg(c);
            doc->m_pWordlist->Add(e);
        }
        CWordlistEntry other;
        other.m_strWord = QStringLiteral("zz");
        other.m_strPicture = QStringLiteral("2\\zz.png");
        doc->m_pWordlist->Add(other);
        doc->m_pWordlist->Sort();
        CFrame* f = p.addFrame(1000, 1000, {"perro ", ""});
        CSubDocument* text = f->Content();
        text->Paragraphs().first()->SetPictureMode(1);
        CPicsWord* word = text->Paragraphs().first()->Words().first();
        word->SetCurrentChoice(0);
        CTextPos at;
        at.m_nChar = 6;
        QVERIFY(text->SymboliseWord(word, at, nullptr, nullptr, false, true, false));
        p.selectWord(f, 0);
        text->CollapseSelectionToCursor();
        CPictureChoices* choices = p.formatBar()->Choices();
        QCOMPARE(choices->CurrentWord(), word);
        QCOMPARE(choices->ChoiceCount(), 3);
        const auto shown = [&] {
            CPicsWord* w = text->Paragraphs().first()->Words().first();
            for (const CGraphic* g : w->Graphics())
                if (g->m_nPosition == 0)
                    return g->m_strPath.section(QLatin1Char('\\'), -1);
            return QString();
        };
        QCOMPARE(shown(), QStringLiteral("perro0.png"));
        QVERIFY(choices->Choose(2));
        QCOMPARE(shown(), QStringLiteral("perro2.png"));
        // Back to the first: round through the place without a picture.
        QVERIFY(choices->Choose(0));
        QCOMPARE(shown(), QStringLiteral("perro0.png"));
        QVERIFY(!choices->Choose(3));
        p.idle();
        QVERIFY(p.formatButton(1379)->isEnabled());
        QTest::mouseClick(p.formatButton(1379), Qt::LeftButton);
        QCOMPARE(shown(), QString());
        QCOMPARE(text->Paragraphs().first()->Words().first()->GetText(), QStringLiteral("perro "));
        // Undo gives the picture back.
        QVERIFY(p.app->Execute(Cmd::EditUndo));
        QCOMPARE(p.at(0)->Content()->Paragraphs().first()->Words().first()->Graphics().isEmpty(), false);
    }

    // The callouts' palette: the writing tools' button opens it; a bubble
    // and corner chosen are drawn by the next drag (the palette then
    // goes); its foot moves the selected bubble's tail; Esc closes it and
    // lets a chosen bubble go.
    void calloutsFromThePalette()
    {
        BarProgram p;
        CFrame* plain = p.addFrame(500, 500, {"uno"});
        p.selectWord(plain, 0);
        CTextBar* bar = p.frame()->WritingToolsBar();
        QVERIFY(bar->Button(1055)->isEnabled());
        QTest::mouseClick(bar->Button(1055), Qt::LeftButton);
        QVERIFY(p.view()->IsCalloutPaletteOpen());
        QCOMPARE(p.app->UpdateState(Cmd::Callouts).text, QStringLiteral("Ocultar llamadas de texto"));
        CCalloutDlg* palette = p.frame()->findChild<CCalloutDlg*>();
        QVERIFY(palette);
        QTest::mouseClick(palette->CornerButton(5, 1), Qt::LeftButton);
        const CAppContext& c = CAppContext::app();
        QVERIFY(c.frameDrawing && c.calloutPending && c.newFrameFixedSize);
        QCOMPARE(c.calloutFile, QStringLiteral("think2BL.svg"));
        QCOMPARE(c.calloutShape, 5);
        QCOMPARE(c.calloutCorner, 1);
        QVERIFY(palette->CornerButton(5, 1)->isChecked());
        // The drag draws the bubble, its tail at the top right.
        QWidget* page = p.view()->viewport();
        QTest::mousePress(page, Qt::LeftButton, {}, QPoint(200, 300));
        QTest::mouseMove(page, QPoint(330, 400));
        QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(330, 400));
        CFrame* bubble = p.doc()->m_pMainSubDoc->Frames().last();
        QVERIFY(bubble->IsCallout());
        QCOMPARE(bubble->CalloutFile(), QStringLiteral("think2BL.svg"));
        QCOMPARE(bubble->IsCalloutFlippedHorizontally(), 1);
        QCOMPARE(bubble->IsCalloutFlippedVertically(), 1);
        QVERIFY(!p.view()->IsCalloutPaletteOpen());
        QCOMPARE(p.app->UpdateState(Cmd::Callouts).text, QStringLiteral("Mostrar llamadas de texto"));
        // The tail moved to the bottom left, on the selected bubble only.
        QVERIFY(p.app->Execute(Cmd::Callouts));
        palette = nullptr;
        for (CCalloutDlg* d : p.frame()->findChildren<CCalloutDlg*>())
            if (d->isVisible())
                palette = d;
        QVERIFY(palette);
        p.view()->SelectFrame(bubble);
        QVERIFY(palette->OnStartCorner(false, false));
        QCOMPARE(bubble->IsCalloutFlippedHorizontally(), 0);
        QCOMPARE(bubble->IsCalloutFlippedVertically(), 0);
        p.view()->SelectFrame(plain);
        QVERIFY(!palette->OnStartCorner(true, true));
        // Esc: closed, the bubble chosen let go.
        palette->ChooseCallout(9, 2);
        QTest::keyClick(palette, Qt::Key_Escape);
        QVERIFY(!p.view()->IsCalloutPaletteOpen());
        QVERIFY(!CAppContext::app().frameDrawing);
        QVERIFY(!CAppContext::app().calloutPending);
    }
};

PARLANCE_TEST(tst_FolionneBars)
#include "tst_FolionneBars.moc"
