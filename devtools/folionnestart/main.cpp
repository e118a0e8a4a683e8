// folionnestart: how long the page-layout program takes from a cold start
// of its process to its window with a new document's page painted, ready
// for typing, on one core (goal: at most 1 s after the first run).
//
//   folionnestart [--runs N] [--core N] [--program PATH] [--platform NAME]
//
// The program reports "ready_ms=N" itself (FOLIONNE_READY_EXIT=1); see
// WStartBenchmark for how the runs are made.
#include "../common/WStartBenchmark.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const WStartBenchmark benchmark{"folionnestart", QStringLiteral("folionne"), QStringLiteral("FOLIONNE_READY_EXIT"),
                                    {}};
    return benchmark.run(app.arguments().mid(1));
}
