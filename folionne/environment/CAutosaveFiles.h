#pragma once
#include <QFileInfoList>
#include <QString>

// The page-layout program's autosaves: one file per running copy and
// document, "temp-<process id>-<document id>.fnk", in a folder of the
// user's data that outlives a restart of the computer. Beside each, a note
// ("<autosave>.name") keeps the document's own path and title, so that work
// brought back after a crash keeps its name. The damaged-autosave clearer
// finds the files here too.
class CAutosaveFiles
{
public:
    // The user's folder: "<data>/Pellix/Folionne/autosave".
    static QString DefaultFolder();
    static QString FileName(qint64 pid, const QString& documentId);
    // The process id in an autosave's name; -1 when the name is not an
    // autosave's.
    static qint64 CopyOf(const QString& fileName);
    // The autosaves in a folder that copies no longer running left behind,
    // the oldest first.
    static QFileInfoList Orphans(const QString& folder);

    // The note of an autosave: the document's path (empty for one never
    // saved) and title, on two lines of UTF-8.
    static QString NotePath(const QString& autosave);
    static bool WriteNote(const QString& autosave, const QString& documentPath, const QString& title);
    static bool ReadNote(const QString& autosave, QString* documentPath, QString* title);
    // Removes an autosave and its note.
    static void Remove(const QString& autosave);

private:
    CAutosaveFiles() = delete;
};
