// Teacher or student: decided at start-up by a real open for writing of the
// shared tools folder's "Abbrev.txt"; a student gets the starting documents
// copied into the student folder, every file of them (the copy tells "."
// and ".." by name, not by their place in the folder's listing).
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFolionneApp.h"
#include "CGeneralFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The program's folder in the fixture, whose manifest names the shared
// documents folder "shared" beside it.
QString programWithSharedFolder(WFolionneFixture& fx)
{
    fx.writeFile(QStringLiteral("bin/directories.xml"),
                 "<directories_manifest><directories><Folionne2><SharedDocuments>shared</SharedDocuments>"
                 "</Folionne2></directories></directories_manifest>");
    return fx.root() + QStringLiteral("/bin");
}

QStringList filesBelow(const QString& folder)
{
    QStringList names;
    const QDir root(folder);
    QList<QString> queue{folder};
    while (!queue.isEmpty()) {
        const QDir dir(queue.takeFirst());
        for (const QFileInfo& e : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
            if (e.isDir())
                queue << e.filePath();
            else
                names << root.relativeFilePath(e.filePath());
        }
    }
    names.sort();
    return names;
}

} // namespace

class tst_TeacherMode : public QObject
{
    Q_OBJECT
private slots:
    void abbreviationsFileDecides_data();
    void abbreviationsFileDecides();
    void folderCopyTakesEveryFile();
};

void tst_TeacherMode::abbreviationsFileDecides_data()
{
    QTest::addColumn<QString>("tools");   // what the tools folder holds
    QTest::addColumn<int>("mode");
    QTest::newRow("no abbreviations file: student") << "" << 2;
    QTest::newRow("a file that opens for writing: teacher") << "Abbrev.txt" << 1;
    QTest::newRow("found in any letter case") << "ABBREV.TXT" << 1;
    // A name that exists but cannot be opened for writing (here a folder,
    // which no one can write as a file).
    QTest::newRow("a folder of that name: student") << "Abbrev.txt/" << 2;
}

void tst_TeacherMode::abbreviationsFileDecides()
{
    QFETCH(QString, tools);
    QFETCH(int, mode);
    WFolionneFixture fx;
    const QString program = programWithSharedFolder(fx);
    const QString toolsFolder = QStringLiteral("bin/shared/Archivos de herramientas/");
    QDir().mkpath(fx.root() + QLatin1Char('/') + toolsFolder);
    QString abbreviations;
    if (tools.endsWith(QLatin1Char('/')))
        QDir().mkpath(fx.root() + QLatin1Char('/') + toolsFolder + tools);
    else if (!tools.isEmpty())
        abbreviations = fx.writeFile(toolsFolder + tools, "Sr.\r\nSra.\r\n");
    fx.writeFile(QStringLiteral("bin/shared/Documentos de Folionne/Documentos para empezar/Lección 1.fnk"), "uno");
    const QString student = fx.root() + QStringLiteral("/student");
    QFile ini(fx.root() + QStringLiteral("/Folionne.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(("[Application]\nStudentPath=" + student + "\n").toUtf8());
    ini.close();

    CFolionneApp app({QStringLiteral("folionne")});
    app.SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
    app.SetProgramFolder(program);
    app.SetShowSplash(false);
    QVERIFY(app.InitInstance());
    QCOMPARE(CAppContext::app().teacherMode, mode);
    app.ExitInstance();

    // The test opens nothing it does not leave as it was.
    if (!abbreviations.isEmpty())
        QCOMPARE(WFolionneFixture::readFile(abbreviations), QByteArray("Sr.\r\nSra.\r\n"));
    QCOMPARE(QFileInfo::exists(student + QStringLiteral("/Documentos para empezar/Lección 1.fnk")), mode == 2);
}

void tst_TeacherMode::folderCopyTakesEveryFile()
{
    WFolionneFixture fx;
    // "!" sorts before every letter: a copy that drops the first entry of
    // a listing without "." and ".." loses this file.
    fx.writeFile(QStringLiteral("from/!primero.fnk"), "1");
    fx.writeFile(QStringLiteral("from/b.fnk"), "2");
    fx.writeFile(QStringLiteral("from/.oculto"), "3");
    fx.writeFile(QStringLiteral("from/sub/c.fnk"), "4");
    fx.writeFile(QStringLiteral("from/.svn/entries"), "5");
    fx.writeFile(QStringLiteral("to/b.fnk"), "old");
    // A linked folder that leads back up the tree is not followed.
    QVERIFY(QFile::link(fx.root() + QStringLiteral("/from"), fx.root() + QStringLiteral("/from/sub/loop")));

    QVERIFY(CGeneralFunctions::CopyFolderFiles(fx.root() + QStringLiteral("/from"), fx.root() + QStringLiteral("/to"), true));
    QCOMPARE(filesBelow(fx.root() + QStringLiteral("/to")),
             (QStringList{QStringLiteral("!primero.fnk"), QStringLiteral(".oculto"), QStringLiteral("b.fnk"),
                          QStringLiteral("sub/c.fnk")}));
    QCOMPARE(WFolionneFixture::readFile(fx.root() + QStringLiteral("/to/b.fnk")), QByteArray("2"));
    QVERIFY(!(QFile::permissions(fx.root() + QStringLiteral("/to/sub/c.fnk")) & QFileDevice::WriteOwner));

    // Copied again over its read-only copies, writable this time.
    QVERIFY(CGeneralFunctions::CopyFolderFiles(fx.root() + QStringLiteral("/from"), fx.root() + QStringLiteral("/to"), false));
    QVERIFY(QFile::permissions(fx.root() + QStringLiteral("/to/sub/c.fnk")) & QFileDevice::WriteOwner);
    QVERIFY(!CGeneralFunctions::CopyFolderFiles(fx.root() + QStringLiteral("/missing"), fx.root() + QStringLiteral("/to2"), false));
}

PARLANCE_TEST(tst_TeacherMode)
#include "tst_TeacherMode.moc"
