#pragma once
#include <QThread>

// Blocking sleeps callable from code that is not itself a thread.
class WSleeper : public QThread
{
    Q_OBJECT
public:
    static void sleep(unsigned long seconds);
    static void msleep(unsigned long milliseconds);
    static void usleep(unsigned long microseconds);

private:
    WSleeper() = delete;
};
