// The page-layout program:
//   folionne [-LOG] [DOCUMENT.fnk]
// "-log" (in any case, anywhere on the command line) writes the start-up
// log "folionne2_log.txt" in the documents folder.
//
// For the start-up benchmark (devtools/folionnestart) only:
// FOLIONNE_READY_EXIT=1 prints "ready_ms=N", the time from the start of
// main to the first paint of the document's page, and ends the program.
#include "CFolionneApp.h"
#include "CSymCoreView.h"
#include "WUserFolders.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

// Reports once the page has been painted for the first time.
class ReadyReporter : public QObject
{
public:
    explicit ReadyReporter(const QElapsedTimer& started) : m_started(started) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // After this paint has finished.
            QTimer::singleShot(0, this, [this] {
                std::printf("ready_ms=%lld\n", static_cast<long long>(m_started.elapsed()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer m_started;
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer started;
    started.start();
    WUserFolders::keepTemporaryFilesPrivate();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Folionne"));
    QApplication::setOrganizationName(QStringLiteral("Pellix"));
    CFolionneApp app(QApplication::arguments());
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    ReadyReporter reporter(started);
    if (qEnvironmentVariableIntValue("FOLIONNE_READY_EXIT") == 1 && app.CurrentView())
        app.CurrentView()->viewport()->installEventFilter(&reporter);
    const int code = QApplication::exec();
    const int exitCode = app.ExitInstance();
    return code ? code : exitCode;
}
