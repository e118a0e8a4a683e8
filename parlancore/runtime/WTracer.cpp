/*
 * Turns printf-style trace calls into finished log lines. The call operator packs its arguments
 * into a va_list for logMessage, which filters by level, expands the format and appends what
 * formatLine builds. The application object and its logger are looked up again for each message,
 * so a call made while either is absent does nothing.
 */
#include "WTracer.h"
#include "WLogger.h"
#include "parlancore.h"

#include <QDateTime>
#include <QReadLocker>

WTracer::WTracer(const char* file, int line, int module)
    : m_file(file), m_line(line), m_module(module)
{
}

bool WTracer::wouldLog(int module, int level)
{
    QReadLocker lock(&WLogger::instanceLock());
    const parlancore* app = parlancore::pcl;
    const WLogger* logger = app ? app->logger() : nullptr;
    return logger && logger->active() && level <= logger->level(module);
}

void WTracer::operator()(int level, const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    logMessage(m_module, level, format, arguments);
    va_end(arguments);
}

void WTracer::logMessage(int module, int level, const char* format, va_list arguments) const
{
    // Held from the lookup through append, so nothing called below may take this lock for writing
    // on the same thread.
    QReadLocker lock(&WLogger::instanceLock());
    const parlancore* app = parlancore::pcl;
    WLogger* logger = app ? app->logger() : nullptr;
    // Filter before any text is built.
    if (!logger || !logger->active() || level > logger->level(module))
        return;
    // A null format gives an empty message, and the line is still written with its position.
    const QString message = QString::vasprintf(format ? format : "", arguments);
    logger->append(formatLine(level, module, m_file, m_line, message, QDateTime::currentDateTime()));
}

QString WTracer::formatLine(int level, int module, const char* file, int line, const QString& message,
                            const QDateTime& when)
{
    // The range check guards the table lookup: level -1 gives "-1: " instead of indexing hlev.
    const QString prefix = (level >= 0 && level < WLogger::LevelCount)
                               ? QString::fromLatin1(WLogger::hlev[level])
                               : QStringLiteral("%1: ").arg(level);
    const QString moduleName = (module >= 0 && module < WLogger::ModuleCount)
                                   ? QString::fromLatin1(WLogger::modules[module])
                                   : QString::number(module);
    QString text;
    text.reserve(64 + message.size());
    text += prefix;
    text += QLatin1Char(' ');
    text += when.toString(QStringLiteral("dd-MM-yy hh:mm:ss.zzz"));
    text += QStringLiteral(" \"");
    text += message;
    text += QStringLiteral("\" in ");
    text += moduleName;
    text += QStringLiteral(" at ");
    text += QString::fromUtf8(file ? file : "");
    text += QLatin1Char(':');
    text += QString::number(line);
    return text;
}
