#pragma once
// The cold-start benchmark both programs' start-up timers share: start a
// program again and again, each time a new process pinned to one core, and
// read the "ready_ms=N" line it prints when its window is ready (it exits
// then, told by an environment variable).
//
//   NAME [--runs N] [--core N] [--program PATH] [--platform NAME] [--gap MS]
//
// --gap waits that long after each run before the next: long enough, and
// the bridge a run started has ended, so the next one starts without one.
// The first run starts on a fresh, empty user profile (first-run defaults,
// new folders); the later runs reuse that profile, as a user's second start
// would. The program's own ready time counts from its main(); beside it
// the time from the launch (the process made, its libraries loaded and
// linked) to the moment its ready line arrives, the wall time of the whole
// process and the machine's load are printed.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <sched.h>

struct WStartBenchmark
{
    const char* name;            // the benchmark's own name, for its messages
    QString programName;         // the program beside it in bin/
    QString readyVariable;       // set to 1 so the program exits when ready
    QStringList programArguments;

    struct Run
    {
        int readyMs = -1;
        qint64 launchMs = -1;
        qint64 processMs = -1;
    };

    Run runOnce(const QString& program, const QString& home, const QString& platform) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.remove(QString::fromLatin1(variable));
        environment.insert(readyVariable, QStringLiteral("1"));
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer timer;
        timer.start();
        process.start(program, programArguments);
        Run run;
        // The output is read as it comes, so the ready line's arrival is seen.
        QByteArray output;
        while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
            if (timer.elapsed() > 120000) {
                process.kill();
                process.waitForFinished();
                return run;
            }
            if (!process.waitForReadyRead(20) && process.bytesAvailable() == 0)
                continue;
            output += process.readAllStandardOutput();
            if (run.launchMs < 0 && output.contains("ready_ms="))
                run.launchMs = timer.elapsed();
        }
        process.waitForFinished();
        run.processMs = timer.elapsed();
        output += process.readAllStandardOutput();
        const QStringList lines = QString::fromUtf8(output).split('\n');
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("ready_ms=")))
                run.readyMs = line.mid(9).toInt();
        }
        return run;
    }

    // The machine's load over the last minute, as /proc/loadavg gives it.
    static QString loadAverage()
    {
        QFile file(QStringLiteral("/proc/loadavg"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("?");
        return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 0);
    }

    int run(const QStringList& args) const
    {
        int runs = 5;
        int core = 0;
        QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + programName;
        QString platform = QStringLiteral("offscreen");
        int gapMs = 0;
        for (int i = 0; i + 1 < args.size(); i += 2) {
            if (args.at(i) == QLatin1String("--runs"))
                runs = qMax(1, args.at(i + 1).toInt());
            else if (args.at(i) == QLatin1String("--core"))
                core = args.at(i + 1).toInt();
            else if (args.at(i) == QLatin1String("--program"))
                program = args.at(i + 1);
            else if (args.at(i) == QLatin1String("--platform"))
                platform = args.at(i + 1);
            else if (args.at(i) == QLatin1String("--gap"))
                gapMs = qMax(0, args.at(i + 1).toInt());
        }
        if (!QFileInfo(program).isExecutable()) {
            std::fprintf(stderr, "%s: no program at %s\n", name, qPrintable(program));
            return 2;
        }
        // One core for this process and, inherited, for every run.
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(core, &set);
        if (sched_setaffinity(0, sizeof(set), &set) != 0)
            std::fprintf(stderr, "%s: could not pin to core %d; timing on all cores\n", name, core);

        QTemporaryDir home(QDir::tempPath() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral("-XXXXXX"));
        if (!home.isValid())
            return 3;
        std::printf("program: %s\ncore: %d\nplatform: %s\ngap: %d ms\n", qPrintable(program), core,
                    qPrintable(platform), gapMs);
        QList<int> later;
        QList<int> all;
        QList<qint64> fromLaunch;
        for (int i = 0; i < runs; ++i) {
            if (i > 0 && gapMs > 0)
                QThread::msleep(static_cast<unsigned long>(gapMs));
            const Run one = runOnce(program, home.path(), platform);
            if (one.readyMs < 0) {
                std::fprintf(stderr, "%s: run %d did not report ready\n", name, i + 1);
                return 1;
            }
            std::printf("run %d%s: ready %d ms (from launch %lld ms, process %lld ms), load %s\n", i + 1,
                        i == 0 ? " (fresh profile)" : "", one.readyMs, static_cast<long long>(one.launchMs),
                        static_cast<long long>(one.processMs), qPrintable(loadAverage()));
            std::fflush(stdout);
            all << one.readyMs;
            fromLaunch << one.launchMs;
            if (i > 0)
                later << one.readyMs;
        }
        std::sort(all.begin(), all.end());
        std::printf("all %lld runs: median %d ms, worst %d ms\n",
                    static_cast<long long>(all.size()), all.at(all.size() / 2), all.last());
        std::sort(fromLaunch.begin(), fromLaunch.end());
        std::printf("from launch: median %lld ms, worst %lld ms\n",
                    static_cast<long long>(fromLaunch.at(fromLaunch.size() / 2)),
                    static_cast<long long>(fromLaunch.last()));
        if (!later.isEmpty()) {
            std::sort(later.begin(), later.end());
            std::printf("after the first run: best %d ms, median %d ms\n", later.first(),
                        later.at(later.size() / 2));
        }
        return 0;
    }
};
