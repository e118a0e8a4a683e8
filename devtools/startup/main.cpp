// parlance-startup: creates the library's application object without
// services and without the bridge, prints each start-up and shut-down step
// on standard output, runs the event loop once and ends.
#include "WDirectoryProvider.h"
#include "WException.h"
#include "WFile.h"
#include "parlancore.h"

#include <QLoggingCategory>
#include <QTimer>
#include <cstdio>

namespace {

// Holds the handler that main() replaces, so that messages of other categories can still be passed
// on.
QtMessageHandler s_previousHandler = nullptr;

void printSteps(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrcmp(context.category, "parlance.startup") == 0) {
        std::printf("%s\n", qUtf8Printable(message));
        // Flushed per step, because redirected output is buffered and a crash would otherwise lose
        // the last steps.
        std::fflush(stdout);
        return;
    }
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object exists, so that steps logged by its constructor already
    // pass the filter.
    QLoggingCategory::setFilterRules(QStringLiteral("parlance.startup.info=true"));
    s_previousHandler = qInstallMessageHandler(printSteps);

    int result = 0;
    try {
        parlancore app(argc, argv, QStringLiteral("ParlanceStartup"), parlancore::LocalSymboliser,
                       parlancore::NoServices, parlancore::NoBridgeThread);
        const QString logFile = app.directoryProvider()->filename(WFile::LogFile);
        std::printf("Running the event loop\n");
        // The zero timer fires once the loop is running; a direct quit() before that would have no
        // effect.
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        result = app.runApplication();
        std::printf("Event loop ended with %d\n", result);
        std::printf("Log file: %s\n", qUtf8Printable(logFile));
    } catch (const WException& exception) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(exception.exceptionInformation()));
        return 1;
    }
    // The application object ended with the try block, so steps logged by its destructor appear
    // above this line.
    std::printf("Shut down cleanly\n");
    return result;
}
