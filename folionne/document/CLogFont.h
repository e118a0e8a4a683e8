#pragma once
#include <QString>
#include <QtGlobal>

// A font description as the document keeps it: the members of a Windows
// LOGFONT, heights in twips (points x 20).
struct CLogFont {
    qint32 lfHeight = 0;
    qint32 lfWidth = 0;
    qint32 lfEscapement = 0;
    qint32 lfOrientation = 0;
    qint32 lfWeight = 0;
    quint8 lfItalic = 0;
    quint8 lfUnderline = 0;
    quint8 lfStrikeOut = 0;
    quint8 lfCharSet = 0;
    quint8 lfOutPrecision = 0;
    quint8 lfClipPrecision = 0;
    quint8 lfQuality = 0;
    quint8 lfPitchAndFamily = 0;
    QString lfFaceName;

    bool operator==(const CLogFont& o) const
    {
        return lfHeight == o.lfHeight && lfWidth == o.lfWidth && lfEscapement == o.lfEscapement
               && lfOrientation == o.lfOrientation && lfWeight == o.lfWeight && lfItalic == o.lfItalic
               && lfUnderline == o.lfUnderline && lfStrikeOut == o.lfStrikeOut && lfCharSet == o.lfCharSet
               && lfOutPrecision == o.lfOutPrecision && lfClipPrecision == o.lfClipPrecision
               && lfQuality == o.lfQuality && lfPitchAndFamily == o.lfPitchAndFamily && lfFaceName == o.lfFaceName;
    }
    bool operator!=(const CLogFont& o) const { return !(*this == o); }
};

// One entry of the document's font table: the font, colour and shadow flag
// of the text runs that use it.
struct CFontEntry {
    qint32 m_crColour = 0;
    CLogFont m_logFont;
    qint32 m_bShadow = 0;
};
