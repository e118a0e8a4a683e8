#pragma once
#include <QtGlobal>

// The description of a processor fault in the layout the crash report was
// designed around: a code, flags, the faulting instruction's address, up to
// fifteen parameters and an optional nested record. The fatal-signal handler
// fills one from the signal it receives; WAppCrashException prints it.
struct WExceptionRecord
{
    enum : quint32 {
        DatatypeMisalignment = 0x80000002u,
        Breakpoint = 0x80000003u,
        SingleStep = 0x80000004u,
        AccessViolation = 0xC0000005u,
        InPageError = 0xC0000006u,
        IllegalInstruction = 0xC000001Du,
        NoncontinuableException = 0xC0000025u,
        InvalidDisposition = 0xC0000026u,
        ArrayBoundsExceeded = 0xC000008Cu,
        FltDenormalOperand = 0xC000008Du,
        FltDivideByZero = 0xC000008Eu,
        FltInexactResult = 0xC000008Fu,
        FltInvalidOperation = 0xC0000090u,
        FltOverflow = 0xC0000091u,
        FltStackCheck = 0xC0000092u,
        FltUnderflow = 0xC0000093u,
        IntDivideByZero = 0xC0000094u,
        IntOverflow = 0xC0000095u,
        PrivInstruction = 0xC0000096u,
        StackOverflow = 0xC00000FDu
    };
    enum : quint32 { NoncontinuableFlag = 0x1u };
    enum { MaximumParameters = 15 };

    // What the report is made from: the record and the processor state
    // (the state is not printed; it may be null).
    struct Pointers
    {
        WExceptionRecord* record = nullptr;
        void* context = nullptr;
    };

    quint32 code = 0;
    quint32 flags = 0;
    WExceptionRecord* nested = nullptr;
    quintptr address = 0;
    quint32 parameterCount = 0;
    quintptr parameters[MaximumParameters] = {};

    // Not printed in the record's text: the signal that reported the fault
    // and the faulting thread's frames, innermost first (the fault's own
    // instruction first when the unwinder found it), for the backtrace.
    enum { MaximumFrames = 64 };
    int signal = 0;
    int frameCount = 0;
    void* frames[MaximumFrames] = {};
};
