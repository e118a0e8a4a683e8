#ifndef WWORDCLASS_H
#define WWORDCLASS_H

#include <QString>
#include <QStringList>

// Word classes of the generated databases and the concept codes built on them.
//
// A concept code is 17 decimal digits:
//   digits 1-2   the word-class prefix that the symboliser's part-of-speech
//                filters read (10 article ... 80 interjection)
//   digit  3     where the concept comes from: 1 a picture of the symbol
//                set, 2 the hand-written core lexicon
//   digits 4-5   the role: 00 the picture's own word or phrase (and its
//                synonyms), 01 the head word of a qualified name (an
//                alternative), 02 a word linked to the picture of a close
//                broader concept ("poodle" to the dog), 03 the head word of
//                a noun phrase's picture ("cesta" for the dog basket): an
//                alternative behind the word's other pictures, never the
//                picture a word shows in text on its own (a time is no
//                bedtime)
//   digits 6-17  for a picture its id in the symbol set; for a core word a
//                number derived from its class and key
// so every code is the same in every build and in every language that names
// the same picture or key.
class WWordClass
{
public:
    enum Source { SymbolSet = 1, CoreLexicon = 2 };
    enum Role { OwnWord = 0, HeadWord = 1, BroaderWord = 2, PhraseHead = 3 };

    // The two-digit prefix of a class name ("noun" gives 30), -1 when unknown.
    static int prefix(const QString &className);
    static bool isKnown(const QString &className) { return prefix(className) >= 0; }
    static QStringList classNames();

    // The class of a picture from the symbol table's grammar and category
    // columns; "noun" when neither says more.
    static QString fromGrammar(const QString &grammar, const QString &category);

    static QString symbolConceptCode(const QString &className, int symbolId, Role role);
    // The concept code of a core word's meaning: generated from class and
    // key, except for the meanings the language rules know by fixed codes.
    static QString lexiconConceptCode(const QString &className, const QString &key);
    // Every concept the meaning gives a word, the code above first (a few
    // fixed meanings carry a second concept, see the table).
    static QStringList lexiconConceptCodes(const QString &className, const QString &key);
    // Whether a code is one of the fixed codes (shared by several meanings
    // by design: the object and subject forms of a person, say).
    static bool isFixedCode(const QString &code);
    // The class a code of another class's meaning is stored under: the
    // first class with the code's prefix, className when they agree.
    static QString classOfCode(const QString &code, const QString &className);
    // The class part of the code's number for a core word (exposed so that
    // the builder can tell a collision from a shared concept).
    static quint64 lexiconNumber(const QString &className, const QString &key);
};

#endif
