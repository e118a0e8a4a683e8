#include "WSymbolisationWorkerThread.h"

#include "WSymboliserAccess.h"

#include <algorithm>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {
// Symbolisation is background work: on one core its thread took turns
// with the one that lays out and paints the edit being symbolised, and
// doubled the time a long paragraph's Return took to show. Ten steps
// nicer, it gets about a tenth of a core the program's own thread keeps
// busy and the whole of one it leaves idle, so symbols still come as soon
// as the edit is shown.
constexpr int kBackgroundNiceness = 10;

void runInBackground()
{
#ifdef Q_OS_LINUX
    // The nice value is the calling thread's own on Linux.
    const auto thread = id_t(syscall(SYS_gettid));
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (errno == 0 && now < 19)
        setpriority(PRIO_PROCESS, thread, std::min(19, now + kBackgroundNiceness));
#endif
}
} // namespace

WSymbolisationWorkerThread::WSymbolisationWorkerThread(const WSymboliserCredentials& credentials,
                                                       int userData)
    : WClientRequestThread(credentials, userData)
{
}

WSymbolisationWorkerThread::~WSymbolisationWorkerThread() = default;

void WSymbolisationWorkerThread::callSymboliser(
    const std::function<bool(WAbstractSymboliser& symboliser, QString& error)>& call)
{
    runInBackground();
    m_success = WSymboliserAccess::call(call, m_error);
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolisationWorkerThread.cpp"
