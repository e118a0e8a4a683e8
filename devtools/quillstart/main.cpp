// quillstart: how long the word processor takes from a cold start of its
// process to its main window ready for typing (launcher skipped with
// "nolauncher"), on one core (goal: at most 0.5 s, fresh profile or not, bridge running or not).
//
//   quillstart [--runs N] [--core N] [--program PATH] [--platform NAME] [--gap MS]
//
// The program reports "ready_ms=N" itself (QUILLPAGE_READY_EXIT=1); see
// WStartBenchmark for how the runs are made.
#include "../common/WStartBenchmark.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const WStartBenchmark benchmark{"quillstart", QStringLiteral("quillpage"), QStringLiteral("QUILLPAGE_READY_EXIT"),
                                    {QStringLiteral("nolauncher")}};
    return benchmark.run(app.arguments().mid(1));
}
