// The page-layout program's small questions: the angle to turn a frame by
// ("Seleccionar ángulo para girar hacia la derecha") and whether to save a
// changed document ("¿Guardar cambios?"), alone and as the program asks
// them.
#include "WFolionneFixture.h"
#include "WModalAnswer.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CChildFrame.h"
#include "CCommandTable.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CLocalPath.h"
#include "CBrowserTabCtrl.h"
#include "CMainFrame.h"
#include "CPictureChooserDlg.h"
#include "CWordlist.h"
#include "CWordlistEntry.h"
#include "CRotateDlg.h"
#include "CSaveChangesDlg.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class SdApp : public CFolionneApp
{
public:
    using CFolionneApp::CFolionneApp;
    std::function<void(QDialog&)> answer;
    QStringList dialogs;
    int RunModal(QDialog& dialog) override
    {
        dialogs << dialog.windowTitle();
        if (answer)
            answer(dialog);
        return dialog.result();
    }
};

struct SdProgram {
    WFolionneFixture fx;
    std::unique_ptr<SdApp> app;
    SdProgram()
    {
        app = std::make_unique<SdApp>(QStringList{QStringLiteral("folionne")});
        app->SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app->SetProgramFolder(fx.programFolder(true));
        app->SetShowSplash(false);
        app->SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
        if (!app->InitInstance())
            qFatal("the program did not start");
        app->MainFrame()->show();
    }
    ~SdProgram()
    {
        if (app->MainFrame())
            for (CChildFrame* c : app->MainFrame()->Children())
                c->Document()->SetModifiedFlag(false);
        app->ExitInstance();
    }
    CSymCoreView* view() const { return app->CurrentView(); }
};

} // namespace

class tst_SmallDialogs : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // The angle buttons write their angle in the field: "180" then "90"
    // shows 90.
    void rotateButtonsSetTheAngle()
    {
        CRotateDlg d;
        QCOMPARE(d.AngleField()->text(), QStringLiteral("90"));
        QCOMPARE(d.Choice(), 0);
        d.findChild<QRadioButton*>(QStringLiteral("angle180"))->click();
        QCOMPARE(d.AngleField()->text(), QStringLiteral("180"));
        QCOMPARE(d.Choice(), 1);
        d.findChild<QRadioButton*>(QStringLiteral("angle90"))->click();
        QCOMPARE(d.AngleField()->text(), QStringLiteral("90"));
        QCOMPARE(d.Angle(), 90);
    }

    // Only a whole number of degrees from 1 to 359 is taken; anything else
    // is told and the dialog stays open.
    void rotateAngles_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("angle");
        QTest::newRow("400") << "400" << -1;
        QTest::newRow("0") << "0" << -1;
        QTest::newRow("360") << "360" << -1;
        QTest::newRow("a fraction") << "12.5" << -1;
        QTest::newRow("words") << "mucho" << -1;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("359") << "359" << 359;
        QTest::newRow("blanks around") << " 45 " << 45;
    }
    void rotateAngles()
    {
        QFETCH(QString, typed);
        QFETCH(int, angle);
        CRotateDlg d;
        d.AngleField()->setText(typed);
        QString told;
        {
            WModalAnswer<QMessageBox> answer([&told](QMessageBox& box) {
                told = box.text();
                box.accept();
            });
            d.accept();
        }
        if (angle < 0) {
            QCOMPARE(told, CRotateDlg::RangeText());
            QCOMPARE(d.result(), int(QDialog::Rejected));
        } else {
            QVERIFY(told.isEmpty());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.Angle(), angle);
        }
    }

    // Each answer of "¿Guardar cambios?" gives its code; Esc cancels.
    void saveChangesAnswers_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("Si") << "yes" << 6;
        QTest::newRow("No") << "no" << 7;
        QTest::newRow("Cancelar") << "cancel" << 2;
        QTest::newRow("Esc") << "Esc" << 2;
    }
    void saveChangesAnswers()
    {
        QFETCH(QString, press);
        QFETCH(int, result);
        CSaveChangesDlg d(QStringLiteral("Guardar cambios en ficha.fnk?"));
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (press == QLatin1String("Esc"))
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            QTest::mouseClick(d.findChild<QPushButton*>(press), Qt::LeftButton);
        QCOMPARE(d.Result(), result);
        QVERIFY(!d.isVisible());
    }

    // "Usar Lista" (the "Avanzada" set's third tab) finds a word's
    // pictures in the document's wordlist, trailing blanks and capitals
    // aside; at most 18 show and can be picked; a picture marked as not on
    // this computer cannot; a pick waits for the page, a right click
    // forgets it.
    void picturesByTheirWord()
    {
        SdProgram p;
        CWordlist& list = *p.app->CurrentDocument()->m_pWordlist;
        list.RemoveAll();
        const auto entry = [](const QString& word, int choice, const QString& picture) {
            CWordlistEntry e;
            e.m_strWord = word;
            e.m_nChoice = choice;
            e.m_strPicture = picture;
            return e;
        };
        for (int i = 0; i < 25; ++i)
            list.Add(entry(QStringLiteral("casa"), i, QStringLiteral("%1/casa%2.png").arg(p.fx.root()).arg(i)));
        list.Add(entry(QStringLiteral("lejos"), 0, QStringLiteral("7\\otro\\lejos.svg*")));
        list.Add(entry(QStringLiteral("perro"), 0, p.fx.root() + QStringLiteral("/perro.png")));
        p.app->SetEditMode(2);
        CBrowserTabCtrl* tabs = p.app->MainFrame()->BrowserTabs();
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(2), QStringLiteral("Usar Lista"));
        CPictureChooserDlg* chooser = tabs->ListPage();
        tabs->setCurrentIndex(2);
        chooser->WordField()->setText(QStringLiteral("Casa   "));
        chooser->OnSearch();
        QCOMPARE(chooser->Results().size(), 25);
        // The last cell shown is the 18th; below it nothing is picked.
        const QRect last = chooser->CellRect(17);
        QCOMPARE(chooser->ResultAt(last.center()), 17);
        QCOMPARE(chooser->ResultAt(last.center() + QPoint(0, last.height())), -1);
        QTest::mouseClick(chooser->PictureArea(), Qt::LeftButton, {}, chooser->CellRect(4).center());
        QCOMPARE(chooser->Chosen(), 4);
        const CAppContext& context = CAppContext::app();
        QVERIFY(context.pendingPicture);
        QVERIFY(context.frameDrawing);
        QCOMPARE(context.pendingPicturePath, p.fx.root() + QStringLiteral("/casa4.png"));
        QTest::mouseClick(chooser->PictureArea(), Qt::RightButton, {}, chooser->CellRect(4).center());
        QCOMPARE(chooser->Chosen(), -1);
        QVERIFY(!context.pendingPicture);
        QVERIFY(!context.frameDrawing);

        chooser->WordField()->setText(QStringLiteral("lejos"));
        chooser->OnSearch();
        QCOMPARE(chooser->Results().size(), 1);
        chooser->Pick(0);
        QCOMPARE(chooser->Chosen(), -1);
        QVERIFY(!context.pendingPicture);

        chooser->WordField()->setText(QStringLiteral("nada"));
        chooser->OnSearch();
        QVERIFY(chooser->Results().isEmpty());

        // Below "Avanzada" there is no such tab.
        QVERIFY(p.app->Execute(Cmd::ButtonSetIntermediate));
        p.app->SetEditMode(2);
        QCOMPARE(p.app->MainFrame()->BrowserTabs()->count(), 2);
        QVERIFY(!p.app->MainFrame()->BrowserTabs()->ListPage());
    }

    // "Lista de imágenes" reads the shipped picture list from the shared
    // wordlist folder: a Spanish word finds the pictures that show it, each
    // one a shipped picture file, and the one picked goes to the page.
    void theShippedPictureListFindsPictures_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("first"); // the first picture found
        QTest::addColumn<int>("atLeast");   // how many are found at least
        QTest::newRow("a noun") << "perro" << "7\\mulberry\\dog.svg" << 3;
        QTest::newRow("capitals and blanks") << "Casa  " << "7\\mulberry\\house.svg" << 3;
        QTest::newRow("an accent, another set") << "niña" << "7\\twemoji\\girl.svg" << 1;
        QTest::newRow("a verb") << "comer" << "7\\mulberry\\eat_,_to.svg" << 1;
        QTest::newRow("the project's own set") << "usar" << "7\\parlance\\use_,_to.svg" << 2;
        // The basket itself before the baskets it is only the head word of.
        QTest::newRow("a head word") << "cesta" << "7\\mulberry\\basket.svg" << 4;
    }
    void theShippedPictureListFindsPictures()
    {
        QFETCH(QString, word);
        QFETCH(QString, first);
        QFETCH(int, atLeast);
        SdProgram p;
        const QString bin = QStringLiteral(PARLANCE_BINARY_DIR "/bin");
        CAppEnvironment::SetKnownFolder(QStringLiteral("SharedDocuments"), bin + QStringLiteral("/folionne-shared"));
        CAppEnvironment::SetKnownFolder(QStringLiteral("PellixPictures"), bin + QStringLiteral("/pictures"));
        QVERIFY(QFileInfo::exists(bin + QStringLiteral("/folionne-shared/Lista de palabras/") + CPictureChooserDlg::PictureListName()));
        p.app->SetEditMode(2);
        CBrowserTabCtrl* tabs = p.app->MainFrame()->BrowserTabs();
        QVERIFY(tabs && tabs->ListPage());
        CPictureChooserDlg* chooser = tabs->ListPage();
        tabs->setCurrentIndex(2);
        QVERIFY(QTest::qWaitForWindowExposed(chooser));
        QTest::mouseClick(chooser->PictureList(), Qt::LeftButton);
        QVERIFY(chooser->PictureList()->isChecked());
        chooser->WordField()->setText(word);
        QTest::keyClick(chooser->WordField(), Qt::Key_Return);
        const QList<CPictureChooserDlg::SResult> results = chooser->Results();
        QVERIFY2(results.size() >= atLeast, qPrintable(QString::number(results.size())));
        QCOMPARE(results.first().picture, first);
        QStringList seen;
        for (const CPictureChooserDlg::SResult& r : results) {
            QVERIFY2(!seen.contains(r.picture), qPrintable(r.picture));
            seen << r.picture;
            const QString file = CAppEnvironment::ResolvePicturePath(r.picture, 0);
            QVERIFY2(QFileInfo(CLocalPath::find(file)).isFile(), qPrintable(r.picture + QStringLiteral(" -> ") + file));
        }
        // The first cell's picture is the one the page gets next.
        QTest::mouseClick(chooser->PictureArea(), Qt::LeftButton, {}, chooser->CellRect(0).center());
        QCOMPARE(chooser->Chosen(), 0);
        QVERIFY(QFileInfo(CLocalPath::find(CAppContext::app().pendingPicturePath)).isFile());
    }

    // Closing a changed document asks; cancelled, the document stays open
    // with no frame selected. "Girar..." turns the frame by the angle of
    // the program's dialog.
    void theProgramAsks()
    {
        SdProgram p;
        CSymCoreView* view = p.view();
        QVERIFY(view->CreateTextFrame(QRect(100, 100, 200, 120), false, false));
        CFrame* frame = view->CurrentText()->OwnerFrame();
        QVERIFY(frame);
        CAppContext::app().editMode = 2;
        view->SelectFrame(frame);
        p.app->answer = [](QDialog& dialog) {
            if (auto* rotate = qobject_cast<CRotateDlg*>(&dialog)) {
                rotate->AngleField()->setText(QStringLiteral("180"));
                rotate->accept();
            }
        };
        QVERIFY(p.app->Execute(Cmd::Rotate));
        QCOMPARE(p.app->dialogs, QStringList{CRotateDlg::TitleText()});
        QVERIFY(frame->IsRotated());

        p.app->CurrentDocument()->SetModifiedFlag(true);
        view->SelectFrame(frame);
        QVERIFY(!view->SelectedFrames().isEmpty());
        p.app->answer = [](QDialog& dialog) { dialog.reject(); };
        QVERIFY(p.app->Execute(Cmd::FileClose));
        QCOMPARE(p.app->dialogs.last(), CSaveChangesDlg::TitleText());
        QCOMPARE(p.app->MainFrame()->Children().size(), 1);
        QVERIFY(p.app->CurrentDocument()->IsModified());
        QVERIFY(view->SelectedFrames().isEmpty());
    }
};

PARLANCE_TEST(tst_SmallDialogs)
#include "tst_SmallDialogs.moc"
