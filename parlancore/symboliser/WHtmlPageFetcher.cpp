/*
 * Fetches a page in one blocking call and, for callers that are not local, restricts where the
 * request may go. The scheme is judged first, then the caller, then the host, and only then is the
 * request sent; the host test is also handed to the HTTP object for redirect targets. A host
 * passes when its literal address, or each address its name resolves to, is public. Nothing is
 * kept between calls.
 */
#include "WHtmlPageFetcher.h"

#include <QHostAddress>
#include <QHostInfo>

#include "WBlockingHttp.h"
#include "WSymboliserCredentials.h"

namespace {
bool fetcherSchemeAllowed(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
} // namespace

bool WHtmlPageFetcher::isLocalCaller(const WSymboliserCredentials& credentials)
{
    return credentials.internalConnetion() || credentials.remoteIP().isLoopback();
}

bool WHtmlPageFetcher::isPublicAddress(const QHostAddress& input)
{
    if (input.isNull())
        return false;
    bool mapped = false;
    const quint32 mappedV4 = input.toIPv4Address(&mapped);
    const QHostAddress address = mapped ? QHostAddress(mappedV4) : input;
    if (address.isLoopback() || address.isLinkLocal() || address.isMulticast()
        || address.isBroadcast() || address.isSiteLocal() || address.isUniqueLocalUnicast()
        || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6)
        return false;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 v4 = address.toIPv4Address();
        const auto in = [v4](quint32 net, int bits) {
            const quint32 mask = bits == 0 ? 0 : ~quint32(0) << (32 - bits);
            return (v4 & mask) == (net & mask);
        };
        if (in(0x00000000, 8) || in(0x0A000000, 8) || in(0x64400000, 10) || in(0x7F000000, 8)
            || in(0xA9FE0000, 16) || in(0xAC100000, 12) || in(0xC0000000, 24)
            || in(0xC0A80000, 16) || in(0xC6120000, 15) || in(0xE0000000, 3))
            return false;
        return true;
    }
    // IPv6: only global unicast (2000::/3), and not its documentation or
    // translation prefixes that lead back into private space.
    const Q_IPV6ADDR v6 = address.toIPv6Address();
    // The mask keeps the top three bits, so first bytes 0x20 to 0x3F pass.
    if ((v6[0] & 0xE0) != 0x20)
        return false;
    if (v6[0] == 0x20 && v6[1] == 0x01 && v6[2] == 0x0D && v6[3] == 0xB8)
        return false;
    if (v6[0] == 0x20 && v6[1] == 0x02)
        return false; // 6to4 embeds an IPv4 address of any kind
    return true;
}

bool WHtmlPageFetcher::isPublicHost(const QString& host, QString& error)
{
    QHostAddress literal;
    if (literal.setAddress(host)) {
        if (isPublicAddress(literal))
            return true;
        error = tr("The address %1 is not on the public internet.").arg(host);
        return false;
    }
    const QHostInfo info = QHostInfo::fromName(host);
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
        error = tr("The host %1 could not be found.").arg(host);
        return false;
    }
    // A name can stand for several addresses, and one that is not public is enough to refuse it.
    for (const QHostAddress& address : info.addresses()) {
        if (!isPublicAddress(address)) {
            error = tr("The host %1 is not on the public internet.").arg(host);
            return false;
        }
    }
    return true;
}

bool WHtmlPageFetcher::fetch(const QUrl& url, const WSymboliserCredentials& credentials,
                             QByteArray& page, QString& error, int timeoutMsecs)
{
    page.clear();
    if (!url.isValid() || url.host().isEmpty() || !fetcherSchemeAllowed(url)) {
        // User name and password are left out of the address so that they do not show up in the
        // message.
        error = tr("Only http and https addresses can be fetched: \"%1\".")
                    .arg(url.toString(QUrl::RemoveUserInfo));
        return false;
    }
    const bool local = isLocalCaller(credentials);
    // On refusal isPublicHost has already filled in error.
    if (!local && !isPublicHost(url.host(), error))
        return false;

    WBlockingHttp http;
    http.setUrl(url);
    http.setTimeout(timeoutMsecs);
    http.setMaxResponseSize(kMaxPageBytes);
    http.setMaxRedirects(kMaxRedirects);
    if (!local) {
        // Without this check a public page could redirect a remote caller's request to an internal
        // host. The reason isPublicHost gives is dropped here; the message is taken from
        // lastError() below.
        http.setRedirectCheck([](const QUrl& target) {
            QString ignored;
            return isPublicHost(target.host(), ignored);
        });
    }
    const bool ok = http.exec();
    page = http.response();
    // An empty body counts as a failure even when exec succeeded, and then lastError() may be
    // empty, hence the message of its own. page is cleared so that a failed fetch hands no content
    // to the caller.
    if (!ok || page.isEmpty()) {
        error = http.lastError();
        if (error.isEmpty())
            error = tr("The page at \"%1\" is empty.").arg(url.toString(QUrl::RemoveUserInfo));
        page.clear();
        return false;
    }
    return true;
}
