#pragma once

#include "WAbstractTykResourceWriter.h"

// Writes .tykid wordlists: the 14 fields of .tyk and the entry's identifier
// without braces.
class WTykUuidResourceWriter : public WAbstractTykResourceWriter
{
    Q_OBJECT
public:
    explicit WTykUuidResourceWriter(QObject* parent = nullptr) : WAbstractTykResourceWriter(parent) {}

protected:
    WTykStore* newLine() const override;
    void finishLine(const WWordlistEntry& entry, WTykStore& line) const override;
};
