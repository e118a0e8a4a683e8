#pragma once

#include "WTokenizedSentence.h"

#include <QList>
#include <QString>

// One paragraph; offset is its start within the result text. The paragraph
// separator belongs to neither neighbour.
class WTokenizedParagraph
{
public:
    WTokenizedParagraph();
    WTokenizedParagraph(const WTokenizedParagraph& other);
    WTokenizedParagraph(WTokenizedParagraph&& other) noexcept = default;
    ~WTokenizedParagraph();

    virtual WTokenizedParagraph& operator=(const WTokenizedParagraph& other);
    WTokenizedParagraph& operator=(WTokenizedParagraph&& other) noexcept = default;

    QList<WTokenizedSentence> sentences;
    QString text;
    int offset = 0;
};
