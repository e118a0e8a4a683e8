#pragma once
#include "CLogFont.h"

#include <QFont>
#include <QString>

// Text geometry in twips. A font's height in the document is its size in
// twips (points x 20); the font is laid out at that many pixels, so a pixel
// of Qt's measure is a twip. A Windows face name missing here is measured
// in its stand-in: the Liberation fonts have the metrics of Arial, Times New
// Roman and Courier New; Comic Neue stands in for Comic Sans MS.
class CTextMeasure
{
public:
    static QFont FontFor(const CLogFont& font);
    static QString FamilyFor(const QString& windowsFace);
    static int TextWidth(const CLogFont& font, const QString& text);
    static int TextHeight(const CLogFont& font, const QString& text);
    static int Ascent(const CLogFont& font);
};
