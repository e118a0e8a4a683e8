// The server side of the symbolisation web service: the operation functions
// the generated dispatch calls for each request element. Every working
// operation checks the request's required parts, authenticates callers
// that are not trusted, converts the request into the library's records,
// adds the server's lexical wordlists, calls the symboliser of the process,
// converts the result back and records one statistics line. A failure is
// answered with a receiver fault: a short reason and a detail sentence.

#include "WOrvantoOperations.h"
#include "WOrvantoDirectAnswer.h"
#include "WOrvantoServedRequest.h"

#include "WAbstractSymboliser.h"
#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"
#include "WLogger.h"
#include "WSoapServerLexicalWordlistMap.h"
#include "WSymboliserAccess.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WTracer.h"

#include <QHostAddress>
#include <QUrl>

#include "soapH.h"

namespace {

// The function-local static lives until the program ends, so a context can keep a bare pointer to
// it, as setCallerPolicy requires. The object is const, so contexts on several threads can share
// it.
const WOrvantoCallerPolicy& trustingPolicy()
{
    static const WOrvantoCallerPolicy policy{true, {}};
    return policy;
}

const WOrvantoCallerPolicy& plainPolicy()
{
    static const WOrvantoCallerPolicy policy;
    return policy;
}

// The runtime's user pointer is untyped, and this cast takes it to be a WOrvantoCallerPolicy.
// Nothing else may be stored there on a context that serves these operations. The result is null
// for a null context or one whose policy was not set, and callers must check for that.
const WOrvantoCallerPolicy* policyOf(const struct soap* context)
{
    return context ? static_cast<const WOrvantoCallerPolicy*>(context->user) : nullptr;
}

// The X-Forwarded-For lines of the request being read on this thread: a
// request is parsed and served on one thread, and the runtime keeps only
// one line of a header that comes more than once, where a proxy adds its
// own line after any the client sent.
struct ForwardedHeader
{
    // Compared by address only, to tell whether the values belong to the context that asks.
    const struct soap* context = nullptr;
    // Set even when the header's value is empty, so that an empty header differs from an absent
    // one.
    bool seen = false;
    QByteArray values;
};
// One per thread, so requests served at the same time don't mix their values. It holds only the
// latest request parsed on the thread; code on another thread finds no header here.
thread_local ForwardedHeader t_forwarded;

// The runtime's own handlers, which the two wrappers below call after their own work. They are
// saved once for the process, not per context.
struct HttpParsers
{
    int (*parse)(struct soap*) = nullptr;
    int (*parseHeader)(struct soap*, const char*, const char*) = nullptr;
};
HttpParsers& runtimeParsers()
{
    static HttpParsers parsers;
    return parsers;
}

// Starts the record afresh before the runtime reads the head, since the header lines arrive
// through parseHeaderLine during that call. Without the reset, a second request on a kept
// connection would inherit the forwarded addresses of the first.
int parseRequest(struct soap* context)
{
    t_forwarded = ForwardedHeader{context, false, QByteArray()};
    return runtimeParsers().parse(context);
}

// Called by the runtime for each header line. The line is passed on whatever its name, so the
// runtime's own handling stays as it was.
int parseHeaderLine(struct soap* context, const char* key, const char* value)
{
    // Header names compare without regard to case. The context test ignores lines from a context
    // whose request did not start in parseRequest, so they can't be added to another request's
    // values.
    if (key && qstricmp(key, "X-Forwarded-For") == 0 && t_forwarded.context == context) {
        if (t_forwarded.seen)
            t_forwarded.values += ',';
        t_forwarded.values += value ? value : "";
        t_forwarded.seen = true;
    }
    return runtimeParsers().parseHeader(context, key, value);
}

// Puts the two wrappers in front of the context's handlers. It may be called again on the same
// context: a handler that is already the wrapper is left alone, so a wrapper never ends up calling
// itself.
void watchForwardedHeaders(struct soap* context)
{
    // The language runs this initialiser once, even when threads arrive together, so the handlers
    // of the first context are the ones saved and later contexts don't replace them.
    static const bool saved = [context] {
        runtimeParsers() = HttpParsers{context->fparse, context->fparsehdr};
        return true;
    }();
    Q_UNUSED(saved);
    // The wrapper is installed only over the very handler that was saved. A context with a
    // different handler keeps it, because the wrapper would forward to the saved one and bypass
    // it.
    if (context->fparse != &parseRequest && runtimeParsers().parse == context->fparse)
        context->fparse = &parseRequest;
    if (context->fparsehdr != &parseHeaderLine && runtimeParsers().parseHeader == context->fparsehdr)
        context->fparsehdr = &parseHeaderLine;
}

// The address of the socket's other end, before any forwarded header is considered. A nonzero IPv4
// address wins; otherwise the IPv6 words are tried, and when these are all zero the result is a
// null address.
QHostAddress peerOf(const struct soap* context)
{
    if (context->ip)
        return QHostAddress(quint32(context->ip));
    Q_IPV6ADDR v6;
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        // Each 32-bit word is laid out with its highest byte first: 0x20010db8 in word 0 becomes
        // bytes 0x20, 0x01, 0x0d, 0xb8 at places 0 to 3, and word 1 starts at place 4.
        for (int b = 0; b < 4; ++b)
            v6[i * 4 + b] = quint8(context->ip6[i] >> (24 - 8 * b));
        any = any || context->ip6[i];
    }
    return any ? QHostAddress(v6) : QHostAddress();
}

// The address is the one the caller policy settles on, which need not be the socket's peer.
QString callerText(const struct soap* context)
{
    const QHostAddress address = WOrvantoOperations::caller(context).address;
    return address.isNull() ? QStringLiteral("an unknown address") : address.toString();
}

// Returns the runtime's fault code, so an operation can return this call directly. The escaped
// detail is a temporary that lives until the runtime's call has returned.
int fault(struct soap* context, const WOrvantoServedRequest::Fault& what)
{
    // The runtime writes the detail as markup, as it is given: a
    // symboliser's error text with "<" or "&" in it made the answer no XML.
    return soap_receiver_fault(context, what.reason, WOrvantoDirectAnswer::escapedText(what.detail).constData());
}

// Can be used before anything in the request is known to be present, since it reads only the
// context.
int missing(struct soap* context)
{
    return fault(context, WOrvantoServedRequest::missing(callerText(context)));
}

// One request of a working operation on a SOAP context: its caller as the
// context tells it.
class Request : public WOrvantoServedRequest
{
public:
    // The caller's text and trust are worked out here, once, from the context alone. An operation
    // can therefore build its Request before it has checked the input pointer.
    Request(struct soap* context, const char* name)
        : WOrvantoServedRequest(name, callerText(context), WOrvantoOperations::isTrustedCaller(context)),
          m_context(context)
    {
    }

    // The credentials from "creds"; false (after answering with the fault)
    // when an untrusted caller's account is refused.
    bool admit(const orvanto__accountID* creds)
    {
        // The base class decides and fills in the refusal; this class only turns it into a fault
        // on the context. After false, the operation returns SOAP_FAULT without setting a second
        // fault.
        Fault refusal;
        if (WOrvantoServedRequest::admit(QString::fromStdWString(creds->account), QString::fromStdWString(creds->key),
                                         refusal))
            return true;
        fault(m_context, refusal);
        return false;
    }

    // Call it last, once the response is filled, because its result is the operation's return
    // value.
    int succeeded(const QString& info)
    {
        WOrvantoServedRequest::succeeded(info);
        return SOAP_OK;
    }

    // Hands the symboliser's whole error text to the base class, which returns the reason and
    // detail the caller is to see.
    int failed(const QString& info, const QString& error)
    {
        return fault(m_context, WOrvantoServedRequest::failed(info, error));
    }

private:
    struct soap* m_context;
};

// The wordlists element is optional: a request without it gets default options rather than a
// fault, which is why no operation counts it among the missing parts.
WSymboliserWordlistOptions wordlistOptions(const orvanto__symboliserWordlistOptions* wordlists)
{
    WSymboliserWordlistOptions options;
    if (wordlists)
        options.fromGSoap(wordlists);
    return options;
}

// False means the call failed and the operation must answer with the error text instead of reading
// its result objects.
bool callSymboliser(const std::function<bool(WAbstractSymboliser&, QString&)>& call, QString& error)
{
    return WSymboliserAccess::call(call, error);
}

// The HTML of a request: a page address, or the page itself. False when
// the request carries neither.
bool htmlSource(const orvanto__htmlInput* input, QUrl& url, QString& html, bool& byUrl)
{
    // The tag says which member of the union is valid, so it is tested before the member is read.
    // The pointer is tested too, since a tag may come with no value. The input itself must not be
    // null; both callers check that first.
    if (input->__union_htmlInput == SOAP_UNION__orvanto__union_htmlInput_documentURI
        && input->union_htmlInput.documentURI) {
        url = QUrl(QString::fromStdWString(*input->union_htmlInput.documentURI));
        byUrl = true;
        return true;
    }
    if (input->__union_htmlInput == SOAP_UNION__orvanto__union_htmlInput_encodedHtml
        && input->union_htmlInput.encodedHtml) {
        html = QString::fromStdWString(*input->union_htmlInput.encodedHtml);
        byUrl = false;
        return true;
    }
    // The output arguments are left as they were, so the caller must not use them.
    return false;
}

} // namespace

// --- Settings of the serving contexts

void WOrvantoOperations::setTrustLoopback(struct soap* context, bool trust)
{
    // Both policies are static, so this call puts no lifetime duty on its caller.
    setCallerPolicy(context, trust ? &trustingPolicy() : &plainPolicy());
}

void WOrvantoOperations::setCallerPolicy(struct soap* context, const WOrvantoCallerPolicy* policy)
{
    // The runtime's field is not const, hence the cast. The policy is not changed through it, as
    // policyOf makes it const again.
    context->user = const_cast<WOrvantoCallerPolicy*>(policy);
    // Must happen before the context reads a request: forwarded lines parsed earlier are not
    // recorded.
    watchForwardedHeaders(context);
}

bool WOrvantoOperations::trustsLoopback(const struct soap* context)
{
    const WOrvantoCallerPolicy* policy = policyOf(context);
    return policy && policy->trustLoopback;
}

// Joins the socket's peer with the forwarded values and lets the policy decide between them. The
// context must not be null, since peerOf reads it.
WOrvantoCallerPolicy::Caller WOrvantoOperations::caller(const struct soap* context)
{
    const WOrvantoCallerPolicy* policy = policyOf(context);
    if (!policy)
        policy = &plainPolicy();
    // A null array tells the policy that no header came. This also covers a record left on this
    // thread by another context.
    if (t_forwarded.context != context || !t_forwarded.seen)
        return policy->caller(peerOf(context), QByteArray());
    // An empty header is still a header.
    return policy->caller(peerOf(context), t_forwarded.values.isNull() ? QByteArray("", 0) : t_forwarded.values);
}

// Without a policy nobody is trusted, and the test stops before caller() is reached, so a null
// context gives false.
bool WOrvantoOperations::isTrustedCaller(const struct soap* context)
{
    const WOrvantoCallerPolicy* policy = policyOf(context);
    return policy && policy->trusts(caller(context));
}

QString WOrvantoOperations::processingFailedDetail(const struct soap* context, const QString& error)
{
    return WOrvantoServedRequest::processingFailedDetail(isTrustedCaller(context), error);
}

// --- The six working operations

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__textToCML(struct soap* context, orvanto__symboliserTextInput* input,
                                                cml__cml* response)
{
    Request request(context, "textToCML");
    if (!input || !input->creds || !input->options)
        return missing(context);
    if (!request.admit(input->creds))
        return SOAP_FAULT;
    const WSymboliserParseOptions parseOptions(input->options);
    WSymboliserWordlistOptions wordlists = wordlistOptions(input->wordlists);
    // The server's lists for the language are added to those the request names, so the caller need
    // not know of them.
    for (const QUuid& id : WSoapServerLexicalWordlistMap::instance().wordlistsFor(parseOptions.language(), 0))
        wordlists.addWordlist(id);
    const QString text = QString::fromStdWString(input->text);
    // The statistics note is the text's length in UTF-16 units, not the text itself: "Hello" gives
    // "5", and a character outside the basic plane counts as two.
    const QString info = QString::number(text.size());
    WCml cml;
    QString error;
    const bool ok = callSymboliser(
        [&](WAbstractSymboliser& s, QString& e) {
            return s.textToCML(request.credentials(), parseOptions, wordlists, text, cml, e);
        },
        error);
    if (!ok)
        return request.failed(info, error);
    // Set before the conversion, so that the response already knows its context while toGSoap
    // fills it.
    response->soap = context;
    cml.toGSoap(response);
    return request.succeeded(info);
}

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__conceptToSymbol(struct soap* context, _orvanto__conceptToSymbolRequest* input,
                                                      _orvanto__conceptToSymbolResponse* response)
{
    Request request(context, "conceptToSymbol");
    // An empty list of concepts counts as a missing part, so the symboliser is never called with
    // nothing to convert.
    if (!input || input->concept_.empty() || !input->creds || !input->options)
        return missing(context);
    if (!request.admit(input->creds))
        return SOAP_FAULT;
    const WSymboliserRenderOptions renderOptions(input->options);
    const WAbstractSymboliser::ImagePathFormat pathFormat =
        WAbstractSymboliser::ImagePathFormatFromGSoap(input->pathFormat);
    WSymboliserWordlistOptions wordlists = wordlistOptions(input->wordlists);
    WCmlChildObjectList<WCmlCC> concepts;
    // A null entry still adds an empty concept. The list sent on thus keeps the count and order of
    // the request, and results can be matched by position.
    for (const cml__conceptcode* code : input->concept_) {
        WCmlCC cc;
        if (code)
            cc.fromGSoap(code);
        // A concept may name the list it comes from. That list joins the options only if the
        // server's map has it; an unknown one is passed over without a fault.
        if (!cc.wordlistSource().isNull() && WSoapServerLexicalWordlistMap::instance().hasWordlist(cc.wordlistSource()))
            wordlists.addWordlist(cc.wordlistSource());
        concepts.append(cc);
    }
    const QString info = QString::number(concepts.size());
    QList<WCmlChildObjectList<WCmlSymbol>> symbols;
    QString error;
    const bool ok = callSymboliser(
        [&](WAbstractSymboliser& s, QString& e) {
            return s.conceptToSymbol(request.credentials(), renderOptions, pathFormat, wordlists, concepts, symbols,
                                     e);
        },
        error);
    if (!ok)
        return request.failed(info, error);
    // The groups are all made before references to them are taken, because a later resize could
    // move them. Result lists of 2, 0 and 1 symbols give three groups of those sizes; the empty
    // one stays in place, so later groups keep their positions.
    response->symbols.resize(size_t(symbols.size()));
    for (int i = 0; i < symbols.size(); ++i) {
        std::vector<cml__symbol*>& group = response->symbols[size_t(i)].symbol;
        const WCmlChildObjectList<WCmlSymbol>& list = symbols.at(i);
        for (int j = 0; j < list.size(); ++j) {
            // The count of -1 asks the runtime for one object rather than an array. The context
            // owns it and frees it in its own cleanup, so the vector holds plain pointers that
            // must not be deleted here.
            cml__symbol* s = soap_instantiate_cml__symbol(context, -1, nullptr, nullptr, nullptr);
            if (!s)
                return SOAP_EOM;
            list.at(j).toGSoap(s);
            group.push_back(s);
        }
    }
    return request.succeeded(info);
}

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__htmlToSimpleXHTML(struct soap* context, orvanto__htmlInput* input,
                                                        std::wstring& response)
{
    Request request(context, "htmlToSimpleXHTML");
    if (!input || !input->creds)
        return missing(context);
    // The account is checked before the page source is looked at, so a refused caller gets the
    // refusal even when the source is missing as well.
    if (!request.admit(input->creds))
        return SOAP_FAULT;
    QUrl url;
    QString html;
    bool byUrl = false;
    // A request that names neither a page nor its text has nothing to do:
    // it is a missing part, not an empty success.
    if (!htmlSource(input, url, html, byUrl))
        return missing(context);
    // The note is the address for a page named by address, or the number of UTF-16 units for a
    // page sent as text.
    const QString info = byUrl ? url.toString() : QString::number(html.size());
    QString xhtml;
    QString error;
    // The two overloads differ in their source: a page sent as text goes with an empty QUrl beside
    // it, as the request carries no address for it.
    const bool ok = callSymboliser(
        [&](WAbstractSymboliser& s, QString& e) {
            return byUrl ? s.htmlToSimpleXHTML(request.credentials(), url, xhtml, e)
                         : s.htmlToSimpleXHTML(request.credentials(), html, QUrl(), xhtml, e);
        },
        error);
    if (!ok)
        return request.failed(info, error);
    response = xhtml.toStdWString();
    return request.succeeded(info);
}

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__htmlToCML(struct soap* context, orvanto__symboliserHtmlInput* input,
                                                cml__cml* response)
{
    Request request(context, "htmlToCML");
    if (!input || !input->creds || !input->options)
        return missing(context);
    if (!request.admit(input->creds))
        return SOAP_FAULT;
    const WSymboliserParseOptions parseOptions(input->options);
    // The options hold just what the request names; unlike textToCML, nothing from the server's
    // map is added for the language.
    const WSymboliserWordlistOptions wordlists = wordlistOptions(input->wordlists);
    QUrl url;
    QString html;
    bool byUrl = false;
    // From here on exactly one of url and html has been set, and byUrl tells which.
    if (!htmlSource(input, url, html, byUrl))
        return missing(context);
    const QString info = byUrl ? url.toString() : QString::number(html.size());
    WCml cml;
    QString error;
    const bool ok = callSymboliser(
        [&](WAbstractSymboliser& s, QString& e) {
            return byUrl ? s.htmlToCML(request.credentials(), parseOptions, wordlists, url, cml, e)
                         : s.htmlToCML(request.credentials(), parseOptions, wordlists, html, QUrl(), cml, e);
        },
        error);
    if (!ok)
        return request.failed(info, error);
    response->soap = context;
    cml.toGSoap(response);
    return request.succeeded(info);
}

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__cmlToXHTML(struct soap* context, _orvanto__cmlToXHTMLRequest* input,
                                                 std::wstring& response)
{
    Request request(context, "cmlToXHTML");
    // The document to render is a required part here, so cml.fromGSoap below gets a pointer that
    // is not null.
    if (!input || !input->creds || !input->options || !input->cml)
        return missing(context);
    if (!request.admit(input->creds))
        return SOAP_FAULT;
    const WSymboliserRenderOptions renderOptions(input->options);
    const WSymboliserWordlistOptions wordlists = wordlistOptions(input->wordlists);
    const WAbstractSymboliser::XHTMLOutputFormat format =
        WAbstractSymboliser::XHTMLOutputFormatFromGSoap(input->outputformat);
    WCml cml;
    cml.fromGSoap(input->cml);
    QString xhtml;
    QString error;
    const bool ok = callSymboliser(
        [&](WAbstractSymboliser& s, QString& e) {
            return s.cmlToXHTML(request.credentials(), renderOptions, wordlists, cml, format, xhtml, e);
        },
        error);
    // This operation notes no size or address: the info is empty on success and failure alike.
    if (!ok)
        return request.failed(QString(), error);
    response = xhtml.toStdWString();
    return request.succeeded(QString());
}

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__testXelda(struct soap* context, orvanto__symboliserTextInput* input,
                                                std::wstring& response)
{
    Request request(context, "testXelda");
    if (!input || !input->creds || !input->options)
        return missing(context);
    if (!request.admit(input->creds))
        return SOAP_FAULT;
    // Only the parse options and the text go to the symboliser. Wordlists in the request are not
    // read, although the input type is the one textToCML uses.
    const WSymboliserParseOptions parseOptions(input->options);
    const QString text = QString::fromStdWString(input->text);
    const QString info = QString::number(text.size());
    QString result;
    QString error;
    const bool ok = callSymboliser(
        [&](WAbstractSymboliser& s, QString& e) {
            return s.testXelda(request.credentials(), parseOptions, text, result, e);
        },
        error);
    if (!ok)
        return request.failed(info, error);
    response = result.toStdWString();
    return request.succeeded(info);
}

// --- The wordlist operations: read in full, answered with a fault that
// carries no reason, whoever asks.

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__enumerateWordlists(struct soap*, _orvanto__enumerateWordlistsRequest*,
                                                         _orvanto__enumerateWordlistsResponse*)
{
    // No Request is built and no fault is set on the context, so neither the input nor the caller
    // is looked at.
    return SOAP_FAULT;
}

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__getWordlistInfo(struct soap*, _orvanto__getWordlistInfoRequest*,
                                                      _orvanto__getWordlistInfoResponse*)
{
    return SOAP_FAULT;
}

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__createWordlist(struct soap*, _orvanto__createWordlistRequest*,
                                                     _orvanto__createWordlistResponse*)
{
    return SOAP_FAULT;
}

// The response string is left as it was passed in.
SOAP_FMAC5 int SOAP_FMAC6 __orvanto__overwriteWordlist(struct soap*, _orvanto__overwriteWordlistRequest*,
                                                        std::wstring&)
{
    return SOAP_FAULT;
}

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__destroyWordlist(struct soap*, _orvanto__destroyWordlistRequest*, std::wstring&)
{
    return SOAP_FAULT;
}

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__renameWordlist(struct soap*, _orvanto__renameWordlistRequest*, std::wstring&)
{
    return SOAP_FAULT;
}

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__getWordlistEntries(struct soap*, _orvanto__getWordlistEntriesRequest*,
                                                         _orvanto__getWordlistEntriesResponse*)
{
    return SOAP_FAULT;
}

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__insertWordlistEntry(struct soap*, _orvanto__insertWordlistEntryRequest*,
                                                          std::wstring&)
{
    return SOAP_FAULT;
}

SOAP_FMAC5 int SOAP_FMAC6 __orvanto__updateWordlistEntry(struct soap*, _orvanto__updateWordlistEntryRequest*,
                                                          std::wstring&)
{
    return SOAP_FAULT;
}

// Like its siblings it must still exist with this exact signature, since the generated dispatch
// calls it by name.
SOAP_FMAC5 int SOAP_FMAC6 __orvanto__removeWordlistEntry(struct soap*, _orvanto__removeWordlistEntryRequest*,
                                                          std::wstring&)
{
    return SOAP_FAULT;
}
