#pragma once

#include "WAbstractExportResourceWriter.h"

// Writes the words of a wordlist as UTF-16LE text with its mark, 20 words a
// line: a TAB after each word, CR LF after every 20th.
class WTextResourceWriter : public WAbstractExportResourceWriter
{
    Q_OBJECT
public:
    explicit WTextResourceWriter(QObject* parent = nullptr) : WAbstractExportResourceWriter(parent) {}

    bool exportResource(const QString& fileName, QObject* resourceData) override;
};
