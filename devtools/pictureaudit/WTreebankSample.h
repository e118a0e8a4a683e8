#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The sentences of a Universal Dependencies treebank (CoNLL-U) with their
// words, and a seeded sample of their content words. Each word knows the
// characters of its surface token in the sentence's text, so that it can be
// found again in the symbolised sentence.
class WTreebankSample
{
public:
    struct Word {
        QString form;     // the syntactic word
        QString lemma;
        QString upos;
        int surface = -1; // index into Sentence::surfaces
    };
    struct Sentence {
        QString id;
        QString text;
        QList<Word> words;
        QStringList surfaces;                // surface tokens ("du", not "de" + "le")
        QList<QPair<int, int>> surfaceSpans; // [start, end) in text, (-1, -1) when not found
    };
    struct Pick {
        int sentence = 0;
        int word = 0;
    };

    // False with a message when the file cannot be read or holds no sentence.
    bool read(const QString& path, QString* error);
    const QList<Sentence>& sentences() const { return m_sentences; }

    // Every content word (noun, verb, adjective, adverb) in an order drawn
    // from the seed: the same seed and treebank give the same order on any
    // machine (own generator, not the library's).
    QList<Pick> shuffledContentWords(quint64 seed) const;

    static bool isContentClass(const QString& upos);

private:
    QList<Sentence> m_sentences;
};
