#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include "WSymboliserCredentials.h"

// One request of a working operation, whichever way it reached the service
// (the SOAP runtime's dispatch, or the host's own reading of the usual
// requests): its clock, its caller and whether that caller is trusted, its
// account check, its line of statistics and its lines of the log. A refusal
// or a failure is handed back as the fault to answer with, so that both
// ways answer, count and log alike.
class WOrvantoServedRequest
{
    Q_DECLARE_TR_FUNCTIONS(WOrvantoServedRequest)
public:
    // A receiver fault: the short reason and the sentence of its detail.
    struct Fault
    {
        const char* reason = "";
        QString detail;
    };

    // callerText: the caller's address as the log shows it; trusted: the
    // caller is served without an account check.
    WOrvantoServedRequest(const char* operation, const QString& callerText, bool trusted);
    WOrvantoServedRequest(const WOrvantoServedRequest&) = delete;
    WOrvantoServedRequest& operator=(const WOrvantoServedRequest&) = delete;

    // Takes the caller's account and key; false, with the fault to answer,
    // when an untrusted caller is refused. On a thread that keeps slow
    // checks apart, a key that needs one is not checked: admit is false and
    // deferred() tells the thread to have the request served again where
    // slow checks are made.
    bool admit(const QString& account, const QString& key, Fault& fault);
    // This thread's requests hand keys that need the slow check back (a
    // host's serving thread) or check them themselves (any other thread).
    static void keepSlowChecksApart(bool apart);
    // A request on this thread was refused only for its key's slow check;
    // cleared by the asking.
    static bool deferred();
    const WSymboliserCredentials& credentials() const { return m_credentials; }

    // Records the line of statistics of a success.
    void succeeded(const QString& info);
    // Logs and records a failure of the symboliser; the fault to answer.
    Fault failed(const QString& info, const QString& error);

    // A request without the parts its operation needs (logged).
    static Fault missing(const QString& callerText);
    // The fault detail of a symboliser failure: the whole error text for a
    // trusted local caller, a general sentence for anyone else (the whole
    // text goes to the log).
    static QString processingFailedDetail(bool trusted, const QString& error);

private:
    void record(const QString& info, bool success, const QString& error);

    QString m_name;
    QString m_caller;
    bool m_trusted = false;
    QElapsedTimer m_clock;
    WSymboliserCredentials m_credentials;
};
