/*
 * Tests the lexicon parser on small texts written here and then on the shipped language files. One
 * text uses all four sections and is compared with the words, classes and name rules read from it.
 * A table of faulty texts checks that parse() refuses each and reports where the fault is. Every
 * test makes its own WCoreLexicon, so nothing carries over between rows.
 */
#include "WTestRegistry.h"
#include <QTest>

#include "WCoreLexicon.h"

class tst_WCoreLexicon : public QObject
{
    Q_OBJECT
private slots:
    void readsSections();
    void refusesFaults_data();
    void refusesFaults();
    void shippedLexiconsLoad_data();
    void shippedLexiconsLoad();
};

void tst_WCoreLexicon::readsSections()
{
    // Uneven spaces, a comment and a blank line are there on purpose: fields must come out trimmed
    // and the other lines must give no words.
    const QString text = QStringLiteral(
        "# a comment\n"
        "[words]\n"
        "the | article\n"
        "  she  |  personal  | lady_-_face \n"
        "her | object | lady_-_face | she\n"
        "\n"
        "[classes]\n"
        "Happy | adjective\n"
        "[qualifiers]\n"
        "*_man\n"
        "!dinner_lady\n"
        "[verb markers]\n"
        "to\n");
    WCoreLexicon lexicon;
    QVERIFY2(lexicon.parse(text), qPrintable(lexicon.errorString()));

    const QList<WCoreLexicon::Word> words = lexicon.words();
    QCOMPARE(words.size(), 3);
    QCOMPARE(words.at(0).word, QStringLiteral("the"));
    // Without a fourth field the key is the word itself; "her" below names "she" as its key.
    QCOMPARE(words.at(0).key, QStringLiteral("the"));
    QVERIFY(words.at(0).picture.isEmpty());
    QCOMPARE(words.at(1).word, QStringLiteral("she"));
    QCOMPARE(words.at(1).className, QStringLiteral("personal"));
    QCOMPARE(words.at(1).picture, QStringLiteral("lady_-_face"));
    // Lines count from 1 and include comments and headings: the comment is 1, "[words]" 2, "the" 3
    // and "she" 4.
    QCOMPARE(words.at(1).line, 4);
    QCOMPARE(words.at(2).key, QStringLiteral("she"));

    QCOMPARE(lexicon.classOf(QStringLiteral("happy")), QStringLiteral("adjective"));
    // The text has "Happy", so both lookups show that case is ignored.
    QCOMPARE(lexicon.classOf(QStringLiteral("HAPPY")), QStringLiteral("adjective"));
    QVERIFY(lexicon.classOf(QStringLiteral("sad")).isEmpty());

    const WSymbolName::Rules rules = lexicon.nameRules();
    QCOMPARE(rules.qualifierPatterns, QStringList{QStringLiteral("*_man")});
    // The "!" only marks the line as an exception and is not kept in the pattern.
    QCOMPARE(rules.qualifierExceptions, QStringList{QStringLiteral("dinner_lady")});
    QCOMPARE(rules.verbMarkers, QStringList{QStringLiteral("to")});
}

void tst_WCoreLexicon::refusesFaults_data()
{
    QTest::addColumn<QString>("text");
    // Starts with the line number between colons, so a row checks the place of the fault as well
    // as its wording.
    QTest::addColumn<QString>("errorPart");

    QTest::newRow("text before a section") << "the | article\n" << ":1: text before";
    QTest::newRow("unknown section") << "[wordz]\n" << ":1: unknown section";
    QTest::newRow("unknown class") << "[words]\nthe | articel\n" << ":2: unknown word class \"articel\"";
    // Five fields, one more than the longest form: word, class, picture and key.
    QTest::newRow("too many fields") << "[words]\na | article | | a | b\n" << ":2: expected";
    QTest::newRow("word without class") << "[words]\nthe\n" << ":2: expected";
    QTest::newRow("empty word") << "[words]\n | article\n" << ":2: empty word";
    QTest::newRow("class line too short") << "[classes]\nhappy\n" << ":2: expected";
    QTest::newRow("class unknown") << "[classes]\nhappy | glad\n" << ":2: unknown word class";
    QTest::newRow("conflicting classes") << "[classes]\nhappy | adjective\nHappy | noun\n" << ":3: \"Happy\" already has";
    QTest::newRow("pattern without star") << "[qualifiers]\nman\n" << ":2: a pattern";
    QTest::newRow("pattern only a star") << "[qualifiers]\n*\n" << ":2: a pattern";
    QTest::newRow("pattern with two stars") << "[qualifiers]\n*_*\n" << ":2: a pattern";
    QTest::newRow("verb marker of two words") << "[verb markers]\nin order to\n" << ":2: expected one word";
}

void tst_WCoreLexicon::refusesFaults()
{
    QFETCH(QString, text);
    QFETCH(QString, errorPart);
    WCoreLexicon lexicon;
    QVERIFY(!lexicon.parse(text, QStringLiteral("test.txt")));
    // The name handed to parse() has to lead the message, giving for example "test.txt:2:
    // expected".
    QVERIFY2(lexicon.errorString().startsWith(QStringLiteral("test.txt:")), qPrintable(lexicon.errorString()));
    QVERIFY2(lexicon.errorString().contains(errorPart), qPrintable(lexicon.errorString()));
}

void tst_WCoreLexicon::shippedLexiconsLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("English") << "English.txt";
    QTest::newRow("French") << "French.txt";
    QTest::newRow("Finnish") << "Finnish.txt";
}

void tst_WCoreLexicon::shippedLexiconsLoad()
{
    QFETCH(QString, file);
    WCoreLexicon lexicon;
    QVERIFY2(lexicon.load(QStringLiteral(PARLANCE_SOURCE_DIR "/data/symbols/lexicon/") + file),
             qPrintable(lexicon.errorString()));
    // A file that parses but holds hardly any words would otherwise pass.
    QVERIFY(lexicon.words().size() > 50);
}

PARLANCE_TEST(tst_WCoreLexicon)
#include "tst_WCoreLexicon.moc"
