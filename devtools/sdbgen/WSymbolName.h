#ifndef WSYMBOLNAME_H
#define WSYMBOLNAME_H

#include <QString>
#include <QStringList>

// The words hidden in a picture's name in the symbol set's tables.
//
// Names are written with underscores for spaces and a few conventions:
//   "bake_,_to"         the verb "bake" (the comma inverts: "to bake")
//   "glass_,_drinking"  the phrase "drinking glass", head word "glass"
//   "back_1", "blind_2" further pictures of the same word (variant 1, 2)
//   "lady_-_face"       "lady" with the qualifier "face"
//   "angry_man"         qualified by a pattern of the language ("*_man"):
//                       head word "angry", qualifier "man"
// Whitespace counts like an underscore, so translated names ("cuire au four
// _, _ à") follow the same rules with the language's own verb markers.
class WSymbolName
{
public:
    struct Rules {
        // the word after the comma that marks a verb ("to"), any case
        QStringList verbMarkers;
        // patterns over the name's words joined by "_", one "*" standing
        // for the head word(s): "*_man", "country_*"; any case
        QStringList qualifierPatterns;
        // names (words joined by "_") that no pattern applies to
        QStringList qualifierExceptions;
    };

    static WSymbolName parse(const QString &name, const Rules &rules);

    bool isEmpty() const { return m_phrase.isEmpty(); }
    // The whole name as words separated by single spaces.
    QString phrase() const { return m_phrase; }
    // The head word(s) when the name carries a qualifier, else empty.
    QString head() const { return m_head; }
    QString qualifier() const { return m_qualifier; }
    bool isQualified() const { return !m_head.isEmpty(); }
    bool isVerb() const { return m_verb; }
    // The variant number, 0 for none; "1a" gives 1 with letter 'a'.
    int variant() const { return m_variant; }
    QChar variantLetter() const { return m_variantLetter; }
    // A number that orders the variants of one word: 0 for none, then
    // 1, 1a, 1b, 2, 2a ... ascending.
    int variantRank() const;
    int wordCount() const;

private:
    QString m_phrase;
    QString m_head;
    QString m_qualifier;
    bool m_verb = false;
    int m_variant = 0;
    QChar m_variantLetter;
};

#endif
