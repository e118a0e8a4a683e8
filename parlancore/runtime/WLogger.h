#pragma once
#include <QFile>
#include <QMutex>
#include <QReadWriteLock>
#include <QStringList>
#include <QThread>
#include <atomic>

// Writes time-stamped, levelled lines from any thread into the log file,
// with one level per log module read from the settings ("/system/loglevels").
//
// Lines are queued by append() and written in batches by flushLog(), which
// runs on the thread the logger belongs to (the GUI thread). Lines still
// queued when the logger is destroyed are written then, not dropped.
class WLogger : public QThread
{
    Q_OBJECT
public:
    enum LogModule { ALL = 0, APPLICATION, SYSTEM, GUI, INTERFACE, SYMBOLISER, ModuleCount };
    enum LogLevel { Critical = 0, Error, Warning, Info, FunctionTrace, LevelCount };

    // Module names (index: module) and line prefixes (index: level).
    static const char* const modules[ModuleCount];
    static const char* const hlev[LevelCount];

    explicit WLogger(QObject* parent = nullptr);
    ~WLogger() override;

    // Effective level of a module: the greater of its own and that of ALL.
    int level(int module) const;
    bool active() const { return m_active.load(); }
    void setLevel(int module, int level);

    // Queues a finished line; any thread.
    void append(const QString& line);

    QString fileName() const;
    void setFileName(const QString& fileName);
    int pendingCount() const;

    // The level a stored value gives: the value when it is a decimal
    // number, else 3 with "--very-verbose" among the arguments, else 2 with
    // "--verbose", else 1.
    static int levelFromSetting(const QString& value, const QStringList& arguments);

    // Guards the application object's logger pointer: tracers read it under
    // the read lock, the application object replaces it under the write lock.
    static QReadWriteLock& instanceLock();

    // tr() comes with Q_OBJECT (context "WLogger"); trUtf8 is the same.
    static QString trUtf8(const char* text, const char* comment = nullptr, int n = -1);

signals:
    void lineAdded();

public slots:
    // Writes the queued lines. When the file cannot be opened or a write
    // fails, the lines not yet written stay queued for the next call.
    void flushLog();

protected:
    void run() override;

private:
    void readLevels();

    mutable QMutex m_mutex;
    QFile m_file;
    QStringList m_pending;
    std::atomic<int> m_levels[ModuleCount];
    std::atomic<bool> m_active{false};
};
