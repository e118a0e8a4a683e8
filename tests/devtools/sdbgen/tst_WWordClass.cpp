/*
 * Pins down how WWordClass maps word classes to two-digit prefixes and builds 17-digit concept
 * codes on them. Codes come in three kinds: symbol codes made from a class, an id and a role;
 * lexicon codes generated from a class and a key; and fixed codes that certain class and key pairs
 * have instead. Most slots are table-driven, with a _data slot feeding the slot of the same name.
 * The expected codes are literals, so a change in the generating rule shows up here even when the
 * new codes are still consistent with each other.
 */
#include "WTestRegistry.h"
#include <QRegularExpression>
#include <QTest>

#include "WWordClass.h"

class tst_WWordClass : public QObject
{
    Q_OBJECT
private slots:
    void prefixes_data();
    void prefixes();
    void everyClassHasAPrefixTheFiltersKnow();
    void grammarColumn_data();
    void grammarColumn();
    void symbolCodes_data();
    void symbolCodes();
    void lexiconCodesAreStable_data();
    void lexiconCodesAreStable();
    void lexiconCodesDependOnClassAndKey();
    void fixedMeaningsKeepTheirFurtherConcepts_data();
    void fixedMeaningsKeepTheirFurtherConcepts();
};

void tst_WWordClass::prefixes_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("prefix");

    QTest::newRow("article") << "article" << 10;
    QTest::newRow("conjunction") << "conjunction" << 10;
    QTest::newRow("possessive") << "possessive" << 11;
    QTest::newRow("punctuation") << "punctuation" << 13;
    QTest::newRow("verb") << "verb" << 20;
    QTest::newRow("modal") << "modal" << 21;
    QTest::newRow("noun") << "noun" << 30;
    QTest::newRow("plural") << "plural" << 31;
    QTest::newRow("number") << "number" << 35;
    QTest::newRow("letter") << "letter" << 39;
    QTest::newRow("adjective") << "adjective" << 40;
    QTest::newRow("comparative") << "comparative" << 41;
    QTest::newRow("superlative") << "superlative" << 42;
    QTest::newRow("personal") << "personal" << 50;
    QTest::newRow("pronoun") << "pronoun" << 51;
    QTest::newRow("object") << "object" << 52;
    QTest::newRow("question") << "question" << 53;
    QTest::newRow("preposition") << "preposition" << 70;
    QTest::newRow("interjection") << "interjection" << 80;
    // An unknown class gives -1, which prefixes() also uses to expect isKnown() to be false. Class
    // names are matched by exact case, so "Noun" is as unknown as "gerund".
    QTest::newRow("unknown") << "gerund" << -1;
    QTest::newRow("case matters") << "Noun" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_WWordClass::prefixes()
{
    QFETCH(QString, className);
    QFETCH(int, prefix);
    QCOMPARE(WWordClass::prefix(className), prefix);
    QCOMPARE(WWordClass::isKnown(className), prefix >= 0);
}

void tst_WWordClass::everyClassHasAPrefixTheFiltersKnow()
{
    // the prefixes the part-of-speech filters hand out
    const QList<int> known = {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 35, 39, 40, 41, 42,
                              50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 70, 80};
    // The check runs one way: a class whose prefix is not in the list fails, but the list may hold
    // prefixes that no class uses. A new class with a new prefix needs an entry here.
    for (const QString &name : WWordClass::classNames())
        QVERIFY2(known.contains(WWordClass::prefix(name)), qPrintable(name));
}

void tst_WWordClass::grammarColumn_data()
{
    QTest::addColumn<QString>("grammar");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("className");

    QTest::newRow("noun") << "Noun" << "Animal Mammal" << "noun";
    QTest::newRow("verb") << "Verb" << "Verb" << "verb";
    QTest::newRow("complex verb") << "VerbComplex" << "Food Kitchen actions" << "verb";
    QTest::newRow("letter") << "Letter" << "Alphabet" << "letter";
    // The category can override the grammar column: "Alphabet" turns a noun into a letter, as
    // "Number" turns one into a number two rows below.
    QTest::newRow("alphabet noun") << "Noun" << "Alphabet" << "letter";
    QTest::newRow("interjection") << "Interjection" << "Communication" << "interjection";
    QTest::newRow("number category") << "Noun" << "Number" << "number";
    // A category that merely contains the word "Number" does not make the entry a number, so a
    // plain substring test would break this row.
    QTest::newRow("number activity is no number") << "Noun" << "Number Activity" << "noun";
    QTest::newRow("any case") << "VERB" << "" << "verb";
    // With nothing to go on, the result falls back to "noun" rather than to an empty class name.
    QTest::newRow("empty") << "" << "" << "noun";
}

void tst_WWordClass::grammarColumn()
{
    QFETCH(QString, grammar);
    QFETCH(QString, category);
    QFETCH(QString, className);
    QCOMPARE(WWordClass::fromGrammar(grammar, category), className);
}

void tst_WWordClass::symbolCodes_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("id");
    // The role is stored as an int and cast back to WWordClass::Role in symbolCodes().
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("code");

    // The code opens with the class prefix and ends with the id, padded with zeros to 17 digits:
    // prefix 30 and id 927 give 30100000000000927.
    QTest::newRow("dog") << "noun" << 927 << int(WWordClass::OwnWord) << "30100000000000927";
    // The role shows in the fifth digit, 1 for a head word and 0 for an own word, so the same
    // class and id give different codes for the two roles.
    QTest::newRow("head word") << "adjective" << 1616 << int(WWordClass::HeadWord) << "40101000000001616";
    QTest::newRow("verb") << "verb" << 96 << int(WWordClass::OwnWord) << "20100000000000096";
    QTest::newRow("unknown class") << "gerund" << 96 << int(WWordClass::OwnWord) << "";
}

void tst_WWordClass::symbolCodes()
{
    QFETCH(QString, className);
    QFETCH(int, id);
    QFETCH(int, role);
    QFETCH(QString, code);
    const QString made = WWordClass::symbolConceptCode(className, id, WWordClass::Role(role));
    QCOMPARE(made, code);
    // An unknown class yields an empty code, so the length is checked only where a code is
    // expected.
    if (!code.isEmpty())
        QCOMPARE(made.size(), 17);
}

void tst_WWordClass::lexiconCodesAreStable_data()
{
    // Pinned values: a change here changes the codes stored in every
    // document and wordlist made with the shipped databases.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("code");

    // Generated codes in this table have 2 as their third digit, after the prefix, where the
    // symbol codes above have 1. The same class therefore gives distinct codes for a symbol and
    // for a lexicon entry.
    QTest::newRow("some") << "article" << "some" << "10200358206505283";
    QTest::newRow("someone") << "pronoun" << "someone" << "51200811487061120";
    QTest::newRow("non-ASCII key") << "question" << QString::fromUtf8("où") << "53200103703141756";
    QTest::newRow("empty key") << "article" << "" << "";
    // Meanings the language rules name by fixed codes keep those codes.
    QTest::newRow("be, the auxiliary") << "auxiliary" << "be" << "20230011120000000";
    QTest::newRow("will") << "modal" << "will" << "21310010290100000";
    // A fixed code need not begin with the prefix of the class it is looked up under: "modal" has
    // prefix 21, yet this code starts with 23.
    QTest::newRow("would") << "modal" << "would" << "23230100000000000";
    // The fixed code of "be" belongs to the auxiliary; asked for as a verb, the same key falls
    // through to a generated code. Class and key together choose the meaning.
    QTest::newRow("be as a full verb keeps its generated code") << "verb" << "be" << "20200947376641733";
    QTest::newRow("the") << "article" << "the" << "10900100010000000";
    QTest::newRow("who, the question word") << "question" << "who" << "53800100620032000";
    QTest::newRow("what, the question word") << "question" << "what" << "53900400780000000";
    QTest::newRow("which, the question word") << "question" << "which" << "53900400790032000";
    QTest::newRow("be called, the name reading") << "verb" << "be called" << "20800100740000000";
    QTest::newRow("whom, asked after a preposition") << "question" << "whom" << "53800100620000000";
    QTest::newRow("whom, the relative after a preposition") << "relative" << "whom" << "50010050090000000";
    QTest::newRow("qui est-ce que, asked") << "question" << "whom is it that" << "53800100640000000";
    QTest::newRow("qui est-ce que, relative") << "relative" << "whom is it that" << "52800100640000000";
    QTest::newRow("quoi, the determiner after de") << "determiner" << "what" << "11900400780000000";
    QTest::newRow("a young person") << "noun" << "young person" << "30010700000000010";
    QTest::newRow("a young person, the feminine twin") << "noun" << "young person, female" << "30010720000000010";
    QTest::newRow("very, the degree before an adjective") << "comparative" << "very" << "41320100410100000";
    QTest::newRow("much, the quantity before a noun") << "adverb" << "much" << "40320100000000000";
    QTest::newRow("have to, the obligation") << "verb" << "have to" << "20800040290100000";
    QTest::newRow("she, every case form") << "personal" << "she" << "50010020110000000";
    QTest::newRow("her, the object form, is the same person") << "object" << "she" << "50010020110000000";
    QTest::newRow("our") << "possessive" << "we" << "10010030040000000";
    QTest::newRow("of, fused with an article") << "preposition" << "of" << "70900100260000000";
    // A key without a fixed code under its class gets a generated one, here prefix 21 followed by
    // the generated digits.
    QTest::newRow("want has no fixed code") << "modal" << "want" << "21200851074540420";
}

void tst_WWordClass::fixedMeaningsKeepTheirFurtherConcepts_data()
{
    // The order of the list matters, since the lists are compared element by element. Where a
    // class and key also appear in the single-code table, as "be" and "she" do,
    // lexiconConceptCode() gives the first entry.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("codes");
    // "be" is also the past auxiliary of compound tenses; "have" the past
    // auxiliary first and the full verb second
    QTest::newRow("be") << "auxiliary" << "be" << QStringList{"20230011120000000", "20310010290100000"};
    QTest::newRow("have") << "auxiliary" << "have" << QStringList{"20310010290100000", "20230020270000000"};
    // a possessive is a determiner for some analysers, a pronoun for others
    QTest::newRow("my") << "possessive" << "I" << QStringList{"10010020040000000", "51010020040000000"};
    // an object form is the person's concept, then its own for the analysers
    // that keep object pronouns apart
    QTest::newRow("her") << "object" << "she" << QStringList{"50010020110000000", "52200666018429644"};
    // The expected value comes from lexiconConceptCode() itself, so this row ties the two
    // functions together instead of pinning digits.
    QTest::newRow("a generated meaning has one code") << "noun" << "dog"
                                                      << QStringList{WWordClass::lexiconConceptCode("noun", "dog")};
    QTest::newRow("unknown class") << "nonsense" << "be" << QStringList();
}

void tst_WWordClass::fixedMeaningsKeepTheirFurtherConcepts()
{
    QFETCH(QString, className);
    QFETCH(QString, key);
    QFETCH(QStringList, codes);
    QCOMPARE(WWordClass::lexiconConceptCodes(className, key), codes);
    for (const QString &code : codes) {
        QCOMPARE(code.size(), 17);
        // a further concept is stored under a class of its own prefix
        QCOMPARE(WWordClass::prefix(WWordClass::classOfCode(code, className)), code.left(2).toInt());
    }
}

void tst_WWordClass::lexiconCodesAreStable()
{
    QFETCH(QString, className);
    QFETCH(QString, key);
    QFETCH(QString, code);
    QCOMPARE(WWordClass::lexiconConceptCode(className, key), code);
}

void tst_WWordClass::lexiconCodesDependOnClassAndKey()
{
    // meanings without a fixed code: one class and key, one code
    const QString someoneObject = WWordClass::lexiconConceptCode(QStringLiteral("object"), QStringLiteral("someone"));
    const QString someonePossessive = WWordClass::lexiconConceptCode(QStringLiteral("possessive"), QStringLiteral("someone"));
    const QString someone = WWordClass::lexiconConceptCode(QStringLiteral("personal"), QStringLiteral("someone"));
    const QString nobody = WWordClass::lexiconConceptCode(QStringLiteral("personal"), QStringLiteral("nobody"));
    // A set drops duplicates, so four entries prove all four codes differ: one key under three
    // classes, and two keys under one class.
    QCOMPARE(QSet<QString>({someoneObject, someonePossessive, someone, nobody}).size(), 4);
    const QRegularExpression digits(QStringLiteral("^\\d{17}$"));
    for (const QString &code : {someoneObject, someonePossessive, someone, nobody})
        QVERIFY2(digits.match(code).hasMatch(), qPrintable(code));
    // Prefix 50 of "personal" followed by the 2 of a generated code.
    QVERIFY(someone.startsWith(QStringLiteral("502")));
    QVERIFY(!WWordClass::isFixedCode(someone));
    // fixed meanings: the persons stay apart, the object form joins its person
    const QString she = WWordClass::lexiconConceptCode(QStringLiteral("personal"), QStringLiteral("she"));
    const QString he = WWordClass::lexiconConceptCode(QStringLiteral("personal"), QStringLiteral("he"));
    const QString her = WWordClass::lexiconConceptCode(QStringLiteral("possessive"), QStringLiteral("she"));
    QCOMPARE(QSet<QString>({she, he, her}).size(), 3);
    // The object form shares its person's code, whereas the possessive in the set above must
    // differ from it.
    QCOMPARE(WWordClass::lexiconConceptCode(QStringLiteral("object"), QStringLiteral("she")), she);
    QVERIFY(WWordClass::isFixedCode(she));
}

PARLANCE_TEST(tst_WWordClass)
#include "tst_WWordClass.moc"
