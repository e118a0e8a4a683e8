#pragma once

#include "WKitPosTagger.h"

#include <QList>
#include <QString>

class WKitWordClassLexicon;

// Makes the German word-class lexicon the kit's German tagger reads
// (see WKitWordClassLexicon) from two dictionaries Debian ships:
// - the Hunspell dictionary de_DE (igerman98): every headword with every
//   ending its affix flags allow, classed by its flags: a capitalised
//   headword is a noun ("N" with a flag that makes a plural, "Nx" without:
//   names look like that too), a lower-case one with conjugation flags a
//   verb ("Vi" the infinitive, "V" its other forms), with declension or
//   comparison flags an adjective ("A", as are the "-d" and "-bar" forms of
//   verbs), any other "O" (adverbs, function words, words without endings);
// - FreeDict's German-English dictionary (from Ding): the class its one-word
//   headwords carry ("fN" noun or plural, "fA", "fD" adverb, "fV", "fP"
//   preposition, "fC", "fR" pronoun, "fM" number, "fT" article, "fI"
//   interjection), "f?" for a headword without one (names, inflected forms).
class WGermanWordClasses
{
public:
    // dictionary: the Hunspell dictionary without ".aff"/".dic"; freedict:
    // the dictd file (".dict.dz" or plain text).
    static bool make(const QString& dictionary, const QString& freedict, const QString& output, int* forms,
                     QString* error);

    // The German training treebank (UD_German-PUD) often tags an adjective
    // used as an adverb ("er fährt schnell") as an adverb, where the German
    // treebanks that follow the Stuttgart tag set (adverbial adjectives,
    // "ADJD") tag it as an adjective. Training adverbs that the dictionary
    // declines as adjectives ("A") and never lists as an uninflected word
    // ("O") or a function word become adjectives. Returns how many changed.
    static int adverbialAdjectives(QList<QList<WKitPosTagger::Word>>& sentences, const WKitWordClassLexicon& lexicon);
};
