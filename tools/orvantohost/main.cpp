// orvantohost: the symbolisation web service as a program of its own. It
// serves the service's operations on one address and port with a pool of
// threads, symbolising in-process from the symbol databases (or from the
// symbol tables of the service's MariaDB database), and checks every
// caller's account against that database.

#include "WInternalSymboliser.h"
#include "WOrvantoHost.h"
#include "WOrvantoServiceLog.h"
#include "WSdbSymboliser.h"
#include "WSqlConnectionSettings.h"
#include "WSqlDatabaseManager.h"
#include "WSqlSymboliser.h"
#include "WSqlTableModel.h"
#include "WSqlWebServiceStatLogger.h"
#include "WSymbolDatabaseManager.h"
#include "WSymboliserAccess.h"
#include "WWebServiceAuthProvider.h"
#include "WUserFolders.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {
// A signal handler is passed nothing but the signal number, so it finds the host through this
// pointer. It owns nothing, and is set only while the host in main is ready to run or running; a
// signal at another time finds null and does nothing.
WOrvantoHost* s_host = nullptr;

void stopOnSignal(int)
{
    if (s_host)
        s_host->stop();
}

// A password from NAME or NAME_FILE in the environment, else from the file
// an option names; the file must be the user's own, readable by no one else.
QString password(const char* variable, const QString& file, QString& error)
{
    // A file named by an option wins, and the environment is looked at only without one. Failure
    // is reported through error, which callers test instead of the returned text.
    if (!file.isEmpty())
        return WSqlConnectionSettings::readPasswordFile(file, &error);
    return WSqlConnectionSettings::passwordFromEnvironment(variable, &error);
}
} // namespace

int main(int argc, char** argv)
{
    WUserFolders::keepTemporaryFilesPrivate();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvantohost"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves the symbolisation web service. Account keys are checked against the ws_users table of the "
        "database; the database password comes from --db-password-file or the environment variable "
        "ORVANTO_DB_PASSWORD (or ORVANTO_DB_PASSWORD_FILE), never from the command line."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port (default 16627; 0 picks one)."),
                                  QStringLiteral("port"), QStringLiteral("16627"));
    const QCommandLineOption bind(QStringLiteral("bind"),
                                  QStringLiteral("Address to listen on (default 127.0.0.1; 0.0.0.0 for all)."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption threads(QStringLiteral("threads"),
                                     QStringLiteral("Serving threads (default: one per processor)."),
                                     QStringLiteral("count"), QStringLiteral("0"));
    // The default is the folder "sdb" beside the program. applicationDirPath needs the
    // QCoreApplication object, so the options have to be built after it.
    const QCommandLineOption sdb(QStringLiteral("sdb"), QStringLiteral("Folder of the symbol databases."),
                                 QStringLiteral("folder"),
                                 QCoreApplication::applicationDirPath() + QStringLiteral("/sdb"));
    // There is no default here, because the presence of this option is itself a switch: without it
    // neither accounts nor statistics are connected, and the other database options have no
    // effect.
    const QCommandLineOption dbHost(QStringLiteral("db-host"),
                                    QStringLiteral("MariaDB server: host, host:port or the path of its socket."),
                                    QStringLiteral("host"));
    const QCommandLineOption dbUser(QStringLiteral("db-user"), QStringLiteral("Account reader (default symread)."),
                                    QStringLiteral("user"), QStringLiteral("symread"));
    const QCommandLineOption dbName(QStringLiteral("db-name"),
                                    QStringLiteral("Database of the accounts (default orbwick_symbols)."),
                                    QStringLiteral("name"), QStringLiteral("orbwick_symbols"));
    const QCommandLineOption dbPasswordFile(QStringLiteral("db-password-file"),
                                            QStringLiteral("File whose first line is the password (mode 0600)."),
                                            QStringLiteral("file"));
    const QCommandLineOption statsUser(QStringLiteral("stats-user"),
                                       QStringLiteral("Statistics writer (default orvanto_stats); its password "
                                                      "comes from --stats-password-file or ORVANTO_STATS_PASSWORD "
                                                      "(or ORVANTO_STATS_PASSWORD_FILE)."),
                                       QStringLiteral("user"), QStringLiteral("orvanto_stats"));
    const QCommandLineOption statsName(QStringLiteral("stats-name"),
                                       QStringLiteral("Database of the statistics (default orvanto_stats)."),
                                       QStringLiteral("name"), QStringLiteral("orvanto_stats"));
    const QCommandLineOption statsPasswordFile(QStringLiteral("stats-password-file"),
                                               QStringLiteral("File whose first line is the statistics "
                                                              "password (mode 0600)."),
                                               QStringLiteral("file"));
    const QCommandLineOption statsInterval(QStringLiteral("stats-interval"),
                                           QStringLiteral("Seconds between two writes of the statistics "
                                                          "(default 30)."),
                                           QStringLiteral("seconds"), QStringLiteral("30"));
    const QCommandLineOption noStats(QStringLiteral("no-stats"), QStringLiteral("Record no statistics."));
    const QCommandLineOption symbolTables(QStringLiteral("symbol-tables"),
                                          QStringLiteral("Symbolise from the symbol tables of the accounts' "
                                                         "database (read as --db-user) instead of the symbol "
                                                         "databases of --sdb."));
    const QCommandLineOption trustLoopback(QStringLiteral("trust-loopback"),
                                           QStringLiteral("Serve callers on 127.0.0.1 without an account check. A "
                                                          "request that names a forwarded client is judged by that "
                                                          "client, and only when a --trusted-proxy sent it."));
    const QCommandLineOption trustedProxy(QStringLiteral("trusted-proxy"),
                                          QStringLiteral("A proxy (address or network, e.g. 127.0.0.1 or "
                                                         "10.0.0.0/8) whose X-Forwarded-For client address is "
                                                         "believed; may be given more than once."),
                                          QStringLiteral("network"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("File the service's log is appended to (default: standard error): "
                                                "one line for each refused or failed request, with the caller's "
                                                "address."),
                                 QStringLiteral("file"));
    // The help text and the default value both come from the host's own constant, so they cannot
    // drift apart.
    const QCommandLineOption maxRequest(QStringLiteral("max-request-kb"),
                                        QStringLiteral("The largest request taken, in kilobytes (default %1); a "
                                                       "larger one is answered with the fault \"Request too large\".")
                                            .arg(WOrvantoHost::kDefaultMaxRequestBytes / 1024),
                                        QStringLiteral("kb"),
                                        QString::number(WOrvantoHost::kDefaultMaxRequestBytes / 1024));
    parser.addOptions({port, bind, threads, sdb, dbHost, dbUser, dbName, dbPasswordFile, statsUser, statsName,
                       statsPasswordFile, statsInterval, noStats, symbolTables, trustLoopback, trustedProxy, log,
                       maxRequest});
    // On --help or an unknown option this call ends the program itself, so nothing that has to be
    // closed again may be opened before it.
    parser.process(app);

    // Shared by the number checks below; each toInt overwrites it, so it has to be tested before
    // the next conversion.
    bool ok = false;
    WOrvantoHost::Options options;
    options.port = parser.value(port).toInt(&ok, 10);
    // Port 0 is allowed and lets the system pick one. Exit code 2 is returned for settings that
    // cannot be used, 1 when a part of the service fails to start.
    if (!ok || options.port < 0 || options.port > 65535) {
        err << "orvantohost: --port takes a number from 0 to 65535" << Qt::endl;
        return 2;
    }
    options.bindAddress = parser.value(bind);
    options.threads = parser.value(threads).toInt(&ok, 10);
    if (!ok || options.threads < 0 || options.threads > 1024) {
        err << "orvantohost: --threads takes a number from 0 to 1024" << Qt::endl;
        return 2;
    }

    const int kilobytes = parser.value(maxRequest).toInt(&ok, 10);
    // The upper bound also keeps the multiplication below within an int: 65536 kilobytes are
    // 67108864 bytes.
    if (!ok || kilobytes < 1 || kilobytes > 64 * 1024) {
        err << "orvantohost: --max-request-kb takes a number from 1 to 65536" << Qt::endl;
        return 2;
    }
    options.maxRequestBytes = kilobytes * 1024;
    if (parser.isSet(log)) {
        QString error;
        // A log file that cannot be opened stops the start; the host does not fall back to
        // standard error, where the messages might go unseen.
        if (!WOrvantoServiceLog::openFile(parser.value(log), error)) {
            err << "orvantohost: " << error << Qt::endl;
            return 2;
        }
    } else {
        WOrvantoServiceLog::setStream(stderr);
    }
    // Every caller's connection is an open file: as many as the system
    // lets this process have.
    rlimit files{};
    // A process may raise its soft limit as far as the hard one without special rights: with 1024
    // and 4096 it ends up at 4096. If either call fails the host carries on with the limit it has,
    // so this is no condition for starting.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    options.callers.trustLoopback = parser.isSet(trustLoopback);
    for (const QString& text : parser.values(trustedProxy)) {
        // One entry that cannot be parsed ends the start, so the host does not run with only part
        // of the proxies it was given.
        WOrvantoCallerPolicy::Network network;
        if (!WOrvantoCallerPolicy::parseNetwork(text, network)) {
            err << "orvantohost: --trusted-proxy takes an address or a network, not " << text << Qt::endl;
            return 2;
        }
        options.callers.trustedProxies.append(network);
    }

    // Stays empty without --db-host. Otherwise it is used twice, for the symbol tables and for the
    // account check, as both read the same database under the same user.
    QString secret;
    if (parser.isSet(dbHost)) {
        QString error;
        secret = password("ORVANTO_DB_PASSWORD", parser.value(dbPasswordFile), error);
        if (!error.isEmpty()) {
            err << "orvantohost: " << error << Qt::endl;
            return 2;
        }
    } else if (parser.isSet(symbolTables)) {
        // The tables live in the accounts' database, so the option means nothing without a server.
        // Refusing it here lets the code below use the host name and the password without asking
        // again.
        err << "orvantohost: --symbol-tables needs --db-host" << Qt::endl;
        return 2;
    }

    // Owns the symboliser until main returns. It is declared before the host, and locals are
    // destroyed in reverse order, so the host goes first and the symboliser it serves from is
    // still there until then.
    std::unique_ptr<WInternalSymboliser> symboliser;
    if (parser.isSet(symbolTables)) {
        // The symbol tables are read whole at the first request that needs
        // them; the ones every request needs are read now, so that a server
        // that cannot give them stops the host at once, with the reason.
        WSqlDatabaseManager& tables = WSqlDatabaseManager::mgr();
        // A failed connection ends the start here, unlike that of the account database further
        // down, which gives just a warning.
        if (!tables.db_connect(parser.value(dbHost), parser.value(dbUser), secret, parser.value(dbName))) {
            err << "orvantohost: the symbol tables cannot be read: " << tables.lastError() << Qt::endl;
            return 1;
        }
        for (const QString& name : {QStringLiteral("symbols"), QStringLiteral("sets")}) {
            const WSqlTableModel* table = tables.loadTable(name);
            // A null table has no error text of its own, so the message then takes the manager's.
            // The null test has to come first, here and in the message, because lastError is
            // called through the pointer.
            if (!table || !table->lastError().isEmpty()) {
                err << "orvantohost: the symbol table " << name << " cannot be read: "
                    << (table ? table->lastError() : tables.lastError()) << Qt::endl;
                return 1;
            }
        }
        symboliser = std::make_unique<WSqlSymboliser>();
    } else {
        // The folder can be set only through the concrete type, so that happens before the object
        // moves into the base pointer; after the move, files is null. The absolute path keeps a
        // relative --sdb pointing at the same folder if the working directory changes later.
        auto files = std::make_unique<WSdbSymboliser>();
        files->databaseManager()->setDatabaseFolder(QDir(parser.value(sdb)).absolutePath());
        symboliser = std::move(files);
    }
    // Comes after the choice of source, since the symboliser must know its folder or have its
    // tables connected before it starts.
    if (!symboliser->initialize()) {
        err << "orvantohost: the symboliser could not start" << Qt::endl;
        return 1;
    }
    // A plain pointer is handed over while the unique_ptr keeps ownership. It is taken back once
    // serving has ended, because it must not be used after the symboliser is gone.
    WSymboliserAccess::setSymboliserOverride(symboliser.get());

    if (parser.isSet(dbHost)) {
        QString error;
        // An unreachable server does not stop the host: it starts and refuses requests until the
        // accounts can be read. A database that comes up later than this program is therefore no
        // reason to restart it.
        if (!WWebServiceAuthProvider::instance().initialize(parser.value(dbHost), parser.value(dbUser), secret,
                                                            parser.value(dbName)))
            err << "orvantohost: the account database cannot be reached now; requests are refused until it can"
                << Qt::endl;
        if (!parser.isSet(noStats)) {
            const QString statsSecret =
                password("ORVANTO_STATS_PASSWORD", parser.value(statsPasswordFile), error);
            // The interval is parsed and checked just when statistics are on, so a wrong value
            // goes unnoticed with --no-stats or without --db-host.
            const int seconds = parser.value(statsInterval).toInt(&ok, 10);
            if (!error.isEmpty() || !ok || seconds < 1 || seconds > 3600) {
                // One message covers both causes. An error with the password is shown first, and
                // the text about the interval appears only when there was none.
                err << "orvantohost: "
                    << (error.isEmpty() ? QStringLiteral("--stats-interval takes 1 to 3600 seconds") : error)
                    << Qt::endl;
                return 2;
            }
            // The logger is given milliseconds; the largest interval, 3600 seconds, makes 3600000
            // and fits an int. As with the accounts, a server that cannot be reached leads to a
            // warning and not to an exit.
            if (!WSqlWebServiceStatLogger::initialize(parser.value(dbHost), parser.value(statsUser), statsSecret,
                                                      parser.value(statsName), seconds * 1000))
                err << "orvantohost: the statistics database cannot be reached now; rows wait for it"
                    << Qt::endl;
        }
    } else {
        // Missing accounts are no error either. The message tells which callers are left: those on
        // the loopback address if --trust-loopback was given, otherwise none.
        err << (options.callers.trustLoopback
                    ? "orvantohost: no --db-host: only callers on 127.0.0.1 will be served"
                    : "orvantohost: no --db-host: every request will be refused")
            << Qt::endl;
    }

    WOrvantoHost host(options);
    QString error;
    // Binding comes before the signal handlers and the "listening" line, so that line is printed
    // only when the address and port were really taken. On failure the override is cleared before
    // main returns.
    if (!host.bind(error)) {
        err << "orvantohost: " << error << Qt::endl;
        WSymboliserAccess::setSymboliserOverride(nullptr);
        return 1;
    }
    // Has to be set before the handlers are installed, or a signal arriving in between would find
    // null and be lost.
    s_host = &host;
    std::signal(SIGTERM, stopOnSignal);
    std::signal(SIGINT, stopOnSignal);
    // Writing to a connection that the caller has already closed raises SIGPIPE, which by default
    // ends the whole process. Ignored, it leaves just that one write to fail with an error.
    std::signal(SIGPIPE, SIG_IGN);
    // The port is asked from the host and not taken from the options, so that with --port 0 the
    // line shows the number really in use. Qt::endl flushes, so a program reading this output
    // through a pipe gets the line at once.
    out << "orvantohost: listening on " << options.bindAddress << ':' << host.port() << " with " << host.threads()
        << " threads, symbolising from "
        << (parser.isSet(symbolTables) ? QStringLiteral("the symbol tables") : QStringLiteral("the symbol databases"))
        << Qt::endl;
    // Blocks for as long as the host serves; the stop called from the signal handler is what
    // brings control back here.
    host.run();
    // Cleared before the host is destroyed at the end of main, so that a second signal during the
    // shutdown does not reach an object that is gone.
    s_host = nullptr;
    WSymboliserAccess::setSymboliserOverride(nullptr);
    out << "orvantohost: stopped" << Qt::endl;
    return 0;
}
