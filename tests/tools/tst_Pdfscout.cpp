// The PDF guide finder: where each button looks for guides, what it tells
// when there are none, and that the chosen guide reaches the reader whole.
#include "WModalAnswer.h"
#include "WTestRegistry.h"
#include "WToolFiles.h"

#include "CPdfscoutDlg.h"
#include "WRegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The tests plant a "Document Path Fixed" value under one or both of these keys. The scheme
// guides' folder is expected to come from this first key when both hold a value.
const QString FolionneKey = QStringLiteral("Software\\Pellix\\Vantrel\\Folionne\\Application");
const QString OlderKey = QStringLiteral("Software\\Pellix\\MQY2000\\Application");

// A machine of its own: the registry, the shared folders and a PATH that
// holds a PDF reader which records the file it was given, or none.
struct Machine {
    // Must stay the first member: programs and record are built from its path, and members are
    // initialised in the order they are declared. It is also destroyed last, so the folder goes
    // only after the destructor body has put the environment back.
    QTemporaryDir root;
    QString programs = root.filePath(QStringLiteral("bin"));
    QString record = root.filePath(QStringLiteral("opened.txt"));
    QByteArray savedPath = qgetenv("PATH");

    Machine()
    {
        QDir().mkpath(programs);
        // The folder replaces PATH instead of being put in front of it, so a reader installed on
        // the host cannot be found. noReader depends on this.
        qputenv("PATH", QFile::encodeName(programs));
        // These variables keep registry values and shared folders under root. Each test therefore
        // builds its Machine before it writes a value, asks for a folder or creates the dialog.
        qputenv("PARLANCE_SYSTEM_CONFIG_DIR", QFile::encodeName(root.filePath(QStringLiteral("machine"))));
        qputenv("PARLANCE_USER_CONFIG_DIR", QFile::encodeName(root.filePath(QStringLiteral("user"))));
        qputenv("PARLANCE_SHARED_ROOT", QFile::encodeName(root.filePath(QStringLiteral("shared"))));
    }
    ~Machine()
    {
        qputenv("PATH", savedPath);
        qunsetenv("PARLANCE_SYSTEM_CONFIG_DIR");
        qunsetenv("PARLANCE_USER_CONFIG_DIR");
        qunsetenv("PARLANCE_SHARED_ROOT");
    }

    bool installReader() const
    {
        // The script prints each argument followed by a bar, so the record shows where arguments
        // end: "a b.pdf" passed whole gives "a b.pdf|", while a split one gives "a|b.pdf|". It
        // needs nothing from the replaced PATH, since /bin/sh is named in full and printf is built
        // into the usual shells. The redirection creates the record, so a missing record means the
        // reader has not run.
        const QString script = programs + QStringLiteral("/xdg-open");
        return writeToolFile(script, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + QFile::encodeName(record) + "'\n")
            && QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// Finds a button by its exact label and returns null when none matches. The tests click the result
// directly, so the two label constants below must equal the dialog's texts.
QPushButton* buttonOf(CPdfscoutDlg& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

const QString SchemeButton = QStringLiteral("Load pdf file from the Picture Access Scheme");
const QString OtherButton = QStringLiteral("Load other Pellix pdf files");

} // namespace

class tst_Pdfscout : public QObject
{
    Q_OBJECT

private slots:
    void schemeGuideFolder_data()
    {
        QTest::addColumn<QString>("folionneDocs");
        QTest::addColumn<QString>("olderDocs");
        QTest::addColumn<QString>("folder");
        // Both paths are set and differ, so the row also proves which key wins.
        QTest::newRow("page-layout program") << "/srv/Vantrel" << "/srv/MQY" << "/srv/Vantrel/FNK PDF";
        // The trailing slash is deliberate: "/srv/MQY/" must give one slash before "Activity Pack
        // PDF", not two.
        QTest::newRow("older writing product only") << "" << "/srv/MQY/" << "/srv/MQY/Activity Pack PDF";
        QTest::newRow("neither") << "" << "" << "";
    }

    void schemeGuideFolder()
    {
        QFETCH(QString, folionneDocs);
        QFETCH(QString, olderDocs);
        QFETCH(QString, folder);
        Machine m;
        // An empty column means the value is not written at all, so the rows exercise a missing
        // value and not an empty one. Each row has a new Machine, so nothing written for an
        // earlier row is found.
        if (!folionneDocs.isEmpty())
            QVERIFY(WRegistryStore::writeString(WRegistryStore::LocalMachine, FolionneKey, "Document Path Fixed",
                                                folionneDocs));
        if (!olderDocs.isEmpty())
            QVERIFY(WRegistryStore::writeString(WRegistryStore::LocalMachine, OlderKey, "Document Path Fixed",
                                                olderDocs));
        QCOMPARE(CPdfscoutDlg::SchemeGuideFolder(), folder);
    }

    // Each button's refusals, after which the finder stays open.
    void nothingToOpen_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no program installed") << SchemeButton << false << CPdfscoutDlg::NothingInstalledText();
        QTest::newRow("no scheme guides") << SchemeButton << true << CPdfscoutDlg::NoSchemePdfsText();
        QTest::newRow("no info.txt among the other guides") << OtherButton << true << CPdfscoutDlg::NoOtherPdfsText();
    }

    void nothingToOpen()
    {
        QFETCH(QString, button);
        QFETCH(bool, installed);
        QFETCH(QString, message);
        Machine m;
        // The reader is present in every row, so the refusal cannot be due to a missing reader,
        // and the absent record checked at the end shows that the guide was never handed over.
        QVERIFY(m.installReader());
        if (installed) {
            // The "docs" folder is named but never created, which is what leaves the scheme button
            // without guides.
            QVERIFY(WRegistryStore::writeString(WRegistryStore::LocalMachine, FolionneKey, "Document Path Fixed",
                                                m.root.filePath("docs")));
            // The other guides' folder is there, without its info.txt.
            QVERIFY(QDir().mkpath(CPdfscoutDlg::OtherGuideFolder()));
        }
        CPdfscoutDlg dialog;
        dialog.show();
        QString told;
        QVERIFY(runAnswering<QMessageBox>([&] { buttonOf(dialog, button)->click(); }, pressButton(QMessageBox::Ok, &told)));
        QCOMPARE(told, message);
        QVERIFY(dialog.isVisible());
        QVERIFY(!QFile::exists(m.record));
    }

    // The open-file dialog starts in the guides' folder and the chosen
    // guide, blanks and all, is handed to the reader as one argument.
    void opensChosenGuide_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("scheme guides") << SchemeButton;
        QTest::newRow("other guides") << OtherButton;
    }

    void opensChosenGuide()
    {
        QFETCH(QString, button);
        Machine m;
        QVERIFY(m.installReader());
        QVERIFY(WRegistryStore::writeString(WRegistryStore::LocalMachine, OlderKey, "Document Path Fixed",
                                            m.root.filePath("mqy")));
        // Asked only after the registry value is written, because the scheme folder is derived
        // from it: here root's "mqy" plus "/Activity Pack PDF".
        const QString folder = button == SchemeButton ? CPdfscoutDlg::SchemeGuideFolder() : CPdfscoutDlg::OtherGuideFolder();
        // Compares two truth values: the ending must be there for the scheme button and absent for
        // the other one, so the two rows cannot end up testing the same folder.
        QCOMPARE(folder.endsWith(QLatin1String("/Activity Pack PDF")), button == SchemeButton);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeToolFile(folder + QStringLiteral("/info.txt"), "guides"));
        // Blanks, a semicolon, "$(...)" and an accented letter would each be altered or split if
        // the path went through a shell or a wrong encoding on its way to the reader.
        const QString guide = folder + QStringLiteral("/Guía del profesor; $(rm).pdf");
        QVERIFY(writeToolFile(guide, "%PDF-1.4"));

        CPdfscoutDlg dialog;
        dialog.show();
        QString startedIn;
        QVERIFY(runAnswering<QFileDialog>([&] { buttonOf(dialog, button)->click(); },
                                          [&](QFileDialog& files) {
                                              // Read before the file is chosen, as choosing may
                                              // move or close the dialog.
                                              startedIn = files.directory().absolutePath();
                                              chooseFile(files, guide);
                                          }));
        QCOMPARE(startedIn, folder);
        // The reader is a separate process, so its record is polled for up to 60 seconds; a file
        // still missing or half written is just tried again. The single bar at the end proves that
        // there was exactly one argument.
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(readToolFile(m.record)), guide + QLatin1Char('|'), 60000);
        QVERIFY(dialog.isVisible());
    }

    // Without a reader the user is told, the guide can still be chosen,
    // and nothing is started.
    void noReader()
    {
        Machine m;
        const QString folder = CPdfscoutDlg::OtherGuideFolder();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeToolFile(folder + QStringLiteral("/info.txt"), "guides"));
        CPdfscoutDlg dialog;
        dialog.show();
        QString told;
        // One click brings up two windows, a message box and the file dialog. This answer is set
        // up before the click and lives to the end of the test, so the box is dealt with while
        // runAnswering waits for the file dialog.
        const WModalAnswer<QMessageBox> noReader(pressButton(QMessageBox::Ok, &told));
        QVERIFY(runAnswering<QFileDialog>([&] { buttonOf(dialog, OtherButton)->click(); },
                                          [](QFileDialog& files) { files.reject(); }));
        QVERIFY(noReader.seen());
        QCOMPARE(told, CPdfscoutDlg::NoReaderText());
    }
};

PARLANCE_TEST(tst_Pdfscout)
#include "tst_Pdfscout.moc"
