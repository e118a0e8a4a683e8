#pragma once
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class WApplicationRegistry;

// The bridge's registry server thread: when a program wakes it, else every
// 100 ms, it runs the registry's validation and reports when the number of records changed and when the
// last application other than the bridge has gone.
class WApplicationRegistryServerThread : public QThread
{
    Q_OBJECT
public:
    explicit WApplicationRegistryServerThread(WApplicationRegistry* registry);
    ~WApplicationRegistryServerThread() override;

    // Ends the loop at once (from any thread).
    void stop();

signals:
    void registrationCountChanged(int count);
    void lastAppDetached();

protected:
    void run() override;

private:
    bool stopping();

    WApplicationRegistry* m_registry;
    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_stop = false;
};
