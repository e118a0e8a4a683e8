#pragma once
#include "CArchiveObject.h"

// An object class without a record of its own, kept so that documents
// holding it still read and write.
class CLine : public CArchiveObject
{
public:
    const char* ClassName() const override { return "CLine"; }
    void Serialize(CArchive&) override {}
    CArchiveObject* Clone() const override { return new CLine; }
};
