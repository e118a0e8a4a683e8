#ifndef WCORELEXICON_H
#define WCORELEXICON_H

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "WSymbolName.h"

// One language's hand-written lexicon file. Plain UTF-8 text in sections:
//
//   [words]         word | class | picture | key
//                   the function words no picture set covers well; picture
//                   (optional) names a picture of the symbol set by its
//                   English name, or is "-" for a word in a sense no
//                   picture shows (it then borrows none of its word's),
//                   key (optional, the word by default) names
//                   the meaning so that the same key gives the same concept
//                   code in every language
//   [classes]       word | class
//                   the word class of a picture's word where the symbol
//                   table's grammar column says too little ("happy" is an
//                   adjective, not a noun)
//   [qualifiers]    one pattern a line ("*_man", "country_*"), or an
//                   exception introduced by "!" ("!dinner_lady")
//   [verb markers]  one word a line: what follows the comma in a verb's
//                   name ("bake_,_to")
//
// "#" starts a comment line; blank lines are ignored.
class WCoreLexicon
{
public:
    struct Word {
        QString word;
        QString className;
        QString picture;
        QString key;
        int line = 0;
        bool withoutPicture = false; // "-": no picture, none borrowed
    };

    bool load(const QString &path);
    bool parse(const QString &text, const QString &sourceName = QString());
    QString errorString() const { return m_error; }

    QList<Word> words() const { return m_words; }
    // The class a picture's word is given, looked up by the word in lower
    // case; empty when the file says nothing about it.
    QString classOf(const QString &word) const { return m_classes.value(word.toLower()); }
    WSymbolName::Rules nameRules() const { return m_rules; }

private:
    QString m_error;
    QList<Word> m_words;
    QHash<QString, QString> m_classes;
    WSymbolName::Rules m_rules;
};

#endif
