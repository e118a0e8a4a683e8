#include "ProcessMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <gperftools/malloc_extension.h>
#include <string>
#include <vector>

// The process's resident memory now and at its highest, in MB.
QPair<double, double> ProcessMemory::resident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    double now = 0;
    double peak = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() >= 2 && parts.at(0) == "VmRSS:")
                now = parts.at(1).toDouble() / 1024;
            else if (parts.size() >= 2 && parts.at(0) == "VmHWM:")
                peak = parts.at(1).toDouble() / 1024;
        }
    return {now, peak};
}

// The highest resident memory since the last call (or the start), in MB;
// the kernel's mark is then set back to what is resident now, so that the
// next call tells the next stretch of the run alone. The run's highest is
// kept in `overall`.
double ProcessMemory::peakSinceLast(double& overall)
{
    const double peak = resident().second;
    overall = qMax(overall, peak);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    return peak;
}

// What the allocator holds for live objects, beside what the process
// keeps resident (tcmalloc keeps freed memory for reuse), printed with
// the stage it is taken at.
void ProcessMemory::account(const char* stage, double residentMb)
{
    using Property = bool (*)(const char*, size_t*);
    if (const auto property = reinterpret_cast<Property>(dlsym(RTLD_DEFAULT, "MallocExtension_GetNumericProperty"))) {
        size_t bytes = 0;
        if (property("generic.current_allocated_bytes", &bytes))
            std::fprintf(stderr, "editbench: %.0f MB allocated %s (%.0f MB resident)\n", bytes / 1048576.0, stage,
                         residentMb);
        // Where the rest of the resident memory sits: free pages the
        // allocator keeps, and free objects in its central and thread caches.
        size_t pageheap = 0;
        size_t central = 0;
        size_t threads = 0;
        if (property("tcmalloc.pageheap_free_bytes", &pageheap) &&
            property("tcmalloc.central_cache_free_bytes", &central) &&
            property("tcmalloc.thread_cache_free_bytes", &threads))
            std::fprintf(stderr, "editbench: free and kept: %.0f MB of pages, %.0f MB central, %.0f MB in threads\n",
                         pageheap / 1048576.0, central / 1048576.0, threads / 1048576.0);
    }
    // EDITBENCH_MALLOC_STATS=1: the allocator's own account, with the free
    // objects it keeps by size class (which objects leave spans half used).
    if (qEnvironmentVariableIntValue("EDITBENCH_MALLOC_STATS") != 0) {
        using Stats = void (*)(char*, int);
        if (const auto stats = reinterpret_cast<Stats>(dlsym(RTLD_DEFAULT, "MallocExtension_GetStats"))) {
            std::vector<char> text(1 << 20);
            stats(text.data(), int(text.size()));
            std::fprintf(stderr, "%s\n", text.data());
        }
    }
}

// With the heap profiler preloaded (HEAPPROFILE), a profile of what is
// live now, named `stage`; with the full tcmalloc preloaded and
// TCMALLOC_SAMPLE_PARAMETER set, its sample of the live objects (much
// quicker than the heap profiler), written to the file
// EDITBENCH_HEAP_SAMPLE names for google-pprof.
void ProcessMemory::dumpHeap(const char* stage)
{
    using Dump = void (*)(const char*);
    if (const auto dump = reinterpret_cast<Dump>(dlsym(RTLD_DEFAULT, "HeapProfilerDump")))
        dump(stage);
    using Instance = MallocExtension* (*)();
    const QString sampleFile = qEnvironmentVariable("EDITBENCH_HEAP_SAMPLE");
    if (!sampleFile.isEmpty())
        if (const auto instance = reinterpret_cast<Instance>(dlsym(RTLD_DEFAULT, "_ZN15MallocExtension8instanceEv"))) {
            std::string sample;
            instance()->GetHeapSample(&sample);
            QFile out(sampleFile);
            if (out.open(QIODevice::WriteOnly))
                out.write(sample.data(), qint64(sample.size()));
        }
    // EDITBENCH_EXIT_AT=stage: the program ends here without freeing
    // anything, so that what a heap tracer (heaptrack) reports as leaked is
    // what was live at this stage.
    if (qEnvironmentVariable("EDITBENCH_EXIT_AT") == QLatin1String(stage)) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(0);
    }
}
