// Fuzzes the bridge's request channel payloads as a hostile program would
// write them: any bytes given to the bridge as a request must be answered or
// refused without a crash or a hang, and whatever the bridge answers must be
// readable by the client of that code. The back end echoes its inputs, so
// every field the request carried is decoded and used.
#include "WFuzzDriver.h"

#include "WBridgeProtocol.h"
#include "WCml.h"
#include "WCmlHead.h"
#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WEchoBackend.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WWordlistEntry.h"

#include <QCoreApplication>
#include <QUrl>
#include <QUuid>
#include <cstdio>
#include <cstdlib>

namespace {

WEchoBackend& backend()
{
    static WEchoBackend echo;
    return echo;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray request = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray response;
    const bool ok = WBridgeProtocol::serve(request, response, &backend(), &backend());
    if (response.isEmpty())
        return 0; // refused: an unknown code or nothing to read
    if (ok)
        WFuzzDriver::markAccepted();
    const quint32 code = size >= 4 ? quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16 | quint32(data[3]) << 24 : 0;
    if (!WBridgeProtocol::readResponseOf(code, response)) {
        std::fprintf(stderr, "the response the bridge wrote to code %u cannot be read back\n", code);
        std::abort();
    }
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using P = WBridgeProtocol;
    WSymboliserCredentials c(QStringLiteral("account"), QStringLiteral("key"), QHostAddress(QStringLiteral("10.1.2.3")));
    WWordlistEntry e;
    e.setWord(QStringLiteral("cat"));
    e.setConceptcode(QStringLiteral("n-cat"));
    const WSymboliserWordlistOptions w({QUuid::createUuid()}, {e});
    WCmlChildObjectList<WCmlCC> concepts;
    WCmlCC cc;
    cc.setConceptCode(QStringLiteral("n-cat"));
    concepts.append(cc);
    WCml cml;
    cml.head().setTitle(QStringLiteral("title"));
    const QUuid id = QUuid::createUuid();
    const QList<QByteArray> seeds = {
        P::request(P::TextToCML, c, WSymboliserParseOptions(true, false, false, WCml::English_UK), w, QStringLiteral("The cat sat.")),
        P::request(P::ConceptToSymbol, c, WSymboliserRenderOptions(), P::Raw32{1}, w, concepts),
        P::request(P::HtmlToSimpleXHTML, c, QStringLiteral("<p>x</p>"), QUrl(QStringLiteral("http://a/"))),
        P::request(P::HtmlToCML, c, WSymboliserParseOptions(), w, QStringLiteral("<b>x</b>"), QUrl()),
        P::request(P::CmlToXHTML, c, WSymboliserRenderOptions(), w, cml, P::Raw32{0}),
        P::request(P::TestXelda, c, WSymboliserParseOptions(), QStringLiteral("kit")),
        P::request(P::EnumerateWordlists, c),
        P::request(P::GetWordlistInfo, c, id),
        P::request(P::RenameWordlist, c, id, QStringLiteral("name")),
        P::request(P::DestroyWordlist, c, id),
        P::request(P::CreateWordlist, c, QStringLiteral("Animals"), P::Raw32{1}, QList<WWordlistEntry>{e, e}),
        P::request(P::OverwriteWordlist, c, id, QList<WWordlistEntry>{e}),
        P::request(P::GetWordlistEntries, c, id, QStringLiteral("cat"), true),
        P::request(P::GetAllWordlistEntries, c, id, false),
        P::request(P::GetWordlistEntry, c, id, id, true),
        P::request(P::InsertWordlistEntry, c, id, e),
        P::request(P::UpdateWordlistEntry, c, id, e),
        P::request(P::RemoveWordlistEntry, c, id, id),
    };
    return WFuzzDriver("bridgerequest", LLVMFuzzerTestOneInput, seeds, {}).run(argc, argv);
}
