#pragma once

class CArchive;

// A class of the document model that the .fnk archive stores through an
// object reference: its class name and schema 1 precede its record.
class CArchiveObject
{
public:
    virtual ~CArchiveObject() = default;
    virtual const char* ClassName() const = 0;
    // Stores or loads the record, as the archive's mode says.
    virtual void Serialize(CArchive& ar) = 0;
    // A deep copy; a reader gives a back-reference to an object already read
    // a copy of its own, so that no object is owned twice.
    virtual CArchiveObject* Clone() const = 0;
};
