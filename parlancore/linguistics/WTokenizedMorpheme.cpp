/*
 * Copies a morpheme: a target with two senses, assigned from one with none, takes over its text
 * and still has two senses.
 */
#include "WTokenizedMorpheme.h"

WTokenizedMorpheme::WTokenizedMorpheme() = default;

WTokenizedMorpheme::WTokenizedMorpheme(const WTokenizedMorpheme& other)
    : senses(other.senses), text(other.text)
{
}

WTokenizedMorpheme::~WTokenizedMorpheme() = default;

WTokenizedMorpheme& WTokenizedMorpheme::operator=(const WTokenizedMorpheme& other)
{
    text = other.text;
    return *this;
}
