// The table commands' dialogs: "Crear una Tabla" (counts from 1 to 50; in
// the fixed-cell mode the table as large as its cells and not editable;
// what was typed stays otherwise; a size that is not a number keeps the
// dialog open) and "Editar el tamaño de una tabla" (sizes to one decimal),
// and both reached from the program's commands on a real page.
#include "WFolionneFixture.h"
#include "WModalAnswer.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CChildFrame.h"
#include "CCreateTableDlg.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CMainFrame.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CTableSizeDlg.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class TdApp : public CFolionneApp
{
public:
    using CFolionneApp::CFolionneApp;
    std::function<int(QDialog&)> answer;
    QStringList titles;
    int RunModal(QDialog& dialog) override
    {
        titles << dialog.windowTitle();
        return answer ? answer(dialog) : int(QDialog::Rejected);
    }
    void ShowMessage(const QString&) override {}
};

} // namespace

class tst_TableDialogs : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // In the fixed-cell mode the table is its cells: 2 x 40 mm by 3 x 30
    // mm, shown and not editable, following the counts.
    void fixedCellsMakeTheTable()
    {
        CCreateTableDlg d;
        d.SetCellSize(40, 30);
        d.SetTableSize(40, 30);
        QCOMPARE(d.Across(), 2);
        QCOMPARE(d.Down(), 3);
        d.ModeButton(1)->click();
        QCOMPARE(d.SizeMode(), 1);
        QCOMPARE(d.WidthEdit()->text(), QStringLiteral("80"));
        QCOMPARE(d.HeightEdit()->text(), QStringLiteral("90"));
        QVERIFY(d.WidthEdit()->isReadOnly());
        QVERIFY(d.HeightEdit()->isReadOnly());
        d.AcrossBox()->stepUp();
        QCOMPARE(d.WidthEdit()->text(), QStringLiteral("120"));
        // Back to the fixed table size: the fields can be typed in again.
        d.ModeButton(0)->click();
        QVERIFY(!d.WidthEdit()->isReadOnly());
    }

    // The counts stop at 1 and 50; a typed size stays when a count moves.
    void countsAndTypedSizes()
    {
        CCreateTableDlg d;
        d.SetCellSize(40, 30);
        d.SetCounts(1, 50);
        d.AcrossBox()->stepDown();
        d.DownBox()->stepUp();
        QCOMPARE(d.Across(), 1);
        QCOMPARE(d.Down(), 50);
        d.WidthEdit()->setText(QStringLiteral("120"));
        d.AcrossBox()->stepUp();
        QCOMPARE(d.WidthEdit()->text(), QStringLiteral("120"));
        bool ok = false;
        QCOMPARE(d.TableWidth(&ok), 120.0);
        QVERIFY(ok);
    }

    // A size that is not a number is told and the dialog stays open.
    void aSizeMustBeANumber()
    {
        CCreateTableDlg d;
        d.SetTableSize(40, 30);
        d.HeightEdit()->setText(QStringLiteral("alto"));
        QString told;
        {
            WModalAnswer<QMessageBox> answer([&told](QMessageBox& box) {
                told = box.text();
                box.accept();
            });
            d.accept();
        }
        QCOMPARE(told, CCreateTableDlg::NotANumberText());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        d.HeightEdit()->setText(QStringLiteral("45,5"));
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.TableHeight(), 45.5);
    }

    // Sizes are shown to one decimal when the dialog starts and when a
    // field is left; an empty field reads as 0.
    void tableSizesToOneDecimal()
    {
        CTableSizeDlg d;
        d.SetSize(100.26, 50.04);
        QCOMPARE(d.WidthEdit()->text(), QStringLiteral("100.3"));
        QCOMPARE(d.HeightEdit()->text(), QStringLiteral("50.0"));
        QCOMPARE(d.TableWidth(), CTableSizeDlg::RoundToTenth(100.3));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.WidthEdit()->setFocus();
        d.WidthEdit()->setText(QStringLiteral("72.25"));
        d.HeightEdit()->setFocus();
        QCOMPARE(d.WidthEdit()->text(), QStringLiteral("72.3"));
        d.HeightEdit()->clear();
        d.WidthEdit()->setFocus();
        QCOMPARE(d.HeightEdit()->text(), QStringLiteral("0.0"));
        QCOMPARE(d.TableHeight(), 0.0);
    }

    // From the menu on a real page: the dialog's counts and size make the
    // table; a cancelled dialog makes none; the size dialog resizes it.
    void theCommandsAskWithTheDialogs()
    {
        WFolionneFixture fx;
        auto app = std::make_unique<TdApp>(QStringList{QStringLiteral("folionne")});
        app->SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app->SetProgramFolder(fx.programFolder(true));
        app->SetShowSplash(false);
        app->SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
        QVERIFY(app->InitInstance());
        CSymCoreView* view = app->CurrentView();
        CSymCoreDoc* doc = app->CurrentDocument();
        CAppContext::app().editMode = 2;
        CFrame* f = doc->m_pMainSubDoc->AddFrame(0, 2268, 1701, 1, 1000, 1000); // 40 x 30 mm
        f->CreateContent(0, 0xFFFFFF, 0, 0, 0, 0);
        f->SetPage(1);
        f->SetFixedSize(1);
        doc->m_pMainSubDoc->AppendFrame(f);
        view->SelectFrame(f);
        f->SetSelectionState(2);
        view->SetCurrentText(doc->m_pMainSubDoc);
        QVERIFY(app->UpdateState(32877).enabled);
        app->answer = [](QDialog&) { return int(QDialog::Rejected); };
        app->Execute(32877);
        QCOMPARE(app->titles, QStringList{QStringLiteral("Crear una Tabla")});
        QVERIFY(!f->IsTable() && !doc->m_pMainSubDoc->Frames().first()->HasChildren());
        app->answer = [](QDialog& dialog) {
            auto* d = qobject_cast<CCreateTableDlg*>(&dialog);
            if (!d)
                return int(QDialog::Rejected);
            d->SetCounts(3, 2);
            d->SetSizeMode(1);
            return int(QDialog::Accepted);
        };
        app->Execute(32877);
        CFrame* table = view->TrackedFrame();
        QVERIFY(table && table->HasChildren() && table->Content());
        QCOMPARE(table->Content()->Frames().size(), 6);
        const int width = table->Width();
        QVERIFY2(qAbs(width - 3 * 2268) < 60, qPrintable(QString::number(width)));
        // Resized to 150 x 60 mm.
        double offeredWidth = 0;
        app->answer = [&offeredWidth](QDialog& dialog) {
            auto* d = qobject_cast<CTableSizeDlg*>(&dialog);
            if (!d)
                return int(QDialog::Rejected);
            offeredWidth = d->TableWidth();
            d->SetSize(150, 60);
            return int(QDialog::Accepted);
        };
        QVERIFY(app->Execute(32952));
        QVERIFY2(qAbs(offeredWidth - 120.0) < 1.0, qPrintable(QString::number(offeredWidth)));
        QVERIFY2(qAbs(table->Width() - 8504) < 60, qPrintable(QString::number(table->Width())));
        QCOMPARE(app->titles.last(), QStringLiteral("Editar el tamaño de una tabla"));
        for (CChildFrame* c : app->MainFrame()->Children())
            c->Document()->SetModifiedFlag(false);
        app->ExitInstance();
    }
};

PARLANCE_TEST(tst_TableDialogs)
#include "tst_TableDialogs.moc"
