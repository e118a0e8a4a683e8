#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A language's fixed expressions and grammatical uses whose words a reader
// must not see pictured one by one: the future "going to", "il s'agit de",
// "a couple of", a phrasal verb that means something else than its verb.
// Read from a text file of one expression a line:
//
//   # a comment
//   -=going to *verb
//
// Items are separated by blanks. A plain item matches a word whose lemma
// (of any of its parts) or written form is that text, in lower case; "="
// before it matches the written form only. "*verb", "*noun" and "*adj"
// match a word the analysis reads in that class (adjectives and adverbs
// together); an expression starts with a word, not a class. "-" before an
// item marks a word that shows no picture where the expression is found;
// one expression marks at least one. A word may also be written with
// alternatives, "have|has", and "_" stands for the blank inside a unit of
// several words that the analysis reads as one ("take_care"). "@TAG" after a
// word asks the analysis's part of speech to start with TAG: "-even@ADV" is
// the adverb (even so), not the adjective (an even floor).
class WFixedExpressions
{
public:
    // What the matcher needs of a word of a sentence.
    struct Word {
        QString surface;      // as written, lower case, without punctuation
        QStringList lemmas;   // of each of its parts, lower case
        int contentClass = -1; // 2 verb, 3 noun, 4 adjective or adverb, -1 other
        QString tag;          // the analysis's part of speech of its chosen reading
    };

    // Reads a table; lines that cannot be read are reported in errors (with
    // their numbers) and left out.
    static WFixedExpressions parse(const QString& text, QStringList* errors = nullptr);
    // An empty table when the file is missing; false only when it exists
    // but cannot be read.
    static bool load(const QString& path, WFixedExpressions* table, QString* error);

    bool isEmpty() const { return m_expressions.isEmpty(); }
    int size() const { return int(m_expressions.size()); }

    // For each word of the sentence, whether an expression found in it says
    // the word shows no picture.
    QList<bool> wordsWithoutPicture(const QList<Word>& sentence) const;
    // The same, with each word's content class given by classOf(index)
    // instead of its contentClass: asked only where an expression tests a
    // class, and once a word at most (the class is dear to work out and
    // few words start an expression).
    QList<bool> wordsWithoutPicture(const QList<Word>& sentence,
                                    const std::function<int(qsizetype)>& classOf) const;

private:
    struct Item {
        QStringList texts;    // alternatives; empty for a class item
        int contentClass = -1;
        QString tag;          // "@TAG": the chosen reading's part of speech starts so
        bool surfaceOnly = false;
        bool noPicture = false;
    };
    struct Expression {
        QList<Item> items;
    };
    static bool matches(const Item& item, const Word& word, int contentClass);

    QList<Expression> m_expressions;
    QHash<QString, QList<int>> m_byFirstText; // a first item's text -> expressions
};
