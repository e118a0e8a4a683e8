#pragma once
#include <QList>
#include <QPair>
#include <QtGlobal>

// A picture's colour list: pairs of (source colour, drawn colour), colours
// as 0x00BBGGRR. It collects the colours of a picture as it is drawn.
using CColourList = QList<QPair<qint32, qint32>>;

// The parameter block and the state of one playing of one metafile. Every
// playing has its own, so pictures drawn on two threads at once (the page
// and the browser's thumbnails) do not share a substitute pen, a line
// width or the skin-colour flag.
class CMetaData
{
public:
    int m_crBlack = 0;          // colour that replaces black
    int m_crWhite = 0xFFFFFF;   // colour that replaces white
    int m_nLineClass = -1;      // .wmf: line-width class, -1 from the drawn size
    int m_nDrawnSize = 0;       // target height (.emf) or width (.wmf), logical units
    CColourList* m_pColourList = nullptr;
    int m_bThickLines = 0;      // .emf: widen pens by a quarter
    int m_nSkinTone = 0;        // 1 to 6; 0 the application's default

    // Set when a brush (or a .wmf pen) was made in one of the skin colours.
    bool m_bSkinColourSeen = false;
    // The width .wmf black pens take, from the last window extent.
    int m_nBlackPenWidth = 0;
};
