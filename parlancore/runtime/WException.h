#pragma once
#include <QString>
#include <QStringList>

// Base of every exception the library throws when it cannot go on. Each
// carries free message lines from the thrower and the GUI thread's call
// stack as it was when the exception was made, and can give the text of a
// crash report.
class WException
{
public:
    explicit WException(const QStringList& lines = QStringList());
    WException(const WException& other);
    WException& operator=(const WException& other);
    // Virtual, so that an exception kept through a WException pointer is
    // destroyed whole.
    virtual ~WException();

    // The explanation shown under "Crash information".
    virtual QString displayInfo() const = 0;
    // The class name shown as "Crash Type".
    virtual const char* className() const = 0;

    const QString& backtrace() const { return m_backtrace; }
    const QStringList& lines() const { return m_lines; }

    // The whole crash-report text.
    QString exceptionInformation() const;

protected:
    // Adds lines under the recorded names (the frames a fault left).
    void appendToBacktrace(const QStringList& lines);

private:
    QString m_backtrace;
    QStringList m_lines;
};
