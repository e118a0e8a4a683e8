#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "WCml.h"
#include "WCmlCC.h"

class WSdbSymboliser;
class WSymboliserQualifierOptions;

// Real sentences symbolised as the programs do it: the linguistic kit
// analyses them and each language's shipped symbol database (the generated
// databases installed beside the programs, "sdb/<Language>.sdb") answers,
// with every rule of the language in the pipeline. Shared by the rule tests
// of every language family.
//
// A case names a word of the sentence (its text without trailing
// punctuation, or the text of a phrase the pipeline joined) and a check of
// its preferred reading's first concept code:
//   class P      the concept code starts with P
//   pos P        the part of speech is P
//   base W       the base word is W
//   tag T        the tags hold T;  notag T: they do not
//   alttag T     some further reading of the word has T
//   lasttag T    the tags of the preferred reading's last concept code hold T
//   noaltcode C  no reading of the word, preferred or further, has the code C
//                (at any position: a pronoun attached to a verb included)
//   codes N      the preferred reading has N concept codes
//   code C       the concept code is C ("" for none)
//   known        the concept code is one the language's database holds
//   top, topleft, topright, fullleft, bottomright: the symbol's qualifier
//                picture there, with the qualifier options given
class WShippedSymbolisation
{
public:
    struct Word
    {
        QString text;            // without trailing punctuation
        QList<WCmlCC> codes;     // of the preferred reading
        QList<WCmlCC> further;   // the first code of every other reading
        QList<WCmlCC> furtherAll; // every code of every other reading
    };

    WShippedSymbolisation();
    ~WShippedSymbolisation();

    // The folder of the shipped databases, and whether a language has one
    // there (a build without the generated databases has none).
    static QString databaseFolder();
    static bool hasDatabase(WCml::Language language);

    bool open(QString* error);
    // Whether the language's shipped database holds a concept with the code.
    bool knowsConceptCode(WCml::Language language, const QString& code);

    // A fixed concept code that a language's rules name but our databases
    // have no concept for, with the meaning it stands for.
    struct AbsentCode
    {
        const char* code;
        const char* languages; // names of the languages, comma-separated; "*" all
        const char* meaning;
    };
    // Empty when every fixed concept code (17 digits in quotes) that the rule
    // source names is a concept of the language's shipped database or is
    // listed absent for it, and no code listed absent is a concept after
    // all; else what is wrong.
    QString checkNamedCodes(WCml::Language language, const QString& languageName, const QString& sourcePath,
                            const QList<AbsentCode>& absent);
    bool symbolise(WCml::Language language, const QString& text, QList<Word>* words, QString* error);
    // The stored path of the main picture a concept code shows, empty for
    // none (no such concept, or a concept without a picture).
    QString pictureOf(WCml::Language language, const WCmlCC& cc);
    // Empty when the check holds, else what was found instead.
    QString check(WCml::Language language, const QString& text, const QString& word, QString check,
                  const QString& value, const WSymboliserQualifierOptions& options);

private:
    std::unique_ptr<WSdbSymboliser> m_symboliser;
};
