/*
 * Queues finished log lines from any thread and appends them to the log file in batches. append()
 * adds a line to the pending list and emits lineAdded(); the queued connection then runs
 * flushLog() on the logger's own thread, and the destructor flushes what is left. The mutex guards
 * the file and the pending list, while the levels and the active flag are atomics and need no
 * lock. run() only turns an event loop, and the writing does not depend on it.
 */
#include "WLogger.h"
#include "parlancore.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include "WXmlSettings.h"
#include "WDirectoryProvider.h"

const char* const WLogger::modules[WLogger::ModuleCount] = {
    "ALL", "APPLICATION", "SYSTEM", "GUI", "INTERFACE", "SYMBOLISER"};
const char* const WLogger::hlev[WLogger::LevelCount] = {"CRT: ", "ERR: ", "WRN: ", "INF: ", "FNC: "};

WLogger::WLogger(QObject* parent)
    : QThread(parent)
{
    for (auto& l : m_levels)
        l.store(Critical);
    readLevels();
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        m_file.setFileName(parlancore::pcl->directoryProvider()->filename(WFile::LogFile));
    // The logger belongs to the thread that made it, so flushing runs on
    // that thread's event loop.
    connect(this, &WLogger::lineAdded, this, &WLogger::flushLog, Qt::QueuedConnection);
}

WLogger::~WLogger()
{
    // quit() ends the event loop of run(); a QThread must not be destroyed while it is still
    // running.
    if (isRunning()) {
        quit();
        wait();
    }
    // Nothing queued may be lost at shut-down.
    flushLog();
}

void WLogger::readLevels()
{
    // active() is false while the levels are being replaced, so a caller can tell half-read levels
    // from settled ones.
    m_active.store(false);
    const QStringList arguments = QCoreApplication::instance() ? QCoreApplication::arguments()
                                                               : QStringList();
    QString stored[ModuleCount];
    if (parlancore::pcl && parlancore::pcl->hasSettings()) {
        WXmlSettings& settings = parlancore::pcl->settings();
        // The settings object is shared, so the key that was current before is put back after the
        // reads.
        const QString previous = settings.setKey(QStringLiteral("/system/loglevels"));
        for (int m = 0; m < ModuleCount; ++m)
            stored[m] = settings.readValue(QString::fromLatin1(modules[m]));
        settings.setKey(previous);
    }
    // Without settings the stored texts are empty, and the command line alone decides the levels.
    for (int m = 0; m < ModuleCount; ++m)
        m_levels[m].store(levelFromSetting(stored[m], arguments));
    m_active.store(true);
}

int WLogger::levelFromSetting(const QString& value, const QStringList& arguments)
{
    bool ok = false;
    const int n = value.toInt(&ok, 10);
    // A number wins over the arguments and is taken as it stands: "1" gives 1 even with --verbose,
    // and "9" is not cut down to the highest level.
    if (ok)
        return n;
    if (arguments.contains(QStringLiteral("--very-verbose")))
        return Info;
    if (arguments.contains(QStringLiteral("--verbose")))
        return Warning;
    return Error;
}

int WLogger::level(int module) const
{
    // The level of ALL is a lower bound. With ALL at 3 and GUI at 1, GUI gets 3; with ALL at 1 and
    // GUI at 4, it gets 4. A number outside the modules gets the level of ALL.
    const int floor = m_levels[ALL].load(std::memory_order_relaxed);
    if (module < 0 || module >= ModuleCount)
        return floor;
    return qMax(floor, m_levels[module].load(std::memory_order_relaxed));
}

void WLogger::setLevel(int module, int level)
{
    if (module >= 0 && module < ModuleCount)
        m_levels[module].store(level);
}

void WLogger::append(const QString& line)
{
    {
        // The lock ends before the signal is emitted. The mutex is not recursive, so a directly
        // connected slot that calls flushLog() or pendingCount() would otherwise deadlock.
        QMutexLocker lock(&m_mutex);
        m_pending.append(line);
    }
    emit lineAdded();
}

QString WLogger::fileName() const
{
    QMutexLocker lock(&m_mutex);
    return m_file.fileName();
}

// Lines still queued at this point go to the new file at the next flush.
void WLogger::setFileName(const QString& fileName)
{
    QMutexLocker lock(&m_mutex);
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(fileName);
}

int WLogger::pendingCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_pending.size());
}

void WLogger::flushLog()
{
    QMutexLocker lock(&m_mutex);
    // Without a file name the lines stay queued, so those logged early can be written by a flush
    // after a name is set.
    if (m_pending.isEmpty() || m_file.fileName().isEmpty())
        return;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // Counts the lines accepted whole, from the front of the queue. If the third of five fails,
    // the count is 2, two lines are removed and three stay for the next call.
    qsizetype written = 0;
    for (const QString& line : std::as_const(m_pending)) {
        const QByteArray bytes = line.toUtf8() + '\n';
        if (m_file.write(bytes) != bytes.size())
            break;
        ++written;
    }
    if (!m_file.flush())
        written = 0; // unsure what reached the disk: keep everything for the next try
    m_file.close();
    m_pending.erase(m_pending.begin(), m_pending.begin() + written);
}

void WLogger::run()
{
    exec();
}

QReadWriteLock& WLogger::instanceLock()
{
    // Made on first use, so the lock exists however early a caller asks for it.
    static QReadWriteLock lock;
    return lock;
}

QString WLogger::trUtf8(const char* text, const char* comment, int n)
{
    return QCoreApplication::translate("WLogger", text, comment, n);
}

// The meta-object code of this class, compiled with it.
#include "moc_WLogger.cpp"
