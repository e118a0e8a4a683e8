// The damaged-autosave clearer: "Aceptar" moves the page-layout program's
// autosaves (those of copies no longer running, where the program writes
// them) into the documents folder, deletes each only once its copy is
// whole, offers the copies to the mail composer, and always tells the
// person what it did or that there was nothing to do.
#include "WModalAnswer.h"
#include "WTestRegistry.h"
#include "WToolFiles.h"

#include "CAppEnvironment.h"
#include "CAutosaveFiles.h"
#include "CTempsweepDlg.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program's autosave folder and lock folder, a documents folder and a
// folder of programs that stands for the PATH, where a mail composer can
// be put that records what it was asked and answers with the exit code
// given.
struct Sweep {
    QTemporaryDir root;
    QString autosaves = root.filePath(QStringLiteral("autosave"));
    QString locks = root.filePath(QStringLiteral("locks/"));
    QString documents = root.filePath(QStringLiteral("docs"));
    QString programs = root.filePath(QStringLiteral("bin"));
    QString record = root.filePath(QStringLiteral("mail.txt"));
    QByteArray savedPath = qgetenv("PATH");

    Sweep()
    {
        QDir().mkpath(autosaves);
        QDir().mkpath(locks);
        QDir().mkpath(documents);
        QDir().mkpath(programs);
        CAppEnvironment::SetTempFolder(locks);
        qputenv("PATH", QFile::encodeName(programs));
    }
    ~Sweep()
    {
        qputenv("PATH", savedPath);
        CAppEnvironment::SetTempFolder(QString());
    }

    bool installComposer(int exitCode) const
    {
        const QString script = programs + QStringLiteral("/xdg-email");
        const QByteArray text = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(record) + "'\nexit "
            + QByteArray::number(exitCode) + "\n";
        return writeToolFile(script, text)
            && QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // An autosave the program left, with the note of its document's name.
    QString autosave(qint64 pid, const QString& document, const QByteArray& bytes) const
    {
        const QString path = autosaves + QLatin1Char('/') + CAutosaveFiles::FileName(pid, document);
        writeToolFile(path, bytes);
        CAutosaveFiles::WriteNote(path, QStringLiteral("/home/ana/hoja.fnk"), QStringLiteral("hoja.fnk"));
        return path;
    }
    QString copy(int n = 0) const
    {
        return documents + (n == 0 ? QStringLiteral("/emailToPellix.fnk") : QStringLiteral("/emailToPellix-%1.fnk").arg(n + 1));
    }
};

// A copy of the program that runs: a live process holding its lock.
struct RunningCopy {
    QProcess process;
    qint64 pid = 0;
    explicit RunningCopy(const QString& locks)
    {
        process.start(QStringLiteral("sleep"), {QStringLiteral("120")});
        process.waitForStarted();
        pid = process.processId();
        writeToolFile(locks + QStringLiteral("folionne-%1.lock").arg(pid),
                      QStringLiteral("%1\nsleep\n%2\n").arg(pid).arg(QSysInfo::machineHostName()).toUtf8());
    }
    ~RunningCopy()
    {
        process.kill();
        process.waitForFinished();
    }
};

// A process id no copy of the program has now.
constexpr qint64 gonePid = 999999;

void pressAceptar(CTempsweepDlg& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Aceptar")) {
            button->click();
            return;
        }
    QFAIL("no Aceptar button");
}

// Answers the message boxes the action brings up one after another with
// the buttons given, keeping what each said.
QStringList answerEach(const std::function<void()>& action, QList<QMessageBox::StandardButton> buttons)
{
    QStringList told;
    QTimer poll;
    QMessageBox* last = nullptr;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == last || buttons.isEmpty())
            return;
        last = box;
        told << box->text();
        if (QAbstractButton* b = box->button(buttons.takeFirst()))
            b->click();
        else
            box->reject();
    });
    poll.start(10);
    action();
    return told;
}

} // namespace

class tst_Tempsweep : public QObject
{
    Q_OBJECT

private slots:
    // Without a mail composer the autosave is moved, its note goes too, and
    // the person is told where the copy is; a second press finds no
    // autosave, keeps the earlier copy and says so again.
    void movesWithoutMail()
    {
        Sweep s;
        const QString autosave = s.autosave(gonePid, QStringLiteral("a1"), "damaged document");
        CTempsweepDlg dialog(s.autosaves, s.documents);
        dialog.show();
        QCOMPARE(dialog.Autosaves(), QStringList{autosave});
        QCOMPARE(answerEach([&] { pressAceptar(dialog); }, {QMessageBox::Ok}),
                 QStringList{CTempsweepDlg::MovedText({s.copy()})});
        QCOMPARE(readToolFile(s.copy()), QByteArray("damaged document"));
        QVERIFY(!QFile::exists(autosave));
        QVERIFY(!QFile::exists(CAutosaveFiles::NotePath(autosave)));
        QVERIFY(dialog.isVisible());

        QCOMPARE(answerEach([&] { pressAceptar(dialog); }, {QMessageBox::Ok}),
                 QStringList{CTempsweepDlg::MovedText({s.copy()})});
        QCOMPARE(readToolFile(s.copy()), QByteArray("damaged document"));
        QVERIFY(dialog.isVisible());
    }

    // With no autosave at all (or only a running copy's, which is its own
    // work) "Aceptar" says there is none and touches nothing.
    void noAutosaveIsTold()
    {
        Sweep s;
        RunningCopy running(s.locks);
        const QString live = s.autosave(running.pid, QStringLiteral("b2"), "work in progress");
        QVERIFY(s.installComposer(0));
        CTempsweepDlg dialog(s.autosaves, s.documents);
        dialog.show();
        QVERIFY(dialog.Autosaves().isEmpty());
        QCOMPARE(answerEach([&] { pressAceptar(dialog); }, {QMessageBox::Ok}), QStringList{CTempsweepDlg::NoAutosaveText()});
        QCOMPARE(readToolFile(live), QByteArray("work in progress"));
        QVERIFY(!QFile::exists(s.copy()));
        QVERIFY(!QFile::exists(s.record));
        QVERIFY(dialog.isVisible());
    }

    // An autosave whose copy cannot be made is kept, and the user told.
    void failedCopyKeepsAutosave()
    {
        Sweep s;
        const QString autosave = s.autosave(gonePid, QStringLiteral("a1"), "only copy of the work");
        QVERIFY(QDir(s.documents).mkdir(QStringLiteral("emailToPellix.fnk")));
        QVERIFY(s.installComposer(0));
        CTempsweepDlg dialog(s.autosaves, s.documents);
        dialog.show();
        QCOMPARE(answerEach([&] { pressAceptar(dialog); }, {QMessageBox::Ok}),
                 QStringList{CTempsweepDlg::CopyFailedText(s.copy())});
        QCOMPARE(readToolFile(autosave), QByteArray("only copy of the work"));
        QVERIFY(!QFile::exists(s.record));
        QVERIFY(dialog.isVisible());
    }

    // With a composer: No moves the files, sends nothing and says where the
    // copies are; Yes opens the composer on every copy and ends the
    // program; a composer that fails is reported and the window stays.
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
        const QString first = s.autosave(gonePid, QStringLiteral("a1"), "first");
        const QString second = s.autosave(gonePid - 1, QStringLiteral("c3"), "second");
        QVERIFY(s.installComposer(composerExit));
        CTempsweepDlg dialog(s.autosaves, s.documents);
        dialog.show();
        const QStringList told = answerEach([&] { pressAceptar(dialog); },
                                            {send ? QMessageBox::Yes : QMessageBox::No, QMessageBox::Ok});
        QCOMPARE(told.value(0), CTempsweepDlg::AskToSendText());
        QCOMPARE(QSet<QByteArray>({readToolFile(s.copy(0)), readToolFile(s.copy(1))}),
                 QSet<QByteArray>({"first", "second"}));
        QVERIFY(!QFile::exists(first));
        QVERIFY(!QFile::exists(second));
        if (!send) {
            QCOMPARE(told.value(1), CTempsweepDlg::MovedText({s.copy(0), s.copy(1)}));
            QVERIFY(!QFile::exists(s.record));
            QVERIFY(dialog.isVisible());
            return;
        }
        if (composerExit == 0) {
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 60000);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        } else {
            QString failed;
            const WModalAnswer<QMessageBox> answer(pressButton(QMessageBox::Ok, &failed));
            QTRY_VERIFY_WITH_TIMEOUT(answer.seen(), 60000);
            QCOMPARE(failed, CTempsweepDlg::NoMailClientText());
            QVERIFY(dialog.isVisible());
        }
        const QStringList arguments = QString::fromUtf8(readToolFile(s.record)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(arguments, (QStringList{QStringLiteral("--subject"), QStringLiteral("Problem fnk file"),
                                         QStringLiteral("--body"), QStringLiteral("Auto-save fnk causing problems is attached"),
                                         QStringLiteral("--attach"), s.copy(0), QStringLiteral("--attach"), s.copy(1),
                                         CTempsweepDlg::SupportAddress()}));
    }
};

PARLANCE_TEST(tst_Tempsweep)
#include "tst_Tempsweep.moc"
