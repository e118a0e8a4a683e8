#pragma once
#include "WTemporaryFSEntry.h"

#include <QFile>

// A file with a uuid name, by default in the user temporary directory,
// removed again when the object is destroyed. Owners write to it and then
// copy it to its destination.
class WTemporaryFile : public QFile, public WTemporaryFSEntry
{
    Q_OBJECT
public:
    explicit WTemporaryFile(QObject* parent = nullptr);
    // A relative template gives a relative file name.
    explicit WTemporaryFile(const QString& fileTemplate, QObject* parent = nullptr);
    ~WTemporaryFile() override;

    // Opens for reading and writing, creating the file. The first open
    // refuses a file that already exists under the generated name.
    bool open();
    using QFile::open;

    // Copies the whole content of source into this file and leaves this
    // file open at position 0; a source that was open is left open at its
    // old position, otherwise it is closed again. False when the source is
    // null or cannot be read, or when this file cannot be opened or written.
    bool setContents(QFile* source);

private:
    bool m_created = false;
};
