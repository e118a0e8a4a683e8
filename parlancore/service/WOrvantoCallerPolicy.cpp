/*
 * Works out who is calling from the peer address and the forwarded header, then decides whether
 * that caller may skip the account check. caller() builds the result that trusts() judges.
 * Addresses are reduced to plain form before they are compared, so an IPv4 address matches however
 * it was written.
 */
#include "WOrvantoCallerPolicy.h"

namespace {

// An address as a proxy writes it: bare, IPv4 with a port, or IPv6 in
// brackets with or without a port.
QHostAddress forwardedAddress(const QByteArray& entry)
{
    QString text = QString::fromLatin1(entry.trimmed());
    if (text.startsWith(QLatin1Char('['))) {
        const int end = text.indexOf(QLatin1Char(']'));
        if (end < 0)
            return QHostAddress();
        // "[::1]:443" has its closing bracket at 4, so three characters from 1 give "::1".
        text = text.mid(1, end - 1);
    } else if (text.count(QLatin1Char(':')) == 1) {
        // Exactly one colon means IPv4 with a port; a bare IPv6 address has at least two and is
        // kept whole.
        text = text.left(text.indexOf(QLatin1Char(':')));
    }
    QHostAddress address;
    if (text.isEmpty() || !address.setAddress(text))
        return QHostAddress();
    return address;
}

// An IPv4 address written in IPv6 form counts as the IPv4 address.
QHostAddress plain(const QHostAddress& address)
{
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    return mapped ? QHostAddress(v4) : address;
}

} // namespace

bool WOrvantoCallerPolicy::parseNetwork(const QString& text, Network& network)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (!trimmed.contains(QLatin1Char('/'))) {
        QHostAddress address;
        if (!address.setAddress(trimmed))
            return false;
        address = plain(address);
        // A single address becomes a network with all its bits counting, so it matches only
        // itself.
        network = Network(address, address.protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128);
        return true;
    }
    const Network parsed = QHostAddress::parseSubnet(trimmed);
    if (parsed.first.isNull() || parsed.second < 0)
        return false;
    network = parsed;
    return true;
}

bool WOrvantoCallerPolicy::isTrustedProxy(const QHostAddress& address) const
{
    if (address.isNull())
        return false;
    const QHostAddress candidate = plain(address);
    for (const Network& network : trustedProxies) {
        if (candidate.isInSubnet(network))
            return true;
    }
    return false;
}

WOrvantoCallerPolicy::Caller WOrvantoCallerPolicy::caller(const QHostAddress& peer,
                                                          const QByteArray& forwardedFor) const
{
    Caller result;
    result.address = plain(peer);
    // Null means no header; an empty header is not null and goes on to the checks below.
    if (forwardedFor.isNull())
        return result;
    if (!isTrustedProxy(peer)) {
        result.unvouched = true;
        return result;
    }
    result.forwarded = true;
    const QList<QByteArray> entries = forwardedFor.split(',');
    // From the right: each listed proxy vouches for the entry before it.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QHostAddress address = forwardedAddress(entries.at(i));
        if (address.isNull() || !isTrustedProxy(address) || i == 0) {
            result.address = plain(address);
            return result;
        }
    }
    result.address = QHostAddress();
    return result;
}

bool WOrvantoCallerPolicy::trusts(const Caller& caller) const
{
    // A null address has no IPv4 protocol and so is refused here.
    return trustLoopback && !caller.unvouched && caller.address.protocol() == QAbstractSocket::IPv4Protocol
           && caller.address.toIPv4Address() == 0x7F000001u;
}
