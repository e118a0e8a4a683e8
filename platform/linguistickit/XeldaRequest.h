#pragma once

#include "XeldaInputDataFixString.h"

#include <QList>
#include <QString>

namespace Xelda {

// One kit request: what to do, on which text, in which language, with the
// request kind's numeric options in the order they were given.
class Request
{
public:
    enum Kind { LanguageIdentification, Tokenization, MorphoAnalysis, TextExtraction, Disambiguation, DictionaryLookup };

    virtual ~Request() = default;

    Kind kind() const { return m_kind; }
    const InputDataFixString& input() const { return m_input; }
    int language() const { return m_language; }
    int targetLanguage() const { return m_targetLanguage; }
    const QList<int>& options() const { return m_options; }
    int option(int i, int fallback = 0) const { return m_options.value(i, fallback); }
    // Candidate languages, extraction name or dictionary name.
    const QString& name() const { return m_name; }

protected:
    Request(Kind kind, const InputDataFixString& input, int language)
        : m_kind(kind), m_input(input), m_language(language), m_targetLanguage(language) {}

    Kind m_kind;
    InputDataFixString m_input;
    int m_language = 0;
    int m_targetLanguage = 0;
    QList<int> m_options;
    QString m_name;
};

} // namespace Xelda
