#include "WKitPosTagger.h"
#include "WKitTagMap.h"
#include "WKitTaggerAnalyser.h"
#include "WTestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The kit's own tagger model: training from a treebank, the readings of
// known and unknown forms, saving and loading, bad model files, and the
// analyser that puts its readings through a tag table.
class tst_KitTagger : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A tiny treebank: a determiner, nouns and verbs in a few orders, one
    // token of two words, and a form ("walks") that is a noun and a verb.
    static QString treebank()
    {
        QString out;
        auto sentence = [&out](const QStringList& rows) {
            out += "# text = x\n";
            int id = 1;
            for (const QString& r : rows) {
                const QStringList f = r.split(' ');
                if (f.size() == 2) {
                    // a token of two words: "id-id+1 form"
                    out += QStringLiteral("%1-%2\t%3\t_\t_\t_\t_\t_\t_\t_\t_\n").arg(id).arg(id + 1).arg(f.at(1));
                    continue;
                }
                out += QStringLiteral("%1\t%2\t%3\t%4\t_\t%5\t0\tdep\t_\t_\n")
                           .arg(id++)
                           .arg(f.at(0), f.at(1), f.at(2), f.at(3));
            }
            out += "\n";
        };
        for (int i = 0; i < 5; ++i) {
            sentence({"the the DET PronType=Art", "dog dog NOUN Number=Sing", "walks walk VERB Number=Sing|Person=3",
                      ". . PUNCT _"});
            sentence({"the the DET PronType=Art", "dogs dog NOUN Number=Plur", "walk walk VERB Number=Plur",
                      ". . PUNCT _"});
            sentence({"long long ADJ Degree=Pos", "walks walk NOUN Number=Plur", "tire tire VERB Number=Plur",
                      ". . PUNCT _"});
            sentence({"cats cat NOUN Number=Plur", "2 zum", "zu zu ADP _", "dem der DET PronType=Art",
                      "park park NOUN Number=Sing", ". . PUNCT _"});
        }
        return out;
    }
    QString write(const QString& name, const QString& text)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
        return path;
    }
    static QString spelled(const WKitPosTagger::Reading& r)
    {
        return r.lemma + '|' + r.upos + '|' + r.feats + (r.guessed ? "|guessed" : "");
    }
    static QStringList spelled(const QList<WKitPosTagger::Reading>& readings)
    {
        QStringList out;
        for (const auto& r : readings)
            out << spelled(r);
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void readsTreebanks()
    {
        QString error;
        const auto sentences = WKitPosTagger::readConllu(write("small.conllu", treebank()), &error);
        QVERIFY2(!sentences.isEmpty(), qPrintable(error));
        QCOMPARE(sentences.size(), 20);
        // The token of two words is one word with the first word's reading.
        const auto& withToken = sentences.at(3);
        QCOMPARE(withToken.size(), 4);
        QCOMPARE(withToken.at(1).form, QString("zum"));
        QCOMPARE(withToken.at(1).upos, QString("ADP"));
        QCOMPARE(withToken.at(1).lemma, QString("zu"));
        // Features the tag tables never read are not kept.
        QCOMPARE(WKitPosTagger::keptFeatures("Animacy=Anim|Case=Nom|Variant=Short|Number=Sing"),
                 QString("Case=Nom|Number=Sing"));
    }

    void tagsInContext_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("verb after a noun") << QStringList{"the", "dog", "walks", "."}
                                           << QStringList{"the|DET|PronType=Art", "dog|NOUN|Number=Sing",
                                                          "walk|VERB|Number=Sing|Person=3", ".|PUNCT|"};
        QTest::newRow("noun after an adjective") << QStringList{"long", "walks", "tire", "."}
                                                 << QStringList{"long|ADJ|Degree=Pos", "walk|NOUN|Number=Plur",
                                                                "tire|VERB|Number=Plur", ".|PUNCT|"};
        QTest::newRow("capitals find the lexicon") << QStringList{"The", "Dogs", "walk"}
                                                   << QStringList{"the|DET|PronType=Art", "dog|NOUN|Number=Plur",
                                                                  "walk|VERB|Number=Plur"};
        QTest::newRow("unknown plural noun guessed from its ending")
            << QStringList{"the", "frogs", "walk"}
            << QStringList{"the|DET|PronType=Art", "frog|NOUN|Number=Plur|guessed", "walk|VERB|Number=Plur"};
        QTest::newRow("empty sentence") << QStringList{} << QStringList{};
    }
    void tagsInContext()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, expected);
        QString error;
        WKitPosTagger tagger;
        tagger.train(WKitPosTagger::readConllu(write("small.conllu", treebank()), &error), 6);
        QCOMPARE(spelled(tagger.tag(words)), expected);
        // A saved model tags alike once loaded.
        const QString model = m_dir.filePath("small.model");
        QVERIFY2(tagger.save(model, &error), qPrintable(error));
        WKitPosTagger loaded;
        QVERIFY2(loaded.load(model, &error), qPrintable(error));
        QCOMPARE(spelled(loaded.tag(words)), expected);
    }

    void everyReadingOfAForm()
    {
        QString error;
        WKitPosTagger tagger;
        tagger.train(WKitPosTagger::readConllu(write("small.conllu", treebank()), &error), 3);
        QCOMPARE(spelled(tagger.readings("Walks")),
                 (QStringList{"walk|VERB|Number=Sing|Person=3", "walk|NOUN|Number=Plur"}));
        QVERIFY(tagger.readings("frogs").isEmpty());
    }

    void sameDataSameModel()
    {
        QString error;
        const auto sentences = WKitPosTagger::readConllu(write("small.conllu", treebank()), &error);
        WKitPosTagger a, b;
        a.train(sentences, 4);
        b.train(sentences, 4);
        QVERIFY(a.save(m_dir.filePath("a.model"), &error));
        QVERIFY(b.save(m_dir.filePath("b.model"), &error));
        QFile fa(m_dir.filePath("a.model")), fb(m_dir.filePath("b.model"));
        QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        QCOMPARE(fa.readAll(), fb.readAll());
    }

    void badModels_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("not a model") << "hello\n";
        QTest::newRow("empty file") << "";
        QTest::newRow("no word classes") << "parlance-tagger\t1\nA\t0\tCase=Nom\n";
        QTest::newRow("analysis of an unknown class") << "parlance-tagger\t1\nT\tNOUN\nA\t3\t\n";
        QTest::newRow("lexicon entry of an unknown analysis") << "parlance-tagger\t1\nT\tNOUN\nL\tdog\t5 0 1 \n";
        QTest::newRow("weight of an unknown class") << "parlance-tagger\t1\nT\tNOUN\nW\t2\tdog\t9:100\n";
        QTest::newRow("unknown line") << "parlance-tagger\t1\nT\tNOUN\nQ\tx\n";
        QTest::newRow("broken lexicon entry") << "parlance-tagger\t1\nT\tNOUN\nA\t0\t\nL\tdog\t0 0\n";
        QTest::newRow("word classes missing") << "parlance-tagger\t1\nT\tNOUN\nE\tmissing.lexicon\n";
        QTest::newRow("word classes outside its folder") << "parlance-tagger\t1\nT\tNOUN\nE\t../deu.lexicon\n";
    }
    void badModels()
    {
        QFETCH(QString, text);
        WKitPosTagger tagger;
        QString error;
        QVERIFY(!tagger.load(write("bad.model", text), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(tagger.tag({"dog"}).isEmpty());
        QVERIFY(!tagger.load(m_dir.filePath("missing.model"), &error));
        QVERIFY(error.contains("missing.model"));
        QVERIFY(WKitPosTagger::readConllu(write("bad.conllu", "1\tdog\n\n"), &error).isEmpty());
        QVERIFY(error.contains("columns"));
    }

    // A model trained with a dictionary's word classes names their file and
    // reads it again from its own folder: saved and loaded, it tags alike.
    void wordClassesTravelWithTheModel()
    {
        QString error;
        QTemporaryDir other;
        QVERIFY(other.isValid());
        const QString classes = write("small.lexicon", "parlance-lexicon\t1\ndog\tN\ndogs\tN\nfrogs\tN\nwalk\tV\n");
        WKitPosTagger tagger;
        QVERIFY2(tagger.loadWordClasses(classes, &error), qPrintable(error));
        tagger.train(WKitPosTagger::readConllu(write("small.conllu", treebank()), &error), 6);
        const QStringList words{"the", "frogs", "walk", "."};
        const QStringList tagged = spelled(tagger.tag(words));
        QCOMPARE(tagged.value(1), QString("frog|NOUN|Number=Plur|guessed"));
        QVERIFY2(tagger.save(other.filePath("small.model"), &error), qPrintable(error));
        WKitPosTagger loaded;
        // Not beside the model yet: the model does not load.
        QVERIFY(!loaded.load(other.filePath("small.model"), &error));
        QVERIFY2(error.contains("small.lexicon"), qPrintable(error));
        QVERIFY(QFile::copy(classes, other.filePath("small.lexicon")));
        WKitPosTagger again;
        QVERIFY2(again.load(other.filePath("small.model"), &error), qPrintable(error));
        QCOMPARE(spelled(again.tag(words)), tagged);
    }

    // The shipped German model with the dictionaries' word classes, on
    // sentences written for this test whose words the training treebank
    // mostly lacks (verbs in the past, compounds, adverbs starting a
    // sentence, a title before a name). An adjective used as an adverb
    // ("sorgfältig", "feierlich") is an adjective, as the German treebanks
    // of the Stuttgart tag set have it.
    void germanSentences_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("classes");
        QTest::newRow("past verb, adverb, compound")
            << "Die Gärtnerin pflanzte gestern drei Apfelbäume hinter der Scheune ."
            << "DET NOUN VERB ADV NUM NOUN ADP DET NOUN PUNCT";
        QTest::newRow("adverb opening the sentence")
            << "Nachts heulten die Wölfe im verschneiten Tannenwald ."
            << "ADV VERB DET NOUN ADP ADJ NOUN PUNCT";
        QTest::newRow("title before a name")
            << "Tante Hedwig bügelte sorgfältig die zerknitterten Tischdecken ."
            << "NOUN PROPN VERB ADJ DET ADJ NOUN PUNCT";
        QTest::newRow("town name, compound noun")
            << "Der Bürgermeister von Quedlinburg eröffnete feierlich die neue Stadtbücherei ."
            << "DET NOUN ADP PROPN VERB ADJ DET ADJ NOUN PUNCT";
        QTest::newRow("dative before the object")
            << "Sie strickte ihrem Enkel warme Wollsocken ."
            << "PRON VERB DET NOUN ADJ NOUN PUNCT";
    }
    void germanSentences()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, classes);
        static WKitPosTagger tagger;
        QString error;
        if (tagger.isEmpty())
            QVERIFY2(tagger.load(PARLANCE_SOURCE_DIR "/platform/linguistickit/data/deu.model", &error),
                     qPrintable(error));
        QStringList got;
        for (const auto& r : tagger.tag(sentence.split(' ')))
            got << r.upos;
        QCOMPARE(got.join(' '), classes);
    }

    // Adjectives of place names keep their capital and take no ending: the
    // lemma is the form, not a place ("aachen") guessed from the endings
    // of other adjectives.
    void germanNamesAdjectives_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("reading");
        QTest::newRow("town hall") << "Wir besuchten das Aachener Rathaus ." << 3 << "Aachener|ADJ|Degree=Pos|guessed";
        QTest::newRow("beer") << "Sie trank ein Pilsener Bier ." << 3 << "Pilsener|ADJ|Degree=Pos|guessed";
    }
    void germanNamesAdjectives()
    {
        QFETCH(QString, sentence);
        QFETCH(int, index);
        QFETCH(QString, reading);
        WKitPosTagger tagger;
        QString error;
        QVERIFY2(tagger.load(PARLANCE_SOURCE_DIR "/platform/linguistickit/data/deu.model", &error), qPrintable(error));
        QCOMPARE(spelled(tagger.tag(sentence.split(' ')).value(index)), reading);
    }

    // The analyser gives each word every reading of the lexicon, the chosen
    // one first, through the tag table; punctuation gets the table's own.
    void analyserUsesTheTagTable()
    {
        QString error;
        WKitPosTagger tagger;
        tagger.train(WKitPosTagger::readConllu(write("small.conllu", treebank()), &error), 6);
        QVERIFY(tagger.save(m_dir.filePath("t.model"), &error));
        const QString table = write("t.tags", "pos\tN\tNOUN\t*\tNoun\npos\tV\tVERB\npos\tD\tDET\n"
                                              "feat\tNumber=Plur\tPl\nfeat\tNumber=Sing\tSg\nfeat\tguessed\tguessed\n"
                                              "punct\tPUNCT\tPunct\nsentend\t.\n");
        WKitTagMap map;
        QVERIFY2(map.load(table, &error), qPrintable(error));
        WKitTaggerAnalyser analyser;
        QVERIFY2(analyser.load(m_dir.filePath("t.model"), &error), qPrintable(error));
        const QList<WKitToken> tokens = analyser.tokens("The dog walks. Frogs walk.", map, true);
        QStringList got;
        for (const WKitToken& t : tokens)
            got << t.text + " {" + t.chosen.join(' ') + "} " + t.senses.join(' ');
        QCOMPARE(got, (QStringList{"The {the+D} the+D", "dog {dog+Noun+Sg+N} dog+Noun+Sg+N",
                                   "walks {walk+Sg+V} walk+Sg+V walk+Noun+Pl+N", ". {.+Punct+PUNCT} .+Punct+PUNCT",
                                   "Frogs {frog+Noun+Pl+guessed+N} frog+Noun+Pl+guessed+N",
                                   "walk {walk+Pl+V} walk+Pl+V", ". {.+Punct+PUNCT} .+Punct+PUNCT"}));
        QVERIFY(!analyser.load(m_dir.filePath("none.model"), &error));
    }

    // A "pos" line may withhold a feature the "feat" lines would give: a
    // possessive's person is its possessor's ("In1P"), not its own ("1P"),
    // while other words of the class keep theirs.
    void posLineWithholdsAFeature_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("sense");
        QTest::newRow("possessive") << "můj<DET><Person=1><Poss=Yes><Number=Sing>" << "můj+Pron+In1P+Poss+Sg+ADJ";
        QTest::newRow("possessive, feature order") << "můj<DET><Poss=Yes><Number=Sing><Person=1>"
                                                   << "můj+Pron+In1P+Poss+Sg+ADJ";
        QTest::newRow("pronoun keeps its person") << "já<PRON><Person=1><Number=Sing>" << "já+Pron+1P+Sg+PRON";
        QTest::newRow("determiner without person") << "ten<DET><Number=Sing>" << "ten+Pron+Sg+ADJ";
    }
    void posLineWithholdsAFeature()
    {
        QFETCH(QString, reading);
        QFETCH(QString, sense);
        const QString table = write("w.tags", "pos\tADJ\tDET Poss=Yes Person=1\t*\tPron In1P -1P\n"
                                              "pos\tADJ\tDET\t*\tPron\npos\tPRON\tPRON\t*\tPron\n"
                                              "feat\tPerson=1\t1P\nfeat\tPoss=Yes\tPoss\nfeat\tNumber=Sing\tSg\n");
        WKitTagMap map;
        QString error;
        QVERIFY2(map.load(table, &error), qPrintable(error));
        QCOMPARE(map.senseText(reading, QStringLiteral("x")), sense);
        QVERIFY(!map.producedFeatures().contains(QStringLiteral("-1P")));
        QVERIFY(map.producedFeatures().contains(QStringLiteral("In1P")));
    }

    // The form a multiword unit is looked up by: its first lemma, or its
    // whole form where the "whole" line names the lemma (a verb whose
    // meaning changes with the words after it).
    void multiwordForm_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("plainForm");  // without the "whole" line
        QTest::newRow("named lemma keeps its later words") << "ter<vblex><pri><p1><sg># de" << "ter de" << "ter";
        QTest::newRow("several later words") << "ter<vblex><pii><p3><sg># de mais" << "ter de mais" << "ter";
        QTest::newRow("second named lemma") << "haver<vblex><pri><p3><sg># que" << "haver que" << "haver";
        QTest::newRow("other lemma keeps its lemma alone") << "dar<vblex><pri><p3><sg># conta" << "dar" << "dar";
        QTest::newRow("named lemma, no later words") << "ter<vblex><pri><p1><sg>" << "ter" << "ter";
        QTest::newRow("fixed unit") << "a pesar de<pr>" << "a pesar de" << "a pesar de";
        QTest::newRow("joined reading") << "de<pr>+o<det><def><m><sg>" << "" << "";
        QTest::newRow("unknown word") << "*tenho de" << "" << "";
        QTest::newRow("no reading") << "" << "" << "";
    }
    void multiwordForm()
    {
        QFETCH(QString, reading);
        QFETCH(QString, form);
        QFETCH(QString, plainForm);
        QString error;
        WKitTagMap map;
        QVERIFY2(map.load(write("m.tags", "pos\tVERB\tvblex\nwhole\tter haver\n"), &error), qPrintable(error));
        QCOMPARE(map.multiwordForm(reading), form);
        WKitTagMap plain;
        QVERIFY2(plain.load(write("p.tags", "pos\tVERB\tvblex\n"), &error), qPrintable(error));
        QCOMPARE(plain.multiwordForm(reading), plainForm);
    }
};

PARLANCE_TEST(tst_KitTagger)
#include "tst_KitTagger.moc"
