#pragma once
#include "CArchiveObject.h"
#include "CRect.h"

// A vertical or horizontal guide line over the pages. The document stores
// its fields in its own record.
class CGuide : public CArchiveObject
{
public:
    CGuide() { m_rcHit.SetRect(0, 0, 0, 0); }
    ~CGuide() override = default;

    const char* ClassName() const override { return "CGuide"; }
    void Serialize(CArchive& ar) override;
    CArchiveObject* Clone() const override;
    void Assign(const CGuide& other);

    int m_bMovable = 1;
    int m_nX = 40;
    int m_nY = 0;
    CRect m_rcHit;
    CRect m_rcHit2;
    int m_nOrientation = 0;
    int m_nPageA = 0;
    int m_nPageB = 0;
    int m_bPageGuide = 0;
    int m_bAtRuler = 1;
    int m_nGuideValue = 0;
    int m_nGuideValue2 = 0;
    bool m_bGrabbedFacing = false;
};
