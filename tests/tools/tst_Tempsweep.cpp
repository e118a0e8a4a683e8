// The damaged-autosave clearer: "Aceptar" moves the autosave into the
// documents folder, deletes it only once the copy is whole, and offers the
// copy to the mail composer.
#include "WModalAnswer.h"
#include "WTestRegistry.h"
#include "WToolFiles.h"

#include "CTempsweepDlg.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A temporary folder, a documents folder and a folder of programs that
// stands for the PATH, where a mail composer can be put that records what
// it was asked and answers with the exit code given.
struct Sweep {
    QTemporaryDir root;
    QString temp = root.filePath(QStringLiteral("tmp"));
    QString documents = root.filePath(QStringLiteral("docs"));
    QString programs = root.filePath(QStringLiteral("bin"));
    QString record = root.filePath(QStringLiteral("mail.txt"));
    QByteArray savedPath = qgetenv("PATH");

    Sweep()
    {
        QDir().mkpath(temp);
        QDir().mkpath(documents);
        QDir().mkpath(programs);
        qputenv("PATH", QFile::encodeName(programs));
    }
    ~Sweep() { qputenv("PATH", savedPath); }

    bool installComposer(int exitCode) const
    {
        const QString script = programs + QStringLiteral("/xdg-email");
        const QByteArray text = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(record) + "'\nexit "
            + QByteArray::number(exitCode) + "\n";
        return writeToolFile(script, text)
            && QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString autosave() const { return temp + QStringLiteral("/temp.fnk"); }
    QString copy() const { return documents + QStringLiteral("/emailToPellix.fnk"); }
};

void pressAceptar(CTempsweepDlg& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Aceptar")) {
            button->click();
            return;
        }
    QFAIL("no Aceptar button");
}

} // namespace

class tst_Tempsweep : public QObject
{
    Q_OBJECT

private slots:
    // Without a mail composer the autosave is moved and the window stays;
    // a second press finds no autosave and keeps the earlier copy.
    void movesWithoutMail()
    {
        Sweep s;
        QVERIFY(writeToolFile(s.autosave(), "damaged document"));
        CTempsweepDlg dialog(s.temp, s.documents);
        dialog.show();
        const bool asked = runAnswering<QMessageBox>([&] { pressAceptar(dialog); }, pressButton(QMessageBox::Ok));
        QVERIFY(!asked);
        QCOMPARE(readToolFile(s.copy()), QByteArray("damaged document"));
        QVERIFY(!QFile::exists(s.autosave()));
        QVERIFY(dialog.isVisible());

        QVERIFY(!runAnswering<QMessageBox>([&] { pressAceptar(dialog); }, pressButton(QMessageBox::Ok)));
        QCOMPARE(readToolFile(s.copy()), QByteArray("damaged document"));
        QVERIFY(dialog.isVisible());
    }

    // An autosave whose copy cannot be made is kept, and the user told.
    void failedCopyKeepsAutosave()
    {
        Sweep s;
        QVERIFY(writeToolFile(s.autosave(), "only copy of the work"));
        QVERIFY(QDir(s.documents).mkdir(QStringLiteral("emailToPellix.fnk")));
        QVERIFY(s.installComposer(0));
        CTempsweepDlg dialog(s.temp, s.documents);
        dialog.show();
        QString told;
        QVERIFY(runAnswering<QMessageBox>([&] { pressAceptar(dialog); }, pressButton(QMessageBox::Ok, &told)));
        QCOMPARE(told, CTempsweepDlg::CopyFailedText(s.copy()));
        QCOMPARE(readToolFile(s.autosave()), QByteArray("only copy of the work"));
        QVERIFY(!QFile::exists(s.record));
        QVERIFY(dialog.isVisible());
    }

    // With a composer: No moves the file and sends nothing; Yes opens the
    // composer on the copy and ends the program; a composer that fails is
    // reported and the window stays.
    void offersMail_data()
    {
        QTest::addColumn<bool>("send");
        QTest::addColumn<int>("composerExit");
        QTest::newRow("no") << false << 0;
        QTest::newRow("yes") << true << 0;
        QTest::newRow("yes, composer fails") << true << 3;
    }

    void offersMail()
    {
        QFETCH(bool, send);
        QFETCH(int, composerExit);
        Sweep s;
        QVERIFY(writeToolFile(s.autosave(), "fnk"));
        QVERIFY(s.installComposer(composerExit));
        CTempsweepDlg dialog(s.temp, s.documents);
        dialog.show();
        QString asked;
        QVERIFY(runAnswering<QMessageBox>([&] { pressAceptar(dialog); },
                                          pressButton(send ? QMessageBox::Yes : QMessageBox::No, &asked)));
        QCOMPARE(asked, CTempsweepDlg::AskToSendText());
        QCOMPARE(readToolFile(s.copy()), QByteArray("fnk"));
        QVERIFY(!QFile::exists(s.autosave()));
        if (!send) {
            QVERIFY(!QFile::exists(s.record));
            QVERIFY(dialog.isVisible());
            return;
        }
        if (composerExit == 0) {
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 60000);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        } else {
            QString told;
            const WModalAnswer<QMessageBox> failed(pressButton(QMessageBox::Ok, &told));
            QTRY_VERIFY_WITH_TIMEOUT(failed.seen(), 60000);
            QCOMPARE(told, CTempsweepDlg::NoMailClientText());
            QVERIFY(dialog.isVisible());
        }
        const QStringList arguments = QString::fromUtf8(readToolFile(s.record)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(arguments, (QStringList{QStringLiteral("--subject"), QStringLiteral("Problem fnk file"),
                                         QStringLiteral("--body"), QStringLiteral("Auto-save fnk causing problems is attached"),
                                         QStringLiteral("--attach"), s.copy(), CTempsweepDlg::SupportAddress()}));
    }
};

PARLANCE_TEST(tst_Tempsweep)
#include "tst_Tempsweep.moc"
