/*
 * Finds the linguistic kit's data folder and creates the kit's application context from it. The
 * folder is shared by the whole process under a read-write lock, so it must be set before init,
 * which reads it once.
 */
#include "WXeldaApplicationContext.h"

#include "ClixApplicationContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QReadWriteLock>

namespace {
QReadWriteLock g_dataLock;
QString g_dataDirectory;
}

WXeldaApplicationContext::WXeldaApplicationContext() = default;

WXeldaApplicationContext::~WXeldaApplicationContext()
{
    delete m_kitContext;
}

void WXeldaApplicationContext::setDataDirectory(const QString& directory)
{
    QWriteLocker lock(&g_dataLock);
    g_dataDirectory = directory;
}

QString WXeldaApplicationContext::dataDirectory()
{
    {
        // The inner block releases the lock before the file system is consulted.
        QReadLocker lock(&g_dataLock);
        if (!g_dataDirectory.isEmpty())
            return g_dataDirectory;
    }
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/NLPData");
    // The folder beside the program counts only if it holds languages.txt.
    if (QFileInfo::exists(beside + QStringLiteral("/languages.txt")))
        return beside;
#ifdef PARLANCE_KIT_DATA_DIR
    return QStringLiteral(PARLANCE_KIT_DATA_DIR);
#else
    return beside;
#endif
}

bool WXeldaApplicationContext::init()
{
    // The kit takes its paths with doubled backslashes in native form.
    QString data = QDir::toNativeSeparators(dataDirectory());
    QString exe = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    // A folder C:\NLPData is passed as C:\\NLPData; paths with forward slashes stay as they are.
    data.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    exe.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    // Named arrays keep the bytes alive while argv points into them.
    const QByteArray exeBytes = exe.toLatin1();
    const QByteArray dataBytes = data.toLatin1();
    const char* argv[] = {exeBytes.constData(), "-topdir", dataBytes.constData()};
    QMutexLocker lock(&m_mutex);
    // A repeated init replaces the context, so pointers obtained earlier from kitContext end here.
    delete m_kitContext;
    m_kitContext = new Clix::ApplicationContext("parlancore", "1.0", 3, argv, 1, 0);
    Clix::ApplicationContext::setCurrent(m_kitContext);
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WXeldaApplicationContext.cpp"
