/*
 * Checks the value records of the symboliser interface byte by byte and by round trip, then the
 * placeholder classes and the locale mappings. Records pass through streamed() and unstreamed(),
 * and their layout mixes two byte orders: raw fields are little-endian, while the others follow
 * QDataStream's big-endian default. Records with an unknown enumeration number are read through a
 * stream of the test's own, because its status matters there. The placeholder tests check both the
 * refusal and what happens to the caller's output arguments.
 */
#include "WTestRegistry.h"
#include "WAbstractSymboliser.h"
#include "WAbstractWebServiceStatLogger.h"
#include "WAbstractWordlist.h"
#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WDummyWordlistStore.h"
#include "WLexiconFixture.h"
#include "WStubSymboliser.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WWordlistInfoList.h"

#include <QDataStream>
#include <QTest>

namespace {
template <class T>
QByteArray streamed(const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}
// The stream's status is not passed on: input that ends early simply yields whatever the operator
// had read. A test that needs the status has to open its own QDataStream.
template <class T>
T unstreamed(const QByteArray& bytes)
{
    T value;
    QDataStream in(bytes);
    in >> value;
    return value;
}
}

// Wordlist descriptions, request records, placeholders and the locale helpers
// of the symboliser interface.
class tst_LexiconValues : public QObject
{
    Q_OBJECT
private slots:
    void wordlistInfo()
    {
        WWordlistInfo a, b;
        QCOMPARE(a.context(), WWordlistInfo::Other);
        QCOMPARE(a.entryCount(), 0);
        QVERIFY(a.uuid().isNull() && a.name().isEmpty() && a.lastChange().isNull());
        QVERIFY(a == b);

        // The four bytes of 0x01020304 all differ, so the comparison below shows their order and
        // not just their value.
        const WWordlistInfo info(WWordlistInfo::Temp, QUuid::createUuid(), "Wörter", 0x01020304,
                                 QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9), Qt::UTC));
        const QByteArray bytes = streamed(info);
        // The context is written raw, low byte first, while the number after it is big-endian. The
        // row "wordlist context 7" further down overwrites the same first four bytes.
        QCOMPARE(bytes.left(8), QByteArray("\x32\x00\x00\x00\x01\x02\x03\x04", 8));
        QVERIFY(unstreamed<WWordlistInfo>(bytes) == info);

        WWordlistInfoList list;
        // The second entry is there to be cut off: ten bytes more than the first record's length
        // leave it incomplete, and the shortened list must come back with one entry.
        list << info << WWordlistInfo();
        const WWordlistInfoList back = unstreamed<WWordlistInfoList>(streamed(list));
        QCOMPARE(back.size(), 2);
        QVERIFY(back.at(0) == info);
        // A list that ends early keeps what was read.
        QCOMPARE(unstreamed<WWordlistInfoList>(streamed(list).left(int(bytes.size()) + 10)).size(), 1);
    }

    void contextCodes_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<int>("code");
        QTest::newRow("Lexical") << int(WWordlistInfo::Lexical) << 0;
        QTest::newRow("Topic") << int(WWordlistInfo::Topic) << 1;
        QTest::newRow("User") << int(WWordlistInfo::User) << 2;
        QTest::newRow("ThirdParty") << int(WWordlistInfo::ThirdParty) << 3;
        QTest::newRow("Temp") << int(WWordlistInfo::Temp) << 4;
        QTest::newRow("Evanescent") << int(WWordlistInfo::Evanescent) << 5;
        QTest::newRow("Other") << int(WWordlistInfo::Other) << 6;
    }
    void contextCodes()
    {
        QFETCH(int, context);
        QFETCH(int, code);
        QCOMPARE(WWordlistInfo::contextToGSoap(WWordlistInfo::Context(context)), code);
        QCOMPARE(int(WWordlistInfo::contextFromGSoap(code)), context);
        // These three checks do not depend on the row. Values outside the known set fall back to
        // Other in both directions; 7 is one past the last code and -1 one before the first.
        QCOMPARE(WWordlistInfo::contextToGSoap(WWordlistInfo::Context(42)), 6);
        QCOMPARE(WWordlistInfo::contextFromGSoap(7), WWordlistInfo::Other);
        QCOMPARE(WWordlistInfo::contextFromGSoap(-1), WWordlistInfo::Other);
    }

    void parseOptions()
    {
        WSymboliserParseOptions detect(true, false, true, WCml::French, WCml::English_US);
        QVERIFY(detect.requiresLanguageDetection());
        const QByteArray bytes = streamed(detect);
        // Three enumeration numbers of four bytes and three flags of one byte make 15.
        QCOMPARE(bytes.size(), 15);
        // The numbers are raw little-endian, in the order fallback language, dialect, language;
        // unknownNumbersInRecords_data() relies on their offsets 0, 4 and 8.
        QCOMPARE(bytes.toHex(), QByteArray("06000000" "03000000" "15000000" "01" "00" "01"));
        const auto back = unstreamed<WSymboliserParseOptions>(bytes);
        QVERIFY(back == detect);
        // Choosing a definite language switches detection off and also resets the fallback, which
        // was French, to UNKNOWN. Setting ALL switches detection on again.
        detect.setLanguage(WCml::Danish);
        QVERIFY(!detect.requiresLanguageDetection());
        QCOMPARE(detect.fallbackLanguage(), WCml::UNKNOWN);
        detect.setLanguage(WCml::ALL);
        QVERIFY(detect.requiresLanguageDetection());
        const WSymboliserParseOptions defaults;
        QVERIFY(defaults.collapseWhitespace() && !defaults.generateBlankAlternatives());
    }

    void renderOptions()
    {
        const WSymboliserRenderOptions defaults;
        QByteArray expected;
        {
            QDataStream out(&expected, QIODevice::WriteOnly);
            out << qint32(50) << true << QColor(0, 0, 0, 255);
            // Written as raw bytes because << on a character pointer would put a length in front.
            // These four bytes are the symbol set, whose position unknownNumbersInRecords_data()
            // looks up.
            out.writeRawData("\0\0\0\0", 4);
            out << qint32(0) << quint32(0);
            for (int i = 0; i < 6; ++i)
                out << true;
        }
        QCOMPARE(streamed(defaults).toHex(), expected.toHex());

        // The values differ from the defaults, so a field left out of the stream would come back
        // as its default and make the comparison fail.
        WSymboliserRenderOptions options(WConcept::VOV2, { "N:*" }, WSymboliserQualifierOptions(true, false),
                                         2, 80, false, QColor(1, 2, 3));
        QVERIFY(unstreamed<WSymboliserRenderOptions>(streamed(options)) == options);
        QVERIFY(!unstreamed<WSymboliserRenderOptions>(streamed(options)).qualifierOptions().showTenses());
    }

    // Numbers of an enumeration read from a stream are checked: an unknown
    // language or symbol set marks the record as damaged; an unknown context
    // of a wordlist reads as "Other", a list this program cannot class.
    void unknownNumbersInRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Used as a byte offset into the record: 0, 4 and 8 reach the first, second and third
        // number of the parse options.
        QTest::addColumn<int>("field");   // index of the raw four-byte field to replace
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QString>("kind");
        const QByteArray parse = streamed(WSymboliserParseOptions(true, false, true, WCml::French, WCml::English_US));
        QTest::newRow("parse fallback language 2048") << parse << 0 << qint32(2048) << "parse";
        QTest::newRow("parse dialect -2") << parse << 4 << qint32(-2) << "parse";
        QTest::newRow("parse language in a gap") << parse << 8 << qint32(26) << "parse";
        WSymboliserRenderOptions render(WConcept::VOV2, { "N:*" }, WSymboliserQualifierOptions(true, false), 2, 80,
                                        false, QColor(1, 2, 3));
        const QByteArray renderBytes = streamed(render);
        // Finds the symbol set by its value, starting behind the four-byte number and the one-byte
        // flag. The colour takes 11 bytes, so the match is at 4 + 1 + 11 = 16. If the layout or
        // the number of VOV2 changes, indexOf() can give -1, which the test catches before it
        // writes.
        const int symsetAt = int(renderBytes.indexOf(QByteArray("\x04\x00\x00\x00", 4), 5));
        QTest::newRow("render symbol set 99") << renderBytes << symsetAt << qint32(99) << "render";
        QTest::newRow("wordlist context 7")
            << streamed(WWordlistInfo(WWordlistInfo::Topic, QUuid::createUuid(), "w", 1, QDateTime()))
            << 0 << qint32(7) << "info";
    }
    void unknownNumbersInRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, field);
        QFETCH(qint32, value);
        QFETCH(QString, kind);
        QVERIFY(field >= 0);
        // Converted to unsigned so that the shifts below work on plain bits: -2 becomes FE FF FF
        // FF in the record.
        const quint32 u = quint32(value);
        for (int i = 0; i < 4; ++i)
            bytes[field + i] = char(u >> (8 * i)); // raw fields are little-endian
        QDataStream in(bytes);
        if (kind == "parse") {
            WSymboliserParseOptions options;
            in >> options;
            QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        } else if (kind == "render") {
            WSymboliserRenderOptions options;
            in >> options;
            QCOMPARE(in.status(), QDataStream::ReadCorruptData);
            // Besides marking the stream as damaged, the reader must leave the default symbol set
            // and not the unknown number 99.
            QCOMPARE(options.symset(), WSymboliserRenderOptions().symset());
        } else {
            WWordlistInfo info;
            in >> info;
            // Unlike the two cases above, an unknown context is not damage, so the rest of the
            // record stays usable.
            QCOMPARE(in.status(), QDataStream::Ok);
            QCOMPARE(info.context(), WWordlistInfo::Other);
        }
    }

    void wordlistOptionsAndCredentials()
    {
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
        WSymboliserWordlistOptions options({ a, b });
        const QByteArray bytes = streamed(options);
        // A four-byte count, two identifiers of 16 bytes each and four more bytes while there is
        // no custom entry: 40 in all.
        QCOMPARE(bytes.size(), 4 + 2 * 16 + 4);
        QVERIFY(unstreamed<WSymboliserWordlistOptions>(bytes) == options);
        options.addCustomEntry(WLexiconFixture::entry("dog", "d.emf"));
        QVERIFY(unstreamed<WSymboliserWordlistOptions>(streamed(options)) == options);

        WSymboliserCredentials credentials("acc", "key", QHostAddress("127.0.0.1"));
        // The flag is set apart from the constructor, so the round trip has to carry it as well;
        // it is also read back on its own below.
        credentials.setInternalConnection(true);
        const auto back = unstreamed<WSymboliserCredentials>(streamed(credentials));
        QVERIFY(back == credentials);
        QVERIFY(back.internalConnetion());
    }

    void placeholdersRefuseEverything()
    {
        WStubSymboliser symboliser;
        WCml cml;
        QString error;
        // Initialising this placeholder succeeds and its calls still refuse, whereas the store
        // further down already fails in initialize().
        QVERIFY(symboliser.initialize());
        QVERIFY(!symboliser.textToCML(WSymboliserCredentials(), WSymboliserParseOptions(),
                                      WSymboliserWordlistOptions(), "text", cml, error));
        QCOMPARE(error, QStringLiteral("Engine not initialised."));
        // The message is cleared before the next call; otherwise the text left by the previous one
        // would satisfy the comparison.
        error.clear();
        // Filled beforehand to show that a refused call leaves the caller's text alone.
        QString xhtml = "kept";
        QVERIFY(!symboliser.htmlToSimpleXHTML(WSymboliserCredentials(), QUrl("http://x"), xhtml, error));
        QCOMPARE(xhtml, QStringLiteral("kept"));
        QCOMPARE(error, QStringLiteral("Engine not initialised."));

        WDummyWordlistStore store;
        QVERIFY(!store.initialize());
        // Any address other than null will do, since the pointer is only compared and never
        // followed. It shows that a refused getWordlist() sets the pointer to null instead of
        // leaving it.
        WAbstractWordlist* wordlist = reinterpret_cast<WAbstractWordlist*>(&store);
        error.clear();
        QVERIFY(!store.getWordlist(WSymboliserCredentials(), QUuid(), wordlist, error));
        QCOMPARE(wordlist, nullptr);
        QCOMPARE(error, QStringLiteral("Engine not initialised."));
        WWordlistInfoList lists;
        // With one entry in the list beforehand, a size of 1 afterwards shows that the refused
        // call neither cleared nor extended it.
        lists.append(WWordlistInfo());
        error.clear();
        QVERIFY(!store.enumerateWordlists(WSymboliserCredentials(), lists, error));
        QCOMPARE(lists.size(), 1);
        QCOMPARE(error, QStringLiteral("Engine not initialised."));
        error.clear();
        QVERIFY(!store.removeWordlistEntry(WSymboliserCredentials(), QUuid(), QUuid(), error));
        QCOMPARE(error, QStringLiteral("Engine not initialised."));
        QCOMPARE(WAbstractWebServiceStatLogger::instance(), nullptr);
    }

    void locales_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("language");
        // French in Canada gives the one French language, while for English the territory chooses
        // the variant: Ireland the British one, Papua New Guinea the Australian, the minor
        // outlying islands the American. A language without a counterpart, such as Russian, gives
        // UNKNOWN.
        QTest::newRow("French Canada") << QLocale(QLocale::French, QLocale::Canada) << int(WCml::French);
        QTest::newRow("English Ireland") << QLocale(QLocale::English, QLocale::Ireland) << int(WCml::English_UK);
        QTest::newRow("English Papua") << QLocale(QLocale::English, QLocale::PapuaNewGuinea) << int(WCml::English_AU);
        QTest::newRow("English minor islands")
            << QLocale(QLocale::English, QLocale::UnitedStatesMinorOutlyingIslands) << int(WCml::English_US);
        QTest::newRow("Nynorsk") << QLocale(QLocale::NorwegianNynorsk, QLocale::Norway) << int(WCml::Norwegian);
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << int(WCml::UNKNOWN);
    }
    void locales()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, language);
        QCOMPARE(int(WAbstractSymboliser::defaultLanguageForLocale(locale)), language);
    }

    void windowsLocaleIdentifiers()
    {
        // The low ten bits of an identifier name the language and the bits above them the regional
        // variant. 0x080A and 0x500A share language 0x0A with variants 2 and 20, and both become
        // Spanish of Spain.
        QCOMPARE(WAbstractSymboliser::localeFromLcid(0x080A), QLocale(QLocale::Spanish, QLocale::Spain));
        QCOMPARE(WAbstractSymboliser::localeFromLcid(0x500A), QLocale(QLocale::Spanish, QLocale::Spain));
        QCOMPARE(WAbstractSymboliser::localeFromLcid(0x0416), QLocale(QLocale::Portuguese, QLocale::Brazil));
        QCOMPARE(WAbstractSymboliser::localeFromLcid(0x1009), QLocale(QLocale::English, QLocale::Canada));
        // An identifier without a mapping gives the system locale. That depends on the machine, so
        // the expected value is asked for and not written out.
        QCOMPARE(WAbstractSymboliser::localeFromLcid(0x0411), QLocale::system());
        QCOMPARE(WAbstractSymboliser::localeFromLcid(0x0C0A), QLocale::system());
        // Canada must survive the first step for the second to find the Canadian variant; folding
        // 0x1009 onto a general English locale would lose it.
        QCOMPARE(WAbstractSymboliser::englishLanguageForLocale(WAbstractSymboliser::localeFromLcid(0x1009)),
                 WCml::English_CA);
        // This direction keeps the region: variant 3 in the bits above language 7 gives 0x0C07.
        // Going there and back therefore does not return the locale it started from, as the next
        // check shows with Austria turning into Germany.
        QCOMPARE(WAbstractSymboliser::lcidForLocale(QLocale(QLocale::German, QLocale::Austria)), 0x0C07u);
        // Regional variants fold onto one locale per language.
        QCOMPARE(WAbstractSymboliser::localeFromLcid(
                     WAbstractSymboliser::lcidForLocale(QLocale(QLocale::German, QLocale::Austria))),
                 QLocale(QLocale::German, QLocale::Germany));
    }
};

PARLANCE_TEST(tst_LexiconValues)
#include "tst_LexiconValues.moc"
