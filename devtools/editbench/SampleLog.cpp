#include "SampleLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>

#include <cstddef>
#include <cstdio>
#include <dlfcn.h>
#include <map>
#include <string>
#include <sys/resource.h>
#include <time.h>

namespace {
bool s_on = false;
// Each kind of step's samples are numbered on their own, page by page.
std::map<std::string, int> s_indexes;
int s_lastPage = -1;
int s_page = 0;
rusage s_before{};
size_t s_heapBefore = 0;
double s_startSeconds = 0;
// The pixels the window's widgets were asked to paint, summed over the
// rectangles of each paint's region, the paints and those rectangles.
qint64 s_paintedPixels = 0;
int s_paints = 0;
int s_paintedRects = 0;

// Counts what each paint covers: an edit whose repaint does not follow its
// change shows as many times the area of another that changed as much.
class PaintCounter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++s_paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) {
                s_paintedPixels += qint64(r.width()) * r.height();
                ++s_paintedRects;
            }
        }
        return false;
    }
};

// The monotonic clock, which `perf record -k CLOCK_MONOTONIC` stamps its
// samples with: a slow sample's stretch of a profile is found by it.
double monotonicSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// The bytes the allocator has taken from the system (0 without tcmalloc).
size_t heapSize()
{
    using Property = bool (*)(const char*, size_t*);
    static const auto property = reinterpret_cast<Property>(dlsym(RTLD_DEFAULT, "MallocExtension_GetNumericProperty"));
    size_t bytes = 0;
    if (!property || !property("generic.heap_size", &bytes))
        return 0;
    return bytes;
}
} // namespace

void SampleLog::setOn(bool on)
{
    s_on = on;
    static PaintCounter* counter = nullptr;
    if (on && !counter && QCoreApplication::instance()) {
        counter = new PaintCounter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(counter);
    }
}

bool SampleLog::on()
{
    return s_on;
}

void SampleLog::setPage(int page)
{
    s_page = page;
}

void SampleLog::begin()
{
    if (!s_on)
        return;
    getrusage(RUSAGE_THREAD, &s_before);
    s_heapBefore = heapSize();
    s_startSeconds = monotonicSeconds();
    s_paintedPixels = 0;
    s_paints = 0;
    s_paintedRects = 0;
}

void SampleLog::end(const char* edit, double wallMs, double cpuMs, double millionInstructions,
                    double editMs, double layoutMs, double paintMs)
{
    if (!s_on)
        return;
    const double endSeconds = monotonicSeconds();
    rusage after{};
    getrusage(RUSAGE_THREAD, &after);
    const size_t heap = heapSize();
    const int page = s_page;
    if (page != s_lastPage)
        s_indexes.clear();
    s_lastPage = page;
    std::fprintf(stderr, "editbench: sample %s page %d #%d: %.2f ms (cpu %.2f, %.2f Minstr)", edit, page, s_indexes[edit]++,
                 wallMs, cpuMs, millionInstructions);
    if (editMs >= 0)
        std::fprintf(stderr, " edit %.2f layout %.2f repaint %.2f", editMs, layoutMs, paintMs);
    std::fprintf(stderr, ", painted %.1f kpx in %d (%d rectangles)", double(s_paintedPixels) / 1000.0, s_paints,
                 s_paintedRects);
    std::fprintf(stderr, "; faults %ld, heap %+.1f MB, put off %ld, waited %ld; at %.6f-%.6f s\n",
                 after.ru_minflt - s_before.ru_minflt, (double(heap) - double(s_heapBefore)) / 1048576.0,
                 after.ru_nivcsw - s_before.ru_nivcsw, after.ru_nvcsw - s_before.ru_nvcsw, s_startSeconds,
                 endSeconds);
}
