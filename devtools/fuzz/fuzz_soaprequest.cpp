// Fuzzes the web service's requests as the server reads them: HTTP headers,
// SOAP 1.1 and 1.2 envelopes, every operation's element, wrong types,
// enumerations by name and number, deep nesting and large texts go through
// the same serving context and dispatch the server thread and orvantohost
// use, with the real symboliser behind them when the build's symbol
// databases are beside the program. Before that, each input takes the
// host's own way: its HTTP framing, the screen of its XML and, when those
// pass, the host's own reading of the usual requests, on a copy of exactly
// the body's size (so that a sanitizer sees any read beyond it). Any input
// must be answered or refused without crashing, within the bounds.
#include "WFuzzDriver.h"

#include "WOrvantoDirectRequest.h"
#include "WOrvantoHttpRequest.h"
#include "WOrvantoOperations.h"
#include "WOrvantoServerThread.h"
#include "WSdbSymboliser.h"
#include "WSymbolDatabaseManager.h"
#include "WSymboliserAccess.h"
#include "WXmlRequestScreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <sstream>
#include <string>
#include <cstring>

#include "soapH.h"

namespace {
// The host's way with a request, up to its own reading of the body.
void hostsReading(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    WOrvantoHttpRequest http;
    WOrvantoHttpRequest::Limits limits;
    limits.maxBodyBytes = 512 * 1024;
    QByteArray body = bytes;
    if (bytes.startsWith("POST ")) {
        if (http.parse(bytes, limits) != WOrvantoHttpRequest::State::Complete)
            return;
        body = http.body(bytes);
    }
    // The host reads only what its screen passed; the reading must hold
    // on its own too, so it is given every body.
    WXmlRequestScreen::check(body, WXmlRequestScreen::Limits());
    const std::unique_ptr<char[]> exact(new char[size_t(body.size())]);
    std::memcpy(exact.get(), body.constData(), size_t(body.size()));
    WOrvantoDirectRequest request;
    request.read(exact.get(), body.size());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hostsReading(data, size);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    struct soap* context = soap_new();
    WOrvantoServerThread::configureServingContext(context);
    // A trusted local caller, so that requests reach the operations and
    // the symboliser rather than stop at the account check.
    WOrvantoOperations::setTrustLoopback(context, true);
    context->ip = 0x7F000001u;
    context->is = &in;
    context->os = &out;
    if (soap_serve(context) == SOAP_OK)
        WFuzzDriver::markAccepted();
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
    return 0;
}

namespace {
QByteArray envelope(const QByteArray& body, const QByteArray& uri = "http://schemas.xmlsoap.org/soap/envelope/")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"" + uri
           + "\" xmlns:o=\"http://schemas.parlance.invalid/orvanto\"><SOAP-ENV:Body>" + body
           + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QByteArray http(const QByteArray& body)
{
    return "POST / HTTP/1.1\r\nHost: x\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\nSOAPAction: \"\"\r\n\r\n" + body;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The in-process symboliser when the build's databases are beside the
    // program; without them every working operation fails cleanly.
    WSdbSymboliser symboliser;
    const QString sdb = QCoreApplication::applicationDirPath() + QStringLiteral("/sdb");
    if (QFileInfo::exists(sdb + QStringLiteral("/English_UK.sdb"))) {
        symboliser.databaseManager()->setDatabaseFolder(QDir(sdb).absolutePath());
        if (symboliser.initialize())
            WSymboliserAccess::setSymboliserOverride(&symboliser);
    }

    const QByteArray creds = "<creds><account>a</account><key>k</key></creds>";
    const QByteArray parse = "<options><language>English_UK</language></options>";
    const QByteArray render = "<options><symset>Pelpavix</symset><coloredSymbols>true</coloredSymbols>"
                              "<basesize>50</basesize><languageLevel>0</languageLevel></options>";
    const QList<QByteArray> bodies = {
        "<o:textToCMLRequest>" + creds + parse + "<text>The cat sat on the mat.</text></o:textToCMLRequest>",
        "<o:conceptToSymbolRequest>" + creds + render
            + "<pathFormat>1</pathFormat><concept code=\"10100000000000001\" pos=\"\" base=\"the\" "
              "language=\"English_UK\"/></o:conceptToSymbolRequest>",
        "<o:htmlToSimpleXHTMLRequest>" + creds
            + "<encodedHtml>&lt;p&gt;The dog.&lt;/p&gt;</encodedHtml></o:htmlToSimpleXHTMLRequest>",
        "<o:htmlToCMLRequest>" + creds + "<encodedHtml>&lt;p&gt;dog&lt;/p&gt;</encodedHtml>" + parse
            + "</o:htmlToCMLRequest>",
        "<o:cmlToXHTMLRequest>" + creds + render
            + "<cml><body><cp language=\"English_UK\"><cs><cmap><text>dog</text><cc code=\"1\" pos=\"\" "
              "base=\"dog\" language=\"English_UK\"/></cmap></cs></cp></body></cml>"
              "<outputformat>FullDocument</outputformat></o:cmlToXHTMLRequest>",
        "<o:testXeldaRequest>" + creds + parse + "<text>dogs</text></o:testXeldaRequest>",
        "<o:createWordlistRequest>" + creds + "<context>1</context><name>x</name></o:createWordlistRequest>",
        "<o:insertWordlistEntryRequest>" + creds
            + "<wordlistid>{00000000-0000-0000-0000-000000000001}</wordlistid><entry><word>dog</word>"
              "</entry></o:insertWordlistEntryRequest>",
    };
    QList<QByteArray> seeds;
    for (const QByteArray& body : bodies) {
        seeds << http(envelope(body)) << envelope(body);
    }
    seeds << http(envelope(bodies.first(), "http://www.w3.org/2003/05/soap-envelope"));
    const QList<QByteArray> dictionary = {
        "<o:textToCMLRequest>", "<creds>", "<account>", "<key>", "<options>", "<language>", "English_UK",
        "<text>", "<concept ", "<pathFormat>", "<encodedHtml>", "<documentURI>", "<cml>", "<body>", "<cp>",
        "<cs>", "<cmap>", "<cc ", "<outputformat>", "<SOAP-ENV:Header>", "SOAP-ENV:mustUnderstand=\"1\"",
        "xsi:nil=\"true\"", "xsi:type=\"xsd:int\"", "href=\"#id1\"", "id=\"id1\"", "Content-Length: ",
        "Transfer-Encoding: chunked\r\n", "&lt;", "&#x0;", "<![CDATA[", "]]>", "2147483648", "-1"};
    const int result = WFuzzDriver("soaprequest", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
    WSymboliserAccess::setSymboliserOverride(nullptr);
    return result;
}
