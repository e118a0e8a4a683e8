/*
 * Copies a guide and moves the same fields, in one fixed order, to or from an archive; a clone
 * starts with the defaults for m_nGuideValue2 and m_bGrabbedFacing, which are neither assigned nor
 * stored.
 */
#include "CGuide.h"
#include "CArchive.h"

CArchiveObject* CGuide::Clone() const
{
    CGuide* g = new CGuide;
    g->Assign(*this);
    return g;
}

void CGuide::Assign(const CGuide& o)
{
    m_bMovable = o.m_bMovable;
    m_nX = o.m_nX;
    m_nY = o.m_nY;
    m_rcHit = o.m_rcHit;
    m_rcHit2 = o.m_rcHit2;
    m_nOrientation = o.m_nOrientation;
    m_nPageA = o.m_nPageA;
    m_nPageB = o.m_nPageB;
    m_bPageGuide = o.m_bPageGuide;
    m_bAtRuler = o.m_bAtRuler;
    m_nGuideValue = o.m_nGuideValue;
}

void CGuide::Serialize(CArchive& ar)
{
    ar.Int(m_bMovable);
    ar.Int(m_nX);
    ar.Int(m_nY);
    ar.Rect(m_rcHit);
    ar.Rect(m_rcHit2);
    ar.Int(m_nOrientation);
    ar.Int(m_nPageA);
    ar.Int(m_nPageB);
    ar.Int(m_bPageGuide);
    ar.Int(m_bAtRuler);
    ar.Int(m_nGuideValue);
}
