#pragma once
#include "WTemporaryFSEntry.h"

#include <QDir>

// A directory with a uuid name in the user temporary directory, emptied and
// removed when the object is destroyed (unless auto-remove is switched off).
class WTemporaryDir : public WTemporaryFSEntry
{
public:
    WTemporaryDir();
    explicit WTemporaryDir(const QString& fileTemplate);
    ~WTemporaryDir() override;

    // Creates the directory (only this user may enter it) with any missing
    // parents.
    bool create();
    const QDir& dir() const { return m_dir; }
    QString path() const { return m_dir.path(); }

    // Removes everything below dir and dir itself. Symbolic links are
    // removed as links; what they point at is never touched.
    static void emptyAndDestroy(const QDir& dir);

private:
    QDir m_dir;
};
