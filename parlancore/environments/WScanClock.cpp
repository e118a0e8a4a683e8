/*
 * Hands out the clock that scan delays run on: a function-local pointer holds the installed one,
 * and while that is null a static clock on Qt timers serves instead.
 */
#include "WScanClock.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace {
class SystemScanClock : public WScanClock
{
public:
    void singleShot(int milliseconds, const QObject* context, Callback callback) override
    {
        QTimer::singleShot(milliseconds, context, std::move(callback));
    }
};

WScanClock*& installedScanClock()
{
    // Null at the start, so scanning works without any setCurrent() call.
    static WScanClock* clock = nullptr;
    return clock;
}
} // namespace

WScanClock::~WScanClock() = default;

WScanClock& WScanClock::current()
{
    static SystemScanClock system;
    WScanClock* installed = installedScanClock();
    return installed ? *installed : system;
}

void WScanClock::setCurrent(WScanClock* clock)
{
    installedScanClock() = clock;
}
