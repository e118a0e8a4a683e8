// The page view's dialogs that copy frames to pages and number the pages:
// "Pegar Página", "Pegar Marcos y Líneas", "Elementos de Páginas Maestros"
// and "Comenzar números de página en…". The page list keeps only its own
// characters; a lock box stays set once clicked and only "no lock" clears
// the locks, leaving the dialog's other choices alone; the page numbered 1
// turns a page past the last into 1 while typed and refuses 0 on
// "Aceptar".
#include "WModalAnswer.h"
#include "WTestRegistry.h"

#include "CMasterElementsDlg.h"
#include "CPageLockGroup.h"
#include "CPageNumberDlg.h"
#include "CPasteFramesDlg.h"
#include "CPastePageDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// The three lock dialogs by number: 0 "Pegar Página", 1 "Pegar Marcos y
// Líneas", 2 "Elementos de Páginas Maestros".
std::unique_ptr<QDialog> lockDialog(int which)
{
    switch (which) {
    case 0:
        return std::make_unique<CPastePageDlg>();
    case 1:
        return std::make_unique<CPasteFramesDlg>();
    default:
        return std::make_unique<CMasterElementsDlg>();
    }
}

CPageLockGroup* locksOf(QDialog* dialog)
{
    return dialog->findChild<CPageLockGroup*>();
}

QStringList buttonTexts(const QDialog& dialog)
{
    QStringList texts;
    for (const QAbstractButton* b : dialog.findChild<QDialogButtonBox*>()->buttons())
        texts << b->text();
    texts.sort();
    return texts;
}

QAbstractButton* button(const QDialog& dialog, const QString& text)
{
    for (QAbstractButton* b : dialog.findChild<QDialogButtonBox*>()->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class tst_PageDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Whole texts arrive as a paste would bring them; a key typed that the
    // rule refuses is taken away at once.
    void pageListKeepsItsCharacters_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a full list") << "3, 5, 12-15,19-" << "3, 5, 12-15,19-";
        QTest::newRow("a semicolon cuts it") << "3;5" << "3";
        QTest::newRow("a letter first") << "a5" << "";
        QTest::newRow("a full stop") << "4.5" << "4";
    }
    void pageListKeepsItsCharacters()
    {
        QFETCH(QString, given);
        QFETCH(QString, kept);
        CPastePageDlg page;
        page.PageListEdit()->setText(given);
        QCOMPARE(page.PageList(), kept);
        CPasteFramesDlg frames;
        frames.PageListEdit()->setText(given);
        QCOMPARE(frames.PageList(), kept);
        // Typed key by key, the refused key goes and the rest stays.
        CPastePageDlg typed;
        QTest::keyClicks(typed.PageListEdit(), QStringLiteral("2-4x"));
        QCOMPARE(typed.PageList(), QStringLiteral("2-4"));
    }

    // Clicks on the lock group, in order: n no lock, p position, c
    // content; then the boxes (no lock, position, content) and the flags.
    void lockBoxesStaySet_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<int>("flags");
        const char* const names[] = {"paste page", "paste frames", "master element"};
        for (int d = 0; d < 3; ++d) {
            const auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", names[d], what); };
            row("as it opens") << d << "" << "100" << 0;
            row("position twice stays set") << d << "pp" << "010" << 1;
            row("no lock clears both") << d << "pcn" << "100" << 0;
            row("both locks") << d << "pc" << "011" << 3;
            row("content alone") << d << "c" << "001" << 2;
            row("no lock clicked while set") << d << "n" << "100" << 0;
            row("content, no lock, position") << d << "cnp" << "010" << 1;
        }
    }
    void lockBoxesStaySet()
    {
        QFETCH(int, dialog);
        QFETCH(QString, clicks);
        QFETCH(QString, boxes);
        QFETCH(int, flags);
        const std::unique_ptr<QDialog> d = lockDialog(dialog);
        CPageLockGroup* locks = locksOf(d.get());
        QVERIFY(locks);
        for (const QChar c : clicks) {
            QCheckBox* box = c == QLatin1Char('n') ? locks->NoLockBox()
                           : c == QLatin1Char('p') ? locks->PositionBox()
                                                   : locks->ContentBox();
            box->click();
        }
        const auto bit = [](const QCheckBox* b) { return b->isChecked() ? QLatin1Char('1') : QLatin1Char('0'); };
        QCOMPARE(QString() + bit(locks->NoLockBox()) + bit(locks->PositionBox()) + bit(locks->ContentBox()), boxes);
        QCOMPARE(locks->LockFlags(), flags);
        const int read = dialog == 2 ? static_cast<CMasterElementsDlg*>(d.get())->LockFlags()
                                     : static_cast<CPastePageDlg*>(d.get())->LockFlags();
        QCOMPARE(read, flags);
    }

    // A lock click keeps the dialog's other choices: the make-master box,
    // the typed pages, the master element's placement and first page.
    void lockClicksKeepOtherChoices()
    {
        CPasteFramesDlg frames;
        frames.PageListEdit()->setText(QStringLiteral("2-3"));
        frames.MakeMasterBox()->click();
        frames.LockGroup()->PositionBox()->click();
        frames.LockGroup()->NoLockBox()->click();
        QVERIFY(frames.MakeMaster());
        QCOMPARE(frames.PageList(), QStringLiteral("2-3"));

        CMasterElementsDlg master;
        QCOMPARE(master.Placement(), 2);
        QCOMPARE(master.StartIndex(), 0);
        master.PlacementButton(1)->click();
        master.StartButton(1)->click();
        master.LockGroup()->ContentBox()->click();
        master.LockGroup()->NoLockBox()->click();
        QCOMPARE(master.Placement(), 1);
        QCOMPARE(master.StartIndex(), 1);
    }

    // The titles and buttons a person sees ("Cancelar " with its blank in
    // the frames dialog), and what each dialog opens with.
    void titlesButtonsAndFirstState()
    {
        CPastePageDlg page;
        CPasteFramesDlg frames;
        CMasterElementsDlg master;
        CPageNumberDlg numbers(4, 1);
        QCOMPARE(page.windowTitle(), QStringLiteral("Pegar Página"));
        QCOMPARE(frames.windowTitle(), QStringLiteral("Pegar Marcos y Líneas"));
        QCOMPARE(master.windowTitle(), QStringLiteral("Elementos de Páginas Maestros"));
        QCOMPARE(numbers.windowTitle(), QStringLiteral("Comenzar números de página en…"));
        QCOMPARE(buttonTexts(page), (QStringList{"Aceptar", "Cancelar"}));
        QCOMPARE(buttonTexts(frames), (QStringList{"Aceptar", "Cancelar "}));
        QCOMPARE(buttonTexts(master), (QStringList{"Aceptar", "Cancelar"}));
        QCOMPARE(buttonTexts(numbers), (QStringList{"Aceptar", "Cancelar"}));
        QCOMPARE(page.LockGroup()->title(), QStringLiteral("Bloquear"));
        QCOMPARE(page.LockGroup()->NoLockBox()->text(), QStringLiteral("No bloquear nada"));
        QCOMPARE(frames.LockGroup()->ContentBox()->text(), QStringLiteral("Bloquear texto y símbolos"));
        QCOMPARE(master.LockGroup()->ContentBox()->text(), QStringLiteral("Bloquear textos y símbolos"));
        QVERIFY(page.PageList().isEmpty());
        QVERIFY(!frames.MakeMaster());
        QCOMPARE(master.PlacementButton(2)->text(), QStringLiteral("En todas las páginas "));
    }

    // With four pages: the prompt names them; a page past the last, or a
    // negative one, turns into 1 as it is typed; the page offered stays.
    void pageNumberFieldFollowsThePageCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("read");
        QTest::newRow("a page of the document") << "3" << "3" << 3;
        QTest::newRow("past the last page") << "5" << "1" << 1;
        QTest::newRow("a negative page") << "-2" << "1" << 1;
        QTest::newRow("empty") << "" << "" << 0;
        QTest::newRow("zero") << "0" << "0" << 0;
    }
    void pageNumberFieldFollowsThePageCount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, read);
        CPageNumberDlg d(4, 2);
        QCOMPARE(d.StartPageEdit()->text(), QStringLiteral("2"));
        QCOMPARE(d.Prompt()->text(), QStringLiteral("¿Qué página desea usted que sea definida como página 1? "
                                                    "Introduzca un número válido entre 1 y 4."));
        d.StartPageEdit()->clear();
        QTest::keyClicks(d.StartPageEdit(), typed);
        QCOMPARE(d.StartPageEdit()->text(), shown);
        QCOMPARE(d.StartPage(), read);
    }

    // "Aceptar" with 0 tells the person and keeps the dialog open; a page
    // of the document closes it.
    void pageNumberZeroIsRefused()
    {
        CPageNumberDlg d(4, 1);
        d.show();
        d.StartPageEdit()->setText(QStringLiteral("0"));
        QString told;
        QAbstractButton* ok = button(d, QStringLiteral("Aceptar"));
        QVERIFY(ok);
        QVERIFY(runAnswering<QMessageBox>([&] { ok->click(); }, pressButton(QMessageBox::Ok, &told)));
        QCOMPARE(told, QStringLiteral("Por favor introduzca un número válido entre 1 y 4."));
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        d.StartPageEdit()->setText(QStringLiteral("4"));
        QVERIFY(!runAnswering<QMessageBox>([&] { ok->click(); }, pressButton(QMessageBox::Ok)));
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.StartPage(), 4);
    }
};

PARLANCE_TEST(tst_PageDialogs)
#include "tst_PageDialogs.moc"
