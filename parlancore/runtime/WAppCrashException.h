#pragma once
#include "WException.h"

// A processor fault (invalid memory access, division by zero and the like)
// on the GUI thread, turned into a library exception by the main loop. The
// fault's description is printed at once, so the exception stays valid when
// the fault's own data is gone; the frames the fault left are named under
// the recorded library calls of the backtrace.
class WAppCrashException : public WException
{
public:
    // exceptionPointers: a WExceptionRecord::Pointers block (may be null).
    WAppCrashException(void* exceptionPointers, const QStringList& lines = QStringList());
    WAppCrashException(const WAppCrashException& other) = default;
    WAppCrashException& operator=(const WAppCrashException& other) = default;

    QString displayInfo() const override { return m_recordText; }
    const char* className() const override { return "WAppCrashException"; }

    // The text of the pointers' record (empty for null).
    static QString printWinExceptionData(void* exceptionPointers);
    // The text of one WExceptionRecord and the records nested in it.
    static QString printWinExceptionRecord(void* record);
    // The name printed for a fault code; "0" for an unknown one.
    static QString exceptionCodeName(quint32 code);

private:
    QString m_recordText;
};
