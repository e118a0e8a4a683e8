/*
 * Drives a bridge running in another process through shared memory and checks what comes back.
 * channelRows() pairs a name with a call and its expected result, and everyCodeRoundTrips runs
 * these by index on one shared client, mostly comparing texts in which the echo backend repeats
 * what it received. The other tests look at the channel itself: growing segments, a second bridge,
 * calls from several threads, an orderly end, and clients or bridges that are killed or hang.
 * channelSegments() and noneExists() let them inspect the shared memory from outside. The tests
 * share one bridge and one client, and the last one replaces both, so their order matters.
 */
#include "WTestRegistry.h"
#include "WBridgeTestSupport.h"
#include "WFunctionThread.h"

#include "QtSharedMemory.h"
#include "WApplicationRegistry.h"
#include "WBridgeCommunicationThread.h"
#include "WBridgeContext.h"
#include "WBridgeLayout.h"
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
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QThread>
#include <QUrl>
#include <functional>
#include <memory>

namespace {

using Client = WRawBridgeClient;
using Check = std::function<void(Client&)>;

// Fixed ids, so that expected texts can be spelled out. The two differ from the first digit on,
// which makes a list id and an entry id that were swapped on the way show up in the comparison.
const QUuid kList(QStringLiteral("{aaaaaaaa-1111-2222-3333-444444444444}"));
const QUuid kEntry(QStringLiteral("{bbbbbbbb-1111-2222-3333-444444444444}"));

WSymboliserCredentials channelCaller(bool internal)
{
    WSymboliserCredentials c(QStringLiteral("anna"), QStringLiteral("k1"), QHostAddress(QStringLiteral("10.0.0.7")));
    c.setInternalConnection(internal);
    return c;
}

// What the bridge sees of channelCaller(): never an internal caller, always a
// caller on this computer.
const QString kWho = QStringLiteral("acct=anna key=k1 internal=0 ip=127.0.0.1");

// Sets the word and the concept code and no id; a test that needs an id, such as the insert row,
// sets it on the result.
WWordlistEntry channelEntry(const QString& word, const QString& code = QString())
{
    WWordlistEntry e;
    e.setWord(word);
    e.setConceptcode(code);
    return e;
}

// Two list ids and two custom words, which the backend echoes as "wordlists=2 custom=chat,chien".
// The ids show up just as a count, while the words appear by name and in order.
WSymboliserWordlistOptions channelWordlists()
{
    return WSymboliserWordlistOptions({kList, kEntry}, {channelEntry(QStringLiteral("chat")), channelEntry(QStringLiteral("chien"))});
}

// Builds the part of the echo that describes the parse options. The language comes first here but
// last in the WSymboliserParseOptions constructor, whose first two flags are collapse and blank:
// (true, false, false, French) is matched by channelParse(French, true, false).
QString channelParse(WCml::Language language, bool collapse, bool blank)
{
    return QStringLiteral("lang=%1 collapse=%2 blank=%3").arg(int(language)).arg(collapse ? 1 : 0).arg(blank ? 1 : 0);
}

// Appends one child per code in the given order, so a test can match the symbol list at index i
// with the code at index i. No codes give an empty list.
WCmlChildObjectList<WCmlCC> channelConcepts(const QStringList& codes)
{
    WCmlChildObjectList<WCmlCC> list;
    for (const QString& code : codes) {
        WCmlCC cc;
        cc.setConceptCode(code);
        list.append(cc);
    }
    return list;
}

// One row per request code (and per failing form): the call and what must
// come back, written out in full.
QList<QPair<QString, Check>> channelRows()
{
    // The list is built anew on each call, always in the same order. Callers rely on that, because
    // they remember a row by its index alone. Each check gets the client as an argument and must
    // leave it usable for the next row.
    QList<QPair<QString, Check>> r;
    r << qMakePair(QStringLiteral("0 textToCML"), Check([](Client& c) {
        WCml cml;
        QString error = QStringLiteral("untouched");
        // The caller claims to be internal here, yet kWho expects internal=0: the claim must not
        // survive the trip through the bridge.
        QVERIFY(c.textToCML(channelCaller(true), WSymboliserParseOptions(true, false, false, WCml::French), channelWordlists(),
                            QStringLiteral("le chat é"), cml, error));
        QCOMPARE(cml.head().title(), QStringLiteral("textToCML %1 %2 wordlists=2 custom=chat,chien text=le chat é")
                                         .arg(kWho, channelParse(WCml::French, true, false)));
    }));
    r << qMakePair(QStringLiteral("0 textToCML fails"), Check([](Client& c) {
        WCml cml;
        QString error;
        QVERIFY(!c.textToCML(channelCaller(false), WSymboliserParseOptions(), WSymboliserWordlistOptions(),
                             QStringLiteral("fail now"), cml, error));
        // Compares the two ends of the error and leaves the part between them open, since this row
        // uses default options and does not spell out how they are echoed.
        QVERIFY2(error.startsWith(QStringLiteral("echo failed: textToCML ")), qPrintable(error));
        QVERIFY(error.endsWith(QStringLiteral("text=fail now")));
        // The results travel with a failure too.
        QVERIFY(cml.head().title().endsWith(QStringLiteral("text=fail now")));
        // A failure reported by the backend still counts as an answered call, which sets it apart
        // from a channel that broke or timed out.
        QVERIFY(c.lastCallAnswered());
    }));
    r << qMakePair(QStringLiteral("1 conceptToSymbol"), Check([](Client& c) {
        WSymboliserRenderOptions render(WConcept::Bliss);
        render.setBaseSize(48);
        QList<WCmlChildObjectList<WCmlSymbol>> symbols;
        QString error;
        QVERIFY(c.conceptToSymbol(channelCaller(false), render, WAbstractSymboliser::LocalPath, channelWordlists(),
                                  channelConcepts({QStringLiteral("n-cat"), QStringLiteral("v-sit")}), symbols, error));
        QCOMPARE(symbols.size(), 2);
        QCOMPARE(symbols.at(0).size(), 1);
        // Looks at the second concept, so the order of the results is checked along with the echo;
        // size48 is the base size set above.
        QCOMPARE(symbols.at(1).at(0).main(), QStringLiteral("v-sit@symset3@format1@size48@wordlists=2 custom=chat,chien"));
    }));
    r << qMakePair(QStringLiteral("1 conceptToSymbol of nothing"), Check([](Client& c) {
        // Starts with one list in the result, so that the check for emptiness proves the call
        // cleared it and did not merely leave it alone.
        QList<WCmlChildObjectList<WCmlSymbol>> symbols = {WCmlChildObjectList<WCmlSymbol>()};
        QString error;
        QVERIFY(c.conceptToSymbol(channelCaller(false), WSymboliserRenderOptions(), WAbstractSymboliser::FullURI,
                                  WSymboliserWordlistOptions(), channelConcepts({}), symbols, error));
        QVERIFY(symbols.isEmpty());
    }));
    r << qMakePair(QStringLiteral("1 conceptToSymbol fails"), Check([](Client& c) {
        WSymboliserRenderOptions render;
        // A negative size makes the backend fail and also shows that the sign survives: the error
        // must read "size -3".
        render.setBaseSize(-3);
        QList<WCmlChildObjectList<WCmlSymbol>> symbols;
        QString error;
        QVERIFY(!c.conceptToSymbol(channelCaller(false), render, WAbstractSymboliser::FullURI, WSymboliserWordlistOptions(),
                                   channelConcepts({QStringLiteral("x")}), symbols, error));
        QCOMPARE(error, QStringLiteral("echo failed: conceptToSymbol size -3"));
        // One code went in, so one list comes back, even though the call failed.
        QCOMPARE(symbols.size(), 1);
    }));
    r << qMakePair(QStringLiteral("2 htmlToSimpleXHTML"), Check([](Client& c) {
        QString xhtml, error;
        // The base address has a query part, so a loss of anything after the path would show in
        // the echoed text.
        QVERIFY(c.htmlToSimpleXHTML(channelCaller(false), QStringLiteral("<p>hi</p>"), QUrl(QStringLiteral("https://a.example/x?q=1")),
                                    xhtml, error));
        QCOMPARE(xhtml, QStringLiteral("simple html=<p>hi</p> base=https://a.example/x?q=1 %1").arg(kWho));
    }));
    r << qMakePair(QStringLiteral("2 htmlToSimpleXHTML of a URL only"), Check([](Client& c) {
        QString xhtml, error;
        // This overload sends an address without any html. The echo then says "url=" where the row
        // before had "html=" and "base=", which tells the two forms of the same request code
        // apart.
        QVERIFY(c.htmlToSimpleXHTML(channelCaller(false), QUrl(QStringLiteral("https://b.example/")), xhtml, error));
        QCOMPARE(xhtml, QStringLiteral("simple url=https://b.example/ %1").arg(kWho));
    }));
    r << qMakePair(QStringLiteral("3 htmlToCML"), Check([](Client& c) {
        WCml cml;
        QString error;
        // Collapse is off and blank is on, the reverse of the textToCML row, so two flags
        // exchanged in the stream could not pass both rows.
        QVERIFY(c.htmlToCML(channelCaller(false), WSymboliserParseOptions(false, true, false, WCml::Spanish), channelWordlists(),
                            QStringLiteral("<b>hola</b>"), QUrl(QStringLiteral("http://c.example/")), cml, error));
        QCOMPARE(cml.head().title(), QStringLiteral("htmlToCML html=<b>hola</b> base=http://c.example/ %1 wordlists=2 custom=chat,chien")
                                         .arg(channelParse(WCml::Spanish, false, true)));
    }));
    r << qMakePair(QStringLiteral("3 htmlToCML of a URL only"), Check([](Client& c) {
        WCml cml;
        QString error;
        QVERIFY(c.htmlToCML(channelCaller(false), WSymboliserParseOptions(false, false, false, WCml::Danish),
                            WSymboliserWordlistOptions(), QUrl(QStringLiteral("http://d.example/p")), cml, error));
        QCOMPARE(cml.head().title(), QStringLiteral("htmlToCML url=http://d.example/p %1").arg(channelParse(WCml::Danish, false, false)));
    }));
    r << qMakePair(QStringLiteral("3 htmlToCML fails"), Check([](Client& c) {
        WCml cml;
        QString error;
        // An empty base address goes with the html here, so the error must still take the "html="
        // form and not the one for an address alone.
        QVERIFY(!c.htmlToCML(channelCaller(false), WSymboliserParseOptions(), WSymboliserWordlistOptions(),
                             QStringLiteral("fail<p>"), QUrl(), cml, error));
        QVERIFY2(error.startsWith(QStringLiteral("echo failed: htmlToCML html=fail<p>")), qPrintable(error));
    }));
    r << qMakePair(QStringLiteral("4 cmlToXHTML"), Check([](Client& c) {
        WCml cml;
        // The document travels towards the bridge in this request. Its title is the one thing set
        // in it, and with its non-ASCII letter it must reappear in the echoed text.
        cml.head().setTitle(QStringLiteral("my title ü"));
        WSymboliserRenderOptions render;
        render.setBaseSize(96);
        QString xhtml, error;
        QVERIFY(c.cmlToXHTML(channelCaller(false), render, channelWordlists(), cml, WAbstractSymboliser::DocumentFragment, xhtml, error));
        QCOMPARE(xhtml, QStringLiteral("xhtml title=my title ü format=1 size=96 wordlists=2 custom=chat,chien"));
    }));
    r << qMakePair(QStringLiteral("5 testXelda"), Check([](Client& c) {
        QString result, error;
        QVERIFY(c.testXelda(channelCaller(false), WSymboliserParseOptions(true, true, false, WCml::Polish), QStringLiteral("kot"), result, error));
        QCOMPARE(result, QStringLiteral("xelda %1 text=kot").arg(channelParse(WCml::Polish, true, true)));
    }));
    r << qMakePair(QStringLiteral("6 enumerateWordlists"), Check([](Client& c) {
        WWordlistInfoList list;
        QString error;
        QVERIFY(c.enumerateWordlists(channelCaller(false), list, error));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).context(), WWordlistInfo::Topic);
        QCOMPARE(list.at(0).uuid(), WEchoBackend::createdId());
        QCOMPARE(list.at(0).name(), QStringLiteral("Tiere/Hunde é"));
        QCOMPARE(list.at(0).entryCount(), 7);
        // QDateTime compares points in time, so this fails if the value is shifted by a zone
        // offset on the way. The leap day and the odd seconds also catch a date or time that is
        // rounded or rebuilt wrongly.
        QCOMPARE(list.at(0).lastChange(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::UTC));
        QCOMPARE(list.at(1).context(), WWordlistInfo::User);
    }));
    r << qMakePair(QStringLiteral("6 enumerateWordlists fails"), Check([](Client& c) {
        WWordlistInfoList list;
        QString error;
        WSymboliserCredentials failing(QStringLiteral("fail"), QString(), QHostAddress());
        QVERIFY(!c.enumerateWordlists(failing, list, error));
        QCOMPARE(error, QStringLiteral("echo failed: enumerate acct=fail key= internal=0 ip=127.0.0.1"));
        QVERIFY(list.isEmpty());
    }));
    r << qMakePair(QStringLiteral("7 getWordlistInfo"), Check([](Client& c) {
        WWordlistInfo info;
        QString error;
        QVERIFY(c.getWordlistInfo(channelCaller(false), kList, info, error));
        QCOMPARE(info.context(), WWordlistInfo::Evanescent);
        QCOMPARE(info.name(), QStringLiteral("info ") + kList.toString());
        QCOMPARE(info.entryCount(), 3);
        // The same info and error objects are used again after a success, so the error text
        // compared next must come from this second call.
        QVERIFY(!c.getWordlistInfo(channelCaller(false), QUuid(), info, error));
        QCOMPARE(error, QStringLiteral("echo failed: info of a null id"));
    }));
    r << qMakePair(QStringLiteral("8 renameWordlist"), Check([](Client& c) {
        QString error;
        QVERIFY(c.renameWordlist(channelCaller(false), kList, QStringLiteral("Neuer Name ß"), error));
        // A successful rename returns nothing that could be compared. The failing call is what
        // shows that the list id and the new name, including its ß, arrived whole; the rows for
        // destroy, insert, update and remove work the same way.
        QVERIFY(!c.renameWordlist(channelCaller(false), kList, QStringLiteral("fail ß"), error));
        QCOMPARE(error, QStringLiteral("echo failed: rename %1 to fail ß").arg(kList.toString()));
    }));
    r << qMakePair(QStringLiteral("9 destroyWordlist"), Check([](Client& c) {
        QString error;
        QVERIFY(c.destroyWordlist(channelCaller(false), WEchoBackend::createdId(), error));
        QVERIFY(!c.destroyWordlist(channelCaller(false), kList, error));
        QCOMPARE(error, QStringLiteral("echo failed: destroy %1").arg(kList.toString()));
    }));
    r << qMakePair(QStringLiteral("10 createWordlist"), Check([](Client& c) {
        QUuid id;
        QString error;
        QVERIFY(c.createWordlist(channelCaller(false), QStringLiteral("Animals"), WWordlistInfo::Topic,
                                 {channelEntry(QStringLiteral("cat"), QStringLiteral("n1")), channelEntry(QStringLiteral("dög"), QStringLiteral("n2"))},
                                 id, error));
        QCOMPARE(id, WEchoBackend::createdId());
        // The entries sent with a successful create are not visible in its answer, which is just
        // an id. The failing call repeats them as "cat:n1,dög:n2", so words, codes and their order
        // are checked here.
        QVERIFY(!c.createWordlist(channelCaller(false), QStringLiteral("failing"), WWordlistInfo::Temp,
                                  {channelEntry(QStringLiteral("cat"), QStringLiteral("n1")), channelEntry(QStringLiteral("dög"), QStringLiteral("n2"))},
                                  id, error));
        QCOMPARE(error, QStringLiteral("echo failed: create failing context=50 entries=cat:n1,dög:n2"));
    }));
    r << qMakePair(QStringLiteral("11 overwriteWordlist"), Check([](Client& c) {
        QString error;
        QVERIFY(c.overwriteWordlist(channelCaller(false), kList, {channelEntry(QStringLiteral("ok"))}, error));
        // An empty list of entries is still a complete request: it reaches the backend, which
        // answers with its own error for 0 entries.
        QVERIFY(!c.overwriteWordlist(channelCaller(false), kList, {}, error));
        QCOMPARE(error, QStringLiteral("echo failed: overwrite %1 with 0 entries").arg(kList.toString()));
    }));
    r << qMakePair(QStringLiteral("12 getWordlistEntries"), Check([](Client& c) {
        QList<WWordlistEntry> entries;
        QString error;
        // The boolean shows up as the last digit of the code: true gives "cc-hund-1" here, and
        // false gives "cc-x-0" in the next call. The second entry carries the list id instead of a
        // code.
        QVERIFY(c.getWordlistEntries(channelCaller(false), kList, QStringLiteral("hund"), true, entries, error));
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).word(), QStringLiteral("hund"));
        QCOMPARE(entries.at(0).conceptcode(), QStringLiteral("cc-hund-1"));
        QCOMPARE(entries.at(1).conceptcode(), kList.toString());
        // Reuses the filled list. The first entry must now be the new one, which would not hold if
        // the call appended to the two entries already there.
        QVERIFY(c.getWordlistEntries(channelCaller(false), kList, QStringLiteral("x"), false, entries, error));
        QCOMPARE(entries.at(0).conceptcode(), QStringLiteral("cc-x-0"));
        QVERIFY(!c.getWordlistEntries(channelCaller(false), kList, QStringLiteral("failword"), false, entries, error));
        QCOMPARE(error, QStringLiteral("echo failed: entries of failword in %1").arg(kList.toString()));
    }));
    r << qMakePair(QStringLiteral("13 getAllWordlistEntries"), Check([](Client& c) {
        QList<WWordlistEntry> entries;
        QString error;
        QVERIFY(c.getAllWordlistEntries(channelCaller(false), kList, true, entries, error));
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(2).word(), QStringLiteral("w2"));
        QCOMPARE(entries.at(2).conceptcode(), QStringLiteral("pictures=1"));
        QVERIFY(!c.getAllWordlistEntries(channelCaller(false), QUuid(), false, entries, error));
        QCOMPARE(error, QStringLiteral("echo failed: all entries of a null id"));
        // The list held three entries from the call before, so a failing call has to empty it.
        QVERIFY(entries.isEmpty());
    }));
    r << qMakePair(QStringLiteral("14 getWordlistEntry"), Check([](Client& c) {
        WWordlistEntry e;
        QString error;
        QVERIFY(c.getWordlistEntry(channelCaller(false), kList, kEntry, false, e, error));
        QCOMPARE(e.uuid(), kEntry);
        QCOMPARE(e.conceptcode(), QStringLiteral("pictures=0 list=%1").arg(kList.toString()));
        QVERIFY(!c.getWordlistEntry(channelCaller(false), kList, QUuid(), true, e, error));
        QCOMPARE(error, QStringLiteral("echo failed: a null entry in %1").arg(kList.toString()));
    }));
    r << qMakePair(QStringLiteral("15 insertWordlistEntry"), Check([](Client& c) {
        QString error;
        WWordlistEntry e = channelEntry(QStringLiteral("failé"));
        // The id set here must appear in the error text, which shows that an entry carries its id
        // along with its word.
        e.setUuid(kEntry);
        QVERIFY(c.insertWordlistEntry(channelCaller(false), kList, channelEntry(QStringLiteral("fine")), error));
        QVERIFY(!c.insertWordlistEntry(channelCaller(false), kList, e, error));
        QCOMPARE(error, QStringLiteral("echo failed: insert failé %1 into %2").arg(kEntry.toString(), kList.toString()));
    }));
    r << qMakePair(QStringLiteral("16 updateWordlistEntry"), Check([](Client& c) {
        QString error;
        QVERIFY(c.updateWordlistEntry(channelCaller(false), kList, channelEntry(QStringLiteral("fine")), error));
        QVERIFY(!c.updateWordlistEntry(channelCaller(false), kList, channelEntry(QStringLiteral("fail"), QStringLiteral("cc9")), error));
        QCOMPARE(error, QStringLiteral("echo failed: update fail cc9 in %1").arg(kList.toString()));
    }));
    r << qMakePair(QStringLiteral("17 removeWordlistEntry"), Check([](Client& c) {
        QString error;
        QVERIFY(c.removeWordlistEntry(channelCaller(false), kList, kEntry, error));
        // Passing the list's own id as the entry id is what makes the backend refuse.
        QVERIFY(!c.removeWordlistEntry(channelCaller(false), kList, kList, error));
        QCOMPARE(error, QStringLiteral("echo failed: remove %1 from itself").arg(kList.toString()));
    }));
    r << qMakePair(QStringLiteral("getWordlist never travels"), Check([](Client& c) {
        WAbstractWordlist* wordlist = nullptr;
        QString error;
        QVERIFY(!c.getWordlist(channelCaller(false), kList, wordlist, error));
        // This text lacks the "echo failed:" that starts the backend's errors in the other failing
        // rows. The pointer must stay null, so the caller has nothing to release.
        QCOMPARE(error, QStringLiteral("Operation not implemented"));
        QVERIFY(!wordlist);
    }));
    // Raw requests: unknown codes answer the single byte 0, and a request
    // cut short fails with a clear text and calls nothing.
    for (quint32 code : {18u, 255u, 0xffffffffu}) {
        // The code is captured by value because the check runs long after the loop has ended. 18
        // is the first number after the last code used above, 17; 0xffffffff is written as qint32
        // -1, though its row name reads 4294967295.
        r << qMakePair(QStringLiteral("unknown code %1").arg(code), Check([code](Client& c) {
            QByteArray request;
            QDataStream out(&request, QIODevice::WriteOnly);
            WRawStreamValue::write(out, qint32(code));
            out << WSymboliserCredentials();
            // The old content must be gone afterwards: for an unknown code the caller gets false
            // and an empty response, not the bytes it passed in.
            QByteArray response = "stale";
            QVERIFY(!c.submitRequest(request, response));
            QVERIFY(response.isEmpty());
            QVERIFY(c.lastCallAnswered()); // the bridge answered: the byte 0
        }));
    }
    r << qMakePair(QStringLiteral("request cut short"), Check([](Client& c) {
        // The request ends after the credentials, while textToCML also needs options, wordlists
        // and a text. The bridge therefore runs out of data while it reads the arguments.
        const QByteArray request = WBridgeProtocol::request(WBridgeProtocol::TextToCML, WSymboliserCredentials());
        QByteArray response;
        // False as for an unknown code, but this time the response is filled and can be decoded
        // below.
        QVERIFY(!c.submitRequest(request, response));
        // The answer has the code's form: an empty document, then the text.
        QString error;
        WCml cml;
        cml.head().setTitle(QStringLiteral("stale"));
        // Reading succeeds because the response itself is well formed; the failure is in the error
        // text it carries. The stale title set above must be replaced by that of the empty
        // document.
        QVERIFY(WBridgeProtocol::readResponse(response, error, cml));
        QCOMPARE(error, QStringLiteral("The request was cut short or malformed."));
        QCOMPARE(cml.head().title(), QString());
    }));
    return r;
}

// The keys of the request and response segments a client's block names
// (empty before the first answer).
QStringList channelSegments(const QString& clientId)
{
    // Looks at the client's connection block from outside. It takes no lock, so call it while that
    // client has no call running, as the tests here do. If the block cannot be attached the result
    // is an empty list.
    QtSharedMemory block(QLatin1String(WBridgeLayout::ConnectionKeyPrefix) + clientId);
    if (!block.attach())
        return {};
    // Both ids are copied out before detach(), because the mapped memory must not be read after
    // it.
    const QString request = WBridgeLayout::latin1(block.constData(), WBridgeLayout::ConnRequestId, WBridgeLayout::IdWidth);
    const QString response = WBridgeLayout::latin1(block.constData(), WBridgeLayout::ConnResponseId, WBridgeLayout::IdWidth);
    block.detach();
    // The request key comes first and the response key second; the tests use at(0), at(1) and
    // last() on that basis. An id that is still empty is left out, so a size of 2 means both
    // segments exist.
    QStringList keys;
    if (!request.isEmpty())
        keys << QLatin1String(WBridgeLayout::RequestKeyPrefix) + request;
    if (!response.isEmpty())
        keys << QLatin1String(WBridgeLayout::ResponseKeyPrefix) + response;
    return keys;
}

// Asks in two ways, through QtSharedMemory and by looking for the file under /dev/shm, and one hit
// is enough for false. An empty list gives true, so check the number of keys first if the result
// is to mean anything.
bool noneExists(const QStringList& keys)
{
    for (const QString& key : keys)
        if (QtSharedMemory(key).exists() || QFileInfo::exists(QStringLiteral("/dev/shm") + QtSharedMemory::systemName(key)))
            return false;
    return true;
}

// A text of n characters that no two calls share by chance.
QString textOfLength(int n, char first)
{
    QString text(n, QLatin1Char('x'));
    // Repeats 23 consecutive characters from the given first one. With 'a' and n = 25 the text
    // runs from a to w and then goes on with a, b. A piece that is lost or moved therefore changes
    // the text, which a run of equal letters would hide.
    for (int i = 0; i < n; ++i)
        text[i] = QLatin1Char(char(first + i % 23));
    return text;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and these count on it. The thread counts
// assume that m_client's channel is the one that stays open, and the test that kills the bridge
// comes last because it has to rebuild the bridge, the registration and the client.
class tst_BridgeChannel : public QObject
{
    Q_OBJECT
    std::unique_ptr<WPrivateSession> m_session;
    std::unique_ptr<WBridgePeer> m_bridge;
    // Registers this program under its own id, which the clients need before they can open a
    // channel.
    std::unique_ptr<WBridgeCommunicationThread> m_me;
    std::unique_ptr<Client> m_client;

    // The new peer is constructed before the assignment destroys the old one. A bridge that is
    // still running would make the new one fail, so the old process must be dead before this is
    // called a second time.
    void startBridge()
    {
        m_bridge = std::make_unique<WBridgePeer>(QStringList{QStringLiteral("serve")});
        QVERIFY(!m_bridge->ready().isEmpty());
    }
    // Skips the 8 characters of "threads " and converts the rest, so "threads 2" gives 2. An
    // answer without a number gives 0, which none of the tests accepts.
    int serverThreads() { return m_bridge->ask(QStringLiteral("threads")).mid(8).toInt(); }

private slots:
    void initTestCase()
    {
        // The private session has to exist before anything touches shared memory, and the bridge
        // has to run before this program can register with it.
        m_session = std::make_unique<WPrivateSession>();
        startBridge();
        const QString uuid = WApplicationRegistry::createUuid();
        m_me = std::make_unique<WBridgeCommunicationThread>(QStringLiteral("Tester"), uuid);
        m_me->setBridgeProgram(QString());
        m_me->start();
        // The thread registers in the background, so wait until the registry knows the id. Only
        // then are the context filled and the client initialized, since the client depends on
        // both.
        QTRY_VERIFY_WITH_TIMEOUT(WApplicationRegistry::isRegistered(uuid), 30000);
        WBridgeContext::setApplicationUuid(uuid);
        WBridgeContext::setBridgeAvailable(true);
        m_client = std::make_unique<Client>();
        QVERIFY2(m_client->initialize(), qPrintable(m_client->lastError()));
    }

    void cleanupTestCase()
    {
        // The client may be missing if the set-up stopped early. It ends its channel while the
        // bridge still runs and can answer; the session goes last, after everything that used its
        // shared memory.
        if (m_client)
            m_client->uninitialize();
        m_client.reset();
        m_me.reset();
        m_bridge.reset();
        WBridgeContext::reset();
        m_session.reset();
    }

    // Every request code round-trips through a real channel to another
    // process, errors included.
    void everyCodeRoundTrips_data()
    {
        // The table holds just the index of a row. The test builds the same list again and picks
        // its check from it, so the order of channelRows() is part of the contract.
        QTest::addColumn<int>("row");
        const auto all = channelRows();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all.at(i).first)) << i;
    }
    void everyCodeRoundTrips()
    {
        QFETCH(int, row);
        // The temporary list lives until the end of this statement, so the check stays alive while
        // it runs.
        channelRows().at(row).second(*m_client);
        // Holds for the failing rows too: an error reported by the bridge must leave the channel
        // fit for the next row.
        QVERIFY(!m_client->isBroken());
    }

    // A connection's request and response segments are made once and kept
    // while payloads fit; a payload larger than its segment replaces it by
    // a larger one (the one before goes) and later calls keep that.
    void largePayloadsGrowTheChannel_data()
    {
        // The rows build on each other, since they run in order on the same client. 200000
        // characters cause no growth because 400000 went before; sent first, they would not fit.
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("grows");
        QTest::newRow("short") << 10 << false;
        QTest::newRow("short again") << 40 << false;
        QTest::newRow("just over the first segment") << 32768 << true;
        QTest::newRow("a much larger one") << 400000 << true;
        QTest::newRow("smaller than the grown segment") << 200000 << false;
        QTest::newRow("short after large") << 12 << false;
    }
    void largePayloadsGrowTheChannel()
    {
        QFETCH(int, length);
        QFETCH(bool, grows);
        const QStringList before = channelSegments(m_client->clientId());
        // The first letter depends on the length, so neighbouring rows mostly differ from their
        // first character: 10 starts at 'b', 200000 at 'c' and 12 at 'a'. A leftover of an earlier
        // call is then easier to tell from the answer.
        const QString text = textOfLength(length, 'a' + char(length % 3));
        WCml cml;
        QString error;
        QVERIFY2(m_client->textToCML(WSymboliserCredentials(), WSymboliserParseOptions(), WSymboliserWordlistOptions(),
                                     text, cml, error),
                 qPrintable(error));
        QVERIFY(cml.head().title().endsWith(QStringLiteral("text=") + text));
        const QStringList after = channelSegments(m_client->clientId());
        QCOMPARE(after.size(), 2);
        // In a full run the round trips have already made both segments. This matters when the
        // function runs on its own and its first row finds no response segment to compare with.
        if (before.size() < 2)
            return; // the first answer made the response segment
        if (grows) {
            // Both keys must change, because the long text travels in the request and comes back
            // in the title of the answer.
            QVERIFY(after.at(0) != before.at(0));
            QVERIFY(after.at(1) != before.at(1));
            // Polled, because the bridge is another process and may let go of the old segments a
            // little after the answer has arrived.
            QTRY_VERIFY_WITH_TIMEOUT(noneExists(before), 10000);
        } else {
            QCOMPARE(after, before);
        }
    }

    void theBridgeRefusesASecondBridge()
    {
        // Starts in the same session as the running bridge, so it meets a registry that is already
        // taken. It must say so in its first line and exit with code 1.
        WBridgePeer second({QStringLiteral("serve")});
        QCOMPARE(second.line(), QStringLiteral("failed registry"));
        QVERIFY(second.finished(10000));
        QCOMPARE(second.exitCode(), 1);
        // The first serves on.
        WCml cml;
        QString error;
        QVERIFY(m_client->textToCML(WSymboliserCredentials(), WSymboliserParseOptions(), WSymboliserWordlistOptions(),
                                    QStringLiteral("still"), cml, error));
    }

    // Many threads, each with its own client, call at once; every answer is
    // its own.
    void clientsOfManyThreadsAreServedApart()
    {
        constexpr int kThreads = 6;
        constexpr int kCalls = 40;
        // The threads count their failures here, and the test thread compares the total at the
        // end. QVERIFY inside the lambda would just return from the lambda.
        std::atomic<int> wrong{0};
        QList<QThread*> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The thread number is copied, as the loop changes it; the counter is shared by
            // reference and outlives the threads because they are waited for below.
            threads << WFunctionThread::create([t, &wrong] {
                Client client;
                if (!client.initialize()) {
                    // A client that cannot start counts as all of its 40 calls gone wrong, so the
                    // test cannot pass with fewer calls than planned.
                    wrong += kCalls;
                    return;
                }
                for (int i = 0; i < kCalls; ++i) {
                    WCml cml;
                    QString error;
                    // Each of the 240 texts is unique, for example "thread 3 call 17", so an
                    // answer handed to the wrong client is noticed.
                    const QString text = QStringLiteral("thread %1 call %2").arg(t).arg(i);
                    if (!client.textToCML(WSymboliserCredentials(), WSymboliserParseOptions(),
                                          WSymboliserWordlistOptions(), text, cml, error)
                        || !cml.head().title().endsWith(QStringLiteral("text=") + text))
                        ++wrong;
                }
                client.uninitialize();
            });
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            // A QThread must not be deleted while it runs, so the wait comes first.
            QVERIFY(thread->wait(120000));
            delete thread;
        }
        QCOMPARE(int(wrong), 0);
    }

    // A client that ends its channel is answered -2, its id leaves the
    // thread list, and its server thread and block go.
    void aChannelEndsCleanly()
    {
        auto client = std::make_unique<Client>();
        QVERIFY(client->initialize());
        // Kept now, because the id is needed to look for the block after the channel has ended.
        const QString id = client->clientId();
        // At least two threads means that m_client's and this client's are both up. Without this
        // wait the count taken next could miss the new one, and the later drop by one would not be
        // seen.
        QTRY_VERIFY_WITH_TIMEOUT(serverThreads() >= 2, 10000);
        const int before = serverThreads();
        client->uninitialize();
        QVERIFY(!client->isBroken());
        // The block goes with the bridge's own hold, as its thread ends.
        QTRY_VERIFY_WITH_TIMEOUT(!QtSharedMemory(QLatin1String(WBridgeLayout::ConnectionKeyPrefix) + id).exists(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(serverThreads(), before - 1, 10000);
        const QList<WApplicationInfo> apps = WApplicationRegistry::runningApplications();
        for (const WApplicationInfo& info : apps)
            if (info.uuid() == WBridgeContext::applicationUuid())
                QCOMPARE(info.numThreads(), 1); // only m_client's channel is left
    }

    // A program killed with -9: its record, its client-thread segment and
    // its channel's block, request and response segments (also those that
    // grew) go within a second; the bridge serves the others.
    void aKilledClientIsForgotten_data()
    {
        // The 6 is the length of "before", the text the test sends first in both rows. A greater
        // length adds a second, long call that makes the segments grow.
        QTest::addColumn<int>("length");
        QTest::newRow("after a short call") << 6;
        QTest::newRow("after its segments grew") << 70000;
    }
    void aKilledClientIsForgotten()
    {
        QFETCH(int, length);
        WBridgePeer program({QStringLiteral("client"), QStringLiteral("Doomed")});
        const QStringList ready = program.ready();
        QCOMPARE(ready.size(), 2);
        const QString uuid = ready.at(0);
        const QString clientId = ready.at(1);
        // Compares the first 9 characters, the length of "answer OK", and ignores what follows.
        QCOMPARE(program.ask(QStringLiteral("call before")).left(9), QStringLiteral("answer OK"));
        QStringList segments = channelSegments(clientId);
        QCOMPARE(segments.size(), 2);
        if (length > 6) {
            QCOMPARE(program.ask(QStringLiteral("call ") + textOfLength(length, 'A')).left(9), QStringLiteral("answer OK"));
            // Appends the new keys to the old ones, giving four. The check after the kill then
            // covers the replaced segments as well as the current pair.
            segments += channelSegments(clientId);
            QCOMPARE(segments.size(), 4);
        }
        // Two threads are m_client's and the doomed program's. Waiting for exactly two also lets
        // threads of earlier tests finish first.
        QTRY_VERIFY_WITH_TIMEOUT(serverThreads() == 2, 10000);
        QVERIFY(WApplicationRegistry::isRegistered(uuid));
        const QString block = QLatin1String(WBridgeLayout::ConnectionKeyPrefix) + clientId;
        // The block and a segment must be seen to exist before the kill, or their absence
        // afterwards would prove nothing.
        QVERIFY(QtSharedMemory(block).exists());
        QVERIFY(QtSharedMemory(segments.last()).exists());

        program.kill();
        QElapsedTimer clock;
        clock.start();
        // All conditions must hold in the same poll: no record, one server thread left, and no
        // block, client-thread segment, request or response segment.
        QTRY_VERIFY_WITH_TIMEOUT(!WApplicationRegistry::isRegistered(uuid) && serverThreads() == 1
                                     && !QtSharedMemory(block).exists()
                                     && !QtSharedMemory(QLatin1String(WBridgeLayout::ThreadsKeyPrefix) + uuid).exists()
                                     && !QFileInfo::exists(QStringLiteral("/dev/shm") + QtSharedMemory::systemName(block))
                                     && noneExists(segments),
                                 10000);
        qInfo("A killed program was forgotten after %lld ms", clock.elapsed());
        // Within a second on an idle machine; the bound here allows for a
        // loaded one.
        QVERIFY(clock.elapsed() < 5000);

        WCml cml;
        QString error;
        QVERIFY(m_client->textToCML(WSymboliserCredentials(), WSymboliserParseOptions(), WSymboliserWordlistOptions(),
                                    QStringLiteral("after"), cml, error));
    }

    // A bridge that does not answer in time: the call fails within its
    // limit and the client can serve no more calls.
    void aHungBridgeFailsTheCallInTime()
    {
        // Uses its own client, because a call that times out leaves the client broken and m_client
        // is needed by the next test.
        Client client;
        QVERIFY(client.initialize());
        // The limit belongs to the class and not to this client, so it is raised again right after
        // the call, before later calls depend on it.
        WBlockingBridgeSymboliserClient::setCallLimit(1000);
        QElapsedTimer clock;
        clock.start();
        WCml cml;
        QString error;
        QVERIFY(!client.textToCML(WSymboliserCredentials(), WSymboliserParseOptions(), WSymboliserWordlistOptions(),
                                  QStringLiteral("hang 4000"), cml, error));
        WBlockingBridgeSymboliserClient::setCallLimit(30000);
        // Lies between the limit of 1000 ms and the 4000 ms the bridge is told to hang. A call
        // that sat out the hang would take too long to pass.
        QVERIFY(clock.elapsed() < 3500);
        QCOMPARE(error, QStringLiteral("The bridge did not answer in time."));
        QVERIFY(client.lastCallTimedOut());
        QVERIFY(client.isBroken());
        // A broken client refuses further calls with a different text, which tells this refusal
        // from the timeout before it.
        QVERIFY(!client.textToCML(WSymboliserCredentials(), WSymboliserParseOptions(), WSymboliserWordlistOptions(),
                                  QStringLiteral("again"), cml, error));
        QCOMPARE(error, QStringLiteral("Symbolisation service not currently available."));
    }

    // A bridge killed while it serves a call: the call fails at once with
    // "Bridge went away during processing", never waits for its limit.
    void aBridgeKilledDuringACall()
    {
        // Segments grown first: they too must go with the channel.
        {
            WCml cml;
            QString error;
            QVERIFY(m_client->textToCML(WSymboliserCredentials(), WSymboliserParseOptions(),
                                        WSymboliserWordlistOptions(), textOfLength(90000, 'a'), cml, error));
        }
        const QStringList segments = channelSegments(m_client->clientId());
        QCOMPARE(segments.size(), 2);
        // Starts at -1, so a thread that never stored a result cannot be mistaken for a failed
        // call (0) or a successful one (1).
        std::atomic<int> result{-1};
        QString error;
        QElapsedTimer clock;
        // The lambda works on this function's locals by reference. The error is read further down,
        // after wait() has shown that the thread is done writing it.
        QThread* caller = WFunctionThread::create([&] {
            WCml cml;
            result = m_client->textToCML(WSymboliserCredentials(), WSymboliserParseOptions(),
                                         WSymboliserWordlistOptions(), QStringLiteral("hang 20000"), cml, error)
                         ? 1
                         : 0;
        });
        caller->start();
        // The kill must hit a call in progress; without this wait it could come before the request
        // was sent.
        QTRY_VERIFY_WITH_TIMEOUT(m_client->isBusy(), 10000);
        QThread::msleep(200); // the bridge is inside the call either way
        // Starts just before the kill, so the bound of 5 seconds measures how soon the loss is
        // noticed. Waiting out the 20-second hang would exceed it.
        clock.start();
        m_bridge->kill();
        QVERIFY(caller->wait(30000));
        delete caller;
        QCOMPARE(int(result), 0);
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(error, QStringLiteral("Bridge went away during processing"));
        QVERIFY(m_client->isBroken());
        // A new bridge can be started at once; a fresh client reaches it.
        startBridge();
        // The assignment destroys the broken client, which was the last holder of the old segments
        // now that the bridge is dead. That is why their absence is checked at once, without
        // polling.
        m_client = std::make_unique<Client>();
        // The broken client's segments went with it.
        QVERIFY(noneExists(segments));
        // The new bridge brings a new registry that does not know this program yet. Registration
        // is repeated under the same id until it shows, and the client can be initialized after
        // that.
        QTRY_VERIFY_WITH_TIMEOUT(WApplicationRegistry::registerApplication(QStringLiteral("Tester"),
                                                                           WBridgeContext::applicationUuid())
                                     && WApplicationRegistry::isRegistered(WBridgeContext::applicationUuid()),
                                 20000);
        QVERIFY(m_client->initialize());
        WCml cml;
        QVERIFY(m_client->textToCML(WSymboliserCredentials(), WSymboliserParseOptions(), WSymboliserWordlistOptions(),
                                    QStringLiteral("new bridge"), cml, error));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
PARLANCE_TEST(tst_BridgeChannel)
#include "tst_BridgeChannel.moc"
