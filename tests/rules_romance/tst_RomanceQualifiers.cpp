/*
 * Runs a table of tag lists through the Italian or Portuguese qualifier method of one shared
 * symboliser and compares the picture paths left in five parts of a fresh symbol. Qt Test calls
 * the data function first, then runs the test function once per row, handing values over by column
 * name. Rows are built so that neighbours differ in one respect, such as tag order, the plurals
 * option or the concept code. Each run also checks that the tag list comes through unchanged.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WRomanceSymboliser.h"
#include "WSymboliserQualifierOptions.h"

// The Italian and Portuguese qualifier pictures: which part of a symbol
// each tag fills, in which order rules override one another, and which
// qualifier option counts.
class tst_RomanceQualifiers : public QObject
{
    Q_OBJECT

private:
    // Shared by all rows, since Qt Test runs them on one test object, so state kept from an
    // earlier row could show up in a later result.
    WRomanceSymboliser m_symboliser;

private slots:
    // Each row must stream its values in the order of the addColumn calls and with exactly those
    // types.
    void qualifiers_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("plurals");  // the plurals option
        // top, top-right, full-left, full-right, bottom-right
        QTest::addColumn<QStringList>("parts");
        // Held as int so that the streamed value matches the int column.
        const int it = WCml::Italian;
        const int pt = WCml::Portuguese;
        const QString v = "20000000000000001";
        const QString n = "30000000000000001";
        // The same picture is expected in two places: top-right for the imperative and full-right
        // for the comparative.
        const QString er = "qualifiers\\ppavix\\e\\er.emf";
        const QString past = "qualifiers\\ppavix\\p\\past tense.emf";
        const QString plural = "qualifiers\\ppavix\\p\\plural.emf";
        QTest::newRow("it 3P Sg") << it << v << QStringList{"3P", "Sg", "PresInd"} << true
                                  << QStringList{"", "", "qualifiers\\ppavix\\$\\3rd person s.emf", "", ""};
        QTest::newRow("it 3PN Pl") << it << v << QStringList{"3PN", "Pl"} << true
                                   << QStringList{"", "", "qualifiers\\ppavix\\t\\they.emf", "", ""};
        // Number changes the picture for 3PN: "they" with Pl, "who" with Sg.
        QTest::newRow("it 3PN Sg") << it << v << QStringList{"3PN", "Sg"} << true
                                   << QStringList{"", "", "graphics\\ppavix languages\\who.emf", "", ""};
        QTest::newRow("it 2P imperative") << it << v << QStringList{"2P", "Impv"} << true
                                          << QStringList{"", er, "", "", ""};
        // The imperative leaves 2P without a person picture in the row above, yet 1P with Pl still
        // gets "we" beside the top-right picture.
        QTest::newRow("it 1P imperative plural") << it << v << QStringList{"1P", "Impv", "Pl"} << true
                                                 << QStringList{"", er, "qualifiers\\ppavix\\w\\we.emf", "", ""};
        QTest::newRow("it 3P then 1P") << it << v << QStringList{"3P", "1P"} << true
                                       << QStringList{"", "", "qualifiers\\ppavix\\i\\i.emf", "", ""};
        // The past picture wins although FutInd comes later in the list, so the last tense tag
        // does not simply win.
        QTest::newRow("it past over future") << it << v << QStringList{"ImpInd", "FutInd"} << true
                                             << QStringList{past, "", "", "", ""};
        QTest::newRow("it plural") << it << n << QStringList{"Noun", "Pl"} << true
                                   << QStringList{"", plural, "", "", ""};
        QTest::newRow("it plural off") << it << n << QStringList{"Noun", "Pl"} << false
                                       << QStringList{"", "", "", "", ""};
        // Same tags and option as "it plural", but the code starts with 31 instead of 30, and no
        // plural picture is expected.
        QTest::newRow("it plural twin") << it << "31000000000000001" << QStringList{"Noun", "Pl"} << true
                                        << QStringList{"", "", "", "", ""};
        // The first number tag decides: Sg ahead of Pl suppresses the plural picture, while the
        // next row swaps them and keeps it.
        QTest::newRow("it Sg before Pl") << it << n << QStringList{"Noun", "Sg", "Pl"} << true
                                         << QStringList{"", "", "", "", ""};
        QTest::newRow("it Pl before Sg") << it << n << QStringList{"Noun", "Pl", "Sg"} << true
                                         << QStringList{"", plural, "", "", ""};
        // Two pairs compete here: Aug's big picture is expected rather than one for Dim, and
        // Comp's "er" rather than one for Sup.
        QTest::newRow("it sizes and degrees") << it << n << QStringList{"Dim", "Aug", "Sup", "Comp"} << true
                                              << QStringList{"", "", "", er, "graphics\\pellix pavix\\b\\big.emf"};
        QTest::newRow("pt 1P") << pt << v << QStringList{"1P", "Sg", "PresInd"} << true
                               << QStringList{"", "", "qualifiers\\ppavix\\i\\i.emf", "", ""};
        QTest::newRow("pt imperative") << pt << v << QStringList{"1P", "Sg", "Impv"} << true
                                       << QStringList{"", er, "", "", ""};
        QTest::newRow("pt pluperfect") << pt << v << QStringList{"3P", "Pl", "Pluperf"} << true
                                       << QStringList{past, "", "qualifiers\\ppavix\\t\\they.emf", "", ""};
        // The notenseq tag leaves top and top-right empty, both for Pluperf before it and for Impv
        // after it.
        QTest::newRow("pt no tense") << pt << v << QStringList{"Pluperf", "notenseq", "Impv"} << true
                                     << QStringList{"", "", "", "", ""};
        // The bar in "Sg|1P" separates two readings: 3P Sg gives "person" at full-left, and 1P Pl
        // gives "we" at full-right, taken from the graphics_co folder.
        QTest::newRow("pt second reading") << pt << v << QStringList{"3P", "Sg|1P", "Pl"} << true
                                           << QStringList{"", "", "qualifiers\\ppavix\\p\\person.emf",
                                                          "graphics_co\\pellix pavix\\w\\we.emf", ""};
        // Counterpart of "it plural off": with the option false, Portuguese still shows the plural
        // picture.
        QTest::newRow("pt plural whatever the option") << pt << n << QStringList{"Noun", "Pl"} << false
                                                       << QStringList{"", plural, "", "", ""};
        QTest::newRow("pt superlative") << pt << n << QStringList{"Int", "Dim"} << true
                                        << QStringList{"", "", "", "qualifiers\\ppavix\\e\\est.emf",
                                                       "graphics\\pellix pavix\\s\\small.emf"};
    }
    void qualifiers()
    {
        QFETCH(int, language);
        QFETCH(QString, code);
        QFETCH(QStringList, tags);
        QFETCH(bool, plurals);
        QFETCH(QStringList, parts);
        WCmlCC cc;
        cc.setConceptCode(code);
        cc.setTags(tags);
        WSymboliserQualifierOptions options;
        options.setShowPlurals(plurals);
        WCmlSymbol symbol;
        // Any language other than Italian takes the Portuguese branch, so rows for a third
        // language need a branch of their own.
        if (language == WCml::Italian)
            m_symboliser.qualifySymbolItalian(symbol, cc, options);
        else
            m_symboliser.qualifySymbolPortuguese(symbol, cc, options);
        // The list follows the order of the parts column. The extra parentheses keep the
        // preprocessor from splitting the braced list at its commas into several macro arguments.
        QCOMPARE((QStringList{symbol.top(), symbol.topright(), symbol.fullleft(), symbol.fullright(),
                              symbol.bottomright()}),
                 parts);
        // Reached only when the parts match, because a failing QCOMPARE returns from the function.
        QCOMPARE(cc.tags(), tags);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file, and it
// must follow the full class definition.
PARLANCE_TEST(tst_RomanceQualifiers)
#include "tst_RomanceQualifiers.moc"
