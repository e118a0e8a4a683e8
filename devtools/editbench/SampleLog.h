// editbench --each: every timed sample on a line of its own (to stderr),
// with what the process did meanwhile beside its times, so that a slow
// sample can be told apart from the others: the page faults taken (memory
// touched for the first time), the growth of the allocator's heap, the
// times the thread was put off the processor (on a loaded machine a wall
// time far above the processor time) and waited of its own accord (for a
// lock another thread held, say), and the stretch of the monotonic
// clock it took (to find it in a `perf record -k CLOCK_MONOTONIC`), and
// the pixels its paints covered (the rectangles of their regions summed).
#pragma once

class SampleLog
{
public:
    static void setOn(bool on);
    static bool on();
    // The page the samples are taken on now (from 1).
    static void setPage(int page);
    // Around one timed sample.
    static void begin();
    // `edit` names the kind of edit; the parts (edit, layout, repaint) are
    // printed where given (>= 0).
    static void end(const char* edit, double wallMs, double cpuMs, double millionInstructions,
                    double editMs = -1, double layoutMs = -1, double paintMs = -1);
};
