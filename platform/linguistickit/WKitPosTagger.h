#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "WKitWordClassLexicon.h"

#include <unordered_map>

// A part-of-speech tagger with a full-form lexicon, for languages that have
// no rule-based analyser here: every word form seen in training keeps its
// readings (lemma, word class and features with their counts), and an
// averaged perceptron over the word's spelling, its suffixes and its
// neighbours picks the word class in context. The reading given for the
// chosen class is the form's most frequent one with that class; a form never
// seen gets its features and lemma from the commonest reading of words of
// that class that end the same way, and is marked as guessed.
//
// A model is made by the kit's trainer program from treebank files in the
// CoNLL-U format and kept as one text file per language.
class WKitPosTagger
{
public:
    // One annotated word of a training or measuring sentence.
    struct Word
    {
        QString form;
        QString lemma;
        QString upos;
        QString feats;   // "Case=Nom|Number=Sing", only the features kept
    };
    // A reading of a word form.
    struct Reading
    {
        QString lemma;
        QString upos;
        QString feats;
        bool guessed = false;
    };

    WKitPosTagger();

    bool load(const QString& file, QString* error);
    // A dictionary's word classes for the training and tagging to read
    // (see WKitWordClassLexicon); a model trained with one names its file,
    // which load() then reads from the model's folder.
    bool loadWordClasses(const QString& file, QString* error);
    bool save(const QString& file, QString* error) const;
    bool isEmpty() const { return m_tags.isEmpty(); }

    // Sentences of a CoNLL-U file, one word per surface token: a token that
    // stands for several syntactic words ("zum") takes the first word's
    // class, lemma and features.
    static QList<QList<Word>> readConllu(const QString& file, QString* error);
    // Only the features the kit's tag tables use are kept.
    static QString keptFeatures(const QString& feats);

    void train(const QList<QList<Word>>& sentences, int iterations);

    // The chosen reading of each word of a sentence.
    QList<Reading> tag(const QStringList& forms) const;
    // Every reading the lexicon holds for a form (most frequent first);
    // empty for a form never seen.
    QList<Reading> readings(const QString& form) const;
    // The reading a form gets for a word class (from the lexicon, or guessed).
    Reading readingFor(const QString& form, int tag) const;

    int tagCount() const { return int(m_tags.size()); }

private:
    struct Entry
    {
        int analysis = 0;   // index into m_analyses
        int cut = 0;        // characters cut from the end of the lower-case form
        QString add;        // then appended, giving the lemma
        int count = 0;
    };
    struct Analysis
    {
        int tag = 0;        // index into m_tags
        QString feats;
    };
    struct Guess
    {
        int analysis = 0;
        int cut = 0;
        QString add;
        int count = 0;
    };

    void features(const QStringList& lower, const QStringList& forms, const QStringList& classes, int i,
                  int prev, int prev2, std::vector<quint64>& out) const;
    // The dictionary's classes of each word of a sentence, as features read them.
    QStringList wordClassesOf(const QStringList& forms) const;
    int predict(const std::vector<quint64>& feats) const;
    QString ambiguityClass(const QString& lower) const;
    bool isNamesAdjective(const QString& form) const;
    static QString lemmaOf(const QString& form, int cut, const QString& add, bool proper);
    static void lemmaEdit(const QString& form, const QString& lemma, int* cut, QString* add);

    QStringList m_tags;                    // word classes (UD's UPOS)
    QList<Analysis> m_analyses;
    QHash<QString, QList<Entry>> m_lexicon;   // lower-case form -> readings, commonest first
    QHash<QString, int> m_uniqueTag;       // frequent forms with one class
    QHash<QString, Guess> m_guesses;       // "tag\tsuffix" -> commonest reading
    QHash<QString, QString> m_ambiguity;   // lower-case form -> its classes, joined
    std::unordered_map<quint64, int> m_rows;  // feature -> row of m_weights
    QVector<float> m_weights;              // rows of m_tags.size() weights
    WKitWordClassLexicon m_wordClasses;
    QString m_wordClassFile;               // its file name, saved with the model
    // Only for saving: the feature texts behind m_rows.
    QHash<quint64, QString> m_featureText;
};
