// kittagger: the kit's part-of-speech tagger models.
//
//   kittagger train TRAIN.conllu MODEL [ITERATIONS [WORDCLASSES]]
//       makes MODEL from a training treebank; with a word-class lexicon
//       (data/<lang>.lexicon), the model reads it beside itself
//   kittagger train-german TRAIN.conllu MODEL ITERATIONS WORDCLASSES
//       the same for German, training adverbs that the word classes show
//       to be adjectives as adjectives (WGermanWordClasses::adverbialAdjectives)
//   kittagger german-word-classes DICTIONARY FREEDICT LEXICON
//       makes the German word-class lexicon from the Hunspell dictionary
//       (without ".aff" and ".dic") and FreeDict's German-English dictd file
//   kittagger score MODEL GOLD.conllu [TAGS]
//       prints the share of tokens whose word class the model gets right
//       (tagging the gold tokens; a token of several words counts with its
//       first word's class), the share of forms never seen, and the words
//       tagged per second on one thread; with the language's tag table, also
//       the words per second of the whole analysis as the kit runs it (its
//       own tokens, every reading spelt through the table)
//   kittagger score-hunspell DICTIONARY GOLD.conllu
//       the same for a Hunspell morphology (DICTIONARY without ".aff" and
//       ".dic"), its preferred reading's class counted as the word class
//       that the table in classOfHunspell names; the speed is the median of
//       several passes with an empty cache, in the thread's CPU time; with
//       FORMS, the analyser answers the forms of that table from it
//   kittagger hunspell-forms DICTIONARY FORMS
//       writes the readings of every headword of the dictionary as the
//       table of forms the kit loads beside the tag table (data/hun.forms)
//   kittagger tag MODEL WORD...
//       prints the reading the model gives each word of one sentence
//   kittagger hunspell-tag DICTIONARY WORD...
//       prints the readings of each word of one sentence from a Hunspell
//       morphology, preferred first, as the neighbours order them
#include "WGermanWordClasses.h"
#include "WKitHunspellAnalyser.h"
#include "WKitPosTagger.h"
#include "WKitTagMap.h"
#include "WKitTaggerAnalyser.h"
#include "WKitWordClassLexicon.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: kittagger train TRAIN.conllu MODEL [ITERATIONS [WORDCLASSES]]\n"
                         "       kittagger train-german TRAIN.conllu MODEL ITERATIONS WORDCLASSES\n"
                         "       kittagger german-word-classes DICTIONARY FREEDICT LEXICON\n"
                         "       kittagger score MODEL GOLD.conllu [TAGS]\n"
                         "       kittagger score-hunspell DICTIONARY GOLD.conllu [FORMS]\n"
                         "       kittagger hunspell-forms DICTIONARY FORMS\n"
                         "       kittagger tag MODEL WORD...\n"
                         "       kittagger hunspell-tag DICTIONARY WORD...\n");
    return 2;
}

int train(const QString& treebank, const QString& model, int iterations, const QString& wordClasses,
          bool german = false)
{
    QString error;
    WKitPosTagger tagger;
    if (!wordClasses.isEmpty() && !tagger.loadWordClasses(wordClasses, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    auto sentences = WKitPosTagger::readConllu(treebank, &error);
    if (sentences.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error.isEmpty() ? QStringLiteral("no sentences") : error));
        return 1;
    }
    if (german) {
        WKitWordClassLexicon lexicon;
        if (!lexicon.load(wordClasses, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("%d adverbs trained as adjectives\n", WGermanWordClasses::adverbialAdjectives(sentences, lexicon));
    }
    QElapsedTimer timer;
    timer.start();
    tagger.train(sentences, iterations);
    if (!tagger.save(model, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("trained on %lld sentences in %.1f s: %s\n", qlonglong(sentences.size()),
                timer.elapsed() / 1000.0, qPrintable(model));
    return 0;
}

// CPU time of the calling thread, in seconds: on a machine shared with other
// work the wall clock measures the neighbours as much as the analyser.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The commonest kinds of error, as "treebank's class -> tagged" with counts:
// where a model or a preference goes wrong, without looking at sentences.
void printCommonestErrors(const QHash<QString, int>& confusions)
{
    QList<QPair<int, QString>> worst;
    for (auto it = confusions.cbegin(); it != confusions.cend(); ++it)
        worst.append({it.value(), it.key()});
    std::sort(worst.begin(), worst.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::printf("commonest errors (treebank's class -> tagged):");
    // KITTAGGER_FORMS=N shows N kinds (60 when it is set without a number).
    const int asked = qEnvironmentVariableIntValue("KITTAGGER_FORMS");
    const int shown = qEnvironmentVariableIsSet("KITTAGGER_FORMS") ? (asked > 0 ? asked : 60) : 12;
    for (int i = 0; i < worst.size() && i < shown; ++i)
        std::printf(" %s %d;", qPrintable(worst.at(i).second), worst.at(i).first);
    std::printf("\n");
}

int score(const QString& model, const QString& treebank, const QString& tags)
{
    QString error;
    WKitPosTagger tagger;
    if (!tagger.load(model, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const auto sentences = WKitPosTagger::readConllu(treebank, &error);
    if (sentences.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error.isEmpty() ? QStringLiteral("no sentences") : error));
        return 1;
    }
    QList<QStringList> forms;
    qint64 words = 0, right = 0, unknown = 0, unknownRight = 0;
    QHash<QString, int> confusions;   // "seen|unseen gold -> tagged"
    for (const auto& s : sentences) {
        QStringList f;
        for (const auto& w : s)
            f.append(w.form);
        forms.append(f);
        const auto tags = tagger.tag(f);
        for (int i = 0; i < s.size(); ++i) {
            ++words;
            const bool ok = tags.at(i).upos == s.at(i).upos;
            right += ok;
            const bool unseen = tagger.readings(f.at(i)).isEmpty();
            if (unseen) {
                ++unknown;
                unknownRight += ok;
            }
            if (!ok)
                confusions[QStringLiteral("%1 %2 -> %3").arg(unseen ? "unseen" : "seen", s.at(i).upos, tags.at(i).upos)] += 1;
        }
    }
    printCommonestErrors(confusions);
    // Speed: passes over the set, each with a freshly loaded model, in the
    // thread's CPU time; the median and the fastest pass are printed
    // (on a busy machine the fastest is the one least slowed by neighbours).
    constexpr int passes = 7;
    QList<double> cpu;
    for (int pass = 0; pass < passes; ++pass) {
        WKitPosTagger fresh;
        fresh.load(model, &error);
        const double start = threadSeconds();
        for (const QStringList& f : std::as_const(forms))
            fresh.tag(f);
        cpu.append(threadSeconds() - start);
    }
    std::sort(cpu.begin(), cpu.end());
    std::printf("%s: %lld tokens, word-class accuracy %.2f%% (unseen forms %.1f%% of tokens, %.2f%% right); "
                "tagging alone %.0f words/s on one core (median of %d passes, thread CPU time; fastest %.0f)\n",
                qPrintable(treebank), words, 100.0 * right / qMax<qint64>(words, 1),
                100.0 * unknown / qMax<qint64>(words, 1), 100.0 * unknownRight / qMax<qint64>(unknown, 1),
                words / cpu.at(passes / 2), passes, words / cpu.first());
    if (tags.isEmpty())
        return 0;
    WKitTagMap map;
    if (!map.load(tags, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QStringList texts;
    for (const QStringList& f : std::as_const(forms))
        texts.append(f.join(QLatin1Char(' ')));
    QList<double> whole;
    qint64 tokens = 0;
    for (int pass = 0; pass < passes; ++pass) {
        WKitTaggerAnalyser analyser;
        if (!analyser.load(model, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        tokens = 0;
        const double start = threadSeconds();
        for (const QString& t : std::as_const(texts))
            tokens += analyser.tokens(t, map, true).size();
        whole.append(threadSeconds() - start);
    }
    std::sort(whole.begin(), whole.end());
    std::printf("whole analysis through %s: %.0f words/s on one core (median of %d passes, thread CPU time; "
                "fastest %.0f)\n",
                qPrintable(tags), tokens / whole.at(passes / 2), passes, tokens / whole.first());
    return 0;
}

// The treebank's word class of a Hunspell class (Hungarian dictionary). The
// negation words ("nem", "sem", "ne") are adverbs in the Universal
// Dependencies' Hungarian annotation.
QString classOfHunspell(const QString& cls)
{
    static const QHash<QString, QString> classes{
        {"noun", "NOUN"}, {"noun_ind", "NOUN"}, {"noun_ref_", "NOUN"}, {"abr", "NOUN"}, {"noun_prs", "PROPN"},
        {"noun_pron", "PRON"}, {"adv_pron", "PRON"}, {"vrb", "VERB"}, {"verb", "VERB"}, {"adj", "ADJ"},
        {"adj_uni", "ADJ"}, {"adj_wh", "DET"}, {"adj_num", "NUM"}, {"adj_num_wh", "NUM"}, {"adv", "ADV"},
        {"det_def", "DET"}, {"det_indef", "DET"}, {"det", "DET"}, {"con", "CCONJ"}, {"con_sub", "SCONJ"}, {"con_adv", "ADV"}, {"neg", "ADV"},
        {"post", "ADP"}, {"prv", "ADV"}, {"part", "PART"}, {"sentint", "INTJ"}};
    return classes.value(cls, QStringLiteral("X"));
}

int hunspellForms(const QString& dictionary, const QString& output)
{
    QString error;
    WKitHunspellAnalyser analyser;
    if (!analyser.load(dictionary + ".aff", dictionary + ".dic", &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QStringList forms = WKitHunspellAnalyser::headwords(dictionary + ".dic", &error);
    if (forms.isEmpty() || !analyser.writeForms(forms, output, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error.isEmpty() ? QStringLiteral("no headwords") : error));
        return 1;
    }
    std::printf("%lld headwords analysed: %s\n", qlonglong(forms.size()), qPrintable(output));
    return 0;
}

int scoreHunspell(const QString& dictionary, const QString& treebank, const QString& formsTable)
{
    QString error;
    const auto sentences = WKitPosTagger::readConllu(treebank, &error);
    if (sentences.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error.isEmpty() ? QStringLiteral("no sentences") : error));
        return 1;
    }
    // The class of the preferred reading of each word of a sentence, the
    // preference corrected by the neighbours as the kit does.
    auto classesOf = [](const WKitHunspellAnalyser& analyser, const QStringList& words) {
        const QList<QStringList> readings = analyser.sentenceReadings(words);
        QStringList out;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString& form = words.at(i);
            bool letter = false;
            for (QChar c : form)
                letter = letter || c.isLetterOrNumber();
            if (!letter) {
                out.append(QStringLiteral("PUNCT"));
            } else if (readings.at(i).isEmpty()) {
                out.append(form.at(0).isUpper() ? QStringLiteral("PROPN") : QStringLiteral("NOUN"));
            } else {
                const QString& r = readings.at(i).first();
                const qsizetype open = r.indexOf(QLatin1Char('<'));
                out.append(classOfHunspell(r.mid(open + 1, r.indexOf(QLatin1Char('>'), open) - open - 1)));
            }
        }
        return out;
    };
    QList<QStringList> texts;
    qsizetype wordCount = 0;
    for (const auto& s : sentences) {
        QStringList f;
        for (const auto& w : s)
            f.append(w.form);
        wordCount += f.size();
        texts.append(f);
    }
    // Speed: passes over the set, each with a fresh analyser (an empty cache
    // of readings, as a text of that length meets the analyser); the median
    // pass counts, in the thread's CPU time (one core) and in wall time; the
    // fastest pass is printed too (on a busy machine it is the one least
    // slowed by the neighbours).
    constexpr int passes = 11;
    QList<double> cpu, wall;
    for (int pass = 0; pass < passes; ++pass) {
        WKitHunspellAnalyser fresh;
        if (!fresh.load(dictionary + ".aff", dictionary + ".dic", &error)
            || (!formsTable.isEmpty() && !fresh.loadForms(formsTable, &error))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        if (!formsTable.isEmpty() && !fresh.hasForms()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        const double start = threadSeconds();
        for (const QStringList& f : std::as_const(texts))
            classesOf(fresh, f);
        cpu.append(threadSeconds() - start);
        wall.append(timer.nsecsElapsed() / 1e9);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    WKitHunspellAnalyser analyser;
    analyser.load(dictionary + ".aff", dictionary + ".dic", &error);
    if (!formsTable.isEmpty())
        analyser.loadForms(formsTable, &error);
    qint64 words = 0, right = 0, unknown = 0;
    QHash<QString, int> confusions;
    for (const auto& s : sentences) {
        QStringList f;
        for (const auto& w : s)
            f.append(w.form);
        const QStringList classes = classesOf(analyser, f);
        for (qsizetype i = 0; i < s.size(); ++i) {
            const auto& w = s.at(i);
            ++words;
            const QString& got = classes.at(i);
            right += got == w.upos;
            const bool unanalysed = analyser.readings(w.form).isEmpty();
            unknown += unanalysed;
            if (got != w.upos) {
                confusions[QStringLiteral("%1%2 -> %3").arg(unanalysed ? "unanalysed " : "", w.upos, got)] += 1;
                if (qEnvironmentVariableIsSet("KITTAGGER_FORMS"))
                    confusions[QStringLiteral("%1 -> %2 \"%3\"").arg(w.upos, got, w.form.toLower())] += 1;
            }
        }
    }
    printCommonestErrors(confusions);
    std::printf("%s: %lld tokens, word-class accuracy %.2f%% (forms without analysis %.1f%% of tokens); "
                "%.0f words/s on one core (median of %d passes with an empty cache, thread CPU time; "
                "fastest pass %.0f words/s; median %.0f words/s by the wall clock)\n",
                qPrintable(treebank), words, 100.0 * right / qMax<qint64>(words, 1),
                100.0 * unknown / qMax<qint64>(words, 1), wordCount / cpu.at(passes / 2), passes,
                wordCount / cpu.first(), wordCount / wall.at(passes / 2));
    return 0;
}

int tag(const QString& model, const QStringList& words)
{
    QString error;
    WKitPosTagger tagger;
    if (!tagger.load(model, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const auto readings = tagger.tag(words);
    for (int i = 0; i < words.size(); ++i) {
        const auto& r = readings.at(i);
        std::printf("%s\t%s\t%s\t%s%s\n", qPrintable(words.at(i)), qPrintable(r.lemma), qPrintable(r.upos),
                    qPrintable(r.feats), r.guessed ? "\t(guessed)" : "");
    }
    return 0;
}

int hunspellTag(const QString& dictionary, const QStringList& words)
{
    QString error;
    WKitHunspellAnalyser analyser;
    if (!analyser.load(dictionary + ".aff", dictionary + ".dic", &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QList<QStringList> readings = analyser.sentenceReadings(words);
    for (qsizetype i = 0; i < words.size(); ++i)
        std::printf("%s\t%s\n", qPrintable(words.at(i)), qPrintable(readings.at(i).join(QLatin1Char(' '))));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args.at(1) == QLatin1String("train"))
        return train(args.at(2), args.at(3), args.size() > 4 ? args.at(4).toInt() : 6, args.value(5));
    if (args.size() == 6 && args.at(1) == QLatin1String("train-german"))
        return train(args.at(2), args.at(3), args.at(4).toInt(), args.at(5), true);
    if (args.size() == 5 && args.at(1) == QLatin1String("german-word-classes")) {
        QString error;
        int forms = 0;
        if (!WGermanWordClasses::make(args.at(2), args.at(3), args.at(4), &forms, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("%d forms with their classes: %s\n", forms, qPrintable(args.at(4)));
        return 0;
    }
    if ((args.size() == 4 || args.size() == 5) && args.at(1) == QLatin1String("score"))
        return score(args.at(2), args.at(3), args.value(4));
    if ((args.size() == 4 || args.size() == 5) && args.at(1) == QLatin1String("score-hunspell"))
        return scoreHunspell(args.at(2), args.at(3), args.value(4));
    if (args.size() == 4 && args.at(1) == QLatin1String("hunspell-forms"))
        return hunspellForms(args.at(2), args.at(3));
    if (args.size() >= 4 && args.at(1) == QLatin1String("hunspell-tag"))
        return hunspellTag(args.at(2), args.mid(3));
    if (args.size() >= 4 && args.at(1) == QLatin1String("tag"))
        return tag(args.at(2), args.mid(3));
    return usage();
}
