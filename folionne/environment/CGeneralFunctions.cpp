/*
 * Helpers for listing and copying folders, recognising pictures, counting words and rounding.
 * Folders to be read go through CLocalPath, so they may be given in Windows form with any letter
 * case, while a copy's target is used exactly as passed.
 */
#include "CGeneralFunctions.h"
#include "CLocalPath.h"
#include "CPictureGlosses.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

bool CGeneralFunctions::FileExists(const QString& path)
{
    return CLocalPath::isFile(path);
}

bool CGeneralFunctions::IsPictureFileName(const QString& name)
{
    // The suite's own picture sets are SVG drawings.
    static const char* const suffixes[] = {".jpg", ".jpeg", ".gif", ".tif", ".bmp", ".png", ".emf", ".wmf", ".svg"};
    for (const char* s : suffixes)
        if (name.endsWith(QLatin1String(s), Qt::CaseInsensitive))
            return true;
    return false;
}

QStringList CGeneralFunctions::FillPictureList(const QString& folder, bool leaveOutRotated,
                                               const CPictureGlosses* glosses, const QString& sharedFolder)
{
    QDir dir(CLocalPath::find(folder));
    // The empty name is tested by itself because QDir takes an empty path as the current folder,
    // which exists.
    if (folder.isEmpty() || !dir.exists())
        return {};
    QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (!IsPictureFileName(name))
            continue;
        if (leaveOutRotated && name.contains(QLatin1String("rotatedPrint")))
            continue;
        files << name;
    }
    // The browser lists the pictures by what it calls them: their labels.
    if (glosses) {
        const auto byLabel = [&](QStringList& names, bool file) {
            QList<QPair<QString, QString>> keyed;
            for (const QString& name : std::as_const(names)) {
                const QString label = glosses->PictureGloss(name, file, folder, sharedFolder);
                // An unlabelled name comes back unchanged and is keyed in small letters, since the
                // comparison below is case-sensitive: "Zebra.svg" sorts as "zebra.svg".
                keyed.append({label == name ? name.toLower() : label, name});
            }
            // A stable sort leaves entries with equal labels in the name order of the listing.
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return QString::compare(a.first, b.first) < 0; });
            names.clear();
            for (const auto& k : std::as_const(keyed))
                names << k.second;
        };
        byLabel(folders, false);
        byLabel(files, true);
    }
    QStringList result;
    // The mark is added only after sorting, because the labels are looked up by the bare folder
    // name.
    for (const QString& f : folders)
        result << f + QLatin1Char('*');
    result << files;
    return result;
}

int CGeneralFunctions::CountWords(const QString& text)
{
    // Runs of spaces count once: "one  two" gives 2, and an empty text gives 0.
    return int(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

int CGeneralFunctions::RoundToNearest(double value)
{
    // 2.5 gives 2 and 2.6 gives 3; -2.6 truncates to -2 with fraction 0.6 and steps down to -3.
    const double t = std::trunc(value);
    const double fraction = std::fabs(value - t);
    int r = int(t);
    if (fraction > 0.5)
        r += value < 0 ? -1 : 1;
    return r;
}

bool CGeneralFunctions::CopyFolderFiles(const QString& source, const QString& target, bool readOnly)
{
    const QDir from(CLocalPath::find(source));
    if (source.isEmpty() || !from.exists() || !QDir().mkpath(target))
        return false;
    const QDir to(target);
    bool all = true;
    // Hidden files are listed and copied too; only folders whose names begin with "." are left out
    // below.
    for (const QFileInfo& entry : from.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString name = entry.fileName();
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (entry.isDir()) {
            if (name.startsWith(QLatin1Char('.')) || entry.isSymLink())
                continue;
            // The recursive call stands before "&& all" so that it still runs after an earlier
            // failure.
            all = CopyFolderFiles(entry.filePath(), to.filePath(name), readOnly) && all;
            continue;
        }
        const QString copy = to.filePath(name);
        // QFile::copy refuses to overwrite, so an existing copy is removed first; it is made
        // writable because an earlier read-only copy may have left it protected.
        if (QFileInfo::exists(copy)) {
            QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
            QFile::remove(copy);
        }
        if (!QFile::copy(entry.filePath(), copy)) {
            all = false;
            continue;
        }
        // The copy starts with the source's permissions, so both cases set the write bits
        // explicitly; otherwise a read-only source would give a read-only copy.
        QFileDevice::Permissions p = QFile::permissions(copy) | QFileDevice::ReadOwner;
        if (readOnly)
            p &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther);
        else
            p |= QFileDevice::WriteOwner;
        QFile::setPermissions(copy, p);
    }
    return all;
}
