/*
 * Supplies benchmark text as a list of paragraphs, either put together from phrase tables by a
 * seeded generator or read from a UTF-8 file and split at blank lines. Both sources leave single
 * spaces between words, which the counting by spaces relies on. The paragraphs can then be cut
 * into sentences to get many short texts from the same words.
 */
#include "WBenchmarkText.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// Varied enough that the analyser, tagger and symbol look-up see many forms:
// plurals, tenses, contractions, questions, possessives and numbers.
const char* const kSubjects[] = {
    "The children", "My old neighbour", "A small dog", "Their teachers", "She", "We",
    "The farmer's wife", "Two happy cats", "Nobody", "The doctors at the hospital",
    "Our youngest daughter", "He", "The quiet boy in the corner", "Three birds", "You", "They"};
const char* const kVerbs[] = {
    "were running to", "carefully painted", "quickly walked past", "had never seen",
    "will visit", "is looking at", "bought", "can't find", "have cleaned", "often draw",
    "didn't like", "are building", "would write about", "sold", "kept asking about", "loves"};
const char* const kObjects[] = {
    "the houses", "a red bicycle", "the bright kitchen windows", "some fresh bread",
    "the tall trees near the river", "his brother's car", "an interesting book", "the busy market",
    "three green apples", "the oldest bridge in town", "a letter to their grandmother",
    "the noisy trains", "her favourite songs", "a warm blanket", "the empty boxes", "my shoes"};
// Each ending brings its own leading space or starts with the mark, so it is joined to the object
// without a separator: "the houses" and "." give "the houses."
const char* const kEndings[] = {
    " yesterday.", " every morning.", " after school.", ".", " again!", " last week.",
    " before the storm.", " with great care."};
const char* const kQuestions[] = {
    "Where did you put the keys?", "Why are the shops closed today?",
    "Can we go to the park tomorrow?", "What time does the bus leave?"};

} // namespace

QStringList WBenchmarkText::generated(int words)
{
    QStringList paragraphs;
    QString paragraph;
    int count = 0;
    int inParagraph = 0;
    QRandomGenerator random(7);
    // Only whole sentences are added, so the total may pass the number asked for; zero gives an
    // empty list.
    while (count < words) {
        QString sentence;
        if (random.bounded(10) == 0) {
            sentence = QLatin1String(kQuestions[random.bounded(4)]);
        } else {
            // The bounds must match the table sizes: bounded(16) yields 0 to 15, so a shortened
            // table would be read past its end.
            sentence = QStringLiteral("%1 %2 %3%4")
                           .arg(QLatin1String(kSubjects[random.bounded(16)]),
                                QLatin1String(kVerbs[random.bounded(16)]),
                                QLatin1String(kObjects[random.bounded(16)]),
                                QLatin1String(kEndings[random.bounded(8)]));
        }
        // Words are the spaces plus one: "We sold the houses." has three spaces and counts as 4.
        const int n = int(sentence.count(QLatin1Char(' '))) + 1;
        count += n;
        inParagraph += n;
        if (!paragraph.isEmpty())
            paragraph += QLatin1Char(' ');
        paragraph += sentence;
        // Paragraphs of about a hundred words, as a document store sends them.
        if (inParagraph >= 100) {
            paragraphs << paragraph;
            paragraph.clear();
            inParagraph = 0;
        }
    }
    if (!paragraph.isEmpty())
        paragraphs << paragraph;
    return paragraphs;
}

// An empty list signals failure and comes with a message in error; on success error is left
// untouched.
QStringList WBenchmarkText::fromFile(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return {};
    }
    const QString text = QString::fromUtf8(file.readAll());
    QStringList paragraphs;
    // A blank line ends a paragraph; single line breaks inside one are spaces.
    for (QString p : text.split(QRegularExpression(QStringLiteral("\\n\\s*\\n")))) {
        // Turns inner line breaks into single spaces and empties pieces of mere white space, which
        // are then dropped.
        p = p.simplified();
        if (!p.isEmpty())
            paragraphs << p;
    }
    if (paragraphs.isEmpty())
        error = QStringLiteral("%1 holds no text.").arg(path);
    return paragraphs;
}

QStringList WBenchmarkText::sentences(const QStringList& paragraphs)
{
    // An end mark, perhaps closed by a quote or bracket, then white space
    // and the capital, quote or bracket that opens the next sentence.
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])([\"'\\x{201D}\\x{2019})]?)\\s+(?=[A-Z\"\\x{201C}\\x{2018}(])"));
    QStringList out;
    for (const QString& p : paragraphs) {
        qsizetype from = 0;
        for (auto it = end.globalMatch(p); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Group 1 takes part in every match, if only as an empty string, so its end is a valid
            // offset just after the mark or closing quote. In "It rained. We left." it ends at 10
            // and the whole match at 11, giving "It rained." and a next start at "We".
            out << p.mid(from, m.capturedEnd(1) - from);
            from = m.capturedEnd(0);
        }
        // The last sentence has no successor to match on, so the rest is added here, as is a
        // paragraph without any match.
        if (from < p.size())
            out << p.mid(from);
    }
    return out;
}

int WBenchmarkText::wordCount(const QString& paragraph)
{
    // Only the space character separates words; runs of spaces count once and an empty text gives
    // 0.
    return int(paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

int WBenchmarkText::wordCount(const QStringList& paragraphs)
{
    int count = 0;
    for (const QString& p : paragraphs)
        count += wordCount(p);
    return count;
}
