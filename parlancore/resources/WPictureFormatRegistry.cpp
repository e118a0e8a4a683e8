/*
 * Keeps one process-wide table of picture readers and passes each read to the reader whose format
 * name matches. The table is built with the built-in readers on first use; defineIOHandler()
 * changes it, and formats() and read() look things up in it. All three take the same lock around
 * the table, but the reader itself runs outside that lock.
 */
#include "WPictureFormatRegistry.h"
#include "WEmfReader.h"
#include "WWmfReader.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QList>
#include <QMutex>
#include <QPicture>

namespace {

struct PictureFormatHandler {
    QString format;
    QString header;
    WPictureFormatRegistry::ReadHandler read = nullptr;
};

bool pictureFormatReadEmf(QIODevice* device, QPicture& picture, QString* error)
{
    return WEmfReader::read(device, picture, error);
}

bool pictureFormatReadWmf(QIODevice* device, QPicture& picture, QString* error)
{
    return WWmfReader::read(device, picture, error);
}

bool pictureFormatReadPic(QIODevice* device, QPicture& picture, QString* error)
{
    // Loading into a local picture leaves the caller's unchanged when the data is refused.
    QPicture loaded;
    if (!loaded.load(device)) {
        if (error)
            *error = QCoreApplication::translate("WPictureFormatRegistry", "The data is not a recorded picture.");
        return false;
    }
    picture = loaded;
    return true;
}

QMutex& pictureFormatLock()
{
    static QMutex lock;
    return lock;
}

// The caller must hold pictureFormatLock() for as long as it uses the returned reference, since
// another thread may append to the list.
QList<PictureFormatHandler>& pictureFormatHandlers()
{
    static const QString metafileHeader = QStringLiteral("\\0001\\0001\\0001\\0001\\0260\\0001\\0001\\0001");
    static QList<PictureFormatHandler> handlers{
        {QStringLiteral("emf"), metafileHeader, pictureFormatReadEmf},
        {QStringLiteral("wmf"), metafileHeader, pictureFormatReadWmf},
        {QStringLiteral("pic"), QString(), pictureFormatReadPic},
    };
    return handlers;
}

} // namespace

void WPictureFormatRegistry::defineIOHandler(const QString& format, const QString& header, ReadHandler read)
{
    QMutexLocker locker(&pictureFormatLock());
    QList<PictureFormatHandler>& handlers = pictureFormatHandlers();
    // Replacing an entry in place keeps each name in the table once and the order of formats()
    // unchanged.
    for (PictureFormatHandler& h : handlers) {
        if (h.format == format) {
            h.header = header;
            h.read = read;
            return;
        }
    }
    handlers.append({format, header, read});
}

QStringList WPictureFormatRegistry::formats()
{
    QMutexLocker locker(&pictureFormatLock());
    QStringList names;
    for (const PictureFormatHandler& h : pictureFormatHandlers())
        names << h.format;
    return names;
}

bool WPictureFormatRegistry::read(QIODevice* device, const QString& format, QPicture& picture, QString* error)
{
    // Just the function pointer is copied under the lock. A slow reader then holds up no other
    // lookup, and a reader that calls the registry itself does not deadlock on the non-recursive
    // mutex.
    ReadHandler read = nullptr;
    {
        QMutexLocker locker(&pictureFormatLock());
        for (const PictureFormatHandler& h : pictureFormatHandlers())
            if (h.format == format)
                read = h.read;
    }
    // A format registered with a null reader ends here too, although formats() lists it.
    if (!read) {
        if (error)
            *error = QCoreApplication::translate("WPictureFormatRegistry", "No reader for pictures of the format \"%1\".")
                         .arg(format);
        return false;
    }
    return read(device, picture, error);
}
