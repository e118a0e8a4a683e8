#pragma once

#include <QString>
#include <QStringList>

// One reading of a morpheme: lemma, the tagger tag as the linguistic kit
// spells it for the language, and the morphological feature tags.
class WTokenizedSense
{
public:
    WTokenizedSense();
    WTokenizedSense(const WTokenizedSense& other);
    WTokenizedSense(WTokenizedSense&& other) noexcept = default;
    ~WTokenizedSense();

    virtual WTokenizedSense& operator=(const WTokenizedSense& other);
    WTokenizedSense& operator=(WTokenizedSense&& other) noexcept = default;

    // Same lemma, tag and features.
    bool sameReading(const WTokenizedSense& other) const;

    QString rootForm;
    QString partOfSpeech;
    QStringList morphoTags;
};
