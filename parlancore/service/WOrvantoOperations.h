#pragma once
#include <QCoreApplication>
#include <QString>

#include "WOrvantoCallerPolicy.h"

struct soap;

// Settings of the SOAP contexts that serve the service's operations (the
// operations themselves are the functions the generated dispatch calls,
// __orvanto__textToCML and its siblings, in WOrvantoOperations.cpp).
//
// Requests are authenticated unless they come from 127.0.0.1 on a context
// that trusts loopback: only the server thread a program runs for its own
// users, bound to the loopback address, does; a host behind a proxy, where
// every request arrives from loopback, never does.
//
// A context's caller policy (WOrvantoCallerPolicy) also names the proxies
// whose forwarded client address is believed; the context's own copies
// (soap_copy) share it.
class WOrvantoOperations
{
    Q_DECLARE_TR_FUNCTIONS(WOrvantoOperations)
public:
    // A policy of no proxies that trusts loopback or not.
    static void setTrustLoopback(struct soap* context, bool trust);
    // The policy must outlive the context and its copies.
    static void setCallerPolicy(struct soap* context, const WOrvantoCallerPolicy* policy);
    static bool trustsLoopback(const struct soap* context);
    // The caller of the request being served on this context.
    static WOrvantoCallerPolicy::Caller caller(const struct soap* context);
    // The request on this context is served without an account check.
    static bool isTrustedCaller(const struct soap* context);

    // The fault detail a caller gets when the symboliser fails: the whole
    // error text for a trusted local caller, a general sentence for anyone
    // else (the whole text goes to the log).
    static QString processingFailedDetail(const struct soap* context, const QString& error);

private:
    WOrvantoOperations() = delete;
};
