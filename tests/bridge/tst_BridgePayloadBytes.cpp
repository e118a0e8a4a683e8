/*
 * Pins the bytes of the bridge protocol by size and SHA-1, for requests and for answers. The
 * helpers build fixed documents, credentials, word lists and ids; PinnedBackend answers two known
 * texts with such documents and leaves other texts to the echo backend. The answer test passes a
 * row's request through serve, puts the success byte in front of the response and compares. The
 * request test compares what request() wrote and needs no backend. Because digests are compared, a
 * value that reaches the stream has to be the same on every run: no random ids, times or other
 * changing input.
 */
#include "WTestRegistry.h"
#include <QTest>

#include "WBridgeProtocol.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBR.h"
#include "WCmlBody.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlControl.h"
#include "WCmlForm.h"
#include "WCmlHR.h"
#include "WCmlHead.h"
#include "WCmlImagearea.h"
#include "WCmlImagemap.h"
#include "WCmlImg.h"
#include "WCmlLink.h"
#include "WCmlOptgroup.h"
#include "WCmlOptitem.h"
#include "WCmlSymbol.h"
#include "WEchoBackend.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WWordlistEntry.h"
#include "WWordlistInfoList.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QSize>
#include <QUrl>
#include <QUuid>

// What another program reads from the request channel, pinned: the bytes of
// requests as a client writes them and of answers as the bridge writes them
// (success byte, results, error text) for a set of calls, so that a faster
// writer or reader cannot change a byte a peer reads. The documents use
// every element kind, texts beyond Latin-1, null and empty values. Each
// answer is also read back as the client reads it and written again: the
// same bytes.
class tst_BridgePayloadBytes : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a test slot with its data slot by name, so the two must be renamed together.
    void answersKeepTheirBytes_data();
    void answersKeepTheirBytes();
    void requestsKeepTheirBytes_data();
    void requestsKeepTheirBytes();
};

namespace {

using P = WBridgeProtocol;

// Writes n as eight hex digits into the first group of an otherwise constant id: fixedId(7) begins
// with 00000007, fixedId(200) with 000000c8. Different n therefore give different ids that are the
// same on each run.
QUuid fixedId(int n)
{
    return QUuid(QStringLiteral("{%1-1111-2222-3333-444455556666}").arg(n, 8, 16, QLatin1Char('0')));
}

// The remainders of n decide which fields are filled, so neighbouring numbers give differently
// shaped concepts. With n = 5 the concept has the position "N", no tags, English, and the ids
// fixedId(5) and fixedId(105); with n = 2 it has a null position, no tags, English and no ids.
// Changing a divisor changes the recorded digests.
WCmlCC conceptOf(const QString& code, const QString& base, int n)
{
    WCmlCC cc;
    cc.setConceptCode(code);
    // The else branch gives a null string, not an empty one; QDataStream writes the two with
    // different lengths, 0xFFFFFFFF and 0.
    cc.setPos(n % 2 ? QStringLiteral("N") : QString());
    if (n % 3 == 0)
        cc.setTags({QStringLiteral("PL"), QStringLiteral("NOM")});
    cc.setBaseWord(base);
    cc.setLanguage(n % 4 ? WCml::English_UK : WCml::French);
    if (n % 5 == 0) {
        cc.setWordlistSource(fixedId(n));
        cc.setWordlistEntry(fixedId(n + 100));
    }
    return cc;
}

// Concept i is built from n + i, so the concepts of one word differ in shape as well as in code.
// word("cat", 1, 2) gives cc_cat_0 built from 1 and cc_cat_1 built from 2, and neither bold nor
// italic, as 1 is no multiple of 7 or 6.
WCmlCMap* word(const QString& text, int n, int concepts = 1)
{
    auto* cmap = new WCmlCMap;
    cmap->setText(text);
    cmap->setBold(n % 7 == 0);
    cmap->setItalic(n % 6 == 0);
    for (int i = 0; i < concepts; ++i)
        cmap->concepts().append(conceptOf(QStringLiteral("cc_%1_%2").arg(text.toLower()).arg(i), text.toLower(), n + i));
    return cmap;
}

// What the symboliser answers for a sentence of ten words: words with one
// or two concepts, and one word read two ways.
WCml tenWordAnswer()
{
    WCml cml;
    auto* cp = new WCmlCP;
    cp->setLanguage(WCml::English_UK);
    auto* cs = new WCmlCS;
    const QStringList words = QStringLiteral("The cat sat on the mat and looked at me").split(QLatin1Char(' '));
    for (int i = 0; i < words.size(); ++i) {
        // Index 5 is "mat". Its first reading has weight 10, is preferred and holds one concept;
        // the second has weight 9 and holds two.
        if (i == 5) {
            auto* list = new WCmlAltList;
            for (int a = 0; a < 2; ++a) {
                auto* alt = new WCmlCAlt;
                alt->setWeight(10 - a);
                alt->setPreferred(a == 0);
                alt->elements().append(word(words.at(i), i + a, a + 1));
                list->alternatives().appendPointer(alt);
            }
            cs->elements().append(list);
        } else {
            // The remainder is 1 for the indexes 1, 4 and 7, so "cat", "the" and "looked" get two
            // concepts and the other words one.
            cs->elements().append(word(words.at(i), i, i % 3 == 1 ? 2 : 1));
        }
    }
    cp->sentences().appendPointer(cs);
    cml.body().elements().append(cp);
    return cml;
}

// A document with every element kind of head and body.
WCml everyKindAnswer()
{
    WCml cml;
    // The three characters take two, three and four bytes in UTF-8, and the last one is a
    // surrogate pair in a QString, so a writer that treats one code unit as one character shows up
    // here.
    cml.head().setTitle(QStringLiteral("Caf\u00e9 \u2713 \U0001F408"));
    WCmlForm form;
    form.setId(QStringLiteral("f1"));
    form.setAction(QUrl(QStringLiteral("http://example.org/send")));
    form.setMethod(WCmlForm::POST);
    form.setEnctype(QStringLiteral("multipart/form-data"));
    cml.head().forms().append(form);
    WCmlImagemap map;
    map.setId(QStringLiteral("m1"));
    WCmlImagearea area;
    area.setShape(WCmlImagearea::Circle);
    area.setCoords(QStringLiteral("1,2,3"));
    area.setUri(QUrl(QStringLiteral("http://example.org/a")));
    area.setAlt(QStringLiteral("round"));
    map.imageareas().append(area);
    cml.head().imagemaps().append(map);

    auto* cp = new WCmlCP;
    cp->setLanguage(WCml::French);
    cp->setSize(12);
    auto* cs = new WCmlCS;
    // Number 0 satisfies every remainder test, so this word is bold and italic, and its first
    // concept has tags and word list ids.
    cs->elements().append(word(QStringLiteral("\u00e9t\u00e9"), 0, 2));
    cs->elements().append(new WCmlBR);
    auto* img = new WCmlImg;
    img->setSrc(QUrl(QStringLiteral("pics/dog.png")));
    img->setSize(QSize(40, 30));
    img->setAlt(QStringLiteral("dog"));
    img->setImagemap(QStringLiteral("m1"));
    cs->elements().append(img);
    auto* link = new WCmlLink;
    link->setUri(QUrl(QStringLiteral("http://example.org/x")));
    link->setAccessKey(QStringLiteral("k"));
    link->elements().append(word(QStringLiteral("linked"), 5));
    // A link inside a link, without address or access key, makes the writer and the reader recurse
    // and covers unset fields.
    auto* inner = new WCmlLink;
    inner->elements().append(new WCmlBR);
    link->elements().append(inner);
    cs->elements().append(link);
    auto* control = new WCmlControl;
    control->setType(WCmlControl::Select);
    control->setForm(QStringLiteral("f1"));
    control->setName(QStringLiteral("choice"));
    // An explicit zero, which has to survive the trip as a value that was set.
    control->setWidth(0);
    WCmlOptitem item;
    item.setValue(QStringLiteral("v"));
    item.setLabel(QStringLiteral("Value"));
    item.setSelected(true);
    // The same item is used twice, directly in the control and inside a group, so both places
    // where an item can stand are written.
    control->elements().append(new WCmlOptitem(item));
    WCmlOptgroup group;
    group.setLabel(QStringLiteral("group"));
    group.items().append(item);
    control->elements().append(new WCmlOptgroup(group));
    cs->elements().append(control);
    cp->sentences().appendPointer(cs);
    // A sentence without elements here, and a paragraph without sentences at the end of the body,
    // cover lists of length zero.
    cp->sentences().appendPointer(new WCmlCS);
    cml.body().elements().append(cp);
    cml.body().elements().append(new WCmlHR);
    cml.body().elements().append(new WCmlCP);
    return cml;
}

// The echo backend, with documents of real shape for the texts "ten words"
// and "every kind".
class PinnedBackend : public WEchoBackend
{
public:
    bool textToCML(const WSymboliserCredentials& c, const WSymboliserParseOptions& p,
                   const WSymboliserWordlistOptions& w, const QString& text, WCml& result, QString& error) override
    {
        if (text == QLatin1String("ten words")) {
            result = tenWordAnswer();
            return true;
        }
        if (text == QLatin1String("every kind")) {
            result = everyKindAnswer();
            // The error is filled although the call succeeds, so the row also pins what the bridge
            // does with an error text beside a good result.
            error = QStringLiteral("not sent: the call succeeded");
            return true;
        }
        return WEchoBackend::textToCML(c, p, w, text, result, error);
    }
    // The echo's entries with ids of their own, fixed.
    bool getAllWordlistEntries(const WSymboliserCredentials& c, const QUuid& id, bool pictures,
                               QList<WWordlistEntry>& entries, QString& error) override
    {
        const bool ok = WEchoBackend::getAllWordlistEntries(c, id, pictures, entries, error);
        // Replaces the ids after the echo has filled the list, counting up from fixedId(200). The
        // result of the call is passed on unchanged.
        for (int i = 0; i < entries.size(); ++i)
            entries[i].setUuid(fixedId(200 + i));
        return ok;
    }
};

WSymboliserCredentials caller()
{
    return WSymboliserCredentials(QStringLiteral("anna"), QStringLiteral("k\u00e9y"), QHostAddress(QStringLiteral("10.0.0.7")));
}

WSymboliserParseOptions english()
{
    WSymboliserParseOptions parse;
    parse.setLanguage(WCml::English_UK);
    return parse;
}

WSymboliserWordlistOptions someWordlists()
{
    WWordlistEntry entry;
    entry.setWord(QStringLiteral("chat"));
    entry.setConceptcode(QStringLiteral("cc_cat"));
    entry.setUuid(fixedId(7));
    return WSymboliserWordlistOptions({fixedId(1), fixedId(2)}, {entry});
}

// The numbers 0 and 1 take opposite branches in conceptOf: the first concept has tags, ids, French
// and a null position, the second has "N" and English but neither tags nor ids.
WCmlChildObjectList<WCmlCC> someConcepts()
{
    WCmlChildObjectList<WCmlCC> list;
    list.append(conceptOf(QStringLiteral("n-cat"), QStringLiteral("cat"), 0));
    list.append(conceptOf(QStringLiteral("v-sit"), QStringLiteral("sit"), 1));
    return list;
}

// Gives 40 lowercase hex digits, the form in which the expected values are written in the data
// rows.
QString digest(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// The document of an answer read as the client reads it, written again.
QByteArray rewritten(const QByteArray& response)
{
    WCml cml;
    QString error;
    // The returned word cannot equal a real response, so an answer that fails to read fails the
    // comparison in the caller.
    if (!P::readResponse(response, error, cml))
        return "unreadable";
    QByteArray again;
    QDataStream out(&again, QIODevice::WriteOnly);
    // The stream needs the protocol's own settings before the first field is written, or the bytes
    // could differ for reasons that have nothing to do with the document.
    P::prepare(out);
    P::writeField(out, cml);
    // The error goes after the document, the order on the wire, although readResponse takes it as
    // an earlier argument.
    out << error;
    return again;
}

} // namespace

void tst_BridgePayloadBytes::answersKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("request");
    // True for rows whose answer is a single document, the one kind of result that rewritten() can
    // read.
    QTest::addColumn<bool>("document");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("sha1");
    auto textToCML = [](const QString& text) {
        return P::request(P::TextToCML, caller(), english(), someWordlists(), text);
    };
    // Recorded from the bridge as it wrote them; a change here changes
    // what every program reading the channel reads.
    QTest::newRow("ten words") << textToCML(QStringLiteral("ten words")) << true << 1515
                               << QStringLiteral("aa799391ebcfb2c54f062187b16128c962ecf50a");
    QTest::newRow("every kind") << textToCML(QStringLiteral("every kind")) << true << 777
                                << QStringLiteral("6abbc39e173d0d4e7c4f075fe31091d6cf99e472");
    QTest::newRow("failed, with its error") << textToCML(QStringLiteral("fail \u00e9\U0001F408")) << true << 509
                                            << QStringLiteral("767c3e1051ce354fbe4616ffcebca2536bfea94a");
    // Keeps the first 40 bytes of the request. Even then an answer of 101 bytes is expected, and
    // it must read back as a document.
    QTest::newRow("cut short") << textToCML(QStringLiteral("ten words")).left(40) << true << 101
                               << QStringLiteral("adba7762845736726f22a56420f1cce1463f14e0");
    // The order of the arguments is part of what is pinned: here the number follows the document,
    // while in the symbol lookup below it stands before the word lists.
    QTest::newRow("a document in the request")
        << P::request(P::CmlToXHTML, caller(), WSymboliserRenderOptions(), someWordlists(), everyKindAnswer(), P::Raw32{1})
        << false << 133 << QStringLiteral("9592e2cb0eb2539634628f40a9278643967fde5d");
    QTest::newRow("symbols") << P::request(P::ConceptToSymbol, caller(), WSymboliserRenderOptions(), P::Raw32{1},
                                           someWordlists(), someConcepts())
                             << false << 305 << QStringLiteral("4a0261b0126ed52467cb70bb3514e6539bad1beb");
    QTest::newRow("wordlists") << P::request(P::EnumerateWordlists, caller()) << false << 143
                               << QStringLiteral("db1209a3788b9b528ada7dadc83733600c78a316");
    QTest::newRow("entries") << P::request(P::GetAllWordlistEntries, caller(), fixedId(3), true) << false << 189
                             << QStringLiteral("8862e980c30e9835d7e2e4c80cede3d0784dd54e");
    QTest::newRow("new wordlist") << P::request(P::CreateWordlist, caller(), QStringLiteral("Animals"), P::Raw32{2},
                                                QList<WWordlistEntry>())
                                  << false << 21 << QStringLiteral("67381e34089bcb752c99e0cdb11d5b8134eac497");
}

void tst_BridgePayloadBytes::answersKeepTheirBytes()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, document);
    QFETCH(int, size);
    QFETCH(QString, sha1);
    PinnedBackend backend;
    QByteArray response;
    // One object serves as both backends that serve() asks for.
    const bool ok = P::serve(request, response, &backend, &backend);
    // serve() returns success apart from the response, so the byte is added here. The recorded
    // sizes include it: 1515 bytes for "ten words" are 1514 bytes of response and this one.
    const QByteArray wire = char(ok ? 1 : 0) + response;
    // On a mismatch the message shows the new size, digest and all bytes in hex, enough to find
    // the field that changed.
    QVERIFY2(wire.size() == size && digest(wire) == sha1,
             qPrintable(QStringLiteral("%1 bytes, sha1 %2: %3").arg(wire.size()).arg(digest(wire), QString::fromLatin1(wire.toHex()))));
    // Uses the response without the success byte, since rewritten() does not write one. Hex keeps
    // a failure readable.
    if (document)
        QCOMPARE(rewritten(response).toHex(), response.toHex());
}

void tst_BridgePayloadBytes::requestsKeepTheirBytes_data()
{
    // The requests are built while the rows are made, so the test itself just measures them. The
    // sizes have no success byte to count.
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("sha1");
    QTest::newRow("text") << P::request(P::TextToCML, caller(), english(), someWordlists(), QStringLiteral("le chat \u00e9"))
                          << 165 << QStringLiteral("a578eb8dcdfe26b89ade35d67c218ef69ce21f56");
    QTest::newRow("document") << P::request(P::CmlToXHTML, caller(), WSymboliserRenderOptions(), someWordlists(),
                                            everyKindAnswer(), P::Raw32{1})
                              << 938 << QStringLiteral("e3d98251c6cc6300885d135848ccdaee6dd77ce2");
    // Default word list options and the number 0, against filled options and 1 in the row above.
    QTest::newRow("ten-word document") << P::request(P::CmlToXHTML, caller(), WSymboliserRenderOptions(),
                                                     WSymboliserWordlistOptions(), tenWordAnswer(), P::Raw32{0})
                                       << 1588 << QStringLiteral("80fe8dc19bdb94b2ff1ff5bba2465c6c17b778d5");
    QTest::newRow("concepts") << P::request(P::ConceptToSymbol, caller(), WSymboliserRenderOptions(), P::Raw32{0},
                                            someWordlists(), someConcepts())
                              << 326 << QStringLiteral("e8e2b2e7fe6708494e48075c6e5805c2e2f83f91");
}

void tst_BridgePayloadBytes::requestsKeepTheirBytes()
{
    QFETCH(QByteArray, request);
    QFETCH(int, size);
    QFETCH(QString, sha1);
    QVERIFY2(request.size() == size && digest(request) == sha1,
             qPrintable(QStringLiteral("%1 bytes, sha1 %2: %3").arg(request.size()).arg(digest(request), QString::fromLatin1(request.toHex()))));
}

// The class is declared in a .cpp file, so its moc file has to be included after it for the slots
// to be found.
PARLANCE_TEST(tst_BridgePayloadBytes)
#include "tst_BridgePayloadBytes.moc"
