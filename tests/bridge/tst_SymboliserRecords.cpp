#include "WTestRegistry.h"

#include "WCmlSymbol.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserQualifierOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WWordlistEntry.h"

#include <QBuffer>
#include <QDataStream>
#include <QTest>
#include <QtEndian>

namespace {

template <class T>
QByteArray streamed(const T& value, QDataStream::ByteOrder order = QDataStream::BigEndian)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(order);
    stream << value;
    return bytes;
}

template <class T>
T readBack(const QByteArray& bytes, QDataStream::ByteOrder order = QDataStream::BigEndian)
{
    QDataStream stream(bytes);
    stream.setByteOrder(order);
    T value;
    stream >> value;
    return value;
}

QByteArray le32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

QByteArray be32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<qint32>(value, bytes.data());
    return bytes;
}

WWordlistEntry entry(const QString& word, const QString& code)
{
    WWordlistEntry e;
    e.setWord(word);
    e.setConceptcode(code);
    e.setPriority(3);
    WCmlSymbol symbol;
    symbol.setMain(word + QStringLiteral(".png"));
    WCmlChildObjectList<WCmlSymbol> symbols;
    symbols.append(symbol);
    e.setSymbols(symbols);
    return e;
}

}

// The request records: their states, copies and data-stream forms, which
// the bridge writes into its payloads.
class tst_SymboliserRecords : public QObject
{
    Q_OBJECT
private slots:
    void parseOptionLanguages_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("fallback");
        QTest::addColumn<int>("dialect");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("detects");
        QTest::newRow("default") << 0 << int(WCml::UNKNOWN) << int(WCml::UNKNOWN) << int(WCml::UNKNOWN) << true;
        QTest::newRow("setLanguage") << 1 << int(WCml::UNKNOWN) << int(WCml::UNKNOWN) << int(WCml::German) << false;
        QTest::newRow("setLanguageDetection")
            << 2 << int(WCml::French) << int(WCml::English_US) << int(WCml::UNKNOWN) << true;
        QTest::newRow("detection constructor")
            << 3 << int(WCml::Spanish) << int(WCml::English_AU) << int(WCml::UNKNOWN) << true;
        QTest::newRow("language constructor")
            << 4 << int(WCml::UNKNOWN) << int(WCml::UNKNOWN) << int(WCml::Turkish) << false;
        QTest::newRow("all languages") << 5 << int(WCml::UNKNOWN) << int(WCml::UNKNOWN) << int(WCml::ALL) << true;
        QTest::newRow("detection then language")
            << 6 << int(WCml::UNKNOWN) << int(WCml::UNKNOWN) << int(WCml::Norwegian_NN) << false;
    }
    void parseOptionLanguages()
    {
        QFETCH(int, how);
        QFETCH(int, fallback);
        QFETCH(int, dialect);
        QFETCH(int, language);
        QFETCH(bool, detects);
        WSymboliserParseOptions options;
        switch (how) {
        case 1: options.setLanguage(WCml::German); break;
        case 2: options.setLanguageDetection(WCml::French, WCml::English_US); break;
        case 3: options = WSymboliserParseOptions(false, true, true, WCml::Spanish, WCml::English_AU); break;
        case 4: options = WSymboliserParseOptions(true, false, true, WCml::Turkish); break;
        case 5: options.setLanguage(WCml::ALL); break;
        case 6:
            options.setLanguageDetection(WCml::French, WCml::English_US);
            options.setLanguage(WCml::Norwegian_NN);
            break;
        default: break;
        }
        QCOMPARE(int(options.fallbackLanguage()), fallback);
        QCOMPARE(int(options.englishDialect()), dialect);
        QCOMPARE(int(options.language()), language);
        QCOMPARE(options.requiresLanguageDetection(), detects);

        // Always 15 bytes: the languages raw little-endian whatever the
        // stream's byte order, then the three flags.
        for (QDataStream::ByteOrder order : { QDataStream::BigEndian, QDataStream::LittleEndian }) {
            const QByteArray bytes = streamed(options, order);
            QCOMPARE(bytes.size(), 15);
            QCOMPARE(bytes.mid(0, 4), le32(fallback));
            QCOMPARE(bytes.mid(4, 4), le32(dialect));
            QCOMPARE(bytes.mid(8, 4), le32(language));
            QCOMPARE(bytes.at(12), char(options.collapseWhitespace() ? 1 : 0));
            QCOMPARE(bytes.at(13), char(options.generateBlankAlternatives() ? 1 : 0));
            QCOMPARE(bytes.at(14), char(options.allowRecursiveAltlists() ? 1 : 0));
            QVERIFY(readBack<WSymboliserParseOptions>(bytes, order) == options);
        }
    }

    void parseOptionDefaults()
    {
        const WSymboliserParseOptions options;
        QVERIFY(options.collapseWhitespace());
        QVERIFY(!options.generateBlankAlternatives());
        QVERIFY(!options.allowRecursiveAltlists());
        QCOMPARE(streamed(options), le32(21) + le32(21) + le32(21) + QByteArray("\x01\x00\x00", 3));
    }

    void truncatedParseOptionsStopEarly()
    {
        WSymboliserParseOptions options;
        options.setLanguage(WCml::Dutch);
        options.setCollapseWhitespace(false);
        const QByteArray bytes = streamed(options);
        WSymboliserParseOptions read;
        QDataStream stream(bytes.left(6));
        stream >> read;
        QCOMPARE(stream.status(), QDataStream::ReadPastEnd);
        // What could not be read keeps its value.
        QCOMPARE(read.language(), WCml::UNKNOWN);
    }

    void defaultRenderOptionsLayout()
    {
        const WSymboliserRenderOptions options;
        QCOMPARE(options.symset(), WConcept::Symset(0));
        QCOMPARE(options.lineColor(), QColor(0, 0, 0, 255));
        const QByteArray expected = be32(50) + QByteArray(1, '\x01') + streamed(QColor(0, 0, 0, 255)) + le32(0)
            + be32(0) + be32(0) + QByteArray(6, '\x01');
        QCOMPARE(streamed(options), expected);
    }

    void renderOptionsRoundTrip()
    {
        WSymboliserRenderOptions options(WConcept::Symset(3), { "NN", "V?" },
                                         WSymboliserQualifierOptions(true, false, true, false, true, false), 2, 72,
                                         false, QColor(10, 20, 30, 40));
        QCOMPARE(options.baseSize(), 72);
        QCOMPARE(options.languageLevel(), 2);
        QVERIFY(!options.coloredSymbols());
        const QByteArray bytes = streamed(options);
        // The symbol set sits after size, flag and colour, little-endian.
        const int symsetAt = 4 + 1 + streamed(QColor(10, 20, 30, 40)).size();
        QCOMPARE(bytes.mid(symsetAt, 4), le32(3));
        QCOMPARE(bytes.right(6), QByteArray("\x01\x00\x01\x00\x01\x00", 6));
        const WSymboliserRenderOptions read = readBack<WSymboliserRenderOptions>(bytes);
        QVERIFY(read == options);
        QCOMPARE(read.conceptFilter(), (QStringList { "NN", "V?" }));
        QVERIFY(!read.qualifierOptions().showTenses());
        QVERIFY(read.qualifierOptions().showDiminutives());
    }

    void truncatedRenderOptionsKeepUnreadFields_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("baseSize");
        QTest::addColumn<int>("symset");
        QTest::addColumn<bool>("plurals");
        // Written: size 72, symbol set 3, no plurals. Read into a record of
        // size 20, symbol set 4, plurals shown.
        QTest::newRow("nothing") << 0 << 20 << 4 << true;
        QTest::newRow("inside the size") << 2 << 20 << 4 << true;
        QTest::newRow("up to the symbol set") << -100 << 72 << 3 << true;
        QTest::newRow("all but the last flag") << -1 << 72 << 3 << false;
    }
    void truncatedRenderOptionsKeepUnreadFields()
    {
        QFETCH(int, cut);
        QFETCH(int, baseSize);
        QFETCH(int, symset);
        QFETCH(bool, plurals);
        const WSymboliserRenderOptions written(WConcept::Symset(3), { "NN" },
                                               WSymboliserQualifierOptions(false, true, true, true, true, false),
                                               1, 72, false, Qt::red);
        const QByteArray bytes = streamed(written);
        // The symbol set ends after size, flag, colour and its own 4 bytes;
        // "-100" stands for exactly that point.
        const int symsetEnd = 4 + 1 + int(streamed(QColor(Qt::red)).size()) + 4;
        const QByteArray truncated = cut == -100 ? bytes.left(symsetEnd)
            : cut < 0                          ? bytes.left(bytes.size() + cut)
                                               : bytes.left(cut);
        WSymboliserRenderOptions read(WConcept::Symset(4), { "old" }, WSymboliserQualifierOptions(), 5, 20);
        QDataStream stream(truncated);
        stream >> read;
        QCOMPARE(stream.status(), QDataStream::ReadPastEnd);
        QCOMPARE(read.baseSize(), baseSize);
        QCOMPARE(int(read.symset()), symset);
        QCOMPARE(read.qualifierOptions().showPlurals(), plurals);
        // The last flag was never read, so it keeps the reader's value.
        QVERIFY(read.qualifierOptions().showDemonstratives());
    }

    void qualifierComparison_data()
    {
        QTest::addColumn<int>("flag");
        for (int i = 0; i < 6; ++i)
            QTest::addRow("flag %d", i) << i;
    }
    void qualifierComparison()
    {
        QFETCH(int, flag);
        WSymboliserQualifierOptions a;
        WSymboliserQualifierOptions b;
        QVERIFY(a == b);
        switch (flag) {
        case 0: b.setShowPlurals(false); break;
        case 1: b.setShowTenses(false); break;
        case 2: b.setShowSuperlatives(false); break;
        case 3: b.setShowPronouns(false); break;
        case 4: b.setShowDiminutives(false); break;
        case 5: b.setShowDemonstratives(false); break;
        }
        QVERIFY(a != b);
        QVERIFY(!(a == b));
        // Each flag travels in its own place inside the render options.
        const QByteArray bytes = streamed(WSymboliserRenderOptions(WConcept::Symset(0), {}, b));
        QCOMPARE(bytes.at(bytes.size() - 6 + flag), '\x00');
        QCOMPARE(bytes.right(6).count('\x01'), 5);
    }

    void wordlistOptionsLayout()
    {
        const QUuid first = QUuid::createUuid();
        const QUuid second = QUuid::createUuid();
        WSymboliserWordlistOptions options;
        options.addWordlist(first);
        options.addWordlist(second);
        const QByteArray bytes = streamed(options);
        QCOMPARE(bytes, be32(2) + streamed(first) + streamed(second) + be32(0));
        const WSymboliserWordlistOptions read = readBack<WSymboliserWordlistOptions>(bytes);
        QVERIFY(read == options);
        QCOMPARE(read.wordlists(), (QList<QUuid> { first, second }));
    }

    void wordlistOptionsWithEntries()
    {
        WSymboliserWordlistOptions options({ QUuid::createUuid() }, { entry("dog", "n1") });
        options.addCustomEntry(entry("cat", "n2"));
        QCOMPARE(options.customEntries().size(), 2);
        QCOMPARE(options.customEntries().last().word(), QStringLiteral("cat"));
        const WSymboliserWordlistOptions read = readBack<WSymboliserWordlistOptions>(streamed(options));
        QVERIFY(read == options);
        QCOMPARE(read.customEntries().at(1).conceptcode(), QStringLiteral("n2"));
    }

    void truncatedWordlistOptionsKeepWhatWasRead_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("wordlists");
        QTest::addColumn<int>("entries");
        // Three ids (16 bytes each after a 4-byte count), then two entries.
        QTest::newRow("inside the third id") << 4 + 16 * 2 + 5 << 2 << 0;
        QTest::newRow("after the ids") << 4 + 16 * 3 << 3 << 0;
        QTest::newRow("inside the second entry") << -3 << 3 << 1;
        QTest::newRow("only the count") << 4 << 0 << 0;
    }
    void truncatedWordlistOptionsKeepWhatWasRead()
    {
        QFETCH(int, cut);
        QFETCH(int, wordlists);
        QFETCH(int, entries);
        const QList<QUuid> ids { QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid() };
        const WSymboliserWordlistOptions options(ids, { entry("dog", "n1"), entry("cat", "n2") });
        const QByteArray bytes = streamed(options);
        const QByteArray truncated = cut < 0 ? bytes.left(bytes.size() + cut) : bytes.left(cut);
        // A reader that already holds something starts from empty lists.
        WSymboliserWordlistOptions read({ QUuid::createUuid() }, { entry("old", "x") });
        QDataStream stream(truncated);
        stream >> read;
        QCOMPARE(read.wordlists().size(), wordlists);
        QCOMPARE(read.wordlists(), ids.mid(0, wordlists));
        QCOMPARE(read.customEntries().size(), entries);
        if (entries > 0)
            QCOMPARE(read.customEntries().first().word(), QStringLiteral("dog"));
    }

    void credentialsRoundTrip()
    {
        WSymboliserCredentials credentials(QStringLiteral("acct"), QStringLiteral("k3y"),
                                           QHostAddress(QStringLiteral("192.0.2.7")));
        QVERIFY(!credentials.internalConnetion());
        credentials.setInternalConnection(true);
        const QByteArray bytes = streamed(credentials);
        QCOMPARE(bytes.right(1), QByteArray(1, '\x01'));
        const WSymboliserCredentials read = readBack<WSymboliserCredentials>(bytes);
        QCOMPARE(read.account(), QStringLiteral("acct"));
        QCOMPARE(read.key(), QStringLiteral("k3y"));
        QCOMPARE(read.remoteIP(), QHostAddress(QStringLiteral("192.0.2.7")));
        QVERIFY(read.internalConnetion());
        QVERIFY(WSymboliserCredentials().remoteIP().isNull());
    }

    void copiesTakeValuesNotNames()
    {
        WSymboliserRenderOptions source;
        source.setObjectName(QStringLiteral("source"));
        source.setBaseSize(99);
        source.setConceptFilter({ "A" });
        WSymboliserRenderOptions copy(source);
        QVERIFY(copy == source);
        QVERIFY(copy.objectName().isEmpty());
        WSymboliserRenderOptions assigned;
        assigned.setObjectName(QStringLiteral("target"));
        assigned = source;
        QCOMPARE(assigned.baseSize(), 99);
        QCOMPARE(assigned.objectName(), QStringLiteral("target"));
        // A copy is independent of its source.
        source.setConceptFilter({ "B" });
        QCOMPARE(copy.conceptFilter(), QStringList { "A" });

        WSymboliserParseOptions parse(false, true, true, WCml::Italian);
        parse.setObjectName(QStringLiteral("p"));
        const WSymboliserParseOptions parseCopy(parse);
        QVERIFY(parseCopy == parse);
        QVERIFY(parseCopy.objectName().isEmpty());
    }
};

PARLANCE_TEST(tst_SymboliserRecords)
#include "tst_SymboliserRecords.moc"
