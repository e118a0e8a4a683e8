#pragma once

#include "WAbstractTykResourceReader.h"

// Reads .tykid wordlists: a .tyk line followed by the entry's identifier
// between the line's last two "|".
class WTykUuidResourceReader : public WAbstractTykResourceReader
{
    Q_OBJECT
public:
    explicit WTykUuidResourceReader(QObject* parent = nullptr) : WAbstractTykResourceReader(parent) {}

protected:
    WWordlistEntry parseLine(const QString& line) const override;
};
