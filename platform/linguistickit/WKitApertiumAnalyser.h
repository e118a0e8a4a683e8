#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// In-process lttoolbox analyser with the language pair's HMM tagger. Works
// on Apertium's stream format; WKitLanguage turns the stream into tokens.
//
// Safe for many threads at once: each call borrows one of a bounded set of
// analyser and tagger instances (made on demand from the same files, those
// beyond the first let go again once calls stop for a while), and
// the tagger reads words classified once and kept in a bounded cache shared
// by all of them. The analyser's streams of word forms are kept too, with the
// check that a form's stream does not depend on the text after it.
class WKitApertiumAnalyser
{
public:
    struct Unit
    {
        QString surface;
        QStringList readings;  // raw "lemma<tag><tag>+lemma<tag>"
        QString blankBefore;   // unescaped text between the previous unit and this one
    };

    WKitApertiumAnalyser();
    ~WKitApertiumAnalyser();

    // Loads the compiled analyser and, when taggerFile is not empty, the
    // tagger model. False with error set when a file is missing or damaged.
    // With a compound mark, a word the dictionary lacks is read as a
    // compound of words it has, as one reading (WKitCompoundReadings).
    bool load(const QString& analyserFile, const QString& taggerFile, QString* error, QChar compoundMark = QChar());

    // Units of text with every analysis; with tag, the tagger's choice first.
    QList<Unit> analyse(const QString& text, bool tag, QList<Unit>* chosen) const;

    // The same for several texts at once, each tagged as it would be alone.
    QList<QList<Unit>> analyseBatch(const QStringList& texts, bool tag, QList<QList<Unit>>* chosen) const;

    // The analyser's stream of the text: through the kept streams of its
    // word forms or, with whole, from one run over all of it (the two agree).
    QString stream(const QString& text, bool whole) const;

    // Whether a unit the analyser starts at the beginning of the piece could
    // still be open after it and a space or a line break: by the check the
    // kept streams rely on or, with walked, by the analyser's own walk (the
    // two agree).
    bool runsOn(const QString& piece, bool walked) const;

    // The tagger's output for an analyser stream: its choice worked out
    // from the kept words and the model or, without structured, written by
    // the tagger itself and read back (the two agree).
    QString tagged(const QString& stream, bool structured) const;

    // The analyser and tagger instances held now: one, and more while calls
    // run at once and for about a second after the last call ends (while an
    // application object runs the loop that lets them go).
    int enginesHeld() const;

    static QString escape(const QString& text);
    static QList<Unit> parseStream(const QString& stream);

private:
    struct Engine;
    class EnginePool;
    class WordCache;
    class EngineLease;
    class FormCache;
    struct Decomposer;
    struct KeptWords;

    QString runAnalyser(Engine& engine, const QString& text) const;
    // The analyser's stream as the kit reads it (WKitCompoundReadings): no
    // compound-part readings and, with a compound mark, unknown words read
    // as compounds.
    QString readingsOf(Engine& engine, const QString& stream) const;
    QString runTagger(Engine& engine, const QString& stream, bool structured = true) const;
    // The tagger's chosen units, as parseStream reads its output.
    QList<Unit> tagUnits(Engine& engine, const QString& stream) const;
    // The same from the tagger's words of the stream's units; stream makes
    // the stream should the tagger itself have to read it.
    QList<Unit> tagWords(Engine& engine, const KeptWords& words, const std::function<QString()>& stream) const;

    std::shared_ptr<EnginePool> m_pool;
    std::unique_ptr<WordCache> m_words;
    std::unique_ptr<FormCache> m_forms;
    std::unique_ptr<Decomposer> m_decomposer;
};
