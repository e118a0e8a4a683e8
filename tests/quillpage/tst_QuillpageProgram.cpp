#include "WTestRegistry.h"

#include "WCustomInterfaceInfo.h"
#include "WLauncherTestFixture.h"
#include "WSymLauncher.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The program itself, started as a user starts it on a fresh profile:
// it comes up ready for typing, a typed sentence gets its symbols, and the
// document saved, closed and opened again shows the same text.
class tst_QuillpageProgram : public QObject
{
    Q_OBJECT

    // The environment of a run on the given home folder.
    static QProcessEnvironment runEnvironment(const QString& home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "PARLANCE_USER_CONFIG_DIR",
                                 "QUILLPAGE_READY_EXIT", "QUILLPAGE_WALKTHROUGH", "QUILLPAGE_RECOVER",
                                 "QUILLPAGE_AUTOSAVE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        return environment;
    }

    QTemporaryDir m_namedHome{QDir::tempPath() + "/quillpage-home-XXXXXX"};
    QString m_namedDocument;
    QString m_namedText;

    // Runs the program: with readyExit it ends as soon as it is ready (the
    // launcher, if shown, still gets its first level chosen when shots is
    // given); otherwise the whole walkthrough runs.
    QHash<QString, QString> run(const QStringList& arguments, const QString& home, const QString& shots,
                                bool readyExit = false, const QHash<QString, QString>& extra = {},
                                const QString& workingFolder = QString())
    {
        QProcess process;
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        QProcessEnvironment environment = runEnvironment(home);
        if (readyExit)
            environment.insert("QUILLPAGE_READY_EXIT", "1");
        if (!readyExit || !shots.isEmpty())
            environment.insert("QUILLPAGE_WALKTHROUGH", shots);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            environment.insert(it.key(), it.value());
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

    // A document with the walkthrough's sentence, typed and saved by a run
    // through the launcher's first level on the given home folder; empty
    // when that run failed.
    QString writeDocument(const QString& home, QString* typed)
    {
        const QHash<QString, QString> seen = run({}, home, home + "/first-run");
        const QString saved = seen.value("saved");
        if (seen.value("exit") != "0" || !saved.startsWith("1 "))
            return QString();
        *typed = seen.value("typed");
        return saved.mid(2);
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
        const QHash<QString, QString> seen = run(arguments, home.path(), readyExit ? QString() : home.filePath("shots"),
                                                 readyExit);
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
        QTest::addColumn<QString>("mode");
        // The interface the window came up with: the tool bar of an
        // interface file, or the built-in ones ("Designer" is one of them).
        QTest::addColumn<QString>("toolBar");
        // Skipping the launcher goes into environment design without
        // interface files, through the designer's start-up dialog.
        QTest::newRow("launcher skipped") << QStringList{"nolauncher"} << "design" << "Designer";
        QTest::newRow("option in capitals") << QStringList{"-NoLauncher"} << "design" << "Designer";
        // The snippets edition never shows the launcher and writes with the
        // document interface.
        QTest::newRow("snippets edition") << QStringList{"--Snippets"} << "use" << "interface_user.wi";
        // The launcher shows; the walkthrough chooses the first level.
        QTest::newRow("launcher, first level") << QStringList() << "use" << "inter_1.wi";
    }
    void typeSaveCloseReopen()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mode);
        QFETCH(QString, toolBar);
        QTemporaryDir home(QDir::tempPath() + "/quillpage-home-XXXXXX");
        QVERIFY(home.isValid());
        const QString shots = home.filePath("shots");
        const QHash<QString, QString> seen = run(arguments, home.path(), shots);
        QCOMPARE(seen.value("exit"), QStringLiteral("0"));
        QCOMPARE(seen.value("mode"), mode);
        QCOMPARE(seen.contains("designerStartup"), mode == QLatin1String("design"));
        QVERIFY2(seen.value("toolBars").contains(toolBar), qPrintable(seen.value("toolBars")));
        QCOMPARE(seen.contains("launcherShown"), arguments.isEmpty());
        QCOMPARE(seen.value("panels"), QStringLiteral("chooser,browser"));
        if (arguments.isEmpty())
            QVERIFY(seen.value("launcherButtons").toInt() >= 4);
        QVERIFY(seen.value("ready_ms").toInt() > 0);
        QCOMPARE(seen.value("maximised"), QStringLiteral("1"));
        QCOMPARE(seen.value("environment"), QStringLiteral("1"));
        QCOMPARE(seen.value("focus"), QStringLiteral("WDesktopWidget"));
        // Typed as keys, shown as picwords with symbols.
        QCOMPARE(seen.value("typed"), QStringLiteral("The cat sat on the mat."));
        QVERIFY2(seen.value("typedSymbols").toInt() >= 3, qPrintable(seen.value("typedSymbols")));
        // The speller panel beside the dock, walking a misspelt word (its
        // suggestions depend on a dictionary for the system's language).
        QCOMPARE(seen.value("panelsWithSpeller"), QStringLiteral("chooser,browser,speller"));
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

    // A desktop shortcut of a customised interface starts the program with
    // "-interface n -key k": the launcher is never shown, the button's
    // interface runs and the environment or document it names is opened.
    void shortcutStartsItsInterface()
    {
        QTemporaryDir home(QDir::tempPath() + "/quillpage-home-XXXXXX");
        QVERIFY(home.isValid());
        WLauncherTestFixture fixture;
        QString typed;
        const QString document = writeDocument(home.path(), &typed);
        QVERIFY(!document.isEmpty());
        QVERIFY(!typed.isEmpty());

        // The same launcher settings as the program's (the shared folders
        // of this test program are handed down to it).
        WSymLauncher launcher;
        launcher.setCustomInterfaces({WCustomInterfaceInfo("inter_2.wi", "Plain", QString()),
                                      WCustomInterfaceInfo("inter_3.wi", "Story", QString(), document)});
        const QString key = launcher.launcherKey();
        QCOMPARE(key.size(), 32);

        const QHash<QString, QString> seen = run({"-interface", "2", "-Key", key}, home.path(), QString(), true);
        QCOMPARE(seen.value("exit"), QStringLiteral("0"));
        QVERIFY(!seen.contains("launcherShown"));
        QCOMPARE(seen.value("mode"), QStringLiteral("use"));
        QCOMPARE(seen.value("textAtReady"), typed);
    }

    // A document named on the command line is the one the window shows once
    // the launcher's level is chosen: a double-click in a file manager hands
    // the path alone (the desktop entry's "%f"), a shortcut names it with
    // "-open", perhaps by its name in the working folder.
    void documentNamedOnTheCommandLineOpens_data()
    {
        // "@" stands for the document's path, "@name" for its name alone.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("the path alone") << QStringList{"@"};
        QTest::newRow("-open and the path") << QStringList{"-open", "@"};
        QTest::newRow("-open and a name in the working folder") << QStringList{"-OPEN", "@name"};
    }
    void documentNamedOnTheCommandLineOpens()
    {
        QFETCH(QStringList, arguments);
        // One document, written once, serves every row.
        QVERIFY(m_namedHome.isValid());
        if (m_namedDocument.isEmpty())
            m_namedDocument = writeDocument(m_namedHome.path(), &m_namedText);
        QVERIFY(!m_namedDocument.isEmpty());
        arguments.replaceInStrings(QRegularExpression("^@$"), m_namedDocument);
        arguments.replaceInStrings(QRegularExpression("^@name$"), QFileInfo(m_namedDocument).fileName());
        const QHash<QString, QString> seen = run(arguments, m_namedHome.path(), m_namedHome.filePath("opened"), true,
                                                 {}, QFileInfo(m_namedDocument).absolutePath());
        QCOMPARE(seen.value("exit"), QStringLiteral("0"));
        QVERIFY(seen.contains("launcherShown"));
        QCOMPARE(seen.value("textAtReady"), m_namedText);
    }

    // After a run that did not end, the next start offers the auto-saved
    // work: "Yes" opens it with its content, "No" forgets it.
    void recoveryOffered_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("yes") << "yes";
        QTest::newRow("no") << "no";
    }
    void recoveryOffered()
    {
        QFETCH(QString, answer);
        QTemporaryDir home(QDir::tempPath() + "/quillpage-home-XXXXXX");
        QVERIFY(home.isValid());
        WLauncherTestFixture fixture;
        QString typed;
        const QString document = writeDocument(home.path(), &typed);
        QVERIFY(!document.isEmpty());

        // A run killed once it is ready leaves its settings marked as not
        // shut down cleanly.
        QString recoveryFile;
        {
            QProcess process;
            QProcessEnvironment environment = runEnvironment(home.path());
            environment.insert("QUILLPAGE_WALKTHROUGH", home.filePath("killed-run"));
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(QUILLPAGE_PROGRAM), QStringList());
            QByteArray output;
            // Ready, and the recovery file's name printed after it.
            while (!output.contains("\nmode=") && process.waitForReadyRead(120000))
                output += process.readAllStandardOutput();
            process.kill();
            process.waitForFinished();
            for (const QByteArray& line : output.split('\n')) {
                if (line.startsWith("recoveryFile="))
                    recoveryFile = QString::fromUtf8(line.mid(13));
            }
        }
        QVERIFY(!recoveryFile.isEmpty());
        // What the auto-save would have left: the typed document.
        QFile::remove(recoveryFile);
        QVERIFY(QFile::copy(document, recoveryFile));

        const QHash<QString, QString> seen =
            run({}, home.path(), home.filePath("recovery-run"), true, {{"QUILLPAGE_RECOVER", answer}});
        QCOMPARE(seen.value("exit"), QStringLiteral("0"));
        QCOMPARE(seen.value("recoveryAsked"), QStringLiteral("1"));
        QCOMPARE(seen.value("mode"), QStringLiteral("use"));
        if (answer == QLatin1String("yes")) {
            QCOMPARE(seen.value("textAtReady"), typed);
        } else {
            QVERIFY(seen.value("textAtReady") != typed);
            QVERIFY(!QFileInfo::exists(recoveryFile));
        }
    }

    // Auto-save every second while a sentence is typed; the program is then
    // killed, as a crash or a power cut ends it. The next start offers the
    // auto-saved work and "Yes" brings the sentence back.
    void autoSavedWorkSurvivesAKill()
    {
        QTemporaryDir home(QDir::tempPath() + "/quillpage-home-XXXXXX");
        QVERIFY(home.isValid());
        WLauncherTestFixture fixture;
        QString autoSaved;
        QString typed;
        {
            QProcess process;
            QProcessEnvironment environment = runEnvironment(home.path());
            environment.insert("QUILLPAGE_WALKTHROUGH", home.filePath("auto-save-run"));
            environment.insert("QUILLPAGE_AUTOSAVE", "1");
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(QUILLPAGE_PROGRAM), QStringList());
            QByteArray output;
            while (!output.contains("autoSaved=") && process.waitForReadyRead(240000))
                output += process.readAllStandardOutput();
            // Wait for the whole line.
            while (!output.mid(output.indexOf("autoSaved=")).contains('\n') && process.waitForReadyRead(10000))
                output += process.readAllStandardOutput();
            QCOMPARE(process.state(), QProcess::Running);
            process.kill();
            QVERIFY(process.waitForFinished());
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
            for (const QByteArray& line : output.split('\n')) {
                if (line.startsWith("autoSaved="))
                    autoSaved = QString::fromUtf8(line.mid(10));
                else if (line.startsWith("typed="))
                    typed = QString::fromUtf8(line.mid(6));
            }
        }
        QCOMPARE(typed, QStringLiteral("The cat sat on the mat."));
        QVERIFY2(!autoSaved.isEmpty(), "the killed run auto-saved its work");
        QVERIFY(QFileInfo(autoSaved).size() > 0);

        const QHash<QString, QString> seen =
            run({}, home.path(), home.filePath("recovery-run"), true, {{"QUILLPAGE_RECOVER", "yes"}});
        QCOMPARE(seen.value("exit"), QStringLiteral("0"));
        QCOMPARE(seen.value("recoveryAsked"), QStringLiteral("1"));
        QCOMPARE(seen.value("recoveryQuestion"),
                 QStringLiteral("Quillpage has detected that it did not close properly the last time it was run. "
                                "Would you like to try and recover your work?"));
        QCOMPARE(seen.value("mode"), QStringLiteral("use"));
        QCOMPARE(seen.value("textAtReady"), typed);
    }
};

PARLANCE_TEST(tst_QuillpageProgram)
#include "tst_QuillpageProgram.moc"
