#pragma once
#include "CArchiveObject.h"
#include "CRect.h"

#include <QList>
#include <QPair>
#include <QString>

class CPicsWord;

// One picture of a word: its file reference, its slot among the word's
// main and qualifier pictures (group x 9 + position), its colours.
class CGraphic : public CArchiveObject
{
public:
    CGraphic() = default;
    ~CGraphic() override = default;

    const char* ClassName() const override { return "CGraphic"; }
    void Serialize(CArchive& ar) override;
    CArchiveObject* Clone() const override;
    void CopyFrom(const CGraphic& other);

    // The path as the archive stores it: "/" becomes "\"; a full path inside
    // resource folder 7, 3 or 4 becomes that folder's digit, "\" and the
    // rest. Anything else stays as it was.
    static QString NormalisedStoredPath(const QString& path);

    CRect m_rect;
    CPicsWord* m_pWord = nullptr;
    int m_nPosition = 0;
    QString m_strPath;
    int m_crColour = 0;
    int m_bFlipVert = 0;
    int m_bFlipHorz = 0;
    QList<QPair<qint32, qint32>> m_colourMap;
    int m_bColourMapChanged = 0;
    CRect m_rcRendered;
    int m_nRenderIndex = -1;
    int m_nRenderState = 0;
    QString m_strWorking;
    QString m_strGraphicText[3];
    int m_nColourMode = 0;
    int m_nSkinTone = 0;
    int m_nGraphicValues[4] = {};
};
