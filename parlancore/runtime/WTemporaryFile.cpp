#include "WTemporaryFile.h"

WTemporaryFile::WTemporaryFile(QObject* parent)
    : WTemporaryFile(WTemporaryFSEntry::defaultTemplate(), parent)
{
}

WTemporaryFile::WTemporaryFile(const QString& fileTemplate, QObject* parent)
    : QFile(parent)
    , WTemporaryFSEntry(fileTemplate)
{
    setFileName(generateUniqueFilename(m_fileTemplate));
}

WTemporaryFile::~WTemporaryFile()
{
    if (m_autoRemove) {
        close();
        remove();
    }
}

bool WTemporaryFile::open()
{
    if (isOpen())
        return true;
    // Never open something that someone else put under our name (a link
    // in a shared folder, say); once created, reopening is fine.
    OpenMode mode = QIODevice::ReadWrite;
    if (!m_created)
        mode |= QIODevice::NewOnly;
    if (!QFile::open(mode))
        return false;
    m_created = true;
    return true;
}

bool WTemporaryFile::setContents(QFile* source)
{
    if (!source)
        return false;
    const bool wasOpen = source->isOpen();
    const qint64 oldPos = wasOpen ? source->pos() : 0;
    if (!wasOpen && !source->open(QIODevice::ReadOnly))
        return false;

    bool ok = open() && seek(0) && resize(0);
    if (ok && !source->seek(0))
        ok = false;
    char buffer[4096];
    while (ok) {
        const qint64 n = source->read(buffer, sizeof buffer);
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        if (write(buffer, n) != n)
            ok = false;
    }
    ok = flush() && ok;
    if (isOpen())
        seek(0);

    if (wasOpen)
        source->seek(oldPos);
    else
        source->close();
    return ok;
}

// The meta-object code of this class, compiled with it.
#include "moc_WTemporaryFile.cpp"
