/*
 * Checks the steps from a concept code to the picture addresses of its symbol. conceptToSymbol()
 * looks up the symbols and applies the concept filter, qualifySymbol() puts markers such as plural
 * or past tense around the main picture, and updatedSymbolPath() turns a stored path into an
 * address on the picture server. updateSymbolPaths() does the last step for the positions of a
 * whole symbol, each at its own size. The server base is set once in initTestCase(), and the
 * addresses expected by the later tests are built on it.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WFixtureSymboliser.h"

// Concept codes to symbols: the concept filter, qualifiers, and picture
// server addresses.
class tst_SymbolResolution : public QObject
{
    Q_OBJECT

private:
    // The defaults describe an untagged noun in UK English, so a test names only what it varies.
    static WCmlCC cc(const QString& code, const QString& pos = "NOUN",
                     const QStringList& tags = QStringList(), const QString& base = "x",
                     WCml::Language language = WCml::English_UK)
    {
        WCmlCC c;
        c.setConceptCode(code);
        c.setPos(pos);
        c.setTags(tags);
        c.setBaseWord(base);
        c.setLanguage(language);
        return c;
    }
    static WSymboliserCredentials credentials(const QString& account)
    {
        WSymboliserCredentials c;
        c.setAccount(account);
        return c;
    }

private slots:
    void initTestCase()
    {
        // A static setting, so it holds for the symbolisers that the tests create afterwards. The
        // account follows it directly, hence the slash at the end.
        WInternalSymboliser::setSymbolServerBase("http://pics.test/");
    }

    void filteredConceptGetsAnEmptyList()
    {
        WFixtureSymboliser s;
        WCmlChildObjectList<WCmlCC> concepts;
        concepts.append(cc("30000000000000001"));
        concepts.append(cc("13000000000000002"));
        concepts.append(cc("31000000000000003"));
        WSymboliserRenderOptions options;
        // The question mark stands for one character and the pattern is matched from the start of
        // the code. "130..." fits it and is filtered; "310..." is kept although it has "100" from
        // its second digit on.
        options.setConceptFilter({"1?0"});
        QList<WCmlChildObjectList<WCmlSymbol>> symbols;
        QString error;
        QVERIFY(s.conceptToSymbol(WSymboliserCredentials(), options,
                                  WAbstractSymboliser::LocalPath, WSymboliserWordlistOptions(),
                                  concepts, symbols, error));
        // The filtered concept keeps its place with an empty list, so the list at index i still
        // belongs to the concept at index i.
        QCOMPARE(symbols.size(), 3);
        QCOMPARE(symbols.at(0).size(), 1);
        QCOMPARE(symbols.at(1).size(), 0);
        QCOMPARE(symbols.at(2).size(), 1);
        // Local paths stay as stored.
        QCOMPARE(symbols.at(0).at(0).main(), QString("2\\sym\\30000000000000001.emf"));
        QVERIFY(error.isEmpty());
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("expected");
        // The leading "2\" is dropped, backslashes become slashes, ".emf" becomes ".svg" and
        // ".sym" is added. In front of the path come the account, the colour and the size, here
        // acc/000000/50.
        QTest::newRow("stored windows path")
            << "2\\pelpavix\\animals\\cat.emf" << "acc" << "http://pics.test/acc/000000/50/pelpavix/animals/cat.svg.sym";
        // Returned as it is, without account, colour or size. The row with a file address shows
        // that this does not extend to other schemes.
        QTest::newRow("already an address") << "http://elsewhere/x.svg" << "acc" << "http://elsewhere/x.svg";
        QTest::newRow("empty is the blank picture") << "" << "acc" << "http://pics.test/acc/000000/50/blank.sym";
        // This path has no number in front, so its first folder stays, and the space is
        // percent-encoded.
        QTest::newRow("spaces") << "qualifiers\\ppavix\\p\\past tense.emf" << "acc"
                                << "http://pics.test/acc/000000/50/qualifiers/ppavix/p/past%20tense.svg.sym";
        // Stored data cannot leave the account's pictures or change the server.
        QTest::newRow("parent steps") << "..\\..\\secret.emf" << "acc" << "http://pics.test/acc/000000/50/blank.sym";
        QTest::newRow("absolute path") << "/etc/passwd" << "acc" << "http://pics.test/acc/000000/50/blank.sym";
        QTest::newRow("other scheme") << "file:///etc/passwd" << "acc" << "http://pics.test/acc/000000/50/blank.sym";
        // The slash, the space and the question mark of the account are encoded, so it cannot add
        // path levels or begin a query.
        QTest::newRow("account is one segment") << "a.emf" << "../x y?z" << "http://pics.test/..%2Fx%20y%3Fz/000000/50/a.svg.sym";
        // Left as they are, "#" would begin a fragment and "?" a query, and the rest of the file
        // name would no longer belong to the path.
        QTest::newRow("query characters encoded") << "a#b?.emf" << "acc" << "http://pics.test/acc/000000/50/a%23b%3F.svg.sym";
    }
    void addresses()
    {
        QFETCH(QString, path);
        QFETCH(QString, account);
        QFETCH(QString, expected);
        WFixtureSymboliser s;
        WSymboliserRenderOptions options;
        // With colour off and no line colour chosen, the colour segment is "000000", as in the
        // expected addresses.
        options.setColoredSymbols(false);
        QCOMPARE(s.updatedSymbolPath(path, credentials(account), options,
                                     WAbstractSymboliser::FullURI, 50),
                 expected);
    }

    void colourSegment_data()
    {
        QTest::addColumn<bool>("coloured");
        QTest::addColumn<QColor>("line");
        QTest::addColumn<QString>("segment");
        // Colour takes precedence: a red line colour is given as well, yet the segment is "col".
        QTest::newRow("coloured") << true << QColor(Qt::red) << "col";
        QTest::newRow("line colour") << false << QColor(255, 0, 0) << "ff0000";
        // An invalid colour falls back to black instead of leaving the segment empty, which would
        // shift the parts of the address.
        QTest::newRow("invalid colour") << false << QColor() << "000000";
    }
    void colourSegment()
    {
        QFETCH(bool, coloured);
        QFETCH(QColor, line);
        QFETCH(QString, segment);
        WFixtureSymboliser s;
        WSymboliserRenderOptions options;
        options.setColoredSymbols(coloured);
        options.setLineColor(line);
        // The path has no extension, so nothing is turned into ".svg" and only ".sym" is added.
        const QString got = s.updatedSymbolPath("a", credentials("acc"), options,
                                                WAbstractSymboliser::FullURI, 10);
        QCOMPARE(got, "http://pics.test/acc/" + segment + "/10/a.sym");
    }

    void sizesOfThePositions()
    {
        WFixtureSymboliser s;
        WSymboliserRenderOptions options;
        options.setColoredSymbols(false);
        // From this size the expected values follow: the main picture shrinks to 40 when other
        // positions are filled, the top one is asked for at 50 and the corners at 25, half the
        // base.
        options.setBaseSize(50);
        WCmlSymbol symbol;
        symbol.setMain("m");
        symbol.setTop("t");
        symbol.setTopleft("q");
        WCmlSymbol plain;
        plain.setMain("m");
        s.updateSymbolPaths(credentials("a"), options, symbol, WAbstractSymboliser::FullURI);
        s.updateSymbolPaths(credentials("a"), options, plain, WAbstractSymboliser::FullURI);
        QCOMPARE(symbol.main(), QString("http://pics.test/a/000000/40/m.sym"));
        QCOMPARE(symbol.top(), QString("http://pics.test/a/000000/50/t.sym"));
        QCOMPARE(symbol.topleft(), QString("http://pics.test/a/000000/25/q.sym"));
        // Nothing was set at the bottom left, but with the top left filled it gets the blank
        // picture in corner size. The unset top right stays empty.
        QCOMPARE(symbol.bottomleft(), QString("http://pics.test/a/000000/25/blank.sym"));
        QVERIFY(symbol.topright().isEmpty());
        // With no other position filled, the main picture keeps the full base size.
        QCOMPARE(plain.main(), QString("http://pics.test/a/000000/50/m.sym"));
    }

    void englishQualifiers_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("expected"); // topright, top, fullleft, fullright
        const QString plural = "qualifiers\\ppavix\\p\\plural.emf";
        const QString past = "qualifiers\\ppavix\\p\\past tense.emf";
        const QString future = "qualifiers\\ppavix\\f\\future.emf";
        const QString er = "qualifiers\\ppavix\\e\\er.emf";
        const QString neg = "qualifiers\\ppavix\\n\\negative.emf";
        const QString people = "qualifiers\\ppavix\\p\\people qual.emf";
        // The next row differs only in the code, "31" instead of "30" at the start, and that alone
        // suppresses the plural marker.
        QTest::newRow("plural noun") << "30000000000000001" << "NOUN" << QStringList{"Pl"} << "cat"
                                     << QStringList{plural, "", "", ""};
        QTest::newRow("plural code never") << "31000000000000001" << "NOUN" << QStringList{"Pl"} << "cat"
                                           << QStringList{"", "", "", ""};
        // With several number tags the position in the phrase decides. In "cups of tea" the first
        // tag counts, so Pl Sg gives a plural and Sg Pl none; in "tea cups" the last one counts,
        // so Sg Pl gives a plural.
        QTest::newRow("cups of tea Pl Sg") << "30000000000000001" << "NOUN" << QStringList{"Pl", "Sg"}
                                           << "cups of tea" << QStringList{plural, "", "", ""};
        QTest::newRow("cups of tea Sg Pl") << "30000000000000001" << "NOUN" << QStringList{"Sg", "Pl"}
                                           << "cups of tea" << QStringList{"", "", "", ""};
        QTest::newRow("tea cups Sg Pl") << "30000000000000001" << "NOUN" << QStringList{"Sg", "Pl"}
                                        << "tea cups" << QStringList{plural, "", "", ""};
        QTest::newRow("past verb") << "20000000000000001" << "VPAST" << QStringList{"PastTense"} << "sit"
                                   << QStringList{"", past, "", ""};
        // The same tense tag as in the row before, but as a participle the word gets neither the
        // past marker nor the negative one.
        QTest::newRow("past participle nothing") << "20000000000000001" << "VPAP"
                                                 << QStringList{"PastTense", "not"} << "sit"
                                                 << QStringList{"", "", "", ""};
        // The base word "will" as an auxiliary is enough for the future marker, without any tag.
        // The row after it shows that a tag which already states the future leaves the marker out.
        QTest::newRow("future will") << "20000000000000001" << "VAUX" << QStringList{} << "will"
                                     << QStringList{"", future, "", ""};
        QTest::newRow("future already") << "20000000000000001" << "VAUX" << QStringList{"tense=isFut"}
                                        << "will" << QStringList{"", "", "", ""};
        // Both markers would go to the full right position, which holds one picture; the
        // comparative wins over the negative.
        QTest::newRow("not and comparative") << "40000000000000001" << "ADJ" << QStringList{"not", "Comp"}
                                             << "big" << QStringList{"", "", "", er};
        // The tag may also come as a name and value; "not" as the value counts like the plain tag.
        QTest::newRow("negative") << "20000000000000001" << "VPRES" << QStringList{"x=not"} << "do"
                                  << QStringList{"", "", "", neg};
        // The people marker takes the full left position, and the Pl and PastTense tags add
        // neither a plural nor a past marker here.
        QTest::newRow("people") << "50000000000000001" << "PRONPERS" << QStringList{"PERS", "Pl", "PastTense"}
                                << "we" << QStringList{"", "", people, ""};
    }
    void englishQualifiers()
    {
        QFETCH(QString, code);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QString, base);
        QFETCH(QStringList, expected);
        WFixtureSymboliser s;
        WCmlSymbol symbol;
        symbol.setMain("m");
        s.qualifySymbol(symbol, cc(code, pos, tags, base), WCml::English_UK,
                        WSymboliserQualifierOptions());
        // The four positions are compared together, so a marker that turns up in the wrong place
        // fails the row as well.
        QCOMPARE((QStringList{symbol.topright(), symbol.top(), symbol.fullleft(), symbol.fullright()}),
                 expected);
    }

    // A stored plural marker is dropped before the language decides, but
    // not for wordlist concepts or Romanian.
    void storedPluralMarkerIsRedecided_data()
    {
        QTest::addColumn<bool>("fromWordlist");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("kept");
        // Columns are the origin of the concept, the language passed to qualifySymbol(), and
        // whether the marker is still there afterwards.
        QTest::newRow("database concept") << false << int(WCml::German) << false;
        QTest::newRow("wordlist concept") << true << int(WCml::German) << true;
        QTest::newRow("Romanian") << false << int(WCml::Romanian) << true;
    }
    void storedPluralMarkerIsRedecided()
    {
        QFETCH(bool, fromWordlist);
        QFETCH(int, language);
        QFETCH(bool, kept);
        WFixtureSymboliser s;
        WCmlSymbol symbol;
        // Put in before qualifying, as if it had come with the stored symbol.
        symbol.setTopright("qualifiers\\ppavix\\p\\plural.emf");
        // The concept has no Pl tag, so a marker that was dropped is not put back and the result
        // shows the dropping alone.
        WCmlCC c = cc("30000000000000001");
        // Having a wordlist source is what marks the concept as coming from a wordlist; without
        // one it counts as a database concept.
        if (fromWordlist)
            c.setWordlistSource(QUuid::createUuid());
        s.qualifySymbol(symbol, c, WCml::Language(language), WSymboliserQualifierOptions());
        QCOMPARE(!symbol.topright().isEmpty(), kept);
    }

    void pluralsHiddenWhenNotShown()
    {
        WFixtureSymboliser s;
        WCmlSymbol symbol;
        WSymboliserQualifierOptions options;
        // The concept is the one from the "plural noun" row, which does get the marker there, so
        // its absence here is due to this option.
        options.setShowPlurals(false);
        s.qualifySymbol(symbol, cc("30000000000000001", "NOUN", {"Pl"}, "cat"), WCml::English_UK,
                        options);
        QVERIFY(symbol.topright().isEmpty());
    }
};

PARLANCE_TEST(tst_SymbolResolution)
#include "tst_SymbolResolution.moc"
