/*
 * Copies and compares single readings; WTokenizer uses the comparison to keep a morpheme's senses
 * free of duplicates.
 */
#include "WTokenizedSense.h"

WTokenizedSense::WTokenizedSense() = default;

WTokenizedSense::WTokenizedSense(const WTokenizedSense& other)
    : rootForm(other.rootForm), partOfSpeech(other.partOfSpeech), morphoTags(other.morphoTags)
{
}

WTokenizedSense::~WTokenizedSense() = default;

WTokenizedSense& WTokenizedSense::operator=(const WTokenizedSense& other)
{
    rootForm = other.rootForm;
    partOfSpeech = other.partOfSpeech;
    morphoTags = other.morphoTags;
    return *this;
}

// The order of the feature tags counts: the same two tags swapped make a different reading.
bool WTokenizedSense::sameReading(const WTokenizedSense& other) const
{
    return rootForm == other.rootForm && partOfSpeech == other.partOfSpeech
        && morphoTags == other.morphoTags;
}
