#include "WTestRegistry.h"

#include "QtSharedMemory.h"
#include "WApplicationRegistry.h"
#include "WBridgeMessage.h"
#include "WBridgeMessenger.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct HostRun
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QMap<QString, QString> values;
    QString error;
    qint64 elapsedMs = 0;
};

} // namespace

// The application object, seen from a host program that creates it: start-up,
// main loop with crash handling, shut-down and the log it leaves.
class tst_Application : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir* m_home = nullptr;

    // A sanitized build runs several times slower (more so on a loaded
    // machine): the bounds below grow with the suite's time scale, as
    // every test's own limit does.
    static int timeScale() { return qMax(1, qEnvironmentVariableIntValue("PARLANCE_TEST_TIME_SCALE")); }
    // Start-up and shut-down end well inside the waits they could get stuck
    // in (the bridge's message after 10 s and restart after 30 s, the symbol
    // server's stop at 15 s).
    static bool quickEnough(const HostRun& run) { return run.elapsedMs < 15000 * timeScale(); }

    HostRun runHost(const QStringList& arguments, const QString& settings = QString())
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Every per-user place lives in this test's own folder.
        env.insert("HOME", m_home->path());
        env.insert("XDG_CONFIG_HOME", m_home->filePath("config"));
        env.insert("XDG_DATA_HOME", m_home->filePath("data"));
        env.insert("XDG_CACHE_HOME", m_home->filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", m_home->filePath("runtime"));
        env.insert("TMPDIR", m_home->filePath("tmp"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LANG", "C.UTF-8");
        env.insert("PARLANCE_HOST_SETTINGS", settings);
        QDir(m_home->path()).mkpath("tmp");
        QDir(m_home->path()).mkpath("runtime");
        QFile::setPermissions(m_home->filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        process.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral(PARLANCE_APPHOST), arguments);
        HostRun run;
        if (!process.waitForFinished(60000 * timeScale())) {
            process.kill();
            process.waitForFinished();
            run.error = "host did not finish";
            return run;
        }
        run.elapsedMs = timer.elapsed();
        run.exitCode = process.exitCode();
        run.exitStatus = process.exitStatus();
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
        for (const QString& line : lines) {
            const int eq = line.indexOf('=');
            if (eq > 0)
                run.values.insert(line.left(eq), line.mid(eq + 1));
        }
        run.error = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    static QStringList logLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    static int queuedMessages()
    {
        QtSharedMemory messenger(QStringLiteral("Linkwell::messenger"));
        if (!messenger.lock(5000))
            return -1;
        int n = -1;
        if (messenger.attach()) {
            n = *static_cast<const qint32*>(messenger.constData());
            messenger.detach();
        }
        messenger.unlock();
        return n;
    }

    static QStringList runningNames()
    {
        QStringList names;
        for (const WApplicationInfo& info : WApplicationRegistry::runningApplications())
            names << info.name();
        return names;
    }

private slots:
    void init() { m_home = new QTemporaryDir; QVERIFY(m_home->isValid()); }
    void cleanup() { delete m_home; m_home = nullptr; }

    void startupRunsInConstructorUnlessGuiProgram_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("constructedStarted");
        QTest::addColumn<QString>("bridgeThread");
        QTest::newRow("no bridge") << 4 << "1" << "0";
        QTest::newRow("with bridge") << 0 << "1" << "1";
        QTest::newRow("gui program") << 5 << "0" << "0";
        QTest::newRow("gui with bridge") << 1 << "0" << "1";
    }
    void startupRunsInConstructorUnlessGuiProgram()
    {
        QFETCH(int, flags);
        QFETCH(QString, constructedStarted);
        QFETCH(QString, bridgeThread);
        const HostRun run = runHost({"state", "Host", "0", "0", QString::number(flags)});
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        QCOMPARE(run.values.value("constructedStarted"), constructedStarted);
        QCOMPARE(run.values.value("startupDone"), QString("1"));
        QCOMPARE(run.values.value("bridgeThread"), bridgeThread);
        // A program with a bridge thread starts the bridge program beside
        // it (none runs in this test's session) and is registered before
        // its start-up ends; the bridge ends by itself once the program has
        // gone.
        QCOMPARE(run.values.value("bridgeAvailable"), bridgeThread);
        QVERIFY2(quickEnough(run), qPrintable(QString::number(run.elapsedMs)));
        QCOMPARE(run.values.value("loop"), QString("0"));
        QCOMPARE(run.values.value("destroyed"), QString("1"));
        QCOMPARE(run.values.value("named"),
                 QString("_settings,_directoryprovider,_resourcecache,_speech,_logger,_iconprovider"));
    }

    void identity()
    {
        const HostRun run = runHost({"state", "Quillpage", "0", "0", "4"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        const QString handle = run.values.value("appHandle");
        QCOMPARE(handle, QString("0x%1").arg(run.values.value("pid").toLongLong(), 8, 16, QLatin1Char('0')));
        QVERIFY(QRegularExpression("^\\{[0-9a-f-]{36}\\}::" + QRegularExpression::escape(handle)
                                   + "::0x[0-9a-f]{8}$")
                    .match(run.values.value("uuid"))
                    .hasMatch());
        QCOMPARE(run.values.value("applicationName"), QString("Quillpage"));
    }

    void services_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("services");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("hasAll");
        QTest::addColumn<QString>("has3");
        QTest::newRow("web service type starts no server") << 1 << 8 << QStringList() << "" << "none" << "0" << "0";
        QTest::newRow("default address and port") << 0 << 8 << QStringList() << "" << "127.0.0.1 16627" << "0" << "0";
        QTest::newRow("sql type, setting port") << 3 << 15 << QStringList() << "/networking/soap-port=9000"
                                                << "127.0.0.1 9000" << "1" << "1";
        QTest::newRow("setting not a number") << 0 << 8 << QStringList() << "/networking/soap-port=abc"
                                              << "127.0.0.1 16627" << "0" << "0";
        QTest::newRow("arguments override, later wins")
            << 0 << 8 << QStringList{"--soap-port=8080", "--soap-bind=127.0.0.2", "--soap-port=8081"}
            << "/networking/soap-port=9000" << "127.0.0.2 8081" << "0" << "0";
        QTest::newRow("argument port not a number") << 0 << 8 << QStringList{"--soap-port=eighty"} << ""
                                                    << "127.0.0.1 0" << "0" << "0";
        QTest::newRow("spell checker only") << 0 << 2 << QStringList() << "" << "none" << "0" << "1";
        QTest::newRow("three of four") << 1 << 7 << QStringList() << "" << "none" << "0" << "1";
    }
    void services()
    {
        QFETCH(int, type);
        QFETCH(int, services);
        QFETCH(QStringList, extra);
        QFETCH(QString, settings);
        QFETCH(QString, server);
        QFETCH(QString, hasAll);
        QFETCH(QString, has3);
        // The server really listens when its port is free; on a port some
        // other program holds (or no port at all) it says it does not.
        bool portFree = false;
        bool portHeld = false;
        if (server != QLatin1String("none")) {
            const QStringList where = server.split(QLatin1Char(' '));
            const int port = where.at(1).toInt();
            QTcpServer probe;
            portFree = port > 0 && probe.listen(QHostAddress(where.at(0)), quint16(port));
            portHeld = port > 0 && !portFree;
        }
        const HostRun run = runHost(QStringList{"state", "Host", QString::number(type), QString::number(services), "5"} + extra,
                                    settings);
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        QCOMPARE(run.values.value("symbolServer"), server);
        const QString running = run.values.value("runningSymbolServer");
        const QString serverError = run.values.value("symbolServerError");
        if (portFree && running == QLatin1String("0")) {
            // Every local program serves on the default port: one of them
            // (a test running beside this one) may take it between the
            // probe and the run. The server must then say exactly that.
            QVERIFY2(serverError.contains(QLatin1String("Address already in use")), qPrintable(serverError));
        } else if (portHeld && running == QLatin1String("1")) {
            // ... or let it go in between: the server then serves, with no
            // error (checked below). Two programs cannot listen on one port
            // at once, so it was free when the server took it.
        } else {
            QCOMPARE(running, QString(portFree ? "1" : "0"));
        }
        QCOMPARE(serverError.isEmpty(), running == QLatin1String("1") || server == QLatin1String("none"));
        QCOMPARE(run.values.value("hasAll"), hasAll);
        QCOMPARE(run.values.value("has3"), has3);
        QVERIFY2(quickEnough(run), qPrintable(QString::number(run.elapsedMs)));
    }

    void engines_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("symboliser");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QStringList>("extra");
        const QString placeholder = "0 Engine not initialised.";
        // A port nothing listens on, for the web service's client to find
        // no server there.
        quint16 closedPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            closedPort = probe.serverPort();
        }
        // Without a bridge thread no bridge is ever available: no client.
        QTest::newRow("bridge") << 2 << "0 Unable to obtain Linkwell client."
                                << "0 Unable to obtain Linkwell client." << QStringList();
        QTest::newRow("web service, no server") << 1 << "0 Soap Fault: "
                                                << "0 Wordlists cannot be reached through the web service"
                                                << QStringList{QStringLiteral("--soap-port=%1").arg(closedPort)};
        // The SQL type symbolises only once its owner has connected to the
        // tables; its wordlists are the disk store's (empty here).
        QTest::newRow("sql") << 3 << "0 Not connected to SQL database" << "1 " << QStringList();
        QTest::newRow("unknown type keeps placeholders") << 9 << placeholder << placeholder << QStringList();
    }
    void engines()
    {
        QFETCH(int, type);
        QFETCH(QString, symboliser);
        QFETCH(QString, store);
        QFETCH(QStringList, extra);
        const QString placeholder = "0 Engine not initialised.";
        const HostRun run = runHost(QStringList{"state", "Host", QString::number(type), "0", "5"} + extra);
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        // Before start-up and after shut-down the placeholders answer.
        QCOMPARE(run.values.value("symboliserAtConstruction"), placeholder);
        QCOMPARE(run.values.value("storeAtConstruction"), placeholder);
        QVERIFY2(run.values.value("symboliser").startsWith(symboliser), qPrintable(run.values.value("symboliser")));
        QVERIFY2(run.values.value("store").startsWith(store), qPrintable(run.values.value("store")));
        QCOMPARE(run.values.value("symboliserAfterShutdown"), placeholder);
        QCOMPARE(run.values.value("storeAfterShutdown"), placeholder);
    }

    void compatibilityFlags_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("flags");
        QTest::newRow("none") << "" << "0";
        QTest::newRow("sapi4") << "/compatibility/nosapi4=1" << "1";
        QTest::newRow("sapi5") << "/compatibility/nosapi5=1" << "2";
        QTest::newRow("nospeech wins") << "/compatibility/nospeech=1;/compatibility/nosapi4=0" << "3";
        QTest::newRow("only 1 counts") << "/compatibility/nosapi4=true;/compatibility/nosapi5=01" << "0";
    }
    void compatibilityFlags()
    {
        QFETCH(QString, settings);
        QFETCH(QString, flags);
        const HostRun run = runHost({"state", "Host", "0", "0", "5"}, settings);
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        QCOMPARE(run.values.value("compatibility"), flags);
    }

    void interfaceLocaleChoosesDialect()
    {
        const HostRun run = runHost({"state", "Host", "0", "0", "5"}, "/system/interfacelocale=Danish");
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        // Read at construction: the first run only stores it.
        const HostRun second = runHost({"state", "Host", "0", "0", "5"});
        QCOMPARE(second.values.value("dialect"), QString("Danish"));
    }

    void defaultLevelsWriteOnlyCritical()
    {
        const HostRun run = runHost({"state", "Host", "0", "0", "4"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        const QStringList lines = logLines(run.values.value("logFile"));
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines)
            QVERIFY2(line.startsWith("CRT:  "), qPrintable(line));
    }

    void verboseArgumentRaisesUnreadableLevels()
    {
        const HostRun run = runHost({"state", "Host", "0", "0", "5", "--very-verbose"},
                                    "/system/loglevels/ALL=x;/system/loglevels/SYSTEM=x");
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        const QStringList lines = logLines(run.values.value("logFile"));
        QVERIFY2(!lines.filter("\"Application loop starting\" in SYSTEM").isEmpty(), qPrintable(lines.join('\n')));
    }

    void exceptionEscapingLoopGivesCrashReport()
    {
        const HostRun run = runHost({"throw", "Host", "0", "0", "4"});
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.values.value("loop"), QString("-1"));
        const QString report = run.error;
        QVERIFY2(report.contains("Crash Type: WBridgeException\n\nCrash information:\n\nThe connection to the "
                                 "Bridge failed with an undefined error. Sorry.\n\n"
                                 "Additional Information:\n\nfirst line\n\n"
                                 "Additional Information:\n\nsecond line\n\nBacktrace:\n\nWHost::thrower\n"),
                 qPrintable(report));
    }

    // A fault inside an event handler: the report is written, the loop
    // answers -1, and the process then ends with that result instead of
    // letting Qt's clean-up walk the abandoned loop (which crashed at times).
    void faultInEventHandlerEndsProcessAfterReport_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("extra");
        QTest::newRow("invalid read") << "crash" << "EXCEPTION_ACCESS_VIOLATION" << "WHost::invalidRead"
                                      << "invalidRead" << QString();
        // abort() (a failed check, an exception nothing caught) ended the
        // program without any report.
        QTest::newRow("abort") << "abort" << "0" << "WHost::stopItself" << "stopItself"
                               << "Additional Information:\n\nThe program stopped itself (signal SIGABRT)";
    }
    // The report's backtrace names the frames the fault left, innermost
    // first, with their functions, source places and modules, under the
    // recorded library calls.
    void faultInEventHandlerEndsProcessAfterReport()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, type);
        QFETCH(QString, recorded);
        QFETCH(QString, function);
        QFETCH(QString, extra);
        for (int attempt = 0; attempt < 3; ++attempt) {
            const HostRun run = runHost({scenario, "Host", "0", "0", "4"});
            QCOMPARE(run.exitStatus, QProcess::NormalExit);
            QCOMPARE(run.exitCode, 255);
            QCOMPARE(run.values.value("loop"), QString("-1"));
            QVERIFY(!run.values.contains("destroyed"));
            QVERIFY2(run.error.contains("Crash Type: WAppCrashException\n\nCrash information:\n\n"
                                        "Exception type: " + type + "\n"),
                     qPrintable(run.error));
            if (!extra.isEmpty())
                QVERIFY2(run.error.contains(extra), qPrintable(run.error));
            QVERIFY2(run.error.contains("Backtrace:\n\n" + recorded + "\n"), qPrintable(run.error));
            QVERIFY2(run.error.contains("\n\n#0 0x"), qPrintable(run.error));
            // The frames: numbered from 0, the host's own function named
            // with its source file and line and its module, and the event
            // loop's caller (the host's main) further out. The compiler may
            // have split the function and moved the path to the fault out
            // of line: the frame then names that part as the symbols do,
            // "[clone .cold]" after the function.
            const QString trace = run.error.mid(run.error.indexOf("Backtrace:"));
            const QRegularExpression own("\n#\\d+ 0x[0-9a-f]+ [^\n]*" + function
                                         + "\\(\\)(?: \\[clone [^\\]\n]+\\])* \\(main\\.cpp:\\d+\\) in parlance-apphost\n");
            QVERIFY2(own.match(trace).hasMatch(), qPrintable(trace));
            QVERIFY2(QRegularExpression("\n#\\d+ 0x[0-9a-f]+ main \\(main\\.cpp:\\d+\\) in parlance-apphost\n")
                         .match(trace).hasMatch(),
                     qPrintable(trace));
            QVERIFY2(QRegularExpression("\n#\\d+ 0x[0-9a-f]+ parlancore::runApplication\\(\\) \\(parlancore\\.cpp:"
                                        "\\d+\\) in libparlancore\\.so")
                         .match(trace).hasMatch(),
                     qPrintable(trace));
        }
    }

    // With a bridge running in the test's session: a second bridge refuses
    // to start; "quit" sent through the messenger by a registered program
    // ends the named program, one from a sender the registry does not know
    // does not; a message to a name no program has is refused; and the
    // bridge, which ignores "quit" itself, ends once its last program left.
    void quitThroughTheBridge()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home->path());
        env.insert("XDG_CONFIG_HOME", m_home->filePath("config"));
        env.insert("XDG_DATA_HOME", m_home->filePath("data"));
        env.insert("XDG_CACHE_HOME", m_home->filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", m_home->filePath("runtime"));
        env.insert("TMPDIR", m_home->filePath("tmp"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QDir(m_home->path()).mkpath("tmp");
        QDir(m_home->path()).mkpath("runtime");
        QFile::setPermissions(m_home->filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // This process reads and writes the same session's segments.
        const QByteArray previousSession = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_home->filePath("runtime").toUtf8());
        auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", previousSession); });

        QProcess bridge;
        bridge.setProcessEnvironment(env);
        bridge.start(QStringLiteral(PARLANCE_LINKWELL));
        QVERIFY(bridge.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT(runningNames().contains("Linkwell"), 60000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(PARLANCE_LINKWELL));
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitCode(), 1);
        QCOMPARE(bridge.state(), QProcess::Running);

        QProcess receiver;
        receiver.setProcessEnvironment(env);
        receiver.start(QStringLiteral(PARLANCE_APPHOST), {"wait", "Receiver", "0", "0", "0"});
        QTRY_VERIFY_WITH_TIMEOUT(runningNames().contains("Receiver"), 60000);
        QString bridgeId;
        for (const WApplicationInfo& info : WApplicationRegistry::runningApplications())
            if (info.name() == QLatin1String("Linkwell"))
                bridgeId = info.uuid();
        QVERIFY(!bridgeId.isEmpty());

        QVERIFY(!WBridgeMessenger::sendMessage(WBridgeMessage("quit"), "Nobody", bridgeId));
        // Not from a stranger ...
        QVERIFY(WBridgeMessenger::sendMessage(WBridgeMessage("quit"), "Receiver", "{00000000-0000-0000-0000-000000000001}::0x00000001::0x00000001"));
        // ... and the bridge does not take "quit" for itself.
        QVERIFY(WBridgeMessenger::sendMessage(WBridgeMessage("quit"), "Linkwell", bridgeId));
        // Both were fetched, and both programs run on.
        QTRY_COMPARE_WITH_TIMEOUT(queuedMessages(), 0, 30000);
        QCOMPARE(bridge.state(), QProcess::Running);
        QCOMPARE(receiver.state(), QProcess::Running);
        // From a registered program: the receiver ends, its loop's result 0.
        QVERIFY(WBridgeMessenger::sendMessage(WBridgeMessage("quit"), "Receiver", bridgeId));
        QVERIFY(receiver.waitForFinished(60000));
        QVERIFY2(receiver.readAllStandardOutput().contains("loop=0\n"), "the receiver ended by its quit");
        // The receiver was the bridge's last program: the bridge ends too.
        QVERIFY(bridge.waitForFinished(60000));
        QCOMPARE(bridge.exitCode(), 0);
        QVERIFY(WApplicationRegistry::runningApplications().isEmpty());
    }

    void bridgeMessages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("loop");
        QTest::newRow("quit ends the loop") << "quit" << "0";
        QTest::newRow("others are ignored") << "reload" << "7";
        QTest::newRow("name is exact") << "Quit" << "7";
    }
    void bridgeMessages()
    {
        QFETCH(QString, name);
        QFETCH(QString, loop);
        const HostRun run = runHost({"message", "Host", "0", "0", "4", name});
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        QCOMPARE(run.values.value("loop"), loop);
    }
};

PARLANCE_TEST(tst_Application)
#include "tst_Application.moc"
