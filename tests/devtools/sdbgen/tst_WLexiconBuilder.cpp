/*
 * Checks how a word list is built for a set of picture symbols: which words reach which pictures,
 * under which concept code and with what weight. A test makes a symbol list, by hand or through
 * the static table readers, gives it to a fresh builder with an English and a local lexicon, calls
 * build(), and then reads entries() or errorString(). In a picture's code the first two digits
 * follow the word class, the fourth and fifth tell how the word reaches the picture, and the tail
 * is the symbol id. Entries with a lower weight come first.
 */
#include "WTestRegistry.h"
#include <QTest>

#include <algorithm>

#include "WCsvTable.h"
#include "WLexiconBuilder.h"
#include "WWordClass.h"

namespace {

// Makes a symbol in one expression so that fixtures read as tables. An empty local name stands for
// a symbol without a translation. The fields moreNames and localIsHead stay at their defaults,
// because the tests expect addGeneratedNames() to fill them.
WLexiconBuilder::Symbol symbol(int id, const QString &name, const QString &grammar,
                               const QString &category = QStringLiteral("General"),
                               const QString &local = QString())
{
    WLexiconBuilder::Symbol s;
    s.id = id;
    s.englishName = name;
    s.grammar = grammar;
    s.category = category;
    s.localName = local;
    return s;
}

// A fixture that does not parse is a mistake in the test itself, so it ends the run with the
// parser's message. QVERIFY would not do here: on failure it returns without a value, and this
// function has to return a lexicon.
WCoreLexicon lexicon(const QString &text)
{
    WCoreLexicon l;
    if (!l.parse(text))
        qFatal("fixture lexicon: %s", qPrintable(l.errorString()));
    return l;
}

// A row under [words] is word, class and, if wanted, the picture it claims; the French fixtures
// add a fourth field with the shared meaning. A row under [classes] only tells the class of a word
// and adds no entry: "happy" gets its entries from pictures alone. In a qualifier pattern the star
// is the head word, so "*_man" makes "happy" the head of happy_man, and "country_*" makes "France"
// the head of country_France. The text ends inside [verb markers], so a test that appends words
// has to open a new [words] section first.
const char *englishFixture =
    "[words]\n"
    "the | article\n"
    "she | personal | lady_-_face\n"
    "where | question | where\n"
    "in | preposition | in\n"
    "I | personal\n"
    "fast | adverb\n"
    "[classes]\n"
    "happy | adjective\n"
    "[qualifiers]\n"
    "*_man\n"
    "*_lady\n"
    "country_*\n"
    "[verb markers]\n"
    "to\n";

// Gives a new list on each call, so a test may append to it or clear its names. Several rows are
// there to collide: "fast" is a noun here but an adverb in the lexicon, "where" and "in" are nouns
// here but core words there, and happy_lady carries its English name as its French one, which
// counts as not translated.
QList<WLexiconBuilder::Symbol> fixtureSymbols()
{
    return {
        symbol(927, QStringLiteral("dog"), QStringLiteral("Noun"), QStringLiteral("Animal Mammal"), QStringLiteral("chien")),
        symbol(2400, QStringLiteral("run_,_to"), QStringLiteral("Verb"), QStringLiteral("Verb"), QString::fromUtf8("courir _, _ à")),
        symbol(1616, QStringLiteral("happy_man"), QStringLiteral("Noun"), QStringLiteral("People Feelings"), QStringLiteral("Homme heureux")),
        symbol(1615, QStringLiteral("happy_lady"), QStringLiteral("Noun"), QStringLiteral("People Feelings"), QStringLiteral("happy_lady")),
        symbol(1800, QStringLiteral("lady_-_face"), QStringLiteral("Noun"), QStringLiteral("People Feelings"), QStringLiteral("visage")),
        symbol(3000, QStringLiteral("where"), QStringLiteral("Noun"), QStringLiteral("Question"), QString::fromUtf8("où")),
        symbol(3001, QStringLiteral("where_1"), QStringLiteral("Noun"), QStringLiteral("Question"), QString::fromUtf8("où_1")),
        symbol(1703, QStringLiteral("in"), QStringLiteral("Noun"), QStringLiteral("Descriptive Position"), QStringLiteral("dans")),
        symbol(1697, QStringLiteral("I"), QStringLiteral("Noun"), QStringLiteral("Alphabet"), QStringLiteral("je")),
        symbol(700, QStringLiteral("country_France"), QStringLiteral("Noun"), QStringLiteral("Country Maps"), QStringLiteral("France")),
        symbol(100, QStringLiteral("back_1"), QStringLiteral("Noun"), QStringLiteral("Body"), QStringLiteral("dos")),
        symbol(101, QStringLiteral("back_2"), QStringLiteral("Noun"), QStringLiteral("Body"), QStringLiteral("dos_2")),
        symbol(60, QStringLiteral("fast"), QStringLiteral("Noun"), QStringLiteral("Religion"), QStringLiteral("jeûne")),
    };
}

// Compares the word exactly, so callers pass the lower case form in which entries are stored. The
// builder's order is kept. Callers that take value(0) of the result get an empty entry when the
// word is absent, so the comparison fails instead of reading past the end.
QList<WLexiconEntry> entriesOf(const QList<WLexiconEntry> &entries, const QString &word)
{
    QList<WLexiconEntry> found;
    for (const WLexiconEntry &e : entries)
        if (e.word == word)
            found << e;
    return found;
}

} // namespace

// There are no init or cleanup slots: each test makes its own symbols, lexicons and builders, so a
// test can be moved or run alone. A new test has to be declared among these private slots, or Qt
// Test will not find it.
class tst_WLexiconBuilder : public QObject
{
    Q_OBJECT
private slots:
    void englishConcepts_data();
    void englishConcepts();
    void headWordsComeAfterOwnPictures();
    void coreWordTakesThePlaceOfItsPicture();
    void translatedConcepts();
    void digitsReachEveryLanguagesNumbers();
    void adverbUseLeavesThePictureItsClass();
    void coreWordBorrowsItsPictureUnlessMarkedWithout_data();
    void coreWordBorrowsItsPictureUnlessMarkedWithout();
    void refusesUnknownPicture();
    void refusesDuplicateIds();
    void secondSetJoinsTheFirst();
    void secondSetClashes_data();
    void secondSetClashes();
    void thirdSetJoinsBoth();
    void thirdSetClashes_data();
    void thirdSetClashes();
    void readsSymbolTables();
    void refusesTableWithoutColumns();
    void generatedNamesNameTheirPictures();
    void generatedNamesReplaceOrFill();
    void badGeneratedTables_data();
    void badGeneratedTables();
    void linksAddWordsTheDatabaseLacks();
    void badLinkTables_data();
    void badLinkTables();
};

void tst_WLexiconBuilder::englishConcepts_data()
{
    QTest::addColumn<QString>("word");
    // The codes and pictures lists run in parallel, best entry first, and name every entry the
    // word may have. An entry too many fails the case just as a missing one does.
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("pictures");

    // In this code 30 is the noun class, 00 in the fourth and fifth places marks the picture's own
    // name, and the last twelve digits hold the id, 927.
    QTest::newRow("noun") << "dog" << QStringList{"30100000000000927"} << QStringList{"dog"};
    // The marker "to" from the lexicon is taken off the name, so "run_,_to" is found under "run".
    // The picture keeps its full name, since that is what identifies it.
    QTest::newRow("verb") << "run" << QStringList{"20100000000002400"} << QStringList{"run_,_to"};
    // The whole name is a word of its own as well, with spaces for underscores, and keeps the noun
    // class of the table. Its code has 00 where the head word's code in the next case has 01.
    QTest::newRow("qualified phrase") << "happy man" << QStringList{"30100000000001616"} << QStringList{"happy_man"};
    // The class is 40, because [classes] lists "happy" as an adjective, and not the 30 of the
    // pictures' own grammar. The fixture gives 1616 before 1615, yet 1615 is expected first, so
    // the order does not come from the order of setSymbols().
    QTest::newRow("head word of qualified names")
        << "happy" << QStringList{"40101000000001615", "40101000000001616"} << QStringList{"happy_lady", "happy_man"};
    // A core word without a picture still gives an entry. The expected list therefore holds one
    // empty string and is not an empty list.
    QTest::newRow("core article without picture")
        << "the" << QStringList{WWordClass::lexiconConceptCode("article", "the")} << QStringList{""};
    // The code comes from the class and the word, not from the id 1800 of the picture it claims,
    // so a core word keeps its code whichever picture it shows.
    QTest::newRow("core pronoun with picture")
        << "she" << QStringList{WWordClass::lexiconConceptCode("personal", "she")} << QStringList{"lady_-_face"};
    // The lexicon row claims the picture "where", so symbol 3000 gives no entry of its own. The
    // variant where_1 loses its number and lands on the same word; it takes the question class,
    // 53, in place of the table's noun, but keeps its own id in the code.
    QTest::newRow("variant of a core word takes its class")
        << "where" << QStringList{WWordClass::lexiconConceptCode("question", "where"), "53100000000003001"}
        << QStringList{"where", "where_1"};
    // Keys are lower case, as the symboliser looks words up.
    QTest::newRow("letter keeps its class beside a core pronoun")
        << "i" << QStringList{WWordClass::lexiconConceptCode("personal", "I"), "39100000000001697"}
        << QStringList{"", "I"};
    // The table's grammar says Noun, yet the expected class is 35 and not 30. The 01 after the
    // third digit shows that the word was reached as the head of "country_*".
    QTest::newRow("country head word is a proper noun")
        << "france" << QStringList{"35101000000000700"} << QStringList{"country_France"};
    // The adverb row names no picture and the picture is a noun, so neither takes over the other:
    // the core word stays without a picture and the noun follows as an alternative.
    QTest::newRow("core word without picture leaves the picture's class")
        << "fast" << QStringList{WWordClass::lexiconConceptCode("adverb", "fast"), "30100000000000060"}
        << QStringList{"", "fast"};
    // Both numbers are taken off, and the two pictures stay apart as two concepts of one word. The
    // 00 in both codes shows that a numbered variant counts as a picture's own name.
    QTest::newRow("variants give alternatives")
        << "back" << QStringList{"30100000000000100", "30100000000000101"} << QStringList{"back_1", "back_2"};
}

void tst_WLexiconBuilder::englishConcepts()
{
    QFETCH(QString, word);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, pictures);

    const WCoreLexicon english = lexicon(QString::fromUtf8(englishFixture));
    WLexiconBuilder builder;
    builder.setSymbols(fixtureSymbols());
    builder.setEnglishLexicon(english);
    // English serves as its own local language here. The flag tells the builder so, and the words
    // then come from the symbols' English names; the French names in the fixture play no part.
    builder.setLocalLexicon(english, true);
    QVERIFY2(builder.build(), qPrintable(builder.errorString()));

    QList<WLexiconEntry> found = entriesOf(builder.entries(), word);
    // Puts the entries in the order the expected lists use, lowest weight first. The sort is
    // stable, so entries of equal weight stay as the builder gave them and a change in that order
    // shows up as a failure.
    std::stable_sort(found.begin(), found.end(),
              [](const WLexiconEntry &a, const WLexiconEntry &b) { return a.weight < b.weight; });
    QStringList gotCodes;
    QStringList gotPictures;
    for (const WLexiconEntry &e : found) {
        gotCodes << e.conceptCode;
        gotPictures << e.picture;
    }
    // Whole lists are compared, which checks the number of entries and their order together with
    // the codes.
    QCOMPARE(gotCodes, codes);
    QCOMPARE(gotPictures, pictures);
}

void tst_WLexiconBuilder::headWordsComeAfterOwnPictures()
{
    // "lady" has its own picture (from "lady_-_face", the head of a dash
    // name) and is the qualifier, not the head, of "happy_lady"
    const WCoreLexicon english = lexicon(QString::fromUtf8(englishFixture));
    QList<WLexiconBuilder::Symbol> symbols = fixtureSymbols();
    symbols << symbol(50, QStringLiteral("angry"), QStringLiteral("Noun"));
    // This name matches the pattern "*_man", so "angry" is reached a second time, now as a head
    // word. The symbol before it gives "angry" a picture of its own, and the test is about which
    // of the two comes first.
    symbols << symbol(51, QStringLiteral("angry_man"), QStringLiteral("Noun"));
    WLexiconBuilder builder;
    builder.setSymbols(symbols);
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(english, true);
    QVERIFY(builder.build());
    const QList<WLexiconEntry> angry = entriesOf(builder.entries(), QStringLiteral("angry"));
    QCOMPARE(angry.size(), 2);
    // The test does not rely on the order of entries(): it finds the word's own entry by its
    // picture name and takes the other one as the alternative. The size check above has to come
    // first, as both positions are read here.
    const WLexiconEntry own = angry.at(0).picture == QLatin1String("angry") ? angry.at(0) : angry.at(1);
    const WLexiconEntry alternative = angry.at(0).picture == QLatin1String("angry") ? angry.at(1) : angry.at(0);
    QCOMPARE(alternative.picture, QStringLiteral("angry_man"));
    QVERIFY(own.weight < alternative.weight);
    QCOMPARE(entriesOf(builder.entries(), QStringLiteral("lady")).size(), 1);
}

void tst_WLexiconBuilder::coreWordTakesThePlaceOfItsPicture()
{
    const WCoreLexicon english = lexicon(QString::fromUtf8(englishFixture));
    WLexiconBuilder builder;
    builder.setSymbols(fixtureSymbols());
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(english, true);
    QVERIFY(builder.build());
    // "in" the preposition, not also "in" the noun of the picture table
    const QList<WLexiconEntry> in = entriesOf(builder.entries(), QStringLiteral("in"));
    // One entry proves that the core word replaced the noun of symbol 1703 and was not added
    // beside it. This differs from "fast", whose lexicon row names no picture and so leaves the
    // noun in place.
    QCOMPARE(in.size(), 1);
    QVERIFY(in.first().conceptCode.startsWith(QStringLiteral("70")));
    QCOMPARE(in.first().picture, QStringLiteral("in"));
    // Weight 0 is what a core word with its own picture gets, well ahead of the 1000 and more
    // asked of head words and links in the tests below.
    QCOMPARE(in.first().weight, 0);
}

void tst_WLexiconBuilder::translatedConcepts()
{
    const WCoreLexicon english = lexicon(QString::fromUtf8(englishFixture));
    // The fourth field holds the English meaning, and the code is made from it: "le" with the
    // meaning "the" gets the code of the English article. The empty third field of that row says
    // that no picture is claimed.
    const WCoreLexicon french = lexicon(QString::fromUtf8(
        "[words]\n"
        "le | article | | the\n"
        "elle | personal | lady_-_face | she\n"
        "[classes]\n"
        "heureux | adjective\n"
        "[verb markers]\n"
        "à\n"));
    WLexiconBuilder builder;
    builder.setSymbols(fixtureSymbols());
    // The English lexicon is needed for another language too, since it tells which symbol names
    // are core words and how qualified names split.
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(french, false);
    QVERIFY2(builder.build(), qPrintable(builder.errorString()));
    const QList<WLexiconEntry> entries = builder.entries();

    // shared meanings share codes across languages
    QCOMPARE(entriesOf(entries, QStringLiteral("le")).value(0).conceptCode,
             WWordClass::lexiconConceptCode(QStringLiteral("article"), QStringLiteral("the")));
    // The code is made from the class and the symbol id and not from the word, so "chien" has the
    // same code that "dog" has in the English list.
    QCOMPARE(entriesOf(entries, QStringLiteral("chien")).value(0).conceptCode, QStringLiteral("30100000000000927"));
    QCOMPARE(entriesOf(entries, QStringLiteral("chien")).value(0).picture, QStringLiteral("dog"));
    // the verb mark of the language
    QCOMPARE(entriesOf(entries, QStringLiteral("courir")).value(0).conceptCode, QStringLiteral("20100000000002400"));
    // untranslated multi-word names are left out, English words do not leak in
    QVERIFY(entriesOf(entries, QStringLiteral("happy lady")).isEmpty());
    QVERIFY(entriesOf(entries, QStringLiteral("happy_lady")).isEmpty());
    // The English name must not fill in for a missing French one, or a French list would answer to
    // English words.
    QVERIFY(entriesOf(entries, QStringLiteral("dog")).isEmpty());
    // A name that was left out does not make build() fail; the builder leaves a note instead.
    QVERIFY(!builder.notes().isEmpty());
    // letters keep their English names
    QCOMPARE(entriesOf(entries, QStringLiteral("i")).value(0).conceptCode, QStringLiteral("39100000000001697"));
    QVERIFY(entriesOf(entries, QStringLiteral("I")).isEmpty());
    // The table's French name for the letter is "je", the pronoun. Taking it would tie the word
    // "je" to the picture of the letter I.
    QVERIFY(entriesOf(entries, QStringLiteral("je")).isEmpty());
    // the French core word claims the picture only under its own word
    QCOMPARE(entriesOf(entries, QStringLiteral("visage")).size(), 1);
    // a two-word translation of a qualified name stays a noun phrase
    QVERIFY(entriesOf(entries, QStringLiteral("homme heureux")).value(0).conceptCode.startsWith(QStringLiteral("30")));
}

// A preposition that English also lists as an adverb on the same picture
// ("come in") keeps the picture a preposition's in the other languages: the
// picture's name there is the preposition, not a noun of the table's
// grammar column (which the French kit never reads it as).
void tst_WLexiconBuilder::adverbUseLeavesThePictureItsClass()
{
    // The fixture ends in its [verb markers] section, so without the second [words] heading this
    // row would be read as a marker. It follows that a section may occur twice and that its rows
    // add up.
    const WCoreLexicon english = lexicon(QString::fromUtf8(englishFixture) + QStringLiteral("[words]\nin | adverb | in\n"));
    // This lexicon holds no words at all, so the class expected for "dans" can only come from the
    // English rows that claim the same picture.
    const WCoreLexicon french = lexicon(QStringLiteral("[verb markers]\n\u00e0\n"));
    WLexiconBuilder builder;
    builder.setSymbols(fixtureSymbols());
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(french, false);
    QVERIFY2(builder.build(), qPrintable(builder.errorString()));
    const QList<WLexiconEntry> dans = entriesOf(builder.entries(), QStringLiteral("dans"));
    // Two English rows claim the picture, but the translated name must give one entry, not one for
    // each row.
    QCOMPARE(dans.size(), 1);
    QVERIFY2(dans.first().conceptCode.startsWith(QStringLiteral("70")), qPrintable(dans.first().conceptCode));

    // English itself has both: the preposition and the adverb, one picture
    WLexiconBuilder en;
    en.setSymbols(fixtureSymbols());
    en.setEnglishLexicon(english);
    en.setLocalLexicon(english, true);
    QVERIFY2(en.build(), qPrintable(en.errorString()));
    // Only the first two digits are collected, as the class is all that should tell the two
    // entries apart: 70 for the preposition and 40 for the adverb. They are sorted before the
    // comparison, so the builder's order does not matter.
    QStringList prefixes;
    for (const WLexiconEntry &e : entriesOf(en.entries(), QStringLiteral("in"))) {
        QCOMPARE(e.picture, QStringLiteral("in"));
        prefixes << e.conceptCode.left(2);
    }
    prefixes.sort();
    QCOMPARE(prefixes, (QStringList{QStringLiteral("40"), QStringLiteral("70")}));
}

// A core adjective or adverb listed without a picture shows the picture of
// its word and class ("here", "always"): the pictured concept lends it; a
// core word written with "-" for its picture means the word in a sense no
// picture shows ("anche", also, is no "similar"), so it borrows none and
// the picture stays an alternative of its own.
void tst_WLexiconBuilder::coreWordBorrowsItsPictureUnlessMarkedWithout_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("picture");
    // The number of entries expected for the word: 1 when the core word and the picture merge, 2
    // when the picture remains as an alternative.
    QTest::addColumn<int>("concepts");
    QTest::newRow("borrows") << "quick | adjective" << "quick" << 1;
    QTest::newRow("marked without") << "quick | adjective | -" << "" << 2;
}

void tst_WLexiconBuilder::coreWordBorrowsItsPictureUnlessMarkedWithout()
{
    QFETCH(QString, line);
    QFETCH(QString, picture);
    QFETCH(int, concepts);
    // The case's row needs its own [words] heading for the same reason as above: the fixture text
    // stops among the verb markers.
    const WCoreLexicon english = lexicon(QString::fromUtf8(englishFixture) + QStringLiteral("[words]\n") + line
                                         + QStringLiteral("\n"));
    QList<WLexiconBuilder::Symbol> symbols = fixtureSymbols();
    // The grammar has to be Adjective, the class of the core word. With another class the picture
    // would not be lent, as the noun "fast" is not lent to the adverb.
    symbols << symbol(62, QStringLiteral("quick"), QStringLiteral("Adjective"), QStringLiteral("Descriptive"));
    WLexiconBuilder builder;
    builder.setSymbols(symbols);
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(english, true);
    QVERIFY2(builder.build(), qPrintable(builder.errorString()));
    const QList<WLexiconEntry> quick = entriesOf(builder.entries(), QStringLiteral("quick"));
    QCOMPARE(quick.size(), concepts);
    // Takes the best entry by weight, which has to be the core word in both cases. The size check
    // above returns early on an empty list, so the iterator points at a real entry when it is
    // read.
    const WLexiconEntry core = *std::min_element(quick.cbegin(), quick.cend(), [](const WLexiconEntry &a,
                                                                                 const WLexiconEntry &b) {
        return a.weight < b.weight;
    });
    // The code is the core word's even when the picture is borrowed, so the borrowed picture's id,
    // 62, does not decide it.
    QCOMPARE(core.conceptCode, WWordClass::lexiconConceptCode(QStringLiteral("adjective"), QStringLiteral("quick")));
    QCOMPARE(core.picture, picture);
}

// Numbers written as digits are listed once, in English, and every language
// takes them: "3" reaches the concept of its own word for three, with the
// picture; a digit form the language lists itself is its own, and English
// words that are not digits stay English.
void tst_WLexiconBuilder::digitsReachEveryLanguagesNumbers()
{
    // The row "3" has the picture "three" and the meaning "three", so it shares its code with the
    // word row above it. The row "3rd" is there as a near miss: it starts with a digit but is not
    // a number written in digits only.
    const WCoreLexicon english = lexicon(QString::fromUtf8(
        "[words]\n"
        "three | number | three\n"
        "3 | number | three | three\n"
        "7 | number | seven | seven\n"
        "3rd | ordinal | | third\n"));
    // French lists "7" itself, with the meaning "sept" and without a picture. Both differ from the
    // English row, so the test can tell which of the two rows was used.
    const WCoreLexicon french = lexicon(QString::fromUtf8(
        "[words]\n"
        "trois | number | three | three\n"
        "7 | number | | sept\n"));
    QList<WLexiconBuilder::Symbol> symbols = fixtureSymbols();
    symbols << symbol(4003, QStringLiteral("three"), QStringLiteral("Noun"), QStringLiteral("Number"), QStringLiteral("trois"))
            << symbol(4007, QStringLiteral("seven"), QStringLiteral("Noun"), QStringLiteral("Number"), QStringLiteral("sept"));
    WLexiconBuilder builder;
    builder.setSymbols(symbols);
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(french, false);
    QVERIFY2(builder.build(), qPrintable(builder.errorString()));
    const QList<WLexiconEntry> entries = builder.entries();

    const QList<WLexiconEntry> three = entriesOf(entries, QStringLiteral("3"));
    QCOMPARE(three.size(), 1);
    // Both codes come from the class "number" and the meaning "three", one through the English
    // digit row and one through the French word row, so they have to be equal.
    QCOMPARE(three.first().conceptCode, entriesOf(entries, QStringLiteral("trois")).value(0).conceptCode);
    QCOMPARE(three.first().picture, QStringLiteral("three"));
    // the language's own row for a digit form stands
    const QList<WLexiconEntry> seven = entriesOf(entries, QStringLiteral("7"));
    QCOMPARE(seven.size(), 1);
    QCOMPARE(seven.first().conceptCode, WWordClass::lexiconConceptCode(QStringLiteral("number"), QStringLiteral("sept")));
    // The English row for "7" has the picture "seven". An empty picture here shows that nothing of
    // that row was mixed into the French one.
    QVERIFY(seven.first().picture.isEmpty());
    QVERIFY(entriesOf(entries, QStringLiteral("3rd")).isEmpty());
    QVERIFY(entriesOf(entries, QStringLiteral("three")).isEmpty());

    // English itself reads its rows once
    WLexiconBuilder own;
    own.setSymbols(symbols);
    own.setEnglishLexicon(english);
    own.setLocalLexicon(english, true);
    QVERIFY2(own.build(), qPrintable(own.errorString()));
    // Here the English lexicon is also the local one, so its digit rows could be taken twice, once
    // as the language's own and once as the shared ones.
    QCOMPARE(entriesOf(own.entries(), QStringLiteral("3")).size(), 1);
}

void tst_WLexiconBuilder::refusesUnknownPicture()
{
    const WCoreLexicon english = lexicon(QStringLiteral("[words]\nhe | personal | man_-_face\n"));
    WLexiconBuilder builder;
    builder.setSymbols(fixtureSymbols());
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(english, true);
    QVERIFY(!builder.build());
    QVERIFY2(builder.errorString().contains(QStringLiteral("line 2")), qPrintable(builder.errorString()));
    QVERIFY(builder.errorString().contains(QStringLiteral("man_-_face")));
}

void tst_WLexiconBuilder::refusesDuplicateIds()
{
    const WCoreLexicon english = lexicon(QString::fromUtf8(englishFixture));
    QList<WLexiconBuilder::Symbol> symbols = fixtureSymbols();
    // The name is new, so only the id clashes. The id is the tail of a picture's code, and two
    // nouns with the id 927 would get the same code, 30100000000000927.
    symbols << symbol(927, QStringLiteral("puppy"), QStringLiteral("Noun"));
    WLexiconBuilder builder;
    builder.setSymbols(symbols);
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(english, true);
    QVERIFY(!builder.build());
    QVERIFY(builder.errorString().contains(QStringLiteral("927")));
}

// A second symbol set's pictures join the first set's: an English word they
// picture gets a concept of its own class whose code carries the second
// set's id, and a word both sets picture keeps the first set's picture first.
void tst_WLexiconBuilder::secondSetJoinsTheFirst()
{
    const WCoreLexicon english = lexicon(QString::fromUtf8(englishFixture));
    QList<WLexiconBuilder::Symbol> symbols = fixtureSymbols();
    QString error;
    // Adds to the list it is given and reports a clash through the return value and the error
    // text. It has to run before setSymbols(), which gives the builder the joined list.
    QVERIFY2(WLexiconBuilder::appendSymbolSet(symbols,
                                              {symbol(100001, QStringLiteral("person"), QStringLiteral("Noun"), QStringLiteral("Twemoji")),
                                               symbol(100002, QStringLiteral("perform"), QStringLiteral("Verb"), QStringLiteral("Twemoji"))},
                                              error),
             qPrintable(error));
    QCOMPARE(symbols.size(), fixtureSymbols().size() + 2);
    WLexiconBuilder builder;
    builder.setSymbols(symbols);
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(english, true);
    QVERIFY2(builder.build(), qPrintable(builder.errorString()));
    // A later entry of the same word replaces an earlier one in the hash. That is enough for the
    // words asked for below, which have one entry each, but it would hide alternatives such as
    // those of "back".
    QHash<QString, WLexiconEntry> byWord;
    for (const WLexiconEntry &e : builder.entries())
        byWord.insert(e.word, e);
    QCOMPARE(byWord.value("person").conceptCode, QStringLiteral("30100000000100001"));
    QCOMPARE(byWord.value("person").picture, QStringLiteral("person"));
    // the table's grammar column gives the class of a one-word name
    QCOMPARE(byWord.value("perform").conceptCode, QStringLiteral("20100000000100002"));
    QCOMPARE(byWord.value("dog").picture, QStringLiteral("dog"));
}

// A second set that reuses an id or a picture name of the first is refused
// whole: either would give two pictures one concept code or one file name.
void tst_WLexiconBuilder::secondSetClashes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    // The name is new and the id is not, so the refusal can only be about the id. The next case
    // turns this round, with a free id and a name that is taken.
    QTest::newRow("id of the first set") << 927 << "puppy" << "927";
    // The expected text includes the quotation marks, so the message has to quote the picture name
    // exactly.
    QTest::newRow("picture name of the first set") << 100001 << "dog" << "\"dog\"";
    // The list in the test starts with a symbol that has the id 100000, so this clash lies within
    // the second set and not between the two sets.
    QTest::newRow("id twice in the second set") << 100000 << "kitten" << "100000";
}

void tst_WLexiconBuilder::secondSetClashes()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QList<WLexiconBuilder::Symbol> symbols = fixtureSymbols();
    const QList<WLexiconBuilder::Symbol> first = symbols;
    QString error;
    // A good symbol stands before the clashing one on purpose. If symbols were added one by one
    // until the clash, the list would have grown by one, and the size check below would catch it.
    QVERIFY(!WLexiconBuilder::appendSymbolSet(
        symbols, {symbol(100000, QStringLiteral("person"), QStringLiteral("Noun")), symbol(id, name, QStringLiteral("Noun"))},
        error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(symbols.size(), first.size());
}

namespace {

// Stands for a second set that is already joined when a third arrives. The name bow_,_to carries
// the verb marker, so the clash tests can check that names are compared whole and not by their
// words.
QList<WLexiconBuilder::Symbol> secondFixture()
{
    return {symbol(100001, QStringLiteral("person"), QStringLiteral("Noun"), QStringLiteral("Twemoji")),
            symbol(100002, QStringLiteral("bow_,_to"), QStringLiteral("Verb"), QStringLiteral("Twemoji"))};
}

} // namespace

// A third set joins the first two on the same terms: its verb, noun and
// adjective pictures give concepts of their own classes with its own ids,
// and the pictures of both sets before it stay as they were.
void tst_WLexiconBuilder::thirdSetJoinsBoth()
{
    const WCoreLexicon english = lexicon(QString::fromUtf8(englishFixture));
    QList<WLexiconBuilder::Symbol> symbols = fixtureSymbols();
    QString error;
    QVERIFY2(WLexiconBuilder::appendSymbolSet(symbols, secondFixture(), error), qPrintable(error));
    // The list already holds both earlier sets, so this one call checks the new symbols against
    // the two of them.
    QVERIFY2(WLexiconBuilder::appendSymbolSet(
                 symbols,
                 {symbol(200001, QStringLiteral("use_,_to"), QStringLiteral("Verb"), QStringLiteral("Parlance")),
                  symbol(200002, QStringLiteral("problem"), QStringLiteral("Noun"), QStringLiteral("Parlance")),
                  symbol(200003, QStringLiteral("important"), QStringLiteral("Adjective"), QStringLiteral("Parlance"))},
                 error),
             qPrintable(error));
    // Two symbols of the second set and three of the third come on top of the fixture.
    QCOMPARE(symbols.size(), fixtureSymbols().size() + 5);
    WLexiconBuilder builder;
    builder.setSymbols(symbols);
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(english, true);
    QVERIFY2(builder.build(), qPrintable(builder.errorString()));
    QHash<QString, WLexiconEntry> byWord;
    for (const WLexiconEntry &e : builder.entries())
        byWord.insert(e.word, e);
    QCOMPARE(byWord.value("use").conceptCode, QStringLiteral("20100000000200001"));
    QCOMPARE(byWord.value("use").picture, QStringLiteral("use_,_to"));
    QCOMPARE(byWord.value("problem").conceptCode, QStringLiteral("30100000000200002"));
    // Only the class is checked here: 40 shows that the table's grammar Adjective was used, as the
    // English lexicon does not list the word.
    QCOMPARE(byWord.value("important").conceptCode.left(2), QStringLiteral("40"));
    QCOMPARE(byWord.value("important").picture, QStringLiteral("important"));
    // The marker is taken off names of a joined set just as it is for the first, and the code
    // still ends in the second set's id, 100002.
    QCOMPARE(byWord.value("bow").conceptCode, QStringLiteral("20100000000100002"));
    QCOMPARE(byWord.value("person").picture, QStringLiteral("person"));
    QCOMPARE(byWord.value("dog").picture, QStringLiteral("dog"));
}

// A third set that takes an id or a picture name of either set before it is
// refused whole, and the sets already joined stay as they were.
void tst_WLexiconBuilder::thirdSetClashes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("id of the first set") << 927 << "thing" << "927";
    QTest::newRow("id of the second set") << 100002 << "thing" << "100002";
    QTest::newRow("picture name of the first set") << 200002 << "run_,_to" << "\"run_,_to\"";
    QTest::newRow("picture name of the second set") << 200002 << "bow_,_to" << "\"bow_,_to\"";
    // The test's third set opens with the id 200001 and the name use_,_to, so this case and the
    // next clash inside the set that is being added.
    QTest::newRow("id twice in the third set") << 200001 << "thing" << "200001";
    QTest::newRow("picture name twice in the third set") << 200002 << "use_,_to" << "\"use_,_to\"";
}

void tst_WLexiconBuilder::thirdSetClashes()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QList<WLexiconBuilder::Symbol> symbols = fixtureSymbols();
    QString error;
    QVERIFY2(WLexiconBuilder::appendSymbolSet(symbols, secondFixture(), error), qPrintable(error));
    // The copy is taken after the second set has joined, so the checks at the end show that both
    // earlier sets are kept and not just the first.
    const QList<WLexiconBuilder::Symbol> joined = symbols;
    QVERIFY(!WLexiconBuilder::appendSymbolSet(
        symbols,
        {symbol(200001, QStringLiteral("use_,_to"), QStringLiteral("Verb"), QStringLiteral("Parlance")),
         symbol(id, name, QStringLiteral("Noun"), QStringLiteral("Parlance"))},
        error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(symbols.size(), joined.size());
    // The size alone would not notice a symbol that was swapped for another. The last name has to
    // be bow_,_to still, the end of the second set.
    QCOMPARE(symbols.last().englishName, joined.last().englishName);
}

void tst_WLexiconBuilder::readsSymbolTables()
{
    WCsvTable table;
    // The quoted cells hold commas, so the names come through whole only if the quoting is read
    // properly. The marker in "bake_,_to" has to survive, since it is taken off later, in build().
    QVERIFY(table.parse(QStringLiteral(
        "symbol-id,category-id,grammar,rated,tags,symbol-en,category-en,symbol-fr,category-fr\n"
        "96,64,Verb,0,cooking,\"bake_,_to\",Food Kitchen actions,\"cuire au four _, _ à\",Nourriture\n"
        "927,10,Noun,0,animal pet,dog,Animal Mammal,chien,Mammifère\n")));
    QList<WLexiconBuilder::Symbol> symbols;
    QString error;
    // The second argument names the column of the local language, and here it fills localName with
    // the French names.
    QVERIFY2(WLexiconBuilder::symbolsFromTable(table, QStringLiteral("symbol-fr"), symbols, error), qPrintable(error));
    QCOMPARE(symbols.size(), 2);
    QCOMPARE(symbols.at(0).id, 96);
    QCOMPARE(symbols.at(0).englishName, QStringLiteral("bake_,_to"));
    QCOMPARE(symbols.at(0).grammar, QStringLiteral("Verb"));
    QCOMPARE(symbols.at(1).localName, QStringLiteral("chien"));

    WCsvTable finnish;
    QVERIFY(finnish.parse(QStringLiteral("symbol-id;symbol-en;symbol-fi;category\n927;dog;koira;x\n")));
    // Puts the names of another table over the symbols by id. The Finnish table has no row for 96,
    // and that symbol's French name has to go: if it stayed, French words would end up in the
    // Finnish list.
    QVERIFY(WLexiconBuilder::addLocalNames(finnish, QStringLiteral("symbol-id"), QStringLiteral("symbol-fi"), symbols, error));
    QCOMPARE(symbols.at(1).localName, QStringLiteral("koira"));
    QVERIFY(symbols.at(0).localName.isEmpty());
}

void tst_WLexiconBuilder::refusesTableWithoutColumns()
{
    QList<WLexiconBuilder::Symbol> symbols;
    QString error;
    WCsvTable table;
    QVERIFY(table.parse(QStringLiteral("symbol-id,symbol-en\n1,dog\n")));
    // An empty column name asks for no local names, so the one thing missing from this table that
    // the error must report is a column such as "grammar".
    QVERIFY(!WLexiconBuilder::symbolsFromTable(table, QString(), symbols, error));
    QVERIFY(error.contains(QStringLiteral("grammar")));

    WCsvTable badId;
    // All needed columns are there, so the refusal has to come from the id "x", which is not a
    // number. The line counts the header as 1.
    QVERIFY(badId.parse(QStringLiteral("symbol-id,grammar,symbol-en,category-en\nx,Noun,dog,Animal\n")));
    QVERIFY(!WLexiconBuilder::symbolsFromTable(badId, QString(), symbols, error));
    QVERIFY2(error.contains(QStringLiteral("line 2")), qPrintable(error));
}

namespace {

// Builds a language from generated names (no lexicon of its own).
QList<WLexiconEntry> buildGenerated(const QString &table, WLexiconBuilder::Coverage *coverage = nullptr,
                                    WLexiconBuilder::NameStats *stats = nullptr)
{
    QList<WLexiconBuilder::Symbol> symbols = fixtureSymbols();
    // The fixture's French names are cleared, so that a word in the result can only come from the
    // generated table.
    for (WLexiconBuilder::Symbol &s : symbols)
        s.localName.clear();
    WCsvTable names;
    // The separator is given outright and not left for the table to find.
    if (!names.parse(table, QLatin1Char(';')))
        qFatal("fixture table: %s", qPrintable(names.errorString()));
    WLexiconBuilder::NameStats counted;
    QString error;
    // The flag asks for generated names to replace those already there. As the names were cleared,
    // what matters here is the counting and the choice between the rows of one symbol.
    if (!WLexiconBuilder::addGeneratedNames(names, true, symbols, counted, error))
        qFatal("fixture table: %s", qPrintable(error));
    WLexiconBuilder builder;
    builder.setSymbols(symbols);
    builder.setEnglishLexicon(lexicon(QString::fromUtf8(englishFixture)));
    // An empty lexicon means that the language has no core words, classes or verb markers of its
    // own. The classes then have to come from the English lexicon and the symbol table.
    builder.setLocalLexicon(WCoreLexicon(), false);
    if (!builder.build())
        qFatal("build: %s", qPrintable(builder.errorString()));
    // Both results are optional. The coverage is known only after build(), while the name counts
    // come from reading the table.
    if (coverage)
        *coverage = builder.coverage();
    if (stats)
        *stats = counted;
    return builder.entries();
}

} // namespace

void tst_WLexiconBuilder::generatedNamesNameTheirPictures()
{
    WLexiconBuilder::Coverage coverage;
    WLexiconBuilder::NameStats stats;
    // Rows join their symbols by id; the English column may differ from the picture's name, as
    // "run" does from run_,_to. Several rows for one id add synonyms in order. The role says what
    // the name stands for: the picture itself, the head word of its name, or a phrase named by its
    // head word only. The row of 1616 is a head name and those of 1615 are phrase names, so
    // "feliz" reaches two pictures in two different ways.
    const QList<WLexiconEntry> entries = buildGenerated(QString::fromUtf8(
        "symbol-id;symbol-en;name;status;role;source\n"
        "927;dog;perro;checked;name;agreed\n"
        "927;dog;can;checked;name;apertium\n"
        "927;dog;perrito;dropped-class;name;freedict\n"
        "2400;run;correr;unchecked;name;freedict\n"
        "1616;happy man;feliz;checked;head;head word happy\n"
        "1615;happy lady;contenta;checked;phrase;head word lady\n"
        "1615;happy lady;feliz;checked;phrase;head word lady\n"), &coverage, &stats);

    // the first kept name and its synonym share the picture's concept
    QCOMPARE(entriesOf(entries, QStringLiteral("perro")).value(0).conceptCode, QStringLiteral("30100000000000927"));
    // A synonym gets the code of the picture and no number of its own, so "perro" and "can" count
    // as one concept.
    QCOMPARE(entriesOf(entries, QStringLiteral("can")).value(0).conceptCode, QStringLiteral("30100000000000927"));
    QCOMPARE(entriesOf(entries, QStringLiteral("can")).value(0).picture, QStringLiteral("dog"));
    QVERIFY(entriesOf(entries, QStringLiteral("perrito")).isEmpty());
    // the English class holds for the translation
    QCOMPARE(entriesOf(entries, QStringLiteral("correr")).value(0).conceptCode, QStringLiteral("20100000000002400"));
    // a name of the head word only is that word's alternative, behind its own pictures
    QList<WLexiconEntry> felices = entriesOf(entries, QStringLiteral("feliz"));
    std::sort(felices.begin(), felices.end(),
              [](const WLexiconEntry &a, const WLexiconEntry &b) { return a.weight < b.weight; });
    QCOMPARE(felices.size(), 2);
    const WLexiconEntry feliz = felices.first();
    // The class is 40 because the English lexicon lists "happy" as an adjective. The name
    // therefore stands for the head word, although its row belongs to the noun picture happy_man.
    QCOMPARE(feliz.conceptCode, QStringLiteral("40101000000001616"));
    QVERIFY(feliz.weight >= 1000);
    QCOMPARE(feliz.className, QStringLiteral("adjective"));
    // a phrase's picture named by its head word comes behind the head-word
    // pictures of that word
    QCOMPARE(felices.at(1).picture, QStringLiteral("happy_lady"));
    // The steps in weight keep the kinds apart: from 1000 for a head name, and another 500 behind
    // it for a phrase. The difference is checked as well as the minimum, so the phrase cannot
    // catch up.
    QVERIFY2(felices.at(1).weight >= feliz.weight + 500, qPrintable(QString::number(felices.at(1).weight)));
    // and its code says so: the symboliser shows no such picture for a word
    // that has no other
    QCOMPARE(felices.at(1).conceptCode.mid(3, 2), QStringLiteral("03"));
    QCOMPARE(feliz.conceptCode.mid(3, 2), QStringLiteral("01"));
    // This word has no better picture, and still its weight must not drop below that of a phrase:
    // 1000 for the head word and 500 more.
    QVERIFY(entriesOf(entries, QStringLiteral("contenta")).value(0).weight >= 1500);

    QCOMPARE(stats.rows, 7);
    // Seven rows less the one with the status dropped-class give six. The unchecked row is among
    // the six, so kept and dropped add up to the rows, and unchecked is a part of kept.
    QCOMPARE(stats.kept, 6);
    QCOMPARE(stats.dropped, 1);
    QCOMPARE(stats.unchecked, 1);
    // Coverage counts pictures and not rows: 927, 2400, 1616 and 1615 have a name. Two of these,
    // 1616 and 1615, have it only through a head word, and 2400 is the one verb.
    QCOMPARE(coverage.named, 4);
    QCOMPARE(coverage.byHeadWord, 2);
    QCOMPARE(coverage.verbsNamed, 1);
    QVERIFY(coverage.pictures > coverage.named);
}

void tst_WLexiconBuilder::generatedNamesReplaceOrFill()
{
    QList<WLexiconBuilder::Symbol> symbols = fixtureSymbols();  // dog: "chien", happy_lady: left in English
    WCsvTable names;
    // The three rows cover the three situations: 927 has a real French name and gets another, 1615
    // was left in English and gets a head name, and 1616 has a real name and gets only a head
    // name.
    QVERIFY(names.parse(QString::fromUtf8("symbol-id;name;status;role\n"
                                          "927;chien de garde;checked;name\n"
                                          "1615;heureuse;checked;head\n"
                                          "1616;content;checked;head\n"),
                        QLatin1Char(';')));
    WLexiconBuilder::NameStats stats;
    QString error;

    // Each mode works on its own copy, because addGeneratedNames() changes the list it is given
    // and the second call has to start from the same names as the first.
    QList<WLexiconBuilder::Symbol> filled = symbols;
    QVERIFY2(WLexiconBuilder::addGeneratedNames(names, false, filled, stats, error), qPrintable(error));
    // An id that is not in the list gives an empty symbol, so a lost symbol shows up as a failed
    // comparison below.
    auto byId = [](const QList<WLexiconBuilder::Symbol> &list, int id) {
        for (const WLexiconBuilder::Symbol &s : list)
            if (s.id == id)
                return s;
        return WLexiconBuilder::Symbol();
    };
    // filling keeps the table's name and adds the generated one as a synonym
    QCOMPARE(byId(filled, 927).localName, QStringLiteral("chien"));
    QCOMPARE(byId(filled, 927).moreNames, QStringList{QStringLiteral("chien de garde")});

    QList<WLexiconBuilder::Symbol> replaced = symbols;
    QVERIFY(WLexiconBuilder::addGeneratedNames(names, true, replaced, stats, error));
    QCOMPARE(byId(replaced, 927).localName, QStringLiteral("chien de garde"));
    // The name that was replaced is not lost: it moves to the synonyms, so "chien" still reaches
    // the picture.
    QCOMPARE(byId(replaced, 927).moreNames, QStringList{QStringLiteral("chien")});
    // a head word's name never replaces a real name, but stands in for one
    // the table left in English
    QCOMPARE(byId(replaced, 1616).localName, QStringLiteral("Homme heureux"));
    QVERIFY(!byId(replaced, 1616).localIsHead);
    QCOMPARE(byId(replaced, 1615).localName, QStringLiteral("heureuse"));
    // The flag tells the builder that the name belongs to the head word, here "happy", and not to
    // the whole phrase happy_lady.
    QVERIFY(byId(replaced, 1615).localIsHead);
}

void tst_WLexiconBuilder::badGeneratedTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("error");

    QTest::newRow("no status column") << "symbol-id;name\n927;perro\n" << "status";
    // The id is a proper number but no fixture symbol has it. A table made for another symbol set
    // would be noticed this way.
    QTest::newRow("unknown symbol") << "symbol-id;name;status\n99999;perro;checked\n" << "99999";
    QTest::newRow("bad id") << "symbol-id;name;status\nx;perro;checked\n" << "line 2";
    QTest::newRow("unknown status") << "symbol-id;name;status\n927;perro;maybe\n" << "maybe";
    // The status keeps the row, but there is no name to keep, so the row is an error and is not
    // passed over.
    QTest::newRow("kept without a name") << "symbol-id;name;status\n927;;checked\n" << "line 2";
    QTest::newRow("unknown role") << "symbol-id;name;status;role\n927;perro;checked;tail\n" << "tail";
}

void tst_WLexiconBuilder::badGeneratedTables()
{
    QFETCH(QString, table);
    QFETCH(QString, error);
    WCsvTable names;
    // The text itself has to parse, which shows that the refusal below comes from the meaning of
    // the cells and not from the CSV form.
    QVERIFY(names.parse(table, QLatin1Char(';')));
    QList<WLexiconBuilder::Symbol> symbols = fixtureSymbols();
    // Keeps the names from before the call, which asks for replacement and would change them if
    // any row were applied before the error was found.
    const QList<WLexiconBuilder::Symbol> before = symbols;
    WLexiconBuilder::NameStats stats;
    QString message;
    QVERIFY(!WLexiconBuilder::addGeneratedNames(names, true, symbols, stats, message));
    QVERIFY2(message.contains(error), qPrintable(message));
    // nothing is half applied
    for (int i = 0; i < symbols.size(); ++i)
        QCOMPARE(symbols.at(i).localName, before.at(i).localName);
}

void tst_WLexiconBuilder::linksAddWordsTheDatabaseLacks()
{
    WCsvTable table;
    // The rows cover the rules in turn: "hound" is new, "Doggy" is new and in upper case, "dog" as
    // a noun already has a concept, "dog" as a verb does not, and "sprint" is linked twice in the
    // same class. The via column decides the kind of link: a synonym shares the picture's concept,
    // while a broader or derived word gets a code of its own.
    QVERIFY(table.parse(QStringLiteral("word;class;picture;via\n"
                                       "hound;noun;dog;broader dog\n"
                                       "Doggy;noun;dog;synonym\n"
                                       "dog;noun;back_1;synonym\n"
                                       "dog;verb;run_,_to;derived run\n"
                                       "sprint;verb;run_,_to;broader run\n"
                                       "sprint;verb;dog;synonym\n"),
                        QLatin1Char(';')));
    QList<WLexiconBuilder::Link> links;
    QString error;
    QVERIFY2(WLexiconBuilder::linksFromTable(table, links, error), qPrintable(error));
    // All six rows are read, also those that will have no effect. Which links count is settled in
    // build(), where the words of the symbols and the lexicon are known.
    QCOMPARE(links.size(), 6);

    const WCoreLexicon english = lexicon(QString::fromUtf8(englishFixture));
    WLexiconBuilder builder;
    builder.setSymbols(fixtureSymbols());
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(english, true);
    builder.setLinks(links);
    QVERIFY2(builder.build(), qPrintable(builder.errorString()));
    const QList<WLexiconEntry> entries = builder.entries();

    // a broader picture: its own role, the word's class, after the pictures
    const WLexiconEntry hound = entriesOf(entries, QStringLiteral("hound")).value(0);
    // The code keeps the picture's id, 927, but has 02 in the fourth and fifth places, so the word
    // is marked as reaching the picture by a link and is not taken for "dog" itself.
    QCOMPARE(hound.conceptCode, QStringLiteral("30102000000000927"));
    // Links come last: from 2000, behind the head words at 1000 and the phrases at 1500.
    QVERIFY(hound.weight >= 2000);
    // a synonym is the picture's own concept; stored in lower case
    QCOMPARE(entriesOf(entries, QStringLiteral("doggy")).value(0).conceptCode, QStringLiteral("30100000000000927"));
    // a word that has a concept of the class keeps only its own ...
    const QList<WLexiconEntry> dog = entriesOf(entries, QStringLiteral("dog"));
    for (const WLexiconEntry &e : dog)
        QVERIFY2(e.picture != QStringLiteral("back_1"), qPrintable(e.conceptCode));
    // ... but gains one of a class it lacked
    bool verb = false;
    // Looks through all entries of the word, since the noun is there too. The class in the code is
    // 20, from the link's class column, and 02 shows that a derived word is marked like a broader
    // one.
    for (const WLexiconEntry &e : dog)
        verb = verb || (e.conceptCode == QStringLiteral("20102000000002400") && e.className == QStringLiteral("verb"));
    QVERIFY(verb);
    // the first link of a word and class wins
    const QList<WLexiconEntry> sprint = entriesOf(entries, QStringLiteral("sprint"));
    // Both rows give "sprint" as a verb, so the second, with the picture dog, has to be passed
    // over and not added as an alternative.
    QCOMPARE(sprint.size(), 1);
    QCOMPARE(sprint.first().picture, QStringLiteral("run_,_to"));
}

void tst_WLexiconBuilder::badLinkTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("error");

    QTest::newRow("no via column") << "word;class;picture\nhound;noun;dog\n" << "via";
    // The picture and the via are in order, so the class is the one cell that can be refused, and
    // the message has to quote it.
    QTest::newRow("unknown class") << "word;class;picture;via\nhound;animal;dog;synonym\n" << "animal";
    // The other rows use "synonym", or "broader" and "derived" followed by a word. Anything else
    // is refused and not treated as a weak link.
    QTest::newRow("unknown via") << "word;class;picture;via\nhound;noun;dog;guess\n" << "line 2";
    QTest::newRow("no picture") << "word;class;picture;via\nhound;noun;;synonym\n" << "line 2";
}

void tst_WLexiconBuilder::badLinkTables()
{
    QFETCH(QString, table);
    QFETCH(QString, error);
    WCsvTable links;
    QVERIFY(links.parse(table, QLatin1Char(';')));
    QList<WLexiconBuilder::Link> read;
    QString message;
    QVERIFY(!WLexiconBuilder::linksFromTable(links, read, message));
    QVERIFY2(message.contains(error), qPrintable(message));

    // a link to a picture the set lacks stops the build with its line
    WCsvTable unknown;
    QVERIFY(unknown.parse(QStringLiteral("word;class;picture;via\nhound;noun;wolf;synonym\n"), QLatin1Char(';')));
    // Reading succeeds although no symbol is called wolf: linksFromTable() gets no symbols to
    // compare with, so an unknown picture can only be found in build().
    QVERIFY(WLexiconBuilder::linksFromTable(unknown, read, message));
    const WCoreLexicon english = lexicon(QString::fromUtf8(englishFixture));
    WLexiconBuilder builder;
    builder.setSymbols(fixtureSymbols());
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(english, true);
    builder.setLinks(read);
    // An unknown picture stops the build and is not skipped with a note, in the same way as a
    // lexicon row that claims a picture the set does not have.
    QVERIFY(!builder.build());
    QVERIFY2(builder.errorString().contains(QStringLiteral("wolf")), qPrintable(builder.errorString()));
}

PARLANCE_TEST(tst_WLexiconBuilder)
#include "tst_WLexiconBuilder.moc"
