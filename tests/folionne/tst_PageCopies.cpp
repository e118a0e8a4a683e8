// Frames copied to pages on a real document: a master element onto the
// pages it is asked for, sharing one id and locked as chosen; the page
// clipboard pasted onto a typed page list (pages added first); frames
// copied to pages, or as master elements onto every other page; nothing
// pasted from frames that have gone; the page numbered 1; each command
// asking with its dialog.
#include "WFolionneFixture.h"
#include "WModalAnswer.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CMasterElementsDlg.h"
#include "CPageLockGroup.h"
#include "CPageNumberDlg.h"
#include "CParagraph.h"
#include "CPasteFramesDlg.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

struct PcDoc {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    QStringList messages;

    explicit PcDoc(int pages)
    {
        CAppContext::app().pageLayout = 2;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        doc->m_nPageCount = pages;
        doc->ComputePageBreaks();
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        view->SetDocument(doc.get());
        view->showMessage = [this](const QString& m) { messages << m; };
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
    void start()
    {
        view->OnInitialUpdate();
    }
    // "word@page[ idN][ P][ C]" of every top-level frame, in list order
    // (P: position locked, C: text locked).
    QStringList frames() const
    {
        QStringList out;
        for (const CFrame* f : doc->m_pMainSubDoc->Frames()) {
            QString text;
            for (const CParagraph* p : f->Content()->Paragraphs())
                for (const CPicsWord* w : p->Words())
                    text += w->GetText();
            QString item = QStringLiteral("%1@%2").arg(text).arg(f->Page());
            if (f->LinkId() >= 0)
                item += QStringLiteral(" id%1").arg(f->LinkId());
            if (f->IsPositionLocked())
                item += QStringLiteral(" P");
            if (f->IsContentLocked())
                item += QStringLiteral(" C");
            out << item;
        }
        return out;
    }
    // Where each frame with this word stands on its page.
    QSet<QString> placesOf(const QString& word) const
    {
        QSet<QString> out;
        for (const CFrame* f : doc->m_pMainSubDoc->Frames())
            if (f->Content()->Paragraphs().first()->Words().first()->GetText() == word)
                out << QStringLiteral("%1,%2").arg(f->Left()).arg(f->Top() - doc->m_pageTops.value(f->Page() - 1));
        return out;
    }
    void select(CFrame* f)
    {
        view->SelectFrame(f);
        f->SetSelectionState(2);
    }
};

} // namespace

class tst_PageCopies : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // A master element: the pages it goes on, one id for all, the lock on
    // every copy and on the frame itself, its side.
    void masterElement_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("framePage");
        QTest::addColumn<bool>("fromCurrent");
        QTest::addColumn<int>("lock");
        QTest::addColumn<int>("where");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("page 3 of 5, defaults")
            << 5 << 3 << false << 1 << 2
            << QStringList{"cabecera@3 id0 P", "cabecera@1 id0 P", "cabecera@2 id0 P", "cabecera@4 id0 P",
                           "cabecera@5 id0 P"};
        QTest::newRow("from the current page, text locked")
            << 5 << 3 << true << 2 << 2 << QStringList{"cabecera@3 id0 C", "cabecera@4 id0 C", "cabecera@5 id0 C"};
        QTest::newRow("position and text locked")
            << 3 << 1 << false << 3 << 0 << QStringList{"cabecera@1 id0 P C", "cabecera@2 id0 P C", "cabecera@3 id0 P C"};
        QTest::newRow("a one-page document: an id, no copies")
            << 1 << 1 << false << 0 << 0 << QStringList{"cabecera@1 id0"};
    }
    void masterElement()
    {
        QFETCH(int, pages);
        QFETCH(int, framePage);
        QFETCH(bool, fromCurrent);
        QFETCH(int, lock);
        QFETCH(int, where);
        QFETCH(QStringList, expected);
        WFolionneFixture fx;
        PcDoc d(pages);
        CFrame* f = d.frame(framePage, 1000, 500, QStringLiteral("cabecera"));
        d.start();
        d.select(f);
        d.view->askMasterElement = [&](CSymCoreView::CMasterRequest& r) {
            r.where = where;
            r.fromCurrentPage = fromCurrent;
            r.lock = lock;
            return true;
        };
        d.view->OnCreateMasterElement();
        QCOMPARE(d.frames(), expected);
        // Every copy stands where the frame stands on its page.
        QCOMPARE(d.placesOf(QStringLiteral("cabecera")).size(), 1);
        QCOMPARE(d.doc->m_nNextMasterId, 1);
        QCOMPARE(f->MasterSide(), where + 1);
        QVERIFY(!d.view->TrackedFrame());
        // One undo step takes it all back.
        d.view->OnEditUndo();
        QCOMPARE(d.doc->m_pMainSubDoc->Frames().size(), 1);
        QCOMPARE(d.doc->m_pMainSubDoc->Frames().first()->LinkId(), -1);
    }

    void aTurnedFrameIsNoMasterElement()
    {
        WFolionneFixture fx;
        PcDoc d(3);
        CFrame* f = d.frame(1, 1000, 500, QStringLiteral("girado"));
        f->SetRotatedFile(QStringLiteral("1rotated.png"));
        d.start();
        d.select(f);
        bool asked = false;
        d.view->askMasterElement = [&](CSymCoreView::CMasterRequest&) { return asked = true; };
        d.view->OnCreateMasterElement();
        QVERIFY(!asked);
        QCOMPARE(d.messages, QStringList{"No puede hacer que un marco con giro sea un elemento maestro."});
        QCOMPARE(d.frames().size(), 1);
    }

    // The page shown copied, then pasted onto page 7 of 5 (pages 6 and 7
    // are added, with their master element copies) and onto page 1, with
    // the chosen lock; a list without pages pastes nothing.
    void pastePage()
    {
        WFolionneFixture fx;
        PcDoc d(5);
        CFrame* master = d.frame(1, 500, 200, QStringLiteral("pie"));
        master->SetLinkId(0);
        d.doc->m_nNextMasterId = 1;
        d.frame(2, 1000, 1000, QStringLiteral("uno"));
        d.frame(2, 1000, 3000, QStringLiteral("dos"));
        d.frame(3, 1000, 1000, QStringLiteral("tres"));
        d.start();
        d.view->SetCurrentPage(2);
        d.view->OnCopyCurrentPage();
        QVERIFY(d.view->CanPastePage());
        d.view->askPageCopy = [](CSymCoreView::CPageCopyRequest& r, bool withMaster) {
            if (withMaster)
                return false;
            r.pages = QStringLiteral(",7,1");
            r.locks = 2;
            return true;
        };
        const int before = d.frames().size();
        d.view->OnPastePage();
        QCOMPARE(d.doc->m_nPageCount, 7);
        QCOMPARE(d.frames().mid(before), QStringList({"pie@6 id0", "pie@7 id0", "uno@7 C", "dos@7 C", "uno@1 C", "dos@1 C"}));
        // The copies stand where the frames stand on page 2.
        QCOMPARE(d.placesOf(QStringLiteral("uno")).size(), 1);
        QCOMPARE(d.placesOf(QStringLiteral("dos")).size(), 1);

        const int count = d.frames().size();
        d.view->askPageCopy = [](CSymCoreView::CPageCopyRequest& r, bool) {
            r.pages = QStringLiteral("abc");
            return true;
        };
        d.view->OnPastePage();
        QCOMPARE(d.frames().size(), count);
    }

    // The page is pasted as it was copied: its frames changed, deleted or
    // made anew by undo since change nothing pasted.
    void thePageAsItWasCopied()
    {
        WFolionneFixture fx;
        PcDoc d(2);
        CFrame* uno = d.frame(1, 1000, 1000, QStringLiteral("uno"));
        d.start();
        d.view->OnCopyCurrentPage();
        uno->Content()->Paragraphs().first()->Words().first()->Runs().first()->m_strText = QStringLiteral("cambiado");
        d.frame(1, 1000, 3000, QStringLiteral("otro"));
        d.doc->m_bUndoSaved = 0;
        d.doc->SaveUndoState();
        // Undo makes every frame anew.
        d.view->OnEditUndo();
        QVERIFY(d.view->CanPastePage());
        d.view->askPageCopy = [](CSymCoreView::CPageCopyRequest& r, bool) {
            r.pages = QStringLiteral("2");
            return true;
        };
        d.view->OnPastePage();
        QCOMPARE(d.frames().last(), QStringLiteral("uno@2"));
        QCOMPARE(d.placesOf(QStringLiteral("uno")).size(), 1);
    }

    // The selected frame copied to typed pages, or made a master element
    // on every other page: the frame on page 2 of 3 goes to pages 1 and 3,
    // all three sharing one new id.
    void copyFrameToPages_data()
    {
        QTest::addColumn<bool>("master");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("typed pages, position locked") << false << QStringList({"nota@2", "nota@3 P", "nota@4 P"});
        QTest::newRow("a master element on every other page")
            << true << QStringList({"nota@2 id4", "nota@1 id4 P", "nota@3 id4 P"});
    }
    void copyFrameToPages()
    {
        QFETCH(bool, master);
        QFETCH(QStringList, expected);
        WFolionneFixture fx;
        PcDoc d(3);
        d.doc->m_nNextMasterId = 4;
        CFrame* f = d.frame(2, 1000, 1000, QStringLiteral("nota"));
        d.start();
        d.select(f);
        d.view->askPageCopy = [master](CSymCoreView::CPageCopyRequest& r, bool withMaster) {
            if (!withMaster)
                return false;
            r.pages = QStringLiteral("3-4");
            r.locks = 1;
            r.master = master;
            return true;
        };
        d.view->OnCopyFrameToPages();
        QCOMPARE(d.frames(), expected);
        QCOMPARE(d.doc->m_nNextMasterId, master ? 5 : 4);
    }

    // The page numbered 1 is asked, offering the present one; a page's
    // number field follows; undo and redo take the numbering back and
    // forth.
    void startPageNumbers()
    {
        WFolionneFixture fx;
        PcDoc d(5);
        CFrame* f = d.frame(3, 500, 500, QStringLiteral("hoja #"));
        const CText* field = f->Content()->Paragraphs().first()->Words().first()->Runs().first();
        d.start();
        d.doc->m_bUndoSaved = 0;
        d.doc->SaveUndoState();
        QCOMPARE(d.view->RunDisplayText(field, 3), QStringLiteral("hoja 3"));
        int offered = 0;
        d.view->askStartPage = [&offered](int* page) {
            offered = *page;
            *page = 3;
            return true;
        };
        d.view->OnStartPageNumbers();
        QCOMPARE(offered, 1);
        QCOMPARE(d.doc->m_nPageNumberOffset, 2);
        QCOMPARE(d.view->RunDisplayText(field, 3), QStringLiteral("hoja 1"));
        d.view->OnEditUndo();
        QCOMPARE(d.doc->m_nPageNumberOffset, 0);
        d.view->OnEditRedo();
        QCOMPARE(d.doc->m_nPageNumberOffset, 2);
    }

    // The commands ask with their own dialogs, and do what was chosen
    // there: both locks at once, the first page from the current one, the
    // page numbered 1 offered as it is now.
    void commandsAskWithTheirDialogs()
    {
        WFolionneFixture fx;
        PcDoc d(3);
        CFrame* f = d.frame(1, 1000, 500, QStringLiteral("uno"));
        d.start();
        d.view->SetCurrentPage(1);
        d.view->OnCopyCurrentPage();
        QString title;
        QVERIFY(runAnswering<CPastePageDlg>([&] { d.view->OnPastePage(); },
                                            [&](CPastePageDlg& dialog) {
                                                title = dialog.windowTitle();
                                                QTest::keyClicks(dialog.PageListEdit(), QStringLiteral("3;"));
                                                dialog.LockGroup()->PositionBox()->click();
                                                dialog.LockGroup()->ContentBox()->click();
                                                dialog.accept();
                                            }));
        QCOMPARE(title, QStringLiteral("Pegar Página"));
        QCOMPARE(d.frames(), (QStringList{"uno@1", "uno@3 P C"}));

        d.select(f);
        QVERIFY(runAnswering<CPasteFramesDlg>([&] { d.view->OnCopyFrameToPages(); },
                                              [&](CPasteFramesDlg& dialog) {
                                                  dialog.PageListEdit()->setText(QStringLiteral("2"));
                                                  dialog.LockGroup()->ContentBox()->click();
                                                  dialog.accept();
                                              }));
        QCOMPARE(d.frames(), (QStringList{"uno@1", "uno@3 P C", "uno@2 C"}));

        // Cancelled: nothing changes.
        d.select(f);
        QVERIFY(runAnswering<CMasterElementsDlg>([&] { d.view->OnCreateMasterElement(); },
                                                 [](CMasterElementsDlg& dialog) { dialog.reject(); }));
        QCOMPARE(d.frames().size(), 3);

        CFrame* g = d.frame(2, 1000, 3000, QStringLiteral("dos"));
        d.view->SetCurrentPage(2);
        d.select(g);
        QVERIFY(runAnswering<CMasterElementsDlg>([&] { d.view->OnCreateMasterElement(); },
                                                 [](CMasterElementsDlg& dialog) {
                                                     dialog.StartButton(1)->click();
                                                     dialog.LockGroup()->PositionBox()->click();
                                                     dialog.accept();
                                                 }));
        QCOMPARE(d.frames().filter(QStringLiteral("dos")), (QStringList{"dos@2 id0 P", "dos@3 id0 P"}));

        QString offered;
        QVERIFY(runAnswering<CPageNumberDlg>([&] { d.view->OnStartPageNumbers(); },
                                             [&](CPageNumberDlg& dialog) {
                                                 offered = dialog.StartPageEdit()->text();
                                                 dialog.StartPageEdit()->setText(QStringLiteral("2"));
                                                 dialog.accept();
                                             }));
        QCOMPARE(offered, QStringLiteral("1"));
        QCOMPARE(d.doc->m_nPageNumberOffset, 1);
        QVERIFY(runAnswering<CPageNumberDlg>([&] { d.view->OnStartPageNumbers(); },
                                             [&](CPageNumberDlg& dialog) {
                                                 offered = dialog.StartPageEdit()->text();
                                                 dialog.reject();
                                             }));
        QCOMPARE(offered, QStringLiteral("2"));
        QCOMPARE(d.doc->m_nPageNumberOffset, 1);
    }
};

PARLANCE_TEST(tst_PageCopies)
#include "tst_PageCopies.moc"
