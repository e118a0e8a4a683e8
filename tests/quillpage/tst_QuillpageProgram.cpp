#include "WTestRegistry.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program itself, started as a user starts it on a fresh profile:
// it comes up ready for typing, a typed sentence gets its symbols, and the
// document saved, closed and opened again shows the same text.
class tst_QuillpageProgram : public QObject
{
    Q_OBJECT

    QHash<QString, QString> run(const QStringList& arguments, const QString& home, const QString& shots)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "PARLANCE_USER_CONFIG_DIR"})
            environment.remove(QString::fromLatin1(name));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QUILLPAGE_WALKTHROUGH", shots);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUILLPAGE_PROGRAM), arguments);
        if (!process.waitForFinished(240000)) {
            process.kill();
            process.waitForFinished();
        }
        QHash<QString, QString> seen;
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
        for (const QString& line : lines) {
            const int eq = line.indexOf('=');
            if (eq > 0)
                seen.insert(line.left(eq), line.mid(eq + 1));
        }
        seen.insert("exit", QString::number(process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1));
        if (seen.value("exit") != "0")
            qWarning().noquote() << process.readAllStandardError().right(4000);
        return seen;
    }

private slots:
    // The desktop entry beside the program starts this program and names
    // the document types, whose globs are the program's own extensions.
    void desktopEntryBesideTheProgram()
    {
        const QString folder = QFileInfo(QStringLiteral(QUILLPAGE_PROGRAM)).absolutePath();
        QFile desktop(folder + "/quillpage.desktop");
        QVERIFY(desktop.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(desktop.readAll()).split('\n');
        QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
        QHash<QString, QString> entry;
        for (const QString& line : lines) {
            const int eq = line.indexOf('=');
            if (eq > 0)
                entry.insert(line.left(eq), line.mid(eq + 1));
        }
        QCOMPARE(entry.value("Type"), QStringLiteral("Application"));
        QCOMPARE(entry.value("Exec"), QStringLiteral(QUILLPAGE_PROGRAM) + " %f");
        const QString mime = entry.value("MimeType");
        QVERIFY(mime.contains("application/x-quillpage-document"));
        QVERIFY(mime.contains("application/x-quillpage-environment"));

        QFile types(folder + "/quillpage-mime.xml");
        QVERIFY(types.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY(document.setContent(&types));
        QStringList globs;
        const QDomNodeList found = document.elementsByTagName("glob");
        for (int i = 0; i < found.size(); ++i)
            globs << found.at(i).toElement().attribute("pattern");
        QCOMPARE(globs, QStringList({"*.qpdoc", "*.qpe"}));
    }

    void typeSaveCloseReopen_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("launcher skipped") << QStringList{"nolauncher"};
        QTest::newRow("option in capitals") << QStringList{"-NoLauncher"};
        // The launcher shows; the walkthrough chooses the first level.
        QTest::newRow("launcher, first level") << QStringList();
    }
    void typeSaveCloseReopen()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir home(QDir::tempPath() + "/quillpage-home-XXXXXX");
        QVERIFY(home.isValid());
        const QString shots = home.filePath("shots");
        const QHash<QString, QString> seen = run(arguments, home.path(), shots);
        QCOMPARE(seen.value("exit"), QStringLiteral("0"));
        if (arguments.isEmpty())
            QVERIFY(seen.value("launcherButtons").toInt() >= 4);
        QVERIFY(seen.value("ready_ms").toInt() > 0);
        QCOMPARE(seen.value("maximised"), QStringLiteral("1"));
        QCOMPARE(seen.value("environment"), QStringLiteral("1"));
        QCOMPARE(seen.value("focus"), QStringLiteral("WDesktopWidget"));
        // Typed as keys, shown as picwords with symbols.
        QCOMPARE(seen.value("typed"), QStringLiteral("The cat sat on the mat."));
        QVERIFY2(seen.value("typedSymbols").toInt() >= 3, qPrintable(seen.value("typedSymbols")));
        QVERIFY(seen.value("saved").startsWith("1 "));
        QCOMPARE(seen.value("modifiedAfterSave"), QStringLiteral("0"));
        QCOMPARE(seen.value("windowsAfterClose"), QStringLiteral("0"));
        QCOMPARE(seen.value("reopened"), QStringLiteral("1"));
        QCOMPARE(seen.value("reopenedText"), seen.value("typed"));
        QVERIFY(seen.value("reopenedSymbols").toInt() >= 3);
        QVERIFY(QFileInfo(seen.value("saved").mid(2)).size() > 0);
        // The first run wrote the user's defaults.
        QVERIFY(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size() > 1);
    }
};

PARLANCE_TEST(tst_QuillpageProgram)
#include "tst_QuillpageProgram.moc"
