/*
 * Assembles by hand the nested values that tokenization would deliver: senses go into a morpheme,
 * the morpheme into a word, and the words into a single sentence of a single paragraph. The
 * builders are static and return values, so tests share no state through them.
 */
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "WTokenizationResult.h"

// Small builders of tokenization trees for the symboliser tests.
class WTokenFixture
{
public:
    static WTokenizedSense sense(const QString& root, const QString& pos,
                                 const QStringList& tags = QStringList())
    {
        WTokenizedSense s;
        s.rootForm = root;
        s.partOfSpeech = pos;
        s.morphoTags = tags;
        return s;
    }
    // A word of one morpheme with the given readings (first is the tagger's).
    static WTokenizedWord word(const QString& text, const QList<WTokenizedSense>& senses,
                               const QString& trailing = QString())
    {
        WTokenizedWord w;
        w.text = text;
        w.trailingPunctuation = trailing;
        WTokenizedMorpheme m;
        m.text = text;
        m.senses = senses;
        w.morphemes << m;
        return w;
    }
    // Shorthand for a word with a single reading and no trailing punctuation.
    static WTokenizedWord word(const QString& text, const QString& root, const QString& pos,
                               const QStringList& tags = QStringList())
    {
        return word(text, {sense(root, pos, tags)});
    }
    // A word with each field left at its default, so no morpheme is added to it.
    static WTokenizedWord blank()
    {
        return WTokenizedWord();
    }
    static WTokenizationResult result(const QList<WTokenizedWord>& words,
                                      WCml::Language language = WCml::English_UK)
    {
        WTokenizedSentence sentence;
        sentence.words = words;
        WTokenizedParagraph paragraph;
        // Appending copies, so the sentence must have its words before this point, and the
        // paragraph its sentence before it joins the result.
        paragraph.sentences << sentence;
        WTokenizationResult r;
        r.paragraphs << paragraph;
        r.language = language;
        return r;
    }
};
