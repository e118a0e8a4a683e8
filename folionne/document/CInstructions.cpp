/*
 * Copies a general record and moves it to or from an archive with one call order for both
 * directions. After loading, a record of kind 2 whose first text does not begin with "7\" has that
 * text replaced by the folder prefix alone.
 */
#include "CInstructions.h"
#include "CArchive.h"

CArchiveObject* CInstructions::Clone() const
{
    CInstructions* i = new CInstructions;
    i->CopyFrom(*this);
    return i;
}

void CInstructions::CopyFrom(const CInstructions& o)
{
    m_nKind = o.m_nKind;
    for (int i = 0; i < 10; ++i)
        m_nValues[i] = o.m_nValues[i];
    for (int i = 0; i < 4; ++i)
        m_rcInstr[i] = o.m_rcInstr[i];
    for (int i = 0; i < 8; ++i)
        m_strInstrText[i] = o.m_strInstrText[i];
}

void CInstructions::Serialize(CArchive& ar)
{
    ar.Int(m_nKind);
    ar.Int(m_nValues, 10);
    ar.Rects(m_rcInstr, 4);
    ar.Strings(m_strInstrText, 8);
    // The import folder record always names resource folder 7.
    if (ar.IsLoading() && m_nKind == 2 && !m_strInstrText[0].startsWith(QLatin1String("7\\")))
        m_strInstrText[0] = QStringLiteral("7\\");
}
