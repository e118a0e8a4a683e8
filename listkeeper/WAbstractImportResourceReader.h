#pragma once

#include "WWordlistEntry.h"

#include <QObject>
#include <QString>

// The base of the readers of the older wordlist formats. A reader appends
// the entries of one file to a list and answers whether the whole file was
// read; it shows no message (the controller does). On failure the list is
// left as it was given, so a damaged file changes nothing.
class WAbstractImportResourceReader : public QObject
{
    Q_OBJECT
public:
    explicit WAbstractImportResourceReader(QObject* parent = nullptr) : QObject(parent) {}

    virtual bool read(const QString& fileName, QList<WWordlistEntry>& entries) = 0;
    // Why the last read failed, for the controller's message.
    QString lastError() const { return m_lastError; }
    void setLastError(const QString& error) { m_lastError = error; }
    // The last file read was an empty wordlist (no bytes at all, or a count
    // of none and nothing more), not a file that merely gave no entry.
    bool readEmptyWordlist() const { return m_emptyWordlist; }

protected:
    QString m_lastError;
    bool m_emptyWordlist = false;
};
