/*
 * Measures how fast the tokenizer handles a long text. It first builds sentences from fixed word
 * groups until the wanted number of words is reached, then times a single call of tokenize, and
 * finally counts the words in the result and prints both counts with the speed. The result is
 * fetched after the time is taken, so fetching and counting are not part of the measurement.
 */
#include "WKitBenchmark.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

int WKitBenchmark::run(int words)
{
    // A text of ordinary English sentences, varied so that the analyser and
    // tagger see many forms.
    static const char* const subjects[] = {"The children", "My old neighbour", "A small dog", "Their teachers",
                                           "She", "We", "The farmer's wife", "Two happy cats"};
    static const char* const verbs[] = {"were running to", "carefully painted", "quickly walked past",
                                        "had never seen", "will visit", "is looking at", "bought", "can't find"};
    static const char* const objects[] = {"the houses", "a red bicycle", "the bright kitchen windows",
                                          "some fresh bread", "the tall trees near the river", "his brother's car",
                                          "an interesting book", "the busy market"};
    QString text;
    int count = 0;
    // The fixed seed makes the same word count give the same text on each run, so times can be
    // compared.
    QRandomGenerator random(7);
    while (count < words) {
        QString sentence = QStringLiteral("%1 %2 %3 yesterday.")
                               .arg(QLatin1String(subjects[random.bounded(8)]), QLatin1String(verbs[random.bounded(8)]),
                                    QLatin1String(objects[random.bounded(8)]));
        // Words are counted as spaces plus one: "She bought the houses yesterday." has four spaces
        // and five words. Whole sentences are added, so the text may end a few words above the
        // wanted number.
        count += int(sentence.count(QLatin1Char(' '))) + 1;
        text += sentence;
        // Starts a new paragraph about every 120 words: a count of 125 leaves 5 and gives a line
        // break, while 60 gives a space.
        text += (count % 120 < 12) ? QStringLiteral("\n") : QStringLiteral(" ");
    }

    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    if (!tokenize(text, true, WCml::English_UK)) {
        out << "tokenize failed: " << lastError() << Qt::endl;
        return 1;
    }
    // A run shorter than a millisecond counts as one, which keeps the division below from dividing
    // by zero.
    const qint64 ms = std::max<qint64>(1, timer.elapsed());
    WTokenizationResult result;
    tokenizationResult(result);
    int tokenWords = 0;
    for (const WTokenizedParagraph& p : result.paragraphs)
        for (const WTokenizedSentence& s : p.sentences)
            tokenWords += int(s.words.size());
    out << "words: " << count << "  result words: " << tokenWords << "  time: " << ms << " ms  words/s: "
        << qint64(double(count) * 1000.0 / double(ms)) << Qt::endl;
    return 0;
}
