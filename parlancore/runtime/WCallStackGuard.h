#pragma once
#include "WCallStack.h"

// Records a function on the call stack for the guard's lifetime, so that the
// exit is recorded on every way out, an exception passing included.
//
//     void WFoo::bar() { W_CALLSTACK("WFoo::bar"); ... }
class WCallStackGuard
{
public:
    explicit WCallStackGuard(const char* qualifiedName) { callStackPush(qualifiedName); }
    ~WCallStackGuard() { callStackPop(); }
    WCallStackGuard(const WCallStackGuard&) = delete;
    WCallStackGuard& operator=(const WCallStackGuard&) = delete;
};

#define W_CALLSTACK_CONCAT2(a, b) a##b
#define W_CALLSTACK_CONCAT(a, b) W_CALLSTACK_CONCAT2(a, b)
#define W_CALLSTACK(name) WCallStackGuard W_CALLSTACK_CONCAT(wCallStackGuard_, __LINE__)(name)
