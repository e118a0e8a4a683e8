#pragma once

#include "WAbstractImportResourceReader.h"

class QTextStream;

// The base of the two text-format readers: UTF-16 little-endian text (a
// byte-order mark chooses its own order), line 1 the number of entry lines,
// then one entry a line.
class WAbstractTykResourceReader : public WAbstractImportResourceReader
{
    Q_OBJECT
public:
    explicit WAbstractTykResourceReader(QObject* parent = nullptr) : WAbstractImportResourceReader(parent) {}

    bool read(const QString& fileName, QList<WWordlistEntry>& entries) override
    {
        return readFile(fileName, entries);
    }
    virtual bool readFile(const QString& fileName, QList<WWordlistEntry>& entries);

protected:
    // One entry line into an entry.
    virtual WWordlistEntry parseLine(const QString& line) const = 0;
};
