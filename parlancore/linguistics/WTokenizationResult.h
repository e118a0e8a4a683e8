#pragma once

#include "WCml.h"
#include "WTokenizedParagraph.h"

#include <QList>
#include <QString>

// The tokenizer's analysis of a whole text: paragraphs, sentences, words,
// morphemes and senses. It is the one hand-over between linguistic analysis
// and CML assembly.
class WTokenizationResult
{
public:
    WTokenizationResult();
    WTokenizationResult(const WTokenizationResult& other);
    WTokenizationResult(WTokenizationResult&& other) noexcept = default;
    ~WTokenizationResult();

    virtual WTokenizationResult& operator=(const WTokenizationResult& other);
    WTokenizationResult& operator=(WTokenizationResult&& other) noexcept = default;

    QList<WTokenizedParagraph> paragraphs;
    QString text;
    WCml::Language language = WCml::English_UK;
};
