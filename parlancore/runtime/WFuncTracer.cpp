/*
 * Logs a pair of lines around a scope. operator() formats the text, logs the entry and marks the
 * object as entered; the destructor logs the exit with the same text. Both check the module's
 * level first, so a disabled trace formats nothing.
 */
#include "WFuncTracer.h"
#include "WLogger.h"
#include "WTracer.h"

#include <cstdarg>

WFuncTracer::WFuncTracer(const char* file, int line, int module)
    : m_file(file), m_line(line), m_module(module)
{
}

void WFuncTracer::operator()(const char* format, ...)
{
    if (!WTracer::wouldLog(m_module, WLogger::FunctionTrace))
        return;
    va_list arguments;
    va_start(arguments, format);
    m_text = QString::vasprintf(format ? format : "", arguments);
    va_end(arguments);
    // Stays false when the level check fails, so raising the level before the function ends gives
    // no exit line without an entry.
    m_entered = true;
    WTracer(m_file, m_line, m_module)(WLogger::FunctionTrace, "Entered: '%s'", m_text.toUtf8().constData());
}

WFuncTracer::~WFuncTracer()
{
    if (m_entered && WTracer::wouldLog(m_module, WLogger::FunctionTrace))
        WTracer(m_file, m_line, m_module)(WLogger::FunctionTrace, "Left: '%s'", m_text.toUtf8().constData());
}
