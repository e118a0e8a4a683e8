#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <functional>

// What the kit makes of the analyser's compound readings, in its stream
// format ("^surface/reading/reading$").
//
// Readings the analyser gives a form only as a part of a compound
// ("<compound-only-L>", "<compound-R>") are dropped: standing alone,
// Swedish "har" is the verb "ha", never the compound part "hare" the tagger
// otherwise picked after a noun.
//
// In the languages whose rules split compounds, a word the dictionary lacks
// is read as a compound of words it has (Norwegian "skolesekk" as
// "skole<n><cmp>+sekk<n><m><sg><ind>") and becomes one reading of one word:
// the members' lemmas joined by the language's compound mark, with the last
// member's tags ("skole#sekk<n><m><sg><ind>"); so do the compounds the
// dictionary holds whole. The rules then split the word at the mark when
// the whole has no symbol and every member has one.
class WKitCompoundReadings
{
public:
    // The analyser's unit for one unknown word read as a compound
    // ("^surface/a<n><cmp>+b<n>$"), or an empty text when it is none.
    using Decompose = std::function<QString(QStringView surface)>;

    // The stream without compound-part readings. A unit whose every reading
    // is such a part keeps them all.
    static QString withoutParts(const QString& stream);

    // The stream with every compound reading joined by mark: the readings
    // the stream holds, and those decompose gives its unknown words. Only
    // nouns are so read, their members nouns or verbs of three letters or
    // more (the first member's picture stands first: an adjective's would
    // show a thing as a quality); a word with a member that is also an
    // adjective, adverb, preposition or other function word ("storby",
    // "eftertanke") is left whole. The readings whose leading members are
    // nouns come first, repeats go. A
    // word that starts with a capital letter is left unknown unless it
    // opens the text or follows a sentence mark: inside a sentence it is
    // mostly a name, which the dictionary's words only seem to make up
    // ("Kristiansand").
    //
    // With analyse (the plain analyser's unit for a piece of text), a
    // compound the dictionary holds whole ("fodboldkamp") is marked too: a
    // noun that is a left member the analyser allows ("<compound-only-L>")
    // followed by a noun it allows as a right member ("<compound-R>") whose
    // lemma ends the word's lemma; its noun readings take the members
    // joined by the mark ("fodbold#kamp"), the left one as the word spells
    // it (the marks taken out give the word's lemma again) with its own
    // shorter lemma before a backslash ("arbejd\s#plads"); the longest
    // left member wins.
    //
    // With memo (the kept answer for a unit's text, or make's answer, then
    // kept), each unit's marking is worked out once.
    using Memo = std::function<QString(QStringView unit, const std::function<QString()>& make)>;
    static QString joined(const QString& stream, QChar mark, const Decompose& decompose = Decompose(),
                          const Decompose& analyse = Decompose(), const Memo& memo = Memo());
};
