#pragma once
#include "CArchiveObject.h"
#include "CRect.h"

#include <QString>

// A general record of a kind code, ten integers, rectangles and texts. A
// line frame keeps its points as records of kind 7 (x and y are the first
// two values); the document keeps its settings as records of other kinds.
class CInstructions : public CArchiveObject
{
public:
    CInstructions() = default;
    explicit CInstructions(int kind) : m_nKind(kind) {}
    ~CInstructions() override = default;

    const char* ClassName() const override { return "CInstructions"; }
    void Serialize(CArchive& ar) override;
    CArchiveObject* Clone() const override;
    void CopyFrom(const CInstructions& other);

    int X() const { return m_nValues[0]; }
    int Y() const { return m_nValues[1]; }

    int m_nKind = 0;
    // m_nValues[0] and [1] are x and y (the first two values of a record).
    int m_nValues[10] = {};
    CRect m_rcInstr[5];
    QString m_strInstrText[8];
};
