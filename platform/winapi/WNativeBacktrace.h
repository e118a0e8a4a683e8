#pragma once
#include <QStringList>
#include <QtGlobal>

// Where a thread was, as the processor sees it: the return addresses of its
// frames, walked by the C library's unwinder, and their names read from the
// program's and libraries' symbol tables, with source file and line where
// the build kept its debugging information.
//
// capture() may run inside a fatal-signal handler: it only walks the stack
// into a buffer the caller owns. prepare() must have run once before on a
// normal path, because the unwinder loads itself (and allocates) on first
// use. describe() allocates and reads files: call it after the handler has
// left.
class WNativeBacktrace
{
public:
    enum { MaximumFrames = 64 };

    // Loads the unwinder, so that a later capture() does not allocate.
    static void prepare();

    // Fills frames with at most maximum return addresses of the calling
    // thread, innermost first, and answers how many.
    static int capture(void** frames, int maximum);

    // The frames as a crash report shows them, one line each:
    // "#N 0xADDRESS function (file:line) in module", leaving out what is not
    // known about a frame.
    static QStringList describe(void* const* frames, int count);

    // The frames from the one whose code holds address on (a fault's
    // instruction address, so that the handler's own frames and the
    // signal's trampoline are not shown); all of them when none holds it.
    static int firstFrameAt(void* const* frames, int count, quintptr address);

private:
    WNativeBacktrace() = delete;
};
