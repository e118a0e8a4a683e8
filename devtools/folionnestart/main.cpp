// folionnestart: how long the page-layout program takes from a cold start
// of its process to its window with a new document's page painted, ready
// for typing, on one core (goal: at most 1 s after the first run).
//
//   folionnestart [--runs N] [--core N] [--program PATH] [--platform NAME]
//
// The first run starts on a fresh, empty user profile (first-run defaults,
// new folders); the later runs reuse that profile, as a user's second start
// would. Each run is a new process; the program reports "ready_ms=N" itself
// (FOLIONNE_READY_EXIT=1) and the wall time of the whole process is
// printed beside it, with the machine's load.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sched.h>

namespace {

struct Run
{
    int readyMs = -1;
    qint64 processMs = -1;
};

Run runOnce(const QString& program, const QString& home, const QString& platform)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("FOLIONNE_READY_EXIT"), QStringLiteral("1"));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    Run run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.processMs = timer.elapsed();
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("ready_ms=")))
            run.readyMs = line.mid(9).toInt();
    }
    return run;
}

// The machine's load over the last minute, as /proc/loadavg gives it.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 5;
    int core = 0;
    QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/folionne");
    QString platform = QStringLiteral("offscreen");
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--runs"))
            runs = qMax(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--core"))
            core = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--program"))
            program = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--platform"))
            platform = args.at(i + 1);
    }
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "folionnestart: no program at %s\n", qPrintable(program));
        return 2;
    }
    // One core for this process and, inherited, for every run.
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    if (sched_setaffinity(0, sizeof(set), &set) != 0)
        std::fprintf(stderr, "folionnestart: could not pin to core %d; timing on all cores\n", core);

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/folionnestart-XXXXXX"));
    if (!home.isValid())
        return 3;
    std::printf("program: %s\ncore: %d\nplatform: %s\n", qPrintable(program), core, qPrintable(platform));
    QList<int> later;
    for (int i = 0; i < runs; ++i) {
        const Run run = runOnce(program, home.path(), platform);
        if (run.readyMs < 0) {
            std::fprintf(stderr, "folionnestart: run %d did not report ready\n", i + 1);
            return 1;
        }
        std::printf("run %d%s: ready %d ms (process %lld ms), load %s\n", i + 1, i == 0 ? " (fresh profile)" : "",
                    run.readyMs, static_cast<long long>(run.processMs), qPrintable(loadAverage()));
        std::fflush(stdout);
        if (i > 0)
            later << run.readyMs;
    }
    if (!later.isEmpty()) {
        std::sort(later.begin(), later.end());
        std::printf("after the first run: best %d ms, median %d ms (goal: at most 1000 ms)\n", later.first(),
                    later.at(later.size() / 2));
    }
    return 0;
}
