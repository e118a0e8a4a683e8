#include "WTestRegistry.h"

#include <QFileInfo>
#include <QHash>
#include <QTest>

#include "WKitApertiumAnalyser.h"
#include "WKitCompoundReadings.h"

// Readings the analyser gives a form only as a part of a compound are left
// out before the tagger chooses: standing alone the form is never that part.
class tst_CompoundParts : public QObject
{
    Q_OBJECT

private slots:
    void stream_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("nothing to do") << "^hund/hund<n>$ ^ha/ha<vblex>$" << "^hund/hund<n>$ ^ha/ha<vblex>$";
        // Swedish "har": the verb, or "hare" only as a compound's first part.
        QTest::newRow("left part dropped") << "^har/ha<vblex><pres>/hare<n><cmp><compound-only-L>$."
                                           << "^har/ha<vblex><pres>$.";
        QTest::newRow("right part dropped") << "^Jag/Jag<n><sg>/Jag<n><sg><compound-R>/Jag<prn><p1>$"
                                            << "^Jag/Jag<n><sg>/Jag<prn><p1>$";
        QTest::newRow("only parts: all kept") << "^x/x<n><compound-only-L>/x<n><compound-R>$"
                                              << "^x/x<n><compound-only-L>/x<n><compound-R>$";
        QTest::newRow("escapes stay") << "^a\\/b/a\\/b<n>/a<n><compound-R>$ \\^" << "^a\\/b/a\\/b<n>$ \\^";
        QTest::newRow("format block untouched") << "[<b>^x/y<compound-R>$</b>]^c/c<n>/c<n><compound-R>$"
                                                << "[<b>^x/y<compound-R>$</b>]^c/c<n>$";
        QTest::newRow("unknown word") << "^zzz/*zzz$ ^a/a<n>/a<compound-R>$" << "^zzz/*zzz$ ^a/a<n>$";
        QTest::newRow("broken unit kept") << "^a/a<n>/b<compound-R>" << "^a/a<n>/b<compound-R>";
        QTest::newRow("empty") << "" << "";
    }
    void stream()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(WKitCompoundReadings::withoutParts(in), out);
    }

    // The Swedish analyser and tagger: "har" after a capitalised pronoun is
    // the verb "ha" (the tagger once took the compound part "hare").
    void swedishHar()
    {
        const QString dir = QStringLiteral("/usr/share/apertium/apertium-swe-nor/");
        if (!QFileInfo::exists(dir + "swe-nob.automorf.bin"))
            QSKIP("apertium-swe-nor is not installed");
        WKitApertiumAnalyser a;
        QString error;
        QVERIFY2(a.load(dir + "swe-nob.automorf.bin", dir + "swe-nor.prob", &error), qPrintable(error));
        QList<WKitApertiumAnalyser::Unit> chosen;
        const auto units = a.analyse(QString::fromUtf8("Jag har ätit äpplet."), true, &chosen);
        QStringList picked;
        for (const auto& u : chosen)
            if (!u.surface.isEmpty())
                picked << u.surface + QLatin1Char('=') + u.readings.value(0);
        QVERIFY2(picked.size() >= 2, qPrintable(picked.join(' ')));
        QVERIFY2(picked.at(1).contains(QLatin1String("ha<vblex>")), qPrintable(picked.join(' ')));
        QVERIFY2(!picked.at(1).contains(QLatin1String("hare")), qPrintable(picked.join(' ')));
        for (const auto& u : units)
            for (const QString& r : u.readings)
                QVERIFY2(!r.contains(QLatin1String("compound-only-L")), qPrintable(r));
    }

    // A word the dictionary lacks, read as a compound of words it has,
    // becomes one reading: the members' lemmas joined by the language's
    // mark, with the last member's tags.
    void joined_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("out");
        QTest::newRow("no compound") << "^hund/hund<n>$ ^ha/ha<vblex>$" << "#" << "^hund/hund<n>$ ^ha/ha<vblex>$";
        QTest::newRow("two members") << "^skolesekk/skole<n><m><sg><ind><cmp>+sekk<n><m><sg><ind>$"
                                     << "#" << "^skolesekk/skole#sekk<n><m><sg><ind>$";
        QTest::newRow("Swedish mark") << "^fotbollsmatch/fotboll<n><ut><sg><ind><cmp>+match<n><ut><sg><def>$"
                                      << "_" << "^fotbollsmatch/fotboll_match<n><ut><sg><def>$";
        QTest::newRow("three members") << "^abcdefghi/abc<n><cmp>+def<n><cmp>+ghi<n><pl>$" << "#"
                                       << "^abcdefghi/abc#def#ghi<n><pl>$";
        // the noun reading of the first member comes first; two readings
        // that join alike become one
        QTest::newRow("noun members first, repeats go")
            << "^skolväska/skola¹<vblex><inf><cmp>+väska<n><sg>/skola<n><sg><cmp>+väska<n><sg>/skola²<n><cmp>+väska<n><sg>$"
            << "_" << "^skolväska/skola_väska<n><sg>$";
        QTest::newRow("verb member kept behind") << "^lekeleke/leke<vblex><cmp>+telt<n>/lek<n><cmp>+telt<n>$"
                                                 << "#" << "^lekeleke/lek#telt<n>/leke#telt<n>$";
        // a preposition or a piece of two letters is no member: such a
        // reading goes, and a word left with none stays unknown
        QTest::newRow("preposition member") << "^påhørte/på<pr><cmp>+høre<adj><pp>$" << "#" << "^påhørte/*påhørte$";
        QTest::newRow("short member") << "^åsted/ås<n><cmp>+ted<n>/åsa<n><cmp>+sted<n>$" << "#"
                                      << "^åsted/åsa#sted<n>$";
        // only nouns are split, and not after an adjective: the first
        // member's picture would show the word in another class
        QTest::newRow("adjective head") << "^regnvåd/regn<n><cmp>+våd<adj>$" << "#" << "^regnvåd/*regnvåd$";
        QTest::newRow("adjective in front") << "^storby/stor<adj><cmp>+by<n>/stor<n><cmp>+bye<n>$" << "#"
                                            << "^storby/*storby$";
        // a capital inside a sentence is a name: left unknown
        QTest::newRow("name inside a sentence") << "^Se/se<vblex>$ ^Kristiansand/kristian<n><cmp>+sand<n>$"
                                                << "#" << "^Se/se<vblex>$ ^Kristiansand/*Kristiansand$";
        QTest::newRow("capital opening the text") << "^Skolesekk/skole<n><cmp>+sekk<n>$" << "#"
                                                  << "^Skolesekk/skole#sekk<n>$";
        QTest::newRow("capital after a full stop") << "^hus/hus<n>$^./.<sent>$ ^Skolesekk/skole<n><cmp>+sekk<n>$"
                                                   << "#" << "^hus/hus<n>$^./.<sent>$ ^Skolesekk/skole#sekk<n>$";
        // "+" of a contraction is no compound
        QTest::newRow("contraction kept") << "^it's/it<prn><cmp>x+be<vbser>/it<prn>+be<vbser>$" << "#"
                                          << "^it's/it<prn><cmp>x+be<vbser>/it<prn>+be<vbser>$";
        QTest::newRow("unknown word") << "^zzz/*zzz$ ^husbåt/hus<n><cmp>+båt<n>$" << "#"
                                      << "^zzz/*zzz$ ^husbåt/hus#båt<n>$";
        QTest::newRow("escapes and format blocks stay")
            << "[<b>^husbåt/hus<n><cmp>+båt<n>$</b>]^a\\/b/a\\/b<n>$ ^husbåt/hus<n><cmp>+båt<n>$" << "#"
            << "[<b>^husbåt/hus<n><cmp>+båt<n>$</b>]^a\\/b/a\\/b<n>$ ^husbåt/hus#båt<n>$";
        QTest::newRow("broken unit kept") << "^husbåt/hus<n><cmp>+båt<n>" << "#" << "^husbåt/hus<n><cmp>+båt<n>";
    }
    void joined()
    {
        QFETCH(QString, in);
        QFETCH(QString, mark);
        QFETCH(QString, out);
        QCOMPARE(WKitCompoundReadings::joined(in, mark.at(0)), out);
    }

    // Unknown words are handed to the decomposing analyser, one at a time;
    // what it reads as a compound is joined, the rest stays unknown. A
    // capitalised word inside a sentence is not asked about.
    void unknownWordsDecomposed_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("compound") << "^Vi/vi<prn>$ ^har/ha<vblex>$ ^skolesekker/*skolesekker$^./.<sent>$"
                                  << "^Vi/vi<prn>$ ^har/ha<vblex>$ ^skolesekker/skole#sekk<n><pl>$^./.<sent>$"
                                  << QStringList{"skolesekker"};
        QTest::newRow("no compound either") << "^xyzzy/*xyzzy$" << "^xyzzy/*xyzzy$" << QStringList{"xyzzy"};
        QTest::newRow("name inside a sentence") << "^Vi/vi<prn>$ ^Skolesekker/*Skolesekker$"
                                                << "^Vi/vi<prn>$ ^Skolesekker/*Skolesekker$" << QStringList();
        QTest::newRow("capital opening a sentence") << "^Skolesekker/*Skolesekker$"
                                                    << "^Skolesekker/skole#sekk<n><pl>$"
                                                    << QStringList{"Skolesekker"};
        QTest::newRow("known words not asked") << "^hus/hus<n>$ ^er/være<vbser>$" << "^hus/hus<n>$ ^er/være<vbser>$"
                                               << QStringList();
        QTest::newRow("another word's answer ignored") << "^båt/*båt$" << "^båt/*båt$" << QStringList{"båt"};
    }
    void unknownWordsDecomposed()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QStringList, asked);
        QStringList seen;
        const auto decompose = [&seen](QStringView surface) {
            seen << surface.toString();
            if (surface.compare(QLatin1String("skolesekker"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("^%1/skole<n><cmp>+sekk<n><pl>/skole<vblex><cmp>+sekk<n><pl>$").arg(surface);
            if (surface == QLatin1String("båt"))
                return QStringLiteral("^bat/hus<n><cmp>+bat<n>$");
            return QStringLiteral("^%1/*%1$").arg(surface);
        };
        QCOMPARE(WKitCompoundReadings::joined(in, QLatin1Char('#'), decompose), out);
        QCOMPARE(seen, asked);
    }

    // A compound the dictionary holds whole is marked where the plain
    // analyser allows its pieces as a left and a right member and the right
    // member's lemma ends the word's lemma; the left member is spelt as in
    // the word, its own lemma before a backslash where that is shorter.
    void dictionaryCompoundsMarked_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QStringList>("pieces");  // "piece=unit" of the plain analyser
        QTest::addColumn<QString>("out");
        const QStringList danish{
            "fodbold=^fodbold/fodbold<n><ut><sg><ind>/fodbold<n><ut><sg><ind><cmp><compound-only-L>$",
            "kampe=^kampe/kamp<n><ut><pl><ind>/kamp<n><ut><pl><ind><compound-R>$",
            "fodboldkam=^fodboldkam/*fodboldkam$",
            "pe=^pe/*pe$",
            "arbejds=^arbejds/arbejde<n><nt><sg><ind><gen>/arbejd<n><nt><sg><ind><cmp><compound-only-L>$",
            "plads=^plads/plads<n><ut><sg><ind>/plads<n><ut><sg><ind><compound-R>$",
            "stor=^stor/stor<adj><pos>/stor<adj><pos><cmp><compound-only-L>/stor<n><cmp><compound-only-L>$",
            "bank=^bank/bank<n><ut><sg><ind><compound-R>$",
            "abcde=^abcde/abcde<n><cmp><compound-only-L>$",
            "fgh=^fgh/fgh<n><compound-R>$",
            "abc=^abc/abc<n><cmp><compound-only-L>$",
            "defgh=^defgh/defgh<n><compound-R>$",
            "morgen=^morgen/morgen<n><compound-R>$",
        };
        QTest::newRow("two nouns") << "^fodboldkampe/fodboldkamp<n><ut><pl><ind>$" << danish
                                   << "^fodboldkampe/fodbold#kamp<n><ut><pl><ind>$";
        QTest::newRow("linking letter, other readings kept")
            << "^arbejdsplads/arbejdsplads<n><ut><sg><ind>/arbejdsplads<vblex><imp>$" << danish
            << "^arbejdsplads/arbejd\\\\s#plads<n><ut><sg><ind>/arbejdsplads<vblex><imp>$";
        QTest::newRow("adjective in front") << "^storbank/storbank<n><ut><sg><ind>$" << danish
                                            << "^storbank/storbank<n><ut><sg><ind>$";
        // "fors" is a left member whose own word, "for", is a preposition
        QTest::newRow("member's word a preposition") << "^forslag/forslag<n><nt><sg><ind>$"
                                                     << (danish + QStringList{
                                                             "fors=^fors/for<n><m><sg><ind><cmp><compound-only-L>$",
                                                             "for=^for/for<pr>/fôr<n><nt><sg><ind>$",
                                                             "lag=^lag/lag<n><nt><sg><ind><compound-R>$"})
                                                     << "^forslag/forslag<n><nt><sg><ind>$";
        QTest::newRow("longest left member") << "^abcdefgh/abcdefgh<n><pl>$" << danish << "^abcdefgh/abcde#fgh<n><pl>$";
        QTest::newRow("right member's lemma is not the word's end") << "^fodboldkampe/fodboldkampe<n><sg>$" << danish
                                                                    << "^fodboldkampe/fodboldkampe<n><sg>$";
        QTest::newRow("no noun reading") << "^fodboldkampe/fodboldkampe<vblex><inf>$" << danish
                                         << "^fodboldkampe/fodboldkampe<vblex><inf>$";
        QTest::newRow("pieces unknown") << "^morgenmad/morgenmad<n><ut><sg><ind>$" << danish
                                        << "^morgenmad/morgenmad<n><ut><sg><ind>$";
        QTest::newRow("too short") << "^hus/hus<n>$" << danish << "^hus/hus<n>$";
    }
    void dictionaryCompoundsMarked()
    {
        QFETCH(QString, in);
        QFETCH(QStringList, pieces);
        QFETCH(QString, out);
        QHash<QString, QString> units;
        for (const QString& p : std::as_const(pieces))
            units.insert(p.section(QLatin1Char('='), 0, 0), p.section(QLatin1Char('='), 1));
        const auto analyse = [&units](QStringView piece) {
            return units.value(piece.toString(), QStringLiteral("^%1/*%1$").arg(piece));
        };
        QCOMPARE(WKitCompoundReadings::joined(in, QLatin1Char('#'), {}, analyse), out);
    }

    // The real analysers: with their languages' marks, a compound missing
    // from the dictionary comes out as one word with one joined noun
    // reading, tagged as a noun; one the dictionary holds is marked too.
    void realAnalysers_data()
    {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("analyser");
        QTest::addColumn<QString>("tagger");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("reading");  // the start of the chosen reading
        QTest::newRow("Norwegian") << "nno-nob" << "nob-nno" << "nob-nno" << "#"
                                   << QString::fromUtf8("Jeg har en ny skolesekk.") << "skolesekk" << "skole#sekk<n>";
        QTest::newRow("Danish") << "dan-nor" << "dan-nob" << "dan-nor" << "#"
                                << QString::fromUtf8("Vi købte en ny skolesæk.") << QString::fromUtf8("skolesæk")
                                << QString::fromUtf8("skole#sæk<n>");
        QTest::newRow("Swedish") << "swe-nor" << "swe-nob" << "swe-nor" << "_"
                                 << QString::fromUtf8("Vi såg en fotbollsmatch i går.") << "fotbollsmatch"
                                 << "fotboll_match<n>";
        QTest::newRow("Dutch") << "afr-nld" << "nld-afr" << "nld-afr" << "#"
                               << QString::fromUtf8("Hij heeft een nieuwe schooltas.") << "schooltas"
                               << "school#tas<n>";
        QTest::newRow("dictionary word") << "nno-nob" << "nob-nno" << "nob-nno" << "#"
                                         << QString::fromUtf8("Barna går i barnehage.") << "barnehage"
                                         << "barn\\e#hage<n>";
        QTest::newRow("plain word") << "nno-nob" << "nob-nno" << "nob-nno" << "#"
                                    << QString::fromUtf8("Katten drikker melk.") << "melk" << "melk<n>";
    }
    void realAnalysers()
    {
        QFETCH(QString, pair);
        QFETCH(QString, analyser);
        QFETCH(QString, tagger);
        QFETCH(QString, mark);
        QFETCH(QString, sentence);
        QFETCH(QString, word);
        QFETCH(QString, reading);
        const QString dir = QStringLiteral("/usr/share/apertium/apertium-%1/").arg(pair);
        if (!QFileInfo::exists(dir + analyser + ".automorf.bin"))
            QSKIP("the language pair is not installed");
        WKitApertiumAnalyser a;
        QString error;
        QVERIFY2(a.load(dir + analyser + ".automorf.bin", dir + tagger + ".prob", &error, mark.at(0)),
                 qPrintable(error));
        QList<WKitApertiumAnalyser::Unit> chosen;
        const auto units = a.analyse(sentence, true, &chosen);
        QStringList all;
        for (const auto& u : units) {
            if (u.surface == word) {
                for (const QString& r : u.readings)
                    QVERIFY2(!r.contains(QLatin1Char('+')), qPrintable(u.readings.join('/')));
            }
        }
        for (const auto& u : chosen) {
            if (!u.surface.isEmpty())
                all << u.surface + QLatin1Char('=') + u.readings.value(0);
        }
        bool found = false;
        for (const QString& p : std::as_const(all))
            found = found || p.startsWith(word + QLatin1Char('=') + reading);
        QVERIFY2(found, qPrintable(all.join(' ')));
    }
};

PARLANCE_TEST(tst_CompoundParts)
#include "tst_CompoundParts.moc"
