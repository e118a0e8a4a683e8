/*
 * Exercises the conversion of option, credential and wordlist records to gSOAP structs and back,
 * in memory and without a server. A round trip takes one path: a Context supplies the gSOAP
 * runtime, a soap_instantiate call makes the struct, toGSoap fills it, and a second record is read
 * from it and compared. The struct is also inspected halfway, because a mistake made alike in
 * writing and reading would cancel out in the round trip. Other tests fill the struct by hand to
 * give the reader input that toGSoap would not produce. Structs belong to the Context of their
 * test function and must not be used after it.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WAbstractSymboliser.h"
#include "WCmlSymbol.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserQualifierOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WWordlistEntry.h"
#include "WWordlistGraphicAttachment.h"
#include "WWordlistInfo.h"

#include "soapH.h"

// The SOAP forms of the request and wordlist records: what is left out when
// it holds its default, what an absent or malformed element reads as, and
// that every record reads back as it was written.
class tst_SoapRecords : public QObject
{
    Q_OBJECT

private:
    // Owns one gSOAP runtime for the length of a test function. Objects from the soap_instantiate
    // calls are registered with it, so the tests never delete them, even when a failed check
    // returns early.
    struct Context
    {
        Context() { soap_init(&soap); }
        ~Context()
        {
            // The order matters: soap_destroy deletes the C++ objects, soap_end frees the
            // remaining data, and both need a runtime that soap_done has not yet closed.
            soap_destroy(&soap);
            soap_end(&soap);
            soap_done(&soap);
        }
        // The member has the same name as its type, so the struct keyword is needed to name the
        // type.
        struct soap soap;
    };

private slots:
    // A row expects either a language element or the pair of fallback language and English
    // dialect, told apart by sendsLanguage. The flag defaults are collapse true, blank false and
    // nested false; flagsSent counts the flags that differ from them.
    void parseOptions_data()
    {
        QTest::addColumn<bool>("collapse");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<bool>("nested");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("fallback");
        QTest::addColumn<bool>("sendsLanguage");
        QTest::addColumn<int>("flagsSent");
        QTest::newRow("defaults: detection") << true << false << false << int(WCml::UNKNOWN) << int(WCml::UNKNOWN)
                                             << false << 0;
        // ALL is sent like UNKNOWN, with no language element, and so reads back as UNKNOWN. The
        // French fallback must survive.
        QTest::newRow("ALL asks for detection too") << true << false << false << int(WCml::ALL)
                                                    << int(WCml::French) << false << 0;
        QTest::newRow("fixed language") << true << false << false << int(WCml::English_UK) << int(WCml::UNKNOWN)
                                        << true << 0;
        // Each of the three flags is the opposite of its default, so three elements are expected.
        QTest::newRow("every flag off its default") << false << true << true << int(WCml::Dutch)
                                                    << int(WCml::UNKNOWN) << true << 3;
    }
    void parseOptions()
    {
        QFETCH(bool, collapse);
        QFETCH(bool, blank);
        QFETCH(bool, nested);
        QFETCH(int, language);
        QFETCH(int, fallback);
        QFETCH(bool, sendsLanguage);
        QFETCH(int, flagsSent);
        WSymboliserParseOptions options;
        // The setters run in a different order per row: UNKNOWN only sets detection, a fixed
        // language only calls setLanguage, and ALL sets detection, then the language, then
        // detection again, so that the detection settings are the last word.
        if (language == WCml::UNKNOWN || language == WCml::ALL)
            options.setLanguageDetection(WCml::Language(fallback), WCml::English_US);
        if (language != WCml::UNKNOWN)
            options.setLanguage(WCml::Language(language));
        if (language == WCml::ALL)
            options.setLanguageDetection(WCml::Language(fallback), WCml::English_US);
        options.setCollapseWhitespace(collapse);
        options.setGenerateBlankAlternatives(blank);
        options.setAllowRecursiveAltlists(nested);
        Context c;
        // The count of -1 asks gSOAP for a single object instead of an array. Optional elements
        // are pointers, and a null one is an element left out.
        auto* soap = soap_instantiate_orvanto__symboliserParseOptions(&c.soap, -1, nullptr, nullptr, nullptr);
        options.toGSoap(soap);
        QCOMPARE(soap->language != nullptr, sendsLanguage);
        QCOMPARE(soap->fallbackLanguage != nullptr, !sendsLanguage);
        QCOMPARE(soap->englishDialect != nullptr, !sendsLanguage);
        // Counts elements present, not flags that are true: collapseWhitespace set to false is
        // sent, as a pointer to false, and adds one.
        QCOMPARE(int(soap->collapseWhitespace != nullptr) + int(soap->generateBlankAlternatives != nullptr)
                     + int(soap->allowRecursiveAltlists != nullptr),
                 flagsSent);
        const WSymboliserParseOptions back(soap);
        QCOMPARE(back.collapseWhitespace(), collapse);
        QCOMPARE(back.generateBlankAlternatives(), blank);
        QCOMPARE(back.allowRecursiveAltlists(), nested);
        if (sendsLanguage) {
            QCOMPARE(int(back.language()), language);
        } else {
            // Without a language element the reader falls back to detection, so the ALL row cannot
            // compare against its own language value.
            QCOMPARE(back.language(), WCml::UNKNOWN);
            QCOMPARE(int(back.fallbackLanguage()), fallback);
            QCOMPARE(back.englishDialect(), WCml::English_US);
        }
    }

    // An empty sentColour means that no line colour element is expected. Otherwise it is six
    // lower-case hex digits without a leading #.
    void renderOptions_data()
    {
        QTest::addColumn<bool>("colored");
        QTest::addColumn<QColor>("line");
        QTest::addColumn<QString>("sentColour");
        QTest::addColumn<QColor>("readColour");
        QTest::newRow("coloured: no line colour sent") << true << QColor(Qt::red) << QString() << QColor(Qt::red);
        QTest::newRow("red lines") << false << QColor(255, 0, 0) << "ff0000" << QColor(255, 0, 0);
        // Three different channel values pin down the order red, green, blue: 0x12, 0xab and 0xcd
        // must give 12abcd.
        QTest::newRow("grey lines") << false << QColor(0x12, 0xab, 0xcd) << "12abcd" << QColor(0x12, 0xab, 0xcd);
    }
    void renderOptions()
    {
        QFETCH(bool, colored);
        QFETCH(QColor, line);
        QFETCH(QString, sentColour);
        QFETCH(QColor, readColour);
        WSymboliserRenderOptions options(WConcept::VOV2, {"12", "1?3"}, WSymboliserQualifierOptions(), 2, 64,
                                         colored, line);
        Context c;
        auto* soap = soap_instantiate_orvanto__symboliserRenderOptions(&c.soap, -1, nullptr, nullptr, nullptr);
        options.toGSoap(soap);
        // Numbers travel as text in this record, so 64 and 2 are expected as strings.
        QCOMPARE(soap->basesize, std::string("64"));
        QCOMPARE(soap->languageLevel, std::string("2"));
        QCOMPARE(int(soap->symset), 3); // VOV2 and Bliss change places on the wire
        // Qualifier options that are all at their defaults are left out as a whole, not sent as an
        // empty element.
        QVERIFY(!soap->qualifierOptions);
        QCOMPARE(soap->conceptFilter.size(), size_t(2));
        QCOMPARE(soap->lineColor ? QString::fromStdWString(*soap->lineColor) : QString(), sentColour);
        const WSymboliserRenderOptions back(soap);
        QCOMPARE(back.symset(), WConcept::VOV2);
        QCOMPARE(back.baseSize(), 64);
        QCOMPARE(back.languageLevel(), 2);
        QCOMPARE(back.conceptFilter(), QStringList({"12", "1?3"}));
        QCOMPARE(back.coloredSymbols(), colored);
        // A coloured record is sent without its line colour, so the red it was built with is lost
        // and the reader leaves the colour invalid. The readColour of that row is therefore not
        // compared.
        if (!colored)
            QCOMPARE(back.lineColor(), readColour);
        else
            QVERIFY(!back.lineColor().isValid());
    }

    // Text that is not a number, whether "big" or empty, reads as 0 and does not make the reading
    // fail.
    void renderOptionsFromMalformedElements()
    {
        Context c;
        auto* soap = soap_instantiate_orvanto__symboliserRenderOptions(&c.soap, -1, nullptr, nullptr, nullptr);
        soap->basesize = "big";
        soap->languageLevel = "";
        // The black default for a missing line colour applies only to uncoloured symbols; with
        // coloured ones the colour would stay invalid.
        soap->coloredSymbols = false;
        const WSymboliserRenderOptions back(soap);
        QCOMPARE(back.baseSize(), 0);
        QCOMPARE(back.languageLevel(), 0);
        QCOMPARE(back.lineColor(), QColor(Qt::black)); // absent line colour: black
        QVERIFY(back.qualifierOptions() == WSymboliserQualifierOptions());
    }

    // Only the switch moved off its default is written. The others stay null and must read back as
    // their defaults, which is why the whole record still compares equal at the end.
    void qualifierOptionsSendOnlyWhatIsOff()
    {
        WSymboliserQualifierOptions qualifiers;
        qualifiers.setShowTenses(false);
        WSymboliserRenderOptions options;
        options.setQualifierOptions(qualifiers);
        Context c;
        auto* soap = soap_instantiate_orvanto__symboliserRenderOptions(&c.soap, -1, nullptr, nullptr, nullptr);
        options.toGSoap(soap);
        QVERIFY(soap->qualifierOptions);
        // Presence alone is not enough: the element must be there and must hold false.
        QVERIFY(soap->qualifierOptions->showTenses && !*soap->qualifierOptions->showTenses);
        QVERIFY(!soap->qualifierOptions->showPlurals && !soap->qualifierOptions->showPronouns);
        QVERIFY(WSymboliserRenderOptions(soap).qualifierOptions() == qualifiers);
    }

    void credentialsNeverCarryTheAddressOrTheInternalMark()
    {
        WSymboliserCredentials sender("acct", "k3y", QHostAddress("10.1.2.3"));
        sender.setInternalConnection(true);
        Context c;
        auto* soap = soap_instantiate_orvanto__accountID(&c.soap, -1, nullptr, nullptr, nullptr);
        sender.toGSoap(soap);
        const WSymboliserCredentials read(soap, QHostAddress("192.0.2.7"));
        QCOMPARE(read.account(), QStringLiteral("acct"));
        QCOMPARE(read.key(), QStringLiteral("k3y"));
        QCOMPARE(read.remoteIP(), QHostAddress("192.0.2.7"));
        QVERIFY(!read.internalConnetion());
        // Starts with a non-empty account and key so that the clearing done by a null struct can
        // be seen.
        WSymboliserCredentials emptied("a", "b", QHostAddress());
        emptied.fromGSoap(nullptr);
        QVERIFY(emptied.account().isEmpty() && emptied.key().isEmpty());
    }

    void wordlistOptionsDropTextThatIsNoIdentifier()
    {
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
        WWordlistEntry entry("Dog", "3000001", WCmlChildObjectList<WCmlSymbol>(), 4, QUuid::createUuid());
        WCmlSymbol symbol;
        symbol.setMain("animals\\dog.svg");
        entry.addSymbol(symbol);
        entry.addCustomGraphic(WWordlistGraphicAttachment(QByteArray("<svg/>"), WWordlistGraphicAttachment::SVG));
        const WSymboliserWordlistOptions options({a, b}, {entry});
        Context c;
        auto* soap = soap_instantiate_orvanto__symboliserWordlistOptions(&c.soap, -1, nullptr, nullptr, nullptr);
        options.toGSoap(soap);
        // Identifiers are sent as text in the form with braces.
        QCOMPARE(QString::fromStdWString(soap->wordlist.at(0)), a.toString(QUuid::WithBraces));
        // The bad text goes between the two good identifiers, after toGSoap has run. Getting back
        // exactly a and b shows that the reader skips it, goes on to the next one and keeps the
        // order.
        soap->wordlist.insert(soap->wordlist.begin() + 1, L"not an id");
        const WSymboliserWordlistOptions back(soap);
        QCOMPARE(back.wordlists(), QList<QUuid>({a, b}));
        QCOMPARE(back.customEntries().size(), 1);
        const WWordlistEntry& read = back.customEntries().first();
        QCOMPARE(read.word(), entry.word());
        QCOMPARE(read.conceptcode(), QStringLiteral("3000001"));
        QCOMPARE(read.priority(), 4);
        QCOMPARE(read.uuid(), entry.uuid());
        QCOMPARE(read.symbols().size(), 1);
        // The backslash in the symbol path must come through unchanged, not turned into a forward
        // slash.
        QCOMPARE(read.symbols().at(0).main(), QStringLiteral("animals\\dog.svg"));
        QCOMPARE(read.customGraphics().size(), 1);
        QCOMPARE(read.customGraphics().first().data(), QByteArray("<svg/>"));
        QCOMPARE(read.customGraphics().first().type(), WWordlistGraphicAttachment::SVG);
    }

    // An entry must have a non-null identifier after reading, even if the element held no valid
    // one. The unreadable priority becomes 0, and the concept code, which is not set here, stays
    // empty.
    void entryWithoutIdentifierGetsANewOne()
    {
        Context c;
        auto* soap = soap_instantiate_wl__wordlistentry(&c.soap, -1, nullptr, nullptr, nullptr);
        soap->word = L"cat";
        soap->priority = "x";
        soap->uuid = L"nonsense";
        const WWordlistEntry read(soap);
        QVERIFY(!read.uuid().isNull());
        QCOMPARE(read.priority(), 0);
        QVERIFY(read.conceptcode().isEmpty());
    }

    // The expected wire numbers are literals, so renumbering an enumeration fails here instead of
    // silently changing what is exchanged with other programs.
    void wordlistInfo_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<int>("wire");
        QTest::newRow("lexical") << int(WWordlistInfo::Lexical) << 0;
        QTest::newRow("third party") << int(WWordlistInfo::ThirdParty) << 3;
        QTest::newRow("evanescent") << int(WWordlistInfo::Evanescent) << 5;
        QTest::newRow("temp") << int(WWordlistInfo::Temp) << 4;
        QTest::newRow("other") << int(WWordlistInfo::Other) << 6;
    }
    void wordlistInfo()
    {
        QFETCH(int, context);
        QFETCH(int, wire);
        // A whole second in UTC leaves no milliseconds or local offset to disturb the comparison
        // after the round trip.
        const QDateTime changed = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        const WWordlistInfo info(WWordlistInfo::Context(context), QUuid::createUuid(), "English_UK/ruv/basic", 17,
                                 changed);
        Context c;
        auto* soap = soap_instantiate_wl__wordlistinfo(&c.soap, -1, nullptr, nullptr, nullptr);
        info.toGSoap(soap);
        QCOMPARE(int(soap->context), wire);
        // Reads into an existing default record, which takes the fromGSoap path instead of a
        // constructor.
        WWordlistInfo back;
        back.fromGSoap(soap);
        QCOMPARE(int(back.context()), context);
        QCOMPARE(back.entryCount(), 17);
        QCOMPARE(back.uuid(), info.uuid());
        QCOMPARE(back.lastChange(), changed);
    }

    void svgTravelsUnderItsMimeType()
    {
        QCOMPARE(WWordlistGraphicAttachment::typeToMimetype(WWordlistGraphicAttachment::SVG),
                 QStringLiteral("image/svg+xml"));
        Context c;
        auto* soap = soap_instantiate_wl__wordlistgraphicattachment(&c.soap, -1, nullptr, nullptr, nullptr);
        // The attachment is a temporary that is gone before the checks below, so the struct must
        // not depend on it.
        WWordlistGraphicAttachment(QByteArray("<svg/>"), WWordlistGraphicAttachment::SVG).toGSoap(soap);
        // Wrapping the C string in a QByteArray compares the text, not the pointers.
        QCOMPARE(QByteArray(soap->data.type), QByteArray("image/svg+xml"));
        QCOMPARE(int(soap->type), 3);
    }

    // For the number 5 the two conversions part ways: the XHTML format reads it as it reads 0, the
    // image path format as it reads 1.
    void enumerations_data()
    {
        QTest::addColumn<int>("wire");
        QTest::addColumn<int>("xhtml");
        QTest::addColumn<int>("path");
        QTest::newRow("0") << 0 << int(WAbstractSymboliser::FullDocument) << int(WAbstractSymboliser::FullURI);
        QTest::newRow("1") << 1 << int(WAbstractSymboliser::DocumentFragment) << int(WAbstractSymboliser::LocalPath);
        QTest::newRow("5") << 5 << int(WAbstractSymboliser::FullDocument) << int(WAbstractSymboliser::LocalPath);
    }
    void enumerations()
    {
        QFETCH(int, wire);
        QFETCH(int, xhtml);
        QFETCH(int, path);
        // The casts allow any small number to be passed in, as a received message might hold one
        // the enumeration does not name.
        QCOMPARE(int(WAbstractSymboliser::XHTMLOutputFormatFromGSoap(orvanto__XHTMLOutputFormat(wire))), xhtml);
        QCOMPARE(int(WAbstractSymboliser::ImagePathFormatFromGSoap(orvanto__imagePathFormat(wire))), path);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included below it, where the definition is visible.
PARLANCE_TEST(tst_SoapRecords)
#include "tst_SoapRecords.moc"
