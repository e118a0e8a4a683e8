/*
 * Turns a recorded processor fault into the text that a crash exception carries. The constructor
 * goes from the untyped pointers block to its record, has that record and those nested in it
 * printed into a string, then adds the fault's own stack frames to the backtrace. The printing
 * functions are static and keep no state, so they also work without an exception object.
 */
#include "WAppCrashException.h"
#include "WExceptionRecord.h"
#include "WNativeBacktrace.h"

namespace {
QString hex8(quintptr value)
{
    // Eight is a minimum width: 0x1f gives "0000001f", while a 64-bit address that needs more
    // digits is printed in full.
    return QStringLiteral("%1").arg(quint64(value), 8, 16, QLatin1Char('0'));
}
} // namespace

// The text is built in the initialiser list, ahead of the null check in the body, so it relies on
// printWinExceptionData() accepting null.
WAppCrashException::WAppCrashException(void* exceptionPointers, const QStringList& lines)
    : WException(lines), m_recordText(printWinExceptionData(exceptionPointers))
{
    // The recorded library calls say where the program was in its own
    // terms; the frames the fault left say where it really was.
    if (exceptionPointers) {
        const auto* pointers = static_cast<const WExceptionRecord::Pointers*>(exceptionPointers);
        // The frame count is clamped before use, so a damaged record cannot send the reader
        // outside the frames array: -1 becomes 0, and a count that is too large becomes
        // MaximumFrames.
        if (const WExceptionRecord* record = pointers->record)
            appendToBacktrace(WNativeBacktrace::describe(
                record->frames, qBound(0, record->frameCount, int(WExceptionRecord::MaximumFrames))));
    }
}

QString WAppCrashException::printWinExceptionData(void* exceptionPointers)
{
    if (!exceptionPointers)
        return QString();
    const auto* pointers = static_cast<const WExceptionRecord::Pointers*>(exceptionPointers);
    // A block whose record is null also gives an empty text, as the loop over the records then
    // never runs.
    return printWinExceptionRecord(pointers->record);
}

QString WAppCrashException::exceptionCodeName(quint32 code)
{
    switch (code) {
    case WExceptionRecord::DatatypeMisalignment: return QStringLiteral("EXCEPTION_DATATYPE_MISALIGNMENT");
    case WExceptionRecord::Breakpoint: return QStringLiteral("EXCEPTION_BREAKPOINT");
    case WExceptionRecord::SingleStep: return QStringLiteral("EXCEPTION_SINGLE_STEP");
    case WExceptionRecord::AccessViolation: return QStringLiteral("EXCEPTION_ACCESS_VIOLATION");
    case WExceptionRecord::InPageError: return QStringLiteral("EXCEPTION_IN_PAGE_ERROR");
    case WExceptionRecord::IllegalInstruction: return QStringLiteral("EXCEPTION_ILLEGAL_INSTRUCTION");
    case WExceptionRecord::NoncontinuableException: return QStringLiteral("EXCEPTION_NONCONTINUABLE_EXCEPTION");
    case WExceptionRecord::InvalidDisposition: return QStringLiteral("EXCEPTION_INVALID_DISPOSITION");
    case WExceptionRecord::ArrayBoundsExceeded: return QStringLiteral("EXCEPTION_ARRAY_BOUNDS_EXCEEDED");
    case WExceptionRecord::FltDenormalOperand: return QStringLiteral("EXCEPTION_FLT_DENORMAL_OPERAND");
    case WExceptionRecord::FltDivideByZero: return QStringLiteral("EXCEPTION_FLT_DIVIDE_BY_ZERO");
    case WExceptionRecord::FltInexactResult: return QStringLiteral("EXCEPTION_FLT_INEXACT_RESULT");
    case WExceptionRecord::FltInvalidOperation: return QStringLiteral("EXCEPTION_FLT_INVALID_OPERATION");
    case WExceptionRecord::FltOverflow: return QStringLiteral("EXCEPTION_FLT_OVERFLOW");
    case WExceptionRecord::FltStackCheck: return QStringLiteral("EXCEPTION_FLT_STACK_CHECK");
    case WExceptionRecord::FltUnderflow: return QStringLiteral("EXCEPTION_FLT_UNDERFLOW");
    case WExceptionRecord::IntDivideByZero: return QStringLiteral("EXCEPTION_INT_DIVIDE_BY_ZERO");
    case WExceptionRecord::IntOverflow: return QStringLiteral("EXCEPTION_INT_OVERFLOW");
    case WExceptionRecord::PrivInstruction: return QStringLiteral("EXCEPTION_PRIV_INSTRUCTION");
    case WExceptionRecord::StackOverflow: return QStringLiteral("EXCEPTION_STACK_OVERFLOW");
    default: return QStringLiteral("0");
    }
}

QString WAppCrashException::printWinExceptionRecord(void* recordPointer)
{
    QString text;
    // A nested chain that loops back on itself would never end; records
    // come from a crashed process, so the walk is bounded.
    int guard = 0;
    const auto* record = static_cast<const WExceptionRecord*>(recordPointer);
    // At most 64 records are printed; one that names itself as nested appears 64 times before the
    // walk stops.
    while (record && guard++ < 64) {
        text += QStringLiteral("Exception type: ") + exceptionCodeName(record->code) + QLatin1Char('\n');
        // Only the noncontinuable bit is examined, so other flag bits alone still print "0".
        text += QStringLiteral("Exception Flags: ")
                + ((record->flags & WExceptionRecord::NoncontinuableFlag)
                       ? QStringLiteral("EXCEPTION_NONCONTINUABLE")
                       : QStringLiteral("0"))
                + QLatin1Char('\n');
        text += QStringLiteral("Exception Address: ") + hex8(record->address) + QLatin1Char('\n');
        // Parameters counted beyond the array's size are dropped without a note; a count of 2
        // gives the lines P0 and P1.
        const quint32 count = qMin<quint32>(record->parameterCount, WExceptionRecord::MaximumParameters);
        for (quint32 i = 0; i < count; ++i)
            text += QStringLiteral("P") + QString::number(i) + QStringLiteral(": ")
                    + hex8(record->parameters[i]) + QLatin1Char('\n');
        record = record->nested;
        // Each record already ends its last line, so this leaves two empty lines before the next
        // one.
        if (record)
            text += QStringLiteral("\n\n");
    }
    return text;
}
