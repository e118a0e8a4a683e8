#pragma once
#include <QDateTime>
#include <QString>
#include <cstdarg>

// The logging front of every component: remembers where it logs from (source
// file, line, log module) and writes one line per call when the application
// object's logger exists and the level passes the module's level.
//
//     W_TRACER(WLogger::SYSTEM)(WLogger::Warning, "cannot read %s", qPrintable(path));
class WTracer
{
public:
    WTracer(const char* file, int line, int module);
    WTracer(const WTracer& other) = default;
    WTracer& operator=(const WTracer& other) = default;

    void operator()(int level, const char* format, ...) const
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;

    // Whether a message of this level in this module would be written now.
    static bool wouldLog(int module, int level);

    // One finished log line: the level prefix, a blank, the local time
    // "dd-MM-yy hh:mm:ss.zzz", the message between double quotes, " in "
    // and the module name, " at " and the source position. The message is
    // data here, never a format.
    static QString formatLine(int level, int module, const char* file, int line,
                              const QString& message, const QDateTime& when);

    const char* file() const { return m_file; }
    int line() const { return m_line; }
    int module() const { return m_module; }

protected:
    void logMessage(int module, int level, const char* format, va_list arguments) const;

private:
    const char* m_file;
    int m_line;
    int m_module;
};

#define W_TRACER(module) WTracer(__FILE__, __LINE__, (module))
