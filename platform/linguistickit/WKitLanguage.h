#pragma once

#include "WKitApertiumAnalyser.h"
#include "WKitTagMap.h"
#include "WKitToken.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class WKitHunspellAnalyser;
class WKitTaggerAnalyser;
class WKitVoikkoAnalyser;

// Everything the kit knows of one language: its analyser (Apertium data,
// Voikko, the kit's own tagger model, a Hunspell morphology, or none), its tag table, noun-phrase patterns and idioms. Made
// once per language on first use and then only read.
class WKitLanguage
{
public:
    enum Engine { Plain, Apertium, Voikko, Tagger, Hunspell };

    struct Idiom
    {
        QString spelling;   // surface text followed by " [start-end]"
        QString form;       // dictionary form, or empty
        int start = 0;      // characters of the sentence, end inclusive
        int end = 0;
    };

    WKitLanguage();
    ~WKitLanguage();

    // Reads the language's data. name is the data files' stem ("eng").
    bool load(const QString& dataDir, const QString& name, Engine engine,
              const QString& analyserFile, const QString& taggerFile, QString* error);

    QString name() const { return m_name; }
    bool hasAnalyser() const { return m_engine != Plain; }

    // Tokens of text with their readings; disambiguate picks each token's
    // chosen reading with the tagger.
    QList<WKitToken> tokens(const QString& text, bool analyse, bool disambiguate) const;
    // Tokens of several texts; the tagger runs once for all of them.
    QList<QList<WKitToken>> tokensOfAll(const QStringList& texts, bool disambiguate) const;
    // Sentence spans (start, length) of text.
    QList<QPair<int, int>> sentenceSpans(const QString& text) const;
    // Noun phrases as (first token, last token) over the chosen tags.
    QList<QPair<int, int>> nounPhrases(const QList<WKitToken>& tokens) const;
    // Idioms of a sentence: multiword units and the idiom list's entries.
    QList<Idiom> idioms(const QString& text, const QList<WKitToken>& tokens) const;

    static QList<WKitToken> plainTokens(const QString& text);
    static QString firstTag(const QString& senseText);
    static QString firstLemma(const QString& senseText);

private:
    struct PatternItem
    {
        QStringList tags;
        int min = 1;
        int max = 1;  // -1: unbounded
    };
    bool loadIdioms(const QString& file, QString* error);
    void emitUnit(QList<WKitToken>& out, const QString& surface, int offset,
                  const QStringList& readings, const QString& chosen, int multiword,
                  const QString& multiwordForm, bool analyse, int depth) const;
    QList<WKitToken> buildTokens(const QString& text, const QList<WKitApertiumAnalyser::Unit>& units,
                                 const QList<WKitApertiumAnalyser::Unit>& chosenUnits, bool analyse) const;
    int matchPattern(const QList<PatternItem>& pattern, int item, const QList<QStringView>& tags, int pos) const;

    QString m_name;
    Engine m_engine = Plain;
    WKitTagMap m_map;
    std::unique_ptr<WKitApertiumAnalyser> m_apertium;
    std::unique_ptr<WKitVoikkoAnalyser> m_voikko;
    std::unique_ptr<WKitTaggerAnalyser> m_tagger;
    std::unique_ptr<WKitHunspellAnalyser> m_hunspell;
    QList<QList<PatternItem>> m_patterns;
    QList<QStringList> m_idioms;  // lemma sequences, lower case
    QStringList m_idiomForms;
};
