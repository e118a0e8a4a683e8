#pragma once
#include <functional>

class QObject;

// The time source of switch scanning: the scan timer of a single switch and
// the pauses after a selected cell. The program uses the system clock
// (Qt timers); tests and tools put a clock of their own in place, so every
// timing is exact and no one waits for real time.
class WScanClock
{
public:
    using Callback = std::function<void()>;

    virtual ~WScanClock();

    // Runs the callback once, after the milliseconds, on the GUI thread;
    // not at all when the context object is gone by then.
    virtual void singleShot(int milliseconds, const QObject* context, Callback callback) = 0;

    // The clock the scanners use now: the one set, or the system clock.
    static WScanClock& current();
    // Null puts the system clock back. The clock is not owned.
    static void setCurrent(WScanClock* clock);
};
