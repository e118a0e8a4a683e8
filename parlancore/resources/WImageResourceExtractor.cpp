/*
 * Copies single pictures out of a package, guided by a table that a decoder has loaded beforehand.
 * extract() turns each key into a path below the target folder, checks that path and passes the
 * entry to doExtract(), which finds the bytes from the positions kept in the entry. The positions
 * apply to the package an entry was listed in, so the table should hold the listing of the package
 * named here.
 */
#include "WImageResourceExtractor.h"
#include "WImageResourceDecoder.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WZipper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

WImageResourceExtractor::WImageResourceExtractor(QObject* parent)
    : QObject(parent)
{
}

WImageResourceExtractor::~WImageResourceExtractor() = default;

// Adds to written without resetting it, so the caller sets its starting value. An entry that is
// refused or fails does not stop the others.
int WImageResourceExtractor::extract(const QString& packageFile, const QString& targetFolder,
                                     WImageResourceDecoder* decoder, int& written)
{
    if (packageFile.isEmpty() || targetFolder.isEmpty() || !decoder || !decoder->hasTable()
        || decoder->ResourceListTable().isEmpty())
        return -1;
    QString folder = targetFolder;
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const WImageResourceDecoder::Table& table = decoder->ResourceListTable();
    emit totalFilesFound(int(table.size()));
    int handled = 0;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        ++handled;
        QString relative = it.key();
        // Both "$(TempMarker)/a/x.png" and "./a/x.png" become "a/x.png". A key with another marker
        // keeps it as its first path part.
        const bool marked = relative.startsWith(WImageResourceDecoder::TEMP_MARKER);
        if (marked)
            relative = relative.mid(WImageResourceDecoder::TEMP_MARKER.size());
        else if (relative.startsWith(QLatin1String("./")))
            relative = relative.mid(1);
        while (relative.startsWith(QLatin1Char('/')))
            relative.remove(0, 1);
        if (!WZipper::isSafeEntryName(relative)) {
            W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WImageResourceExtractor: refused the entry %s",
                                      qPrintable(it.key()));
            // Refused entries are reported as well, so that the progress still reaches the
            // announced total.
            emit currentFileDumpIndex(handled);
            continue;
        }
        const QString target = folder + QLatin1Char('/') + relative;
        // Must come before the canonical paths are taken: canonicalFilePath() is empty for a path
        // that does not exist.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // A folder that is a link would lead outside the target.
        const QString root = QFileInfo(folder).canonicalFilePath();
        const QString parent = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath();
        // The added slash keeps "/out2" from counting as below "/out". A target that is itself a
        // link is skipped, since writing would change the file it points to.
        if (!root.isEmpty() && (parent == root || parent.startsWith(root + QLatin1Char('/')))
            && !QFileInfo(target).isSymLink() && doExtract(target, packageFile, it.key(), it.value()))
            ++written;
        emit currentFileDumpIndex(handled);
    }
    return handled;
}

bool WImageResourceExtractor::doExtract(const QString& target, const QString& packageFile, const QString& key,
                                        const WResourceFileProperty& entry)
{
    Q_UNUSED(key);
    QFile package(packageFile);
    if (!package.open(QIODevice::ReadOnly))
        return false;
    bool okStart = false, okOffset = false, okSize = false;
    const qint64 start = entry.GetUser2().toLongLong(&okStart);
    const qint64 offset = entry.GetUser1().toLongLong(&okOffset);
    const qint64 size = entry.GetField(WResourceFileProperty::FileSize).toLongLong(&okSize);
    // Subtracting step by step avoids the overflow that adding large values could cause. In a
    // package of 600 bytes, start 500 leaves 100, offset 30 leaves 70, and the size may be at most
    // 70.
    if (!okStart || !okOffset || !okSize || start < 0 || offset < 0 || size < 0 || start > package.size()
        || offset > package.size() - start || size > package.size() - start - offset)
        return false;
    if (!package.seek(start + offset))
        return false;
    const QByteArray bytes = package.read(size);
    if (bytes.size() != size)
        return false;
    // Opened only after all bytes were read, so a bad entry does not empty an existing file.
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return out.write(bytes) == size;
}

// The meta-object code of this class, compiled with it.
#include "moc_WImageResourceExtractor.cpp"
