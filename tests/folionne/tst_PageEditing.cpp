// Keys and the mouse on a real page: words typed into a frame get their
// pictures at the Space, Backspace and Enter edit the text, the arrows move
// the caret or, in frame editing, the frame; the handles resize a frame and
// a drag moves it; undo and redo bring each state back.
#include "WFolionneFixture.h"
#include "WMetafileFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPictureButton.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"
#include "CTextPos.h"
#include "CWordlist.h"
#include "CWordlistEntry.h"
#include "CWordlists.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// A page with one empty text frame in picture mode, its text being edited,
// and a Spanish wordlist of a few words with pictures.
struct PeEdit {
    WFolionneFixture fx;
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    CFrame* frame = nullptr;

    PeEdit()
    {
        CAppContext::app().pageLayout = 2;
        CAppContext::app().editMode = 1;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        for (const char* word : {"perro", "come", "manzana", "casa"}) {
            CWordlistEntry e;
            e.m_strWord = QString::fromLatin1(word);
            e.m_strPicture = fx.writeFile(QStringLiteral("pics/%1.png").arg(QLatin1String(word)),
                                          WFolionneFixture::png(30, 30, 0x2040C0));
            doc->m_pWordlist->Add(e);
        }
        doc->m_pWordlist->Sort();
        CSubDocument* main = doc->m_pMainSubDoc;
        frame = main->AddFrame(0, 8000, 3000, 1, 1000, 1000);
        frame->CreateContent(0, 0xFFFFFF, 0, 0, 0, 0);
        frame->SetPage(1);
        frame->SetFixedSize(0);
        main->AppendFrame(frame);
        CParagraph* first = text()->NewParagraph(text()->Width());
        first->SetPictureMode(1);
        CPicsWord* start = first->NewWord(true, text()->CurrentFont());
        start->SetPageIndex(1);
        first->AppendWord(start);
        text()->AppendParagraph(first);
        text()->FormatWords(text()->Width());
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        view->SetDocument(doc.get());
        view->show();
        exposed = QTest::qWaitForWindowExposed(view.get());
        view->SelectFrame(frame);
        frame->SetSelectionState(1);
        view->SetCurrentText(text());
        text()->Cursor().Reset();
        view->ResetSelectionToCaret();
    }
    bool exposed = false;
    CSubDocument* text() const { return frame->Content(); }
    // Each paragraph's words, a word with pictures marked with "*".
    QStringList words() const
    {
        QStringList out;
        for (const CParagraph* p : text()->Paragraphs()) {
            QStringList line;
            for (const CPicsWord* w : p->Words())
                line << w->GetText() + (w->Graphics().isEmpty() ? QString() : QStringLiteral("*"));
            out << line.join(QLatin1Char('|'));
        }
        return out;
    }
    // Types keys: "\b" Backspace, "\r" Enter, "\t" Tab, "<" Left, ">"
    // Right; other characters as themselves.
    void type(const QString& keys)
    {
        for (const QChar c : keys) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(view.get(), Qt::Key_Backspace);
            else if (c == QLatin1Char('\r'))
                QTest::keyClick(view.get(), Qt::Key_Return);
            else if (c == QLatin1Char('\t'))
                QTest::keyClick(view.get(), Qt::Key_Tab);
            else if (c == QLatin1Char('<'))
                QTest::keyClick(view.get(), Qt::Key_Left);
            else if (c == QLatin1Char('>'))
                QTest::keyClick(view.get(), Qt::Key_Right);
            else
                QTest::keyClicks(view.get(), QString(c));
        }
    }
    QPoint deviceOf(int x, int y) const { return view->PageTransform().map(QPoint(x, y)); }
    // Keys written "C-Home S-Right CS-Left C-A" (C Ctrl, S Shift).
    void press(const QString& keys)
    {
        static const QHash<QString, Qt::Key> names{{"Home", Qt::Key_Home},   {"End", Qt::Key_End},
                                                    {"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},
                                                    {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},
                                                    {"Delete", Qt::Key_Delete}, {"Backspace", Qt::Key_Backspace},
                                                    {"A", Qt::Key_A}};
        for (const QString& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            Qt::KeyboardModifiers mods;
            QString name = token;
            if (const qsizetype dash = token.indexOf(QLatin1Char('-')); dash > 0) {
                const QString prefix = token.left(dash);
                if (prefix.contains(QLatin1Char('C')))
                    mods |= Qt::ControlModifier;
                if (prefix.contains(QLatin1Char('S')))
                    mods |= Qt::ShiftModifier;
                name = token.mid(dash + 1);
            }
            QVERIFY2(names.contains(name), qPrintable(token));
            QTest::keyClick(view.get(), names.value(name), mods);
        }
    }
    // The text from a to b ("|" for a paragraph break).
    QString between(CTextPos a, CTextPos b) const
    {
        if (a.IsAfter(b))
            std::swap(a, b);
        QString out;
        CTextPos p = a;
        for (int guard = 0; guard < 1000 && b.IsAfter(p); ++guard) {
            const QString c = text()->GetCharAt(p);
            out += c.isEmpty() && text()->IsAtParagraphEnd(p) ? QStringLiteral("|") : c;
            if (!text()->MoveNext(p))
                break;
        }
        return out;
    }
    QString beforeCaret() const
    {
        CTextPos start;
        return between(start, text()->Cursor());
    }
    QString selected() const { return between(text()->SelectionStart(), text()->SelectionEnd()); }
};

} // namespace

class tst_PageEditing : public QObject
{
    Q_OBJECT
private slots:
    // Every edit that changes the text or a frame without typing marks the
    // document changed, so that closing it asks to save: the word deletions
    // (Ctrl+Delete, Ctrl+Backspace), a selection deleted or cut, text
    // pasted, formats, F11, undo, and frames moved or resized.
    void editsMarkTheDocumentModified_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("Ctrl+Delete") << "C-Home C-Right C-Delete";
        QTest::newRow("Ctrl+Backspace") << "C-End C-Backspace";
        QTest::newRow("Ctrl+Backspace at a paragraph's start") << "C-End C-Up C-Backspace";
        QTest::newRow("Delete of a selection") << "C-Home CS-Right Delete";
        QTest::newRow("Backspace") << "C-End Backspace";
        QTest::newRow("cut") << "C-Home CS-Right cut";
        QTest::newRow("paste") << "C-End paste";
        QTest::newRow("colour of the selection") << "C-A colour";
        QTest::newRow("alignment") << "alignment";
        QTest::newRow("pictures with the words or not") << "textmode";
        QTest::newRow("F11") << "C-Home C-Right F11";
        QTest::newRow("undo") << "undo";
        QTest::newRow("frame moved by an arrow") << "frames Right";
        QTest::newRow("frame resized by its handle") << "resize";
        QTest::newRow("frame's content cleared") << "clear";
        QTest::newRow("frame widened to the page") << "widen";
    }
    void editsMarkTheDocumentModified()
    {
        QFETCH(QString, edit);
        PeEdit pe;
        QVERIFY(pe.exposed);
        pe.type(QStringLiteral("el perro come\rla casa "));
        QGuiApplication::clipboard()->setText(QStringLiteral("manzana "));
        pe.doc->SetModifiedFlag(false);
        for (const QString& step : edit.split(QLatin1Char(' '))) {
            if (step == QLatin1String("cut")) {
                pe.view->OnEditCut();
            } else if (step == QLatin1String("paste")) {
                pe.view->OnEditPaste();
            } else if (step == QLatin1String("colour")) {
                pe.view->SetFontColour(0x0000FF);
            } else if (step == QLatin1String("alignment")) {
                pe.view->OnAlign(1);
            } else if (step == QLatin1String("textmode")) {
                pe.view->OnToggleTextPictureMode();
            } else if (step == QLatin1String("F11")) {
                QTest::keyClick(pe.view.get(), Qt::Key_F11);
            } else if (step == QLatin1String("undo")) {
                pe.view->OnEditUndo();
            } else if (step == QLatin1String("frames")) {
                CAppContext::app().editMode = 2;
                pe.view->SelectFrame(pe.frame);
            } else if (step == QLatin1String("clear")) {
                pe.frame->SetSelectionState(2);
                pe.view->OnClearFrameContent();
            } else if (step == QLatin1String("widen")) {
                pe.frame->SetSelectionState(2);
                pe.view->OnWidenToPage();
            } else if (step == QLatin1String("resize")) {
                const QRect r = pe.view->FrameDeviceRect(pe.frame);
                pe.frame->SetSelectionState(2);
                const QPoint corner(r.right() + 3, r.bottom() + 3);
                QTest::mousePress(pe.view->viewport(), Qt::LeftButton, {}, corner);
                QTest::mouseMove(pe.view->viewport(), corner + QPoint(40, 30));
                QTest::mouseRelease(pe.view->viewport(), Qt::LeftButton, {}, corner + QPoint(40, 30));
            } else {
                pe.press(step);
            }
        }
        CAppContext::app().editMode = 1;
        QVERIFY2(pe.doc->IsModified(), qPrintable(edit));
    }

    // A title made red and 36 points: text typed at its end comes out red
    // and 36 points, whether the caret got there by Ctrl+End, End or a
    // click past the title, and also when the format was chosen with no
    // text selected.
    void textTypedAfterAFormattedTitleKeepsItsFormat_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("expected");
        const QString all = QStringLiteral("Mi/36/ff ficha/36/ff de/36/ff trabajo/36/ff");
        QTest::newRow("selected whole, Ctrl+End") << "Mi ficha" << true << "C-End" << all;
        QTest::newRow("selected whole, End") << "Mi ficha" << true << "End" << all;
        QTest::newRow("selected whole, a click after it") << "Mi ficha" << true << "click" << all;
        QTest::newRow("a title ending with its blank") << "Mi ficha " << true << "C-End" << all;
        QTest::newRow("nothing selected: the text typed next")
            << "Mi ficha" << false << "" << "Mi/20/0 ficha/20/0 de/36/ff trabajo/36/ff";
    }
    void textTypedAfterAFormattedTitleKeepsItsFormat()
    {
        QFETCH(QString, title);
        QFETCH(bool, selectAll);
        QFETCH(QString, move);
        QFETCH(QString, expected);
        PeEdit pe;
        QVERIFY(pe.exposed);
        pe.type(title);
        if (selectAll)
            pe.press(QStringLiteral("C-A"));
        pe.view->SetFontSize(36);
        pe.view->SetFontColour(0x0000FF);
        if (move == QLatin1String("click")) {
            const QRect r = pe.view->FrameDeviceRect(pe.frame);
            QTest::mouseClick(pe.view->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.top() + r.height() / 2));
        } else if (!move.isEmpty()) {
            pe.press(move);
        }
        pe.type(QStringLiteral(" de trabajo"));
        QStringList typed;
        for (const CParagraph* p : pe.text()->Paragraphs())
            for (const CPicsWord* w : p->Words())
                for (const CText* t : w->Runs())
                    if (!t->m_strText.trimmed().isEmpty())
                        typed << QStringLiteral("%1/%2/%3")
                                     .arg(t->m_strText.trimmed())
                                     .arg(t->m_logFont.lfHeight / 20)
                                     .arg(t->m_crColour, 0, 16);
        QCOMPARE(typed.join(QLatin1Char(' ')), expected);
    }

    // F11 on a word with a picture, a new word typed under the picture,
    // then the caret moved on: the word reads the new letters and a blank
    // under the kept picture, and becomes a wordlist entry with it.
    void aWordTypedUnderAKeptPictureIsLearnt()
    {
        PeEdit pe;
        QVERIFY(pe.exposed);
        pe.type(QStringLiteral("perro come "));
        pe.press(QStringLiteral("C-Home"));
        const QString dog = pe.text()->GetParagraph(0)->GetWord(0)->Graphics().value(0)->m_strPath;
        QVERIFY(!dog.isEmpty());
        QTest::keyClick(pe.view.get(), Qt::Key_F11);
        pe.type(QStringLiteral("can"));
        // Still being written: nothing learnt yet.
        int highest = -1, lowest = 0;
        CWordlists service;
        QCOMPARE(service.FindWord(QStringLiteral("can"), 0, *pe.doc->m_pWordlist, &highest, &lowest), -1);
        pe.press(QStringLiteral("C-End"));
        const CPicsWord* word = pe.text()->GetParagraph(0)->GetWord(0);
        QCOMPARE(word->GetText(), QStringLiteral("can "));
        QCOMPARE(word->Graphics().value(0)->m_strPath, dog);
        const int entry = service.FindWord(QStringLiteral("can"), 0, *pe.doc->m_pWordlist, &highest, &lowest);
        QVERIFY(entry >= 0);
        QCOMPARE(CWordlists::GetEntryPicture(entry, *pe.doc->m_pWordlist), dog);
        QVERIFY(!pe.text()->TypingWord());
    }

    // The caret is a ninth of its height wide (at least a pixel).
    void caretWidthFollowsItsHeight_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("small text") << 10;
        QTest::newRow("large text") << 72;
    }
    void caretWidthFollowsItsHeight()
    {
        QFETCH(int, points);
        PeEdit pe;
        QVERIFY(pe.exposed);
        pe.view->SetFontSize(points);
        pe.type(QStringLiteral("Ig"));
        const QRect caret = pe.view->CaretRect();
        QVERIFY(!caret.isEmpty());
        QCOMPARE(caret.width(), qMax(1, caret.height() / 9));
    }

    // After F11 the keys that take undo steps keep taking them once the
    // word typed anew is left: undo goes back a sentence, then to the
    // text before F11.
    void undoStepsAfterAKeptPicture()
    {
        PeEdit pe;
        QVERIFY(pe.exposed);
        pe.type(QStringLiteral("perro come."));
        const QStringList before = pe.words();
        pe.press(QStringLiteral("C-Home"));
        QTest::keyClick(pe.view.get(), Qt::Key_F11);
        pe.type(QStringLiteral("can"));
        pe.press(QStringLiteral("C-End"));
        pe.type(QStringLiteral("\rsol."));
        const QStringList typed = pe.words();
        QCOMPARE(typed.size(), 2);
        pe.view->OnEditUndo();
        pe.frame = pe.doc->m_pMainSubDoc->Frames().value(0);
        QVERIFY(pe.frame);
        QCOMPARE(pe.words(), QStringList({typed.first(), QString()}));
        pe.view->OnEditUndo();
        pe.frame = pe.doc->m_pMainSubDoc->Frames().value(0);
        QCOMPARE(pe.words(), before);
    }

    // A picture button's picture dragged out leaves the frame tool armed
    // with it: the next frame drawn on the page is filled by the picture,
    // the tool is spent, and the button shows the frame's corner.
    void aFrameDrawnAfterAPictureButtonDragTakesItsPicture()
    {
        PeEdit pe;
        QVERIFY(pe.exposed);
        const QString png = pe.fx.writeFile(QStringLiteral("pics/boton.png"), WFolionneFixture::png(40, 40, 0xC02020));
        CAppContext& tool = CAppContext::app();
        tool.frameDrawing = tool.pictureFrameTool = tool.toolPicture = true;
        tool.toolPicturePath = png;
        CPictureButton button;
        tool.toolSourceButton = &button;
        tool.toolCornerCode = 2;
        const auto reset = qScopeGuard([] { CAppContext::app() = CAppContext(); });
        QWidget* port = pe.view->viewport();
        const QPoint from = pe.deviceOf(2000, 6000), to = pe.deviceOf(5000, 9000);
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, (from + to) / 2);
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        QCOMPARE(pe.doc->m_pMainSubDoc->Frames().size(), 2);
        const CFrame* drawn = pe.doc->m_pMainSubDoc->Frames().last();
        QCOMPARE(drawn->PictureMode(), 2);
        const CPicsWord* word = drawn->Content()->GetParagraph(0)->GetWord(0);
        QVERIFY(!word->Graphics().isEmpty());
        QVERIFY2(word->Graphics().first()->m_strPath.endsWith(QLatin1String("boton.png")),
                 qPrintable(word->Graphics().first()->m_strPath));
        QVERIFY(!CAppContext::app().frameDrawing);
        QVERIFY(!CAppContext::app().toolPicture);
        // The button it came from shows the corner the frame was drawn from.
        QVERIFY2(button.m_strPicture.endsWith(QLatin1String("/icons/bottomLeft.bmp")), qPrintable(button.m_strPicture));
        QCOMPARE(button.m_strDisplayedPicture, button.m_strPicture);
    }

    // A metafile shown in a skin tone other than the first, kept by F11
    // under a new text: when the caret leaves the word, the picture as
    // shown becomes a file of its own, which the word and its wordlist
    // entry name; in the first tone the picture stays the one it was.
    void aSkinTonedPictureIsLearntAsShown_data()
    {
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("ownFile");
        QTest::newRow("tone 3") << 3 << true;
        QTest::newRow("the first tone") << 1 << false;
    }
    void aSkinTonedPictureIsLearntAsShown()
    {
        QFETCH(int, tone);
        QFETCH(bool, ownFile);
        PeEdit pe;
        QVERIFY(pe.exposed);
        const QByteArray skin = WMetafileFixture::Emf(QRect(0, 0, 2000, 2000))
                                    .select(0x80000008u)
                                    .createBrush(1, 0, WMetafileFixture::rgb(246, 227, 217))
                                    .select(1)
                                    .rectangle(QRect(0, 0, 100, 100))
                                    .bytes();
        const QString emf = pe.fx.writeFile(QStringLiteral("pics/nene.emf"), skin);
        pe.type(QStringLiteral("perro come "));
        CGraphic* picture = pe.text()->GetParagraph(0)->GetWord(0)->Graphics().value(0);
        QVERIFY(picture);
        picture->m_strPath = emf;
        picture->m_nSkinTone = tone;
        pe.press(QStringLiteral("C-Home"));
        QTest::keyClick(pe.view.get(), Qt::Key_F11);
        pe.type(QStringLiteral("nene"));
        pe.press(QStringLiteral("C-End"));
        const CPicsWord* word = pe.text()->GetParagraph(0)->GetWord(0);
        const QString shown = word->Graphics().value(0)->m_strPath;
        int highest = -1, lowest = 0;
        CWordlists service;
        const int entry = service.FindWord(QStringLiteral("nene"), 0, *pe.doc->m_pWordlist, &highest, &lowest);
        QVERIFY(entry >= 0);
        QCOMPARE(CWordlists::GetEntryPicture(entry, *pe.doc->m_pWordlist), shown);
        if (!ownFile) {
            QCOMPARE(shown, emf);
            return;
        }
        QVERIFY2(shown != emf && shown.startsWith(CSymCoreView::RecolouredPictureFolder()), qPrintable(shown));
        QVERIFY(QFileInfo(shown).isFile());
    }

    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("cursorWord");
        QTest::newRow("a word is looked up at the Space")
            << "perro " << QStringList{QStringLiteral("perro *|")} << 1;
        QTest::newRow("still being typed: no picture yet") << "el perro" << QStringList{QStringLiteral("el |perro")} << 1;
        QTest::newRow("an unknown word keeps its text") << "gato " << QStringList{QStringLiteral("gato |")} << 1;
        QTest::newRow("a phrase of Spanish words")
            << "el perro come una manzana "
            << QStringList{QStringLiteral("el |perro *|come *|una |manzana *|")} << 5;
        QTest::newRow("Tab completes a word too") << "casa\t" << QStringList{QStringLiteral("casa\t*|")} << 1;
        QTest::newRow("Backspace inside a word") << "perrox\b " << QStringList{QStringLiteral("perro *|")} << 1;
        QTest::newRow("Backspace at a word's start joins it to the one before")
            << "perro \b" << QStringList{QStringLiteral("perro")} << 0;
        QTest::newRow("Enter looks the last word up and opens a paragraph")
            << "el perro\r" << QStringList{QStringLiteral("el |perro*"), QString()} << 0;
        QTest::newRow("Backspace at a paragraph's start joins the paragraphs")
            << "casa \r\b" << QStringList{QStringLiteral("casa *|")} << 1;
        QTest::newRow("Space inside a word splits it")
            << "perrocasa<<<< " << QStringList{QStringLiteral("perro *|casa")} << 1;
        QTest::newRow("a completed word edited is looked up again")
            << "pero <<<r>>>" << QStringList{QStringLiteral("perro *|")} << 1;
    }
    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, expected);
        QFETCH(int, cursorWord);
        PeEdit pe;
        QVERIFY(pe.exposed);
        pe.type(keys);
        QCOMPARE(pe.words(), expected);
        QCOMPARE(pe.text()->Cursor().m_nWord, cursorWord);
        // A typed key leaves no selection.
        QVERIFY(pe.text()->IsSelectionEmpty());
    }

    // F10 on a paragraph typed as text: its words get their pictures, and
    // lose them again on the next F10.
    void textModeParagraphTakesPicturesAtF10()
    {
        PeEdit pe;
        QVERIFY(pe.exposed);
        CParagraph* para = pe.text()->Paragraphs().first();
        para->SetPictureMode(0);
        para->Words().first()->SetCurrentChoice(-1);
        pe.type(QStringLiteral("el perro come casa"));
        QCOMPARE(pe.words(), QStringList{QStringLiteral("el |perro |come |casa")});
        pe.view->OnToggleTextPictureMode();
        QCOMPARE(pe.words(), QStringList{QStringLiteral("el |perro *|come *|casa*")});
        pe.view->OnToggleTextPictureMode();
        QCOMPARE(para->PictureMode(), 0);
    }

    // A frame written as text has no picture size for new words; after
    // F10 the word written next (into the empty word the text ended with)
    // shows its picture at the size of the others.
    void wordsWrittenAfterF10ShowTheirPictures()
    {
        PeEdit pe;
        CParagraph* para = pe.text()->Paragraphs().first();
        para->SetPictureMode(0);
        para->Words().first()->SetGraphicSizeValue(0);
        pe.text()->SetCurrentGraphicSize(0);
        pe.type(QStringLiteral("el perro "));
        pe.view->OnToggleTextPictureMode();
        pe.type(QStringLiteral("casa come "));
        QCOMPARE(pe.words(), QStringList{QStringLiteral("el |perro *|casa *|come *|")});
        for (const CPicsWord* w : std::as_const(para->Words()))
            if (!w->Graphics().isEmpty())
                QVERIFY2(w->GraphicSize() > 0, qPrintable(w->GetText()));
    }

    void keysNeedASelectedFrame()
    {
        PeEdit pe;
        pe.view->ClearFrameSelection();
        pe.type(QStringLiteral("perro "));
        QCOMPARE(pe.words(), QStringList{QString()});
    }

    void framesMoveByArrowsInFrameEditing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("right") << int(Qt::Key_Right) << false << QPoint(20, 0);
        QTest::newRow("left") << int(Qt::Key_Left) << false << QPoint(-20, 0);
        QTest::newRow("up") << int(Qt::Key_Up) << false << QPoint(0, -20);
        QTest::newRow("down") << int(Qt::Key_Down) << false << QPoint(0, 20);
        QTest::newRow("position locked") << int(Qt::Key_Down) << true << QPoint(0, 0);
    }
    void framesMoveByArrowsInFrameEditing()
    {
        QFETCH(int, key);
        QFETCH(bool, locked);
        QFETCH(QPoint, moved);
        PeEdit pe;
        CAppContext::app().editMode = 2;
        pe.frame->SetPositionLocked(locked);
        const QPoint before(pe.frame->Left(), pe.frame->Top());
        QTest::keyClick(pe.view.get(), Qt::Key(key));
        QTest::keyClick(pe.view.get(), Qt::Key(key));
        QCOMPARE(QPoint(pe.frame->Left(), pe.frame->Top()) - before, moved * 2);
        // In text editing the arrows move the caret instead.
        CAppContext::app().editMode = 1;
        pe.type(QStringLiteral("casa"));
        const QPoint still(pe.frame->Left(), pe.frame->Top());
        QTest::keyClick(pe.view.get(), Qt::Key_Left);
        QCOMPARE(QPoint(pe.frame->Left(), pe.frame->Top()), still);
        QCOMPARE(pe.text()->Cursor().m_nChar, 3);
    }

    void deleteInFrameEditingDeletesTheFrame()
    {
        PeEdit pe;
        CAppContext::app().editMode = 2;
        QTest::keyClick(pe.view.get(), Qt::Key_Delete);
        QVERIFY(pe.doc->m_pMainSubDoc->Frames().isEmpty());
        QCOMPARE(pe.view->TrackedFrame(), nullptr);
        QVERIFY(pe.view->SelectedFrames().isEmpty());
        // And undo brings it back.
        QTest::keyClick(pe.view.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pe.doc->m_pMainSubDoc->Frames().size(), 1);
    }

    void undoAndRedo()
    {
        PeEdit pe;
        pe.type(QStringLiteral("perro come.\r"));
        const QStringList typed = pe.words();
        pe.type(QStringLiteral("casa\r"));
        const QStringList more = pe.words();
        QVERIFY(more != typed);
        QTest::keyClick(pe.view.get(), Qt::Key_Z, Qt::ControlModifier);
        CSubDocument* text = pe.doc->m_pMainSubDoc->Frames().first()->Content();
        QStringList now;
        for (const CParagraph* p : text->Paragraphs()) {
            QStringList line;
            for (const CPicsWord* w : p->Words())
                line << w->GetText() + (w->Graphics().isEmpty() ? QString() : QStringLiteral("*"));
            now << line.join(QLatin1Char('|'));
        }
        QCOMPARE(now, typed);
        // The view keeps nothing of the frames the snapshot replaced.
        QCOMPARE(pe.view->TrackedFrame(), nullptr);
        QCOMPARE(pe.view->CurrentText(), pe.doc->m_pMainSubDoc);
        QTest::keyClick(pe.view.get(), Qt::Key_Y, Qt::ControlModifier);
        text = pe.doc->m_pMainSubDoc->Frames().first()->Content();
        now.clear();
        for (const CParagraph* p : text->Paragraphs()) {
            QStringList line;
            for (const CPicsWord* w : p->Words())
                line << w->GetText() + (w->Graphics().isEmpty() ? QString() : QStringLiteral("*"));
            now << line.join(QLatin1Char('|'));
        }
        QCOMPARE(now, more);
    }

    // Undo after undo goes on back, and redo after redo forward again
    // (a second undo came back only to the state the first showed, and
    // lost the redo).
    void undoAndRedoStepByStep()
    {
        PeEdit pe;
        // Undo replaces the frames: the text is read from the page.
        const auto words = [&pe] {
            QStringList out;
            for (const CParagraph* p : pe.doc->m_pMainSubDoc->Frames().first()->Content()->Paragraphs()) {
                QStringList line;
                for (const CPicsWord* w : p->Words())
                    line << w->GetText();
                out << line.join(QLatin1Char('|'));
            }
            return out;
        };
        QList<QStringList> states;
        for (const QString& typed : {QStringLiteral("perro\r"), QStringLiteral("come\r"), QStringLiteral("casa\r")}) {
            pe.type(typed);
            states << words();
        }
        for (int i = int(states.size()) - 2; i >= 0; --i) {
            QTest::keyClick(pe.view.get(), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(words(), states.at(i));
        }
        for (int i = 1; i < states.size(); ++i) {
            QTest::keyClick(pe.view.get(), Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(words(), states.at(i));
        }
    }

    void clickSelectsAFrameAndPlacesTheCaret()
    {
        PeEdit pe;
        pe.type(QStringLiteral("el perro come "));
        pe.view->ClearFrameSelection();
        pe.view->SetCurrentText(pe.doc->m_pMainSubDoc);
        // A click in the text of the second word, past its middle.
        CTextPos second;
        second.m_nWord = 1;
        second.m_nChar = 1;
        int height = 0;
        const QPoint inWord = pe.view->PosToPoint(second, pe.text(), &height) + QPoint(10, height / 2);
        QTest::mouseClick(pe.view->viewport(), Qt::LeftButton, {}, pe.deviceOf(inWord.x(), inWord.y()));
        QCOMPARE(pe.view->TrackedFrame(), pe.frame);
        QCOMPARE(pe.view->CurrentText(), pe.text());
        QCOMPARE(pe.text()->Cursor().m_nWord, 1);
        QVERIFY(!pe.view->CaretRect().isEmpty());
        // A click beside every frame selects none.
        QTest::mouseClick(pe.view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(pe.view->TrackedFrame(), nullptr);
    }

    // The caret and selection keys in "el perro come" and "la casa " (two
    // paragraphs): where the caret ends (the text before it) and what is
    // selected.
    void caretAndSelectionKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("caret");
        QTest::addColumn<QString>("selection");
        QTest::newRow("Shift+Right twice") << "C-Home S-Right S-Right" << "el" << "el";
        QTest::newRow("Shift+Left gives back") << "C-Home S-Right S-Right S-Left" << "e" << "e";
        QTest::newRow("Ctrl+Right: the next word") << "C-Home C-Right" << "el " << "";
        QTest::newRow("Ctrl+Right collapses") << "C-Home S-Right C-Right" << "el " << "";
        QTest::newRow("Shift+Ctrl+Right twice") << "C-Home CS-Right CS-Right" << "el perro " << "el perro ";
        QTest::newRow("Ctrl+Left from the line's end") << "C-Home End C-Left" << "el perro " << "";
        QTest::newRow("Shift+Ctrl+Left back over a word") << "C-Home End CS-Left" << "el perro " << "come";
        QTest::newRow("Home after End") << "C-Home End Home" << "" << "";
        QTest::newRow("Shift+End") << "C-Home C-Right S-End" << "el perro come" << "perro come";
        QTest::newRow("Ctrl+Down: the paragraph's end, then the next's")
            << "C-Home C-Down C-Down" << "el perro come|la casa " << "";
        QTest::newRow("Ctrl+Up at a paragraph's start: the one before") << "C-End C-Up C-Up" << "" << "";
        QTest::newRow("Shift+Ctrl+Up") << "C-End CS-Up" << "el perro come|" << "la casa ";
        QTest::newRow("Shift+Ctrl+Home from the end: everything")
            << "C-End CS-Home" << "" << "el perro come|la casa ";
        QTest::newRow("Ctrl+A keeps the caret") << "C-Home C-Right C-A" << "el " << "el perro come|la casa ";
    }
    void caretAndSelectionKeys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, caret);
        QFETCH(QString, selection);
        PeEdit pe;
        pe.type(QStringLiteral("el perro come\rla casa "));
        pe.press(keys);
        QCOMPARE(pe.beforeCaret(), caret);
        QCOMPARE(pe.selected(), selection);
    }

    // Ctrl+Delete takes the word at the caret, Ctrl+Backspace the one
    // before it, across a paragraph's edge too; one undo step each; not in
    // locked content.
    void wordDeletion_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Ctrl+Delete in a word") << "C-Home C-Right Right C-Delete" << false
                                              << QStringList{"el |come", "la |casa |"};
        QTest::newRow("Ctrl+Delete at a paragraph's end: the next one's first word")
            << "C-Home End C-Delete" << false << QStringList{"el |perro |come", "casa |"};
        QTest::newRow("Ctrl+Backspace after a word") << "C-Home C-Right C-Right C-Backspace" << false
                                                    << QStringList{"el |come", "la |casa |"};
        QTest::newRow("Ctrl+Backspace at a paragraph's start: the last word before")
            << "C-End C-Up C-Backspace" << false << QStringList{"el |perro |", "la |casa |"};
        QTest::newRow("locked content") << "C-Home C-Right C-Delete" << true
                                        << QStringList{"el |perro |come", "la |casa |"};
    }
    void wordDeletion()
    {
        QFETCH(QString, keys);
        QFETCH(bool, locked);
        QFETCH(QStringList, expected);
        PeEdit pe;
        pe.type(QStringLiteral("el perro come\rla casa "));
        const QStringList before = pe.words();
        pe.frame->SetContentLocked(locked ? 1 : 0);
        pe.press(keys);
        // The words' text (which words keep pictures is the typing's).
        QCOMPARE(pe.words().replaceInStrings(QStringLiteral("*"), QString()), expected);
        if (locked)
            return;
        pe.view->OnEditUndo();
        // Undo makes the frames again from its snapshot: the old frame is
        // gone, so look at the one the page holds now.
        pe.frame = pe.doc->m_pMainSubDoc->Frames().value(0);
        QVERIFY(pe.frame);
        QCOMPARE(pe.words(), before);
    }

    // Deleting words joins what is left of the words at the selection's
    // two ends into one: that word is looked up again, so a whole word
    // after the deleted ones keeps its picture ("*"). A word still being
    // written (the caret at its end) waits for its completion.
    void wordsLeftAfterADeletionKeepTheirPictures_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Ctrl+Delete before the paragraph's last word")
            << "el perro come\rla casa " << "C-Home C-Right C-Delete" << QStringList{"el |come*", "la |casa *|"};
        QTest::newRow("Ctrl+Delete before a completed word")
            << "el perro come casa " << "C-Home C-Right C-Delete" << QStringList{"el |come *|casa *|"};
        QTest::newRow("Ctrl+Backspace before the paragraph's last word")
            << "el perro come\rla " << "C-Home C-Right C-Right C-Backspace" << QStringList{"el |come*", "la |"};
        QTest::newRow("a selection of two words, then Delete")
            << "el perro come casa " << "C-Home C-Right CS-Right CS-Right Delete" << QStringList{"el |casa *|"};
        QTest::newRow("a selection inside a word, then Delete")
            << "el casaperro come " << "C-Home C-Right Right Right Right Right S-Right S-Right S-Right S-Right S-Right Delete"
            << QStringList{"el |casa *|come *|"};
        QTest::newRow("a selection across paragraphs")
            << "el perro\rla come\rmanzana " << QStringLiteral("C-Home C-Right %1Delete").arg(QStringLiteral("S-Right ").repeated(8))
            << QStringList{"el |come*", "manzana *|"};
        QTest::newRow("the word being written keeps waiting")
            << "el perro co" << "S-Left S-Left Delete" << QStringList{"el |perro *|"};
        QTest::newRow("a word written at the end afterwards")
            << "el perro come casa " << "C-Home C-Right C-Delete C-End" << QStringList{"el |come *|casa *|manzana *|"};
    }
    void wordsLeftAfterADeletionKeepTheirPictures()
    {
        QFETCH(QString, typed);
        QFETCH(QString, keys);
        QFETCH(QStringList, expected);
        PeEdit pe;
        pe.type(typed);
        pe.press(keys);
        if (QByteArray(QTest::currentDataTag()).contains("afterwards"))
            pe.type(QStringLiteral("manzana "));
        QCOMPARE(pe.words().join(QLatin1Char('/')), expected.join(QLatin1Char('/')));
    }

    // The keys do nothing without a frame being written in, or in a
    // picture frame.
    void caretKeysNeedAPlainFrame()
    {
        PeEdit pe;
        pe.type(QStringLiteral("el perro "));
        const CTextPos caret = pe.text()->Cursor();
        pe.frame->SetPictureMode(1);
        QVERIFY(!pe.view->CaretCommand(CSymCoreView::CaretTextStart));
        pe.frame->SetPictureMode(0);
        pe.view->ClearFrameSelection();
        QVERIFY(!pe.view->CaretCommand(CSymCoreView::SelectAllText));
        QVERIFY(pe.text()->Cursor().IsEqual(caret));
        QVERIFY(pe.text()->IsSelectionEmpty());
    }

    // A change of mode ends what was being done: with words selected in
    // a frame, the selection goes, no frame stays selected and the main
    // text is current (the window's corner shows no frame); the words
    // stay as they were.
    void switchingModeEndsTheSelection()
    {
        PeEdit pe;
        pe.type(QStringLiteral("el perro "));
        const QStringList before = pe.words();
        pe.press(QStringLiteral("C-A"));
        QVERIFY(!pe.text()->IsSelectionEmpty());
        pe.view->SwitchMode();
        QVERIFY(!pe.view->TrackedFrame());
        QVERIFY(pe.view->SelectedFrames().isEmpty());
        QCOMPARE(pe.view->CurrentText(), pe.doc->m_pMainSubDoc);
        QVERIFY(pe.text()->IsSelectionEmpty());
        QCOMPARE(pe.words(), before);
    }

    // A double click on a word selects it: what is typed next takes its
    // place.
    void doubleClickSelectsTheWord()
    {
        PeEdit pe;
        pe.type(QStringLiteral("el perro come "));
        const QStringList before = pe.words();
        CTextPos second;
        second.m_nWord = 1;
        second.m_nChar = 2;
        int height = 0;
        const QPoint inWord = pe.view->PosToPoint(second, pe.text(), &height) + QPoint(0, height / 2);
        QTest::mouseDClick(pe.view->viewport(), Qt::LeftButton, {}, pe.deviceOf(inWord.x(), inWord.y()));
        CTextPos from = pe.text()->SelectionStart(), to = pe.text()->SelectionEnd();
        if (from.IsAfter(to))
            std::swap(from, to);
        QCOMPARE(from.m_nWord, 1);
        QCOMPARE(from.m_nChar, 0);
        QVERIFY(to.m_nWord == 2 || (to.m_nWord == 1 && to.m_nChar >= 5));
        pe.type(QStringLiteral("casa "));
        QStringList expected = before;
        expected.first().replace(QStringLiteral("perro"), QStringLiteral("casa"));
        QCOMPARE(pe.words(), expected);
    }

    void handlesResizeAndDragMoves_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("change"); // left, top, width, height deltas in pixels' direction
        QTest::newRow("bottom-right corner grows") << 8 << QPoint(40, 30) << QRect(0, 0, 1, 1);
        QTest::newRow("top-left corner grows up and left") << 1 << QPoint(-40, -30) << QRect(-1, -1, 1, 1);
        QTest::newRow("right edge: width only") << 5 << QPoint(40, 30) << QRect(0, 0, 1, 0);
        QTest::newRow("bottom edge: height only") << 7 << QPoint(40, 30) << QRect(0, 0, 0, 1);
        QTest::newRow("inside: moves") << 9 << QPoint(40, 30) << QRect(1, 1, 0, 0);
    }
    void handlesResizeAndDragMoves()
    {
        QFETCH(int, handle);
        QFETCH(QPoint, by);
        QFETCH(QRect, change);
        PeEdit pe;
        CAppContext::app().editMode = 2;
        pe.frame->SetSelectionState(2);
        pe.view->repaint();
        const QRect r = pe.view->FrameDeviceRect(pe.frame);
        const int h = CSymCoreView::HandleSize;
        QPoint at;
        switch (handle) {
        case 1:
            at = r.topLeft() - QPoint(h / 2 + 1, h / 2 + 1);
            break;
        case 5:
            at = QPoint(r.right() + h / 2 + 1, r.center().y());
            break;
        case 7:
            at = QPoint(r.center().x(), r.bottom() + h / 2 + 1);
            break;
        case 8:
            at = r.bottomRight() + QPoint(h / 2 + 1, h / 2 + 1);
            break;
        default:
            at = r.center() + QPoint(5, 5);
            break;
        }
        QCOMPARE(pe.view->HandleHit(pe.frame, at), handle);
        const QRect before(pe.frame->Left(), pe.frame->Top(), pe.frame->Width(), pe.frame->Height());
        QTest::mousePress(pe.view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseMove(pe.view->viewport(), at + by / 2);
        QTest::mouseMove(pe.view->viewport(), at + by);
        QTest::mouseRelease(pe.view->viewport(), Qt::LeftButton, {}, at + by);
        const QRect after(pe.frame->Left(), pe.frame->Top(), pe.frame->Width(), pe.frame->Height());
        const int dx = pe.view->DeviceToLogicalX(by.x());
        const int dy = pe.view->DeviceToLogicalX(by.y());
        auto near = [](int actual, int wanted) { return qAbs(actual - wanted) <= 40; };
        QVERIFY2(near(after.x() - before.x(), change.x() * qAbs(dx)), qPrintable(QString::number(after.x() - before.x())));
        QVERIFY2(near(after.y() - before.y(), change.y() * qAbs(dy)), qPrintable(QString::number(after.y() - before.y())));
        QVERIFY2(near(after.width() - before.width(), change.width() * qAbs(dx)),
                 qPrintable(QString::number(after.width() - before.width())));
        QVERIFY2(near(after.height() - before.height(), change.height() * qAbs(dy)),
                 qPrintable(QString::number(after.height() - before.height())));
        // Undo puts the frame back where it was.
        QTest::keyClick(pe.view.get(), Qt::Key_Z, Qt::ControlModifier);
        const CFrame* back = pe.doc->m_pMainSubDoc->Frames().first();
        QCOMPARE(QRect(back->Left(), back->Top(), back->Width(), back->Height()), before);
    }

    // A picture placed on a word shows there, is remembered in the
    // document's own wordlist (and the main list, as a further choice),
    // and the word typed again shows it first while symbol choices are
    // remembered; without remembering, the list's own picture comes first
    // and the placed one is the next choice.
    void placedPictureIsRememberedForTheWord_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::newRow("choices remembered") << true;
        QTest::newRow("choices not remembered") << false;
    }
    void placedPictureIsRememberedForTheWord()
    {
        QFETCH(bool, remember);
        PeEdit pe;
        QVERIFY(pe.exposed);
        const auto restore = qScopeGuard([kept = CAppContext::app().rememberChoices] { CAppContext::app().rememberChoices = kept; });
        CAppContext::app().rememberChoices = remember;
        pe.type(QStringLiteral("El perro. "));
        QCOMPARE(pe.words(), QStringList{QStringLiteral("El |perro. *|")});
        const QString placed = pe.fx.writeFile(QStringLiteral("mine/Mascota.png"), WFolionneFixture::png(30, 30, 0xC02020));
        // The caret inside "perro.".
        pe.text()->Cursor().m_nPara = 0;
        pe.text()->Cursor().m_nWord = 1;
        pe.text()->Cursor().m_nRun = 0;
        pe.text()->Cursor().m_nChar = 2;
        const QPoint inFrame = pe.view->FrameDeviceRect(pe.frame).center();
        QCOMPARE(pe.view->InsertPictureFile(placed, inFrame, false), pe.frame);
        CPicsWord* word = pe.text()->Paragraphs().first()->Words().at(1);
        QCOMPARE(word->GetText(), QStringLiteral("perro. "));
        QCOMPARE(word->Graphics().size(), 1);
        QCOMPARE(word->GetGraphic(0)->m_strPath, placed);
        // Remembered without its full stop, lower case, with the picture.
        const auto entries = [](const CWordlist& list) {
            QStringList out;
            for (int i = 0; i < list.Count(); ++i)
                if (list.At(i).m_strWord == QLatin1String("perro"))
                    out << QFileInfo(list.At(i).m_strPicture).fileName() + QLatin1Char('/') + QString::number(list.At(i).m_nChoice);
            return out;
        };
        QCOMPARE(entries(*pe.doc->m_pDocWordlist), QStringList{QStringLiteral("mascota.png/0")});
        QCOMPARE(entries(*pe.doc->m_pWordlist), (QStringList{QStringLiteral("perro.png/0"), QStringLiteral("mascota.png/1")}));
        QCOMPARE(word->CurrentChoice(), 1);

        // Typed again at the end.
        CParagraph* para = pe.text()->Paragraphs().first();
        pe.text()->Cursor().m_nWord = int(para->Words().size()) - 1;
        pe.text()->Cursor().m_nRun = pe.text()->Cursor().m_nChar = 0;
        pe.type(QStringLiteral("perro "));
        CPicsWord* again = para->Words().at(2);
        QCOMPARE(again->GetText(), QStringLiteral("perro "));
        QCOMPARE(again->Graphics().size(), 1);
        QCOMPARE(QFileInfo(again->GetGraphic(0)->m_strPath).fileName().toLower(),
                 remember ? QStringLiteral("mascota.png") : QStringLiteral("perro.png"));
        // Both pictures are the word's choices either way.
        QCOMPARE(again->PictureChoices().size(), 2);

        // Placing the same picture again records nothing more.
        pe.text()->Cursor().m_nWord = 1;
        pe.text()->Cursor().m_nChar = 1;
        pe.view->InsertPictureFile(placed, inFrame, false);
        QCOMPARE(entries(*pe.doc->m_pDocWordlist).size(), 1);
        QCOMPARE(entries(*pe.doc->m_pWordlist).size(), 2);
    }

    void zoomSteps()
    {
        PeEdit pe;
        const int fitted = pe.view->ViewportExtent();
        QTest::keyClick(pe.view.get(), Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(qAbs(pe.view->Zoom() - 1.2) < 1e-9);
        QVERIFY(pe.view->ViewportExtent() > fitted);
        QTest::keyClick(pe.view.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(pe.view->Zoom(), 100.0);
        QCOMPARE(pe.view->ViewportExtent(), fitted);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(pe.view.get(), Qt::Key_Plus, Qt::ControlModifier);
        // The page is taller than the window: it scrolls.
        QVERIFY(pe.view->verticalScrollBar()->maximum() > 0);
        QTest::keyClick(pe.view.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(pe.view->Zoom(), 100.0);
        QCOMPARE(pe.view->verticalScrollBar()->maximum(), 0);
    }
};

PARLANCE_TEST(tst_PageEditing)
#include "tst_PageEditing.moc"
