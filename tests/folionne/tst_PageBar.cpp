// The page bar at the foot of a document window and its page dialogs: what
// its fields show for the page or spread in view, how the entry and its
// arrows set the page the bar works with, and inserting and deleting pages
// (frames after them move with their pages; deleting every page is
// refused; nothing happens without a yes).
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CChildFrame.h"
#include "CDeletePagesDlg.h"
#include "CGuide.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CInsertPagesDlg.h"
#include "CMainFrame.h"
#include "CPageBar.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

class PbApp : public CFolionneApp
{
public:
    using CFolionneApp::CFolionneApp;
    QStringList messages, questions;
    bool yes = true;
    // What the person does in a dialog; no answer cancels it.
    std::function<int(QDialog&)> answer;
    int RunModal(QDialog& dialog) override { return answer ? answer(dialog) : int(QDialog::Rejected); }
    void ShowMessage(const QString& text) override { messages << text; }
    bool AskYesNo(const QString& text) override
    {
        questions << text;
        return yes;
    }
};

struct PbProgram {
    WFolionneFixture fx;
    std::unique_ptr<PbApp> app;

    PbProgram()
    {
        app = std::make_unique<PbApp>(QStringList{QStringLiteral("folionne")});
        app->SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app->SetProgramFolder(fx.programFolder(true));
        app->SetShowSplash(false);
        // A run cut short leaves no autosave where the next one looks.
        app->SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
    }
    ~PbProgram()
    {
        if (app->MainFrame())
            for (CChildFrame* c : app->MainFrame()->Children())
                c->Document()->SetModifiedFlag(false);
        app->ExitInstance();
    }
    CChildFrame* child() const { return app->CurrentChild(); }
    CPageBar* bar() const { return child()->PageBar(); }
    CSymCoreView* view() const { return app->CurrentView(); }
    CSymCoreDoc* doc() const { return app->CurrentDocument(); }
    // A document of n pages with one frame on each page (its top a fixed
    // distance below its page's top) and one on every page.
    void pages(int n)
    {
        CSymCoreDoc* d = doc();
        d->m_nPageCount = n;
        d->ComputePageBreaks();
        for (int p = 1; p <= n; ++p)
            frame(p, view()->GetPageTop(p - 1) + 1000);
        frame(10000, 500);
    }
    CFrame* frame(int page, int top)
    {
        CSubDocument* main = doc()->m_pMainSubDoc;
        CFrame* f = main->AddFrame(0, 3000, 1500, 1, 1000, top);
        f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 100, 1, 200);
        f->SetPage(page);
        main->AppendFrame(f);
        return f;
    }
    // Each frame's page and its top relative to that page's top (the
    // every-page frame: its page and top as they are).
    QList<QPair<int, int>> layout() const
    {
        QList<QPair<int, int>> out;
        for (const CFrame* f : doc()->m_pMainSubDoc->Frames())
            out.append({f->Page(), f->Page() == 10000 ? f->Top() : f->Top() - view()->GetPageTop(f->Page() - 1)});
        return out;
    }
};

} // namespace

class tst_PageBar : public QObject
{
    Q_OBJECT

private slots:
    // The page count, and the page shown: in two facing pages the pair of
    // the spread, "1" for the first spread.
    void fieldsShowThePages_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one page") << 2 << 3 << "3";
        QTest::newRow("first spread") << 3 << 1 << "1";
        QTest::newRow("third spread") << 3 << 3 << "4,5";
    }
    void fieldsShowThePages()
    {
        QFETCH(int, layout);
        QFETCH(int, page);
        QFETCH(QString, shown);
        PbProgram p;
        QVERIFY(p.app->InitInstance());
        p.pages(5);
        CAppContext::app().pageLayout = layout;
        p.view()->SetCurrentPage(page);
        p.bar()->UpdateFields();
        QCOMPARE(p.bar()->CurrentPageText(), shown);
        QCOMPARE(p.bar()->PageCountText(), QStringLiteral("5"));
    }

    // The entry sets the page the bar works with; only "Ir a página" goes
    // there, adding pages up to it. Not a number, or 0, goes nowhere and
    // means page 1; 10000 empties the entry. The arrows stop at 1 and 9999.
    void entryAndArrows()
    {
        PbProgram p;
        QVERIFY(p.app->InitInstance());
        CAppContext::app().pageLayout = 2;
        CPageBar* bar = p.bar();
        QLineEdit* entry = bar->Entry();
        entry->setText(QStringLiteral("12a5"));
        QCOMPARE(entry->text(), QStringLiteral("12"));
        QCOMPARE(bar->Page(), 12);
        entry->setText(QStringLiteral("3"));
        QCOMPARE(bar->Page(), 3);
        QCOMPARE(p.view()->CurrentPage(), 1);
        bar->GoToButton()->click();
        QCOMPARE(p.view()->CurrentPage(), 3);
        QCOMPARE(p.doc()->m_nPageCount, 3);
        QCOMPARE(bar->PageCountText(), QStringLiteral("3"));

        entry->setText(QStringLiteral("0"));
        bar->GoToButton()->click();
        QCOMPARE(p.view()->CurrentPage(), 3);
        QCOMPARE(entry->text(), QStringLiteral("1"));

        entry->setText(QStringLiteral("10000"));
        bar->UpdateFields();
        QCOMPARE(entry->text(), QString());
        QCOMPARE(bar->Page(), -1);
        bar->GoToButton()->click();
        QCOMPARE(bar->Page(), 1);
        QCOMPARE(p.view()->CurrentPage(), 3);

        auto* up = bar->findChild<QToolButton*>(QStringLiteral("pageUp"));
        auto* down = bar->findChild<QToolButton*>(QStringLiteral("pageDown"));
        down->click();
        QCOMPARE(bar->Page(), 1);
        entry->setText(QStringLiteral("9998"));
        up->click();
        up->click();
        QCOMPARE(bar->Page(), 9999);
        QCOMPARE(entry->text(), QStringLiteral("9999"));
        QCOMPARE(p.view()->CurrentPage(), 3);
    }

    // Two facing pages from page 5 shows the spread of pages 4 and 5;
    // back to one page shows page 5.
    void spreadFollowsTheBarsPage()
    {
        PbProgram p;
        QVERIFY(p.app->InitInstance());
        p.pages(6);
        CAppContext::app().pageLayout = 2;
        p.bar()->Entry()->setText(QStringLiteral("5"));
        p.bar()->Button(1062)->click();
        QCOMPARE(CAppContext::app().pageLayout, 3);
        QCOMPARE(p.view()->CurrentPage(), 3);
        QCOMPARE(p.bar()->CurrentPageText(), QStringLiteral("4,5"));
        p.bar()->Button(1062)->click();
        QCOMPARE(CAppContext::app().pageLayout, 2);
        QCOMPARE(p.view()->CurrentPage(), 5);
    }

    // The insert dialog's captions name the page or spread in view.
    void insertCaptions_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("one page") << 2 << 2 << 4
                                  << QStringList{"Antes de página  2", "Después de página 2", ""};
        QTest::newRow("first spread") << 3 << 1 << 4
                                      << QStringList{"Antes de página  1", "Después de página 1", ""};
        QTest::newRow("third spread") << 3 << 3 << 5
                                      << QStringList{"Antes de página  4", "Después de página 5", "Después de página 4y5"};
        QTest::newRow("last spread, one page") << 3 << 3 << 4
                                               << QStringList{"Antes de página  4", "Después de página 4", ""};
    }
    void insertCaptions()
    {
        QFETCH(int, layout);
        QFETCH(int, page);
        QFETCH(int, count);
        QFETCH(QStringList, captions);
        QCOMPARE(CPageBar::InsertCaptions(layout, page, count), captions);
    }

    // Inserting pages: the frames from the first new page on move down by
    // as many pages, keeping their place on their page; the every-page
    // frame stays. The dialog's third choice shows only with a caption.
    void insertPagesMovesTheLaterFrames_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QList<int>>("framePages");
        QTest::newRow("before page 2") << 0 << "2" << QList<int>{1, 4, 5, 10000};
        QTest::newRow("after page 2") << 1 << "1" << QList<int>{1, 2, 4, 10000};
        QTest::newRow("no count") << 0 << "" << QList<int>{1, 2, 3, 10000};
    }
    void insertPagesMovesTheLaterFrames()
    {
        QFETCH(int, position);
        QFETCH(QString, count);
        QFETCH(QList<int>, framePages);
        PbProgram p;
        QVERIFY(p.app->InitInstance());
        p.pages(3);
        CAppContext::app().pageLayout = 2;
        p.view()->SetCurrentPage(2);
        const auto before = p.layout();
        QStringList shownCaptions;
        QString startCount;
        bool thirdShown = true;
        p.app->answer = [&](QDialog& dialog) {
            auto* insert = qobject_cast<CInsertPagesDlg*>(&dialog);
            if (!insert)
                return int(QDialog::Rejected);
            insert->show();
            for (int i = 0; i < 3; ++i)
                shownCaptions << insert->PositionButton(i)->text();
            thirdShown = insert->PositionButton(2)->isVisible();
            startCount = insert->CountText();
            insert->CountEdit()->setText(count);
            insert->PositionButton(position)->setChecked(true);
            return int(QDialog::Accepted);
        };
        p.bar()->Button(1067)->click();
        QCOMPARE(shownCaptions, (QStringList{"Antes de página  2", "Después de página 2", ""}));
        QVERIFY(!thirdShown);
        QCOMPARE(startCount, QStringLiteral("1"));
        const auto after = p.layout();
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(after.at(i).first, framePages.at(i));
            QCOMPARE(after.at(i).second, before.at(i).second);
        }
        QCOMPARE(p.doc()->m_nPageCount, 3 + count.toInt());
        QCOMPARE(p.bar()->PageCountText(), QString::number(3 + count.toInt()));
    }

    // Deleting pages: their frames go, the later frames move up by as many
    // pages; the bar then works with the page before them. Every page, or
    // a "no", deletes nothing.
    void deletePages_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QList<int>>("framePages");
        QTest::addColumn<int>("barPage");
        QTest::addColumn<QString>("message");
        QTest::newRow("3 to 4") << "3" << "4" << true << QList<int>{1, 2, 3, 4, 10000} << 2 << "";
        QTest::newRow("backwards") << "4" << "3" << true << QList<int>{1, 2, 3, 4, 10000} << 2 << "";
        QTest::newRow("the first") << "1" << "1" << true << QList<int>{1, 2, 3, 4, 5, 10000} << 4 << "";
        QTest::newRow("answered no") << "3" << "4" << false << QList<int>{1, 2, 3, 4, 5, 6, 10000} << 4 << "";
        QTest::newRow("every page") << "1" << "6" << true << QList<int>{1, 2, 3, 4, 5, 6, 10000} << 4
                                    << "No se pueden borrar todas las páginas de un documento";
    }
    void deletePages()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, yes);
        QFETCH(QList<int>, framePages);
        QFETCH(int, barPage);
        QFETCH(QString, message);
        PbProgram p;
        QVERIFY(p.app->InitInstance());
        p.pages(6);
        CAppContext::app().pageLayout = 2;
        p.bar()->Entry()->setText(QStringLiteral("4"));
        const auto before = p.layout();
        p.app->yes = yes;
        QString presetFrom, presetTo;
        p.app->answer = [&](QDialog& dialog) {
            auto* remove = qobject_cast<CDeletePagesDlg*>(&dialog);
            if (!remove)
                return int(QDialog::Rejected);
            presetFrom = remove->FromText();
            presetTo = remove->ToText();
            remove->SetPages(from, to);
            return int(QDialog::Accepted);
        };
        p.bar()->Button(1068)->click();
        QCOMPARE(presetFrom, QStringLiteral("4"));
        QCOMPARE(presetTo, QStringLiteral("4"));
        const auto after = p.layout();
        QList<int> pagesAfter;
        for (const auto& f : after)
            pagesAfter << f.first;
        QCOMPARE(pagesAfter, framePages);
        // Every frame kept its place on its page.
        for (const auto& f : after)
            if (f.first != 10000)
                QCOMPARE(f.second, before.first().second);
        QCOMPARE(p.doc()->m_nPageCount, framePages.size() - 1);
        QCOMPARE(p.bar()->Page(), barPage);
        QCOMPARE(p.app->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(p.app->questions.size(), message.isEmpty() ? 1 : 0);
    }

    // Deleting pages takes their guides away and moves the later pages'
    // guides with their pages; an odd count deleted makes those pages
    // change sides: the guide's two pages change places and one on the
    // second page of a spread comes back by a page width. Guides of earlier
    // pages and those of every page stay.
    void deletingPagesTakesTheirGuides_data()
    {
        QTest::addColumn<QString>("to");
        // Each kept guide: its two pages and its position.
        QTest::addColumn<QList<QList<int>>>("kept");
        QTest::newRow("two pages") << "4" << QList<QList<int>>{{3, -1, 100}, {-1, 4, -1}, {1, -1, 100}, {-1, -1, 300}};
        QTest::newRow("one page") << "3" << QList<QList<int>>{{-1, 4, 100}, {5, -1, 100}, {1, -1, 100}, {-1, -1, 300}};
    }
    void deletingPagesTakesTheirGuides()
    {
        QFETCH(QString, to);
        QFETCH(QList<QList<int>>, kept);
        PbProgram p;
        QVERIFY(p.app->InitInstance());
        p.pages(6);
        const int width = p.view()->PageRect().Width();
        QVERIFY(width > 200);
        const auto guide = [&](int a, int b, int x) {
            auto* g = new CGuide;
            g->m_nPageA = a;
            g->m_nPageB = b;
            g->m_nX = x;
            g->m_nOrientation = 1;
            p.doc()->m_guides.append(g);
        };
        guide(3, -1, 100);          // on a page deleted
        guide(2, 3, 100);           // on a spread with a page deleted
        guide(5, -1, 100);          // on a later page
        guide(-1, 6, width + 100);  // on the second page of a later spread
        guide(1, -1, 100);          // on an earlier page
        guide(-1, -1, 300);         // on every page
        p.app->yes = true;
        p.app->answer = [&](QDialog& dialog) {
            auto* remove = qobject_cast<CDeletePagesDlg*>(&dialog);
            if (!remove)
                return int(QDialog::Rejected);
            remove->SetPages(QStringLiteral("3"), to);
            return int(QDialog::Accepted);
        };
        p.bar()->Button(1068)->click();
        QList<QList<int>> after;
        for (const CGuide* g : std::as_const(p.doc()->m_guides))
            after << QList<int>{g->m_nPageA, g->m_nPageB, g->m_nX};
        for (QList<int>& k : kept)
            if (k.at(2) == -1)
                k[2] = width + 100;
        QCOMPARE(after, kept);
    }

    // The dialogs' number fields keep their leading digits.
    void pageDialogFieldsKeepDigits()
    {
        CInsertPagesDlg insert;
        insert.CountEdit()->setText(QStringLiteral("12a5"));
        QCOMPARE(insert.CountText(), QStringLiteral("12"));
        insert.CountEdit()->setText(QStringLiteral("a5"));
        QCOMPARE(insert.CountText(), QString());
        CDeletePagesDlg remove;
        remove.FromEdit()->setText(QStringLiteral("7-9"));
        QCOMPARE(remove.FromText(), QStringLiteral("7"));
        QCOMPARE(insert.windowTitle(), QStringLiteral("Insertar Páginas"));
        QCOMPARE(remove.windowTitle(), QStringLiteral("Eliminar páginas"));
    }
};

PARLANCE_TEST(tst_PageBar)
#include "tst_PageBar.moc"
