#pragma once
#include <QThread>

#include <functional>

// A thread that runs one function, as QThread::create() makes, for work
// that ThreadSanitizer runs must see. QThread::create() runs its function
// through a deferred std::future, that is inside a call-once (pthread_once),
// and the checker, told not to watch what the libraries built without it
// do, watches nothing done inside such a call either: a race in the thread's
// work would pass unreported. Here the function is called from run().
class WFunctionThread : public QThread
{
public:
    // A thread, not yet started, that runs work once started. The caller
    // owns it, as with QThread::create().
    static QThread* create(std::function<void()> work);

protected:
    void run() override;

private:
    explicit WFunctionThread(std::function<void()> work);

    std::function<void()> m_work;
};
