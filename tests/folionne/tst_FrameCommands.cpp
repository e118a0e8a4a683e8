// The commands on a selected frame as a whole, on a real document of
// several pages: the position and content locks (what they then stop, and
// each copy of a master element flipping its own), a frame widened or
// lengthened to the page's margins, a master element made ordinary frames
// again, and a frame's content cleared; each one undo step.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QTest>

#include <memory>

namespace {

struct FcDoc {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;

    explicit FcDoc(int pages)
    {
        CAppContext::app().pageLayout = 2;
        CAppContext::app().editMode = 1;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        doc->m_nPageCount = pages;
        doc->ComputePageBreaks();
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        view->ComputePageGeometry(view->viewport()->size());
    }
    CFrame* frame(int page, int x, int y, const QString& word)
    {
        CSubDocument* main = doc->m_pMainSubDoc;
        CFrame* f = main->AddFrame(0, 3000, 1000, 1, x, y + doc->m_pageTops.value(page - 1));
        f->CreateContent(-1, 0xFFFFFF, -1, 0, 0, 0);
        f->SetPage(page);
        main->AppendFrame(f);
        CSubDocument* sub = f->Content();
        sub->DeleteParagraphs();
        CParagraph* p = sub->NewParagraph(sub->Width());
        p->SetPictureMode(0);
        CPicsWord* w = p->NewWord(true, sub->CurrentFont());
        w->Runs().first()->m_strText = word;
        w->SetPageIndex(page);
        p->AppendWord(w);
        sub->AppendParagraph(p);
        return f;
    }
    // The state the commands start from is one undo step.
    void recorded()
    {
        doc->m_bUndoSaved = 0;
        doc->SaveUndoState();
    }
    void select(CFrame* f)
    {
        view->SelectFrame(f);
        f->SetSelectionState(2);
        view->SetCurrentText(f->Content());
    }
    static QString textOf(const CFrame* f)
    {
        QString text;
        for (const CParagraph* p : f->Content()->Paragraphs())
            for (const CPicsWord* w : p->Words())
                text += w->GetText();
        return text;
    }
    // "word@page[ P][ C]" of every top-level frame, in list order.
    QStringList frames() const
    {
        QStringList out;
        for (const CFrame* f : doc->m_pMainSubDoc->Frames()) {
            QString item = QStringLiteral("%1@%2").arg(textOf(f)).arg(f->Page());
            if (f->LinkId() >= 0)
                item += QStringLiteral(" id");
            if (f->IsPositionLocked())
                item += QStringLiteral(" P");
            if (f->IsContentLocked())
                item += QStringLiteral(" C");
            out << item;
        }
        return out;
    }
};

} // namespace

class tst_FrameCommands : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // A locked position keeps the frame where it is under the arrow keys
    // and locked content keeps its text under typing; the menu text says
    // what the command will do; each lock is one undo step.
    void locksStopWhatTheyLock()
    {
        WFolionneFixture fx;
        FcDoc d(1);
        CFrame* f = d.frame(1, 1000, 1000, QStringLiteral("sol"));
        d.recorded();
        d.select(f);
        QCOMPARE(d.view->LockText(false), QStringLiteral("Bloquear posición"));
        QCOMPARE(d.view->LockText(true), QStringLiteral("Bloquear contenido"));

        d.view->OnLock(false);
        QCOMPARE(d.view->LockText(false), QStringLiteral("Desbloquear posición"));
        const int left = f->Left();
        d.view->HandleEditKey(QChar(), CSymCoreView::EditRight, f->Content()); // the right arrow on a whole frame
        QCOMPARE(f->Left(), left);

        f->SetSelectionState(1);
        f->Content()->Cursor().Reset();
        d.view->OnLock(true);
        QCOMPARE(d.view->LockText(true), QStringLiteral("Desbloquear contenido"));
        d.view->HandleEditKey(QLatin1Char('x'), CSymCoreView::EditCharacter, f->Content());
        QCOMPARE(FcDoc::textOf(f), QStringLiteral("sol"));
        QCOMPARE(d.frames(), QStringList{"sol@1 P C"});

        d.view->OnEditUndo();
        QCOMPARE(d.frames(), QStringList{"sol@1 P"});
        d.view->OnEditUndo();
        QCOMPARE(d.frames(), QStringList{"sol@1"});
        d.view->OnEditRedo();
        QCOMPARE(d.frames(), QStringList{"sol@1 P"});
    }

    // A group's members take its new lock; each copy of a master element
    // flips its own (copies that differed still differ).
    void locksOfGroupsAndMasterElements()
    {
        WFolionneFixture fx;
        FcDoc d(3);
        CFrame* a = d.frame(1, 1000, 1000, QStringLiteral("a"));
        CFrame* b = d.frame(1, 5000, 1000, QStringLiteral("b"));
        for (CFrame* f : {a, b}) {
            f->SetSelectionState(2);
            d.view->SelectFrame(f, true);
        }
        QVERIFY(d.view->OnJoinFrames());
        CFrame* group = d.view->TrackedFrame();
        d.view->SetCurrentText(group->Content());
        d.view->OnLock(true);
        QVERIFY(group->IsContentLocked());
        for (const CFrame* member : group->Content()->Frames())
            QVERIFY(member->IsContentLocked());

        QList<CFrame*> copies;
        for (int page = 1; page <= 3; ++page) {
            CFrame* copy = d.frame(page, 500, 8000, QStringLiteral("pie"));
            copy->SetLinkId(4);
            copies << copy;
        }
        copies.at(1)->SetPositionLocked(1);
        d.select(copies.at(0));
        d.view->OnLock(false);
        QCOMPARE(d.frames().mid(1), (QStringList{"pie@1 id P", "pie@2 id", "pie@3 id P"}));
    }

    // Widened or lengthened, the frame spans its page between the margins
    // (the page's top on a later page); a master element is not offered
    // the commands.
    void stretchedToThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("across");
        QTest::newRow("widened on page 1") << 1 << true;
        QTest::newRow("lengthened on page 1") << 1 << false;
        QTest::newRow("lengthened on page 3") << 3 << false;
    }
    void stretchedToThePage()
    {
        QFETCH(int, page);
        QFETCH(bool, across);
        WFolionneFixture fx;
        FcDoc d(3);
        CFrame* f = d.frame(page, 1000, 1000, QStringLiteral("largo"));
        d.recorded();
        d.view->SetCurrentPage(page);
        d.view->ComputePageGeometry(d.view->viewport()->size());
        d.select(f);
        const QRect before(f->Left(), f->Top(), f->Width(), f->Height());
        QVERIFY(d.view->CanStretchToPage());
        if (across)
            d.view->OnWidenToPage();
        else
            d.view->OnLengthenToPage();
        const CSymCoreDoc& doc = *d.doc;
        const QRect expected = across
                                   ? QRect(0, before.top(), doc.m_nPaperWidth - 1440, before.height())
                                   : QRect(before.left(), doc.m_pageTops.value(page - 1), before.width(),
                                           doc.m_nPaperHeight - 1440);
        QCOMPARE(QRect(f->Left(), f->Top(), f->Width(), f->Height()), expected);
        // The text is laid out for the new width.
        int offset[2] = {}, size[2] = {};
        f->GetTextArea(offset, size);
        QCOMPARE(f->Content()->Width(), size[0]);
        d.view->OnEditUndo();
        const CFrame* back = d.doc->m_pMainSubDoc->Frames().first();
        QCOMPARE(QRect(back->Left(), back->Top(), back->Width(), back->Height()), before);

        CFrame* master = d.doc->m_pMainSubDoc->Frames().first();
        master->SetLinkId(0);
        d.select(master);
        QVERIFY(!d.view->CanStretchToPage());
        d.view->OnWidenToPage();
        QCOMPARE(master->Width(), before.width());
    }

    // The copies of a master element become ordinary frames; those on the
    // pages of the side it was not shown on go.
    void undoingAMasterElement_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("every page") << 0 << QStringList{"pie@1", "pie@2", "pie@3", "pie@4", "otro@2 id"};
        QTest::newRow("even pages") << 1 << QStringList{"pie@2", "pie@4", "otro@2 id"};
        QTest::newRow("odd pages") << 2 << QStringList{"pie@1", "pie@3", "otro@2 id"};
    }
    void undoingAMasterElement()
    {
        QFETCH(int, side);
        QFETCH(QStringList, expected);
        WFolionneFixture fx;
        FcDoc d(4);
        for (int page = 1; page <= 4; ++page) {
            CFrame* f = d.frame(page, 500, 500, QStringLiteral("pie"));
            f->SetLinkId(0);
            f->SetMasterSide(side);
        }
        d.frame(2, 500, 5000, QStringLiteral("otro"))->SetLinkId(1);
        d.recorded();
        const QStringList before = d.frames();
        d.select(d.doc->m_pMainSubDoc->Frames().at(1));
        QVERIFY(d.view->CanUndoMasterElement());
        d.view->OnUndoMasterElement();
        QCOMPARE(d.frames(), expected);
        QVERIFY(!d.view->TrackedFrame());
        QCOMPARE(d.view->CurrentText(), d.doc->m_pMainSubDoc);
        d.view->OnEditUndo();
        QCOMPARE(d.frames(), before);
        d.select(d.doc->m_pMainSubDoc->Frames().first());
        d.doc->m_pMainSubDoc->Frames().first()->SetLinkId(-1);
        QVERIFY(!d.view->CanUndoMasterElement());
    }

    // A double-clicked picture frame takes its picture's proportions (2:1
    // here): a wide frame keeps its height, a tall one its width; one whose
    // position is locked keeps its size.
    void pictureFrameTakesItsPictureProportions_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("wide") << QSize(4000, 1000) << false << QSize(2000, 1000);
        QTest::newRow("tall") << QSize(1000, 3000) << false << QSize(1000, 500);
        QTest::newRow("locked") << QSize(1000, 3000) << true << QSize(1000, 3000);
    }
    void pictureFrameTakesItsPictureProportions()
    {
        QFETCH(QSize, frame);
        QFETCH(bool, locked);
        QFETCH(QSize, expected);
        WFolionneFixture fx;
        FcDoc d(1);
        CFrame* f = d.frame(1, 1000, 1000, QString());
        f->SetWidth(frame.width());
        f->SetHeight(frame.height());
        f->SetPictureMode(1);
        f->SetPositionLocked(locked ? 1 : 0);
        CPicsWord* word = f->Content()->Paragraphs().first()->Words().first();
        word->SetPictureOnly(1);
        const QString png = fx.writeFile(QStringLiteral("ancho.png"), WFolionneFixture::png(60, 30, 0x2040C0));
        word->AppendGraphic(word->AddGraphic(600, 0, png, false, 0));
        QCOMPARE(d.view->FitPictureFrameToPicture(f), !locked);
        QCOMPARE(QSize(f->Width(), f->Height()), expected);
    }

    // Cleared: a text frame's words go; a picture frame becomes an empty
    // text frame of its size; a group's members are cleared, not the
    // group; locked content stays; one undo brings it all back.
    void clearingContent()
    {
        WFolionneFixture fx;
        FcDoc d(1);
        CFrame* text = d.frame(1, 1000, 1000, QStringLiteral("hola"));
        text->Content()->Paragraphs().first()->Words().first()->Runs().first()->m_strText = QStringLiteral("hola ");
        CFrame* picture = d.frame(1, 1000, 3000, QStringLiteral("perro"));
        picture->SetPictureMode(1);
        CPicsWord* pictureWord = picture->Content()->Paragraphs().first()->Words().first();
        pictureWord->SetPictureOnly(1);
        pictureWord->Runs().first()->m_strText.clear();
        pictureWord->AppendGraphic(pictureWord->AddGraphic(600, 0, QStringLiteral("perro.png"), false, 0));
        CFrame* locked = d.frame(1, 1000, 5000, QStringLiteral("fijo"));
        locked->SetContentLocked(1);
        CFrame* a = d.frame(1, 1000, 7000, QStringLiteral("uno"));
        CFrame* b = d.frame(1, 5000, 7000, QStringLiteral("dos"));
        for (CFrame* f : {a, b}) {
            f->SetSelectionState(2);
            d.view->SelectFrame(f, true);
        }
        QVERIFY(d.view->OnJoinFrames());
        CFrame* group = d.view->TrackedFrame();
        d.recorded();
        const QStringList before = d.frames();
        const QSize pictureSize(picture->Width(), picture->Height());

        d.view->ClearFrameSelection();
        for (CFrame* f : {text, picture, locked, group}) {
            f->SetSelectionState(2);
            d.view->SelectFrame(f, true);
        }
        QVERIFY(d.view->CanClearFrameContent());
        d.view->OnClearFrameContent();
        QCOMPARE(d.frames(), (QStringList{"@1", "@1", "fijo@1 C", "@1"}));
        QCOMPARE(group->Content()->Frames().size(), 2);
        for (const CFrame* member : group->Content()->Frames())
            QCOMPARE(FcDoc::textOf(member), QString());
        QVERIFY(!picture->PictureMode());
        QVERIFY(pictureWord->Graphics().isEmpty());
        QCOMPARE(QSize(picture->Width(), picture->Height()), pictureSize);
        QCOMPARE(d.view->CurrentText(), text->Content());

        d.view->OnEditUndo();
        QCOMPARE(d.frames(), before);
        QVERIFY(d.doc->m_pMainSubDoc->Frames().at(1)->PictureMode());
    }
};

PARLANCE_TEST(tst_FrameCommands)
#include "tst_FrameCommands.moc"
