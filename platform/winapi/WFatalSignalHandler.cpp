#include "WFatalSignalHandler.h"
#include "WNativeBacktrace.h"

#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <ucontext.h>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define PARLANCE_LEAK_CHECKER 1
#else
#define PARLANCE_LEAK_CHECKER 0
#endif

namespace {

struct GuardFrame
{
    sigjmp_buf jump;
    WExceptionRecord record;
    GuardFrame* previous = nullptr;
};

thread_local GuardFrame* t_frame = nullptr;
thread_local bool t_altStackReady = false;

// SIGABRT too: abort() (a failed check, an exception nothing caught, the
// toolkit's fatal message) otherwise ends the program without a report.
const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

quintptr instructionAddress(const siginfo_t* info, void* context)
{
#if defined(__x86_64__)
    if (context)
        return quintptr(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    if (context)
        return quintptr(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    if (context)
        return quintptr(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#else
    Q_UNUSED(context);
#endif
    return quintptr(info ? info->si_addr : nullptr);
}

// 1 when the faulting access was a write, 0 for a read (or unknown).
quintptr accessKind(void* context)
{
#if defined(__x86_64__)
    if (context)
        return (static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_ERR] & 2) ? 1 : 0;
#else
    Q_UNUSED(context);
#endif
    return 0;
}

void fill(WExceptionRecord& r, int signal, const siginfo_t* info, void* context)
{
    r = WExceptionRecord();
    r.address = instructionAddress(info, context);
    const int code = info ? info->si_code : 0;
    const quintptr dataAddress = quintptr(info ? info->si_addr : nullptr);
    switch (signal) {
    case SIGSEGV:
        r.code = WExceptionRecord::AccessViolation;
        r.parameterCount = 2;
        r.parameters[0] = accessKind(context);
        r.parameters[1] = dataAddress;
        break;
    case SIGBUS:
        if (code == BUS_ADRALN) {
            r.code = WExceptionRecord::DatatypeMisalignment;
        } else {
            r.code = WExceptionRecord::InPageError;
            r.parameterCount = 2;
            r.parameters[0] = accessKind(context);
            r.parameters[1] = dataAddress;
        }
        break;
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: r.code = WExceptionRecord::IntDivideByZero; break;
        case FPE_INTOVF: r.code = WExceptionRecord::IntOverflow; break;
        case FPE_FLTDIV: r.code = WExceptionRecord::FltDivideByZero; break;
        case FPE_FLTOVF: r.code = WExceptionRecord::FltOverflow; break;
        case FPE_FLTUND: r.code = WExceptionRecord::FltUnderflow; break;
        case FPE_FLTRES: r.code = WExceptionRecord::FltInexactResult; break;
        case FPE_FLTINV: r.code = WExceptionRecord::FltInvalidOperation; break;
        case FPE_FLTSUB: r.code = WExceptionRecord::ArrayBoundsExceeded; break;
        default: r.code = 0; break;
        }
        break;
    case SIGILL:
        r.code = (code == ILL_PRVOPC || code == ILL_PRVREG) ? WExceptionRecord::PrivInstruction
                                                            : WExceptionRecord::IllegalInstruction;
        break;
    case SIGABRT:
        // The program ended itself: no processor fault, so no code of its
        // own; the report says which signal it was.
        r.code = 0;
        r.flags = WExceptionRecord::NoncontinuableFlag;
        r.address = instructionAddress(nullptr, context);
        break;
    default:
        r.code = 0;
        break;
    }
}

extern "C" void wFatalSignal(int signal, siginfo_t* info, void* context)
{
    GuardFrame* frame = t_frame;
    if (!frame) {
        // Not ours to report: let the system end the process as usual. The
        // faulting instruction runs again and meets the default action.
        struct sigaction dfl;
        std::memset(&dfl, 0, sizeof dfl);
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        sigaction(signal, &dfl, nullptr);
        if (!info || info->si_code <= 0) // sent by kill/raise: nothing to re-execute
            raise(signal);
        return;
    }
    fill(frame->record, signal, info, context);
    frame->record.signal = signal;
    // Where the thread was: the unwinder walks on through the signal's
    // frame into the code that faulted; the handler's own frames go.
    WExceptionRecord& r = frame->record;
    r.frameCount = WNativeBacktrace::capture(r.frames, WExceptionRecord::MaximumFrames);
    const int first = WNativeBacktrace::firstFrameAt(r.frames, r.frameCount, r.address);
    if (first > 0) {
        for (int i = first; i < r.frameCount; ++i)
            r.frames[i - first] = r.frames[i];
        r.frameCount -= first;
    }
    // Leave the guarded body; one frame is used once.
    t_frame = frame->previous;
    siglongjmp(frame->jump, 1);
}

} // namespace

void WFatalSignalHandler::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_sigaction = wFatalSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        for (int s : kSignals)
            sigaction(s, &action, nullptr);
        // The unwinder loads itself on first use, which a signal handler
        // must not do.
        WNativeBacktrace::prepare();
    });
    // An alternate stack lets the handler run when the fault is a stack
    // overflow.
    if (!t_altStackReady) {
        const size_t size = 64 * 1024;
        // Kept for the thread's life: the handler may need it at any time.
        char* altStack = static_cast<char*>(std::malloc(size));
        stack_t ss;
        std::memset(&ss, 0, sizeof ss);
        ss.ss_sp = altStack;
        ss.ss_size = size;
        if (altStack && sigaltstack(&ss, nullptr) == 0) {
            t_altStackReady = true;
#if PARLANCE_LEAK_CHECKER
            // Only the kernel holds the pointer, so the leak checker would
            // report it; it is meant to last as long as the thread.
            __lsan_ignore_object(altStack);
#endif
        } else {
            std::free(altStack);
        }
    }
}

bool WFatalSignalHandler::isGuarding()
{
    return t_frame != nullptr;
}

bool WFatalSignalHandler::runGuarded(const std::function<void()>& body, WExceptionRecord& record)
{
    install();
    GuardFrame frame;
    frame.previous = t_frame;
    if (sigsetjmp(frame.jump, 1) != 0) {
        record = frame.record;
        record.nested = nullptr;
        return false;
    }
    t_frame = &frame;
    try {
        body();
    } catch (...) {
        t_frame = frame.previous;
        throw;
    }
    t_frame = frame.previous;
    return true;
}
