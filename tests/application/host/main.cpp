// Test host: creates the library's application object as the arguments say,
// runs one scenario and prints what it observed as "key=value" lines.
//
//   parlance-apphost SCENARIO MODULE TYPE SERVICES FLAGS [more arguments]
//
// Scenarios: state (report and quit), crash (an invalid read inside an
// event handler), abort (abort() inside an event handler), throw (a library
// exception escapes the event loop), message NAME (a bridge message
// arrives), wait (the loop runs until a message through the bridge ends it,
// at most a minute). With construction flag 1 the
// host writes the settings given in PARLANCE_HOST_SETTINGS ("key=value;..."
// with absolute keys) before it runs start-up itself.
#include "WBridgeException.h"
#include "WBridgeMessage.h"
#include "WCallStackGuard.h"
#include "WDirectoryProvider.h"
#include "WFile.h"
#include "WOrvantoServerThread.h"
#include "WAbstractSymboliser.h"
#include "WAbstractWordlistStore.h"
#include "WCml.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WWordlistInfoList.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

void out(const char* key, const QString& value)
{
    std::printf("%s=%s\n", key, qUtf8Printable(value));
    std::fflush(stdout);
}

void out(const char* key, int value)
{
    out(key, QString::number(value));
}

// What the application's symboliser and wordlist store answer right now.
void reportEngines(parlancore& app, const char* symboliserKey, const char* storeKey)
{
    WCml cml;
    QString error;
    const bool symbolised = app.symboliser().textToCML(WSymboliserCredentials(), WSymboliserParseOptions(),
                                                       WSymboliserWordlistOptions(), QStringLiteral("a cat"),
                                                       cml, error);
    out(symboliserKey, QStringLiteral("%1 %2").arg(symbolised ? 1 : 0).arg(error));
    WWordlistInfoList lists;
    error.clear();
    const bool enumerated = app.wordlistStore().enumerateWordlists(WSymboliserCredentials(), lists, error);
    out(storeKey, QStringLiteral("%1 %2").arg(enumerated ? 1 : 0).arg(error));
}

// Not inlined, so that the frames of a report have them to name. The null
// check of the undefined-behaviour sanitizer is left out here: it would stop
// the program at this deliberate fault before the crash handler under test
// sees it.
[[gnu::noinline]] __attribute__((no_sanitize("null"))) void invalidRead()
{
    W_CALLSTACK("WHost::invalidRead");
    volatile int* volatile address = nullptr;
    out("value", *address);
}

[[gnu::noinline]] void stopItself()
{
    W_CALLSTACK("WHost::stopItself");
    std::abort();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s SCENARIO MODULE TYPE SERVICES FLAGS [arguments]\n", argv[0]);
        return 2;
    }
    const QString scenario = QString::fromLocal8Bit(argv[1]);
    const QString module = QString::fromLocal8Bit(argv[2]);
    const int type = atoi(argv[3]);
    const int services = atoi(argv[4]);
    const int flags = atoi(argv[5]);

    int loop = 0;
    {
        parlancore app(argc, argv, module, type, services, flags);
        out("constructedStarted", app.startupDone() ? 1 : 0);
        reportEngines(app, "symboliserAtConstruction", "storeAtConstruction");
        if (flags & parlancore::GuiProgram) {
            const QStringList pairs =
                qEnvironmentVariable("PARLANCE_HOST_SETTINGS").split(';', Qt::SkipEmptyParts);
            for (const QString& pair : pairs) {
                const int eq = pair.indexOf('=');
                app.settings().writeLocalValue(pair.left(eq), pair.mid(eq + 1));
            }
            app.startup();
        }
        out("startupDone", app.startupDone() ? 1 : 0);
        reportEngines(app, "symboliser", "store");
        out("bridgeThread", app.bridgeThread() ? 1 : 0);
        out("bridgeAvailable", app.bridgeAvailable() ? 1 : 0);
        out("symbolServer", app.symbolServer() ? QStringLiteral("%1 %2").arg(app.symbolServer()->bindAddress()).arg(app.symbolServer()->port())
                                               : QStringLiteral("none"));
        out("runningSymbolServer", app.hasRunningSymbolServer() ? 1 : 0);
        out("symbolServerError", app.symbolServer() ? app.symbolServer()->lastError() : QString());
        out("hasAll", app.hasService(parlancore::AllServices) ? 1 : 0);
        out("has3", app.hasService(3) ? 1 : 0);
        out("compatibility", app.compatibilityFlags());
        out("dialect", app.currentLocaleDialect());
        out("appHandle", parlancore::appHandle());
        out("pid", int(QCoreApplication::applicationPid()));
        out("uuid", app.applicationUuid());
        out("applicationName", app.applicationName());
        QStringList named;
        for (const char* name : {"_settings", "_directoryprovider", "_resourcecache", "_speech", "_logger", "_iconprovider"})
            if (app.findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
                named << QString::fromLatin1(name);
        out("named", named.join(','));
        out("logFile", app.directoryProvider()->filename(WFile::LogFile));

        if (scenario == QLatin1String("crash")) {
            QTimer::singleShot(0, &app, [] { invalidRead(); });
        } else if (scenario == QLatin1String("abort")) {
            QTimer::singleShot(0, &app, [] { stopItself(); });
        } else if (scenario == QLatin1String("throw")) {
            QTimer::singleShot(0, &app, [] {
                W_CALLSTACK("WHost::thrower");
                throw WBridgeException(1, QStringList{"first line", "second line"});
            });
        } else if (scenario == QLatin1String("message")) {
            const QString name = app.arguments().value(6);
            QTimer::singleShot(0, &app, [&app, name] {
                QMetaObject::invokeMethod(&app, "bridgeMessageRecieved", Qt::QueuedConnection,
                                          Q_ARG(WBridgeMessage, WBridgeMessage(name)));
            });
            QTimer::singleShot(1500, &app, [] { QCoreApplication::exit(7); });
        } else if (scenario == QLatin1String("wait")) {
            // Runs until something ends the loop (a "quit" through the
            // bridge's messenger), at most a minute.
            QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(7); });
        } else {
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }
        loop = app.runApplication();
        out("loop", loop);
        if (scenario == QLatin1String("state"))
            reportEngines(app, "symboliserAfterShutdown", "storeAfterShutdown");
    }
    out("destroyed", 1);
    return 0;
}
