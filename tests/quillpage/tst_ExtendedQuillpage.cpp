/*
 * Tests the snippets edition from outside and inside: one test runs the whole program as a child
 * process, the other calls exportInformationFile() on a table of paths. The child gets a home
 * folder of its own and reports the saved document on standard output; the test turns that path
 * into the information file's path and reads it.
 */
#include "WTestRegistry.h"

#include "ExtendedQuillpage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The snippets edition: its export information file beside a document,
// and the program started as that edition.
class tst_ExtendedQuillpage : public QObject
{
    Q_OBJECT
private slots:
    void snippetsEditionKeepsExportInformation()
    {
        // Removed with its contents when this goes out of scope, so the saved files must be read
        // within this function.
        QTemporaryDir home(QDir::tempPath() + "/quillpage-snippets-XXXXXX");
        QVERIFY(home.isValid());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        // Set XDG variables would override the folders derived from HOME and lead the child out of
        // the temporary home.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "PARLANCE_USER_CONFIG_DIR"})
            environment.remove(QString::fromLatin1(name));
        environment.insert("PARLANCE_SHARED_ROOT", home.filePath("shared"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QUILLPAGE_WALKTHROUGH", home.filePath("shots"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUILLPAGE_PROGRAM), {QStringLiteral("snippets")});
        // Waits up to four minutes. After kill() a second wait lets the process end before its
        // output is read.
        if (!process.waitForFinished(240000)) {
            process.kill();
            process.waitForFinished();
        }
        QString saved;
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
        // "saved=1 /x/story.abc" leaves "1 /x/story.abc"; the check below wants the leading "1 ",
        // and mid(2) then yields the path. The last such line wins.
        for (const QString& line : lines)
            if (line.startsWith("saved="))
                saved = line.mid(6);
        // A failing program's own words (a sanitizer's report among them).
        QVERIFY2(process.exitCode() == 0,
                 qPrintable(QStringLiteral("exit code %1:\n").arg(process.exitCode())
                            + QString::fromUtf8(process.readAllStandardError()).right(4000)));
        QVERIFY2(saved.startsWith("1 "), qPrintable(saved));
        // Saving wrote the export information beside the document.
        const QString information = ExtendedQuillpage::exportInformationFile(saved.mid(2));
        QFile file(information);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(information));
        QVERIFY(file.readAll().contains("<imagewidth>1000</imagewidth>"));
    }

    void exportInformationFile_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("information");
        QTest::newRow("one suffix") << "/work/story.abc" << "/work/story.exportinfo";
        // Only the part after the last dot is replaced, so "a.b" survives.
        QTest::newRow("dots in the name") << "/work/a.b.c" << "/work/a.b.exportinfo";
        QTest::newRow("no suffix") << "/work/notes" << "/work/notesexportinfo";
    }
    void exportInformationFile()
    {
        QFETCH(QString, document);
        QFETCH(QString, information);
        QCOMPARE(ExtendedQuillpage::exportInformationFile(document), information);
    }
};

PARLANCE_TEST(tst_ExtendedQuillpage)
#include "tst_ExtendedQuillpage.moc"
