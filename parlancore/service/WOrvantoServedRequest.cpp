#include "WOrvantoServedRequest.h"

#include "WAbstractWebServiceStatLogger.h"
#include "WOrvantoServiceLog.h"
#include "WWebServiceAuthProvider.h"

#include <QHostAddress>

namespace {
const char* const kMissing = "Parameter(s) missing.";
const char* const kMissingDetail = "You did not supply all the necessary data for the operation.";
const char* const kDenied = "Access Denied";
const char* const kDeniedDetail = "The account details you supplied were not accepted.";
const char* const kFailed = "Processing failed";
const char* const kUnavailable = "Service unavailable";
const char* const kUnavailableDetail = "The account database cannot be reached; try again later.";

thread_local bool t_slowChecksApart = false;
thread_local bool t_deferred = false;
} // namespace

void WOrvantoServedRequest::keepSlowChecksApart(bool apart)
{
    t_slowChecksApart = apart;
}

bool WOrvantoServedRequest::deferred()
{
    const bool was = t_deferred;
    t_deferred = false;
    return was;
}

WOrvantoServedRequest::WOrvantoServedRequest(const char* operation, const QString& callerText, bool trusted)
    : m_name(QLatin1String(operation)), m_caller(callerText), m_trusted(trusted)
{
    m_clock.start();
}

bool WOrvantoServedRequest::admit(const QString& account, const QString& key, Fault& fault)
{
    // The peer's address is not handed on: behind a proxy every peer is
    // loopback, and the symboliser must treat every service caller as
    // remote (a page it fetches must be on the public internet).
    m_credentials.setAccount(account);
    m_credentials.setKey(key);
    if (m_trusted)
        return true;
    switch (WWebServiceAuthProvider::instance().check(m_credentials, m_caller, t_slowChecksApart)) {
    case WWebServiceAuthProvider::Outcome::Admitted:
        return true;
    case WWebServiceAuthProvider::Outcome::NeedsSlowCheck:
        // Neither logged nor counted: the request is served again in whole.
        t_deferred = true;
        fault = Fault{kUnavailable, QString::fromLatin1(kUnavailableDetail)};
        return false;
    case WWebServiceAuthProvider::Outcome::Unavailable:
        // A database that cannot be reached refuses no one: the caller
        // learns to try again rather than that the account is wrong.
        WOrvantoServiceLog::request(m_name, account, m_caller,
                                    QStringLiteral("refused: the account database cannot be reached"));
        fault = Fault{kUnavailable, QString::fromLatin1(kUnavailableDetail)};
        return false;
    case WWebServiceAuthProvider::Outcome::Throttled:
        // Told as any refusal: the caller learns nothing about the key.
        WOrvantoServiceLog::request(m_name, account, m_caller,
                                    QStringLiteral("refused without a check: too many failed logins"));
        fault = Fault{kDenied, QString::fromLatin1(kDeniedDetail)};
        return false;
    case WWebServiceAuthProvider::Outcome::Refused:
        break;
    }
    WOrvantoServiceLog::request(m_name, account, m_caller,
                                QStringLiteral("refused: the account or its key was not accepted"));
    fault = Fault{kDenied, QString::fromLatin1(kDeniedDetail)};
    return false;
}

void WOrvantoServedRequest::succeeded(const QString& info)
{
    record(info, true, QString());
}

WOrvantoServedRequest::Fault WOrvantoServedRequest::failed(const QString& info, const QString& error)
{
    WOrvantoServiceLog::request(m_name, m_credentials.account(), m_caller,
                                QStringLiteral("failed: ") + WOrvantoServiceLog::quoted(error, 400));
    record(info, false, error);
    return Fault{kFailed, processingFailedDetail(m_trusted, error)};
}

WOrvantoServedRequest::Fault WOrvantoServedRequest::missing(const QString& callerText)
{
    WOrvantoServiceLog::event(callerText, QStringLiteral("refused a request: Parameter(s) missing."));
    return Fault{kMissing, QString::fromLatin1(kMissingDetail)};
}

QString WOrvantoServedRequest::processingFailedDetail(bool trusted, const QString& error)
{
    if (trusted)
        return error;
    return tr("The service could not process the request.");
}

void WOrvantoServedRequest::record(const QString& info, bool success, const QString& error)
{
    if (WAbstractWebServiceStatLogger* logger = WAbstractWebServiceStatLogger::instance())
        logger->logRequest(m_credentials.account(), m_name, info, success, error, int(m_clock.elapsed()), 0);
}
