/*
 * Turns symboliser operations into blocking SOAP exchanges made with gSOAP. An operation puts a
 * Call on its stack, builds the request from objects owned by that Call's context, posts it to
 * endpoint(), and converts the answer to Qt or CML types before the Call goes out of scope and
 * frees the rest. A failure comes back as false with the fault text in error, and the result
 * argument is then left as it was. Server, port and path are shared by the operations and read
 * without a lock, so set them before other threads start calling.
 */
#include "WSoapSymboliser.h"

#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QCoreApplication>
#include <QUrl>

#include "soapH.h"

namespace {

const int kDefaultPort = 16627;

// One SOAP exchange: its own context, freed whatever the outcome.
class Call
{
public:
    Call()
    {
        // Has to come first: it resets the whole context, so a mode or time limit set earlier
        // would be lost.
        soap_init(&m_context);
        // Makes gSOAP keep char* strings as UTF-8, which is why succeeded() decodes the fault
        // texts with fromUtf8.
        soap_set_mode(&m_context, SOAP_C_UTFSTRING);
        // gSOAP takes a positive limit as seconds and zero as no limit, so these constants must
        // stay above zero. The send and receive limits apply to each wait on the socket, not to
        // the exchange as a whole: a slow but steady answer may take longer than 120 seconds.
        m_context.connect_timeout = WSoapSymboliser::kConnectSeconds;
        m_context.send_timeout = WSoapSymboliser::kTransferSeconds;
        m_context.recv_timeout = WSoapSymboliser::kTransferSeconds;
    }
    ~Call()
    {
        // The order is the one gSOAP requires: first the C++ objects the context manages, then its
        // temporary data, and last the context itself.
        soap_destroy(&m_context);
        soap_end(&m_context);
        soap_done(&m_context);
    }
    // A copy would release the same managed objects and connection a second time.
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    struct soap* context() { return &m_context; }

    // True after a successful exchange; otherwise the error text is
    // "Soap Fault: ", the fault's reason, a line feed and its detail.
    bool succeeded(int status, QString& error)
    {
        if (status == SOAP_OK)
            return true;
        QString text = WSoapSymboliser::tr("Soap Fault: ");
        // Reason and detail may each be null and are then left out; with neither, the text is just
        // the prefix and the line feed.
        if (const char* reason = soap_fault_string(&m_context))
            text += QString::fromUtf8(reason);
        text += QLatin1Char('\n');
        if (const char* detail = soap_fault_detail(&m_context))
            text += QString::fromUtf8(detail);
        // Replaces what the caller had in error; after a success the string is not touched.
        error = text;
        return false;
    }

    orvanto__accountID* credentials(const WSymboliserCredentials& credentials)
    {
        // The -1 asks gSOAP for a single object instead of an array. The context owns it, so
        // nobody may delete it and it must not be used after the Call is gone; the other helpers
        // follow the same rule.
        auto* creds = soap_instantiate_orvanto__accountID(&m_context, -1, nullptr, nullptr, nullptr);
        credentials.toGSoap(creds);
        return creds;
    }
    orvanto__symboliserParseOptions* parseOptions(const WSymboliserParseOptions& options)
    {
        auto* o = soap_instantiate_orvanto__symboliserParseOptions(&m_context, -1, nullptr, nullptr, nullptr);
        options.toGSoap(o);
        return o;
    }
    orvanto__symboliserRenderOptions* renderOptions(const WSymboliserRenderOptions& options)
    {
        auto* o = soap_instantiate_orvanto__symboliserRenderOptions(&m_context, -1, nullptr, nullptr, nullptr);
        options.toGSoap(o);
        return o;
    }
    orvanto__symboliserWordlistOptions* wordlistOptions(const WSymboliserWordlistOptions& options)
    {
        auto* o = soap_instantiate_orvanto__symboliserWordlistOptions(&m_context, -1, nullptr, nullptr, nullptr);
        options.toGSoap(o);
        return o;
    }
    cml__cml* cml(const WCml& document)
    {
        auto* c = soap_instantiate_cml__cml(&m_context, -1, nullptr, nullptr, nullptr);
        document.toGSoap(c);
        return c;
    }
    std::wstring* string(const QString& text)
    {
        // The HTML request stores a pointer to its string, so the string has to live in the
        // context and not in a local of setHtmlSource().
        auto* s = soap_instantiate_std__wstring(&m_context, -1, nullptr, nullptr, nullptr);
        *s = text.toStdWString();
        return s;
    }

private:
    struct soap m_context;
};

// Fills the choice of an HTML request: the page itself when there is one,
// else its address.
void setHtmlSource(Call& call, orvanto__htmlInput* input, const QString& html, const QUrl& baseUrl)
{
    // The selector and the union member must be set as a pair, because gSOAP reads the selector to
    // know which member to write.
    if (!html.isEmpty()) {
        input->__union_htmlInput = SOAP_UNION__orvanto__union_htmlInput_encodedHtml;
        input->union_htmlInput.encodedHtml = call.string(html);
    } else {
        input->__union_htmlInput = SOAP_UNION__orvanto__union_htmlInput_documentURI;
        input->union_htmlInput.documentURI = call.string(baseUrl.toString());
    }
}

} // namespace

WSoapSymboliser::WSoapSymboliser(QObject* parent)
    : QObject(parent), m_server(QStringLiteral("127.0.0.1")), m_port(kDefaultPort)
{
    // Without an application object there are no settings to read, and the default port stays.
    if (parlancore* app = parlancore::pcl) {
        WXmlSettings& settings = app->settings();
        // The settings object belongs to the application and has one current key, so the earlier
        // key is kept and put back below; otherwise later reads elsewhere would look under
        // "/networking".
        const QString previous = settings.setKey(QStringLiteral("/networking"));
        bool ok = false;
        const int port = settings.readValue(QStringLiteral("soap-port")).toInt(&ok, 10);
        // Text that is not a decimal number leaves ok false and keeps 16627, while "8080" replaces
        // it.
        if (ok)
            m_port = port;
        settings.setKey(previous);
    }
}

WSoapSymboliser::~WSoapSymboliser() = default;

QByteArray WSoapSymboliser::endpoint() const
{
    // The path is appended as it stands and needs its own leading slash: "/x" gives ":16627/x" at
    // the end, but "x" would give ":16627x". An empty path ends the address after the port.
    return (QStringLiteral("http://") + m_server + QLatin1Char(':') + QString::number(m_port) + m_path).toLatin1();
}

bool WSoapSymboliser::initialize()
{
    // Runs after the constructor has read the settings, so a port on the command line wins over
    // the stored one.
    applyArguments(QCoreApplication::arguments());
    return true;
}

void WSoapSymboliser::uninitialize() {}

void WSoapSymboliser::applyArguments(const QStringList& arguments)
{
    const QString server = QStringLiteral("--soap-server=");
    const QString port = QStringLiteral("--soap-port=");
    const QString path = QStringLiteral("--soap-path=");
    // Each argument is copied because remove() edits the string in place: "--soap-port=8080" is
    // cut down to "8080". Arguments that match none of the three prefixes are passed over.
    for (QString argument : arguments) {
        if (argument.startsWith(server)) {
            m_server = argument.remove(server);
        } else if (argument.startsWith(port)) {
            m_port = argument.remove(port).toInt(nullptr, 10); // no number gives 0
        } else if (argument.startsWith(path)) {
            m_path = argument.remove(path);
        }
    }
}

bool WSoapSymboliser::textToCML(const WSymboliserCredentials& credentials,
                                const WSymboliserParseOptions& parseOptions,
                                const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& result,
                                QString& error)
{
    // Declared before the request and response pointers, whose objects live in its context and
    // vanish with it on either return.
    Call call;
    auto* request = soap_instantiate_orvanto__symboliserTextInput(call.context(), -1, nullptr, nullptr, nullptr);
    request->creds = call.credentials(credentials);
    request->options = call.parseOptions(parseOptions);
    request->wordlists = call.wordlistOptions(wordlistOptions);
    request->text = text.toStdWString();
    auto* response = soap_instantiate_cml__cml(call.context(), -1, nullptr, nullptr, nullptr);
    // Built anew for the call, so a changed server, port or path takes effect with the next
    // operation.
    const QByteArray address = endpoint();
    if (!call.succeeded(soap_call___orvanto__textToCML(call.context(), address.constData(), nullptr, request, response),
                        error))
        return false;
    // Must happen before the return, since the response is freed together with the Call.
    result.fromGSoap(response);
    return true;
}

bool WSoapSymboliser::testXelda(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                                const QString& text, QString& result, QString& error)
{
    Call call;
    auto* request = soap_instantiate_orvanto__symboliserTextInput(call.context(), -1, nullptr, nullptr, nullptr);
    request->creds = call.credentials(credentials);
    request->options = call.parseOptions(parseOptions);
    request->text = text.toStdWString();
    // A plain text answer is filled in by reference and belongs to this function, unlike the
    // response objects, which belong to the context.
    std::wstring answer;
    const QByteArray address = endpoint();
    if (!call.succeeded(soap_call___orvanto__testXelda(call.context(), address.constData(), nullptr, request, answer),
                        error))
        return false;
    result = QString::fromStdWString(answer);
    return true;
}

bool WSoapSymboliser::conceptToSymbol(const WSymboliserCredentials& credentials,
                                      const WSymboliserRenderOptions& renderOptions, ImagePathFormat pathFormat,
                                      const WSymboliserWordlistOptions& wordlistOptions,
                                      const WCmlChildObjectList<WCmlCC>& conceptCodes,
                                      QList<WCmlChildObjectList<WCmlSymbol>>& result, QString& error)
{
    Call call;
    auto* request =
        soap_instantiate__orvanto__conceptToSymbolRequest(call.context(), -1, nullptr, nullptr, nullptr);
    request->creds = call.credentials(credentials);
    request->options = call.renderOptions(renderOptions);
    request->pathFormat = ImagePathFormatToGSoap(pathFormat);
    request->wordlists = call.wordlistOptions(wordlistOptions);
    // Keeps the order of the concept codes. The request's vector holds bare pointers, and the
    // context remains the owner of the codes.
    for (int i = 0; i < conceptCodes.size(); ++i) {
        auto* cc = soap_instantiate_cml__conceptcode(call.context(), -1, nullptr, nullptr, nullptr);
        conceptCodes.at(i).toGSoap(cc);
        request->concept_.push_back(cc);
    }
    auto* response =
        soap_instantiate__orvanto__conceptToSymbolResponse(call.context(), -1, nullptr, nullptr, nullptr);
    const QByteArray address = endpoint();
    if (!call.succeeded(
            soap_call___orvanto__conceptToSymbol(call.context(), address.constData(), nullptr, request, response),
            error))
        return false;
    // Groups keep the order of the answer, and one without symbols still adds an empty list, so
    // positions are not shifted. The lists are appended without clearing result: two already there
    // plus three groups make five, so pass an empty list to match by index.
    for (const orvanto__conceptToSymbolResponse_symbols& group : response->symbols) {
        WCmlChildObjectList<WCmlSymbol> symbols;
        // Null entries are dropped, so a group of symbol, null, symbol yields a list of two.
        for (const cml__symbol* symbol : group.symbol) {
            if (symbol)
                symbols.append(WCmlSymbol(symbol));
        }
        result.append(symbols);
    }
    return true;
}

bool WSoapSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html,
                                        const QUrl& baseUrl, QString& xhtml, QString& error)
{
    Call call;
    auto* request = soap_instantiate_orvanto__htmlInput(call.context(), -1, nullptr, nullptr, nullptr);
    request->creds = call.credentials(credentials);
    setHtmlSource(call, request, html, baseUrl);
    std::wstring answer;
    const QByteArray address = endpoint();
    if (!call.succeeded(
            soap_call___orvanto__htmlToSimpleXHTML(call.context(), address.constData(), nullptr, request, answer),
            error))
        return false;
    xhtml = QString::fromStdWString(answer);
    return true;
}

bool WSoapSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url, QString& xhtml,
                                        QString& error)
{
    // The null string makes setHtmlSource() choose the address branch, so the service receives the
    // URL instead of page text.
    return htmlToSimpleXHTML(credentials, QString(), url, xhtml, error);
}

bool WSoapSymboliser::htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                                const WSymboliserWordlistOptions& wordlistOptions, const QString& html,
                                const QUrl& baseUrl, WCml& result, QString& error)
{
    Call call;
    auto* request = soap_instantiate_orvanto__symboliserHtmlInput(call.context(), -1, nullptr, nullptr, nullptr);
    request->creds = call.credentials(credentials);
    setHtmlSource(call, request, html, baseUrl);
    request->options = call.parseOptions(parseOptions);
    request->wordlists = call.wordlistOptions(wordlistOptions);
    auto* response = soap_instantiate_cml__cml(call.context(), -1, nullptr, nullptr, nullptr);
    const QByteArray address = endpoint();
    if (!call.succeeded(soap_call___orvanto__htmlToCML(call.context(), address.constData(), nullptr, request, response),
                        error))
        return false;
    // Reached only after a successful exchange, so a failed one leaves the caller's document
    // alone.
    result.fromGSoap(response);
    return true;
}

bool WSoapSymboliser::htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                                const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url, WCml& result,
                                QString& error)
{
    // As with simplification, the null text selects the address branch, and both overloads share
    // one request path.
    return htmlToCML(credentials, parseOptions, wordlistOptions, QString(), url, result, error);
}

bool WSoapSymboliser::cmlToXHTML(const WSymboliserCredentials& credentials,
                                 const WSymboliserRenderOptions& renderOptions,
                                 const WSymboliserWordlistOptions& wordlistOptions, const WCml& cml,
                                 XHTMLOutputFormat format, QString& xhtml, QString& error)
{
    Call call;
    auto* request = soap_instantiate__orvanto__cmlToXHTMLRequest(call.context(), -1, nullptr, nullptr, nullptr);
    request->creds = call.credentials(credentials);
    request->options = call.renderOptions(renderOptions);
    // The document is converted into objects of the context before anything is sent, so the
    // exchange itself no longer reads the WCml.
    request->cml = call.cml(cml);
    request->outputformat = XHTMLOutputFormatToGSoap(format);
    request->wordlists = call.wordlistOptions(wordlistOptions);
    std::wstring answer;
    const QByteArray address = endpoint();
    if (!call.succeeded(soap_call___orvanto__cmlToXHTML(call.context(), address.constData(), nullptr, request, answer),
                        error))
        return false;
    xhtml = QString::fromStdWString(answer);
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSoapSymboliser.cpp"
