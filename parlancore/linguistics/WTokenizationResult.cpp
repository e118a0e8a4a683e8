/*
 * Copies a whole analysis field by field; a field added to the class must be added to the copy
 * constructor and to operator= too, or copies lose it.
 */
#include "WTokenizationResult.h"

WTokenizationResult::WTokenizationResult() = default;

WTokenizationResult::WTokenizationResult(const WTokenizationResult& other)
    : paragraphs(other.paragraphs), text(other.text), language(other.language)
{
}

WTokenizationResult::~WTokenizationResult() = default;

WTokenizationResult& WTokenizationResult::operator=(const WTokenizationResult& other)
{
    paragraphs = other.paragraphs;
    text = other.text;
    language = other.language;
    return *this;
}
