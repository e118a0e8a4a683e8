#pragma once
#include <QString>

// Logs a function's entry and exit at the function-trace level when its
// module's level allows it:
//
//     WFuncTracer trace(__FILE__, __LINE__, WLogger::SYMBOLISER);
//     trace("textToCML(%d)", id);   // "Entered: 'textToCML(5)'"
//     ...                           // "Left: 'textToCML(5)'" on the way out
class WFuncTracer
{
public:
    WFuncTracer(const char* file, int line, int module);
    WFuncTracer(const WFuncTracer& other) = default;
    WFuncTracer& operator=(const WFuncTracer& other) = default;
    ~WFuncTracer();

    void operator()(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    const QString& text() const { return m_text; }

private:
    const char* m_file;
    int m_line;
    int m_module;
    QString m_text;
    bool m_entered = false;
};
