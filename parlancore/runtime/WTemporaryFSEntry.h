#pragma once
#include <QString>

// What temporary files and directories share: a name template in which
// "XXXXXX" stands for a fresh uuid, and whether the entry is removed again
// when its owner is destroyed.
class WTemporaryFSEntry
{
public:
    // A template without "XXXXXX" gets ".XXXXXX" appended.
    explicit WTemporaryFSEntry(const QString& fileTemplate);
    virtual ~WTemporaryFSEntry();

    // The template with every "XXXXXX" replaced by one new uuid (36
    // characters, no braces). Uniqueness rests on the uuid.
    static QString generateUniqueFilename(const QString& fileTemplate);

    QString fileTemplate() const { return m_fileTemplate; }
    bool autoRemove() const { return m_autoRemove; }
    void setAutoRemove(bool on) { m_autoRemove = on; }

    // The default template: the user temporary directory and ".XXXXXX".
    static QString defaultTemplate();

protected:
    QString m_fileTemplate;
    bool m_autoRemove = true;
};
