// Which commands change a document: every one that changes its text, its
// frames, tables, pages, formats or the switches it keeps marks it changed,
// so that closing it asks to save; the ones that only show, speak, copy or
// print leave it as it was opened, so that closing it asks nothing. Each
// case also checks that the command did its work, so that a command doing
// nothing cannot pass as "marked".
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CChildFrame.h"
#include "CCommandTable.h"
#include "CDocumentSetupDlg.h"
#include "CFrameAppearance.h"
#include "CFrameProperties.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CMainFrame.h"
#include "CPageBar.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSpellSuggestDlg.h"
#include "CSpeech.h"
#include "CSpeller.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"
#include "CViewCommands.h"
#include "CWordlist.h"
#include "CWordlistEntry.h"
#include "WSpellingDictionary.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The program with every question answered: dialogs accepted as they are,
// red for a colour, a serif font, yes.
class DcApp : public CFolionneApp
{
public:
    using CFolionneApp::CFolionneApp;
    // A case may change what a dialog shows before it is accepted.
    std::function<void(QDialog&)> answer;
    // The dialog is not executed: the hook edits it in the state its constructor left, and
    // Accepted is returned at once, so the caller then reads the edited fields as if a user had
    // pressed OK. The hook is handed whichever dialog the program opens, so it has to check the
    // type before it touches anything.
    int RunModal(QDialog& dialog) override
    {
        // Most cases set no hook, and calling an empty std::function throws, so it is tested
        // first.
        if (answer)
            answer(dialog);
        return QDialog::Accepted;
    }
    void ShowMessage(const QString&) override {}
    bool AskYesNo(const QString&) override { return true; }
    int AskSaveChanges(const QString&) override { return 7; }
    // The value written here is the one the "colour" case looks for in the first run, so the two
    // must change together.
    bool AskColour(int* colour) override
    {
        *colour = 0x0000FF;
        return true;
    }
    bool AskFont(QFont* font) override
    {
        font->setFamily(QStringLiteral("DejaVu Serif"));
        // The "font" case expects this size as a run height in twentieths of a point: 28 * 20 =
        // 560. Change both together.
        font->setPointSize(28);
        return true;
    }
};

// The program started on a new document, in writing mode, a text frame
// "el perro come una manzana." being written, its caret at the end; the
// view's questions answered (rotated by 90 degrees, 2 x 2 tables, pages
// pasted on page 2, page numbers from page 2).
struct DcProgram {
    // Declared before the program so that it is built first and destroyed last: the settings,
    // autosave and program folders given to the program all come from it.
    WFolionneFixture fx;
    std::unique_ptr<DcApp> app;
    CFrame* text = nullptr;
    // Each case gives it its own meaning: a number of frames, pages or cells, a width or height,
    // or the old value of a switch. A case that needs another meaning overwrites it after the
    // shared helper has run.
    int before = 0; // what a case remembers of the document before its command
    // A frame the effect must recognise again after the command, compared by address or asked for
    // its size; the table cases keep their table here.
    CFrame* kept = nullptr;

    // Only configures the program; nothing is opened until start() calls InitInstance, so the
    // settings file and folders are in place by then.
    DcProgram()
    {
        // These values sit in the shared application context, not in the program object, so a case
        // that went over to mode 2 could otherwise pass it on to the next program.
        CAppContext::app().editMode = 1;
        CAppContext::app().frameDrawing = false;
        app = std::make_unique<DcApp>(QStringList{QStringLiteral("folionne")});
        app->SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app->SetProgramFolder(fx.programFolder(true));
        app->SetShowSplash(false);
        app->SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
        QDir().mkpath(fx.sharedFolder() + QStringLiteral("/Archivos de herramientas"));
    }
    // Runs for a program that failed to start as well, hence the test for a main frame. The marks
    // are taken off before ExitInstance so that leaving finds no changed document to ask about,
    // and the shared mode goes back to 1 for whatever runs next.
    ~DcProgram()
    {
        if (app->MainFrame())
            for (CChildFrame* c : app->MainFrame()->Children())
                c->Document()->SetModifiedFlag(false);
        app->ExitInstance();
        CAppContext::app().editMode = 1;
    }
    // Must be called once before a case touches the view, the document or the text. False means
    // that the program or its first frame could not be made, and the case is then reported instead
    // of run.
    bool start()
    {
        if (!app->InitInstance())
            return false;
        // The hooks below are set on this one view, the current one after InitInstance; they
        // replace questions that would otherwise wait for a user.
        CSymCoreView* v = view();
        v->resize(900, 800);
        v->showMessage = [](const QString&) {};
        v->askRotation = [](double* angle) {
            *angle = 90.0;
            return true;
        };
        // Two by two gives four cells, the number the table cases build on: a row or a column more
        // makes six, one less makes two.
        v->askCreateTable = [](CSymCoreView::CTableRequest& r) {
            r.columns = r.rows = 2;
            return true;
        };
        // Adds to the width the request already carries, so the table must end up wider than it
        // was, whatever its first width.
        v->askTableSize = [](CSymCoreView::CTableSizeRequest& r) {
            r.widthMm += 10;
            return true;
        };
        // The frame copy case looks for its new frame on this same page 2.
        v->askPageCopy = [](CSymCoreView::CPageCopyRequest& r, bool) {
            r.pages = QStringLiteral("2");
            return true;
        };
        v->askMasterElement = [](CSymCoreView::CMasterRequest&) { return true; };
        // Page 2 is kept by the document as an offset of 1, which is what the page number case
        // compares with.
        v->askStartPage = [](int* page) {
            *page = 2;
            return true;
        };
        // The frame becomes the current text, so the typing that follows goes into it. Later
        // helpers may point this member at another frame.
        text = v->CreateTextFrame(QRect(100, 100, 300, 120), false, false);
        if (!text)
            return false;
        type(QStringLiteral("el perro come una manzana."));
        return true;
    }
    CSymCoreView* view() const { return app->CurrentView(); }
    CSymCoreDoc* doc() const { return app->CurrentDocument(); }
    CSubDocument* page() const { return doc()->m_pMainSubDoc; }
    // Feeds the characters straight to the view's handler, without key events, so it needs no
    // keyboard focus; they land in the view's current text, which need not be the frame held in
    // the text member.
    void type(const QString& keys) const
    {
        for (const QChar c : keys)
            view()->ProcessChar(c);
    }
    // Reads the current text of the view and expects at least one paragraph, word and run in it;
    // first() on an empty list is not allowed. It is meant for cases that leave the typed text in
    // place.
    CText* firstRun() const { return view()->CurrentText()->Paragraphs().first()->Words().first()->Runs().first(); }
    // Reads the frame held in the text member, not the view's current text, so a case that types
    // elsewhere must move that member first. The words are joined without a separator, so the
    // blanks between them have to come from the words themselves; only the outer blanks are
    // trimmed.
    QString words() const
    {
        QString out;
        for (const CParagraph* p : text->Content()->Paragraphs())
            for (const CPicsWord* w : p->Words())
                out += w->GetText();
        return out.trimmed();
    }
    // A frame chosen as a whole, as a click on its edge chooses it.
    void selectWhole(CFrame* f) const
    {
        // The order matters: the frame is chosen first, then the page's own text is made current.
        // Cut, copy and paste serve both words and frames, and with the frame's text still current
        // they would work on the words.
        view()->SelectFrame(f);
        f->SetSelectionState(2);
        view()->SetCurrentText(page());
    }
    // A second frame beside the text, both chosen (for grouping).
    void selectTwo()
    {
        // The new frame is made before the selection is emptied, so that the loop starts from
        // nothing chosen; passing true then adds each frame to the selection instead of replacing
        // it.
        CFrame* other = view()->CreateTextFrame(QRect(450, 100, 200, 120), false, false);
        view()->ClearFrameSelection();
        for (CFrame* f : {text, other}) {
            view()->SelectFrame(f, true);
            f->SetSelectionState(2);
        }
        view()->SetCurrentText(page());
    }
    // A 2 x 2 table made of a fixed frame; its first cell chosen.
    CFrame* table()
    {
        // Runs the table command itself, so a case that tests this command cannot use the helper.
        // May answer null when no table came of it.
        CFrame* f = view()->CreateTextFrame(QRect(450, 300, 300, 200), false, true);
        f->SetSelectionState(2);
        app->Execute(32877);
        CFrame* t = view()->TrackedFrame();
        // After the command the view may track the table or one of its cells; a cell is traced
        // back to its table, and a plain frame without one gives null.
        t = t && !t->IsTable() ? t->OwnerTable() : t;
        // The row, column and merge commands work from a chosen cell, so the first is chosen here;
        // cases that need the whole table choose it again themselves.
        if (t)
            view()->SelectFrame(t->Content()->Frames().first());
        return t;
    }
    // A new frame of words with pictures holding "zumo", a word with two
    // picture choices in the document's wordlist; its caret after it.
    void pictureWord()
    {
        // The wordlist is filled and sorted before the word is typed, so that the pictures are
        // there to be found when the word is written. The two entries differ only in choice number
        // and picture file, zumo0.png and zumo1.png.
        CWordlist& list = *doc()->m_pWordlist;
        for (int choice = 0; choice < 2; ++choice) {
            CWordlistEntry e;
            e.m_strWord = QStringLiteral("zumo");
            e.m_nChoice = choice;
            e.m_strPicture = fx.writeFile(QStringLiteral("zumo%1.png").arg(choice), WFolionneFixture::png(20, 20, 0x2040C0));
            list.Add(e);
        }
        list.Sort();
        // From here on the text member means this frame, so the effects look at the picture word
        // and not at the sentence typed by start(). The blank after "zumo" ends the word.
        text = view()->CreateTextFrame(QRect(100, 400, 300, 120), true, false);
        type(QStringLiteral("zumo "));
    }
    // A frame put on the page by the model alone, between two snapshots.
    void addFrame() const
    {
        // Goes past the view and its commands, so the undo and redo cases decide for themselves
        // when a snapshot is taken around it.
        CFrame* f = page()->AddFrame(0, 3000, 1000, 1, 2000, 6000);
        f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 100, 1, 200);
        f->SetPage(1);
        page()->AppendFrame(f);
    }
    // A missing table counts as -1, so a row or column case without a table compares -1 with -1
    // plus its step and is reported as having done nothing.
    int cells(const CFrame* t) const { return t ? int(t->Content()->Frames().size()) : -1; }
};

// The parts run in the order setup, mark cleared, command or action, mark read, effect. Whatever
// setup changes therefore does not count, and the effect may itself change things without spoiling
// the reading.
struct DcCase {
    const char* name;
    int id; // the command carried out; 0: the case's own action
    std::function<void(DcProgram&)> setup;
    std::function<bool(DcProgram&)> effect;
    // When given it takes the place of the command, and the id is not looked at. An action answers
    // nothing, so its failure shows only through the effect.
    std::function<void(DcProgram&)> action = nullptr;
};

// Carries each case out on a program of its own, the document marked
// unchanged just before the command; answers the cases whose mark was not
// as expected (or whose command did nothing).
QStringList runCases(const QList<DcCase>& cases, bool expectChanged)
{
    QStringList wrong;
    for (const DcCase& c : cases) {
        // Made inside the loop, so it is destroyed, and the shared mode reset, before the next
        // case builds its own program.
        DcProgram p;
        if (!p.start()) {
            wrong << QStringLiteral("%1: the program did not start").arg(QLatin1String(c.name));
            continue;
        }
        c.setup(p);
        // Must come after setup, which types, creates frames or runs other commands; otherwise
        // their mark would be taken for the command's.
        p.doc()->SetModifiedFlag(false);
        if (c.action)
            c.action(p);
        else if (!p.app->Execute(c.id))
            wrong << QStringLiteral("%1: command %2 not carried out").arg(QLatin1String(c.name)).arg(c.id);
        // Lets work that the command has posted to the event loop finish, so that a mark set late
        // is still seen.
        QCoreApplication::processEvents();
        // Read before the effect is asked, because some effects do more than look: they close the
        // spelling window or switch the mode back.
        const bool changed = p.doc()->IsModified();
        // A command without effect is reported as such and its mark is not judged, since a missing
        // or a present mark would say nothing then.
        if (!c.effect(p))
            wrong << QStringLiteral("%1: did nothing").arg(QLatin1String(c.name));
        else if (changed != expectChanged)
            wrong << QStringLiteral("%1: %2").arg(QLatin1String(c.name),
                                                  changed ? QStringLiteral("marked changed") : QStringLiteral("left unchanged"));
    }
    return wrong;
}

// For cases that need only what start() leaves: the typed sentence with the caret at its end.
const auto nothing = [](DcProgram&) {};

} // namespace

// The tests gather all failing cases in one list and verify once at the end, so one failure does
// not hide the ones after it, and the message names each case.
class tst_DocumentChanges : public QObject
{
    Q_OBJECT
private slots:
    // The text being written: formats, the picture mode, the picture
    // choice, cut, paste, fitting, undo and redo.
    void textCommandsMarkTheDocument()
    {
        // Formats are applied to the chosen words, so the whole text is chosen; the first run then
        // has to carry the new format.
        const auto all = [](DcProgram& p) { p.view()->CurrentText()->SelectAll(); };
        const QList<DcCase> cases = {
            {"bold", Cmd::Bold, all, [](DcProgram& p) { return p.firstRun()->m_logFont.lfWeight == 700; }},
            {"underline", Cmd::Underline, all, [](DcProgram& p) { return p.firstRun()->m_logFont.lfUnderline == 1; }},
            {"italic", Cmd::Italic, all, [](DcProgram& p) { return p.firstRun()->m_logFont.lfItalic == 1; }},
            {"shadow", Cmd::Shadow, all, [](DcProgram& p) { return p.firstRun()->m_bShadow == 1; }},
            {"colour", Cmd::FontColour, all, [](DcProgram& p) { return p.firstRun()->m_crColour == 0x0000FF; }},
            {"font", Cmd::Font, all, [](DcProgram& p) { return p.firstRun()->m_logFont.lfHeight == 28 * 20; }},
            {"centred", Cmd::AlignCentre, nothing,
             [](DcProgram& p) { return p.view()->CurrentText()->Paragraphs().first()->Alignment() == 1; }},
            {"to the right", Cmd::AlignRight, nothing,
             [](DcProgram& p) { return p.view()->CurrentText()->Paragraphs().first()->Alignment() == 2; }},
            {"pictures with the words", Cmd::TextPictureMode, nothing,
             [](DcProgram& p) { return p.view()->CurrentText()->Paragraphs().first()->PictureMode() == 1; }},
            {"the next picture choice (F9)", Cmd::NextPictureChoice,
             [](DcProgram& p) { p.pictureWord(); },
             [](DcProgram& p) { return p.text->Content()->Paragraphs().first()->Words().first()->CurrentChoice() == 1; }},
            {"cut", Cmd::EditCut, all, [](DcProgram& p) { return p.words().isEmpty(); }},
            {"paste", Cmd::EditPaste, [](DcProgram&) { QGuiApplication::clipboard()->setText(QStringLiteral(" hola")); },
             [](DcProgram& p) { return p.words().endsWith(QStringLiteral("hola")); }},
            {"the text fitted to its frame", Cmd::FitContent,
             [](DcProgram& p) {
                 // A frame of fixed size, too small for the phrase, so that the words run past its
                 // lower edge before the command.
                 p.text = p.view()->CreateTextFrame(QRect(100, 600, 120, 40), false, true);
                 p.type(QStringLiteral("una frase larga para un marco tan pequeño "));
             },
             [](DcProgram& p) {
                 // Only size[1], the height of the text area, is used: fitted means that the last
                 // paragraph ends within it.
                 int offset[2] = {}, size[2] = {};
                 p.text->GetTextArea(offset, size);
                 return p.text->Content()->Paragraphs().last()->Bottom() <= size[1];
             }},
            {"undo", Cmd::EditUndo,
             [](DcProgram& p) {
                 // Two snapshots are taken, one with the n frames of now and one with n + 1 after
                 // the frame is added, so undo has to bring the count back to n. The saved flag is
                 // set to 0 ahead of each snapshot; keep the two statements together.
                 p.before = int(p.page()->Frames().size());
                 p.doc()->m_bUndoSaved = 0;
                 p.doc()->SaveUndoState();
                 p.addFrame();
                 p.doc()->m_bUndoSaved = 0;
                 p.doc()->SaveUndoState();
             },
             [](DcProgram& p) { return p.page()->Frames().size() == p.before; }},
            {"redo", Cmd::EditRedo,
             [](DcProgram& p) {
                 // The same two snapshots as for undo, then one step back within setup: the count
                 // goes from n to n + 1 and back to n, and redo must make it n + 1 again.
                 p.before = int(p.page()->Frames().size());
                 p.doc()->m_bUndoSaved = 0;
                 p.doc()->SaveUndoState();
                 p.addFrame();
                 p.doc()->m_bUndoSaved = 0;
                 p.doc()->SaveUndoState();
                 // This undo marks the document too, but runCases clears the mark after setup, so
                 // what is read afterwards belongs to redo alone.
                 p.app->Execute(Cmd::EditUndo);
             },
             [](DcProgram& p) { return p.page()->Frames().size() == p.before + 1; }},
        };
        const QStringList wrong = runCases(cases, true);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // A frame chosen as a whole: copied, cut, pasted, turned, locked,
    // stretched, emptied, given another format, made a master element and
    // back, put on other pages, grouped, ungrouped and put in another
    // drawing order.
    void frameCommandsMarkTheDocument()
    {
        // Counts before choosing; a case that compares something other than the number of frames
        // overwrites the count after calling this.
        const auto whole = [](DcProgram& p) {
            p.before = int(p.page()->Frames().size());
            p.selectWhole(p.text);
        };
        const auto frames = [](DcProgram& p) { return int(p.page()->Frames().size()); };
        // A frame counts as a master element when its link number is 0 or more, so 0 is a valid
        // link and must not be read as "none".
        const auto masters = [](DcProgram& p) {
            int n = 0;
            for (const CFrame* f : p.page()->Frames())
                n += f->LinkId() >= 0 ? 1 : 0;
            return n;
        };
        const QList<DcCase> cases = {
            {"duplicated", Cmd::Duplicate, whole, [=](DcProgram& p) { return frames(p) == p.before + 1; }},
            {"cut", Cmd::EditCut, whole, [=](DcProgram& p) { return frames(p) == p.before - 1; }},
            {"pasted", Cmd::EditPaste,
             [=](DcProgram& p) {
                 // The copy is made in setup, so only the paste is judged.
                 whole(p);
                 p.app->Execute(Cmd::EditCopy);
             },
             [=](DcProgram& p) { return frames(p) == p.before + 1; }},
            {"rotated", Cmd::Rotate, whole, [](DcProgram& p) { return p.text->IsRotated(); }},
            {"position locked", 32846, whole, [](DcProgram& p) { return p.text->IsPositionLocked(); }},
            {"content locked", 32847, whole, [](DcProgram& p) { return p.text->IsContentLocked(); }},
            {"widened to the page", 32905,
             [=](DcProgram& p) {
                 // The helper leaves the number of frames in the remembered value, so the width
                 // has to be stored after it, not before.
                 whole(p);
                 p.before = p.text->Width();
             },
             [](DcProgram& p) { return p.text->Width() > p.before; }},
            {"lengthened to the page", 32906,
             [=](DcProgram& p) {
                 whole(p);
                 p.before = p.text->Height();
             },
             [](DcProgram& p) { return p.text->Height() > p.before; }},
            {"its content cleared", 32969, whole, [](DcProgram& p) { return p.words().isEmpty(); }},
            {"its format (Establecer Formato del Marco)", Cmd::FrameFormat,
             [=](DcProgram& p) {
                 whole(p);
                 p.app->answer = [](QDialog& d) {
                     // Other dialogs pass through untouched and are accepted as they are.
                     if (auto* sheet = qobject_cast<CFrameProperties*>(&d)) {
                         // The whole format is read, one colour changed and all of it written
                         // back, so the other settings reach the frame as the dialog had them.
                         CFrameAppearance::SFormat f = sheet->Page()->Format();
                         f.background = 0x00FFFF;
                         sheet->Page()->SetFormat(f);
                     }
                 };
             },
             [](DcProgram& p) { return p.text->FillColour() == 0x00FFFF; }},
            {"made a master element", Cmd::CreateMasterElement, whole, [=](DcProgram& p) { return masters(p) > 0; }},
            {"a master element made an ordinary frame", 32908,
             [=](DcProgram& p) {
                 whole(p);
                 p.app->Execute(Cmd::CreateMasterElement);
                 // Remembered so that the effect can demand that there was a master element at
                 // all; without it a failed creation would leave none and look like success.
                 p.before = masters(p);
                 for (CFrame* f : p.page()->Frames())
                     if (f->LinkId() >= 0) {
                         // The link may sit on another frame than the one first chosen, so the
                         // page is searched and the first linked frame chosen; one is enough, as
                         // the command must leave none linked.
                         p.view()->SelectFrame(f);
                         break;
                     }
             },
             [=](DcProgram& p) { return p.before > 0 && masters(p) == 0; }},
            {"copied to other pages", Cmd::CopyFrameToPages, whole,
             [](DcProgram& p) { return p.page()->Frames().last()->Page() == 2; }},
            {"grouped", Cmd::Group,
             [](DcProgram& p) {
                 // Mode 2 is design mode, in which the grouping cases work. It is shared state,
                 // set back to 1 when the case's program is destroyed.
                 CAppContext::app().editMode = 2;
                 p.selectTwo();
                 // Counted after the second frame is made: n frames become n - 1 when two are put
                 // into one group.
                 p.before = int(p.page()->Frames().size());
             },
             [=](DcProgram& p) { return frames(p) == p.before - 1; }},
            {"ungrouped", Cmd::Ungroup,
             [](DcProgram& p) {
                 CAppContext::app().editMode = 2;
                 p.selectTwo();
                 p.app->Execute(Cmd::Group);
                 // Counted after grouping, so that taking the group apart gives one frame more.
                 p.before = int(p.page()->Frames().size());
             },
             [=](DcProgram& p) { return frames(p) == p.before + 1; }},
            {"sent to the back", Cmd::SendToBack,
             [](DcProgram& p) {
                 // A second frame is needed for an order to change. The page's list runs from back
                 // to front, so the last frame is the one in front, and sent to the back it must
                 // become the first.
                 p.selectTwo();
                 p.kept = p.page()->Frames().last();
                 p.selectWhole(p.kept);
             },
             [](DcProgram& p) { return p.page()->Frames().first() == p.kept; }},
            {"sent one back", Cmd::SendBackward,
             [](DcProgram& p) {
                 // One step back asks only that the frame is no longer last, since where it lands
                 // depends on what else is on the page.
                 p.selectTwo();
                 p.kept = p.page()->Frames().last();
                 p.selectWhole(p.kept);
             },
             [](DcProgram& p) { return p.page()->Frames().last() != p.kept; }},
            {"brought to the front", Cmd::BringToFront,
             [](DcProgram& p) {
                 p.selectTwo();
                 p.kept = p.page()->Frames().first();
                 p.selectWhole(p.kept);
             },
             [](DcProgram& p) { return p.page()->Frames().last() == p.kept; }},
            {"brought one forward", Cmd::BringForward,
             [](DcProgram& p) {
                 // Starts from the frame at the back; one step forward must take it off the first
                 // place.
                 p.selectTwo();
                 p.kept = p.page()->Frames().first();
                 p.selectWhole(p.kept);
             },
             [](DcProgram& p) { return p.page()->Frames().first() != p.kept; }},
        };
        const QStringList wrong = runCases(cases, true);
        CAppContext::app().editMode = 1;
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Tables made, made larger, rows and columns added and taken out,
    // cells merged and split.
    void tableCommandsMarkTheDocument()
    {
        // Leaves the first cell chosen and remembers the number of cells, four for a 2 x 2 table.
        const auto made = [](DcProgram& p) {
            p.kept = p.table();
            p.before = p.cells(p.kept);
        };
        // Makes an effect from the expected difference in cells: from four, a row more gives 4 + 2
        // = 6, a row less 4 - 2 = 2, two cells merged 4 - 1 = 3.
        const auto grown = [](int by) { return [by](DcProgram& p) { return p.cells(p.kept) == p.before + by; }; };
        const QList<DcCase> cases = {
            {"a table made", 32877,
             [](DcProgram& p) {
                 // Built by hand because the table helper would already run the command this case
                 // is about.
                 CFrame* f = p.view()->CreateTextFrame(QRect(450, 300, 300, 200), false, true);
                 f->SetSelectionState(2);
             },
             [](DcProgram& p) {
                 const CFrame* t = p.view()->TrackedFrame();
                 return t && (t->IsTable() || t->OwnerTable());
             }},
            {"the table's size", 32952,
             [](DcProgram& p) {
                 p.kept = p.table();
                 p.before = p.kept->Width();
                 // Chooses the table itself in place of the first cell that the helper left
                 // chosen.
                 p.view()->SelectFrame(p.kept);
             },
             [](DcProgram& p) { return p.kept->Width() > p.before; }},
            {"a row above", CSymCoreView::InsertRowAbove, made, grown(2)},
            {"a row below", CSymCoreView::InsertRowBelow, made, grown(2)},
            {"a row taken out", CSymCoreView::DeleteRow, made, grown(-2)},
            {"a column to the left", CSymCoreView::InsertColumnLeft, made, grown(2)},
            {"a column to the right", CSymCoreView::InsertColumnRight, made, grown(2)},
            {"a column taken out", CSymCoreView::DeleteColumn, made, grown(-2)},
            {"two cells merged", CSymCoreView::MergeCells,
             [=](DcProgram& p) {
                 made(p);
                 // Adds the second cell to the first, already chosen by the helper, so that there
                 // are two to merge.
                 p.view()->SelectFrame(p.kept->Content()->Frames().at(1), true);
             },
             grown(-1)},
            {"a merged cell split", CSymCoreView::SplitCells,
             [=](DcProgram& p) {
                 made(p);
                 p.view()->SelectFrame(p.kept->Content()->Frames().at(1), true);
                 p.app->Execute(CSymCoreView::MergeCells);
                 // Counted anew after the merge: the four cells are three now, and the split must
                 // bring back the fourth.
                 p.before = p.cells(p.kept);
                 p.view()->SelectFrame(p.kept->Content()->Frames().first());
             },
             grown(1)},
        };
        const QStringList wrong = runCases(cases, true);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Edits of the page that no menu command makes: a line drawn, pages
    // inserted and deleted from the page bar, a frame deleted by its key;
    // the text bar's face, size, size step, picture size step, the
    // content's place in its frame, bullets and indent; the next skin
    // tone; a picture put on the page from a file or the clipboard.
    void pageEditsMarkTheDocument()
    {
        const auto all = [](DcProgram& p) { p.view()->CurrentText()->SelectAll(); };
        const auto framesBefore = [](DcProgram& p) { p.before = int(p.page()->Frames().size()); };
        const auto oneMore = [](DcProgram& p) { return p.page()->Frames().size() == p.before + 1; };
        // The line and the picture are placed with points of the view, so a point on the page is
        // turned into one through the view's own transform; the cases then do not depend on zoom
        // or scrolling.
        const auto onPage = [](DcProgram& p, int x, int y) { return p.view()->PageTransform().map(QPoint(x, y)); };
        // The id is 0 throughout and the last member does the work. Font sizes are again compared
        // as points times 20, so size 36 is a height of 720.
        const QList<DcCase> cases = {
            {"a line drawn", 0, framesBefore, oneMore,
             [=](DcProgram& p) { p.view()->CreateLine(onPage(p, 2000, 9000), onPage(p, 6000, 9000)); }},
            {"pages inserted", 0, [](DcProgram& p) { p.before = p.doc()->m_nPageCount; },
             [](DcProgram& p) { return p.doc()->m_nPageCount == p.before + 2; },
             [](DcProgram& p) { CPageBar::InsertPages(p.view(), 1, 2); }},
            {"pages deleted", 0,
             [](DcProgram& p) {
                 // Inserts two pages after counting nothing yet, then counts; deleting pages 2 to
                 // 3 must take exactly two away.
                 CPageBar::InsertPages(p.view(), 1, 2);
                 p.before = p.doc()->m_nPageCount;
             },
             [](DcProgram& p) { return p.doc()->m_nPageCount == p.before - 2; },
             [](DcProgram& p) { CPageBar::DeletePages(p.view(), 2, 3); }},
            {"a frame deleted by its key", 0,
             [=](DcProgram& p) {
                 framesBefore(p);
                 // The key is tried in design mode with the frame chosen as a whole, so that it
                 // removes the frame and not a letter of its text.
                 CAppContext::app().editMode = 2;
                 p.selectWhole(p.text);
                 p.view()->setFocus();
             },
             [](DcProgram& p) {
                 CAppContext::app().editMode = 1;
                 return p.page()->Frames().size() == p.before - 1;
             },
             [](DcProgram& p) { QTest::keyClick(p.view(), Qt::Key_Delete); }},
            {"the font's face", 0, all,
             [](DcProgram& p) { return p.firstRun()->m_logFont.lfFaceName == QLatin1String("DejaVu Serif"); },
             [](DcProgram& p) { p.view()->SetFontFace(QStringLiteral("DejaVu Serif")); }},
            {"the font's size", 0, all, [](DcProgram& p) { return p.firstRun()->m_logFont.lfHeight == 36 * 20; },
             [](DcProgram& p) { p.view()->SetFontSize(36); }},
            {"the text a size larger", 0, all, [](DcProgram& p) { return p.firstRun()->m_logFont.lfHeight > 20 * 20; },
             [](DcProgram& p) { CViewCommands::StepFontSize(p.view(), true); }},
            {"the pictures a size larger", 0,
             [=](DcProgram& p) {
                 p.pictureWord();
                 all(p);
                 // Measured on the picture itself, after the word is written, since the step is
                 // compared with the size it was laid out with.
                 p.before = p.text->Content()->Paragraphs().first()->Words().first()->Graphics().value(0)->m_rect.Height();
             },
             [](DcProgram& p) {
                 return p.text->Content()->Paragraphs().first()->Words().first()->Graphics().value(0)->m_rect.Height() > p.before;
             },
             [](DcProgram& p) { CViewCommands::StepPictureSize(p.view(), true); }},
            {"the content to the frame's bottom", 0,
             [](DcProgram& p) { p.text = p.view()->CreateTextFrame(QRect(100, 400, 300, 200), false, true); },
             [](DcProgram& p) { return CViewCommands::VerticalAlign(p.view()) == 2; },
             [](DcProgram& p) { CViewCommands::SetVerticalAlign(p.view(), 2); }},
            {"bullets", 0, nothing, [](DcProgram& p) { return CViewCommands::ParagraphHasBullets(p.view()); },
             [](DcProgram& p) { CViewCommands::ToggleBullets(p.view()); }},
            {"an indent step", 0, nothing,
             [](DcProgram& p) { return p.text->Content()->Paragraphs().first()->IndentLevel() > 0; },
             [](DcProgram& p) { CViewCommands::Indent(p.view(), true); }},
            {"the next skin tone", 0,
             [=](DcProgram& p) {
                 // The typed sentence has no pictures of its own to rely on, so the case writes a
                 // word that has one and chooses it.
                 p.pictureWord();
                 all(p);
             },
             [](DcProgram& p) { return p.text->Content()->Paragraphs().first()->Words().first()->Graphics().value(0)->m_nSkinTone != 0; },
             [](DcProgram& p) { p.view()->CycleSkinToneOfSelection(); }},
            {"a picture file put on the page", 0, framesBefore, oneMore,
             [=](DcProgram& p) {
                 p.view()->InsertPictureFile(p.fx.writeFile(QStringLiteral("sol.png"), WFolionneFixture::png(40, 30, 0xE0C020)),
                                             onPage(p, 5000, 9000), false);
             }},
            {"a picture pasted", 0,
             [=](DcProgram& p) {
                 // The clipboard belongs to the whole process and may still hold what an earlier
                 // case copied, so this one puts its own image there.
                 framesBefore(p);
                 QImage image(40, 30, QImage::Format_RGB32);
                 image.fill(Qt::red);
                 QGuiApplication::clipboard()->setImage(image);
             },
             oneMore, [](DcProgram& p) { p.view()->OnPastePicture(); }},
        };
        const QStringList wrong = runCases(cases, true);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Pages added, a page pasted, the paper turned, the page numbers
    // started elsewhere; the switches the document keeps (text on top,
    // tense and plural marks, the document's colour or black and white
    // pictures, the selected pictures' own).
    void pageCommandsAndDocumentSwitchesMarkTheDocument()
    {
        const QList<DcCase> cases = {
            {"a page added past the last", Cmd::PageForward,
             [](DcProgram& p) {
                 p.before = p.doc()->m_nPageCount;
                 // Pages count from 1, so the number of pages is also the last page; going forward
                 // from there must add one.
                 p.view()->SetCurrentPage(p.before);
             },
             [](DcProgram& p) { return p.doc()->m_nPageCount == p.before + 1; }},
            {"a page pasted", Cmd::PastePage,
             [](DcProgram& p) {
                 // The page is copied before its frames are counted; the paste need only add
                 // frames, since the number depends on what the page held.
                 p.app->Execute(Cmd::CopyCurrentPage);
                 p.before = int(p.page()->Frames().size());
             },
             [](DcProgram& p) { return p.page()->Frames().size() > p.before; }},
            {"the paper turned (Configurar documento)", Cmd::FileDocumentSetup,
             [](DcProgram& p) {
                 p.before = p.doc()->m_nOrientation;
                 p.app->answer = [](QDialog& d) {
                     // The orientation is 0 or 1, so 1 minus it turns the paper whichever way it
                     // lay: 0 becomes 1 and 1 becomes 0.
                     if (auto* setup = qobject_cast<CDocumentSetupDlg*>(&d))
                         setup->SetOrientation(1 - setup->Orientation());
                 };
             },
             [](DcProgram& p) { return p.doc()->m_nOrientation != p.before; }},
            {"page numbers started on page 2", Cmd::StartPageNumbers, nothing,
             [](DcProgram& p) { return p.doc()->m_nPageNumberOffset == 1; }},
            {"text on top", Cmd::TextOnTop, [](DcProgram& p) { p.before = p.doc()->m_bTextOnTop; },
             [](DcProgram& p) { return p.doc()->m_bTextOnTop != p.before; }},
            {"tense marks", Cmd::ShowTense, [](DcProgram& p) { p.before = p.doc()->m_bShowTense; },
             [](DcProgram& p) { return p.doc()->m_bShowTense != p.before; }},
            {"plural marks", Cmd::ShowPlurals, [](DcProgram& p) { p.before = p.doc()->m_bShowPlurals; },
             [](DcProgram& p) { return p.doc()->m_bShowPlurals != p.before; }},
            {"colour or black and white", Cmd::ColourView, [](DcProgram& p) { p.before = p.doc()->m_bColourPictures; },
             [](DcProgram& p) { return p.doc()->m_bColourPictures != p.before; }},
            {"the selected pictures in black and white", Cmd::ColourView,
             [](DcProgram& p) {
                 // The same command as in the case before, but with pictures chosen it must set
                 // their own colour mode, so the effect looks at the picture and not at the
                 // document's switch.
                 p.pictureWord();
                 p.view()->CurrentText()->SelectAll();
             },
             [](DcProgram& p) {
                 return p.text->Content()->Paragraphs().first()->Words().first()->Graphics().value(0)->m_nColourMode != 0;
             }},
        };
        const QStringList wrong = runCases(cases, true);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // The spelling window: a suggestion placed ("Colocar") and the word
    // put back ("Deshacer") change the text; only opening the check and
    // walking on ("Siguiente") does not.
    void spellingMarksTheDocumentOnlyWhenItChangesTheText()
    {
        // Every case here needs "perrro" to be found misspelt, so without the dictionary the test
        // stops at once with a clear reason.
        if (WSpellingDictionary::systemDictionary(QStringLiteral("Spanish")).isEmpty())
            QFAIL("the Spanish Hunspell dictionary (hunspell-es) is not installed");
        const auto misspelt = [](DcProgram& p) {
            // The current speller is held by the class, not by the program, so one left by an
            // earlier case is dropped before the check starts.
            CSpeller::SetCurrent(nullptr);
            p.text = p.view()->CreateTextFrame(QRect(100, 400, 300, 120), false, false);
            p.type(QStringLiteral("el perrro come."));
            p.view()->OnSpellCheck();
        };
        const auto place = [=](DcProgram& p) {
            misspelt(p);
            // Only fills in the word; pressing the button is left to the action or to the setup
            // that calls this.
            p.view()->SpellDialog()->m_pTryEdit->setText(QStringLiteral("perro"));
        };
        const auto spelt = [](const char* words) {
            return [words](DcProgram& p) {
                // The words are compared before the window is closed, and the answer is kept, so
                // closing cannot influence it.
                const bool right = p.words() == QLatin1String(words);
                if (p.view()->SpellDialog())
                    p.view()->SpellDialog()->OnExit();
                return right;
            };
        };
        const QList<DcCase> changing = {
            {"a suggestion placed", 0, place, spelt("el perro come."),
             [](DcProgram& p) { p.view()->SpellDialog()->OnChangeWord(); }},
            {"the misspelt word put back", 0,
             [=](DcProgram& p) {
                 place(p);
                 // The change is made in setup and its mark cleared, so a mark found later can
                 // come only from putting the word back.
                 p.view()->SpellDialog()->OnChangeWord();
             },
             spelt("el perrro come."), [](DcProgram& p) { p.view()->SpellDialog()->OnRestoreWord(); }},
        };
        QStringList wrong = runCases(changing, true);
        const QList<DcCase> looking = {
            {"the check opened", 0, nothing,
             [](DcProgram& p) {
                 const bool open = p.view()->IsSpellChecking();
                 if (open)
                     p.view()->SpellDialog()->OnExit();
                 return open;
             },
             [](DcProgram& p) {
                 CSpeller::SetCurrent(nullptr);
                 p.text = p.view()->CreateTextFrame(QRect(100, 400, 300, 120), false, false);
                 p.type(QStringLiteral("el perrro come."));
                 // Here the typing is part of the action and so comes after runCases has cleared
                 // the mark; it is cleared once more so that only the opening of the check is
                 // judged.
                 p.doc()->SetModifiedFlag(false);
                 p.view()->OnSpellCheck();
             }},
            {"Colocar with nothing chosen", 0, misspelt, spelt("el perrro come."),
             [](DcProgram& p) { p.view()->SpellDialog()->OnChangeWord(); }},
        };
        // Run with the opposite expectation and added to the same list, so both halves are
        // reported together.
        wrong << runCases(looking, false);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Looking at a document changes nothing in it: zoom, the page spread,
    // turning back a page, copying, speaking, the rulers and the print
    // area, the guides, design mode and back.
    void lookingLeavesTheDocumentUnchanged()
    {
        const QList<DcCase> cases = {
            {"zoomed in", Cmd::ZoomIn, nothing, [](DcProgram& p) { return p.view()->Zoom() != 100.0; }},
            {"zoomed out", Cmd::ZoomOut, [](DcProgram& p) { p.view()->ZoomIn(); },
             [](DcProgram& p) { return p.view()->Zoom() == 100.0; }},
            {"two pages side by side", Cmd::TwoPages, nothing, [](DcProgram&) { return CAppContext::app().pageLayout == 3; }},
            {"one page", Cmd::OnePage, [](DcProgram& p) { p.app->Execute(Cmd::TwoPages); },
             [](DcProgram&) { return CAppContext::app().pageLayout == 2; }},
            {"a page back", Cmd::PageBack,
             [](DcProgram& p) {
                 // Going forward from the last page adds one, which is a change, but it happens in
                 // setup and is cleared before the step back.
                 p.app->Execute(Cmd::PageForward);
                 p.before = p.view()->CurrentPage();
             },
             [](DcProgram& p) { return p.view()->CurrentPage() == p.before - 1; }},
            {"text copied", Cmd::EditCopy,
             [](DcProgram& p) {
                 // Emptied first, so that words left by an earlier copy cannot pass for this one.
                 QGuiApplication::clipboard()->clear();
                 p.view()->CurrentText()->SelectAll();
             },
             [](DcProgram&) { return QGuiApplication::clipboard()->text().contains(QStringLiteral("perro")); }},
            {"the page copied", Cmd::CopyCurrentPage, nothing, [](DcProgram& p) { return p.view()->CanPastePage(); }},
            {"a word spoken", Cmd::SpeakWord, [](DcProgram&) { CSpeech::SetSilent(true, 50.0); },
             [](DcProgram&) { return CSpeech::Instance()->IsSpeaking(); }},
            {"the rulers", Cmd::Rulers, nothing, [](DcProgram& p) { return p.app->CurrentChild()->RulersShown(); }},
            {"the print area", Cmd::ShowPrintArea, [](DcProgram&) { CAppContext::app().showPrintArea = false; },
             [](DcProgram&) { return CAppContext::app().showPrintArea; }},
            {"design mode and back", Cmd::ToggleMode, nothing,
             [](DcProgram& p) {
                 // By now the mark has been read after the first switch only. The effect notes
                 // that design mode was reached, switches back and checks the mark itself, so both
                 // directions are covered.
                 const bool design = CAppContext::app().editMode == 2;
                 return design && p.app->Execute(Cmd::ToggleMode) && CAppContext::app().editMode == 1
                        && !p.doc()->IsModified();
             }},
        };
        const QStringList wrong = runCases(cases, false);
        // The speech object is shared and may still be speaking after its case's program is gone;
        // it is given up to 20 seconds to finish before the test ends.
        QTRY_VERIFY_WITH_TIMEOUT(!CSpeech::Instance()->IsSpeaking(), 20000);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }
};

PARLANCE_TEST(tst_DocumentChanges)
#include "tst_DocumentChanges.moc"
