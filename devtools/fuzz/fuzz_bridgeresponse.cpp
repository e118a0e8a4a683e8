// Fuzzes the bridge's responses as a hostile bridge would write them: the
// first byte picks the request code (of 18), the rest is the response the
// client reads for it. Reading must end without a crash, a hang or a
// allocation sized by a count the bytes announce.
#include "WFuzzDriver.h"

#include "WBridgeProtocol.h"
#include "WEchoBackend.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WWordlistEntry.h"
#include "WCml.h"
#include "WCmlCC.h"

#include <QCoreApplication>
#include <QUrl>
#include <QUuid>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const quint32 code = data[0] % WBridgeProtocol::CodeCount;
    const QByteArray response = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (WBridgeProtocol::readResponseOf(code, response))
        WFuzzDriver::markAccepted();
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using P = WBridgeProtocol;
    // The seeds are the echo back end's real answers, one per code.
    WEchoBackend echo;
    WSymboliserCredentials c;
    WWordlistEntry e;
    e.setWord(QStringLiteral("cat"));
    const WSymboliserWordlistOptions w({QUuid::createUuid()}, {e});
    WCmlChildObjectList<WCmlCC> concepts;
    WCmlCC cc;
    cc.setConceptCode(QStringLiteral("n-cat"));
    concepts.append(cc);
    const QUuid id = QUuid::createUuid();
    const QList<QByteArray> requests = {
        P::request(P::TextToCML, c, WSymboliserParseOptions(), w, QStringLiteral("The cat sat.")),
        P::request(P::ConceptToSymbol, c, WSymboliserRenderOptions(), P::Raw32{1}, w, concepts),
        P::request(P::HtmlToSimpleXHTML, c, QStringLiteral("<p>x</p>"), QUrl(QStringLiteral("http://a/"))),
        P::request(P::HtmlToCML, c, WSymboliserParseOptions(), w, QStringLiteral("<b>x</b>"), QUrl()),
        P::request(P::CmlToXHTML, c, WSymboliserRenderOptions(), w, WCml(), P::Raw32{0}),
        P::request(P::TestXelda, c, WSymboliserParseOptions(), QStringLiteral("kit")),
        P::request(P::EnumerateWordlists, c),
        P::request(P::GetWordlistInfo, c, id),
        P::request(P::RenameWordlist, c, id, QStringLiteral("fail")),
        P::request(P::DestroyWordlist, c, id),
        P::request(P::CreateWordlist, c, QStringLiteral("Animals"), P::Raw32{1}, QList<WWordlistEntry>{e}),
        P::request(P::OverwriteWordlist, c, id, QList<WWordlistEntry>{e}),
        P::request(P::GetWordlistEntries, c, id, QStringLiteral("cat"), true),
        P::request(P::GetAllWordlistEntries, c, id, false),
        P::request(P::GetWordlistEntry, c, id, id, true),
        P::request(P::InsertWordlistEntry, c, id, e),
        P::request(P::UpdateWordlistEntry, c, id, e),
        P::request(P::RemoveWordlistEntry, c, id, id),
    };
    QList<QByteArray> seeds;
    for (int i = 0; i < requests.size(); ++i) {
        QByteArray response;
        P::serve(requests.at(i), response, &echo, &echo);
        seeds << QByteArray(1, char(i)) + response;
    }
    return WFuzzDriver("bridgeresponse", LLVMFuzzerTestOneInput, seeds, {}).run(argc, argv);
}
