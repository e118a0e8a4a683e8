#pragma once

#include "WAbstractTykResourceReader.h"

// Reads .tyk wordlists: each entry line through the library's text-line
// parser (word, concept code, priority and the nine pictures of one symbol).
class WTykResourceReader : public WAbstractTykResourceReader
{
    Q_OBJECT
public:
    explicit WTykResourceReader(QObject* parent = nullptr) : WAbstractTykResourceReader(parent) {}

protected:
    WWordlistEntry parseLine(const QString& line) const override;
};
