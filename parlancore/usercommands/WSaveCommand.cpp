/*
 * Puts the file browser base into save mode and moves an existing file aside under a number, so
 * that a caller can then write the plain name.
 */
#include "WSaveCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"

#include <QDir>
#include <QFileInfo>

namespace nsUserCommand {

WSaveCommand::WSaveCommand(QObject* parent)
    : WFileBrowserCommand(parent)
{
    setSaveMode(true);
}

WSaveCommand::~WSaveCommand() = default;

bool WSaveCommand::doBackupNumbering(QString path)
{
    const QFileInfo info(path);
    // A folder of that name also counts as nothing to keep.
    if (!info.exists() || !info.isFile())
        return true;
    const QString name = info.fileName();
    // The first dot splits the name, so "a.b.txt" becomes "a_01.b.txt", or "a_03.b.txt" when 01
    // and 02 are taken.
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString suffix = dot < 0 ? QStringLiteral(".") : name.mid(dot);
    const QString folder = info.absolutePath();
    for (int n = 1;; ++n) {
        const QString number = n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
        const QString candidate = folder + QLatin1Char('/') + base + QLatin1Char('_') + number + suffix;
        if (!QFileInfo::exists(candidate))
            return QFile::rename(info.absoluteFilePath(), candidate);
    }
}

} // namespace nsUserCommand

#include "moc_WSaveCommand.cpp"
