#pragma once
#include "WExceptionRecord.h"
#include <functional>

// Turns processor faults (invalid memory access, division by zero, illegal
// instruction, bus error) on one thread into a fault description the
// caller can report, in place of the platform's structured exceptions.
//
// runGuarded() runs a body; when a fault signal arrives on the same thread
// while the body runs, the handler only records the fault (nothing that
// could allocate or lock) and jumps back out of the body, and runGuarded()
// returns false with the record filled. The body's stack frames are
// abandoned without running their destructors: the process should report
// the crash and end. Faults on other threads, or outside a guarded body,
// get the system's default action (the process ends).
class WFatalSignalHandler
{
public:
    static bool runGuarded(const std::function<void()>& body, WExceptionRecord& record);

    // Whether the calling thread is inside runGuarded().
    static bool isGuarding();

private:
    WFatalSignalHandler() = delete;
    static void install();
};
