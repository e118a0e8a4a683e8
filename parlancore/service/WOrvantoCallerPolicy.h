#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

// Whom a serving context believes about its callers: whether a caller on
// 127.0.0.1 is served without an account check, and from which proxies a
// forwarded client address (X-Forwarded-For) is believed.
//
// A forwarded address is believed only when the peer is a listed proxy;
// the caller is then the right-most address of the header that is not
// itself a listed proxy (entries further left were written by the client
// and prove nothing). A request that carries the header but does not come
// from a listed proxy is never taken for a local caller: the header can
// make a caller less trusted, never more.
class WOrvantoCallerPolicy
{
public:
    // A network: an address and the number of leading bits that count.
    using Network = QPair<QHostAddress, int>;

    bool trustLoopback = false;
    QList<Network> trustedProxies;

    // "10.0.0.7", "10.0.0.0/8", "::1" or "fd00::/8"; false for anything
    // else.
    static bool parseNetwork(const QString& text, Network& network);

    struct Caller
    {
        // Null when a believed header names something that is no address.
        QHostAddress address;
        // The request carried a forwarded address from a listed proxy.
        bool forwarded = false;
        // The request carried a forwarded address no listed proxy vouches
        // for.
        bool unvouched = false;
    };
    // The caller of a request from peer that carried the X-Forwarded-For
    // values forwardedFor (all its header lines joined by commas; null when
    // there was none).
    Caller caller(const QHostAddress& peer, const QByteArray& forwardedFor) const;
    // Served without an account check: a trusted loopback and a caller who
    // is 127.0.0.1 itself (not another address of 127.0.0.0/8, not ::1).
    bool trusts(const Caller& caller) const;

    bool isTrustedProxy(const QHostAddress& address) const;
};
