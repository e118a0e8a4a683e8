// The host's own answers to the usual requests: a textToCML or testXelda
// envelope read by WOrvantoDirectRequest, served through the same account
// check, statistics and log as the runtime's operations
// (WOrvantoServedRequest), and answered by WOrvantoDirectAnswer with the
// bytes the runtime would write. Anything else goes to the runtime.
#include "WOrvantoHost.h"
#include "WOrvantoHostConnection.h"

#include "WAbstractSymboliser.h"
#include "WCml.h"
#include "WOrvantoDirectAnswer.h"
#include "WOrvantoDirectRequest.h"
#include "WOrvantoServedRequest.h"
#include "WSoapServerLexicalWordlistMap.h"
#include "WSymboliserAccess.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

#include <QHostAddress>
#include <QUuid>

#include "soapH.h"

namespace {

QHostAddress peerAddress(const sockaddr_storage& peer)
{
    // An address family other than IPv4 or IPv6 leaves this address null.
    QHostAddress address(reinterpret_cast<const sockaddr*>(&peer));
    bool mapped = false;
    // The flag comes back true for a plain IPv4 address as well as for an IPv4-mapped one, so the
    // protocol is tested too before a new address is built. A genuine IPv6 address leaves it false
    // and is returned unchanged.
    const quint32 v4 = address.toIPv4Address(&mapped);
    // An IPv4 caller on an IPv6 socket is the IPv4 caller.
    if (mapped && address.protocol() == QAbstractSocket::IPv6Protocol)
        return QHostAddress(v4);
    return address;
}

// The parse options as the runtime's reading of them gives them: the
// request's values in the runtime's own record, converted as it does.
WSymboliserParseOptions parseOptions(const WOrvantoDirectRequest& request)
{
    // The record takes pointers to its optional values, so each value needs a local that lives
    // until the return expression is done. A negative field is cast here too, but its pointer is
    // then null and the cast value is never used.
    cml__language language = cml__language(request.language);
    cml__language fallback = cml__language(request.fallbackLanguage);
    cml__language dialect = cml__language(request.englishDialect);
    bool collapse = request.collapseWhitespace == 1;
    bool blanks = request.generateBlankAlternatives == 1;
    bool recursive = request.allowRecursiveAltlists == 1;
    orvanto__symboliserParseOptions options;
    options.language = request.language >= 0 ? &language : nullptr;
    options.fallbackLanguage = request.fallbackLanguage >= 0 ? &fallback : nullptr;
    options.englishDialect = request.englishDialect >= 0 ? &dialect : nullptr;
    // Three cases are kept apart: -1 gives a null pointer (not given), 0 points to false and 1
    // points to true. Passing plain false for -1 would turn "not given" into an explicit choice.
    options.collapseWhitespace = request.collapseWhitespace >= 0 ? &collapse : nullptr;
    options.generateBlankAlternatives = request.generateBlankAlternatives >= 0 ? &blanks : nullptr;
    options.allowRecursiveAltlists = request.allowRecursiveAltlists >= 0 ? &recursive : nullptr;
    return WSymboliserParseOptions(&options);
}

WSymboliserWordlistOptions wordlistOptions(const WOrvantoDirectRequest& request)
{
    WSymboliserWordlistOptions options;
    // Without a wordlist element the options stay as constructed. An element that is present but
    // empty still goes through fromGSoap, so the two cases remain distinct.
    if (request.hasWordlists) {
        orvanto__symboliserWordlistOptions wordlists;
        for (const QString& id : request.wordlists)
            wordlists.wordlist.push_back(id.toStdWString());
        options.fromGSoap(&wordlists);
    }
    return options;
}

} // namespace

// Tries to answer on the serving thread without a SOAP context. NotUsual is returned before
// anything on the connection is changed, so serve() can pass the same bytes to the runtime.
// NeedsSlowCheck makes serve() queue the request to be served again from the start, which is why
// forRuntime is left intact here. Answered means that output holds a whole answer, be it a result
// or a fault.
WOrvantoHost::Direct WOrvantoHost::serveDirectly(Connection* connection)
{
    const WOrvantoHttpRequest& http = connection->request;
    if (!http.plainHead() || http.bodyLength() > connection->forRuntime.size())
        return Direct::NotUsual;
    WOrvantoDirectRequest request;
    // The body is the tail of forRuntime whether the head was passed on as received or rewritten,
    // so it is found by counting back from the end: 900 bytes with a body of 600 start it at 300.
    const qsizetype bodyAt = connection->forRuntime.size() - http.bodyLength();
    if (!request.read(connection->forRuntime.constData() + bodyAt, http.bodyLength()))
        return Direct::NotUsual;

    // Whether the connection stays, as the runtime's answer says (a fault
    // always ends it).
    const bool keep = keepsConnections() && !http.asksToClose()
                      && connection->answered + 1 < kMaxRequestsPerConnection;
    // The answer's head is written from the same keep value that the connection gets on success;
    // if they differed, the caller would be told one thing and the socket would do another.
    const WOrvantoDirectAnswer::Form form{keep, request.header};
    const WOrvantoCallerPolicy::Caller caller =
        m_options.callers.caller(peerAddress(connection->peer), http.forwardedFor());
    const QString callerText =
        caller.address.isNull() ? QStringLiteral("an unknown address") : caller.address.toString();
    const bool textToCML = request.operation == WOrvantoDirectRequest::Operation::TextToCML;
    WOrvantoServedRequest served(textToCML ? "textToCML" : "testXelda", callerText, m_options.callers.trusts(caller));
    WOrvantoServedRequest::Fault fault;
    // Set before the first fault can be written, so that each early return below leaves a
    // connection that closes. Only the success path at the end raises it again.
    connection->keep = false;
    // A refusal here has two meanings. If the check was merely deferred, no fault may be written,
    // since the check threads will serve the request again; otherwise the fault is the final
    // answer.
    if (!served.admit(request.account, request.key, fault)) {
        if (WOrvantoServedRequest::deferred())
            return Direct::NeedsSlowCheck;
        WOrvantoDirectAnswer::receiverFault(connection->output, fault.reason, fault.detail, form);
        return Direct::Answered;
    }
    const WSymboliserParseOptions options = parseOptions(request);
    // The statistics and log calls get the size of the text, not the text itself.
    const QString info = QString::number(request.text.size());
    QString error;
    if (textToCML) {
        // The request's own wordlists come first; those the server maps to the request's language
        // are then added to them.
        WSymboliserWordlistOptions wordlists = wordlistOptions(request);
        for (const QUuid& id : WSoapServerLexicalWordlistMap::instance().wordlistsFor(options.language(), 0))
            wordlists.addWordlist(id);
        WCml cml;
        const bool ok = WSymboliserAccess::call(
            [&](WAbstractSymboliser& s, QString& e) {
                return s.textToCML(served.credentials(), options, wordlists, request.text, cml, e);
            },
            error);
        if (!ok) {
            fault = served.failed(info, error);
            WOrvantoDirectAnswer::receiverFault(connection->output, fault.reason, fault.detail, form);
            return Direct::Answered;
        }
        WOrvantoDirectAnswer::textToCML(connection->output, cml, form);
    } else {
        QString result;
        const bool ok = WSymboliserAccess::call(
            [&](WAbstractSymboliser& s, QString& e) {
                return s.testXelda(served.credentials(), options, request.text, result, e);
            },
            error);
        if (!ok) {
            fault = served.failed(info, error);
            WOrvantoDirectAnswer::receiverFault(connection->output, fault.reason, fault.detail, form);
            return Direct::Answered;
        }
        WOrvantoDirectAnswer::text(connection->output, "testXelda", result, form);
    }
    // Reached only once the result is in output, so a failed call cannot keep the connection open.
    connection->keep = keep;
    served.succeeded(info);
    return Direct::Answered;
}
