/*
 * Names autosaves by process id and document, finds those that ended copies left behind, and keeps
 * each document's path and title in a note beside its autosave. Whether a copy still runs is asked
 * of CAppEnvironment, which answers from the lock files, so an id without a held lock counts as
 * ended.
 */
#include "CAutosaveFiles.h"
#include "CAppEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

QString CAutosaveFiles::DefaultFolder()
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/Pellix/Folionne/autosave");
}

QString CAutosaveFiles::FileName(qint64 pid, const QString& documentId)
{
    return QStringLiteral("temp-%1-%2.fnk").arg(pid).arg(documentId);
}

qint64 CAutosaveFiles::CopyOf(const QString& fileName)
{
    // "temp-4711-a.fnk" gives 4711, while "temp-x-a.fnk" gives -1 although the wildcard in Orphans
    // lets it through.
    static const QRegularExpression name(QStringLiteral("^temp-(\\d+)-.+\\.fnk$"));
    const QRegularExpressionMatch m = name.match(fileName);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

QFileInfoList CAutosaveFiles::Orphans(const QString& folder)
{
    const qint64 own = QCoreApplication::applicationPid();
    QFileInfoList found;
    // QDir::Time alone puts the newest first; Reversed turns that into oldest first.
    for (const QFileInfo& info :
         QDir(folder).entryInfoList({QStringLiteral("temp-*.fnk")}, QDir::Files, QDir::Time | QDir::Reversed)) {
        const qint64 pid = CopyOf(info.fileName());
        if (pid < 0)
            continue;
        // Another running copy's work is its own; an earlier run that had
        // this copy's process id is gone.
        if (pid != own && CAppEnvironment::InstanceRunning(pid))
            continue;
        found << info;
    }
    return found;
}

QString CAutosaveFiles::NotePath(const QString& autosave)
{
    return autosave + QStringLiteral(".name");
}

bool CAutosaveFiles::WriteNote(const QString& autosave, const QString& documentPath, const QString& title)
{
    // QSaveFile replaces the note only on commit, so a failed write leaves an earlier note as it
    // was and is reported by commit's result.
    QSaveFile note(NotePath(autosave));
    if (!note.open(QIODevice::WriteOnly))
        return false;
    note.write(documentPath.toUtf8() + '\n' + title.toUtf8() + '\n');
    return note.commit();
}

bool CAutosaveFiles::ReadNote(const QString& autosave, QString* documentPath, QString* title)
{
    QFile note(NotePath(autosave));
    // A note is two short lines; anything longer is not one of ours.
    if (!note.open(QIODevice::ReadOnly) || note.size() > 8192)
        return false;
    const QList<QByteArray> lines = note.readAll().split('\n');
    // An empty first line is accepted, as a document never saved has no path, but an empty title
    // is refused. On failure the caller's strings stay untouched.
    if (lines.size() < 2 || lines.at(1).isEmpty())
        return false;
    *documentPath = QString::fromUtf8(lines.at(0));
    *title = QString::fromUtf8(lines.at(1));
    return true;
}

void CAutosaveFiles::Remove(const QString& autosave)
{
    QFile::remove(autosave);
    QFile::remove(NotePath(autosave));
}
