#pragma once

#include "WAbstractExportResourceWriter.h"

class WResourceData;

// Writes the older binary wordlists (.mox) read by the page-layout program
// and the older editor. The count and every record's length are 16 bits:
// a wordlist of more than 65535 entries, or an entry longer than 65535
// bytes, is refused whole rather than written cut short. One byte holds one
// character; a character beyond U+00FF is written as "?".
class WMoxResourceWriter : public WAbstractExportResourceWriter
{
    Q_OBJECT
public:
    explicit WMoxResourceWriter(QObject* parent = nullptr) : WAbstractExportResourceWriter(parent) {}

    bool exportResource(const QString& fileName, QObject* resourceData) override;
    // The record text of one line's fields.
    static QString formRecord(const WTykStore& line);

    // The locale code written at the end; writing is refused while none was
    // chosen.
    QString locale = QStringLiteral("unknown");
};
