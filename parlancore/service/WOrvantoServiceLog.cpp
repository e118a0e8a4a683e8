/*
 * Sends log lines to the tracer and, time-stamped and limited in rate, to one process-wide stream.
 * request() and event() build the text and hand it to write(), which traces it, then takes the
 * shared lock, lets turnSecond() begin a new counting window if the old one is over, and writes or
 * counts the line. setStream() and openFile() swap the stream under the same lock.
 */
#include "WOrvantoServiceLog.h"

#include "WLogger.h"
#include "WTracer.h"

#include <QDateTime>
#include <QFile>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>

namespace {

struct LogState
{
    QMutex lock;
    std::FILE* stream = nullptr;
    // True only for a file that openFile() opened; a stream handed to setStream() is not closed
    // here.
    bool ownsStream = false;
    QElapsedTimer second;
    int linesThisSecond = 0;
    int leftOut = 0;
};

LogState& logState()
{
    // Allocated once and not deleted, so code that logs during static destruction still finds a
    // live mutex.
    static LogState* s = new LogState;
    return *s;
}

void putLine(std::FILE* stream, const QString& line)
{
    const QByteArray text = (QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yy hh:mm:ss.zzz ")) + line)
                                .toUtf8()
                            + '\n';
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stream);
    std::fflush(stream);
}

} // namespace

void WOrvantoServiceLog::setStream(std::FILE* stream)
{
    LogState& s = logState();
    QMutexLocker lock(&s.lock);
    if (s.ownsStream && s.stream)
        std::fclose(s.stream);
    s.stream = stream;
    s.ownsStream = false;
}

bool WOrvantoServiceLog::openFile(const QString& path, QString& error)
{
    // Opened before the lock is taken and the old stream closed, so a failed open leaves the
    // current log in use.
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "a");
    if (!file) {
        error = QStringLiteral("the log %1 cannot be opened: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    LogState& s = logState();
    QMutexLocker lock(&s.lock);
    if (s.ownsStream && s.stream)
        std::fclose(s.stream);
    s.stream = file;
    s.ownsStream = true;
    return true;
}

QString WOrvantoServiceLog::quoted(const QString& text, int length)
{
    QString result;
    result.reserve(qMin(int(text.size()), length) + 2);
    result += QLatin1Char('"');
    // The limit counts characters read, not written: a newline takes one of them but comes out as
    // the four characters \x0a.
    for (int i = 0; i < text.size() && i < length; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('"') || c == QLatin1Char('\\'))
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    result += QLatin1Char('"');
    if (text.size() > length)
        result += QStringLiteral("...");
    return result;
}

void WOrvantoServiceLog::request(const QString& operation, const QString& account, const QString& caller,
                                 const QString& outcome)
{
    // A single arg() call fills all four places, so a "%3" inside an account name stays plain
    // text. Only the account is quoted here; outcome must arrive already fit for one line.
    write(QStringLiteral("%1 for account %2 from %3: %4").arg(operation, quoted(account), caller, outcome));
}

void WOrvantoServiceLog::event(const QString& caller, const QString& what)
{
    write(QStringLiteral("%1: %2").arg(caller, what));
}

namespace {
// A new second: the lines left out in the last one are counted.
void turnSecond(LogState& s)
{
    // The caller holds the lock. A window starts with a line, not on the clock's second: of 250
    // lines within 1000 ms, 200 are written and 50 counted, and the next write() or tick() after
    // that reports the 50.
    if (s.second.isValid() && !s.second.hasExpired(1000))
        return;
    if (s.leftOut > 0 && s.stream)
        putLine(s.stream, QStringLiteral("%1 more lines left out in the last second").arg(s.leftOut));
    s.second.start();
    s.linesThisSecond = 0;
    s.leftOut = 0;
}
} // namespace

void WOrvantoServiceLog::tick()
{
    LogState& s = logState();
    QMutexLocker lock(&s.lock);
    if (s.leftOut > 0)
        turnSecond(s);
}

void WOrvantoServiceLog::write(const QString& line)
{
    W_TRACER(WLogger::SYMBOLISER)(WLogger::Warning, "%s", qPrintable(line));
    LogState& s = logState();
    QMutexLocker lock(&s.lock);
    if (!s.stream)
        return;
    turnSecond(s);
    if (++s.linesThisSecond > kMaxLinesPerSecond) {
        ++s.leftOut;
        return;
    }
    putLine(s.stream, line);
}
