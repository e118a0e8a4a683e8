#pragma once
#include <QString>

#include <cstdio>

// The service's own log: one line for each refused or failed request and
// each connection the service ends early, with the caller's address and
// never a key or a password. A host writes it to its standard error (the
// journal of a service manager takes it from there) or to a file; every
// line also goes to the library's trace. A flood of lines (a caller trying
// key after key) is cut to kMaxLinesPerSecond, and the number left out is
// written once the second is over.
class WOrvantoServiceLog
{
public:
    // Where the lines go: a stream kept open by the caller (stderr), or
    // none (the trace only, as in a program's own server).
    static void setStream(std::FILE* stream);
    // Opens the file for appending; false with the reason when it cannot.
    static bool openFile(const QString& path, QString& error);

    // A request refused or failed: what, for which account, from where, why.
    static void request(const QString& operation, const QString& account, const QString& caller,
                        const QString& outcome);
    // Anything else the service did about a caller (a connection ended).
    static void event(const QString& caller, const QString& what);

    // A text from a caller made safe for one line: control characters shown
    // as escapes, and at most a length.
    static QString quoted(const QString& text, int length = 64);

    // Writes the count of lines left out once their second is over; the
    // host calls it now and then.
    static void tick();

    static constexpr int kMaxLinesPerSecond = 200;

private:
    static void write(const QString& line);
};
