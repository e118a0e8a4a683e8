#pragma once

#include "WAbstractExportResourceWriter.h"

class WResourceData;

// The base of the .tyk and .tykid writers: the mark FF FE, then UTF-16LE
// lines ended by CR LF, line 1 the number of entry lines, then one line an
// entry of the export copy in key order, each field followed by "|".
class WAbstractTykResourceWriter : public WAbstractExportResourceWriter
{
    Q_OBJECT
public:
    explicit WAbstractTykResourceWriter(QObject* parent = nullptr) : WAbstractExportResourceWriter(parent) {}

    bool exportResource(const QString& fileName, QObject* resourceData) override;
    virtual bool writeFile(const QString& fileName, WResourceData* exportCopy, QMap<QString, QString>& emitted);

    static bool joinFields(const WTykStore& store, QString& line);
    // The bytes of UTF-16LE text with its mark.
    static QByteArray utf16WithMark(const QString& text);

protected:
    // A fresh line of this writer's format.
    virtual WTykStore* newLine() const = 0;
    // The identifier field, for the format that has one.
    virtual void finishLine(const WWordlistEntry& entry, WTykStore& line) const;
};
