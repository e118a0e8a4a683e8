#pragma once

#include "WAbstractImportResourceReader.h"

class WTykStore;

// Reads the older binary wordlists (.mox): FF FF, a 16-bit count, that many
// records (a 16-bit length and one byte a character), then a trailing text
// (the locale). Each record goes through the fields of a text line.
class WMoxResourceReader : public WAbstractImportResourceReader
{
    Q_OBJECT
public:
    explicit WMoxResourceReader(QObject* parent = nullptr) : WAbstractImportResourceReader(parent) {}

    bool read(const QString& fileName, QList<WWordlistEntry>& entries) override;
    // Reads the records of a whole file held in memory.
    bool readBytes(const QByteArray& bytes, QList<WWordlistEntry>& entries);

    // Takes one record's text apart into the line fields.
    static void splitRecord(const QString& line, WTykStore& store);
};
