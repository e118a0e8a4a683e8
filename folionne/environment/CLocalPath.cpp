/*
 * Turns Windows-form names into paths on disk and tests them. The existence tests all go through
 * find, which tries the exact path first and only then walks it part by part, reading a folder's
 * listing just where the exact name is absent.
 */
#include "CLocalPath.h"

#include <QDir>
#include <QFileInfo>

QString CLocalPath::toSlashes(const QString& path)
{
    QString s = path;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // One pass can leave doubles behind, as "////" becomes "//", so it repeats until none remain.
    while (s.contains(QLatin1String("//")))
        s.replace(QLatin1String("//"), QLatin1String("/"));
    return s;
}

QString CLocalPath::find(const QString& path)
{
    const QString s = toSlashes(path);
    if (s.isEmpty())
        return s;
    if (QFileInfo::exists(s))
        return s;
    const bool absolute = s.startsWith(QLatin1Char('/'));
    const QStringList parts = s.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Holds the part already matched, ending in "/" while more parts follow, so the next name can
    // simply be appended. It starts empty for a relative path, whose first folder is then searched
    // in ".".
    QString current = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        const QString base = current.isEmpty() ? QStringLiteral(".") : current;
        QString next;
        if (part == QLatin1String(".") || part == QLatin1String("..")) {
            next = part;
        } else {
            const QString exact = current + part;
            if (QFileInfo::exists(exact.isEmpty() ? QStringLiteral(".") : exact)) {
                next = part;
            } else {
                const QStringList entries =
                    QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                // Where several names differ only in case, the first in the listing wins.
                for (const QString& e : entries) {
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        next = e;
                        break;
                    }
                }
            }
        }
        // With only "pics" on disk, "Pics\New\a.jpg" gives "pics/New/a.jpg".
        if (next.isEmpty()) {
            // The rest is not on disk: keep it as given.
            QString rest = current;
            for (int j = i; j < parts.size(); ++j) {
                rest += parts.at(j);
                if (j + 1 < parts.size())
                    rest += QLatin1Char('/');
            }
            return rest;
        }
        current += next;
        if (i + 1 < parts.size())
            current += QLatin1Char('/');
    }
    return current;
}

bool CLocalPath::exists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(find(path));
}

bool CLocalPath::isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(find(path)).isFile();
}

bool CLocalPath::isDir(const QString& path)
{
    return !path.isEmpty() && QFileInfo(find(path)).isDir();
}

bool CLocalPath::startsWithFolder(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return true;
    // Compares text rather than whole folder names: "/a/Pics" also matches "/A/pics2/x.png",
    // unless the folder is passed with a trailing separator.
    return toSlashes(path).startsWith(toSlashes(folder), Qt::CaseInsensitive);
}
