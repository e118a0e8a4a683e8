#pragma once

#include "WAbstractTykResourceWriter.h"

// Writes .tyk wordlists: 14 fields a line.
class WTykResourceWriter : public WAbstractTykResourceWriter
{
    Q_OBJECT
public:
    explicit WTykResourceWriter(QObject* parent = nullptr) : WAbstractTykResourceWriter(parent) {}

protected:
    WTykStore* newLine() const override;
};
