/*
 * Copies a paragraph with its sentences; the offset is taken over unchanged, so it still refers to
 * the text the original was cut from.
 */
#include "WTokenizedParagraph.h"

WTokenizedParagraph::WTokenizedParagraph() = default;

WTokenizedParagraph::WTokenizedParagraph(const WTokenizedParagraph& other)
    : sentences(other.sentences), text(other.text), offset(other.offset)
{
}

WTokenizedParagraph::~WTokenizedParagraph() = default;

WTokenizedParagraph& WTokenizedParagraph::operator=(const WTokenizedParagraph& other)
{
    sentences = other.sentences;
    text = other.text;
    offset = other.offset;
    return *this;
}
