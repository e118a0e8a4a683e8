#pragma once

#include "WTokenizer.h"

// Opens the tokenizer's protected steps to the tests.
class WTestTokenizer : public WTokenizer
{
public:
    explicit WTestTokenizer(WXeldaApplicationContext& context) : WTokenizer(context) {}

    using WTokenizer::appendTokens;
    using WTokenizer::containsDoublespace;
    using WTokenizer::cutSentences;
    using WTokenizer::detectLanguage;
    using WTokenizer::LANG_PROBABILITY_THRESHOLD;
    using WTokenizer::result;

    // Sets the text and language the steps work on, as tokenize does.
    void prepare(const QString& text, WCml::Language language)
    {
        result().paragraphs.clear();
        result().text = text;
        result().language = language;
    }
};
