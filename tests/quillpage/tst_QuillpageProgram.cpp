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

    QHash<QString, QString> run(const QStringList& arguments, const QString& home, const QString& shots,
                                bool readyExit = false)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "PARLANCE_USER_CONFIG_DIR"})
            environment.remove(QString::fromLatin1(name));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        if (readyExit)
            environment.insert("QUILLPAGE_READY_EXIT", "1");
        else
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
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        seen.insert("stderr", errors);
        if (seen.value("exit") != "0")
            qWarning().noquote() << errors.right(4000);
        return seen;
    }

    // What Qt writes when the end of the program goes wrong: objects that
    // outlive the application object, a thread deleted while it runs.
    static QStringList exitComplaints(const QString& errors)
    {
        static const char* const markers[] = {
            "Destroyed while thread is still running",
            "Must construct a QGuiApplication",
            "Must construct a QApplication",
            "QApplication was not created in the main() thread",
            "Timers cannot be stopped from another thread",
            "QBasicTimer::stop: Failed",
            "QObject::killTimer",
            "QSocketNotifier: Can only be used with threads started with QThread",
        };
        QStringList found;
        for (const char* marker : markers) {
            if (errors.contains(QLatin1String(marker), Qt::CaseInsensitive))
                found << QString::fromLatin1(marker);
        }
        return found;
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

    // The program ends through the application object's own clean-up, which
    // once crashed inside Qt's shutdown: both when it ends as soon as it is
    // ready and after a document was typed, saved and closed.
    void exitsCleanly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("readyExit");
        QTest::newRow("ready, then ended") << QStringList{"nolauncher"} << true;
        QTest::newRow("snippets edition ready, then ended") << QStringList{"--Snippets"} << true;
        QTest::newRow("typed, saved and closed") << QStringList{"nolauncher"} << false;
    }
    void exitsCleanly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, readyExit);
        QTemporaryDir home(QDir::tempPath() + "/quillpage-home-XXXXXX");
        QVERIFY(home.isValid());
        const QHash<QString, QString> seen = run(arguments, home.path(), home.filePath("shots"), readyExit);
        QCOMPARE(seen.value("exit"), QStringLiteral("0"));
        QVERIFY(seen.value("ready_ms").toInt() > 0);
        if (!readyExit)
            QCOMPARE(seen.value("windowsAfterClose"), QStringLiteral("0"));
        const QStringList complaints = exitComplaints(seen.value("stderr"));
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(", ") + "\n" + seen.value("stderr").right(3000)));
    }

    void typeSaveCloseReopen_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("launcher skipped") << QStringList{"nolauncher"};
        QTest::newRow("option in capitals") << QStringList{"-NoLauncher"};
        // The snippets edition never shows the launcher.
        QTest::newRow("snippets edition") << QStringList{"--Snippets"};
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
