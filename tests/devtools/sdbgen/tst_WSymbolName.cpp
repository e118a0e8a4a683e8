/*
 * Checks how WSymbolName::parse() splits a raw symbol name into phrase, head, qualifier, verb flag
 * and variant number. Qt Test runs parsesNames() once for each row that parsesNames_data() adds,
 * and all rows share the rule set built in parsesNames(). variantsOrder() stands apart: it uses
 * default rules and looks only at the rank that orders the variants of one word. The moc file is
 * included at the end because a class with Q_OBJECT in a .cpp file needs its meta-object code in
 * the same translation unit.
 */
#include "WTestRegistry.h"
#include <QTest>

#include "WSymbolName.h"

class tst_WSymbolName : public QObject
{
    Q_OBJECT
private slots:
    void parsesNames_data();
    void parsesNames();
    void variantsOrder();
};

void tst_WSymbolName::parsesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("qualifier");
    QTest::addColumn<bool>("verb");
    QTest::addColumn<int>("variant");

    QTest::newRow("plain word") << "dog" << "dog" << "" << "" << false << 0;
    QTest::newRow("verb") << "bake_,_to" << "bake" << "" << "" << true << 0;
    QTest::newRow("phrase verb") << "brush_hair_,_to" << "brush hair" << "" << "" << true << 0;
    QTest::newRow("underscores are spaces") << "ball_pool" << "ball pool" << "" << "" << false << 0;
    QTest::newRow("variant 1") << "back_1" << "back" << "" << "" << false << 1;
    QTest::newRow("variant 2") << "blind_2" << "blind" << "" << "" << false << 2;
    // The letter does not show in variant(), which gives 1 here just as for a plain "_1";
    // variantRank() is what keeps the two apart, as variantsOrder() checks.
    QTest::newRow("variant with letter") << "farmer_1a" << "farmer" << "" << "" << false << 1;
    QTest::newRow("variant before verb mark") << "drink_2_,_to" << "drink" << "" << "" << true << 2;
    QTest::newRow("variant after verb mark") << "sit_at_computer_,_to_2" << "sit at computer" << "" << "" << true << 2;
    // A number counts as a variant only after a word; alone it stays the phrase and the variant
    // stays 0.
    QTest::newRow("a lone number is a word") << "2" << "2" << "" << "" << false << 0;
    QTest::newRow("trailing qualifier pattern") << "aunt_maternal" << "aunt maternal" << "aunt" << "maternal" << false << 0;
    QTest::newRow("adjective with person") << "angry_man" << "angry man" << "angry" << "man" << false << 0;
    QTest::newRow("pattern ignores case") << "Happy_MAN" << "Happy MAN" << "Happy" << "MAN" << false << 0;
    QTest::newRow("excepted name") << "dinner_lady" << "dinner lady" << "" << "" << false << 0;
    QTest::newRow("pattern needs a head word") << "man" << "man" << "" << "" << false << 0;
    // The fixed part of a pattern is the qualifier and the part under the star is the head, so
    // "country_*" yields the head "New Zealand" although it comes last in the phrase.
    QTest::newRow("leading qualifier pattern") << "country_New_Zealand" << "country New Zealand" << "New Zealand" << "country" << false << 0;
    QTest::newRow("qualified verb") << "sleep_female_,_to" << "sleep female" << "sleep" << "female" << true << 0;
    QTest::newRow("qualified with variant") << "old_person_3" << "old person" << "old" << "person" << false << 3;
    QTest::newRow("dash qualifier") << "lady_-_face" << "lady face" << "lady" << "face" << false << 0;
    QTest::newRow("dash letter") << "a_-_lower_case" << "a lower case" << "a" << "lower case" << false << 0;
    QTest::newRow("hyphen inside a word") << "non-permeable" << "non-permeable" << "" << "" << false << 0;
    // "drinking" is not a verb marker, so the comma swaps the two sides instead of marking a verb;
    // the part before the comma becomes the head.
    QTest::newRow("comma inverts") << "glass_,_drinking" << "drinking glass" << "glass" << "drinking" << false << 0;
    QTest::newRow("comma inverts phrase") << "toilet_,_go_to_the" << "go to the toilet" << "toilet" << "go to the" << false << 0;
    QTest::newRow("translated verb") << QString::fromUtf8("cuire au four _, _ à") << "cuire au four" << "" << "" << true << 0;
    QTest::newRow("translated verb with zero-width space")
        << QString::fromUtf8("boire _, \u200b\u200b à") << "boire" << "" << "" << true << 0;
    QTest::newRow("translated dash") << "un _-_ lower_case" << "un lower case" << "un" << "lower case" << false << 0;
    QTest::newRow("spaces collapse") << "  grande   roue " << "grande roue" << "" << "" << false << 0;
    QTest::newRow("only marks") << "_,_" << "" << "" << "" << false << 0;
    QTest::newRow("empty") << "" << "" << "" << "" << false << 0;
}

void tst_WSymbolName::parsesNames()
{
    QFETCH(QString, name);
    QFETCH(QString, phrase);
    QFETCH(QString, head);
    QFETCH(QString, qualifier);
    QFETCH(bool, verb);
    QFETCH(int, variant);

    WSymbolName::Rules rules;
    rules.verbMarkers = {QStringLiteral("to"), QString::fromUtf8("à")};
    // Patterns and exceptions are written with underscores, like the raw names, not with the
    // spaces of the phrase.
    rules.qualifierPatterns = {QStringLiteral("*_man"), QStringLiteral("*_lady"), QStringLiteral("*_maternal"),
                               QStringLiteral("*_person"), QStringLiteral("*_female"), QStringLiteral("country_*")};
    rules.qualifierExceptions = {QStringLiteral("dinner_lady")};

    const WSymbolName parsed = WSymbolName::parse(name, rules);
    QCOMPARE(parsed.phrase(), phrase);
    QCOMPARE(parsed.head(), head);
    QCOMPARE(parsed.qualifier(), qualifier);
    // There is no column for this flag: a row with an empty head expects an unqualified name.
    QCOMPARE(parsed.isQualified(), !head.isEmpty());
    QCOMPARE(parsed.isVerb(), verb);
    QCOMPARE(parsed.variant(), variant);
    QCOMPARE(parsed.isEmpty(), phrase.isEmpty());
}

void tst_WSymbolName::variantsOrder()
{
    const WSymbolName::Rules rules;
    // "x_10" stands after "x_2a", so the rank has to follow the number's value; as text, "10"
    // would sort before "2".
    const QStringList names = {QStringLiteral("x"), QStringLiteral("x_1"), QStringLiteral("x_1a"),
                               QStringLiteral("x_1b"), QStringLiteral("x_2"), QStringLiteral("x_2a"),
                               QStringLiteral("x_10")};
    // Starts below zero so that the bare "x", whose rank is 0, passes the first comparison.
    int previous = -1;
    for (const QString &name : names) {
        const int rank = WSymbolName::parse(name, rules).variantRank();
        QVERIFY2(rank > previous, qPrintable(name));
        previous = rank;
    }
    QCOMPARE(WSymbolName::parse(QStringLiteral("x"), rules).variantRank(), 0);
}

PARLANCE_TEST(tst_WSymbolName)
#include "tst_WSymbolName.moc"
