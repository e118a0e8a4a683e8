#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QUrl>

class QHostAddress;
class WSymboliserCredentials;

// Fetches an HTML page by address for the symboliser's entry points, which
// remote callers reach through the web service and the bridge. Only http
// and https; for a caller that is not local, no target in loopback,
// link-local, private or other non-public address space, neither directly
// nor by redirect; the page's size, the time taken and the redirects are
// bounded.
class WHtmlPageFetcher
{
    Q_DECLARE_TR_FUNCTIONS(WHtmlPageFetcher)
public:
    static constexpr qint64 kMaxPageBytes = 5 * 1024 * 1024;
    static constexpr int kTimeoutMsecs = 20000;
    static constexpr int kMaxRedirects = 5;

    // True when the page was fetched; its body is in page. Otherwise error
    // says why and page is empty. The whole fetch ends within the time-out.
    static bool fetch(const QUrl& url, const WSymboliserCredentials& credentials,
                      QByteArray& page, QString& error, int timeoutMsecs = kTimeoutMsecs);

    // The request comes from this machine: from inside the process or over
    // the loopback interface.
    static bool isLocalCaller(const WSymboliserCredentials& credentials);
    // An address on the public internet.
    static bool isPublicAddress(const QHostAddress& address);
    // Every address the host name stands for is public (an address written
    // as the host is judged as it is). False when the name does not resolve.
    static bool isPublicHost(const QString& host, QString& error);
};
