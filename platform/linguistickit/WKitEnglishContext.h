#pragma once

#include "WKitApertiumAnalyser.h"

#include <QList>
#include <QString>

// Corrections of the English tagger's choice where the neighbouring words
// settle the class by grammar alone:
// - a noun-or-verb spelling ("help", "plans") is the verb after a modal
//   ("can help"), after "do" with "not" ("don't care"), after a subject
//   pronoun ("they need"; "you" and "it" only when they open the clause),
//   after the infinitive "to" when an object follows ("to plan the trip"),
//   and opening a clause with an object or a pronoun after it ("Check the
//   list.", "Hope you are well."); it is the noun after an article or a
//   possessive ("the help", "my care"), after a plain adjective ("good
//   plans") and after a preposition other than "to" ("for help");
// - an adjective-or-verb spelling ("close", "perfect") is the adjective
//   after a form of "be", a degree adverb ("very cool"), "be" and an adverb,
//   and after an article or a possessive ("a perfect day"; a spelling that
//   is a noun too only when a noun or an adjective follows);
// - "about" and "around" are the adverb (nearly) before a number or a sum
//   and the preposition before a noun phrase, a pronoun, an "-ing" form or
//   a question word;
// - a preposition is the adverb when it governs nothing: a verb's particle
//   or a place word of its own at the clause's end, or before another
//   preposition, a plain adverb, a verb or a subject ("we moved on", "come
//   over and eat", "over there"); an adverb reading of a preposition is the
//   preposition before a noun phrase, an object pronoun or a number ("on
//   Tuesday", "near him");
// - "am" and "pm" after a number are the time of day, not the verb "be";
// - "I" read as a numeral, or an unknown "i", before a verb is the pronoun;
// - a base form after a singular noun is the noun of a compound ("the pizza
//   place"): a verb takes its "-s" form there, unless an auxiliary, "do" or
//   "let" and its kind stand earlier in the clause ("does the dog bite");
//   the word's verb readings go (settled);
// - a noun-or-verb spelling between a common noun and a finite form of
//   "be", "have" or "do" or a modal is the noun closing the subject ("the
//   job place is", "Coalition forces are"), settled too.
// Only the base and present forms of a verb are weighed; "-ing" and past
// forms are left to the tagger. Words are settled left to right, so a
// correction is the word before of the next word.
class WKitEnglishContext
{
public:
    using Unit = WKitApertiumAnalyser::Unit;

    // For the units of one sentence that have a surface and the tagger's
    // choice for each (aligned, in order), the reading the grammar asks for
    // in place of the tagger's, or null where the tagger's stands. Empty
    // when nothing changes. A reading the analyser lacks (the time of day,
    // the unknown "i") points at a string that lives as long as the program.
    // With settled, a word whose class the grammar leaves no doubt about
    // (a base form after a singular noun can only be a noun: "the pizza
    // place") is marked true: its readings of other classes should go, so
    // that nothing later puts them first again.
    static QList<const QString*> corrections(const QList<Unit>& units, const QList<const Unit*>& picks,
                                             QList<bool>* settled = nullptr);
};
