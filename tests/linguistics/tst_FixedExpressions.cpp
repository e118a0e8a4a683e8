/*
 * Parses a small table of fixed expressions, runs it over tagged sentences and compares the flags
 * with a pattern such as "..x..", one character per word. Sentences go in through sentence() and
 * come out through marked(), which keeps the data rows short. Two further tests hold the parser to
 * reporting a bad line while keeping the good one after it, and the loader to treating an absent
 * file as an empty table.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WFixedExpressions.h"

// A language's fixed expressions: which words of a sentence they leave
// without a picture.

namespace {

// A sentence written as "form/lemma/class/tag" words ("going/go/verb"); a
// missing lemma is the form, a missing class or tag none.
QList<WFixedExpressions::Word> sentence(const QString& text)
{
    QList<WFixedExpressions::Word> out;
    for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList f = w.split(QLatin1Char('/'));
        WFixedExpressions::Word word;
        // The text is split at spaces, so an underscore carries a space inside one word:
        // "take_care/take/verb" gets the surface "take care" and the lemma "take".
        word.surface = f.value(0).replace(QLatin1Char('_'), QLatin1Char(' '));
        word.lemmas = f.value(1, f.value(0)).split(QLatin1Char('+'));
        const QString cls = f.value(2);
        word.tag = f.value(3);
        word.contentClass = cls == QLatin1String("verb") ? 2 : cls == QLatin1String("noun") ? 3 : cls == QLatin1String("adj") ? 4 : -1;
        out.append(word);
    }
    return out;
}

QString marked(const QList<bool>& flags)
{
    QString out;
    for (bool f : flags)
        out += f ? QLatin1Char('x') : QLatin1Char('.');
    return out;
}

// A leading "-" marks a part that loses its picture, "=" compares the written form instead of the
// lemma, "|" separates alternatives and "@" asks for a tag. The comment line is not counted, so
// the table holds seven expressions; adding one here changes the size checked in
// wordsLeftWithoutPicture().
const char* kTable = R"(# a comment, then expressions
-=going to *verb
a -couple of
-have|has to *verb
il -agir de
-=take_care
-break -down
-even@ADV
)";

} // namespace

class tst_FixedExpressions : public QObject
{
    Q_OBJECT

private slots:
    void wordsLeftWithoutPicture_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("expected"); // x: no picture
        QTest::newRow("the future") << "i am going/go/verb to eat/eat/verb" << "..x..";
        QTest::newRow("going somewhere") << "i am going/go/verb to school/school/noun" << ".....";
        QTest::newRow("a lemma is not a written form") << "they went/go/verb to eat/eat/verb" << "....";
        QTest::newRow("a couple of") << "a couple/couple/noun of days/day/noun" << ".x..";
        QTest::newRow("alternatives") << "he has/have/verb to go/go/verb" << ".x..";
        QTest::newRow("a part's lemma") << "il s'agit/se+agir/verb de" << ".x.";
        QTest::newRow("one unit of two words") << "please take_care/take/verb" << ".x";
        QTest::newRow("several words marked") << "the car broke/break/verb down" << "..xx";
        // The words run out before the *verb part is met, and a partial match marks nothing.
        QTest::newRow("at the sentence's end, cut short") << "we are going/go/verb to" << "....";
        QTest::newRow("two expressions") << "a couple/couple/noun of cars broke/break/verb down" << ".x..xx";
        QTest::newRow("nothing") << "the dog/dog/noun sleeps/sleep/verb" << "...";
        // The two rows with "even" agree in form, lemma and class; only the tag, ADV against ADJ,
        // decides.
        QTest::newRow("an adverb by its part of speech") << "it is even/even/adj/ADV better" << "..x.";
        QTest::newRow("the adjective of the same word") << "an even/even/adj/ADJ floor" << "...";
    }
    void wordsLeftWithoutPicture()
    {
        QFETCH(QString, words);
        QFETCH(QString, expected);
        QStringList errors;
        const WFixedExpressions table = WFixedExpressions::parse(QString::fromUtf8(kTable), &errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char(';'))));
        QCOMPARE(table.size(), 7);
        QCOMPARE(marked(table.wordsWithoutPicture(sentence(words))), expected);
    }

    // A line that cannot be an expression is reported, and the others kept.
    void linesThatAreNoExpression_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("nothing marked") << "a couple of";
        QTest::newRow("a class first") << "-*verb to";
        QTest::newRow("an unknown class") << "-go *adverb";
        QTest::newRow("an empty alternative") << "-|";
        QTest::newRow("an empty part of speech") << "-even@";
    }
    void linesThatAreNoExpression()
    {
        QFETCH(QString, line);
        QStringList errors;
        // The good line comes second, so a table of size 1 shows that parsing went on after the
        // error.
        const WFixedExpressions table = WFixedExpressions::parse(line + QStringLiteral("\n-going to *verb\n"), &errors);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(QStringLiteral("line 1:")), qPrintable(errors.first()));
        QCOMPARE(table.size(), 1);
    }

    void aMissingFileIsAnEmptyTable()
    {
        // The table starts with one expression, so finding it empty afterwards shows that load()
        // replaced the old contents.
        WFixedExpressions table = WFixedExpressions::parse(QStringLiteral("-x y"));
        QString error;
        QVERIFY(WFixedExpressions::load(QStringLiteral("/nonexistent/English.expressions"), &table, &error));
        QVERIFY(table.isEmpty());
        QVERIFY(error.isEmpty());
    }
};

PARLANCE_TEST(tst_FixedExpressions)
#include "tst_FixedExpressions.moc"
