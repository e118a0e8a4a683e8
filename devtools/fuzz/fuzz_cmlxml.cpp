// Fuzzes the XML form of CML: any text must be read or refused without
// crashing, and a document the XML reader accepts must also travel through
// the bridge stream and back through XML (what one form reads, the other
// reads too).
#include "WFuzzDriver.h"
#include "WCmlTestFixture.h"

#include "WCml.h"
#include "WCmlParser.h"
#include "WXmlDepthGuard.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QDomDocument>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Read as the suite reads XML: the depth first, then the DOM.
    QDomDocument doc;
    if (!WXmlDepthGuard::setContent(doc, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    WCml cml;
    if (!cml.fromXml(doc))
        return 0;
    WFuzzDriver::markAccepted();
    cml.text();

    QDomDocument written;
    cml.toXml(written);
    WCml again;
    if (!again.fromXml(written)) {
        std::fprintf(stderr, "a document read from XML cannot be read back from the XML we write\n");
        std::abort();
    }
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << cml;
    }
    QDataStream in(bytes);
    WCml streamed;
    in >> streamed;
    if (in.status() != QDataStream::Ok) {
        std::fprintf(stderr, "a document read from XML cannot travel through the stream\n");
        std::abort();
    }
    // The parser hashes and compares whole trees: merge the document into
    // one that holds another.
    WCmlParser parser(WCmlTestFixture::document({ QStringLiteral("a b") }));
    parser.setCml(cml);
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QList<QByteArray> seeds;
    seeds << WCmlTestFixture::toXmlText(WCmlTestFixture::richDocument()).toUtf8()
          << WCmlTestFixture::toXmlText(WCmlTestFixture::document({ QStringLiteral("one two"), QStringLiteral("three") })).toUtf8()
          << QByteArray("<cml><body><cp><cs><link uri=\"x\"><link uri=\"y\"><cmap>deep</cmap></link></link></cs></cp></body></cml>")
          // Nested 20,000 deep: refused before the DOM parser sees it.
          << QByteArray("<cml><body><cp><cs>") + QByteArray("<a>").repeated(20000);
    const QList<QByteArray> dictionary = { "<cml>", "</cml>", "<body>", "<head>", "<cp>", "</cp>", "<cs>", "</cs>",
                                           "<cmap>", "</cmap>", "<cc ", "<link uri=\"u\">", "</link>", "<altlist>",
                                           "</altlist>", "<calt>", "</calt>", "<img ", "<br/>", "<control ",
                                           "<optgroup>", "<optitem ", "<form ", "<imagemap ", "<area ", "<hr/>",
                                           "<symbol ", " language=\"", " priority=\"", " preferred=\"",
                                           " symset=\"", "<!DOCTYPE cml>", "<?xml version=\"1.0\"?>", "&amp;", "/>",
                                           "\"", "=" };
    return WFuzzDriver("cmlxml", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
}
